// The load take-down onto the beams: wall slices of the storey above with their openings, point loads shared among
// their carriers, the slabs' reactions against their loads, the stop after an unmeshable slab and the account of
// the loads that reached no member, all against values worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/frame/FrameModel.h"
#include "analysis/loads/LoadTakeDown.h"
#include "model/Story.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

class LoadTakeDown : public orv::testing::LoadsTest {
 protected:
  // The records of the beam by their key and type, each summed.
  static std::map<std::pair<int32_t, BYTE>, double> ByKey(const CBeam* beam) {
    std::map<std::pair<int32_t, BYTE>, double> sums;
    for (const BeamPointLoad& load : beam->GetPointLoads()) sums[{load.loadCase, load.kind}] += load.value;
    return sums;
  }
  // The records of one key and type, by their position in centimetres.
  static std::map<long, double> ByPosition(const CBeam* beam, int32_t key, BYTE type) {
    std::map<long, double> values;
    for (const BeamPointLoad& load : beam->GetPointLoads())
      if (load.loadCase == key && load.kind == type) values[std::lround(load.position * 100)] += load.value;
    return values;
  }
};

// The length of [a0, a1] inside [b0, b1].
double Overlap(double a0, double a1, double b0, double b1) {
  return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

TEST_F(LoadTakeDown, AWallAboveABeamWeighsOnItsFiftySlicesLessItsDoor) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  CDrawingWnd* ground = Storey(1)->GetWindow();
  CBeam* beam = AddBeam(ground, {0, 0}, {6, 0});
  Regenerate(ground);
  CWall* wall = AddWall(upper, {0, 0}, {6, 0}, 2.7, 1500);
  Regenerate(upper);
  AddDoor(wall, {2, 0}, {3, 0}, 2.1);
  // A wall elsewhere stands on nothing of this storey.
  AddWall(upper, {0, 3}, {6, 3}, 2.7, 1500);
  Regenerate(upper);

  ASSERT_TRUE(TransferStoreyLoads(*Storey(1)));
  const std::map<long, double> slices = ByPosition(beam, 0, 0);
  ASSERT_EQ(static_cast<size_t>(WALL_SLICE_COUNT), slices.size());
  EXPECT_EQ(slices.size(), beam->GetPointLoads().size()) << "dead loads with key 0 only";
  double sum = 0;
  for (int32_t i = 0; i < WALL_SLICE_COUNT; ++i) {
    // Slice i runs from 0.12 i to 0.12 (i + 1); the wall is 0.2 thick, the door 1 m wide from x = 2.
    const double x0 = 0.12 * i, x1 = x0 + 0.12;
    const double expected = 0.12 * 0.2 * 2.7 * 1500 * 0.001 - Overlap(x0, x1, 2, 3) * 0.2 * 2.1 * 1500 * 0.001;
    const auto found = slices.find(std::lround((x0 + 0.06) * 100));
    ASSERT_NE(slices.end(), found) << "a record at the centre of slice " << i;
    EXPECT_NEAR(expected, found->second, 1e-6) << i;
    sum += found->second;
  }
  // The overlapping wall's weight less the door's footprint over its height.
  EXPECT_NEAR(6 * 0.2 * 2.7 * 1.5 - 1 * 0.2 * 2.1 * 1.5, sum, 1e-5);

  // With the user's distributed loads the walls give no records.
  g_designSettings->m_project.m_userBeamLoads = 1;
  ASSERT_TRUE(TransferStoreyLoads(*Storey(1)));
  EXPECT_TRUE(beam->GetPointLoads().empty());
}

