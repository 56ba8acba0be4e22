// A light source or a camera in a storey plan: point, directed and spot lights shine in the render scene; a camera
// gives a render window its view.
#include "render/Light.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "foundation/Angles.h"
#include "foundation/ColourPalette.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/CameraView.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"
#include "render/RenderFrame.h"
#include "resources/render.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// The vector (u, v) turned by the angle in degrees.
Point2D Turn(double u, double v, double degrees) {
  // Positive angles turn from x towards y: (1, 0) turned by 90 degrees becomes (0, 1).
  const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
  return {u * c - v * s, u * s + v * c};
}

// The tolerance is taken from the second value.
bool Near(double a, double b) { return std::fabs(a - b) <= tol(b); }

}  // namespace

// Construction

CLight::CLight(CDrawingWndModel* window, int32_t subtype) : CDrawObject(window, 1), m_subtype(subtype) {
  SetKind(KIND_LS);
  m_drawPass = 2;
  // The angle is zeroed before the defaults are loaded, because LoadDefaults sets it for directed
  // lights, spots and cameras but not for point lights.
  m_planAngle = 0;
  LoadDefaults();
  // The range test relies on the point, directed and spot subtypes being consecutive;
  // BuildRenderFaces relies on the same.
  if (subtype >= LIGHT_SUBTYPE_POINT && subtype <= LIGHT_SUBTYPE_SPOT) {
    char name[RES_STRING_SIZE];
    SetEntityId(CopyResString(name, sizeof name, IDS_LIGHT_NAME));
  } else if (subtype == LIGHT_SUBTYPE_CAMERA) {
    char name[RES_STRING_SIZE];
    SetEntityId(CopyResString(name, sizeof name, IDS_CAMERA_NAME));
  }
}

CLight::CLight(CDrawingWndModel* window, CBinaryFile& stream) : CDrawObject(window, 0) {
  SetKind(KIND_LS);
  if (!ReadBase(stream)) return;
  // The fields are read into locals and assigned together at the end, so a stream that breaks off
  // midway leaves no half-read light. The order and widths must match Write exactly.
  int32_t subtype = 0, lightColor = 0, drawingColor = 0, number = 0, textColor = 0;
  Point3D position{};
  double intensity = 0, upward = 0, attenuation = 0, cone = 0, lean = 0;
  BYTE activeByDay = 0;
  if (!stream.ReadInt(&subtype) || !stream.ReadDouble(&position.x) || !stream.ReadDouble(&position.y) ||
      !stream.ReadDouble(&position.z) || !stream.ReadInt(&lightColor) || !stream.ReadDouble(&intensity) ||
      !stream.ReadDouble(&upward) || !stream.ReadDouble(&attenuation) || !stream.ReadDouble(&cone) ||
      !stream.ReadInt(&drawingColor) || !stream.ReadByte(&activeByDay) || !stream.ReadInt(&number) ||
      !stream.ReadDouble(&lean) || !stream.ReadInt(&textColor))
    return;
  m_subtype = subtype;
  m_position = position;
  m_lightColor = lightColor;
  m_intensity = intensity;
  m_upwardLookAngle = upward;
  m_attenuation = attenuation;
  m_coneOpening = cone;
  m_drawingColor = drawingColor;
  m_activeByDay = activeByDay;
  m_number = number;
  m_leanAngle = lean;
  m_textColor = textColor;
}

// A render frame may still point at this camera; cutting the link first keeps it from holding a
// pointer to a destroyed object.
CLight::~CLight() { CutRenderWindow(); }

CDrawObject* CLight::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  return new CLight(window, stream);
}

// The number passed in is ignored: the maker starts with a point light.
CDrawObject* CLight::Make(CDrawingWndModel* window, int32_t) { return new CLight(window, LIGHT_SUBTYPE_POINT); }

void CLight::Register() {
  RegisterObjectReader(KIND_LS, Read);
  RegisterObjectMaker(KIND_LS, Make);
}

void CLight::Unregister() {
  RegisterObjectReader(KIND_LS, nullptr);
  RegisterObjectMaker(KIND_LS, nullptr);
}

// Cameras have their own record, while the three kinds of light share one, so a direction stored
// from a directed light also becomes the default for spots. The global settings must exist; both
// callers check that.
CLightSettings& CLight::SettingsOf(int32_t subtype) {
  return subtype == LIGHT_SUBTYPE_CAMERA ? g_objectSettings->m_light2 : g_objectSettings->m_light1;
}

