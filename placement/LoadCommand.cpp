// The load command: point loads placed by one click and linear slab loads by two, with the load defaults.
#include "placement/LoadCommand.h"

#include "commands/TransformSteps.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/Load.h"
#include "structure/LoadSettingsDlg.h"
#include "ui/BaseDialog.h"

namespace {

// Creates a load at the first click and adds it either at once, for a point load, or after a
// second click that gives a linear load its other end. Start picks the kind from the command's
// word and keeps it in m_linear, which the click methods follow. Between the two clicks the load
// waits in m_inHand while TrackPoint draws a line to the cursor; both ways end in AddLoad.
constexpr int32_t kLoadCursor = 24470;
constexpr int32_t kLoadToolbar = 15119;
// "LOAD POINT", which Enter in "BASECLASS" repeats after the settings.
constexpr int32_t kPointLoad = 14230;

}  // namespace

CLoadCommand::CLoadCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kLoadCursor;
  m_ownToolbarId = kLoadToolbar;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
}

// The cast holds because OnFirstPoint puts nothing but a CLoad in hand.
CLoad* CLoadCommand::Load() const { return static_cast<CLoad*>(m_inHand); }

void CLoadCommand::Start() {
  m_layerKind = KIND_LOAD;
  m_inHand = nullptr;
  TakeNameWords();
  if (m_word1 == "SETTINGS") {
    OpenSettings();
    // Replacing the word lets the test below go on with a point load in the same run.
    m_word1 = "POINT";
  }
  if (m_word1 == "POINT") {
    m_linear = 0;
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_POINT_LOAD);
  } else if (m_word1 == "LINEAR") {
    m_linear = 1;
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_LINEAR_LOAD_FIRST);
  }
}

void CLoadCommand::OpenSettings() {
  CLoadSettingsDlg dialog(m_window);
  DoModalRefocus(dialog);
  RepeatAs(kPointLoad);
}

void CLoadCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_secondPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
  m_inHand = new CLoad(m_window, m_linear ? LOAD_TYPE_LINEAR : LOAD_TYPE_POINT);
  m_inHand->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  if (m_linear) {
    m_window->ShowPromptId(IDS_PROMPT_LINEAR_LOAD_SECOND);
    return;
  }
  AddLoad();
}

void CLoadCommand::TrackPoint() {
  if (m_pointCount != 1 || !m_inHand) return;
  // Hidden before m_secondPoint changes, since the preview figure is drawn from that point.
  HidePreview();
  m_secondPoint = m_currentPoint;
  ShowPreview();
}

void CLoadCommand::DrawPreviewFigure() {
  if (CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr)
    device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
}

void CLoadCommand::OnNextPoint() {
  // Without a linear load waiting for its end, a further click does nothing.
  if (!m_window || !m_inHand || m_pointCount != 1 || !m_linear) return;
  // Refuses a load without length and keeps it in hand for another click.
  if (SamePoint(m_firstPoint, m_currentPoint)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  HidePreview();
  m_secondPoint = m_currentPoint;
  m_inHand->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  AddLoad();
}

void CLoadCommand::AddLoad() {
  CDrawObject* load = m_inHand;
  // The node positions are set by now, so the geometry is rebuilt from them before the load is
  // drawn.
  RebuildObject(load);
  m_window->BeginDraw();
  load->Draw();
  m_window->EndDraw();
  load->AssignHandle();
  AddToWindow();
  FinishAdding();
}

void CLoadCommand::Cancel() { DropObjectInHand(); }
