// The single footing command: a footing placed under a clicked column, centred, at a corner or at a side, turned
// and moved round the column before it is named and added.
#include "placement/SbsmnCommand.h"

#include <cstdlib>
#include <utility>

#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"
#include "structure/SingleFootingSettingsSheet.h"
#include "ui/BaseDialog.h"

namespace {

constexpr UINT kSbsmnCommandSpace = ' ';
constexpr int32_t kFootingCursor = 24410;
constexpr int32_t kOverColumnCursor = 24260;
constexpr int32_t kFootingToolbar = 15109;
constexpr int32_t kFootingCommand = 12710;
// The width combo offers 100 to 400 cm, the length combo 100 to 300 cm, in steps of 20.
constexpr int kWidthFirst = 100;
constexpr int kWidthLast = 400;
constexpr int kLengthFirst = 100;
constexpr int kLengthLast = 300;
// With this step the widths run 100, 120 and so on to 400, which is 16 entries, and the lengths
// 11, up to 300.
constexpr int kComboStep = 20;
// Sizes typed at or below this are no size at all.
constexpr double kLeastSize = 1e-7;

// A reference into the shared object settings: writing through it changes the size that later
// footings start with. The settings must exist before the command starts.
CSingleFootingSettings& Defaults() { return g_objectSettings->m_singleFooting; }

}  // namespace

CSbsmnCommand::CSbsmnCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kFootingCursor;
  m_ownToolbarId = kFootingToolbar;
  m_gridSnap = 0;
}

// The cast holds because OnFirstPoint, which makes a CSingleFooting, is where this command fills
// m_inHand. Null stays null, and callers test for it.
CSingleFooting* CSbsmnCommand::Footing() const { return static_cast<CSingleFooting*>(m_inHand); }

// The start

void CSbsmnCommand::Start() {
  FillSizeCombo(ID_FOOTING_WIDTH_COMBO, Defaults().m_width, kWidthFirst, kWidthLast, kComboStep);
  FillSizeCombo(ID_FOOTING_LENGTH_COMBO, Defaults().m_height, kLengthFirst, kLengthLast, kComboStep);
  m_inHand = nullptr;
  m_layerKind = KIND_SINGLE_FOOTING;
  TakeNameWords();
  // The point count is the stage: 1 waits for a column, 2 shows the footing as a preview, 3 is the
  // naming. It starts at 1 so that the mouse already tracks columns before a click.
  m_pointCount = 1;
  m_feedbackHidden = 1;
  // The value 3 stands when the name carries none of the three placement words.
  m_placement = 3;
  if (m_word1 == "SETTINGS") {
    OpenSettings();
    m_position = 0;
  } else if (m_word1 == "CENTER" || m_word1 == "CORNER" || m_word1 == "MID") {
    // CENTER gives 0, CORNER 1 and MID 2. Each starts from position 0, which the s key then moves
    // on.
    m_placement = m_word1 == "CENTER" ? 0 : m_word1 == "CORNER" ? 1 : 2;
    m_position = 0;
  }
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_PICK_COLUMN);
}

void CSbsmnCommand::OpenSettings() {
  CSingleFootingSettingsSheet sheet(m_window, nullptr);
  DoModalRefocus(sheet);
  // The last command becomes the footing command, so that Enter afterwards repeats that one and
  // does not open the settings again.
  RepeatAs(kFootingCommand);
}

// The column

bool CSbsmnCommand::ColumnFits() const {
  // The box holds the low x, low y, high x and high y in the column's own frame. A box of -0.15,
  // -0.25, 0.15, 0.25 is thus tested as 0.30 by 0.50. Without a footing in hand the answer is
  // false.
  const CSingleFooting* footing = Footing();
  return footing && footing->IsInside(m_columnBox[2] - m_columnBox[0], m_columnBox[3] - m_columnBox[1]);
}

