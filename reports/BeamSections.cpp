// The calculation report's beam sections: every beam's load analysis (self weight, wall, each slab, extra point loads
// and the totals as fixed-end moments and shears), and every continuous beam's design results and reinforcement at
// the left support, the span and the right support.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "design/Rules.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ElementMeasures.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "reports/SectionComputations.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/FlangeSection.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"

namespace {

// Turns the beams of the storeys the report takes into rows of tabbed cells. ReportBeamsOf picks
// and sorts the beams of a storey; the load section then asks for the fixed-end forces once per
// load source, while the reinforcement section reads results already stored in the beam's envelope
// and bar record and computes the rest as it prints. Cells go out strictly left to right, so a
// column without a value still needs an empty cell or a skipped tab. Both sections open their
// titles and tabs on the first beam and keep the last storey label, so a storey's name appears
// once for a run of its beams.
constexpr char kBeamBarSign = '\xD8';
// A value within this is none: the wall row leaves it out.
constexpr double kBeamNoValue = 1e-7;
// The web bars: one pair for every 30 cm the section rises above the limit, the limit itself included.
constexpr double kWebBarPitch = 0.3;
// Added to the height before rounding up, so that a section exactly at the limit gets one pair
// instead of none.
constexpr double kWebBarAllowance = 0.0001;
// The places of the fixed-end totals among a beam's load-analysis values: moment i, moment j, shear i, shear j of the
// dead group, then of the live group.
constexpr int32_t kBeamDead = 0, kBeamLive = 4;
// The design envelope's slots by place: top, then bottom.
constexpr size_t kSlotTop[3] = {0, 1, 2};     // start, end, span
// Both arrays are indexed by the same place: place 1, the end support, reads slot 1 for the top
// and slot 4 for the bottom.
constexpr size_t kSlotBottom[3] = {3, 4, 5};  // start, end, span
// The two values of the project's analysis mode that bring the design results table; with another
// mode the bars are listed alone.
constexpr int32_t kBeamEarthquakeDynamic = 1, kBeamEarthquakeSemiDynamic = 2;
// Any face but the top is the bottom.
constexpr int32_t kBeamFaceBottom = 0;

// The beams of the storey that the section takes, by name.
std::vector<CBeam*> ReportBeamsOf(const CCalcReport& report, const CStory& story, bool firstSpansOnly) {
  std::vector<CDrawObject*> members;
  ForEach<CDrawObject>(story.GetWindow() ? story.GetWindow()->GetObjectTable() : nullptr, [&](CDrawObject* object) {
    auto* beam = dynamic_cast<CBeam*>(object);
    if (!beam || object->GetKind() != KIND_BEAM || !report.TakesMember(object)) return;
    // The loads are listed for every beam but the panels. The reinforcement takes a continuous
    // beam once, through its first span, and there the subtype must be exactly a beam.
    if (firstSpansOnly ? beam->m_subtype != BEAM_SUBTYPE_BEAM || GetFirstSpan(beam) != beam
                       : beam->m_subtype == BEAM_SUBTYPE_PANEL)
      return;
    members.push_back(object);
  });
  // The sort works on CDrawObject pointers, which is why the beams are gathered as such; the cast
  // back holds because each one passed the dynamic_cast above.
  SortMembersByName(members.data(), static_cast<int32_t>(members.size()));
  std::vector<CBeam*> beams;
  for (CDrawObject* member : members) beams.push_back(static_cast<CBeam*>(member));
  return beams;
}

// A count of 4 and a diameter of 16 give "4", the bar sign and "16".
std::string BeamBarText(int32_t count, int32_t diameter) {
  char text[48];
  std::snprintf(text, sizeof text, "%d%c%d", count, kBeamBarSign, diameter);
  return text;
}

std::string BeamDisplayName(const CDrawObject* member) {
  std::string name;
  GetMemberDisplayName(member, name);
  return name;
}

int32_t RoundHalfAway(double value) { return static_cast<int32_t>(value < 0 ? value - 0.5 : value + 0.5); }

}  // namespace

// The beam loads

