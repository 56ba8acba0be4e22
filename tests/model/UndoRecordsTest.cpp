// The undo records: every edit taken back and made again through the window's undo stack, restoring exactly what
// was there (the project file's bytes), with its status texts, and ownership passing without leaks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/NodeTable.h"
#include "model/Story.h"
#include "model/UndoRecords.h"
#include "resources/shared.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ProjectTestFixture.h"
#include "tests/model/UndoTestKinds.h"

namespace {

using orv::testing::CUndoMember;
using orv::testing::FileBytes;
using Bytes = std::vector<unsigned char>;

// Equal bytes, or where they part.
::testing::AssertionResult SameBytes(const Bytes& actual, const Bytes& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at byte " << i << ": " << int(actual[i]) << " for "
                                       << int(expected[i]);
}

// One edit: what it does (pushing its record) and the two texts its record shows.
struct Edit {
  // Must change the drawing first or save its old state first, whichever the record needs, and
  // push exactly one record, because the tests count one undo step for each Edit.
  std::function<void()> apply;
  std::string undoText;
  std::string redoText;
};

// Gives each test a fresh project with one plan window, plus helpers to add objects, push records
// and take comparable snapshots. The tests work on the window's real undo stack, so a record is
// judged by what the drawing looks like after Undo and Redo, not by its inner fields.
class UndoRecords : public orv::testing::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    project = std::make_unique<CProject>();
    project->InitNew("P");
    // The new project is made the open one before its window is used, and TearDown withdraws it
    // again before destroying it, so the global never points at a dead project.
    SetOpenProject(project.get());
    plan = static_cast<CDrawingWnd*>(project->GetStory(0)->GetWindow());
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    project.reset();
    ProjectTest::TearDown();
  }

  // Adds an object the way a finished command would leave it: points, nodes, handle, table entry,
  // node links. With `withNodes`, point i gets node i, and objects sharing a point share its node.
  // Without it m_nodeIds stays empty and ConnectNodes has nothing to attach.
  CUndoMember* Add(int32_t kind, std::initializer_list<Point2D> points, bool withNodes) {
    auto* object = new CUndoMember(plan, kind, static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const Point2D& p : points) {
      object->SetNodeXY(i++, p.x, p.y);
      if (withNodes) object->m_nodeIds.push_back(plan->FindOrCreateNode(p.x, p.y)->GetId());
    }
    // The table finds and removes objects by handle, so the handle has to be given before the
    // object is added.
    object->AssignHandle();
    plan->GetObjectTable()->Add(object);
    object->ConnectNodes();
    return object;
  }

  // Returns the bytes of the project as written to disk, the measure by which two states count as
  // equal. What the file does not hold, such as the zoom history, must be checked separately.
  Bytes Snapshot() {
    // As the stack leaves it after every step.
    plan->RegenerateAll();
    plan->ComputeExtents();
    // The counters only ever move on (a handle is never given twice), so an undone creation keeps its handle
    // spent; they are left out of the comparison.
    const int32_t handle = std::exchange(project->m_nextHandle, 0);
    const int32_t nodeId = std::exchange(project->m_nextNodeId, 0);
    const std::string path = ProgramPath("undo.prj");
    EXPECT_TRUE(project->Write(path.c_str()));
    // The counters get their true values back once the file is written; left at 0, the next object
    // or node would be given a number already in use. A failed write only records an expectation
    // failure, so this still runs.
    project->m_nextHandle = handle;
    project->m_nextNodeId = nodeId;
    return FileBytes(path);
  }

  // For an edit already carried out. Records that were undone are dropped first, since they no
  // longer fit the drawing, and from here on the stack owns the record.
  void Push(CUndoRecord* record) {
    plan->TruncateRedo();
    plan->PushUndo(record);
  }

  // The items are untyped, so each caller must supply what its record expects: objects for a
  // deletion, handles turned into entries for a move or rotation, old copies for an object edit,
  // NodeEditEntry for a node edit.
  static CPtrVector Vector(std::initializer_list<void*> items) {
    CPtrVector vector;
    vector.Init();
    for (void* item : items) vector.Add(item);
    return vector;
  }

  // A model of members, columns and node-less objects, and one edit of every record kind on it.
  std::vector<Edit> BuildEdits() {
    // The columns matter to later edits: they create the nodes at (0, 5) and (10, 5), which the
    // created beam joins and to which the slab edge's end is moved.
    Add(KIND_BEAM, {{0, 0}, {10, 0}}, true);
    Add(KIND_COLUMN, {{0, 5}}, true);
    Add(KIND_COLUMN, {{10, 5}}, true);
    CUndoMember* edge = Add(KIND_STRUCT_SLAB_EDGE, {{0, 0}, {10, 0}}, true);
    SetEndPair(edge, 1, 0.1, 0.2);
    CUndoMember* doomed = Add(KIND_LINE, {{3, 3}, {4, 4}}, false);
    CUndoMember* moved = Add(KIND_LINE, {{6, 1}, {7, 2}}, false);
    CUndoMember* edited = Add(KIND_WALL, {{0, 0}, {0, 5}}, true);
    return {
        {[this] {
           // The beam is added only when the edit is applied, so it is missing from the starting
           // snapshot and an undo has to take it out again.
           Push(new CUndoCreate(Add(KIND_BEAM, {{0, 5}, {10, 5}}, true), true));
         },
         "Obje oluşturma geri alındı. - Kiriş", "Obje oluşturma ileri alındı. - Kiriş"},
        {[this, doomed] {
           // The object leaves its nodes and the table but is not freed. The record gets the
           // pointer and is then the only holder, until an undo puts the object back.
           doomed->Erase();
           doomed->Detach();
           plan->GetObjectTable()->Remove(doomed->GetHandle());
           Push(new CUndoDelete(Vector({doomed}), true));
         },
         "Silme geri alındı.", "Silme ileri alındı."},
        {[this, moved] {
           // The record gets the shift and the object's handle, not its pointer; undoing has to
           // move by (-2, -3).
           moved->Move(2, 3, 1);
           Push(new CUndoMove(2, 3, Vector({HandleToEntry(moved->GetHandle())})));
         },
         "Taşıma geri alındı.", "Taşıma ileri alındı."},
        {[this, edited] {
           // The copy is taken before the fields change and so carries the old thickness and
           // colour, while the edited object itself stays in the table with the new ones.
           CDrawObject* copy = edited->Clone();
           edited->m_thickness = 0.5;
           edited->m_color = 3;
           Push(new CUndoObjectEdit(Vector({copy})));
         },
         "Obje edit geri alındı.", "Obje edit ileri alındı."},
        {[this, edge] {
           // Only the old delta and end pair are handed to the record. The new values, 0.3 and
           // (0.4, 0.5), live in the member alone, so the undo has to pick them up there for a
           // later redo.
           const double delta = edge->m_delta;
           CNode* a = plan->FindNodeAt(10, 0);
           CNode* b = plan->FindNodeAt(10, 5);
           // The link is held on both sides, as the node's member list and as the member's node
           // id, so all three steps belong together: leave the old node, change the id, join the
           // new node.
           a->Detach(edge);
           edge->m_nodeIds[1] = b->GetId();
           b->Attach(edge);
           edge->m_delta = 0.3;
           SetEndPair(edge, 1, 0.4, 0.5);
           Push(new CUndoEndEdit(edge->GetHandle(), {10, 0}, {10, 5}, delta, 0.1, 0.2));
         },
         "Uç edit geri alındı.", "Uç edit ileri alındı."},
        {[this] {
           // The record is built while the window still has the old contour; after the assignment
           // there would be nothing left to go back to. The margins below follow the same order.
           Push(new CUndoContour(plan->m_contour));
           plan->m_contour = {{0, 0}, {30, 0}, {30, 20}, {0, 20}};
           plan->ComputeLimits();
         },
         "Kontur tanımlama geri alındı.", "Kontur tanımlama ileri alındı."},
        {[this] {
           Push(new CUndoAxisBorder(plan->m_margins));
           plan->m_margins = {1, 2, 3, 4};
           plan->ComputeLimits();
         },
         "Aks sınırı tanımlama geri alındı.", "Aks sınırı tanımlama ileri alındı."},
        {[this] {
           plan->ZoomWindow({0, 0, 5, 5});
           Push(new CUndoZoom({0, 0, 5, 5}, false));
         },
         "Zoom geri alındı.", "Zoom ileri alındı."},
        {[this] {
           // The record owns a full copy of the layer table from before the new layer, so undoing
           // can bring back the whole table instead of removing a single layer.
           Push(new CUndoLayerChange(std::unique_ptr<CLayerTable>(plan->GetLayerTable()->Clone())));
           plan->GetLayerTable()->AddLayer("Yeni Katman");
         },
         "Katman değiştirme geri alındı.", "Katman değiştirme ileri alındı."},
        {[this] { Push(new CUndoMessage(IDS_UNDO_SPLIT_WALLS)); }, "Kesişen duvarları böl geri alındı.",
         "Kesişen duvarları böl ileri alındı."},
        {[this] { Push(new CUndoRegenerate); }, "", ""},
    };
  }

  std::unique_ptr<CProject> project;
  CDrawingWnd* plan = nullptr;
};

