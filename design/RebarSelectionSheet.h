// "Donatı Seçimi": the bar diameters the bar selection may use, for every member family and bar role.
#pragma once

#include <array>
#include <span>

#include "model/DesignSettings.h"
#include "platform/framework.h"
#include "ui/BaseSheet.h"

// One row of check boxes over a diameter row of the design settings: boxes `firstItem` + 0 to 7 stand for the
// diameters 8, 10, ... 22. The other entries of the row are never touched.
struct CBarRowItem {
  int firstItem;
  CBarRow& (*row)();
};

// Shows its rows' even diameters 8 to 22 as check boxes and writes them back on OK (1 checked, 0 not). Nothing is
// written before OK, so Cancel leaves the settings alone.
class CBarRowsPage : public COrvPropertyPage {
 public:
  CBarRowsPage(UINT templateId, std::span<const CBarRowItem> rows);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::span<const CBarRowItem> m_rows;
};

// The beam and tie-beam rows share one set of boxes; the radios "Kiriş" and "Bağ Kirişi" choose the family shown.
// Switching writes the boxes into the family left, so the live rows change before OK; the page therefore keeps all
// ten rows as they were at opening and gives them back on Cancel.
class CBeamBarRowsPage : public COrvPropertyPage {
 public:
  CBeamBarRowsPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // 0 beams, 1 tie beams: the family the boxes stand for.
  BYTE GetShownFamily() const { return m_shownFamily; }

 protected:
  afx_msg void OnShowBeams();
  afx_msg void OnShowTieBeams();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowFamily(BYTE family);
  void TakeFamily(BYTE family);

  std::array<CBarRow, 10> m_opened{};  // the five beam rows, then the five tie-beam rows
  BYTE m_shownFamily = 0;
};

// Seven pages, one per member family, over the design settings in place.
class CRebarSelectionSheet : public CBaseSheet {
 public:
  explicit CRebarSelectionSheet(CWnd* parent);

  CBeamBarRowsPage m_beams;
  CBarRowsPage m_columns;
  CBarRowsPage m_panels;
  CBarRowsPage m_slabs;
  CBarRowsPage m_footings;
  CBarRowsPage m_foundations;
  CBarRowsPage m_joists;
};