CDrawObject* CLight::Clone() const {
  // The constructor fills the copy with defaults and names, which the lines below then overwrite.
  // A new stored field has to be added here as well as to the reading constructor and Write.
  auto* copy = new CLight(m_window, m_subtype);
  CopyBaseTo(copy);
  copy->m_subtype = m_subtype;
  copy->m_upwardLookAngle = m_upwardLookAngle;
  copy->m_position = m_position;
  copy->m_number = m_number;
  copy->m_leanAngle = m_leanAngle;
  copy->m_lightColor = m_lightColor;
  copy->m_intensity = m_intensity;
  copy->m_attenuation = m_attenuation;
  copy->m_coneOpening = m_coneOpening;
  copy->m_drawingColor = m_drawingColor;
  copy->m_activeByDay = m_activeByDay;
  copy->m_textColor = m_textColor;
  // The copy is nobody's camera: the render window keeps following the original.
  copy->m_renderWindow = nullptr;
  return copy;
}

// The render window

void CLight::CutRenderWindow() {
  if (!m_renderWindow) return;
  // The frame's pointer is cleared only if it still names this camera, since another one may have
  // taken its place. As the own pointer is then null, a second call does nothing, and Detach
  // followed by destruction works.
  if (auto* frame = dynamic_cast<CRenderFrame*>(m_renderWindow); frame && frame->m_camera == this)
    frame->m_camera = nullptr;
  m_renderWindow = nullptr;
}

void CLight::Detach() { CutRenderWindow(); }

bool CLight::SetRenderWindow(CCameraView* window) {
  // This sets one side of the link; the frame's m_camera is left alone here.
  m_renderWindow = window;
  return true;
}

void CLight::RebuildGeometry() {
  if (m_subtype != LIGHT_SUBTYPE_CAMERA) return;
  // The scene the window keeps was built before the change; its next rendering builds a new one.
  if (auto* frame = dynamic_cast<CRenderFrame*>(m_renderWindow); frame && frame->m_scene) {
    delete frame->m_scene;
    // The frame holds the scene by a plain pointer, so it must be null after the deletion; the
    // test above then also makes repeated rebuilds harmless.
    frame->m_scene = nullptr;
  }
}

// Defaults

void CLight::StoreDefaults() {
  if (!g_objectSettings) return;
  // Of the position only the height is stored, since the plan location differs from light to
  // light. LoadDefaults mirrors this method group by group, so the two must change together.
  CLightSettings& record = SettingsOf(m_subtype);
  record.m_intensity = m_intensity;
  record.m_height = m_position.z;
  record.m_number = m_number;
  record.m_lightColor = m_lightColor;
  record.m_activeByDay = m_activeByDay;
  record.m_drawingColor = m_drawingColor;
  record.m_textColor = m_textColor;
  // A point light skips this group, so it does not disturb the shared record: a direction of 45
  // stored from a spot is still 45 after a point light stores its defaults.
  if (m_subtype == LIGHT_SUBTYPE_DIRECTED || m_subtype == LIGHT_SUBTYPE_SPOT) {
    record.m_direction = m_planAngle;
    record.m_upwardLookAngle = m_upwardLookAngle;
    record.m_attenuation = m_attenuation;
  }
  if (m_subtype == LIGHT_SUBTYPE_SPOT) record.m_coneOpening = m_coneOpening;
  if (m_subtype == LIGHT_SUBTYPE_CAMERA) {
    record.m_upwardLookAngle = m_upwardLookAngle;
    record.m_leanAngle = m_leanAngle;
    record.m_direction = m_planAngle;
  }
}

void CLight::LoadDefaults() {
  if (!g_objectSettings) return;
  const CLightSettings& record = SettingsOf(m_subtype);
  m_intensity = record.m_intensity;
  // x and y are not touched; placing the light in plan is left to the caller.
  m_position.z = record.m_height;
  m_number = record.m_number;
  m_lightColor = record.m_lightColor;
  m_activeByDay = record.m_activeByDay;
  m_drawingColor = record.m_drawingColor;
  m_textColor = record.m_textColor;
  if (m_subtype == LIGHT_SUBTYPE_DIRECTED || m_subtype == LIGHT_SUBTYPE_SPOT) {
    m_planAngle = record.m_direction;
    m_upwardLookAngle = record.m_upwardLookAngle;
    m_attenuation = record.m_attenuation;
  }
  if (m_subtype == LIGHT_SUBTYPE_SPOT) m_coneOpening = record.m_coneOpening;
  if (m_subtype == LIGHT_SUBTYPE_CAMERA) {
    m_upwardLookAngle = record.m_upwardLookAngle;
    m_leanAngle = record.m_leanAngle;
    m_planAngle = record.m_direction;
  }
}

