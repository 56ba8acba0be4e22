// The calculation report's foundations and tie beams: the column loads that reach the strip foundations and the
// single footings, the strip foundations' static results, the design results and bars of both, and the tie beams'
// bars.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/Rules.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "reports/SectionComputations.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"

namespace {

constexpr char kFoundationBarSign = '\xD8';
// The member result tables' load cases, E1 to E4 first; a case's number is its index plus one.
constexpr int32_t kFoundationLoadCases = 14;
// E1 to E4 are indices 0 to 3, so a test of c >= 4 picks the cases that are not earthquake cases.
constexpr int32_t kFoundationQuakeCases = 4;
// The end-force components of the column loads: the axial force and the two bending moments at the first end.
constexpr int32_t kFoundationAxialForce = 1;
constexpr int32_t kFoundationMoment3 = 3;
constexpr int32_t kFoundationMoment5 = 5;
// Any face but the top is the bottom.
constexpr int32_t kFoundationFaceBottom = 4;
// Turns degrees into radians for the sine and cosine: 90 times this is about 1.5708.
constexpr double kFoundationDegrees = 3.14159265358979323846 / 180;

// A null member gives an empty name. The static results rely on this when a chain's end node has
// no column.
std::string FoundationDisplayName(const CDrawObject* member) {
  std::string name;
  if (member) GetMemberDisplayName(member, name);
  return name;
}

// A count of 6 and a diameter of 14 give "6", the sign, then "14". Callers test for a zero count
// beforehand, since this would print it.
std::string FoundationBarText(int32_t count, int32_t diameter) {
  char text[48];
  std::snprintf(text, sizeof text, "%d%c%d", count, kFoundationBarSign, diameter);
  return text;
}

// Diameter 8 at spacing 20 gives the sign followed by "8/20".
std::string FoundationSpacedBarText(int32_t diameter, int32_t spacing) {
  char text[48];
  std::snprintf(text, sizeof text, "%c%d/%d", kFoundationBarSign, diameter, spacing);
  return text;
}

// The node's foundation list is searched by kind, as an entry need not be a strip. A missing node
// or an empty list counts as no strip foundation, so callers may pass GetNode results unchecked.
bool NodeCarriesStripFoundation(const CNode* node) {
  if (!node) return false;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_FOUNDATIONS); ++i) {
    const CDrawObject* member = node->MemberAt(NODE_LIST_FOUNDATIONS, i);
    if (member && member->GetKind() == KIND_STRIP_FOUNDATION) return true;
  }
  return false;
}

// The object's first node carries a strip foundation.
bool IsOnStripFoundation(const CDrawObject* object) { return NodeCarriesStripFoundation(object->GetNode(0)); }
// One of the object's two end nodes does.
bool HasEndOnStripFoundation(const CDrawObject* object) {
  return NodeCarriesStripFoundation(object->GetNode(0)) || NodeCarriesStripFoundation(object->GetNode(1));
}
// The object's first child is a single footing.
bool HasSingleFooting(const CDrawObject* object) {
  // The order of the tests matters: the count guards the access to the child, and the null test
  // guards the call for its kind.
  return object->GetChildCount() > 0 && object->GetChild(0) && object->GetChild(0)->GetKind() == KIND_SINGLE_FOOTING;
}

// The members of every storey the report takes that pass the test, in project order and by name within a storey.
template <typename Test>
std::vector<CDrawObject*> FoundationMembers(const CCalcReport& report, Test test) {
  std::vector<CDrawObject*> all;
  const CProject* project = GetOpenProject();
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    // The objects are reached through the storey's window, so a storey without one is passed over.
    if (!report.TakesStorey(story) || !story->GetWindow()) continue;
    std::vector<CDrawObject*> members;
    // The report's own selection is applied before the caller's test, so tests need to look only
    // at the kind and position of the object.
    ForEach<CDrawObject>(story->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      if (report.TakesMember(object) && test(object)) members.push_back(object);
    });
    // Sorted storey by storey before being appended. Sorting the full list at the end would mix
    // the storeys and lose the project order.
    SortMembersByName(members.data(), static_cast<int32_t>(members.size()));
    all.insert(all.end(), members.begin(), members.end());
  }
  return all;
}

