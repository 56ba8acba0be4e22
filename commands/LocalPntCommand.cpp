// The command "@LOCALPNT": on top of a command waiting for a point, a picked point becomes the origin of the typed
// X and Y.
#include "commands/LocalPntCommand.h"

#include "model/GraphicsDevice.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

// Swaps the window's coordinate input out for the length of one pick. Start copies it to m_saved
// and clears the locks, references, locked count and angle, but not the values. OnFirstPoint and
// Cancel both go through Restore, which writes m_saved back unconditionally and so relies on Start
// having filled it.
constexpr int32_t kLocalPointCursor = 24390;

}  // namespace

CLocalPntCommand::CLocalPntCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_objectSnap = 1;
  m_cursorId = kLocalPointCursor;
}

void CLocalPntCommand::Start() {
  if (!m_window) return;
  CDrawingWnd& w = *m_window;
  m_saved = {w.m_coordLocks,  w.m_coordValues,   w.m_parallelReference, w.m_perpendicularReference,
             w.m_lockedCount, w.m_referenceAngle};
  w.m_coordLocks = {0, 0, 0, 0};
  w.m_localX = w.m_localY = 0;
  w.m_parallelReference = w.m_perpendicularReference = 0;
  w.m_lockedCount = 0;
  w.m_referenceAngle = 0.0;
  w.ShowPromptId(IDS_PROMPT_LOCAL_ORIGIN);
}

void CLocalPntCommand::Restore() {
  CDrawingWnd& w = *m_window;
  w.m_coordLocks = m_saved.locks;
  w.m_coordValues = m_saved.values;
  w.m_parallelReference = m_saved.parallelReference;
  w.m_perpendicularReference = m_saved.perpendicularReference;
  w.m_lockedCount = m_saved.lockedCount;
  w.m_referenceAngle = m_saved.referenceAngle;
}

void CLocalPntCommand::OnFirstPoint() {
  m_finished = 1;
  if (!m_window) return;
  m_window->m_referencePoint = m_currentPoint;
  if (CGraphicsDevice* device = m_window->GetDevice()) {
    m_window->BeginDraw();
    // R2_NOT inverts the pixels, so the same marker drawn a second time would vanish; the former
    // mode is put back for later drawing.
    const int32_t kept = device->SetDrawMode(R2_NOT);
    m_window->DrawMarker(m_currentPoint.x, m_currentPoint.y);
    device->SetDrawMode(kept);
    m_window->EndDraw();
  }
  // Restore leaves m_localX and m_localY alone: Start zeroed them, so a cancel ends with 0 and a
  // picked origin with 1.
  Restore();
  m_window->m_localX = m_window->m_localY = 1;
  m_window->m_noReferencePoint = 0;
}

void CLocalPntCommand::Cancel() {
  if (m_window) Restore();
  CCommand::Cancel();
}
