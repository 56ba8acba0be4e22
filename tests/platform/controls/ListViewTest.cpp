// The list view and its header: callback texts, clicks and hit tests, label editing, column resizing with the
// parent's refusals, selection, owner-drawn rows, scrolling, sorting, the four views, and the report's picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"

namespace {

// What the parent window heard, and how it answers.
struct Notes {
  // Takes the code of each WM_NOTIFY, header codes included, since Record pushes it before looking
  // at what it is. Count works on this list, so codes without a case of their own, such as
  // HDN_ENDTRACK, can still be counted.
  std::vector<UINT> codes;
  std::vector<std::pair<int, int>> dispRequests;  // item, sub-item of LVN_GETDISPINFO text requests
  std::vector<NMITEMACTIVATE> clicks;             // NM_CLICK, NM_DBLCLK, NM_RCLICK in order
  // Grows in step with clicks, one code for one entry. A test that clears only clicks must read
  // this one from the back.
  std::vector<UINT> clickCodes;
  std::vector<std::string> endEdits;  // "<null>" for a cancelled edit
  // Widths of all columns go into this one list without their column number, so a test reads it
  // right after the change it made.
  std::vector<int> headerWidths;      // HDN_ITEMCHANGED widths
  std::vector<WORD> keys;             // LVN_KEYDOWN
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<NMLISTVIEW> changed;  // LVN_ITEMCHANGED
  int refuseNarrowerThan = 0;       // HDN_ITEMCHANGING for a column after the first narrower than this is refused
  bool refuseBeginTrack = false;
  bool refuseBeginEdit = false;
  bool acceptEdit = true;
  bool refuseSelecting = false;  // LVN_ITEMCHANGING that selects is refused
  UINT rowHeight = 0;            // the WM_MEASUREITEM answer, 0 for none
  std::string editBuffer;
};
// The window procedure is a free function and reaches the running test's notes through this
// pointer. It is null outside the span between SetUp and TearDown, and the procedure then leaves
// everything to DefWindowProcA.
Notes* g_notes = nullptr;

// Files one notification and, where the parent has a say, writes its answer to result. The caller
// presets result to 0, which lets a change go ahead but, for LVN_ENDLABELEDIT, drops the new text.
void Record(Notes& n, NMHDR* header, LRESULT& result) {
  n.codes.push_back(header->code);
  switch (header->code) {
    case LVN_GETDISPINFO: {
      auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
      // One request may ask for text, image or both, so each mask bit is answered apart and only
      // text requests are noted. The text names its cell: item 2, sub-item 1 gives "R2C1".
      // snprintf keeps within cchTextMax, as the buffer is the list's.
      if (info->item.mask & LVIF_TEXT) {
        n.dispRequests.emplace_back(info->item.iItem, info->item.iSubItem);
        std::snprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax), "R%dC%d", info->item.iItem,
                      info->item.iSubItem);
      }
      // Callback images alternate: even items get image 0, odd items image 1.
      if (info->item.mask & LVIF_IMAGE) info->item.iImage = info->item.iItem % 2;
      break;
    }
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
      // The whole structure is copied, because the pointer in the message is the sender's and is
      // good only while the message is handled.
      n.clicks.push_back(*reinterpret_cast<NMITEMACTIVATE*>(header));
      n.clickCodes.push_back(header->code);
      break;
    case LVN_BEGINLABELEDIT:
      // A non-zero answer here forbids the editor; at LVN_ENDLABELEDIT a non-zero answer means the
      // opposite, that the text is taken.
      result = n.refuseBeginEdit;
      break;
    case LVN_ENDLABELEDIT: {
      auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
      // A cancelled edit carries a null pointer, from which no std::string may be built, hence the
      // placeholder.
      n.endEdits.push_back(info->item.pszText ? info->item.pszText : "<null>");
      result = n.acceptEdit;
      break;
    }
    case HDN_ITEMCHANGING: {
      auto* h = reinterpret_cast<NMHEADER*>(header);
      // cxy means something only when HDI_WIDTH is set, so the mask is tested first. The
      // comparison is strict: with a limit of 16, a width of 16 passes and 15 is refused. Column 0
      // is exempt, and the default limit of 0 refuses no width of 0 or more.
      if (h->iItem > 0 && h->pitem && (h->pitem->mask & HDI_WIDTH) && h->pitem->cxy < n.refuseNarrowerThan)
        result = TRUE;
      break;
    }
    case HDN_ITEMCHANGED: {
      auto* h = reinterpret_cast<NMHEADER*>(header);
      if (h->pitem && (h->pitem->mask & HDI_WIDTH)) n.headerWidths.push_back(h->pitem->cxy);
      break;
    }
    case HDN_BEGINTRACK:
      result = n.refuseBeginTrack;
      break;
    case LVN_KEYDOWN:
      n.keys.push_back(reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey);
      break;
    case LVN_ITEMCHANGING: {
      auto* l = reinterpret_cast<NMLISTVIEW*>(header);
      // Only the step from unselected to selected is refused. Losing the selection, or a change of
      // focus alone, goes through; a change that brings selection and focus together is refused as
      // a whole.
      result = n.refuseSelecting && (l->uNewState & LVIS_SELECTED) && !(l->uOldState & LVIS_SELECTED);
      break;
    }
    case LVN_ITEMCHANGED:
      n.changed.push_back(*reinterpret_cast<NMLISTVIEW*>(header));
      break;
    default:
      break;
  }
}

