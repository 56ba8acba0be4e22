// Stand-ins for the 3D view's cameras, camera paths and render windows, with the least the camera commands drive:
// a camera with its subtype, position, angles and render window; a path with its key frames and smooth points; a
// render window and a scene that only count their calls. Registered for a test's duration, with the camera
// commands, which the factory knows only once the 3D view comes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/CameraPathSampling.h"
#include "commands/DefPathCommand.h"
#include "commands/MoveCamCommand.h"
#include "commands/RenderServices.h"
#include "model/CameraView.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "shell/DrawingWnd.h"
#include "tests/commands/CommandsFixture.h"

namespace orv::testing {

inline int g_camerasAlive = 0;

class CTestCamera;

// A render window following a camera; it counts its renderings.
class CTestCameraView : public CCameraView {
 public:
  void RenderScene(bool free) override { ++(free ? freedRenders : keptRenders); }
  void Close() override;

  CTestCamera* camera = nullptr;
  int freedRenders = 0;
  int keptRenders = 0;
  bool closed = false;
};

// A light or camera: its node point stays at its position, and it draws a 0.4 m square about it.
class CTestCamera : public CDrawObject {
 public:
  CTestCamera(CDrawingWndModel* window, int32_t subtype) : CDrawObject(window, 1), subtype(subtype) {
    SetKind(KIND_LS);
    m_layer = 0;
    ++g_camerasAlive;
  }
  ~CTestCamera() override {
    if (view) view->camera = nullptr;
    --g_camerasAlive;
  }
  CDrawObject* Clone() const override {
    auto* copy = new CTestCamera(m_window, subtype);
    CopyBaseTo(copy);
    copy->position = position;
    copy->tilt = tilt;
    copy->roll = roll;
    return copy;
  }
  void Draw() override { DrawPreview(); }
  void DrawPreview() override {
    CGraphicsDevice* device = m_window->GetDevice();
    const double x = position.x, y = position.y;
    device->Line(x - 0.2, y - 0.2, x + 0.2, y - 0.2);
    device->Line(x + 0.2, y - 0.2, x + 0.2, y + 0.2);
    device->Line(x + 0.2, y + 0.2, x - 0.2, y + 0.2);
    device->Line(x - 0.2, y + 0.2, x - 0.2, y - 0.2);
  }
  void Move(double dx, double dy, int32_t flag) override {
    CDrawObject::Move(dx, dy, flag);
    position.x += dx;
    position.y += dy;
    RecomputeExtent();
  }
  int32_t GetSubtype() const override { return subtype; }
  bool GetLightPosition(Point3D& p, double& t, double& r) const override {
    p = position;
    t = tilt;
    r = roll;
    return true;
  }
  bool SetLightPosition(const Point3D& p, double t, double r) override {
    position = p;
    tilt = t;
    roll = r;
    SetNodeXY(0, p.x, p.y);
    RecomputeExtent();
    return true;
  }
  CCameraView* GetRenderWindow() const override { return view; }
  bool SetRenderWindow(CCameraView* window) override {
    view = static_cast<CTestCameraView*>(window);
    return true;
  }
  bool ExchangeCameraView(Point3D& eye, double& a, double& b) override {
    std::swap(eye, position);
    std::swap(a, roll);
    std::swap(b, tilt);
    SetNodeXY(0, position.x, position.y);
    RecomputeExtent();
    return true;
  }

  int32_t subtype;
  Point3D position = {0, 0, 0};
  double tilt = 0;
  double roll = 0;
  CTestCameraView* view = nullptr;
};

inline void CTestCameraView::Close() {
  closed = true;
  if (camera) camera->view = nullptr;
  camera = nullptr;
}

// A camera path keeping its key frames and the smooth points sampled through them.
class CTestCameraPath : public CDrawObject {
 public:
  explicit CTestCameraPath(CDrawingWndModel* window) : CDrawObject(window, 1) { SetKind(KIND_CAMPATH); }
  CDrawObject* Clone() const override {
    auto* copy = new CTestCameraPath(m_window);
    CopyBaseTo(copy);
    copy->keyframes = keyframes;
    copy->smooth = smooth;
    return copy;
  }
  bool AddKeyframe(double x, double y, double z, double upwardLook, double direction, double lean) override {
    keyframes.push_back(CameraKeyframe{upwardLook, lean, direction, x, y, z});
    return true;
  }
  void SamplePath(int32_t& count, std::vector<Point3D>& points) const override {
    points = SampleKeyframePath(keyframes, count);
  }
  bool SetPathPoints(const std::vector<Point3D>& points) override {
    smooth = points;
    return true;
  }

  std::vector<CameraKeyframe> keyframes;
  std::vector<Point3D> smooth;
};

// The 3D view as the camera commands see it: cameras are stand-ins, and a raytrace makes a counting window tied to
// the camera, noting the title and the render settings' eye and angles it was given.
class CTestRenderServices : public CRenderServices {
 public:
  CTestRenderServices() {
    SetRenderServices(this);
    RegisterObjectMaker(KIND_CAMPATH,
                        [](CDrawingWndModel* w, int32_t) -> CDrawObject* { return new CTestCameraPath(w); });
  }
  ~CTestRenderServices() override {
    SetRenderServices(nullptr);
    ClearObjectMakers();
  }
  CTestRenderServices(const CTestRenderServices&) = delete;
  CTestRenderServices& operator=(const CTestRenderServices&) = delete;

  CDrawObject* CreateCamera(CDrawingWnd* window) override {
    ++camerasMade;
    return new CTestCamera(window, 4);
  }
  CCameraView* RaytraceForCamera(CDrawingWnd*, CDrawObject* camera, LPCSTR text) override {
    ++scenes;
    ++raytraces;
    title = text ? text : "";
    const CRenderSettings& render = g_objectSettings->m_render;
    view = {render.m_cameraX,     render.m_cameraY,     render.m_cameraZ,
            render.m_angleAboutY, render.m_angleAboutX, render.m_angleAboutZ};
    views.push_back(std::make_unique<CTestCameraView>());
    CTestCameraView* window = views.back().get();
    window->camera = static_cast<CTestCamera*>(camera);
    camera->SetRenderWindow(window);
    return window;
  }

  int camerasMade = 0;
  int scenes = 0;
  int raytraces = 0;
  std::string title;
  std::vector<double> view;
  std::vector<std::unique_ptr<CTestCameraView>> views;
};

// The camera commands registered with the stand-ins, on a plan with plain input.
class CameraCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterCommandClass("CDefPathCommand", MakeCommand<CDefPathCommand>);
    RegisterCommandClass("CMoveCamCommand", MakeCommand<CMoveCamCommand>);
    UsePlainInput();
  }
  void TearDown() override {
    UnregisterCommandClass("CMoveCamCommand");
    UnregisterCommandClass("CDefPathCommand");
    CommandsTest::TearDown();
  }
  void KeyDown(UINT key, UINT repeat = 1) {
    plan_->SendMessage(WM_KEYDOWN, key, repeat);
    PumpUntilIdle();
  }

  CTestRenderServices services_;
};

}  // namespace orv::testing
