// A tree with an icon per item, optional check boxes drawn as state pictures, and texts (file paths and the like)
// attached to its items.
#pragma once

#include "foundation/LinkedList.h"
#include "platform/framework.h"

// One attached text: the tree's own heap copy, and the item it belongs to.
struct CheckTreeText {
  char* text;
  HTREEITEM key;
};

class CCheckTreeCtrl : public CTreeCtrl {
 public:
  // State pictures: 1 is the empty box, 2 the ticked one (0, never set, counts as not ticked).
  enum : int { STATE_UNCHECKED = 1, STATE_CHECKED = 2 };

  CCheckTreeCtrl();
  ~CCheckTreeCtrl() override;

  // The icon image list, without a mask, on the system window colour; an item's picture is its icon resource
  // identifier less `firstIconId`.
  void CreateImageList(int width, int height, int initial, int grow, int firstIconId);
  // Appends the icon resource to the icon image list; returns its index, -1 when it could not be added.
  int AddIcon(UINT iconId);
  // Makes the icon image list the tree's normal image list.
  void AttachImageList();
  // Appends an item as the last child of `parent` (TVI_ROOT for a top item), titled with the string, pictured with
  // the icon; returns it.
  HTREEITEM InsertItem(HTREEITEM parent, UINT titleId, UINT iconId, DWORD_PTR data);
  // The check-box pictures: a bitmap of `width`-pixel images side by side, `mask` transparent.
  BOOL CreateStateImageList(UINT bitmapId, int width, COLORREF mask);
  void SetCheck(HTREEITEM item, BYTE checked);
  bool GetCheck(HTREEITEM item) const;
  // From now on a press on an item's check box switches it, and presses neither select nor expand.
  void EnableCheckBoxes() { m_checkBoxes = true; }
  bool CheckBoxesEnabled() const { return m_checkBoxes; }
  // Expands the whole tree of the first root item, the deepest items first.
  void ExpandAll();

  // Attaches a copy of the text to the item (the tree frees it); the dialogs that use the texts add them as they fill
  // the tree.
  void AttachText(HTREEITEM item, const char* text);
  // The text attached to the item, or null.
  const char* FindTextByKey(HTREEITEM item) const;
  // The text attached to the caret item, or null.
  const char* GetSelectedText() const;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void ExpandSubtree(HTREEITEM item);

  CImageList m_icons;
  CImageList m_states;
  int m_firstIconId = 0;
  mutable CLinkedList m_texts;  // of CheckTreeText, owned
  bool m_checkBoxes = false;
};
