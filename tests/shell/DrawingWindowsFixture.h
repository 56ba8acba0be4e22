// What the tests of the drawing windows as MDI children share: the main frame as the application's main window, a
// new project open with its base storey, and the drawing windows registered with the model.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "tests/model/ProjectGlobals.h"

namespace orv::testing {

class DrawingWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    MakeProjectGlobals();
    frame_ = new CMainFrame;
    ASSERT_TRUE(frame_->Create(nullptr, "orvSTATİK", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
    app_.m_pMainWnd = frame_;
    // The coordinate box floats over the frame's middle; out of the way, the mouse reaches the windows under it.
    frame_->ShowControlBar(frame_->GetCoordBox(), FALSE, FALSE);
    project_ = std::make_unique<CProject>();
    project_->InitNew("Deneme");
    SetOpenProject(project_.get());
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    project_.reset();  // the windows go with their storeys and the project
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    app_.m_pMainWnd = nullptr;
    DropProjectGlobals();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  CDrawingWnd* Plan(int32_t storey = 0) const { return project_->GetStory(storey)->GetWindow(); }
  // A storey added on top of the others, its plan not yet open.
  CDrawingWnd* AddStorey(LPCSTR name) {
    CStory* story = project_->InsertStory(0, true);
    story->SetName(name);
    story->GetWindow()->SetTitle(name);
    return story->GetWindow();
  }
  CDrawingWnd* ActiveMdiChild() const { return dynamic_cast<CDrawingWnd*>(frame_->MDIGetActive()); }

  CWinApp app_{"orvSTATİK"};
  CMainFrame* frame_ = nullptr;
  std::unique_ptr<CProject> project_;
};

}  // namespace orv::testing
