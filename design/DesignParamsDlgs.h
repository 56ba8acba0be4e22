// The member design parameter dialogs: the column, beam and joist parts of the design settings, edited in place.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

// "Kolon Parametreleri". OK asks before it makes stored analysis results stale.
class CColumnDesignParamsDlg : public CBaseDialog {
 public:
  explicit CColumnDesignParamsDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[7];
};

// "Kiriş Parametreleri". OK asks before it makes stored analysis results stale.
class CBeamDesignParamsDlg : public CBaseDialog {
 public:
  explicit CBeamDesignParamsDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[10];
};

// "Nervür-Kaset Parametreleri". OK stores without asking.
class CJoistDesignParamsDlg : public CBaseDialog {
 public:
  explicit CJoistDesignParamsDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[8];
};
