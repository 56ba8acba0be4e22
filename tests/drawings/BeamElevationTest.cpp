// The beam elevations on a two-storey building built member by member: the pieces of each line, its supports, the
// section mark, the cuts and stubs of the columns, the support details and the measuring run, against lengths
// worked by hand. Columns are 40 × 40 centred on their nodes, beams 25 wide and 50 deep, centred, tops at level 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drafting/Line.h"
#include "drawings/BeamElevation.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarItems.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Axis.h"
#include "structure/Beam.h"
#include "structure/MemberNames.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

// "Obje gövdesi" and "Aks" of the default detail-drawing settings.
constexpr int32_t kElevationBodyColor = 5;
constexpr int32_t kElevationAxisColor = 6;

class BeamElevation : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    RegisterDrawingsClasses(true);
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    AddStorey("1. KAT");
    for (int32_t i = 0; i < 2; ++i) Storey(i)->SetHeight(3);
    project_->RecomputeElevations();
  }
  void TearDown() override {
    RegisterDrawingsClasses(false);
    MainFrameAnalysisTest::TearDown();
  }

  CDrawingWnd* Top() const { return Storey(0)->GetWindow(); }
  CDrawingWnd* Base() const { return Storey(1)->GetWindow(); }

  CBeam* Beam(CDrawingWnd* plan, Point2D a, Point2D b, const char* name, int32_t kind = KIND_BEAM,
              int32_t subtype = BEAM_SUBTYPE_BEAM) {
    CBeam* beam = AddBeam(plan, a, b, subtype, kind);
    beam->SetEntityId(name);
    beam->m_thickness = 0.25;
    beam->m_delta = 0.125;
    beam->m_height = subtype == BEAM_SUBTYPE_PANEL ? 3 : 0.5;
    return beam;
  }
  // A beam drawn from b to a: placed and regenerated it runs left to right, then turned round by its option.
  CBeam* Reversed(CDrawingWnd* plan, Point2D a, Point2D b, const char* name) {
    CBeam* beam = Beam(plan, a, b, name);
    beam->SetOptionFlags(OPTION_REVERSED, true);
    return beam;
  }
  void Column(CDrawingWnd* plan, Point2D at) { AddColumn(plan, at, 0.4, 0.4); }
  void Axis(CDrawingWnd* plan, const char* name, Point2D a, Point2D b) {
    auto* axis = new CAxis(plan);
    axis->AssignHandle();
    axis->SetNodeXY(0, a.x, a.y);
    axis->SetNodeXY(1, b.x, b.y);
    axis->SetEntityId(name);
    plan->GetObjectTable()->Add(axis);
  }

  // A generator drawing into a hidden window of the test's, which keeps the blocks after the record has gone.
  struct Run {
    Run(int32_t kind, CDrawingWnd* plan, CDrawingWnd* upper) : record(kind) {
      plan->RegenerateAll();
      record.m_scratchWindow = scratch.Window();
      record.m_storeyWindow = plan;
      record.m_upperWindow = upper;
    }
    CMeasureOnlyWindow scratch;
    CBeamElevation record;
  };

  static std::vector<int32_t> Kinds(const CBeamElevation& e) {
    std::vector<int32_t> kinds;
    for (const ElevationSegment& s : e.m_segments) kinds.push_back(s.kind);
    return kinds;
  }
  static std::vector<double> Lengths(const CBeamElevation& e) {
    std::vector<double> lengths;
    for (const ElevationSegment& s : e.m_segments) lengths.push_back(s.length);
    return lengths;
  }
  static std::vector<const CLine*> Hidden(const CBlock& block) {
    std::vector<const CLine*> lines;
    for (int32_t i = 0; i < block.GetObjectCount(); ++i)
      if (const auto* line = dynamic_cast<const CLine*>(block.GetObject(i)))
        if (std::string(line->GetLineTypeName()) == "HIDDEN2") lines.push_back(line);
    return lines;
  }
  // The outline's lines of the members' bodies (colour 5) standing upright at x (block co-ordinates are absolute:
  // the insertion point is the origin); the dimension chains' marks and the bars are not counted.
  static int32_t UprightLinesAt(const CBlock& block, double x) {
    int32_t n = 0;
    for (int32_t i = 0; i < block.GetLineCount(); ++i) {
      const BlockLine& l = block.GetLine(i);
      n += l.color == kElevationBodyColor && std::fabs(l.x1 - x) < 1e-6 && std::fabs(l.x2 - x) < 1e-6;
    }
    return n;
  }
  static std::string DisplayName(const CBeam* member) {
    std::string name;
    GetMemberDisplayName(member, name);
    return name;
  }
};

