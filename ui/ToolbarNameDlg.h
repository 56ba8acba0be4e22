// The dialog asking for a toolbar's name when the user makes or renames one.
#pragma once

#include "platform/framework.h"

class CToolbarNameDlg : public CDialog {
 public:
  explicit CToolbarNameDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CString m_name;

 protected:
  // TAMAM stands enabled exactly while the name is not empty.
  void UpdateOkButton();
  afx_msg void OnNameUpdate();
  DECLARE_MESSAGE_MAP()

  CButton m_okButton;
};
