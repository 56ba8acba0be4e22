// The linear member in a storey plan window: a golden picture of members meeting at columns, hatch patterns, and the
// split that leaves an end-edit undo step.
#include <gtest/gtest.h>

#include "model/GraphicsDevice.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "structure/Beam.h"
#include "tests/structure/AxisFixture.h"

namespace {

// A square column drawn as its outline, until the column class is in.
class CPlanColumn : public orv::testing::CTestObject {
 public:
  CPlanColumn(CDrawingWndModel* window, double x, double y, double half)
      : CTestObject(window, KIND_COLUMN, 1), m_half(half) {
    SetNodeXY(0, x, y);
  }
  std::vector<Point2D> GetOutlinePoints() const override {
    const double x = m_x[0], y = m_y[0], h = m_half;
    return {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}};
  }
  void FollowNodes() override {
    if (CNode* node = GetNode(0)) SetNodeXY(0, node->GetX(), node->GetY());
  }
  void Draw() override {
    m_window->SetPen(176, DEVICE_PEN_SOLID, 1);
    const std::vector<Point2D> square = GetOutlinePoints();
    for (size_t i = 0; i < 4; ++i)
      m_window->GetDevice()->Line(square[i].x, square[i].y, square[(i + 1) % 4].x, square[(i + 1) % 4].y);
  }
  double m_half;
};

class BeamPlan : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    CBeam::Register();
    for (CBeamSettings* block : {static_cast<CBeamSettings*>(&g_objectSettings->m_beam),
                                 static_cast<CBeamSettings*>(&g_objectSettings->m_panel),
                                 static_cast<CBeamSettings*>(&g_objectSettings->m_tieBeam)})
      block->m_delta = 0.125;
  }
  void TearDown() override {
    CBeam::Unregister();
    AxisTest::TearDown();
  }
  CBeam* AddMember(Point2D a, Point2D b, int32_t kind = KIND_BEAM, int32_t subtype = BEAM_SUBTYPE_BEAM) {
    auto* beam = new CBeam(plan_, kind, subtype);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
    return beam;
  }
  void AddColumn(double x, double y) {
    auto* column = new CPlanColumn(plan_, x, y, 0.2);
    column->AssignHandle();
    plan_->GetObjectTable()->Add(column);
    column->AddNode(plan_->FindOrCreateNode(x, y), true);
  }
};

}  // namespace

TEST_F(BeamPlan, BeamsATieBeamAndAPanelMeetingAtColumnsMatchTheirPicture) {
  // A working mode that keeps no kind out, so that beams (kept out of the floor plan) and tie beams (kept out of
  // the ceiling) show in one picture.
  project_->m_workingMode = -1;
  project_->GetStory(0)->ShowPlanWindow(false);
  plan_->MoveWindow(0, 0, 480, 400);
  orv::testing::PumpUntilIdle();
  AddColumn(0, 0);
  AddColumn(5, 0);
  AddColumn(0, 4);
  AddMember({0, 0}, {5, 0})->SetEntityId("K1");
  AddMember({5, 0}, {5, 4})->SetEntityId("K2");  // its far end meets the panel and the tie beam without a column
  AddMember({0, 4}, {0, 0}, KIND_TIE_BEAM);
  CBeam* panel = AddMember({0, 4}, {5, 4}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  panel->m_hatchPattern = 25047;  // a visible pattern in place of the panels' blank
  plan_->RegenerateAll();
  plan_->ZoomWindow({-1.5, -1.5, 6.5, 5.5});
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "structure/beams-at-columns"));
}

TEST_F(BeamPlan, TheBlankPatternFillsOnlyPanels) {
  struct FillDevice : CGraphicsDevice {
    explicit FillDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
    void FillRegion(HRGN, HBRUSH) override {
      ++fills;
      colors.push_back(GetBackColor());
    }
    int fills = 0;
    std::vector<int32_t> colors;
  };
  struct Case {
    int32_t kind, subtype;
    int fills;
  };
  for (const Case& c : {Case{KIND_BEAM, BEAM_SUBTYPE_BEAM, 0}, Case{KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, 0},
                        Case{KIND_BEAM, BEAM_SUBTYPE_PANEL, 1}}) {
    CBeam* beam = AddMember({0, 0}, {4, 0}, c.kind, c.subtype);
    beam->m_hatchPattern = BEAM_BLANK_PATTERN;
    plan_->RegenerateAll();
    FillDevice device(plan_);
    CGraphicsDevice* saved = plan_->GetDevice();
    plan_->SetDevice(&device);
    beam->Draw();
    plan_->SetDevice(saved);
    EXPECT_EQ(c.fills, device.fills) << c.kind << "/" << c.subtype;
    if (device.fills) {
      EXPECT_EQ(plan_->GetBackgroundColor(), device.colors[0]);  // an opaque blank
    }
    plan_->GetObjectTable()->Remove(beam->m_handle);
    delete beam;
  }
}

TEST_F(BeamPlan, ASplitAtAnInnerNodePushesItsEndEditRecord) {
  CBeam* beam = AddMember({0, 0}, {4, 0});
  plan_->RegenerateAll();
  CNode* middle = plan_->FindOrCreateNode(2, 0);
  CDrawObject* piece = beam->SplitAt(middle, 1);
  ASSERT_NE(nullptr, piece);
  EXPECT_EQ(1, plan_->GetUndoSize());
  plan_->Undo();
  // The end goes back to its old node; the piece stays for the caller's own records to remove.
  EXPECT_NE(middle->GetId(), beam->m_nodeIds[1]);
}