void CSbsmnCommand::OnFirstPoint() {
  // Set before the tests, so that each early return leaves the command waiting for a column.
  m_pointCount = 1;
  if (!m_window || !m_hoverObject || m_hoverObject->GetKind() != KIND_COLUMN) return;
  m_column = static_cast<CColumn*>(m_hoverObject);
  // A column takes one single footing: if one is already among its children, the click does
  // nothing.
  for (int32_t i = 0; i < m_column->GetChildCount(); ++i)
    if (const CDrawObject* child = m_column->GetChild(i); child && child->GetKind() == KIND_SINGLE_FOOTING) return;
  m_cursorId = kFootingCursor;
  auto* footing = new CSingleFooting(m_window);
  footing->AddNodePoints(3);
  footing->AssignHandle();
  footing->m_position = m_position;
  footing->m_placement = m_placement;
  // The frame, the column's box and the sizes are all filled in before ApplyPlacement runs, and
  // ColumnFits needs the box and m_inHand set.
  footing->TakeColumnFrame(*m_column);
  CSingleFooting::GetColumnLocalBox(*m_column, m_columnBox);
  footing->m_width = Defaults().m_width;
  footing->m_height = Defaults().m_height;
  m_inHand = footing;
  footing->ApplyPlacement();
  if (!ColumnFits()) {
    // A default footing no larger than the column is no footing: the command waits for another column.
    delete footing;
    m_inHand = nullptr;
    return;
  }
  footing->UpdatePoints();
  ShowPreview();
  m_pointCount = 2;
  m_window->ShowPromptId(IDS_PROMPT_FOOTING_FINISH);
}

// The mouse

void CSbsmnCommand::TrackPoint() {
  // The hover matters only while a column is being sought; from stage 2 on the footing stays with
  // its column and the mouse does not move it.
  if (m_pointCount != 1) return;
  UpdateHover();
  const int32_t cursor = m_hoverObject && m_hoverObject->GetKind() == KIND_COLUMN ? kOverColumnCursor : kFootingCursor;
  // Nothing is refreshed until the mouse goes onto a column or off it.
  if (cursor == m_cursorId) return;
  m_cursorId = cursor;
  ShowPrompt();
}

void CSbsmnCommand::OnNextPoint() {
  if (!m_window) return;
  if (m_pointCount == 1) {
    // OnFirstPoint sets the count itself: back to 1 when the click is refused, 2 when a footing is
    // shown.
    m_pointCount = 0;
    OnFirstPoint();
    return;
  }
  if (!m_inHand) return;
  if (m_pointCount == 2) {
    Confirm();
    // Confirm has just set stage 3, so this call goes to Add and does not come back here.
    if (IsFastDrawing()) OnNextPoint();
    return;
  }
  if (m_pointCount == 3) Add();
}

void CSbsmnCommand::Confirm() {
  CSingleFooting* footing = Footing();
  m_window->BeginDraw();
  // The inverted preview goes first, while the footing still has the shape it was drawn with; then
  // the footing is drawn normally with its texts.
  HidePreview();
  footing->PlaceTexts();
  footing->Draw();
  m_window->EndDraw();
  ShowNamePrompt();
  m_pointCount = 3;
}

void CSbsmnCommand::Add() {
  CSingleFooting* footing = Footing();
  // The counter moves on only when the footing keeps the name given to it; a typed name uses up no
  // number.
  if (!m_nameTyped) ++m_window->m_nameCounters[COUNTER_SINGLE_FOOTING];
  footing->UpdatePoints();
  // The link to the column is made before Connect and UpdateFromLinks, which come after the
  // footing has joined the window.
  footing->LinkParent(m_column, false);
  AddToWindow();
  footing->Connect();
  footing->RebuildGeometry();
  footing->UpdateFromLinks();
  footing->FinishGeometry();
  footing->RecomputeExtent();
  m_window->BeginDraw();
  footing->Draw();
  m_window->EndDraw();
  // Must stay last, since the command lets go of the object here; from then on it belongs to the
  // window.
  FinishAdding();
}

