// The drawing-object base: defaults, kinds and layers, flags, links, duplicates, moving and rotating, selection,
// drawing passes, extents and outline clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ObjectTestWindow.h"

using orv::testing::CTestObject;
using orv::testing::ObjectTestWindow;

namespace {

// Exercises the drawing-object base through a test object and a test window whose fields the tests
// set and read directly. Make builds an object point by point, gives it a handle and usually
// enters it in the window's table, where links and duplicate searches look objects up. Handles,
// selection count, working mode and extents live in the window, so many tests check the window as
// well as the object. The window has to exist before an object is made, because the object takes
// its pointer.
class DrawObject : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ObjectTestWindow>();
  }
  void TearDown() override {
    // The window's table does not own its objects; the tests keep them in `owned`.
    window.reset();
    PlatformTest::TearDown();
  }

  // Passing false for add leaves the object out of the window's table, as a candidate for the
  // duplicate search. The returned pointer stays valid as `owned` grows, because the vector moves
  // its smart pointers and not the objects.
  CTestObject* Make(int32_t kind, std::initializer_list<Point2D> points, bool add = true) {
    auto object = std::make_unique<CTestObject>(window.get(), kind, 0);
    for (const Point2D& p : points) object->AppendNodePoint(p.x, p.y, 0);
    object->AssignHandle();
    CTestObject* raw = object.get();
    owned.push_back(std::move(object));
    if (add) window->m_objects.Add(raw);
    return raw;
  }

  std::string LayerName(const CDrawObject& object) { return object.GetLayer()->m_name; }

  std::unique_ptr<ObjectTestWindow> window;
  std::vector<std::unique_ptr<CTestObject>> owned;
};

