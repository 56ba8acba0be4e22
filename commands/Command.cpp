// The command base: construction, the life cycle with the window, the keys of every command and of the idle one,
// the layer combo and the words of the command name.
#include "commands/Command.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "commands/ControlChars.h"
#include "commands/ObjectStatus.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "resources/commands.h"
#include "resources/shared.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/PrimitiveSettingsDlg.h"
#include "ui/BaseDialog.h"
#include "ui/ToolbarComboBoxButton.h"

namespace {

// Supplies the default behaviour that a command inherits: points and feedback, cancelling and
// ending, typed characters, layer choice and temporary records. Typed characters enter through
// DispatchChar, go to the virtual OnChar, and reach OnShortcutKey when they neither cancel nor
// confirm. The point count, the pick click count and the hidden flag together tell whether
// inverted feedback is on the screen, so code that draws or erases it must keep them in step.
// Cancel marks the command finished, while End restores the window's cursor and reference angle.
constexpr UINT kPrimitiveSettings = 13370;  // "İlkel Obje Ayarları"

CMainFrame* MainFrame() { return GetProgramMainFrame(); }

}  // namespace

CCommand::CCommand(CDrawingWnd* window, LPCSTR name)
    : m_selection(CLinkedList::Create()), m_tempRecords(CLinkedList::Create()), m_window(window) {
  std::strncpy(m_name, name ? name : "", COMMAND_NAME_SIZE - 1);
  // strncpy writes no terminator when the name fills the space it is given, so the last byte is
  // set by hand; a longer name is cut.
  m_name[COMMAND_NAME_SIZE - 1] = '\0';
}

// The Point2D records belong to the command and are deleted while their list still exists, since
// the list holds the only pointers to them. The selected objects are not deleted.
CCommand::~CCommand() {
  FreeSnapArrays();
  m_selection->Destroy();
  ClearTempRecords();
  m_tempRecords->Destroy();
}

// Slots with nothing to do in the base

void CCommand::OnButtonUp(const Point2D&) {}
void CCommand::Start() {}
void CCommand::OnFirstPoint() {}
void CCommand::TrackPoint() {}
bool CCommand::OnKeyDown(UINT, UINT, UINT) { return false; }
bool CCommand::OnFinish() { return false; }
void CCommand::OnTimer() {}
void CCommand::LocalUndo() {}
void CCommand::OnSelectionDone() {}
void CCommand::AddContextMenuItems() {}

void CCommand::ShowPrompt() {
  if (m_window) m_window->SetCursorRes(m_cursorId);
}

void CCommand::ShowHoverInfo(CDrawObject* object) {
  if (!m_window) return;
  char name[SHORT_STRING_SIZE];
  LoadStringTo(IDS_KIND_NAME_FIRST + static_cast<UINT>(object ? object->GetKind() : 0), name);
  std::string text = object && object->m_entityId[0] ? object->m_entityId : name;
  FormatObjectStatus(object, text);
  m_window->ShowStatusText(text.c_str());
}

void CCommand::OnNextPoint() {
  // The feedback is drawn by inversion, so drawing it a second time at the same place erases it.
  // This must happen before the point count is cleared, and the flag keeps a later Cancel from
  // drawing it back.
  if (!m_feedbackHidden && m_pointCount > 0) {
    DrawFeedback();
    m_feedbackHidden = 1;
  }
  m_pointCount = 0;
  if (m_window && m_window->m_printWindowPicking && g_objectSettings) {
    // The rectangle is the print window, its smaller co-ordinates first; the current point counts as the smaller
    // unless it lies beyond the first by more than the tolerance.
    const Point2D a = m_firstPoint;
    const Point2D b = m_currentPoint;
    double* window = g_objectSettings->m_print.m_window;
    // The tolerance grows with the size of the co-ordinate, and the added 1 keeps it above zero
    // near the origin. With a = (10, 4) and b = (2, 9), x takes b as the smaller and y takes a, so
    // the window becomes 2, 4, 10, 9.
    const bool xSmaller = b.x <= a.x + (std::fabs(a.x) + 1) * GEOM_EPS;
    const bool ySmaller = b.y <= a.y + (std::fabs(a.y) + 1) * GEOM_EPS;
    window[0] = xSmaller ? b.x : a.x;
    window[2] = xSmaller ? a.x : b.x;
    window[1] = ySmaller ? b.y : a.y;
    window[3] = ySmaller ? a.y : b.y;
  }
}

void CCommand::Cancel() {
  if (!m_feedbackHidden && (m_pointCount > 0 || m_pickClickCount > 0)) {
    DrawFeedback();
    m_feedbackHidden = 1;
  }
  m_pointCount = 0;
  m_pickClickCount = 0;
  m_finished = 1;
}

void CCommand::Resume() {
  ShowPrompt();
  Activate();
}

// Feedback that counts as visible is drawn once more without changing the hidden flag, because the
// flag describes the state that the repaint has to bring back.
void CCommand::RedrawAfterPaint() {
  if (m_pickMode) {
    if (!m_feedbackHidden && m_pickClickCount > 0) DrawFeedback();
  } else if (!m_feedbackHidden && m_pointCount > 0) {
    DrawFeedback();
  }
}

