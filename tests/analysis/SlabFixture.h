// What the slab analysis tests share: slabs with their edge members, holes, walls and loads in a structure test
// window.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "structure/Load.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "structure/StripFoundation.h"
#include "tests/structure/StructureTestWindow.h"

namespace orv::testing {

// A wall reduced to its axis, as the nearest-edge search sees it.
class CTestWall : public CDrawObject {
 public:
  // The kind is what marks this object as a wall to code that sorts edge members by kind. Both
  // axis ends are set before the handle is assigned.
  CTestWall(CDrawingWndModel* window, Point2D a, Point2D b) : CDrawObject(window, 2) {
    SetKind(KIND_WALL);
    SetNodeXY(0, a.x, a.y);
    SetNodeXY(1, b.x, b.y);
    AssignHandle();
  }
  // A test wall cannot be copied: whatever clones it gets a null pointer.
  CDrawObject* Clone() const override { return nullptr; }
  void Draw() override { m_window->GetDevice()->Line(m_x[0], m_y[0], m_x[1], m_y[1]); }
};

// The helpers put their objects into the test window and return plain pointers for the tests to
// adjust. Edge members have to exist before the slab that names them as parents.
class SlabTest : public StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    // Unfactored moments unless a test asks for the factors.
    g_designSettings->m_project.m_deadLoadFactor = 1;
    // With both factors at 1, expected forces follow directly from the loads a test gives.
    g_designSettings->m_project.m_liveLoadFactor = 1;
  }

  // The loads are large units times 1000: the tests multiply them by 0.001, so a 4 by 5 slab
  // carries 20 × 1000 × 0.001 = 20 dead and 10 live.
  CSlab* AddSlab(std::initializer_list<Point2D> outline, std::initializer_list<CDrawObject*> parents,
                 double spacing = 0.5, int32_t type = SLAB_TYPE_FLOOR) {
    auto* slab = new CSlab(window_.get(), type);
    // Points the constructor may have made are dropped, so that the outline given is the whole
    // outline.
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : outline) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    slab->m_finiteWidth = spacing;
    slab->m_thickness = 0.12;
    slab->m_deadLoad = 1000;
    slab->m_liveLoad = 500;
    window_->GetObjectTable()->Add(slab);
    // Linking waits until the slab has its handle and is in the table.
    for (CDrawObject* parent : parents) slab->LinkParent(parent, true);
    slab->RecomputeExtent();
    return slab;
  }
  // The rectangle [x0, x1] x [y0, y1], its outline counter-clockwise.
  CSlab* AddRectangle(double x0, double y0, double x1, double y1, std::initializer_list<CDrawObject*> parents,
                      double spacing = 0.5, int32_t type = SLAB_TYPE_FLOOR) {
    return AddSlab({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, parents, spacing, type);
  }
  // Four beams whose axes run along the rectangle's sides, the bottom one first, counter-clockwise.
  std::vector<CBeam*> AddFrame(double x0, double y0, double x1, double y1) {
    // The top beam runs from x0 to x1 and the left one from y0 to y1, against the outline's
    // direction there.
    return {AddBeam({x0, y0}, {x1, y0}), AddBeam({x1, y0}, {x1, y1}), AddBeam({x0, y1}, {x1, y1}),
            AddBeam({x0, y0}, {x0, y1})};
  }
  CStripFoundation* AddFooting(Point2D a, Point2D b) {
    auto* footing = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    footing->SetNodeXY(0, a.x, a.y);
    footing->SetNodeXY(1, b.x, b.y);
    footing->AssignHandle();
    // This may swap the ends, so it follows the setting of both nodes.
    footing->MakeLeftToRight();
    footing->AddToWindow(window_.get(), 0);
    return footing;
  }
  CSlabHole* AddHole(CSlab* slab, std::initializer_list<Point2D> outline) {
    auto* hole = new CSlabHole(window_.get());
    hole->RemoveNodePoints(hole->GetPointCount());
    for (const Point2D& p : outline) hole->AppendNodePoint(p.x, p.y, 0);
    hole->AssignHandle();
    window_->GetObjectTable()->Add(hole);
    // The slab is the hole's parent and must already be in the window.
    hole->LinkParent(slab, true);
    return hole;
  }
  CTestWall* AddWall(Point2D a, Point2D b) {
    auto* wall = new CTestWall(window_.get(), a, b);
    window_->GetObjectTable()->Add(wall);
    return wall;
  }
  CLoad* AddPointLoad(Point2D at, double g, double q) {
    auto* load = new CLoad(window_.get(), LOAD_TYPE_POINT);
    load->SetNodeXY(0, at.x, at.y);
    load->m_g = g;
    load->m_q = q;
    load->AssignHandle();
    window_->GetObjectTable()->Add(load);
    return load;
  }
  CLoad* AddLineLoad(Point2D a, Point2D b, double g, double q) {
    auto* load = new CLoad(window_.get(), LOAD_TYPE_LINEAR);
    // Node 1 can be set only once it exists; a load created with one node gets one more, a load
    // with two gets none.
    if (load->GetPointCount() < 2) load->AddNodePoints(2 - load->GetPointCount());
    load->SetNodeXY(0, a.x, a.y);
    load->SetNodeXY(1, b.x, b.y);
    load->m_g = g;
    load->m_q = q;
    load->AssignHandle();
    window_->GetObjectTable()->Add(load);
    return load;
  }
};

}  // namespace orv::testing
