// What the door and window tests share: a plan window with walls, a small definition with symbol lines and an
// opening, doors set into walls, and the plan window's regeneration order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "architecture/DoorWindow.h"
#include "architecture/RudDefinition.h"
#include "architecture/RudParts.h"
#include "architecture/wall/Wall.h"
#include "foundation/ObjectSetWalk.h"
#include "model/ObjectSettings.h"
#include "tests/structure/StructureTestWindow.h"

namespace orv::testing {

// A definition 1 wide, 1 high and 0.2 deep: two frame lines along the wall at y = +-0.05, a short leaf line from
// the start edge, and the opening as `openingPoints` points round the unit square (4 gives the square itself).
inline CRudDefinition* NewDoorDefinition(int32_t openingPoints = 4) {
  auto* d = new CRudDefinition;
  d->m_designWidth = 1;
  d->m_designHeight = 1;
  d->m_designDepth = 0.2;
  const auto line = [&](Point3D a, Point3D b, int32_t flags) {
    auto* part = new CRudLine(d);
    const Point3D ends[2] = {a, b};
    part->SetPoints(ends, 2);
    part->m_flags = flags;
    d->AddPart(part);
  };
  line({0, 0.05, 0}, {1, 0.05, 0}, RUD_FLAG_PLAN);
  line({0, -0.05, 0}, {1, -0.05, 0}, RUD_FLAG_PLAN);
  line({0, -0.05, 0}, {0.3, -0.4, 0}, RUD_FLAG_PLAN);
  std::vector<Point3D> outline;
  if (openingPoints == 4) {
    outline = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  } else {
    // A fan of points along the bottom and up the sides, each on the unit square's outline.
    for (int32_t i = 0; i < openingPoints - 2; ++i)
      outline.push_back({static_cast<double>(i) / (openingPoints - 3), 0, 0});
    outline.push_back({1, 0, 1});
    outline.push_back({0, 0, 1});
  }
  auto* opening = new CRudOpening(d);
  opening->SetPoints(outline.data(), static_cast<int32_t>(outline.size()));
  d->AddPart(opening);
  return d;
}

class DoorWindowTest : public StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    CWall::Register(true);
    CDoorWindow::Register(true);
    // Centred walls: the centre line is the axis.
    g_objectSettings->m_wall.m_delta = 0.125;
    g_objectSettings->m_wall.m_thickness = 0.25;
    g_objectSettings->m_wall.m_plaster = 0;
  }
  void TearDown() override {
    CDoorWindow::Register(false);
    CWall::Register(false);
    StructureTest::TearDown();
  }

  CWall* AddWall(Point2D a, Point2D b) {
    auto* wall = new CWall(window_.get(), KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(window_.get(), 0);
    return wall;
  }
  // A door of the width in the wall, placed by anchor and offset along the measuring side, with the test
  // definition.
  CDoorWindow* AddDoor(CWall* wall, int32_t anchor, double offset, double width = 1.0,
                       int32_t side = DOOR_MEASURE_FACE) {
    auto* door = new CDoorWindow(window_.get());
    door->AssignHandle();
    door->m_definition = NewDoorDefinition();
    door->m_anchor = anchor;
    door->m_offset = offset;
    door->m_width = width;
    door->m_measuringSide = side;
    door->LinkParent(wall, true);
    window_->GetObjectTable()->Add(door);
    return door;
  }
  // The plan window's regeneration order.
  void Regenerate() {
    CObjectSet* objects = window_->GetObjectTable();
    CObjectSet* nodes = window_->GetNodeTable();
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      object->FollowNodes();
      object->RebuildGeometry();
    });
    ForEach<CNode>(nodes, [](CNode* node) {
      node->RebuildMemberLists();
      node->UpdateJoints();
    });
    ForEach<CNode>(nodes, [](CNode* node) { node->ClipMembersAtColumns(); });
    ForEach<CDrawObject>(objects, [](CDrawObject* object) { object->UpdateFromLinks(); });
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      object->FinishGeometry();
      object->RecomputeExtent();
    });
  }
};

inline void ExpectNear(const Point2D& expected, const Point2D& actual, double tolerance, const std::string& what) {
  EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
  EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
}

}  // namespace orv::testing
