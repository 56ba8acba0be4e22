// The fixture of the toolbar tests: a fresh window system, the tests' own resources, the edition test of the
// structural edition and a frame that records the commands and prompts its bars send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolbarResources.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "structure/ArchitectureOnlyCommands.h"
#include "ui/CommandBarMaps.h"
#include "ui/CommandBarServices.h"
#include "ui/OrvToolBar.h"

extern const ResourceModule g_toolbarTestResources;

// A frame that handles the test commands, keeps ID_TB_LOCKED disabled and notes every command and prompt.
class CToolbarFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  std::vector<UINT> prompts;

 protected:
  afx_msg void OnTestCommand(UINT id) { commands.push_back(id); }
  afx_msg void OnUpdateLocked(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM) {
    prompts.push_back(static_cast<UINT>(wParam));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// The command bars' services as the toolbar tests want them: the architectural commands left out, as the program
// leaves them out, and the shortcut texts of `shortcuts` when a test sets it.
class CToolbarTestServices : public CCommandBarServices {
 public:
  BOOL IsCommandLeftOut(UINT command) override { return IsArchitectureOnlyCommand(command); }
  BOOL CommandShortcutText(UINT command, char* buffer, int size) override {
    if (!shortcuts) return CCommandBarServices::CommandShortcutText(command, buffer, size);
    return shortcuts(command, buffer, size);
  }
  BOOL (*shortcuts)(UINT command, char* buffer, int size) = nullptr;
};

class ToolbarTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    orv::platform::ResetMenus();
    AfxSetResourceHandle(RegisterResourceModule(&g_toolbarTestResources));
    g_commandImages.RemoveAll();
    SetCommandBarServices(&services_);
  }
  void TearDown() override {
    // A test that stopped early still closes its frames.
    for (HWND frame : frames_)
      if (::IsWindow(frame)) ::DestroyWindow(frame);
    SetCommandBarServices(nullptr);
    g_commandImages.RemoveAll();
    AfxDeleteTempMaps();
    AfxSetResourceHandle(nullptr);
    orv::platform::ResetMenus();
    WindowTest::TearDown();
  }

  // A shown frame of 400 x 300 with docking on every side.
  CToolbarFrame* MakeFrame() {
    auto* frame = new CToolbarFrame;
    if (!frame->Create(nullptr, "Araç Çubuğu", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300))) return nullptr;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->ShowWindow(SW_SHOW);
    frames_.push_back(frame->m_hWnd);
    return frame;
  }

  // Registers every command's image, as the main frame does with its all-commands toolbar before the real ones.
  static bool RegisterImages() {
    COrvToolBar all;
    return all.LoadToolBar(IDR_TEST_TOOLBAR, FALSE);
  }

  // The bar docked along the frame's top, loaded from the test toolbar.
  static bool MakeBar(CToolbarFrame* frame, COrvToolBar& bar, BOOL sharedImages) {
    if (sharedImages && !RegisterImages()) return false;
    if (!bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC, 0xE810))
      return false;
    if (!bar.LoadToolBar(IDR_TEST_TOOLBAR, sharedImages)) return false;
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    frame->RecalcLayout();
    orv::testing::PumpUntilIdle();
    return true;
  }

  std::vector<HWND> frames_;
  CToolbarTestServices services_;

  // The middle of a button, in the bar's client co-ordinates.
  static POINT Centre(const COrvToolBar& bar, int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};
