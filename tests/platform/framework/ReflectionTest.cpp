// Reflection: a parent hands a child control's drawing, colour, command and notification messages back to the
// child's own map, and a control container's OCM_ messages reach the same entries.
#include "FrameworkTest.h"

namespace {

// Checks that messages a child control sends to its parent come back to the child's own message
// map. The button paints by sending WM_DRAWITEM to its parent, whose framework code reflects it to
// DrawItem; commands, notifications and colour requests take the same way round. Both windows
// count what they receive, so a test can see where a message stopped. The fixture creates the
// parent first, because the button needs it as its owner.
constexpr UINT kButtonId = 77;
constexpr COLORREF kFace = RGB(200, 30, 40);

// An owner-drawn button: its window asks its parent to draw it (WM_DRAWITEM), and the parent hands that back.
class COwnerButton : public CWnd {
 public:
  int drawn = 0;
  UINT lastAction = 0;
  int clicked = 0;
  int notified = 0;
  CBrush brush{RGB(1, 2, 3)};

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    ++drawn;
    lastAction = lpDrawItemStruct->itemAction;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    dc->FillSolidRect(&lpDrawItemStruct->rcItem, kFace);
  }
  // A null brush means the child has no answer for that kind of control, which leaves the colour
  // to the parent.
  HBRUSH CtlColor(CDC*, UINT nCtlColor) { return nCtlColor == CTLCOLOR_BTN ? static_cast<HBRUSH>(brush) : nullptr; }

 protected:
  // Draws nothing itself, so without the reflection the button would stay unpainted. CPaintDC
  // marks the area as painted, and the structure may be a local because SendMessage waits for the
  // handler.
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = m_hWnd;
    dis.hDC = dc.m_hDC;
    GetClientRect(&dis.rcItem);
    GetParent()->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  }
  afx_msg void OnClicked() { ++clicked; }
  // A handler returning void counts as having dealt with the notification. The value 5 lets the
  // test recognise this result when it comes back through the parent.
  afx_msg void OnNotifyClick(NMHDR*, LRESULT* pResult) {
    ++notified;
    *pResult = 5;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerButton, CWnd)
ON_WM_PAINT()
ON_WM_DRAWITEM_REFLECT()
ON_WM_CTLCOLOR_REFLECT()
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_NOTIFY_REFLECT(static_cast<UINT>(-2), OnNotifyClick)
END_MESSAGE_MAP()

// The parent handles the button's clicks too, to show that a reflected command stops at the child.
class CButtonParent : public CWnd {
 public:
  int clicked = 0;

 protected:
  afx_msg void OnClicked() { ++clicked; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonParent, CWnd)
ON_BN_CLICKED(kButtonId, OnClicked)
END_MESSAGE_MAP()

class ReflectionTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "Ana", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(button.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 60, 40), &parent, kButtonId));
  }
  CButtonParent parent;
  COwnerButton button;
};

TEST_F(ReflectionTest, OwnerDrawnButtonDrawsItselfThroughTheReflectedDrawItem) {
  orv::testing::PumpUntilIdle();
  // At least one, since the number of paint messages is up to the window system.
  EXPECT_GE(button.drawn, 1);
  EXPECT_EQ(button.lastAction, static_cast<UINT>(ODA_DRAWENTIRE));
  CClientDC dc(&parent);
  // The button covers 10,10 to 60,40 with the right and bottom edges excluded, so 12,12 and 59,39
  // lie inside and 61,41 lies outside.
  EXPECT_EQ(dc.GetPixel(12, 12), kFace);
  EXPECT_EQ(dc.GetPixel(59, 39), kFace);
  EXPECT_NE(dc.GetPixel(61, 41), kFace);
}

TEST_F(ReflectionTest, ContainersOcmDrawItemReachesTheSameEntry) {
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
  CBitmap* old = memory.SelectObject(&bitmap);
  // ODA_SELECT differs from the action OnPaint uses, so lastAction shows that this call arrived.
  DRAWITEMSTRUCT dis{ODT_BUTTON, kButtonId, 0, ODA_SELECT, ODS_SELECTED, button.m_hWnd, memory.m_hDC, {0, 0, 8, 8}, 0};
  const int before = button.drawn;
  // Goes straight to the child, without the parent taking part.
  EXPECT_EQ(button.SendMessage(OCM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&dis)), TRUE);
  EXPECT_EQ(button.drawn, before + 1);
  EXPECT_EQ(button.lastAction, static_cast<UINT>(ODA_SELECT));
  EXPECT_EQ(memory.GetPixel(3, 3), kFace);
  // The bitmap is destroyed before the DC, as locals go in reverse order, and a bitmap should not
  // be deleted while it is selected.
  memory.SelectObject(old);
}

TEST_F(ReflectionTest, CommandsNotificationsAndColoursStopAtTheChildThatTakesThem) {
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(button.clicked, 1);
  EXPECT_EQ(parent.clicked, 0);

  // A child without a map entry leaves the command to its parent.
  CWnd plain;
  // Shares the button's id so that the parent's map entry matches. The window handle in lParam
  // decides which child is asked first.
  ASSERT_TRUE(plain.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), &parent, kButtonId));
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(plain.m_hWnd));
  EXPECT_EQ(parent.clicked, 1);

  NMHDR header{button.m_hWnd, kButtonId, static_cast<UINT>(-2)};
  // The child's result travels back as the return value of the parent's WM_NOTIFY.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header)), 5);
  EXPECT_EQ(button.notified, 1);

  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  const LRESULT brush = parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(memory.m_hDC),
                                           reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(button.brush));
}

}  // namespace
