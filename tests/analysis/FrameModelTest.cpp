// The frame model built from column storeys: node roles, joint offsets, member sections and lengths, and the equation
// numbers of both numbering modes with the band width they give, all against values worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "analysis/UpperBandSolver.h"
#include "analysis/frame/FrameModel.h"
#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Runs.h"
#include "foundation/DenseMatrix.h"
#include "foundation/Distances.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/Load.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"
#include "tests/structure/ColumnFixture.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kFrameModelTestPi = 3.14159265358979323846;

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
    EXPECT_NEAR(std::cos(30 * kFrameModelTestPi / 180), m.cosine, 1e-12);
    EXPECT_NEAR(std::sin(30 * kFrameModelTestPi / 180), m.sine, 1e-12);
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

// The search looks only near the point, yet answers as a walk of the whole list would: the first node in list order
// within the tolerance, across cell edges, at either sign, far from the origin and for coordinates that are no number.
TEST_F(FrameModelTest, ANodeSearchAnswersAsAWalkOfTheWholeList) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Point3D> placed = {
      {0, 0, 0},          {0.001, 0, 0},   {0.001 - 5e-8, 0, 0}, {-0.001, 0.002, 3}, {-0.001 + 9e-8, 0.002, 3},
      {5, 5, 3},          {5 + 4e-7, 5, 3}, {5 - 4e-7, 5, 3},    {2e5, -3e5, 60},    {2e5 + 0.02, -3e5, 60},
      {4e6, 1, 2},        {4e6 + 0.3, 1, 2}, {1e13, 0, 0},       {nan, 0, 0},        {inf, 0, 0},
      {0.0005, 0.0005, 0}, {-0.0, -0.0, -0.0}, {1e4, -2e4, 30},  {1e4 + 8e-4, -2e4, 30}};
  CFrameModel model(0);
  for (const Point3D& p : placed) model.NewNode(p);
  const auto walk = [&](const Point3D& p) -> const FrameNode* {
    for (const auto& node : model.GetNodes())
      if (PointsEqual3D({node->x, node->y, node->z}, p)) return node.get();
    return nullptr;
  };
  std::vector<Point3D> asked = placed;
  for (const Point3D& p : placed)
    for (const double d : {-2e-7, -9.9e-8, -1e-12, 1e-12, 9.9e-8, 2e-7, 0.0005, 0.001})
      for (int32_t axis = 0; axis < 3; ++axis) {
        Point3D q = p;
        double& v = axis == 0 ? q.x : axis == 1 ? q.y : q.z;
        v += d * (std::fabs(v) + 1);
        asked.push_back(q);
      }
  asked.push_back({nan, nan, nan});
  asked.push_back({-inf, 0, 0});
  int32_t found = 0;
  for (const Point3D& p : asked) {
    const FrameNode* expected = walk(p);
    if (expected) ++found;
    EXPECT_EQ(expected, model.FindNode(p)) << p.x << " " << p.y << " " << p.z;
  }
  EXPECT_GT(found, static_cast<int32_t>(placed.size()));
}

namespace {

// Members placed in a storey plan, connected through their nodes as the placement commands leave them.
class FramePlanTest : public FrameModelTest {
 protected:
  // A rectangular column x by y centred on its node.
  CColumn* PlaceColumn(Point2D at, double x, double y) {
    auto* column = new CColumn(window_.get());
    column->AddNodePoints(3);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = x / 2;
    column->m_deltaY = y / 2;
    column->AssignHandle();
    column->m_anchor = at;
    column->m_origin = at;
    column->ConnectNodes();
    window_->m_objects->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
    return column;
  }
  // A 25 × 50 beam (or a panel 3 m high) centred on the line a-b, named so that spans of one name chain.
  CBeam* PlaceBeam(Point2D a, Point2D b, const char* name, int32_t subtype = BEAM_SUBTYPE_BEAM) {
    CBeam* beam = AddBeam(a, b, KIND_BEAM, subtype);
    beam->SetEntityId(name);
    beam->m_thickness = 0.25;
    beam->m_delta = 0.125;
    beam->m_height = subtype == BEAM_SUBTYPE_PANEL ? 3.0 : 0.5;
    beam->m_elevation = 0;
    return beam;
  }
  CNode* NodeAt(double x, double y) { return window_->FindNodeAt(x, y); }
  const FrameMember* MemberOf(const CFrameModel& model, const CDrawObject* object, int32_t extra = 0) {
    for (const auto& member : model.GetMembers())
      if (member->key == object->GetHandle() + extra) return member.get();
    return nullptr;
  }
  static Point2D JointPoint(const FrameNode& node) { return {node.x + node.dx, node.y + node.dy}; }
};

void ExpectPoint(Point2D expected, Point2D actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
}

}  // namespace

TEST_F(FramePlanTest, AOneBayFramesBeamHangsOnTheColumnTopsWithArmsToTheColumnFaces) {
  g_designSettings->m_beam.m_torsion = 1;
  CColumn* a = PlaceColumn({0, 0}, 0.3, 0.6);
  CColumn* b = PlaceColumn({5, 0}, 0.3, 0.6);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  Regenerate();
  for (BYTE mode : {BYTE{0}, BYTE{1}}) {
    CFrameModel model(mode);
    model.SetCurrentStorey(0, 3, 1);
    model.AddStorey(window_.get());
    model.IndexNodes();
    model.NumberDofs();
    model.PrepareMembers();

    // Node A's column (top 0, bottom 1), the beam, node B's column (top 2, bottom 3).
    const auto& nodes = model.GetNodes();
    ASSERT_EQ(4u, nodes.size());
    const int32_t roles[] = {FRAME_NODE_TOP, FRAME_NODE_FREE, FRAME_NODE_TOP, FRAME_NODE_FREE};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(roles[i], nodes[i]->role) << i;
      EXPECT_NEAR(0, nodes[i]->dx, 1e-12) << i;  // centred columns: the joint point is the node
      EXPECT_NEAR(0, nodes[i]->dy, 1e-12) << i;
    }
    const auto& members = model.GetMembers();
    ASSERT_EQ(3u, members.size());
    EXPECT_EQ(a, members[0]->object);
    EXPECT_EQ(b, members[2]->object);
    const FrameMember& m = *members[1];
    EXPECT_EQ(beam, m.object);
    EXPECT_EQ(beam->GetHandle(), m.key);
    EXPECT_EQ(FRAME_MEMBER_HORIZONTAL, m.type);
    EXPECT_EQ(FRAME_CODE_ORDINARY, m.code);
    EXPECT_EQ(0, m.startNode);
    EXPECT_EQ(2, m.endNode);
    // The arms reach from the column centres to the faces 15 cm away; the elastic length is the clear span.
    EXPECT_NEAR(0.15, m.startDx, 1e-12);
    EXPECT_NEAR(0, m.startDy, 1e-12);
    EXPECT_NEAR(-0.15, m.endDx, 1e-12);
    EXPECT_NEAR(0, m.endDy, 1e-12);
    EXPECT_NEAR(4.7, m.length, 1e-12);
    EXPECT_NEAR(1, m.cosine, 1e-12);
    EXPECT_NEAR(0, m.sine, 1e-12);
    const double area = 0.25 * 0.5;
    EXPECT_NEAR(area, m.area, 1e-12);
    EXPECT_NEAR(0.25 * 0.5 * 0.5 * 0.5 / 12, m.i1, 1e-12);
    EXPECT_EQ(0, m.i2);
    EXPECT_NEAR(0.00141 * area * area, m.torsion, 1e-15);
    EXPECT_DOUBLE_EQ(3, members[0]->length);

    if (mode == 0) {
      ExpectDofs(model, 0, {1, 2, 6, 4, 5, 3});
      ExpectDofs(model, 2, {1, 2, 9, 7, 8, 3});
    } else {
      ExpectDofs(model, 0, {7, 8, 3, 1, 2, 9});
      ExpectDofs(model, 2, {7, 8, 6, 4, 5, 9});
    }
    ExpectDofs(model, 1, {0, 0, 0, 0, 0, 0});
    ExpectDofs(model, 3, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(9, model.GetEquationCount());
    // The beam reaches from 4 to 9 (1 to 6 in condensation numbering); a column top from 1 to 9 (1 to 9), which
    // sets the band.
    EXPECT_EQ(5, model.GetMemberBandWidth(m));
    EXPECT_EQ(9, model.ComputeHalfBandWidth());
  }
  // Without the beams' torsion switch the beam has no torsional stiffness.
  g_designSettings->m_beam.m_torsion = 0;
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  model.PrepareMembers();
  EXPECT_EQ(0, MemberOf(model, beam)->torsion);
}

