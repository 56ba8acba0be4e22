// The light source command: point, directed and spot lights and cameras placed in a storey plan and aimed.
#include "placement/LightSourceCommand.h"

#include "commands/ControlChars.h"
#include "commands/RenderServices.h"
#include "commands/TransformSteps.h"
#include "foundation/Angles.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"

namespace {

constexpr int32_t kLightCursor = 24100;
constexpr int32_t kLightToolbar = 15118;
constexpr int32_t kPointLightCommandId = 13480;
constexpr int32_t kCameraCommandId = 13510;
constexpr int32_t kPointLight = 1;
constexpr int32_t kDirectedLight = 2;
constexpr int32_t kSpotLight = 3;
constexpr int32_t kCamera = 4;

}  // namespace

CLightSourceCommand::CLightSourceCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_layerKind = KIND_LS;
  m_cursorId = kLightCursor;
  m_ownToolbarId = kLightToolbar;
  m_polarInput = 1;
  m_nodeSnap = 1;
  m_objectSnap = 1;
}

// The start

void CLightSourceCommand::Start() {
  TakeNameWords();
  DropObjectInHand();
  m_finished = 0;
  m_feedbackHidden = 1;
  // The click places the object where it is, not on a node.
  m_nodeSnap = 0;
  m_orthoAllowed = 1;
  m_aim = 0;
  if (m_word1 == "SETTINGS") {
    RenderServices().RunLightSettings(m_window, kPointLight);
    RepeatAs(kPointLightCommandId);
    m_word1 = "POINT";
  } else if (m_word1 == "CSET") {
    RenderServices().RunLightSettings(m_window, kCamera);
    RepeatAs(kCameraCommandId);
    m_word1 = "CAMERA";
  }
  UINT prompt = IDS_PROMPT_LIGHT_POSITION;
  if (m_word1 == "POINT") {
    m_subtype = kPointLight;
  } else if (m_word1 == "DIRECTED") {
    m_subtype = kDirectedLight;
  } else if (m_word1 == "CONE") {
    m_subtype = kSpotLight;
  } else if (m_word1 == "CAMERA") {
    m_subtype = kCamera;
    prompt = IDS_PROMPT_CAMERA_POSITION;
  }
  if (m_window) m_window->ShowPromptId(prompt);
  // Without the 3D view there are no lights: the command ends and the plan stays as it was.
  m_inHand = m_window ? RenderServices().CreateLight(m_window, m_subtype) : nullptr;
  if (!m_inHand) {
    m_finished = 1;
    return;
  }
  m_inHand->AssignHandle();
}

// The clicks

void CLightSourceCommand::PlaceAt(const Point2D& point) {
  Point3D position{};
  double upwardLook = 0, lean = 0;
  m_inHand->GetLightPosition(position, upwardLook, lean);
  position.x = point.x;
  position.y = point.y;
  // The node point stands where the object does, so that moves, mirrors and scales carry both alike.
  m_inHand->SetNodeXY(0, point.x, point.y);
  m_inHand->SetLightPosition(position, upwardLook, lean);
}

void CLightSourceCommand::OnFirstPoint() {
  if (!m_window || !m_inHand) return;
  PlaceAt(m_currentPoint);
  m_pointCount = 1;
  m_feedbackHidden = 1;
  // A point light shines all round: it has no direction to be given.
  if (m_subtype == kPointLight) {
    m_pointCount = 2;
    OnNextPoint();
    return;
  }
  // The object turns after the cursor from here on, so that the click that ends it is the point it looks at, as a
  // person placing a camera expects; Enter holds the direction it has and lets the cursor go.
  m_aim = 1;
  ShowPreview();
  m_window->ShowPromptId(m_subtype == kCamera ? IDS_PROMPT_CAMERA_FINISH : IDS_PROMPT_LIGHT_FINISH);
}

void CLightSourceCommand::AimAt(const Point2D& point) {
  Point3D position{};
  double upwardLook = 0, lean = 0;
  m_inHand->GetLightPosition(position, upwardLook, lean);
  // A click on the object itself gives no direction: it keeps the one it has.
  if (point.x == position.x && point.y == position.y) return;
  m_inHand->SetPlanAngle(LineAngle(position.x, position.y, point.x, point.y));
}

void CLightSourceCommand::TrackPoint() {
  if (!m_window || !m_inHand || m_pointCount != 1 || !m_aim) return;
  HidePreview();
  AimAt(m_currentPoint);
  ShowPreview();
}

void CLightSourceCommand::OnNextPoint() {
  if (!m_window || !m_inHand) return;
  if (m_pointCount != 2) {
    m_pointCount = 2;
    HidePreview();
    if (m_aim) AimAt(m_currentPoint);
    OnNextPoint();
    return;
  }
  CDrawObject* object = m_inHand;
  RebuildObject(object);
  m_window->BeginDraw();
  object->Draw();
  m_window->EndDraw();
  // The next light or camera takes the next number.
  if (g_objectSettings) {
    CLightSettings& record = m_subtype == kCamera ? g_objectSettings->m_light2 : g_objectSettings->m_light1;
    ++record.m_number;
  }
  AddToWindow();
  FinishAdding();
}

// Keys and cancel

void CLightSourceCommand::OnChar(UINT character) {
  if (character == CHAR_CTRL_C || character == VK_ESCAPE) {
    Cancel();
    m_finished = 1;
    return;
  }
  if (character == VK_RETURN) {
    if (m_inHand) m_aim = m_aim ? 0 : 1;
    return;
  }
  CCommand::OnChar(character);
}

void CLightSourceCommand::Cancel() { DropObjectInHand(); }
