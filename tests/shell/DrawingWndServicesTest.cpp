// The drawing window as the container of its model: zoom to the extents of its objects, nodes found and merged,
// picking by kind priority, selection snapshots, re-linking after a load, the neighbouring storeys and the name of
// the next axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/Project.h"
#include "model/Story.h"
#include "tests/model/ProjectTestFixture.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::CTestObject;
using orv::testing::ProjectTest;

// Calls the drawing window's services directly and checks what they leave in its tables, nodes and
// links. Tests that need no storey use the fixture's free window, the others take the window of a
// storey from a new CProject. The load tests write one window with SaveContents and read the file
// into a second one with LoadContents, so broken links put into the first can be looked for in the
// second. The regeneration test at the end uses spies that write pass numbers into one shared log,
// which shows the order across objects as well as within one.
class DrawingWndServices : public ProjectTest {
 protected:
  CDrawingWnd window{nullptr, WINDOW_KIND_FREE, "Model"};
};

TEST_F(DrawingWndServices, ZoomExtentsFramesEveryObject) {
  // The shapes span x from -3 to 40 and y from -5 to 31. Over 43 m the width would allow about 16
  // pixels a metre (700 / 43), but over 36 m the height allows about 8 (300 / 36), so the height
  // decides the zoom.
  window.SetOutputSize(700, 300);
  const std::vector<std::vector<Point2D>> shapes = {
      {{0, 0}, {10, 0}}, {{-3, 2}, {-1, 7}}, {{40, -5}}, {{12, 30}, {13, 31}}, {{5, 5}, {6, 5}}};
  for (const auto& shape : shapes) {
    auto* object = AddObject(&window, orv::testing::kTestKindA, {}, 0);
    for (const Point2D& p : shape) object->AppendNodePoint(p.x, p.y, 0);
    // The box starts from the shape's own first point, not from zero; otherwise a shape such as
    // (12, 30) to (13, 31) would have extents reaching back to the origin. The one-point shape
    // keeps a box of no size.
    object->m_extents = {shape[0].x, shape[0].y, shape[0].x, shape[0].y};
    for (const Point2D& p : shape) {
      object->m_extents.minX = std::min(object->m_extents.minX, p.x);
      object->m_extents.minY = std::min(object->m_extents.minY, p.y);
      object->m_extents.maxX = std::max(object->m_extents.maxX, p.x);
      object->m_extents.maxY = std::max(object->m_extents.maxY, p.y);
    }
  }
  // A camera path far away takes no part in the extents.
  AddObject(&window, KIND_CAMPATH, {{500, 500}}, 0);
  RegisterObjectReader(KIND_CAMPATH, CTestObject::Read);
  window.ComputeExtents();
  ASSERT_TRUE(window.ZoomExtents(false, false));
  window.DrawContents();
  // Counts the points within 15 pixels of the top or bottom edge. Fitting inside the window is not
  // enough: a zoom too far out would pass the bounds below but leave this count short.
  int32_t touching = 0;
  for (const auto& shape : shapes)
    for (const Point2D& p : shape) {
      double dx, dy;
      window.WorldToDevice(p.x, p.y, &dx, &dy);
      EXPECT_GE(dx, 0);
      EXPECT_LE(dx, 700);
      EXPECT_GE(dy, 0);
      EXPECT_LE(dy, 300);
      touching += dy < 15 || dy > 285;
    }
  // The drawing is higher than the window's shape: it fills the height, up to the margin.
  EXPECT_GE(touching, 2);
  // The camera path's point has to fall beyond the right edge. Had it counted in the extents, the
  // zoom would have brought it inside the 700 pixels.
  double dx, dy;
  window.WorldToDevice(500, 500, &dx, &dy);
  EXPECT_GT(dx, 700);
}