// Drawing

void CLight::DrawSymbol() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  const double x = m_position.x, y = m_position.y, phi = m_planAngle;
  // A point of the symbol: the offset (u, v) turned by the plan angle, from the position.
  auto at = [&](double u, double v) {
    const Point2D d = Turn(u, v, phi);
    return Point2D{x + d.x, y + d.y};
  };
  auto line = [&](const Point2D& a, const Point2D& b) { device->Line(a.x, a.y, b.x, b.y); };
  // A closed polygon through the points.
  auto polygon = [&](std::initializer_list<Point2D> points) {
    // The last point is joined back to the first, so callers list each corner once.
    const Point2D* first = points.begin();
    for (const Point2D* p = first; p != points.end(); ++p) line(*p, p + 1 == points.end() ? *first : *(p + 1));
  };
  // A rectangle of the size centred at c, its sides along the plan angle.
  auto rectangle = [&](const Point2D& c, double width, double height) {
    auto corner = [&](double u, double v) {
      const Point2D d = Turn(u, v, phi);
      return Point2D{c.x + d.x, c.y + d.y};
    };
    const double w = width / 2, h = height / 2;
    polygon({corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h)});
  };
  switch (m_subtype) {
    case LIGHT_SUBTYPE_POINT: {
      device->Circle(x, y, 0.15);
      // The base of the bulb is 0.15 high and centred 0.225 below the position, so it reaches from
      // 0.15 to 0.3 and starts at the circle's lower edge. The three rungs divide it into four
      // bands of 0.0375.
      rectangle({x, y - 0.225}, 0.075, 0.15);
      for (double h : {0.1875, 0.225, 0.2625}) device->Line(x - 0.0375, y - h, x + 0.0375, y - h);
      break;
    }
    case LIGHT_SUBTYPE_DIRECTED: {
      device->Circle(x, y, 0.15);
      // The arrow is shortened as seen from above. At an upward angle of 0 the tip is 0.75 from
      // the centre, at 60 degrees 0.45, and at 90 degrees the arrow shrinks to a point on the
      // circle.
      const double look = std::cos(m_upwardLookAngle * kDegree);
      const double reach = 0.6 * look + 0.15;
      const Point2D tip = at(reach, 0);
      line(at(0.15, 0), tip);
      // The barbs run back from the tip, each 30 degrees off the shaft, which points the opposite
      // way at 180.
      for (double turn : {150.0, 210.0}) {
        const Point2D d = Turn(0.2 * look, 0, phi + turn);
        line(tip, {tip.x + d.x, tip.y + d.y});
      }
      break;
    }
    case LIGHT_SUBTYPE_SPOT: {
      const Point2D p{x, y};
      // The housing lies behind the position, 0.2 long and 0.15 wide, with the position in the
      // middle of its front.
      polygon({p, at(0, 0.075), at(-0.2, 0.075), at(-0.2, -0.075), at(0, -0.075)});
      // The opening is measured from the axis to one side, as in BuildRenderFaces. At 30 degrees
      // the upper edge of the cone ends 0.125 above the housing's corner, at v = 0.2.
      const double c = std::cos(m_coneOpening * kDegree), s = std::sin(m_coneOpening * kDegree);
      const Point2D e1 = at(0.25 * c, 0.25 * s + 0.075);
      const Point2D e2 = at(0.25 * c, -0.25 * s - 0.075);
      line(at(0, 0.075), e1);
      line(at(0, -0.075), e2);
      line(e1, e2);
      break;
    }
    case LIGHT_SUBTYPE_CAMERA: {
      rectangle({x, y}, 0.4, 0.2);
      // The three sight lines start at the middle of a long side and point to negative v, so at a
      // plan angle of 0 the camera is drawn looking towards negative y.
      const Point2D a = at(0, -0.1);
      for (double turn : {0.0, 30.0, -30.0}) {
        const Point2D d = Turn(0, -0.25, phi + turn);
        line(a, {a.x + d.x, a.y + d.y});
      }
      // The offset 0.225 is half the body's length plus half of this box's width, so the box
      // touches the end of the body.
      rectangle(at(0.225, 0), 0.05, 0.1);
      break;
    }
    default:
      break;
  }
}

// The preview leaves out the number and sets no pen, so it is drawn with the pen the device
// already has.
void CLight::DrawPreview() { DrawSymbol(); }

