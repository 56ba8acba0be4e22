// Scenarios of the dimension commands: an inside dimension across plastered walls that follows them, a free
// dimension with its Lokal Undo, an outside dimension of a picked wall, and the outside dimension refused in a free
// drawing window.
#include "placement/DimensionCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "architecture/wall/Wall.h"
#include "commands/TransformSteps.h"
#include "drafting/Dimension.h"
#include "platform/testing/ModalScript.h"
#include "shell/ChildFrame.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kInside = 13270;
constexpr UINT kOutside = 13290;
constexpr UINT kFree = 13300;
constexpr UINT kDimensionLocalUndo = 11540;

class DimensionCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    saved_ = g_objectSettings->m_dimension;
  }
  void TearDown() override {
    g_objectSettings->m_dimension = saved_;
    PlacementTest::TearDown();
  }
  // A wall of thickness 0.2 about its reference line, with 2 cm of plaster on both faces.
  CWall* AddWall(Point2D a, Point2D b) {
    auto* wall = new CWall(plan_, KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->m_thickness = 0.2;
    wall->m_delta = 0.1;
    wall->SetOptionFlags(OPTION_PLASTER, true);
    wall->m_plasterThickness = 0.02;
    wall->AssignHandle();
    wall->AttachNode(0);
    wall->AttachNode(1);
    wall->NormalizeDirection();
    plan_->GetObjectTable()->Add(wall);
    wall->UpdatePoints();
    RebuildObject(wall);
    return wall;
  }
  std::vector<CDimension*> Dimensions(int32_t kind) const {
    std::vector<CDimension*> found;
    for (CDrawObject* object : ObjectsOfKind(kind)) found.push_back(static_cast<CDimension*>(object));
    return found;
  }
  // The x of the detail row's points, in order.
  static std::vector<double> Xs(const CDimension* dimension) {
    std::vector<double> xs;
    for (const Point2D& p : dimension->GetRow(DIMENSION_ROW_DETAIL)) xs.push_back(p.x);
    return xs;
  }
  static void ExpectXs(const CDimension* dimension, const std::vector<double>& expected) {
    const std::vector<double> xs = Xs(dimension);
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-9) << i;
  }

  CDimensionSettings saved_;
};

// The band of each wall is widened by its plaster on both sides: the faces lie 0.1 + 0.02 from the reference lines
// at x = 0 and x = 3.
TEST_F(DimensionCommandTest, AnInsideDimensionMeasuresThePlasterFacesOfTheWallsItCrossesAndFollowsThem) {
  g_objectSettings->m_dimension.m_considerPlaster = 1;
  CWall* left = AddWall({0, 0}, {0, 4});
  CWall* right = AddWall({3, 0}, {3, 4});
  AddWall({10, 0}, {10, 4});  // beyond the line's end: not measured
  SendCommand(kInside);
  EXPECT_EQ(Prompt(), "Duvarları kesen ölçülendirme çizgisini verin.");
  ClickAt(-1, 2);
  MoveTo(2, 2);
  ClickAt(4, 2);

  const std::vector<CDimension*> dimensions = Dimensions(KIND_DIMENSION_INSIDE);
  ASSERT_EQ(dimensions.size(), 1u);
  CDimension* dimension = dimensions[0];
  ExpectXs(dimension, {-0.12, 0.12, 2.88, 3.12});
  for (const Point2D& p : dimension->GetRow(DIMENSION_ROW_DETAIL)) EXPECT_NEAR(p.y, 2, 1e-9);
  EXPECT_EQ(dimension->GetParentCount(), 2);
  EXPECT_EQ(left->GetChildCount(), 1);

  // The right wall's nodes moved 1 m: the dimension measures it where it now stands.
  for (int32_t end = 0; end < 2; ++end) {
    CNode* node = right->GetNode(end);
    ASSERT_NE(node, nullptr);
    node->SetPosition(node->GetX() + 1, node->GetY());
  }
  plan_->RegenerateAll();
  ExpectXs(dimension, {-0.12, 0.12, 3.88, 4.12});

  plan_->Undo();
  EXPECT_TRUE(Dimensions(KIND_DIMENSION_INSIDE).empty());
  EXPECT_FALSE(plan_->CanUndo());
}

