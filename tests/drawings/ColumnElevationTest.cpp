// The column and panel elevations on a three-storey building: which beams frame each segment, the faces and levels
// each segment is drawn from, the blocks on the sheets, and the stirrup item of a measuring run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "platform/testing/PlatformTest.h"
#include "resources/drawings.h"
#include "structure/MemberNames.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/drawings/ColumnElevationFixture.h"

namespace {

using orv::testing::ColumnElevationStorey;
using orv::testing::MessageBoxes;

// The shared three-storey building.
class ColumnElevation : public orv::testing::ColumnElevationBuildingTest {};

void ExpectPoint(const Point2D& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(ColumnElevation, AnInteriorColumnStandsBetweenItsBeamsWithTheColumnsAndBeamsOfTheStoreysAboveAndBelow) {
  Building();
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  const auto segments = SegmentsOf(run, storeys_[1].s2);
  ASSERT_EQ(segments.size(), 1u);
  const CColumnSegmentRecord& s = *segments[0];
  // Along x through the node: the 40 cm side from 4.8 to 5.2, the same column above and below.
  ExpectPoint(s.m_faceA, 4.8, 0);
  ExpectPoint(s.m_faceB, 5.2, 0);
  ExpectPoint(s.m_aboveFaceA, 4.8, 0);
  ExpectPoint(s.m_aboveFaceB, 5.2, 0);
  ExpectPoint(s.m_belowFaceA, 4.8, 0);
  ExpectPoint(s.m_belowFaceB, 5.2, 0);
  EXPECT_DOUBLE_EQ(s.m_columnTop, 0);
  EXPECT_DOUBLE_EQ(s.m_columnBottom, -3);
  EXPECT_EQ(s.m_leftBeam, storeys_[1].k1);
  EXPECT_EQ(s.m_rightBeam, storeys_[1].k2);
  EXPECT_DOUBLE_EQ(s.m_leftTop, 0);
  EXPECT_DOUBLE_EQ(s.m_leftBottom, -0.5);
  EXPECT_DOUBLE_EQ(s.m_rightTop, 0);
  EXPECT_DOUBLE_EQ(s.m_rightBottom, -0.5);
  // The storey below's beams at the column base, in this storey's levels.
  EXPECT_EQ(s.m_baseLeftBeam, storeys_[2].k1);
  EXPECT_EQ(s.m_baseRightBeam, storeys_[2].k2);
  EXPECT_DOUBLE_EQ(s.m_baseLeftTop, -3);
  EXPECT_DOUBLE_EQ(s.m_baseLeftBottom, -3.5);
  EXPECT_DOUBLE_EQ(s.m_baseRightTop, -3);
  EXPECT_DOUBLE_EQ(s.m_baseRightBottom, -3.5);
  // The base beams' stubs, 3 x 0.5 long from the column's faces.
  EXPECT_NEAR(s.m_baseLeftFace, 4.8, 1e-9);
  EXPECT_NEAR(s.m_baseLeftEnd, 3.3, 1e-9);
  EXPECT_NEAR(s.m_baseRightFace, 5.2, 1e-9);
  EXPECT_NEAR(s.m_baseRightEnd, 6.7, 1e-9);
  // The faces run from under the beams down to the column base; the stubs above and below follow.
  ASSERT_EQ(s.m_outlineLines.GetCount(), 6);
  EXPECT_NEAR(s.m_outlineLines[0].x1, 4.8, 1e-9);
  EXPECT_DOUBLE_EQ(s.m_outlineLines[0].y1, -0.5);
  EXPECT_DOUBLE_EQ(s.m_outlineLines[0].y2, -3);
  EXPECT_NEAR(s.m_outlineLines[1].x1, 5.2, 1e-9);
}

TEST_F(ColumnElevation, AColumnAtAChainEndTakesItsBeamOnTheSideWhereTheBeamLies) {
  Building();
  struct Case {
    int32_t storey;
    int column;  // 1 S1, 3 S3
    bool left;   // the beam stands on the left
    double faceA, faceB;
  };
  // S1 starts K1 (the beam lies to its right); S3 ends K2 (to its left). The top storey has nothing above, the base
  // nothing below: their faces there are the reference point.
  const Case cases[] = {{0, 1, false, -0.2, 0.2}, {0, 3, true, 9.8, 10.2}, {2, 1, false, -0.2, 0.2},
                        {2, 3, true, 9.8, 10.2}};
  for (int32_t storey : {0, 2}) {
    const ColumnElevationStorey& st = storeys_[storey];
    CColumnElevation run;
    run.DrawStorey(st.plan);
    for (const Case& c : cases) {
      if (c.storey != storey) continue;
      SCOPED_TRACE(c.storey * 10 + c.column);
      const CColumn* column = c.column == 1 ? st.s1 : st.s3;
      const CBeam* beam = c.column == 1 ? st.k1 : st.k2;
      const auto segments = SegmentsOf(run, column);
      ASSERT_EQ(segments.size(), 1u);
      const CColumnSegmentRecord& s = *segments[0];
      EXPECT_EQ(s.m_leftBeam, c.left ? beam : nullptr);
      EXPECT_EQ(s.m_rightBeam, c.left ? nullptr : beam);
      EXPECT_DOUBLE_EQ(c.left ? s.m_rightTop : s.m_leftTop, 0);
      EXPECT_DOUBLE_EQ(c.left ? s.m_rightBottom : s.m_leftBottom, 0);
      EXPECT_DOUBLE_EQ(c.left ? s.m_leftBottom : s.m_rightBottom, -0.5);
      ExpectPoint(s.m_faceA, c.faceA, 0);
      ExpectPoint(s.m_faceB, c.faceB, 0);
      const double x = c.column == 1 ? 0 : 10;
      if (c.storey == 0) {
        ExpectPoint(s.m_aboveFaceA, x, 0);
        ExpectPoint(s.m_aboveFaceB, x, 0);
        ExpectPoint(s.m_belowFaceA, c.faceA, 0);
      } else {
        ExpectPoint(s.m_belowFaceA, x, 0);
        ExpectPoint(s.m_belowFaceB, x, 0);
        ExpectPoint(s.m_aboveFaceB, c.faceB, 0);
        EXPECT_EQ(s.m_baseLeftBeam, nullptr);
        EXPECT_EQ(s.m_baseRightBeam, nullptr);
        EXPECT_DOUBLE_EQ(s.m_baseLeftTop, -3);
        EXPECT_DOUBLE_EQ(s.m_baseRightBottom, -3);
      }
    }
  }
}

TEST_F(ColumnElevation, WithEveryDirectionABeamInEachDirectionGivesASegmentAQuarterMetreBesideTheLast) {
  Building();
  g_designSettings->m_detailDrawing.m_columnMajorAxisOnly = 0;
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  const auto segments = SegmentsOf(run, storeys_[1].s2);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0]->m_leftBeam, storeys_[1].k1);
  EXPECT_EQ(segments[0]->m_rightBeam, storeys_[1].k2);
  // K4 starts at the node and runs along y: the column's 60 cm side, seen from x = 5 + (y - 0).
  EXPECT_EQ(segments[1]->m_leftBeam, nullptr);
  EXPECT_EQ(segments[1]->m_rightBeam, storeys_[1].k4);
  ExpectPoint(segments[1]->m_faceA, 4.7, 0);
  ExpectPoint(segments[1]->m_faceB, 5.3, 0);
  // Below, K4 of the storey below starts at the node too: the base's right beam.
  EXPECT_EQ(segments[1]->m_baseRightBeam, storeys_[2].k4);
  // Both in the column's block, the second moved to stand 0.25 m beyond the first.
  CBlock* first = segments[0]->m_block;
  CBlock* second = segments[1]->m_block;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->RecomputeExtent();
  second->RecomputeExtent();
  EXPECT_NEAR(second->m_extents.minX - first->m_extents.maxX, 0.25, 1e-9);
}

