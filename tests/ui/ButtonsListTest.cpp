// The buttons grid of the customization sheet: a category's buttons in rows with their pictures, scrolling by whole
// rows, selection reported to the dialog, and presses that drag the command to a drop target.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/ButtonsList.h"
#include "ui/CommandBarMaps.h"
#include "ui/CommandDragList.h"
#include "ui/ToolbarButton.h"
#include "ui/ToolbarImages.h"

namespace {

using orv::platform::InjectMouseButton;
using orv::platform::InjectMouseMove;
using orv::platform::MouseButton;
using orv::testing::Click;
using orv::testing::PumpUntilIdle;

constexpr UINT kListId = 1004;
constexpr UINT kCommandListId = 1006;
constexpr UINT kShortCategory = IDR_FIRST_CATEGORY + 10;  // "Betonarme": 11 commands
constexpr UINT kSecondCategory = IDR_FIRST_CATEGORY + 1;  // a longer one
// A grid height that shows two rows at a time.
constexpr int kShortHeight = 80;

// The commands of a toolbar resource, separators left out, as the sheet's catalogue reads a category.
std::vector<UINT> CategoryCommands(UINT id) {
  std::vector<UINT> commands;
  HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR);
  if (!info) return commands;
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, info)));
  const DWORD size = SizeofResource(nullptr, info);
  if (!data || size < 8) return commands;
  auto word = [data](UINT i) { return static_cast<UINT>(data[2 * i] | (data[2 * i + 1] << 8)); };
  for (UINT i = 0; i < word(3) && 8 + 2 * i + 2 <= size; ++i)
    if (word(4 + i) != 0) commands.push_back(word(4 + i));
  return commands;
}

// The dialog side: records the command notifications of its controls.
class COwnerWnd : public CWnd {
 public:
  struct Notice {
    UINT id, code;
    HWND from;
  };
  std::vector<Notice> notices;
  // The selection changes reported (code 0); a quick second press also reports a double click.
  size_t Selections() const {
    size_t n = 0;
    for (const Notice& notice : notices) n += notice.code == 0 ? 1 : 0;
    return n;
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    notices.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return CWnd::OnCommand(wParam, lParam);
  }
};

// A drop target that takes dragged toolbar buttons and notes what was dropped and with which effects.
class CCommandTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint) override { return Answer(data, keys); }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint) override { return Answer(data, keys); }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint) override {
    ++drops;
    dropEffect = effect;
    std::unique_ptr<COrvToolbarButton> button(COrvToolbarButton::ReadFromDataObject(data));
    if (!button) return FALSE;
    dropped = button->m_commandId;
    return TRUE;
  }
  int drops = 0;
  DROPEFFECT dropEffect = 0xDEAD;
  uint32_t dropped = 0;

 private:
  DROPEFFECT Answer(COleDataObject* data, DWORD keys) {
    if (!data->IsDataAvailable(g_buttonClipboardFormat)) return DROPEFFECT_NONE;
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_LINK;
  }
};