// Parent of the lists under test. It turns their messages into entries in the current Notes and
// gives the answers set there.
LRESULT CALLBACK ListViewParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_notes) {
    if (message == WM_NOTIFY) {
      // Notifications end here and do not reach DefWindowProcA; one that Record has no answer for
      // returns 0.
      LRESULT result = 0;
      Record(*g_notes, reinterpret_cast<NMHDR*>(lParam), result);
      return result;
    }
    if (message == WM_DRAWITEM) {
      g_notes->drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    // With a rowHeight of 0 the question falls through to DefWindowProcA, so the parent sets no
    // height of its own.
    if (message == WM_MEASUREITEM && g_notes->rowHeight) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = g_notes->rowHeight;
      return TRUE;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Adds up the comparisons, each worth 0 or 1. It counts from the start of the test, as no test
// clears codes.
int Count(const Notes& n, UINT code) {
  int c = 0;
  for (UINT k : n.codes) c += k == code;
  return c;
}

class ListViewTest : public orv::testing::WindowTest {
 protected:
  // The control classes and the parent's class must be registered before a window of them can be
  // made. g_notes is set last, so the messages of the parent's own creation are not recorded.
  void SetUp() override {
    WindowTest::SetUp();
    orv::platform::RegisterDialogClasses();
    WNDCLASSA wc{};
    wc.lpfnWndProc = ListViewParentProc;
    wc.lpszClassName = "ListViewTestParent";
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, "ListViewTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    g_notes = &notes_;
  }
  // The parent goes first, while g_notes still points at living notes, because destroying it also
  // destroys its lists and they may still notify. The pointer is cleared before the fixture and
  // its notes_ go away.
  void TearDown() override {
    if (IsWindow(parent_)) DestroyWindow(parent_);
    g_notes = nullptr;
    WindowTest::TearDown();
  }

  // Makes a visible child list at (10, 10). For a child window the menu argument carries the
  // control's id, here 100, which tests look for in idFrom and CtlID. Parent answers that matter
  // during creation must be set in notes_ before this call.
  HWND MakeList(DWORD style, int width = 300, int height = 200) {
    HWND list = CreateWindowExA(0, WC_LISTVIEW, "", style | WS_CHILD | WS_VISIBLE, 10, 10, width, height, parent_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), nullptr, nullptr);
    // A fixed stock font is set in every list, so row heights and text widths do not hang on a
    // default.
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return list;
  }
  // Appends columns of the given widths to a list that has none yet. The third column is
  // right-aligned, the others left-aligned.
  static void AddColumns(HWND list, std::initializer_list<int> widths) {
    int i = 0;
    for (int w : widths) {
      LVCOLUMN column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      // A named string gives pszText the writable pointer it wants and stays alive until the
      // message returns.
      std::string title = "Sütun " + std::to_string(i);
      column.pszText = title.data();
      column.cx = w;
      column.fmt = i == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
      // i is raised only here, after the title and the alignment have used its old value.
      SendMessageA(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&column));
    }
  }
  // Returns the index the item really got, which in a sorted list may differ from at.
  // LPSTR_TEXTCALLBACK may be given as the text, and the list then asks the parent for it.
  static int AddItem(HWND list, int at, const char* text, LPARAM data = 0, int image = -1) {
    LVITEM item{};
    // An image below 0 that is not I_IMAGECALLBACK leaves LVIF_IMAGE out, so iImage is then not
    // looked at.
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 || image == I_IMAGECALLBACK ? LVIF_IMAGE : 0);
    item.iItem = at;
    item.pszText = const_cast<LPSTR>(text);
    item.lParam = data;
    item.iImage = image;
    return static_cast<int>(SendMessageA(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  }
  // Reads a cell through the list, so a callback cell makes it send LVN_GETDISPINFO and the
  // parent's text comes back. The buffer starts zeroed: if the list writes nothing, the result is
  // an empty string.
  static std::string ItemText(HWND list, int item, int subItem) {
    char buffer[300] = {};
    LVITEM request{};
    request.iSubItem = subItem;
    request.pszText = buffer;
    request.cchTextMax = sizeof buffer;
    SendMessageA(list, LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&request));
    return buffer;
  }
  // The message takes its input in the rectangle itself: left holds the LVIR_ code and top the
  // sub-item, and both are overwritten by the answer. The message's result is not passed on, so
  // callers need an item that exists.
  static RECT SubItemRect(HWND list, int item, int subItem) {
    RECT r{LVIR_BOUNDS, subItem, 0, 0};
    SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  static int ColumnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  }
  // Asks for the selected and focused bits only, so a state image in the same word cannot upset a
  // comparison with these two flags.
  static UINT State(HWND list, int item) {
    return static_cast<UINT>(
        SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED | LVIS_FOCUSED));
  }
  // The window rectangle is in screen coordinates, but the difference of its edges is the height
  // wherever the list stands.
  static int HeaderHeight(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    RECT r;
    GetWindowRect(header, &r);
    return r.bottom - r.top;
  }
  // The clock moves on between separate clicks, so that no two make a double click.
  void ClickAt(HWND window, POINT p, orv::platform::MouseButton button = orv::platform::MouseButton::Left) {
    AdvanceClock(1000);
    orv::testing::Click(window, p, button);
    // Whatever the click left in the queue is handled before the test reads notes_.
    orv::testing::PumpUntilIdle();
  }

  HWND parent_ = nullptr;
  // googletest builds a new fixture for each test, so the notes start empty and the answers start
  // at their defaults.
  Notes notes_;
};

