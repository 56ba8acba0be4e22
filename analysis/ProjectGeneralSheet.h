// "Proje Genel Ayarları": the project's analysis and design parameters on six pages, checked against the 1997
// earthquake code on OK.
#pragma once

#include <array>
#include <cstdint>

#include "model/DesignSettings.h"
#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/NumericEdit.h"

// The elastic design spectrum drawn over its period axis: the curve from (0, 1.0) up to (TA, 2.5), along 2.5 to TB,
// then 2.5 (TB / T)^0.8 but never below 0.7, up to 2.5 s.
class CSpectrumPreview : public CButton {
 public:
  static constexpr double LAST_PERIOD = 2.5;  // s
  static constexpr COLORREF CURVE_COLOUR = RGB(255, 0, 0);

  // The spectrum coefficient S(T).
  static double Value(double period, double ta, double tb);
  // Where (T, S) lies in a client area of the given size: x = T w / 3 + 25, y = h - S 2h / 7 - 15, to the nearest
  // pixel.
  static POINT PointOf(double period, double value, int width, int height);

  void DrawItem(LPDRAWITEMSTRUCT item) override;

  double m_ta = 0.1;  // s
  double m_tb = 0.3;  // s

 protected:
  DECLARE_MESSAGE_MAP()
};

// What the sheet edits, as OK stores it: the project parameters of the design settings and the open project's
// earthquake method, code edition and ductility level.
struct CProjectGeneralValues {
  CProjectParameters parameters;
  int32_t method = 1;
  int32_t codeEdition = 1;
  int32_t ductility = 1;

  // The values as the program holds them now.
  static CProjectGeneralValues Held();
  // Gives the program these values.
  void Hold() const;
  // Whether a value differs both from the one the sheet opened with and from the one the program holds: a field
  // typed back to what it showed, or kept by a 0 typed into it, changes nothing.
  bool ChangesFrom(const CProjectGeneralValues& opened, const CProjectGeneralValues& held) const;
};

// "Deprem": the earthquake coefficients, the zone, the project's method, code edition and ductility level, and the
// top rigid basement storey.
class CProjectEarthquakePage : public COrvPropertyPage {
 public:
  CProjectEarthquakePage();

  BOOL OnInitDialog() override;
  // The numbers hold to their ranges before the page can be left or OK stores them.
  BOOL OnKillActive() override;
  // Writes what the page shows into the values.
  void Store(CProjectGeneralValues& values);

 protected:
  // The radio interlocks of the method: the old method takes the old code with normal ductility.
  afx_msg void OnMethod();
  DECLARE_MESSAGE_MAP()

 private:
  std::array<CNumericEdit, 6> m_edits;
};

// "Yük-Güvenlik": the material and load factors, unit weights and the soil checks.
class CProjectLoadsPage : public COrvPropertyPage {
 public:
  CProjectLoadsPage();

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void Store(CProjectGeneralValues& values);
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  std::array<CNumericEdit, 9> m_edits;
  std::array<BYTE, 3> m_checks = {};  // mean stress, earthquake cases, negative stress
};

// "Dinamik Analiz": the local soil class with its spectrum preview, the mode count and the eigen tolerance.
class CProjectDynamicPage : public COrvPropertyPage {
 public:
  CProjectDynamicPage();

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void Store(CProjectGeneralValues& values);

  CSpectrumPreview m_preview;

 protected:
  // A soil class radio: the preview takes its periods (the entered ones for "Tanımlı") and is drawn again.
  afx_msg void OnSoilClass();
  DECLARE_MESSAGE_MAP()

 private:
  std::array<CNumericEdit, 4> m_edits;
};

// "Beton Sınıfları": the concrete grade of every member family.
class CProjectConcretePage : public COrvPropertyPage {
 public:
  CProjectConcretePage();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void Store(CProjectGeneralValues& values) const;

  // The grade the combo of the family shows now (0 columns, 1 beams, ... 6 panels).
  int32_t ShownGrade(int32_t family) const;

  // The page was shown in this run of the sheet: only then are the grades checked on OK.
  bool m_opened = false;

 private:
  std::array<CComboBox, 7> m_combos;
};

// "Çelik Sınıfları": the steel grade of every bar and stirrup family.
class CProjectSteelPage : public COrvPropertyPage {
 public:
  CProjectSteelPage();

  BOOL OnInitDialog() override;
  void Store(CProjectGeneralValues& values) const;

 private:
  std::array<CComboBox, 16> m_combos;
};

// "Diğer": bar spacing and selection, analysis options, member numbering and the source of the beam loads.
class CProjectOtherPage : public COrvPropertyPage {
 public:
  CProjectOtherPage();

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void Store(CProjectGeneralValues& values);
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  std::array<CNumericEdit, 4> m_edits;
  // Shear deformations, L/2 check, finite elements drawn, weak axis of S panels, ask before analysis, check before
  // reports.
  std::array<BYTE, 6> m_checks = {};
};

// The sheet edits the design settings of the program and the open project's method, code edition and ductility
// level. OK first holds the page in front to its ranges and checks R and the concrete grades against the 1997 code; a
// refusal keeps the sheet open and asks nothing more. Then, only when the values differ from those the sheet opened
// with, it asks whether the analysis results may go and stores the values; OK on values left as they were keeps the
// results and changes nothing.
class CProjectGeneralSheet : public CBaseSheet {
 public:
  explicit CProjectGeneralSheet(CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CProjectEarthquakePage m_earthquake;
  CProjectLoadsPage m_loads;
  CProjectDynamicPage m_dynamic;
  CProjectConcretePage m_concrete;
  CProjectSteelPage m_steel;
  CProjectOtherPage m_other;

 private:
  // True when OK may close the sheet; the values are stored by then.
  bool ConfirmOK();
  // The values OK would store from what every page shows.
  CProjectGeneralValues Shown();

  CProjectGeneralValues m_opened;  // as the pages showed them when the sheet opened
};
