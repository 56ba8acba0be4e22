// What the load analysis tests share: an open project whose storey plans hold columns, beams, slabs, walls with
// their doors and load objects, placed and regenerated as the plan windows do it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "architecture/DoorWindow.h"
#include "architecture/wall/Wall.h"
#include "foundation/ObjectSetWalk.h"
#include "model/LayerTable.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "shell/ShellLayerServices.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/Load.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/architecture/DoorWindowTestSupport.h"

namespace orv::testing {

// The application object stands for the program: the settings records are its own, and its abort flag is the one
// the analysis sets.
class LoadsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    app_ = std::make_unique<COrvApp>();
    g_layerTable = new CLayerTable;
    InstallShellLayerServices();
    project_ = std::make_unique<CProject>();
    project_->InitNew("Deneme");
    SetOpenProject(project_.get());
    CColumn::Register();
    CWall::Register(true);
    CDoorWindow::Register(true);
    // Centred members: every band lies symmetrically about its axis.
    for (CBeamSettings* block : {static_cast<CBeamSettings*>(&g_objectSettings->m_beam),
                                 static_cast<CBeamSettings*>(&g_objectSettings->m_panel),
                                 static_cast<CBeamSettings*>(&g_objectSettings->m_tieBeam)})
      block->m_delta = 0.125;
    g_objectSettings->m_beam.m_thickness = 0.25;
    g_objectSettings->m_panel.m_thickness = 0.25;
    g_objectSettings->m_wall.m_thickness = 0.2;
    g_objectSettings->m_wall.m_delta = 0.1;
    g_objectSettings->m_wall.m_plaster = 0;
    g_designSettings->m_project.m_concreteWeight = 2.5;
    // The walls of the architectural model, unless a test chooses the user's distributed loads.
    g_designSettings->m_project.m_userBeamLoads = 0;
  }
  void TearDown() override {
    CDoorWindow::Register(false);
    CWall::Register(false);
    CColumn::Unregister();
    SetOpenProject(nullptr);
    project_.reset();  // the plan windows go with their storeys
    ClearObjectReaders();
    RemoveShellLayerServices();
    app_.reset();  // and the settings records with the application
    PlatformTest::TearDown();
  }

  // A storey added on top of the others.
  CDrawingWnd* AddStorey(LPCSTR name) {
    CStory* story = project_->InsertStory(0, true);
    story->SetName(name);
    return story->GetWindow();
  }
  CStory* Storey(int32_t index = 0) const { return project_->GetStory(index); }

  // A rectangular column x wide and y deep centred on its node at the point.
  CColumn* AddColumn(CDrawingWndModel* plan, Point2D at, double x, double y) {
    auto* column = new CColumn(plan);
    column->AddNodePoints(3);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = x / 2;
    column->m_deltaY = y / 2;
    column->AssignHandle();
    column->m_anchor = at;
    column->m_origin = at;
    column->ConnectNodes();
    plan->GetObjectTable()->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
    return column;
  }
  CBeam* AddBeam(CDrawingWndModel* plan, Point2D a, Point2D b, int32_t subtype = BEAM_SUBTYPE_BEAM,
                 int32_t kind = KIND_BEAM) {
    auto* beam = new CBeam(plan, kind, subtype);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan, 0);
    return beam;
  }
  CStripFoundation* AddFooting(CDrawingWndModel* plan, Point2D a, Point2D b) {
    auto* footing = new CStripFoundation(plan, KIND_STRIP_FOUNDATION);
    footing->SetNodeXY(0, a.x, a.y);
    footing->SetNodeXY(1, b.x, b.y);
    footing->AssignHandle();
    footing->MakeLeftToRight();
    footing->AddToWindow(plan, 0);
    return footing;
  }
  CWall* AddWall(CDrawingWndModel* plan, Point2D a, Point2D b, double height, double weight) {
    auto* wall = new CWall(plan, KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(plan, 0);
    wall->m_height = height;
    wall->m_weight = weight;
    return wall;
  }
  // A door of the wall between the two points of its axis, placed after the plan's regeneration.
  CDoorWindow* AddDoor(CWall* wall, Point2D a, Point2D b, double height) {
    auto* door = new CDoorWindow(wall->GetWindow());
    door->AssignHandle();
    door->m_definition = NewDoorDefinition();
    door->m_width = PointDistance(a, b);
    door->m_height = height;
    door->LinkParent(wall, true);
    wall->GetWindow()->GetObjectTable()->Add(door);
    door->SetNodeXY(0, a.x, a.y);
    door->SetNodeXY(1, b.x, b.y);
    return door;
  }
  // A floor slab whose outline is the points, bounded by the members given.
  CSlab* AddSlab(CDrawingWndModel* plan, std::initializer_list<Point2D> outline,
                 std::initializer_list<CDrawObject*> parents, int32_t construction = SLAB_PLAIN) {
    auto* slab = new CSlab(plan, SLAB_TYPE_FLOOR);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : outline) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    slab->m_construction = construction;
    slab->m_finiteWidth = 0.5;
    slab->m_thickness = 0.12;
    slab->m_deadLoad = 1000;
    slab->m_liveLoad = 200;
    plan->GetObjectTable()->Add(slab);
    for (CDrawObject* parent : parents) slab->LinkParent(parent, true);
    slab->RecomputeExtent();
    slab->ComputeArea();
    return slab;
  }
  CLoad* AddPointLoad(CDrawingWndModel* plan, Point2D at, double g, double q) {
    auto* load = new CLoad(plan, LOAD_TYPE_POINT);
    load->SetNodeXY(0, at.x, at.y);
    load->m_g = g;
    load->m_q = q;
    load->AssignHandle();
    plan->GetObjectTable()->Add(load);
    return load;
  }
  CLoad* AddLineLoad(CDrawingWndModel* plan, Point2D a, Point2D b, double g, double q) {
    auto* load = new CLoad(plan, LOAD_TYPE_LINEAR);
    if (load->GetPointCount() < 2) load->AddNodePoints(2 - load->GetPointCount());
    load->SetNodeXY(0, a.x, a.y);
    load->SetNodeXY(1, b.x, b.y);
    load->m_g = g;
    load->m_q = q;
    load->AssignHandle();
    plan->GetObjectTable()->Add(load);
    return load;
  }
  // The plan window's regeneration order.
  static void Regenerate(CDrawingWndModel* plan) {
    CObjectSet* objects = plan->GetObjectTable();
    CObjectSet* nodes = plan->GetNodeTable();
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      object->FollowNodes();
      object->RebuildGeometry();
    });
    ForEach<CNode>(nodes, [](CNode* node) {
      node->RebuildMemberLists();
      node->UpdateJoints();
    });
    ForEach<CNode>(nodes, [](CNode* node) { node->ClipMembersAtColumns(); });
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      object->FinishGeometry();
      object->RecomputeExtent();
    });
  }

  static double PointDistance(Point2D a, Point2D b) { return std::hypot(b.x - a.x, b.y - a.y); }
  // The sum of a beam's records of the type (0 dead, 1 live).
  static double Total(const CBeam* beam, BYTE type) {
    double sum = 0;
    for (const BeamPointLoad& load : beam->GetPointLoads())
      if (load.kind == type) sum += load.value;
    return sum;
  }

  std::unique_ptr<COrvApp> app_;
  std::unique_ptr<CProject> project_;
};

}  // namespace orv::testing
