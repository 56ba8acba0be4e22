// The toolbars page of the customization sheet: every bar with a check mark showing it, and resetting, making,
// renaming and deleting bars.
#pragma once

#include "ui/BaseSheet.h"

class COrvToolBar;

class CToolbarsPage : public COrvPropertyPage {
  DECLARE_DYNAMIC(CToolbarsPage)

 public:
  CToolbarsPage();
  ~CToolbarsPage() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The entry of the bar gets the check mark of its new state.
  void OnToolbarVisibilityChanged(COrvToolBar* bar, BOOL shown);
  void OnSelectionChanged();
  // The page's reset: the selected bar back to its resource, after asking.
  void ResetToolbar();
  void ResetAll();
  // Without asking when `ask` is FALSE (a reset of everything asked already).
  void ResetMenu(BOOL ask);
  void NewToolbar();
  void DeleteToolbar();
  void RenameToolbar();

  CCheckListBox& GetList() { return m_list; }
  COrvToolBar* GetSelectedBar() const { return m_selectedBar; }
  // The list's entry of the bar, or -1.
  int FindEntry(const COrvToolBar* bar) const;

  BOOL m_editingAllowed = FALSE;  // set before the page is made; without it no bar is made, renamed or deleted
  BOOL m_showToolTips = TRUE;

 protected:
  afx_msg void OnListSelection() { OnSelectionChanged(); }
  afx_msg void OnToolTips();
  afx_msg void OnReset() { ResetToolbar(); }
  afx_msg void OnResetAll() { ResetAll(); }
  afx_msg void OnResetMenu() { ResetMenu(TRUE); }
  afx_msg void OnNew() { NewToolbar(); }
  afx_msg void OnDelete() { DeleteToolbar(); }
  afx_msg void OnRename() { RenameToolbar(); }
  DECLARE_MESSAGE_MAP()

 private:
  // Adds the bar's entry (its caption, or "<isimsiz>"), checked when asked; returns the entry.
  int AddEntry(COrvToolBar* bar, LPCTSTR caption, BOOL checked);
  void SelectEntry(int index);
  CFrameWnd* MainFrame() const;

  CButton m_renameButton;
  CButton m_newButton;
  CButton m_deleteButton;
  CButton m_resetButton;
  CCheckListBox m_list;
  COrvToolBar* m_selectedBar = nullptr;
};
