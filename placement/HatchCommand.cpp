// The hatch command: a hatch over a slab clicked, or inside a polygon clicked corner by corner.
#include "placement/HatchCommand.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "drafting/Hatch.h"
#include "drafting/HatchSettingsDlg.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSet.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {

// Makes a hatch in one of two ways, chosen by the first click: over a slab it is linked to the
// slab and finished at once, elsewhere the click becomes the first corner of a polygon.
// OnNextPoint adds corners until a click near the first one closes it, and LocalUndo takes them
// back. The corners are kept in the hatch itself, which belongs to the command until the object
// table receives it; Release then lets go of it.
constexpr int32_t kHatchCursor = 24350;
constexpr int32_t kHatchToolbar = 15110;
constexpr int32_t kHatchCommandId = 13420;
// Half the arms of the cross at the polygon's first corner, in pixels.
constexpr int32_t kCrossPixels = 5;

}  // namespace

CHatchCommand::CHatchCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kHatchCursor;
  m_ownToolbarId = kHatchToolbar;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
  m_localUndo = 1;
}

// Frees a hatch that was never added; after Release the pointer is null and nothing is deleted.
CHatchCommand::~CHatchCommand() { delete m_hatch; }

// Forgets the hatch without deleting it. The caller must first have added it to the object table
// or deleted it, as Cancel does.
void CHatchCommand::Release() {
  m_hatch = nullptr;
  m_pointCount = 0;
  m_finished = 1;
}

void CHatchCommand::Start() {
  m_layerKind = KIND_HATCH;
  // Lines are the type unless USER or BITMAP follows the name; the choice reaches the hatch at the
  // first click.
  m_hatchType = HATCH_TYPE_LINES;
  const std::string word = GetNameWord(1);
  if (word == "SETTINGS") {
    CHatchSettingsDlg dialog(m_window);
    DoModalRefocus(dialog);
    RepeatAs(kHatchCommandId);
  } else if (word == "USER") {
    m_hatchType = HATCH_TYPE_PATTERN;
  } else if (word == "BITMAP") {
    m_hatchType = HATCH_TYPE_BITMAP;
  }
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_HATCH_START);
  delete m_hatch;
  m_hatch = nullptr;
}

void CHatchCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_feedbackHidden = 1;
  delete m_hatch;
  m_hatch = new CHatch(m_window);
  m_hatch->AssignHandle();
  m_hatch->m_type = static_cast<BYTE>(m_hatchType);
  // A slab at the click takes precedence over starting a polygon.
  if (CDrawObject* slab = m_window->PickObjectOfKinds(m_currentPoint, {KIND_SLAB})) {
    // The slab's own hatch: its boundary is the slab's outline, now and whenever the slab changes.
    CHatch* hatch = m_hatch;
    m_window->GetObjectTable()->Add(hatch);
    hatch->LinkParent(slab, true);
    RebuildObject(hatch);
    hatch->m_notAllowedWorkingMode = slab->m_notAllowedWorkingMode;
    m_window->BeginDraw();
    hatch->Draw();
    m_window->EndDraw();
    m_window->TruncateRedo();
    m_window->PushUndo(new CUndoCreate(hatch, true));
    Release();
    return;
  }
  m_hatch->AddNodePoints(1);
  m_hatch->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
  m_polygonStart = m_currentPoint;
  m_secondPoint = m_currentPoint;
  // Stays at 1 while further corners are added; their number is the hatch's GetPointCount.
  m_pointCount = 1;
  m_window->ShowPromptId(IDS_PROMPT_HATCH_POLYGON);
}

// Needs at least one corner, since an empty hatch would give index -1. DrawFeedback checks for
// this, and LocalUndo calls it with a corner left.
Point2D CHatchCommand::LastCorner() const {
  const int32_t last = m_hatch->GetPointCount() - 1;
  return Point2D{m_hatch->m_x[static_cast<size_t>(last)], m_hatch->m_y[static_cast<size_t>(last)]};
}

