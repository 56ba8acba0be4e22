// The calculation report's slab sections: the design strips of the floor slabs and of the raft slabs with their
// moments, required steel and chosen bars.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Distances.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"

namespace {

// The strips' places: the moments and steel by place, the bars by zone (a diameter and a spacing each).
constexpr int32_t kSlabStart = 0, kSlabEnd = 1, kSlabSpan = 2;
// Each zone is the index of its diameter, and the next index holds its spacing: start 0 and 1,
// span 2 and 3, end 4 and 5. The places above run start, end, span instead, so a place can't be
// used as a zone or worked out from one.
constexpr int32_t kSlabStartZone = 0, kSlabSpanZone = 2, kSlabEndZone = 4;
// The sign Ø as its single byte in code page 1254, so one %c prints it.
constexpr char kSlabBarSign = '\xD8';

double SlabStripLength(const CSlabStrip& strip) {
  const Segment2D segment = strip.GetSegment();
  return PointDistance2D(segment.p1, segment.p2);
}

// Shortest first: each place takes the shortest strip left, a strip beating the candidate only when shorter by
// more than the program's relative tolerance, so that strips of one length keep their order.
std::vector<const CSlabStrip*> SlabStripsByLength(const CSlab& slab) {
  std::vector<const CSlabStrip*> left;
  // The pointers lead into the slab's own strips, so the result holds only while m_strips is left
  // unchanged.
  for (const CSlabStrip& strip : slab.m_strips) left.push_back(&strip);
  std::vector<const CSlabStrip*> sorted;
  while (!left.empty()) {
    size_t best = 0;
    for (size_t i = 1; i < left.size(); ++i) {
      const double candidate = SlabStripLength(*left[best]);
      // For a candidate of 4 m the margin is (4 + 1) * 1e-7 = 5e-7, so a strip of 3.9999998 m
      // doesn't displace it. The + 1 keeps a margin even at length 0.
      if (SlabStripLength(*left[i]) < candidate - (std::fabs(candidate) + 1) * 1e-7) best = i;
    }
    sorted.push_back(left[best]);
    // Erasing keeps the rest in their order, which the ties rely on; moving the last strip into
    // the gap would not.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return sorted;
}

}  // namespace

void CCalcReport::WriteSlabs() { WriteSlabTable(false); }

void CCalcReport::WriteRafts() { WriteSlabTable(true); }

// Prints one row per strip, going by storey, then slab name, then strip length. The title and
// header wait for the first strip, so a report without such slabs, or whose slabs have no strips,
// gets no empty section.
void CCalcReport::WriteSlabTable(bool rafts) {
  CReportStream& s = *m_stream;
  const CProject* project = GetOpenProject();
  bool started = false;
  std::string lastStorey;
  const auto open = [&] {
    BeginSection();
    if (rafts) {
      s.SetTitleRes(IDS_RPT_RAFTS_TITLE);
      s.NextLine(0);
      s.PrintTitle();
      s.SkipLine(2, 0);
      WriteRaftPreInfo();
      s.NextLine(0);
      s.SetSubTitleRes(IDS_RPT_RAFTS_SUBTITLE);
      s.PrintSubTitle();
      s.NextLine(0);
    } else {
      s.SetTitleRes(IDS_RPT_SLABS_TITLE);
      s.NextLine(0);
      s.PrintTitle();
      s.NextLine(0);
      WriteSlabPreInfo();
      s.SetSubTitleRes(IDS_RPT_SLABS_SUBTITLE);
      s.NextLine(0);
      s.PrintSubTitle();
    }
    // Sixteen stops for the sixteen cells of a row: seven for the slab and strip, then moment,
    // steel and bars at three places. A new column needs a stop, a heading and a cell in both
    // kinds of row.
    for (int32_t tab : {0, 8, 20, 47, 54, 65, 75, 85, 98, 110, 122, 134, 146, 158, 170, 182}) s.AddTab(tab);
    if (!rafts) s.NextLine(0);
    const UINT first = rafts ? IDS_RPT_RAFT_COLUMNS : IDS_RPT_SLAB_COLUMNS;
    const UINT last = rafts ? IDS_RPT_RAFT_COLUMNS_LAST : IDS_RPT_SLAB_COLUMNS_LAST;
    s.AddHeaderItemRes(first, 1);
    s.AddHeaderItem("", 1);
    // The headings are found by counting up from the first id, so the ids of each table must stay
    // consecutive and in column order. The empty heading before them belongs to the strip number.
    for (UINT id = first + 1; id <= last; ++id) s.AddHeaderItemRes(id, id == first + 1 ? 1 : 2);
    s.PrintHeader();
  };
  // Diameter 12 with spacing 20 prints as Ø12/20. A zone without bars still moves on a tab, or the
  // cells after it would slip a column to the left.
  const auto bar = [&](const CSlabStrip& strip, int32_t zone) {
    const int32_t diameter = strip.GetBarField(zone);
    if (diameter == 0) {
      s.GotoNextTab();
      return;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%c%d%c%d", kSlabBarSign, diameter, '/', strip.GetBarField(zone + 1));
    Cell(text);
  };
  const std::string axis = [] {
    char text[256];
    return std::string(CopyResString(text, sizeof text, IDS_RPT_SLAB_AXIS));
  }();

  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    // Slabs are found through the storey window's object table, so a storey without a window has
    // none to list.
    if (!TakesStorey(story) || !story->GetWindow()) continue;
    std::vector<CDrawObject*> slabs;
    ForEach<CDrawObject>(story->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      const auto* slab = dynamic_cast<const CSlab*>(object);
      if (slab && object->GetKind() == KIND_SLAB && slab->m_type == (rafts ? SLAB_TYPE_RAFT : SLAB_TYPE_FLOOR) &&
          TakesMember(object))
        slabs.push_back(object);
    });
    SortMembersByName(slabs.data(), static_cast<int32_t>(slabs.size()));
    for (CDrawObject* object : slabs) {
      const auto& slab = static_cast<const CSlab&>(*object);
      const std::vector<const CSlabStrip*> strips = SlabStripsByLength(slab);
      for (size_t n = 0; n < strips.size(); ++n) {
        const CSlabStrip& strip = *strips[n];
        if (!started) open();
        started = true;
        s.NextLine(0);
        // The number is the strip's place in the shortest-first order, not its index in m_strips.
        const std::string number = std::to_string(n + 1) + axis;
        if (n == 0) {
          std::string name;
          GetMemberDisplayName(object, name);
          Cell(name.c_str());
          Cell(number.c_str());
          const std::string label = StoreyLabel(story);
          // The storey is named only where it changes, and only in the first row of a slab.
          Cell(label == lastStorey ? "" : label.c_str());
          lastStorey = label;
          CellReal(SlabStripLength(strip), 2);
          CellInt(slab.m_deadLoad);
          CellInt(slab.m_liveLoad);
          CellReal(slab.m_thickness, 2);
        } else {
          // The slab's values are not repeated for its further strips, but their empty cells are
          // still printed to hold the columns.
          Cell("");
          Cell(number.c_str());
          Cell("");
          CellReal(SlabStripLength(strip), 2);
          Cell("");
          Cell("");
          Cell("");
        }
        CellReal(strip.GetMoment(kSlabStart), 2);
        CellReal(strip.GetSteel(kSlabStart), 2);
        bar(strip, kSlabStartZone);
        CellReal(strip.GetMoment(kSlabSpan), 2);
        CellReal(strip.GetSteel(kSlabSpan), 2);
        bar(strip, kSlabSpanZone);
        CellReal(strip.GetMoment(kSlabEnd), 2);
        CellReal(strip.GetSteel(kSlabEnd), 2);
        bar(strip, kSlabEndZone);
      }
    }
  }
}
