// The axis command: structural axes drawn by two clicks, as fixed horizontal or vertical axes by one click, or
// parallel to the last axis at the offset typed in the toolbar, each named from the window's running axis names.
#include "placement/AxisCommand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/ControlChars.h"
#include "commands/TransformSteps.h"
#include "foundation/Angles.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/Axis.h"
#include "structure/AxisSettingsSheet.h"
#include "ui/BaseDialog.h"
#include "ui/ToolbarComboBoxButton.h"

namespace {

constexpr int32_t kAxisToolbar = 15102;
constexpr int32_t kAxis = 12590;
// The cursors of the free, horizontal and vertical modes.
constexpr int32_t kCursors[] = {24190, 24200, 24210};
constexpr int kOffsetTextSize = 64;

// The bounds sit just above 90 and 270, so a line running straight up (90) is left alone and one
// running straight down (270) counts as reversed; DrawOffsetAxis can then treat both as the same
// vertical.
bool ReadsRightToLeft(double angle) { return angle > 90.0000091 && angle <= 270.0000271; }

}  // namespace

CAxisCommand::CAxisCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kCursors[AXIS_FREE];
  m_ownToolbarId = kAxisToolbar;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
}

// The cast holds because OnFirstPoint puts nothing but a CAxis in hand; with nothing in hand the
// result is null.
CAxis* CAxisCommand::Axis() const { return static_cast<CAxis*>(m_inHand); }

// The start

void CAxisCommand::Start() {
  m_layerKind = KIND_AXIS;
  m_nameTyped = 0;
  TakeNameWords();
  if (m_word1 == "SETTINGS") OpenSettings();
  // Only the pointer is cleared here, so an axis still in hand has to be dropped beforehand, as
  // DrawOffsetAxis does through Cancel.
  m_inHand = nullptr;
  // The mode of the last run: the axis block keeps it in a byte of its own.
  SetDirection(g_objectSettings ? g_objectSettings->m_axis.m_placementFlag : BYTE{AXIS_FREE});
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_AXIS_FIRST);
  m_firstDigitPending = 1;
}

void CAxisCommand::OpenSettings() {
  CAxisSettingsSheet sheet(m_window, nullptr);
  DoModalRefocus(sheet);
  RepeatAs(kAxis);
}

void CAxisCommand::SetDirection(BYTE direction) {
  // The byte may come from the stored settings; a value past the vertical mode falls back to free,
  // which keeps the index into kCursors within its three entries.
  m_direction = direction <= AXIS_VERTICAL ? direction : BYTE{AXIS_FREE};
  m_cursorId = kCursors[m_direction];
  if (m_window) m_window->SetCursorRes(m_cursorId);
}

// The clicks

void CAxisCommand::OnFirstPoint() {
  if (!m_window) return;
  auto* axis = new CAxis(m_window);
  axis->AssignHandle();
  axis->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
  m_inHand = axis;
  m_firstPoint = m_secondPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
  if (m_direction == AXIS_FREE) {
    m_window->ShowPromptId(IDS_PROMPT_AXIS_SECOND);
    return;
  }
  // In a fixed mode one click supplies both ends: the current point is pushed along the axis by
  // FIXED_LENGTH, handed on as the second click, then put back. A horizontal axis clicked at (3,
  // 4) ends at (3 + FIXED_LENGTH, 4).
  const Point2D clicked = m_currentPoint;
  if (m_direction == AXIS_HORIZONTAL)
    m_currentPoint.x += FIXED_LENGTH;
  else
    m_currentPoint.y += FIXED_LENGTH;
  OnNextPoint();
  m_currentPoint = clicked;
}

void CAxisCommand::TrackPoint() {
  if (m_pointCount != 1 || !m_inHand) return;
  // The old preview goes before the end point moves, because DrawPreviewFigure works from the
  // points as they stand.
  HidePreview();
  m_secondPoint = m_currentPoint;
  m_inHand->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
  ShowPreview();
}

void CAxisCommand::DrawPreviewFigure() {
  if (!m_inHand) return;
  m_inHand->SetPlanAngle(LineAngle(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y));
  m_inHand->DrawPreview();
}

void CAxisCommand::OnNextPoint() {
  if (!m_window || !m_inHand) return;
  if (m_pointCount == 1) {
    ConfirmAxis();
    return;
  }
  // While the name is being edited, a further click accepts it just as Return does.
  if (m_pointCount == 2) AddAxis();
}