TEST_F(UndoRecords, EachEditIsUndoneAndRedoneToTheExactBytesWithItsTexts) {
  // BuildEdits already puts seven objects into the drawing, so it has to run before the first
  // snapshot is taken.
  const std::vector<Edit> edits = BuildEdits();
  // states[i] is the drawing before edit i and states[i + 1] the drawing after it, so the list
  // ends one longer than the edits. The zoom counts are indexed the same way.
  std::vector<Bytes> states = {Snapshot()};
  std::vector<int32_t> zooms = {plan->GetZoomHistoryCount()};
  for (const Edit& edit : edits) {
    edit.apply();
    states.push_back(Snapshot());
    zooms.push_back(plan->GetZoomHistoryCount());
  }
  // The edits of the model show in the file.
  for (size_t i : {1, 2, 3, 4, 5, 6, 7, 9}) EXPECT_NE(states[i], states[i - 1]) << i;
  // Newest first: undo, redo and undo again, each landing on the state before or after the edit.
  for (size_t i = edits.size(); i-- > 0;) {
    // The regenerate record comes up first and shows no text, so its empty string matches only
    // while no other record has yet written to the status pane.
    SCOPED_TRACE(edits[i].undoText);
    plan->Undo();
    EXPECT_TRUE(SameBytes(Snapshot(), states[i]));
    EXPECT_EQ(plan->GetZoomHistoryCount(), zooms[i]);
    EXPECT_STREQ(plan->GetLastStatusText(), edits[i].undoText.c_str());
    plan->Redo();
    EXPECT_TRUE(SameBytes(Snapshot(), states[i + 1]));
    EXPECT_EQ(plan->GetZoomHistoryCount(), zooms[i + 1]);
    EXPECT_STREQ(plan->GetLastStatusText(), edits[i].redoText.c_str());
    // Leaves edit i undone, so that the record of edit i - 1 is the next one the following round
    // takes back.
    plan->Undo();
    EXPECT_TRUE(SameBytes(Snapshot(), states[i]));
  }
  EXPECT_TRUE(SameBytes(Snapshot(), states.front()));
}

