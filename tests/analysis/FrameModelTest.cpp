// The frame model built from column storeys: node roles, joint offsets, member sections and lengths, and the equation
// numbers of both numbering modes with the band width they give, all against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/frame/FrameModel.h"
#include "model/DesignSettings.h"
#include "model/Node.h"
#include "structure/Column.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Dofs {
  int32_t ux, uy, uz, rx, ry, rz;
};

class FrameModelTest : public orv::testing::StructureTest {
 protected:
  // A rectangular column x wide and y deep about the plan node at (px, py), its node dx left of the left face and
  // dy below the upper face, turned by the angle.
  CColumn* Column(double px, double py, double x, double y, double dx, double dy, double angle = 0) {
    auto* column = new CColumn(window_.get());
    column->AddNodePoints(3);
    for (int32_t i = 0; i < 4; ++i) column->SetNodeXY(i, px, py);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = dx;
    column->m_deltaY = dy;
    column->SetPlanAngle(angle);
    column->UpdatePoints();
    column->AssignHandle();
    columns_.emplace_back(column);
    return column;
  }
  CNode* Node(double x, double y) {
    nodes_.push_back(std::make_unique<CNode>(window_.get(), x, y));
    return nodes_.back().get();
  }
  // One storey of columns of 30 × 60 centred on their nodes along the x axis.
  void AddColumnStorey(CFrameModel& model, double elevation, int32_t number, const std::vector<double>& xs) {
    model.SetCurrentStorey(elevation, 3, number);
    for (double x : xs) model.AddColumn(Node(x, 0), Column(x, 0, 0.3, 0.6, 0.15, 0.3));
  }
  static void ExpectDofs(const CFrameModel& model, int32_t node, Dofs expected) {
    const int32_t* d = model.GetDofs(node).dof;
    EXPECT_EQ(expected.ux, d[DOF_UX]) << node;
    EXPECT_EQ(expected.uy, d[DOF_UY]) << node;
    EXPECT_EQ(expected.uz, d[DOF_UZ]) << node;
    EXPECT_EQ(expected.rx, d[DOF_RX]) << node;
    EXPECT_EQ(expected.ry, d[DOF_RY]) << node;
    EXPECT_EQ(expected.rz, d[DOF_RZ]) << node;
  }
  static void Number(CFrameModel& model) {
    model.IndexNodes();
    model.NumberDofs();
  }

  std::vector<std::unique_ptr<CColumn>> columns_;
  std::vector<std::unique_ptr<CNode>> nodes_;
};

}  // namespace