TEST_F(LoadTakeDown, TwoCollinearBeamsUnderOneWallEachTakeOnlyTheirOwnSlices) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  CDrawingWnd* ground = Storey(1)->GetWindow();
  CBeam* left = AddBeam(ground, {0, 0}, {3, 0});
  CBeam* right = AddBeam(ground, {3, 0}, {6, 0});
  // The top storey's beams have no storey above.
  CBeam* top = AddBeam(upper, {0, 0}, {6, 0});
  Regenerate(ground);
  AddWall(upper, {0, 0}, {6, 0}, 2.7, 1500);
  Regenerate(upper);
  ASSERT_TRUE(TransferStoreyLoads(*Storey(1)));
  ASSERT_TRUE(TransferStoreyLoads(*Storey(0)));
  EXPECT_TRUE(top->GetPointLoads().empty());
  for (CBeam* beam : {left, right}) {
    const std::map<long, double> slices = ByPosition(beam, 0, 0);
    ASSERT_EQ(static_cast<size_t>(WALL_SLICE_COUNT), slices.size());
    for (const auto& [position, value] : slices) {
      EXPECT_EQ(3, position % 6) << "a slice centre, every 6 cm from 3 cm";
      EXPECT_NEAR(0.06 * 0.2 * 2.7 * 1.5, value, 1e-6) << position;
    }
    EXPECT_NEAR(3 * 0.2 * 2.7 * 1.5, Total(beam, 0), 1e-5);
  }
}

TEST_F(LoadTakeDown, APointLoadWhereTwoBeamsAndAColumnMeetIsSharedByItsThreeCarriers) {
  CDrawingWnd* plan = Storey(0)->GetWindow();
  // An L corner: the node at (4, 0) lies on the mitre line of the two beams' outlines and inside the column.
  AddColumn(plan, {4, 0}, 0.3, 0.3);
  CBeam* left = AddBeam(plan, {0, 0}, {4, 0});
  CBeam* right = AddBeam(plan, {4, 0}, {4, 4});
  Regenerate(plan);
  CLoad* corner = AddPointLoad(plan, {4, 0}, 900, 600);
  AddPointLoad(plan, {2, 0}, 500, 100);
  CLoad* away = AddPointLoad(plan, {2, 3}, 500, 100);

  std::vector<int32_t> onBeams;
  ASSERT_TRUE(AddPointLoadsOnBeams(plan, &onBeams));
  EXPECT_EQ(3, corner->m_supportCount);
  EXPECT_EQ(0, away->m_supportCount);
  const auto leftSums = ByKey(left), rightSums = ByKey(right);
  // The corner load is the first found on each beam; the one at (2, 0) the second on the left beam.
  EXPECT_NEAR(0.3, (leftSums.at({-1, 0})), 1e-7);
  EXPECT_NEAR(0.2, (leftSums.at({-1, 1})), 1e-7);
  EXPECT_NEAR(0.3, (rightSums.at({-1, 0})), 1e-7);
  EXPECT_NEAR(0.2, (rightSums.at({-1, 1})), 1e-7);
  EXPECT_NEAR(0.5, (leftSums.at({-2, 0})), 1e-7);
  EXPECT_NEAR(0.1, (leftSums.at({-2, 1})), 1e-7);
  EXPECT_EQ(4u, leftSums.size());
  EXPECT_EQ(2u, rightSums.size());
  EXPECT_EQ(3u, onBeams.size());
  EXPECT_EQ(onBeams.end(), std::find(onBeams.begin(), onBeams.end(), away->GetHandle()));
}