void CCalcReport::WriteBeamLoads() {
  CReportStream& s = *m_stream;
  const CProject* project = GetOpenProject();
  bool started = false;
  std::string lastStorey;
  // BeginSection has to come first: after an earlier section it clears the titles and column
  // titles, which would wipe whatever was set before it.
  const auto open = [&] {
    BeginSection();
    s.SetTitleRes(IDS_RPT_BEAMS_TITLE);
    s.SetSubTitle("");
    s.NextLine(0);
    s.PrintTitle();
    s.SkipLine(2, 0);
    WriteBeamPreInfo();
    s.NextLine(0);
    s.SetSubTitle("");
    s.PrintSubTitle();
    s.NextLine(0);
    // Fifteen columns: name, storey, span, source and its loads, then ten value columns 13 apart,
    // from 65 to 182.
    for (int32_t tab : {0, 10, 30, 34, 54}) s.AddTab(tab);
    for (int32_t i = 0; i < 10; ++i) s.AddTab(65 + 13 * i);
    s.NextLine(0);
    for (UINT id = IDS_RPT_BEAM_LOAD_COLUMNS; id <= IDS_RPT_BEAM_LOAD_COLUMNS_LAST; ++id) {
      const UINT offset = id - IDS_RPT_BEAM_LOAD_COLUMNS;
      // The name, storey and source columns take 1, the columns of figures 2.
      s.AddHeaderItemRes(id, offset == 0 || offset == 1 || offset == 3 ? 1 : 2);
    }
    s.PrintHeader();
  };
  // The ten values of a source: both groups, or only the dead one with empty cells for the live one.
  const auto values = [&](const BeamFixedEndForces& f, bool live, bool blankNone) {
    // With blankNone a value of 1e-7 or less in size leaves its cell empty; otherwise a zero is
    // printed as a number.
    const auto cell = [&](double value) {
      if (blankNone && std::fabs(value) <= kBeamNoValue)
        Cell("");
      else
        CellReal(value, 3);
    };
    // A missing live value still takes up its cell, or the dead values after it would slide one
    // column to the left.
    const auto liveCell = [&](double value) {
      if (live)
        cell(value);
      else
        Cell("");
    };
    // Dead and live alternate: moment and shear at end 1, the same at end 2, then the distributed
    // load. The totals row below follows this order by hand, so the two must change together.
    cell(f.dead.m1);
    liveCell(f.live.m1);
    cell(f.dead.v1);
    liveCell(f.live.v1);
    cell(f.dead.m2);
    liveCell(f.live.m2);
    cell(f.dead.v2);
    liveCell(f.live.v2);
    cell(f.dead.q);
    liveCell(f.live.q);
  };

  // Without an open project the loop doesn't start, and the section writes nothing.
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    if (!TakesStorey(story)) continue;
    for (CBeam* beam : ReportBeamsOf(*this, *story, false)) {
      if (!started) open();
      started = true;
      // The same span length serves every source of the beam and the division in the totals row.
      const double ln = MemberSpanLength(beam);
      BeamFixedEndForces f;

      // Self weight.
      s.NextLine(0);
      Cell(BeamDisplayName(beam).c_str());
      const std::string label = StoreyLabel(story);
      Cell(label == lastStorey ? "" : label.c_str());
      lastStorey = label;
      CellReal(ln, 2);
      CellRes(IDS_RPT_SELF_WEIGHT);
      Cell("");
      // The second argument names the load source: the beam's own handle for its self weight, 0
      // for the wall, a slab's handle for that slab and a negative load case for an extra point
      // load.
      CalcBeamFixedEndForces(beam, beam->GetHandle(), ln, &f, true);
      values(f, false, false);

      // The wall.
      s.NextLine(0);
      // Passes over name, storey and span, which the self weight row has already shown.
      s.SkipTabs(3);
      CellRes(IDS_RPT_WALL);
      Cell("");
      CalcBeamFixedEndForces(beam, 0, ln, &f, true);
      values(f, false, true);

      // Each slab that loads the beam.
      for (int32_t c = 0; c < beam->GetChildCount(); ++c) {
        const auto* slab = dynamic_cast<const CSlab*>(beam->GetChild(c));
        if (!slab || slab->GetKind() != KIND_SLAB) continue;
        s.NextLine(0);
        s.SkipTabs(3);
        Cell(BeamDisplayName(slab).c_str());
        char loads[48];
        std::snprintf(loads, sizeof loads, "%d/%d", slab->m_deadLoad, slab->m_liveLoad);
        Cell(loads);
        CalcBeamFixedEndForces(beam, slab->GetHandle(), ln, &f, true);
        values(f, true, false);
      }

      // The beam's own point loads, a row a key: the dead record of a key brings its live part along.
      for (const BeamPointLoad& load : beam->GetPointLoads()) {
        // Extra point loads carry negative load cases. Records of a nonzero kind are passed over,
        // since the row of the dead record prints both parts.
        if (load.loadCase >= 0 || load.kind) continue;
        CalcBeamFixedEndForces(beam, load.loadCase, ln, &f, true);
        s.NextLine(0);
        // One tab fewer than in the other rows, because the load's position goes into the span
        // column.
        s.SkipTabs(2);
        CellReal(load.position, 2);
        CellRes(IDS_RPT_EXTRA);
        char loads[48];
        // The totals are shown as whole numbers a thousand times larger: 1.25 dead and 0.5 live
        // read "1250/500".
        std::snprintf(loads, sizeof loads, "%d/%d", RoundHalfAway(f.dead.pointTotal * 1000),
                      RoundHalfAway(f.live.pointTotal * 1000));
        Cell(loads);
        values(f, true, false);
      }

      // The totals the load analysis stored.
      const double* dead = beam->m_loadValues + kBeamDead;
      const double* live = beam->m_loadValues + kBeamLive;
      s.NextLine(0);
      s.SkipTabs(3);
      CellRes(IDS_RPT_TOTAL);
      Cell("");
      // The stored groups hold both moments before both shears, so the indices go 0, 2, 1, 3 to
      // fall under the columns of the rows above.
      for (double value : {dead[0], live[0], dead[2], live[2], dead[1], live[1], dead[3], live[3]}) CellReal(value, 3);
      // The two end shears together carry the whole load, so their sum over the span is the equal
      // uniform load: 30 and 50 over 4 m give 20. A zero span leaves these two cells out rather
      // than divide by it.
      if (ln != 0) {
        CellReal((dead[2] + dead[3]) / ln, 3);
        CellReal((live[2] + live[3]) / ln, 3);
      }
      s.NextLine(0);
      s.DrawLine(0, 0);
    }
  }
}

