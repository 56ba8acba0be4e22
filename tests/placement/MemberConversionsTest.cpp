// Scenarios of arcs and circles made into walls, beams and panels through the plan window's menu: the count asked
// in the input dialog, the pieces along the curve with the settings' DELTA outside, the closed ring of a circle and
// the one undo step.
#include "placement/MemberConversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "drafting/Arc.h"
#include "drafting/Circle.h"
#include "foundation/GeometryRecords.h"
#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "tests/placement/PlacementFixture.h"

#include "resources/shared.h"
namespace orv::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;

class MemberConversionsTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    savedWall_ = g_objectSettings->m_wall;
    savedBeam_ = g_objectSettings->m_beam;
  }
  void TearDown() override {
    g_objectSettings->m_wall = savedWall_;
    g_objectSettings->m_beam = savedBeam_;
    project_->m_workingMode = 0;
    PlacementTest::TearDown();
  }
  // A selected arc about the centre from the start to the end angle (degrees), through its three node points.
  CArc* SelectedArc(Point2D centre, double radius, double startAngle, double endAngle) {
    auto* arc = new CArc(plan_);
    const double angles[] = {startAngle, endAngle, (startAngle + endAngle) / 2};
    for (int32_t i = 0; i < 3; ++i)
      arc->SetNodeXY(i, centre.x + radius * std::cos(angles[i] * kPi / 180),
                     centre.y + radius * std::sin(angles[i] * kPi / 180));
    arc->UpdateFromPoints();
    return Selected(arc);
  }
  CCircle* SelectedCircle(Point2D centre, double radius) {
    auto* circle = new CCircle(plan_);
    circle->SetNodeXY(0, centre.x, centre.y);
    circle->SetNodeXY(1, centre.x + radius, centre.y);
    circle->m_radius = radius;
    return Selected(circle);
  }
  template <typename T>
  T* Selected(T* object) {
    object->AssignHandle();
    plan_->GetObjectTable()->Add(object);
    object->UpdatePoints();
    plan_->BeginDraw();
    object->Select();
    plan_->EndDraw();
    return object;
  }
  // Sends the conversion with the count dialog answered.
  void Convert(UINT command, const char* answer) {
    ScriptModalDialog([answer](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_INPUT_EDIT, answer);
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    SendCommand(command);
  }
  // Each member's two ends, each rounded to a millimetre, as an unordered pair.
  static std::set<std::pair<std::pair<long, long>, std::pair<long, long>>> Ends(const std::vector<CDrawObject*>& all) {
    std::set<std::pair<std::pair<long, long>, std::pair<long, long>>> ends;
    for (CDrawObject* member : all) {
      Point2D p, q;
      member->GetNodeXY(0, &p.x, &p.y);
      member->GetNodeXY(1, &q.x, &q.y);
      auto a = std::make_pair(std::lround(p.x * 1000), std::lround(p.y * 1000));
      auto b = std::make_pair(std::lround(q.x * 1000), std::lround(q.y * 1000));
      ends.insert(std::minmax(a, b));
    }
    return ends;
  }
  static std::pair<long, long> Mm(Point2D centre, double radius, double degrees) {
    return {std::lround((centre.x + radius * std::cos(degrees * kPi / 180)) * 1000),
            std::lround((centre.y + radius * std::sin(degrees * kPi / 180)) * 1000)};
  }
  // The distance of the point from the line through the segment.
  static double DistanceFromLine(const Segment2D& line, Point2D point) {
    const double dx = line.p2.x - line.p1.x, dy = line.p2.y - line.p1.y;
    return std::fabs((point.x - line.p1.x) * dy - (point.y - line.p1.y) * dx) / std::hypot(dx, dy);
  }

  CWallSettings savedWall_;
  CBeamSettings savedBeam_;
};

