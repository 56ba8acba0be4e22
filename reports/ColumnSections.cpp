// The calculation report's vertical members: the columns with their axial-force extremes, confinement and shear
// results and their bars, and the panels (shear walls) with their design moments, critical height and bars.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "analysis/FoundationChecks.h"
#include "analysis/frame/ColumnPointLoads.h"
#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ElementMeasures.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "reports/SectionComputations.h"
#include "resources/reports.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"

namespace {

// Separates count from diameter in the vertical bar texts and leads the tie text. The spaced web
// bars of panels take kColumnWebBarSign instead, so the two signs are not interchangeable.
constexpr char kColumnBarSign = '\xD8';
constexpr char kColumnWebBarSign = '\xF8';
// The combinations of the design record run from 1 to 41; any other code names none.
constexpr int32_t kColumnFirstCombination = 1;
// Both ends of the range are valid codes: 1 and 41 name a combination, 0 and 42 do not.
constexpr int32_t kColumnLastCombination = 41;
// The design record's position codes.
constexpr int32_t kColumnPositionBottom = 1;
constexpr int32_t kColumnPositionTop = 2;
// An extra load within this is none.
constexpr double kColumnNoLoad = 1e-7;
constexpr int32_t kColumnCode1997 = 1;
constexpr int32_t kColumnHighDuctility = 1;

std::string ColumnDisplayName(const CDrawObject* member) {
  std::string name;
  GetMemberDisplayName(member, name);
  return name;
}

// The characters are held by the returned string, so the text outlives the local buffer that
// CopyResString fills.
std::string ColumnResText(UINT id) {
  char text[256];
  return CopyResString(text, sizeof text, id);
}

// A count of 8 and a diameter of 16 give "8", the sign, then "16". The buffer holds two 32-bit
// numbers of any length, so nothing is cut off.
std::string ColumnBarText(int32_t count, int32_t diameter) {
  char text[48];
  std::snprintf(text, sizeof text, "%d%c%d", count, kColumnBarSign, diameter);
  return text;
}

// The count is replaced by a spacing here: diameter 10 at spacing 20 gives the sign followed by
// "10/20".
std::string ColumnWebBarText(int32_t diameter, int32_t spacing) {
  char text[48];
  std::snprintf(text, sizeof text, "%c%d/%d", kColumnWebBarSign, diameter, spacing);
  return text;
}

// The governing combination's name, then the end it governs at ("Alt" or "Üst"), with a blank between for a column
// and none for a panel; empty for a member that no combination governs.
std::string CombinationText(int32_t combination, int32_t position, bool blank) {
  // The range is tested before the code is added to the resource base. A code of 0 or 42 would
  // otherwise fetch a string that is no combination's name.
  if (combination < kColumnFirstCombination || combination > kColumnLastCombination) return "";
  std::string text = ColumnResText(IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(combination));
  // A position other than the two known codes leaves the combination's name standing alone.
  // Combination 5 at position 1 gives the string at base + 5, then the blank if wanted, then the
  // bottom text.
  if (position == kColumnPositionBottom || position == kColumnPositionTop) {
    if (blank) text += ' ';
    text += ColumnResText(position == kColumnPositionBottom ? IDS_RPT_BOTTOM : IDS_RPT_TOP);
  }
  return text;
}

// The field is one of CColumnRebarRecord's named constants, used directly as an index into
// m_values. There is no range check here, so pass those constants and not computed numbers.
int32_t ColumnBar(const CColumnRebarRecord& bars, int32_t field) { return bars.m_values[static_cast<size_t>(field)]; }

// The storeys the report takes, in project order, each with the members of one group.
std::vector<std::pair<const CStory*, std::vector<CDrawObject*>>> ColumnStoreys(const CCalcReport& report, bool walls) {
  std::vector<std::pair<const CStory*, std::vector<CDrawObject*>>> storeys;
  // With no open project the loop condition fails at once and the caller gets an empty list.
  const CProject* project = GetOpenProject();
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    if (!report.TakesStorey(story)) continue;
    // The groups are local to this pass, so the wanted member list can be moved out rather than
    // copied. The storeys and members themselves are held as plain pointers and must outlive the
    // returned list.
    StoreyMemberGroups groups = GroupStoreyMembers(*story, &report);
    storeys.emplace_back(story, std::move(walls ? groups.walls : groups.columns));
  }
  return storeys;
}

}  // namespace

// Columns

