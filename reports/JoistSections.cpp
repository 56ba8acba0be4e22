// The calculation report's joist sections: the load analysis of the typical beams of ribbed and waffle slabs, and
// their reinforcement at the left support, the span and the right support.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "design/Rules.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"

namespace {

// One byte, printed with %c between a bar count and its diameter and in front of the stirrup
// diameter. Where char is signed the value is negative, but printf turns a %c argument back into
// an unsigned char, so the same byte reaches the text.
constexpr char kJoistBarSign = '\xD8';
// Web bars: a pair for every 30 cm the rib rises above the limit, of 10 mm.
constexpr double kJoistWebPitch = 0.3;
// Goes into the printed web bar text only; no steel area is worked out from it.
constexpr int32_t kJoistWebDiameter = 10;
// The menu arguments of the two systems.
constexpr int32_t kJoistRibbedArgument = 30;
// The design envelope's slots: start, end and span, top then bottom.
constexpr size_t kJoistTop[3] = {0, 1, 2};
// A place picks the same position in both arrays: 0 for the left support, 1 for the right, 2 for
// the span. The rows are printed left, span, right, so the places are used in the order 0, 2, 1.
constexpr size_t kJoistBottom[3] = {3, 4, 5};

// The ribbed and waffle slabs (construction 1, 2, or either for 0) of the storeys the report takes, by storey and
// name, with the storey each stands in.
std::vector<std::pair<const CStory*, CSlab*>> JoistSlabs(const CCalcReport& report, int32_t construction) {
  std::vector<std::pair<const CStory*, CSlab*>> slabs;
  const CProject* project = GetOpenProject();
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    if (!report.TakesStorey(story) || !story->GetWindow()) continue;
    // Filled afresh for each storey, so the sort below orders names within one storey and the
    // storeys keep the project's order.
    std::vector<CDrawObject*> members;
    ForEach<CDrawObject>(story->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      const auto* slab = dynamic_cast<const CSlab*>(object);
      if (!slab || object->GetKind() != KIND_SLAB || !report.TakesMember(object)) return;
      const bool system = slab->m_construction == SLAB_RIBBED || slab->m_construction == SLAB_WAFFLE;
      if (system && (construction == 0 || slab->m_construction == construction)) members.push_back(object);
    });
    SortMembersByName(members.data(), static_cast<int32_t>(members.size()));
    // The static cast holds because only objects that passed the dynamic cast to CSlab above were
    // collected.
    for (CDrawObject* member : members) slabs.emplace_back(story, static_cast<CSlab*>(member));
  }
  return slabs;
}

// Decodes the slab's stored byte records into CRibSpan values, one for each record and in their
// order. The callers work on these copies, and WriteJoistLoads numbers the beams by their place in
// the result.
std::vector<CRibSpan> TypicalBeams(const CSlab& slab) {
  std::vector<CRibSpan> beams;
  for (const auto& record : slab.m_joistRecords) beams.push_back(CRibSpan::FromBytes(record));
  return beams;
}

std::string JoistName(const CDrawObject* member) {
  std::string name;
  GetMemberDisplayName(member, name);
  return name;
}

// The length is taken between the beam's own end points in plan, so both tables show the same span
// for a beam.
double JoistSpan(const CRibSpan& beam) { return PointDistance2D(beam.m_start, beam.m_end); }

}  // namespace

// The joist loads

