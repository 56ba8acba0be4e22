// A tree of the files of a folder: one item per sub-folder and file, each file item knowing its full path.
#include "ui/PathTreeCtrl.h"

#include <algorithm>
#include <cstdio>

namespace {

// Folders nested deeper than this are left out, so that a folder linked into itself cannot run on for ever.
constexpr int kMaxDepth = 16;

// The names in the folder that match the pattern: folders or files as asked, sorted.
std::vector<std::string> ListNames(const std::string& folder, LPCSTR pattern, bool folders) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((folder + "\\" + (folders ? "*" : pattern)).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::string name = found.cFileName;
    if (isFolder != folders || name == "." || name == "..") continue;
    names.push_back(name);
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

CPathTreeCtrl::CPathTreeCtrl() = default;

CPathTreeCtrl::~CPathTreeCtrl() = default;

BOOL CPathTreeCtrl::Attach(CWnd* parent, int id) { return SubclassDlgItem(static_cast<UINT>(id), parent); }

HTREEITEM CPathTreeCtrl::AddItem(LPCSTR text, const std::string& path, HTREEITEM parent) {
  LPARAM data = 0;
  if (!path.empty()) {
    m_paths.push_back(path);
    data = static_cast<LPARAM>(m_paths.size());
  }
  return InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0, data, parent, TVI_LAST);
}

bool CPathTreeCtrl::GetItemPath(HTREEITEM item, char* path, int size) const {
  if (!path || size <= 0) return false;
  path[0] = '\0';
  if (!item || !m_hWnd) return false;
  const DWORD_PTR data = GetItemData(item);
  if (data == 0 || data > m_paths.size()) return false;
  std::snprintf(path, static_cast<size_t>(size), "%s", m_paths[data - 1].c_str());
  return true;
}

void CPathTreeCtrl::Fill(const std::string& folder, LPCSTR pattern) {
  DeleteAllItems();
  m_paths.clear();
  FillFolder(folder, pattern ? pattern : "*.*", TVI_ROOT, 0);
}

void CPathTreeCtrl::FillFolder(const std::string& folder, LPCSTR pattern, HTREEITEM parent, int depth) {
  if (depth > kMaxDepth) return;
  for (const std::string& name : ListNames(folder, pattern, true)) {
    HTREEITEM branch = AddItem(name.c_str(), std::string(), parent);
    FillFolder(folder + "\\" + name, pattern, branch, depth + 1);
  }
  for (const std::string& name : ListNames(folder, pattern, false)) AddItem(name.c_str(), folder + "\\" + name, parent);
}
