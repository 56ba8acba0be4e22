// The main frame's creation with its toolbars and their shared pictures, the activation of child windows from the
// Window menu's commands, and the hand-off of toolbar field texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Project.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "shell/CommandServices.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/ArchitectureOnlyCommands.h"
#include "structure/StructureLayerServices.h"
#include "ui/CommandBarMaps.h"
#include "ui/CommandBarServices.h"
#include "ui/OrvToolBar.h"
#include "ui/ToolbarButton.h"
#include "ui/ToolbarImages.h"

namespace {

// Holds one recorded SendCommandText call. The text is a std::string copy, so a test can read it
// after the caller's buffer is gone.
struct TextCall {
  CDrawingWnd* window;
  UINT command;
  std::string text;
};
// Filled by CRecordingCommands and emptied in TearDown, so a test starts without the calls of the
// one before it.
std::vector<TextCall> g_textCalls;

class CRecordingCommands : public CCommandServices {
 public:
  void SendCommandText(CDrawingWnd* window, UINT command, LPCTSTR text) override {
    g_textCalls.push_back({window, command, text});
  }
};
// SetCommandServices is given this object's address, so it has static lifetime and outlives the
// frame of any test that installs it.
CRecordingCommands g_recordingCommands;

std::string Caption(CWnd& wnd) {
  CString text;
  wnd.GetWindowText(text);
  return static_cast<LPCTSTR>(text);
}

class MainFrame : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // As the program does at start-up: the structural edition leaves the architectural commands off its bars.
    InstallStructureLayerServices();
    // The fixture never deletes the frame: as an MFC frame window it frees itself when
    // DestroyWindow ends its window.
    frame_ = new CMainFrame;
    ASSERT_TRUE(frame_->Create(nullptr, "orvSTATİK", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
  }
  void TearDown() override {
    // The window goes first, while the command services and the structure layer are still
    // installed; only then are the globals reset.
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    SetCommandServices(nullptr);
    RemoveStructureLayerServices();
    SetOpenProject(nullptr);
    g_textCalls.clear();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }
  CMainFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(MainFrame, EveryCommandOfTheAllCommandsToolbarHasItsPictureAndTheTemporaryBarIsGone) {
  HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCE(IDR_ALL_COMMANDS), RT_TOOLBAR);
  ASSERT_NE(info, nullptr);
  // A toolbar resource is a row of WORDs: version, button width, button height, item count, then
  // the item IDs. So the count is word 3 and item i is word 4 + i.
  const auto* words = static_cast<const WORD*>(LockResource(LoadResource(nullptr, info)));
  const int count = words[3];
  // At least, not exactly: the shared list may hold more pictures than this resource has items.
  EXPECT_GE(g_toolbarImages.GetCount(), count);
  for (int i = 0; i < count; ++i) {
    const UINT command = words[4 + i];
    // Image indexes start at 0, so a negative result means no picture. A separator, stored as ID
    // 0, gets no exception here.
    EXPECT_GE(GetCommandImage(command), 0) << command;
  }
  EXPECT_EQ(frame_->GetControlBar(IDR_ALL_COMMANDS), nullptr);
}

TEST_F(MainFrame, TheThreeMainToolbarsAreDockedWithTheirTitlesAndDestekOnTheLeft) {
  struct Case {
    UINT id;
    const char* title;
  } cases[] = {{IDR_TOOLBAR_GENERAL, "Genel"}, {IDR_TOOLBAR_DRAWING, "Çizim"}, {IDR_TOOLBAR_SUPPORT, "Destek"}};
  for (const Case& c : cases) {
    COrvToolBar* bar = frame_->GetToolbar(c.id);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->m_hWnd) << c.id;
    EXPECT_TRUE(bar->IsDocked()) << c.id;
    EXPECT_FALSE(bar->IsFloating()) << c.id;
    EXPECT_TRUE(bar->IsWindowVisible()) << c.id;
    EXPECT_EQ(Caption(*bar), c.title);
    EXPECT_EQ(bar->m_resourceId, static_cast<int>(c.id));
  }
  COrvToolBar* general = frame_->GetToolbar(IDR_TOOLBAR_GENERAL);
  COrvToolBar* support = frame_->GetToolbar(IDR_TOOLBAR_SUPPORT);
  EXPECT_EQ(general->CommandToIndex(11290), 0);  // "Yeni Proje" first
  EXPECT_TRUE(general->IsHorizontal());
  // Orientation stands in for the docking side: a vertical bar lies at the left or right edge, and
  // this check does not tell which.
  EXPECT_FALSE(support->IsHorizontal());
}