bool IsFirstStripSpan(const CDrawObject* object) {
  // The cast gives null for other objects, and the && stops there, so IsFirstFoundationSpan is not
  // called on them. Accepting just the first span lets a chain of several spans stand in the list
  // once.
  const auto* strip = dynamic_cast<const CStripFoundation*>(object);
  return strip && object->GetKind() == KIND_STRIP_FOUNDATION && IsFirstFoundationSpan(strip);
}

// The column-load table's opening lines (after its title and pre-information), shared by both foundation kinds.
void WriteColumnLoadTitles(CReportStream& s, std::initializer_list<int32_t> tabs) {
  s.SkipLine(2, 0);
  s.SetSubTitle("Temellere Gelen Kolon Yükleri");
  s.PrintSubTitle();
  s.NextLine(0);
  // Each caller brings nineteen positions, one for each heading below: the column, x, y, the
  // angle, the line label and fourteen load cases.
  for (int32_t tab : tabs) s.AddTab(tab);
  s.AddHeaderItem("Kolon", 1);
  // The third heading is split into two literals because "a" is a hexadecimal digit: written
  // together, it would be read as part of the escape before it.
  for (const char* title : {"x", "y",
                            "\xBF"
                            "a"})
    s.AddHeaderItem(title, 2);
  // An empty heading over the cells that carry the labels N, Mx and My.
  s.AddHeaderItem("", 1);
  // These stand in load case index order, E1 at index 0, G at 4 and H4 at 13. The cells are
  // printed by index, so a change of order here would put values under the wrong case.
  for (const char* title : {"E1", "E2", "E3", "E4", "G", "Q", "W1", "W2", "W3", "W4", "H1", "H2", "H3", "H4"})
    s.AddHeaderItem(title, 2);
  s.PrintHeader();
}

// The three lines of a column's loads: its name, centroid and principal angle with the axial forces, then the two
// moment lines. A load case's cell is empty when the case has no loads or the value is not to be used.
struct ColumnLoadLines {
  // All arrays are indexed by load case, 0 to 13. Everything starts as zero and not shown, so a
  // case that is not filled prints as an empty cell.
  double axial[kFoundationLoadCases] = {};
  double mx[kFoundationLoadCases] = {};
  double my[kFoundationLoadCases] = {};
  bool axialShown[kFoundationLoadCases] = {};
  bool momentShown[kFoundationLoadCases] = {};
  bool myLine = true;  // false: the My line's cells are empty
};

void WriteColumnLoadLines(CCalcReport& report, const std::string& name, const CColumn& column,
                          const ColumnLoadLines& lines) {
  CReportStream& s = *report.GetStream();
  double x = 0, y = 0;
  ObjectCentroid(&column, &x, &y);
  s.NextLine(0);
  report.Cell(name.c_str());
  report.CellReal(x, 2);
  report.CellReal(y, 2);
  // Printed in degrees as the column gives it; the strip footings' fill step converts the same
  // angle to radians for its own use.
  report.CellReal(column.GetPrincipalAngle(), 2);
  report.Cell("N");
  for (int32_t c = 0; c < kFoundationLoadCases; ++c) {
    // A hidden case still gets an empty cell, so the later cases stay under their headings.
    if (lines.axialShown[c])
      report.CellReal(lines.axial[c], 2);
    else
      report.Cell("");
  }
  for (const bool first : {true, false}) {
    s.NextLine(0);
    // Passes the name, x, y and angle columns, so that the label lands in the fifth column, under
    // the N of the line above.
    s.SkipTabs(4);
    report.Cell(first ? "Mx" : "My");
    for (int32_t c = 0; c < kFoundationLoadCases; ++c) {
      // The Mx line depends on the case alone, while the My line can also be switched off as a
      // whole through myLine.
      if (lines.momentShown[c] && (first || lines.myLine))
        report.CellReal(first ? lines.mx[c] : lines.my[c], 2);
      else
        report.Cell("");
    }
  }
}

}  // namespace

// Strip foundations