TEST_F(ColumnElevation, WithTheMajorAxisOnlyTheClosestBeamOrNoneFramesTheOnlySegment) {
  Building();
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  // S4's strong axis runs along x, its only beam K3 along y and ends at it: the left beam, the elevation along y.
  const auto closest = SegmentsOf(run, storeys_[1].s4);
  ASSERT_EQ(closest.size(), 1u);
  EXPECT_EQ(closest[0]->m_leftBeam, storeys_[1].k3);
  EXPECT_EQ(closest[0]->m_rightBeam, nullptr);
  ExpectPoint(closest[0]->m_faceA, -0.3, 4);
  ExpectPoint(closest[0]->m_faceB, 0.3, 4);
  // S5 has no beam at all.
  const auto bare = SegmentsOf(run, storeys_[1].s5);
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0]->m_leftBeam, nullptr);
  EXPECT_EQ(bare[0]->m_rightBeam, nullptr);
  EXPECT_DOUBLE_EQ(bare[0]->m_leftTop, 0);
  EXPECT_DOUBLE_EQ(bare[0]->m_rightBottom, 0);
  ExpectPoint(bare[0]->m_faceA, 19.8, 0);
  ExpectPoint(bare[0]->m_faceB, 20.2, 0);
  // And S2 with its two beams along x keeps to them alone.
  EXPECT_EQ(SegmentsOf(run, storeys_[1].s2).size(), 1u);
}

