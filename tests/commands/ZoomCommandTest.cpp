// Tests of the zoom commands, driven through the window's input: the zoom window on top of a running command, the
// first view, the previous view and the zoom to the selection.
#include "commands/ZoomCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "commands/PanCommand.h"
#include "model/GraphicsDevice.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/shared.h"
namespace orv::testing {
namespace {

constexpr UINT kZoomWindow = 13020;
constexpr UINT kZoomPrevious = 13040;
constexpr UINT kZoomAll = 13050;
constexpr UINT kPan = 13080;
constexpr UINT kZoomSelection = 14360;

// A command that takes two points and shows the line from the first to the cursor, as the transform commands do.
class CTwoPointCommand : public CCommand {
 public:
  CTwoPointCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {}
  void OnFirstPoint() override {
    m_firstPoint = m_secondPoint = m_currentPoint;
    m_pointCount = 1;
  }
  void TrackPoint() override {
    if (!m_feedbackHidden) DrawFeedback();
    m_secondPoint = m_currentPoint;
    DrawFeedback();
    m_feedbackHidden = 0;
  }
  void OnNextPoint() override {
    if (!m_feedbackHidden) DrawFeedback();
    m_feedbackHidden = 1;
    m_pointCount = 0;
    s_last = m_currentPoint;
    m_finished = 1;
  }
  void DrawFeedback() override {
    ++s_drawn;
    CGraphicsDevice* device = m_window->GetDevice();
    m_window->BeginDraw();
    const int32_t kept = device->SetDrawMode(6);
    device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
    device->SetDrawMode(kept);
    m_window->EndDraw();
  }
  static inline int s_drawn = 0;
  static inline Point2D s_last = {0, 0};
};

class ZoomCommandTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterCommandClass("CZoomCommand", MakeCommand<CZoomCommand>);
    RegisterCommandClass("CPanCommand", MakeCommand<CPanCommand>);
    UsePlainInput();
  }
  void Start(UINT id) {
    frame_->StartCommand(plan_, id);
    PumpUntilIdle();
  }
  // The world rectangle the client area shows.
  std::array<double, 4> Visible() const {
    RECT client;
    plan_->GetClientRect(&client);
    std::array<double, 4> r;
    plan_->DeviceToWorld(client.left, client.bottom, &r[0], &r[1]);
    plan_->DeviceToWorld(client.right, client.top, &r[2], &r[3]);
    return r;
  }
};

TEST_F(ZoomCommandTest, AZoomWindowOnTopOfACommandWaitingForItsSecondPointLeavesItWaitingWithItsPreview) {
  RegisterCommandClass("CLineCommand", MakeCommand<CTwoPointCommand>);
  CTwoPointCommand::s_drawn = 0;
  Start(kLineSingle);
  CCommand* line = Current();
  ClickAt(0, 0);
  MoveTo(5, 3);
  ASSERT_EQ(CTwoPointCommand::s_drawn, 1);
  const int32_t entries = plan_->GetZoomHistoryCount();
  const int32_t undo = plan_->GetUndoSize();

  Start(kZoomWindow);
  ASSERT_NE(plan_->GetTransparentCommand(), nullptr);
  ClickAt(-2, -2);
  MoveTo(4, 4);
  ClickAt(8, 6);

  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(Current(), line);
  EXPECT_EQ(line->m_pointCount, 1);
  EXPECT_FALSE(line->IsFinished());
  EXPECT_EQ(plan_->GetZoomHistoryCount(), entries + 1);
  EXPECT_EQ(plan_->GetUndoSize(), undo + 1);
  // The rectangle fills the window in its tighter direction, centred.
  const std::array<double, 4> v = Visible();
  EXPECT_NEAR((v[0] + v[2]) / 2, 3, 0.1);
  EXPECT_NEAR((v[1] + v[3]) / 2, 2, 0.1);
  EXPECT_TRUE(std::fabs((v[2] - v[0]) - 10) < 0.2 || std::fabs((v[3] - v[1]) - 8) < 0.2);
  // The repaint drew the waiting command's preview again, the clicks on the zoom having drawn none of it.
  EXPECT_EQ(CTwoPointCommand::s_drawn, 2);
  EXPECT_EQ(line->m_feedbackHidden, 0);
  // Its second point is taken in the new view.
  ClickAt(5, 1);
  EXPECT_NEAR(CTwoPointCommand::s_last.x, World(5, 1).x, 1e-9);
  EXPECT_NEAR(CTwoPointCommand::s_last.y, World(5, 1).y, 1e-9);
  EXPECT_EQ(Current(), Base());
}

TEST_F(ZoomCommandTest, CoincidingCornersAreRefusedAndTheZoomWaitsForAnother) {
  const int32_t entries = plan_->GetZoomHistoryCount();
  Start(kZoomWindow);
  CCommand* zoom = Running();
  ClickAt(2, 2);
  ClickAt(2, 2);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_POINTS_COINCIDE));
  EXPECT_EQ(Running(), zoom);
  EXPECT_EQ(zoom->m_pointCount, 1);
  EXPECT_EQ(plan_->GetZoomHistoryCount(), entries);
  ClickAt(6, 5);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->GetZoomHistoryCount(), entries + 1);
}

