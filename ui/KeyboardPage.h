// The keyboard page of the customization sheet: the menu commands with their shortcuts, a new one typed straight
// onto the list, and removing and resetting them.
#pragma once

#include "ui/BaseSheet.h"
#include "ui/ShortcutListCtrl.h"

class CShortcutTable;

class CKeyboardPage : public COrvPropertyPage {
 public:
  // The page works on `table`, or on the current shortcut table when none is given.
  explicit CKeyboardPage(CShortcutTable* table = nullptr);

  BOOL OnInitDialog() override;
  void FillShortcutList();
  // Assigns the list's captured combination to the selected row's command unless another command has it.
  void ApplyCapturedKey();
  // The reset of the page: every default shortcut back, without a question.
  void ResetShortcuts();
  void RemoveShortcut();

  CShortcutListCtrl& GetList() { return m_list; }

 protected:
  afx_msg void OnRemove() { RemoveShortcut(); }
  afx_msg void OnReset() { ResetShortcuts(); }
  DECLARE_MESSAGE_MAP()

 private:
  CShortcutTable* Table() const;

  CShortcutTable* m_table;
  CShortcutListCtrl m_list;
};
