// What the slab design-axis and slab-edit tests share: bays bounded by beams and slab edges, drawn through the
// commands, and the slab placed in them.
#pragma once

#include <vector>

#include "model/Project.h"
#include "structure/Slab.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {

class SlabEditTest : public PlacementTest {
 protected:
  static constexpr UINT kSlab = 12570;
  static constexpr UINT kBeamMulti = 12910;
  static constexpr UINT kSlabEdge = 14350;

  void SetUp() override {
    PlacementTest::SetUp();
    project_->m_workingMode = WORKING_MODE_CEILING;
    CBeamSettings& beam = g_objectSettings->m_beam;
    beam.m_thickness = 0.25;
    beam.m_delta = 0.125;
    beam.m_elevation = 0;
    g_objectSettings->m_slab.m_elevation = 0;
    plan_->m_nodeSnap = 0;
    SetFastDrawing(true);
  }

  // A command other than the idle one is running.
  bool Busy() const { return Running() && !Running()->IsBaseCommand(); }

  enum SideKind { kBeamSide, kEdgeSide, kDrawn };
  // One side of a bay: a beam, a slab edge where the slab is free, or nothing where a side is drawn already.
  void Side(Point2D a, Point2D b, SideKind kind) {
    if (kind == kDrawn) return;
    SendCommand(kind == kBeamSide ? kBeamMulti : kSlabEdge);
    ClickAt(a.x, a.y);
    ClickAt(b.x, b.y);
    Char(27);
  }
  // The bay (x0, y0)-(x1, y1): its bottom, right, top and left sides, beams unless given, and its slab.
  CSlab* Bay(double x0, double y0, double x1, double y1, const SideKind* sides = nullptr) {
    static const SideKind beams[4] = {kBeamSide, kBeamSide, kBeamSide, kBeamSide};
    if (!sides) sides = beams;
    Side({x0, y0}, {x1, y0}, sides[0]);
    Side({x1, y0}, {x1, y1}, sides[1]);
    Side({x1, y1}, {x0, y1}, sides[2]);
    Side({x0, y1}, {x0, y0}, sides[3]);
    const std::vector<CDrawObject*> before = ObjectsOfKind(KIND_SLAB);
    SendCommand(kSlab);
    ClickAt((x0 + x1) / 2, y0 + 1);
    ClickAt((x0 + x1) / 2 - 0.5, (y0 + y1) / 2);
    for (CDrawObject* slab : ObjectsOfKind(KIND_SLAB)) {
      bool old = false;
      for (CDrawObject* b : before) old = old || b == slab;
      if (!old) return static_cast<CSlab*>(slab);
    }
    return nullptr;
  }
};

}  // namespace orv::testing
