// Smooth curves of plans: Bezier and degree-2 B-spline curves, open or closed, through the points the user clicked,
// drawn as a polyline of samples in a colour, a pen width and a line type that runs on across the sample joints.
#include "drafting/Curve.h"

#include <cmath>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/Curves.h"
#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/DrawingTables.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"

namespace {

constexpr double kEqual = 1e-7;
// What equal neighbours of a B-spline are moved apart by: the fit needs a chord between every two points.
constexpr double kNeighbourShift = 0.01;
// Where a closed B-spline's closing point lies from its first, for the same reason.
constexpr double kClosingShift = 0.001;
// A dash shorter than this is a dot, drawn this long.
constexpr double kDotLength = 0.015;
// More pattern repeats than this on one segment draw it solid rather than spend the time.
constexpr double kMaxRepeats = 1e6;

// Equal within (|v| + 1)·1e-7, v being the co-ordinate of `scale`.
bool NearlyEqual(const Point2D& a, const Point2D& b, const Point2D& scale) {
  return std::fabs(a.x - b.x) <= (std::fabs(scale.x) + 1) * kEqual &&
         std::fabs(a.y - b.y) <= (std::fabs(scale.y) + 1) * kEqual;
}

std::vector<double> PatternOf(const LineTypeEntry& entry) {
  std::vector<double> elements;
  if (!entry.dashes) return elements;
  for (const CListNode* node = entry.dashes->GetHeadNode(); node; node = node->next)
    elements.push_back(node->item ? *static_cast<const double*>(node->item) : 0.0);
  return elements;
}

}  // namespace

CCurve::CCurve(CDrawingWndModel* window, int32_t subtype)
    : CStyledObject(window, KIND_CURVE, 2, 2), m_subtype(subtype) {}

// The class in the factories

CDrawObject* CCurve::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* curve = new CCurve(window, CURVE_BEZIER);
  bool sound = curve->ReadBase(stream);
  if (sound) {
    LineTypeEntry* lineType = ReadLineType(stream);
    int32_t subtype = 0, samples = 0, thickness = 0;
    sound = !stream.HasReadFailed() && stream.ReadInt(&subtype) && stream.ReadInt(&samples) &&
            stream.ReadInt(&thickness) && subtype >= CURVE_BEZIER && subtype <= CURVE_CLOSED_NURBS;
    if (sound) {
      curve->SetLinetype(lineType);
      curve->m_subtype = subtype;
      curve->m_lineThickness = thickness;
    }
  }
  if (!sound) {
    delete curve;
    return nullptr;
  }
  curve->KeepShape();
  curve->m_samplesPerSpan = CURVE_SAMPLES_PER_SPAN;
  curve->ComputeSamples();
  return curve;
}

CDrawObject* CCurve::Make(CDrawingWndModel* window, int32_t) { return new CCurve(window, CURVE_BEZIER); }

void CCurve::Register(bool on) {
  RegisterObjectReader(KIND_CURVE, on ? Read : nullptr);
  RegisterObjectMaker(KIND_CURVE, on ? Make : nullptr);
}

// Points and nodes

CNode* CCurve::AttachNode(int32_t i) {
  CNode* node = CStyledObject::AttachNode(i);
  if (node) node->SetFlags(NODE_ACTIVE, true);
  return node;
}

bool CCurve::IsNewPoint(double x, double y) const {
  if (m_pointCount < 2) return true;
  const Point2D before = NodePoint(m_pointCount - 2);
  return !NearlyEqual(before, Point2D{x, y}, Point2D{x, y});
}

void CCurve::FollowNodes() {
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()) && i < m_pointCount; ++i) {
    CNode* node = GetNode(i);
    if (!node) break;
    SetNodeXY(i, node->GetX(), node->GetY());
  }
}

void CCurve::Connect() {
  KeepShape();
  const auto nodes = static_cast<int32_t>(m_nodeIds.size());
  if (nodes < m_pointCount) AddNodeIds(m_pointCount - nodes);
  ConnectPointNodes();
  ComputeSamples();
}