void CHatchCommand::TrackPoint() {
  if (!m_window || !m_hatch) return;
  // Erased with the old mouse point before the new one is stored, as the inverted lines vanish
  // only when drawn again in the same place.
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CHatchCommand::DrawFeedback() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || !m_hatch || m_hatch->GetPointCount() < 1) return;
  // The cross is drawn as it is, not inverted: it marks the corner that closes the polygon until the next repaint.
  const double arm = m_window->PixelsToWorldLength(kCrossPixels);
  const Point2D& s = m_polygonStart;
  m_window->BeginDraw();
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->Line(s.x - arm, s.y, s.x + arm, s.y);
  device->Line(s.x, s.y - arm, s.x, s.y + arm);
  m_window->EndDraw();
  DrawInverted(m_window, [this](CGraphicsDevice* inverted) {
    inverted->SetPen(1, DEVICE_PEN_SOLID, 1);
    const int32_t count = m_hatch->GetPointCount();
    // With three corners this draws the edges 0-1 and 1-2, and the line after the loop runs from
    // corner 2 to the mouse. The closing edge is not shown.
    for (int32_t i = 0; i + 1 < count; ++i) {
      const auto a = static_cast<size_t>(i), b = static_cast<size_t>(i + 1);
      inverted->Line(m_hatch->m_x[a], m_hatch->m_y[a], m_hatch->m_x[b], m_hatch->m_y[b]);
    }
    const Point2D last = LastCorner();
    inverted->Line(last.x, last.y, m_secondPoint.x, m_secondPoint.y);
  });
}

void CHatchCommand::OnNextPoint() {
  if (!m_window || !m_hatch) return;
  const double tolerance = m_window->GetPickTolerance();
  // The small addition keeps rounding from deciding a click right at the limit: a tolerance of
  // 0.05 is widened by 1.05e-7.
  const bool nearStart =
      PointDistance2D(m_currentPoint, m_polygonStart) <= tolerance + (std::fabs(tolerance) + 1) * 1e-7;
  // Erased before the corner is appended, because the drawing is made from the hatch's current
  // corners.
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  // Closing takes three corners. With one or two, a click near the start is appended as a further
  // corner.
  if (nearStart && m_hatch->GetPointCount() > 2) {
    // Closed on its first corner, which it already has.
    CHatch* hatch = m_hatch;
    RebuildObject(hatch);
    m_window->BeginDraw();
    hatch->Draw();
    m_window->EndDraw();
    m_window->GetObjectTable()->Add(hatch);
    m_window->TruncateRedo();
    m_window->PushUndo(new CUndoCreate(hatch, true));
    Release();
    return;
  }
  m_hatch->AppendNodePoint(m_currentPoint.x, m_currentPoint.y, 0);
  m_firstPoint = m_currentPoint;
  // The rubber band starts with no length at the new corner and grows with the next mouse move.
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CHatchCommand::LocalUndo() {
  if (!m_window || !m_hatch || m_pointCount <= 0) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  if (m_hatch->GetPointCount() > 1) {
    // The mouse point is kept, so with three corners the rubber band now runs from the second one
    // to where the mouse was.
    m_hatch->RemoveNodePoints(1);
    m_firstPoint = LastCorner();
    DrawFeedback();
    m_feedbackHidden = 0;
    return;
  }
  // Its first corner taken back: the hatch goes and the command waits for a first click again.
  m_pointCount = 0;
  delete m_hatch;
  // With no hatch, TrackPoint and OnNextPoint return at once until OnFirstPoint makes a new one.
  m_hatch = nullptr;
}

void CHatchCommand::Cancel() {
  // Erasing needs the corners, so it comes before the hatch is deleted; Release then clears the
  // dangling pointer.
  if (m_window && m_pointCount > 0 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  delete m_hatch;
  Release();
}
