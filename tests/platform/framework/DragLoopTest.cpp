// Dragging between top-level windows through the input path: drops, effects, cancelling, refusals and targets
// that vanish under the pointer.
#include "DragDropTest.h"

namespace dragdrop_test {
namespace {

using orv::platform::InjectKey;
using orv::platform::InjectMouseButton;
using orv::platform::InjectMouseMove;
using orv::platform::MouseButton;
using orv::testing::PumpUntilIdle;

// Drives whole drags between top-level windows by queued input and checks what source, target and
// cursor saw. A test queues press, moves, keys and release first, then PumpUntilIdle delivers the
// press; the source's handler enters DoDragDrop, whose loop takes the rest of the queue and calls
// the targets. Hooks, allowed effects and drop sources must therefore be set before pumping.
// Results are read afterwards from the counters in the target, the recording drop source and the
// source window. The fixture's `src` and `dst` are the default pair; some tests make their own
// lower on the screen.
class DragLoopTest : public DragDropTest {
 protected:
  void SetUp() override {
    DragDropTest::SetUp();
    ASSERT_TRUE(src.CreateAt(20, 20, 200, 150));
    ASSERT_TRUE(dst.CreateAt(300, 20, 200, 150));
  }
  // src sits at (20, 20) without a frame, so this is screen point (50, 50); OnTarget is (350, 80).
  // A four-step drag between them passes x 125, 200, 275 and 350: two moves over the source, one
  // in the gap, the last on dst.
  POINT Start() const { return ScreenOf(src, {30, 30}); }
  POINT OnTarget() const { return ScreenOf(dst, {50, 60}); }

