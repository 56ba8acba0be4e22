// The command-image map and the menu-state map of the command bars.
#include "ui/CommandBarMaps.h"

#include "ui/OrvToolBar.h"

// Two tables shared by the whole program: the image index of a command, and for a menu an open
// temporary file with its bar's serialized contents. A save fills a new file and only then swaps
// it into the map; a restore rewinds that file and loads the bar from it. The map holds raw
// handles, so the code that drops or replaces an entry closes the handle first.
CCommandImageMap g_commandImages;
CMenuStateMap g_menuStates;

namespace {

// Both maps have the framework's shape: 17 buckets, nodes in blocks of 10.
constexpr int kBuckets = 17;
constexpr int kBlock = 10;
constexpr int kBarMapsArchiveBuffer = 4096;

}  // namespace

// Command images

CCommandImageMap::CCommandImageMap() : m_map(kBlock) { m_map.InitHashTable(kBuckets); }

void CCommandImageMap::SetCommandImage(UINT command, int image) {
  int existing = -1;
  // Offering -1, 5 and then 8 for one command leaves 5: the negative entry is replaced, the first
  // real image stays.
  if (m_map.Lookup(command, existing) && existing >= 0) return;
  m_map.SetAt(command, image);
}

int CCommandImageMap::GetCommandImage(UINT command) const {
  int image = -1;
  return m_map.Lookup(command, image) ? image : -1;
}

int GetCommandImage(UINT command) { return g_commandImages.GetCommandImage(command); }

// Menu states

CMenuStateMap::CMenuStateMap() : m_map(kBlock) { m_map.InitHashTable(kBuckets); }

// At program end only the nodes go: the system removes the files when the program's handles close.
CMenuStateMap::~CMenuStateMap() = default;

void CMenuStateMap::RemoveAll() {
  POSITION pos = m_map.GetStartPosition();
  while (pos) {
    HMENU menu = nullptr;
    HANDLE file = nullptr;
    m_map.GetNextAssoc(pos, menu, file);
    CloseHandle(file);
  }
  m_map.RemoveAll();
}

void CMenuStateMap::ForgetMenu(HMENU menu) {
  HANDLE file = nullptr;
  if (!m_map.Lookup(menu, file)) return;
  CloseHandle(file);
  m_map.RemoveKey(menu);
}

BOOL CMenuStateMap::SaveMenuState(HMENU menu, COrvToolBar* bar) {
  if (!bar || bar->GetButtonCount() == 0) return FALSE;
  char folder[MAX_PATH + 1] = {};
  char path[MAX_PATH + 1] = {};
  if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, "ORV", 0, path) == 0) return FALSE;
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_FLAG_DELETE_ON_CLOSE | FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  BOOL stored = FALSE;
  try {
    CFile stream(file);
    CArchive ar(&stream, CArchive::store, kBarMapsArchiveBuffer);
    bar->Serialize(ar);
    // Closing inside the try flushes the buffer there, so a failed write is caught and `stored`
    // stays FALSE.
    ar.Close();
    stored = TRUE;
  } catch (CException* e) {
    e->Delete();
  }
  // A CFile attached to a handle does not close it when destroyed, so a failed save must do it
  // here; the menu's earlier entry is still untouched.
  if (!stored) {
    CloseHandle(file);
    return FALSE;
  }
  HANDLE previous = nullptr;
  if (m_map.Lookup(menu, previous)) CloseHandle(previous);
  m_map.SetAt(menu, file);
  return TRUE;
}

BOOL CMenuStateMap::RestoreMenuState(HMENU menu, COrvToolBar* bar) {
  HANDLE file = nullptr;
  if (!bar || !m_map.Lookup(menu, file)) return FALSE;
  // The position is still at the end of the last write or read, so each load starts by rewinding.
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return FALSE;
  try {
    CFile stream(file);
    CArchive ar(&stream, CArchive::load, kBarMapsArchiveBuffer);
    bar->Serialize(ar);
    ar.Close();
    return TRUE;
  } catch (CException* e) {
    e->Delete();
  }
  return FALSE;
}
