// The library command: an element of the block library hangs at the cursor, is fixed by a click, then turned with
// the mouse or shifted to another reference point before the confirming click.
#include "placement/LibraryCommand.h"

#include "commands/ControlChars.h"
#include "commands/TransformSteps.h"
#include "drafting/LibraryBlock.h"
#include "drafting/LibraryElement.h"
#include "drafting/LibrarySettingsDlg.h"
#include "foundation/Angles.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "ui/BaseDialog.h"

namespace {

// Carries one library block from its creation into the drawing, with the stage kept in
// m_pointCount: at 1 the block follows the mouse, at 2 it stands fixed and can be turned, at 0
// nothing is active. TrackPoint, OnNextPoint and OnChar all work on the same m_block, which the
// command owns until Place hands it to the window. The preview is drawn inverted, so moving,
// turning or stepping the block first erases the old figure with DrawFeedback and then draws the
// new one. m_feedbackHidden tells whether a figure is on the screen.
constexpr int32_t kLibraryCursor = 24100;
constexpr int32_t kLibraryToolbar = 15121;
constexpr int32_t kLibraryCommandId = 12990;
// The summed rotation goes round once it reaches a full turn, within a ten-thousandth of a second of arc.
constexpr double kFullTurn = 359.9999639;

}  // namespace

CLibraryCommand::CLibraryCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kLibraryCursor;
  m_ownToolbarId = kLibraryToolbar;
  m_nodeSnap = 1;
  m_polarInput = 1;
}

// The first click may already have linked the block to a slab, so it is detached before it is
// deleted. After Place m_block is null, and the placed block is left alone.
CLibraryCommand::~CLibraryCommand() {
  if (!m_block) return;
  m_block->Detach();
  delete m_block;
}

void CLibraryCommand::Start() {
  m_layerKind = KIND_LIBRARY_BLOCK;
  if (GetNameWord(1) == "SETTINGS") {
    CLibrarySettingsDlg dialog(m_window);
    DoModalRefocus(dialog);
    RepeatAs(kLibraryCommandId);
  }
  m_firstPoint = Point2D{0, 0};
  m_currentPoint = Point2D{0, 0};
  // The block hangs at the cursor from the start: the first click is already the fixing one.
  m_pointCount = 1;
  m_enterCount = 0;
  delete m_block;
  m_block = new CLibraryBlock(m_window);
  if (m_block->IsElementMissing() || !m_block->GetElement()) {
    // Takes back the 1 set above, so that no stage stays active without a block.
    m_pointCount = 0;
    ShowMessageById(IDS_BAD_LIBRARY_FILE, MB_OK | MB_ICONWARNING);
    delete m_block;
    m_block = nullptr;
    m_finished = 1;
    return;
  }
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_LIBRARY_POINT);
  m_firstPoint = m_currentPoint;
  m_lastDirection = 180;
  m_rotationSum = 0;
  m_feedbackHidden = 1;
  m_rotating = 0;
  m_referenceMode = m_block->m_referenceMode;
}

void CLibraryCommand::OnFirstPoint() {}

void CLibraryCommand::TrackPoint() {
  if (!m_window || !m_block) return;
  if (m_rotating) {
    // The old figure must go while m_secondPoint and the block's angle are still those it was
    // drawn with.
    if (!m_feedbackHidden) DrawFeedback();
    m_secondPoint = m_currentPoint;
    // Turned so that its x axis points from the mouse to the insertion point, less the half turn it started with.
    const double direction = LineAngle(m_currentPoint.x, m_currentPoint.y, m_firstPoint.x, m_firstPoint.y);
    // Just the change since the last move is applied: a direction of 270 after the starting 180
    // turns the block by 90, and a following 300 by 30 more.
    const double turn = direction - m_lastDirection;
    m_block->GetElement()->Rotate(turn);
    m_block->m_angle += turn;
    m_rotationSum += turn;
    if (m_rotationSum >= kFullTurn) m_rotationSum -= 360;
    m_lastDirection = direction;
    DrawFeedback();
    m_feedbackHidden = 0;
    return;
  }
  // Once fixed, and while not turning, the block ignores the mouse.
  if (m_pointCount != 1) return;
  if (!m_feedbackHidden) DrawFeedback();
  // m_firstPoint holds where the block was last moved to, so each move adds a difference: going
  // from (5, 3) to (7, 3) shifts it by (2, 0).
  m_block->Move(m_currentPoint.x - m_firstPoint.x, m_currentPoint.y - m_firstPoint.y, 0);
  DrawFeedback();
  m_firstPoint = m_currentPoint;
  m_feedbackHidden = 0;
}

