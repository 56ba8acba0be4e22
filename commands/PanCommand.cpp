// The command "@PAN": the drawing follows a drag of the mouse, on top of any command, as one undoable view step.
#include "commands/PanCommand.h"

#include <array>

#include "model/GraphicsDevice.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

constexpr int32_t kPanCursor = 24500;
constexpr int32_t kPanCommandInvertMode = 6;  // the inverting raster operation: drawing twice erases

}  // namespace

CPanCommand::CPanCommand(CDrawingWnd* window, LPCSTR name) : CZoomCommand(window, name) {
  m_cursorId = kPanCursor;
  m_gridSnap = 1;
  m_nodeSnap = 1;
}

void CPanCommand::OnNextPoint() {
  if (!m_feedbackHidden) {
    DrawFeedback();
    m_feedbackHidden = 1;
  }
  m_pointCount = 0;
  m_finished = 1;
  if (!m_window || PointsCoincide() || m_window->m_zoomHistory.empty()) return;
  // The view moves against the drag, so that the drawing follows the mouse.
  const double dx = m_firstPoint.x - m_secondPoint.x;
  const double dy = m_firstPoint.y - m_secondPoint.y;
  const std::array<double, 4>& current = m_window->m_zoomHistory.back().rect;
  const std::array<double, 4> rect = {current[0] + dx, current[1] + dy, current[2] + dx, current[3] + dy};
  m_window->m_zoomHistory.push_back({1.0, rect});
  m_window->ApplyZoom(rect, m_window->m_view.zoomFactor);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_PAN));
  m_window->PushUndo(new CUndoZoom(rect, false));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_PAN));
  m_window->GroupUndo(3);
  m_window->UpdateTransform();
  if (m_window->m_hWnd) m_window->Invalidate();
}

void CPanCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(kPanCommandInvertMode);
  device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
  device->SetDrawMode(kept);
  m_window->EndDraw();
}