TEST_F(DrawingWndServices, NodesAreFoundWithinTheToleranceAndMergedWithTheirMembers) {
  CProject project;
  project.InitNew("P");
  auto* plan = static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow());
  CNode* node = plan->FindOrCreateNode(1, 2);
  EXPECT_EQ(node->GetId(), 1);
  EXPECT_EQ(project.m_nextNodeId, 2);
  EXPECT_EQ(plan->FindOrCreateNode(1, 2), node);
  // A point 1e-8 away counts as the same place, so the existing node comes back and no second one
  // is made.
  EXPECT_EQ(plan->FindOrCreateNode(1 + 1e-8, 2), node);

  // CreateNode does not look for a node already there, unlike FindOrCreateNode, so two nodes now
  // share the point and there is something to merge.
  CNode* twin = plan->CreateNode(1, 2);
  auto* a = AddObject(plan, orv::testing::kTestKindA, {{1, 2}, {5, 2}}, 0);
  auto* b = AddObject(plan, orv::testing::kTestKindA, {{1, 2}, {1, 6}}, 0);
  a->AddNode(node, true);
  b->AddNode(twin, true);
  // The node passed in is the one that survives. The twin's member b moves over to it, and b's own
  // list of node ids must change as well, or it would go on naming a node that is gone.
  plan->MergeNodesAt(node);
  EXPECT_EQ(plan->GetNodeTable()->GetCount(), 1);
  EXPECT_TRUE(node->HasMember(a));
  EXPECT_TRUE(node->HasMember(b));
  EXPECT_EQ(b->m_nodeIds, std::vector<int32_t>{node->GetId()});

  // The point (1.3, 2.3) is about 0.42 from the node at (1, 2), inside the tolerance of 0.5; (2,
  // 2) is 1 away and finds nothing.
  plan->m_pickTolerance = 0.5;
  EXPECT_EQ(plan->FindNodeNear({1.3, 2.3}), node);
  EXPECT_EQ(plan->FindNodeNear({2, 2}), nullptr);
}

TEST_F(DrawingWndServices, ThePurgeKeepsNodesOfTwoAxesOrOfMembersAndDropsThoseOnlyAxesCross) {
  CProject project;
  project.InitNew("P");
  auto* plan = static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow());
  const auto axis = [&](Point2D a, Point2D b) { return AddObject(plan, KIND_AXIS, {a, b}, 0); };
  CTestObject* a = axis({0, -5}, {0, 5});
  CTestObject* b = axis({-5, 0}, {5, 0});
  CTestObject* c = axis({3, -5}, {3, 5});
  CTestObject* d = axis({-5, 3}, {5, 3});
  CTestObject* crossing = axis({-5, -5}, {5, 5});

  CNode* defined = plan->CreateNode(0, 0);  // both its axes stay
  defined->SetDefiningAxes(a->GetHandle(), b->GetHandle());
  CNode* orphan = plan->CreateNode(3, 3);  // its axes go; another axis still crosses it
  orphan->SetDefiningAxes(c->GetHandle(), d->GetHandle());
  // The diagonal axis becomes a member of the node, which shows that membership of an axis, unlike
  // that of the beam below, does not keep a node alive.
  crossing->AddNode(orphan, true);
  CNode* halfDefined = plan->CreateNode(0, 3);  // one of its axes goes
  halfDefined->SetDefiningAxes(a->GetHandle(), d->GetHandle());
  CNode* withMember = plan->CreateNode(4, 1);
  AddObject(plan, KIND_BEAM, {{4, 1}, {8, 1}}, 0)->AddNode(withMember, true);
  CNode* empty = plan->CreateNode(7, 7);
  // One node that stays and one that goes are both selected, so that the list of selected nodes
  // can be checked for dropping the purged one.
  withMember->SetFlags(NODE_SELECTED, true);
  empty->SetFlags(NODE_SELECTED, true);

  // Remove takes the object out of the table and hands it back without deleting it, so the delete
  // here is needed.
  for (CTestObject* gone : {c, d}) delete static_cast<CTestObject*>(plan->GetObjectTable()->Remove(gone->GetHandle()));
  // The ids are copied before the purge because the dropped nodes must not be asked for theirs
  // afterwards; the checks then look the nodes up by id.
  const int32_t ids[] = {defined->GetId(), orphan->GetId(), halfDefined->GetId(), withMember->GetId(),
                         empty->GetId()};
  plan->PurgeUnusedNodes();
  EXPECT_EQ(plan->FindNode(ids[0]), defined);
  EXPECT_EQ(plan->FindNode(ids[1]), nullptr);
  EXPECT_EQ(plan->FindNode(ids[2]), nullptr);
  EXPECT_EQ(plan->FindNode(ids[3]), withMember);
  EXPECT_EQ(plan->FindNode(ids[4]), nullptr);
  EXPECT_EQ(plan->GetNodeTable()->GetCount(), 2);
  ASSERT_EQ(plan->GetSelectedNodes().GetCount(), 1);
  EXPECT_EQ(plan->GetSelectedNodes().GetAt(0), withMember);
}