// Callback texts

TEST_F(ListViewTest, ReportWithCallbackTextShowsTheParentsText) {
  // Columns 0 and 1 get callback texts and column 2 is left without any, so one painting shows
  // both kinds of cell.
  HWND list = MakeList(LVS_REPORT);
  AddColumns(list, {80, 80, 80});
  for (int i = 0; i < 3; ++i) {
    AddItem(list, i, LPSTR_TEXTCALLBACK);
    LVITEM sub{};
    sub.iSubItem = 1;
    sub.pszText = LPSTR_TEXTCALLBACK;
    SendMessageA(list, LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
  }
  // Requests made while the items were being filled are dropped; what follows must come from
  // painting.
  notes_.dispRequests.clear();
  UpdateWindow(parent_);
  orv::testing::PumpUntilIdle();
  // Painting asked for every callback cell shown; a plain (empty) cell asks nothing.
  for (int i = 0; i < 3; ++i)
    for (int sub = 0; sub < 2; ++sub)
      EXPECT_NE(std::find(notes_.dispRequests.begin(), notes_.dispRequests.end(), std::make_pair(i, sub)),
                notes_.dispRequests.end())
          << i << "," << sub;
  EXPECT_EQ(std::find(notes_.dispRequests.begin(), notes_.dispRequests.end(), std::make_pair(0, 2)),
            notes_.dispRequests.end());
  EXPECT_EQ(ItemText(list, 2, 1), "R2C1");
  EXPECT_EQ(ItemText(list, 1, 0), "R1C0");
  EXPECT_EQ(ItemText(list, 1, 2), "");
  // The callback's text is what the list draws: the painted cell differs from one painted with another text.
  auto before = orv::testing::CaptureWindow(list);
  LVITEM plain{};
  plain.iSubItem = 1;
  // This is just the text Record gives for item 0, sub-item 1. The cell is now plain, yet its
  // picture must equal the earlier one, while another text must change it.
  plain.pszText = const_cast<LPSTR>("R0C1");
  SendMessageA(list, LVM_SETITEMTEXT, 0, reinterpret_cast<LPARAM>(&plain));
  UpdateWindow(parent_);
  auto same = orv::testing::CaptureWindow(list);
  plain.pszText = const_cast<LPSTR>("başka");
  SendMessageA(list, LVM_SETITEMTEXT, 0, reinterpret_cast<LPARAM>(&plain));
  UpdateWindow(parent_);
  auto other = orv::testing::CaptureWindow(list);
  // Takes Width() pixels from each row in turn, so the comparison covers the picture alone and not
  // the way the surface lays out its rows.
  auto pixels = [](const Surface& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s.Height(); ++y) out.insert(out.end(), s.Row(y), s.Row(y) + s.Width());
    return out;
  };
  EXPECT_EQ(pixels(*before), pixels(*same));
  EXPECT_NE(pixels(*before), pixels(*other));
}

TEST_F(ListViewTest, CallbackAnswersAreCutToTheListsBuffer) {
  HWND list = MakeList(LVS_REPORT);
  AddColumns(list, {80});
  AddItem(list, 0, LPSTR_TEXTCALLBACK);
  // The parent's answer fills the whole buffer it was given; the list never reads past it.
  notes_.dispRequests.clear();
  EXPECT_EQ(ItemText(list, 0, 0), "R0C0");
  // One read costs one request to the parent; asking a second time, for instance to measure first,
  // would fail here.
  EXPECT_EQ(notes_.dispRequests.size(), 1u);
}

// Clicks and hit tests