constexpr int32_t kElevationSupport = ELEVATION_SEGMENT_SUPPORT;
constexpr int32_t kElevationSpan = ELEVATION_SEGMENT_SPAN;

// Three spans over four columns 5 m apart: supports 0.40 wide, clear spans 5 - 0.40 = 4.60.
TEST_F(BeamElevation, AThreeSpanLineOverFourColumnsAlternatesSupportsAndSpansInOneBlock) {
  for (double x : {0.0, 5.0, 10.0, 15.0}) Column(Top(), {x, 0});
  CBeam* first = Beam(Top(), {0, 0}, {5, 0}, "K1");
  Beam(Top(), {5, 0}, {10, 0}, "K1");
  Beam(Top(), {10, 0}, {15, 0}, "K1");
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawWindowLines();
  EXPECT_EQ(Kinds(run.record),
            (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport, kElevationSpan,
                                  kElevationSupport, kElevationSpan, kElevationSupport}));
  const std::vector<double> lengths = Lengths(run.record);
  const double expected[] = {0.4, 4.6, 0.4, 4.6, 0.4, 4.6, 0.4};
  for (size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], expected[i], 1e-9) << i;
  for (size_t i = 1; i < 7; i += 2) {
    EXPECT_TRUE(run.record.m_segments[i].supportAtStart && run.record.m_segments[i].supportAtEnd);
    EXPECT_DOUBLE_EQ(run.record.m_segments[i].height, 0.5);
  }
  ASSERT_EQ(run.record.m_blocks.GetCount(), 1);
  auto* block = static_cast<CBlock*>(run.record.m_blocks.GetAt(0));
  EXPECT_EQ(std::string(block->m_entityId), DisplayName(first));
  EXPECT_EQ(block->GetObjectCount(), 2);  // the outline and the section
  EXPECT_NEAR(run.record.m_lineOrigin.x, 0.2, 1e-9);
  EXPECT_NEAR(run.record.m_lineStartX, 0.4, 1e-9);
  EXPECT_NEAR(run.record.m_x, 15.4 + 0.3, 1e-9);  // the section stands 0.3 beyond the last support
}

TEST_F(BeamElevation, TwoBeamsOfDifferentNamesInLineOnAColumnFormOneLine) {
  for (double x : {0.0, 5.0, 10.0}) Column(Top(), {x, 0});
  CBeam* first = Beam(Top(), {0, 0}, {5, 0}, "K1");
  Beam(Top(), {5, 0}, {10, 0}, "K2");
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawWindowLines();
  ASSERT_EQ(run.record.m_blocks.GetCount(), 1);
  EXPECT_EQ(std::string(static_cast<CBlock*>(run.record.m_blocks.GetAt(0))->m_entityId), DisplayName(first));
  EXPECT_EQ(Kinds(run.record), (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport,
                                                     kElevationSpan, kElevationSupport}));
}

// Without a column at x = 5 each clear span runs from a column face to the joint: 5 - 0.2 = 4.8.
TEST_F(BeamElevation, BeamsMeetingWithoutSupportOrCrossingBeamGetNoEndLineBetweenThem) {
  Column(Top(), {0, 0});
  Column(Top(), {10, 0});
  Beam(Top(), {0, 0}, {5, 0}, "K1");
  Beam(Top(), {5, 0}, {10, 0}, "K2");
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawWindowLines();
  ASSERT_EQ(Kinds(run.record), (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport,
                                                     kElevationSpan, kElevationSupport}));
  const ElevationSegment& joint = run.record.m_segments[2];
  EXPECT_TRUE(joint.noSupport);
  EXPECT_DOUBLE_EQ(joint.length, 0);
  EXPECT_NEAR(run.record.m_segments[1].length, 4.8, 1e-9);
  EXPECT_NEAR(run.record.m_segments[3].length, 4.8, 1e-9);
  const CBlock& outline = *run.record.m_outlineBlock;
  EXPECT_EQ(UprightLinesAt(outline, 0.4 + 4.8), 0);
}

