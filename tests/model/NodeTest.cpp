// Nodes and the window's tables: shared nodes where members meet, moving members with their node, angle order,
// mitred joints, clipping at columns, axes, markers, the node record and the node services of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectTable.h"
#include "model/StoredNumbers.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ModelTestServices.h"
#include "tests/model/ModelTestWindow.h"
#include "tests/model/ObjectTestWindow.h"

using orv::testing::AddConnected;
using orv::testing::CTestAxis;
using orv::testing::CTestColumn;
using orv::testing::CTestMember;
using orv::testing::JointCall;
using orv::testing::ModelTestWindow;
using Bytes = std::vector<unsigned char>;

namespace {

// Slack for coordinates of moved member ends, axis crossings and distances. The clipping tests
// allow 1e-7 or 1e-6 instead, and positions that are only stored and read back are compared
// exactly.
constexpr double kNodeEps = 1e-9;

// Object lists read into the test windows, which the model sees into directly.
orv::testing::CTestModelServices g_windowsSeen(true);

// Each test gets a fresh window with empty tables, so handles and node identifiers both count from
// 1 again and no member of one test can turn up in another.
class Node : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ModelTestWindow>();
  }
  // The window goes first, while the platform set up by the base fixture is still there. Its
  // destructor deletes the objects, then the nodes, then the drawing tables.
  void TearDown() override {
    window.reset();
    PlatformTest::TearDown();
  }

  // Adds the member to the window's table, which owns it from then on, and ties both ends to nodes
  // through FindOrCreateNode. Ends given the same coordinates therefore share a node: beams
  // (0,0)-(3,0) and (0,0)-(0,3) make three nodes, not four. A test that deletes the member has to
  // take it out of the table first.
  CTestMember* Member(int32_t kind, Point2D a, Point2D b, double width = 0.3) {
    return AddConnected(*window, new CTestMember(window.get(), kind, a, b, width), 2);
  }
  CTestColumn* Column(Point2D at, double half) {
    return AddConnected(*window, new CTestColumn(window.get(), at, half), 1);
  }
  // A node's lists hold pointers to handles, not to objects. The handles are copied in list order,
  // so comparing the result with a vector checks the order of the members as well as their
  // presence.
  std::vector<int32_t> Handles(CNode* node, int32_t list) {
    std::vector<int32_t> handles;
    CLinkedList* members = node->GetMemberList(list);
    for (int32_t i = 0; i < members->GetCount(); ++i) handles.push_back(*static_cast<int32_t*>(members->GetAt(i)));
    return handles;
  }

  std::unique_ptr<ModelTestWindow> window;
};

// Sharing and moving

TEST_F(Node, MembersMeetingAtAPointShareOneNodeAndFollowItWhenItMoves) {
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {4, 0});
  CTestMember* wall = Member(KIND_WALL, {0, 0}, {0, 3});
  CTestColumn* column = Column({0, 0}, 0.2);

  CNode* corner = window->FindNodeAt(0, 0);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(window->m_nodes->GetCount(), 3);  // the corner and the two far ends
  EXPECT_EQ(beam->GetNode(0), corner);
  EXPECT_EQ(wall->GetNode(0), corner);
  EXPECT_EQ(column->GetNode(0), corner);
  EXPECT_EQ(Handles(corner, NODE_LIST_BEAMS), std::vector<int32_t>{beam->m_handle});
  EXPECT_EQ(Handles(corner, NODE_LIST_WALLS), std::vector<int32_t>{wall->m_handle});
  EXPECT_EQ(corner->GetFirstColumn(), column);

  // CTestMember::FollowNodes copies the positions of both of its nodes. End 0 lands on (1, 1),
  // while end 1 rereads its own node, which has not moved, and so keeps its old place.
  corner->SetPosition(1, 1);
  corner->UpdateMembers();
  EXPECT_NEAR(beam->m_x[0], 1, kNodeEps);
  EXPECT_NEAR(beam->m_y[0], 1, kNodeEps);
  EXPECT_NEAR(beam->m_x[1], 4, kNodeEps);  // the far end stays with its own node
  EXPECT_NEAR(wall->m_x[0], 1, kNodeEps);
  EXPECT_NEAR(wall->m_y[0], 1, kNodeEps);
  EXPECT_NEAR(wall->m_y[1], 3, kNodeEps);
}

TEST_F(Node, APointWithinTheRelativeToleranceFindsTheSameNode) {
  CNode* node = window->FindOrCreateNode(1, 2);
  EXPECT_EQ(window->FindOrCreateNode(1, 2), node);
  // At x = 1 the tolerance lies between 1e-8 and 1e-5: the first offset gives the node back, the
  // second gets a node of its own. That call really adds a second node to the table, yet the first
  // keeps identifier 1, the first number the window hands out.
  EXPECT_EQ(window->FindOrCreateNode(1 + 1e-8, 2), node);
  EXPECT_NE(window->FindOrCreateNode(1 + 1e-5, 2), node);
  EXPECT_EQ(node->GetId(), 1);
  EXPECT_EQ(node->GetFlags(), NODE_ACTIVE);
}

TEST_F(Node, SavedPositionComesBackOnceAndIsThenForgotten) {
  CNode* node = window->CreateNode(2, 3);
  node->SavePosition();
  node->SetPosition(5, 6);
  node->RestorePosition();
  EXPECT_EQ(node->GetX(), 2);
  EXPECT_EQ(node->GetY(), 3);
  EXPECT_EQ(node->GetSavedPosition(), nullptr);
  // This move has no SavePosition before it. Had the earlier restore kept its copy, the next one
  // would pull the node back to x = 2 instead of leaving it at 7.
  node->SetPosition(7, 8);
  node->RestorePosition();  // nothing saved: stays
  EXPECT_EQ(node->GetX(), 7);
}