class ButtonsList : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_commandImages.RemoveAll();
    // Every command's picture, as the main frame registers them from the all-commands toolbar, in a store of the
    // test's own (the window system is fresh for every test).
    auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCE(IDR_ALL_COMMANDS), IMAGE_BITMAP, 0, 0,
                                                  LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    ASSERT_NE(bitmap, nullptr);
    images_ = std::make_unique<CToolbarImages>();
    ASSERT_GE(images_->AddBitmap(bitmap), 0);
    DeleteObject(bitmap);
    const std::vector<UINT> all = CategoryCommands(IDR_ALL_COMMANDS);
    for (size_t i = 0; i < all.size(); ++i) g_commandImages.SetCommandImage(all[i], static_cast<int>(i));
    RegisterButtonClipboardFormat();
    ASSERT_TRUE(
        owner_.CreateEx(0, nullptr, "Özelleştir", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0));
    ASSERT_TRUE(list_.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 160, 130), &owner_, kListId));
    list_.SetImageStore(images_.get());
  }
  void TearDown() override {
    if (list_.m_hWnd) list_.DestroyWindow();
    if (owner_.m_hWnd) owner_.DestroyWindow();
    g_commandImages.RemoveAll();
    images_.reset();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  // Fills the grid with a category's buttons, as the commands page does when a category is chosen.
  void ShowCategory(UINT id) {
    list_.RemoveAllButtons();
    catalogue_.clear();
    for (UINT command : CategoryCommands(id)) {
      catalogue_.push_back(std::make_unique<COrvToolbarButton>(command, -1));
      list_.AddButton(catalogue_.back().get());
    }
    PumpUntilIdle();
  }
  COrvToolbarButton* Button(size_t i) { return catalogue_.at(i).get(); }
  POINT CentreOf(const COrvToolbarButton* button) const {
    const CRect r = button->m_rect;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 - list_.GetScrollOffset()};
  }
  POINT Screen(const CWnd& wnd, POINT client) const {
    ::ClientToScreen(wnd.m_hWnd, &client);
    return client;
  }
  // A press at `from` moved in steps to `to` and released there; screen points.
  static void QueueDrag(POINT from, POINT to) {
    InjectMouseButton(MouseButton::Left, true, from);
    for (int i = 1; i <= 4; ++i)
      InjectMouseMove(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    InjectMouseButton(MouseButton::Left, false, to);
  }

  std::unique_ptr<CToolbarImages> images_;
  COwnerWnd owner_;
  CButtonsList list_;
  std::vector<std::unique_ptr<COrvToolbarButton>> catalogue_;
};

// Layout and pictures

TEST_F(ButtonsList, ACategoryIsLaidOutInRowsOfToolbarCellsWithTheCommandsPictures) {
  ShowCategory(kShortCategory);
  ASSERT_EQ(list_.GetButtonCount(), 11);
  EXPECT_EQ(list_.GetCellSize(), CSize(22, 22));
  // The first row starts inside the margins; buttons stand 4 pixels apart, rows 5.
  EXPECT_EQ(Button(0)->m_rect, CRect(4, 5, 26, 27));
  EXPECT_EQ(Button(1)->m_rect.left, 30);
  int rows = 1;
  for (size_t i = 1; i < 11; ++i) {
    const CRect& r = Button(i)->m_rect;
    const CRect& before = Button(i - 1)->m_rect;
    if (r.top != before.top) {
      ++rows;
      EXPECT_EQ(r.top, before.top + 22 + 5);
      EXPECT_EQ(r.left, 4);
    }
    EXPECT_EQ(r.Size(), CSize(22, 22));
  }
  EXPECT_EQ(rows, 3);  // four to a row in a grid of 150 pixels
  // Each button shows the picture registered for its command by the all-commands toolbar.
  for (size_t i = 0; i < 11; ++i) {
    EXPECT_GE(Button(i)->m_image, 0);
    EXPECT_EQ(Button(i)->m_image, g_commandImages.GetCommandImage(Button(i)->m_commandId));
  }
  EXPECT_EQ(list_.GetScrollBarCtrl(SB_VERT), nullptr);  // three rows fit
}

TEST_F(ButtonsList, TheGridMatchesItsGoldenPicture) {
  ShowCategory(kShortCategory);
  Click(list_.m_hWnd, CentreOf(Button(5)));
  PumpUntilIdle();
  ASSERT_EQ(list_.GetSelectedButton(), Button(5));
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(list_.m_hWnd, "ui/buttons-list"));
}

TEST_F(ButtonsList, AButtonWiderThanTheGridIsCutToTheGridOnItsOwnRow) {
  ShowCategory(kShortCategory);
  COrvToolbarButton wide(11290, -1, "Çok uzun bir düğme metni, ızgaradan geniş");
  wide.m_showText = TRUE;
  list_.AddButton(&wide);
  const int rowWidth = 150 - (::GetSystemMetrics(SM_CXVSCROLL) + 1) - 8;
  EXPECT_EQ(wide.m_rect.left, 4);
  EXPECT_EQ(wide.m_rect.Width(), rowWidth);
  EXPECT_GT(wide.m_rect.top, Button(10)->m_rect.top);
  list_.RemoveAllButtons();
}

// Scrolling