TEST_F(ColumnElevation, ABeamWhoseTopLiesBelowATallerColumnTopIsTreatedAsAbsent) {
  Building();
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  const auto segments = SegmentsOf(run, storeys_[1].s3);
  ASSERT_EQ(segments.size(), 1u);
  const CColumnSegmentRecord& s = *segments[0];
  EXPECT_DOUBLE_EQ(s.m_columnTop, 0.6);
  EXPECT_EQ(s.m_leftBeam, nullptr);
  EXPECT_EQ(s.m_rightBeam, nullptr);
  EXPECT_DOUBLE_EQ(s.m_leftTop, 0.6);
  EXPECT_DOUBLE_EQ(s.m_leftBottom, 0.6);
  // The base beams are held to the column's stored top too: K2 below stands at 0.
  EXPECT_EQ(s.m_baseLeftBeam, nullptr);
  EXPECT_DOUBLE_EQ(s.m_baseLeftTop, -3);
  // The face runs the column's whole height.
  ASSERT_GE(s.m_outlineLines.GetCount(), 2);
  EXPECT_DOUBLE_EQ(s.m_outlineLines[0].y1, 0.6);
  EXPECT_DOUBLE_EQ(s.m_outlineLines[0].y2, -3);
}

TEST_F(ColumnElevation, APanelActingAsAColumnGivesOneBlockWithTheSegmentsOfBothEnds) {
  Building();
  ASSERT_TRUE(storeys_[1].p1->PanelActsAsColumn());
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  // The panel's column lives only while its block is drawn: its segments are those whose blocks its block holds.
  std::vector<const CColumnSegmentRecord*> ends;
  for (const CColumnSegmentRecord& s : run.GetDrawnSegments())
    if (std::fabs(s.m_faceA.x - 15) < 1e-9 || std::fabs(s.m_faceB.x - 15) < 1e-9) ends.push_back(&s);
  ASSERT_EQ(ends.size(), 2u);
  // Along the panel (90 degrees) from each end: 15 to 16.2 from the first, 13.8 to 15 from the second.
  ExpectPoint(ends[0]->m_faceA, 15, 0);
  ExpectPoint(ends[0]->m_faceB, 16.2, 0);
  ExpectPoint(ends[1]->m_faceA, 13.8, 1.2);
  ExpectPoint(ends[1]->m_faceB, 15, 1.2);
  // The panels above and below, taken as columns.
  ExpectPoint(ends[0]->m_belowFaceB, 16.2, 0);
  ExpectPoint(ends[1]->m_aboveFaceA, 13.8, 1.2);
  EXPECT_EQ(ends[0]->m_leftBeam, nullptr);
  EXPECT_EQ(ends[0]->m_rightBeam, nullptr);
  const CDrawObject* holder = nullptr;
  for (CDrawingWnd* sheet : Sheets())
    for (CBlock* block : BlocksOn(sheet))
      for (int32_t i = 0; i < block->GetObjectCount(); ++i)
        if (block->GetObject(i) == ends[0]->m_block) holder = block;
  ASSERT_NE(holder, nullptr);
  const auto* block = static_cast<const CBlock*>(holder);
  ASSERT_EQ(block->GetObjectCount(), 2);
  EXPECT_EQ(block->GetObject(1), ends[1]->m_block);
}

