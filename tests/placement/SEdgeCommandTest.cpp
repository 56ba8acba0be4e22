// Scenarios of the slab edge command driven through the plan window's input: the kind by working mode, chains with
// the local undo, ends tied to columns, refused second points, coinciding edges, splits, and a slab bounded by edges.
#include "placement/SEdgeCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "model/Project.h"
#include "model/UndoRecord.h"
#include "structure/Beam.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/placement/SlabEditFixture.h"

namespace orv::testing {
namespace {

// Drives the slab edge command with clicks and keys on the plan window, then checks the plan's
// object table, nodes, prompts and undo records. A run starts with the menu command, takes a first
// point, and from then on each accepted point stores an edge and leaves a new one in hand that
// starts there. Esc drops the edge in hand and keeps the stored ones. The scenarios set the
// working mode and the snaps before the click or command that depends on them, since both change
// what a click produces.
constexpr UINT kSEdgeCommandTestLocalUndo = 11540;

class SEdgeCommandTest : public SlabEditTest {
 protected:
  // Null when nothing runs or when another command does, so a null result is also how the tests
  // see that the command has ended.
  CSEdgeCommand* Command() const { return dynamic_cast<CSEdgeCommand*>(Running()); }
  CDrawObject* InHand() const { return Command() ? Command()->GetObjectInHand() : nullptr; }
  // The object of the kind with these two end points (in either order), or null.
  CDrawObject* Between(int32_t kind, Point2D a, Point2D b) const {
    for (CDrawObject* m : ObjectsOfKind(kind)) {
      const auto at = [m](size_t i, const Point2D& p) {
        return std::fabs(m->m_x[i] - p.x) < 1e-9 && std::fabs(m->m_y[i] - p.y) < 1e-9;
      };
      if ((at(0, a) && at(1, b)) || (at(0, b) && at(1, a))) return m;
    }
    return nullptr;
  }
  void LocalUndo() {
    // Sent straight to the plan window, not through the main frame as SendCommand does.
    plan_->SendMessage(WM_COMMAND, kSEdgeCommandTestLocalUndo, 0);
    PumpUntilIdle();
  }
};

TEST_F(SEdgeCommandTest, EdgesAreStructuralInTheFormworkPlanAndRaftEdgesInTheFoundationPlan) {
  const struct {
    int32_t mode;
    int32_t kind;
  } cases[] = {{WORKING_MODE_CEILING, KIND_STRUCT_SLAB_EDGE}, {WORKING_MODE_FLOOR_PLAN, KIND_RAFT_SLAB_EDGE}};
  // Each round draws 2 m lower, at -4 and then -6, because the redo leaves the first round's edge
  // in the plan.
  double y = -4;
  for (const auto& c : cases) {
    // Set before the command starts, because the kind is expected right after the start, before
    // any click.
    project_->m_workingMode = c.mode;
    SendCommand(kSlabEdge);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->GetEdgeKind(), c.kind);
    EXPECT_EQ(Prompt(), "Döşeme kenarının ilk noktasını verin.");
    // Drawn leftwards, stored left to right.
    ClickAt(4, y);
    EXPECT_EQ(Prompt(), "Döşeme kenarının ikinci noktasını verin.");
    ClickAt(1, y);
    const std::vector<CDrawObject*> edges = ObjectsOfKind(c.kind);
    ASSERT_EQ(edges.size(), 1u) << c.kind;
    CDrawObject* edge = edges[0];
    EXPECT_EQ(edge->m_x[0], 1);
    EXPECT_EQ(edge->m_x[1], 4);
    EXPECT_EQ(edge->m_thickness, 0);
    EXPECT_NE(edge->GetNode(0), nullptr);
    EXPECT_NE(edge->GetNode(1), nullptr);
    EXPECT_TRUE(edge->GetNode(0)->HasMember(edge));
    if (c.kind == KIND_STRUCT_SLAB_EDGE) {
      EXPECT_EQ(static_cast<CBeam*>(edge)->m_subtype, BEAM_SUBTYPE_SLAB_EDGE);
    }
    // The next edge starts at its end, and runs on until cancelled.
    ASSERT_NE(InHand(), nullptr);
    EXPECT_EQ(InHand()->GetKind(), c.kind);
    EXPECT_EQ(InHand()->m_x[0], 1);
    Char(27);
    EXPECT_EQ(Command(), nullptr);
    EXPECT_EQ(ObjectsOfKind(c.kind).size(), 1u);
    plan_->Undo();
    EXPECT_TRUE(ObjectsOfKind(c.kind).empty());
    plan_->Redo();
    EXPECT_EQ(ObjectsOfKind(c.kind).size(), 1u);
    y -= 2;
  }
}

TEST_F(SEdgeCommandTest, AChainOfThreeEdgesIsThreeStepsAndTheLocalUndoTakesTheLastBack) {
  SendCommand(kSlabEdge);
  for (const Point2D& p : {Point2D{0, 0}, Point2D{3, 0}, Point2D{3, 3}, Point2D{0, 3}}) ClickAt(p.x, p.y);
  ASSERT_EQ(ObjectsOfKind(KIND_STRUCT_SLAB_EDGE).size(), 3u);
  ASSERT_EQ(plan_->GetUndoSize(), 3);
  // The undo size counts records, and one Undo can take back several, as the split scenario shows.
  // So the group index of each record is checked as well as their number.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(plan_->GetUndoRecord(i)->m_groupIndex, 0) << i;
  // The first click and the ends of the three edges make four.
  EXPECT_EQ(Command()->GetStartPoints().size(), 4u);
  LocalUndo();
  EXPECT_EQ(ObjectsOfKind(KIND_STRUCT_SLAB_EDGE).size(), 2u);
  EXPECT_EQ(Between(KIND_STRUCT_SLAB_EDGE, {0, 3}, {3, 3}), nullptr);
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(InHand()->m_x[0], 3);
  EXPECT_EQ(InHand()->m_y[0], 3);
  // The node made for the end of the removed edge must go with it.
  EXPECT_EQ(plan_->FindNodeAt(0, 3), nullptr);
  // On from there, closing the square.
  ClickAt(0, 3);
  ClickAt(0, 0);
  EXPECT_EQ(ObjectsOfKind(KIND_STRUCT_SLAB_EDGE).size(), 4u);
  Char(27);

  // The edges bound a slab as beams do, along their axes.
  SendCommand(kSlab);
  ClickAt(1, 1);
  ClickAt(1.5, 1.5);
  const std::vector<CDrawObject*> slabs = ObjectsOfKind(KIND_SLAB);
  ASSERT_EQ(slabs.size(), 1u);
  const auto* slab = static_cast<const CSlab*>(slabs[0]);
  EXPECT_EQ(slab->GetParentCount(), 4);
  // The edges have no thickness, so the 3 m by 3 m square gives the full 9.
  EXPECT_NEAR(slab->m_area, 9, 1e-9);
}

TEST_F(SEdgeCommandTest, AnEdgeStartedInAColumnTakesItsNodeAndTrimsThatEnd) {
  const CDrawObject* column = PlaceColumn(0, 0, 0.4);
  ASSERT_NE(column, nullptr);
  // The click is only 2 pixels by 1 from the column's node, and a node snap could pull it there
  // and leave no offset to check.
  plan_->m_nodeSnap = 0;
  SendCommand(kSlabEdge);
  ClickAt(0.1, 0.05);
  ClickAt(3, 0.05);
  CDrawObject* edge = Between(KIND_STRUCT_SLAB_EDGE, {0.1, 0.05}, {3, 0.05});
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->m_nodeIds[0], column->GetNode(0)->GetId());
  // The edge keeps the clicked point and stores its distance from the column's node: 0.1 - 0 and
  // 0.05 - 0.
  EXPECT_NEAR(edge->m_endDelta[0][0], 0.1, 1e-12);
  EXPECT_NEAR(edge->m_endDelta[0][1], 0.05, 1e-12);
  EXPECT_TRUE(edge->HasOption(OPTION_LTRIM));
  EXPECT_FALSE(edge->HasOption(OPTION_RTRIM));
}

