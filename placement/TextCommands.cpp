// The lettering commands: texts typed straight into the drawing, texts read from a plain text file, the change of
// picked texts in a dialog, and leader labels placed by three points.
#include "placement/TextCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "commands/ControlChars.h"
#include "commands/TransformSteps.h"
#include "drafting/ChangeTextDlg.h"
#include "drafting/Label.h"
#include "drafting/LabelSettingsDlg.h"
#include "drafting/Text.h"
#include "drafting/TextSettingsDlg.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/FileUtils.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Orv6Import.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "placement/PlacementToolbars.h"
#include "platform/win32.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"
#include "ui/InputDlg.h"
#include "ui/OrvFileDlg.h"

namespace {

// Places lettering in the drawing and changes it there. In the commands that place an object by
// points, m_pointCount holds the stage, TrackPoint moves the object under construction, and the
// click handlers go on to the next stage. The moving outline is drawn inverted, so a second
// identical drawing removes it; m_feedbackHidden tells whether one is on the screen, and it must
// be drawn again before any value it depends on changes. The command owns its object until it
// enters the window's object table; after that the pointer is dropped or a flag set, so that the
// destructor leaves the object alone.
constexpr int32_t kTextCursor = 24070;
constexpr int32_t kTextToolbar = 15111;
constexpr int32_t kChangeTextCursor = 24450;
constexpr int32_t kLabelCursor = 24440;
constexpr int32_t kTextCommandId = 12980;
constexpr int32_t kLabelCommandId = 12780;
// The dialog's open flags: the read-only box hidden, the path and the file must exist.
constexpr DWORD kImportDialogFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
// fgets pieces: a longer line arrives in several and stays one line.
constexpr int kReadPiece = 256;
// The note of a label: at most 199 characters.
constexpr int kLabelTextSize = 200;

std::string LoadedString(UINT id) {
  char text[SHORT_STRING_SIZE];
  LoadStringTo(id, text);
  return text;
}

// The letter height is 0.5 as long as no object settings exist.
double TextSettingsHeight() { return g_objectSettings ? g_objectSettings->m_drafting.m_textHeight : 0.5; }

void SolidThinPen(CGraphicsDevice* device) { device->SetPen(1, DEVICE_PEN_SOLID, 1); }

}  // namespace

// TEXT

CTextCommand::CTextCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kTextCursor;
  m_ownToolbarId = kTextToolbar;
  m_polarInput = 1;
}

// Once it stands in the window, a text being typed is the window's.
CTextCommand::~CTextCommand() {
  if (!m_textInWindow) delete m_text;
}

void CTextCommand::Start() {
  m_layerKind = KIND_TEXT;
  // The settings form does not end the command: whichever way the dialog closes, Start goes on and
  // asks for the insertion point.
  if (GetNameWord(1) == "SETTINGS") {
    CTextSettingsDlg dialog(m_window);
    DoModalRefocus(dialog);
    RepeatAs(kTextCommandId);
  }
  if (!m_textInWindow) delete m_text;
  m_text = nullptr;
  m_textInWindow = false;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_TEXT_POINT);
}

void CTextCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  // No line is on the screen yet, so the first TrackPoint must not try to remove one.
  m_feedbackHidden = 1;
  m_pointCount = 1;
  m_text = new CText(m_window);
  m_text->SetText("");
  m_text->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  m_window->ShowPromptId(IDS_PROMPT_TEXT_ANGLE);
}

