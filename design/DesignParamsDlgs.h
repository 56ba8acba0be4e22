// The member design parameter dialogs: the column, panel, beam, joist, slab, strip-foundation and tie-beam parts of the
// design settings, edited in place.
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

// "Panel Parametreleri". OK asks before it makes stored analysis results stale.
class CPanelParametersDlg : public CBaseDialog {
 public:
  explicit CPanelParametersDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[12];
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

// "Döşeme Parametreleri": the floor slabs' part (rafts have their own dialog). OK stores without asking.
class CSlabParametersDlg : public CBaseDialog {
 public:
  explicit CSlabParametersDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[8];
};

// "Sürekli Temel Parametreleri": the strip foundations' part. The cover and the two least ratios keep their value on
// an entry of zero. OK stores without asking.
class CStripFoundationParametersDlg : public CBaseDialog {
 public:
  explicit CStripFoundationParametersDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[13];
};

// "Bağ Kirişi Parametreleri": the tie beams' part. OK stores without asking.
class CTieBeamParametersDlg : public CBaseDialog {
 public:
  explicit CTieBeamParametersDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[9];
};
