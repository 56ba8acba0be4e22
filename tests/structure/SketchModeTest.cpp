// Tests of a drawing window's sketch mode: its layers, its view, the commands it leaves open and its end with the
// window.
#include "structure/SketchMode.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/Project.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/StructureLayerServices.h"
#include "tests/model/DraftingTestKinds.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace orv::testing {
namespace {

// Keeps what the update route said of one command.
class StateProbe : public CCmdUI {
 public:
  // DoUpdate sends the update request for the command in m_nID, so the id must be set before it
  // runs.
  explicit StateProbe(UINT id) { m_nID = id; }
  void Enable(BOOL on) override {
    enabled = on;
    // The base class would set this itself, but it isn't called. Without it DoUpdate would take
    // the command for one that no handler had answered and call Enable again, overwriting the
    // recorded answer.
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int check) override { checked = check; }
  // -1 means that Enable was never called, which is neither TRUE nor FALSE.
  BOOL enabled = -1;
  int checked = -1;
};

class SketchModeTest : public DrawingWindowsTest {
 protected:
  void SetUp() override {
    // Installed before the base class sets up its windows and removed after they are gone, so the
    // services outlast every window that may use them.
    InstallStructureLayerServices();
    DrawingWindowsTest::SetUp();
    plan_ = Plan();
    project_->GetStory(0)->ShowPlanWindow(false);
    PumpUntilIdle();
  }
  void TearDown() override {
    DrawingWindowsTest::TearDown();
    RemoveStructureLayerServices();
  }
  // The same command enters and leaves the mode, so calls alternate. Pumping lets the messages it
  // posts finish before a test looks at the result.
  void Sketch() {
    plan_->SendMessage(WM_COMMAND, ID_SKETCH_MODE, 0);
    PumpUntilIdle();
  }
  CLayerTable* Layers() const { return plan_->GetLayerTable(); }
  CLayer* SketchLayer() const { return Layers()->FindById(Layers()->GetSketchLayerId(), false); }
  StateProbe StateOf(UINT id) {
    StateProbe probe(id);
    // TRUE also disables a command that has no handler, so the probe gets an answer in that case
    // too.
    probe.DoUpdate(frame_, TRUE);
    return probe;
  }

  CDrawingWnd* plan_ = nullptr;
  DraftingKinds drafting_;
};

TEST_F(SketchModeTest, EveryOtherLayerIsGreyAndLockedMeanwhileAndGetsItsLockBackAfterwards) {
  ASSERT_GE(Layers()->GetCount(), 4);
  const int32_t sketchId = Layers()->GetSketchLayerId();
  // One layer is locked beforehand. Leaving the mode must bring back this mixture, not simply
  // unlock everything.
  Layers()->GetLayer(2)->m_locked = 1;
  std::vector<BYTE> locks;
  // Taken before entering, since the mode overwrites the locks.
  for (int32_t i = 0; i < Layers()->GetCount(); ++i) locks.push_back(Layers()->GetLayer(i)->m_locked);

  Sketch();
  ASSERT_TRUE(plan_->IsSketchMode());
  for (int32_t i = 0; i < Layers()->GetCount(); ++i) {
    const CLayer* layer = Layers()->GetLayer(i);
    const bool sketch = layer->m_id == sketchId;
    EXPECT_EQ(layer->m_locked, sketch ? 0 : 1) << layer->m_name;
    EXPECT_EQ(layer->m_grey, sketch ? 0 : 1) << layer->m_name;
  }
  // The sketch layer is switched on for the mode and off again at its end.
  EXPECT_EQ(SketchLayer()->m_on, 1);

  Sketch();
  EXPECT_FALSE(plan_->IsSketchMode());
  for (int32_t i = 0; i < Layers()->GetCount(); ++i) {
    const CLayer* layer = Layers()->GetLayer(i);
    EXPECT_EQ(layer->m_locked, locks[static_cast<size_t>(i)]) << layer->m_name;
    EXPECT_EQ(layer->m_grey, 0) << layer->m_name;
  }
  EXPECT_EQ(SketchLayer()->m_on, 0);
}

TEST_F(SketchModeTest, ALineDrawnMeanwhileLiesOnTheSketchLayerHiddenAfterwardsAndEditableAgainInTheMode) {
  Sketch();
  CDrawObject* line = CreateLineObject(plan_, 1, "CONTINUOUS", Point2D{0, 0}, Point2D{3, 1});
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->m_layer, Layers()->GetSketchLayerId());
  // The new line must be on the one layer that isn't locked during the mode.
  EXPECT_TRUE(line->IsOnEditableLayer());
  Sketch();
  EXPECT_FALSE(line->IsLayerOn());
  Sketch();
  EXPECT_TRUE(line->IsLayerOn());
  EXPECT_TRUE(line->IsOnEditableLayer());
}

