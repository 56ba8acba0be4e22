// The "Donatı Edit" dialog of the design sheets: retypes one group of bars, up to four whole numbers.
#pragma once

#include <cstdint>

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CLinkedList;

// Each time it opens, the dialog appends to its caller's restore list one CSavedValue (ui/SavedValues.h) with the
// values it opened with and the variables they came from, its double slot empty; the list's holder frees it.
class CIntParamDlg : public CBaseDialog {
 public:
  // Template IDD_REBAR_EDIT_HALF shows in its third field half the second.
  CIntParamDlg(CWnd* parent, int32_t* first, int32_t* second, int32_t* third, int32_t* fourth, UINT templateId,
               CLinkedList* restoreList);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  afx_msg void OnChangeSecond();
  DECLARE_MESSAGE_MAP()

 private:
  CNumericEdit m_fields[4];
  int32_t* m_variables[4];
  UINT m_template;
  CLinkedList* m_restoreList;
};