TEST_F(FrameModelTest, AOneBayStoreysColumnsStandOnSupportsAndCarryTheirCentroidsAsOffsets) {
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  // 30 × 60 with the node 0.10 from the left face and 0.20 below the upper face: the centroid lies at (+0.05, −0.10)
  // from the node.
  CColumn* a = Column(0, 0, 0.3, 0.6, 0.10, 0.20);
  CColumn* b = Column(5, 0, 0.3, 0.6, 0.10, 0.20);
  model.AddColumn(Node(0, 0), a);
  model.AddColumn(Node(5, 0), b);

  const auto& nodes = model.GetNodes();
  ASSERT_EQ(4u, nodes.size());
  struct Expected {
    double x, z;
    int32_t role;
  } expected[] = {{0, 3, FRAME_NODE_TOP}, {0, 0, FRAME_NODE_FREE}, {5, 3, FRAME_NODE_TOP}, {5, 0, FRAME_NODE_FREE}};
  for (size_t i = 0; i < 4; ++i) {
    const FrameNode& n = *nodes[i];
    EXPECT_EQ(static_cast<int32_t>(i), n.id);
    EXPECT_DOUBLE_EQ(expected[i].x, n.x) << i;
    EXPECT_DOUBLE_EQ(0, n.y) << i;
    EXPECT_DOUBLE_EQ(expected[i].z, n.z) << i;
    EXPECT_EQ(expected[i].role, n.role) << i;
    EXPECT_EQ(1, n.storey) << i;
    EXPECT_NEAR(0.05, n.dx, 1e-12) << i;
    EXPECT_NEAR(-0.10, n.dy, 1e-12) << i;
    EXPECT_EQ(0, n.ownHorizontal) << i;
  }

  const auto& members = model.GetMembers();
  ASSERT_EQ(2u, members.size());
  for (size_t i = 0; i < 2; ++i) {
    const FrameMember& m = *members[i];
    EXPECT_EQ(static_cast<int32_t>(i) + 1, m.id);
    EXPECT_EQ((i ? b : a)->GetHandle(), m.key);
    EXPECT_EQ(i ? b : a, m.object);
    EXPECT_EQ(FRAME_MEMBER_VERTICAL, m.type);
    EXPECT_EQ(FRAME_CODE_ORDINARY, m.code);
    EXPECT_EQ(static_cast<int32_t>(2 * i + 1), m.startNode);
    EXPECT_EQ(static_cast<int32_t>(2 * i), m.endNode);
    EXPECT_NEAR(5.0 * static_cast<double>(i) + 0.05, m.startDx, 1e-12);
    EXPECT_NEAR(-0.10, m.startDy, 1e-12);
    EXPECT_EQ(0, m.endDx);
    EXPECT_EQ(0, m.endDy);
    EXPECT_DOUBLE_EQ(3, m.length);
    EXPECT_NEAR(1, m.cosine, 1e-12);
    EXPECT_NEAR(0, m.sine, 1e-12);
    EXPECT_EQ(1, m.holdsEndI);
    EXPECT_EQ(1, m.holdsEndJ);
  }

  // Full numbering: the floor's ux, uy, rz first, then rx, ry, uz of each floor node; the supports have none.
  Number(model);
  ExpectDofs(model, 0, {1, 2, 6, 4, 5, 3});
  ExpectDofs(model, 1, {0, 0, 0, 0, 0, 0});
  ExpectDofs(model, 2, {1, 2, 9, 7, 8, 3});
  ExpectDofs(model, 3, {0, 0, 0, 0, 0, 0});
  EXPECT_EQ(9, model.GetEquationCount());
  EXPECT_EQ(2, model.GetSlotCount());
  EXPECT_EQ(4, model.GetSlot(1).allCount);
  EXPECT_EQ(2, model.GetSlot(1).freeCount);
  EXPECT_EQ(0, model.GetSlot(1).smallestId);
  EXPECT_EQ(3, model.GetSlot(1).largestId);

  // Condensation numbering: the node freedoms first, the floor's last.
  CFrameModel condensed(1);
  condensed.SetCurrentStorey(0, 3, 1);
  condensed.AddColumn(nodes_[0].get(), a);
  condensed.AddColumn(nodes_[1].get(), b);
  Number(condensed);
  ExpectDofs(condensed, 0, {7, 8, 3, 1, 2, 9});
  ExpectDofs(condensed, 2, {7, 8, 6, 4, 5, 9});
  ExpectDofs(condensed, 1, {0, 0, 0, 0, 0, 0});
  EXPECT_EQ(9, condensed.GetEquationCount());
}