// Member lists

TEST_F(Node, AttachingTwiceKeepsOneEntryAndDetachRemovesIt) {
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {4, 0});
  CNode* node = beam->GetNode(0);
  // Member has already attached the beam while linking its ends, so this is the second attachment
  // and the count must stay at one.
  node->Attach(beam);
  EXPECT_EQ(node->GetMemberCount(NODE_LIST_BEAMS), 1);
  node->Detach(beam);
  EXPECT_EQ(node->GetMemberCount(NODE_LIST_BEAMS), 0);
  node->Detach(beam);  // absent: nothing
  EXPECT_EQ(node->GetMemberCount(NODE_LIST_BEAMS), 0);
}

TEST_F(Node, KindsGoToTheirListsAndOtherNumbersGiveListZero) {
  struct Case {
    int32_t kind;
    int32_t list;
  };
  const Case cases[] = {
      {KIND_WALL, 0},          {KIND_ARCH_SLAB_EDGE, 0}, {KIND_COLUMN, 1}, {KIND_BEAM, 2}, {KIND_STRUCT_SLAB_EDGE, 2},
      {KIND_AXIS, 3},          {KIND_TIE_BEAM, 4},       {KIND_PANEL, 4},  {KIND_TEXT, 4}, {KIND_STRIP_FOUNDATION, 5},
      {KIND_RAFT_SLAB_EDGE, 5}};
  for (const Case& c : cases) EXPECT_EQ(NodeListOfKind(c.kind), c.list) << c.kind;
  CNode* node = window->CreateNode(0, 0);
  // The lists are numbered 0 to 5. A number on either side of that range gives list 0, not null,
  // so a caller with a wrong number ends up working on the walls.
  EXPECT_EQ(node->GetMemberList(9), node->GetMemberList(0));
  EXPECT_EQ(node->GetMemberList(-1), node->GetMemberList(0));
}

TEST_F(Node, WallsStandByTheAngleOfTheirFarEndAndAnEqualAngleGoesAfter) {
  // Far ends at 0, 90 and 180 degrees seen from the node give directions 180, 270 and 0 to it.
  CTestMember* east = Member(KIND_WALL, {0, 0}, {3, 0});
  CTestMember* north = Member(KIND_WALL, {0, 3}, {0, 0});  // the node is this wall's second node
  CTestMember* west = Member(KIND_WALL, {0, 0}, {-3, 0});
  CNode* node = window->FindNodeAt(0, 0);
  // The members were made in the order east, north, west, but the list runs by direction: west 0,
  // east 180, north 270. For the north wall the far end is its first node point, so the angle
  // depends on which end is at the node and not on the order of the points.
  EXPECT_EQ(Handles(node, NODE_LIST_WALLS), (std::vector<int32_t>{west->m_handle, east->m_handle, north->m_handle}));

  CTestMember* twin = Member(KIND_WALL, {0, 0}, {5, 0});  // the same direction as the east wall
  EXPECT_EQ(Handles(node, NODE_LIST_WALLS),
            (std::vector<int32_t>{west->m_handle, east->m_handle, twin->m_handle, north->m_handle}));
}

TEST_F(Node, ResortAndPruneDropHandlesOfDeletedObjects) {
  CTestMember* a = Member(KIND_BEAM, {0, 0}, {3, 0});
  CTestMember* b = Member(KIND_BEAM, {0, 0}, {0, 3});
  CTestColumn* column = Column({0, 0}, 0.2);
  CNode* node = window->FindNodeAt(0, 0);
  // Remove hands the object to the caller, who deletes it. The node is not told, so its beam list
  // still holds the dead handle until ResortMembers looks the members up again.
  delete static_cast<CDrawObject*>(window->m_objects->Remove(b->m_handle));
  node->ResortMembers();
  EXPECT_EQ(Handles(node, NODE_LIST_BEAMS), std::vector<int32_t>{a->m_handle});
  delete static_cast<CDrawObject*>(window->m_objects->Remove(column->m_handle));
  // The handle of the deleted column still counts here. A member count can be too high until
  // PruneMembers or ResortMembers has run.
  EXPECT_EQ(node->GetColumnCount(), 1);
  node->PruneMembers();
  EXPECT_EQ(node->GetColumnCount(), 0);
}

TEST_F(Node, ANodeIsUnusedWhenOnlyAxesOrDeletedObjectsRemain) {
  // With no node points to link, AddConnected only puts the axis into the object table. The node
  // at the crossing is made by hand below and names both axes as the ones that define it.
  CTestAxis* axisA = AddConnected(*window, new CTestAxis(window.get(), {-5, 0}, {5, 0}), 0);
  CTestAxis* axisB = AddConnected(*window, new CTestAxis(window.get(), {0, -5}, {0, 5}), 0);
  auto* node = new CNode(window.get(), 0, 0, axisA, axisB);
  // The identifier has to be there before Add, because the table files nodes by it.
  node->AssignId();
  window->m_nodes->Add(node);
  node->Attach(axisA);
  EXPECT_FALSE(node->IsUnused());  // both defining axes exist
  // Axis A is still alive and still attached to the node. With one of the two defining axes gone,
  // that attachment alone does not keep the node in use.
  delete static_cast<CDrawObject*>(window->m_objects->Remove(axisB->m_handle));
  EXPECT_TRUE(node->IsUnused());  // an axis passing through keeps no node
  // The node was added to the table at (0, 0), so the column's look-up finds it instead of making
  // another, and a real member now holds it.
  CTestColumn* column = Column({0, 0}, 0.2);
  EXPECT_EQ(column->GetNode(0), node);
  EXPECT_FALSE(node->IsUnused());
}

