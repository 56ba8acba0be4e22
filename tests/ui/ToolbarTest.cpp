// The toolbar from a resource: its buttons and images, hovering, pressing and releasing through the input path,
// command states, status-bar prompts and tool tips.
#include "ToolbarTest.h"

#include <cstdio>
#include <cstring>

#include "foundation/LinkedList.h"
#include "platform/testing/WindowCapture.h"
#include "ui/ToolbarImages.h"

#include "resources/shared.h"
namespace {

using orv::testing::Click;
using orv::testing::MoveMouse;
using orv::testing::PumpUntilIdle;

// Lists the bar's layout in button order, so one comparison catches a missing, extra or misplaced
// button. A separator shows up as 0, its command identifier.
std::vector<UINT> Commands(const COrvToolBar& bar) {
  std::vector<UINT> ids;
  for (int i = 0; i < bar.GetButtonCount(); ++i) ids.push_back(bar.GetButton(i)->m_commandId);
  return ids;
}

// Runs the message loop's body with the pre-translation an application's loop does, which feeds the tool tips.
void PumpWithPreTranslate() {
  // A message that the pre-translation reports as handled must not be dispatched again, so only
  // the rest goes through TranslateMessage and DispatchMessageA.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // Dispatching may leave further work behind, so the helper settles it before the test looks at
  // the windows.
  PumpUntilIdle();
}

// Stands in for the program's shortcut table. FALSE means the command has no shortcut, which
// leaves its tip without the bracketed part: ID_TB_SAVE gives "Kaydet", ID_TB_OPEN gives "Aç
// (Ctrl+O)".
BOOL TestShortcuts(UINT command, char* buffer, int size) {
  const char* text = command == ID_TB_OPEN ? "Ctrl+O" : command == ID_TB_NOTIP ? "F3" : nullptr;
  if (!text) return FALSE;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
  return TRUE;
}

TEST(ArchitectureOnlyCommands, OnlyTheArchitecturalEditionsCommandsAreLeftOut) {
  for (UINT id : {14100u, 14110u, 12770u, 14050u, 13830u, 13920u, 13530u, 14140u})
    EXPECT_TRUE(IsArchitectureOnlyCommand(id)) << id;
  // 14101 and 13531 lie one above listed identifiers, so a test by range instead of by exact value
  // would fail here. 0 is the separators' identifier and must pass too, or shared bars would lose
  // their groups.
  for (UINT id : {0u, 12820u, 14101u, 13531u, 57600u}) EXPECT_FALSE(IsArchitectureOnlyCommand(id)) << id;
}

TEST_F(ToolbarTest, ResourceListsItsButtonsAndArchitectureOnlyCommandsOnlyWithoutSharedImages) {
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  // The bar that loads its own bitmap registers one image per command, in order.
  COrvToolBar own;
  ASSERT_TRUE(own.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810));
  // The fixture's own set-up clears the command-to-image map but not this image list, so the test
  // counts from whatever is already there.
  const int before = g_toolbarImages.GetCount();
  ASSERT_TRUE(own.LoadToolBar(IDR_TEST_TOOLBAR, FALSE));
  // Six entries were loaded, but the separator takes no image, which leaves five.
  EXPECT_EQ(g_toolbarImages.GetCount(), before + 5);
  EXPECT_EQ(own.m_firstImage, before);
  EXPECT_EQ(Commands(own), (std::vector<UINT>{ID_TB_OPEN, ID_TB_SAVE, 0, ID_TB_WALL, ID_TB_GRID, ID_TB_LOCKED}));
  EXPECT_TRUE(own.GetButton(2)->IsSeparator());
  // Image numbers skip the separator, so they fall behind the button indices: ID_TB_GRID is button
  // 4 but has image before + 3.
  const std::vector<int> images = {before, before + 1, -1, before + 2, before + 3, before + 4};
  for (int i = 0; i < own.GetButtonCount(); ++i) EXPECT_EQ(own.GetButton(i)->m_image, images[i]) << i;
  EXPECT_EQ(GetCommandImage(ID_TB_GRID), before + 3);
  EXPECT_TRUE(own.CanBeRestored());