TEST_F(UndoRecords, AllEditsAsOneGroupUndoToTheStartAndRedoToTheEnd) {
  const std::vector<Edit> edits = BuildEdits();
  const Bytes start = Snapshot();
  for (const Edit& edit : edits) edit.apply();
  const Bytes end = Snapshot();
  // Joins the eleven records into one step: a single Undo runs them newest first, a single Redo
  // oldest first.
  plan->GroupUndo(static_cast<int32_t>(edits.size()));
  for (int round = 0; round < 2; ++round) {
    plan->Undo();
    EXPECT_TRUE(SameBytes(Snapshot(), start));
    // The last record to run decides the text that remains. On undo that is the first edit, the
    // creation; on redo it is the split message, because the regenerate record after it leaves the
    // text alone.
    EXPECT_STREQ(plan->GetLastStatusText(), "Obje oluşturma geri alındı. - Kiriş");
    plan->Redo();
    EXPECT_TRUE(SameBytes(Snapshot(), end));
    EXPECT_STREQ(plan->GetLastStatusText(), "Kesişen duvarları böl ileri alındı.");
  }
  // Undone once more and then cleared: the records free what they hold at that moment.
  plan->Undo();
  plan->ClearUndo();
  // Freeing the records must not touch the drawing: the deleted line is back in the window and no
  // longer theirs, while the undone beam is.
  EXPECT_TRUE(SameBytes(Snapshot(), start));
}