// Keys

void CSbsmnCommand::OnChar(UINT character) {
  // The naming stage is point count 3 here: 2 is the footing shown under its column.
  if (TakeCancelOrNamingKey(character, 3)) return;
  CSingleFooting* footing = Footing();
  // The keys below act on the preview. Before a column is picked they are dropped, shortcut keys
  // included.
  if (m_pointCount != 2 || !footing) return;
  if (character == kSbsmnCommandSpace) {
    // Drawing the preview again is what erases it, so it must be hidden before the sizes change;
    // otherwise the second drawing would miss the first and leave it on the screen.
    HidePreview();
    std::swap(footing->m_width, footing->m_height);
  } else if (character == 's') {
    HidePreview();
    // Steps through 0, 1, 2, 3 and back to 0.
    m_position = (m_position + 1) % 4;
    footing->m_position = m_position;
  } else {
    OnShortcutKey(character);
    return;
  }
  footing->ApplyPlacement();
  ShowPreview();
}

void CSbsmnCommand::Cancel() {
  if (m_inHand && m_window) {
    m_window->BeginDraw();
    // How the footing is taken off the screen depends on the stage: at 3 it was drawn normally and
    // is erased, at 2 it is still an inverted preview.
    if (m_pointCount == 3) m_inHand->Erase();
    if (m_pointCount == 2) HidePreview();
    m_window->EndDraw();
  }
  // The footing joins the window only in Add, so until then the command owns it and deletes it
  // here. With nothing in hand the delete does nothing.
  delete m_inHand;
  m_inHand = nullptr;
  m_feedbackHidden = 1;
  m_pointCount = 1;
  m_finished = 1;
}

// The preview

void CSbsmnCommand::DrawPreviewFigure() {
  if (CSingleFooting* footing = Footing()) {
    // Computed afresh at each drawing, so the figure follows the fields as they are at that
    // moment.
    footing->ComputeInnerFrame();
    footing->DrawPreview();
  }
}

// The sizes

void CSbsmnCommand::OnCommandInput(UINT command, LPCSTR text) {
  if (command != ID_FOOTING_WIDTH_COMBO && command != ID_FOOTING_LENGTH_COMBO) {
    CCommand::OnCommandInput(command, text);
    return;
  }
  // Text that does not start with a number gives 0, as does a null text, and the next line turns
  // it away.
  const double v = text ? std::atof(text) : 0;
  if (v <= kLeastSize) return;
  if (command == ID_FOOTING_WIDTH_COMBO) {
    // Centimetres become metres: 120 is stored as 1.2. The default changes at any stage, the
    // footing in hand only at stage 2.
    Defaults().m_width = v * 0.01;
    SetWidth(v * 0.01);
  } else {
    Defaults().m_height = v * 0.01;
    SetLength(v * 0.01);
  }
}

void CSbsmnCommand::SetWidth(double width) {
  if (CSingleFooting* footing = Footing()) Resize(&footing->m_width, width);
}

void CSbsmnCommand::SetLength(double length) {
  if (CSingleFooting* footing = Footing()) Resize(&footing->m_height, length);
}

// The field points into the footing in hand, at its width or height. Outside stage 2 nothing
// happens.
void CSbsmnCommand::Resize(double* field, double value) {
  if (m_pointCount != 2 || !m_window) return;
  CSingleFooting* footing = Footing();
  m_window->BeginDraw();
  HidePreview();
  const double old = *field;
  *field = value;
  // The new size is tried in place, because ColumnFits reads the footing itself. If the column
  // does not fit, the old size returns and the placement needs no new computing.
  if (ColumnFits())
    footing->ApplyPlacement();
  else
    *field = old;
  // Shown again whether the size was taken or not, to match the hiding above.
  ShowPreview();
  m_window->EndDraw();
}