TEST_F(Node, DetachFixedMembersMovesOnlyTheLockedMemberToANewNodeAtTheSamePlace) {
  CTestMember* open = Member(KIND_BEAM, {0, 0}, {3, 0});
  CTestMember* locked = Member(KIND_BEAM, {0, 0}, {0, 3});
  CLayer* layer = window->m_layers.AddLayer("Kilitli");
  layer->m_locked = 1;
  locked->m_layer = layer->m_id;
  CNode* node = window->FindNodeAt(0, 0);
  const int32_t before = window->m_nodes->GetCount();

  // A locked layer is enough for this call to take a member off the node. The two beams made three
  // nodes, so a fourth appears for the locked one, while the open beam keeps the original.
  node->DetachHiddenMembers();
  EXPECT_EQ(window->m_nodes->GetCount(), before + 1);
  EXPECT_EQ(Handles(node, NODE_LIST_BEAMS), std::vector<int32_t>{open->m_handle});
  // The new node has to be reached through the member: two nodes now stand at (0, 0), and a
  // look-up by position would give only one of them.
  CNode* other = locked->GetNode(0);
  ASSERT_NE(other, node);
  EXPECT_EQ(other->GetX(), 0);
  EXPECT_EQ(other->GetY(), 0);
  EXPECT_EQ(Handles(other, NODE_LIST_BEAMS), std::vector<int32_t>{locked->m_handle});
  EXPECT_EQ(open->GetNode(0), node);
}

// Joints and clipping

TEST_F(Node, JointsPairEachMemberWithItsSuccessorUsingTheFacingEdgeCodes) {
  // At the node: the east beam starts here, the north beam ends here.
  CTestMember* east = Member(KIND_BEAM, {0, 0}, {3, 0});
  CTestMember* north = Member(KIND_BEAM, {0, 3}, {0, 0});
  CNode* node = window->FindNodeAt(0, 0);
  node->UpdateJoints();
  // Sorted east (180) then north (270); pairs (east, north) and (north, east); beams trim once each way in pass 0.
  const std::vector<JointCall> eastCalls = {{north->m_handle, 3, 3, 0}, {north->m_handle, 1, 1, 0}};
  // East starts at the node and north ends there. As first of the pair (east, north) east gets own
  // code 3 against 3; as last of the pair (north, east) it gets 1 against 1. These are the
  // start-end and end-start rows of the facing edge code test below.
  ASSERT_EQ(east->joints.size(), eastCalls.size());
  for (size_t i = 0; i < eastCalls.size(); ++i) {
    EXPECT_EQ(east->joints[i].other, eastCalls[i].other);
    EXPECT_EQ(east->joints[i].ownCode, eastCalls[i].ownCode) << i;
    EXPECT_EQ(east->joints[i].otherCode, eastCalls[i].otherCode) << i;
    EXPECT_EQ(east->joints[i].pass, 0);
  }
  EXPECT_EQ(north->joints.size(), 2u);
}

TEST_F(Node, WallsTrimInTwoPassesAndAnUnmitredEndIsLeftOut) {
  CTestMember* a = Member(KIND_WALL, {0, 0}, {3, 0});
  CTestMember* b = Member(KIND_WALL, {0, 0}, {0, 3});
  CTestMember* c = Member(KIND_WALL, {0, 0}, {-3, 0});
  CNode* node = window->FindNodeAt(0, 0);
  node->UpdateJoints();
  // Three pairs around the node; each wall is in two of them and trims in two passes.
  for (CTestMember* wall : {a, b, c}) EXPECT_EQ(wall->joints.size(), 4u);

  // The recorded calls pile up over runs, so they are cleared before the second one is counted.
  for (CTestMember* wall : {a, b, c}) wall->joints.clear();
  // In angle order the pairs are (c, a), (a, b) and (b, c). Only the middle one is free of c, and
  // its two passes give a and b two calls each.
  c->SetOptionFlags(OPTION_LTRIM, true);  // its first node is this node
  node->UpdateJoints();
  EXPECT_TRUE(c->joints.empty());
  EXPECT_EQ(a->joints.size(), 2u);  // only the pair of a and b remains
  EXPECT_EQ(b->joints.size(), 2u);
}

TEST_F(Node, FacingEdgeCodesFollowWhichEndOfEachMemberIsAtTheNode) {
  CNode* node = window->CreateNode(0, 0);
  // These two members stay out of the object table and are linked to no node. The codes follow
  // from the node identifiers written into them below, where 99 stands for a far end elsewhere.
  CTestMember first(window.get(), KIND_BEAM, {0, 0}, {1, 0}, 0.3);
  CTestMember last(window.get(), KIND_BEAM, {0, 0}, {0, 1}, 0.3);
  struct Case {
    bool firstAtStart, lastAtStart;
    int32_t firstCode, lastCode;
  };
  // The first member of a pair gives 3 when it starts at the node and 1 when it ends there; for
  // the last member it is the other way round, 1 at its start and 3 at its end. The four rows
  // cover each combination.
  const Case cases[] = {{true, true, 3, 1}, {true, false, 3, 3}, {false, false, 1, 3}, {false, true, 1, 1}};
  for (const Case& c : cases) {
    first.m_nodeIds =
        c.firstAtStart ? std::vector<int32_t>{node->GetId(), 99} : std::vector<int32_t>{99, node->GetId()};
    last.m_nodeIds = c.lastAtStart ? std::vector<int32_t>{node->GetId(), 99} : std::vector<int32_t>{99, node->GetId()};
    int32_t f = 0, l = 0;
    node->GetFacingEdgeCodes(&first, &last, &f, &l);
    EXPECT_EQ(f, c.firstCode);
    EXPECT_EQ(l, c.lastCode);
  }
}