TEST_F(UndoRecords, CreatedObjectIsOwnedByTheRecordExactlyWhileUndone) {
  CUndoMember* beam = Add(KIND_BEAM, {{0, 0}, {4, 0}}, true);
  Push(new CUndoCreate(beam, false));
  plan->Undo();
  // The handle can still be read from the beam here because the record keeps the object alive. Its
  // node at (0, 0) stays in the plan too, only without the beam in its member list.
  EXPECT_EQ(plan->FindObject(beam->GetHandle()), nullptr);
  EXPECT_FALSE(plan->FindNodeAt(0, 0)->HasMember(beam));
  plan->Redo();
  EXPECT_EQ(plan->FindObject(beam->GetHandle()), beam);
  EXPECT_TRUE(plan->FindNodeAt(0, 0)->HasMember(beam));
  // In the window: clearing the stack leaves it there (the sanitizer sees a double free otherwise).
  plan->ClearUndo();
  EXPECT_EQ(plan->FindObject(beam->GetHandle()), beam);

  // The other half of the rule: this beam is out of the window when the stack is cleared, so
  // nobody but the record can free it.
  CUndoMember* other = Add(KIND_BEAM, {{0, 1}, {4, 1}}, true);
  Push(new CUndoCreate(other, false));
  plan->Undo();
  // Undone: the record deletes it (the sanitizer sees a leak otherwise).
  plan->ClearUndo();
}

TEST_F(UndoRecords, RotationIsTakenBackAndMadeAgain) {
  CUndoMember* line = Add(KIND_LINE, {{1, 0}, {2, 0}}, false);
  // A quarter turn about the origin takes the second point from (2, 0) to (0, 2). The checks allow
  // 1e-9 because a turn by sine and cosine does not land exactly on zero.
  line->Rotate(90, {0, 0});
  Push(new CUndoRotate(0, 0, 90, Vector({HandleToEntry(line->GetHandle())})));
  plan->Undo();
  EXPECT_STREQ(plan->GetLastStatusText(), "Döndürme geri alındı.");
  EXPECT_NEAR(line->m_x[1], 2, 1e-9);
  EXPECT_NEAR(line->m_y[1], 0, 1e-9);
  plan->Redo();
  EXPECT_STREQ(plan->GetLastStatusText(), "Döndürme ileri alındı.");
  EXPECT_NEAR(line->m_x[1], 0, 1e-9);
  EXPECT_NEAR(line->m_y[1], 2, 1e-9);
}

