// The commands "INQ AREA" and "INQ DISTANCE": the area and perimeter of a clicked polygon, or the length, angle and
// offsets between two clicked points, shown in a message box.
#include "commands/InqCommand.h"

#include <string>

#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"
#include "foundation/TextUtils.h"
#include "model/GraphicsDevice.h"
#include "resources/commands.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {

constexpr int32_t kBaseCursor = 24100;

// The string's text followed by the number written "%f" without trailing zeros.
std::string Labelled(UINT id, double value) {
  char label[SHORT_STRING_SIZE] = {};
  CopyResString(label, sizeof label, id);
  char number[128] = {};
  FormatDoubleTrimmed(number, "%f", value);
  return std::string(label) + number;
}

}  // namespace

CInqCommand::CInqCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_mode = GetNameWord(1) == "DISTANCE" ? 1 : 0;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
  m_localUndo = 1;
  m_cursorId = kBaseCursor;
}

void CInqCommand::Start() {
  m_polygonCount = 0;
  if (m_window) m_window->ShowPromptId(IsAreaMode() ? IDS_PROMPT_INQ_AREA_FIRST : IDS_PROMPT_INQ_FIRST_POINT);
}

void CInqCommand::OnFirstPoint() {
  m_feedbackHidden = 1;
  m_pointCount = 1;
  m_firstPoint = m_currentPoint;
  m_polygon[0] = m_currentPoint;
  m_polygonCount = 1;
  if (!m_window) return;
  // Later clicks can snap back to the first point through its node.
  m_window->FindOrCreateNode(m_currentPoint.x, m_currentPoint.y);
  m_window->ShowPromptId(IsAreaMode() ? IDS_PROMPT_INQ_AREA_NEXT : IDS_PROMPT_INQ_SECOND_POINT);
}

void CInqCommand::TrackPoint() {
  if (m_pointCount == 0) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CInqCommand::HideFeedback() {
  if (!m_feedbackHidden && m_pointCount > 0) DrawFeedback();
  m_feedbackHidden = 1;
}

void CInqCommand::OnNextPoint() {
  HideFeedback();
  if (!IsAreaMode()) {
    const Point2D& a = m_polygon[0];
    const Point2D& b = m_currentPoint;
    const std::string text = Labelled(IDS_INQ_LENGTH, PointDistance2D(a, b)) +
                             Labelled(IDS_INQ_ANGLE, LineAngle(a.x, a.y, b.x, b.y)) + Labelled(IDS_INQ_DX, b.x - a.x) +
                             Labelled(IDS_INQ_DY, b.y - a.y);
    ShowMessageText(text.c_str(), MB_OK | MB_ICONINFORMATION);
    m_finished = 1;
    if (m_window) m_window->PurgeUnusedNodes();
    return;
  }
  // The last slot is the closing copy of the first point: a click beyond the polygon's room ends the inquiry as the
  // right button does.
  if (m_polygonCount >= INQ_POLYGON_SIZE - 1) {
    EndWithReport();
    return;
  }
  m_polygon[static_cast<size_t>(m_polygonCount)] = m_currentPoint;
  const double tolerance = m_window ? m_window->GetPickTolerance() : 0.0;
  if (PointDistance2D(m_currentPoint, m_polygon[0]) < tolerance) {
    // The closing click: the report puts the first point in its place.
    ReportArea();
    m_finished = 1;
    if (m_window) m_window->PurgeUnusedNodes();
    return;
  }
  ++m_polygonCount;
  ++m_pointCount;
  m_firstPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CInqCommand::ReportArea() {
  if (!IsAreaMode() || m_polygonCount < 3 || m_polygonCount >= INQ_POLYGON_SIZE) return;
  m_polygon[static_cast<size_t>(m_polygonCount)] = m_polygon[0];
  ++m_polygonCount;
  const double area = PolygonArea(m_polygon.data(), m_polygonCount);
  double perimeter = 0.0;
  for (int32_t i = 0; i + 1 < m_polygonCount; ++i)
    perimeter += PointDistance2D(m_polygon[static_cast<size_t>(i)], m_polygon[static_cast<size_t>(i + 1)]);
  const std::string text = Labelled(IDS_INQ_AREA, area) + Labelled(IDS_INQ_PERIMETER, perimeter);
  ShowMessageText(text.c_str(), MB_OK | MB_ICONINFORMATION);
}

void CInqCommand::EndWithReport() {
  HideFeedback();
  ReportArea();
  m_finished = 1;
  if (m_window) m_window->PurgeUnusedNodes();
}

bool CInqCommand::OnFinish() {
  EndWithReport();
  return true;
}

void CInqCommand::Cancel() {
  // The first point's node stays until the window's next purge.
  HideFeedback();
  m_pointCount = 0;
  m_finished = 1;
}

void CInqCommand::LocalUndo() {
  if (m_pointCount == 0) return;
  HideFeedback();
  if (m_polygonCount > 1) {
    --m_polygonCount;
    --m_pointCount;
    m_firstPoint = m_polygon[static_cast<size_t>(m_polygonCount - 1)];
    m_secondPoint = m_currentPoint;
    DrawFeedback();
    m_feedbackHidden = 0;
  } else {
    m_polygonCount = 0;
    m_pointCount = 0;
  }
}

void CInqCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice() || m_polygonCount == 0) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  if (IsAreaMode()) {
    device->SetPen(1, 0, 1);
    m_window->DrawMarker(m_polygon[0].x, m_polygon[0].y);
  }
  const int32_t kept = device->SetDrawMode(R2_NOT);
  if (IsAreaMode())
    for (int32_t i = 0; i + 1 < m_polygonCount; ++i) {
      const Point2D& a = m_polygon[static_cast<size_t>(i)];
      const Point2D& b = m_polygon[static_cast<size_t>(i + 1)];
      device->Line(a.x, a.y, b.x, b.y);
    }
  const Point2D& last = m_polygon[static_cast<size_t>(m_polygonCount - 1)];
  device->Line(last.x, last.y, m_secondPoint.x, m_secondPoint.y);
  device->SetDrawMode(kept);
  m_window->EndDraw();
}