TEST_F(FramePlanTest, ABeamBelowTheColumnTopsSplitsBothColumnsAtItsLevel) {
  CColumn* a = PlaceColumn({0, 0}, 0.3, 0.3);
  PlaceColumn({5, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  beam->m_elevation = -1;  // one metre below the storey's top at 3
  Regenerate();
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  FrameMember* member = model.FindMember(beam->GetHandle());
  ASSERT_NE(nullptr, member);
  EXPECT_EQ(0, member->startNode);
  model.SplitColumnsAtBeams(member);

  // The new nodes 4 (under A's top 0) and 5 (under B's top 2) at z = 2, following the floor no more.
  const auto& nodes = model.GetNodes();
  ASSERT_EQ(6u, nodes.size());
  EXPECT_EQ(4, member->startNode);
  EXPECT_EQ(5, member->endNode);
  for (int32_t id : {4, 5}) {
    const FrameNode& n = *nodes[static_cast<size_t>(id)];
    EXPECT_DOUBLE_EQ(2, n.z) << id;
    EXPECT_EQ(1, n.ownHorizontal) << id;
    EXPECT_EQ(FRAME_NODE_TOP, n.role) << id;
    EXPECT_EQ(1, n.storey) << id;
  }
  EXPECT_DOUBLE_EQ(5, nodes[5]->x);

  // Column A: the lower piece 1 → 4 holds end i only, the upper piece 4 → 0 end j only.
  const auto& members = model.GetMembers();
  ASSERT_EQ(5u, members.size());
  const FrameMember& lower = *members[0];
  const FrameMember& upper = *members[3];
  EXPECT_EQ(a, upper.object);
  EXPECT_EQ(a->GetHandle(), upper.key);
  EXPECT_EQ(4, upper.id);
  EXPECT_EQ(5, members[4]->id);
  EXPECT_EQ(1, lower.startNode);
  EXPECT_EQ(4, lower.endNode);
  EXPECT_DOUBLE_EQ(2, lower.length);
  EXPECT_EQ(1, lower.holdsEndI);
  EXPECT_EQ(0, lower.holdsEndJ);
  EXPECT_EQ(4, upper.startNode);
  EXPECT_EQ(0, upper.endNode);
  EXPECT_DOUBLE_EQ(1, upper.length);
  EXPECT_EQ(0, upper.holdsEndI);
  EXPECT_EQ(1, upper.holdsEndJ);
  EXPECT_DOUBLE_EQ(lower.area, upper.area);

  // Asked again at the split level, or at a column's end, the column gives the node it has; above it, none.
  EXPECT_EQ(4, model.FindOrSplitAtLevel(a, 2));
  EXPECT_EQ(0, model.FindOrSplitAtLevel(a, 3));
  EXPECT_EQ(1, model.FindOrSplitAtLevel(a, 0));
  EXPECT_EQ(-1, model.FindOrSplitAtLevel(a, 4));
  EXPECT_EQ(6u, model.GetNodes().size());

  // A beam at the column tops splits nothing.
  beam->m_elevation = 0;
  CFrameModel level(0);
  level.SetCurrentStorey(0, 3, 1);
  level.AddStorey(window_.get());
  level.SplitColumnsAtBeams(level.FindMember(beam->GetHandle()));
  EXPECT_EQ(4u, level.GetNodes().size());
  EXPECT_EQ(3u, level.GetMembers().size());
}

TEST_F(FramePlanTest, ALoneBeamEndJoinsOnItsOwnAxis) {
  PlaceColumn({0, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {3, 0}, "K1");
  beam->m_delta = 0;  // the band lies wholly to the right of the drawn line: its axis at y = −0.125
  Regenerate();
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  const FrameMember* member = MemberOf(model, beam);
  ASSERT_NE(nullptr, member);
  const FrameNode& joint = *model.GetNode(member->endNode);
  EXPECT_EQ(FRAME_NODE_BEAM_JOINT, joint.role);
  EXPECT_EQ(1, joint.storey);
  EXPECT_DOUBLE_EQ(3, joint.x);
  EXPECT_DOUBLE_EQ(0, joint.y);
  EXPECT_DOUBLE_EQ(3, joint.z);
  ExpectPoint({3, -0.125}, JointPoint(joint), "joint point");
  // The arm runs from the joint point to the end of the clear span.
  Point2D start{}, end{};
  beam->GetClearSpanPoints(start, end);
  EXPECT_NEAR(end.x - 3, member->endDx, 1e-12);
  EXPECT_NEAR(end.y + 0.125, member->endDy, 1e-12);
}

TEST_F(FramePlanTest, ThreeBeamsWithoutAColumnJoinAtTheMeanOfTheirAxisCrossings) {
  // Each band lies to the right of its line: the axes are y = −0.125, x = 0.125 and x − y = 0.125·√2.
  CBeam* beams[] = {PlaceBeam({0, 0}, {4, 0}, "K1"), PlaceBeam({0, 0}, {0, 4}, "K2"),
                    PlaceBeam({-3, -3}, {0, 0}, "K3")};
  for (CBeam* beam : beams) beam->m_delta = 0;
  Regenerate();
  const double c = 0.125 * std::sqrt(2.0);
  const Point2D crossings[] = {{0.125, -0.125}, {c - 0.125, -0.125}, {0.125, 0.125 - c}};
  const Point2D mean{(crossings[0].x + crossings[1].x + crossings[2].x) / 3,
                     (crossings[0].y + crossings[1].y + crossings[2].y) / 3};
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  ExpectPoint(mean, model.FindJointPoint(NodeAt(0, 0)), "joint point");
  model.AddStorey(window_.get());
  const FrameNode* joint = model.FindNode({0, 0, 3});
  ASSERT_NE(nullptr, joint);
  EXPECT_EQ(FRAME_NODE_BEAM_JOINT, joint->role);
  ExpectPoint(mean, JointPoint(*joint), "joint node");
  EXPECT_EQ(joint->id, MemberOf(model, beams[0])->startNode);
  EXPECT_EQ(joint->id, MemberOf(model, beams[1])->startNode);
  EXPECT_EQ(joint->id, MemberOf(model, beams[2])->endNode);
}

TEST_F(FramePlanTest, ABeamMeetingAPanelHangsOnThePanelsTop) {
  PlaceColumn({0, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  CBeam* lower = PlaceBeam({5, -2}, {5, 0}, "P1", BEAM_SUBTYPE_PANEL);
  CBeam* upper = PlaceBeam({5, 0}, {5, 2}, "P1", BEAM_SUBTYPE_PANEL);
  // The panel stops 20 cm under the floor, so its top is not the floor's joint.
  lower->m_height = upper->m_height = 2.8;
  Regenerate();
  ASSERT_EQ(lower, GetFirstSpan(upper));
  ASSERT_FALSE(lower->PanelActsAsColumn());
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());

  const FrameMember* chain = MemberOf(model, lower, FRAME_PANEL_CHAIN_KEY);
  ASSERT_NE(nullptr, chain);
  const FrameNode& top = *model.GetNode(chain->endNode);
  EXPECT_DOUBLE_EQ(5, top.x);
  EXPECT_DOUBLE_EQ(0, top.y);
  EXPECT_DOUBLE_EQ(2.8, top.z);
  const FrameMember* member = MemberOf(model, beam);
  EXPECT_EQ(top.id, member->endNode);
  Point2D start{}, end{};
  beam->GetClearSpanPoints(start, end);
  EXPECT_NEAR(end.x - 5, member->endDx, 1e-12);
  EXPECT_NEAR(end.y, member->endDy, 1e-12);

  // The panel's spans join the floor as wall beams at the joint of the node, at the floor level.
  const FrameNode* joint = model.FindNode({5, 0, 3});
  ASSERT_NE(nullptr, joint);
  EXPECT_EQ(FRAME_NODE_BEAM_JOINT, joint->role);
  Segment2D axis{};
  MemberCentreLine(lower, axis);
  ExpectPoint({(axis.p1.x + axis.p2.x) / 2, (axis.p1.y + axis.p2.y) / 2}, JointPoint(*joint), "panel middle");
  for (const CBeam* span : {lower, upper}) {
    const FrameMember* wall = MemberOf(model, span);
    ASSERT_NE(nullptr, wall);
    EXPECT_EQ(FRAME_CODE_WALL_BEAM, wall->code);
    EXPECT_EQ(FRAME_MEMBER_HORIZONTAL, wall->type);
  }
  EXPECT_EQ(joint->id, MemberOf(model, lower)->endNode);
  EXPECT_EQ(joint->id, MemberOf(model, upper)->startNode);
}

TEST_F(FramePlanTest, AColumnStandingOnBeamsRestsOnTheirJoint) {
  // The storey below (number 1) carries a beam of two spans between columns; the storey above (number 2) has a
  // column over the middle of the beam and is added first, as the building adds its storeys.
  auto upperWindow = std::make_unique<orv::testing::StructureTestWindow>();
  std::swap(window_, upperWindow);
  window_->m_nextHandle = 1000;  // handles are the project's: no two storeys share one
  CColumn* standing = PlaceColumn({5, 0}, 0.3, 0.3);
  std::swap(window_, upperWindow);
  PlaceColumn({0, 0}, 0.3, 0.3);
  PlaceColumn({10, 0}, 0.3, 0.3);
  PlaceBeam({0, 0}, {5, 0}, "K1");
  PlaceBeam({5, 0}, {10, 0}, "K1");
  Regenerate();

  CFrameModel model(0);
  model.SetCurrentStorey(3, 3, 2);
  model.AddStorey(upperWindow.get());
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  const FrameMember* column = MemberOf(model, standing);
  ASSERT_NE(nullptr, column);
  const FrameNode& bottom = *model.GetNode(column->startNode);
  EXPECT_DOUBLE_EQ(3, bottom.z);
  EXPECT_EQ(FRAME_NODE_BEAM_JOINT, bottom.role);
  EXPECT_EQ(1, bottom.storey);
  // Both spans hang on it.
  int32_t hanging = 0;
  for (const auto& member : model.GetMembers())
    if (member->type == FRAME_MEMBER_HORIZONTAL && (member->startNode == bottom.id || member->endNode == bottom.id))
      ++hanging;
  EXPECT_EQ(2, hanging);
  model.IndexNodes();
  model.NumberDofs();
  EXPECT_NE(0, model.GetDofs(bottom.id).dof[DOF_UZ]);
  upperWindow.reset();
}

TEST_F(FramePlanTest, APanelChainIsOneVerticalMemberAtItsMiddleCarryingItsSpansLoads) {
  CBeam* spans[] = {PlaceBeam({0, 0}, {2, 0}, "P1", BEAM_SUBTYPE_PANEL),
                    PlaceBeam({2, 0}, {5, 0}, "P1", BEAM_SUBTYPE_PANEL),
                    PlaceBeam({5, 0}, {9, 0}, "P1", BEAM_SUBTYPE_PANEL)};
  Regenerate();
  ASSERT_EQ(spans[0], GetFirstSpan(spans[2]));
  ASSERT_EQ(spans[2], GetLastSpan(spans[0]));
  // A dead load of 1.5 t one metre into the middle span and a live load of 2 t half a metre into the last; the
  // first span's stale values go.
  const Segment2D middle{{2, 0}, {5, 0}}, last{{5, 0}, {9, 0}};
  spans[1]->AddPointLoad(3, 0, middle, -1.5, 0, 0);
  spans[2]->AddPointLoad(5.5, 0, last, -2, 0, 1);
  std::fill(spans[0]->m_loadValues, spans[0]->m_loadValues + 8, 99.0);

  CFrameModel model(0);
  model.SetCurrentStorey(6, 3, 3);
  model.AddStorey(window_.get());

  // Positions along the whole chain of 9 m: 2 + 1 and 5 + 0.5.
  const double L = 9;
  struct Load {
    double P, a;
    int32_t group;
  } loads[] = {{1.5, 3, BEAM_FIXED_END_DEAD}, {2, 5.5, BEAM_FIXED_END_LIVE}};
  for (const Load& load : loads) {
    const double a = load.a, b = L - a, P = load.P;
    const double mi = P * a * b * b / (L * L), mj = -P * b * a * a / (L * L);
    const double* v = spans[0]->m_loadValues + load.group;
    EXPECT_NEAR(mi, v[0], 1e-6);
    EXPECT_NEAR(mj, v[1], 1e-6);
    EXPECT_NEAR(P * b / L + (mi + mj) / L, v[2], 1e-6);
    EXPECT_NEAR(P * a / L - (mi + mj) / L, v[3], 1e-6);
    // The shears carry the load and the moments' difference.
    EXPECT_NEAR(P, v[2] + v[3], 1e-6);
  }
  for (const CBeam* span : {spans[1], spans[2]})
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(0, span->m_loadValues[i]);

  int32_t vertical = 0;
  for (const auto& member : model.GetMembers()) vertical += member->type == FRAME_MEMBER_VERTICAL;
  EXPECT_EQ(1, vertical);
  const FrameMember* chain = MemberOf(model, spans[0], FRAME_PANEL_CHAIN_KEY);
  ASSERT_NE(nullptr, chain);
  EXPECT_EQ(spans[0]->GetHandle() + 500000000, chain->key);
  EXPECT_EQ(FRAME_CODE_PANEL_CHAIN, chain->code);
  EXPECT_EQ(spans[0], chain->object);
  const FrameNode& top = *model.GetNode(chain->endNode);
  const FrameNode& bottom = *model.GetNode(chain->startNode);
  EXPECT_DOUBLE_EQ(4.5, top.x);
  EXPECT_DOUBLE_EQ(9, top.z);
  EXPECT_DOUBLE_EQ(6, bottom.z);
  EXPECT_EQ(3, top.storey);
  EXPECT_EQ(FRAME_NODE_FREE, bottom.role);
  EXPECT_DOUBLE_EQ(3, chain->length);
  // The 9 m by 25 cm band centred on the line, turned by the panel's angle + 90: its weak axis along the wall,
  // which the frame ignores.
  EXPECT_NEAR(9 * 0.25, chain->area, 1e-12);
  EXPECT_NEAR(9 * 9 * 9 * 0.25 / 12, chain->i1, 1e-9);
  EXPECT_EQ(1e-6, chain->i2);
  EXPECT_NEAR(0, chain->cosine, 1e-12);
  EXPECT_NEAR(1, chain->sine, 1e-12);
  EXPECT_NEAR(4.5, chain->startDx, 1e-12);
  EXPECT_NEAR(0, chain->startDy, 1e-12);
  EXPECT_NEAR(0, top.dx, 1e-12);
}

TEST_F(FramePlanTest, ATeeBeamsSectionIsTheTeeWorkedInMetres) {
  PlaceColumn({0, 0}, 0.3, 0.3);
  PlaceColumn({5, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  Regenerate();
  // A 12 cm slab on either side at one level: a T.
  auto* left = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, 0);
  auto* right = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {5, 0}, {5, -4}, {0, -4}}, 0);
  for (CDrawObject* slab : {static_cast<CDrawObject*>(left), static_cast<CDrawObject*>(right)}) {
    slab->m_thickness = 0.12;
    window_->m_objects->Add(slab);
    beam->AddChild(slab);
  }
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  model.PrepareMembers();
  const FrameMember* member = MemberOf(model, beam);
  ASSERT_NE(nullptr, member);
  const double span = 4.7;
  ASSERT_NEAR(span, member->length, 1e-12);
  // The flange: the web plus twelve flange thicknesses, or plus the span in metres read as centimetres twelve times
  // over, whichever is less: 0.25 + 12 × 0.047 m.
  const double bw = 0.25, h = 0.5, hf = 0.12, b = std::min(bw + 12 * hf, bw + 12 * span / 100);
  const double web = h - hf;
  const double area = bw * web + b * hf;
  const double centroid = (bw * web * web / 2 + b * hf * (h - hf / 2)) / area;
  const double inertia = bw * web * web * web / 12 + bw * web * std::pow(centroid - web / 2, 2) +
                         b * hf * hf * hf / 12 + b * hf * std::pow(h - hf / 2 - centroid, 2);
  EXPECT_NEAR(area, member->area, 1e-12);
  EXPECT_NEAR(inertia, member->i1, 1e-12);
}

TEST_F(FramePlanTest, CouplingBeamsLoseStiffnessUnlessTheyAreCantilevers) {
  struct Case {
    const char* what;
    double columnAt;  // the second column's x; none when 0
    bool panel;       // a wall along the beam beyond its end
    uint32_t options;
    bool reduced;
  };
  const Case cases[] = {
      {"short: clear span 1.7 below three heights", 2, false, 0, true},
      {"long between columns", 5, false, 0, false},
      {"short but a cantilever at its left", 2, false, OPTION_LCONSOLE, false},
      {"short but a cantilever at its right", 2, false, OPTION_RCONSOLE, false},
      {"long, with a parallel panel at an end", 0, true, 0, true},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    PlaceColumn({0, 0}, 0.3, 0.3);
    const double end = c.columnAt ? c.columnAt : 5;
    if (c.columnAt) PlaceColumn({c.columnAt, 0}, 0.3, 0.3);
    if (c.panel) PlaceBeam({5, 0}, {8, 0}, "P1", BEAM_SUBTYPE_PANEL);
    CBeam* beam = PlaceBeam({0, 0}, {end, 0}, "K1");
    beam->m_height = 0.6;
    beam->SetOptionFlags(c.options, true);
    Regenerate();
    CFrameModel model(0);
    model.SetCurrentStorey(0, 3, 1);
    model.AddStorey(window_.get());
    model.PrepareMembers();
    const FrameMember* member = MemberOf(model, beam);
    ASSERT_NE(nullptr, member) << c.what;
    const double full = 0.25 * 0.6 * 0.6 * 0.6 / 12;
    Point2D a{}, b{};
    beam->GetChainClearSpanPoints(a, b);
    const double span = PointDistance2D(a, b);
    if (c.columnAt == 2) {
      EXPECT_NEAR(1.7, span, 1e-9) << c.what;
    }
    const double g = 0.6 / span;
    EXPECT_NEAR(c.reduced ? full * 0.2 / (3 * g * g + 1) : full, member->i1, 1e-12) << c.what;
  }
}

namespace {

// The building's storeys in an open project, as the analyses find them.
class FrameBuildTest : public orv::testing::ColumnTest {
 protected:
  CBeam* AddBeamTo(CDrawingWnd* plan, Point2D a, Point2D b) {
    auto* beam = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan, 0);
    beam->m_thickness = 0.25;
    beam->m_delta = 0.125;
    beam->m_height = 0.5;
    beam->m_elevation = 0;
    return beam;
  }
  // A 25 cm panel from a to b, 3 m high.
  CBeam* AddPanelTo(CDrawingWnd* plan, Point2D a, Point2D b) {
    auto* panel = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_PANEL);
    panel->SetNodeXY(0, a.x, a.y);
    panel->SetNodeXY(1, b.x, b.y);
    panel->AssignHandle();
    panel->MakeLeftToRight();
    panel->AddToWindow(plan, 0);
    panel->m_thickness = 0.25;
    panel->m_delta = 0.125;
    panel->m_height = 3;
    panel->m_elevation = 0;
    return panel;
  }
  static void Regenerate(CDrawingWnd* plan) {
    ForEach<CDrawObject>(plan->GetObjectTable(), [](CDrawObject* object) {
      object->FollowNodes();
      object->RebuildGeometry();
    });
    ForEach<CNode>(plan->GetNodeTable(), [](CNode* node) {
      node->RebuildMemberLists();
      node->UpdateJoints();
    });
    ForEach<CNode>(plan->GetNodeTable(), [](CNode* node) { node->ClipMembersAtColumns(); });
  }
};

}  // namespace

TEST_F(FrameBuildTest, TheBuildingsStoreysBecomeOneFrameNumberedFromTheTop) {
  AddStorey("1. KAT");
  project_->RecomputeElevations();
  for (int32_t storey : {1, 0}) {
    plan_ = Plan(storey);
    AddRectangle({0, 0}, 0.3, 0.3, 0.15, 0.15);
    AddRectangle({5, 0}, 0.3, 0.3, 0.15, 0.15);
    AddBeamTo(plan_, {0, 0}, {5, 0});
    Regenerate(plan_);
  }
  const CStory* lower = project_->GetStory(1);
  const CStory* upper = project_->GetStory(0);
  CFrameModel model(0);
  model.Build();
  // Each storey: two columns and a beam; the upper storey's bottoms are the lower storey's tops.
  ASSERT_EQ(6u, model.GetNodes().size());
  ASSERT_EQ(6u, model.GetMembers().size());
  const double lowerTop = lower->m_elevation + lower->m_height, upperTop = upper->m_elevation + upper->m_height;
  struct Expected {
    double x, z;
    int32_t storey, role;
  } expected[] = {{0, upperTop, 2, FRAME_NODE_TOP},
                  {0, lowerTop, 1, FRAME_NODE_TOP},
                  {5, upperTop, 2, FRAME_NODE_TOP},
                  {5, lowerTop, 1, FRAME_NODE_TOP},
                  {0, lower->m_elevation, 1, FRAME_NODE_FREE},
                  {5, lower->m_elevation, 1, FRAME_NODE_FREE}};
  for (size_t i = 0; i < 6; ++i) {
    const FrameNode& n = *model.GetNodes()[i];
    EXPECT_DOUBLE_EQ(expected[i].x, n.x) << i;
    EXPECT_NEAR(expected[i].z, n.z, 1e-12) << i;
    EXPECT_EQ(expected[i].storey, n.storey) << i;
    EXPECT_EQ(expected[i].role, n.role) << i;
  }
  // Two floors of two nodes: 3 + 2 × 3 equations each.
  EXPECT_EQ(18, model.GetEquationCount());
  // The upper beam hangs between the upper tops 0 and 2, the lower beam between 1 and 3.
  const FrameMember& upperBeam = *model.GetMembers()[1];
  EXPECT_EQ(FRAME_MEMBER_HORIZONTAL, upperBeam.type);
  EXPECT_EQ(0, upperBeam.startNode);
  EXPECT_EQ(2, upperBeam.endNode);
  const FrameMember& lowerBeam = *model.GetMembers()[4];
  EXPECT_EQ(1, lowerBeam.startNode);
  EXPECT_EQ(3, lowerBeam.endNode);
}

// Stiffness and solution

namespace {

double Modulus(double fck) { return (std::sqrt(fck) * 10270 + 140000) * 10; }

// The textbook 12 × 12 element with shear deformation in its own axes x' (along the member), y', z', freedoms u, v,
// w, θx, θy, θz at each end; Iz acts in the x'y' plane with the shear factor φy, Iy in the x'z' plane with φz.
void TextbookElement(double E, double G, double A, double L, double J, double Iy, double Iz, double phiY, double phiZ,
                     double k[12][12]) {
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t j = 0; j < 12; ++j) k[i][j] = 0;
  const auto set = [&](int32_t i, int32_t j, double v) { k[i][j] = k[j][i] = v; };
  const double ea = E * A / L, gj = G * J / L;
  set(0, 0, ea), set(6, 6, ea), set(0, 6, -ea);
  set(3, 3, gj), set(9, 9, gj), set(3, 9, -gj);
  // x'y' plane: v (1, 7) with θz (5, 11).
  const double y12 = 12 * E * Iz / (L * L * L * (1 + phiY)), y6 = 6 * E * Iz / (L * L * (1 + phiY));
  const double y4 = (4 + phiY) * E * Iz / (L * (1 + phiY)), y2 = (2 - phiY) * E * Iz / (L * (1 + phiY));
  set(1, 1, y12), set(7, 7, y12), set(1, 7, -y12);
  set(1, 5, y6), set(1, 11, y6), set(7, 5, -y6), set(7, 11, -y6);
  set(5, 5, y4), set(11, 11, y4), set(5, 11, y2);
  // x'z' plane: w (2, 8) with θy (4, 10), the rotation's sign turned.
  const double z12 = 12 * E * Iy / (L * L * L * (1 + phiZ)), z6 = 6 * E * Iy / (L * L * (1 + phiZ));
  const double z4 = (4 + phiZ) * E * Iy / (L * (1 + phiZ)), z2 = (2 - phiZ) * E * Iy / (L * (1 + phiZ));
  set(2, 2, z12), set(8, 8, z12), set(2, 8, -z12);
  set(2, 4, -z6), set(2, 10, -z6), set(8, 4, z6), set(8, 10, z6);
  set(4, 4, z4), set(10, 10, z4), set(4, 10, z2);
}

// K := Tᵀ·K·T for 12 × 12 matrices.
void Congruence(const double t[12][12], double k[12][12]) {
  double kt[12][12] = {};
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t j = 0; j < 12; ++j)
      for (int32_t m = 0; m < 12; ++m) kt[i][j] += k[i][m] * t[m][j];
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t j = 0; j < 12; ++j) {
      double sum = 0;
      for (int32_t m = 0; m < 12; ++m) sum += t[m][i] * kt[m][j];
      k[i][j] = sum;
    }
}