TEST_F(ZoomCommandTest, ZoomAllShowsTheFirstViewWithOneEntryAndZoomPreviousThenCannotGoBack) {
  // The first view, then the fixture's view again, where the clicks land.
  const std::array<double, 4> fixture = plan_->m_zoomHistory.back().rect;
  plan_->ZoomPrevious();
  ASSERT_EQ(plan_->GetZoomHistoryCount(), 1);
  const std::array<double, 4> first = Visible();
  plan_->ZoomWindow(fixture);
  PumpUntilIdle();

  Start(kZoomWindow);
  ClickAt(1, 1);
  ClickAt(5, 4);
  ASSERT_EQ(plan_->GetZoomHistoryCount(), 3);
  Start(kPan);
  ClickAt(2, 2);
  ClickAt(3, 2.5);
  ASSERT_EQ(plan_->GetZoomHistoryCount(), 4);
  Start(kZoomWindow);
  ClickAt(2, 2);
  ClickAt(3, 3);
  ASSERT_EQ(plan_->GetZoomHistoryCount(), 5);
  const int32_t undo = plan_->GetUndoSize();

  Start(kZoomAll);
  EXPECT_EQ(plan_->GetZoomHistoryCount(), 1);
  EXPECT_EQ(plan_->GetUndoSize(), undo);
  const std::array<double, 4> shown = Visible();
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], first[i], 1e-9) << i;

  Start(kZoomPrevious);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NO_PREVIOUS_ZOOM));
  EXPECT_EQ(plan_->GetUndoSize(), undo);
  EXPECT_EQ(plan_->GetZoomHistoryCount(), 1);
}

TEST_F(ZoomCommandTest, ZoomPreviousGoesBackAsOneUndoableStep) {
  const std::array<double, 4> before = Visible();
  Start(kZoomWindow);
  ClickAt(1, 1);
  ClickAt(5, 4);
  const std::array<double, 4> zoomed = Visible();
  Start(kZoomPrevious);
  std::array<double, 4> shown = Visible();
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], before[i], 1e-9) << i;
  plan_->Undo();
  shown = Visible();
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], zoomed[i], 1e-9) << i;
}

TEST_F(ZoomCommandTest, ZoomSelectionZoomsToTheBoxWidenedByAFortiethOfItsWidth) {
  struct Case {
    std::array<double, 4> line;
    std::array<double, 4> rect;  // expected, or the line itself when nothing changes
    bool zooms;
  };
  const Case cases[] = {
      {{1, 2, 5, 4}, {0.9, 1.9, 5.1, 4.1}, true},  // width 4: a margin of 0.1 on every side, also in y
      {{3, 1, 3, 6}, {3, 1, 3, 6}, true},          // a vertical line zooms by its height
      {{2, 2, 2, 2}, {2, 2, 2, 2}, false},         // a point-like object changes nothing
  };
  for (const Case& c : cases) {
    CTestObject* line = Line(c.line[0], c.line[1], c.line[2], c.line[3]);
    line->Select();
    const std::array<double, 4> visible = Visible();
    const int32_t entries = plan_->GetZoomHistoryCount();
    const int32_t undo = plan_->GetUndoPosition();
    Start(kZoomSelection);
    EXPECT_EQ(Current(), Base());
    if (!c.zooms) {
      EXPECT_EQ(plan_->GetZoomHistoryCount(), entries);
      EXPECT_EQ(plan_->GetUndoPosition(), undo);
      EXPECT_TRUE(line->HasStatus(OBJECT_SELECTED));
      line->Deselect(false);
      continue;
    }
    ASSERT_EQ(plan_->GetZoomHistoryCount(), entries + 1);
    EXPECT_EQ(plan_->GetUndoPosition(), undo + 1);
    EXPECT_FALSE(line->HasStatus(OBJECT_SELECTED));
    const ZoomEntry& entry = plan_->m_zoomHistory.back();
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(entry.rect[i], c.rect[i], 1e-12) << i;
    // The smaller ratio of the shown size to the box's; a side without size takes no part.
    const double w = c.rect[2] - c.rect[0];
    const double h = c.rect[3] - c.rect[1];
    double factor = 1e300;
    if (w > 0) factor = std::min(factor, (visible[2] - visible[0]) / w);
    if (h > 0) factor = std::min(factor, (visible[3] - visible[1]) / h);
    EXPECT_NEAR(entry.factor, factor, factor * 1e-2);
    plan_->Undo();
    EXPECT_EQ(plan_->GetZoomHistoryCount(), entries);
  }
}

TEST_F(ZoomCommandTest, ZoomSelectionWithoutASelectionChangesNothing) {
  Line(1, 1, 4, 4);
  const int32_t entries = plan_->GetZoomHistoryCount();
  const int32_t undo = plan_->GetUndoSize();
  Start(kZoomSelection);
  EXPECT_EQ(plan_->GetZoomHistoryCount(), entries);
  EXPECT_EQ(plan_->GetUndoSize(), undo);
  EXPECT_EQ(Current(), Base());
}

}  // namespace
}  // namespace orv::testing
