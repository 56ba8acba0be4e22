// Scenarios of "TRIMINT": crossing walls split at their crossings, the shortest piece asked in the input dialog, a T
// split only through its through wall, walls with children left whole, and the one undo step.
#include "placement/CrossingWalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "architecture/wall/Wall.h"
#include "foundation/GeometryRecords.h"
#include "model/Project.h"
#include "platform/testing/PlatformTest.h"
#include "shell/MainFrame.h"
#include "structure/Beam.h"
#include "platform/testing/ModalScript.h"
#include "tests/placement/PlacementFixture.h"

#include "resources/shared.h"
namespace orv::testing {
namespace {

constexpr UINT kTrimintCommand = 14150;

using Ends = std::set<std::pair<std::pair<long, long>, std::pair<long, long>>>;

class CrossingWallsTest : public PlacementTest {
 protected:
  CWall* AddWall(Point2D a, Point2D b) {
    auto* wall = new CWall(plan_, KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->AttachNode(0);
    wall->AttachNode(1);
    wall->NormalizeDirection();
    plan_->GetObjectTable()->Add(wall);
    wall->UpdatePoints();
    return wall;
  }
  // "TRIMINT" with the shortest piece typed into the input dialog, or the dialog cancelled.
  void Split(const char* answer, bool ok = true) {
    ScriptModalDialog([answer, ok](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_INPUT_EDIT, answer);
      ::SendMessageA(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    });
    SendCommand(kTrimintCommand);
    EXPECT_EQ(PendingModalScripts(), 0u);
  }
  // The reference line of each wall within 5 m of (x, 0), its ends relative to that point and rounded to
  // millimetres, as an unordered pair.
  Ends WallEnds(double x = 0) const {
    Ends ends;
    for (CDrawObject* wall : ObjectsOfKind(KIND_WALL)) {
      Segment2D s;
      EXPECT_TRUE(wall->GetSegment(s));
      if (std::fabs((s.p1.x + s.p2.x) / 2 - x) > 5) continue;
      auto a = std::make_pair(std::lround((s.p1.x - x) * 1000), std::lround(s.p1.y * 1000));
      auto b = std::make_pair(std::lround((s.p2.x - x) * 1000), std::lround(s.p2.y * 1000));
      ends.insert(std::minmax(a, b));
    }
    return ends;
  }
  static std::pair<std::pair<long, long>, std::pair<long, long>> Mm(double x1, double y1, double x2, double y2) {
    return std::minmax(std::make_pair(std::lround(x1 * 1000), std::lround(y1 * 1000)),
                       std::make_pair(std::lround(x2 * 1000), std::lround(y2 * 1000)));
  }
  // Two walls 4 m long crossing in an X at (x, 0).
  void AddCross(double x = 0) {
    AddWall({x - 2, 0}, {x + 2, 0});
    AddWall({x, -2}, {x, 2});
  }
};

// An entry that is no number counts as 0, so it splits like L = 0; a piece of 2 m is not shorter than L = 2 within
// the tolerance, while L = 2.5 would leave pieces of 2 m.
struct CrossCase {
  const char* answer;
  bool split;
};
const CrossCase kCrossCases[] = {{"0.5", true}, {"2", true}, {"2.5", false}, {"", true}, {"abc", true}, {"-1", true}};

// Each case's X stands apart from the earlier ones, which the later splits leave as they are.
TEST_F(CrossingWallsTest, AnXIsSplitIntoFourWallsUnlessAPieceWouldBeShorterThanTheLengthAsked) {
  double x = 0;
  for (const CrossCase& c : kCrossCases) {
    SCOPED_TRACE(std::string("L = \"") + c.answer + "\"");
    x += 10;
    AddCross(x);
    Split(c.answer);
    if (c.split) {
      EXPECT_EQ(WallEnds(x), (Ends{Mm(-2, 0, 0, 0), Mm(0, 0, 2, 0), Mm(0, -2, 0, 0), Mm(0, 0, 0, 2)}));
      CNode* centre = plan_->FindNodeAt(x, 0);
      ASSERT_NE(centre, nullptr);
      int32_t meeting = 0;
      for (CDrawObject* wall : ObjectsOfKind(KIND_WALL))
        if (wall->GetNode(0) == centre || wall->GetNode(1) == centre) ++meeting;
      EXPECT_EQ(meeting, 4);
    } else {
      EXPECT_EQ(WallEnds(x), (Ends{Mm(-2, 0, 2, 0), Mm(0, -2, 0, 2)}));
      // The node made at the crossing is purged again, used by nothing.
      EXPECT_EQ(plan_->FindNodeAt(x, 0), nullptr);
    }
  }
}

TEST_F(CrossingWallsTest, OneUndoBringsBackTheWholeWallsAndRedoSplitsThemAgain) {
  AddCross();
  Split("0.5");
  ASSERT_EQ(ObjectsOfKind(KIND_WALL).size(), 4u);
  const Ends split = WallEnds();
  plan_->Undo();
  EXPECT_EQ(WallEnds(), (Ends{Mm(-2, 0, 2, 0), Mm(0, -2, 0, 2)}));
  EXPECT_FALSE(plan_->CanUndo());
  plan_->Redo();
  EXPECT_EQ(WallEnds(), split);
}

// A split changes the model whether or not it records an undo step: the render windows redraw and closing the
// project asks whether to save it.
TEST_F(CrossingWallsTest, ASplitWallOrBeamMakesClosingAskToSaveTheProject) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  auto* beam = new CBeam(plan_, KIND_BEAM, BEAM_SUBTYPE_BEAM);
  beam->SetNodeXY(0, 0, 3);
  beam->SetNodeXY(1, 4, 3);
  beam->AssignHandle();
  beam->AddToWindow(plan_, 0);
  plan_->RegenerateAll();
  const struct {
    CDrawObject* member;
    Point2D at;
  } cases[] = {{wall, {1.5, 0}}, {beam, {2.5, 3}}};
  for (const auto& c : cases) {
    project_->m_modified = 0;
    frame_->redrawPending = 0;
    ASSERT_TRUE(frame_->ConfirmDiscardProject());
    ASSERT_NE(c.member->SplitAt(plan_->FindOrCreateNode(c.at.x, c.at.y), 0), nullptr) << c.member->GetKind();
    EXPECT_EQ(project_->m_modified, 1);
    EXPECT_EQ(frame_->redrawPending, 1);
    ExpectMessageBox(IDCANCEL, "Kaydedilsin mi?");
    EXPECT_FALSE(frame_->ConfirmDiscardProject());
  }
  project_->m_modified = 0;
}

TEST_F(CrossingWallsTest, ATSplitsOnlyItsThroughWall) {
  AddWall({-2, 0}, {2, 0});
  AddWall({0, 0}, {0, 2});
  Split("0");
  EXPECT_EQ(WallEnds(), (Ends{Mm(-2, 0, 0, 0), Mm(0, 0, 2, 0), Mm(0, 0, 0, 2)}));
}

// The pieces of the long wall are themselves split by the second crossing wall, which stands behind them in the
// walk: with L = 0 every interior crossing is split, into seven walls.
TEST_F(CrossingWallsTest, WithLengthZeroEveryInteriorCrossingIsSplit) {
  AddWall({-3, 0}, {3, 0});
  AddWall({-1, -2}, {-1, 2});
  AddWall({1, -2}, {1, 2});
  Split("0");
  EXPECT_EQ(WallEnds(), (Ends{Mm(-3, 0, -1, 0), Mm(-1, 0, 1, 0), Mm(1, 0, 3, 0), Mm(-1, -2, -1, 0), Mm(-1, 0, -1, 2),
                              Mm(1, -2, 1, 0), Mm(1, 0, 1, 2)}));
  plan_->Undo();
  EXPECT_EQ(WallEnds(), (Ends{Mm(-3, 0, 3, 0), Mm(-1, -2, -1, 2), Mm(1, -2, 1, 2)}));
}

TEST_F(CrossingWallsTest, AWallCarryingChildrenIsNeitherSplitNorSplitsAnother) {
  CWall* carrier = AddWall({-2, 0}, {2, 0});
  AddWall({0, -2}, {0, 2});
  CWall* hung = AddWall({1, 3}, {2, 3});
  carrier->AddChild(hung);
  Split("0");
  EXPECT_EQ(WallEnds(), (Ends{Mm(-2, 0, 2, 0), Mm(0, -2, 0, 2), Mm(1, 3, 2, 3)}));
  carrier->RemoveChild(hung);
}

TEST_F(CrossingWallsTest, CancelChangesNothingAndPushesNoUndoStep) {
  AddCross();
  Split("0.5", false);
  EXPECT_EQ(WallEnds(), (Ends{Mm(-2, 0, 2, 0), Mm(0, -2, 0, 2)}));
  EXPECT_FALSE(plan_->CanUndo());
}

}  // namespace
}  // namespace orv::testing
