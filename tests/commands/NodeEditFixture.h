// What the tests of the node-editing commands share: beams and columns meeting at nodes in the active plan, the
// real node selection, and the node-editing commands registered.
#pragma once

#include <gtest/gtest.h>

#include "commands/EndEditCommand.h"
#include "commands/NodeSelCommand.h"
#include "commands/RotNodeCommand.h"
#include "commands/StrNodeCommand.h"
#include "foundation/ObjectSet.h"
#include "model/GeneralOptions.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/StripFoundation.h"
#include "tests/commands/CommandsFixture.h"

namespace orv::testing {

inline constexpr UINT kStrNode = 12610;
inline constexpr UINT kEndEdit = 12620;
inline constexpr UINT kRotNode = 12640;

class NodeEditTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    CBeam::Register();
    CColumn::Register();
    CStripFoundation::Register();
    RegisterCommandClass("CNodeSelCommand", MakeCommand<CNodeSelCommand>);
    // Beams stay out of the floor plan: a working mode that keeps no kind out lets them be edited.
    project_->m_workingMode = -1;
    g_objectSettings->m_beam.m_delta = 0.125;
    g_generalOptions->m_rightButtonMenu = 0;
    UsePlainInput();
  }
  void TearDown() override {
    CommandsTest::TearDown();
    CStripFoundation::Unregister();
    CColumn::Unregister();
    CBeam::Unregister();
  }

  CBeam* AddBeam(Point2D a, Point2D b) {
    auto* beam = new CBeam(plan_, KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
    return beam;
  }
  CStripFoundation* AddFoundation(Point2D a, Point2D b) {
    auto* foundation = new CStripFoundation(plan_, KIND_STRIP_FOUNDATION);
    foundation->SetNodeXY(0, a.x, a.y);
    foundation->SetNodeXY(1, b.x, b.y);
    foundation->AssignHandle();
    foundation->MakeLeftToRight();
    foundation->AddToWindow(plan_, 0);
    return foundation;
  }
  // A square column centred on its node.
  CColumn* AddColumn(Point2D at, double size) {
    auto* column = new CColumn(plan_);
    column->AddNodePoints(3);
    column->m_xLength = column->m_yLength = size;
    column->m_deltaX = column->m_deltaY = size / 2;
    column->AssignHandle();
    column->m_anchor = at;
    column->m_origin = at;
    column->ConnectNodes();
    plan_->GetObjectTable()->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
    return column;
  }
  void Regenerate() {
    plan_->RegenerateAll();
    plan_->ComputeExtents();
    PumpUntilIdle();
  }
  void Start(UINT id) {
    frame_->StartCommand(plan_, id);
    PumpUntilIdle();
  }
  // The node selection the command starts with: a click on each node, then the right button.
  void SelectNodes(std::initializer_list<Point2D> nodes) {
    ASSERT_NE(plan_->GetTransparentCommand(), nullptr);
    for (const Point2D& p : nodes) ClickAt(p.x, p.y);
    ClickAt(-8, -8, MouseButton::Right);
    ASSERT_EQ(plan_->GetTransparentCommand(), nullptr);
  }
  CNode* NodeAt(double x, double y) const { return plan_->GetNodeTable()->FindAt(x, y); }
  bool InWindow(const CDrawObject* object) const {
    return plan_->GetObjectTable()->Find(object->GetHandle()) == object;
  }
  static Point2D PointOf(const CDrawObject* object, int32_t i) {
    return {object->m_x[static_cast<size_t>(i)], object->m_y[static_cast<size_t>(i)]};
  }
  // The end (0 or 1) whose node lies at the point, -1 when neither; a member may turn its ends round when it is
  // regenerated.
  static int32_t EndAt(const CDrawObject* object, const Point2D& p, double tolerance = 1e-9) {
    for (int32_t end = 0; end < 2; ++end) {
      const CNode* node = object->GetNode(end);
      if (node && std::fabs(node->GetX() - p.x) <= tolerance && std::fabs(node->GetY() - p.y) <= tolerance) return end;
    }
    return -1;
  }
  static Point2D NodeOf(const CDrawObject* object, int32_t end) {
    const CNode* node = object->GetNode(end);
    return node ? Point2D{node->GetX(), node->GetY()} : Point2D{-1e9, -1e9};
  }
};

inline void ExpectNear(const Point2D& actual, const Point2D& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace orv::testing