TEST_F(ButtonsList, ALongCategoryScrollsByWholeRowsAndStopsAtTheLastRow) {
  list_.MoveWindow(10, 10, 150, kShortHeight);
  ShowCategory(kSecondCategory);
  const int count = list_.GetButtonCount();
  ASSERT_GT(count, 16);
  CScrollBar* bar = list_.GetScrollBarCtrl(SB_VERT);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsWindowVisible());
  const int row = 27;
  const int rowsPerPage = (kShortHeight - 10) / row;
  EXPECT_EQ(list_.GetRowsPerPage(), rowsPerPage);
  const int lastBottom = Button(static_cast<size_t>(count - 1))->m_rect.bottom;
  const int maximum = (lastBottom / row - rowsPerPage) * row;
  ASSERT_GT(maximum, 0);
  EXPECT_EQ(list_.GetScrollMaximum(), maximum);

  // The down arrow moves one row; a press in the track below the thumb pages, never past the last row.
  CRect barRect;
  bar->GetClientRect(&barRect);
  const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
  Click(bar->m_hWnd, POINT{barRect.Width() / 2, barRect.bottom - arrow / 2});
  PumpUntilIdle();
  EXPECT_EQ(list_.GetScrollOffset(), row);
  EXPECT_EQ(bar->GetScrollPos(), row);
  Click(bar->m_hWnd, POINT{barRect.Width() / 2, barRect.bottom - arrow - 2});
  PumpUntilIdle();
  EXPECT_EQ(list_.GetScrollOffset(), std::min(maximum, row + rowsPerPage * row));
  for (int i = 0; i < 5; ++i) Click(bar->m_hWnd, POINT{barRect.Width() / 2, barRect.bottom - arrow - 2});
  PumpUntilIdle();
  EXPECT_EQ(list_.GetScrollOffset(), maximum);
  EXPECT_EQ(list_.GetScrollOffset() % row, 0);

  // A press now hits the button drawn under the pointer, not the one laid out there before scrolling.
  COrvToolbarButton* last = Button(static_cast<size_t>(count - 1));
  Click(list_.m_hWnd, CentreOf(last));
  PumpUntilIdle();
  EXPECT_EQ(list_.GetSelectedButton(), last);

  // The up arrow goes back a row at a time, to the top and not beyond.
  for (int i = 0; i < 10; ++i) Click(bar->m_hWnd, POINT{barRect.Width() / 2, arrow / 2});
  PumpUntilIdle();
  EXPECT_EQ(list_.GetScrollOffset(), 0);
}

TEST_F(ButtonsList, ThumbPositionsSnapToTheNearestRow) {
  list_.MoveWindow(10, 10, 150, kShortHeight);
  ShowCategory(kSecondCategory);
  ASSERT_GT(list_.GetScrollMaximum(), 27);
  struct Case {
    UINT code;
    UINT position;
    int expected;
  };
  const int maximum = list_.GetScrollMaximum();
  const Case cases[] = {
      {SB_THUMBPOSITION, 13, 0},
      {SB_THUMBPOSITION, 14, 27},
      {SB_THUMBPOSITION, 40, 27},
      {SB_BOTTOM, 0, maximum},
      {SB_TOP, 0, 0},
      {SB_THUMBPOSITION, 5000, maximum},
      {SB_ENDSCROLL, 0, maximum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.position);
    list_.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, c.position),
                      reinterpret_cast<LPARAM>(list_.GetScrollBarCtrl(SB_VERT)->m_hWnd));
    EXPECT_EQ(list_.GetScrollOffset(), c.expected);
  }
}

TEST_F(ButtonsList, RemovingAllButtonsLeavesNoSelectionAndNoScrolling) {
  ShowCategory(kSecondCategory);
  Click(list_.m_hWnd, CentreOf(Button(2)));
  list_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  PumpUntilIdle();
  ASSERT_NE(list_.GetSelectedButton(), nullptr);
  ASSERT_GT(list_.GetScrollOffset(), 0);
  list_.RemoveAllButtons();
  EXPECT_EQ(list_.GetSelectedButton(), nullptr);
  EXPECT_EQ(list_.GetScrollOffset(), 0);
  EXPECT_EQ(list_.GetScrollMaximum(), 0);
  EXPECT_EQ(list_.GetButtonCount(), 0);
  EXPECT_FALSE(list_.GetScrollBarCtrl(SB_VERT)->IsWindowVisible());
  // A short category afterwards needs no scrolling.
  ShowCategory(kShortCategory);
  EXPECT_EQ(list_.GetScrollMaximum(), 0);
}

