// The "Donatı Edit" dialog of the design sheets: retypes one group of bars, up to four whole numbers.
#pragma once

#include <cstdint>

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CLinkedList;

// What the dialog appends to its caller's list each time it opens: the values it opened with, the variables they
// came from, and a zero word. Allocated with malloc; the list's holder frees it.
struct IntParamOpening {
  int32_t values[4];  // undefined where the variable is null
  int32_t* variables[4];
  int32_t zero;
};

class CIntParamDlg : public CBaseDialog {
 public:
  // Template IDD_REBAR_EDIT_HALF shows in its third field half the second.
  CIntParamDlg(CWnd* parent, int32_t* first, int32_t* second, int32_t* third, int32_t* fourth, UINT templateId,
               CLinkedList* openings);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  afx_msg void OnChangeSecond();
  DECLARE_MESSAGE_MAP()

 private:
  CNumericEdit m_fields[4];
  int32_t* m_variables[4];
  UINT m_template;
  CLinkedList* m_openings;
};
