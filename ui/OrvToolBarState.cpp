// Keeping a bar's buttons in the registry between runs: saving, loading (with a fall-back to the bar's resource
// when the stored state is damaged) and removing.
#include <cstdlib>

#include "platform/framework.h"
#include "ui/OrvToolBar.h"
#include "ui/RegistryKey.h"

namespace {

constexpr int kArchiveBuffer = 4096;
constexpr UINT kMemoryGrowth = 1024;

// "path-id", or "path-idSUB" with the sub identifier in hexadecimal; index -1 stands for the bar's own identifier
// and sub identifier -1 for none.
CString StateKeyName(const COrvToolBar& bar, LPCTSTR registryPath, int index, int subId) {
  const int id = index == -1 ? (bar.m_hWnd ? bar.GetDlgCtrlID() : 0) : index;
  CString name;
  if (subId == -1)
    name.Format("%s-%d", registryPath ? registryPath : "", id);
  else
    name.Format("%s-%d%x", registryPath ? registryPath : "", id, static_cast<unsigned>(subId));
  return name;
}

}  // namespace

BOOL COrvToolBar::SaveState(LPCTSTR registryPath, int index, int subId) {
  const CString keyName = StateKeyName(*this, registryPath, index, subId);
  CMemFile file(kMemoryGrowth);
  try {
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  const DWORD size = file.GetLength();
  BYTE* bytes = file.Detach();
  BOOL written = FALSE;
  CRegistryKey key;
  if (key.Create(keyName)) {
    if (m_hWnd) {
      CString caption;
      GetWindowText(caption);
      key.WriteString("Name", caption);
    }
    written = key.WriteBinary("Buttons", bytes, size);
  }
  std::free(bytes);
  return written;
}

BOOL COrvToolBar::LoadState(LPCTSTR registryPath, int index, int subId) {
  const CString keyName = StateKeyName(*this, registryPath, index, subId);
  CRegistryKey key;
  if (!key.Open(keyName)) return FALSE;
  BYTE* bytes = nullptr;
  DWORD size = 0;
  if (!key.Read("Buttons", &bytes, &size) || !bytes) {
    std::free(bytes);
    return FALSE;
  }
  BOOL loaded = FALSE;
  {
    CMemFile file(bytes, size);
    try {
      CArchive ar(&file, CArchive::load, kArchiveBuffer);
      m_pressedIndex = m_hotIndex = m_selectedIndex = m_dropIndex = -1;
      Serialize(ar);
      ar.Close();
      loaded = TRUE;
    } catch (CException* e) {
      e->Delete();
    }
    file.Detach();
  }
  std::free(bytes);
  // A damaged state would leave the bar empty or half read; a bar from a resource gets its own buttons back.
  if (!loaded) {
    RemoveAllButtons();
    if (m_resourceId != 0) LoadToolBar(static_cast<UINT>(m_resourceId), TRUE);
  }
  if (m_hWnd) {
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    AdjustLayout();
  }
  return loaded;
}

BOOL COrvToolBar::RemoveStateFromRegistry(LPCTSTR registryPath, int index, int subId) {
  const CString keyName = StateKeyName(*this, registryPath, index, subId);
  CRegistryKey key;
  if (!key.Open(keyName)) return FALSE;
  return key.DeleteKey(keyName);
}