void CCalcReport::WriteJoistLoads() {
  CReportStream& s = *m_stream;
  // The title and header wait for the first beam, so a report without joists gets no empty
  // section.
  bool started = false;
  std::string lastStorey;
  // Without settings the self weight rows come out as zeros and the totals equal the slab's load.
  const double unitWeight = g_designSettings ? g_designSettings->m_project.m_concreteWeight : 0;
  for (const auto& [story, slab] : JoistSlabs(*this, 0)) {
    const std::vector<CRibSpan> beams = TypicalBeams(*slab);
    for (size_t k = 0; k < beams.size(); ++k) {
      if (!started) {
        BeginSection();
        s.SetTitleRes(IDS_RPT_JOISTS_TITLE);
        s.SetSubTitleRes(IDS_RPT_JOIST_LOADS_TITLE);
        s.NextLine(0);
        s.PrintTitle();
        s.SkipLine(3, 0);
        s.PrintSubTitle();
        s.NextLine(0);
        s.RemoveTabs();
        for (int32_t tab : {0, 13, 35, 37, 57}) s.AddTab(tab);
        for (int32_t i = 0; i < 10; ++i) s.AddTab(66 + 13 * i);
        s.NextLine(0);
        for (UINT id = IDS_RPT_JOIST_LOAD_COLUMNS; id <= IDS_RPT_JOIST_LOAD_COLUMNS_LAST; ++id) {
          const UINT offset = id - IDS_RPT_JOIST_LOAD_COLUMNS;
          s.AddHeaderItemRes(id, offset == 0 || offset == 1 || offset == 3 ? 1 : 2);
        }
        s.PrintHeader();
        started = true;
      }
      const CRibSpan& beam = beams[k];
      const double ln = JoistSpan(beam);
      const double gz = slab->m_rib[2] * slab->m_rib[3] * unitWeight;
      const double g = beam.m_lineLoad[RIB_DEAD], q = beam.m_lineLoad[RIB_LIVE];
      // Self weight of the rib: the dead values alone, each after an empty live cell.
      s.NextLine(0);
      char name[96];
      std::snprintf(name, sizeof name, "%s - %d", JoistName(slab).c_str(), static_cast<int32_t>(k + 1));
      Cell(name);
      const std::string label = StoreyLabel(story);
      // The storey label is printed only where it differs from the previous beam's; otherwise an
      // empty cell holds the column.
      Cell(label == lastStorey ? "" : label.c_str());
      lastStorey = label;
      CellReal(ln, 2);
      CellRes(IDS_RPT_JOIST_SELF_WEIGHT);
      // For a uniform load over a span fixed at both ends: left moment, left shear, right moment
      // with the opposite sign, right shear, and the load itself. With gz = 0.12 and ln = 5 the
      // values are 0.25, 0.3, -0.25, 0.3 and 0.12.
      for (double value : {gz * ln * ln / 12, gz * ln / 2, -gz * ln * ln / 12, gz * ln / 2, gz}) {
        Cell("");
        CellReal(value, 3);
      }
      // The loop's first empty cell fills the loads column and its other four fill live columns,
      // so the last live column still needs one. That brings the row to fifteen cells, one for
      // each tab stop.
      Cell("");
      // The slab's load, then the total.
      const auto loadRow = [&](double G, double Q) {
        for (double value : {G * ln * ln / 12, Q * ln * ln / 12, G * ln / 2, Q * ln / 2, -G * ln * ln / 12,
                             -Q * ln * ln / 12, G * ln / 2, Q * ln / 2, G, Q})
          CellReal(value, 3);
      };
      s.NextLine(0);
      // Passes over the name, storey and span columns, which the beam's first row has already
      // filled.
      s.SkipTabs(3);
      Cell(JoistName(slab).c_str());
      char loads[48];
      // These are the slab's own whole-number loads, while the figures after them come from the
      // beam's line loads.
      std::snprintf(loads, sizeof loads, "%d/%d", slab->m_deadLoad, slab->m_liveLoad);
      Cell(loads);
      loadRow(g, q);
      s.NextLine(0);
      s.SkipTabs(3);
      CellRes(IDS_RPT_JOIST_TOTAL);
      Cell("");
      // The rib's weight adds to the dead part only. All the formulas are linear in the load, so
      // this row is the sum of the two above it, apart from rounding.
      loadRow(gz + g, q);
      s.NextLine(0);
      s.DrawLine(0, 0);
    }
  }
}

// The joist reinforcement

