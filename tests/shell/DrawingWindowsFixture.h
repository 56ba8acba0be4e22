// What the tests of the drawing windows as MDI children share: the main frame as the application's main window, a
// new project open with its base storey, and the drawing windows registered with the model.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/Project.h"
#include "model/Storey.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "tests/model/ObjectTestWindow.h"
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

  // A test object of the kind with the points given, on the layer, in the draw pass.
  static CTestObject* AddLines(CDrawingWnd* window, int32_t kind, std::initializer_list<Point2D> points, int32_t layer,
                               int32_t pass) {
    auto* object = new CTestObject(window, kind, static_cast<int32_t>(points.size()));
    int32_t i = 0;
    Box2D box = {1e300, 1e300, -1e300, -1e300};
    for (const Point2D& p : points) {
      object->SetNodeXY(i++, p.x, p.y);
      box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
    }
    object->AssignHandle();
    object->m_extents = box;
    object->m_layer = layer;
    object->m_drawPass = pass;
    window->GetObjectTable()->Add(object);
    return object;
  }

  CWinApp app_{"orvSTATİK"};
  CMainFrame* frame_ = nullptr;
  std::unique_ptr<CProject> project_;
};

}  // namespace orv::testing
