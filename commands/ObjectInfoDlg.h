// The dialog "Obje Bilgileri": one object's kind, name, layer and measures, one line each; a click on the dialog's
// own surface ends it.
#pragma once

#include <string>

#include "platform/framework.h"
#include "ui/BaseDialog.h"

class CDrawObject;

// The object's lines as the dialog shows them, each a string-table format filled in ("%f" with six decimals);
// lines joined by line feeds.
std::string DescribeObject(const CDrawObject* object);

class CObjectInfoDlg : public CBaseDialog {
 public:
  CObjectInfoDlg(CWnd* parent, const CDrawObject* object);

  BOOL OnInitDialog() override;

 protected:
  // Left: OK; right: Cancel.
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

  const CDrawObject* m_object;  // not owned
};
