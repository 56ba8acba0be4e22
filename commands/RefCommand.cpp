// The commands "@REF PERP" and "@REF PARL": on top of a command waiting for a point, the angle of the coordinate
// input is locked square to, or along, an object or a direction given by two points.
#include "commands/RefCommand.h"

#include <cmath>

#include "foundation/Angles.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "resources/commands.h"
#include "resources/shared.h"
#include "shell/CoordBox.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// Reduces a picked object or two points to one angle and writes it into the window's coordinate
// lock. Start first settles the window's two reference flags. A hovered object with a segment then
// leads from OnFirstPoint straight to Apply; otherwise TrackPoint keeps a rubber line and
// OnNextPoint leads there. The flags live in the window, so they outlast this command and tell its
// next run which reference is on.
constexpr double kRefCommandEps = 1e-7;
constexpr int32_t kRefCommandInvertMode = 6;  // the inverting raster operation: drawing twice erases

// The margin grows with the coordinate: 1e-7 at 0, 1e-4 at 999.
double Tolerance(double value) { return (std::fabs(value) + 1) * kRefCommandEps; }

}  // namespace

CRefCommand::CRefCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_perpendicular = GetNameWord(1) == "PERP" ? 1 : 0;
  m_polarInput = 1;
  m_nodeSnap = 0;
  m_cursorId = PICK_CURSOR;
}

void CRefCommand::Start() {
  if (!m_window) return;
  // Both names are references to the window's own flags, so clearing them changes the window. With
  // the parallel flag on, PERP clears it and the lock and goes on to ask; with the perpendicular
  // flag on, PERP only unlocks and ends.
  BYTE& same = m_perpendicular ? m_window->m_perpendicularReference : m_window->m_parallelReference;
  BYTE& other = m_perpendicular ? m_window->m_parallelReference : m_window->m_perpendicularReference;
  if (same) {
    same = 0;
    m_window->m_coordLocks[COORD_ANGLE] = 0;
    m_finished = 1;
    return;
  }
  if (other) {
    other = 0;
    m_window->m_coordLocks[COORD_ANGLE] = 0;
  }
  m_window->ShowPromptId(IDS_PROMPT_REFERENCE_OBJECT);
}

void CRefCommand::OnFirstPoint() {
  m_firstPoint = m_secondPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
  if (!m_hoverObject || !m_window) return;
  Segment2D segment;
  if (m_hoverObject->GetSegment(segment)) {
    m_hoverObject->Select();
    Apply(LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y));
  } else {
    m_window->ShowPromptId(IDS_PROMPT_REFERENCE_SECOND);
  }
}

void CRefCommand::TrackPoint() {
  // The old line is erased before m_secondPoint changes, as inverting removes it only when drawn
  // at the same place.
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CRefCommand::OnNextPoint() {
  if (!m_window) return;
  // Coinciding points give no direction, so the command stays open for another point.
  if (std::fabs(m_firstPoint.x - m_secondPoint.x) <= Tolerance(m_firstPoint.x) &&
      std::fabs(m_firstPoint.y - m_secondPoint.y) <= Tolerance(m_firstPoint.y)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  if (!m_feedbackHidden) {
    DrawFeedback();
    m_feedbackHidden = 1;
  }
  Apply(LineAngle(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y));
}

// Callers check m_window first. A direction of 30 degrees locks 30 for PARL and 120 for PERP.
void CRefCommand::Apply(double angle) {
  if (m_perpendicular) angle += 90;
  m_window->m_coordLocks[COORD_ANGLE] = 1;
  m_window->m_coordValues[COORD_ANGLE] = angle;
  m_window->m_perpendicularReference = m_perpendicular;
  m_window->m_parallelReference = m_perpendicular ? 0 : 1;
  if (CMainFrame* frame = GetProgramMainFrame())
    if (CCoordBox* box = frame->GetCoordBox(); box && box->m_hWnd) box->GetEdit(COORD_ANGLE).SetValue(angle);
  m_pointCount = 0;
  m_finished = 1;
}

void CRefCommand::Cancel() {
  if (m_window) m_window->m_parallelReference = m_window->m_perpendicularReference = 0;
  CCommand::Cancel();
}

void CRefCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(kRefCommandInvertMode);
  device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
  device->SetDrawMode(kept);
  m_window->EndDraw();
}