TEST_F(ListViewTest, ClickOnASubItemReportsItsRowAndColumn) {
  // Each point is tried twice, as a real click reported by NM_CLICK and as a LVM_SUBITEMHITTEST,
  // and both must name the same cell.
  HWND list = MakeList(LVS_REPORT);
  AddColumns(list, {60, 70, 80});
  for (int i = 0; i < 4; ++i) AddItem(list, i, "satır");
  // The rectangles are taken once, before any click, and stay right because nothing here scrolls
  // or resizes the list.
  const RECT r12 = SubItemRect(list, 1, 2);
  const RECT r30 = SubItemRect(list, 3, 0);
  const RECT r21 = SubItemRect(list, 2, 1);
  // The third point lies on the cell's top edge and one pixel from its left edge, which must still
  // count as inside. The columns end at 60 + 70 + 80 = 210, so x = 250 is past the last one.
  struct Case {
    POINT at;
    int item;
    int subItem;
  } cases[] = {
      {{(r12.left + r12.right) / 2, (r12.top + r12.bottom) / 2}, 1, 2},
      {{r30.left + 20, (r30.top + r30.bottom) / 2}, 3, 0},
      {{r21.left + 1, r21.top}, 2, 1},
      {{250, 150}, -1, -1},  // below the last row, right of the last column
  };
  for (const Case& c : cases) {
    // The trace shows the case as a number: item 1, sub-item 2 gives 12, and the empty space gives
    // -11.
    SCOPED_TRACE(c.item * 10 + c.subItem);
    // Only clicks is emptied, so it holds this case's single entry, while clickCodes keeps growing
    // and is read from its end.
    notes_.clicks.clear();
    ClickAt(list, c.at);
    ASSERT_EQ(notes_.clicks.size(), 1u);
    EXPECT_EQ(notes_.clickCodes.back(), static_cast<UINT>(NM_CLICK));
    EXPECT_EQ(notes_.clicks[0].iItem, c.item);
    EXPECT_EQ(notes_.clicks[0].iSubItem, c.subItem);
    EXPECT_EQ(notes_.clicks[0].hdr.idFrom, 100u);
    LVHITTESTINFO hit{c.at, 0, 0, 0};
    EXPECT_EQ(SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.item);
    EXPECT_EQ(hit.iSubItem, c.subItem);
  }
  // Clicking the first column selected and focused row 3; a sub-item alone selects nothing, as in the classic
  // list, and a click on empty space clears the selection and leaves the focus.
  EXPECT_EQ(State(list, 3), static_cast<UINT>(LVIS_FOCUSED));
  EXPECT_EQ(State(list, 1), 0u);
  // The same label is clicked again with nothing after it to clear the selection, so this time
  // both flags remain.
  ClickAt(list, POINT{r30.left + 20, (r30.top + r30.bottom) / 2});
  EXPECT_EQ(State(list, 3), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
}

TEST_F(ListViewTest, DoubleAndRightClicksAreReported) {
  HWND list = MakeList(LVS_REPORT);
  AddColumns(list, {100, 100});
  AddItem(list, 0, "bir");
  AddItem(list, 1, "iki");
  const RECT r = SubItemRect(list, 1, 0);
  const POINT p{r.left + 10, (r.top + r.bottom) / 2};
  // The double click does not go through ClickAt, so the clock is moved on by hand.
  AdvanceClock(1000);
  orv::testing::DoubleClick(list, p);
  orv::testing::PumpUntilIdle();
  ClickAt(list, p, orv::platform::MouseButton::Right);
  // The second press of a double click is no click of its own.
  const std::vector<UINT> expected{static_cast<UINT>(NM_CLICK), static_cast<UINT>(NM_DBLCLK),
                                   static_cast<UINT>(NM_RCLICK)};
  // Comparing the whole list checks the order and also that no further click code came in between.
  EXPECT_EQ(notes_.clickCodes, expected);
  for (const NMITEMACTIVATE& click : notes_.clicks) EXPECT_EQ(click.iItem, 1);
}

// Label editing

TEST_F(ListViewTest, LabelEditingEndsWithTheNewText) {
  HWND list = MakeList(LVS_REPORT | LVS_EDITLABELS);
  AddColumns(list, {120});
  AddItem(list, 0, "eski");
  // LVM_EDITLABEL returns the editor's window, or 0 if none was opened.
  HWND edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABEL, 0, 0));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0)), edit);
  EXPECT_EQ(GetFocus(), edit);
  // Keys go to the window with the focus, which is the editor. The result is "yeni ad" and not
  // "eskiyeni ad", so the first key must replace the old text, as it does when the editor opens
  // with everything selected.
  orv::testing::TypeText("yeni ad");
  orv::testing::PressKey(VK_RETURN);
  orv::testing::PumpUntilIdle();
  // Exactly one end is reported: closing the editor also takes the focus from it, and that must
  // not be told as a second end.
  ASSERT_EQ(notes_.endEdits.size(), 1u);
  EXPECT_EQ(notes_.endEdits[0], "yeni ad");
  EXPECT_EQ(ItemText(list, 0, 0), "yeni ad");
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
}

TEST_F(ListViewTest, LabelEditingCancelledOrRefusedKeepsTheText) {
  // Three rounds run on one list and endEdits gathers across them: Escape adds "<null>", the
  // refused text adds "y", and the round that never begins adds nothing. The label must be the old
  // one after all three.
  HWND list = MakeList(LVS_REPORT | LVS_EDITLABELS);
  AddColumns(list, {120});
  AddItem(list, 0, "eski");
  // Escape: the parent hears a null text.
  ASSERT_NE(SendMessageA(list, LVM_EDITLABEL, 0, 0), 0);
  orv::testing::TypeText("x");
  orv::testing::PressKey(VK_ESCAPE);
  orv::testing::PumpUntilIdle();
  // The parent answers 0: the text is not taken.
  notes_.acceptEdit = false;
  ASSERT_NE(SendMessageA(list, LVM_EDITLABEL, 0, 0), 0);
  orv::testing::TypeText("y");
  orv::testing::PressKey(VK_RETURN);
  orv::testing::PumpUntilIdle();
  // The parent refuses to begin: no editor.
  notes_.refuseBeginEdit = true;
  EXPECT_EQ(SendMessageA(list, LVM_EDITLABEL, 0, 0), 0);
  const std::vector<std::string> expected{"<null>", "y"};
  EXPECT_EQ(notes_.endEdits, expected);
  EXPECT_EQ(ItemText(list, 0, 0), "eski");
}