TEST_F(BeamElevation, ALineEndWithNeitherSupportNorCrossingBeamIsFlaggedAndOpen) {
  Column(Top(), {0, 0});
  Beam(Top(), {0, 0}, {5, 0}, "K1");
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawWindowLines();
  ASSERT_EQ(Kinds(run.record), (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport}));
  EXPECT_TRUE(run.record.m_segments[2].noSupport);
  EXPECT_DOUBLE_EQ(run.record.m_segments[2].length, 0);
  EXPECT_FALSE(run.record.m_segments[1].supportAtEnd);
  EXPECT_NEAR(run.record.m_segments[1].length, 4.8, 1e-9);
  EXPECT_EQ(UprightLinesAt(*run.record.m_outlineBlock, 0.4 + 4.8), 1);
}

// A girder 30 wide crossing at 60 degrees is cut 0.30 / sin 60 = 0.30 × 1.1547 wide along the line.
TEST_F(BeamElevation, ABeamEndingOnACrossingBeamAt60DegreesShowsItsSectionAsAWiderBox) {
  Column(Top(), {0, 0});
  CBeam* beam = Beam(Top(), {0, 0}, {5, 0}, "K1");
  const double c = std::cos(60 * M_PI / 180), s = std::sin(60 * M_PI / 180);
  for (CBeam* girder :
       {Beam(Top(), {5 - 2 * c, -2 * s}, {5, 0}, "K2"), Beam(Top(), {5, 0}, {5 + 2 * c, 2 * s}, "K2")}) {
    girder->m_thickness = 0.3;
    girder->m_delta = 0.15;
  }
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawBeamLine(beam);
  ASSERT_EQ(Kinds(run.record), (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport}));
  const ElevationSegment& box = run.record.m_segments[2];
  EXPECT_FALSE(box.noSupport);
  EXPECT_NEAR(box.length, 0.3 * 1.1547005383792515, 1e-6);
  // The box: two upright sides and the top and bottom at the beam's levels.
  const double x = 0.4 + run.record.m_segments[1].length;
  EXPECT_GE(UprightLinesAt(*run.record.m_outlineBlock, x + box.length), 1);
}

// The section mark at 0.40 + 0.35 × 4.60 = 2.01, from 0.05 under the bottom to 0.05 over the top; each column cut
// 0.1 under the beam's bottom and 0.1 beyond both faces.
TEST_F(BeamElevation, TheSectionMarkStandsOnceInTheFirstSpanAndTheColumnsBelowAreCut) {
  for (double x : {0.0, 5.0, 10.0}) Column(Top(), {x, 0});
  Beam(Top(), {0, 0}, {5, 0}, "K1");
  Beam(Top(), {5, 0}, {10, 0}, "K1");
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawWindowLines();
  std::vector<const CLine*> upright, cuts;
  for (const CLine* line : Hidden(*run.record.m_outlineBlock)) {
    double x1, y1, x2, y2;
    line->GetNodeXY(0, &x1, &y1);
    line->GetNodeXY(1, &x2, &y2);
    (std::fabs(x1 - x2) < 1e-9 ? upright : cuts).push_back(line);
  }
  ASSERT_EQ(upright.size(), 1u);
  double x1, y1, x2, y2;
  upright[0]->GetNodeXY(0, &x1, &y1);
  upright[0]->GetNodeXY(1, &x2, &y2);
  EXPECT_NEAR(x1, 2.01, 1e-9);
  EXPECT_NEAR(std::min(y1, y2), -0.55, 1e-9);
  EXPECT_NEAR(std::max(y1, y2), 0.05, 1e-9);
  ASSERT_EQ(cuts.size(), 3u);
  const double starts[] = {0, 5, 10};
  for (size_t i = 0; i < 3; ++i) {
    cuts[i]->GetNodeXY(0, &x1, &y1);
    cuts[i]->GetNodeXY(1, &x2, &y2);
    EXPECT_NEAR(std::min(x1, x2), starts[i] - 0.1, 1e-9) << i;
    EXPECT_NEAR(std::max(x1, x2), starts[i] + 0.5, 1e-9) << i;
    EXPECT_NEAR(y1, -0.6, 1e-9) << i;
  }
}

