// The command "DEFPATH": steers a temporary camera through the plan with a live rendered view from it and records
// its key positions into a new camera path.
#include "commands/DefPathCommand.h"

#include <cmath>

#include "commands/CameraSteering.h"
#include "commands/ControlChars.h"
#include "commands/RenderServices.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/CameraView.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Story.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

constexpr UINT kFinishCommand = 13360;  // "Yapılan işi bitirir.\nTamam"
constexpr int32_t kDefPathCommandBasePointCursor = 24100;
// Where the temporary camera starts: in front of the plan's usual origin, at eye height, facing +y.
constexpr Point2D kStart = {10, -5};
constexpr double kStartHeight = 1.8;
constexpr double kStartPlanAngle = 90;

}  // namespace

int32_t SteeringFactor(UINT repeat) { return repeat <= 5 ? 1 : repeat <= 10 ? 2 : 3; }

CDefPathCommand::CDefPathCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_polarInput = 1;
  m_nodeSnap = 1;
  m_cursorId = kDefPathCommandBasePointCursor;
}

CDefPathCommand::~CDefPathCommand() {
  delete m_path;
  DropCamera();
}

void CDefPathCommand::Start() {
  if (!m_window) return;
  m_path = CreateNewObject(KIND_CAMPATH, m_window);
  m_camera = RenderServices().CreateCamera(m_window);
  // Without the 3D view there is nothing to steer and nothing to record.
  if (!m_path || !m_camera) {
    m_finished = 1;
    return;
  }
  m_camera->SetLightPosition(Point3D{kStart.x, kStart.y, kStartHeight}, 0, 0);
  m_camera->SetPlanAngle(kStartPlanAngle);
  m_window->ShowPromptId(IDS_PROMPT_DEFPATH_POINTS);

  // The view is rendered from the camera: the render settings' eye and view angles (about the y, x and z axes, the
  // record's first six values) stand at the camera for the scene's making, and are given back afterwards.
  if (g_objectSettings) {
    CRenderSettings& render = g_objectSettings->m_render;
    const CRenderSettings kept = render;
    const CStory* story = m_window->GetOwnerStory();
    render.m_cameraX = kStart.x;
    render.m_cameraY = kStart.y;
    render.m_cameraZ = (story ? story->m_elevation : 0) + kStartHeight;
    render.m_angleAboutY = 0;
    render.m_angleAboutX = 0;
    render.m_angleAboutZ = kStartPlanAngle - 90;
    char title[SHORT_STRING_SIZE];
    LoadStringTo(IDS_DEFPATH_VIEW_TITLE, title);
    // The window follows the camera, which forgets it when the person closes it: the command asks the camera.
    RenderServices().RaytraceForCamera(m_window, m_camera, title);
    render = kept;
  }

  m_firstPoint = kStart;
  m_secondPoint = kStart;
  m_pointCount = 1;
  ShowFeedback(true);
}

void CDefPathCommand::ShowFeedback(bool on) {
  if (on == !m_feedbackHidden) return;
  DrawFeedback();
  m_feedbackHidden = on ? 0 : 1;
}

void CDefPathCommand::DrawFeedback() {
  CameraState state{};
  if (!m_window || m_pointCount < 1 || !ReadCameraState(m_camera, state)) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(R2_NOT);
  // An arrow along the camera's heading, shorter the more it looks up or down.
  const double heading = state.planAngle * DEG_TO_RAD;
  const double lean = std::cos(state.tilt * DEG_TO_RAD);
  const double length = 0.15 + 0.6 * lean;
  const Point2D p = {state.position.x, state.position.y};
  const Point2D tip = {p.x + length * std::cos(heading), p.y + length * std::sin(heading)};
  device->Line(p.x, p.y, tip.x, tip.y);
  for (double turn : {150.0, 210.0}) {
    const double a = heading + turn * DEG_TO_RAD;
    device->Line(tip.x, tip.y, tip.x + 0.2 * lean * std::cos(a), tip.y + 0.2 * lean * std::sin(a));
  }
  device->SetDrawMode(kept);
  m_window->EndDraw();
}

void CDefPathCommand::TrackPoint() {
  if (!m_camera) return;
  ShowFeedback(false);
  m_camera->Move(m_currentPoint.x - m_secondPoint.x, m_currentPoint.y - m_secondPoint.y, 1);
  m_secondPoint = m_currentPoint;
  RenderCameraView(m_camera->GetRenderWindow(), false);
  ShowFeedback(true);
}

void CDefPathCommand::OnNextPoint() {
  CameraState state{};
  if (!m_path || !ReadCameraState(m_camera, state)) return;
  m_secondPoint = m_currentPoint;
  m_path->AddKeyframe(state.position.x, state.position.y, state.position.z, state.tilt, state.planAngle, state.roll);
  m_keyPoints.push_back(m_currentPoint);
  if (CGraphicsDevice* device = m_window->GetDevice()) device->SetPen(1, 0, 1);
  m_window->DrawMarker(m_currentPoint.x, m_currentPoint.y);
  ++m_pointCount;
}

void CDefPathCommand::OnChar(UINT character) {
  if (character == VK_ESCAPE || character == CHAR_CTRL_C) {
    CCommand::OnChar(character);
    return;
  }
  // Until the path can be finished every other key is ignored; the finished command hands them to the base.
  if (m_finished) {
    CCommand::OnChar(character);
    return;
  }
  if (character == VK_RETURN && CanFinish()) FinishPath();
}

void CDefPathCommand::OnCommandInput(UINT command, LPCSTR text) {
  if (command != kFinishCommand) {
    CCommand::OnCommandInput(command, text);
    return;
  }
  if (!m_finished && CanFinish()) FinishPath();
}

bool CDefPathCommand::OnKeyDown(UINT key, UINT repeat, UINT) {
  CameraState state{};
  if (m_finished || !ReadCameraState(m_camera, state)) return false;
  const int32_t k = SteeringFactor(repeat);
  if (!SteerCamera(state, key, 2.0 * k, 0.2 * k)) return false;
  ShowFeedback(false);
  WriteCameraState(m_camera, state);
  ShowFeedback(true);
  RenderCameraView(m_camera->GetRenderWindow(), false);
  return true;
}

void CDefPathCommand::FinishPath() {
  ShowFeedback(false);
  DropCamera();
  CDrawObject* path = m_path;
  m_path = nullptr;
  m_finished = 1;
  path->AssignHandle();
  m_window->GetObjectTable()->Add(path);
  int32_t count = 5 * static_cast<int32_t>(m_keyPoints.size());
  std::vector<Point3D> points;
  path->SamplePath(count, points);
  path->SetPathPoints(points);
  path->RebuildGeometry();
  path->UpdateFromLinks();
  path->FinishGeometry();
  path->RecomputeExtent();
  m_window->BeginDraw();
  path->Render(false);
  m_window->EndDraw();
}

void CDefPathCommand::Cancel() {
  ShowFeedback(false);
  if (m_window && !m_keyPoints.empty()) {
    if (CGraphicsDevice* device = m_window->GetDevice()) device->SetPen(m_window->GetBackgroundColor(), 0, 1);
    for (const Point2D& point : m_keyPoints) m_window->DrawMarker(point.x, point.y);
  }
  m_keyPoints.clear();
  delete m_path;
  m_path = nullptr;
  DropCamera();
  m_pointCount = 0;
  m_finished = 1;
}

void CDefPathCommand::DropCamera() {
  if (CCameraView* view = m_camera ? m_camera->GetRenderWindow() : nullptr) view->Close();
  delete m_camera;
  m_camera = nullptr;
}
