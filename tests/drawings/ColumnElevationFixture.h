// The building the column elevation tests share: three storeys of the same frame, each drawn by its own plan, and
// the readers of what a segment's block holds.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "foundation/ObjectSet.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "platform/testing/PlatformTest.h"
#include "structure/MemberNames.h"
#include "tests/analysis/MainFrameFixture.h"

namespace orv::testing {

// What one storey holds: columns 40 wide and 60 deep (strong axis along x) at (0, 0), (5, 0) and (10, 0) with beams
// K1 and K2 between them along x; K3 from (0, 0) up to a column at (0, 4) that no beam along x reaches; K4 from
// (5, 0) along y; a square column at (20, 0) without beams; a panel 1.2 m long along x = 15.
struct ColumnElevationStorey {
  CDrawingWnd* plan = nullptr;
  CColumn* s1 = nullptr;
  CColumn* s2 = nullptr;
  CColumn* s3 = nullptr;
  CColumn* s4 = nullptr;
  CColumn* s5 = nullptr;
  CBeam* k1 = nullptr;
  CBeam* k2 = nullptr;
  CBeam* k3 = nullptr;
  CBeam* k4 = nullptr;
  CBeam* p1 = nullptr;
};

class ColumnElevationBuildingTest : public MainFrameAnalysisTest {
 protected:
  static constexpr double kStoreyHeight = 3;

  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_column.m_cover = 2.5;
    for (auto& grade : g_designSettings->m_project.m_steelClasses) grade = 420;
  }

  CColumn* Column(CDrawingWnd* plan, Point2D at, double x, double y, const char* name) {
    CColumn* column = AddColumn(plan, at, x, y);
    column->SetEntityId(name);
    column->m_elevation = 0;
    column->m_upperElevation = 0;
    return column;
  }
  CBeam* Beam(CDrawingWnd* plan, Point2D a, Point2D b, const char* name, int32_t subtype = BEAM_SUBTYPE_BEAM) {
    CBeam* beam = AddBeam(plan, a, b, subtype);
    beam->SetEntityId(name);
    beam->m_elevation = 0;
    beam->m_height = subtype == BEAM_SUBTYPE_PANEL ? kStoreyHeight : 0.5;
    return beam;
  }
  ColumnElevationStorey Plan(CDrawingWnd* plan) {
    ColumnElevationStorey s;
    s.plan = plan;
    s.s1 = Column(plan, {0, 0}, 0.4, 0.6, "S1");
    s.s2 = Column(plan, {5, 0}, 0.4, 0.6, "S2");
    s.s3 = Column(plan, {10, 0}, 0.4, 0.6, "S3");
    s.s4 = Column(plan, {0, 4}, 0.4, 0.6, "S4");
    s.s5 = Column(plan, {20, 0}, 0.4, 0.4, "S5");
    s.k1 = Beam(plan, {0, 0}, {5, 0}, "K1");
    s.k2 = Beam(plan, {5, 0}, {10, 0}, "K2");
    s.k3 = Beam(plan, {0, 0}, {0, 4}, "K3");
    s.k4 = Beam(plan, {5, 0}, {5, 4}, "K4");
    s.p1 = Beam(plan, {15, 0}, {15, 1.2}, "P1", BEAM_SUBTYPE_PANEL);
    plan->RegenerateAll();
    return s;
  }
  // Index 0 the top storey, 2 the base.
  void Building() {
    Storey(0)->SetName("1. KAT");
    AddStorey("2. KAT");
    AddStorey("3. KAT");
    for (int32_t i = 0; i < 3; ++i) Storey(i)->SetHeight(kStoreyHeight);
    project_->RecomputeElevations();
    for (int32_t i = 0; i < 3; ++i) storeys_[i] = Plan(Storey(i)->GetWindow());
    // The middle storey's S3 reaches 0.6 m above the storey top, above its beam K2.
    storeys_[1].s3->m_upperElevation = 0.6;
  }

  static std::vector<const CColumnSegmentRecord*> SegmentsOf(const CColumnElevation& run, const CColumn* column) {
    std::vector<const CColumnSegmentRecord*> found;
    for (const CColumnSegmentRecord& s : run.GetDrawnSegments())
      if (s.m_column == column) found.push_back(&s);
    return found;
  }
  std::vector<CDrawingWnd*> Sheets() const {
    std::vector<CDrawingWnd*> windows;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i) windows.push_back(project_->GetFreeWindow(i));
    return windows;
  }
  static std::vector<CBlock*> BlocksOn(CDrawingWnd* sheet) {
    std::vector<CBlock*> blocks;
    ForEach<CDrawObject>(sheet->GetObjectTable(), [&blocks](CDrawObject* o) {
      if (o->GetKind() == KIND_BLOCK) blocks.push_back(static_cast<CBlock*>(o));
    });
    return blocks;
  }
  static std::string DisplayName(const CDrawObject* member) {
    std::string name;
    GetMemberDisplayName(member, name);
    return name;
  }

  ColumnElevationStorey storeys_[3];
};

// Readers of a segment block

// Whether the block holds a line of the colour between the two points, either way round.
inline bool BlockHasLine(const CBlock& block, double x1, double y1, double x2, double y2, int32_t color,
                         double tolerance = 1e-7) {
  const auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
  for (int32_t i = 0; i < block.GetLineCount(); ++i) {
    const BlockLine& l = block.GetLine(i);
    if (l.color != color) continue;
    if (near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) return true;
    if (near(l.x1, x2) && near(l.y1, y2) && near(l.x2, x1) && near(l.y2, y1)) return true;
  }
  return false;
}

// The dashed line objects of the block, as (x1, y1, x2, y2) from its insertion point, as its own records are.
inline std::vector<ColumnElevationLine> BlockDashedLines(const CBlock& block) {
  const Point2D origin = block.GetOrigin();
  std::vector<ColumnElevationLine> lines;
  for (int32_t i = 0; i < block.GetObjectCount(); ++i) {
    const CDrawObject* o = block.GetObject(i);
    if (!o || o->GetKind() != KIND_LINE) continue;
    const char* type = o->GetLineTypeName();
    if (!type || std::string(type) != "HIDDEN2") continue;
    ColumnElevationLine l{};
    o->GetNodeXY(0, &l.x1, &l.y1);
    o->GetNodeXY(1, &l.x2, &l.y2);
    lines.push_back({l.x1 - origin.x, l.y1 - origin.y, l.x2 - origin.x, l.y2 - origin.y});
  }
  return lines;
}

inline const BlockText* BlockFindText(const CBlock& block, const std::string& text, double x, double y,
                                      double tolerance = 1e-7) {
  for (int32_t i = 0; i < block.GetTextCount(); ++i) {
    const BlockText& t = block.GetText(i);
    if (t.text && text == t.text && std::fabs(t.x - x) <= tolerance && std::fabs(t.y - y) <= tolerance) return &t;
  }
  return nullptr;
}

// The texts of the block in one face, in order.
inline std::vector<std::string> BlockTexts(const CBlock& block, const std::string& face) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < block.GetTextCount(); ++i) {
    const BlockText& t = block.GetText(i);
    if (face == t.face && t.text) texts.emplace_back(t.text);
  }
  return texts;
}

}  // namespace orv::testing