TEST_F(DrawingWndServices, PickingPrefersTheHigherKindPriorityAndPickingByKindsTheTableOrder) {
  window.m_pickTolerance = 0.1;
  // A beam 0.01 m from the point, a column 0.05 m from it; the column has the higher priority.
  auto* beam = AddObject(&window, KIND_BEAM, {{0, 0.01}, {10, 0.01}}, 0);
  auto* column = AddObject(&window, KIND_COLUMN, {{5, -0.05}, {6, -0.05}}, 0);
  // Both objects lie within the tolerance of 0.1. The beam is nearer and was added first, so the
  // column can win by its kind's priority alone.
  EXPECT_EQ(window.PickObject({5.5, 0}), column);
  // With the kinds named by the caller the priority no longer decides: the beam stands first in
  // the table and is returned, though the column is in reach too.
  EXPECT_EQ(window.PickObjectOfKinds({5.5, 0}, {KIND_BEAM, KIND_COLUMN}), beam);
  EXPECT_EQ(window.PickObjectOfKinds({5.5, 0}, {KIND_COLUMN}), column);
  EXPECT_EQ(window.PickObject({5.5, 3}), nullptr);
}

// A member of any kind lying along a line, with the fields the level of a plan point reads.
class CLevelStandIn : public CTestObject {
 public:
  CLevelStandIn(CDrawingWndModel* window, int32_t kind, double elevation, std::map<std::string, double> fields)
      : CTestObject(window, kind, 2), m_fields(std::move(fields)) {
    m_elevation = elevation;
  }
  // A field the case did not list reads as 0, so a case names just the fields that matter to its
  // kind.
  double GetMeasureField(LPCSTR key) const override {
    const auto found = m_fields.find(key);
    return found == m_fields.end() ? 0 : found->second;
  }
  std::map<std::string, double> m_fields;
};

TEST_F(DrawingWndServices, TheLevelAtAPointIsTheTopOfWhatLiesThereOverTheStoreysFloor) {
  CProject project;
  project.InitNew("P");
  CStory* story = project.GetStory(0);
  story->m_elevation = 3;
  story->m_height = 2.8;
  auto* plan = static_cast<CDrawingWnd*>(story->GetWindow());
  plan->m_pickTolerance = 0.05;
  // The expected level depends on where a kind measures from. Walls and doors stand on the floor
  // and add their HEIGHT: 3 + 0.1 + 2.5 = 5.6. Columns, beams and slabs of TYPE 1 measure from the
  // ceiling at 3 + 2.8 = 5.8; the column takes its UPPERELEV and ignores its elevation of 0.4.
  // Foundations use the elevation from the floor and leave HEIGHT out: 3 - 1.2 = 1.8 for the
  // strip.
  struct Case {
    int32_t kind;
    double elevation;
    std::map<std::string, double> fields;
    double level;
    const char* what;
  };
  // Storey elevation E = 3, height H = 2.8.
  const Case cases[] = {
      {KIND_WALL, 0.1, {{"HEIGHT", 2.5}}, 3 + 0.1 + 2.5, "a wall's top"},
      {KIND_DOOR_WINDOW, 0.9, {{"HEIGHT", 2.1}}, 3 + 0.9 + 2.1, "a door's head"},
      {KIND_COLUMN, 0.4, {{"UPPERELEV", 0.15}}, 3 + 2.8 + 0.15, "a column's top"},
      {KIND_BEAM, -0.3, {}, 3 + 2.8 - 0.3, "a beam below the ceiling"},
      {KIND_SLAB, -0.05, {{"TYPE", 1}}, 3 + 2.8 - 0.05, "a floor slab"},
      {KIND_SLAB, 0.1, {{"TYPE", 0}}, 3 + 0.1, "a room slab"},
      {KIND_SLAB, -0.5, {{"TYPE", 2}}, 3 - 0.5, "a raft slab"},
      {KIND_STRIP_FOUNDATION, -1.2, {{"HEIGHT", 0.6}}, 3 - 1.2, "a strip foundation"},
      {KIND_TIE_BEAM, -0.7, {}, 3 - 0.7, "a tie beam"},
      {KIND_SINGLE_FOOTING, -1.5, {{"HEIGHT", 1.5}}, 3 - 1.5, "a single footing"},
      {KIND_LINE, 9, {}, 3, "a line is no member: the storey's floor"},
  };
  // The objects lie in rows 1 m apart and stay in the plan. A probe 0.01 above a row is within the
  // tolerance of 0.05 for that row alone, so earlier cases cannot change the answer.
  double y = 0;
  for (const Case& c : cases) {
    auto* object = new CLevelStandIn(plan, c.kind, c.elevation, c.fields);
    object->SetNodeXY(0, 0, y);
    object->SetNodeXY(1, 4, y);
    object->AssignHandle();
    object->m_extents = {0, y, 4, y};
    plan->GetObjectTable()->Add(object);
    EXPECT_NEAR(plan->GetLevelAt(2, y + 0.01), c.level, 1e-12) << c.what;
    y += 1;
  }
  EXPECT_EQ(plan->GetLevelAt(2, -5), 3);
  // In ceiling mode a point with nothing under it gives 3 + 2.8 = 5.8 in place of the floor's 3.
  // The wall at y = 0 still gives its own top, 5.6, although that is below the ceiling.
  project.m_workingMode = WORKING_MODE_CEILING;
  EXPECT_NEAR(plan->GetLevelAt(2, -5), 3 + 2.8, 1e-12);
  EXPECT_NEAR(plan->GetLevelAt(2, 0), 3 + 0.1 + 2.5, 1e-12);
  // A free drawing has no storey to stand on.
  EXPECT_EQ(window.GetLevelAt(2, 0), 0);
}