  // A real toolbar with the shared images: the architectural command is gone, the images are the commands'.
  COrvToolBar shared;
  ASSERT_TRUE(shared.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE811));
  ASSERT_TRUE(shared.LoadToolBar(IDR_TEST_TOOLBAR, TRUE));
  // Loading with shared images must add nothing to the list; the bar looks up what the first load
  // registered.
  EXPECT_EQ(g_toolbarImages.GetCount(), before + 5);
  EXPECT_EQ(Commands(shared), (std::vector<UINT>{ID_TB_OPEN, ID_TB_SAVE, 0, ID_TB_GRID, ID_TB_LOCKED}));
  // Without ID_TB_WALL the grid button moves from index 4 to index 3, yet keeps image before + 3.
  // The image follows the command, not the position.
  EXPECT_EQ(shared.GetButton(3)->m_image, before + 3);
  EXPECT_EQ(shared.CommandToIndex(ID_TB_WALL), -1);

  // Every live bar is known class-wide.
  CObList found;
  // Both bars hold ID_TB_SAVE, hence two. Both also hold a separator, but searching for 0 must
  // find none of them.
  EXPECT_EQ(COrvToolBar::GetCommandButtons(ID_TB_SAVE, found), 2);
  EXPECT_EQ(COrvToolBar::GetCommandButtons(0, found), 0);
  frame->DestroyWindow();
}

// A failed load has to be all or nothing. The bar starts with one known button, so a load that
// cleared the bar or added images before noticing the failure would show up in the checks below.
TEST_F(ToolbarTest, MissingResourceOrBitmapLeavesTheBarUnchanged) {
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar bar;
  ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810));
  const UINT one[] = {ID_TB_SAVE};
  ASSERT_TRUE(bar.SetButtons(one, 1, TRUE));
  const int images = g_toolbarImages.GetCount();
  EXPECT_FALSE(bar.LoadToolBar(999, FALSE));
  EXPECT_FALSE(bar.LoadToolBar(IDR_MISSING_BITMAP, FALSE));
  EXPECT_EQ(Commands(bar), std::vector<UINT>{ID_TB_SAVE});
  EXPECT_EQ(g_toolbarImages.GetCount(), images);
  // The buttons came from SetButtons, so no resource was recorded before, and a failed load must
  // not record one either.
  EXPECT_EQ(bar.m_resourceId, 0);
  frame->DestroyWindow();
}

// The bar has no window here; the button list has to work without one.
TEST_F(ToolbarTest, RemovingButtonsDropsTrailingSeparatorsAndMovesTheIndices) {
  COrvToolBar bar;
  const UINT ids[] = {ID_TB_OPEN, ID_TB_SAVE, 0, ID_TB_GRID};
  ASSERT_TRUE(bar.SetButtons(ids, 4, TRUE));
  // Four buttons have indices 0 to 3, so 4 is just past the end and is refused.
  EXPECT_FALSE(bar.RemoveButton(4));
  // Removing ID_TB_GRID leaves the separator last, and it goes too: four entries become two, not
  // three.
  EXPECT_TRUE(bar.RemoveButton(3));
  EXPECT_EQ(Commands(bar), (std::vector<UINT>{ID_TB_OPEN, ID_TB_SAVE}));
  COrvToolbarButton copy(ID_TB_GRID, -1);
  EXPECT_EQ(bar.InsertButton(&copy, 0), 0);
  // The bar now has three buttons, so index 7 is refused with -1 and nothing is inserted.
  EXPECT_EQ(bar.InsertButton(&copy, 7), -1);
  // As an insert position, -1 means the end. The result is the new button's index, 3, and this
  // trailing separator stays, because only removal trims them.
  EXPECT_EQ(bar.InsertSeparator(-1), 3);
  EXPECT_EQ(Commands(bar), (std::vector<UINT>{ID_TB_GRID, ID_TB_OPEN, ID_TB_SAVE, 0}));
  // The bar keeps a button object of its own, so the local one can be inserted and still belong to
  // the test.
  EXPECT_NE(bar.GetButton(0), &copy);
}

