// The wizard "Geometri Kontrolü": the checks ticked on its first page run on the plan when its second page opens;
// each selects what it finds and tells how many.
#pragma once

#include <array>

#include "platform/framework.h"
#include "ui/BaseSheet.h"

class CDrawingWnd;
class CGeometryCheckSheet;

// The sixteen checks, by the item id that both pages give each.
inline constexpr int GEOMETRY_CHECK_COUNT = 16;

class CGeometryChecksPage : public COrvPropertyPage {
 public:
  explicit CGeometryChecksPage(CGeometryCheckSheet* sheet);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // Stores the ticks and the minimum length in the sheet.
  BOOL OnKillActive() override;

 private:
  CGeometryCheckSheet* m_sheet;
};

class CGeometryResultsPage : public COrvPropertyPage {
 public:
  explicit CGeometryResultsPage(CGeometryCheckSheet* sheet);

  // Runs the ticked checks afresh, whenever the page opens.
  BOOL OnSetActive() override;

 private:
  CGeometryCheckSheet* m_sheet;
};

class CGeometryCheckSheet : public CBaseSheet {
 public:
  explicit CGeometryCheckSheet(CDrawingWnd* window);

  // The window's selection cleared, every result "Bulunmadı.", then each ticked check that finds something selects
  // it and writes its count (or "Bulundu !" for the names) on the results page.
  void RunChecks(CWnd* results);

  CDrawingWnd* m_window;  // not owned
  std::array<BYTE, GEOMETRY_CHECK_COUNT> m_checks;
  double m_minimumLength;
  CGeometryChecksPage m_checksPage;
  CGeometryResultsPage m_resultsPage;
};

// The item ids of the checks in the order they run.
extern const int kGeometryCheckItems[GEOMETRY_CHECK_COUNT];