TEST_F(Node, AMemberIsClippedAtTheColumnOutline) {
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {4, 0});
  Column({0, 0}, 0.2);
  CNode* node = window->FindNodeAt(0, 0);
  node->ClipMembersAtColumns();
  // Both sides of the band (0.15 either side of the axis) now start at the column's face x = 0.2.
  for (int32_t tag : {1, 3}) {
    const Segment2D side = beam->Side(tag);
    // The lesser and greater x are compared, so the test does not depend on which end of the side
    // comes first. The far end must still be at 4, as only the end at the column is cut.
    EXPECT_NEAR(std::min(side.p1.x, side.p2.x), 0.2, 1e-7) << tag;
    EXPECT_NEAR(std::max(side.p1.x, side.p2.x), 4.0, 1e-7) << tag;
    EXPECT_NEAR(std::fabs(side.p1.y), 0.15, 1e-7) << tag;
  }
}

TEST_F(Node, AColumnOnALayerThatIsOffClipsNothing) {
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {4, 0});
  CTestColumn* column = Column({0, 0}, 0.2);
  CLayer* off = window->m_layers.AddLayer("Kapali");
  // The column stays in the node's list, and only its layer is switched off. The side must then
  // still start at 0, where the test above finds it cut back to 0.2.
  off->m_on = 0;
  column->m_layer = off->m_id;
  window->FindNodeAt(0, 0)->ClipMembersAtColumns();
  EXPECT_NEAR(std::min(beam->Side(1).p1.x, beam->Side(1).p2.x), 0.0, 1e-7);
}

TEST_F(Node, UnmitredMembersAtAColumnCutTheirCrossingSideEdges) {
  // Two walls from the node, east and north-east, both unmitred here; a small column leaves their sides crossing.
  CTestMember* east = Member(KIND_WALL, {0, 0}, {4, 0}, 1.0);
  CTestMember* diagonal = Member(KIND_WALL, {0, 0}, {4, 4}, 1.0);
  east->SetOptionFlags(OPTION_LTRIM, true);
  diagonal->SetOptionFlags(OPTION_LTRIM, true);
  // The column reaches only 0.05 from the node, while the sides of both walls run 0.5 from their
  // axes and pass it by. Whatever shortens the sides here is therefore their crossing and not the
  // column's outline.
  Column({0, 0}, 0.05);
  CNode* node = window->FindNodeAt(0, 0);
  node->ClipMembersAtColumns();
  // Both start here: the facing codes are 3 (east) and 1 (diagonal); east's side 3 lies at y = -0.5 and does not
  // meet the diagonal's side 1, but east's side 1 (y = 0.5) crosses the diagonal's side 3.
  const Segment2D eastLeft = east->Side(1);
  const Segment2D diagonalRight = diagonal->Side(3);
  // East's left side y = 0.5 meets the diagonal's right side, the line y = x - 0.5 * sqrt(2), at x = 0.5 + 0.7071.
  const double x = 0.5 + 0.5 * std::sqrt(2.0);
  // The crossing is at x = 1.2071. Uncut, east's left side would start at x = 0 and the diagonal's
  // right side at about 0.354, so both must have been shortened to the common point.
  EXPECT_NEAR(std::min(eastLeft.p1.x, eastLeft.p2.x), x, 1e-6);
  EXPECT_NEAR(std::min(diagonalRight.p1.x, diagonalRight.p2.x), x, 1e-6);
}

TEST_F(Node, APanelCutsThePlainBeamsRunningIntoIt) {
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {0, 4}, 0.3);
  // CTestMember leaves its subtype at 0, so it is set here to mark the member as a plain beam. The
  // panel below has the same kind and differs in its subtype alone.
  beam->subtype = KIND_BEAM;
  // The panel runs through the beam's node.
  auto* panel = new CTestMember(window.get(), KIND_BEAM, {-2, 0}, {2, 0}, 0.4);
  panel->subtype = KIND_PANEL;
  // The table takes ownership, but the panel's own ends at x = -2 and x = 2 get no nodes. Attach
  // below is its only tie to the beam's node.
  window->m_objects->Add(panel);
  CNode* node = window->FindNodeAt(0, 0);
  node->Attach(panel);
  node->ClipMembersAtColumns();
  // The panel's band reaches 0.2 above its axis; the beam's sides now start there.
  EXPECT_NEAR(std::min(beam->Side(1).p1.y, beam->Side(1).p2.y), 0.2, 1e-7);
  EXPECT_NEAR(std::min(beam->Side(3).p1.y, beam->Side(3).p2.y), 0.2, 1e-7);
}

// Axes

TEST_F(Node, UpdateFromAxesMovesToTheCrossingAndForgetsAMissingAxis) {
  CTestAxis* horizontal = AddConnected(*window, new CTestAxis(window.get(), {-5, 1}, {5, 1}), 0);
  CTestAxis* vertical = AddConnected(*window, new CTestAxis(window.get(), {2, -5}, {2, 5}), 0);
  CTestAxis* parallel = AddConnected(*window, new CTestAxis(window.get(), {-5, 3}, {5, 3}), 0);
  CNode crossing(window.get(), 0, 0, horizontal, vertical);
  crossing.UpdateFromAxes();
  EXPECT_NEAR(crossing.GetX(), 2, kNodeEps);
  EXPECT_NEAR(crossing.GetY(), 1, kNodeEps);

  // The lines y = 1 and y = 3 have no crossing, so the node must keep the position it was made
  // with.
  CNode apart(window.get(), 7, 7, horizontal, parallel);
  apart.UpdateFromAxes();
  EXPECT_EQ(apart.GetX(), 7);

  delete static_cast<CDrawObject*>(window->m_objects->Remove(vertical->m_handle));
  // The node is moved off the old crossing first, so that staying at 9 shows that nothing was
  // computed. The handle of the missing axis becomes 0 and that of the remaining one is kept.
  crossing.SetPosition(9, 9);
  crossing.UpdateFromAxes();
  EXPECT_EQ(crossing.GetAxisB(), 0);
  EXPECT_EQ(crossing.GetAxisA(), horizontal->m_handle);
  EXPECT_EQ(crossing.GetX(), 9);
}