// The old outline goes first, while the members still hold the values it was drawn with; drawn
// after the change, it would invert other pixels and leave the old ones standing. The click
// handlers keep the same order.
void CTextCommand::TrackPoint() {
  if (!m_window || !m_text) return;
  if (!m_feedbackHidden) DrawFeedback();
  if (m_pointCount == 1) {
    m_secondPoint = m_currentPoint;
    m_text->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
  }
  if (m_heightMode) {
    // The height is the distance from the insertion point to the cursor: from (0, 0) to (3, 4) it
    // is 5. A locked length replaces it, wherever the mouse stands.
    double height = PointDistance2D(Point2D{m_text->m_x[0], m_text->m_y[0]}, m_currentPoint);
    if (m_window->m_coordLocks[COORD_LENGTH]) height = m_window->m_coordValues[COORD_LENGTH];
    m_text->m_height = height;
    m_boxHeight = height;
    m_heightBox = 1;
  }
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CTextCommand::OnNextPoint() {
  if (!m_window || !m_text) return;
  if (!m_feedbackHidden) DrawFeedback();
  // Without characters each click switches between sizing and typing. The click that gives the
  // angle passes here too, and the mode it switches on is put back to 0 further down, so that
  // typing can start at once.
  if (m_text->m_text.empty()) {
    m_heightMode = m_heightMode ? 0 : 1;
    m_feedbackHidden = 1;
  }
  if (m_pointCount != 1) return;
  m_window->ShowPromptId(IDS_PROMPT_TEXT_HEIGHT);
  m_pointCount = 2;
  if (g_objectSettings) m_text->m_font = g_objectSettings->m_drafting.m_textFont;
  m_secondPoint = m_currentPoint;
  m_text->SetPlanAngle(LineAngle(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y));
  // The handle is given before the text enters the table, because Cancel takes the text out again
  // by that handle.
  m_text->AssignHandle();
  m_window->GetObjectTable()->Add(m_text);
  // From here the destructor and Start must not delete the text; the flag is what keeps them from
  // it.
  m_textInWindow = true;
  m_text->m_lastLine = 0;
  m_text->m_cursorOn = 1;
  // The first character's drawing erases the caret where it last stood: that is the insertion point, not wherever a
  // new text keeps it, which would wipe what the drawing shows there.
  m_text->m_cursorPosition = Point2D{m_text->m_x[0], m_text->m_y[0]};
  m_text->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  m_heightMode = 0;
  m_heightBox = 1;
  m_boxHeight = m_text->m_height;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CTextCommand::DrawFeedback() {
  if (!m_window || !m_text) return;
  DrawInverted(m_window, [this](CGraphicsDevice* device) {
    SolidThinPen(device);
    if (m_heightMode || m_heightBox) {
      // A square of the letter height standing on the base line, on its left (above it at angle 0).
      const double h = m_boxHeight;
      // The plan angle is in degrees. With the insertion point at (2, 1), height 0.5 and angle 0
      // the base side runs from (2, 1) to (2.5, 1).
      const double a = m_text->m_planAngle * 3.14159265358979323846 / 180;
      const double x = m_text->m_x[0], y = m_text->m_y[0];
      Point2D corners[4];
      SegmentToRectangle(corners, x, y, x + h * std::cos(a), y + h * std::sin(a), h, h);
      for (int i = 0; i < 4; ++i)
        device->Line(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
    } else if (m_pointCount != 2) {
      device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
    }
  });
}

// Typing

void CTextCommand::DrawText() {
  m_window->BeginDraw();
  m_text->Draw();
  m_window->EndDraw();
}

// The flag holds for a single drawing and must be cleared again, or the next DrawText would wipe
// the text instead of showing it. Callers make sure that window and text exist.
void CTextCommand::EraseWholeText() {
  m_text->m_eraseAll = 1;
  DrawText();
  m_text->m_eraseAll = 0;
}

void CTextCommand::OnChar(UINT character) {
  if (character == VK_ESCAPE || character == CHAR_CTRL_C) {
    Cancel();
    return;
  }
  // Characters belong to the text only after the second click and outside the height mode; at any
  // other time they are passed on as shortcut keys.
  if (m_pointCount != 2 || m_heightMode || !m_text || !m_window) {
    OnShortcutKey(character);
    return;
  }
  if (character == VK_BACK)
    Backspace();
  else if (character == VK_RETURN)
    Enter();
  else
    Append(static_cast<char>(character));
}

void CTextCommand::Backspace() {
  std::string& text = m_text->m_text;
  if (text.empty()) return;
  // After Enter only the line break goes.
  if (text.back() == TEXT_LINE_BREAK) --m_text->m_lastLine;
  // The test of the last character has to come before this: from "AB" and a line break m_lastLine
  // falls from 1 to 0, while from "AB" it stays and only the B goes.
  text.pop_back();
  m_text->m_eraseLastLine = 1;
  m_text->m_cursorOn = 1;
  DrawText();
  if (!text.empty()) return;
  // Nothing typed any more: the mouse sets the letter height again.
  m_heightMode = 1;
  // The square is not on the screen now; the next TrackPoint draws it afresh with the height taken
  // from the mouse.
  m_feedbackHidden = 1;
  EraseWholeText();
  m_text->m_cursorOn = 0;
}

// "AB" and Enter gives "AB" with a line break and m_lastLine 1; Enter again takes the break off,
// puts m_lastLine back to 0 and finishes. Enter on an empty text does nothing, so a text that ends
// here has at least one character.
void CTextCommand::Enter() {
  std::string& text = m_text->m_text;
  if (text.empty()) return;
  if (text.back() != TEXT_LINE_BREAK) {
    text += TEXT_LINE_BREAK;
    ++m_text->m_lastLine;
    DrawText();
    return;
  }
  // The second Enter in a row ends the text, without the empty line the first one began.
  text.pop_back();
  EraseWholeText();
  m_text->m_cursorOn = 0;
  --m_text->m_lastLine;
  m_pointCount = 0;
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(m_text, true));
  RebuildObject(m_text);
  DrawText();
  // The text stays in the window and the undo record refers to it, so the command lets go of it
  // before it is marked finished.
  m_text = nullptr;
  m_textInWindow = false;
  m_finished = 1;
}

void CTextCommand::Append(char character) {
  m_text->m_text += character;
  m_text->m_cursorOn = 1;
  DrawText();
  m_heightMode = 0;
  // The first character removes the height square. m_heightBox may be cleared only afterwards,
  // because DrawFeedback reads it to decide whether there is a square to invert.
  if (m_heightBox && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_heightBox = 0;
}

// No undo record exists for a text given up: it leaves the window as it came.
void CTextCommand::Cancel() {
  // At stage 2 the text stands in the table, at stage 1 only the angle line can be on the screen.
  // The stage is reset at the end, since DrawFeedback depends on it.
  if (m_window && m_text && m_pointCount == 2) {
    if (!m_feedbackHidden) DrawFeedback();
    // The height mode is on only while the text is empty, and then there are no letters to wipe.
    if (!m_heightMode) EraseWholeText();
    m_window->GetObjectTable()->Remove(m_text->GetHandle());
    // Taken out of the table, the text is the command's again, and the delete below frees it.
    m_textInWindow = false;
  } else if (m_window && m_pointCount == 1 && !m_feedbackHidden) {
    DrawFeedback();
  }
  m_feedbackHidden = 1;
  if (!m_textInWindow) delete m_text;
  m_text = nullptr;
  m_textInWindow = false;
  m_heightMode = 0;
  m_heightBox = 0;
  m_pointCount = 0;
  m_finished = 1;
}

// IMPORTTEXT

CImportTextCommand::CImportTextCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kTextCursor;
  m_ownToolbarId = kTextToolbar;
  m_polarInput = 1;
}

CImportTextCommand::~CImportTextCommand() { delete m_text; }

void CImportTextCommand::Start() {
  m_layerKind = KIND_TEXT;
  // The dialog's structure keeps only a pointer to the title, so the string has to live until the
  // dialog has closed.
  const std::string filter = LoadedString(IDS_TEXT_FILE_FILTER);
  const std::string title = LoadedString(IDS_TEXT_FILE_TITLE);
  COrvFileDlg dialog(TRUE, "TXT", nullptr, kImportDialogFlags, filter.c_str(), m_window);
  dialog.m_ofn.lpstrTitle = title.c_str();
  if (DoModalRefocus(dialog) != IDOK) {
    m_finished = 1;
    return;
  }
  const std::string path(dialog.GetPathName());
  if (!ReadFile(path.c_str())) {
    ShowMessageById(IDS_BAD_FILE, MB_OK | MB_ICONINFORMATION);
    // Without a text there is nothing a later click could place.
    m_finished = 1;
    return;
  }
  // The file stands in for the first click: the text is made at once and follows the cursor from
  // the next mouse move.
  OnFirstPoint();
}

bool CImportTextCommand::ReadFile(LPCSTR path) {
  FILE* stream = OpenStdioFile(path, "r");
  if (!stream) return false;
  m_buffer.clear();
  // The length only reserves memory; a negative one counts as 0 and the buffer then grows as it is
  // filled.
  m_buffer.reserve(static_cast<size_t>(std::max(FileLength(stream), 0)) + 1);
  m_lineEnds = 0;
  char piece[kReadPiece];
  // A line of 600 characters arrives as pieces of 255, 255 and 90 characters, the last with the
  // line end. Only that piece adds a break and counts, so the line stays whole.
  while (std::fgets(piece, kReadPiece, stream)) {
    const size_t length = std::strlen(piece);
    if (length > 0 && piece[length - 1] == '\n') {
      ++m_lineEnds;
      piece[length - 1] = TEXT_LINE_BREAK;
    }
    m_buffer.append(piece, length);
  }
  std::fclose(stream);
  if (g_objectSettings && g_objectSettings->m_drafting.m_turkishTextFiles) {
    for (char& c : m_buffer)
      if (c == '\t') c = ' ';
    ConvertDosTurkishLetters(m_buffer.data());
  }
  return true;
}

void CImportTextCommand::OnFirstPoint() {
  if (!m_window) return;
  m_feedbackHidden = 1;
  m_pointCount = 1;
  delete m_text;
  m_text = new CText(m_window);
  m_text->SetText(m_buffer.c_str());
  // The text has been handed to SetText; clear alone would keep the memory of a long file.
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  // A last line that ends with its line end makes no empty line after it.
  if (!m_text->m_text.empty() && m_text->m_text.back() == TEXT_LINE_BREAK) {
    // m_lastLine counts from 0. "A" and "B" each with a line end make two line ends, and the last
    // line is number 1; without the final line end there is one, and the number is again 1.
    m_text->m_text.pop_back();
    m_text->m_lastLine = m_lineEnds - 1;
  } else {
    m_text->m_lastLine = m_lineEnds;
  }
  if (g_objectSettings) {
    m_text->m_font = g_objectSettings->m_drafting.m_textFont;
    m_text->m_height = g_objectSettings->m_drafting.m_textHeight;
  }
  m_text->SetPlanAngle(0);
  m_window->ShowPromptId(IDS_PROMPT_TEXT_POINT);
}

void CImportTextCommand::HangAt(const Point2D& point) {
  // With the cursor at (10, 20) and a letter height of 0.5 the node lands at (10, 19.5). The
  // height comes from the same setting that OnFirstPoint gave the text.
  m_text->SetNodeXY(0, point.x, point.y - TextSettingsHeight());
}

void CImportTextCommand::TrackPoint() {
  if (!m_window || !m_text) return;
  if (!m_feedbackHidden) DrawFeedback();
  if (m_pointCount == 1)
    HangAt(m_currentPoint);
  else if (m_pointCount == 2)
    m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CImportTextCommand::DrawFeedback() {
  if (!m_window || !m_text) return;
  DrawInverted(m_window, [this](CGraphicsDevice* device) {
    // The angle is worked out anew at each drawing, so removing the outline turns the text exactly
    // as showing it did, provided m_secondPoint changes only between the two.
    if (m_pointCount == 2)
      m_text->SetPlanAngle(LineAngle(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y));
    SolidThinPen(device);
    Point2D corners[4];
    m_text->GetBoxCorners(corners);
    for (int i = 0; i < 4; ++i)
      device->Line(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
  });
}

void CImportTextCommand::OnNextPoint() {
  if (!m_window || !m_text) return;
  if (!m_feedbackHidden) DrawFeedback();
  // Nothing may draw the outline again before the next TrackPoint, which first sets the
  // m_secondPoint that the turned outline needs.
  m_feedbackHidden = 1;
  if (m_pointCount == 1) {
    m_firstPoint = m_currentPoint;
    HangAt(m_firstPoint);
    m_pointCount = 2;
    m_window->ShowPromptId(IDS_PROMPT_TEXT_ANGLE);
    return;
  }
  m_secondPoint = m_currentPoint;
  m_text->SetPlanAngle(LineAngle(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y));
  // The point that gave the angle, as a typed text keeps it.
  m_text->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  m_text->AssignHandle();
  m_window->GetObjectTable()->Add(m_text);
  m_pointCount = 0;
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(m_text, true));
  RebuildObject(m_text);
  m_window->BeginDraw();
  m_text->Draw();
  m_window->EndDraw();
  // The destructor deletes whatever m_text points to, and this text now belongs to the window.
  m_text = nullptr;
  m_finished = 1;
}

void CImportTextCommand::Cancel() {
  if (m_window && m_pointCount != 0 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  // The text enters the table only with the last click, which also drops the pointer, so what is
  // left here is the command's own.
  delete m_text;
  m_text = nullptr;
  m_buffer.clear();
  m_pointCount = 0;
  m_finished = 1;
}

// CHANGE TEXT

CChangeTextCommand::CChangeTextCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kChangeTextCursor;
}

void CChangeTextCommand::Start() {
  m_layerKind = KIND_TEXT;
  SetPickKinds({KIND_TEXT});
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_CHANGE_TEXT_PICK);
}

void CChangeTextCommand::OnSelectionDone() {
  if (!m_window || m_selection->GetCount() == 0) {
    m_finished = 1;
    return;
  }
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_CHANGE_TEXT));
  CPtrVector copies;
  copies.Init();
  // The list is taken once, so the copying before the dialog and the redrawing after it go through
  // the same texts.
  const std::vector<CDrawObject*> texts = ListedObjects(m_selection);
  for (CDrawObject* text : texts) {
    text->Deselect(true);
    // Copied after the deselection and before the dialog: the copies hold the unselected, unedited
    // texts that undo brings back.
    CDrawObject* copy = text->Clone();
    if (copy && !copies.Add(copy)) delete copy;
  }
  CChangeTextDlg dialog(m_selection, m_window);
  if (DoModalRefocus(dialog) == IDOK) {
    m_window->BeginDraw();
    for (CDrawObject* text : texts) {
      RebuildObject(text);
      text->Draw();
    }
    m_window->EndDraw();
  }
  // Cancelled, the group still stands: its undo gives back the texts as they were, which they still are.
  m_window->PushUndo(new CUndoObjectEdit(copies));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_CHANGE_TEXT));
  // The three records pushed in this method: the message, the old texts and the closing message.
  // Another PushUndo in between has to raise this number.
  m_window->GroupUndo(3);
  // Finished only now: a command marked finished is ended by the window's next timer, which the dialog's own message
  // loop would deliver while the dialog still walks the selection.
  m_finished = 1;
}