TEST_F(DrawingWndServices, SelectionSnapshotsFollowTheSelectedBits) {
  auto* a = AddObject(&window, orv::testing::kTestKindA, {{0, 0}, {1, 0}}, 0);
  AddObject(&window, orv::testing::kTestKindA, {{0, 1}, {1, 1}}, 0);
  AddObject(&window, orv::testing::kTestKindB, {{0, 2}}, 0);
  window.OnSelectAll();
  EXPECT_EQ(window.CollectSelection(), 3);
  EXPECT_EQ(window.GetSelectedObjects().GetCount(), 3);
  // With one of the three objects switched off, the inverse must turn this one on and the other
  // two off, which leaves a count of 1.
  a->Deselect(false);
  window.OnInvertSelection();
  EXPECT_EQ(window.CountSelected(), 1);
  EXPECT_TRUE(a->HasStatus(OBJECT_SELECTED));
  // The snapshot is taken again so that DeselectCollected works on the present selection. It has
  // to clear the object's bit and empty the snapshot too.
  window.CollectSelection();
  window.DeselectCollected();
  EXPECT_EQ(window.CountSelected(), 0);
  EXPECT_EQ(window.GetSelectedObjects().GetCount(), 0);
}

TEST_F(DrawingWndServices, LoadingDropsLinksToNodesAndObjectsOutsideTheWindow) {
  CProject project;
  project.InitNew("P");
  auto* plan = static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow());
  CNode* node = plan->CreateNode(0, 0);
  auto* a = AddObject(plan, orv::testing::kTestKindA, {{0, 0}, {4, 0}}, 0);
  auto* b = AddObject(plan, orv::testing::kTestKindA, {{0, 0}, {0, 4}}, 0);
  a->AddNode(node, true);
  a->m_nodeIds.push_back(99);  // a node of no window
  a->AddChild(b);
  a->m_children.push_back(777);  // an object of no window
  // The child b is now listed twice with the unknown 777 between, and the loaded list must hold it
  // once: the load drops repeated children as well as unknown ones.
  a->m_children.push_back(b->GetHandle());
  const std::string path = ProgramPath("plan.rec");
  {
    // The inner block ends the writing stream's life, and so closes the file, before the same path
    // is opened for reading.
    CBinaryFile stream(path.c_str(), ORV_FILE_WRITE, "PLAN\r\n", false);
    plan->SaveContents(stream);
  }
  CDrawingWnd read(project.GetStory(0), WINDOW_KIND_PLAN, "");
  read.SetChildKind(0);
  CBinaryFile stream(path.c_str(), ORV_FILE_READ, "PLAN\r\n", false);
  ASSERT_TRUE(read.LoadContents(stream));
  const CDrawObject* readA = read.FindObject(a->GetHandle());
  ASSERT_NE(readA, nullptr);
  EXPECT_EQ(readA->m_nodeIds, std::vector<int32_t>{node->GetId()});
  EXPECT_EQ(readA->m_children, std::vector<int32_t>{b->GetHandle()});
  // The node's member list must be usable after the load: a was added to the node and is found
  // there, while b touches the same point but was never made a member.
  EXPECT_EQ(read.FindNode(node->GetId())->GetMemberCount(NodeListOfKind(orv::testing::kTestKindA)), 1);
  read.SetOwnerStory(nullptr);  // not the storey's window: the storey keeps its own
}