// Drawing

TEST_F(Node, TheMarkerIsASquareOfTheMarkerSizeDoubledWhenSelected) {
  Member(KIND_BEAM, {1, 1}, {4, 1});
  CNode* node = window->FindNodeAt(1, 1);
  node->Draw();
  ASSERT_EQ(window->m_device.polylines.size(), 1u);
  // (1, 1) is device (100, 300); half size 3.
  const std::vector<std::pair<LONG, LONG>> expected = {{97, 297}, {103, 297}, {103, 303}, {97, 303}, {97, 297}};
  const std::vector<POINT>& square = window->m_device.polylines[0];
  ASSERT_EQ(square.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(square[i].x, expected[i].first);
    EXPECT_EQ(square[i].y, expected[i].second);
  }
  EXPECT_EQ(window->m_device.polylineColors[0], 1);  // the drafting settings' node colour

  window->m_device.polylines.clear();
  window->m_device.polylineColors.clear();
  // Select draws by itself: first the small square in the background colour 7 to wipe it out, then
  // the large one in the highlight colour 250. The half size goes from 3 to 6, so the left edge
  // moves from 97 to 94.
  node->Select();
  ASSERT_EQ(window->m_device.polylines.size(), 2u);  // erased small, drawn large
  EXPECT_EQ(window->m_device.polylineColors[0], 7);
  EXPECT_EQ(window->m_device.polylineColors[1], 250);
  EXPECT_EQ(window->m_device.polylines[1][0].x, 94);
  EXPECT_TRUE(node->HasFlags(NODE_SELECTED));
}

TEST_F(Node, NothingIsDrawnForAnInactiveNodeWhilePrintingOrWithoutAShownMember) {
  // Each step below sets one condition that hides the marker and puts the one before it back, so
  // each Draw is tested for its own reason. One polyline from any of them would fail the single
  // check at the end.
  CTestMember* beam = Member(KIND_BEAM, {1, 1}, {4, 1});
  CNode* node = window->FindNodeAt(1, 1);
  window->m_printing = true;
  node->Draw();
  window->m_printing = false;
  window->m_hiddenKind = KIND_BEAM;
  node->Draw();
  window->m_hiddenKind = -1;
  // Despite the field's name, 0 is the value that keeps the member from counting as shown, and
  // WORKING_MODE_BOTH is the one it is put back to.
  beam->m_notAllowedWorkingMode = 0;
  node->Draw();
  beam->m_notAllowedWorkingMode = WORKING_MODE_BOTH;
  node->SetFlags(NODE_ACTIVE, false);
  node->Draw();
  EXPECT_TRUE(window->m_device.polylines.empty());
  // An inactive node answers FAR_VALUE even for its own position, which keeps it from being the
  // nearest one in a search. Active again, it measures the 3-4-5 triangle from (1, 1) to (4, 5).
  EXPECT_EQ(node->DistanceTo(1, 1), FAR_VALUE);
  node->SetFlags(NODE_ACTIVE, true);
  EXPECT_NEAR(node->DistanceTo(4, 5), 5, kNodeEps);
}

TEST_F(Node, AMarkerOutsideTheClientAreaIsNotDrawn) {
  Member(KIND_BEAM, {-1, 1}, {4, 1});
  // The node at (-1, 1) falls on device x = -100, left of the client area that starts at 0. Its
  // beam does cross the area, but that does not bring the marker back.
  window->FindNodeAt(-1, 1)->Draw();
  EXPECT_TRUE(window->m_device.polylines.empty());
}

// Stored form

class NodeRecord : public Node {
 protected:
  // Gives the bytes of one node record without the file header, so offset 0 is the first field.
  // The inner block closes the file before it is read back.
  Bytes Write(const CNode& node) {
    const std::string path = ProgramPath("node.bin");
    {
      CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
      node.Write(file);
      file.Close();
    }
    Bytes bytes = orv::testing::FileBytes(path);
    bytes.erase(bytes.begin());  // the empty header's NUL
    return bytes;
  }
  // Puts the header byte back in front of the record and reads it as a file, so a test can cut or
  // change the bytes in between. The caller owns the node, which is null when the record is
  // refused; `sound` tells separately whether the file noted a failed read.
  std::unique_ptr<CNode> Read(const Bytes& record, bool* sound) {
    const std::string path = ProgramPath("node.bin");
    Bytes bytes{0};
    bytes.insert(bytes.end(), record.begin(), record.end());
    orv::testing::WriteFileBytes(path, bytes);
    CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
    std::unique_ptr<CNode> node(CNode::Read(file, window.get()));
    *sound = !file.HasReadFailed();
    return node;
  }
};