void CCommand::Activate() {
  if (!m_ownToolbarId) return;
  if (CMainFrame* frame = MainFrame())
    if (COrvToolBar* bar = frame->GetToolbar(static_cast<UINT>(m_ownToolbarId)); bar && bar->m_hWnd)
      frame->ShowControlBar(bar, TRUE, FALSE);
}

void CCommand::OnCommandInput(UINT command, LPCSTR text) {
  if (command == IDC_ACTIVE_LAYER_COMBO) {
    // Another layer chosen in an "Aktif Katman" combo becomes the layer of the command's kind.
    if (text) SetActiveLayer(text);
    return;
  }
  if (command == kPrimitiveSettings) {
    CPrimitiveSettingsDlg dialog(m_window);
    DoModalRefocus(dialog);
  }
}

// The end

void CCommand::End() {
  if (!m_window) return;
  m_window->BeginDraw();
  // Cancel has to run before pick mode is cleared below, as the test depends on it. A command that
  // is already finished, or still picking, is not cancelled here.
  if (!m_finished && !m_pickMode) Cancel();
  m_window->UnlockCoordinates();
  m_window->ComputeExtents();
  m_window->m_referenceAngle = 0.0;
  m_window->SetCursorRes(IDLE_CURSOR);
  m_window->EndDraw();
  m_pickMode = 0;
  if (!m_ownToolbarId) return;
  if (CMainFrame* frame = MainFrame())
    if (COrvToolBar* bar = frame->GetToolbar(static_cast<UINT>(m_ownToolbarId)); bar && bar->m_hWnd)
      frame->ShowControlBar(bar, FALSE, FALSE);
}

// Keys

void CCommand::DispatchChar(UINT character) { OnChar(character); }

void CCommand::OnChar(UINT character) {
  if (character == CHAR_CTRL_C || character == VK_ESCAPE) {
    Cancel();
    // The idle command never ends.
    m_finished = IsBaseCommand() ? 0 : 1;
    return;
  }
  if (character == VK_RETURN) {
    // Return repeats the last command only from the idle command, only when that command is not
    // the idle one itself, and not while a transparent command is present.
    if (IsBaseCommand() && m_window && m_window->m_lastCommandId != m_commandId && !m_window->GetTransparentCommand())
      if (CMainFrame* frame = MainFrame()) frame->RunModelCommand(static_cast<UINT>(m_window->m_lastCommandId));
    return;
  }
  OnShortcutKey(character);
}

void CCommand::OnShortcutKey(UINT character) {
  if (!m_window) return;
  const int key = std::toupper(static_cast<unsigned char>(character));
  switch (key) {
    case 'X':
    case 'Y':
    case 'A':
    case 'L':
      if (CMainFrame* frame = MainFrame()) frame->GetCoordBox()->FocusField(static_cast<UINT>(key));
      break;
    case 'G':
      // The second flag copies the first instead of toggling by itself, so both agree afterwards
      // even if they differed: 1 and 0 become 0 and 0.
      m_window->m_localX = m_window->m_localX ? 0 : 1;
      m_window->m_localY = m_window->m_localX;
      break;
    default:
      break;
  }
}

// Names, records, kinds and layers

std::string CCommand::GetNameWord(int n, LPCSTR text) const {
  const char* p = text ? text : m_name;
  // The inner loops stop at a blank or at the end of the text, so the outer test never steps past
  // the terminator. In "COLUMN RECT LEFTTOP" word 2 is "LEFTTOP" and word 3 is empty; repeated or
  // trailing blanks make no words.
  for (int word = 0; *p; ++word) {
    while (*p == ' ') ++p;
    if (!*p) break;
    const char* start = p;
    while (*p && *p != ' ') ++p;
    if (word == n) return std::string(start, p);
  }
  return {};
}

void CCommand::AddTempRecord(double x, double y) { m_tempRecords->Append(new Point2D{x, y}); }

void CCommand::ClearTempRecords() {
  while (m_tempRecords->GetCount() > 0) delete static_cast<Point2D*>(m_tempRecords->RemoveHead());
}

void CCommand::FreeSnapArrays() {
  m_snapObjects.clear();
  m_snapNodes.clear();
}

bool CCommand::AcceptsKind(const CDrawObject* object) const {
  // With layer kind 0 even a null object is accepted, so a caller cannot take true as proof that
  // there is an object.
  return m_layerKind == 0 || (object && GetDesignKind(object) == m_layerKind);
}

void CCommand::UpdateLayerCombo() {
  if (!m_window || !m_window->GetLayerTable()) return;
  char name[LAYER_NAME_SIZE] = "";
  m_window->GetLayerTable()->GetKindLayerName(m_window->IsSketchMode(), m_layerKind, name);
  SelectToolbarComboItem(IDC_ACTIVE_LAYER_COMBO, name);
}

void CCommand::SetActiveLayer(LPCSTR name) {
  if (!name || !*name || !m_window || !m_window->GetLayerTable()) return;
  m_window->GetLayerTable()->SetKindLayerByName(m_window->IsSketchMode(), m_layerKind, name);
}