// Tie beams stand on their columns' stubs alone: nothing runs on under their bottom.
TEST_F(BeamElevation, TieBeamSupportsHaveNoColumnCut) {
  for (double x : {0.0, 5.0}) Column(Base(), {x, 0});
  CBeam* tie = Beam(Base(), {0, 0}, {5, 0}, "BK1", KIND_TIE_BEAM);
  tie->m_thickness = 0.3;
  tie->m_delta = 0.15;
  Run run(KIND_TIE_BEAM, Base(), Top());
  run.record.DrawWindowLines();
  ASSERT_EQ(Kinds(run.record), (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport}));
  const CBlock& outline = *run.record.m_outlineBlock;
  for (const CLine* line : Hidden(outline)) {
    double x1, y1, x2, y2;
    line->GetNodeXY(0, &x1, &y1);
    line->GetNodeXY(1, &x2, &y2);
    EXPECT_GE(std::min(y1, y2), -0.55 - 1e-9);  // the section mark reaches 0.05 under the bottom, no cut lower
  }
  for (int32_t i = 0; i < outline.GetLineCount(); ++i) {
    const BlockLine& l = outline.GetLine(i);
    if (l.color == kElevationBodyColor) {
      EXPECT_GE(std::min(l.y1, l.y2), -0.55 - 1e-9) << i;
    }
  }
}

// A panel along x = 5 in both storeys carries the beam's end: the panel above stands as a column over it (the stub
// to 0.1 over the beam's top), made for the moment and freed again.
TEST_F(BeamElevation, APanelSupportWithAPanelAboveDrawsItsStubAndFreesTheTemporaryColumns) {
  for (CDrawingWnd* plan : {Top(), Base()}) Beam(plan, {5, 0}, {5, 4}, "P1", KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Column(Base(), {0, 0});
  CBeam* beam = Beam(Base(), {0, 0}, {5, 0}, "K1");
  Top()->RegenerateAll();
  Run run(KIND_BEAM, Base(), Top());
  run.record.DrawBeamLine(beam);
  ASSERT_EQ(Kinds(run.record), (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport}));
  EXPECT_FALSE(run.record.m_segments[2].noSupport);
  // From the column's face at 0.2 to the panel's at 5 - 0.125; the panel 0.25 thick along the line.
  EXPECT_NEAR(run.record.m_segments[1].length, 4.675, 1e-9);
  EXPECT_NEAR(run.record.m_segments[2].length, 0.25, 1e-9);
  std::vector<std::array<double, 4>> stubs;
  for (const CLine* line : Hidden(*run.record.m_outlineBlock)) {
    double x1, y1, x2, y2;
    line->GetNodeXY(0, &x1, &y1);
    line->GetNodeXY(1, &x2, &y2);
    if (std::fabs(y1 - 0.1) < 1e-9 && std::fabs(y2 - 0.1) < 1e-9) stubs.push_back({x1, y1, x2, y2});
  }
  ASSERT_EQ(stubs.size(), 1u);  // the column has nothing over it
  EXPECT_NEAR(std::min(stubs[0][0], stubs[0][2]), 0.4 + 4.675 - 0.1, 1e-9);
  EXPECT_NEAR(std::max(stubs[0][0], stubs[0][2]), 0.4 + 4.675 + 0.25 + 0.1, 1e-9);
}

// An axis through each column: its mark stands over the column's middle, 0.2 from the support's start.
TEST_F(BeamElevation, AxisMarksStandOverTheSupportsWithTheAxisName) {
  for (double x : {0.0, 5.0}) Column(Top(), {x, 0});
  Axis(Top(), "1", {0, -2}, {0, 2});
  Axis(Top(), "2", {5, -2}, {5, 2});
  Axis(Top(), "A", {-2, 0}, {7, 0});
  CBeam* beam = Beam(Top(), {0, 0}, {5, 0}, "K1");
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawBeamLine(beam);
  ASSERT_EQ(Kinds(run.record), (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport}));
  EXPECT_NEAR(run.record.m_segments[0].axisOffset, 0.2, 1e-9);
  EXPECT_NEAR(run.record.m_segments[2].axisOffset, 0.2, 1e-9);
  const CBlock& outline = *run.record.m_outlineBlock;
  std::vector<BlockCircle> marks;  // the chains' dots under the line are of the dimension colour
  for (int32_t i = 0; i < outline.GetCircleCount(); ++i)
    if (outline.GetCircle(i).color == kElevationAxisColor) marks.push_back(outline.GetCircle(i));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[0].cx, 0.2, 1e-9);
  EXPECT_NEAR(marks[1].cx, 5.2, 1e-9);
  EXPECT_NEAR(marks[0].radius, 0.075, 1e-12);
  std::vector<std::string> texts;
  for (int32_t i = 0; i < outline.GetTextCount(); ++i) texts.emplace_back(outline.GetText(i).text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "A"), texts.end());  // along the beam: not its mark
}