void CCurve::UpdatePoints() { AttachExistingNodes(); }

// Samples

void CCurve::ComputeSamples() {
  m_samples.clear();
  m_sampleCount = 0;
  if (m_samplesPerSpan <= 0) return;
  switch (m_subtype) {
    case CURVE_BEZIER:
      ComputeBezier(false);
      break;
    case CURVE_CLOSED_BEZIER:
      ComputeBezier(true);
      break;
    case CURVE_NURBS:
      ComputeSpline(false);
      break;
    case CURVE_CLOSED_NURBS:
      ComputeSpline(true);
      break;
    default:
      break;
  }
}

void CCurve::ComputeBezier(bool closed) {
  const int32_t n = m_pointCount;
  if (n < 2) return;
  // Node point 1 is the far end; the points clicked after it are the inner control points.
  std::vector<Point2D> controls{NodePoint(0)};
  for (int32_t i = 2; i < n; ++i) controls.push_back(NodePoint(i));
  // The click that ended the curve repeats the last inner point.
  if (n > 3) {
    const Point2D last = NodePoint(n - 1);
    const Point2D before = NodePoint(n - 2);
    if (std::fabs(last.x - before.x) <= kEqual && std::fabs(last.y - before.y) <= kEqual) controls.pop_back();
  }
  controls.push_back(NodePoint(1));
  if (closed) controls.push_back(NodePoint(0));
  const auto count = static_cast<int32_t>(controls.size());
  if (count < 3 || count > BEZIER_MAX_CONTROL_POINTS) return;
  const int32_t samples = m_samplesPerSpan * (closed ? n + 1 : count);
  std::vector<Point2D> out(static_cast<size_t>(samples));
  if (EvaluateBezier(controls.data(), count, samples, out.data()) != 0) return;
  m_samples = std::move(out);
  m_sampleCount = samples;
}

void CCurve::ComputeSpline(bool closed) {
  int32_t n = m_pointCount;
  if (n < 2) return;
  const Point2D first = NodePoint(0);
  const Point2D lastNode = NodePoint(n - 1);
  if (n >= (closed ? 3 : 4) && NearlyEqual(NodePoint(n - 2), lastNode, NodePoint(n - 2))) --n;
  if (n < 3 || n > (closed ? CURVE_MAX_SPLINE_POINTS - 1 : CURVE_MAX_SPLINE_POINTS)) return;
  std::vector<Point3D> points;
  for (int32_t i = 0; i < n; ++i)
    points.push_back(Point3D{m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)], 0});
  if (closed) points.push_back(Point3D{first.x + kClosingShift, first.y + kClosingShift, 0});
  for (int32_t i = 1; i < n; ++i) {
    Point3D& p = points[static_cast<size_t>(i)];
    const Point3D& q = points[static_cast<size_t>(i) - 1];
    if (NearlyEqual(Point2D{q.x, q.y}, Point2D{p.x, p.y}, Point2D{p.x, p.y})) {
      p.x += kNeighbourShift;
      p.y += kNeighbourShift;
    }
  }
  const auto m = static_cast<int32_t>(points.size());
  BSplineCurve* spline = nullptr;
  if (FitBSpline(points.data(), m, 2, 0, nullptr, nullptr, FIT_PLAN, &spline) != FIT_DONE || !spline) return;
  const int32_t samples = m_samplesPerSpan * m + 2;
  std::vector<Point2D> out(static_cast<size_t>(samples));
  // The open curve starts on its first point; both end on a point of their own rather than the curve's last value.
  const int32_t firstEvaluated = closed ? 0 : 1;
  if (!closed) out[0] = first;
  for (int32_t k = firstEvaluated; k < samples - 1; ++k) {
    Point3D p{};
    EvaluateNurbs(spline, p, static_cast<double>(k) / samples);
    out[static_cast<size_t>(k)] = Point2D{p.x, p.y};
  }
  out[static_cast<size_t>(samples) - 1] = closed ? first : lastNode;
  FreeBSpline(spline);
  m_samples = std::move(out);
  m_sampleCount = samples;
}