void CCalcReport::WriteStripFootings() {
  CReportStream& s = *m_stream;
  const CDesignSettings* settings = g_designSettings;
  // Without design settings the earthquake cases are shown. The average soil stress setting
  // further down falls back to true in the same way.
  const bool quakeCases = !settings || settings->m_foundation.m_earthquakeCases;

  // The column loads on the foundations: columns standing as columns on a strip foundation, and panels (by their
  // chain's first span) with an end on one.
  const std::vector<CDrawObject*> loaded = FoundationMembers(*this, [](const CDrawObject* object) {
    // Objects of the column kind are decided here and do not reach the panel test. A column that
    // acts as a panel is turned away.
    if (object->GetKind() == KIND_COLUMN) {
      const auto* column = dynamic_cast<const CColumn*>(object);
      return column && !column->ActsAsPanel() && IsOnStripFoundation(object);
    }
    const auto* panel = dynamic_cast<const CBeam*>(object);
    // Comparing the panel with its chain's first span lets a panel of several spans in once. It is
    // the ends of that first span that must touch a strip foundation.
    return panel && object->GetKind() == KIND_BEAM && panel->m_subtype == BEAM_SUBTYPE_PANEL &&
           GetFirstSpan(panel) == panel && HasEndOnStripFoundation(object);
  });
  for (CDrawObject* member : loaded) {
    // The titles are printed with the first entry, so an empty list prints neither section title
    // nor headings.
    if (member == loaded.front()) {
      BeginSection();
      s.NextLine(0);
      s.SetTitle("SÜREKLİ TEMELLER");
      s.PrintTitle();
      s.NextLine(0);
      WriteFoundationPreInfo();
      WriteColumnLoadTitles(s, {0, 13, 23, 33, 43, 53, 63, 73, 83, 93, 103, 113, 123, 133, 143, 153, 163, 173, 183});
    }
    ColumnLoadLines lines;
    const auto fill = [&](const CColumn& column, bool rotate) {
      const double alpha = column.GetPrincipalAngle() * kFoundationDegrees;
      const double cosA = std::cos(alpha), sinA = std::sin(alpha);
      for (int32_t c = 0; c < kFoundationLoadCases; ++c) {
        // Load case numbers start at 1, hence c + 1, while the results below are read by the index
        // c. With earthquake cases off, E1 to E4 go empty and the other cases are unaffected.
        const bool shown = LoadCaseHasLoads(c + 1) && (quakeCases || c >= kFoundationQuakeCases);
        lines.axialShown[c] = lines.momentShown[c] = shown;
        lines.axial[c] = column.GetResultValue(kFoundationAxialForce, c);
        const double m3 = column.GetResultValue(kFoundationMoment3, c),
                     m5 = column.GetResultValue(kFoundationMoment5, c);
        // Turns the two moments through the principal angle. At 0 degrees they stay as they are;
        // at 90 degrees, moments 3 and 5 of 2 and 3 give Mx = -3 and My = 2. A panel keeps its
        // moment 3 unturned.
        lines.mx[c] = rotate ? m3 * cosA - m5 * sinA : m3;
        lines.my[c] = m5 * cosA + m3 * sinA;
      }
      // A panel shows one moment, so its My line prints the label with empty cells, and the My
      // values computed above are not used.
      lines.myLine = rotate;
    };
    if (const auto* column = dynamic_cast<const CColumn*>(member)) {
      fill(*column, true);
      WriteColumnLoadLines(*this, FoundationDisplayName(member), *column, lines);
    } else if (const auto* panel = dynamic_cast<const CBeam*>(member)) {
      // The panel stands as a temporary column, which gives its centroid, angle and results.
      CColumn temporary(panel->GetWindow());
      // The temporary column has to be filled before its angle and results are read. The printed
      // name is still taken from the panel itself.
      MakeColumnFromPanel(panel, &temporary);
      fill(temporary, false);
      WriteColumnLoadLines(*this, FoundationDisplayName(member), temporary, lines);
    }
  }

  // The static results of every chain, a table a load case that has loads.
  const std::vector<CDrawObject*> chains = FoundationMembers(*this, IsFirstStripSpan);
  // Takes down the headings of the column load table before the new tables begin.
  if (!chains.empty()) s.RemoveHeaderItems();
  bool started = false;
  for (int32_t c = 0; c < kFoundationLoadCases && !chains.empty(); ++c) {
    if (!LoadCaseHasLoads(c + 1)) continue;
    // The subtitle and the tabs are set up once, by the first load case that has loads. If no case
    // has any, none of this is printed.
    if (!started) {
      s.SkipLine(2, 0);
      s.SetSubTitle("Sürekli Temellerin Statik Hesap Sonuçları");
      s.PrintSubTitle();
      s.RemoveTabs();
      for (int32_t tab : {0, 18, 30, 55, 79, 103, 127, 151, 175}) s.AddTab(tab);
      started = true;
    }
    s.SkipLine(2, 0);
    // The case titles are consecutive resources, so E1 uses the base id itself and the case at
    // index 4 uses base + 4.
    s.SetSubTitleRes(IDS_RPT_END_FORCE_CASES + static_cast<UINT>(c));
    s.PrintSubTitle();
    s.NextLine(0);
    // Headings are added anew for each load case, so the previous case's set must be removed first
    // or they would pile up.
    s.RemoveHeaderItems();
    s.AddHeaderItem("Temel", 1);
    for (const char* title : {"i", "j", "tz1", "my1", "mb1", "tz2", "my2", "mb2"}) s.AddHeaderItem(title, 2);
    s.PrintHeader();
    for (CDrawObject* member : chains) {
      // The cast needs no test, because IsFirstStripSpan let in nothing but strip foundations.
      const auto* strip = static_cast<const CStripFoundation*>(member);
      // A chain is shown by its two outer ends: the start node of its first span and the end node
      // of its last. For a chain of one span both are the same object.
      const CStripFoundation* first = GetFirstFoundationSpan(strip);
      const CStripFoundation* last = GetLastFoundationSpan(strip);
      const CNode* start = first ? first->GetNode(0) : nullptr;
      const CNode* end = last ? last->GetNode(1) : nullptr;
      s.NextLine(0);
      Cell(FoundationDisplayName(first).c_str());
      // Two things can be absent, the node and a column on it. The first is tested here, the
      // second gives an empty name.
      Cell(start ? FoundationDisplayName(start->GetFirstColumn()).c_str() : "");
      Cell(end ? FoundationDisplayName(end->GetFirstColumn()).c_str() : "");
      // Rows 0 to 2 are the forces at a span's start and rows 3 to 5 those at its end. They are
      // therefore read from the first and the last span in turn; the forces at inner supports are
      // not in this table.
      for (int32_t row = 0; row < 3; ++row) CellReal(first ? first->GetResult(row, c) : 0.0, 2);
      for (int32_t row = 3; row < 6; ++row) CellReal(last ? last->GetResult(row, c) : 0.0, 2);
    }
  }

  // The bars of every chain.
  const bool averageStress = !settings || settings->m_project.m_averageSoilStress;
  // Each chain takes three lines, the left support, the span and the right support, closed by a
  // rule. All three lines fill the same nineteen columns, so cells and skipped tabs must add up to
  // the same positions.
  for (CDrawObject* member : chains) {
    auto* strip = static_cast<CStripFoundation*>(member);
    if (member == chains.front()) {
      s.RemoveTabs();
      for (int32_t tab : {0, 11, 17, 23, 29, 38, 48, 61, 74, 88, 102, 113, 122, 131, 140, 149, 159, 169, 182})
        s.AddTab(tab);
      s.SkipLine(3, 0);
      s.SetSubTitle("Sürekli Temel Kirişlerinin Donatıları");
      s.PrintSubTitle();
      s.SkipLine(2, 0);
      s.RemoveHeaderItems();
      s.AddHeaderItem("Temel", 1);
      for (const char* title :
           {"bw", "hk", "ln", "ZG", "MdÜst", "MdAlt", "Hes.AsÜst", "Hes.AsAlt", "Mev.AsÜst", "Mev.AsAlt", "Montaj",
            "Düz", "Pilye", "Gövde", "Etriye  ", "Ü.İlave", "A.İlave", "Ampatman"})
        s.AddHeaderItem(title, 2);
      s.PrintHeader();
    }
    const CDesignEnvelope& envelope = strip->m_envelope;
    // The bars, envelope and thicknesses are those of the chain's first span, the object that
    // stands for the chain in the list.
    const auto& bars = strip->m_rebars.m_bars.m_values;
    // Moments, required and provided steel, top then bottom, at a place: slots 0 and 3 the start, 1 and 4 the end,
    // 2 and 5 the span.
    const auto designCells = [&](size_t top, size_t bottom, int32_t place) {
      // The slots are passed as top and bottom indices, while the provided steel is looked up by
      // place and face. The three arguments must therefore name the same place, as 0, 3 and the
      // start do.
      CellReal(envelope.m_slots[top].m_moment, 2);
      CellReal(envelope.m_slots[bottom].m_moment, 2);
      CellReal(envelope.m_slots[top].m_steel, 2);
      CellReal(envelope.m_slots[bottom].m_steel, 2);
      CellReal(CalcStripProvidedSteel(strip, place, MEMBER_FACE_TOP), 2);
      CellReal(CalcStripProvidedSteel(strip, place, kFoundationFaceBottom), 2);
    };
    const auto barCell = [&](int32_t countIndex, int32_t diameterIndex, bool tabWhenNone) {
      const int32_t count = bars[static_cast<size_t>(countIndex)];
      // The diameter is read only if there are bars. Without any, the cell is passed by a tab on
      // the support lines and written empty on the span line; both move on one column.
      if (count != 0)
        Cell(FoundationBarText(count, bars[static_cast<size_t>(diameterIndex)]).c_str());
      else if (tabWhenNone)
        s.GotoNextTab();
      else
        Cell("");
    };
    const auto flangeCell = [&](const char* prefix, double thickness) {
      char text[64];
      // The prefix tells which thickness the cell holds, as the two support lines share the
      // column: "Bü=" with 0.3 gives "Bü=0.30".
      std::snprintf(text, sizeof text, "%s%3.2f", prefix, thickness);
      Cell(text);
    };
    const auto supportLine = [&](const char* label, size_t top, size_t bottom, int32_t place, int32_t topCount,
                                 int32_t topDiameter, int32_t bottomCount, int32_t bottomDiameter, const char* flange,
                                 double thickness) {
      s.NextLine(0);
      Cell(label);
      // Leaves bw, hk, ln and ZG empty, as they are given once on the span line.
      s.SkipTabs(4);
      designCells(top, bottom, place);
      // Passes the five columns from the through bars to the stirrups, which also belong to the
      // span line, and so reaches the two extra bar columns.
      s.SkipTabs(5);
      barCell(topCount, topDiameter, true);
      barCell(bottomCount, bottomDiameter, true);
      flangeCell(flange, thickness);
    };
    // The left support uses slots 0 and 3 with the left extra bars, and carries the upper
    // thickness in its last cell.
    supportLine("SOL", 0, 3, MEMBER_PLACE_START, CRebarRecord::LEFT_TOP_COUNT, CRebarRecord::LEFT_TOP_DIAMETER,
                CRebarRecord::LEFT_BOTTOM_COUNT, CRebarRecord::LEFT_BOTTOM_DIAMETER, "Bü=", strip->m_upperThickness);

    double smallest = 0, largest = 0, largestMean = 0;
    // The check gives three results at once; the smallest stress is not printed, and one of the
    // other two is chosen for the ZG cell.
    CheckStripFoundationSoilStress(*strip, &smallest, &largest, &largestMean);
    Segment2D extent{};
    GetFoundationChainExtent(strip, extent);
    s.NextLine(0);
    Cell(FoundationDisplayName(strip).c_str());
    CellReal(strip->m_thickness, 2);
    CellReal(strip->m_height, 2);
    // The length is the straight distance between the ends of the whole chain and not that of one
    // span: from (0, 0) to (3, 4) it is 5.00.
    CellReal(std::hypot(extent.p2.x - extent.p1.x, extent.p2.y - extent.p1.y), 2);
    // The setting decides whether the largest mean stress or the largest single stress stands for
    // the chain.
    CellReal(averageStress ? largestMean : largest, 2);
    designCells(2, 5, MEMBER_PLACE_SPAN);
    barCell(CRebarRecord::THROUGH_COUNT, CRebarRecord::THROUGH_DIAMETER, false);
    barCell(CRebarRecord::STRAIGHT_COUNT, CRebarRecord::STRAIGHT_DIAMETER, false);
    barCell(CRebarRecord::BENT_COUNT, CRebarRecord::BENT_DIAMETER, false);
    int32_t webDiameter = 0, webRows = 0;
    SelectMemberBars(strip, webDiameter, webRows);
    // The selection gives rows, and a row counts as two bars: 2 rows of diameter 12 print as 4
    // bars of 12. No rows leave the cell empty.
    Cell(webRows != 0 ? FoundationBarText(2 * webRows, webDiameter).c_str() : "");
    const int32_t stirrupSpacing = bars[CRebarRecord::STIRRUP_SPACING];
    // A spacing of zero means that no stirrups are recorded, and the cell is then written empty.
    Cell(stirrupSpacing != 0 ? FoundationSpacedBarText(bars[CRebarRecord::STIRRUP_DIAMETER], stirrupSpacing).c_str()
                             : "");
    // Skips the two extra bar columns, which are filled on the support lines, so that the flange
    // bars land in the last column.
    s.SkipTabs(2);
    const CStripRebarRecord& record = strip->m_rebars;
    Cell(record.m_flangeSpacing != 0 ? FoundationSpacedBarText(record.m_flangeDiameter, record.m_flangeSpacing).c_str()
                                     : "");

    // The right support uses slots 1 and 4 with the right extra bars, and carries the lower
    // thickness where the left one had the upper.
    supportLine("SAĞ", 1, 4, MEMBER_PLACE_END, CRebarRecord::RIGHT_TOP_COUNT, CRebarRecord::RIGHT_TOP_DIAMETER,
                CRebarRecord::RIGHT_BOTTOM_COUNT, CRebarRecord::RIGHT_BOTTOM_DIAMETER, "Ba=", strip->m_underThickness);
    s.NextLine(0);
    // The rule closes the chain's three lines and separates them from the next chain.
    s.DrawLine(0, 0);
  }
}