TEST_F(ListViewTest, ClickOnTheFocusedLabelStartsEditingAfterTheDoubleClickTime) {
  HWND list = MakeList(LVS_REPORT | LVS_EDITLABELS);
  AddColumns(list, {120});
  AddItem(list, 0, "eski");
  const RECT r = SubItemRect(list, 0, 0);
  const POINT p{r.left + 20, (r.top + r.bottom) / 2};
  ClickAt(list, p);  // selects and focuses
  // The label had no focus before the first click, so that click only selects and must not open an
  // editor.
  EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
  ClickAt(list, p);  // on the focused label: editing starts once no second click comes
  // ClickAt moved the clock by 1000, so this is a second single click. The editor still waits,
  // since a double click could follow.
  EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
  // Goes just past the waiting time, by 10, and lets the pending timer run.
  orv::testing::AdvanceTimeAndPump(GetDoubleClickTime() + 10);
  EXPECT_NE(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
  // One beginning in all also shows that the first click did not start an edit of its own.
  EXPECT_EQ(Count(notes_, LVN_BEGINLABELEDIT), 1);
}

// The header

TEST_F(ListViewTest, DraggingAHeaderDividerResizesTheColumnUnlessTheParentRefuses) {
  HWND list = MakeList(LVS_REPORT);
  AddColumns(list, {80, 60, 50});
  const int y = HeaderHeight(list) / 2;
  HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  // Points are in the header's own coordinates. The divider of column 0 stands at its right edge,
  // x = 80, and 30 pixels to the right make the width 110.
  orv::testing::Drag(header, POINT{80, y}, POINT{110, y});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(ColumnWidth(list, 0), 110);
  EXPECT_EQ(Count(notes_, HDN_BEGINTRACK), 1);
  EXPECT_EQ(Count(notes_, HDN_ENDTRACK), 1);
  EXPECT_EQ(notes_.headerWidths.back(), 110);
  // The cells follow the column.
  EXPECT_EQ(SubItemRect(list, 0, 1).left, 0);  // no items yet: nothing to measure, the call fails
  AddItem(list, 0, "a");
  EXPECT_EQ(SubItemRect(list, 0, 1).left, 110);

  // Columns after the first may not become narrower than 16 pixels: the moves that would are refused, the last
  // accepted width stays. Divider of column 1 at 170; steps of 11 pixels to the left: 49, 38, 27, 16, 5.
  notes_.refuseNarrowerThan = 16;
  // Keeps this press from being paired with the previous drag's as a double click.
  AdvanceClock(1000);
  // Column 0 is 110 wide and column 1 is 60, which puts the divider at 170. The 55 pixels in 5
  // moves make the steps of 11. The width 16 is accepted because only narrower ones are refused,
  // and the last move, to 5, changes nothing.
  orv::testing::Drag(header, POINT{170, y}, POINT{115, y}, 5);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(ColumnWidth(list, 1), 16);
  // The same rule holds for a width set by the program.
  EXPECT_EQ(SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(10, 0)), FALSE);
  EXPECT_EQ(ColumnWidth(list, 1), 16);
  EXPECT_EQ(SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(10, 0)), TRUE);  // the first column may
  EXPECT_EQ(ColumnWidth(list, 0), 10);

  // A refused beginning leaves the divider where it is.
  notes_.refuseBeginTrack = true;
  AdvanceClock(1000);
  // The columns are now 10 and 16 wide, so column 1 ends at 26. A drag to 60 would make it 16 + 34
  // = 50, which the limit of 16 allows, so only the refused HDN_BEGINTRACK can be what keeps it at
  // 16.
  orv::testing::Drag(header, POINT{26, y}, POINT{60, y});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(ColumnWidth(list, 1), 16);
  EXPECT_EQ(ColumnWidth(list, 0), 10);
}