// Three walls between the points at 0, 30, 60 and 90 degrees; the chord of 30 degrees lies R cos 15 from the
// centre, so the outer face is DELTA beyond it and the inner face the rest of the thickness inside it.
TEST_F(MemberConversionsTest, AQuarterArcBecomesThreeWallsWithTheSettingsDeltaOutside) {
  constexpr double kThickness = 0.2, kDelta = 0.05, kRadius = 4;
  g_objectSettings->m_wall.m_thickness = kThickness;
  g_objectSettings->m_wall.m_delta = kDelta;
  const Point2D centre{1, 1};
  CArc* arc = SelectedArc(centre, kRadius, 0, 90);
  ASSERT_NEAR(arc->m_startAngle, 0, 1e-9);
  ASSERT_NEAR(arc->m_endAngle, 90, 1e-9);

  Convert(ID_CONVERT_TO_WALLS, "3");

  const std::vector<CDrawObject*> walls = ObjectsOfKind(KIND_WALL);
  ASSERT_EQ(walls.size(), 3u);
  decltype(Ends(walls)) expected;
  for (int i = 0; i < 3; ++i)
    expected.insert(std::minmax(Mm(centre, kRadius, 30 * i), Mm(centre, kRadius, 30 * i + 30)));
  EXPECT_EQ(Ends(walls), expected);
  const double chord = kRadius * std::cos(15 * kPi / 180);
  for (CDrawObject* wall : walls) {
    Segment2D left, right;
    ASSERT_TRUE(wall->GetSideFaces(left, right));
    const double a = DistanceFromLine(left, centre), b = DistanceFromLine(right, centre);
    EXPECT_NEAR(std::max(a, b), chord + kDelta, 1e-6);
    EXPECT_NEAR(std::min(a, b), chord - (kThickness - kDelta), 1e-6);
  }
  // Neighbouring walls share the node at their common point.
  std::map<CNode*, int> uses;
  for (CDrawObject* wall : walls)
    for (int32_t end = 0; end < 2; ++end) ++uses[wall->GetNode(end)];
  std::vector<int> counts;
  for (const auto& [node, count] : uses) {
    EXPECT_NE(node, nullptr);
    counts.push_back(count);
  }
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2}));
  EXPECT_FALSE(arc->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(ObjectsOfKind(KIND_ARC).size(), 1u);

  plan_->Undo();
  EXPECT_TRUE(ObjectsOfKind(KIND_WALL).empty());
  EXPECT_FALSE(plan_->CanUndo());
  plan_->Redo();
  EXPECT_EQ(ObjectsOfKind(KIND_WALL).size(), 3u);
}

// Four beams between the points at 0, 90, 180 and 270 degrees, the last back to 0: every corner joins two beams.
TEST_F(MemberConversionsTest, ACircleBecomesAClosedRingOfFourBeams) {
  project_->m_workingMode = 1;
  const Point2D centre{2, 3};
  SelectedCircle(centre, 3);
  Convert(ID_CONVERT_TO_BEAMS, "4");

  const std::vector<CDrawObject*> beams = ObjectsOfKind(KIND_BEAM);
  ASSERT_EQ(beams.size(), 4u);
  decltype(Ends(beams)) expected;
  for (int i = 0; i < 4; ++i) expected.insert(std::minmax(Mm(centre, 3, 90 * i), Mm(centre, 3, 90 * i + 90)));
  EXPECT_EQ(Ends(beams), expected);
  std::map<CNode*, int> uses;
  for (CDrawObject* beam : beams) {
    EXPECT_EQ(beam->GetSubtype(), KIND_BEAM);
    for (int32_t end = 0; end < 2; ++end) ++uses[beam->GetNode(end)];
  }
  ASSERT_EQ(uses.size(), 4u);
  for (const auto& [node, count] : uses) {
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(count, 2);
  }
  plan_->Undo();
  EXPECT_TRUE(ObjectsOfKind(KIND_BEAM).empty());
}

// A panel is a beam of subtype 17; lines in the selection are left alone.
TEST_F(MemberConversionsTest, PanelsAreBeamsOfTheirOwnSubtype) {
  project_->m_workingMode = 1;
  SelectedCircle({0, 0}, 2);
  Convert(ID_CONVERT_TO_PANELS, "3");
  const std::vector<CDrawObject*> panels = ObjectsOfKind(KIND_BEAM);
  ASSERT_EQ(panels.size(), 3u);
  for (CDrawObject* panel : panels) EXPECT_EQ(panel->GetSubtype(), KIND_PANEL);
}

// Above 360 counts as 360; 1, "0" and an empty answer make nothing and leave no undo step.
TEST_F(MemberConversionsTest, TheCountIsCappedAtThreeHundredSixtyAndOneOrLessMakesNothing) {
  project_->m_workingMode = 1;
  SelectedCircle({0, 0}, 20);
  const struct {
    const char* answer;
    size_t beams;
  } cases[] = {{"1", 0}, {"0", 0}, {"", 0}, {"500", 360}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.answer);
    Convert(ID_CONVERT_TO_BEAMS, each.answer);
    EXPECT_EQ(ObjectsOfKind(KIND_BEAM).size(), each.beams);
    EXPECT_EQ(plan_->CanUndo(), each.beams != 0);
  }
}

}  // namespace
}  // namespace orv::testing