// Single footings

void CCalcReport::WriteSingleFootings() {
  CReportStream& s = *m_stream;
  // Stands in when there are no design settings. It is a named local because the reference below
  // may refer to it until the function ends.
  const CFootingDesignSettings defaults;
  const CFootingDesignSettings& settings = g_designSettings ? g_designSettings->m_footing : defaults;

  // The column loads on the footings: columns standing as columns on a footing.
  const std::vector<CDrawObject*> loaded = FoundationMembers(*this, [](const CDrawObject* object) {
    const auto* column = dynamic_cast<const CColumn*>(object);
    // With the footing test here, the rows below can use the column's first child without checking
    // it.
    return column && object->GetKind() == KIND_COLUMN && !column->ActsAsPanel() && HasSingleFooting(object);
  });
  for (CDrawObject* member : loaded) {
    const auto* column = static_cast<const CColumn*>(member);
    if (member == loaded.front()) {
      BeginSection();
      s.NextLine(0);
      s.SetTitle("TEKİL TEMELLER");
      s.PrintTitle();
      s.NextLine(0);
      WriteFoundationPreInfo();
      WriteColumnLoadTitles(s, {0, 16, 25, 34, 42, 52, 62, 72, 82, 92, 102, 112, 122, 132, 142, 152, 162, 172, 182});
    }
    ColumnLoadLines lines;
    for (int32_t c = 0; c < kFoundationLoadCases; ++c) {
      const bool loads = LoadCaseHasLoads(c + 1);
      // The two settings act apart: one hides the axial forces of E1 to E4, the other hides the
      // moments of all cases. A case without loads stays empty under either.
      lines.axialShown[c] = loads && (settings.m_earthquakeNormals || c >= kFoundationQuakeCases);
      lines.momentShown[c] = loads && settings.m_columnMoments;
      lines.axial[c] = column->GetResultValue(kFoundationAxialForce, c);
      // Component 5 goes to the Mx line and component 3 to the My line, with no turning by the
      // principal angle. The strip foundations fill these lines differently, so the two loops
      // cannot simply be merged.
      lines.mx[c] = column->GetResultValue(kFoundationMoment5, c);
      lines.my[c] = column->GetResultValue(kFoundationMoment3, c);
    }
    std::string name = FoundationDisplayName(member);
    // The footing's name follows the column's in brackets, so a column S1 on a footing T1 reads
    // "S1(T1)".
    name += '(';
    name += FoundationDisplayName(member->GetChild(0));
    name += ')';
    WriteColumnLoadLines(*this, name, *column, lines);
  }
  // Clears the load table's headings before the results table adds its own. With no loaded columns
  // there is nothing to clear.
  if (!loaded.empty()) {
    s.RemoveHeaderItems();
    s.SkipLine(2, 0);
  }

  // The footings' results and bars.
  const std::vector<CDrawObject*> footings =
      FoundationMembers(*this, [](const CDrawObject* object) { return object->GetKind() == KIND_SINGLE_FOOTING; });
  for (CDrawObject* member : footings) {
    auto* footing = dynamic_cast<CSingleFooting*>(member);
    if (!footing) continue;
    if (member == footings.front()) {
      s.SetSubTitle("Tekil Temel Statik-Betonarme Sonuçları Ve Donatıları");
      s.NextLine(0);
      s.PrintSubTitle();
      s.NextLine(0);
      s.RemoveTabs();
      // Twenty tabs, one for the name and nineteen for the values, in the order of the headings
      // below.
      for (int32_t tab : {0, 13, 20, 28, 36, 45, 53, 63, 73, 83, 93, 103, 113, 123, 133, 143, 152, 161, 171, 180})
        s.AddTab(tab);
      s.AddHeaderItem("Eleman", 1);
      for (const char* title : {"hx", "by", "HX", "BY", "hf", "ZG", "Vdx", "Vdy", "MaxMx", "MaxMy", "Vpr", "Vpd",
                                "\xBF"
                                "tp",
                                "Vcrx", "Vcry", "Asx", "Asy", "DntX", "DntY"})
        s.AddHeaderItem(title, 2);
      s.PrintHeader();
    }
    // The three checks run for each footing before its line begins, and their results are kept
    // just for that line.
    double smallest = 0, largest = 0;
    CheckFootingSoilStress(*footing, &smallest, &largest);
    CPunchingRecord punching;
    CheckFootingPunching(*footing, &punching);
    CFootingShearRecord shear;
    CheckFootingShear(*footing, &shear);

    s.NextLine(0);
    Cell(FoundationDisplayName(footing).c_str());
    // The column's larger size comes first, the footing's plan sizes exchanged with it. A footing without its
    // column leaves the column's sizes empty and its own as they are.
    const auto* column = footing->GetParentCount() > 0 ? dynamic_cast<const CColumn*>(footing->GetParent(0)) : nullptr;
    // The printed plan sizes are copies, so exchanging them below does not alter the footing.
    double planX = footing->m_width, planY = footing->m_height;
    if (column) {
      double hx = column->m_xLength, by = column->m_yLength;
      // A column of 0.30 by 0.60 on a footing of 1.50 by 2.00 prints 0.60, 0.30, 2.00 and 1.50.
      // Both pairs are exchanged together, so each footing size stays next to the column size that
      // runs the same way.
      if (by > hx) {
        std::swap(hx, by);
        std::swap(planX, planY);
      }
      CellReal(hx, 2);
      CellReal(by, 2);
    } else {
      Cell("");
      Cell("");
    }
    CellReal(planX, 2);
    CellReal(planY, 2);
    CellReal(footing->m_heightByColumn, 2);
    CellReal(largest, 2);
    CellReal(shear.demandX, 2);
    CellReal(shear.demandY, 2);
    const CFootingRebarRecord& design = footing->m_rebars;
    CellReal(design.m_mainMoment, 2);
    CellReal(design.m_perpendicularMoment, 2);
    // The check's record is zeros where no combination was checked.
    CellReal(punching.capacity, 2);
    // The sign of the punching force and stress is dropped, so both print as magnitudes beside the
    // capacity: -350 appears as 350.00.
    CellReal(std::fabs(punching.force), 2);
    CellReal(std::fabs(punching.stress), 2);
    CellReal(shear.capacityX, 2);
    CellReal(shear.capacityY, 2);
    CellReal(design.m_mainSteel, 2);
    CellReal(design.m_perpendicularSteel, 2);
    for (const auto& [count, diameter] :
         {std::pair{design.m_mainBarCount, design.m_mainBarDiameter},
          std::pair{design.m_perpendicularBarCount, design.m_perpendicularBarDiameter}}) {
      // A direction without bars moves on one tab, so the perpendicular bars stay in the last
      // column even if the main ones are absent.
      if (count == 0)
        s.GotoNextTab();
      else
        Cell(FoundationBarText(count, diameter).c_str());
    }
  }
}