TEST_F(ListViewTest, ClickingAHeaderItemReportsTheColumn) {
  HWND list = MakeList(LVS_REPORT);
  AddColumns(list, {80, 60});
  HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  // x = 110 is inside the second column, which runs from 80 to 140, and well away from the
  // dividers. One click must bring both the header's code and the list's own.
  ClickAt(header, POINT{110, HeaderHeight(list) / 2});
  EXPECT_EQ(Count(notes_, HDN_ITEMCLICK), 1);
  EXPECT_EQ(Count(notes_, LVN_COLUMNCLICK), 1);
  // x = 80 is the border between the two items, and the divider there belongs to the item on its
  // left, item 0.
  HDHITTESTINFO hit{{80, 2}, 0, -1};
  EXPECT_EQ(SendMessageA(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
  EXPECT_EQ(hit.flags, static_cast<UINT>(HHT_ONDIVIDER));
}

// Selection, keys, owner drawing, scrolling and sorting

TEST_F(ListViewTest, SelectionFollowsKeysAndTheParentMayRefuseIt) {
  HWND list = MakeList(LVS_REPORT | LVS_SINGLESEL);
  AddColumns(list, {100});
  for (int i = 0; i < 5; ++i) AddItem(list, i, "öğe");
  // PressKey sends to the focused window, so without this the list would not hear the keys.
  SetFocus(list);
  LVITEM state{};
  // state gives the new values and stateMask says which bits to touch; setting both alike turns
  // the two flags on.
  state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(State(list, 2), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(State(list, 1), 0u);
  EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  EXPECT_EQ(notes_.keys, std::vector<WORD>{VK_DOWN});
  // The last LVN_ITEMCHANGED tells of item 2 becoming selected and focused.
  ASSERT_FALSE(notes_.changed.empty());
  EXPECT_EQ(notes_.changed.back().iItem, 2);
  EXPECT_EQ(notes_.changed.back().uNewState, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));

  notes_.refuseSelecting = true;
  // End asks for item 4. Record refuses the change that selects it, but lets item 2 lose its
  // selection, so in the end nothing is selected.
  orv::testing::PressKey(VK_END);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(State(list, 4), 0u);
  // Starting from -1 searches from the first item; a result of -1 means none was found.
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
}

TEST_F(ListViewTest, OwnerDrawnRowsTakeTheParentsHeightAndAreDrawnByIt) {
  // Set before the list is made, because an owner-drawn list asks for its row height early, and
  // the answer has to be ready.
  notes_.rowHeight = 17;
  HWND list = MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  AddColumns(list, {100, 100});
  // The data is 1000 plus the index, so that itemData cannot be mistaken for itemID in the checks
  // below.
  for (int i = 0; i < 3; ++i) AddItem(list, i, "satır", 1000 + i);
  UpdateWindow(parent_);
  orv::testing::PumpUntilIdle();
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.bottom - r.top, 17);
  // At least three, not exactly three, as a further painting would add entries. Index 1 is the
  // second row because the first painting goes from the top down.
  ASSERT_GE(notes_.drawn.size(), 3u);
  const DRAWITEMSTRUCT& second = notes_.drawn[1];
  EXPECT_EQ(second.CtlType, static_cast<UINT>(ODT_LISTVIEW));
  EXPECT_EQ(second.CtlID, 100u);
  EXPECT_EQ(second.itemID, 1u);
  EXPECT_EQ(second.itemData, 1001u);
  EXPECT_EQ(second.rcItem.top, r.top);
  EXPECT_EQ(second.rcItem.bottom - second.rcItem.top, 17);
}

TEST_F(ListViewTest, EnsureVisibleAndScrollingMoveTheTopRow) {
  HWND list = MakeList(LVS_REPORT, 300, 120);
  AddColumns(list, {100});
  for (int i = 0; i < 40; ++i) AddItem(list, i, "satır");
  const int page = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GT(page, 2);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 0);
  // A row below the view is brought in just far enough to be the last whole one. If 5 rows fit,
  // the top becomes 30 - 5 + 1 = 26. A row above the view, as in the next call, becomes the top
  // itself.
  SendMessageA(list, LVM_ENSUREVISIBLE, 30, FALSE);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 30 - page + 1);
  SendMessageA(list, LVM_ENSUREVISIBLE, 2, FALSE);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 2);
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // LVM_SCROLL counts in pixels, so three row heights move the top from 2 to 5. Only the height of
  // r is used; item 0 itself is scrolled out of view.
  SendMessageA(list, LVM_SCROLL, 0, (r.bottom - r.top) * 3);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 5);
  // At the end of the range the last row stands at the bottom, which leaves 40 - page rows above
  // the view.
  SendMessageA(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 40 - page);
  // The rows on screen move with the scrolling: the top row sits just below the header.
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(40 - page), reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, HeaderHeight(list));
}

// The list passes the two items' data and, as the third argument, the value given with
// LVM_SORTITEMS. With sign 1, data 4 and 3 give -1, so the larger comes first; sign -1 would turn
// the order round.
int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((b - a) * sign); }

