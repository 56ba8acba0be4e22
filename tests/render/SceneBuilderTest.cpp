// A render scene built from the model: storey by storey above level 0, only the objects the plan shows, the lift
// back at the storey's base after every object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "architecture/DoorWindow.h"
#include "architecture/wall/Wall.h"
#include "model/3DScene.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "render/SceneBuilder.h"
#include "shell/ObjectDisplayFlags.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "tests/architecture/DoorWindowTestSupport.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/structure/ColumnFixture.h"

namespace {

// An object that raises the lift for its face and leaves it raised, as a careless object might.
class CLiftingObject : public orv::testing::CTestObject {
 public:
  explicit CLiftingObject(CDrawingWndModel* window) : CTestObject(window, KIND_LINE, 2) {}
  void BuildRenderFaces(C3DScene* scene) override {
    // The lift belongs to the scene and is added to here, not set, so over a storey base of 1.5
    // the face starts at 6.5. Nothing in this method takes the 5 off again, which leaves that to
    // the builder.
    scene->m_lift += 5;
    // The quad goes into the group opened here, and the lift test later knows this group by its
    // single face.
    scene->BeginGroup();
    C3DFace::MakeQuad(nullptr, {0, 0}, {1, 0}, 0, 1, scene, 1);
  }
};

// Runs the builder on a small plan. Each Build makes a new scene from the project and the global
// settings as they stand, so a test can change one thing between two builds and compare the
// results.
class SceneBuilder : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    CWall::Register(true);
    CDoorWindow::Register(true);
    g_objectSettings->m_wall.m_delta = 0.125;
    g_objectSettings->m_wall.m_thickness = 0.25;
    g_objectSettings->m_wall.m_plaster = 0;
    // The render settings are global, and a leftover 1 would keep unselected objects out of the
    // scenes in this fixture.
    g_objectSettings->m_render.m_selectedOnly = 0;
  }
  void TearDown() override {
    CDoorWindow::Register(false);
    CWall::Register(false);
    ColumnTest::TearDown();
  }

  CSlab* AddSlab(std::initializer_list<Point2D> outline) {
    auto* slab = new CSlab(plan_, SLAB_TYPE_FLOOR);
    // Whatever points the constructor made are removed first, so the outline has just the corners
    // given.
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : outline) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    plan_->GetObjectTable()->Add(slab);
    slab->RecomputeExtent();
    return slab;
  }
  // The slab must exist already, since the hole is linked to it as its parent; the hole is in the
  // plan's table before it is linked and connected.
  void AddHole(CSlab* slab, std::initializer_list<Point2D> outline) {
    auto* hole = new CSlabHole(plan_);
    hole->RemoveNodePoints(hole->GetPointCount());
    for (const Point2D& p : outline) hole->AppendNodePoint(p.x, p.y, 0);
    hole->AssignHandle();
    plan_->GetObjectTable()->Add(hole);
    hole->LinkParent(slab, false);
    hole->Connect();
  }
  // The wall runs 4 units from (10, 0) to (14, 0), clear of the slabs, which end at x = 5. The
  // door in it is 1 wide, at offset 1.
  CWall* AddWallWithDoor() {
    auto* wall = new CWall(plan_, KIND_WALL);
    wall->SetNodeXY(0, 10, 0);
    wall->SetNodeXY(1, 14, 0);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(plan_, 0);
    auto* door = new CDoorWindow(plan_);
    door->AssignHandle();
    door->m_definition = orv::testing::NewDoorDefinition();
    door->m_anchor = 0;
    door->m_offset = 1;
    door->m_width = 1;
    door->LinkParent(wall, true);
    plan_->GetObjectTable()->Add(door);
    // Each of the three passes covers the whole table before the next begins. Wall and door are
    // linked, so both are rebuilt before either updates from its links, and both are updated
    // before either finishes its geometry.
    ForEach<CDrawObject>(plan_->GetObjectTable(), [](CDrawObject* object) {
      object->FollowNodes();
      object->RebuildGeometry();
    });
    ForEach<CDrawObject>(plan_->GetObjectTable(), [](CDrawObject* object) { object->UpdateFromLinks(); });
    ForEach<CDrawObject>(plan_->GetObjectTable(), [](CDrawObject* object) {
      object->FinishGeometry();
      object->RecomputeExtent();
    });
    return wall;
  }
  // The model of the scene tests: a column, a wall with a door, a slab with a hole and a ribbed slab.
  void AddModel() {
    // The column is kept in a member because tests hide it or select it on its own.
    column_ = AddRectangle({0, 0}, 0.4, 0.4, 0, 0);
    AddWallWithDoor();
    CSlab* slab = AddSlab({{0, 0}, {5, 0}, {5, 4}, {0, 4}});
    AddHole(slab, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    // This outline runs from y = 10 to 14, so it does not overlap the first slab, which ends at y
    // = 4.
    CSlab* ribbed = AddSlab({{0, 10}, {5, 10}, {5, 14}, {0, 14}});
    ribbed->m_construction = SLAB_RIBBED;
    ribbed->m_rib[0] = 0.6;
    ribbed->m_rib[1] = 0.5;
    ribbed->m_rib[2] = 0.1;
    ribbed->m_rib[3] = 0.5;
  }
  std::unique_ptr<C3DScene> Build(int32_t mode = 0) {
    auto scene = std::make_unique<C3DScene>(mode);
    BuildFromModel(*scene, project_.get());
    return scene;
  }
  static size_t GroupCount(const C3DScene& scene) {
    size_t count = 0;
    for (const auto& storey : scene.GetStoreys()) count += storey->m_groups.size();
    return count;
  }

  CColumn* column_ = nullptr;
};