void CLight::Draw() {
  // Lights and cameras are working aids of the plan and are left out of a printout.
  if (!m_window || m_window->IsPrinting()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  m_window->SetPen(m_drawingColor, 0, 1);
  DrawSymbol();
  // Sixteen characters hold any 32-bit number with its sign and terminator, which need at most
  // twelve. The buffer lives until after the text is drawn.
  char number[16];
  std::snprintf(number, sizeof number, "%d", m_number);
  TextItem item;
  InitTextItem(item);
  item.x = m_position.x + 0.2;
  item.y = m_position.y + 0.2;
  item.text = number;
  item.height = 0.25;
  item.color = m_textColor;
  item.horizontalAlign = TEXT_ALIGN_LEFT;
  item.verticalAlign = TEXT_ALIGN_BASELINE;
  device->Text(item);
}

void CLight::DrawGrips() {
  if (!m_window) return;
  Box2D box{m_position.x - 0.15, m_position.y - 0.15, m_position.x + 0.15, m_position.y + 0.15};
  // The spot and camera symbols reach unevenly around the position and turn with the plan angle,
  // so their grips follow the object's extents instead of the fixed box around the circle.
  if (m_subtype == LIGHT_SUBTYPE_SPOT || m_subtype == LIGHT_SUBTYPE_CAMERA) box = m_extents;
  const double midX = (box.minX + box.maxX) / 2, midY = (box.minY + box.maxY) / 2;
  // From the top-left corner clockwise.
  const double xs[8] = {box.minX, midX, box.maxX, box.maxX, box.maxX, midX, box.minX, box.minX};
  const double ys[8] = {box.maxY, box.maxY, box.maxY, midY, box.minY, box.minY, box.minY, midY};
  for (int32_t i = 0; i < 8; ++i) m_window->DrawMarker(xs[i], ys[i]);
}

void CLight::Erase() { EraseInColours({&m_drawingColor, &m_textColor}); }

// Editing

void CLight::Move(double dx, double dy, int32_t flag) {
  CDrawObject::Move(dx, dy, flag);
  // The position is kept apart from the base class's node points, so it has to follow each change
  // made to them. The height stays the same.
  m_position.x += dx;
  m_position.y += dy;
}

void CLight::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  Point2D p{m_position.x, m_position.y};
  RotatePointInPlace(centre, p, degrees);
  m_position.x = p.x;
  m_position.y = p.y;
  // The symbol and the beam turn with the position, and the sum is brought back into the normal
  // range of angles.
  m_planAngle += degrees;
  NormalizeAngle(m_planAngle);
}

void CLight::MirrorElementFrom(const CDrawObject& source, double mirrorAngle) {
  const auto* light = dynamic_cast<const CLight*>(&source);
  if (!light || source.GetPointCount() < 1 || m_pointCount < 1) return;
  // The reflection is the node point's move plus the linear reflection about the line's angle.
  double sx, sy;
  source.GetNodeXY(0, &sx, &sy);
  const double c = std::cos(2 * mirrorAngle * kDegree), s = std::sin(2 * mirrorAngle * kDegree);
  const double u = light->m_position.x - sx, v = light->m_position.y - sy;
  // Node 0 of this object must already hold its mirrored place. About a vertical line (90 degrees)
  // the cosine is -1 and the sine 0, so an offset of (1, 2) from the node becomes (-1, 2).
  m_position.x = m_x[0] + u * c + v * s;
  m_position.y = m_y[0] + u * s - v * c;
  // Reflection reverses the sense of rotation: a plan angle of 30 mirrored about a line at 90
  // becomes 150.
  m_planAngle = 2 * mirrorAngle - light->m_planAngle;
  NormalizeAngle(m_planAngle);
}

void CLight::ScaleElementFrom(const CDrawObject& source, double factor) {
  const auto* light = dynamic_cast<const CLight*>(&source);
  if (!light || source.GetPointCount() < 1 || m_pointCount < 1) return;
  double sx, sy;
  source.GetNodeXY(0, &sx, &sy);
  // Node 0 must already be scaled; the offset from it is scaled here, so (0.5, 1) with factor 2
  // becomes (1, 2). Height and angles are kept.
  m_position.x = m_x[0] + (light->m_position.x - sx) * factor;
  m_position.y = m_y[0] + (light->m_position.y - sy) * factor;
}

