// Scenarios of the elevation mark commands driven through the plan window's input: the one-click plan level mark
// on its node with one undo record, the settings dialog that goes on as the plain command, the section level mark
// whose layouts Space steps round and "S" mirrors, and the cancel that leaves nothing.
#include "placement/ElevationMarkCommands.h"

#include <gtest/gtest.h>

#include "drafting/ElevationMark.h"
#include "drafting/SectionElevationMark.h"
#include "model/GeneralOptions.h"
#include "platform/testing/ModalScript.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

// Sends the mark commands by their ids, feeds them clicks and keys, and checks the running
// command, the marks in the drawing and the undo records. The plan mark is complete after one
// click. The section mark is held by its command from the first click to the second, and the keys
// change it in between. Section scenarios must call UseFreeDrawing before they send the command,
// because that puts another window in plan_.
constexpr UINT kLDim = 12760;
constexpr UINT kLDimSettings = 12790;
constexpr UINT kSElev = 13380;
constexpr UINT kSElevSettings = 13390;

class ElevationMarkCommandsTest : public PlacementTest {
 protected:
  // Null when no command runs or when the running one is of another class, so the tests also use
  // it to see that the command has ended.
  CSElevCommand* SElev() const { return dynamic_cast<CSElevCommand*>(Running()); }
  CLDimCommand* LDim() const { return dynamic_cast<CLDimCommand*>(Running()); }
  // Section marks are drawn in free drawing windows: one made active, at 20 pixels a metre like the plan.
  void UseFreeDrawing() {
    plan_ = frame_->NewDrawingWindow("2D", false, false);
    ASSERT_NE(plan_, nullptr);
    plan_->MoveWindow(0, 0, 520, 380);
    PumpUntilIdle();
    RECT client;
    plan_->GetClientRect(&client);
    // The scale comes from the client area, not from the 520 by 380 window, so borders do not
    // alter it. A client 500 pixels wide shows x from -10 to 15, which is 20 pixels a metre.
    plan_->ZoomWindow({-10, -10, -10 + client.right / 20.0, -10 + client.bottom / 20.0});
    // With grid snap and ortho on, a click could land away from the point given, and the marks are
    // checked to 1e-9.
    plan_->m_gridSnap = 0;
    plan_->m_ortho = 0;
    plan_->SetFocus();
    PumpUntilIdle();
  }
};

TEST_F(ElevationMarkCommandsTest, OneClickPlacesAMarkOnItsNodeWithOneUndoRecord) {
  SendCommand(kLDim);
  ASSERT_NE(LDim(), nullptr);
  EXPECT_EQ(Prompt(), "Kot yerleştirilecek noktayı belirleyin.");
  // Counted before the click, so the one extra node below is the click's own.
  const int32_t nodes = NodeCount();
  ClickAt(2, 3);
  EXPECT_EQ(LDim(), nullptr);
  const std::vector<CDrawObject*> marks = ObjectsOfKind(KIND_ELEVATION_MARK);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0]->m_x[0], 2, 1e-9);
  EXPECT_NEAR(marks[0]->m_y[0], 3, 1e-9);
  EXPECT_EQ(NodeCount(), nodes + 1);
  ASSERT_EQ(marks[0]->m_nodeIds.size(), 1u);
  EXPECT_NE(marks[0]->m_nodeIds[0], 0);
  EXPECT_EQ(static_cast<CElevationMark*>(marks[0])->m_workingMode, plan_->GetWorkingMode());
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();
  EXPECT_TRUE(ObjectsOfKind(KIND_ELEVATION_MARK).empty());
}

TEST_F(ElevationMarkCommandsTest, TheSettingsDialogsGoOnAsThePlainCommands) {
  struct Case {
    UINT settings;
    UINT plain;
    const char* caption;
  };
  // A null caption means that only a non-empty title is required.
  const Case cases[] = {{kLDimSettings, kLDim, "Kot Ayarları"}, {kSElevSettings, kSElev, nullptr}};
  for (const Case& c : cases) {
    if (c.plain == kSElev) UseFreeDrawing();
    std::string caption;
    ScriptModalDialog([&](HWND dialog) {
      char text[64] = {};
      GetWindowTextA(dialog, text, sizeof text);
      caption = text;
      // The dialog is cancelled, and the command must still go on.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    SendCommand(c.settings);
    ASSERT_TRUE(LDim() || SElev()) << c.settings;
    if (c.caption) {
      EXPECT_EQ(caption, c.caption);
    }
    EXPECT_FALSE(caption.empty()) << c.settings;
    // 12790 must run as 12760, and 13390 as 13380.
    EXPECT_EQ(Running()->m_commandId, static_cast<int32_t>(c.plain));
    EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(c.plain));
    // Escape ends this command before the next case sends its own.
    Char(VK_ESCAPE);
    EXPECT_FALSE(LDim() || SElev()) << c.settings;
  }
}

TEST_F(ElevationMarkCommandsTest, SpaceStepsTheLayoutRoundAndSMirrorsBeforeTheSecondClickAddsTheMark) {
  UseFreeDrawing();
  SendCommand(kSElev);
  ASSERT_NE(SElev(), nullptr);
  EXPECT_EQ(Prompt(), "Kesit kot'un yerleştirileceği noktayı verin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Kesit kot çizimini bitirin.");
  CSectionElevationMark* mark = SElev()->GetMarkInHand();
  ASSERT_NE(mark, nullptr);
  const double first = mark->m_firstOffset, second = mark->m_secondOffset;
  // The mark starts in layout 0, so three presses come back to it. The offsets were read before
  // these presses, so the checks after 's' also show that a full round leaves them alone.
  const int expected[] = {1, 2, 0};
  for (int layout : expected) {
    Char(' ');
    EXPECT_EQ(mark->m_placementMode, layout);
  }
  Char('s');
  EXPECT_EQ(mark->m_firstOffset, -first);
  EXPECT_EQ(mark->m_secondOffset, -second);
  Char('S');
  EXPECT_EQ(mark->m_firstOffset, first);
  // The third mirroring leaves the offsets negated, and the placed mark must keep them so.
  Char('S');
  MoveTo(5, 4);  // the mark stays where it was placed
  ClickAt(6, 6);
  EXPECT_EQ(SElev(), nullptr);
  const std::vector<CDrawObject*> marks = ObjectsOfKind(KIND_SECTION_ELEVATION_MARK);
  ASSERT_EQ(marks.size(), 1u);
  // The mark in hand is itself added, not a copy, so the pointer is still good after the command
  // has ended.
  EXPECT_EQ(marks[0], mark);
  EXPECT_NEAR(marks[0]->m_x[0], 1, 1e-9);
  EXPECT_NEAR(marks[0]->m_y[0], 1, 1e-9);
  EXPECT_EQ(mark->m_firstOffset, -first);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
}

TEST_F(ElevationMarkCommandsTest, EscapeDropsTheSectionMarkInHand) {
  UseFreeDrawing();
  SendCommand(kSElev);
  ClickAt(1, 1);
  ASSERT_NE(SElev(), nullptr);
  ASSERT_NE(SElev()->GetMarkInHand(), nullptr);
  Char(VK_ESCAPE);
  EXPECT_EQ(SElev(), nullptr);
  EXPECT_TRUE(ObjectsOfKind(KIND_SECTION_ELEVATION_MARK).empty());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

}  // namespace
}  // namespace orv::testing