// The span labels of every line drawn, in order: the texts of each line's outline in the object-name colour.
std::vector<std::string> BeamElevationLabels(const CBeamElevation& record) {
  std::vector<std::string> labels;
  for (int32_t i = 0; i < record.m_blocks.GetCount(); ++i) {
    const auto* line = static_cast<const CBlock*>(record.m_blocks.GetAt(i));
    const auto* outline = dynamic_cast<const CBlock*>(line->GetObject(0));
    if (!outline) continue;
    for (int32_t j = 0; j < outline->GetTextCount(); ++j)
      if (outline->GetText(j).color == CDetailDrawingSettings{}.m_nameColor) labels.emplace_back(outline->GetText(j).text);
  }
  return labels;
}

// A tail K1 from x = -5 into a ring of 5 m beams K2 to K5 round a square of columns, each beam turning 90 degrees
// from the one before, with beams continuing up to 90 degrees: the line is K1, K2, K3, K4, K5 and ends where K5
// meets K2 again, with the column there as its last support. Every span is drawn, and measured, once.
TEST_F(BeamElevation, ARingOfAlignedBeamsEndsTheLineWhereItClosesAndDrawsNothingTwice) {
  g_designSettings->m_project.m_continuityAngle = 90;
  for (Point2D at : {Point2D{-5, 0}, Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 5}, Point2D{0, 5}}) Column(Top(), at);
  std::vector<CBeam*> beams = {Beam(Top(), {-5, 0}, {0, 0}, "K1"), Beam(Top(), {0, 0}, {5, 0}, "K2"),
                               Beam(Top(), {5, 0}, {5, 5}, "K3"), Reversed(Top(), {0, 5}, {5, 5}, "K4"),
                               Reversed(Top(), {0, 0}, {0, 5}, "K5")};
  for (CBeam* beam : beams) {
    beam->m_rebars.m_values[CRebarRecord::THROUGH_DIAMETER] = 12;
    beam->m_rebars.m_values[CRebarRecord::THROUGH_COUNT] = 2;
  }
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawWindowLines();
  ASSERT_EQ(run.record.m_blocks.GetCount(), 1);
  std::vector<int32_t> kinds;
  for (int32_t i = 0; i < 5; ++i) kinds.insert(kinds.end(), {kElevationSupport, kElevationSpan});
  kinds.push_back(kElevationSupport);
  EXPECT_EQ(Kinds(run.record), kinds);
  const std::vector<double> lengths = Lengths(run.record);
  for (size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], i % 2 ? 4.6 : 0.4, 1e-9) << i;
  std::vector<std::string> expected;
  for (const CBeam* beam : beams) expected.push_back(DisplayName(beam) + " 25/50");
  EXPECT_EQ(BeamElevationLabels(run.record), expected);

  // The take-off: each span's two Ø12 top bars once.
  CLinkedList* items = CollectBeamDetailRebars(KIND_BEAM);
  ASSERT_NE(items, nullptr);
  std::vector<int32_t> members;
  while (auto* item = static_cast<RebarQuantityItem*>(items->RemoveHead())) {
    if (item->diameter == 12) members.push_back(item->member);
    std::free(item);
  }
  items->Destroy();
  std::vector<int32_t> handles;
  for (const CBeam* beam : beams) handles.push_back(beam->GetHandle());
  EXPECT_EQ(members, handles);
}

