// COleDataObject: the receiving side's view of dragged data, read by clipboard format.
#pragma once

#include "platform/windowing/DragDrop.h"

class CFile;

// Reads the data of an in-process drag (or of a data source directly). Global-memory data only: there are no
// storage media here, so the FORMATETC arguments of the framework are left out.
class COleDataObject {
 public:
  COleDataObject() = default;
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  // The data is not owned; it must outlive the attachment.
  void Attach(const orv::platform::DragData* pData) { m_pData = pData; }
  const orv::platform::DragData* Detach();
  void Release() { m_pData = nullptr; }
  BOOL IsAttached() const { return m_pData != nullptr; }

  BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
  // A copy of the format's data in a new block that the caller frees; NULL when the format is not offered.
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;
  // The format's data as a file the caller deletes (a CSharedFile over its own copy, positioned at the start);
  // NULL when the format is not offered.
  CFile* GetFileData(CLIPFORMAT cfFormat) const;

 private:
  const orv::platform::DragData* m_pData = nullptr;
};
