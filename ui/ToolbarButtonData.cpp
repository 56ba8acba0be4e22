// Buttons as data: reading a stored button safely, and the clipboard-format data a dragged button travels in.
#include "platform/framework.h"
#include "ui/ToolbarButton.h"

CLIPFORMAT g_buttonClipboardFormat = 0;

CLIPFORMAT RegisterButtonClipboardFormat() {
  g_buttonClipboardFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormat("OrvToolbarButton"));
  return g_buttonClipboardFormat;
}

COrvToolbarButton* COrvToolbarButton::ReadStoredButton(CArchive& ar) {
  AllowStoredClasses(ar);
  UINT schema = 0;
  DWORD objectTag = 0;
  CRuntimeClass* buttonClass = ar.ReadClass(RUNTIME_CLASS(COrvToolbarButton), &schema, &objectTag);
  // No class record: a reference to an earlier object or the null object, neither of which is a new button.
  if (!buttonClass) AfxThrowArchiveException(CArchiveException::badClass);
  auto* button = dynamic_cast<COrvToolbarButton*>(buttonClass->CreateObject());
  if (!button) AfxThrowArchiveException(CArchiveException::badClass);
  ar.SetObjectSchema(schema);
  try {
    // The new object takes its place in the archive's numbering as the writer's object did, so that the class and
    // object references after it resolve to the same entries.
    ar.MapObject(button);
    button->Serialize(ar);
  } catch (...) {
    delete button;
    throw;
  }
  return button;
}

BOOL COrvToolbarButton::WriteToDataSource(COleDataSource* source) const {
  if (!IsStorable()) return TRUE;
  if (!source) return FALSE;
  try {
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
    {
      CArchive ar(&file, CArchive::store);
      ar.WriteObject(this);
      ar.Close();
    }
    source->CacheGlobalData(g_buttonClipboardFormat, file.Detach());
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

COrvToolbarButton* COrvToolbarButton::ReadFromDataObject(COleDataObject* data) {
  if (!data || !g_buttonClipboardFormat) return nullptr;
  CFile* file = data->GetFileData(g_buttonClipboardFormat);
  if (!file) return nullptr;
  COrvToolbarButton* button = nullptr;
  try {
    CArchive ar(file, CArchive::load, 4096);
    button = ReadStoredButton(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    delete button;
    button = nullptr;
  }
  delete file;
  return button;
}