// The command finds the walls by their plastered bands: a line starting inside the left wall's plaster measures
// that wall too. With the settings' "&Sıvaları dikkate al" off the dimension then measures the bare faces.
TEST_F(DimensionCommandTest, ALineStartingInAWallsPlasterMeasuresThatWallByTheSettingsRule) {
  g_objectSettings->m_dimension.m_considerPlaster = 0;
  // 10 cm of plaster, so that the click lands on a whole pixel between the bare face and the plaster's.
  for (CWall* wall : {AddWall({0, 0}, {0, 4}), AddWall({3, 0}, {3, 4})}) wall->m_plasterThickness = 0.1;
  SendCommand(kInside);
  ClickAt(0.15, 2);
  ClickAt(4, 2);
  const std::vector<CDimension*> dimensions = Dimensions(KIND_DIMENSION_INSIDE);
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(dimensions[0]->GetParentCount(), 2);
  ExpectXs(dimensions[0], {-0.1, 0.1, 2.9, 3.1});
}

TEST_F(DimensionCommandTest, AnInsideLineCrossingNoWallMakesNothing) {
  AddWall({0, 0}, {0, 4});
  SendCommand(kInside);
  ClickAt(1, 2);
  ClickAt(4, 2);
  EXPECT_TRUE(Dimensions(KIND_DIMENSION_INSIDE).empty());
  EXPECT_FALSE(plan_->CanUndo());
}

TEST_F(DimensionCommandTest, AFreeDimensionOfThreePointsWithTheLastTakenBackBeforeTheRightButton) {
  SendCommand(kFree);
  EXPECT_EQ(Prompt(), "Noktaları verin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Ölçülendirme için sağ tuşa basın.");
  ClickAt(3, 1);
  ClickAt(5, 1);
  ClickAt(7, 1);
  auto* command = dynamic_cast<CDimensionCommand*>(Running());
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->GetDimensionInHand()->GetRow(DIMENSION_ROW_DETAIL).size(), 4u);
  plan_->SendMessage(WM_COMMAND, kDimensionLocalUndo, 0);
  PumpUntilIdle();
  ASSERT_EQ(command->GetDimensionInHand()->GetRow(DIMENSION_ROW_DETAIL).size(), 3u);
  ClickAt(4, 5, MouseButton::Right);
  EXPECT_EQ(Prompt(), "Ölçülendirme aksını seçin.");
  ClickAt(1, -2);
  MoveTo(2, -2);
  ClickAt(5, -2);

  const std::vector<CDimension*> dimensions = Dimensions(KIND_DIMENSION_FREE);
  ASSERT_EQ(dimensions.size(), 1u);
  ExpectXs(dimensions[0], {1, 3, 5});
  plan_->Undo();
  EXPECT_TRUE(Dimensions(KIND_DIMENSION_FREE).empty());
  EXPECT_FALSE(plan_->CanUndo());
}

TEST_F(DimensionCommandTest, AFreeDimensionOfOnePointIsCancelledAtTheLineClick) {
  SendCommand(kFree);
  ClickAt(0, 0);
  ClickAt(4, 5, MouseButton::Right);
  ClickAt(0, -1);
  EXPECT_TRUE(Dimensions(KIND_DIMENSION_FREE).empty());
  EXPECT_FALSE(plan_->CanUndo());
}

// Without the offset option the second and third clicks give the line; the wall's face ends are measured.
TEST_F(DimensionCommandTest, AnOutsideDimensionMeasuresThePickedWallsFaceEnds) {
  CDimensionSettings& s = g_objectSettings->m_dimension;
  s.m_offsetOption = 0;
  s.m_rowEnabled[0] = 1;
  s.m_rowEnabled[1] = s.m_rowEnabled[2] = s.m_rowEnabled[3] = 0;
  CWall* wall = AddWall({0, 0}, {4, 0});
  SendCommand(kOutside);
  EXPECT_EQ(Prompt(), "Ölçülendirilecek objeleri seçin. (Bitirmek için sağ tuş)");
  ClickAt(2, 0.1);
  EXPECT_TRUE(wall->HasStatus(OBJECT_SELECTED));
  ClickAt(4, 5, MouseButton::Right);
  EXPECT_EQ(Prompt(), "Ölçülendirme yönünü belirleyin.");
  ClickAt(0, 2);
  EXPECT_EQ(Prompt(), "Ölçülendirme aksını seçin.");
  ClickAt(4, 2);

  const std::vector<CDimension*> dimensions = Dimensions(KIND_DIMENSION_OUTSIDE);
  ASSERT_EQ(dimensions.size(), 1u);
  ExpectXs(dimensions[0], {0, 4});
  EXPECT_EQ(dimensions[0]->GetParent(0), wall);
  EXPECT_FALSE(wall->HasStatus(OBJECT_SELECTED));
  plan_->Undo();
  EXPECT_TRUE(Dimensions(KIND_DIMENSION_OUTSIDE).empty());
}

