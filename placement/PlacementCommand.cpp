// The stages every placement command goes through: the words of its name, the object in hand with its inverted
// preview, the naming stage, the adding with an undo record, and the cancel that drops what was not added.
#include "placement/PlacementCommand.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/ControlChars.h"
#include "commands/TransformSteps.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "ui/ToolbarComboBoxButton.h"

namespace {

// Carries one object in hand from its first click to the window's object table. Until it is
// recorded, the command owns m_inHand, and the destructor or DropObjectInHand deletes it. While
// points are being given, the object shows as an inverted preview; at the naming stage typed keys
// change its name and redraw it. To add it, AddToWindow comes first, then RecordAdded, which gives
// up the ownership.
constexpr UINT kPlacementCommandEnter = 13;

}  // namespace

CPlacementCommand::CPlacementCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {}

// A command the window deletes without ending it still owns what it holds.
CPlacementCommand::~CPlacementCommand() {
  if (!m_inHand) return;
  m_inHand->Detach();
  delete m_inHand;
}

// The start

void CPlacementCommand::TakeNameWords() {
  m_word1 = GetNameWord(1);
  m_word2 = GetNameWord(2);
}

void CPlacementCommand::RepeatAs(int32_t commandId) {
  m_commandId = commandId;
  if (m_window) m_window->m_lastCommandId = commandId;
}

// step must be above 0, or the loop would not end. A size of 0.325 m reads 32.5, which matches no
// whole-number item and so is set as text.
void CPlacementCommand::FillSizeCombo(UINT combo, double metres, int first, int last, int step) {
  char text[128];
  for (int v = first; v <= last; v += step) {
    std::snprintf(text, sizeof text, "%d", v);
    SetToolbarComboText(combo, text);
  }
  // The size in centimetres, written "%f" and trimmed, so that 0.3 m reads 30.
  std::snprintf(text, sizeof text, "%f", metres * 100);
  TrimNumberText(text);
  if (!SelectToolbarComboItem(combo, text)) SetToolbarComboText(combo, text);
}

// The preview

void CPlacementCommand::DrawPreviewFigure() {
  if (m_inHand) m_inHand->DrawPreview();
}

// Drawing inverted twice restores the screen, so the same call shows and hides the preview. This
// holds only if the object has not changed in between; m_feedbackHidden keeps the calls paired.
void CPlacementCommand::DrawFeedback() {
  if (!m_window) return;
  DrawInverted(m_window, [this](CGraphicsDevice*) { DrawPreviewFigure(); });
}

void CPlacementCommand::HidePreview() {
  if (m_feedbackHidden) return;
  DrawFeedback();
  m_feedbackHidden = 1;
}

void CPlacementCommand::ShowPreview() {
  if (!m_feedbackHidden) return;
  DrawFeedback();
  m_feedbackHidden = 0;
}

// The naming stage

void CPlacementCommand::EnterNaming() {
  m_pointCount = 2;
  // In the fast drawing mode the object is added at once, with no name asked.
  if (!IsFastDrawing()) ShowNamePrompt();
}

void CPlacementCommand::ShowNamePrompt() {
  if (!m_inHand || !m_window) return;
  char label[SHORT_STRING_SIZE];
  LoadStringTo(IDS_PROMPT_OBJECT_NAME, label);
  const std::string text = std::string(label) + m_inHand->m_entityId;
  m_window->ShowPromptId(IDS_PROMPT_OBJECT_NAME);
  if (m_window) m_window->ShowPromptText(text.c_str());
}

void CPlacementCommand::EraseShownName() {}

void CPlacementCommand::OnNamingChar(UINT character) {
  if (!m_inHand) return;
  if (character == kPlacementCommandEnter) {
    OnNextPoint();
    return;
  }
  char name[ENTITY_ID_SIZE];
  std::snprintf(name, sizeof name, "%s", m_inHand->m_entityId);
  const size_t length = std::strlen(name);
  if (character == VK_BACK) {
    // Refusing at the shortest length also keeps length - 1 from wrapping round on an empty name.
    if (length <= ShortestName()) return;
    EraseShownName();
    name[length - 1] = '\0';
  } else {
    // LongestName() may be at most ENTITY_ID_SIZE - 1: at length 7 the new character goes to
    // name[7] and the terminator to name[8].
    if (length >= LongestName() || character < ' ' || character > 0xFF) return;
    EraseShownName();
    name[length] = static_cast<char>(character);
    name[length + 1] = '\0';
  }
  m_inHand->SetEntityId(name);
  m_nameTyped = 1;
  ShowNamePrompt();
  DrawShownName();
}

void CPlacementCommand::DrawShownName() {
  if (!m_inHand || !m_window) return;
  m_window->BeginDraw();
  m_inHand->Draw();
  m_window->EndDraw();
}

// True means the key is used up. The cancel keys are tested first, so they work at the naming
// stage too.
bool CPlacementCommand::TakeCancelOrNamingKey(UINT character, int32_t namingCount) {
  if (character == CHAR_CTRL_C || character == VK_ESCAPE) {
    Cancel();
    m_finished = 1;
    return true;
  }
  if (m_pointCount != namingCount) return false;
  OnNamingChar(character);
  return true;
}

// The adding

void CPlacementCommand::AddToWindow() {
  if (m_inHand && m_window) m_window->GetObjectTable()->Add(m_inHand);
}

void CPlacementCommand::RecordAdded() {
  if (!m_window || !m_inHand) return;
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(m_inHand, true));
  // The window holds the object from here on; clearing the pointer keeps the destructor and
  // DropObjectInHand from deleting it.
  m_inHand = nullptr;
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}

void CPlacementCommand::FinishAdding() {
  if (!m_window || !m_inHand) return;
  RecordAdded();
  m_pointCount = 0;
  m_finished = 1;
}

bool CPlacementCommand::IsFastDrawing() { return g_objectSettings && g_objectSettings->m_drafting.m_fastDrawing; }

// The cancel

void CPlacementCommand::DropObjectInHand() {
  if (m_inHand) {
    m_inHand->Detach();
    if (m_window) {
      m_window->BeginDraw();
      // At the naming stage the object may also have been drawn plainly with its name, which Erase
      // removes. HidePreview draws the object once more, so both come before the delete.
      if (m_pointCount == 2) m_inHand->Erase();
      HidePreview();
      m_window->EndDraw();
    }
    delete m_inHand;
    m_inHand = nullptr;
    if (m_window) m_window->PurgeUnusedNodes();
  }
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_finished = 1;
}
