// The commands page of the customization sheet: a category's buttons, or every command in a sorted list, dragged
// from here onto the bars, with the chosen command's description.
#pragma once

#include "ui/BaseSheet.h"
#include "ui/ButtonsList.h"
#include "ui/CommandDragList.h"

class COrvToolbarButton;
class COrvToolbarCustomize;

class CCustomizePage : public COrvPropertyPage {
  DECLARE_DYNAMIC(CCustomizePage)

 public:
  CCustomizePage();
  ~CCustomizePage() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Shows the buttons of the category chosen in the combo.
  void OnCategoryChanged();
  // The description of the button chosen in the grid or the list (none: nothing chosen).
  void OnButtonSelected(COrvToolbarButton* button);
  void SetAllCommandsName(LPCTSTR name) { m_allCommandsName = name; }

  CButtonsList& GetButtonsList() { return m_buttonsList; }
  CCommandDragList& GetCommandList() { return m_commandList; }
  CComboBox& GetCategoryCombo() { return m_categoryCombo; }
  COrvToolbarButton* GetSelectedButton() const { return m_selectedButton; }
  const CString& GetCategory() const { return m_category; }

 protected:
  afx_msg void OnCategorySelChange() { OnCategoryChanged(); }
  afx_msg void OnGridSelection() { OnButtonSelected(m_buttonsList.GetSelectedButton()); }
  afx_msg void OnCommandSelection();
  DECLARE_MESSAGE_MAP()

 private:
  COrvToolbarCustomize* Sheet() const;

  CCommandDragList m_commandList;
  CComboBox m_categoryCombo;
  CButtonsList m_buttonsList;
  CString m_description;
  CString m_category;
  BOOL m_exchangeCategory = TRUE;
  COrvToolbarButton* m_selectedButton = nullptr;
  CString m_allCommandsName;
};