TEST_F(SceneBuilder, OnlyStoreysThatReachAboveLevelZeroAreBuilt) {
  AddModel();
  struct Case {
    double elevation, height;
    size_t storeys;
  };
  // What counts is the storey's top, elevation plus height: -3 + 2.8 = -0.2 and -3 + 3 = 0 give no
  // storey, while -3 + 3.2 = 0.2 gives one. A top exactly at level 0 is not above it.
  for (const Case& c : {Case{-3.0, 2.8, 0}, Case{-3.0, 3.0, 0}, Case{-3.0, 3.2, 1}, Case{0.0, 3.0, 1}}) {
    CStory* story = project_->GetStory(0);
    story->m_elevation = c.elevation;
    story->m_height = c.height;
    std::unique_ptr<C3DScene> scene = Build();
    ASSERT_EQ(scene->GetStoreys().size(), c.storeys) << c.elevation << " " << c.height;
    if (c.storeys == 0) continue;
    // The column, the wall, the door, the two slabs (the hole adds no solid of its own).
    EXPECT_GE(GroupCount(*scene), 5u);
    // The full height is expected even for a storey partly below level 0: 3.2 in the third case,
    // not the 0.2 that rises above it.
    EXPECT_DOUBLE_EQ(scene->m_storeyHeight, c.height);
  }
}

TEST_F(SceneBuilder, AnObjectOnALayerThatIsOffOrOfAKindThePlanHidesAddsNothing) {
  AddModel();
  // The untouched model gives the count that the later ones are measured against, so the test does
  // not depend on the exact number of groups.
  const size_t all = GroupCount(*Build());
  CLayer* off = plan_->GetLayerTable()->AddLayer("Kapali");
  off->m_on = 0;
  const int32_t kept = column_->m_layer;
  column_->m_layer = off->m_id;
  EXPECT_EQ(GroupCount(*Build()), all - 1);
  // With the column back on its own layer, the next difference comes from the slab flag alone: two
  // slabs, one group each, hence all - 2.
  column_->m_layer = kept;
  plan_->m_displayFlags.m_flags[DISPLAY_FLAG_SLAB] = 0;
  EXPECT_EQ(GroupCount(*Build()), all - 2);
}

TEST_F(SceneBuilder, WithSelectedObjectsOnlyOnlyTheSelectedAddFaces) {
  AddModel();
  column_->Select();
  g_objectSettings->m_render.m_selectedOnly = 1;
  std::unique_ptr<C3DScene> scene = Build();
  // Reset before the assertions, so a failing ASSERT cannot leave the global setting on. The scene
  // still reports 1 below, because it holds its own copy.
  g_objectSettings->m_render.m_selectedOnly = 0;
  EXPECT_EQ(scene->m_selectedOnly, 1);
  ASSERT_EQ(GroupCount(*scene), 1u);
  EXPECT_EQ(scene->GetStoreys()[0]->m_groups[0]->m_faces.size(), 6u);
}

TEST_F(SceneBuilder, TheLiftIsBackAtTheStoreyBaseAfterEveryObject) {
  // A base other than 0 tells a lift put back to the storey's base from one merely cleared.
  project_->GetStory(0)->m_elevation = 1.5;
  auto* careless = new CLiftingObject(plan_);
  careless->AssignHandle();
  plan_->GetObjectTable()->Add(careless);
  column_ = AddRectangle({0, 0}, 0.4, 0.4, 0, 0);
  std::unique_ptr<C3DScene> scene = Build();
  ASSERT_EQ(scene->GetStoreys().size(), 1u);
  const auto& groups = scene->GetStoreys()[0]->m_groups;
  ASSERT_EQ(groups.size(), 2u);
  // Whatever order the plan keeps its objects in, the column's faces start at the storey base plus its own offset.
  for (const auto& group : groups) {
    const double z = group->m_faces[0]->m_vertices[0].z;
    // One face marks the careless object's quad, expected at 6.5; the other group is the column's,
    // at 1.5003. A lift left raised would put a column built after the quad at 6.5003.
    if (group->m_faces.size() == 1)
      EXPECT_NEAR(z, 1.5 + 5, 1e-9);
    else
      EXPECT_NEAR(z, 1.5 + 0.0003, 1e-9);
  }
  EXPECT_DOUBLE_EQ(scene->m_lift, 1.5);
  EXPECT_EQ(scene->GetCurrentGroup(), nullptr);
}

TEST_F(SceneBuilder, EveryModeBuildsTheSameObjectsWithTheirFacesNumberedInTurn) {
  AddModel();
  for (int32_t mode : {0, 1, 2}) {
    std::unique_ptr<C3DScene> scene = Build(mode);
    ASSERT_EQ(scene->GetStoreys().size(), 1u) << mode;
    // The counter is not reset between groups, so face numbers must run on from one object to the
    // next, starting at 1 in each scene.
    int32_t expected = 1;
    for (const auto& group : scene->GetStoreys()[0]->m_groups)
      for (const auto& face : group->m_faces) EXPECT_EQ(face->m_id, expected++) << mode;
    // After the loop the counter is one more than the number of faces, so this asks for at least
    // 20 of them.
    EXPECT_GT(expected, 20) << mode;
  }
}

}  // namespace
