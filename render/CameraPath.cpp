// A camera path in a storey plan: the key positions the camera animation flies through, and the smooth path drawn
// through them.
#include "render/CameraPath.h"

#include "commands/CameraPathSampling.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"

namespace {

// A stored point or key frame takes 24 or 48 bytes: a count the rest of the file cannot hold is a broken record.
bool CountFits(const CBinaryFile& stream, int32_t count, int32_t recordSize) {
  // Dividing the remaining bytes, rather than multiplying the count, cannot overflow on a huge
  // count. With 100 bytes left, at most 4 points of 24 bytes pass.
  return count >= 0 && count <= stream.GetRemaining() / recordSize;
}

}  // namespace

CCameraPath::CCameraPath(CDrawingWndModel* window) : CDrawObject(window, 1) {
  SetKind(KIND_CAMPATH);
  m_drawPass = 2;
}

CCameraPath::CCameraPath(CDrawingWndModel* window, CBinaryFile& stream) : CDrawObject(window, 0) {
  SetKind(KIND_CAMPATH);
  if (!ReadBase(stream)) return;
  int32_t pointCount = 0;
  // The order of reading has to mirror Write: point count, points, key frame count, key frames.
  if (!stream.ReadInt(&pointCount)) return;
  if (!CountFits(stream, pointCount, 24)) {
    stream.FailRead();
    return;
  }
  // Filled locally and moved into the member only once complete, so a record that breaks off
  // midway leaves no half-read list in the path. The count was checked first, which also bounds
  // this allocation.
  std::vector<Point3D> points(static_cast<size_t>(pointCount));
  for (Point3D& p : points)
    if (!stream.ReadDouble(&p.x) || !stream.ReadDouble(&p.y) || !stream.ReadDouble(&p.z)) return;
  m_pathPoints = std::move(points);
  int32_t keyframeCount = 0;
  if (!stream.ReadInt(&keyframeCount)) return;
  if (!CountFits(stream, keyframeCount, 48)) {
    stream.FailRead();
    return;
  }
  // The path points are already in their member here, so a failure from now on loses only the key
  // frames.
  std::vector<CameraKeyframe> keyframes(static_cast<size_t>(keyframeCount));
  for (CameraKeyframe& k : keyframes)
    if (!stream.ReadDouble(&k.x) || !stream.ReadDouble(&k.y) || !stream.ReadDouble(&k.z) ||
        !stream.ReadDouble(&k.upwardLookAngle) || !stream.ReadDouble(&k.leanAngle) || !stream.ReadDouble(&k.direction))
      return;
  m_keyframes = std::move(keyframes);
}

CCameraPath::~CCameraPath() = default;

// The kind can be ignored because Register enters this function under KIND_CAMPATH alone. The new
// object is handed to the caller; nothing here keeps it.
CDrawObject* CCameraPath::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  return new CCameraPath(window, stream);
}

CDrawObject* CCameraPath::Make(CDrawingWndModel* window, int32_t) { return new CCameraPath(window); }

void CCameraPath::Register() {
  RegisterObjectReader(KIND_CAMPATH, Read);
  RegisterObjectMaker(KIND_CAMPATH, Make);
}

// Puts null in place of both functions under the same kind, so it has to cover whatever Register
// enters.
void CCameraPath::Unregister() {
  RegisterObjectReader(KIND_CAMPATH, nullptr);
  RegisterObjectMaker(KIND_CAMPATH, nullptr);
}

// Both lists are copied by value, so later changes to the clone's key frames or points leave this
// path alone. A new data member has to be added here as well as in Write and the read constructor.
CDrawObject* CCameraPath::Clone() const {
  auto* copy = new CCameraPath(m_window);
  CopyBaseTo(copy);
  copy->m_keyframes = m_keyframes;
  copy->m_pathPoints = m_pathPoints;
  return copy;
}

// Drawing

void CCameraPath::Draw() {
  if (!m_window || m_window->IsPrinting()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  m_window->SetPen(m_color, 0, 1);
  // Starting at 1 joins each point to the one before it, so an empty list or a single point draws
  // no line. Heights are dropped, as this is a plan view.
  for (size_t i = 1; i < m_pathPoints.size(); ++i)
    device->Line(m_pathPoints[i - 1].x, m_pathPoints[i - 1].y, m_pathPoints[i].x, m_pathPoints[i].y);
  // The key frames keep their size on screen at every zoom.
  const auto* plan = dynamic_cast<const CDrawingWnd*>(m_window);
  // Two pixels converted to world length; a window that is not a CDrawingWnd gets the fixed radius
  // 0.02 instead.
  const double radius = plan ? plan->PixelsToWorldLength(2) : 0.02;
  for (const CameraKeyframe& k : m_keyframes) device->Circle(k.x, k.y, radius);
}

void CCameraPath::DrawGrips() {
  if (!m_window) return;
  for (const CameraKeyframe& k : m_keyframes) m_window->DrawMarker(k.x, k.y);
}

// The key frames and the smooth path

bool CCameraPath::AddKeyframe(double x, double y, double z, double upwardLook, double direction, double lean) {
  // The parameters name direction before lean, but the record holds lean before direction. All six
  // are doubles, so a swap would compile without an error.
  m_keyframes.push_back(CameraKeyframe{upwardLook, lean, direction, x, y, z});
  return true;
}

// The count goes in as the wanted number and comes back as SampleKeyframePath leaves it;
// CCameraMotion::Start treats zero or less as failure. The stored m_pathPoints are not touched:
// only SetPathPoints, Clone and the read constructor fill them.
void CCameraPath::SamplePath(int32_t& count, std::vector<Point3D>& points) const {
  points = SampleKeyframePath(m_keyframes, count);
}

bool CCameraPath::SetPathPoints(const std::vector<Point3D>& points) {
  m_pathPoints = points;
  return true;
}

// Stored form

void CCameraPath::Write(CBinaryFile* binary, CGpdFile*) {
  // Only the binary form is written; the second argument is ignored.
  if (!binary) return;
  WriteBase(*binary);
  binary->WriteInt(static_cast<int32_t>(m_pathPoints.size()));
  for (const Point3D& p : m_pathPoints) {
    binary->WriteDouble(p.x);
    binary->WriteDouble(p.y);
    binary->WriteDouble(p.z);
  }
  binary->WriteInt(static_cast<int32_t>(m_keyframes.size()));
  // Position first, then the angles, which is not the order of the fields in CameraKeyframe. The
  // six doubles make up the 48 bytes that the read constructor checks the count against.
  for (const CameraKeyframe& k : m_keyframes) {
    binary->WriteDouble(k.x);
    binary->WriteDouble(k.y);
    binary->WriteDouble(k.z);
    binary->WriteDouble(k.upwardLookAngle);
    binary->WriteDouble(k.leanAngle);
    binary->WriteDouble(k.direction);
  }
}