void CCalcReport::WriteJoistRebars(int32_t system) {
  CReportStream& s = *m_stream;
  // Any argument other than the ribbed one selects the waffle slabs.
  const bool ribbed = system == kJoistRibbedArgument;
  bool started = false;
  std::string lastStorey;
  const double limit = g_designSettings ? g_designSettings->m_joist.m_webBarMinHeight : 0.6;
  for (const auto& [story, slab] : JoistSlabs(*this, ribbed ? SLAB_RIBBED : SLAB_WAFFLE)) {
    for (const CRibSpan& beam : TypicalBeams(*slab)) {
      if (!started) {
        BeginSection();
        s.SkipLine(2, 0);
        s.SetSubTitleRes(ribbed ? IDS_RPT_RIB_BARS_TITLE : IDS_RPT_WAFFLE_BARS_TITLE);
        s.NextLine(0);
        s.PrintSubTitle();
        s.NextLine(0);
        s.RemoveTabs();
        for (int32_t tab : {0, 7, 26, 33, 45, 55, 63, 75, 86, 99, 110, 120, 129, 138, 147, 160, 169, 180})
          s.AddTab(tab);
        // WriteJoistLoads does not remove its header items, so they are cleared here before this
        // table adds its own.
        s.RemoveHeaderItems();
        for (UINT id = IDS_RPT_JOIST_BAR_COLUMNS; id <= IDS_RPT_JOIST_BAR_COLUMNS_LAST; ++id)
          s.AddHeaderItemRes(id, id <= IDS_RPT_JOIST_BAR_COLUMNS + 1 ? 1 : 2);
        // The table's last two column titles are empty texts.
        s.AddHeaderItem("", 2);
        s.AddHeaderItem("", 2);
        s.PrintHeader();
        started = true;
      }
      const auto& bars = beam.m_bars.m_values;
      // Both arguments are indices into the beam's bar record, not the count and diameter
      // themselves. A count of 0 gives no area.
      const auto area = [&](int32_t count, int32_t diameter) {
        return bars[static_cast<size_t>(count)] * BarArea(bars[static_cast<size_t>(diameter)]);
      };
      const auto barText = [&](int32_t count, int32_t diameter, bool tabWhenNone) {
        const int32_t n = bars[static_cast<size_t>(count)];
        if (n == 0) {
          if (tabWhenNone)
            s.GotoNextTab();
          else
            Cell("");
          return;
        }
        char text[48];
        std::snprintf(text, sizeof text, "%d%c%d", n, kJoistBarSign, bars[static_cast<size_t>(diameter)]);
        Cell(text);
      };
      // The through bars are montaj, the bent bars pilye and the straight bars duz. The same three
      // areas serve all three rows of the beam.
      const double montaj = area(CRebarRecord::THROUGH_COUNT, CRebarRecord::THROUGH_DIAMETER);
      const double pilye = area(CRebarRecord::BENT_COUNT, CRebarRecord::BENT_DIAMETER);
      const double duz = area(CRebarRecord::STRAIGHT_COUNT, CRebarRecord::STRAIGHT_DIAMETER);
      const auto design = [&](size_t place) {
        CellReal(beam.m_envelope.m_slots[kJoistTop[place]].m_moment, 2);
        CellReal(beam.m_envelope.m_slots[kJoistBottom[place]].m_moment, 2);
        CellReal(beam.m_envelope.m_slots[kJoistTop[place]].m_steel, 2);
        CellReal(beam.m_envelope.m_slots[kJoistBottom[place]].m_steel, 2);
      };
      const auto support = [&](UINT label, size_t place, int32_t topCount, int32_t topDiameter, int32_t bottomCount,
                               int32_t bottomDiameter) {
        s.NextLine(0);
        CellRes(label);
        s.SkipTabs(4);
        design(place);
        // Through and bent bars count as top steel at a support, and straight bars as bottom
        // steel. With 1.13 of the support's own, montaj 1.57 and pilye 1.13, the top cell shows
        // 3.83. In the span row the bent bars count with the bottom steel instead.
        CellReal(area(topCount, topDiameter) + montaj + pilye, 2);
        CellReal(area(bottomCount, bottomDiameter) + duz, 2);
        // Skips the three span bar columns, the web bars and the stirrups. The support bars then
        // fall in the last two columns, which the span row leaves unused.
        s.SkipTabs(5);
        barText(topCount, topDiameter, true);
        barText(bottomCount, bottomDiameter, true);
      };
      support(IDS_RPT_JOIST_LEFT, 0, CRebarRecord::LEFT_TOP_COUNT, CRebarRecord::LEFT_TOP_DIAMETER,
              CRebarRecord::LEFT_BOTTOM_COUNT, CRebarRecord::LEFT_BOTTOM_DIAMETER);

      // A waffle slab has a rib width for each direction, chosen by the beam's direction, but one
      // height for both.
      const double b = ribbed ? slab->m_rib[2] : slab->m_waffle[beam.m_direction == 0 ? 4 : 5];
      const double h = ribbed ? slab->m_rib[3] : slab->m_waffle[6];
      s.NextLine(0);
      Cell(JoistName(slab).c_str());
      const std::string label = StoreyLabel(story);
      Cell(label == lastStorey ? "" : label.c_str());
      lastStorey = label;
      CellReal(b, 2);
      CellReal(h, 2);
      CellReal(JoistSpan(beam), 2);
      design(2);
      CellReal(montaj, 2);
      CellReal(pilye + duz, 2);
      barText(CRebarRecord::THROUGH_COUNT, CRebarRecord::THROUGH_DIAMETER, false);
      barText(CRebarRecord::STRAIGHT_COUNT, CRebarRecord::STRAIGHT_DIAMETER, false);
      barText(CRebarRecord::BENT_COUNT, CRebarRecord::BENT_DIAMETER, false);
      if (h > limit) {
        char web[48];
        // Every started pitch above the limit adds a pair. With a limit of 0.6, a rib of 0.7 gives
        // 1 pair and prints 2 bars, and one of 1.0 gives 0.4 / 0.3 = 1.33, rounded up to 2 pairs,
        // so 4 bars. A rib exactly at the limit gets none.
        std::snprintf(web, sizeof web, "%d%c%d", 2 * static_cast<int32_t>(std::ceil((h - limit) / kJoistWebPitch)),
                      kJoistBarSign, kJoistWebDiameter);
        Cell(web);
      } else {
        Cell("");
      }
      const int32_t spacing = bars[CRebarRecord::STIRRUP_SPACING];
      char stirrup[64];
      // The second spacing is half the first in whole-number division, so 25 prints as 25/12.
      std::snprintf(stirrup, sizeof stirrup, "%c%d/%d/%d", kJoistBarSign, bars[CRebarRecord::STIRRUP_DIAMETER], spacing,
                    spacing / 2);
      Cell(stirrup);

      support(IDS_RPT_JOIST_RIGHT, 1, CRebarRecord::RIGHT_TOP_COUNT, CRebarRecord::RIGHT_TOP_DIAMETER,
              CRebarRecord::RIGHT_BOTTOM_COUNT, CRebarRecord::RIGHT_BOTTOM_DIAMETER);
      s.NextLine(0);
      s.DrawLine(0, 0);
    }
  }
}