// LABEL

CLabelCommand::CLabelCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kLabelCursor;
  m_ownToolbarId = DIMENSION_TOOLBAR;
  m_polarInput = 1;
  m_nodeSnap = 1;
}

CLabelCommand::~CLabelCommand() { delete m_label; }

void CLabelCommand::Start() {
  m_layerKind = KIND_LABEL;
  if (GetNameWord(1) == "SETTINGS") {
    CLabelSettingsDlg dialog(m_window);
    DoModalRefocus(dialog);
    RepeatAs(kLabelCommandId);
  }
  delete m_label;
  m_label = nullptr;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_LABEL_POINT);
}

void CLabelCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_feedbackHidden = 1;
  m_pointCount = 1;
  m_label = new CLabel(m_window);
  m_label->AssignHandle();
  m_label->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  m_window->ShowPromptId(IDS_PROMPT_LABEL_SECOND);
}

void CLabelCommand::TrackPoint() {
  if (!m_window || !m_label) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  // Node 0 is the marked point, node 1 the elbow and node 2 the end. OnNextPoint sets no node
  // itself, so a click keeps the position given here.
  m_label->SetNodeXY(m_pointCount == 1 ? 1 : 2, m_currentPoint.x, m_currentPoint.y);
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CLabelCommand::DrawFeedback() {
  if (!m_window) return;
  DrawInverted(m_window, [this](CGraphicsDevice* device) {
    SolidThinPen(device);
    device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
  });
}

void CLabelCommand::OnNextPoint() {
  if (!m_window || !m_label) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  if (m_pointCount == 1) {
    m_pointCount = 2;
    m_window->ShowPromptId(IDS_PROMPT_LABEL_LAST);
    // The rubber band starts again at the elbow.
    m_firstPoint = m_secondPoint;
    return;
  }
  m_firstPoint = m_secondPoint;
  char text[kLabelTextSize] = "";
  CInputDlg input(IDS_PROMPT_ENTER_TEXT, text, kLabelTextSize, m_window);
  if (DoModalRefocus(input) != IDOK) {
    // The line to the cursor is already gone and m_feedbackHidden is 1, so Cancel does not invert
    // it back onto the screen.
    Cancel();
    return;
  }
  CLabel* label = m_label;
  // Cleared before the label goes into the table, so that neither Cancel nor the destructor can
  // delete a label the window holds.
  m_label = nullptr;
  label->SetText(text);
  label->UpdatePoints();
  label->SetEntityId(text);
  m_window->GetObjectTable()->Add(label);
  RebuildObject(label);
  m_window->BeginDraw();
  label->Draw();
  m_window->EndDraw();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(label, true));
  m_pointCount = 0;
  m_finished = 1;
}

void CLabelCommand::Cancel() {
  if (m_window && m_pointCount != 0 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  if (m_label && m_window) {
    m_window->BeginDraw();
    m_label->Erase();
    m_window->EndDraw();
  }
  delete m_label;
  m_label = nullptr;
  m_pointCount = 0;
  m_finished = 1;
}