void CLibraryCommand::DrawFeedback() {
  if (!m_window || !m_block || m_pointCount == 0) return;
  DrawInverted(m_window, [this](CGraphicsDevice* device) {
    if (m_rotating) {
      device->SetPen(1, DEVICE_PEN_SOLID, 1);
      device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
    }
    m_block->DrawPreview();
  });
}

void CLibraryCommand::OnNextPoint() {
  if (!m_window || !m_block) return;
  if (m_pointCount == 1) {
    m_block->AssignHandle();
    CDrawObject* under = m_window->PickObject(m_currentPoint);
    // A hatch stands for its first parent. If it has none, the next test sees null and the block
    // stays without a slab.
    if (under && under->GetKind() == KIND_HATCH) under = under->GetParent(0);
    if (under && under->GetKind() == KIND_SLAB) m_block->LinkParent(under, true);
    RebuildObject(m_block);
    // Node 0 stands at the click while the block is being turned; Place puts it back to this saved
    // position before adding the block.
    m_savedPoint = Point2D{m_block->m_x[0], m_block->m_y[0]};
    m_block->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
    // From here on m_firstPoint is the insertion point, the fixed end of the turning line.
    m_firstPoint = m_currentPoint;
    m_secondPoint = m_currentPoint;
    m_pointCount = 2;
    // Fast drawing skips the second stage, so this one click fixes and adds the block.
    if (IsFastDrawing()) Place();
    return;
  }
  Place();
}

void CLibraryCommand::Place() {
  m_block->SetNodeXY(0, m_savedPoint.x, m_savedPoint.y);
  m_block->UpdatePoints();
  // DrawFeedback needs m_block and a nonzero m_pointCount, so the preview is erased before either
  // is cleared.
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  CLibraryBlock* block = m_block;
  // The command lets go here; otherwise its destructor or Cancel would delete a block that is in
  // the drawing.
  m_block = nullptr;
  m_window->GetObjectTable()->Add(block);
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
  block->m_referenceMode = m_referenceMode;
  RebuildObject(block);
  m_window->BeginDraw();
  block->Draw();
  m_window->EndDraw();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(block, true));
  m_pointCount = 0;
  m_finished = 1;
  m_window->ComputeExtents();
}

void CLibraryCommand::OnChar(UINT character) {
  if (character == VK_ESCAPE || character == CHAR_CTRL_C) {
    Cancel();
    return;
  }
  if (!m_block) {
    OnShortcutKey(character);
    return;
  }
  if (character == VK_RETURN) {
    if (m_pointCount < 2) return;
    // Erased before the toggle, because DrawFeedback draws the turning line by m_rotating and must
    // repeat exactly what is on the screen.
    if (!m_feedbackHidden) DrawFeedback();
    m_feedbackHidden = 1;
    ++m_enterCount;
    m_rotating = m_rotating ? 0 : 1;
    // Turning off leaves the block shown as it stands; turning on shows it again with the next mouse move.
    if (!m_rotating) {
      DrawFeedback();
      m_feedbackHidden = 0;
    }
    return;
  }
  if (character == ' ') {
    StepReferencePoint();
    return;
  }
  OnShortcutKey(character);
}

// Shifts the element from the old reference point to the next one, both taken at the block's
// present angle. The mode wraps round, so the last place is followed by mode 0; Place stores the
// final mode in the block.
void CLibraryCommand::StepReferencePoint() {
  CLibraryElement* element = m_block->GetElement();
  if (!element) return;
  if (!m_feedbackHidden) DrawFeedback();
  double x = 0, y = 0;
  LibraryElementRefPoint(*element, m_referenceMode, &x, &y, m_block->m_angle);
  element->Translate(x, y);
  m_referenceMode = (m_referenceMode + 1) % LIBRARY_REFERENCE_MODES;
  MoveToRefPoint(*element, m_referenceMode, m_block->m_angle);
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CLibraryCommand::Cancel() {
  if (m_block) {
    // Has to come before the block is deleted and the count cleared, as DrawFeedback does nothing
    // after that.
    if (m_window && !m_feedbackHidden) DrawFeedback();
    m_block->Detach();
    delete m_block;
    m_block = nullptr;
    if (m_window) m_window->PurgeUnusedNodes();
  }
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_finished = 1;
}