// The beam reinforcement

void CCalcReport::WriteBeamRebars() {
  CReportStream& s = *m_stream;
  const CProject* project = GetOpenProject();
  if (!project) return;
  const int32_t method = project->m_analysisMode;
  const bool designTable = method == kBeamEarthquakeDynamic || method == kBeamEarthquakeSemiDynamic;
  // Tells the bar table that the design table has already begun the section, so that both stay in
  // one section.
  bool sectionBegun = false;
  // Gathered once, because both tables walk the same beams in the same order.
  std::vector<std::pair<const CStory*, std::vector<CBeam*>>> storeys;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    if (TakesStorey(story)) storeys.emplace_back(story, ReportBeamsOf(*this, *story, true));
  }
  // A negative code means no combination and leaves the cell empty; other codes count up from the
  // first combination text in the resources.
  const auto combination = [&](int32_t code) {
    if (code < 0) {
      Cell("");
      return;
    }
    CellRes(IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(code));
  };

  // The design results, under the 1997 code's dynamic methods.
  if (designTable) {
    bool started = false;
    std::string lastStorey;
    for (const auto& [story, beams] : storeys)
      for (CBeam* beam : beams) {
        if (!started) {
          BeginSection();
          sectionBegun = true;
          s.RemoveTabs();
          // Thirteen columns. The support rows and the span row must each fill or pass all of
          // them, so a new column touches both.
          for (int32_t tab : {0, 10, 43, 58, 71, 84, 97, 110, 124, 138, 154, 167, 181}) s.AddTab(tab);
          s.SkipLine(2, 0);
          s.SetSubTitleRes(IDS_RPT_BEAM_DESIGN_TITLE);
          s.NextLine(0);
          s.PrintSubTitle();
          s.NextLine(0);
          for (UINT id = IDS_RPT_BEAM_DESIGN_COLUMNS; id <= IDS_RPT_BEAM_DESIGN_COLUMNS_LAST; ++id)
            s.AddHeaderItemRes(id, id <= IDS_RPT_BEAM_DESIGN_COLUMNS + 1 ? 1 : 2);
          s.PrintHeader();
          started = true;
        }
        const CDesignEnvelope& envelope = beam->m_envelope;
        // Writes the row of one support. The place picks the envelope slots and the end picks the
        // confinement zone, so they are passed as a matching pair: 0 and 0 on the left, 1 and 1 on
        // the right.
        const auto supportRow = [&](UINT label, size_t place, int32_t end) {
          s.NextLine(0);
          CellRes(label);
          s.GotoNextTab();
          combination(envelope.m_slots[kSlotTop[place]].m_combination);
          combination(envelope.m_slots[kSlotBottom[place]].m_combination);
          // Steps over the eight columns from capacity shear to flange width, which the span row
          // between the two supports fills.
          for (int32_t k = 0; k < 8; ++k) Cell("");
          CellReal(CalcBeamEndZoneLength(beam, end), 2);
        };
        supportRow(IDS_RPT_LEFT, 0, 0);
        CBeamShearReport shear;
        CalcBeamCapacityShear(*beam, &shear);
        const CBeam* span = GetSpanOfPosition(beam);
        // Only the flange width is printed; the other three are there for the call. Without a span
        // at the beam's position it stays 0 and is printed as such.
        double inertia = 0, area = 0, hf = 0, flange = 0;
        if (span)
          CalcBeamFlangeSection(span, inertia, span->m_thickness, MemberSpanLength(span), span->m_height, area, hf,
                                flange);
        s.NextLine(0);
        Cell(BeamDisplayName(beam).c_str());
        const std::string label = StoreyLabel(story);
        Cell(label == lastStorey ? "" : label.c_str());
        lastStorey = label;
        Cell("");
        Cell("");
        // The larger of the two capacity shears by size, whatever its sign: -85 and 60 give 85.
        CellReal(std::max(std::fabs(shear.m_capacityShears[0]), std::fabs(shear.m_capacityShears[1])), 2);
        CellReal(shear.m_designShear, 2);
        // The cracking and concrete shears are scaled down by 1000 before printing; the capacity
        // and design shears are printed as they come.
        CellReal(shear.m_crackingShear / 1000, 2);
        CellReal(shear.m_concreteShear / 1000, 2);
        CellReal(shear.m_stirrupArea, 2);
        CellReal(beam->GetMaxSpanMoment(), 2);
        Cell(FormatSpanPosition(beam).c_str());
        CellReal(flange, 2);
        Cell("");
        supportRow(IDS_RPT_RIGHT, 1, 1);
        s.NextLine(0);
        s.DrawLine(0, 0);
      }
    // The bar table may follow on the same page, so this table's column titles are taken off the
    // stream. With no beams there is nothing to clear.
    if (started) {
      s.RemoveHeaderItems();
      s.SkipLine(2, 0);
    }
  }

  // The reinforcement.
  const CBeamDesignSettings& settings = g_designSettings ? g_designSettings->m_beam : CBeamDesignSettings();
  // A flag and storey label of its own, so that the bar table prints its titles and repeats the
  // storey names.
  bool started = false;
  std::string lastStorey;
  for (const auto& [story, beams] : storeys)
    for (CBeam* beam : beams) {
      if (!started) {
        if (!sectionBegun) BeginSection();
        s.RemoveTabs();
        // Eighteen columns: five for the beam's name, storey and sizes, six for moments and steel,
        // five for the span's bars and stirrups, two for the support bars.
        for (int32_t tab : {0, 7, 26, 33, 45, 55, 63, 75, 86, 99, 110, 120, 129, 138, 147, 160, 169, 180})
          s.AddTab(tab);
        s.SkipLine(2, 0);
        s.SetSubTitleRes(IDS_RPT_BEAM_BARS_TITLE);
        s.NextLine(0);
        s.PrintSubTitle();
        s.NextLine(0);
        s.RemoveHeaderItems();
        for (UINT id = IDS_RPT_BEAM_BAR_COLUMNS; id <= IDS_RPT_BEAM_BAR_COLUMNS_LAST; ++id)
          s.AddHeaderItemRes(id, id <= IDS_RPT_BEAM_BAR_COLUMNS + 1 ? 1 : 2);
        // The table's last two column titles are empty texts.
        s.AddHeaderItem("", 2);
        s.AddHeaderItem("", 2);
        s.PrintHeader();
        started = true;
      }
      const CDesignEnvelope& envelope = beam->m_envelope;
      const auto& bars = beam->m_rebars.m_values;
      // The indices point into the bar record. Only the count decides whether there are bars; the
      // diameter is read after that check.
      const auto barCell = [&](int32_t countIndex, int32_t diameterIndex, bool tabWhenNone) {
        const int32_t count = bars[static_cast<size_t>(countIndex)];
        if (count == 0) {
          if (tabWhenNone)
            s.GotoNextTab();
          else
            Cell("");
          return;
        }
        Cell(BeamBarText(count, bars[static_cast<size_t>(diameterIndex)]).c_str());
      };
      // The two places number the same spot differently: one indexes the envelope slots, the other
      // goes to the provided steel calculation. They must be passed in step, or the required steel
      // would stand beside the steel of another place.
      const auto designCells = [&](size_t place, int32_t memberPlace) {
        CellReal(envelope.m_slots[kSlotTop[place]].m_moment, 2);
        CellReal(envelope.m_slots[kSlotBottom[place]].m_moment, 2);
        CellReal(envelope.m_slots[kSlotTop[place]].m_steel, 2);
        CellReal(envelope.m_slots[kSlotBottom[place]].m_steel, 2);
        CellReal(CalcBeamProvidedSteel(beam, memberPlace, MEMBER_FACE_TOP), 2);
        CellReal(CalcBeamProvidedSteel(beam, memberPlace, kBeamFaceBottom), 2);
      };
      const auto supportRow = [&](UINT label, size_t place, int32_t memberPlace, int32_t topCount, int32_t topDiameter,
                                  int32_t bottomCount, int32_t bottomDiameter) {
        s.NextLine(0);
        CellRes(label);
        s.SkipTabs(4);
        designCells(place, memberPlace);
        // Passes the span's through, straight, bent and web bars and its stirrups, so that the
        // support bars land in the last two columns.
        s.SkipTabs(5);
        barCell(topCount, topDiameter, true);
        barCell(bottomCount, bottomDiameter, true);
      };
      supportRow(IDS_RPT_LEFT, 0, MEMBER_PLACE_START, CRebarRecord::LEFT_TOP_COUNT, CRebarRecord::LEFT_TOP_DIAMETER,
                 CRebarRecord::LEFT_BOTTOM_COUNT, CRebarRecord::LEFT_BOTTOM_DIAMETER);

      s.NextLine(0);
      Cell(BeamDisplayName(beam).c_str());
      const std::string label = StoreyLabel(story);
      Cell(label == lastStorey ? "" : label.c_str());
      lastStorey = label;
      const double hk = beam->m_height;
      CellReal(beam->m_thickness, 2);
      CellReal(hk, 2);
      CellReal(GetChainClearSpanLength(beam), 2);
      designCells(2, MEMBER_PLACE_SPAN);
      barCell(CRebarRecord::THROUGH_COUNT, CRebarRecord::THROUGH_DIAMETER, false);
      barCell(CRebarRecord::STRAIGHT_COUNT, CRebarRecord::STRAIGHT_DIAMETER, false);
      barCell(CRebarRecord::BENT_COUNT, CRebarRecord::BENT_DIAMETER, false);
      const double limit = settings.m_webBarMinHeight;
      // The limit is lowered by a tiny share of itself, so a height that misses it only by
      // floating-point rounding still gets web bars. For a limit of 0.6 the margin is 0.00000016.
      if (limit - (std::fabs(limit) + 1) * 1e-7 > hk) {
        Cell("");
      } else {
        // With a limit of 0.6, a height of 0.6 gives 0.0001 / 0.3, rounded up to one pair, so 2
        // bars; a height of 0.9 gives 0.3001 / 0.3, rounded up to two pairs, so 4 bars.
        const auto pairs = static_cast<int32_t>(std::ceil((hk + kWebBarAllowance - limit) / kWebBarPitch));
        Cell(BeamBarText(2 * pairs, settings.m_webBarDiameter).c_str());
      }
      const int32_t diameter = bars[CRebarRecord::STIRRUP_DIAMETER], spacing = bars[CRebarRecord::STIRRUP_SPACING];
      char stirrup[64];
      // Diameter, spacing, then half the spacing in whole numbers: 8 and 20 end in "8/20/10", and
      // a spacing of 15 halves to 7. The option puts a 2 in front. Both formats take the same
      // arguments in the same order and must go on doing so.
      std::snprintf(stirrup, sizeof stirrup, beam->HasOption(OPTION_CIFT_ETRIYE) ? "2%c%d/%d/%d" : "%c%d/%d/%d",
                    kBeamBarSign, diameter, spacing, spacing / 2);
      Cell(stirrup);

      supportRow(IDS_RPT_RIGHT, 1, MEMBER_PLACE_END, CRebarRecord::RIGHT_TOP_COUNT, CRebarRecord::RIGHT_TOP_DIAMETER,
                 CRebarRecord::RIGHT_BOTTOM_COUNT, CRebarRecord::RIGHT_BOTTOM_DIAMETER);
      s.NextLine(0);
      s.DrawLine(0, 0);
    }
}