TEST_F(SEdgeCommandTest, RefusedSecondPointsKeepTheEdgeAndACoincidingEdgeEndsTheCommand) {
  PlaceColumn(0, 0, 0.4);
  plan_->m_nodeSnap = 0;
  SendCommand(kSlabEdge);
  ClickAt(0.1, 0.1);
  ClickAt(0.1, 0.1);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  // A different point, but inside the same 0.4 m column, so both ends would get the column's node.
  ClickAt(-0.1, -0.1);
  EXPECT_EQ(Prompt(), "1. ve 2. düğüm noktaları aynı olamaz !");
  ASSERT_NE(InHand(), nullptr);
  // The refused point leaves no offset on the second end, and the command still waits for that
  // point.
  EXPECT_EQ(InHand()->m_endDelta[1][0], 0);
  EXPECT_EQ(Running()->m_pointCount, 1);
  Char(27);
  SendCommand(kSlabEdge);
  ClickAt(2, 2);
  ClickAt(5, 2);
  ASSERT_EQ(ObjectsOfKind(KIND_STRUCT_SLAB_EDGE).size(), 1u);
  Char(27);
  const int32_t undo = plan_->GetUndoSize();
  SendCommand(kSlabEdge);
  // The stored edge drawn the other way round, so the match cannot depend on direction.
  ClickAt(5, 2);
  ClickAt(2, 2);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(ObjectsOfKind(KIND_STRUCT_SLAB_EDGE).size(), 1u);
  EXPECT_EQ(plan_->GetUndoSize(), undo);
}

TEST_F(SEdgeCommandTest, AnEndSnappedOntoABeamSplitsItAndOneUndoRestoresIt) {
  SendCommand(kBeamMulti);
  ClickAt(0, 0);
  ClickAt(6, 0);
  Char(27);
  ASSERT_EQ(ObjectsOfKind(KIND_BEAM).size(), 1u);
  const int32_t undo = plan_->GetUndoSize();
  plan_->m_snapModes = {0, 0, 0, 0};
  SendCommand(kSlabEdge);
  ClickAt(3, -4);
  plan_->m_snapModes[SNAP_MIDDLE] = 1;
  // The middle snap moves this click to the midpoint of the 6 m beam, (3, 0), where the beam is
  // then split.
  ClickAt(1.5, -0.1);
  plan_->m_snapModes[SNAP_MIDDLE] = 0;
  Char(27);
  ASSERT_EQ(ObjectsOfKind(KIND_BEAM).size(), 2u);
  EXPECT_NE(Between(KIND_BEAM, {0, 0}, {3, 0}), nullptr);
  EXPECT_NE(Between(KIND_BEAM, {3, 0}, {6, 0}), nullptr);
  EXPECT_NE(Between(KIND_STRUCT_SLAB_EDGE, {3, -4}, {3, 0}), nullptr);
  // The split and the new edge take three records, yet the single Undo below reverts them all.
  EXPECT_EQ(plan_->GetUndoPosition(), undo + 3);
  plan_->Undo();
  EXPECT_EQ(ObjectsOfKind(KIND_BEAM).size(), 1u);
  EXPECT_TRUE(ObjectsOfKind(KIND_STRUCT_SLAB_EDGE).empty());
}

}  // namespace
}  // namespace orv::testing