TEST_F(LoadTakeDown, TheSlabRecordsOfATwoSlabStoreyAddUpToTheSlabsLoads) {
  CDrawingWnd* plan = Storey(0)->GetWindow();
  CBeam* bottom1 = AddBeam(plan, {0, 0}, {4, 0});
  CBeam* bottom2 = AddBeam(plan, {4, 0}, {9, 0});
  CBeam* top1 = AddBeam(plan, {0, 4}, {4, 4});
  CBeam* top2 = AddBeam(plan, {4, 4}, {9, 4});
  CBeam* left = AddBeam(plan, {0, 0}, {0, 4});
  CBeam* middle = AddBeam(plan, {4, 0}, {4, 4});
  CBeam* right = AddBeam(plan, {9, 0}, {9, 4});
  for (const Point2D& at : {Point2D{0, 0}, Point2D{4, 0}, Point2D{9, 0}, Point2D{0, 4}, Point2D{4, 4}, Point2D{9, 4}})
    AddColumn(plan, at, 0.3, 0.3);
  Regenerate(plan);
  CSlab* first = AddSlab(plan, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {bottom1, middle, top1, left});
  CSlab* second = AddSlab(plan, {{4, 0}, {9, 0}, {9, 4}, {4, 4}}, {bottom2, right, top2, middle});
  second->m_liveLoad = 500;
  // Old records go first.
  left->AddPointLoad(0, 1, Segment2D{{0, 0}, {0, 4}}, -7, 0, 0);

  TakeDownAccount account;
  ASSERT_TRUE(TransferStoreyLoads(*Storey(0), &account));
  EXPECT_TRUE(account.dropped.empty());
  std::map<std::pair<int32_t, BYTE>, double> sums;
  for (CBeam* beam : {bottom1, bottom2, top1, top2, left, middle, right})
    for (const auto& [key, value] : ByKey(beam)) sums[key] += value;
  EXPECT_EQ(4u, sums.size()) << "two slabs, dead and live, nothing else";
  EXPECT_NEAR(16 * 1000 * 0.001, (sums[{first->GetHandle(), 0}]), 1e-4);
  EXPECT_NEAR(16 * 200 * 0.001, (sums[{first->GetHandle(), 1}]), 1e-4);
  EXPECT_NEAR(20 * 1000 * 0.001, (sums[{second->GetHandle(), 0}]), 1e-4);
  EXPECT_NEAR(20 * 500 * 0.001, (sums[{second->GetHandle(), 1}]), 1e-4);
}

TEST_F(LoadTakeDown, AnUnmeshableSlabStopsTheAnalysisAfterItsStorey) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  CDrawingWnd* ground = Storey(1)->GetWindow();
  CBeam* tiny = AddBeam(upper, {0, 0}, {0.3, 0});
  Regenerate(upper);
  CSlab* unmeshable = AddSlab(upper, {{0, 0}, {0.3, 0}, {0.3, 0.3}, {0, 0.3}}, {tiny});
  unmeshable->SetEntityId("D7");
  std::vector<CBeam*> beams = {AddBeam(ground, {0, 0}, {4, 0}), AddBeam(ground, {4, 0}, {4, 4}),
                               AddBeam(ground, {0, 4}, {4, 4}), AddBeam(ground, {0, 0}, {0, 4})};
  Regenerate(ground);
  AddSlab(ground, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {beams[0], beams[1], beams[2], beams[3]});
  // A load nothing carries would be reported at the end; the analysis does not get there.
  AddPointLoad(ground, {20, 20}, 100, 100);

  ExpectMessageBox(IDOK, "D7 döşemesi için mesh oluşturulamadı !");
  EXPECT_FALSE(RunLoadTakeDown());
  EXPECT_EQ(1, app_->analysisAbort);
  EXPECT_EQ(1u, MessageBoxes().size());
  for (CBeam* beam : beams) EXPECT_TRUE(beam->GetPointLoads().empty()) << "the storey below is not reached";
}