CDrawObject* CLight::FindDuplicate(CDrawingWndModel* window) {
  if (!window) return nullptr;
  CDrawObject* found = nullptr;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    // The walk goes on after a match, so this test keeps the first one found.
    if (found || object == this || object->GetKind() != KIND_LS) return;
    const auto* other = dynamic_cast<const CLight*>(object);
    // Subtype and position decide, height included. Lights that differ only in colour or intensity
    // count as duplicates, while two above each other at different heights do not.
    if (other && other->m_subtype == m_subtype && Near(other->m_position.x, m_position.x) &&
        Near(other->m_position.y, m_position.y) && Near(other->m_position.z, m_position.z))
      found = object;
  });
  return found;
}

// Cameras

bool CLight::ExchangeCameraView(Point3D& eye, double& roll, double& tilt) {
  // The caller receives the old view in the same variables, so a second call with them restores
  // it. Roll comes before tilt here, but after it in GetLightPosition and SetLightPosition; all
  // are doubles, so a mix-up would compile.
  std::swap(eye, m_position);
  std::swap(roll, m_leanAngle);
  std::swap(tilt, m_upwardLookAngle);
  if (m_window) RecomputeExtent();
  return true;
}

bool CLight::GetLightPosition(Point3D& position, double& tilt, double& roll) const {
  position = m_position;
  tilt = m_upwardLookAngle;
  roll = m_leanAngle;
  return true;
}

bool CLight::SetLightPosition(const Point3D& position, double tilt, double roll) {
  m_position = position;
  m_upwardLookAngle = tilt;
  m_leanAngle = roll;
  // The extents depend on the position and are renewed whenever the light belongs to a window.
  if (m_window) RecomputeExtent();
  return true;
}

// The render scene

void CLight::BuildRenderFaces(C3DScene* scene) {
  if (!scene || m_subtype < LIGHT_SUBTYPE_POINT || m_subtype > LIGHT_SUBTYPE_SPOT) return;
  // A light not marked for the day shines only in a night scene; a marked one shines in both.
  if (!m_activeByDay && !scene->m_night) return;
  if (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED)) return;
  auto light = std::make_unique<C3DLight>();
  light->m_type = m_subtype == LIGHT_SUBTYPE_POINT ? LIGHT_POINT : m_subtype == LIGHT_SUBTYPE_DIRECTED ? LIGHT_DIRECTED
                                                                                                         : LIGHT_CONE;
  light->m_position = {m_position.x, m_position.y, m_position.z + scene->m_lift};
  light->m_reach = m_intensity;
  // The cut-off distance follows from the intensity: 10 gives a reach of 10 and a cut-off of 18.
  light->m_cutOff = 1.8 * m_intensity;
  BYTE red, green, blue;
  ColorIndexToRGB(m_lightColor, red, green, blue);
  // Colour channels go from 0 to 255 into the range 0 to 1.
  light->m_red = red / 255.0;
  light->m_green = green / 255.0;
  light->m_blue = blue / 255.0;
  const double theta = m_upwardLookAngle * kDegree, phi = m_planAngle * kDegree;
  // The two angles give a unit vector: upward 0 with plan angle 90 gives (0, 1, 0), and upward -90
  // points straight down whatever the plan angle.
  light->m_direction = {std::cos(theta) * std::cos(phi), std::cos(theta) * std::sin(phi), std::sin(theta)};
  light->m_exponent = m_attenuation;
  // The cosine is stored rather than the angle; an opening of 60 degrees to one side of the axis
  // gives 0.5.
  light->m_cosHalfAngle = std::cos(m_coneOpening * kDegree);
  scene->AddLight(std::move(light));
}

// Stored form

void CLight::Write(CBinaryFile* binary, CGpdFile*) {
  if (!binary) return;
  // The base record comes first, then the light's own fields in the order the reading constructor
  // expects. Changing the order or a width here makes stored drawings unreadable unless the reader
  // handles both forms.
  WriteBase(*binary);
  binary->WriteInt(m_subtype);
  binary->WriteDouble(m_position.x);
  binary->WriteDouble(m_position.y);
  binary->WriteDouble(m_position.z);
  binary->WriteInt(m_lightColor);
  binary->WriteDouble(m_intensity);
  binary->WriteDouble(m_upwardLookAngle);
  binary->WriteDouble(m_attenuation);
  binary->WriteDouble(m_coneOpening);
  binary->WriteInt(m_drawingColor);
  binary->WriteByte(m_activeByDay);
  binary->WriteInt(m_number);
  binary->WriteDouble(m_leanAngle);
  binary->WriteInt(m_textColor);
}
