// The slab hole command: a closed polygon drawn inside one slab becomes an opening of that slab.
#include "placement/SHoleCommand.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "placement/PlacementToolbars.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"

namespace {

constexpr int32_t kSlabCursor = 24140;

}  // namespace

CSHoleCommand::CSHoleCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kSlabCursor;
  m_ownToolbarId = SLAB_TOOLBAR;
  m_nodeSnap = 1;
}

CSlabHole* CSHoleCommand::Hole() const { return static_cast<CSlabHole*>(m_inHand); }

void CSHoleCommand::Start() {
  m_layerKind = KIND_SLAB_HOLE;
  m_inHand = nullptr;
  m_slab = nullptr;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SLAB_HOLE);
}

CSlab* CSHoleCommand::SlabAt(const Point2D& point) const {
  CDrawObject* object = m_window->PickObjectOfKinds(point, {KIND_SLAB, KIND_HATCH});
  if (object && object->GetKind() == KIND_HATCH) {
    // A slab's hatch stands over it: the click on the hatch means the slab. The hatch command links the slab as
    // the hatch's first parent; a hatch that lists it as its first child is taken too.
    CDrawObject* slab = object->GetChildCount() > 0 ? object->GetChild(0) : nullptr;
    if (!slab || slab->GetKind() != KIND_SLAB) slab = object->GetParentCount() > 0 ? object->GetParent(0) : nullptr;
    object = slab;
  }
  return object && object->GetKind() == KIND_SLAB ? static_cast<CSlab*>(object) : nullptr;
}

void CSHoleCommand::OnFirstPoint() {
  if (!m_window) return;
  CSlab* slab = SlabAt(m_currentPoint);
  if (!slab) return;
  m_slab = slab;
  m_inHand = new CSlabHole(m_window);
  m_firstPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
  // The second vertex follows the mouse.
  m_inHand->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  m_inHand->SetNodeXY(1, m_firstPoint.x, m_firstPoint.y);
}

void CSHoleCommand::TrackPoint() {
  if (!m_inHand || m_pointCount < 1) return;
  HidePreview();
  m_inHand->SetNodeXY(m_inHand->GetPointCount() - 1, m_currentPoint.x, m_currentPoint.y);
  ShowPreview();
}

void CSHoleCommand::DrawPreviewFigure() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || !m_inHand) return;
  const auto n = static_cast<size_t>(m_inHand->GetPointCount());
  for (size_t i = 0; i + 1 < n; ++i)
    device->Line(m_inHand->m_x[i], m_inHand->m_y[i], m_inHand->m_x[i + 1], m_inHand->m_y[i + 1]);
}

void CSHoleCommand::OnNextPoint() {
  if (!m_window || !m_inHand || !m_slab) return;
  const double t = m_window->GetPickTolerance();
  const double d = std::hypot(m_currentPoint.x - m_inHand->m_x[0], m_currentPoint.y - m_inHand->m_y[0]);
  if (d > t + tol(t)) {
    // A vertex only where the polygon stays on its slab.
    if (SlabAt(m_currentPoint) != m_slab) return;
    HidePreview();
    m_firstPoint = m_currentPoint;
    m_inHand->AppendNodePoint(m_currentPoint.x, m_currentPoint.y, 0);
    ShowPreview();
    return;
  }
  AddHole();
}

void CSHoleCommand::AddHole() {
  HidePreview();
  CDrawObject* hole = m_inHand;
  hole->AssignHandle();
  AddToWindow();
  hole->m_notAllowedWorkingMode = m_slab->m_notAllowedWorkingMode;
  hole->m_layer = m_slab->m_layer;
  hole->LinkParent(m_slab, true);
  RebuildObject(hole);
  m_window->BeginDraw();
  hole->Draw();
  m_window->EndDraw();
  FinishAdding();
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}

void CSHoleCommand::Cancel() {
  DropObjectInHand();
  m_slab = nullptr;
}