// Copied with memcpy because a byte vector gives no alignment for an int32_t. The offset is not
// checked against the size, so the caller has to know that four bytes are there.
int32_t IntAt(const Bytes& bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

double DoubleAt(const Bytes& bytes, size_t offset) {
  double value;
  std::memcpy(&value, bytes.data() + offset, 8);
  return value;
}

TEST_F(NodeRecord, TheRecordIsAxesPositionIdFlagsThenTheSixListsAndRoundTrips) {
  CTestMember* beam = Member(KIND_BEAM, {1.5, -2}, {4, 1});
  CTestColumn* column = Column({1.5, -2}, 0.2);
  CNode* node = beam->GetNode(0);
  // No axes with these handles exist in the window. The record must carry the bare numbers without
  // looking them up.
  node->SetDefiningAxes(11, 12);
  node->SetFlags(NODE_SELECTED, true);
  node->SavePosition();  // not stored

  const Bytes bytes = Write(*node);
  // The fixed part takes 32 bytes, the six list counts 24 and the two handles 8, so 64 in all.
  // Each count is followed at once by its handles, which is why the beams' count moves from offset
  // 40 to 44 once the column's handle is there.
  ASSERT_EQ(bytes.size(), 4u + 4 + 8 + 8 + 4 + 4 + 6 * 4 + 2 * 4);
  EXPECT_EQ(IntAt(bytes, 0), 11);
  EXPECT_EQ(IntAt(bytes, 4), 12);
  EXPECT_EQ(DoubleAt(bytes, 8), 1.5);
  EXPECT_EQ(DoubleAt(bytes, 16), -2.0);
  EXPECT_EQ(IntAt(bytes, 24), node->GetId());
  EXPECT_EQ(IntAt(bytes, 28), NODE_ACTIVE | NODE_SELECTED);
  EXPECT_EQ(IntAt(bytes, 32), 0);  // walls
  EXPECT_EQ(IntAt(bytes, 36), 1);  // columns
  EXPECT_EQ(IntAt(bytes, 40), column->m_handle);
  EXPECT_EQ(IntAt(bytes, 44), 1);  // beams
  EXPECT_EQ(IntAt(bytes, 48), beam->m_handle);
  EXPECT_EQ(IntAt(bytes, 52), 0);
  EXPECT_EQ(IntAt(bytes, 56), 0);
  EXPECT_EQ(IntAt(bytes, 60), 0);

  bool sound = false;
  std::unique_ptr<CNode> back = Read(bytes, &sound);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(sound);
  EXPECT_EQ(back->GetId(), node->GetId());
  EXPECT_EQ(back->GetAxisA(), 11);
  EXPECT_EQ(back->GetAxisB(), 12);
  EXPECT_EQ(back->GetFlags(), node->GetFlags());
  EXPECT_EQ(back->GetSavedPosition(), nullptr);
  EXPECT_EQ(Handles(back.get(), NODE_LIST_COLUMNS), std::vector<int32_t>{column->m_handle});
  EXPECT_EQ(Handles(back.get(), NODE_LIST_BEAMS), std::vector<int32_t>{beam->m_handle});
  EXPECT_EQ(Write(*back), bytes);
}

TEST_F(NodeRecord, ACutOrLyingRecordIsRefused) {
  CNode node(window.get(), 1, 2);
  const Bytes bytes = Write(node);
  // Without members the record has 56 bytes. The cuts fall inside the first axis handle, inside y
  // (bytes 16 to 23) and one byte before the end, inside the last list count.
  for (size_t cut : {size_t{3}, size_t{20}, bytes.size() - 1}) {
    bool sound = true;
    EXPECT_EQ(Read(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)), &sound), nullptr) << cut;
    EXPECT_FALSE(sound);
  }
  Bytes lying = bytes;
  // The 255 handles would need 1020 bytes, and only 20 follow this count.
  lying[32] = 0xFF;  // list 0 claims 255 handles
  bool sound = true;
  EXPECT_EQ(Read(lying, &sound), nullptr);
  EXPECT_FALSE(sound);
}

TEST_F(NodeRecord, ANegativeIdentifierIsRefused) {
  CNode node(window.get(), 1, 2);
  // Neither SetId nor Write objects to the number; the refusal comes when the record is read.
  node.SetId(-4);
  bool sound = true;
  EXPECT_EQ(Read(Write(node), &sound), nullptr);
  EXPECT_FALSE(sound);
}

// A node beyond the reach of the objects' numbers would be met by the analysis and every drawing: it is refused as
// an object's record is, and one at the reach itself still loads.
TEST_F(NodeRecord, APositionNoDrawingCouldShowIsRefused) {
  CNode node(window.get(), 1, 2);
  const Bytes bytes = Write(node);
  // Offset 8 is x and offset 16 is y, as in the layout test above. The reach itself still counts
  // as sound, while half a unit past ten million does not.
  const struct {
    const char* name;
    size_t offset;
    double value;
    bool sound;
  } cases[] = {
      {"x not a number", 8, NAN, false},         {"y infinite", 16, INFINITY, false},
      {"x at -1e300", 8, -1e300, false},         {"y just beyond the reach", 16, 10000000.5, false},
      {"x at the reach", 8, STORED_NUMBER_REACH, true}, {"y at minus the reach", 16, -STORED_NUMBER_REACH, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes hostile = bytes;
    std::memcpy(hostile.data() + c.offset, &c.value, 8);
    bool sound = !c.sound;
    std::unique_ptr<CNode> back = Read(hostile, &sound);
    EXPECT_EQ(c.sound, sound);
    EXPECT_EQ(c.sound, back != nullptr);
    // An accepted value must also come out unchanged when written again, so a position exactly at
    // the reach is not altered on the way.
    if (back) {
      EXPECT_EQ(Write(*back), hostile);
    }
  }
  // A node moved beyond the reach is written at it, so that the file it is saved in opens again.
  node.SetPosition(-1e300, 2);
  bool sound = false;
  std::unique_ptr<CNode> back = Read(Write(node), &sound);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(-STORED_NUMBER_REACH, back->GetX());
}

TEST_F(NodeRecord, TheTableWritesItsCountAndNodesAndReadsThemIntoAnotherWindow) {
  Member(KIND_BEAM, {0, 0}, {4, 0});
  Member(KIND_WALL, {4, 0}, {4, 3});
  const std::string path = ProgramPath("nodes.bin");
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    window->m_nodes->Write(file);
    file.Close();
  }
  ModelTestWindow other;
  {
    CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
    ASSERT_TRUE(other.m_nodes->Read(file, &other));
    EXPECT_FALSE(file.HasReadFailed());
    // Nothing may be left over: the reader has to take exactly the bytes that the writer put down.
    EXPECT_EQ(file.GetRemaining(), 0);
  }
  ASSERT_EQ(other.m_nodes->GetCount(), 3);
  CNode* corner = other.m_nodes->FindAt(4, 0);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->GetWindow(), &other);
  EXPECT_EQ(corner->GetId(), window->FindNodeAt(4, 0)->GetId());
  // The other window holds no objects at all, so these counts come from the stored handles alone.
  EXPECT_EQ(corner->GetMemberCount(NODE_LIST_BEAMS), 1);
  EXPECT_EQ(corner->GetMemberCount(NODE_LIST_WALLS), 1);

  // A count that the rest of the file cannot hold is refused before anything is made.
  Bytes bytes = orv::testing::FileBytes(path);
  // Byte 0 is the header, so byte 1 is the low byte of the count, which goes from 3 to 64. At 56
  // bytes or more a node that needs at least 3584 bytes, and the file has 189.
  bytes[1] = 0x40;
  orv::testing::WriteFileBytes(path, bytes);
  ModelTestWindow third;
  CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
  EXPECT_FALSE(third.m_nodes->Read(file, &third));
  EXPECT_TRUE(file.HasReadFailed());
  EXPECT_EQ(third.m_nodes->GetCount(), 0);
}