TEST_F(LoadTakeDown, AWaffleSlabsFreeEdgeAndALoadOnNothingAreReportedAtTheEnd) {
  CDrawingWnd* plan = Storey(0)->GetWindow();
  std::vector<CBeam*> beams = {AddBeam(plan, {0, 0}, {4, 0}), AddBeam(plan, {4, 0}, {4, 4}),
                               AddBeam(plan, {0, 0}, {0, 4})};
  // The edge along y = 4 is a slab edge: it carries nothing.
  CBeam* edge = AddBeam(plan, {0, 4}, {4, 4}, BEAM_SUBTYPE_SLAB_EDGE, KIND_STRUCT_SLAB_EDGE);
  for (const Point2D& at : {Point2D{0, 0}, Point2D{4, 0}}) AddColumn(plan, at, 0.3, 0.3);
  Regenerate(plan);
  CSlab* waffle = AddSlab(plan, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {beams[0], beams[1], edge, beams[2]}, SLAB_WAFFLE);
  waffle->SetEntityId("D3");
  waffle->m_thickness = 0.07;
  const double ribs[7] = {0.20, 0.20, 0.40, 0.40, 0.10, 0.10, 0.25};
  std::copy(ribs, ribs + 7, waffle->m_waffle);
  waffle->m_referenceLine[0] = Line2D{1, 0, 0};
  waffle->m_referenceLine[1] = Line2D{0, 1, 0};
  CLoad* nowhere = AddPointLoad(plan, {20, 20}, 1500, 250);
  nowhere->SetEntityId("Y4");
  // A load on the beam and one in the waffle's cells reach members.
  AddPointLoad(plan, {2, 0}, 500, 100)->SetEntityId("Y5");

  ExpectMessageBox(IDOK, "D3 döşemesi");
  EXPECT_TRUE(RunLoadTakeDown());
  ASSERT_EQ(1u, MessageBoxes().size());
  const std::string& text = MessageBoxes()[0].text;
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), MessageBoxes()[0].type & MB_ICONMASK);
  EXPECT_NE(std::string::npos, text.find("Y4 yükü: G = 1.500 t, Q = 0.250 t")) << text;
  EXPECT_EQ(std::string::npos, text.find("Y5")) << text;
  EXPECT_EQ(0, app_->analysisAbort);
  // The storey's weights were set on the way.
  EXPECT_GT(Storey(0)->m_values[STORY_DEAD_LOAD], 16 * 1000 * 0.001);
}

TEST_F(LoadTakeDown, TheFramesVerticalPassGivesEachBeamTheFixedEndForcesOfItsRecords) {
  CDrawingWnd* plan = Storey(0)->GetWindow();
  for (const Point2D& at : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}, Point2D{0, 4}}) AddColumn(plan, at, 0.3, 0.3);
  std::vector<CBeam*> beams = {AddBeam(plan, {0, 0}, {5, 0}), AddBeam(plan, {5, 0}, {5, 4}),
                               AddBeam(plan, {0, 4}, {5, 4}), AddBeam(plan, {0, 0}, {0, 4})};
  Regenerate(plan);
  AddSlab(plan, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {beams[0], beams[1], beams[2], beams[3]});
  AddPointLoad(plan, {2, 0}, 800, 400);
  ASSERT_TRUE(RunLoadTakeDown());

  // Clear spans between the columns' faces; the beams' own weight 0.25 × 0.5 × 2.5 t/m.
  const double spans[4] = {4.7, 3.7, 4.7, 3.7};
  const double w = 0.25 * 0.5 * 2.5;
  for (size_t i = 0; i < beams.size(); ++i) {
    const CBeam* beam = beams[i];
    const double L = spans[i];
    ASSERT_FALSE(beam->GetPointLoads().empty()) << i;
    double mi[2] = {w * L * L / 12, 0}, mj[2] = {-w * L * L / 12, 0};
    for (const BeamPointLoad& load : beam->GetPointLoads()) {
      const double a = load.position, b = L - a, P = load.value;
      mi[load.kind ? 1 : 0] += P * a * b * b / (L * L);
      mj[load.kind ? 1 : 0] -= P * b * a * a / (L * L);
    }
    EXPECT_NEAR(mi[0], beam->m_loadValues[BEAM_FIXED_END_DEAD], 1e-6) << i;
    EXPECT_NEAR(mj[0], beam->m_loadValues[BEAM_FIXED_END_DEAD + 1], 1e-6) << i;
    EXPECT_NEAR(mi[1], beam->m_loadValues[BEAM_FIXED_END_LIVE], 1e-6) << i;
    EXPECT_NEAR(mj[1], beam->m_loadValues[BEAM_FIXED_END_LIVE + 1], 1e-6) << i;
  }
}
