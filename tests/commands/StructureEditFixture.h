// What the tests of the commands that name, inspect and edit structural members share: real beams, columns, axes and
// strip foundations in the plan, the structure layer's chain walks and settings sheets, and the settings record put
// back after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands/StructureServices.h"
#include "model/ObjectSettings.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "structure/Axis.h"
#include "structure/StructureEditSheets.h"
#include "structure/StructureLayerServices.h"
#include "tests/commands/NodeEditFixture.h"

namespace orv::testing {

class StructureEditTest : public NodeEditTest {
 protected:
  void SetUp() override {
    NodeEditTest::SetUp();
    CAxis::Register();
    SetStructureServices(&structure_);
    RegisterStructureEditSheets();
    saved_ = std::make_unique<CObjectSettings>(*g_objectSettings);
  }
  void TearDown() override {
    *g_objectSettings = *saved_;
    UnregisterStructureEditSheets();
    SetStructureServices(nullptr);
    CAxis::Unregister();
    NodeEditTest::TearDown();
  }

 public:
  // A member of the name between the points; spans of one name meeting in line form one continuous member.
  CBeam* Beam(Point2D a, Point2D b, const char* name, int32_t kind = KIND_BEAM, int32_t subtype = BEAM_SUBTYPE_BEAM) {
    auto* beam = new CBeam(plan_, kind, subtype);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
    beam->SetEntityId(name);
    return beam;
  }
  CStripFoundation* Foundation(Point2D a, Point2D b, const char* name) {
    CStripFoundation* foundation = AddFoundation(a, b);
    foundation->SetEntityId(name);
    return foundation;
  }
  CColumn* Column(Point2D at, const char* name) {
    CColumn* column = AddColumn(at, 0.4);
    column->SetEntityId(name);
    column->RecomputeExtent();
    return column;
  }
  CAxis* Axis(Point2D a, Point2D b, const char* name) {
    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, a.x, a.y);
    axis->SetNodeXY(1, b.x, b.y);
    axis->SetEntityId(name);
    axis->RecomputeExtent();
    plan_->GetObjectTable()->Add(axis);
    return axis;
  }
  static std::string Name(const CDrawObject* object) { return object->m_entityId; }
  // The text of the status bar's prompt pane.
  std::string PromptText() const {
    CString text;
    frame_->GetStatusBar()->GetPaneText(1, text);
    return static_cast<LPCSTR>(text);
  }

  CStructureCommandServices structure_;
  std::unique_ptr<CObjectSettings> saved_;
};

}  // namespace orv::testing