TEST_F(FrameModelTest, TwoStoreysOfTwoBaysNumberStoreyByStoreyFromTheTopAndGiveTheirBandWidth) {
  for (BYTE mode : {BYTE{0}, BYTE{1}}) {
    CFrameModel model(mode);
    AddColumnStorey(model, 3, 2, {0, 5, 10});
    AddColumnStorey(model, 0, 1, {0, 5, 10});
    // The upper storey's bottoms (ids 1, 3, 5) are met again as the lower storey's tops.
    const auto& nodes = model.GetNodes();
    ASSERT_EQ(9u, nodes.size());
    for (int32_t id : {0, 2, 4}) EXPECT_EQ(2, nodes[static_cast<size_t>(id)]->storey) << id;
    for (int32_t id : {1, 3, 5}) {
      EXPECT_EQ(1, nodes[static_cast<size_t>(id)]->storey) << id;
      EXPECT_EQ(FRAME_NODE_TOP, nodes[static_cast<size_t>(id)]->role) << id;
    }
    for (int32_t id : {6, 7, 8}) EXPECT_EQ(FRAME_NODE_FREE, nodes[static_cast<size_t>(id)]->role) << id;
    EXPECT_EQ(6, model.GetMembers()[3]->startNode);
    EXPECT_EQ(1, model.GetMembers()[3]->endNode);
    Number(model);
    EXPECT_EQ(3, model.GetSlotCount());
    EXPECT_EQ(3, model.GetSlot(2).allBefore);
    EXPECT_EQ(0, model.GetSlot(2).freeBefore);
    EXPECT_EQ(1, model.GetSlot(2).smallestId);
    EXPECT_EQ(24, model.GetEquationCount());
    if (mode == 0) {
      // Slot 1 (upper storey): floor 1-3, nodes 4-6, 7-9, 10-12; slot 2: S = 2 + 3, floor 13-15, nodes 16-24.
      ExpectDofs(model, 0, {1, 2, 6, 4, 5, 3});
      ExpectDofs(model, 4, {1, 2, 12, 10, 11, 3});
      ExpectDofs(model, 1, {13, 14, 18, 16, 17, 15});
      ExpectDofs(model, 5, {13, 14, 24, 22, 23, 15});
      // The upper column at x = 10 spans 24 − 1.
      EXPECT_EQ(23, model.GetMemberBandWidth(*model.GetMembers()[2]));
      EXPECT_EQ(11, model.GetMemberBandWidth(*model.GetMembers()[5]));
    } else {
      // Nodes 1-9 above, 10-18 below; the floors of the six floor nodes' model: 3(6 + s) − 2 onwards.
      ExpectDofs(model, 0, {19, 20, 3, 1, 2, 21});
      ExpectDofs(model, 4, {19, 20, 9, 7, 8, 21});
      ExpectDofs(model, 1, {22, 23, 12, 10, 11, 24});
      ExpectDofs(model, 5, {22, 23, 18, 16, 17, 24});
      // The upper column at x = 0 spans 24 − 1.
      EXPECT_EQ(23, model.GetMemberBandWidth(*model.GetMembers()[0]));
    }
    EXPECT_EQ(24, model.ComputeHalfBandWidth());
    EXPECT_EQ(24, model.GetHalfBandWidth());
  }
}

TEST_F(FrameModelTest, AHorizontalMembersFloorFreedomsDoNotWidenTheBand) {
  CFrameModel model(0);
  AddColumnStorey(model, 0, 1, {0, 5});
  Number(model);
  FrameMember beam;
  beam.type = FRAME_MEMBER_HORIZONTAL;
  beam.startNode = 0;
  beam.endNode = 2;
  // Ends {·, ·, 6, 4, 5, ·} and {·, ·, 9, 7, 8, ·}.
  EXPECT_EQ(5, model.GetMemberBandWidth(beam));
  beam.type = FRAME_MEMBER_VERTICAL;
  EXPECT_EQ(8, model.GetMemberBandWidth(beam));
}

TEST_F(FrameModelTest, AFreeColumnTopGetsItsOwnPlanFreedomsLastAndOnlyInFullNumbering) {
  for (BYTE mode : {BYTE{0}, BYTE{1}}) {
    CFrameModel model(mode);
    model.SetCurrentStorey(0, 3, 1);
    CColumn* free = Column(5, 0, 0.3, 0.6, 0.15, 0.3);
    free->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
    model.AddColumn(Node(0, 0), Column(0, 0, 0.3, 0.6, 0.15, 0.3));
    model.AddColumn(Node(5, 0), free);
    EXPECT_EQ(0, model.GetNodes()[0]->ownHorizontal);
    EXPECT_EQ(1, model.GetNodes()[2]->ownHorizontal);
    Number(model);
    if (mode == 0) {
      ExpectDofs(model, 0, {1, 2, 6, 4, 5, 3});
      ExpectDofs(model, 2, {10, 11, 9, 7, 8, 12});
      EXPECT_EQ(12, model.GetEquationCount());
    } else {
      ExpectDofs(model, 2, {7, 8, 6, 4, 5, 9});
      EXPECT_EQ(9, model.GetEquationCount());
    }
  }
}