  CSourceWnd src;
  CTargetWnd dst;
};

TEST_F(DragLoopTest, DropOnAnotherTopLevelWindowDeliversTheDataAndTheEffect) {
  QueueDrag(Start(), OnTarget());
  PumpUntilIdle();

  EXPECT_EQ(src.drags, 1);
  EXPECT_EQ(src.result, static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  EXPECT_EQ(dst.target.enters, 1);
  EXPECT_EQ(dst.target.drops, 1);
  EXPECT_EQ(dst.target.leaves, 0);  // the drop ends the visit
  EXPECT_EQ(dst.target.dropEffect, static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  EXPECT_EQ(dst.target.dropped, src.payload);
  EXPECT_EQ(dst.target.lastPoint, CPoint(50, 60));  // the target's client co-ordinates
  EXPECT_TRUE(dst.target.lastKeys & MK_LBUTTON);
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DragLoopTest, CtrlChoosesCopyWithinTheEffectsTheSourceAllows) {
  struct Case {
    const char* name;
    bool ctrlFromPress;
    bool ctrlOverTarget;  // pressed with the pointer at rest over the target
    DROPEFFECT allowed;
    DROPEFFECT expected;
  };
  const Case cases[] = {
      {"plain drag moves", false, false, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
      {"Ctrl held from the press copies", true, false, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
      {"Ctrl pressed over the target copies", false, true, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
      {"a copy the source does not allow drops nothing", true, false, DROPEFFECT_MOVE, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSourceWnd source;
    ASSERT_TRUE(source.CreateAt(20, 200, 100, 100));
    CTargetWnd target;
    ASSERT_TRUE(target.CreateAt(300, 200, 100, 100));
    source.allowed = c.allowed;
    // Queued before the press, so the key is already down when the drag begins.
    if (c.ctrlFromPress) InjectKey(VK_CONTROL, true);
    const POINT to = ScreenOf(target, {20, 20});
    QueueDrag(ScreenOf(source, {10, 10}), to, 4, false);
    // No mouse move follows this key, so copying depends on the target being asked again without
    // one.
    if (c.ctrlOverTarget) InjectKey(VK_CONTROL, true);
    InjectMouseButton(MouseButton::Left, false, to);
    // The key goes up after the button, so it still counts at the drop and is not left down for
    // the next case.
    if (c.ctrlFromPress || c.ctrlOverTarget) InjectKey(VK_CONTROL, false);
    PumpUntilIdle();

    EXPECT_EQ(source.result, c.expected);
    // In the last case the target answers copy, but the source allows just a move; nothing is left
    // in common, so OnDrop is not called.
    EXPECT_EQ(target.target.drops, c.expected != DROPEFFECT_NONE ? 1 : 0);
    if (c.expected != DROPEFFECT_NONE) {
      EXPECT_EQ(target.target.dropEffect, c.expected);
      EXPECT_EQ(target.target.dropped, source.payload);
    }
    EXPECT_EQ((target.target.lastKeys & MK_CONTROL) != 0, c.ctrlFromPress || c.ctrlOverTarget);
  }
}

TEST_F(DragLoopTest, EscapeOrTheOtherButtonCancelsWithoutADrop) {
  struct Case {
    const char* name;
    bool escape;
  };
  for (const Case& c : {Case{"Escape", true}, Case{"right button", false}}) {
    SCOPED_TRACE(c.name);
    CSourceWnd source;
    ASSERT_TRUE(source.CreateAt(20, 200, 100, 100));
    CTargetWnd target;
    ASSERT_TRUE(target.CreateAt(300, 200, 100, 100));
    CRecordingDropSource dropSource;
    source.source = &dropSource;
    const POINT to = ScreenOf(target, {20, 20});
    QueueDrag(ScreenOf(source, {10, 10}), to, 4, false);
    if (c.escape) {
      InjectKey(VK_ESCAPE, true);
      InjectKey(VK_ESCAPE, false);
    } else {
      InjectMouseButton(MouseButton::Right, true, to);
      InjectMouseButton(MouseButton::Right, false, to);
    }
    // Comes after the cancel and so must not count as a drop; it also leaves the button up for the
    // next case.
    InjectMouseButton(MouseButton::Left, false, to);
    PumpUntilIdle();

    EXPECT_EQ(source.result, static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    // The pointer had left the start rectangle, so this is a running drag being cancelled, which
    // owes the target one leave.
    EXPECT_TRUE(dropSource.m_bDragStarted);
    EXPECT_EQ(target.target.enters, 1);
    EXPECT_EQ(target.target.leaves, 1);
    EXPECT_EQ(target.target.drops, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
  }
}

TEST_F(DragLoopTest, ATargetThatRefusesTheFormatShowsNoDropAndReceivesNothing) {
  CRecordingDropSource dropSource;
  src.source = &dropSource;
  src.format = OtherFormat();
  QueueDrag(Start(), OnTarget(), 4, false);
  InjectMouseMove(ScreenOf(dst, {60, 60}));
  InjectMouseButton(MouseButton::Left, false, ScreenOf(dst, {60, 60}));
  PumpUntilIdle();

  EXPECT_EQ(src.result, static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  EXPECT_EQ(dst.target.enters, 1);
  EXPECT_EQ(dst.target.drops, 0);
  // With no effect agreed, the release ends the visit by a leave instead of a drop.
  EXPECT_EQ(dst.target.leaves, 1);
  ASSERT_FALSE(dropSource.feedback.empty());
  for (DROPEFFECT effect : dropSource.feedback) EXPECT_EQ(effect, static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  // The query after the last move over the target sees the no-drop cursor; the drag takes it away when it ends.
  EXPECT_EQ(dropSource.cursors.back(), ::LoadCursor(nullptr, IDC_NO));
  EXPECT_NE(::GetCursor(), ::LoadCursor(nullptr, IDC_NO));
}

TEST_F(DragLoopTest, AnAcceptedDragShowsTheEffectsCursorAndEachEffectIsReported) {
  CRecordingDropSource dropSource;
  src.source = &dropSource;
  QueueDrag(Start(), OnTarget());
  PumpUntilIdle();

  ASSERT_FALSE(dropSource.feedback.empty());
  EXPECT_EQ(dropSource.feedback.front(), static_cast<DROPEFFECT>(DROPEFFECT_NONE));  // over the source itself
  EXPECT_EQ(dropSource.feedback.back(), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  EXPECT_EQ(dropSource.cursors.back(), orv::platform::DefaultDragCursor(DROPEFFECT_MOVE));
}

TEST_F(DragLoopTest, EachEffectHasItsOwnCursorWithTheHotspotAtTheArrowsTip) {
  using orv::platform::DefaultDragCursor;
  const HCURSOR move = DefaultDragCursor(DROPEFFECT_MOVE), copy = DefaultDragCursor(DROPEFFECT_COPY),
                link = DefaultDragCursor(DROPEFFECT_LINK);
  EXPECT_EQ(DefaultDragCursor(DROPEFFECT_NONE), ::LoadCursor(nullptr, IDC_NO));
  // Scroll alone names no action, so it gets the no-drop cursor; copy and move together show the
  // move.
  EXPECT_EQ(DefaultDragCursor(DROPEFFECT_SCROLL), ::LoadCursor(nullptr, IDC_NO));
  EXPECT_EQ(DefaultDragCursor(DROPEFFECT_COPY | DROPEFFECT_MOVE), move);
  EXPECT_EQ(DefaultDragCursor(DROPEFFECT_COPY), copy);
  EXPECT_NE(move, copy);
  EXPECT_NE(move, link);
  EXPECT_NE(copy, link);

  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(32, 32, 1, 32, nullptr));
  CBitmap* old = memory.SelectObject(&bitmap);
  auto pixelOf = [&memory](HCURSOR cursor, int x, int y) {
    // White ground first, so that a black pixel must come from the cursor and a clear one stays
    // white.
    memory.PatBlt(0, 0, 32, 32, WHITENESS);
    ::DrawIcon(memory.m_hDC, 0, 0, cursor);
    return memory.GetPixel(x, y);
  };
  for (HCURSOR cursor : {move, copy, link}) {
    ICONINFO info{};
    // GetIconInfo creates copies of the bitmaps, which the caller must delete; a monochrome cursor
    // has no colour bitmap.
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 0u);
    EXPECT_EQ(info.yHotspot, 0u);
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    EXPECT_EQ(pixelOf(cursor, 0, 0), RGB(0, 0, 0));
  }
  // The centre of the copy badge's plus; the move cursor leaves it clear.
  EXPECT_EQ(pixelOf(copy, 26, 26), RGB(0, 0, 0));
  EXPECT_EQ(pixelOf(move, 26, 26), RGB(255, 255, 255));
  // A bitmap cannot be deleted while selected, and `bitmap` is destroyed before `memory`.
  memory.SelectObject(old);
}

TEST_F(DragLoopTest, ADragEndedInsideTheStartRectangleNeverStarts) {
  struct Case {
    const char* name;
    bool escape;  // else the button comes up
  };
  for (const Case& c : {Case{"released", false}, Case{"Escape", true}}) {
    SCOPED_TRACE(c.name);
    CRecordingDropSource dropSource;
    src.source = &dropSource;
    const POINT start = Start(), near{start.x + 1, start.y + 1};
    InjectMouseButton(MouseButton::Left, true, start);
    InjectMouseMove(near);
    if (c.escape) {
      InjectKey(VK_ESCAPE, true);
      InjectKey(VK_ESCAPE, false);
    } else {
      InjectMouseButton(MouseButton::Left, false, near);
    }
    // Past the rectangle now, but the drag has already been given up.
    InjectMouseMove(OnTarget());
    // Escape ended the attempt with the button still held, so it is released here for what
    // follows.
    if (c.escape) InjectMouseButton(MouseButton::Left, false, OnTarget());
    PumpUntilIdle();

    EXPECT_EQ(src.result, static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_FALSE(dropSource.m_bDragStarted);
    // The source is first queried once the drag has started, so a press given up early asks it
    // nothing.
    EXPECT_EQ(dropSource.queries, 0);
    EXPECT_EQ(dst.target.enters, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
  }
}

TEST_F(DragLoopTest, ADragWithTheRightButtonDropsOnItsReleaseAndTheLeftButtonCancels) {
  struct Case {
    const char* name;
    bool pressLeft;
    DROPEFFECT expected;
  };
  for (const Case& c : {Case{"released", false, DROPEFFECT_MOVE}, Case{"left pressed", true, DROPEFFECT_NONE}}) {
    SCOPED_TRACE(c.name);
    CSourceWnd source;
    ASSERT_TRUE(source.CreateAt(20, 200, 100, 100));
    CTargetWnd target;
    ASSERT_TRUE(target.CreateAt(300, 200, 100, 100));
    const POINT from = ScreenOf(source, {10, 10}), to = ScreenOf(target, {20, 20});
    // QueueDrag presses the left button, so the right-button drag is queued by hand.
    InjectMouseButton(MouseButton::Right, true, from);
    for (int i = 1; i <= 4; ++i) InjectMouseMove(POINT{from.x + (to.x - from.x) * i / 4, to.y});
    if (c.pressLeft) {
      // The left press must cancel; the right release after it then finds no drag to finish.
      InjectMouseButton(MouseButton::Left, true, to);
      InjectMouseButton(MouseButton::Left, false, to);
    }
    InjectMouseButton(MouseButton::Right, false, to);
    PumpUntilIdle();

    EXPECT_EQ(source.rightResult, c.expected);
    EXPECT_EQ(target.target.drops, c.expected != DROPEFFECT_NONE ? 1 : 0);
    EXPECT_EQ(::GetCapture(), nullptr);
  }
}

// A source that draws its own cursor keeps it: the loop shows an effect's cursor only when asked to.
class COwnCursorSource : public COleDropSource {
 public:
  SCODE GiveFeedback(DROPEFFECT) override {
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    // S_OK says the source has set the cursor; DRAGDROP_S_USEDEFAULTCURSORS would have the loop
    // put its own in place of the cross.
    return S_OK;
  }
  SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override {
    seen.push_back(::GetCursor());
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
  }
  std::vector<HCURSOR> seen;
};

TEST_F(DragLoopTest, ASourceThatSetsItsOwnCursorKeepsIt) {
  COwnCursorSource dropSource;
  src.source = &dropSource;
  QueueDrag(Start(), OnTarget());
  PumpUntilIdle();

  EXPECT_EQ(src.result, static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  // A query can run before the first feedback, so the cross is looked for in the last one, and two
  // are needed.
  ASSERT_GE(dropSource.seen.size(), 2u);
  EXPECT_EQ(dropSource.seen.back(), ::LoadCursor(nullptr, IDC_CROSS));
}

TEST_F(DragLoopTest, ADropOnAChildGoesToItsRegisteredAncestorInTheAncestorsCoordinates) {
  CWnd child;
  // dst is the one registered; the child has no target, so the search must climb to its parent.
  // Child point (5, 5) plus the child's offset (10, 10) gives the (15, 15) expected below.
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), &dst, 5));
  QueueDrag(Start(), ScreenOf(child, {5, 5}));
  PumpUntilIdle();

  EXPECT_EQ(src.result, static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  EXPECT_EQ(dst.target.drops, 1);
  EXPECT_EQ(dst.target.lastPoint, CPoint(15, 15));
}

TEST_F(DragLoopTest, ATargetWindowDestroyedByItsOwnAnswerIsNotAskedAgain) {
  // Answer 1 is the enter, answer 2 the first over. dst is a fixture member and does not delete
  // itself, so its counters outlive the window.
  dst.target.onAnswer = [this](int call) {
    if (call == 2) dst.DestroyWindow();
  };
  QueueDrag(Start(), OnTarget(), 4, false);
  // The points are computed now, before pumping, while dst still has a handle to convert with.
  for (int x = 51; x <= 55; ++x) InjectMouseMove(ScreenOf(dst, {x, 60}));
  InjectMouseButton(MouseButton::Left, false, ScreenOf(dst, {55, 60}));
  PumpUntilIdle();

  EXPECT_EQ(src.result, static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  EXPECT_EQ(dst.target.answers, 2);
  EXPECT_EQ(dst.target.leaves, 0);
  EXPECT_EQ(dst.target.drops, 0);
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DragLoopTest, ATargetDestroyedAndDeletedInMidDragIsForgottenAndTheDragGoesOn) {
  auto* doomed = new CTargetWnd;
  doomed->deleteOnDestroy = true;
  ASSERT_TRUE(doomed->CreateAt(300, 200, 100, 100));
  // Posted rather than destroyed on the spot: destruction deletes the object, and with it this
  // very function while it runs.
  doomed->target.onAnswer = [doomed](int call) {
    if (call == 1) doomed->PostMessage(kSelfDestroy, 0, 0);
  };
  const HWND doomedWnd = doomed->m_hWnd;
  QueueDrag(Start(), ScreenOf(*doomed, {20, 20}), 4, false);
  // The window is gone by the next move; the pointer goes on over where it was, then to the other target.
  InjectMouseMove(ScreenOf(dst, {50, 200}));
  InjectMouseMove(OnTarget());
  InjectMouseButton(MouseButton::Left, false, OnTarget());
  PumpUntilIdle();

  EXPECT_FALSE(::IsWindow(doomedWnd));
  EXPECT_EQ(src.result, static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  EXPECT_EQ(dst.target.drops, 1);
  EXPECT_EQ(dst.target.dropped, src.payload);
}

TEST_F(DragLoopTest, TheSourceWindowGoingAwayCancelsTheDrag) {
  // CSourceWnd does not delete itself, so after its window closes the object is still there for
  // OnLButtonDown to store `result`; the test deletes it at the end.
  CSourceWnd* source = new CSourceWnd;
  ASSERT_TRUE(source->CreateAt(20, 200, 100, 100));
  const HWND sourceWnd = source->m_hWnd;
  dst.target.onAnswer = [sourceWnd](int call) {
    if (call == 1) ::PostMessage(sourceWnd, WM_CLOSE, 0, 0);
  };
  QueueDrag(ScreenOf(*source, {10, 10}), OnTarget(), 4, false);
  InjectMouseMove(ScreenOf(dst, {51, 60}));
  InjectMouseButton(MouseButton::Left, false, ScreenOf(dst, {51, 60}));
  PumpUntilIdle();

  EXPECT_FALSE(::IsWindow(sourceWnd));
  EXPECT_EQ(source->result, static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  EXPECT_EQ(dst.target.drops, 0);
  // The target is still alive here, so the cancel must reach it as a leave.
  EXPECT_EQ(dst.target.leaves, 1);
  EXPECT_EQ(::GetCapture(), nullptr);
  delete source;
}

TEST_F(DragLoopTest, OneDragAtATime) {
  // A drag started from inside a target's answer is refused at once and leaves the running one alone.
  DROPEFFECT nested = 0xDEAD;
  dst.target.onAnswer = [&nested](int call) {
    // A single attempt from the first answer is enough; `nested` starts as 0xDEAD, so finding
    // DROPEFFECT_NONE shows that the call came back with a refusal.
    if (call != 1) return;
    COleDataSource inner;
    inner.CacheGlobalData(TestFormat(), BlockOf("iç"));
    nested = inner.DoDragDrop();
  };
  QueueDrag(Start(), OnTarget());
  PumpUntilIdle();

  EXPECT_EQ(nested, static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  EXPECT_EQ(src.result, static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  EXPECT_EQ(dst.target.drops, 1);
}

}  // namespace
}  // namespace dragdrop_test