// Selection

TEST_F(ButtonsList, APressSelectsTheButtonAndTellsTheDialogOnce) {
  ShowCategory(kShortCategory);
  Click(list_.m_hWnd, CentreOf(Button(3)));
  PumpUntilIdle();
  EXPECT_EQ(list_.GetSelectedButton(), Button(3));
  ASSERT_EQ(owner_.notices.size(), 1u);
  EXPECT_EQ(owner_.notices[0].id, kListId);
  EXPECT_EQ(owner_.notices[0].code, 0u);
  EXPECT_EQ(owner_.notices[0].from, list_.m_hWnd);

  // The same button again changes nothing; empty space between buttons and below them keeps the selection.
  Click(list_.m_hWnd, CentreOf(Button(3)));
  Click(list_.m_hWnd, POINT{Button(3)->m_rect.right + 2, Button(3)->m_rect.top + 5});
  Click(list_.m_hWnd, POINT{60, 110});
  PumpUntilIdle();
  EXPECT_EQ(list_.GetSelectedButton(), Button(3));
  EXPECT_EQ(owner_.Selections(), 1u);

  Click(list_.m_hWnd, CentreOf(Button(9)));
  PumpUntilIdle();
  EXPECT_EQ(list_.GetSelectedButton(), Button(9));
  EXPECT_EQ(owner_.Selections(), 2u);
}

TEST_F(ButtonsList, ADisabledGridDrawsEveryButtonGreyedWithoutTheFocusFrame) {
  ShowCategory(kShortCategory);
  Click(list_.m_hWnd, CentreOf(Button(0)));
  PumpUntilIdle();
  auto enabled = orv::testing::CaptureWindow(list_.m_hWnd);
  list_.EnableWindow(FALSE);
  PumpUntilIdle();
  auto disabled = orv::testing::CaptureWindow(list_.m_hWnd);
  // Greyed pictures use fewer colours than the plain ones; the selected cell loses its dotted frame.
  ASSERT_TRUE(enabled && disabled);
  auto pixel = [](const auto& surface, int x, int y) { return surface->Pixel(x, y); };
  const CRect first = Button(0)->m_rect;
  bool frameGone = false, pictureChanged = false;
  for (int x = first.left; x < first.right; ++x)
    if (pixel(enabled, x, first.top) != pixel(disabled, x, first.top)) frameGone = true;
  const CRect second = Button(1)->m_rect;
  for (int y = second.top + 2; y < second.bottom - 2; ++y)
    for (int x = second.left + 2; x < second.right - 2; ++x)
      if (pixel(enabled, x, y) != pixel(disabled, x, y)) pictureChanged = true;
  EXPECT_TRUE(frameGone);
  EXPECT_TRUE(pictureChanged);
  // Disabled buttons keep their own state: greying is for the drawing only.
  EXPECT_EQ(Button(1)->m_style & TBBS_DISABLED, 0u);
}

// A button standing for a combo copy: it owns a control window and colours it with its own brush.
class CControlButton : public COrvToolbarButton {
 public:
  CControlButton() : COrvToolbarButton(11290, -1) {}
  HWND GetControlWindow() const override { return control ? control->m_hWnd : nullptr; }
  HBRUSH GetControlBrush(CDC*, UINT) override { return brush; }
  CEdit* control = nullptr;
  HBRUSH brush = nullptr;
};