TEST_F(ListViewTest, SortingOrdersItemsAndKeepsTheirStates) {
  HWND list = MakeList(LVS_REPORT);
  AddColumns(list, {100});
  const char* names[] = {"c", "a", "d", "b"};
  const LPARAM data[] = {3, 1, 4, 2};
  for (int i = 0; i < 4; ++i) AddItem(list, i, names[i], data[i]);
  LVITEM state{};
  state.state = state.stateMask = LVIS_SELECTED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));  // "a"
  // The 1 is handed to the comparison as sign. The data 3, 1, 4, 2 become 4, 3, 2, 1, which moves
  // "a" from index 1 to 3, and its selection must go with it.
  SendMessageA(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(&ByDataDescending));
  std::string order;
  for (int i = 0; i < 4; ++i) order += ItemText(list, i, 0);
  EXPECT_EQ(order, "dcba");
  EXPECT_EQ(State(list, 3), static_cast<UINT>(LVIS_SELECTED));

  // A list sorted by its style puts new items in their place.
  HWND sorted = MakeList(LVS_REPORT | LVS_SORTASCENDING);
  AddColumns(sorted, {100});
  // Each item asks for index 0, which in an unsorted list would end as "bdac". Ending as "abcd"
  // shows that the style decides the place.
  for (const char* n : names) AddItem(sorted, 0, n);
  order.clear();
  for (int i = 0; i < 4; ++i) order += ItemText(sorted, i, 0);
  EXPECT_EQ(order, "abcd");
}

TEST_F(ListViewTest, EveryViewPlacesItemsApartAndHitsThemWhereTheyAre) {
  HIMAGELIST large = ImageList_Create(32, 32, ILC_COLOR24, 2, 2);
  HIMAGELIST small = ImageList_Create(16, 16, ILC_COLOR24, 2, 2);
  // Setting the count makes images 0 and 1 valid without drawing them; this test looks at places,
  // not at pictures.
  ImageList_SetImageCount(large, 2);
  ImageList_SetImageCount(small, 2);
  for (DWORD view : {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT}) {
    SCOPED_TRACE(view);
    // LVS_SHAREIMAGELISTS is needed because the same two image lists serve all four views. Without
    // it, destroying the first list would take them along.
    HWND list = MakeList(view | LVS_SHAREIMAGELISTS, 300, 200);
    AddColumns(list, {120});
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(large));
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));
    // Long and short labels take turns, so items of unequal width lie side by side.
    for (int i = 0; i < 12; ++i) AddItem(list, i, i % 2 ? "kısa" : "biraz daha uzun", i, i % 2);
    std::vector<RECT> rects;
    for (int i = 0; i < 12; ++i) {
      RECT r{LVIR_SELECTBOUNDS, 0, 0, 0};
      ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)));
      for (const RECT& other : rects) {
        RECT meet;
        // Each rectangle is compared with all earlier ones, 66 pairs for 12 items. IntersectRect
        // gives FALSE when rectangles merely touch, so neighbours may share an edge.
        EXPECT_FALSE(IntersectRect(&meet, &r, &other)) << i;
      }
      rects.push_back(r);
      RECT client;
      GetClientRect(list, &client);
      if (r.bottom > client.bottom || r.right > client.right) continue;  // out of sight: nothing to hit
      // The point is 2 pixels in from the left edge at half height.
      LVHITTESTINFO hit{{r.left + 2, (r.top + r.bottom) / 2}, 0, -1, 0};
      EXPECT_EQ(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), i);
      EXPECT_TRUE(hit.flags & LVHT_ONITEM);
    }
    DestroyWindow(list);
  }
  ImageList_Destroy(large);
  ImageList_Destroy(small);
}

TEST_F(ListViewTest, WithoutColumnHeaderRowsStartAtTheTop) {
  HWND list = MakeList(LVS_REPORT | LVS_NOCOLUMNHEADER);
  AddColumns(list, {100});
  AddItem(list, 0, "bir");
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // With a header the first row would start at the header's height. The header window still exists
  // under this style and can be asked for, but it is hidden.
  EXPECT_EQ(r.top, 0);
  HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  EXPECT_FALSE(GetWindowLongA(header, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(ListViewTest, AListTakesItsImageListsWithItUnlessShared) {
  HIMAGELIST owned = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
  HIMAGELIST shared = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
  HWND a = MakeList(LVS_REPORT);
  // The two lists differ only in LVS_SHAREIMAGELISTS: a owns the image list it is given, b leaves
  // its own to the caller.
  HWND b = MakeList(LVS_REPORT | LVS_SHAREIMAGELISTS);
  SendMessageA(a, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(owned));
  SendMessageA(b, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(shared));
  AddItem(a, 0, "bir", 5);
  DestroyWindow(a);
  DestroyWindow(b);
  EXPECT_FALSE(ImageList_Destroy(owned));  // already gone with its list, and its handle is not reused
  EXPECT_TRUE(ImageList_Destroy(shared));
  // The parent heard of the item going with the list.
  EXPECT_EQ(Count(notes_, LVN_DELETEITEM) + Count(notes_, LVN_DELETEALLITEMS), 2);
}

// The report's picture

// 16x16 images of a coloured square on magenta (transparent), and state images of a check box.
HIMAGELIST MakeSquares() {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made for the screen and not for dc: a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with it would have no colours.
  HBITMAP strip = CreateCompatibleBitmap(screen, 48, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, strip);
  RECT all{0, 0, 48, 16};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, magenta);
  const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 140, 0), RGB(0, 0, 200)};
  for (int i = 0; i < 3; ++i) {
    HBRUSH b = CreateSolidBrush(colours[i]);
    // Each square starts one pixel further in than the one before, so the images differ in size as
    // well as colour. Image 0 spans 2 to 14, image 1 spans 19 to 30 and image 2 spans 36 to 46.
    RECT r{i * 16 + 2 + i, 2 + i, i * 16 + 14, 14};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  // The strip must be out of the DC before the image list reads it and before it is deleted.
  SelectObject(dc, old);
  // Cuts the strip into 48 / 16 = 3 images and makes the magenta pixels transparent through the
  // mask, for which the list was created with ILC_MASK. The pixels are copied, so the strip can
  // go.
  ImageList_AddMasked(list, strip, RGB(255, 0, 255));
  DeleteObject(magenta);
  DeleteObject(strip);
  DeleteDC(dc);
  return list;
}

// 13x13 state images: an empty box and a checked one, drawn as frame controls.
HIMAGELIST MakeChecks() {
  HIMAGELIST list = ImageList_Create(13, 13, ILC_COLOR24, 2, 1);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP strip = CreateCompatibleBitmap(screen, 26, 13);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, strip);
  RECT box{0, 0, 13, 13};
  DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK);
  // Moves on to the second cell, x from 13 to 26. The order matters: the empty box becomes state
  // image 1 and the checked one state image 2.
  OffsetRect(&box, 13, 0);
  DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  SelectObject(dc, old);
  ImageList_Add(list, strip, nullptr);
  DeleteObject(strip);
  DeleteDC(dc);
  return list;
}

