// Dialog "Obje Çizim Ayarları": the display switches of one drawing window as a tree of check boxes.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/CheckTreeCtrl.h"

class CDrawingWnd;

// The tree stays fully expanded: every item shows its own box, and a box ticks or clears its byte alone, whatever
// its parent or children show.
class CObjectDisplayDlg : public CBaseDialog {
 public:
  explicit CObjectDisplayDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  // Writes every box into its byte of the window's switches and marks the render windows for redrawing.
  void OnOK() override;

  CCheckTreeCtrl& GetTree() { return m_tree; }

 protected:
  afx_msg void OnItemExpanding(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  // Every item with a byte, sub-items before their parents.
  template <typename Visit>
  void ForEachByteItem(Visit visit);

  CDrawingWnd* m_window;
  CCheckTreeCtrl m_tree;
  bool m_expanded = false;  // from then on the tree refuses to expand or collapse
};