TEST_F(ToolbarTest, PressingAndReleasingAButtonSendsItsCommandOnce) {
  CWinApp app("Deneme");
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  app.m_pMainWnd = frame;
  COrvToolBar bar;
  ASSERT_TRUE(MakeBar(frame, bar, FALSE));

  // Button 1 is ID_TB_SAVE. The hover comes before the click so that the hot button and its prompt
  // can be checked apart from the press.
  MoveMouse(bar.m_hWnd, Centre(bar, 1));
  PumpUntilIdle();
  EXPECT_EQ(bar.GetHotIndex(), 1);
  EXPECT_EQ(frame->prompts.back(), static_cast<UINT>(ID_TB_SAVE));

  Click(bar.m_hWnd, Centre(bar, 1));
  PumpUntilIdle();
  // The frame appends every command it receives, so comparing the whole list also catches a
  // command sent twice.
  EXPECT_EQ(frame->commands, std::vector<UINT>{ID_TB_SAVE});
  EXPECT_EQ(bar.GetPressedIndex(), -1);
  EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_PRESSED);
  EXPECT_EQ(frame->prompts.back(), static_cast<UINT>(AFX_IDS_IDLEMESSAGE));

  // Pressed on one button and released over another: nothing is sent.
  orv::testing::Drag(bar.m_hWnd, Centre(bar, 0), Centre(bar, 1));
  PumpUntilIdle();
  // The list still holds just the earlier click's command; neither the button pressed nor the one
  // under the release has added to it.
  EXPECT_EQ(frame->commands, std::vector<UINT>{ID_TB_SAVE});

  // Leaving the bar clears the hot button and shows the idle prompt.
  MoveMouse(frame->m_hWnd, POINT{200, 200});
  PumpUntilIdle();
  EXPECT_EQ(bar.GetHotIndex(), -1);
  EXPECT_EQ(frame->prompts.back(), static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
  // Detached before the frame is destroyed, so the application object never points to a dead
  // window.
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
}

TEST_F(ToolbarTest, ACheckButtonTogglesOnEachClick) {
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar bar;
  ASSERT_TRUE(MakeBar(frame, bar, FALSE));
  const int grid = bar.CommandToIndex(ID_TB_GRID);
  // Starting from the indeterminate state shows that the first click clears it and sets the check,
  // and that the second click then clears the check. The style goes from indeterminate to checked
  // to neither.
  bar.SetButtonStyle(grid, TBBS_CHECKBOX | TBBS_INDETERMINATE);
  Click(bar.m_hWnd, Centre(bar, grid));
  PumpUntilIdle();
  EXPECT_EQ(bar.GetButtonStyle(grid) & (TBBS_CHECKED | TBBS_INDETERMINATE), TBBS_CHECKED);
  Click(bar.m_hWnd, Centre(bar, grid));
  PumpUntilIdle();
  EXPECT_EQ(bar.GetButtonStyle(grid) & (TBBS_CHECKED | TBBS_INDETERMINATE), 0u);
  // The command goes out on both clicks, whichever way the check turns.
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_TB_GRID, ID_TB_GRID}));
  frame->DestroyWindow();
}

TEST_F(ToolbarTest, UpdateHandlersCheckAndDisableButtons) {
  CWinApp app("Deneme");
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  app.m_pMainWnd = frame;
  COrvToolBar bar;
  ASSERT_TRUE(MakeBar(frame, bar, TRUE));
  // Idle processing runs the command update handlers; the frame's handler for ID_TB_LOCKED
  // disables that button. Without this call the style would not yet show it.
  app.OnIdle(0);
  // Looked up by command because the shared-image bar leaves out ID_TB_WALL, which moves the later
  // buttons down by one.
  const int locked = bar.CommandToIndex(ID_TB_LOCKED);
  EXPECT_TRUE(bar.GetButtonStyle(locked) & TBBS_DISABLED);
  EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
}

