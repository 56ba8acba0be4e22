// COleDataObject: reading dragged data as blocks and as files.
#include "platform/framework/OleDataObject.h"

#include "platform/framework/SharedFile.h"

// Passes reads by format to the attached drag data and reports nothing available while none is
// attached. GetFileData builds on GetGlobalData, so both hand out copies.
const orv::platform::DragData* COleDataObject::Detach() {
  const orv::platform::DragData* pData = m_pData;
  m_pData = nullptr;
  return pData;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const {
  return m_pData != nullptr && m_pData->HasFormat(cfFormat) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const {
  return m_pData != nullptr ? m_pData->CopyFormat(cfFormat) : NULL;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat) const {
  HGLOBAL hGlobal = GetGlobalData(cfFormat);
  if (hGlobal == NULL) return nullptr;
  // Made only once the data exists, so a missing format leaves no file to delete.
  auto* pFile = new CSharedFile(GMEM_MOVEABLE | GMEM_DDESHARE);
  pFile->SetHandle(hGlobal, FALSE);
  return pFile;
}