TEST_F(ButtonsList, AButtonsControlWindowIsDisabledAndColouredByTheButton) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(30, 60, 90, 80), &list_, 7));
  CControlButton button;
  button.control = &edit;
  button.brush = ::CreateSolidBrush(RGB(200, 40, 40));
  list_.AddButton(&button);
  EXPECT_FALSE(edit.IsWindowEnabled());

  CClientDC dc(&edit);
  const LRESULT answer = list_.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                           reinterpret_cast<LPARAM>(edit.m_hWnd));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), button.brush);
  // A button that answers no brush leaves the default answer.
  button.brush = nullptr;
  const LRESULT plain = list_.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                          reinterpret_cast<LPARAM>(edit.m_hWnd));
  EXPECT_NE(plain, answer);
  list_.RemoveAllButtons();
  edit.DestroyWindow();
  ::DeleteObject(reinterpret_cast<HBRUSH>(answer));
}

// Dragging

class ButtonsListDrag : public ButtonsList {
 protected:
  void SetUp() override {
    ButtonsList::SetUp();
    ASSERT_TRUE(
        targetWnd_.CreateEx(0, nullptr, "Araç Çubuğu", WS_POPUP | WS_VISIBLE, CRect(600, 100, 800, 200), nullptr, 0));
    ASSERT_TRUE(target_.Register(&targetWnd_));
  }
  void TearDown() override {
    target_.Revoke();
    if (targetWnd_.m_hWnd) targetWnd_.DestroyWindow();
    ButtonsList::TearDown();
  }
  CWnd targetWnd_;
  CCommandTarget target_;
};

TEST_F(ButtonsListDrag, APressAndDragOnAButtonDropsItsCommandOnABar) {
  ShowCategory(kShortCategory);
  list_.EnableDragDrop();
  QueueDrag(Screen(list_, CentreOf(Button(4))), Screen(targetWnd_, {50, 40}));
  PumpUntilIdle();
  EXPECT_EQ(list_.GetSelectedButton(), Button(4));
  ASSERT_EQ(target_.drops, 1);
  EXPECT_EQ(target_.dropped, Button(4)->m_commandId);
  EXPECT_EQ(target_.dropEffect, static_cast<DROPEFFECT>(DROPEFFECT_LINK));  // the list offers link too
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ButtonsListDrag, NoDragUnlessDraggingIsEnabledOrWhenThereIsNoButton) {
  ShowCategory(kShortCategory);
  QueueDrag(Screen(list_, CentreOf(Button(4))), Screen(targetWnd_, {50, 40}));
  PumpUntilIdle();
  EXPECT_EQ(list_.GetSelectedButton(), Button(4));
  EXPECT_EQ(target_.drops, 0);

  list_.EnableDragDrop();
  QueueDrag(Screen(list_, {140, 115}), Screen(targetWnd_, {50, 40}));
  PumpUntilIdle();
  EXPECT_EQ(target_.drops, 0);
  EXPECT_EQ(list_.GetSelectedButton(), Button(4));
}

TEST_F(ButtonsListDrag, TheSelectedEntryOfTheCommandListIsDraggedWithItsButton) {
  CCommandDragList commands;
  ASSERT_TRUE(commands.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(200, 10, 380, 200), &owner_,
                              kCommandListId));
  COrvToolbarButton open(11300, -1, "Aç"), save(11310, -1, "Kaydet");
  for (COrvToolbarButton* b : {&save, &open}) {
    const int index = commands.AddString(b->m_text);
    commands.SetItemDataPtr(index, b);
  }
  ASSERT_STREQ(static_cast<LPCTSTR>(open.m_text), "Aç");
  CRect second;
  commands.GetItemRect(1, &second);  // sorted: "Aç", "Kaydet"
  QueueDrag(Screen(commands, second.CenterPoint()), Screen(targetWnd_, {50, 40}));
  PumpUntilIdle();
  EXPECT_EQ(commands.GetCurSel(), 1);
  ASSERT_EQ(target_.drops, 1);
  EXPECT_EQ(target_.dropped, 11310u);
  EXPECT_EQ(::GetCapture(), nullptr);

  // A press below the last entry drags nothing.
  QueueDrag(Screen(commands, {60, 150}), Screen(targetWnd_, {50, 40}));
  PumpUntilIdle();
  EXPECT_EQ(target_.drops, 1);
  commands.DestroyWindow();
}

}  // namespace