// A ring of four 5 m beams round a square of columns with beams continuing up to 90 degrees has no beam with nothing
// before it. Drawing only the selected members, it is drawn when any of its beams is selected, whole and from K1,
// the beam of the lowest handle, as when all are drawn; with none selected it is not drawn.
TEST_F(BeamElevation, DrawingOnlySelectedMembersARingIsDrawnWholeWhenAnyOfItsBeamsIsSelected) {
  g_designSettings->m_project.m_continuityAngle = 90;
  for (Point2D at : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 5}, Point2D{0, 5}}) Column(Top(), at);
  std::vector<CBeam*> beams = {Beam(Top(), {0, 0}, {5, 0}, "K1"), Beam(Top(), {5, 0}, {5, 5}, "K2"),
                               Reversed(Top(), {0, 5}, {5, 5}, "K3"), Reversed(Top(), {0, 0}, {0, 5}, "K4")};
  Top()->RegenerateAll();
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  {
    Run run(KIND_BEAM, Top(), nullptr);
    run.record.DrawWindowLines();
    EXPECT_EQ(run.record.m_blocks.GetCount(), 0);
  }
  beams[2]->SetStatusFlags(OBJECT_SELECTED, true);
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawWindowLines();
  ASSERT_EQ(run.record.m_blocks.GetCount(), 1);
  EXPECT_EQ(std::string(static_cast<CBlock*>(run.record.m_blocks.GetAt(0))->m_entityId), DisplayName(beams[0]));
  std::vector<std::string> expected;
  for (const CBeam* beam : beams) expected.push_back(DisplayName(beam) + " 25/50");
  EXPECT_EQ(BeamElevationLabels(run.record), expected);
  const std::vector<double> lengths = Lengths(run.record);
  ASSERT_EQ(lengths.size(), 9u);
  for (size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], i % 2 ? 4.6 : 0.4, 1e-9) << i;
}

// K2, reversed, runs from x = 10 back to the end of K1 at x = 5, where no column stands: it does not continue K1's line (a line
// runs on in its own direction), nor does it support K1 as a crossing beam of no width. Each is a line of its own,
// from its column to a free end: 5 - 0.2 = 4.8 long.
TEST_F(BeamElevation, AReversedBeamAtAChainEndIsALineOfItsOwnAndNoSupport) {
  Column(Top(), {0, 0});
  Column(Top(), {10, 0});
  CBeam* first = Beam(Top(), {0, 0}, {5, 0}, "K1");
  CBeam* reversed = Reversed(Top(), {5, 0}, {10, 0}, "K2");
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawWindowLines();
  ASSERT_EQ(run.record.m_blocks.GetCount(), 2);
  EXPECT_EQ(BeamElevationLabels(run.record),
            (std::vector<std::string>{DisplayName(first) + " 25/50", DisplayName(reversed) + " 25/50"}));
  // The line drawn last, K2's.
  ASSERT_EQ(Kinds(run.record), (std::vector<int32_t>{kElevationSupport, kElevationSpan, kElevationSupport}));
  EXPECT_NEAR(run.record.m_segments[0].length, 0.4, 1e-9);
  EXPECT_NEAR(run.record.m_segments[1].length, 4.8, 1e-9);
  EXPECT_TRUE(run.record.m_segments[2].noSupport);
  EXPECT_EQ(run.record.m_segments[2].length, 0);
  for (int32_t i = 0; i < 2; ++i) {
    auto* line = static_cast<CBlock*>(run.record.m_blocks.GetAt(i));
    line->RecomputeExtent();
    EXPECT_LT(line->m_extents.maxX - line->m_extents.minX, 10) << i;
  }
}

// "K1 25/50": the web width and depth in whole centimetres, rounded half away from zero.
TEST_F(BeamElevation, TheSpanLabelGivesNameWidthAndDepthInCentimetres) {
  Column(Top(), {0, 0});
  CBeam* beam = Beam(Top(), {0, 0}, {5, 0}, "K1");
  beam->m_height = 0.625;  // 62.5 cm
  beam->m_thickness = 0.245;
  Run run(KIND_BEAM, Top(), nullptr);
  run.record.DrawBeamLine(beam);
  const CBlock& outline = *run.record.m_outlineBlock;
  ASSERT_GE(outline.GetTextCount(), 1);
  const BlockText& label = outline.GetText(0);
  EXPECT_EQ(std::string(label.text), DisplayName(beam) + " 25/63");
  EXPECT_STREQ(label.face, "Times New Roman");
  EXPECT_NEAR(label.x, 0.4 + 0.16, 1e-9);
  EXPECT_NEAR(label.y, 0.06, 1e-9);
  EXPECT_NEAR(label.height, 0.1, 1e-12);
}

TEST_F(BeamElevation, OnlySelectedLinesAreDrawnButEveryLineIsMeasured) {
  for (double y : {0.0, 4.0}) {
    Column(Top(), {0, y});
    Column(Top(), {5, y});
  }
  CBeam* chosen = Beam(Top(), {0, 0}, {5, 0}, "K1");
  CBeam* other = Beam(Top(), {0, 4}, {5, 4}, "K2");
  Top()->RegenerateAll();
  chosen->SetStatusFlags(OBJECT_SELECTED, true);
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  {
    Run run(KIND_BEAM, Top(), nullptr);
    run.record.DrawBeamLine(chosen);
    run.record.DrawBeamLine(other);
    EXPECT_EQ(run.record.m_blocks.GetCount(), 1);
  }
  {
    Run run(KIND_BEAM, Top(), nullptr);
    run.record.m_measureOnly = true;
    run.record.DrawBeamLine(chosen);
    run.record.DrawBeamLine(other);
    EXPECT_EQ(run.record.m_blocks.GetCount(), 2);
  }
}