TEST_F(ColumnElevation, AColumnTheSectionLineMissesGetsNoSegmentAndAnEmptyBlock) {
  Building();
  // The section lies wholly below its node: no line along x through the node meets it.
  CColumn* offset = Column(storeys_[1].plan, {25, 0}, 0.4, 0.4, "S9");
  offset->m_deltaY = -0.5;
  storeys_[1].plan->RegenerateAll();
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  EXPECT_TRUE(SegmentsOf(run, offset).empty());
  const std::string name = DisplayName(offset);
  int32_t found = 0;
  for (CDrawingWnd* sheet : Sheets())
    for (CBlock* block : BlocksOn(sheet))
      if (name == block->m_entityId) {
        ++found;
        EXPECT_EQ(block->GetItemCount(), 0);
      }
  EXPECT_EQ(found, 1);
}

TEST_F(ColumnElevation, TheSheetsHoldOneBlockPerColumnAndShortPanelNamedByTheirDisplayNames) {
  Building();
  RunColumnElevations(storeys_[1].plan);
  EXPECT_TRUE(MessageBoxes().empty());
  const std::vector<CDrawingWnd*> sheets = Sheets();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_STREQ(sheets[0]->GetTitle(), "2. KAT-Kolon Düşey Açılımları-1. Pafta");
  std::vector<std::string> names;
  for (CBlock* block : BlocksOn(sheets[0])) names.emplace_back(block->m_entityId);
  const ColumnElevationStorey& st = storeys_[1];
  std::vector<std::string> expected;
  for (const CColumn* column : {st.s1, st.s2, st.s3, st.s4, st.s5}) expected.push_back(DisplayName(column));
  // The panel's block bears the name of the column made from it.
  std::string panelColumnName = DisplayName(st.p1);
  ASSERT_FALSE(panelColumnName.empty());
  panelColumnName[0] = 'S';
  expected.push_back(panelColumnName);
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST_F(ColumnElevation, CalledDirectlyWithSelectedOnlyAndNothingSelectedItOpensOneEmptySheetAndSaysNothing) {
  Building();
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  RunColumnElevations(storeys_[0].plan);
  EXPECT_TRUE(MessageBoxes().empty());
  const std::vector<CDrawingWnd*> sheets = Sheets();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_STREQ(sheets[0]->GetTitle(), "3. KAT-Kolon Düşey Açılımları-1. Pafta");
  EXPECT_TRUE(BlocksOn(sheets[0]).empty());
}

TEST_F(ColumnElevation, WithSelectedOnlyASelectedColumnIsTheOnlyBlock) {
  Building();
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  storeys_[1].s2->SetStatusFlags(OBJECT_SELECTED, true);
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  ASSERT_EQ(Sheets().size(), 1u);
  const std::vector<CBlock*> blocks = BlocksOn(Sheets()[0]);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(DisplayName(storeys_[1].s2), blocks[0]->m_entityId);
  EXPECT_EQ(run.GetDrawnSegments().size(), 1u);
}

// Measuring

class ColumnElevationMeasure : public ColumnElevation {
 protected:
  void TearDown() override {
    FreeItems();
    ColumnElevation::TearDown();
  }
  void FreeItems() {
    for (int32_t i = 0; i < items_.GetCount(); ++i) std::free(items_.GetAt(i));
    items_.RemoveAll();
  }
  // The stirrups, held by four 16 mm corner bars.
  static void SetStirrups(CColumnRebarRecord& bars, int32_t diameter, int32_t s1, int32_t s2, int32_t s3) {
    bars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = 16;
    bars.m_values[CColumnRebarRecord::CORNER_COUNT] = 4;
    bars.m_values[CColumnRebarRecord::TIE_DIAMETER] = diameter;
    bars.m_values[CColumnRebarRecord::TIE_SPACING] = s1;
    bars.m_values[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] = s2;
    bars.m_values[CColumnRebarRecord::TIE_MIDDLE_SPACING] = s3;
  }
  // A measuring run whose stirrup step has counted `stirrups` already.
  void Measure(CDrawObject* member, int32_t stirrups) {
    CColumnElevation run;
    run.m_measureOnly = true;
    run.m_results = &items_;
    run.m_stirrupCount = stirrups;
    run.MeasureMember(member);
  }

  CLinkedList items_;
};

TEST_F(ColumnElevationMeasure, TheStirrupOfA40By60ColumnIsItsInsetOutlineAndTwoHooks) {
  Building();
  CColumn* column = storeys_[1].s1;
  SetStirrups(column->m_rebars, 8, 10, 10, 20);
  g_designSettings->m_detailDrawing.m_columnConfinement = 0;
  const int32_t freeWindows = project_->GetFreeWindowCount();
  const int32_t children = frame_->childWindows.GetCount();
  Measure(column, 0);
  EXPECT_EQ(project_->GetFreeWindowCount(), freeWindows);
  EXPECT_EQ(frame_->childWindows.GetCount(), children);
  ASSERT_EQ(items_.GetCount(), 1);
  const auto* item = static_cast<const RebarQuantityItem*>(items_.GetAt(0));
  // Ribbed 8 mm: hook (max(6 x 0.008, 0.08) + 0.05) / 2 = 0.065, H = 0.13; the inset outline 2 (0.35 + 0.55).
  const double h = 0.13;
  EXPECT_EQ(item->member, column->GetHandle());
  EXPECT_EQ(item->role, IDS_COLUMN_STIRRUP_ITEM);
  EXPECT_NEAR(item->length, 1.80 + 2 * h, 1e-9);
  EXPECT_EQ(item->position, 0);
  EXPECT_EQ(item->diameter, 8);
  // Measured as the sheet draws it, under its 50 cm beam and over the base beam whose top is the column's bottom at
  // -3. The joint from -0.5 to 0: its two levels and ceil(0.5/0.2 - 1) = 2 between. Hn = 2.5, the end zones the
  // 0.6 m side with 5 between their ends at 10 cm each; the zones' ends -1.1, -2.4 and -3 (-0.5 is the joint's);
  // the middle 1.3 m with ceil(1.3/0.1 - 1) = 12 at s1 = 10 cm.
  EXPECT_EQ(item->count, 2 + 2 + 3 + 5 + 5 + 12);
  // The hooks are kept doubled, as every generator's are.
  EXPECT_NEAR(item->components[0], 2 * 0.35, 1e-9);
  EXPECT_NEAR(item->components[1], 2 * 0.55, 1e-9);
  EXPECT_NEAR(item->components[2], 0.35, 1e-9);
  EXPECT_NEAR(item->components[3], 0.55, 1e-9);
  EXPECT_NEAR(item->components[4], h, 1e-9);
  EXPECT_NEAR(item->components[5], h, 1e-9);
  EXPECT_DOUBLE_EQ(item->components[6], -1);
}

TEST_F(ColumnElevationMeasure, TheStirrupCountIsTheNumberOfStirrupsTheMeasuredSegmentDraws) {
  Building();
  // The 40 x 40 column S5 of the middle storey, 3 m high, stirrups at 20, 10 and 10 cm.
  CColumn* column = storeys_[1].s5;
  SetStirrups(column->m_rebars, 8, 20, 10, 10);
  g_designSettings->m_detailDrawing.m_columnConfinement = 0;
  CColumnElevation run;
  run.m_measureOnly = true;
  run.m_results = &items_;
  run.MeasureMember(column);
  ASSERT_EQ(run.GetDrawnSegments().size(), 1u);
  const CBlock& block = *run.GetDrawnSegments()[0].m_block;
  int32_t drawn = 0;
  for (int32_t i = 0; i < block.GetLineCount(); ++i) {
    const BlockLine& l = block.GetLine(i);
    if (l.color == 500 && l.y1 == l.y2 && std::fabs(std::fabs(l.x2 - l.x1) - 0.35) < 1e-9) ++drawn;
  }
  // Without beams: 0.5 m end zones with 4 between their ends, the middle 2.0 m with ceil(2.0/0.2 - 1) = 9.
  EXPECT_EQ(drawn, 4 + 4 + 4 + 9);
  ASSERT_EQ(items_.GetCount(), 1);
  EXPECT_EQ(static_cast<const RebarQuantityItem*>(items_.GetAt(0))->count, drawn);
}

TEST_F(ColumnElevationMeasure, NoStirrupDiameterOrNoPositiveSpacingMakesNoItem) {
  Building();
  struct Case {
    int32_t diameter, s1, s2, s3;
    int32_t items;
  };
  const Case cases[] = {{0, 10, 10, 20, 0}, {8, 0, 0, 0, 0}, {8, -5, 0, -1, 0}, {8, 0, 0, 15, 1}, {26, 10, 10, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter * 1000 + c.s3);
    SetStirrups(storeys_[1].s2->m_rebars, c.diameter, c.s1, c.s2, c.s3);
    Measure(storeys_[1].s2, 12);
    EXPECT_EQ(items_.GetCount(), c.items);
    FreeItems();
  }
}

TEST_F(ColumnElevationMeasure, APanelIsMeasuredAsTheColumnMadeFromItAndThatColumnIsFreed) {
  Building();
  CBeam* panel = storeys_[1].p1;
  CColumnRebarRecord bars = panel->GetWallBars();
  SetStirrups(bars, 10, 15, 15, 15);
  panel->SetWallBars(bars);
  Measure(panel, 4);
  ASSERT_EQ(items_.GetCount(), 1);
  const auto* item = static_cast<const RebarQuantityItem*>(items_.GetAt(0));
  EXPECT_EQ(item->member, panel->GetHandle());
  EXPECT_EQ(item->diameter, 10);
  // 1.2 x 0.25 less the cover: 1.15 by 0.20.
  EXPECT_NEAR(item->components[2], 1.15, 1e-9);
  EXPECT_NEAR(item->components[3], 0.20, 1e-9);
}

TEST_F(ColumnElevationMeasure, TheEntryShowsNoWindowAndLeavesNoneBehind) {
  Building();
  SetStirrups(storeys_[0].s2->m_rebars, 8, 10, 10, 20);
  const int32_t freeWindows = project_->GetFreeWindowCount();
  const int32_t children = frame_->childWindows.GetCount();
  const double length = MeasureColumnBars(storeys_[0].s2, items_);
  EXPECT_GE(length, 0);
  EXPECT_EQ(project_->GetFreeWindowCount(), freeWindows);
  EXPECT_EQ(frame_->childWindows.GetCount(), children);
  for (int32_t i = 0; i < items_.GetCount(); ++i) {
    const auto* item = static_cast<const RebarQuantityItem*>(items_.GetAt(i));
    EXPECT_EQ(item->member, storeys_[0].s2->GetHandle());
    EXPECT_EQ(item->role, IDS_COLUMN_STIRRUP_ITEM);
  }
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ColumnElevationMeasure, TheTakeOffMeasuresEveryMemberAsEachCallOnItsOwnDoes) {
  Building();
  std::vector<CDrawObject*> members;
  for (int32_t storey = 0; storey < 3; ++storey) {
    const ColumnElevationStorey& st = storeys_[storey];
    for (CColumn* column : {st.s1, st.s2, st.s3, st.s4, st.s5}) {
      SetStirrups(column->m_rebars, 8, 10, 10, 20);
      members.push_back(column);
    }
    members.push_back(st.p1);
  }
  CColumnBarTakeOff takeOff;
  CLinkedList alone;
  for (CDrawObject* member : members) {
    SCOPED_TRACE(member->GetHandle());
    const double single = MeasureColumnBars(member, alone);
    EXPECT_EQ(takeOff.Measure(member, items_), single);
    ASSERT_EQ(items_.GetCount(), alone.GetCount());
    for (int32_t i = 0; i < items_.GetCount(); ++i) {
      const auto* a = static_cast<const RebarQuantityItem*>(items_.GetAt(i));
      const auto* b = static_cast<const RebarQuantityItem*>(alone.GetAt(i));
      EXPECT_EQ(a->member, b->member);
      EXPECT_EQ(a->role, b->role);
      EXPECT_EQ(a->length, b->length);
      EXPECT_EQ(a->diameter, b->diameter);
      EXPECT_EQ(a->count, b->count);
      for (size_t k = 0; k < REBAR_ITEM_COMPONENTS; ++k) EXPECT_EQ(a->components[k], b->components[k]);
    }
    for (int32_t i = 0; i < alone.GetCount(); ++i) std::free(alone.GetAt(i));
    alone.RemoveAll();
    FreeItems();
  }
}

}  // namespace