TEST_F(DrawObject, NewObjectHasColourOneBothWorkingModesNoHandleAndZeroedPoints) {
  CTestObject object(window.get(), KIND_COLUMN, 3);
  EXPECT_EQ(object.m_color, 1);
  EXPECT_EQ(object.m_notAllowedWorkingMode, WORKING_MODE_BOTH);
  EXPECT_EQ(object.m_handle, 0);
  EXPECT_STREQ(object.m_entityId, "");
  EXPECT_EQ(object.m_drawPass, 0);
  ASSERT_EQ(object.GetPointCount(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(object.m_x[i] + object.m_y[i] + object.m_z[i], 0.0);
  // The ASSERT stops the test before a null outline would be dereferenced on the next line.
  ASSERT_NE(object.m_outline, nullptr);
  EXPECT_EQ(object.m_outline->GetCount(), 0);
}

TEST_F(DrawObject, SetKindZeroesTheMeasuresAndPicksTheKindsDefaultLayer) {
  struct Case {
    int32_t kind;
    bool sketch;
    const char* layer;
  } cases[] = {
      {KIND_COLUMN, false, "Kolon"},
      {KIND_COLUMN, true, "Eskiz"},
      {KIND_DIMENSION_INSIDE, false, "Ölçülendirme"},
      {KIND_DIMENSION_OUTSIDE, false, "Ölçülendirme"},
      {KIND_DIMENSION_FREE, false, "Ölçülendirme"},
      {KIND_REBAR_SHAPE, false, "Standart"},
      {KIND_BLOCK, false, "Standart"},
      {KIND_RAFT_SLAB_EDGE, false, "Radye Döşeme Kenarı"},
  };
  for (const Case& c : cases) {
    // The mode has to be set before SetKind runs, because the layer is chosen then: a column goes
    // to "Kolon" normally and to "Eskiz" in sketch mode.
    window->m_sketch = c.sketch;
    // Starting as a line makes the later SetKind a real change of kind for the cases in the table.
    // Naming the same kind again would keep the measures, and the zero check would fail.
    CTestObject object(window.get(), KIND_LINE, 1);
    object.m_thickness = object.m_delta = object.m_elevation = 2.5;
    object.m_color = 7;
    object.SetKind(c.kind);
    EXPECT_EQ(object.GetKind(), c.kind);
    EXPECT_EQ(object.m_thickness + object.m_delta + object.m_elevation, 0.0);
    EXPECT_EQ(object.m_color, 1);
    EXPECT_EQ(LayerName(object), c.layer) << "kind " << c.kind << (c.sketch ? " in sketch mode" : "");
  }
}

TEST_F(DrawObject, SetKindOnACopyOfItsKindKeepsTheMeasuresAndTheColour) {
  CTestObject object(window.get(), KIND_DIMENSION_FREE, 2);
  object.m_thickness = 0.3;
  object.m_delta = 0.1;
  object.m_elevation = 2.8;
  object.m_color = 9;
  std::unique_ptr<CDrawObject> copy(object.Clone());
  // A class taking its defaults again after the base copy names its own kind once more.
  copy->SetKind(KIND_DIMENSION_FREE);
  // Exact comparison works here because the values are copied, not computed.
  EXPECT_EQ(copy->m_thickness, 0.3);
  EXPECT_EQ(copy->m_delta, 0.1);
  EXPECT_EQ(copy->m_elevation, 2.8);
  EXPECT_EQ(copy->m_color, 9);
  EXPECT_EQ(LayerName(*copy), "Ölçülendirme");
  // Another kind starts from nothing.
  copy->SetKind(KIND_LINE);
  EXPECT_EQ(copy->m_thickness + copy->m_delta + copy->m_elevation, 0.0);
  EXPECT_EQ(copy->m_color, 1);
}

TEST_F(DrawObject, EntityIdKeepsItsFirst39Characters) {
  CTestObject object(window.get(), KIND_BEAM, 2);
  const std::string sixty(60, 'K');
  object.SetEntityId(sixty.c_str());
  EXPECT_EQ(std::string(object.m_entityId), sixty.substr(0, 39));
  // A null id clears the stored text instead of leaving the earlier one in place.
  object.SetEntityId(nullptr);
  EXPECT_STREQ(object.m_entityId, "");
}

TEST_F(DrawObject, FlagOperationsSetAndClearOnlyTheGivenBits) {
  CTestObject object(window.get(), KIND_BEAM, 2);
  // Three bits go in and one comes out, so the two left over show that clearing does not touch its
  // neighbours.
  object.SetOptionFlags(OPTION_LCONSOLE | OPTION_RTRIM | OPTION_SHORTCOL, true);
  object.SetOptionFlags(OPTION_LCONSOLE, false);
  EXPECT_EQ(object.m_optionFlags, OPTION_RTRIM | OPTION_SHORTCOL);
  EXPECT_TRUE(object.HasOption(OPTION_RTRIM));
  EXPECT_FALSE(object.HasOption(OPTION_LCONSOLE));
  object.SetStatusFlags(OBJECT_HIDDEN | OBJECT_NO_PREVIEW, true);
  object.SetStatusFlags(OBJECT_NO_PREVIEW, false);
  EXPECT_EQ(object.m_statusFlags, OBJECT_HIDDEN);
  EXPECT_EQ(object.m_optionFlags, OPTION_RTRIM | OPTION_SHORTCOL);  // the two words are independent
}

TEST_F(DrawObject, OnlyTheFailureBitsOfTheDesignAreADesignProblem) {
  struct Case {
    uint32_t bit;
    bool problem;
  };
  // The bits marked true add up to 0x3E8. The bits 0x10 and 0x400 sit among or right beside them
  // and still do not count, so the check cannot be a simple range.
  const Case cases[] = {{0x8, true},    {0x20, true},   {0x40, true},   {0x80, true},  {0x100, true},
                        {0x200, true},  {0x10, false},  {0x400, false}, {0x1000, false}, {0x1, false},
                        {0x800, false}, {0x20000, false}};
  for (const Case& c : cases) {
    // A new object for each case keeps bits from adding up, which would make later cases report a
    // problem set by an earlier one.
    CTestObject object(window.get(), KIND_BEAM, 2);
    EXPECT_FALSE(object.HasDesignProblem());
    object.SetStatusFlags(c.bit, true);
    EXPECT_EQ(c.problem, object.HasDesignProblem()) << std::hex << c.bit;
  }
}

TEST_F(DrawObject, HandlesComeFromTheProjectCounter) {
  CTestObject a(window.get(), KIND_BEAM, 2), b(window.get(), KIND_BEAM, 2);
  // The counter holds the next free handle: 41 is handed out, then 42, and 43 is left for the
  // object after that.
  window->m_nextHandle = 41;
  a.AssignHandle();
  b.AssignHandle();
  EXPECT_EQ(a.m_handle, 41);
  EXPECT_EQ(b.m_handle, 42);
  EXPECT_EQ(window->m_nextHandle, 43);
}

TEST_F(DrawObject, ChildrenAreListedOnceAndASlabMayListAParentTwice) {
  CTestObject* parent = Make(KIND_AXIS, {{0, 0}, {1, 0}});
  CTestObject* child = Make(KIND_BEAM, {{0, 0}, {1, 0}});
  CTestObject* slab = Make(KIND_SLAB, {{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(parent->AddChild(child), 1);
  // The repeated call returns the same value as the first and adds no second entry.
  EXPECT_EQ(parent->AddChild(child), 1);

  // With true the link is mirrored into the parent's children. The parent already lists this child
  // from AddChild, so the mirror adds nothing and its count reaches 2 only through the slab.
  EXPECT_EQ(child->LinkParent(parent, true), 0);
  EXPECT_EQ(child->LinkParent(parent, true), 0);  // already listed: the index of its entry
  EXPECT_EQ(child->GetParentCount(), 1);

  slab->LinkParent(parent, true);
  slab->LinkParent(parent, true);
  EXPECT_EQ(slab->GetParentCount(), 2);
  EXPECT_EQ(parent->GetChildCount(), 2);  // the mirror adds the slab once
  EXPECT_EQ(slab->GetParent(1), parent);
  // Two entries fill indexes 0 and 1, so index 2 is out of range and gives null, as -1 does for
  // children.
  EXPECT_EQ(slab->GetParent(2), nullptr);
  EXPECT_EQ(parent->GetChild(-1), nullptr);

  parent->RemoveChild(child);
  EXPECT_EQ(parent->GetChildCount(), 1);
  // One call removes both of the slab's entries for this parent, taking the count from 2 to 0.
  slab->RemoveParent(parent);
  EXPECT_EQ(slab->GetParentCount(), 0);
}

TEST_F(DrawObject, LinksToVanishedObjectsArePrunedAndRepeatsDropped) {
  CTestObject* a = Make(KIND_BEAM, {{0, 0}, {1, 0}});
  CTestObject* b = Make(KIND_BEAM, {{0, 1}, {1, 1}});
  CTestObject* holder = Make(KIND_COLUMN, {{5, 5}});
  // The lists are written directly because the linking methods would refuse the repeats. No object
  // has handle 998 or 999, and 0 is an empty entry.
  holder->m_children = {a->m_handle, 999, b->m_handle, a->m_handle, 0};
  holder->m_parents = {b->m_handle, b->m_handle, 998};

  // One pass drops the unknown 999, the second a and the 0, and keeps the order of what remains.
  holder->DedupChildren();
  EXPECT_EQ(holder->m_children, (std::vector<int32_t>{a->m_handle, b->m_handle}));
  // For parents only the repeat goes: 998 stays until PruneParentsBySet compares the list with the
  // window's table.
  holder->DedupParents();
  EXPECT_EQ(holder->m_parents, (std::vector<int32_t>{b->m_handle, 998}));
  EXPECT_EQ(b->m_children, (std::vector<int32_t>{holder->m_handle}));  // the parent now lists its child

  holder->PruneParentsBySet(&window->m_objects);
  EXPECT_EQ(holder->m_parents, (std::vector<int32_t>{b->m_handle}));

  holder->m_children = {0, a->m_handle, 0};
  // The zeros are squeezed out and one handle remains, the same number as the argument.
  holder->CompactChildren(1);
  EXPECT_EQ(holder->m_children, (std::vector<int32_t>{a->m_handle}));
}

TEST_F(DrawObject, NodesAreListedOnceAndVanishedNodesPruned) {
  CTestObject object(window.get(), KIND_BEAM, 2);
  window->m_nodeIds = {7, 8};
  // These pointers are ids in disguise and refer to no real node, so they may be compared but must
  // not be dereferenced.
  auto node = [](int32_t id) { return reinterpret_cast<CNode*>(static_cast<intptr_t>(id)); };
  EXPECT_TRUE(object.AddNode(node(7), true));
  EXPECT_FALSE(object.AddNode(node(7), true));
  EXPECT_TRUE(object.AddNode(node(8), false));
  // The second argument of AddNode decides whether the window is told: node 7 was added with true
  // and node 8 with false, so 7 alone is recorded.
  EXPECT_EQ(window->m_attached, std::vector<int32_t>{7});
  EXPECT_EQ(object.GetNode(1), node(8));
  EXPECT_EQ(object.GetNode(2), nullptr);
  window->m_nodeIds = {8};
  // The id 7 is still listed, but the window no longer knows it, so the look-up gives null. The
  // entry itself goes with PruneNodeIds, which moves 8 to the front.
  EXPECT_EQ(object.GetNode(0), nullptr);
  object.PruneNodeIds();
  EXPECT_EQ(object.m_nodeIds, std::vector<int32_t>{8});
}

TEST_F(DrawObject, DuplicatesNeedTheSameKindAndPointsInAnyOrder) {
  CTestObject* column = Make(KIND_COLUMN, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The same four corners in another order, one of them off by 0.00000005, which is within the
  // tolerance for equal points.
  CTestObject* sameColumn = Make(KIND_COLUMN, {{1, 1}, {0, 1}, {0, 0}, {1, 0.00000005}}, false);
  EXPECT_EQ(sameColumn->FindDuplicate(window.get()), column);
  // AddToWindow returns the object already there and leaves the table at one entry, so a caller
  // has to go on with the returned pointer, not the one it passed.
  EXPECT_EQ(sameColumn->AddToWindow(window.get(), 0), column);
  EXPECT_EQ(window->m_objects.GetCount(), 1);

  CTestObject* beam = Make(KIND_BEAM, {{0, 0}, {4, 0}});
  CTestObject* higherBeam = Make(KIND_BEAM, {{4, 0}, {0, 0}}, false);
  // The points match in reverse order, so the elevation of 3 is the one difference that keeps the
  // beams apart. Once it equals the first beam's, the duplicate is found.
  higherBeam->m_elevation = 3;
  EXPECT_EQ(higherBeam->FindDuplicate(window.get()), nullptr);
  higherBeam->m_elevation = beam->m_elevation;
  EXPECT_EQ(higherBeam->FindDuplicate(window.get()), beam);

  // These kinds are exempt from the duplicate search: identical points still give null, and
  // AddToWindow returns the new object itself.
  for (int32_t kind : {KIND_LINE, KIND_ARC, KIND_CIRCLE, KIND_LIBRARY_BLOCK, KIND_BLOCK}) {
    Make(kind, {{9, 9}, {8, 8}});
    CTestObject* again = Make(kind, {{9, 9}, {8, 8}}, false);
    EXPECT_EQ(again->FindDuplicate(window.get()), nullptr) << "kind " << kind;
    EXPECT_EQ(again->AddToWindow(window.get(), 0), again);
  }
}

TEST_F(DrawObject, MoveShiftsEveryPointAndRotateTurnsThemAboutTheCentre) {
  CTestObject object(window.get(), KIND_BEAM, 0);
  object.AppendNodePoint(2, 1, 3);
  object.AppendNodePoint(1, 2, 4);
  object.SetPlanAngle(15);
  object.Move(1.5, -2, 0);
  EXPECT_DOUBLE_EQ(object.m_x[0], 3.5);
  EXPECT_DOUBLE_EQ(object.m_y[0], -1);
  EXPECT_DOUBLE_EQ(object.m_z[1], 4);  // Z stays

  // Undoes the first move, so the rotation starts from (2, 1) and (1, 2) again.
  object.Move(-1.5, 2, 0);
  // Positive angles turn counter-clockwise. Seen from the centre (1, 1), the offset (1, 0) becomes
  // (0, 1), which puts the first point at (1, 2); the second goes from (1, 2) to (0, 1).
  object.Rotate(90, Point2D{1, 1});
  EXPECT_NEAR(object.m_x[0], 1, 1e-9);
  EXPECT_NEAR(object.m_y[0], 2, 1e-9);
  EXPECT_NEAR(object.m_x[1], 0, 1e-9);
  EXPECT_NEAR(object.m_y[1], 1, 1e-9);
  EXPECT_DOUBLE_EQ(object.m_planAngle, 15);  // the plan angle belongs to the subclass
}

TEST_F(DrawObject, PointsGrowAndShrinkAtTheEnd) {
  CTestObject object(window.get(), KIND_SLAB, 2);
  object.SetNodeXYZ(1, 5, 6, 7);
  object.AddNodePoints(2);
  EXPECT_EQ(object.GetPointCount(), 4);
  EXPECT_EQ(object.m_x[1], 5);
  EXPECT_EQ(object.m_x[3], 0);
  object.RemoveNodePoints(3);
  EXPECT_EQ(object.GetPointCount(), 1);
  // One point is left, and asking for five removes just that one, so the count stops at 0 and does
  // not go negative.
  object.RemoveNodePoints(5);
  EXPECT_EQ(object.GetPointCount(), 0);
  EXPECT_TRUE(object.m_x.empty());
}

TEST_F(DrawObject, CopyBaseCarriesTheDataButNotTheSelectionPassOrOutline) {
  CTestObject* source = Make(KIND_BEAM, {{0, 0}, {3, 4}});
  source->SetStatusFlags(OBJECT_SELECTED | OBJECT_HIDDEN, true);
  source->SetOptionFlags(OPTION_PLASTER, true);
  source->SetEntityId("K101");
  source->m_children = {4};
  source->m_drawPass = 1;
  source->m_outline->Append(new TaggedSegment{{{0, 0}, {1, 1}}, 1, 0});
  std::unique_ptr<CDrawObject> copy(source->Clone());
  // A copy keeps the handle of its source, so the handle alone does not tell the two apart.
  EXPECT_EQ(copy->m_handle, source->m_handle);
  // Of the two status bits set above, the selected one is dropped and the hidden one is carried
  // over.
  EXPECT_EQ(copy->m_statusFlags, OBJECT_HIDDEN);
  EXPECT_EQ(copy->m_optionFlags, OPTION_PLASTER);
  EXPECT_STREQ(copy->m_entityId, "K101");
  EXPECT_EQ(copy->m_children, source->m_children);
  EXPECT_EQ(copy->m_y[1], 4);
  EXPECT_EQ(copy->m_drawPass, 0);
  EXPECT_EQ(copy->m_outline->GetCount(), 0);
}

TEST_F(DrawObject, AnObjectBarredFromTheWorkingModeIsNeitherDrawnNorSelected) {
  CTestObject* object = Make(KIND_BEAM, {{0, 0}, {1, 0}});
  object->m_notAllowedWorkingMode = 1;
  window->m_workingMode = 1;
  EXPECT_FALSE(object->Render(false));
  EXPECT_EQ(object->m_draws, 0);
  // The refusal is silent: neither the flag nor the window's count changes, which keeps the two in
  // step.
  object->Select();
  EXPECT_FALSE(object->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(window->m_selected, 0);

  window->m_workingMode = 0;
  EXPECT_TRUE(object->Render(false));
  object->SetStatusFlags(OBJECT_HIDDEN, true);
  EXPECT_FALSE(object->Render(false));
  EXPECT_TRUE(object->Render(true));  // a measuring pass draws it all the same
}

TEST_F(DrawObject, SelectionKeepsTheWindowsCountAndNeverBelowZero) {
  CTestObject* object = Make(KIND_BEAM, {{0, 0}, {1, 0}});
  object->Deselect(false);
  EXPECT_EQ(window->m_selected, 0);
  object->Select();
  // Selecting an already selected object must not count it again, or one Deselect would leave the
  // count at 1.
  object->Select();
  EXPECT_EQ(window->m_selected, 1);
  object->Deselect(true);
  EXPECT_EQ(window->m_selected, 0);
  EXPECT_FALSE(object->HasStatus(OBJECT_SELECTED));
  window->m_selected = 0;
  object->SetStatusFlags(OBJECT_SELECTED, true);
  window->m_selected = 0;  // out of step: the count must not go negative
  object->Deselect(false);
  EXPECT_EQ(window->m_selected, 0);
}

TEST_F(DrawObject, ASelectedObjectDrawsHighlightedThenItsGrips) {
  CTestObject* object = Make(KIND_BEAM, {{0, 0}, {1, 0}});
  // The flag is set directly, without Select, because Render looks at the flag and not at the
  // window's count.
  object->SetStatusFlags(OBJECT_SELECTED, true);
  EXPECT_TRUE(object->Render(false));
  EXPECT_EQ(object->m_draws, 1);
  EXPECT_EQ(object->m_gripDraws, 1);
  // The highlight switch has to be off again after Render, or objects drawn later would appear
  // selected.
  EXPECT_FALSE(window->m_highlighting);
  EXPECT_EQ(window->m_device.GetPenColor(), 250);
}

TEST_F(DrawObject, ExtentsAreWhatTheObjectDrawsAndWidenTheWindowsExtents) {
  // The second point has the larger x and the smaller y, so the box has to mix coordinates of both
  // points.
  CTestObject* drawn = Make(KIND_BEAM, {{1, 2}, {5, -3}});
  drawn->RecomputeExtent();
  EXPECT_DOUBLE_EQ(drawn->m_extents.minX, 1);
  EXPECT_DOUBLE_EQ(drawn->m_extents.minY, -3);
  EXPECT_DOUBLE_EQ(drawn->m_extents.maxX, 5);
  EXPECT_DOUBLE_EQ(drawn->m_extents.maxY, 2);
  EXPECT_DOUBLE_EQ(window->m_extents.maxX, 5);
  EXPECT_DOUBLE_EQ(window->m_extents.minY, -3);
  EXPECT_EQ(window->GetDevice(), &window->m_device);  // the measuring device is gone again

  CTestObject* nothing = Make(KIND_COLUMN, {{7, 7}});
  // These old extents must not survive: an object that draws nothing gets a zero box, not the one
  // it had before.
  nothing->m_extents = {1, 1, 2, 2};
  nothing->RecomputeExtent();
  EXPECT_EQ(nothing->m_extents.minX + nothing->m_extents.maxX + nothing->m_extents.maxY, 0.0);

  // Objects of these kinds get their own extents up to 200, but the window's stay at 5, so they do
  // not stretch the view.
  for (int32_t kind : {KIND_LS, KIND_CAMPATH}) {
    CTestObject* far = Make(kind, {{100, 100}, {200, 200}});
    far->RecomputeExtent();
    EXPECT_DOUBLE_EQ(far->m_extents.maxX, 200);
    EXPECT_DOUBLE_EQ(window->m_extents.maxX, 5) << "kind " << kind;
  }
}

TEST_F(DrawObject, HitTestNeedsThePointInsideTheExtentsAndWithinThePickTolerance) {
  CTestObject* object = Make(KIND_BEAM, {{0, 0}, {10, 10}});
  object->RecomputeExtent();
  // The point is about 0.035 from the diagonal, within tolerance. The next one, (2, 8), is inside
  // the extents but about 4.2 away.
  EXPECT_TRUE(object->HitTest(5, 5.05));
  EXPECT_FALSE(object->HitTest(2, 8));
  const int32_t draws = object->m_draws;
  // The point (11, 11) is on the diagonal's prolongation but outside the box from 0 to 10, so the
  // cheap box test rejects it before the object is drawn.
  EXPECT_FALSE(object->HitTest(11, 11));
  EXPECT_EQ(object->m_draws, draws);  // outside the extents nothing is drawn
}

TEST_F(DrawObject, BoxesOverlapAtACornerOrWhenCrossingLikeAPlus) {
  CTestObject object(window.get(), KIND_BEAM, 0);
  object.m_extents = {0, 0, 10, 2};
  struct Case {
    Box2D box;
    bool overlaps;
  } cases[] = {
      {{9, 1, 12, 5}, true},   // a corner of the extents inside the box
      {{2, 0.5, 3, 1}, true},  // the box inside the extents
      {{4, -5, 6, 5}, true},   // crossing: the box tall and narrow
      {{10, 2, 11, 3}, true},  // touching corners count
      {{11, 0, 12, 2}, false}, {{-3, 3, 20, 4}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(object.ExtentsOverlapBox(c.box), c.overlaps)
        << c.box.minX << "," << c.box.minY << " " << c.box.maxX << "," << c.box.maxY;
  // The two boxes of the plus case change places, so the crossing has to be found whichever box is
  // the tall one.
  object.m_extents = {4, -5, 6, 5};
  EXPECT_TRUE(object.ExtentsOverlapBox(Box2D{0, 0, 10, 2}));  // crossing the other way round
}

TEST_F(DrawObject, ClippingSplitsASegmentAndLeavesTheSecondPieceAlone) {
  CTestObject beam(window.get(), KIND_BEAM, 2);
  CLinkedList* outline = beam.m_outline;
  outline->Append(new TaggedSegment{{{0, 0}, {10, 0}}, 1, 4});
  outline->Append(new TaggedSegment{{{4.5, -1}, {5.5, -1}}, 3, 5});  // wholly inside: removed
  const Point2D square[4] = {{4, -2}, {6, -2}, {6, 2}, {4, 2}};
  // The square covers x from 4 to 6 and splits the long segment into 0 to 4 and 6 to 10. With
  // false both pieces stay.
  beam.ClipOutlineByPolygon(square, 4, outline, false);
  ASSERT_EQ(outline->GetCount(), 2);
  auto* first = static_cast<TaggedSegment*>(outline->GetAt(0));
  auto* second = static_cast<TaggedSegment*>(outline->GetAt(1));
  EXPECT_NEAR(first->segment.p2.x, 4, 1e-9);
  EXPECT_NEAR(second->segment.p1.x, 6, 1e-9);
  EXPECT_NEAR(second->segment.p2.x, 10, 1e-9);
  // The new piece inherits the tag and index of the segment it was cut from, so it can still be
  // traced to the same edge.
  EXPECT_EQ(second->tag, 1);
  EXPECT_EQ(second->index, 4);

  // Keeping the longer piece: for a beam the shorter second piece is dropped.
  outline->Seek(LIST_HEAD);
  while (outline->GetCount()) delete static_cast<TaggedSegment*>(outline->RemoveHead());
  outline->Append(new TaggedSegment{{{0, 0}, {10, 0}}, 1, 0});
  // This cut leaves pieces of length 7 and 2, so with true the one from 0 to 7 survives.
  const Point2D nearEnd[4] = {{7, -2}, {8, -2}, {8, 2}, {7, 2}};
  beam.ClipOutlineByPolygon(nearEnd, 4, outline, true);
  ASSERT_EQ(outline->GetCount(), 1);
  EXPECT_NEAR(static_cast<TaggedSegment*>(outline->GetAt(0))->segment.p2.x, 7, 1e-9);
}

TEST_F(DrawObject, PolygonGripsMarkEveryVertexAndEdgeMiddle) {
  CTestObject object(window.get(), KIND_SLAB, 0);
  const double xs[3] = {0, 4, 0}, ys[3] = {0, 0, 2};
  object.DrawPolygonGrips(xs, ys, 3);
  // Three vertices and three edge middles make six markers. The last edge runs from (0, 2) back to
  // (0, 0), with its middle at (0, 1).
  ASSERT_EQ(window->m_markers.size(), 6u);
  EXPECT_DOUBLE_EQ(window->m_markers[5].x, 0);  // the closing edge's middle
  EXPECT_DOUBLE_EQ(window->m_markers[5].y, 1);
}

}  // namespace
