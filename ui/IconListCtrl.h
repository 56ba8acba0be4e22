// A report list with an icon per row and a right-click menu, whose commands, double-clicks and Delete key reach the
// dialog as command notifications carrying the list's identifier.
#pragma once

#include "platform/framework.h"

class CIconListCtrl : public CListCtrl {
 public:
  // Notification codes sent to the parent (WM_COMMAND: low word the list's identifier, high word the code, lParam
  // the list's window); the context commands carry the same numbers, so a dialog that gives a menu item 11000 or
  // 11010 hears it as a double-click or the Delete key.
  enum : UINT {
    NOTIFY_DOUBLE_CLICK = 11000,
    NOTIFY_DELETE = 11010,
    NOTIFY_COMMAND_2 = 11020,
    NOTIFY_COMMAND_3 = 11030,
    NOTIFY_COMMAND_4 = 11040,
  };

  CIconListCtrl();
  ~CIconListCtrl() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The image list, without a mask, on the system window colour.
  void CreateImageList(int width, int height, int initial, int grow);
  // Appends the icon resource to the image list; returns its index, -1 when it could not be added.
  int AddIcon(UINT iconId);
  // Gives the image list to the list as its small-icon list (small = 1) or its normal one (0).
  void AttachImageList(BYTE small);
  // Appends a left-aligned column titled with the string, as wide as the list's outer width times the fraction.
  int AddColumnRes(UINT titleId, double fraction);
  // Appends a row; image -1 leaves it without one. Returns the row.
  int AddItem(const char* text, int image);
  BOOL SetItemText(int row, int column, const char* text);
  BOOL SetItemTextRes(int row, int column, UINT stringId);
  // Appends a command to the right-click menu and turns the menu on.
  void AddMenuItem(UINT commandId, UINT stringId);
  bool IsItemSelected(int row) const;
  // The first selected row, -1 when none is.
  int GetSelectedItem() const;

  int GetColumnCount() const { return m_columnCount; }
  bool HasContextMenu() const { return m_contextMenuActive != 0; }

 protected:
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnOpenCommand();
  afx_msg void OnDeleteCommand();
  afx_msg void OnCommand2();
  afx_msg void OnCommand3();
  afx_msg void OnCommand4();
  DECLARE_MESSAGE_MAP()

 private:
  void NotifyParent(UINT code);
  // Opens the menu at a point of the list's client area when a row is selected.
  void OpenContextMenu(CPoint client);

  BYTE m_contextMenuActive = 0;
  CImageList m_images;
  CMenu m_contextMenu;
  int m_columnCount = 0;
};