// A child that was deleted and a parent named twice, read back by a window of each kind with the link-repair word
// its maker gave it: storey plans and free sheets made by the loaders repair alike; a window that was never a
// loader's keeps its links as stored.
TEST_F(DrawingWndServices, LoadedWindowsWithWordZeroDropDeletedChildrenAndRepeatedParents) {
  // The first two rows differ in the kind of window and must agree; the last two share the kind
  // and differ in the word, so the word alone explains the different outcome.
  const struct {
    const char* name;
    bool plan;
    int32_t word;
    bool repaired;
  } cases[] = {
      {"storey plan", true, 0, true},
      {"free sheet", false, 0, true},
      {"free sheet never loaded", false, 1, false},
  };
  CProject project;
  project.InitNew("P");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawingWnd source(nullptr, WINDOW_KIND_FREE, "Kaynak");
    // The word is part of the saved record, so it is set on the source and reaches the reading
    // window through the file.
    source.SetLinkRepairWord(c.word);
    auto* a = AddObject(&source, orv::testing::kTestKindA, {{0, 0}, {4, 0}}, 0);
    auto* b = AddObject(&source, orv::testing::kTestKindA, {{0, 0}, {0, 4}}, 0);
    auto* gone = AddObject(&source, orv::testing::kTestKindB, {{1, 1}}, 0);
    a->AddChild(b);
    a->AddChild(gone);
    // Replaces the list outright, so that the parent stands in it exactly twice whatever AddChild
    // entered before.
    b->m_parents = {a->GetHandle(), a->GetHandle()};
    // Taking the object out of the table leaves its handle among the children of a. This is the
    // dead link that word 0 must drop and word 1 must keep.
    source.GetObjectTable()->Remove(gone->GetHandle());
    // Read before the delete, since the unrepaired case still compares against this handle after
    // the load.
    const int32_t goneHandle = gone->GetHandle();
    delete gone;
    const std::string path = ProgramPath("links.rec");
    {
      CBinaryFile stream(path.c_str(), ORV_FILE_WRITE, "LINKS\r\n", false);
      source.SaveContents(stream);
    }
    CDrawingWnd read(c.plan ? project.GetStory(0) : nullptr, c.plan ? WINDOW_KIND_PLAN : WINDOW_KIND_FREE, "");
    if (c.plan) read.SetChildKind(0);
    CBinaryFile stream(path.c_str(), ORV_FILE_READ, "LINKS\r\n", false);
    ASSERT_TRUE(read.LoadContents(stream));
    EXPECT_EQ(read.IsFreeDrawing(), !c.plan);
    const CDrawObject* readA = read.FindObject(a->GetHandle());
    const CDrawObject* readB = read.FindObject(b->GetHandle());
    // Stops the test if either object is missing, as the checks below follow both pointers.
    ASSERT_TRUE(readA && readB);
    if (c.repaired) {
      EXPECT_EQ(readA->m_children, std::vector<int32_t>{b->GetHandle()});
      EXPECT_EQ(readB->m_parents, std::vector<int32_t>{a->GetHandle()});
    } else {
      EXPECT_EQ(readA->m_children, (std::vector<int32_t>{b->GetHandle(), goneHandle}));
      EXPECT_EQ(readB->m_parents, (std::vector<int32_t>{a->GetHandle(), a->GetHandle()}));
    }
    read.SetOwnerStory(nullptr);  // not the storey's window: the storey keeps its own
  }
}