TEST_F(BeamElevation, TheMeasuringRunShowsNoWindowAndLeavesNoneBehind) {
  for (CDrawingWnd* plan : {Top(), Base()}) {
    Column(plan, {0, 0});
    Column(plan, {5, 0});
    Beam(plan, {0, 0}, {5, 0}, "K1");
  }
  const int32_t freeWindows = project_->GetFreeWindowCount();
  const int32_t children = frame_->childWindows.GetCount();
  const int32_t objects[2] = {Top()->GetObjectTable()->GetCount(), Base()->GetObjectTable()->GetCount()};
  CLinkedList* items = CollectBeamDetailRebars(KIND_BEAM);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->GetCount(), 0);  // the beams were never designed: no bars
  items->Destroy();
  EXPECT_EQ(project_->GetFreeWindowCount(), freeWindows);
  EXPECT_EQ(frame_->childWindows.GetCount(), children);
  EXPECT_EQ(Top()->GetObjectTable()->GetCount(), objects[0]);
  EXPECT_EQ(Base()->GetObjectTable()->GetCount(), objects[1]);
}

// Sheets: the storey's lines under its name, the support details of every storey under "Tüm Katlar", the lowest
// storey's first (the layout numbers the blocks' handles in list order), smaller labels and no section mark.
TEST_F(BeamElevation, TheSupportDetailsRunOverEveryStoreyFromTheLowestWithSmallerLabels) {
  for (CDrawingWnd* plan : {Top(), Base()}) {
    Column(plan, {0, 0});
    Column(plan, {5, 0});
  }
  CBeam* upper = Beam(Top(), {0, 0}, {5, 0}, "K1");
  CBeam* lower = Beam(Base(), {0, 0}, {5, 0}, "K1");
  DrawBeamSupportDetails();
  ASSERT_EQ(project_->GetFreeWindowCount(), 1);
  CDrawingWnd* sheet = project_->GetFreeWindow(0);
  EXPECT_STREQ(sheet->GetTitle(), "Tüm Katlar-Kiriş Mesnet Detayları-1. Pafta");
  std::vector<CBlock*> blocks;
  ForEach<CDrawObject>(sheet->GetObjectTable(), [&](CDrawObject* o) {
    if (auto* block = dynamic_cast<CBlock*>(o); block && block->GetObjectCount() > 0) blocks.push_back(block);
  });
  ASSERT_EQ(blocks.size(), 2u);
  std::sort(blocks.begin(), blocks.end(), [](CBlock* a, CBlock* b) { return a->GetHandle() < b->GetHandle(); });
  EXPECT_EQ(std::string(blocks[0]->m_entityId), DisplayName(lower));
  EXPECT_EQ(std::string(blocks[1]->m_entityId), DisplayName(upper));
  for (CBlock* block : blocks) {
    auto* outline = dynamic_cast<CBlock*>(block->GetObject(0));
    ASSERT_NE(outline, nullptr);
    ASSERT_GE(outline->GetTextCount(), 1);
    EXPECT_NEAR(outline->GetText(0).height, 0.07, 1e-12);
    for (const CLine* line : Hidden(*outline)) {
      double x1, y1, x2, y2;
      line->GetNodeXY(0, &x1, &y1);
      line->GetNodeXY(1, &x2, &y2);
      EXPECT_GT(std::fabs(x2 - x1), 1e-9);  // cuts only, no upright section mark
    }
  }
}

TEST_F(BeamElevation, TheStoreyRunLaysItsLinesOutUnderTheStoreysName) {
  for (double x : {0.0, 5.0}) Column(Top(), {x, 0});
  Beam(Top(), {0, 0}, {5, 0}, "K1");
  DrawBeamElevations(Top());
  ASSERT_EQ(project_->GetFreeWindowCount(), 1);
  EXPECT_STREQ(project_->GetFreeWindow(0)->GetTitle(), "1. KAT-Kiriş Açılımları-1. Pafta");
}

}  // namespace