void ExpectSameMatrix(const double expected[12][12], const CMatrix& actual, const char* what) {
  double largest = 0;
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t j = 0; j < 12; ++j) largest = std::max(largest, std::fabs(expected[i][j]));
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t j = 0; j < 12; ++j)
      EXPECT_NEAR(expected[i][j], *actual.At(i + 1, j + 1), largest * 1e-11)
          << what << " (" << i + 1 << ", " << j + 1 << ")";
}

}  // namespace

TEST_F(FrameModelTest, AMembersStiffnessIsTheTextbookElementTurnedIntoTheNodesFreedoms) {
  g_designSettings->m_project.m_shearDeformations = 1;
  CFrameModel model(0);
  const double A = 0.18, L = 3.2, J = 0.004, I1 = 0.0054, I2 = 0.00135, angle = 35 * kFrameModelTestPi / 180;
  const double c = std::cos(angle), s = std::sin(angle);

  // A column whose section's centroid lies at (2, 1) off the floor's origin, its strong axis at 35 degrees.
  FrameMember column;
  column.type = FRAME_MEMBER_VERTICAL;
  column.code = FRAME_CODE_ORDINARY;
  column.area = A, column.length = L, column.torsion = J, column.i1 = I1, column.i2 = I2;
  column.cosine = c, column.sine = s;
  column.startDx = 2, column.startDy = 1;
  {
    const double E = Modulus(GetColumnFck()), G = E / 2.4;
    // x' up, y' = (s, −c, 0), z' = (c, s, 0): I1 bends the member in its x'y' plane.
    double k[12][12];
    TextbookElement(E, G, A, L, J, I2, I1, 12 * E * I1 / (G * A / 1.2 * L * L), 12 * E * I2 / (G * A / 1.2 * L * L), k);
    // The floor carries the section's centroid in plan: (ux − rz·Y, uy + rz·X).
    const double axes[3][3] = {{0, 0, 1}, {s, -c, 0}, {c, s, 0}};
    double t[12][12] = {};
    for (int32_t end = 0; end < 2; ++end) {
      const int32_t o = 6 * end;
      for (int32_t r = 0; r < 3; ++r)
        for (int32_t q = 0; q < 3; ++q) {
          t[o + r][o + q] = axes[r][q];
          t[o + 3 + r][o + 3 + q] = axes[r][q];
        }
      for (int32_t r = 0; r < 3; ++r) t[o + r][o + 5] += -axes[r][0] * 1 + axes[r][1] * 2;
    }
    Congruence(t, k);
    std::unique_ptr<CMatrix> actual = model.MemberStiffness(column);
    ASSERT_TRUE(actual);
    ExpectSameMatrix(k, *actual, "column");
  }

  // A beam at 35 degrees on rigid arms; its vertical bending takes its shear factor from I2, which a beam has 0 of.
  FrameMember beam = column;
  beam.type = FRAME_MEMBER_HORIZONTAL;
  beam.i2 = 0;
  beam.startDx = 0.2, beam.startDy = -0.1, beam.endDx = -0.15, beam.endDy = 0.05;
  {
    const double E = Modulus(GetBeamFck()), G = E / 2.4;
    double k[12][12];
    TextbookElement(E, G, A, L, J, 0, I1, 0, 0, k);
    // x' along the beam, y' up, z' = (s, −c, 0); the ends' vertical displacement is uz + rx·dy − ry·dx.
    const double axes[3][3] = {{c, s, 0}, {0, 0, 1}, {s, -c, 0}};
    const double arms[2][2] = {{0.2, -0.1}, {-0.15, 0.05}};
    double t[12][12] = {};
    for (int32_t end = 0; end < 2; ++end) {
      const int32_t o = 6 * end;
      double rigid[6][6] = {};
      for (int32_t i = 0; i < 6; ++i) rigid[i][i] = 1;
      rigid[2][3] = arms[end][1];
      rigid[2][4] = -arms[end][0];
      for (int32_t r = 0; r < 6; ++r)
        for (int32_t q = 0; q < 6; ++q) {
          double sum = 0;
          for (int32_t m = 0; m < 6; ++m)
            sum += (r < 3 ? (m < 3 ? axes[r][m] : 0) : (m >= 3 ? axes[r - 3][m - 3] : 0)) * rigid[m][q];
          t[o + r][o + q] = sum;
        }
    }
    Congruence(t, k);
    std::unique_ptr<CMatrix> actual = model.MemberStiffness(beam);
    ASSERT_TRUE(actual);
    model.ApplyRigidEnds(*actual, beam);
    ExpectSameMatrix(k, *actual, "beam");
  }
}