// Drawing

void DrawCurvePolyline(const CCurve& curve, const Point2D* points, int32_t count, LPCSTR lineTypeName) {
  CDrawingWndModel* window = curve.GetWindow();
  CGraphicsDevice* device = window ? window->GetDevice() : nullptr;
  if (!device || !points || count < 2 || !lineTypeName || std::strcmp(lineTypeName, "NULL") == 0) return;
  const LineTypeEntry* entry = FindLineType(lineTypeName);
  if (!entry) return;
  const std::vector<double> elements = PatternOf(*entry);
  double total = 0;
  for (double e : elements) total += std::fabs(e);
  const bool solid = (entry->name && std::strcmp(entry->name, "CONTINUOUS") == 0) || total <= 0;

  // The element reached and how much of it the segments before have used.
  size_t j = 0;
  double used = 0;
  for (int32_t k = 0; k + 1 < count; ++k) {
    const Point2D a = points[k];
    const Point2D b = points[k + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (solid || length / total > kMaxRepeats) {
      device->Line(a.x, a.y, b.x, b.y);
      continue;
    }
    if (std::fabs(elements[j]) - used > length) {
      if (elements[j] >= 0) device->Line(a.x, a.y, b.x, b.y);
      used += length;
      continue;
    }
    const double theta = LineAngle(a.x, a.y, b.x, b.y) * DEG_TO_RAD;
    const double dx = std::cos(theta);
    const double dy = std::sin(theta);
    Point2D at = a;
    double rest = length;
    while (rest > 0) {
      const double piece = std::fabs(elements[j]) - used;
      used = 0;
      double run = piece;
      bool finished = true;
      if (piece > rest) {
        run = rest;
        finished = false;
        used = rest;
      }
      const double drawn = run <= kEqual ? kDotLength : run;
      if (elements[j] >= 0) device->Line(at.x, at.y, at.x + dx * drawn, at.y + dy * drawn);
      at = Point2D{at.x + dx * run, at.y + dy * run};
      rest -= piece;
      if (finished) j = (j + 1) % elements.size();
    }
  }
}

void CCurve::Draw() {
  CGraphicsDevice* device = SelectPen();
  if (!device) return;
  m_samplesPerSpan = CURVE_SAMPLES_PER_SPAN;
  ComputeSamples();
  DrawCurvePolyline(*this, m_samples.data(), static_cast<int32_t>(m_samples.size()), GetLineTypeName());
}

void CCurve::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  if (m_pointCount > 2) {
    ComputeSamples();
    for (size_t k = 1; k < m_samples.size(); ++k)
      device->Line(m_samples[k - 1].x, m_samples[k - 1].y, m_samples[k].x, m_samples[k].y);
    for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
      if (CNode* node = GetNode(i)) node->DrawMarker();
  } else if (m_pointCount == 2) {
    device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
  }
}

void CCurve::DrawGrips() {
  if (!m_window || m_pointCount < 1) return;
  for (int32_t i = 1; i < m_pointCount; ++i)
    m_window->DrawMarker(m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]);
  m_window->DrawMarker(m_x[0], m_y[0]);
}

CDrawObject* CCurve::Clone() const {
  auto* copy = new CCurve(m_window, m_subtype);
  CopyStyleTo(copy);
  copy->m_sampleCount = m_sampleCount;
  return copy;
}

// Stored forms

void CCurve::Write(CBinaryFile* binary, CGpdFile*) {
  if (!binary) return;
  WriteBase(*binary);
  WriteLineType(*binary);
  binary->WriteInt(m_subtype);
  binary->WriteInt(m_sampleCount);
  binary->WriteInt(m_lineThickness);
}
