// The elevation mark commands: a plan level mark at a clicked point, and a section level mark whose layout the
// keyboard steps before the confirming click.
#include "placement/ElevationMarkCommands.h"

#include "commands/ControlChars.h"
#include "commands/TransformSteps.h"
#include "drafting/ElevationMark.h"
#include "drafting/ElevationMarkSettingsDlg.h"
#include "drafting/SectionElevationDlg.h"
#include "drafting/SectionElevationMark.h"
#include "foundation/ObjectSet.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "placement/PlacementToolbars.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {

constexpr int32_t kLDimCursor = 24360;
constexpr int32_t kSElevCursor = 24340;
constexpr int32_t kLDimCommandId = 12760;
constexpr int32_t kSElevCommandId = 13380;
constexpr int32_t kElevationMarkKind = KIND_ELEVATION_MARK;
constexpr int32_t kSectionElevationMarkKind = KIND_SECTION_ELEVATION_MARK;
// The section mark's layouts: at the point, and beyond the first and the second offset.
constexpr int32_t kSectionLayouts = 3;

// The command's identifier and the window's last one, so that Enter repeats the plain command.
void RepeatAs(CCommand* command, CDrawingWnd* window, int32_t id) {
  command->m_commandId = id;
  if (window) window->m_lastCommandId = id;
}

}  // namespace

// LDIM

CLDimCommand::CLDimCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kLDimCursor;
  m_ownToolbarId = DIMENSION_TOOLBAR;
  m_nodeSnap = 1;
}

void CLDimCommand::Start() {
  if (GetNameWord(1) == "SETTINGS") {
    CElevationMarkSettingsDlg dialog(m_window);
    DoModalRefocus(dialog);
    RepeatAs(this, m_window, kLDimCommandId);
  }
  m_layerKind = kElevationMarkKind;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_ELEVATION_MARK_POINT);
}

void CLDimCommand::OnFirstPoint() {
  if (!m_window) return;
  auto* mark = new CElevationMark(m_window);
  // The mark shows only in the working mode it was placed in.
  mark->m_workingMode = m_window->GetWorkingMode();
  mark->AssignHandle();
  mark->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
  mark->ConnectPointNodes();
  mark->FollowNodes();
  RebuildObject(mark);
  m_window->BeginDraw();
  mark->Draw();
  m_window->EndDraw();
  m_window->GetObjectTable()->Add(mark);
  RebuildObject(mark);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(mark, true));
  m_finished = 1;
}

// SELEV

CSElevCommand::CSElevCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kSElevCursor;
  m_ownToolbarId = DIMENSION_TOOLBAR;
  m_objectSnap = 1;
  m_nodeSnap = 1;
}

// A command the window deletes without ending it still owns the mark it holds.
CSElevCommand::~CSElevCommand() { delete m_mark; }

void CSElevCommand::Start() {
  if (GetNameWord(1) == "SETTINGS") {
    CSectionElevationDlg dialog(m_window);
    DoModalRefocus(dialog);
    RepeatAs(this, m_window, kSElevCommandId);
  }
  m_layerKind = kSectionElevationMarkKind;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SECTION_MARK_POINT);
}

void CSElevCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_feedbackHidden = 1;
  m_pointCount = 1;
  delete m_mark;
  m_mark = new CSectionElevationMark(m_window);
  m_mark->AssignHandle();
  m_mark->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
  DrawFeedback();
  m_feedbackHidden = 0;
  m_window->ShowPromptId(IDS_PROMPT_SECTION_MARK_FINISH);
}

// The mark stays where it was placed; the mouse only moves the cursor.
void CSElevCommand::TrackPoint() {}

void CSElevCommand::DrawFeedback() {
  if (!m_window || !m_mark) return;
  DrawInverted(m_window, [this](CGraphicsDevice*) { m_mark->DrawPreview(); });
}

void CSElevCommand::OnChar(UINT character) {
  if (character == VK_ESCAPE || character == CHAR_CTRL_C) {
    Cancel();
    return;
  }
  if (m_pointCount != 1 || !m_mark) {
    OnShortcutKey(character);
    return;
  }
  if (character == ' ') {
    if (!m_feedbackHidden) DrawFeedback();
    m_mark->m_placementMode = (m_mark->m_placementMode + 1) % kSectionLayouts;
    DrawFeedback();
    m_feedbackHidden = 0;
  } else if (character == 'S' || character == 's') {
    // Mirrored left to right: the symbol lies on the other side of the point.
    if (!m_feedbackHidden) DrawFeedback();
    m_mark->m_firstOffset = -m_mark->m_firstOffset;
    m_mark->m_secondOffset = -m_mark->m_secondOffset;
    DrawFeedback();
    m_feedbackHidden = 0;
  } else {
    OnShortcutKey(character);
  }
}

void CSElevCommand::OnNextPoint() {
  if (!m_window || !m_mark) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  CSectionElevationMark* mark = m_mark;
  m_mark = nullptr;
  m_window->GetObjectTable()->Add(mark);
  RebuildObject(mark);
  m_window->BeginDraw();
  mark->Draw();
  m_window->EndDraw();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(mark, true));
  m_finished = 1;
  m_pointCount = 0;
}

void CSElevCommand::Cancel() {
  if (m_window && m_mark && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  delete m_mark;
  m_mark = nullptr;
  m_pointCount = 0;
  m_finished = 1;
}