TEST_F(SketchModeTest, LeavingUndoesTheZoomsMadeMeanwhile) {
  CreateLineObject(plan_, 1, "CONTINUOUS", Point2D{0, 0}, Point2D{20, 10});
  // The depth before entering is what leaving has to return to, however many zooms were added: one
  // on entry and two by hand here, all three dropped at the end.
  const int32_t depth = plan_->GetZoomHistoryCount();
  Sketch();
  // Entering zoomed to the drawing.
  EXPECT_EQ(plan_->GetZoomHistoryCount(), depth + 1);
  plan_->ZoomWindow({1, 1, 5, 4});
  plan_->ZoomWindow({2, 2, 3, 3});
  EXPECT_EQ(plan_->GetZoomHistoryCount(), depth + 3);
  Sketch();
  EXPECT_EQ(plan_->GetZoomHistoryCount(), depth);
}

TEST_F(SketchModeTest, TheBeamCommandIsDisabledWhileMoveAndEraseStayOpen) {
  // Set before the first probe, which needs the beam command enabled outside the mode; otherwise
  // its FALSE in the mode would prove nothing.
  project_->m_workingMode = 1;
  EXPECT_TRUE(StateOf(12900).enabled);
  EXPECT_EQ(StateOf(ID_SKETCH_MODE).checked, 0);
  Sketch();
  struct Case {
    UINT id;
    BOOL enabled;
  };
  for (const Case& c : {Case{12900, FALSE}, Case{12820, FALSE}, Case{13190, TRUE}, Case{13260, TRUE},
                        Case{ID_SKETCH_MODE, TRUE}, Case{ID_CANCEL_COMMAND, TRUE}})
    EXPECT_EQ(StateOf(c.id).enabled, c.enabled) << c.id;
  // The command stays enabled and checked in the mode, as it is also the way out.
  EXPECT_EQ(StateOf(ID_SKETCH_MODE).checked, 1);
  Sketch();
  EXPECT_TRUE(StateOf(12900).enabled);
}

TEST_F(SketchModeTest, ClosingTheWindowLeavesTheMode) {
  // Layer 3 is locked by hand and layer 2 is not, so the checks after closing tell restored locks
  // from locks all set or all cleared.
  Layers()->GetLayer(3)->m_locked = 1;
  Sketch();
  ASSERT_TRUE(plan_->IsSketchMode());
  plan_->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  // plan_ and its layers are read after WM_CLOSE, so this relies on the window object outliving
  // the closing.
  EXPECT_FALSE(plan_->IsSketchMode());
  EXPECT_EQ(Layers()->GetLayer(3)->m_locked, 1);
  EXPECT_EQ(Layers()->GetLayer(2)->m_locked, 0);
  EXPECT_EQ(Layers()->GetLayer(2)->m_grey, 0);
}

// Asks the command filter directly, without a window. Id 0 must be refused as well.
TEST(SketchCommands, OnlyTheDraftingViewingAndEditingCommandsStayOpen) {
  for (UINT id : {12560u, 13190u, 13260u, 14340u, 13040u, 40020u, 4600u}) EXPECT_TRUE(IsSketchCommand(id)) << id;
  for (UINT id : {12900u, 12820u, 12570u, 13700u, 11210u + 1u, 0u}) EXPECT_FALSE(IsSketchCommand(id)) << id;
}

}  // namespace
}  // namespace orv::testing