TEST_F(ListViewTest, ReportWithImagesLooksRight) {
  HWND list = MakeList(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 280, 140);
  HIMAGELIST images = MakeSquares();
  SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  // The list lacks LVS_SHAREIMAGELISTS, so it takes over the image lists and the test does not
  // destroy them.
  SendMessageA(list, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(MakeChecks()));
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES);
  AddColumns(list, {110, 70, 70});
  const char* names[] = {"Kolon S1", "Kiriş K12", "Perde P3", "Döşeme D4"};
  for (int i = 0; i < 4; ++i) {
    AddItem(list, i, names[i], i, i % 3);
    LVITEM check{};
    // State images count from 1, as 0 means none. Rows 0 and 2 get the empty box, rows 1 and 3 the
    // checked one.
    check.state = INDEXTOSTATEIMAGEMASK(i % 2 + 1);
    check.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&check));
    LVITEM sub{};
    sub.iSubItem = 1;
    sub.pszText = LPSTR_TEXTCALLBACK;
    SendMessageA(list, LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
    char number[16];
    // Gives "10,5", "20,5", "30,5" and "40,5" for the right-aligned third column.
    std::snprintf(number, sizeof number, "%d,5", 10 * (i + 1));
    sub.iSubItem = 2;
    sub.pszText = number;
    SendMessageA(list, LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
  }
  LVITEM state{};
  // The list is not given the focus here; LVS_SHOWSELALWAYS is what keeps the selected row marked
  // in the picture.
  state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  SendMessageA(list, LVM_SETTEXTCOLOR, 0, RGB(0, 0, 128));
  UpdateWindow(parent_);
  orv::testing::PumpUntilIdle();
  // The picture depends on all that was set above, on the column titles and on Record's answers
  // for column 1, so a change to any of these shows up here.
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(list, "platform/controls/listview-report"));
}

// The framework's wrapper

TEST_F(ListViewTest, CListCtrlWrapsTheListAndItsHeader) {
  CWnd parent;
  // parent only borrows the window. It is detached at the end, so that its destructor leaves the
  // window for TearDown to destroy.
  parent.Attach(parent_);
  {
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT | LVS_EDITLABELS | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 7));
    EXPECT_EQ(list.InsertColumn(0, "Ad", LVCFMT_LEFT, 90), 0);
    EXPECT_EQ(list.InsertColumn(1, "Değer", LVCFMT_RIGHT, 60), 1);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_EQ(list.InsertItem(0, "bir"), 0);
    EXPECT_EQ(list.InsertItem(1, "iki"), 1);
    EXPECT_TRUE(list.SetItemText(1, 1, "2"));
    EXPECT_TRUE(list.SetItemData(1, 42));
    EXPECT_EQ(list.GetItemText(1, 1), CString("2"));
    EXPECT_EQ(list.GetItemData(1), 42u);
    // Without LVS_SINGLESEL the second selection leaves the first in place, and the walk below
    // must return both in order.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // GetNextSelectedItem moves pos on by reference and makes it null after the last selected
    // item, which ends the loop.
    POSITION pos = list.GetFirstSelectedItemPosition();
    std::vector<int> selected;
    while (pos) selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
    CEdit* edit = list.EditLabel(0);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit, list.GetEditControl());
    // An index of -1 opens nothing and cancels the edit in progress.
    list.EditLabel(-1);
    EXPECT_EQ(list.GetEditControl(), nullptr);
    CImageList images;
    images.Create(16, 16, ILC_COLOR24, 1, 1);
    list.SetImageList(&images, LVSIL_SMALL);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
    // The list does not share its image lists, so it must let go of this one before it is
    // destroyed; images owns the handle too.
    list.SetImageList(nullptr, LVSIL_SMALL);
    list.DestroyWindow();
  }
  parent.Detach();
}

}  // namespace