TEST_F(DrawingWndServices, NeighbouringStoreysAreFoundFromTheBaseStorey) {
  CProject project;
  project.InitNew("P");
  // The new storey takes index 0 and pushes the first one to 1; the next call adds the basement at
  // index 2. Previous therefore means the storey above, next the one below, and both ends of the
  // row give null.
  project.InsertStory(0, true);  // above
  project.InsertStory(2, true);  // basement
  // This local name hides the fixture's free window for the rest of the test.
  auto window = [&](int32_t i) { return static_cast<CDrawingWnd*>(project.GetStory(i)->GetWindow()); };
  EXPECT_EQ(window(1)->GetPrevStoreyWindow(), window(0));
  EXPECT_EQ(window(1)->GetNextStoreyWindow(), window(2));
  EXPECT_EQ(window(0)->GetPrevStoreyWindow(), nullptr);
  EXPECT_EQ(window(2)->GetNextStoreyWindow(), nullptr);
}

TEST_F(DrawingWndServices, TheCeilingViewTakesItsReferencesFromTheWallsAndRoomSlabsAboveAndItsOwn) {
  CProject project;
  project.InitNew("P");
  project.InsertStory(0, true);  // above
  auto window = [&](int32_t i) { return static_cast<CDrawingWnd*>(project.GetStory(i)->GetWindow()); };
  CDrawingWnd* above = window(0);
  CDrawingWnd* own = window(1);
  ASSERT_EQ(own->GetPrevStoreyWindow(), above);
  // A wall above with its two faces drawn and its end face not, standing on its two nodes.
  CTestObject* wall = AddObject(above, KIND_WALL, {{0, 0}, {4, 0}}, 0);
  // Gives the wall a node at each end, x = 0 and x = 4. These two nodes become the reference
  // points expected further down.
  for (int32_t end = 0; end < 2; ++end)
    wall->m_nodeIds.push_back(above->GetNodeId(above->FindOrCreateNode(4.0 * end, 0)));
  wall->m_outline->Append(new TaggedSegment{{{0, 0.1}, {4, 0.1}}, 1, 1});
  // The final 0 marks this side as not drawn, where the two faces have 1; it must be missing from
  // the reference segments.
  wall->m_outline->Append(new TaggedSegment{{{4, 0.1}, {4, -0.1}}, 2, 0});
  wall->m_outline->Append(new TaggedSegment{{{4, -0.1}, {0, -0.1}}, 3, 1});
  // A room slab on this storey: its four edges, the last corner joined to the first.
  AddObject(own, KIND_SLAB, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0);
  own->EnterFormworkMode();
  // Compared as a whole, so order and direction count: first the two wall faces from above, the
  // second running back from x = 4 to 0, then the slab's edges in corner order with the closing
  // edge from (0, 3) to (0, 0) last.
  const std::vector<std::array<double, 4>> segments = {
      {0, 0.1, 4, 0.1}, {4, -0.1, 0, -0.1}, {0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}};
  EXPECT_EQ(own->m_referenceSegments, segments);
  EXPECT_EQ(own->m_referencePoints.size(), 2u);
  // A failed EXPECT lets the test run on, so the size is tested again before the second element is
  // read.
  if (own->m_referencePoints.size() == 2) {
    EXPECT_EQ(own->m_referencePoints[1].x, 4);
  }
  // Both lists belong to the mode and must be empty once it is left, so that a later entry starts
  // afresh.
  own->LeaveFormworkMode();
  EXPECT_TRUE(own->m_referenceSegments.empty());
  EXPECT_TRUE(own->m_referencePoints.empty());
}

TEST_F(DrawingWndServices, TheNextAxisNameAdvancesByNumberOrThroughTheAlphabet) {
  struct Case {
    BYTE text;
    int32_t number;
    const char* name;
    int32_t nextNumber;
    const char* nextName;
  };
  // With text 0 the number goes up and stops at 999, and the name is untouched. With text 1 the
  // last letter moves on: X gives Y, but Y gives AA and AY gives BA, so Z is passed over in last
  // place except at the end, where ZY gives ZZ. ZZ stays, and so do lower case, three letters and
  // an empty name.
  const Case cases[] = {
      {0, 1, "A", 2, "A"},      {0, 998, "A", 999, "A"}, {0, 999, "A", 999, "A"}, {1, 5, "A", 5, "B"},
      {1, 5, "X", 5, "Y"},      {1, 5, "Y", 5, "AA"},    {1, 5, "Z", 5, "AA"},    {1, 5, "AB", 5, "AC"},
      {1, 5, "AY", 5, "BA"},    {1, 5, "AZ", 5, "BA"},   {1, 5, "ZY", 5, "ZZ"},   {1, 5, "ZZ", 5, "ZZ"},
      {1, 5, "a", 5, "a"},      {1, 5, "ABC", 5, "ABC"}, {1, 5, "", 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.m_axisNaming.nameIsText = c.text;
    window.m_axisNaming.nextNumber = c.number;
    // The size argument keeps the copy within the fixed name field and its end marked, whatever
    // length a case has.
    std::snprintf(window.m_axisNaming.name, sizeof window.m_axisNaming.name, "%s", c.name);
    window.AdvanceAxisLabel();
    EXPECT_EQ(window.m_axisNaming.nextNumber, c.nextNumber);
    EXPECT_STREQ(window.m_axisNaming.name, c.nextName);
  }
}

}  // namespace