namespace {

// Builds, numbers, assembles and solves the plan's storey with forces fx, fy and a moment mz on its floor in case 1.
bool SolveFloor(CFrameModel& model, CDrawingWndModel* window, double fx, double fy, double mz,
                const std::function<void()>& adjust) {
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window);
  model.IndexNodes();
  model.NumberDofs();
  model.PrepareMembers();
  if (adjust) adjust();
  model.ComputeHalfBandWidth();
  if (!model.CreateMatrices(true)) return false;
  for (const auto& member : model.GetMembers()) {
    std::unique_ptr<CMatrix> k = model.MemberStiffness(*member);
    model.ApplyRigidEnds(*k, *member);
    model.AssembleMember(*k, *member);
  }
  const FrameNodeDofs* floor = model.FloorDofsOf(1);
  if (!floor) return false;
  *model.GetLoadMatrix()->At(floor->dof[DOF_UX], 1) = fx;
  *model.GetLoadMatrix()->At(floor->dof[DOF_UY], 1) = fy;
  *model.GetLoadMatrix()->At(floor->dof[DOF_RZ], 1) = mz;
  return model.Solve();
}

// The same with the load on the floor's ux alone.
bool SolveStorey(CFrameModel& model, CDrawingWndModel* window, double load, const std::function<void()>& adjust) {
  return SolveFloor(model, window, load, 0, 0, adjust);
}

}  // namespace

TEST_F(FramePlanTest, ACantileverColumnDeflectsByBendingAndShearAsATimoshenkoBeam) {
  g_designSettings->m_column.m_torsion = 1;
  PlaceColumn({0, 0}, 0.4, 0.4);
  const double P = 2, L = 3, A = 0.16, I = 0.4 * 0.4 * 0.4 * 0.4 / 12;
  const double E = Modulus(GetColumnFck()), G = E / 2.4;
  for (BYTE shear : {BYTE{0}, BYTE{1}}) {
    g_designSettings->m_project.m_shearDeformations = shear;
    CFrameModel model(0);
    ASSERT_TRUE(SolveStorey(model, window_.get(), P, nullptr));
    const double expected = P * L * L * L / (3 * E * I) + (shear ? P * L / (G * A / 1.2) : 0.0);
    const int32_t ux = model.FloorDofsOf(1)->dof[DOF_UX];
    EXPECT_NEAR(expected, *model.GetLoadMatrix()->At(ux, 1), expected * 1e-9) << int(shear);
    // The column's end forces: the shear P along its axis 1 at both ends, the base moment P·L about its axis 3.
    double f[12];
    model.MemberEndForces(*model.GetMembers()[0], 1, f, 1, 1);
    EXPECT_NEAR(P, std::fabs(f[0]), 1e-9);
    EXPECT_NEAR(P, std::fabs(f[6]), 1e-9);
    EXPECT_NEAR(P * L, std::fabs(f[5]), 1e-9);
    EXPECT_NEAR(0, f[11], 1e-9);
    // Scaled, the earthquake case's forces grow with the scale.
    double scaled[12];
    model.MemberEndForces(*model.GetMembers()[0], 1, scaled, 1.5, 1);
    EXPECT_NEAR(1.5 * f[5], scaled[5], 1e-9);
  }
}

