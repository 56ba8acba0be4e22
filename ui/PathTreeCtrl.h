// A tree of the files of a folder: one item per sub-folder and file, each file item knowing its full path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"

class CPathTreeCtrl : public CTreeCtrl {
 public:
  CPathTreeCtrl();
  ~CPathTreeCtrl() override;

  // Takes over the tree control of a dialog template.
  BOOL Attach(CWnd* parent, int id);
  using CWnd::Attach;

  // Empties the tree and fills it with the folder's sub-folders (as branches, recursively) and the files whose
  // names match the pattern ("*.*" for all), each level sorted by name.
  void Fill(const std::string& folder, LPCSTR pattern);
  // Adds an item under the parent (TVI_ROOT for the top) with the path it stands for; an empty path makes an item
  // without one (a folder).
  HTREEITEM AddItem(LPCSTR text, const std::string& path, HTREEITEM parent = TVI_ROOT);
  // Copies the item's path into the buffer; false, with an empty buffer, for an item without one.
  bool GetItemPath(HTREEITEM item, char* path, int size) const;

 private:
  void FillFolder(const std::string& folder, LPCSTR pattern, HTREEITEM parent, int depth);

  // The paths of the items; an item's data is its index plus one, 0 for an item without a path.
  std::vector<std::string> m_paths;
};
