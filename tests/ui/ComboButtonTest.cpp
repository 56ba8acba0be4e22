// Combo boxes on a toolbar: typing and Enter hand the text to the running command, items kept by the buttons, and
// the functions by command identifier.
#include <string>
#include <utility>

#include "MenuTest.h"
#include "ui/CommandBarServices.h"
#include "ui/ToolbarComboBoxButton.h"

namespace {

using orv::testing::Click;
using orv::testing::PressKey;
using orv::testing::TypeText;

constexpr UINT kOffsetCommand = 17030;
constexpr UINT kLayerCommand = 17031;

std::vector<std::pair<UINT, std::string>> g_handed;

class CRecordingBarServices : public CCommandBarServices {
 public:
  void SendComboText(UINT command, LPCTSTR text) override { g_handed.emplace_back(command, text); }
};
CRecordingBarServices g_recordingBarServices;

class ComboTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    g_handed.clear();
    SetCommandBarServices(&g_recordingBarServices);
  }
  void TearDown() override {
    SetCommandBarServices(nullptr);
    MenuTest::TearDown();
  }

  // A toolbar docked below the menu bar with a drop-down combo for the offset and a list combo for the layer.
  COrvToolBar* MakeBar(CMenuTestFrame* frame) {
    auto* bar = new COrvToolBar;
    bars_.push_back(bar);
    if (!bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE820)) return nullptr;
    const UINT commands[] = {ID_M_OPEN, kOffsetCommand, 0, kLayerCommand};
    bar->SetButtons(commands, 4, FALSE);
    ReplaceButtonWithCombo(bar, kOffsetCommand, CBS_DROPDOWN | CBS_NOINTEGRALHEIGHT, 70);
    ReplaceButtonWithCombo(bar, kLayerCommand, CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, 160);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar);
    frame->RecalcLayout();
    Pump();
    return bar;
  }
  ~ComboTest() override {
    for (COrvToolBar* bar : bars_) delete bar;
  }

  std::vector<COrvToolBar*> bars_;
};

TEST_F(ComboTest, TypedTextAndEnterReachTheRunningCommand) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar* bar = MakeBar(frame);
  ASSERT_NE(bar, nullptr);
  auto* combo = dynamic_cast<COrvToolbarComboBoxButton*>(bar->GetButton(bar->CommandToIndex(kOffsetCommand)));
  ASSERT_NE(combo, nullptr);
  const HWND control = combo->GetControlWindow();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(::IsWindowVisible(control));
  CRect rect;
  ::GetClientRect(control, &rect);
  Click(control, POINT{8, rect.Height() / 2});
  Pump();
  // The frame's activation hands the keyboard to its MDI client after the click; the field takes it here.
  ::SetFocus(control);
  Pump();
  TypeText("45");
  Pump();

  ASSERT_FALSE(g_handed.empty());
  EXPECT_EQ(g_handed.back(), std::make_pair(kOffsetCommand, std::string("45")));
  const size_t beforeEnter = g_handed.size();
  PressKey(VK_RETURN);
  Pump();
  ASSERT_EQ(g_handed.size(), beforeEnter + 1);
  EXPECT_EQ(g_handed.back(), std::make_pair(kOffsetCommand, std::string("45")));
  EXPECT_EQ(combo->m_text, CString("45"));
  char buffer[256] = "unchanged";
  GetToolbarComboText(kOffsetCommand, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "45");
  frame->DestroyWindow();
  frame_ = nullptr;
  Pump();
}

TEST_F(ComboTest, ItemsAreKeptByTheButtonAndSelectedByText) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  // Without any combo of the command every selection succeeds and no text is read.
  EXPECT_TRUE(SelectToolbarComboItem(kLayerCommand, "Aks"));
  char buffer[16] = "unchanged";
  GetToolbarComboText(kLayerCommand, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "unchanged");

  COrvToolBar* bar = MakeBar(frame);
  ASSERT_NE(bar, nullptr);
  SetToolbarComboText(kLayerCommand, "Kolon");
  SetToolbarComboText(kLayerCommand, "Kiriş");
  auto* combo = dynamic_cast<COrvToolbarComboBoxButton*>(bar->GetButton(bar->CommandToIndex(kLayerCommand)));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->m_itemTexts.size(), 2u);
  EXPECT_EQ(combo->m_text, CString("Kiriş"));
  EXPECT_TRUE(SelectToolbarComboItem(kLayerCommand, "Kolon"));
  EXPECT_EQ(combo->m_selected, 0);
  EXPECT_EQ(combo->GetComboItemText(-1), CString("Kolon"));
  // A text no combo holds changes nothing.
  EXPECT_FALSE(SelectToolbarComboItem(kLayerCommand, "Duvar"));
  EXPECT_EQ(combo->m_selected, 0);
  // A long text arrives whole in a buffer big enough and cut to the buffer otherwise.
  const std::string longText(300, 'a');
  SetToolbarComboEditText(kOffsetCommand, longText.c_str());
  char small[8];
  GetToolbarComboText(kOffsetCommand, small, sizeof small);
  EXPECT_STREQ(small, "aaaaaaa");
  ClearToolbarCombos(kLayerCommand);
  EXPECT_TRUE(combo->m_itemTexts.empty());
  EXPECT_TRUE(combo->m_text.IsEmpty());
  frame->DestroyWindow();
  frame_ = nullptr;
  Pump();
}

}  // namespace