// Tie beams

void CCalcReport::WriteTieBeams() {
  CReportStream& s = *m_stream;
  const std::vector<CDrawObject*> tieBeams =
      FoundationMembers(*this, [](const CDrawObject* object) { return object->GetKind() == KIND_TIE_BEAM; });
  for (CDrawObject* member : tieBeams) {
    const auto* tieBeam = dynamic_cast<const CBeam*>(member);
    if (!tieBeam) continue;
    // The section, tabs and headings are set up with the first tie beam, so a report without tie
    // beams has no such section.
    if (member == tieBeams.front()) {
      BeginSection();
      s.SetTitle("BAĞ KİRİŞLERİN DONATILARI");
      s.RemoveTabs();
      for (int32_t tab : {0, 20, 40, 60, 80, 100, 120, 140}) s.AddTab(tab);
      s.RemoveHeaderItems();
      s.AddHeaderItem("Eleman", 1);
      for (const char* title : {"B", "H", "Nd", "MevAs", "Montaj", "Düz", "Etriye"}) s.AddHeaderItem(title, 2);
      s.NextLine(0);
      s.PrintHeader();
    }
    const auto& bars = tieBeam->m_rebars.m_values;
    const auto barCell = [&](int32_t countIndex, int32_t diameterIndex) {
      // A count of zero gives an empty cell, and the diameter is then not read.
      const int32_t count = bars[static_cast<size_t>(countIndex)];
      Cell(count != 0 ? FoundationBarText(count, bars[static_cast<size_t>(diameterIndex)]).c_str() : "");
    };
    s.NextLine(0);
    Cell(FoundationDisplayName(tieBeam).c_str());
    CellReal(tieBeam->m_thickness, 2);
    CellReal(tieBeam->m_height, 2);
    // The value under the Nd heading is read from the moment field of the envelope's slot 0, and
    // gets three decimals where the sizes have two.
    CellReal(tieBeam->m_envelope.m_slots[0].m_moment, 3);
    // The provided steel is one figure for the section: the top and bottom bars at mid-span added
    // together.
    CellReal(CalcBeamProvidedSteel(tieBeam, MEMBER_PLACE_SPAN, MEMBER_FACE_TOP) +
                 CalcBeamProvidedSteel(tieBeam, MEMBER_PLACE_SPAN, kFoundationFaceBottom),
             2);
    barCell(CRebarRecord::THROUGH_COUNT, CRebarRecord::THROUGH_DIAMETER);
    barCell(CRebarRecord::STRAIGHT_COUNT, CRebarRecord::STRAIGHT_DIAMETER);
    const int32_t spacing = bars[CRebarRecord::STIRRUP_SPACING];
    char stirrup[64];
    // The third number is half the spacing in whole numbers: 20 gives "20/10" and 25 gives
    // "25/12". This cell is written for every tie beam, whatever the spacing.
    std::snprintf(stirrup, sizeof stirrup, "%c%d/%d/%d", kFoundationBarSign, bars[CRebarRecord::STIRRUP_DIAMETER],
                  spacing, spacing / 2);
    Cell(stirrup);
  }
}