void CCalcReport::WriteColumns() {
  CReportStream& s = *m_stream;
  const CProject* project = GetOpenProject();
  if (!project) return;
  // Gathered once and walked by both tables below, so they list the same members in the same
  // order. A storey with an empty group stays in the list but produces no rows.
  const auto storeys = ColumnStoreys(*this, false);
  bool opened = false;
  // Called from the row callbacks, so the section and its title appear when the first row is about
  // to be printed and not at all if there are no members. The flag is shared by both tables:
  // whichever prints first opens the section, and the later call does nothing.
  const auto open = [&] {
    if (opened) return;
    opened = true;
    BeginSection();
    s.SetTitleRes(IDS_RPT_COLUMNS_TITLE);
    s.NextLine(0);
    s.PrintTitle();
    s.SkipLine(2, 0);
    WriteColumnPreInfo();
  };
  // Each member through a column: a panel designed as one through a temporary column filled from it.
  const auto forEachColumn = [&](const auto& row) {
    for (const auto& [story, members] : storeys)
      for (CDrawObject* member : members) {
        // The type is found by cast: a real column is handed on as it is, a panel is converted
        // first, and anything else is passed over.
        if (auto* column = dynamic_cast<CColumn*>(member)) {
          row(story, *column);
        } else if (const auto* panel = dynamic_cast<const CBeam*>(member)) {
          CColumn temporary(panel->GetWindow());
          // The temporary lives for a single call of the row callback, so a row must not keep a
          // pointer or reference to it.
          MakeColumnFromPanel(panel, &temporary);
          row(story, temporary);
        }
      }
  };

  // The design results, under the 1997 code.
  if (project->m_codeEdition == kColumnCode1997) {
    bool started = false;
    // Declared outside the row callback so that one object serves every row of this table. The
    // bars table starts with a fresh one.
    ReportStoreyCell storeyCell;
    forEachColumn([&](const CStory* story, CColumn& column) {
      if (!started) {
        open();
        s.RemoveTabs();
        // Seventeen tabs for seventeen cells: name, storey, two extremes with their combinations,
        // the section product and ten stirrup values. Adding a cell needs a tab and a heading in
        // the same place.
        for (int32_t tab : {0, 8, 35, 49, 58, 72, 85, 95, 104, 113, 122, 131, 140, 149, 158, 170, 182}) s.AddTab(tab);
        s.SetSubTitleRes(IDS_RPT_COLUMN_DESIGN_TITLE);
        s.SkipLine(2, 0);
        s.PrintSubTitle();
        s.RemoveHeaderItems();
        s.NextLine(0);
        // The headings are consecutive resource ids, so the ids between the first and the last
        // must stay contiguous and in cell order. The first two, over name and storey, take style
        // 1 and the rest style 2.
        for (UINT id = IDS_RPT_COLUMN_DESIGN_COLUMNS; id <= IDS_RPT_COLUMN_DESIGN_COLUMNS_LAST; ++id)
          s.AddHeaderItemRes(id, id <= IDS_RPT_COLUMN_DESIGN_COLUMNS + 1 ? 1 : 2);
        s.PrintHeader();
        started = true;
      }
      s.NextLine(0);
      Cell(ColumnDisplayName(&column).c_str());
      storeyCell.Print(*this, *story);
      // An extreme that no used combination gives is no value.
      const auto extreme = [&](double value, int32_t combination) {
        // Both cells are still written when there is nothing to show. Otherwise the following
        // values would move two columns to the left.
        if (combination < kColumnFirstCombination || combination > kColumnLastCombination) {
          Cell("");
          Cell("");
          return;
        }
        CellReal(value, 2);
        CellRes(IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(combination));
      };
      double value = 0;
      int32_t combination = 0;
      // Both lookups write into the same two variables, so the maximum has to be printed before
      // the second call overwrites it.
      GetColumnAxialMax(&column, value, combination);
      extreme(value, combination);
      GetColumnAxialMinAbs(&column, value, combination);
      extreme(value, combination);
      // The area is scaled by 10000 before it is multiplied by the concrete strength, as it is for
      // the steel ratios in the bars table. An area of 0.25 and a strength of 200 give 2500 * 200
      // / 1000 = 500.
      CellReal(ColumnSectionArea(&column) * 10000 * GetColumnFck() / 1000, 2);
      CColumnStirrupReport stirrups;
      // Fills both directions in one call: index 0 is printed as the major direction and index 1
      // as the minor.
      DesignColumnStirrups(column, &stirrups);
      const CColumnStirrupReport::Direction& major = stirrups.m_directions[0];
      const CColumnStirrupReport::Direction& minor = stirrups.m_directions[1];
      // Values go in pairs, major before minor, and this order has to match the headings. The
      // stirrup areas are scaled by 100 on the way out, so 0.08 prints as 8.00.
      for (double v : {major.m_confinementArea, minor.m_confinementArea, major.m_designShear, minor.m_designShear,
                       major.m_crackingShear, minor.m_crackingShear, major.m_concreteShear, minor.m_concreteShear,
                       major.m_stirrupArea * 100, minor.m_stirrupArea * 100})
        CellReal(v, 2);
    });
    // The headings are taken down and the gap left only if the table was printed, so an empty
    // table leaves no trace on the page.
    if (started) {
      s.RemoveHeaderItems();
      s.SkipLine(2, 0);
    }
  }

  // The bars.
  bool started = false;
  ReportStoreyCell storeyCell;
  forEachColumn([&](const CStory* story, CColumn& column) {
    if (!started) {
      open();
      s.RemoveTabs();
      // Fifteen tabs, one for each cell of the row from the name to the ties.
      for (int32_t tab : {0, 8, 29, 37, 53, 62, 74, 85, 109, 117, 129, 141, 153, 164, 180}) s.AddTab(tab);
      s.SetSubTitleRes(IDS_RPT_COLUMN_BARS_TITLE);
      s.SkipLine(2, 0);
      s.PrintSubTitle();
      s.RemoveHeaderItems();
      s.NextLine(0);
      for (UINT id = IDS_RPT_COLUMN_BAR_COLUMNS; id <= IDS_RPT_COLUMN_BAR_COLUMNS_LAST; ++id)
        s.AddHeaderItemRes(id, id <= IDS_RPT_COLUMN_BAR_COLUMNS + 1 ? 1 : 2);
      s.PrintHeader();
      started = true;
    }
    const CColumnDesignRecord& design = column.m_design;
    const CColumnRebarRecord& bars = column.m_rebars;
    s.NextLine(0);
    Cell(ColumnDisplayName(&column).c_str());
    storeyCell.Print(*this, *story);
    // Two side lengths are printed for a rectangular column, the larger first: 0.30 by 0.60 gives
    // 0.60 and then 0.30. Other shapes get two empty cells, which keep the later columns in place.
    if (column.m_columnType == COLUMN_TYPE_RECTANGLE) {
      CellReal(std::max(column.m_xLength, column.m_yLength), 2);
      CellReal(std::min(column.m_xLength, column.m_yLength), 2);
    } else {
      Cell("");
      Cell("");
    }
    Cell(CombinationText(design.m_combination, design.m_end, true).c_str());
    CellReal(design.m_axialForce, 2);
    CellReal(design.m_moment1, 2);
    CellReal(design.m_moment2, 2);
    double n = 0, mx = 0, my = 0;
    SumColumnExtraLoads(column, n, mx, my);
    // An axial sum of practically zero leaves the cell empty. Otherwise the three sums share one
    // cell with three decimals: 12.5, 1 and 0 give "12.500/1.000/0.000".
    if (std::fabs(n) <= kColumnNoLoad) {
      Cell("");
    } else {
      char extra[96];
      std::snprintf(extra, sizeof extra, "%3.3f/%3.3f/%3.3f", n, mx, my);
      Cell(extra);
    }
    const int32_t cornerCount = ColumnBar(bars, CColumnRebarRecord::CORNER_COUNT);
    const int32_t cornerDiameter = ColumnBar(bars, CColumnRebarRecord::CORNER_DIAMETER);
    const int32_t edgeCount = ColumnBar(bars, CColumnRebarRecord::SIDE_COUNT);
    const int32_t edgeDiameter = ColumnBar(bars, CColumnRebarRecord::SIDE_DIAMETER);
    // Each group adds its count times the area of one bar of its diameter, so a group with no bars
    // adds nothing.
    const double provided = cornerCount * BarArea(cornerDiameter) + edgeCount * BarArea(edgeDiameter);
    // A degenerate outline has no area to take a ratio of: its ratio cells stay empty.
    const double ac = ColumnSectionArea(&column) * 10000;
    if (ac > 0) {
      // The ratios are plain fractions, not percentages: steel of 25 over a scaled area of 2500 is
      // 0.01. They get three decimals because two would blur most of the difference between such
      // small values.
      CellReal(provided / ac, 3);
      CellReal(design.m_requiredSteel / ac, 3);
    } else {
      Cell("");
      Cell("");
    }
    CellReal(provided, 2);
    // The corner bars come first, then the edge bars. A group without bars moves on one tab so
    // that the next group still lands under its own heading.
    for (const auto& [count, diameter] : {std::pair{cornerCount, cornerDiameter}, std::pair{edgeCount, edgeDiameter}}) {
      if (count == 0)
        s.GotoNextTab();
      else
        Cell(ColumnBarText(count, diameter).c_str());
    }
    // A tie spacing of zero counts as no ties. This is the last cell of the row, so it can be left
    // out without a tab to replace it.
    if (ColumnBar(bars, CColumnRebarRecord::TIE_SPACING) != 0) {
      char stirrup[96];
      // The order is diameter, general spacing, confinement spacing, middle spacing: 10, 20, 10
      // and 15 give the sign and "10/20/10/15".
      std::snprintf(stirrup, sizeof stirrup, "%c%d/%d/%d/%d", kColumnBarSign,
                    ColumnBar(bars, CColumnRebarRecord::TIE_DIAMETER), ColumnBar(bars, CColumnRebarRecord::TIE_SPACING),
                    ColumnBar(bars, CColumnRebarRecord::TIE_CONFINEMENT_SPACING),
                    ColumnBar(bars, CColumnRebarRecord::TIE_MIDDLE_SPACING));
      Cell(stirrup);
    }
  });
}