TEST_F(MainFrame, TheCommandToolbarsFloatHiddenWithTheirTitles) {
  for (UINT id : CMainFrame::kToolbarIds) {
    // Skips the main toolbars by number, so a new floating toolbar needs an ID above
    // IDR_TOOLBAR_SUPPORT to be checked here.
    if (id <= IDR_TOOLBAR_SUPPORT) continue;
    COrvToolBar* bar = frame_->GetToolbar(id);
    ASSERT_TRUE(bar->m_hWnd) << id;
    EXPECT_TRUE(bar->IsFloating()) << id;
    EXPECT_FALSE(bar->IsWindowVisible()) << id;
    // The expected title is the string resource under the toolbar's own ID. If that string is
    // missing, the buffer stays empty and a bar without a caption would pass.
    char title[64] = "";
    LoadStringA(nullptr, id, title, sizeof title);
    EXPECT_EQ(Caption(*bar), title) << id;
  }
  // One title is spelled out, because the loop compares two texts that could both be empty.
  EXPECT_EQ(Caption(*frame_->GetToolbar(15125)), "Kiriş-Panel-Bağ Kirişi");
}

TEST_F(MainFrame, ArchitectureOnlyCommandsAreLeftOutOfTheRealToolbarsButKeepTheirPictures) {
  COrvToolBar* drawing = frame_->GetToolbar(IDR_TOOLBAR_DRAWING);
  // CommandToIndex gives -1 for a command that has no button on the bar.
  EXPECT_EQ(drawing->CommandToIndex(14100), -1);              // the wall
  EXPECT_EQ(drawing->CommandToIndex(12770), -1);              // doors and windows
  EXPECT_EQ(drawing->CommandToIndex(12590), 0);               // the axis comes first
  EXPECT_GE(drawing->CommandToIndex(12820), 0);               // the column stays
  EXPECT_EQ(frame_->GetToolbar(15100)->GetButtonCount(), 0);  // the wall toolbar holds nothing else
  // Leaving a command off the bars does not touch the picture list, so the wall still has an image
  // index.
  EXPECT_GE(GetCommandImage(14100), 0);
}

TEST_F(MainFrame, ButtonsOfOneCommandShareOnePicture) {
  COrvToolBar* general = frame_->GetToolbar(IDR_TOOLBAR_GENERAL);
  COrvToolBar* drawing = frame_->GetToolbar(IDR_TOOLBAR_DRAWING);
  COrvToolbarButton* zoom = general->GetButton(general->CommandToIndex(13020));
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->m_image, GetCommandImage(13020));
  COrvToolbarButton* text = drawing->GetButton(drawing->CommandToIndex(12980));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->m_image, GetCommandImage(12980));
  // Two commands must differ, or the equalities above would also hold if every command had the
  // same index.
  EXPECT_NE(zoom->m_image, text->m_image);
}

TEST_F(MainFrame, AWindowCommandBringsThatChildWindowToTheTopOnlyWithAProjectOpen) {
  std::vector<CMDIChildWnd*> children;
  for (int i = 0; i < 3; ++i) {
    auto* child = new CMDIChildWnd;
    const std::string title = "Kat " + std::to_string(i);
    ASSERT_TRUE(child->Create(nullptr, title.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, frame_));
    children.push_back(child);
    // The test fills the list itself, and the order matters: a window command is 3000 plus the
    // index in this list, so 3000 means children[0] and 3001 children[1].
    frame_->childWindows.Append(child);
  }
  // The child created last is active, so a working command 3000 has to move the activation from
  // index 2 to index 0.
  ASSERT_EQ(frame_->MDIGetActive(), children[2]);
  frame_->SendMessage(WM_COMMAND, 3000, 0);
  EXPECT_EQ(frame_->MDIGetActive(), children[2]) << "no project open";

  CProject project;
  SetOpenProject(&project);
  frame_->SendMessage(WM_COMMAND, 3000, 0);
  EXPECT_EQ(frame_->MDIGetActive(), children[0]);
  frame_->SendMessage(WM_COMMAND, 3001, 0);
  EXPECT_EQ(frame_->MDIGetActive(), children[1]);
  // Index 7 in a list of three: the command is ignored and children[1] stays active.
  frame_->SendMessage(WM_COMMAND, 3007, 0);  // beyond the list
  EXPECT_EQ(frame_->MDIGetActive(), children[1]);
  // These windows were appended by hand, so they are taken out by hand before TearDown destroys
  // the frame and its children.
  frame_->childWindows.RemoveAll();
}

TEST_F(MainFrame, AFieldsTextReachesTheCommandOnlyWithAnActiveDrawingWindow) {
  SetCommandServices(&g_recordingCommands);
  // No drawing window is active yet, so the frame drops the text and the services are not called
  // at all.
  frame_->SendCommandText(17061, "0.25");
  EXPECT_TRUE(g_textCalls.empty());
  CDrawingWnd window(nullptr, 1004, "2D");
  frame_->activeDrawingWindow = &window;
  frame_->SendCommandText(17061, "0.25");
  ASSERT_EQ(g_textCalls.size(), 1u);
  EXPECT_EQ(g_textCalls[0].window, &window);
  EXPECT_EQ(g_textCalls[0].command, 17061u);
  EXPECT_EQ(g_textCalls[0].text, "0.25");
  // The frame holds a plain pointer to a local object, so it must be cleared before the window
  // goes out of scope and TearDown destroys the frame.
  frame_->activeDrawingWindow = nullptr;
}
