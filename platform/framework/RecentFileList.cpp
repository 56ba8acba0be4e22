// CRecentFileList: adding, removing, display names, the menu items and the profile entries.
#include "platform/framework/RecentFileList.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "platform/framework/CmdUI.h"
#include "platform/framework/Menu.h"
#include "platform/framework/WinApp.h"

// Holds recently used paths in a fixed number of slots, newest first, with an empty string marking
// a free slot. Adding and removing shift paths between slots but keep the slot count, and a
// negative size counts as zero. A menu update asks for a display name per slot and stops at the
// first empty one. Reading and writing tie slot i to profile entry i + 1. ReadList overwrites
// every slot, so it has to run before Add or the added paths are lost.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nSize(nSize < 0 ? 0 : nSize),
      m_arrNames(static_cast<size_t>(nSize < 0 ? 0 : nSize)),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen) {}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
  char full[MAX_PATH * 4];
  CString path =
      ::GetFullPathNameA(lpszPathName, sizeof(full), full, nullptr) > 0 ? CString(full) : CString(lpszPathName);
  // Starting from the last slot means an unlisted path pushes the oldest one out. With four slots
  // and a match at index 2, slots 0 and 1 move to 1 and 2, and slot 3 stays put.
  int found = m_nSize - 1;
  for (int i = 0; i < m_nSize; ++i) {
    if (m_arrNames[static_cast<size_t>(i)].CompareNoCase(path) == 0) {
      found = i;
      break;
    }
  }
  // Runs from the back so that each path is copied before its slot is overwritten.
  for (int i = found; i > 0; --i) m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i - 1)];
  m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nSize) return;
  // Closes the gap, since a free slot in the middle would hide the later paths from the menu.
  for (int i = nIndex; i < m_nSize - 1; ++i)
    m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i + 1)];
  m_arrNames[static_cast<size_t>(m_nSize - 1)].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const {
  if (nIndex < 0 || nIndex >= m_nSize) return FALSE;
  const CString& path = m_arrNames[static_cast<size_t>(nIndex)];
  if (path.IsEmpty()) return FALSE;
  std::string text = static_cast<LPCTSTR>(path);
  // A file in the current folder shows by its name alone.
  if (lpszCurDir && nCurDir > 0 && static_cast<size_t>(nCurDir) < text.size()) {
    const std::string dir(lpszCurDir, static_cast<size_t>(nCurDir));
    const std::string rest = text.substr(static_cast<size_t>(nCurDir));
    bool same = true;
    for (size_t i = 0; i < dir.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(dir[i])) == std::tolower(static_cast<unsigned char>(text[i]));
    // Handles a folder without a trailing separator: "C:\docs" and "C:\docs\a.txt" give "a.txt".
    // The branch after it handles one that ends in a separator, such as "C:\". A further separator
    // means a subfolder, so the path is kept.
    if (same && !rest.empty() && (rest[0] == '\\' || rest[0] == '/') &&
        rest.find_first_of("\\/", 1) == std::string::npos)
      text = rest.substr(1);
    else if (same && !rest.empty() && (dir.back() == '\\' || dir.back() == '/') &&
             rest.find_first_of("\\/") == std::string::npos)
      text = rest;
  }
  // Too long: the root, "...", and as much of the tail (whole names) as fits; at least the file's name.
  const size_t maxLength = m_nMaxDisplayLength > 0 ? static_cast<size_t>(m_nMaxDisplayLength) : text.size();
  if (text.size() > maxLength) {
    const size_t nameStart = text.find_last_of("\\/") == std::string::npos ? 0 : text.find_last_of("\\/") + 1;
    const std::string name = text.substr(nameStart);
    const size_t rootEnd = text.find_first_of("\\/") == std::string::npos ? 0 : text.find_first_of("\\/") + 1;
    const std::string root = text.substr(0, rootEnd);
    std::string tail = text.substr(nameStart > 0 ? nameStart - 1 : 0);
    size_t cut = nameStart > 0 ? nameStart - 1 : 0;
    // Grows the tail leftwards one folder at a time. With a limit of 30,
    // "C:\work\projects\alpha\notes.txt" (32) takes in "\alpha" for a total of 22; adding
    // "\projects" would make 31, so the result is "C:\...\alpha\notes.txt".
    while (cut > rootEnd) {
      const size_t previous = text.find_last_of("\\/", cut - 1);
      if (previous == std::string::npos || previous < rootEnd) break;
      const std::string longer = text.substr(previous);
      if (root.size() + 3 + longer.size() > maxLength) break;
      tail = longer;
      cut = previous;
    }
    // When even the name does not fit behind the root and dots, it stands alone, and bAtLeastName
    // lets it exceed the limit.
    if (root.size() + 3 + tail.size() <= maxLength)
      text = root + "..." + tail;
    else
      text = bAtLeastName ? name : name.substr(0, maxLength);
  }
  strName = text.c_str();
  return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  CMenu* menu = pCmdUI->m_pMenu;
  // Saved once, while the placeholder is still in the menu; later updates find file names under
  // that command.
  if (m_strOriginal.IsEmpty() && menu) menu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
  if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
    if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal);
    pCmdUI->Enable(FALSE);
    return;
  }
  if (!menu) return;
  // The items use consecutive command ids from the placeholder's, so this clears both the
  // placeholder and the items of an earlier update.
  for (int i = 0; i < m_nSize; ++i) menu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
  char folder[MAX_PATH * 4] = {};
  const DWORD folderLength = ::GetCurrentDirectoryA(sizeof(folder), folder);
  int added = 0;
  for (int i = 0; i < m_nSize; ++i) {
    CString name;
    if (!GetDisplayName(name, i, folder, static_cast<int>(folderLength))) break;
    // An '&' in a name stays an '&' rather than marking a key.
    std::string escaped;
    for (const char* p = name; *p; ++p) {
      if (*p == '&') escaped += '&';
      escaped += *p;
    }
    char text[MAX_PATH * 4 + 16];
    // Only the last digit is the key: with m_nStart 0 the tenth item gets "&0" and the eleventh
    // "&1" again.
    std::snprintf(text, sizeof(text), "&%d %s", (i + 1 + static_cast<int>(m_nStart)) % 10, escaped.c_str());
    menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(added), MF_STRING | MF_BYPOSITION,
                     pCmdUI->m_nID + static_cast<UINT>(i), text);
    ++added;
  }
  // The loop over the menu goes on after the items just put in.
  pCmdUI->m_nIndex += static_cast<UINT>(added) - 1;
  pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
  pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    // A missing entry reads as an empty string, which leaves the slot free.
    m_arrNames[static_cast<size_t>(i)] = app->GetProfileString(m_strSectionName, entry, "");
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // The section is written whole, so entries of a longer earlier list do not linger.
  app->WriteProfileString(m_strSectionName, nullptr, nullptr);
  for (int i = 0; i < m_nSize; ++i) {
    const CString& name = m_arrNames[static_cast<size_t>(i)];
    // Skipped slots keep their number, so the remaining paths return to the same slots on reading.
    if (name.IsEmpty()) continue;
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    app->WriteProfileString(m_strSectionName, entry, name);
  }
}
