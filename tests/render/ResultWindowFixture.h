// The program's application and main frame with the render layer's services, for tests that draw into result
// windows; the render settings start at a small picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "render/Light.h"
#include "model/ObjectSettings.h"
#include "platform/testing/Golden.h"
#include "render/RenderFrame.h"
#include "render/RenderLayerServices.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "tests/shell/AppFixture.h"

namespace orv::testing {

// A 40 x 40 cm column at the point, placed as the column command leaves it.
inline void AddSquareColumn(CDrawingWnd* plan, Point2D at) {
  auto* column = new CColumn(plan);
  column->AddNodePoints(3);
  column->m_xLength = 0.4;
  column->m_yLength = 0.4;
  column->m_deltaX = 0.2;
  column->m_deltaY = 0.2;
  column->AssignHandle();
  column->m_anchor = at;
  column->m_origin = at;
  column->ConnectNodes();
  plan->GetObjectTable()->Add(column);
  column->FollowNodes();
  column->RebuildGeometry();
}

// A camera of the plan at the position, looking along the plan angle (degrees), with its number.
inline CLight* AddCamera(CDrawingWnd* plan, const Point3D& position, double planAngle, int32_t number) {
  auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
  camera->m_position = position;
  camera->m_planAngle = planAngle;
  camera->m_number = number;
  camera->AssignHandle();
  plan->GetObjectTable()->Add(camera);
  camera->RecomputeExtent();
  return camera;
}

class ResultWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    InstallRenderLayerServices();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    DismissSplash();
    CRenderSettings& s = g_objectSettings->m_render;
    s.m_imageWidth = 200;
    s.m_imageHeight = 150;
  }
  void TearDown() override {
    if (app_) {
      if (CMainFrame* frame = app_->mainFrame) {
        for (int32_t i = 0; i < frame->renderWindows.GetCount(); ++i)
          if (auto* w = dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame->renderWindows.GetAt(i))))
            w->m_askToSave = 0;
        if (::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
      }
      delete app_;
    }
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    RemoveRenderLayerServices();
    AppTest::TearDown();
  }

  // The picture the window keeps, as COLORREFs, top row first.
  static std::vector<COLORREF> Picture(CRenderFrame* window) {
    std::vector<COLORREF> pixels;
    HDC client = ::GetDC(window->m_hWnd);
    HDC memory = ::CreateCompatibleDC(client);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    for (int32_t y = 0; y < window->m_bitmapHeight; ++y)
      for (int32_t x = 0; x < window->m_bitmapWidth; ++x) pixels.push_back(::GetPixel(memory, x, y) & 0xFFFFFF);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(window->m_hWnd, client);
    return pixels;
  }

  // Compares the window's picture with a golden image.
  static ::testing::AssertionResult PictureMatches(CRenderFrame* window, const std::string& name) {
    HDC client = ::GetDC(window->m_hWnd);
    HDC memory = ::CreateCompatibleDC(client);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    ::testing::AssertionResult result = MatchesGolden(memory, name);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(window->m_hWnd, client);
    return result;
  }

  COrvApp* app_ = nullptr;
};

}  // namespace orv::testing