void CAxisCommand::ConfirmAxis() {
  // A second click on the first point leaves the axis in hand and the point count at 1, so the
  // user can simply click again.
  if (SamePoint(m_firstPoint, m_currentPoint)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  CAxis* axis = Axis();
  HidePreview();
  m_secondPoint = m_currentPoint;
  axis->SetPlanAngle(LineAngle(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y));
  axis->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  axis->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  RebuildObject(axis);
  // The window's next name: letters, or the number, and the suffix while the name is short enough to take it.
  const AxisNaming& naming = m_window->m_axisNaming;
  std::string name = naming.name;
  if (!naming.nameIsText) name = std::to_string(naming.nextNumber);
  if (naming.suffixFlag && name.size() < AXIS_NAME_LENGTH) name += naming.suffix;
  axis->SetEntityId(name.c_str());
  axis->MakeLeftToRight();
  // Rebuilt a second time because the name and the direction were set after the first rebuild.
  RebuildObject(axis);
  m_window->BeginDraw();
  axis->Draw();
  m_window->EndDraw();
  EnterNaming();
  // Fast drawing skips the name editing and adds the axis at once under its generated name.
  if (IsFastDrawing()) AddAxis();
}

void CAxisCommand::AddAxis() {
  CAxis* axis = Axis();
  m_window->BeginDraw();
  axis->Draw();
  m_window->EndDraw();
  // This return comes before the naming record is touched, so a rejected axis uses up no name and
  // the last line stays the base for the next offset.
  if (AddUnlessDuplicate(axis, m_window)) {
    // An axis already lies on this line: nothing is added.
    m_window->BeginDraw();
    axis->Erase();
    m_window->EndDraw();
    DropObjectInHand();
    return;
  }
  AxisNaming& naming = m_window->m_axisNaming;
  std::snprintf(naming.lastName, sizeof naming.lastName, "%s", axis->m_entityId);
  // The line is kept in the order it was clicked, not as MakeLeftToRight leaves the axis;
  // DrawOffsetAxis evens out the direction itself.
  naming.lastLine = {m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y};
  CObjectSet* set = m_window->GetObjectTable();
  CObjectSetNode* node = set->GetFirstNode();
  for (int32_t n = set->GetCount(); n > 0 && node; --n, node = node->next)
    if (auto* object = static_cast<CDrawObject*>(node->item); object->GetKind() == KIND_AXIS) object->FollowNodes();
  // The running name moves on only if it was used unedited; any accepted edit in OnNameChar, even
  // a Backspace, sets m_nameTyped and holds it back.
  if (!m_nameTyped) m_window->AdvanceAxisLabel();
  FinishAdding();
  TakeOffsetDistance();
  if (g_objectSettings) g_objectSettings->m_axis.m_placementFlag = m_direction;
}

void CAxisCommand::TakeOffsetDistance() {
  char text[kOffsetTextSize] = "";
  GetToolbarComboText(ID_AXIS_OFFSET_COMBO, text, sizeof text);
  const double d = std::atof(text);
  // atof gives 0 for an empty text or a lone minus sign, and then the previous distance stays in
  // force. Negative distances pass and put the axis on the other side.
  if (m_window && std::fabs(d) > GEOM_EPS) m_window->m_axisNaming.offsetDistance = d;
}

// Keys

void CAxisCommand::OnChar(UINT character) {
  if (character == CHAR_CTRL_C || character == VK_ESCAPE) {
    Cancel();
    m_finished = 1;
    return;
  }
  // The point count decides what a key means: with no point yet, '5' edits the offset; with one
  // point it is a shortcut; with two it goes into the axis name.
  if (m_pointCount == 2) {
    OnNameChar(character);
    return;
  }
  if (m_pointCount == 1) {
    OnShortcutKey(character);
    return;
  }
  OnOffsetChar(character);
}

void CAxisCommand::OnNameChar(UINT character) {
  CAxis* axis = Axis();
  if (!axis || !m_window) return;
  if (character == VK_RETURN) {
    AddAxis();
    return;
  }
  std::string name = axis->m_entityId;
  if (character == VK_BACK) {
    if (name.empty()) return;
    name.pop_back();
  } else {
    // Control characters and codes that do not fit one byte are refused, as is anything typed once
    // the name is at its full length.
    if (name.size() >= AXIS_NAME_LENGTH || character < ' ' || character > 0xFF) return;
    name += static_cast<char>(character);
  }
  m_window->BeginDraw();
  // Erased while it still carries the old name, since the new one changes what is drawn.
  axis->Erase();
  axis->SetEntityId(name.c_str());
  axis->Draw();
  m_window->EndDraw();
  m_nameTyped = 1;
  ShowNamePrompt();
}

void CAxisCommand::OnOffsetChar(UINT character) {
  char text[kOffsetTextSize] = "";
  GetToolbarComboText(ID_AXIS_OFFSET_COMBO, text, sizeof text);
  std::string offset = text;
  if (character == VK_BACK) {
    if (!offset.empty()) offset.pop_back();
    SetToolbarComboEditText(ID_AXIS_OFFSET_COMBO, offset.c_str());
    return;
  }
  if (character == VK_RETURN) {
    DrawOffsetAxis();
    return;
  }
  if (character == VK_SPACE) {
    // Space steps from free to horizontal to vertical and back to free.
    SetDirection(static_cast<BYTE>((m_direction + 1) % 3));
    return;
  }
  // The combo box text itself is the typing buffer. With 3.5 shown at the start, typing 4 and then
  // 2 gives 4 and then 42.
  if (character == '-' || character == '.' || (character >= '0' && character <= '9')) {
    // The first character typed after the start replaces the distance shown.
    if (m_firstDigitPending) offset.clear();
    m_firstDigitPending = 0;
    offset += static_cast<char>(character);
    SetToolbarComboEditText(ID_AXIS_OFFSET_COMBO, offset.c_str());
    return;
  }
  OnShortcutKey(character);
}

void CAxisCommand::OnCommandInput(UINT command, LPCSTR text) {
  if (command == ID_AXIS_OFFSET) {
    DrawOffsetAxis();
    return;
  }
  CPlacementCommand::OnCommandInput(command, text);
}

// The offset axis

void CAxisCommand::DrawOffsetAxis() {
  if (!m_window) return;
  TakeOffsetDistance();
  AxisNaming& naming = m_window->m_axisNaming;
  CollectSelection();
  // A selected axis takes the place of the last drawn one as the base line; with several selected,
  // the last in the selection wins.
  for (int32_t i = 0; i < m_selection->GetCount(); ++i) {
    auto* object = static_cast<CDrawObject*>(m_selection->GetAt(i));
    if (!object || object->GetKind() != KIND_AXIS || object->GetPointCount() < 2) continue;
    naming.lastLine = {object->m_x[0], object->m_y[0], object->m_x[1], object->m_y[1]};
    object->Deselect(true);
  }
  m_window->CollectSelection();
  // The run starts afresh as a free axis.
  Cancel();
  m_finished = 0;
  std::snprintf(m_name, sizeof m_name, "AXIS");
  Start();
  // Overrides the mode Start has just restored: in a fixed mode OnFirstPoint would finish the axis
  // alone at FIXED_LENGTH instead of waiting for the second end below.
  SetDirection(AXIS_FREE);
  const auto& line = naming.lastLine;
  double a = LineAngle(line[0], line[1], line[2], line[3]);
  // Turning a reversed line round makes the side of the offset independent of the order in which
  // its ends were clicked.
  if (ReadsRightToLeft(a)) a += 180;
  NormalizeAngle(a);
  double d = naming.offsetDistance;
  // The offset is laid off at a + 90 degrees. For a horizontal line and a distance of 3 that is
  // (0, 3), towards positive y. A vertical line would give (-3, 0), so the sign is flipped and a
  // positive distance leads towards positive x.
  if (std::fabs(a - 90) <= 9.1e-6) d = -d;
  const double r = (a + 90) * M_PI / 180;
  const double dx = d * std::cos(r), dy = d * std::sin(r);
  m_currentPoint = {line[0] + dx, line[1] + dy};
  OnFirstPoint();
  // The second end must be worked out before OnNextPoint, because line refers to naming.lastLine,
  // which AddAxis overwrites. That overwriting also makes repeated offsets step onward: a distance
  // of 3 gives axes at 3, 6 and 9 from the first base.
  m_currentPoint = {line[2] + dx, line[3] + dy};
  OnNextPoint();
}

void CAxisCommand::Cancel() { DropObjectInHand(); }