namespace {

TEST_F(DrawingWndServices, ElementsReadTheCountersDisplayBytesColumnAxesAndStoreyHeightThroughTheModelView) {
  CProject project;
  project.InitNew("P");
  project.GetStory(0)->m_height = 3.2;
  auto* plan = static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow());
  // The getters are called through the base class, as the title says elements do, so an override
  // that failed to match the base's method would show up here.
  CDrawingWndModel* model = plan;
  plan->m_nameCounters[COUNTER_COLUMN] = 17;
  plan->m_displayFlags.m_flags[DISPLAY_FLAG_COLUMN_NAME] = 0;
  plan->m_columnAxesShown = 1;
  plan->m_columnAxisColor = 33;
  EXPECT_EQ(model->GetNameCounter(COUNTER_COLUMN), 17);
  // NAME_COUNTER_COUNT is one past the last counter. The getter must answer 0 for it rather than
  // read beyond the array.
  EXPECT_EQ(model->GetNameCounter(NAME_COUNTER_COUNT), 0);
  EXPECT_FALSE(model->IsDisplayEntryOn(DISPLAY_FLAG_COLUMN_NAME));
  // This entry was not touched above: switching the column's name off must not switch its size
  // off.
  EXPECT_TRUE(model->IsDisplayEntryOn(DISPLAY_FLAG_COLUMN_SIZE));
  EXPECT_TRUE(model->AreColumnAxesShown());
  EXPECT_EQ(model->GetColumnAxisColor(), 33);
  EXPECT_DOUBLE_EQ(model->GetStoreyHeight(), 3.2);
  // The free window has no storey, so its storey height is 0.
  EXPECT_DOUBLE_EQ(static_cast<CDrawingWndModel&>(window).GetStoreyHeight(), 0);
}
// Regeneration

// What the regeneration asked of the spies, each entry the pass that asks it: 2 follow the nodes and rebuild, 3
// join at the nodes, 4 rebuild a strip foundation's outline, 5 a column's outline for clipping, 6 follow the links,
// 7 finish.
struct RegenerationLog {
  // One entry for each logged call, in the order the calls came, from all the spies together.
  std::vector<int> passes;
  // Where the first spy that had a node found it when told to follow; later calls leave this
  // alone, since followed is then set.
  Point2D firstFollowedNode = {0, 0};
  bool followed = false;
};

// A two-point object that logs the pass in place of working on its geometry, so its coordinates
// stay as constructed. The spies share one log by reference, which makes the order of calls
// between different objects visible.
class CRegenerationSpy : public CTestObject {
 public:
  // Handle and extents are set before the object enters the window's table, so it is complete when
  // the window first meets it. The caller need not add it again.
  CRegenerationSpy(CDrawingWnd* window, int32_t kind, Point2D a, Point2D b, RegenerationLog& log)
      : CTestObject(window, kind, 2), m_log(log) {
    SetNodeXY(0, a.x, a.y);
    SetNodeXY(1, b.x, b.y);
    AssignHandle();
    m_extents = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    window->GetObjectTable()->Add(this);
  }
  bool GetSegment(Segment2D& segment) const override {
    segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
    return true;
  }
  void FollowNodes() override {
    if (!m_log.followed)
      if (CNode* node = GetNode(0)) {
        m_log.firstFollowedNode = {node->GetX(), node->GetY()};
        m_log.followed = true;
      }
    m_log.passes.push_back(2);
  }
  // Rebuilt once, in the first pass: the step after the joints only adds the slope lines and keeps the joints.
  void RebuildGeometry() override { m_log.passes.push_back(m_rebuilt++ == 0 ? 2 : 0); }
  void AddSlopeLines() override { m_log.passes.push_back(4); }
  void JoinFaceAtNode(CDrawObject*, int32_t, int32_t, CNode*, int32_t) override { m_log.passes.push_back(3); }
  // The method is const but can still write to the log, because the log is held by reference. The
  // empty outline leaves nothing to clip against.
  std::vector<Point2D> GetOutlinePoints() const override {
    m_log.passes.push_back(5);
    return {};
  }
  void UpdateFromLinks() override { m_log.passes.push_back(6); }
  void FinishGeometry() override { m_log.passes.push_back(7); }