TEST_F(NodeRecord, TwoNodesOfOneIdentifierInATableRecordAreRefused) {
  CNode first(window.get(), 1, 2);
  CNode second(window.get(), 5, 6);
  first.SetId(7);
  second.SetId(7);
  const std::string path = ProgramPath("twin-nodes.bin");
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    // The table's form written by hand: the count, then the nodes one after the other. This puts
    // the same identifier into the file twice.
    file.WriteInt(2);
    first.Write(file);
    second.Write(file);
    file.Close();
  }
  ModelTestWindow other;
  CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
  EXPECT_FALSE(other.m_nodes->Read(file, &other));
  EXPECT_TRUE(file.HasReadFailed());
  // Both stay with the table, which deletes them with the window; the sanitizer reports a leak otherwise.
  EXPECT_EQ(other.m_nodes->GetCount(), 2);
}

TEST_F(Node, ACloneCopiesEverythingIntoItsOwnLists) {
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {4, 0});
  CNode* node = beam->GetNode(0);
  node->SavePosition();
  std::unique_ptr<CNode> copy(node->Clone());
  EXPECT_EQ(copy->GetId(), node->GetId());
  ASSERT_NE(copy->GetSavedPosition(), nullptr);
  EXPECT_NE(copy->GetMemberList(2), node->GetMemberList(2));
  EXPECT_EQ(Handles(copy.get(), NODE_LIST_BEAMS), Handles(node, NODE_LIST_BEAMS));
  // Taking the beam off the original must leave the copy's list as it was, which it would not if
  // the two shared their entries.
  node->Detach(beam);
  EXPECT_EQ(copy->GetMemberCount(NODE_LIST_BEAMS), 1);
}

// The node table's services

TEST_F(Node, MergingNodesAtOnePointLeavesOneNodeThatTheMembersName) {
  CTestMember* a = Member(KIND_BEAM, {0, 0}, {3, 0});
  // A second node at the same point, made directly, holding another beam.
  CNode* second = window->CreateNode(0, 0);
  auto* b = new CTestMember(window.get(), KIND_BEAM, {0, 0}, {0, 3}, 0.3);
  window->m_objects->Add(b);
  b->AddNode(second, true);
  b->AddNode(window->FindOrCreateNode(0, 3), true);
  // Noted before the merge, which does away with the second node; its pointer must not be used
  // afterwards.
  const int32_t secondId = second->GetId();

  CNode* first = a->GetNode(0);
  EXPECT_EQ(window->m_nodes->MergeAt(first), 1);
  EXPECT_EQ(window->FindNode(secondId), nullptr);
  EXPECT_EQ(b->GetNode(0), first);
  EXPECT_EQ(Handles(first, NODE_LIST_BEAMS).size(), 2u);
}

TEST_F(Node, PurgeDeletesTheNodesThatNoObjectUses) {
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {3, 0});
  window->CreateNode(9, 9);
  EXPECT_EQ(window->m_nodes->GetCount(), 3);
  // Only the stray node at (9, 9) goes at first, since the beam holds its two end nodes. Once the
  // beam is deleted, those two go as well.
  EXPECT_EQ(window->m_nodes->PurgeUnused(), 1);
  delete static_cast<CDrawObject*>(window->m_objects->Remove(beam->m_handle));
  EXPECT_EQ(window->m_nodes->PurgeUnused(), 2);
  EXPECT_EQ(window->m_nodes->GetCount(), 0);
}

TEST_F(Node, FindNearTakesTheNearestActiveNodeWithinTheTolerance) {
  CNode* a = window->CreateNode(0, 0);
  CNode* b = window->CreateNode(0.05, 0);
  // Seen from x = 0.04, node a is 0.04 away and b only 0.01, both within 0.1. With b inactive the
  // farther a is the answer.
  EXPECT_EQ(window->m_nodes->FindNear(0.04, 0, 0.1), b);
  b->SetFlags(NODE_ACTIVE, false);
  EXPECT_EQ(window->m_nodes->FindNear(0.04, 0, 0.1), a);
  EXPECT_EQ(window->m_nodes->FindNear(1, 1, 0.1), nullptr);
}