TEST_F(UndoRecords, NodeEditPutsTheNodeItsMembersAndTheColumnAngleBack) {
  CUndoMember* beam = Add(KIND_BEAM, {{0, 0}, {10, 0}}, true);
  CUndoMember* column = Add(KIND_COLUMN, {{10, 0}}, true);
  CNode* node = plan->FindNodeAt(10, 0);
  // The entry pairs the new state, position (12, 1) and column angle 30, with a clone of the node
  // as it was. It must be made before SetPosition, or the clone would already stand at (12, 1).
  auto* entry = new NodeEditEntry{12, 1, node->Clone(), 30};
  node->SetPosition(12, 1);
  column->SetPlanAngle(30);
  plan->RegenerateAll();
  Push(new CUndoNodeEdit(Vector({entry})));

  plan->Undo();
  EXPECT_STREQ(plan->GetLastStatusText(), "D.N. edit geri alındı.");
  EXPECT_EQ(plan->FindNodeAt(12, 1), nullptr);
  // The node is looked up afresh instead of through `node`, so the checks hold whether the record
  // moves the node or puts another in its place. The members' ids must then name the node that is
  // really there.
  CNode* back = plan->FindNodeAt(10, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->HasMember(beam));
  EXPECT_TRUE(back->HasMember(column));
  EXPECT_EQ(beam->m_nodeIds[1], back->GetId());
  EXPECT_EQ(column->m_nodeIds[0], back->GetId());
  EXPECT_DOUBLE_EQ(beam->m_x[1], 10);
  EXPECT_DOUBLE_EQ(column->m_planAngle, 0);
  // Just the nodes at (0, 0) and (10, 0): a clone left behind beside the restored node would make
  // three.
  EXPECT_EQ(plan->GetNodeTable()->GetCount(), 2);

  plan->Redo();
  EXPECT_STREQ(plan->GetLastStatusText(), "D.N. edit ileri alındı.");
  EXPECT_EQ(plan->FindNodeAt(10, 0), nullptr);
  ASSERT_NE(plan->FindNodeAt(12, 1), nullptr);
  EXPECT_TRUE(plan->FindNodeAt(12, 1)->HasMember(beam));
  EXPECT_DOUBLE_EQ(beam->m_x[1], 12);
  EXPECT_DOUBLE_EQ(column->m_planAngle, 30);
}

// The slab-edge kinds keep their end pairs although the shared reader answers (0, 0) for them: the end edit must
// not wipe them on the way back and forth.
TEST_F(UndoRecords, EndEditKeepsTheEndPairsOfEveryLinearKind) {
  for (int32_t kind :
       std::initializer_list<int32_t>{KIND_BEAM, KIND_ARCH_SLAB_EDGE, KIND_STRUCT_SLAB_EDGE, KIND_RAFT_SLAB_EDGE}) {
    SCOPED_TRACE(kind);
    plan->ClearUndo();
    // Each kind gets its own row at y = 10 * kind, with the second node 5 above it, so no node is
    // shared between the rounds of the loop.
    CUndoMember* member = Add(kind, {{0, 10.0 * kind}, {10, 10.0 * kind}}, true);
    SetEndPair(member, 1, 0.1, 0.2);
    member->m_delta = 0.15;
    CNode* a = plan->FindNodeAt(10, 10.0 * kind);
    CNode* b = plan->FindOrCreateNode(10, 10.0 * kind + 5);
    a->Detach(member);
    member->m_nodeIds[1] = b->GetId();
    b->Attach(member);
    member->m_delta = 0.3;
    SetEndPair(member, 1, 0.4, 0.5);
    Push(new CUndoEndEdit(member->GetHandle(), {10, 10.0 * kind}, {10, 10.0 * kind + 5}, 0.15, 0.1, 0.2));
    // The second round shows that undo and redo exchange the values: a record that used up its
    // saved pair on the first undo would fail here.
    for (int round = 0; round < 2; ++round) {
      plan->Undo();
      EXPECT_EQ(member->m_nodeIds[1], a->GetId());
      EXPECT_TRUE(a->HasMember(member));
      EXPECT_FALSE(b->HasMember(member));
      EXPECT_DOUBLE_EQ(member->m_delta, 0.15);
      EXPECT_DOUBLE_EQ(member->m_endDelta[1][0], 0.1);
      EXPECT_DOUBLE_EQ(member->m_endDelta[1][1], 0.2);
      plan->Redo();
      EXPECT_EQ(member->m_nodeIds[1], b->GetId());
      EXPECT_DOUBLE_EQ(member->m_delta, 0.3);
      EXPECT_DOUBLE_EQ(member->m_endDelta[1][0], 0.4);
      EXPECT_DOUBLE_EQ(member->m_endDelta[1][1], 0.5);
    }
  }
}