TEST_F(FramePlanTest, AOneBayPortalHasTheTextbookLateralStiffness) {
  g_designSettings->m_project.m_shearDeformations = 0;
  PlaceColumn({0, 0}, 0.3, 0.3);
  PlaceColumn({5, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  Regenerate();
  const double h = 3, L = 5, F = 10;
  CFrameModel model(0);
  // The centre-line portal: the beam without arms over the whole bay, the columns axially stiff.
  ASSERT_TRUE(SolveStorey(model, window_.get(), F, [&] {
    for (const auto& member : model.GetMembers()) {
      if (member->type == FRAME_MEMBER_VERTICAL) member->area *= 1e6;
      if (member->object == beam) {
        member->startDx = member->endDx = 0;
        member->length = L;
      }
    }
  }));
  const double Ec = Modulus(GetColumnFck()), Eb = Modulus(GetBeamFck());
  const double Ic = 0.3 * 0.3 * 0.3 * 0.3 / 12, Ib = 0.25 * 0.5 * 0.5 * 0.5 / 12;
  const double r = (Eb * Ib * h) / (Ec * Ic * L);
  const double k = 24 * Ec * Ic / (h * h * h) * (6 * r + 1) / (6 * r + 4);
  const FrameNodeDofs* floor = model.FloorDofsOf(1);
  EXPECT_NEAR(F / k, *model.GetLoadMatrix()->At(floor->dof[DOF_UX], 1), F / k * 1e-6);
  // A force through the floor's origin, on the columns' line, does not turn the floor.
  EXPECT_NEAR(0, *model.GetLoadMatrix()->At(floor->dof[DOF_RZ], 1), 1e-12);
}

TEST_F(FramePlanTest, AFloatingBeamIsAMechanismThatStopsTheAnalysisAndKeepsNothing) {
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  (void)beam;
  Regenerate();
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  model.IndexNodes();
  model.NumberDofs();
  model.PrepareMembers();
  model.ComputeHalfBandWidth();
  ASSERT_TRUE(model.CreateMatrices(true));
  for (const auto& member : model.GetMembers()) {
    std::unique_ptr<CMatrix> k = model.MemberStiffness(*member);
    model.ApplyRigidEnds(*k, *member);
    model.AssembleMember(*k, *member);
  }
  // A dead load on the beam's end: nothing holds the beam up.
  const int32_t uz = model.GetDofs(model.GetMembers()[0]->endNode).dof[DOF_UZ];
  ASSERT_NE(0, uz);
  *model.GetLoadMatrix()->At(uz, 5) = 1;
  orv::testing::ExpectMessageBox(IDOK, "mekanizma");
  EXPECT_FALSE(model.Solve());
  EXPECT_EQ(nullptr, model.GetLoadMatrix());
}

// Vertical loads

namespace {

// Builds, numbers and assembles the plan's storey, loads cases 5 and 6 as the frame analysis does and solves.
bool SolveVerticalLoads(CFrameModel& model, CDrawingWndModel* window, const std::function<void()>& adjust) {
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window);
  model.IndexNodes();
  model.NumberDofs();
  model.PrepareMembers();
  if (adjust) adjust();
  model.ComputeHalfBandWidth();
  if (!model.CreateMatrices(true)) return false;
  for (const auto& member : model.GetMembers()) {
    model.ComputeBeamFixedEndForces(*member);
    model.AdjustFixedEndForces(*member);
  }
  for (const auto& member : model.GetMembers()) {
    std::unique_ptr<CMatrix> k = model.MemberStiffness(*member);
    model.ApplyRigidEnds(*k, *member);
    model.AddBeamFixedEndLoads(*member);
    model.AddVerticalMemberLoads(*member);
    model.AssembleMember(*k, *member);
  }
  return model.Solve();
}

}  // namespace

TEST_F(FramePlanTest, AFixedFixedBeamUnderAPointLoadHasTheTextbookEndForces) {
  PlaceColumn({0, 0}, 0.3, 0.3);
  PlaceColumn({5, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  Regenerate();
  // A live load of 3 t 1.5 m into the clear span of 4.7 m between the column faces.
  beam->AddPointLoad(1.65, 0, Segment2D{{0.15, 0}, {4.85, 0}}, -3, 0, 1);
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  // Every node held: the beam's ends cannot move.
  for (const auto& node : model.GetNodes()) node->role = FRAME_NODE_FREE;
  model.IndexNodes();
  model.NumberDofs();
  model.PrepareMembers();
  ASSERT_TRUE(model.CreateMatrices(true));
  const FrameMember& member = *model.FindMember(beam->GetHandle());
  const double P = 3, L = 4.7, a = 1.5, b = L - a;
  const double mi = P * a * b * b / (L * L), mj = P * a * a * b / (L * L);
  // The textbook shears of the fixed-fixed beam.
  const double vi = P * b * b * (3 * a + b) / (L * L * L), vj = P * a * a * (a + 3 * b) / (L * L * L);
  const double* live = beam->m_loadValues + BEAM_FIXED_END_LIVE;
  for (int32_t pass = 0; pass < 2; ++pass) {  // computed again from the load records, nothing doubles
    model.ComputeBeamFixedEndForces(member);
    EXPECT_NEAR(mi, live[0], 1e-9);
    EXPECT_NEAR(-mj, live[1], 1e-9);
    EXPECT_NEAR(vi, live[2], 1e-9);
    EXPECT_NEAR(vj, live[3], 1e-9);
  }
  // With nothing moving, the end forces are the fixed-end forces with the frame's sign: the shear along axis 3 and
  // the moment about axis 1 at each end.
  double f[12];
  model.MemberEndForces(member, 6, f, 1, 1);
  EXPECT_NEAR(-vi, f[2], 1e-9);
  EXPECT_NEAR(-mi, f[3], 1e-9);
  EXPECT_NEAR(-vj, f[8], 1e-9);
  EXPECT_NEAR(mj, f[9], 1e-9);
  for (int32_t i : {0, 1, 4, 5, 6, 7, 10, 11}) EXPECT_NEAR(0, f[i], 1e-12) << i;
}

TEST_F(FramePlanTest, ABeamsOwnWeightAndWallLoadAreAUniformDeadLoad) {
  PlaceColumn({0, 0}, 0.3, 0.3);
  PlaceColumn({5, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  Regenerate();
  beam->m_wallLoad = 400;  // kg/m
  struct Case {
    BYTE userLoads;
    double w;  // t/m
  } cases[] = {{1, 0.25 * 0.5 * 2.5 + 0.4}, {0, 0.25 * 0.5 * 2.5}};
  for (const Case& c : cases) {
    g_designSettings->m_project.m_userBeamLoads = c.userLoads;
    CFrameModel model(0);
    model.SetCurrentStorey(0, 3, 1);
    model.AddStorey(window_.get());
    model.ComputeBeamFixedEndForces(*model.FindMember(beam->GetHandle()));
    const double L = 4.7, w = c.w;
    const double expected[8] = {w * L * L / 12, -w * L * L / 12, w * L / 2, w * L / 2, 0, 0, 0, 0};
    for (int32_t i = 0; i < 8; ++i) EXPECT_NEAR(expected[i], beam->m_loadValues[i], 1e-9) << int(c.userLoads) << i;
  }
}

TEST_F(FramePlanTest, PartialFixityTurnsAUniformLoadsEndForcesIntoAProppedCantilevers) {
  CBeam* beam = PlaceBeam({0, 0}, {6, 0}, "K1");
  FrameMember member;
  member.type = FRAME_MEMBER_HORIZONTAL;
  member.code = FRAME_CODE_ORDINARY;
  member.object = beam;
  member.length = 6;
  const double w = 2.5, L = 6;
  const double uniform[4] = {w * L * L / 12, -w * L * L / 12, w * L / 2, w * L / 2};
  struct Case {
    double gamaI, gamaJ;
    double expected[4];
  } cases[] = {
      {0, 1, {0, -w * L * L / 8, 3 * w * L / 8, 5 * w * L / 8}},
      {1, 0, {w * L * L / 8, 0, 5 * w * L / 8, 3 * w * L / 8}},
      {0, 0, {0, 0, w * L / 2, w * L / 2}},
      {1, 1, {uniform[0], uniform[1], uniform[2], uniform[3]}},
  };
  for (const Case& c : cases) {
    beam->m_gamaI = c.gamaI;
    beam->m_gamaJ = c.gamaJ;
    std::copy(uniform, uniform + 4, beam->m_loadValues + BEAM_FIXED_END_DEAD);
    std::copy(uniform, uniform + 4, beam->m_loadValues + BEAM_FIXED_END_LIVE);
    CFrameModel model(0);
    model.AdjustFixedEndForces(member);
    for (int32_t group : {BEAM_FIXED_END_DEAD, BEAM_FIXED_END_LIVE})
      for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(c.expected[i], beam->m_loadValues[group + i], 1e-12) << c.gamaI << c.gamaJ << " " << i;
  }
}

TEST_F(FramePlanTest, APortalsBeamUnderItsOwnWeightGivesTheMomentDistributionsEndMoments) {
  window_->m_storeyHeight = 3;
  g_designSettings->m_project.m_shearDeformations = 0;
  g_designSettings->m_project.m_userBeamLoads = 0;
  PlaceColumn({0, 0}, 0.3, 0.3);
  PlaceColumn({5, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  Regenerate();
  const double h = 3, L = 4.7, w = 0.25 * 0.5 * 2.5;
  CFrameModel model(0);
  // The centre-line portal over the clear span: the beam without arms.
  ASSERT_TRUE(SolveVerticalLoads(model, window_.get(), [&] {
    for (const auto& member : model.GetMembers())
      if (member->object == beam) member->startDx = member->endDx = 0;
  }));
  const double Ec = Modulus(GetColumnFck()), Eb = Modulus(GetBeamFck());
  const double Ic = 0.3 * 0.3 * 0.3 * 0.3 / 12, Ib = 0.25 * 0.5 * 0.5 * 0.5 / 12;
  // The symmetric beam's far end turns against the near one: stiffness 2EI/L against the column's 4EI/h.
  const double r = (Eb * Ib * h) / (Ec * Ic * L);
  const double M = w * L * L / 12 * 2 / (r + 2);
  double f[12];
  model.MemberEndForces(*model.FindMember(beam->GetHandle()), 5, f, 1, 1);
  EXPECT_NEAR(M, std::fabs(f[3]), M * 1e-9);
  EXPECT_NEAR(M, std::fabs(f[9]), M * 1e-9);
  EXPECT_NEAR(w * L / 2, std::fabs(f[2]), 1e-9);
  EXPECT_NEAR(w * L / 2, std::fabs(f[8]), 1e-9);
  // The column carries the beam end's moment at its top and half of it at its fixed base; its axial force is half
  // the beam's weight and its own.
  const FrameMember& column = *model.GetMembers()[0];
  model.MemberEndForces(column, 5, f, 1, 1);
  const double top = std::hypot(f[9], f[11]), base = std::hypot(f[3], f[5]);
  EXPECT_NEAR(M, top, M * 1e-6);
  EXPECT_NEAR(M / 2, base, M * 1e-6);
  EXPECT_NEAR(w * L / 2 + 0.3 * 0.3 * h * 2.5, std::fabs(f[1]), 1e-9);
}

TEST_F(FramePlanTest, AColumnCarriesItsWeightAndThePointLoadsInsideItWithTheirEccentricity) {
  window_->m_storeyHeight = 3;
  CLoad::Register();
  CColumn* column = PlaceColumn({0, 0}, 0.4, 0.4);
  const auto pointLoad = [&](Point2D at, double g, double q, BYTE eccentric) {
    auto* load = new CLoad(window_.get(), LOAD_TYPE_POINT);
    load->SetNodeXY(0, at.x, at.y);
    load->m_g = g;
    load->m_q = q;
    load->m_useEccentricity = eccentric;
    load->AssignHandle();
    window_->m_objects->Add(load);
    load->CountSupports();
    return load;
  };
  pointLoad({0.1, 0.05}, 2000, 500, 1);  // off the centroid, with its moments
  pointLoad({-0.1, 0.1}, 1000, 0, 0);    // off the centroid, without
  pointLoad({1, 1}, 7000, 7000, 1);      // outside the column
  Regenerate();
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  model.IndexNodes();
  model.NumberDofs();
  model.ComputeHalfBandWidth();
  ASSERT_TRUE(model.CreateMatrices(true));
  const FrameMember& member = *model.FindMember(column->GetHandle());
  model.AddVerticalMemberLoads(member);
  const FrameNodeDofs& top = model.GetDofs(member.endNode);
  const CMatrix& F = *model.GetLoadMatrix();
  EXPECT_NEAR(0.4 * 0.4 * 3 * 2.5 + 2 + 1, *F.At(top.dof[DOF_UZ], 5), 1e-12);
  EXPECT_NEAR(0.5, *F.At(top.dof[DOF_UZ], 6), 1e-12);
  // The load's work on a rigid arm from the centroid: uz + rx·dy − ry·dx at its point.
  EXPECT_NEAR(2 * 0.05, *F.At(top.dof[DOF_RX], 5), 1e-12);
  EXPECT_NEAR(-2 * 0.1, *F.At(top.dof[DOF_RY], 5), 1e-12);
  EXPECT_NEAR(0.5 * 0.05, *F.At(top.dof[DOF_RX], 6), 1e-12);
  EXPECT_NEAR(-0.5 * 0.1, *F.At(top.dof[DOF_RY], 6), 1e-12);
  CLoad::Unregister();
}

TEST_F(FramePlanTest, AColumnSplitByABeamWeighsOnce) {
  window_->m_storeyHeight = 3;
  PlaceColumn({0, 0}, 0.3, 0.3);
  PlaceColumn({5, 0}, 0.3, 0.3);
  CBeam* beam = PlaceBeam({0, 0}, {5, 0}, "K1");
  beam->m_elevation = -1;
  Regenerate();
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  model.SplitColumnsAtBeams(model.FindMember(beam->GetHandle()));
  model.IndexNodes();
  model.NumberDofs();
  model.ComputeHalfBandWidth();
  ASSERT_TRUE(model.CreateMatrices(true));
  for (const auto& member : model.GetMembers()) model.AddVerticalMemberLoads(*member);
  double total = 0;
  for (int32_t i = 1; i <= model.GetEquationCount(); ++i) total += *model.GetLoadMatrix()->At(i, 5);
  EXPECT_NEAR(2 * 0.3 * 0.3 * 3 * 2.5, total, 1e-12);
}

TEST_F(FramePlanTest, APanelChainCarriesItsWeightAndItsSpansLoadsAtItsTop) {
  CBeam* panel = PlaceBeam({0, 0}, {4, 0}, "P1", BEAM_SUBTYPE_PANEL);
  Regenerate();
  panel->AddPointLoad(1, 0, Segment2D{{0, 0}, {4, 0}}, -1.5, 0, 0);
  panel->AddPointLoad(3, 0, Segment2D{{0, 0}, {4, 0}}, -2, 0, 1);
  CFrameModel model(0);
  model.SetCurrentStorey(0, 3, 1);
  model.AddStorey(window_.get());
  model.IndexNodes();
  model.NumberDofs();
  model.ComputeHalfBandWidth();
  ASSERT_TRUE(model.CreateMatrices(true));
  const FrameMember& member = *MemberOf(model, panel, FRAME_PANEL_CHAIN_KEY);
  model.AddVerticalMemberLoads(member);
  const int32_t uz = model.GetDofs(member.endNode).dof[DOF_UZ];
  EXPECT_NEAR(4 * 0.25 * 3 * 2.5 + 1.5, *model.GetLoadMatrix()->At(uz, 5), 1e-6);
  EXPECT_NEAR(2, *model.GetLoadMatrix()->At(uz, 6), 1e-6);
}

TEST_F(FrameBuildTest, TheVerticalLoadPassWritesEveryBeamsFullFixityForcesOnce) {
  AddStorey("1. KAT");
  project_->RecomputeElevations();
  std::vector<CBeam*> beams;
  for (int32_t storey : {1, 0}) {
    plan_ = Plan(storey);
    AddRectangle({0, 0}, 0.3, 0.3, 0.15, 0.15);
    AddRectangle({5, 0}, 0.3, 0.3, 0.15, 0.15);
    beams.push_back(AddBeamTo(plan_, {0, 0}, {5, 0}));
    Regenerate(plan_);
  }
  g_designSettings->m_project.m_userBeamLoads = 0;
  beams[0]->AddPointLoad(2.65, 0, Segment2D{{0.15, 0}, {4.85, 0}}, -4, 0, 0);
  beams[1]->m_gamaI = 0;  // the frame analysis turns it, the vertical-load pass does not
  const double L = 4.7, w = 0.25 * 0.5 * 2.5, P = 4, a = 2.5, b = L - a;
  for (int32_t pass = 0; pass < 2; ++pass) {
    CFrameModel model(0);
    model.AnalyseVerticalLoads();
    for (size_t k = 0; k < 2; ++k) {
      const double* dead = beams[k]->m_loadValues + BEAM_FIXED_END_DEAD;
      const double point = k == 0 ? P : 0;
      EXPECT_NEAR(w * L * L / 12 + point * a * b * b / (L * L), dead[0], 1e-6) << k;
      EXPECT_NEAR(-w * L * L / 12 - point * a * a * b / (L * L), dead[1], 1e-6) << k;
      EXPECT_NEAR(w * L + point, dead[2] + dead[3], 1e-6) << k;
    }
  }
}

// Floors

TEST_F(FramePlanTest, ASymmetricStoreyTurnsOnlyUnderAnEccentricForceAsItsTorsionalStiffnessGives) {
  g_designSettings->m_project.m_shearDeformations = 0;
  g_designSettings->m_column.m_torsion = 0;
  const double a = 2.5, h = 3;
  for (Point2D at : {Point2D{-a, -a}, Point2D{a, -a}, Point2D{a, a}, Point2D{-a, a}}) PlaceColumn(at, 0.3, 0.3);
  PlaceBeam({-a, -a}, {a, -a}, "K1");
  PlaceBeam({a, -a}, {a, a}, "K2");
  PlaceBeam({a, a}, {-a, a}, "K3");
  PlaceBeam({-a, a}, {-a, -a}, "K4");
  Regenerate();
  // Rigid beams and axially stiff columns: each column a fixed-fixed sway spring 12EI/h³ about the floor's origin.
  const auto stiffen = [](CFrameModel& model) {
    for (const auto& member : model.GetMembers()) {
      if (member->type == FRAME_MEMBER_VERTICAL) member->area *= 1e6;
      if (member->type == FRAME_MEMBER_HORIZONTAL) member->i1 *= 1e6;
    }
  };
  const double E = Modulus(GetColumnFck()), I = 0.3 * 0.3 * 0.3 * 0.3 / 12;
  const double k = 12 * E * I / (h * h * h), torsional = 4 * k * (a * a + a * a);
  const double F = 10;
  struct Case {
    double eccentricity;
  } cases[] = {{0}, {1.5}};
  for (const Case& c : cases) {
    CFrameModel model(0);
    // An x force at y = e: the moment −F·e about the vertical.
    ASSERT_TRUE(SolveFloor(model, window_.get(), F, 0, -F * c.eccentricity, [&] { stiffen(model); }));
    const FrameNodeDofs* floor = model.FloorDofsOf(1);
    const CMatrix& u = *model.GetLoadMatrix();
    EXPECT_NEAR(F / (4 * k), *u.At(floor->dof[DOF_UX], 1), F / (4 * k) * 1e-4) << c.eccentricity;
    EXPECT_NEAR(0, *u.At(floor->dof[DOF_UY], 1), 1e-12) << c.eccentricity;
    const double rotation = -F * c.eccentricity / torsional;
    EXPECT_NEAR(rotation, *u.At(floor->dof[DOF_RZ], 1), 1e-4 * F / torsional) << c.eccentricity;
  }
}

// The passes over a project

namespace {

class FramePassTest : public FrameBuildTest {
 protected:
  // Storeys of height h each, the top storey first in the project.
  void Storeys(int32_t count, double h) {
    for (int32_t i = 1; i < count; ++i) AddStorey("KAT");
    for (int32_t i = 0; i < count; ++i) project_->GetStory(i)->SetHeight(h);
    project_->RecomputeElevations();
  }
  CColumn* ColumnAt(int32_t storey, Point2D at, double size) {
    plan_ = Plan(storey);
    return AddRectangle(at, size, size, size / 2, size / 2);
  }
  // Two storeys of 3 m under lateral loads in x, each with four 40 x 40 columns on a 5 x 4 m bay, beams on three
  // sides and a wall along the fourth; the lower storey's wall is returned.
  CBeam* TwoStoreysWithAWall(std::vector<CBeam*>& beams, std::vector<CColumn*>& columns) {
    Storeys(2, 3);
    project_->m_analysisMode = 0;
    for (int32_t storey : {0, 1}) project_->GetStory(storey)->m_values[STORY_LATERAL_LOAD_X] = 10;
    const Point2D corners[] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
    CBeam* panel = nullptr;
    for (int32_t storey : {0, 1}) {
      for (const Point2D& at : corners) columns.push_back(ColumnAt(storey, at, 0.4));
      for (int32_t i = 0; i < 3; ++i) beams.push_back(AddBeamTo(plan_, corners[i], corners[i + 1]));
      panel = AddPanelTo(plan_, {0, 4}, {0, 0});
      Regenerate(plan_);
    }
    return panel;
  }
};

}  // namespace

TEST_F(FramePassTest, TheStoreyStiffnessOfAStiffBeamedBuildingIsTheShearBuildings) {
  g_designSettings->m_project.m_shearDeformations = 0;
  // A wide bay keeps the columns' axial shortening under the storeys' overturning out of the drift.
  const double h = 3, L = 20;
  Storeys(2, h);
  const Point2D corners[] = {{0, 0}, {L, 0}, {L, L}, {0, L}};
  for (int32_t storey : {0, 1}) {
    for (const Point2D& at : corners) ColumnAt(storey, at, 0.3);
    for (int32_t i = 0; i < 4; ++i) {
      CBeam* beam = AddBeamTo(plan_, corners[i], corners[(i + 1) % 4]);
      beam->m_thickness = 1.0;  // a beam far stiffer than the columns, not deep enough to be a coupling beam
      beam->m_delta = 0.5;
      beam->m_height = 3;
    }
    Regenerate(plan_);
  }
  CFrameModel model(1);
  std::unique_ptr<CMatrix> x, y;
  model.CondenseStoreyStiffness(2, x, y);
  ASSERT_TRUE(x && y);
  const double k = 4 * 12 * Modulus(GetColumnFck()) * (0.3 * 0.3 * 0.3 * 0.3 / 12) / (h * h * h);
  // The top storey first: its own coefficient and its coupling with the storey below; then the lower storey's own.
  const double expected[2][2] = {{k, -k}, {2 * k, 0}};
  for (const CMatrix* m : {x.get(), y.get()})
    for (int32_t d = 0; d < 2; ++d)
      for (int32_t g = 0; g < 2; ++g)
        EXPECT_NEAR(expected[d][g], *m->At(d + 1, g + 1), 0.005 * k) << (m == x.get() ? "X " : "Y ") << d << g;
  EXPECT_EQ(0, *x->At(2, 2));
}

TEST_F(FramePassTest, TheStoreyStiffnessIsTheCondensationOfTheWholeBand) {
  // Four storeys of 2 × 2 bays, a wall in the lower two: the condensation's own matrix gives, to the last bit, what
  // the whole band of the condensation numbering reduced by its node freedoms gives.
  const int32_t count = 4;
  Storeys(count, 3);
  for (int32_t storey = 0; storey < count; ++storey) {
    for (int32_t i = 0; i <= 2; ++i)
      for (int32_t j = 0; j <= 2; ++j) ColumnAt(storey, {5.0 * i, 4.0 * j}, storey >= 2 ? 0.5 : 0.4);
    for (int32_t j = 0; j <= 2; ++j)
      for (int32_t i = 0; i < 2; ++i) AddBeamTo(plan_, {5.0 * i, 4.0 * j}, {5.0 * (i + 1), 4.0 * j});
    for (int32_t i = 0; i <= 2; ++i)
      for (int32_t j = 0; j < 2; ++j)
        if (!(storey >= 2 && i == 2 && j == 0)) AddBeamTo(plan_, {5.0 * i, 4.0 * j}, {5.0 * i, 4.0 * (j + 1)});
    if (storey >= 2) AddPanelTo(plan_, {10, 0}, {10, 4});
    Regenerate(plan_);
  }
  CFrameModel condensed(1);
  std::unique_ptr<CMatrix> x, y;
  condensed.CondenseStoreyStiffness(count, x, y);
  ASSERT_TRUE(x && y);

  CFrameModel whole(1);
  whole.Build();
  whole.PrepareMembers();
  const int32_t n = whole.GetEquationCount(), b = whole.ComputeHalfBandWidth();
  ASSERT_TRUE(whole.CreateMatrices(false));
  for (const auto& member : whole.GetMembers()) {
    if (!member->IsConnected()) continue;
    std::unique_ptr<CMatrix> k = whole.MemberStiffness(*member);
    ASSERT_TRUE(k);
    whole.ApplyRigidEnds(*k, *member);
    whole.AssembleMember(*k, *member);
  }
  UpperBandOptions options;
  options.passFreeModes = true;
  CMatrix& band = *whole.GetBandMatrix();
  ASSERT_EQ(0, ReduceUpperBand(band, n, b, n - 3 * count, options));
  const auto coefficient = [&](int32_t p, int32_t q) {
    const int32_t i = std::min(p, q), j = std::max(p, q);
    return j - i < b ? *band.At(i, j - i + 1) : 0.0;
  };
  for (int32_t d = 1; d <= count; ++d)
    for (int32_t g = 1; g <= count + 1 - d; ++g) {
      const FrameNodeDofs* own = whole.FloorDofsOf(count + 1 - d);
      const FrameNodeDofs* other = whole.FloorDofsOf(count + 2 - d - g);
      ASSERT_TRUE(own && other);
      EXPECT_EQ(coefficient(own->dof[DOF_UX], other->dof[DOF_UX]), *x->At(d, g)) << d << " " << g;
      EXPECT_EQ(coefficient(own->dof[DOF_UY], other->dof[DOF_UY]), *y->At(d, g)) << d << " " << g;
    }
  EXPECT_GT(*x->At(count, 1), 0);
  EXPECT_LT(*y->At(1, 2), 0);
}

TEST_F(FramePassTest, TheCondensationNumbersAFloorsNodesInTheOrderOfTheFloorAbove) {
  // Three storeys of four columns in a row, the middle storey's plan holding them the other way round: the floors
  // under the top storey and under the middle one list their nodes in opposite orders. In the full numbering the
  // middle storey's columns reach different distances; in the condensation's each column reaches one floor further.
  const int32_t count = 3, columns = 4;
  Storeys(count, 3);
  for (int32_t storey = 0; storey < count; ++storey) {
    for (int32_t i = 0; i < columns; ++i) ColumnAt(storey, {5.0 * (storey == 1 ? columns - 1 - i : i), 0}, 0.4);
    Regenerate(plan_);
  }
  std::set<int32_t> fullReaches;
  for (BYTE mode : {BYTE{0}, BYTE{1}}) {
    CFrameModel model(mode);
    model.Build();
    int32_t checked = 0;
    for (const auto& member : model.GetMembers()) {
      if (member->type != FRAME_MEMBER_VERTICAL || !member->IsConnected()) continue;
      const int32_t bottom = model.GetDofs(member->startNode).dof[DOF_RX];
      const int32_t top = model.GetDofs(member->endNode).dof[DOF_RX];
      if (!bottom) continue;  // on its support
      ++checked;
      if (mode == 0)
        fullReaches.insert(bottom - top);
      else
        EXPECT_EQ(3 * columns, bottom - top) << member->id;
    }
    EXPECT_EQ(2 * columns, checked);
  }
  EXPECT_GT(fullReaches.size(), 1u);
}

TEST_F(FramePassTest, TheFloorDisplacementsAreTheSolvedFloorFreedomsAndSurviveSaving) {
  const double h = 3, F = 10, Fy = 4;
  Storeys(1, h);
  project_->m_analysisMode = 0;
  CStory* story = project_->GetStory(0);
  story->m_values[STORY_LATERAL_LOAD_X] = F;
  story->m_values[STORY_LATERAL_LOAD_Y] = Fy;
  ColumnAt(0, {0, 0}, 0.4);
  Regenerate(plan_);
  CFrameModel model(0);
  model.Analyse(false);
  const double E = Modulus(GetColumnFck()), G = E / 2.4, A = 0.16, I = 0.4 * 0.4 * 0.4 * 0.4 / 12;
  const auto tip = [&](double P) { return P * h * h * h / (3 * E * I) + P * h / (G * A / 1.2); };
  const auto& u = story->m_floorDisplacements;
  EXPECT_NEAR(tip(F), u[0][0], tip(F) * 1e-9);
  EXPECT_NEAR(tip(F), u[0][1], tip(F) * 1e-9);
  EXPECT_NEAR(tip(Fy), u[1][2], tip(Fy) * 1e-9);
  EXPECT_NEAR(0, u[1][0], 1e-15);
  // Every case's three values are the solved floor freedoms.
  const FrameNodeDofs* floor = model.FloorDofsOf(1);
  ASSERT_NE(nullptr, floor);
  for (int32_t c = 1; c <= FRAME_STORED_CASES; ++c) {
    EXPECT_EQ(*model.GetLoadMatrix()->At(floor->dof[DOF_UX], c), u[0][static_cast<size_t>(c - 1)]) << c;
    EXPECT_EQ(*model.GetLoadMatrix()->At(floor->dof[DOF_UY], c), u[1][static_cast<size_t>(c - 1)]) << c;
    EXPECT_EQ(*model.GetLoadMatrix()->At(floor->dof[DOF_RZ], c), u[2][static_cast<size_t>(c - 1)]) << c;
  }
  const std::string path = ProgramPath("kat.prj");
  ASSERT_TRUE(project_->Write(path.c_str()));
  CProject loaded(true, path.c_str());
  ASSERT_EQ(1, loaded.GetStoryCount());
  EXPECT_EQ(u, loaded.GetStory(0)->m_floorDisplacements);
}

TEST_F(FramePassTest, TheEarthquakeCasesReachTheCodesBaseShearAndCombineWithTheBasementsForce) {
  const double h = 3;
  Storeys(1, h);
  project_->m_codeEdition = 1;
  project_->m_analysisMode = 1;
  CStory* story = project_->GetStory(0);
  // V1 and V2: X below β·V1 = 90, so raised by 90/60; Y above it, left as it is.
  story->m_quakeX.m_values[0] = 100;
  story->m_quakeX.m_values[1] = 60;
  story->m_quakeY.m_values[0] = 100;
  story->m_quakeY.m_values[1] = 95;
  story->m_values[STORY_DEAD_LOAD] = 300;
  CColumn* column = ColumnAt(0, {0, 0}, 0.4);
  Regenerate(plan_);
  struct Case {
    int32_t basementStorey;
    double x, y;  // the base moments of cases 1 and 3 over h
  } cases[] = {
      {story->m_number - 1, 90, 95},
      // Inside the rigid basement: combined with its force 2/3 · A0 · I · W = 2/3 · 0.4 · 1 · 300 = 80.
      {story->m_number, std::sqrt(90.0 * 90 + 80 * 80), std::sqrt(95.0 * 95 + 80 * 80)},
  };
  for (const Case& c : cases) {
    g_designSettings->m_project.m_rigidBasementStorey = c.basementStorey;
    CFrameModel model(0);
    model.Analyse(false);
    for (int32_t table : {0, 1}) EXPECT_NEAR(c.x * h, std::fabs(column->GetResultValue(5, table)), c.x * h * 1e-6);
    for (int32_t table : {2, 3}) EXPECT_NEAR(c.y * h, std::fabs(column->GetResultValue(3, table)), c.y * h * 1e-6);
  }
}

TEST_F(FramePassTest, ASplitColumnStoresEachEndFromItsPieceAndAWallBeamNothing) {
  Storeys(1, 3);
  project_->m_analysisMode = 0;
  project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = 10;
  CColumn* a = ColumnAt(0, {0, 0}, 0.3);
  ColumnAt(0, {5, 0}, 0.3);
  ColumnAt(0, {0, 4}, 0.3);
  ColumnAt(0, {5, 4}, 0.3);
  CBeam* low = AddBeamTo(plan_, {0, 0}, {5, 0});
  low->m_elevation = -1;  // splits both its columns a metre below their tops
  AddBeamTo(plan_, {0, 4}, {5, 4});
  auto* panel = AddPanelTo(plan_, {0, 0}, {0, 4});
  Regenerate(plan_);
  CFrameModel model(0);
  model.Analyse(false);
  ASSERT_NE(nullptr, model.GetLoadMatrix());
  std::vector<const FrameMember*> pieces;
  const FrameMember* wall = nullptr;
  const FrameMember* chain = nullptr;
  for (const auto& member : model.GetMembers()) {
    if (member->object == a) pieces.push_back(member.get());
    if (member->object == panel && member->code == FRAME_CODE_WALL_BEAM) wall = member.get();
    if (member->object == panel && member->code == FRAME_CODE_PANEL_CHAIN) chain = member.get();
  }
  ASSERT_EQ(2u, pieces.size());
  ASSERT_TRUE(wall && chain);
  for (int32_t c = 1; c <= FRAME_STORED_CASES; ++c) {
    double lower[12], upper[12], own[12];
    model.MemberEndForces(*pieces[0], c, lower, 1, 1);
    model.MemberEndForces(*pieces[1], c, upper, 1, 1);
    model.MemberEndForces(*chain, c, own, 1, 1);
    for (int32_t i = 0; i < 12; ++i) {
      const double expected = i < 6 ? lower[i] : upper[i];
      EXPECT_NEAR(expected, a->GetResultValue(i, c - 1), 1e-6 * (1 + std::fabs(expected))) << c << " " << i;
      // The panel's table is its vertical member's alone: the wall beam at the joints stores nothing.
      EXPECT_NEAR(own[i], panel->GetResultValue(i, c - 1), 1e-6 * (1 + std::fabs(own[i]))) << c << " " << i;
    }
  }
}

TEST_F(FramePassTest, AnalysingTwiceGivesTheSameFixedEndForcesAndTables) {
  Storeys(1, 3);
  project_->m_analysisMode = 0;
  project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = 10;
  ColumnAt(0, {0, 0}, 0.3);
  ColumnAt(0, {5, 0}, 0.3);
  CBeam* beam = AddBeamTo(plan_, {0, 0}, {5, 0});
  Regenerate(plan_);
  beam->m_gamaI = 0.5;
  beam->AddPointLoad(2.15, 0, Segment2D{{0.15, 0}, {4.85, 0}}, -3, 0, 0);
  std::vector<double> first;
  for (int32_t run = 0; run < 2; ++run) {
    CFrameModel model(0);
    model.Analyse(false);
    std::vector<double> values(beam->m_loadValues, beam->m_loadValues + 8);
    for (int32_t c = 0; c < FRAME_STORED_CASES; ++c)
      for (int32_t i = 0; i < 12; ++i) values.push_back(beam->GetResultValue(i, c));
    if (run == 0)
      first = values;
    else
      EXPECT_EQ(first, values);
  }
  // The turned forces are those of the partial fixity, not of full fixity.
  const double L = 4.7, w = 0.25 * 0.5 * 2.5, P = 3, a = 2, b = L - a;
  EXPECT_LT(first[0], w * L * L / 12 + P * a * b * b / (L * L) - 1e-3);
}

TEST_F(FramePassTest, AFrameRunEndsWithTheBarsTheStoreysBeamRunGivesOnItsStoredTables) {
  Storeys(1, 3);
  project_->m_analysisMode = 0;
  project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = 10;
  g_designSettings->m_project.m_steelClasses[1] = 420;
  ColumnAt(0, {0, 0}, 0.3);
  ColumnAt(0, {5, 0}, 0.3);
  ColumnAt(0, {10, 0}, 0.3);
  CBeam* first = AddBeamTo(plan_, {0, 0}, {5, 0});
  CBeam* second = AddBeamTo(plan_, {5, 0}, {10, 0});
  Regenerate(plan_);
  first->AddPointLoad(2.15, 0, Segment2D{{0.15, 0}, {4.85, 0}}, -6, 0, 0);
  CFrameModel model(0);
  model.Analyse(false);
  const CRebarRecord bars[2] = {first->m_rebars, second->m_rebars};
  ASSERT_GT(bars[0].m_values[CRebarRecord::STRAIGHT_COUNT], 0);
  ASSERT_GT(bars[0].m_values[CRebarRecord::STIRRUP_DIAMETER], 0);
  first->m_rebars.Clear();
  second->m_rebars.Clear();
  DesignStoreyBeams(plan_);
  EXPECT_EQ(bars[0], first->m_rebars);
  EXPECT_EQ(bars[1], second->m_rebars);
}

namespace {

// Two storeys under lateral forces, a column in the lower one, and the upper one as the test makes it.
class FrameMechanismTest : public FramePassTest {
 protected:
  CColumn* LowerStorey() {
    Storeys(2, 3);
    project_->m_analysisMode = 0;
    for (int32_t i = 0; i < 2; ++i) project_->GetStory(i)->m_values[STORY_LATERAL_LOAD_X] = 10;
    CColumn* column = ColumnAt(1, {0, 0}, 0.4);
    Regenerate(plan_);
    plan_ = Plan(0);
    return column;
  }
  // The analysis stops with the message (which sets the abort flag), and leaves no displacement and no table.
  void ExpectRefused(const CColumn* column) {
    orv::testing::ExpectMessageBox(IDOK, "mekanizma");
    CFrameModel model(0);
    model.Analyse(false);
    EXPECT_EQ(nullptr, model.GetLoadMatrix());
    for (int32_t i = 0; i < 2; ++i)
      for (const auto& array : project_->GetStory(i)->m_floorDisplacements)
        for (double v : array) EXPECT_EQ(0, v);
    for (int32_t r = 0; r < 12; ++r) EXPECT_EQ(0, column->GetResultValue(r, 0));
  }
};

}  // namespace

TEST_F(FrameMechanismTest, AFloatingBeamIsRefused) {
  const CColumn* column = LowerStorey();
  ColumnAt(0, {0, 0}, 0.4);
  AddBeamTo(plan_, {3, 0}, {8, 0});
  Regenerate(plan_);
  ExpectRefused(column);
}

TEST_F(FrameMechanismTest, AStoreyWithoutColumnsIsRefused) {
  const CColumn* column = LowerStorey();
  ExpectRefused(column);
}

TEST_F(FramePassTest, TheOldCodesSimplifiedForcesFollowWeightAndHeight) {
  g_designSettings->m_project.m_earthquakeZone = 2;
  g_designSettings->m_project.m_kx = 1.5;
  g_designSettings->m_project.m_ky = 1.0;
  g_designSettings->m_project.m_importance = 1.2;
  g_designSettings->m_project.m_t0 = 0.6;
  project_->m_analysisMode = 0;
  const auto setStorey = [](CStory* story, double G, double Q) {
    story->m_values[STORY_DEAD_LOAD] = G;
    story->m_values[STORY_LIVE_LOAD] = Q;
    story->m_values[STORY_LIVE_LOAD_FACTOR] = 0.3;
    story->m_values[STORY_MAX_X] = 20, story->m_values[STORY_MIN_X] = 4;  // D = 16 in x
    story->m_values[STORY_MAX_Y] = 9, story->m_values[STORY_MIN_Y] = 0;   // D = 9 in y
  };
  const double C0 = 0.08;
  // One storey: its period 0.09 · 3 / √D is short enough for the spectrum's cap; the whole V on it.
  Storeys(1, 3);
  setStorey(project_->GetStory(0), 100, 20);
  CFrameModel(0).AnalyseEarthquake();
  const double W = 100 + 0.3 * 20;
  EXPECT_NEAR(1.2 * 1.0 * 1.5 * C0 * W, project_->GetStory(0)->LateralLoadX(), 1e-9);
  EXPECT_NEAR(1.2 * 1.0 * 1.0 * C0 * W, project_->GetStory(0)->LateralLoadY(), 1e-9);

  // Three storeys of 3 m: V·Wi·hi/Σ(W·h) with h from the bottom of the lowest storey.
  Storeys(3, 3);
  const double G[3] = {80, 90, 100}, Q[3] = {10, 15, 20};
  double sumW = 0, sumWh = 0, Wi[3], hi[3];
  const double H = 9;
  for (int32_t i = 0; i < 3; ++i) {
    setStorey(project_->GetStory(i), G[i], Q[i]);
    Wi[i] = G[i] + 0.3 * Q[i];
    hi[i] = 3.0 * (3 - i);  // the top storey first
    sumW += Wi[i];
    sumWh += Wi[i] * hi[i];
  }
  // A soil period far below the building's keeps the spectrum under its cap.
  for (double t0 : {0.6, -1.0}) {
    g_designSettings->m_project.m_t0 = t0;
    CFrameModel(0).AnalyseEarthquake();
    for (int32_t direction = 0; direction < 2; ++direction) {
      const double D = direction == 0 ? 16 : 9, K = direction == 0 ? 1.5 : 1.0;
      const double T = std::min(0.09 * 3, 0.09 * H / std::sqrt(D));
      const double S = std::min(1.0, std::fabs(1 / (T + 0.08 - t0)));
      const double V = 1.2 * S * K * C0 * sumW;
      double total = 0;
      for (int32_t i = 0; i < 3; ++i) {
        const CStory* story = project_->GetStory(i);
        const double F = direction == 0 ? story->LateralLoadX() : story->LateralLoadY();
        EXPECT_NEAR(V * Wi[i] * hi[i] / sumWh, F, 1e-9) << t0 << " " << direction << " " << i;
        total += F;
      }
      EXPECT_NEAR(V, total, 1e-9);
    }
  }
  // A spectrum denominator of exactly 0 takes the cap instead of dividing.
  const double Ty = 0.09 * H / std::sqrt(9.0);
  g_designSettings->m_project.m_t0 = Ty + 0.08;
  ASSERT_EQ(0, Ty + 0.08 - g_designSettings->m_project.m_t0);
  CFrameModel(0).AnalyseEarthquake();
  double total = 0;
  for (int32_t i = 0; i < 3; ++i) total += project_->GetStory(i)->LateralLoadY();
  EXPECT_NEAR(1.2 * 1.0 * 1.0 * C0 * sumW, total, 1e-9);
}

TEST_F(FramePassTest, TheReportPassesBuildAndSolveTheFrameAsTheAnalysisDoes) {
  Storeys(1, 3);
  project_->m_analysisMode = 0;
  project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = 10;
  ColumnAt(0, {0, 0}, 0.3);
  ColumnAt(0, {5, 0}, 0.3);
  CBeam* beam = AddBeamTo(plan_, {0, 0}, {5, 0});
  Regenerate(plan_);
  beam->m_gamaJ = 0;
  CFrameModel prepared(0);
  prepared.PrepareForReport();
  EXPECT_EQ(3u, prepared.GetMembers().size());
  EXPECT_NEAR(4.7, prepared.FindMember(beam->GetHandle())->length, 1e-12);
  EXPECT_EQ(nullptr, prepared.GetLoadMatrix());

  CFrameModel analysed(0);
  analysed.Analyse(false);
  for (int32_t run = 0; run < 2; ++run) {  // the partial fixity is not applied twice
    CFrameModel report(0);
    ASSERT_TRUE(report.SolveForReport());
    ASSERT_EQ(analysed.GetEquationCount(), report.GetEquationCount());
    for (int32_t i = 1; i <= report.GetEquationCount(); ++i)
      for (int32_t c = 1; c <= FRAME_LOAD_CASES; ++c)
        EXPECT_EQ(*analysed.GetLoadMatrix()->At(i, c), *report.GetLoadMatrix()->At(i, c)) << i << " " << c;
  }
}

TEST_F(FramePassTest, AShortPanelDesignedAsAColumnKeepsTheFramesEndForces) {
  Storeys(1, 3);
  project_->m_analysisMode = 0;
  project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = 10;
  project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_Y] = 6;
  ColumnAt(0, {5, 0}, 0.4);
  auto* panel = AddPanelTo(plan_, {0, 0}, {1.2, 0});
  Regenerate(plan_);
  ASSERT_TRUE(panel->PanelActsAsColumn());
  CFrameModel model(0);
  model.Analyse(false);
  ASSERT_NE(nullptr, model.GetLoadMatrix());
  const FrameMember* chain = nullptr;
  for (const auto& member : model.GetMembers())
    if (member->object == panel && member->code == FRAME_CODE_PANEL_CHAIN) chain = member.get();
  ASSERT_NE(nullptr, chain);
  // Through the temporary column of its design and back, the panel's table is the frame's.
  for (int32_t c = 1; c <= FRAME_STORED_CASES; ++c) {
    double f[12];
    model.MemberEndForces(*chain, c, f, 1, 1);
    for (int32_t i = 0; i < 12; ++i)
      EXPECT_NEAR(f[i], panel->GetResultValue(i, c - 1), 1e-6 * (1 + std::fabs(f[i]))) << c << " " << i;
  }
  // The base of the panel takes the Y force's moment.
  EXPECT_GT(std::hypot(panel->GetResultValue(3, 2), panel->GetResultValue(5, 2)), 1);
}

TEST_F(FramePassTest, TheFramesDesignKeepsTheEnvelopesAndColumnRecordsOfTheRunsOnTheStoredTables) {
  std::vector<CBeam*> beams;
  std::vector<CColumn*> columns;
  CBeam* panel = TwoStoreysWithAWall(beams, columns);
  ASSERT_FALSE(panel->PanelActsAsColumn());
  CFrameModel model(0);
  model.Analyse(false);
  ASSERT_NE(nullptr, model.GetLoadMatrix());
  // The bar selection may add its companions to the envelope; the design's own fields are compared.
  const auto same = [](const CDesignEnvelope& a, const CDesignEnvelope& b, const char* what) {
    for (size_t i = 0; i < a.m_slots.size(); ++i) {
      EXPECT_EQ(a.m_slots[i].m_steel, b.m_slots[i].m_steel) << what << i;
      EXPECT_EQ(a.m_slots[i].m_moment, b.m_slots[i].m_moment) << what << i;
      EXPECT_EQ(a.m_slots[i].m_combination, b.m_slots[i].m_combination) << what << i;
    }
  };
  // The capacity shears belong to the code checks that run after the design.
  const auto sameRecord = [](const CColumnDesignRecord& a, const CColumnDesignRecord& b, const char* what) {
    EXPECT_EQ(a.m_requiredSteel, b.m_requiredSteel) << what;
    EXPECT_EQ(a.m_moment1, b.m_moment1) << what;
    EXPECT_EQ(a.m_moment2, b.m_moment2) << what;
    EXPECT_EQ(a.m_axialForce, b.m_axialForce) << what;
    EXPECT_EQ(a.m_combination, b.m_combination) << what;
    EXPECT_EQ(a.m_end, b.m_end) << what;
  };
  bool designed = false;
  for (CBeam* beam : beams) {
    CDesignEnvelope direct;
    DesignBeamEnvelope(*beam, direct);
    same(direct, beam->m_envelope, beam->m_entityId);
    designed = designed || direct.m_slots[0].m_steel > 0;
  }
  EXPECT_TRUE(designed);
  for (CColumn* column : columns) {
    CColumnDesignRecord direct;
    DesignColumn(*column, direct, true);
    sameRecord(direct, column->m_design, column->m_entityId);
    EXPECT_GT(direct.m_combination, 1) << column->m_entityId;  // an earthquake governs
  }
  // The panel through its temporary column.
  CColumn column(panel->GetWindow());
  MakeColumnFromPanel(panel, &column);
  CColumnDesignRecord direct;
  DesignColumnWithWallMoments(column, direct, true, panel);
  sameRecord(direct, panel->GetPanelDesign(), "panel");
}

TEST_F(FramePassTest, TheFramesBarsAndStirrupsAreThePassesOnTheStoredTablesAndRecords) {
  std::vector<CBeam*> beams;
  std::vector<CColumn*> columns;
  CBeam* panel = TwoStoreysWithAWall(beams, columns);
  CFrameModel model(0);
  model.Analyse(false);
  ASSERT_NE(nullptr, model.GetLoadMatrix());
  bool barred = false;
  for (CColumn* column : columns) {
    const CColumnRebarRecord analysed = column->m_rebars;
    barred = barred || analysed.m_values[CColumnRebarRecord::CORNER_DIAMETER] != 0;
    column->m_rebars.Clear();
    SelectColumnBars(*column);
    DesignColumnStirrups(*column);
    EXPECT_EQ(analysed, column->m_rebars) << column->m_entityId;
  }
  EXPECT_TRUE(barred);
  const CColumnRebarRecord analysed = panel->GetWallBars();
  EXPECT_NE(0, analysed.m_values[CColumnRebarRecord::WALL_WEB_DIAMETER]);
  EXPECT_NE(0, analysed.m_values[CColumnRebarRecord::WALL_HORIZONTAL_DIAMETER]);
  panel->SetWallBars({});
  SelectPanelBars(*panel);
  DesignWallHorizontalBars(*panel);
  EXPECT_EQ(analysed, panel->GetWallBars());
}

namespace {

// The larger of the two differences from `expected`: relative to the value, or to the largest value it is one of.
double Departure(double actual, double expected, double largest) {
  return std::fabs(actual - expected) / std::max(std::fabs(expected), largest * 1e-6 + 1e-300);
}

}  // namespace

TEST_F(FramePassTest, TheNarrowOrderSolvesAndCondensesAsTheNumberingsOwnOrder) {
  // Four storeys of 3 × 3 columns with beams both ways, the second storey's plan listing its columns the other way
  // round, a wall in the lower two storeys and a column with a free top in the top one; lateral loads on every
  // storey and the members' own weight. The solver's narrow order and the condensation's floors following each other
  // give what the numbering's own order gives, to the roundings.
  const int32_t count = 4;
  Storeys(count, 3);
  project_->m_analysisMode = 0;
  for (int32_t storey = 0; storey < count; ++storey) {
    project_->GetStory(storey)->m_values[STORY_LATERAL_LOAD_X] = 10.0 + storey;
    project_->GetStory(storey)->m_values[STORY_LATERAL_LOAD_Y] = 6.0 + 2 * storey;
    for (int32_t k = 0; k < 9; ++k) {
      const int32_t at = storey == 1 ? 8 - k : k;
      CColumn* column = ColumnAt(storey, {5.0 * (at % 3), 4.0 * (at / 3)}, storey >= 2 ? 0.5 : 0.4);
      if (storey == 0 && at == 8) column->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
    }
    for (int32_t j = 0; j <= 2; ++j)
      for (int32_t i = 0; i < 2; ++i) {
        AddBeamTo(plan_, {5.0 * i, 4.0 * j}, {5.0 * (i + 1), 4.0 * j});
        if (!(storey >= 2 && i == 0 && j == 0)) AddBeamTo(plan_, {5.0 * j, 4.0 * i}, {5.0 * j, 4.0 * (i + 1)});
      }
    if (storey >= 2) AddPanelTo(plan_, {0, 0}, {0, 4});
    Regenerate(plan_);
  }
  struct Solved {
    std::vector<std::vector<double>> displacements;
    std::unique_ptr<CMatrix> x, y;
    int32_t condensedBand = 0;
  };
  const auto solve = [&](FrameEquationOrder order) {
    SetFrameEquationOrder(order);
    Solved solved;
    CFrameModel model(0);
    model.Build();
    model.PrepareMembers();
    model.ComputeHalfBandWidth();
    EXPECT_TRUE(model.Assemble());
    EXPECT_TRUE(model.Solve());
    if (CMatrix* u = model.GetLoadMatrix())
      for (int32_t c = 1; c <= u->GetColumns(); ++c) {
        std::vector<double> column;
        for (int32_t i = 1; i <= u->GetRows(); ++i) column.push_back(*u->At(i, c));
        solved.displacements.push_back(column);
      }
    CFrameModel condensing(1);
    condensing.CondenseStoreyStiffness(count, solved.x, solved.y);
    // The band of the node freedoms, which the floors' border follows.
    const int32_t nodes = condensing.GetEquationCount() - 3 * count;
    for (const auto& member : condensing.GetMembers()) {
      int32_t numbers[12];
      condensing.GetMemberEquations(*member, numbers);
      for (int32_t a : numbers)
        for (int32_t b : numbers)
          if (a && b && a <= nodes && b <= nodes)
            solved.condensedBand = std::max(solved.condensedBand, std::abs(a - b) + 1);
    }
    return solved;
  };
  const Solved own = solve(FrameEquationOrder::Numbering);
  const Solved narrow = solve(FrameEquationOrder::Narrow);
  SetFrameEquationOrder(FrameEquationOrder::Narrow);
  ASSERT_EQ(own.displacements.size(), narrow.displacements.size());
  ASSERT_EQ(18u, own.displacements.size());
  int32_t loaded = 0;
  for (size_t c = 0; c < own.displacements.size(); ++c) {
    double largest = 0;
    for (double u : own.displacements[c]) largest = std::max(largest, std::fabs(u));
    loaded += largest > 0 ? 1 : 0;
    ASSERT_EQ(own.displacements[c].size(), narrow.displacements[c].size());
    for (size_t i = 0; i < own.displacements[c].size(); ++i)
      EXPECT_LT(Departure(narrow.displacements[c][i], own.displacements[c][i], largest), 1e-9)
          << "case " << c + 1 << ", equation " << i + 1;
  }
  // The four earthquake cases and the dead loads.
  EXPECT_GE(loaded, 5);
  ASSERT_TRUE(own.x && own.y && narrow.x && narrow.y);
  for (const auto& [a, b] : {std::pair{own.x.get(), narrow.x.get()}, std::pair{own.y.get(), narrow.y.get()}}) {
    double largest = 0;
    for (int32_t d = 1; d <= count; ++d)
      for (int32_t g = 1; g <= count; ++g) largest = std::max(largest, std::fabs(*a->At(d, g)));
    EXPECT_GT(largest, 0);
    for (int32_t d = 1; d <= count; ++d)
      for (int32_t g = 1; g <= count; ++g)
        EXPECT_LT(Departure(*b->At(d, g), *a->At(d, g), largest), 1e-9) << d << " " << g;
  }
  // The renumbered condensation's band is the narrower.
  EXPECT_LT(narrow.condensedBand, own.condensedBand);
}