TEST(ObjectTable, KeysObjectsByHandleAndDeletesWhatItStillHoldsWhenItGoes) {
  ModelTestWindow window;
  auto* member = new CTestMember(&window, KIND_BEAM, {0, 0}, {1, 0}, 0.3);
  window.m_objects->Add(member);
  EXPECT_EQ(window.m_objects->FindObject(member->m_handle), member);
  EXPECT_EQ(window.m_objects->FindObject(0), nullptr);
  // The bucket count decides the order in which a table is walked: the node table's own tests rely
  // on identifier 1500 falling into bucket 500.
  EXPECT_EQ(window.m_objects->GetBucketCount(), 1000);
  EXPECT_EQ(window.m_nodes->GetBucketCount(), 1000);
  // The window's destructor drops the tables; the sanitizer would report the member if it stayed.
}

TEST_F(NodeRecord, AnObjectListReadIntoTheObjectTableRefusesANegativeHandleAndTheTableStillOwnsTheObject) {
  ModelTestWindow& w = *window;
  // The reader, the services and the factory must be in place before the list is read. The
  // services turn the cast window pointer handed to ReadObjectList back into the model's window.
  RegisterObjectReader(KIND_COLUMN, orv::testing::CTestObject::Read);
  SetModelServices(&g_windowsSeen);
  InstallObjectFactory();
  const std::string path = ProgramPath("objects.bin");
  {
    orv::testing::CTestObject object(&w, KIND_COLUMN, 1);
    object.m_handle = -5;
    CLinkedList* list = CLinkedList::Create();
    list->Append(&object);
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    WriteObjectList(nullptr, list, file, false);
    file.Close();
    // The object is a local of this block, so the list lets go of it before being freed and the
    // block's end destroys it.
    list->RemoveAll();
    list->Free();
  }
  CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
  EXPECT_FALSE(ReadObjectList(w.m_objects.get(), nullptr, file, reinterpret_cast<CDrawingWnd*>(&w), false));
  EXPECT_TRUE(file.HasReadFailed());
  // The object went into the table under no handle; the table deletes it with the window.
  EXPECT_EQ(w.m_objects->GetCount(), 1);
  // Readers and services are shared by the whole test program and have to be taken back for the
  // tests that follow. The checks above are EXPECTs, which do not leave the test early, so these
  // lines are reached even when one fails.
  ClearObjectReaders();
  SetModelServices(nullptr);
}

TEST_F(NodeRecord, AnObjectListRefusesAHandleAtTheLimitAndNumbersNoDrawingCouldShow) {
  ModelTestWindow& w = *window;
  RegisterObjectReader(KIND_COLUMN, orv::testing::CTestObject::Read);
  SetModelServices(&g_windowsSeen);
  InstallObjectFactory();
  // Each row spoils one value and keeps the others sound, so a refusal can be put down to that
  // value. A handle equal to OBJECT_HANDLE_LIMIT is already too large.
  const struct {
    const char* name;
    int32_t handle;
    double x;
    double elevation;
  } cases[] = {
      {"handle at its end", INT32_MAX, 1, 0},        {"handle at the limit", OBJECT_HANDLE_LIMIT, 1, 0},
      {"point not a number", 3, NAN, 0},             {"point beyond the limits' reach", 3, -1e300, 0},
      {"elevation infinite", 3, 1, INFINITY},        {"point just beyond the reach", 3, 10000000.5, 0},
  };
  const std::string path = ProgramPath("hostile-objects.bin");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      orv::testing::CTestObject object(&w, KIND_COLUMN, 1);
      object.m_handle = c.handle;
      object.SetNodeXY(0, c.x, 2);
      object.m_elevation = c.elevation;
      CLinkedList* list = CLinkedList::Create();
      list->Append(&object);
      // Written unbounded, as a damaged file would hold it.
      CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
      // The stored form of a list of one: the count, the object's kind, then the object's own
      // record.
      file.WriteInt(1);
      file.WriteInt(KIND_COLUMN);
      object.Write(&file, nullptr);
      file.Close();
      list->RemoveAll();
      list->Free();
    }
    CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
    CLinkedList* read = CLinkedList::Create();
    // With no object table given, the object goes into the plain list, so this test has to delete
    // it where the table would otherwise do so.
    EXPECT_FALSE(ReadObjectList(nullptr, read, file, reinterpret_cast<CDrawingWnd*>(&w), false));
    EXPECT_TRUE(file.HasReadFailed());
    // The object read so far stays with the caller, who refuses the file and deletes it.
    while (read->GetCount() > 0) delete static_cast<CDrawObject*>(read->RemoveHead());
    read->Free();
  }
  ClearObjectReaders();
  SetModelServices(nullptr);
}

TEST_F(NodeRecord, AnObjectListReadIntoTheObjectTableRefusesTwoObjectsOfOneHandle) {
  ModelTestWindow& w = *window;
  RegisterObjectReader(KIND_COLUMN, orv::testing::CTestObject::Read);
  SetModelServices(&g_windowsSeen);
  InstallObjectFactory();
  const std::string path = ProgramPath("twin-objects.bin");
  {
    orv::testing::CTestObject a(&w, KIND_COLUMN, 1);
    orv::testing::CTestObject b(&w, KIND_COLUMN, 2);
    a.m_handle = 12;
    b.m_handle = 12;
    CLinkedList* list = CLinkedList::Create();
    list->Append(&a);
    list->Append(&b);
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    WriteObjectList(nullptr, list, file, false);
    file.Close();
    list->RemoveAll();
    list->Free();
  }
  CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
  EXPECT_FALSE(ReadObjectList(w.m_objects.get(), nullptr, file, reinterpret_cast<CDrawingWnd*>(&w), false));
  EXPECT_TRUE(file.HasReadFailed());
  // The second object is kept in the table beside the first although the read fails. Both are then
  // deleted with the window, and the caller has nothing to clean up.
  EXPECT_EQ(w.m_objects->GetCount(), 2);
  ClearObjectReaders();
  SetModelServices(nullptr);
}

}  // namespace