TEST_F(UndoRecords, ZoomRecordOfAZoomPreviousZoomsBackToItsRectangleOnUndo) {
  plan->ZoomWindow({0, 0, 10, 10});
  // Counted after the zoom, so it includes the rectangle that ZoomPrevious then drops. Undo must
  // bring the count back to this value and redo must lower it by one again.
  const int32_t count = plan->GetZoomHistoryCount();
  Push(new CUndoZoom({0, 0, 10, 10}, true));
  plan->ZoomPrevious();
  plan->Undo();
  EXPECT_EQ(plan->GetZoomHistoryCount(), count);
  EXPECT_EQ(plan->m_zoomHistory.back().rect, (std::array<double, 4>{0, 0, 10, 10}));
  plan->Redo();
  EXPECT_EQ(plan->GetZoomHistoryCount(), count - 1);
}

TEST_F(UndoRecords, ZoomToObjectWidensAColumnThreeTimesAndOthersPointSixAndRecordsTheStep) {
  CUndoMember* column = Add(KIND_COLUMN, {{1, 1}}, false);
  column->m_extents = {0.8, 0.8, 1.2, 1.2};
  CUndoMember* beam = Add(KIND_BEAM, {{0, 0}, {5, 0}}, false);
  beam->m_extents = {0, 0, 5, 0.25};
  const int32_t count = plan->GetZoomHistoryCount();
  ZoomToObject(column, true, false);
  const auto box = plan->m_zoomHistory.back().rect;
  // The margin is added on both sides: the column is 0.4 wide, and 0.4 + 2 * 3 * 0.4 = 2.8. For
  // the beam below, 5 + 2 * 0.6 * 5 = 11 and 0.25 + 2 * 0.6 * 0.25 = 0.55.
  EXPECT_NEAR(box[2] - box[0], 2.8, 1e-12);
  EXPECT_NEAR(box[3] - box[1], 2.8, 1e-12);
  EXPECT_EQ(plan->GetUndoSize(), 1);
  ZoomToObject(beam, false, false);
  const auto wide = plan->m_zoomHistory.back().rect;
  EXPECT_NEAR(wide[2] - wide[0], 11, 1e-12);
  EXPECT_NEAR(wide[3] - wide[1], 0.55, 1e-12);
  EXPECT_EQ(plan->GetUndoSize(), 1);
  // The beam's zoom was made without a record, so it is stepped back by hand first; the Undo after
  // it then takes back the column's recorded zoom.
  plan->ZoomPrevious();
  plan->Undo();
  EXPECT_EQ(plan->GetZoomHistoryCount(), count);
  EXPECT_STREQ(plan->GetLastStatusText(), "Zoom geri alındı.");
}

TEST_F(UndoRecords, ZoomExtentsWithRecordingPushesAZoomStep) {
  Add(KIND_LINE, {{0, 0}, {10, 10}}, false)->m_extents = {0, 0, 10, 10};
  plan->ComputeExtents();
  const int32_t count = plan->GetZoomHistoryCount();
  ASSERT_TRUE(plan->ZoomExtents(false, true));
  EXPECT_EQ(plan->GetUndoSize(), 1);
  plan->Undo();
  EXPECT_EQ(plan->GetZoomHistoryCount(), count);
}

// Node placement

