// What the tests of the earthquake-code checks share: storeys of a hand-built building, columns, beams and panels
// placed in their plans, bars and axial forces written by the test, and the 1997 code with high ductility.
#pragma once

#include <gtest/gtest.h>

#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "tests/structure/ColumnFixture.h"

namespace orv::testing {

class QuakeChecksTest : public ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    CapacityDesign(true);
    // C20 and S420 throughout.
    CProjectParameters& p = g_designSettings->m_project;
    for (int32_t& grade : p.m_concreteClasses) grade = 20;
    for (int32_t& grade : p.m_steelClasses) grade = 420;
  }
  void CapacityDesign(bool on) {
    project_->m_codeEdition = on ? 1 : 0;
    project_->m_ductilityLevel = on ? 1 : 0;
  }
  // Storeys of height h each, the top storey first in the project.
  void Storeys(int32_t count, double h) {
    for (int32_t i = 1; i < count; ++i) AddStorey("KAT");
    for (int32_t i = 0; i < count; ++i) {
      project_->GetStory(i)->SetHeight(h);
      char name[8] = {'K', static_cast<char>('1' + count - 1 - i), 0};
      project_->GetStory(i)->SetName(name);
    }
    project_->RecomputeElevations();
  }
  // A square column of the size centred on the point.
  CColumn* ColumnAt(int32_t storey, Point2D at, double size) {
    plan_ = Plan(storey);
    return AddRectangle(at, size, size, size / 2, size / 2);
  }
  // A beam from a to b, w wide and h deep, centred on its axis, its top at the level given (the storey's top is 0).
  CBeam* BeamAt(int32_t storey, Point2D a, Point2D b, double w = 0.3, double h = 0.6, double top = 0) {
    return Linear(storey, BEAM_SUBTYPE_BEAM, a, b, w, h, top);
  }
  // A panel from a to b, t thick, the storey's height high.
  CBeam* PanelAt(int32_t storey, Point2D a, Point2D b, double t = 0.25) {
    return Linear(storey, BEAM_SUBTYPE_PANEL, a, b, t, project_->GetStory(storey)->m_height, 0);
  }
  CBeam* Linear(int32_t storey, int32_t subtype, Point2D a, Point2D b, double w, double h, double top) {
    CDrawingWnd* plan = Plan(storey);
    auto* beam = new CBeam(plan, KIND_BEAM, subtype);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->m_thickness = w;
    beam->m_delta = w / 2;
    beam->m_height = h;
    beam->m_elevation = top;
    beam->AssignHandle();
    beam->MakeLeftToRight();
    // A member drawn twice would not be added: the test means a new one.
    EXPECT_EQ(beam, beam->AddToWindow(plan, 0));
    beam->RebuildGeometry();
    return beam;
  }
  void Regenerate(int32_t storey) {
    CDrawingWnd* plan = Plan(storey);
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

  // Corner bars of a column; top (through) and bottom (straight) bars of a beam; web bars of a panel.
  static void CornerBars(CColumn* column, int32_t count, int32_t diameter) {
    column->m_rebars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = diameter;
    column->m_rebars.m_values[CColumnRebarRecord::CORNER_COUNT] = count;
  }
  static void BeamBars(CBeam* beam, int32_t top, int32_t bottom, int32_t diameter) {
    beam->m_rebars.m_values[CRebarRecord::THROUGH_DIAMETER] = diameter;
    beam->m_rebars.m_values[CRebarRecord::THROUGH_COUNT] = top;
    beam->m_rebars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = diameter;
    beam->m_rebars.m_values[CRebarRecord::STRAIGHT_COUNT] = bottom;
  }
  static void PanelBars(CBeam* panel, int32_t count, int32_t diameter) {
    CColumnRebarRecord bars;
    bars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = diameter;
    bars.m_values[CColumnRebarRecord::CORNER_COUNT] = count;
    panel->SetWallBars(bars);
  }
  // An axial force (t) that combination 1 (1.4 G + 1.6 Q, the only one in use without lateral loads) gives at both
  // ends, from G alone.
  template <typename Member>
  static void AxialForce(Member* member, double n) {
    member->SetResultValue(1, LOAD_CASE_G, n / 1.4);
    member->SetResultValue(7, LOAD_CASE_G, n / 1.4);
  }
};

}  // namespace orv::testing