// With the offset option the one click after the pick gives the side: the line runs along the wall at the offset
// distance from its face on that side, and keeps that place when the wall's dimension is regenerated.
TEST_F(DimensionCommandTest, AnOutsideDimensionAtItsOffsetRunsAlongTheNearestWallsFace) {
  CDimensionSettings& s = g_objectSettings->m_dimension;
  s.m_offsetOption = 1;
  s.m_offsetDistance = 1.5;
  s.m_rowEnabled[0] = 1;
  s.m_rowEnabled[1] = s.m_rowEnabled[2] = s.m_rowEnabled[3] = 0;
  CWall* wall = AddWall({0, 0}, {4, 0});
  SendCommand(kOutside);
  ClickAt(2, 0.1);
  ClickAt(4, 5, MouseButton::Right);
  ClickAt(1, 3);

  const std::vector<CDimension*> dimensions = Dimensions(KIND_DIMENSION_OUTSIDE);
  ASSERT_EQ(dimensions.size(), 1u);
  CDimension* dimension = dimensions[0];
  EXPECT_EQ(dimension->m_linkedWall, wall->GetHandle());
  ExpectXs(dimension, {0, 4});
  // The face at y = 0.1 (half the thickness), then the offset.
  for (int32_t i = 0; i < 2; ++i) {
    double x = 0, y = 0;
    dimension->GetNodeXY(i, &x, &y);
    EXPECT_NEAR(y, 1.6, 1e-9) << i;
  }
}

// "DIMENSION SETTINGS" shows the settings sheet (either button) and goes on as OUTSIDE in a storey plan, as FREE in
// a free drawing window.
TEST_F(DimensionCommandTest, TheSettingsWordShowsTheSheetAndGoesOnAsOutsideOrFree) {
  struct Case {
    int32_t childKind;
    UINT goesOnAs;
    const char* prompt;
  };
  const Case cases[] = {{CHILD_KIND_STOREY_PLAN, kOutside, "Ölçülendirilecek objeleri seçin. (Bitirmek için sağ tuş)"},
                        {CHILD_KIND_FREE_DRAWING, kFree, "Noktaları verin."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    plan_->SetChildKind(c.childKind);
    ScriptModalDialog([](HWND sheet) { ::SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0); });
    SendCommand(13280);
    plan_->SetChildKind(CHILD_KIND_STOREY_PLAN);
    EXPECT_EQ(PendingModalScripts(), 0u);
    ASSERT_NE(dynamic_cast<CDimensionCommand*>(Running()), nullptr);
    EXPECT_EQ(Running()->m_commandId, static_cast<int32_t>(c.goesOnAs));
    EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(c.goesOnAs));
    EXPECT_EQ(Prompt(), c.prompt);
    Char(27);
  }
}

TEST_F(DimensionCommandTest, AnOutsideDimensionInAFreeDrawingWindowFinishesWithoutAnObject) {
  AddWall({0, 0}, {4, 0});
  plan_->SetChildKind(CHILD_KIND_FREE_DRAWING);
  SendCommand(kOutside);
  plan_->SetChildKind(CHILD_KIND_STOREY_PLAN);
  EXPECT_EQ(dynamic_cast<CDimensionCommand*>(Running()), nullptr);
  ClickAt(2, 0.1);
  EXPECT_TRUE(Dimensions(KIND_DIMENSION_OUTSIDE).empty());
  EXPECT_FALSE(plan_->CanUndo());
}

// An empty pick finishes the command.
TEST_F(DimensionCommandTest, AnOutsidePickThatEndsEmptyFinishesTheCommand) {
  SendCommand(kOutside);
  ClickAt(4, 5, MouseButton::Right);
  EXPECT_EQ(dynamic_cast<CDimensionCommand*>(Running()), nullptr);
  EXPECT_TRUE(Dimensions(KIND_DIMENSION_OUTSIDE).empty());
}

}  // namespace
}  // namespace orv::testing