TEST_F(UndoRecords, PlacementFailsForAMemberWithoutLengthAndForAnObjectTwiceAtOnePlace) {
  CUndoMember* beam = Add(KIND_BEAM, {{0, 0}, {5, 0}}, true);
  Add(KIND_COLUMN, {{5, 0}}, true);
  CNode* end = plan->FindNodeAt(5, 0);
  EXPECT_TRUE(end->IsPlacementValid());
  EXPECT_TRUE(plan->FindNodeAt(0, 0)->IsPlacementValid());
  // The far end moved onto the near one.
  end->SetPosition(0, 0);
  // Moving a node does not move the beam's own points. Only after this call do both its ends lie
  // on (0, 0), leaving it without length.
  beam->FollowNodes();
  EXPECT_FALSE(end->IsPlacementValid());
  end->SetPosition(5, 0);
  beam->FollowNodes();
  EXPECT_TRUE(end->IsPlacementValid());

  // A slab listed at this node and at another node standing on the same point.
  CUndoMember* slab = Add(KIND_SLAB, {{20, 20}}, true);
  CNode* here = plan->FindNodeAt(20, 20);
  EXPECT_TRUE(here->IsPlacementValid());
  // CreateNode makes a second node on the same point, where FindOrCreateNode would have returned
  // the first one.
  CNode* twin = plan->CreateNode(20, 20);
  twin->Attach(slab);
  EXPECT_FALSE(here->IsPlacementValid());
}

TEST_F(UndoRecords, AxisMoveCheckWithoutAxesIsTrueAndLeavesEveryNodeInPlace) {
  CUndoMember* beam = Add(KIND_BEAM, {{0, 0}, {5, 0}}, true);
  beam->Select();
  plan->CollectSelection();
  EXPECT_TRUE(plan->CanApplyAxisMove());
  EXPECT_DOUBLE_EQ(plan->FindNode(beam->m_nodeIds[1])->GetX(), 5);
}

}  // namespace

namespace {

TEST_F(UndoRecords, CameraMoveExchangesTheViewBothWaysAndLeavesAMissingCameraAlone) {
  auto* camera = new orv::testing::CUndoCamera(plan);
  camera->AssignHandle();
  plan->GetObjectTable()->Add(camera);
  camera->m_eye = {1, 2, 3};
  camera->m_valueA = 4;
  camera->m_valueB = 5;
  camera->SetPlanAngle(6);
  // The camera already has its new view, so the record is given the old one. Mind the argument
  // order: after the eye come m_valueA (40), the plan angle (60) and then m_valueB (50).
  Push(new CUndoCameraMove(7, 8, camera, {10, 20, 30}, 40, 60, 50));
  for (int round = 0; round < 2; ++round) {
    plan->Undo();
    EXPECT_STREQ(plan->GetLastStatusText(), "Kamera taşıma geri alındı.");
    EXPECT_DOUBLE_EQ(camera->m_eye.z, 30);
    EXPECT_DOUBLE_EQ(camera->m_valueA, 40);
    EXPECT_DOUBLE_EQ(camera->m_valueB, 50);
    EXPECT_DOUBLE_EQ(camera->m_planAngle, 60);
    plan->Redo();
    EXPECT_STREQ(plan->GetLastStatusText(), "Kamera taşıma ileri alındı.");
    EXPECT_DOUBLE_EQ(camera->m_eye.x, 1);
    EXPECT_DOUBLE_EQ(camera->m_valueA, 4);
    EXPECT_DOUBLE_EQ(camera->m_planAngle, 6);
  }
  // The text is cleared so that the last check can tell a silent undo from one that reports a
  // move. The loop ended on a redo, so the record is still there to be undone, now with its camera
  // gone.
  plan->ShowStatusText("");
  plan->GetObjectTable()->Remove(camera->GetHandle());
  delete camera;
  plan->Undo();
  EXPECT_STREQ(plan->GetLastStatusText(), "");
}

}  // namespace