TEST_F(ToolbarTest, ADisabledButtonSendsNothingAndHighlightsNothing) {
  CWinApp app("Deneme");
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  app.m_pMainWnd = frame;
  COrvToolBar bar;
  ASSERT_TRUE(MakeBar(frame, bar, TRUE));
  app.OnIdle(0);
  PumpUntilIdle();
  const int locked = bar.CommandToIndex(ID_TB_LOCKED);
  ASSERT_TRUE(bar.GetButtonStyle(locked) & TBBS_DISABLED);
  // Taken after the idle update has been painted, so the picture already shows the disabled look
  // and any later difference comes from the hover.
  auto before = orv::testing::CaptureWindow(bar.m_hWnd);

  // Drops the prompts from the set-up, so the loop below judges just those the hover causes. No
  // prompt at all is accepted as well.
  frame->prompts.clear();
  MoveMouse(bar.m_hWnd, Centre(bar, locked));
  PumpUntilIdle();
  EXPECT_EQ(bar.GetHotIndex(), -1);
  for (UINT prompt : frame->prompts) EXPECT_EQ(prompt, static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
  auto hovered = orv::testing::CaptureWindow(bar.m_hWnd);
  ASSERT_TRUE(before && hovered);
  // Compares the pictures as one block of 32-bit pixels, which needs both captures to have the
  // same size and contiguous rows.
  EXPECT_EQ(std::memcmp(before->Row(0), hovered->Row(0),
                        sizeof(uint32_t) * static_cast<size_t>(before->Width() * before->Height())),
            0);

  Click(bar.m_hWnd, Centre(bar, locked));
  PumpUntilIdle();
  EXPECT_TRUE(frame->commands.empty());
  EXPECT_EQ(bar.GetPressedIndex(), -1);
  EXPECT_FALSE(bar.GetButtonStyle(locked) & TBBS_PRESSED);
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
}

TEST_F(ToolbarTest, HoveringShowsTheHotFrameAndPressingTheSunkenOne) {
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar bar;
  ASSERT_TRUE(MakeBar(frame, bar, TRUE));
  CRect r;
  bar.GetItemRect(0, &r);
  // The capture covers the whole window, borders included, while the button rectangle is in client
  // co-ordinates. The offset between the two origins is therefore added: with a client area
  // starting 2 pixels in, a button at left 0 is read at column 2. The mask drops the top byte and
  // leaves the colour.
  auto topLeft = [&] {
    auto shot = orv::testing::CaptureWindow(bar.m_hWnd);
    CRect client;
    bar.GetClientRect(&client);
    bar.ClientToScreen(&client);
    CRect window;
    bar.GetWindowRect(&window);
    return shot->Pixel(client.left - window.left + r.left, client.top - window.top + r.top) & 0xFFFFFFu;
  };
  EXPECT_EQ(topLeft(), 0xC0C0C0u);  // flat: the face colour
  MoveMouse(bar.m_hWnd, Centre(bar, 0));
  PumpUntilIdle();
  EXPECT_EQ(topLeft(), 0xFFFFFFu);  // raised: highlight at the top left
  POINT screen = Centre(bar, 0);
  bar.ClientToScreen(&screen);
  // Pressed without a release, which Click would add, so that the sunken look lasts until the
  // capture.
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, true, screen);
  PumpUntilIdle();
  EXPECT_EQ(topLeft(), 0x808080u);  // sunken: shadow at the top left
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, false, screen);
  PumpUntilIdle();
  frame->DestroyWindow();
}

TEST_F(ToolbarTest, ToolTipShowsTheCommandsTipTextAndShortcut) {
  services_.shortcuts = &TestShortcuts;
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar bar;
  ASSERT_TRUE(MakeBar(frame, bar, TRUE));

  struct Case {
    UINT command;
    const char* tip;  // null: no tip
  };
  // The loaded toolbar has no ID_TB_NOTIP, so its buttons are replaced by a list with one button
  // for each kind of tip.
  bar.SetButtons(nullptr, 0, TRUE);
  const UINT ids[] = {ID_TB_OPEN, ID_TB_SAVE, ID_TB_NOTIP, ID_TB_GRID, 0, ID_TB_LOCKED};
  bar.SetButtons(ids, 6, TRUE);
  // Borrows the image of ID_TB_OPEN, since the test toolbar registers none for ID_TB_NOTIP.
  bar.GetButton(2)->m_image = bar.GetButton(0)->m_image;
  bar.AdjustLayout();
  bar.GetButton(3)->m_commandId = 0;  // a button without a command shows its own text
  bar.GetButton(3)->m_text = "Izgara";
  const Case cases[] = {
      {ID_TB_OPEN, "Aç (Ctrl+O)"},
      {ID_TB_SAVE, "Kaydet"},
      {ID_TB_NOTIP, " (F3)"},  // no newline: only the shortcut
      {0, "Izgara"},
  };
  for (int i = 0; i < 4; ++i) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    const INT_PTR hit = bar.OnToolHitTest(CPoint(Centre(bar, i)), &ti);
    // A hit returns the button's command, so 0 is a valid hit for the button without one; no tip
    // is reported as -1.
    EXPECT_EQ(hit, static_cast<INT_PTR>(cases[i].command)) << i;
    ASSERT_NE(ti.lpszText, nullptr);
    EXPECT_STREQ(ti.lpszText, cases[i].tip);
    CRect expected;
    bar.GetItemRect(i, &expected);
    EXPECT_EQ(CRect(ti.rect), expected);
    // The tip text is allocated for the caller, who has to free it.
    std::free(ti.lpszText);
  }
  bar.GetButton(3)->m_text = "";
  // Neither command nor text leaves nothing to show. The null pointer shows that a caller may ask
  // for the hit alone.
  EXPECT_EQ(bar.OnToolHitTest(CPoint(Centre(bar, 3)), nullptr), -1);
  g_showToolTips = FALSE;
  EXPECT_EQ(bar.OnToolHitTest(CPoint(Centre(bar, 0)), nullptr), -1);
  // Switched back on at once, because the hover below needs the tips.
  g_showToolTips = TRUE;

  // Through the input path: hovering long enough shows the tip.
  MoveMouse(bar.m_hWnd, Centre(bar, 0));
  // The first pump lets the tool tip see the mouse arrive, the clock then jumps past the delay
  // without real waiting, and the second pump delivers what has fallen due. Advancing the clock
  // before the first pump would leave no hover to time.
  PumpWithPreTranslate();
  orv::platform::AdvanceVirtualClock(600);
  PumpWithPreTranslate();
  HWND tip = FindWindowA(TOOLTIPS_CLASS, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(IsWindowVisible(tip));
  char text[64] = {};
  GetWindowTextA(tip, text, sizeof text);
  EXPECT_STREQ(text, "Aç (Ctrl+O)");
  frame->DestroyWindow();
}