  RegenerationLog& m_log;
  // Counts the rebuilds. The first logs 2 and a later one 0; as 0 is lower than any pass number, a
  // second rebuild breaks the sorted order the test asks for.
  int m_rebuilt = 0;
};

class DrawingWndRegeneration : public orv::testing::DrawingWindowsTest {};

TEST_F(DrawingWndRegeneration, ThePassesRunInTheirOrderAndAnOpenPlanIsRepaintedOnce) {
  CDrawingWnd* plan = Plan();
  project_->GetStory(0)->ShowPlanWindow(false);
  orv::testing::PumpUntilIdle();
  RegenerationLog log;
  // This axis runs along x = 0 and the next along y = 2, so they cross at (0, 2), the place where
  // the node must end up.
  auto* axisA = new CRegenerationSpy(plan, KIND_AXIS, {0, -5}, {0, 5}, log);
  auto* axisB = new CRegenerationSpy(plan, KIND_AXIS, {-5, 2}, {5, 2}, log);
  // The node stands away from its axes' crossing until the regeneration moves it there.
  CNode* node = plan->CreateNode(1, 1);
  node->SetDefiningAxes(axisA->GetHandle(), axisB->GetHandle());
  // The beams and the foundation start at (0, 2) and the column is centred there. They meet at the
  // crossing, not at (1, 1) where their common node still stands.
  auto* beamA = new CRegenerationSpy(plan, KIND_BEAM, {0, 2}, {6, 2}, log);
  auto* beamB = new CRegenerationSpy(plan, KIND_BEAM, {0, 2}, {0, -4}, log);
  auto* column = new CRegenerationSpy(plan, KIND_COLUMN, {-0.2, 1.8}, {0.2, 2.2}, log);
  auto* foundation = new CRegenerationSpy(plan, KIND_STRIP_FOUNDATION, {0, 2}, {-6, 2}, log);
  for (CRegenerationSpy* member : {beamA, beamB, column, foundation}) member->AddNode(node, true);
  // Lets paints already waiting run out and then clears the flag, so that a pending redraw found
  // later comes from the regeneration.
  orv::testing::PumpUntilIdle();
  frame_->redrawPending = 0;

  plan->RegenerateAll();
  EXPECT_EQ(node->GetX(), 0);
  EXPECT_EQ(node->GetY(), 2);
  // The first follower must have seen (0, 2): nodes have to be moved before objects follow them,
  // or the objects would be fitted to the old place (1, 1).
  EXPECT_EQ(log.firstFollowedNode.x, 0);
  EXPECT_EQ(log.firstFollowedNode.y, 2);
  // Repeats are allowed, as several objects log the same pass, but a pass may not begin for one
  // object while an earlier one is still to come for another.
  EXPECT_TRUE(std::is_sorted(log.passes.begin(), log.passes.end()));
  // The sorted check would also hold with passes missing, even for an empty log, so the presence
  // of each is asked for separately.
  for (int pass = 2; pass <= 7; ++pass)
    EXPECT_NE(std::find(log.passes.begin(), log.passes.end(), pass), log.passes.end()) << pass;
  EXPECT_EQ(std::count(log.passes.begin(), log.passes.end(), 4), 1);  // the strip foundation alone
  EXPECT_EQ(frame_->redrawPending, 1);

  // The objects measured their extents by drawing; what follows is the window's own painting.
  beamA->m_draws = beamB->m_draws = 0;
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(beamA->m_draws, 1);
  EXPECT_EQ(beamB->m_draws, 1);
}

}  // namespace