TEST_F(FrameModelTest, AColumnsSectionValuesAreItsOwnAboutItsPrincipalAxes) {
  const double b = 0.3, h = 0.6, area = b * h;
  for (BYTE torsion : {BYTE{1}, BYTE{0}}) {
    g_designSettings->m_column.m_torsion = torsion;
    CFrameModel model(0);
    model.SetCurrentStorey(0, 3, 1);
    // Turned by 30 degrees: the strong axis, about which b·h³/12 acts, lies along the column's own x at 30 degrees.
    model.AddColumn(Node(2, 1), Column(2, 1, b, h, b / 2, h / 2, 30));
    const FrameMember& m = *model.GetMembers()[0];
    EXPECT_NEAR(area, m.area, 1e-12);
    EXPECT_NEAR(b * h * h * h / 12, m.i1, 1e-12);
    EXPECT_NEAR(h * b * b * b / 12, m.i2, 1e-12);
    EXPECT_NEAR(std::cos(30 * kPi / 180), m.cosine, 1e-12);
    EXPECT_NEAR(std::sin(30 * kPi / 180), m.sine, 1e-12);
    EXPECT_NEAR(torsion ? 0.141 * area * area : 0.0, m.torsion, 1e-15);
    EXPECT_NEAR(2, m.startDx, 1e-12);
    EXPECT_NEAR(1, m.startDy, 1e-12);
  }
}

TEST_F(FrameModelTest, AWallLikeColumnLosesItsWeakAxisOnlyWithTheProjectSwitch) {
  const double b = 0.25, h = 2.5;  // ten times as long as thick: designed as a panel
  for (BYTE skip : {BYTE{0}, BYTE{1}}) {
    g_designSettings->m_project.m_skipPanelWeakAxis = skip;
    CFrameModel model(0);
    model.SetCurrentStorey(0, 3, 1);
    CColumn* wall = Column(0, 0, h, b, h / 2, b / 2);
    ASSERT_TRUE(wall->ActsAsPanel());
    model.AddColumn(Node(0, 0), wall);
    const FrameMember& m = *model.GetMembers()[0];
    EXPECT_NEAR(b * h * h * h / 12, m.i1, 1e-12);
    EXPECT_NEAR(skip ? 1e-6 : h * b * b * b / 12, m.i2, 1e-15);
  }
}

TEST_F(FrameModelTest, ANodeIsFoundByPositionAndAMemberByKey) {
  CFrameModel model(0);
  FrameNode* first = model.NewNode({1, 2, 3});
  FrameNode* second = model.NewNode({1, 2, 3});
  EXPECT_EQ(0, first->id);
  EXPECT_EQ(1, second->id);
  EXPECT_EQ(-10000, first->storey);
  EXPECT_EQ(1, first->dx);
  EXPECT_EQ(2, first->dy);
  EXPECT_EQ(first, model.FindNode({1, 2, 3 + 1e-12}));
  EXPECT_EQ(nullptr, model.FindNode({1, 2, 3.01}));
  EXPECT_EQ(first, model.FindOrNewNode({1, 2, 3}));
  FrameMember* member = model.FindOrNewMember(77);
  EXPECT_EQ(1, member->id);
  EXPECT_EQ(-55, member->startNode);
  EXPECT_EQ(FRAME_MEMBER_UNSET, member->type);
  EXPECT_EQ(-1234567890.0, member->area);
  EXPECT_EQ(member, model.FindOrNewMember(77));
  EXPECT_EQ(2, model.FindOrNewMember(78)->id);
}