TEST_F(ToolbarTest, EscapeMidDragLeavesTheBarDockedWhereItWasAndTheKeyboardWithTheWindowThatHadIt) {
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  CWnd pane;
  ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
  COrvToolBar bar;
  // Created here rather than through MakeBar, whose styles have no gripper to drag by.
  ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC, 0xE810));
  ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_TOOLBAR, FALSE));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&bar);
  frame->RecalcLayout();
  // The pane gets the focus before the drag, so the end of the test can tell whether it was given
  // back.
  pane.SetFocus();
  PumpUntilIdle();
  CRect docked;
  bar.GetWindowRect(&docked);
  CDockBar* const dock = bar.m_pDockBar;

  // Pressed on the gripper and dragged into the middle of the frame, where the bar would float.
  CPoint press(-4, 8);
  // The negative x lies left of the client area, in the border strip where the gripper is.
  bar.ClientToScreen(&press);
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, true, press);
  orv::platform::InjectMouseMove(CPoint(press.x + 80, press.y + 150));
  PumpUntilIdle();
  // Makes sure a drag is really under way; otherwise the bar would trivially stay docked and the
  // checks below would prove nothing.
  ASSERT_TRUE(bar.m_pDockContext && bar.m_pDockContext->IsDragging());
  orv::testing::PressKey(VK_ESCAPE);
  PumpUntilIdle();
  EXPECT_FALSE(bar.m_pDockContext->IsDragging());
  // The button is still down when Escape ends the drag. Its release over the floating position
  // must neither move the bar nor send a command.
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, false, CPoint(press.x + 80, press.y + 150));
  PumpUntilIdle();

  EXPECT_FALSE(bar.IsFloating());
  EXPECT_EQ(bar.m_pDockBar, dock);
  CRect after;
  bar.GetWindowRect(&after);
  EXPECT_EQ(after, docked);
  EXPECT_EQ(::GetFocus(), pane.m_hWnd);
  EXPECT_TRUE(frame->commands.empty());
  frame->DestroyWindow();
}

TEST_F(ToolbarTest, MnemonicsAreTheLettersAfterTheAmpersand) {
  COrvToolBar bar;
  const UINT ids[] = {ID_TB_OPEN, 0, ID_TB_SAVE, ID_TB_GRID};
  bar.SetButtons(ids, 4, TRUE);
  bar.GetButton(0)->m_text = "&dosya";
  bar.GetButton(2)->m_text = "Düzen&";  // nothing after it
  bar.GetButton(3)->m_text = "&iptal";
  // The texts were assigned straight to the buttons' fields, so the list has to be rebuilt before
  // it is read.
  bar.RebuildMnemonics();
  CLinkedList* list = bar.GetMnemonics();
  // Three buttons have a text but only two yield a letter. The entries follow the button order,
  // with the letter in upper case: "&dosya" gives 'D'.
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(static_cast<ToolbarMnemonic*>(list->GetAt(0))->character, 'D');
  EXPECT_EQ(static_cast<ToolbarMnemonic*>(list->GetAt(1))->character, static_cast<char>(0xDD));  // dotted capital I
  // The entry points to the bar's own button, so it is usable only as long as that button exists.
  EXPECT_EQ(static_cast<ToolbarMnemonic*>(list->GetAt(1))->button, bar.GetButton(3));
}

}  // namespace