// Panels

void CCalcReport::WritePanels() {
  CReportStream& s = *m_stream;
  const CProject* project = GetOpenProject();
  if (!project) return;
  const auto storeys = ColumnStoreys(*this, true);
  // Besides keeping the title from printing twice, this tells the bars table whether the moments
  // table has already opened the section.
  bool opened = false;
  const auto open = [&] {
    if (opened) return;
    opened = true;
    BeginSection();
    s.SetTitleRes(IDS_RPT_PANELS_TITLE);
    s.NextLine(0);
    s.PrintTitle();
    s.SkipLine(2, 0);
    WritePanelPreInfo();
  };
  // Each member through a panel: a column designed as a wall through a temporary panel filled from it, under that
  // panel's name. The member itself goes along, for what is asked of the wall's stack.
  const auto forEachPanel = [&](const auto& row) {
    for (const auto& [story, members] : storeys)
      for (CDrawObject* member : members) {
        // Row callbacks get two objects. Names, thickness, design and bars are read from the
        // panel, which may be a temporary, while questions about the wall in the model go to the
        // member, which is the project's own object.
        if (const auto* panel = dynamic_cast<const CBeam*>(member)) {
          row(story, *member, *panel);
        } else if (const auto* column = dynamic_cast<const CColumn*>(member)) {
          // Built in the member's own window and as the panel subtype of a beam, then filled from
          // the column. It is gone when the row returns.
          CBeam temporary(member->GetWindow(), KIND_BEAM, BEAM_SUBTYPE_PANEL);
          MakePanelFromColumn(column, &temporary, false);
          row(story, *member, temporary);
        }
      }
  };

  // The design moments, under the 1997 code with high ductility.
  if (project->m_codeEdition == kColumnCode1997 && project->m_ductilityLevel == kColumnHighDuctility) {
    bool started = false;
    ReportStoreyCell storeyCell;
    forEachPanel([&](const CStory* story, const CDrawObject& member, const CBeam& panel) {
      if (!started) {
        open();
        s.SetSubTitleRes(IDS_RPT_PANEL_MOMENTS_TITLE);
        s.NextLine(0);
        s.PrintSubTitle();
        s.NextLine(0);
        // Twelve tabs: name, storey, eight moments and the two heights.
        for (int32_t tab : {0, 10, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144}) s.AddTab(tab);
        for (UINT id = IDS_RPT_PANEL_MOMENT_COLUMNS; id <= IDS_RPT_PANEL_MOMENT_COLUMNS_LAST; ++id)
          s.AddHeaderItemRes(id, id <= IDS_RPT_PANEL_MOMENT_COLUMNS + 1 ? 1 : 2);
        s.PrintHeader();
        started = true;
      }
      // Everything is zeroed before the call, so a value it does not set prints as 0.00 and not as
      // leftovers of the previous row.
      double hw = 0, hcr = 0, lw = 0, moments[8] = {};
      CalcWallCriticalHeight(&member, hw, hcr, lw, moments);
      s.NextLine(0);
      Cell(ColumnDisplayName(&panel).c_str());
      storeyCell.Print(*this, *story);
      // The stack's moments come bottom first; the table shows the top ones first.
      for (int32_t k = 4; k < 8; ++k) CellReal(moments[k], 2);
      for (int32_t k = 0; k < 4; ++k) CellReal(moments[k], 2);
      CellReal(hw, 2);
      CellReal(hcr, 2);
    });
    if (started) {
      s.RemoveHeaderItems();
      s.SkipLine(2, 0);
    }
  }

  // The bars.
  bool started = false;
  ReportStoreyCell storeyCell;
  forEachPanel([&](const CStory* story, const CDrawObject& member, const CBeam& panel) {
    if (!started) {
      // If the moments table was printed, the section is open and the gap already left. If not,
      // the title has to be printed here, with a line of its own before the subtitle.
      if (!opened) {
        open();
        s.NextLine(0);
      }
      s.SetSubTitleRes(IDS_RPT_PANEL_BARS_TITLE);
      s.PrintSubTitle();
      s.NextLine(0);
      s.RemoveTabs();
      // The tabs of the moments table are dropped first, since this table has fifteen cells at
      // other positions.
      for (int32_t tab : {0, 10, 32, 43, 59, 69, 79, 92, 104, 116, 128, 144, 155, 163, 173}) s.AddTab(tab);
      for (UINT id = IDS_RPT_PANEL_BAR_COLUMNS; id <= IDS_RPT_PANEL_BAR_COLUMNS_LAST; ++id)
        s.AddHeaderItemRes(id, id <= IDS_RPT_PANEL_BAR_COLUMNS + 1 ? 1 : 2);
      s.PrintHeader();
      started = true;
    }
    // For a column designed as a wall, both records come from the temporary panel that
    // MakePanelFromColumn filled.
    const CColumnDesignRecord design = panel.GetPanelDesign();
    const CColumnRebarRecord bars = panel.GetWallBars();
    s.NextLine(0);
    Cell(ColumnDisplayName(&panel).c_str());
    storeyCell.Print(*this, *story);
    double lw = 0;
    // The wall length is the longer side for a member that is a column in the model, so 0.25 by
    // 2.00 gives 2.00. A real panel has its axis length measured.
    if (const auto* column = dynamic_cast<const CColumn*>(&member))
      lw = std::max(column->m_xLength, column->m_yLength);
    else
      lw = GetMemberAxisLength(&panel);
    CellReal(lw, 2);
    CellReal(panel.m_thickness, 2);
    Cell(CombinationText(design.m_combination, design.m_end, false).c_str());
    CellReal(design.m_axialForce, 2);
    CellReal(design.m_moment1, 2);
    CellReal(design.m_moment2, 2);
    const int32_t endCount = ColumnBar(bars, CColumnRebarRecord::WALL_END_COUNT);
    const int32_t endDiameter = ColumnBar(bars, CColumnRebarRecord::WALL_END_DIAMETER);
    const int32_t webCount = ColumnBar(bars, CColumnRebarRecord::WALL_WEB_COUNT);
    const int32_t webDiameter = ColumnBar(bars, CColumnRebarRecord::WALL_WEB_DIAMETER);
    // The provided steel is the sum of the end bars and the vertical web bars. The horizontal bars
    // are not part of it and get a cell of their own below.
    CellReal(endCount * BarArea(endDiameter) + webCount * BarArea(webDiameter), 2);
    for (const auto& [count, diameter] : {std::pair{endCount, endDiameter}, std::pair{webCount, webDiameter}}) {
      if (count == 0)
        s.GotoNextTab();
      else
        Cell(ColumnBarText(count, diameter).c_str());
    }
    Cell(ColumnWebBarText(ColumnBar(bars, CColumnRebarRecord::WALL_HORIZONTAL_DIAMETER),
                          ColumnBar(bars, CColumnRebarRecord::WALL_HORIZONTAL_SPACING))
             .c_str());
    int32_t diameter = 0, spacing = 0;
    // Asked of the model's member and not of the panel passed along. A diameter that is still zero
    // afterwards means there is nothing to print, and the tab keeps the two shear columns in
    // place.
    RebarDefaults(&member, diameter, spacing);
    if (diameter == 0)
      s.GotoNextTab();
    else
      Cell(ColumnWebBarText(diameter, spacing).c_str());
    CellReal(design.m_capacityShear1, 2);
    // The design shear capacity before it is read from the panel's record, whereas this one is
    // computed from the model's member.
    CellReal(PanelShearCapacity(member), 2);
  });
}
