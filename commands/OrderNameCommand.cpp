// The command "ORDERNAME": structural members named in the order clicked, by a running number or letter sequence
// that continues a first name; a continuous member is named as a whole from its first span.
#include "commands/OrderNameCommand.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>

#include "commands/StructureServices.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "ui/InputDlg.h"

namespace {

constexpr UINT kOrderNameCommandCtrlC = 3;
constexpr UINT kOrderNameCommandEnter = 13;
constexpr UINT kOrderNameCommandEscape = 27;
// Seven digits keep the start number at or below 9999999, so the sum built in SplitName cannot
// overflow an int32_t.
constexpr int32_t kMaxDigits = 7;

// Plain ASCII ranges: a name that ends in an accented letter does not switch to letter mode.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Panels have no case of their own because they are KIND_BEAM objects told apart by their subtype,
// see IsPanel.
bool IsNameableKind(int32_t kind) {
  switch (kind) {
    case KIND_COLUMN:
    case KIND_BEAM:
    case KIND_AXIS:
    case KIND_SLAB:
    case KIND_STRIP_FOUNDATION:
    case KIND_TIE_BEAM:
    case KIND_DOOR_WINDOW:
    case KIND_SINGLE_FOOTING:
      return true;
    default:
      return false;
  }
}

// The kind is tested along with the subtype, so an object of another kind with the same subtype
// value is not taken for a panel.
bool IsPanel(const CDrawObject* object) { return object->GetKind() == KIND_BEAM && object->GetSubtype() == KIND_PANEL; }

// Whether the kind's spans are named chain by chain.
bool IsChainKind(int32_t kind) { return kind == KIND_BEAM || kind == KIND_TIE_BEAM || kind == KIND_STRIP_FOUNDATION; }

}  // namespace

// Nothing is carried to the left: "AY" gives "AZ" and then "AZA", not "BA". The test for an empty
// name also keeps back() off an empty string.
std::string NextLetterName(const std::string& name) {
  if (name.empty()) return "A";
  std::string next = name;
  const char last = next.back();
  if (last == 'Z')
    next += 'A';
  else if (last == 'z')
    next += 'a';
  else
    next.back() = static_cast<char>(last + 1);
  return next;
}

// Clicks pick objects here instead of setting coordinates, so ortho and both snaps are switched
// off.
COrderNameCommand::COrderNameCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_orthoAllowed = 0;
  m_xFree = 0;
  m_yFree = 0;
  m_nodeSnap = 0;
  m_gridSnap = 0;
}

void COrderNameCommand::Start() {
  char text[ORDER_NAME_INPUT_SIZE] = {};
  // Cuts the proposed name to 17 characters and the terminator, the size the dialog is given.
  std::snprintf(text, sizeof text, "%s", m_name.c_str());
  TrimNumberText(text);
  CInputDlg dialog(IDS_ORDER_NAME_ASK, text, ORDER_NAME_INPUT_SIZE, m_window);
  if (DoModalRefocus(dialog) != IDOK) {
    Cancel();
    return;
  }
  TakeFirstName(text);
}

// The last character decides the mode: "A" starts a letter sequence, "B12" a number sequence.
// Names without a usable end gain a 1, so "" becomes "1" and "B-" becomes "B-1".
void COrderNameCommand::TakeFirstName(const std::string& text) {
  m_name = text;
  if (!m_name.empty() && IsAsciiLetter(m_name.back())) {
    m_letterMode = 1;
  } else {
    m_letterMode = 0;
    if (m_name.empty() || !IsDigit(m_name.back())) m_name += '1';
  }
  // Must follow the choice of the mode, which SplitName reads.
  SplitName();
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_ORDER_NAME_FIRST);
}

// In letter mode the prefix stays empty and the start number 0; the names then come from
// NextLetterName alone.
void COrderNameCommand::SplitName() {
  m_prefix.clear();
  m_startNumber = 0;
  if (IsLetterMode()) return;
  size_t digits = 0;
  // Counts digits from the end of the name and stops at the limit: "C12" has two, so the prefix is
  // "C" and the number 12. In "B12345678" the eighth digit from the end stays in the prefix "B1".
  while (digits < m_name.size() && digits < static_cast<size_t>(kMaxDigits) &&
         IsDigit(m_name[m_name.size() - 1 - digits]))
    ++digits;
  const size_t split = m_name.size() - digits;
  for (size_t i = split; i < m_name.size(); ++i) m_startNumber = m_startNumber * 10 + (m_name[i] - '0');
  m_prefix = m_name.substr(0, split);
}

// The position counts from 0 and includes gaps: with "C12", position 3 gives "C15". The sum is
// made in 64 bits so that a large start number cannot overflow.
std::string COrderNameCommand::NumberName(int32_t position) const {
  return m_prefix + std::to_string(static_cast<long long>(m_startNumber) + position);
}

bool COrderNameCommand::IsFirstSpan(CDrawObject* object) const {
  return StructureServices().FirstSpan(object) == object;
}

// The next index is worked out afresh from the first name and the number of picks, gaps included,
// so it stays right after a pick is removed. With "B" and two picks it shows D.
void COrderNameCommand::ShowNextPrompt() {
  char label[SHORT_STRING_SIZE] = {};
  CopyResString(label, sizeof label, IDS_PROMPT_ORDER_NAME_NEXT);
  const auto count = static_cast<int32_t>(m_picks.size());
  std::string text = label;
  if (IsLetterMode()) {
    std::string name = m_name;
    for (int32_t i = 0; i < count; ++i) name = NextLetterName(name);
    text += name.back();
  } else {
    text += std::to_string(static_cast<long long>(m_startNumber) + count);
  }
  if (m_window) m_window->ShowPromptText(text.c_str());
}

// Starts the sequence and fixes which kinds may follow. A refused click leaves m_pointCount as it
// was, so no sequence has begun.
void COrderNameCommand::OnFirstPoint() {
  if (!m_window) return;
  CDrawObject* object = m_window->PickObject(m_currentPoint);
  if (!object) return;
  m_sequenceKind = object->GetKind();
  if (!IsNameableKind(m_sequenceKind)) {
    m_sequenceKind = ORDER_NAME_NO_KIND;
    return;
  }
  m_panelMarker = IsPanel(object) ? KIND_PANEL : ORDER_NAME_NO_KIND;
  // Later spans are refused because ApplyNames walks on from the picked span in one direction and
  // would not reach the spans before it.
  if (IsChainKind(m_sequenceKind) && !IsFirstSpan(object)) return;
  object->Select();
  m_picks.assign(1, object);
  m_pointCount = 1;
  ShowNextPrompt();
}

// A sequence begun on a column or a panel may mix the two, but ordinary beams are kept out of it.
// Objects that form chains must also be the first span of their chain.
bool COrderNameCommand::Accepts(CDrawObject* object) const {
  const int32_t kind = object->GetKind();
  const bool columnSequence = m_sequenceKind == KIND_COLUMN;
  const bool panelSequence = m_sequenceKind == KIND_BEAM && m_panelMarker == KIND_PANEL;
  if (columnSequence && kind == KIND_BEAM && !IsPanel(object)) return false;
  if (panelSequence && kind != KIND_COLUMN && !IsPanel(object)) return false;
  if (kind == KIND_BEAM || (m_sequenceKind == KIND_TIE_BEAM && kind != KIND_COLUMN) ||
      m_sequenceKind == KIND_STRIP_FOUNDATION)
    return IsFirstSpan(object);
  return true;
}

// A click on a new object adds it, and a click on one already picked takes it out again.
void COrderNameCommand::OnNextPoint() {
  if (!m_window) return;
  const bool columnsAndPanels =
      m_sequenceKind == KIND_COLUMN || (m_sequenceKind == KIND_BEAM && m_panelMarker == KIND_PANEL);
  CDrawObject* object = columnsAndPanels ? m_window->PickObjectOfKinds(m_currentPoint, {KIND_COLUMN, KIND_BEAM})
                                         : m_window->PickObjectOfKinds(m_currentPoint, {m_sequenceKind});
  if (!object || !Accepts(object)) return;
  const auto found = std::find(m_picks.begin(), m_picks.end(), object);
  if (found != m_picks.end()) {
    object->Deselect(true);
    // Later picks move up one place: with C1, C2 and C3 due, taking out the second leaves C2 for
    // the third.
    m_picks.erase(found);
    // Without a real pick left the next click chooses the sequence again.
    m_pointCount = static_cast<int32_t>(m_picks.size());
    if (std::none_of(m_picks.begin(), m_picks.end(), [](CDrawObject* pick) { return pick != nullptr; })) {
      m_picks.clear();
      m_pointCount = 0;
      m_sequenceKind = ORDER_NAME_NO_KIND;
      if (m_window) m_window->ShowPromptId(IDS_PROMPT_ORDER_NAME_FIRST);
      return;
    }
  } else {
    object->Select();
    m_picks.push_back(object);
    // Keeps m_pointCount equal to the number of entries in m_picks, gaps included.
    ++m_pointCount;
  }
  ShowNextPrompt();
}

void COrderNameCommand::OnChar(UINT character) {
  switch (character) {
    case kOrderNameCommandCtrlC:
    case kOrderNameCommandEscape:
      Cancel();
      m_finished = 1;
      break;
    case kOrderNameCommandEnter:
      ApplyNames();
      break;
    case VK_SPACE:
      // The null entry uses up one index: from "C1", a pick, Space and a pick give C1 and C3.
      m_picks.push_back(nullptr);
      ++m_pointCount;
      ShowNextPrompt();
      break;
    default:
      break;
  }
}

void COrderNameCommand::Cancel() {
  m_pointCount = 0;
  for (CDrawObject* object : m_picks)
    if (object) object->Deselect(true);
  m_picks.clear();
  if (m_window) m_window->RegenerateAll();
  m_finished = 1;
}

// Renames the picks in click order, keeping a clone of each object with its old name for the undo
// record.
void COrderNameCommand::ApplyNames() {
  if (!m_window) {
    m_finished = 1;
    return;
  }
  CPtrVector copies;
  copies.Init();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_ORDER_NAME));
  std::string name = m_name;
  // The clone has to be taken before SetEntityId, since it carries the name that undo brings back.
  const auto rename = [&](CDrawObject* object, const std::string& text) {
    CDrawObject* copy = object->Clone();
    if (!copies.Add(copy)) {
      // Without room for its copy the object keeps its name, so that undo restores every name it changed.
      delete copy;
      return;
    }
    object->SetEntityId(text.c_str());
  };
  for (size_t i = 0; i < m_picks.size(); ++i) {
    CDrawObject* object = m_picks[i];
    if (!object) {
      // A letter name follows from the one before it, so a gap has to step it. In number mode the
      // index i already counts the gap.
      if (IsLetterMode()) name = NextLetterName(name);
      continue;
    }
    // The first entry takes the typed name unchanged, without a rebuild from prefix and number.
    if (i > 0) name = IsLetterMode() ? NextLetterName(name) : NumberName(static_cast<int32_t>(i));
    // The further spans of a continuous member take the name of its first span; a ring of spans is walked once.
    if (IsChainKind(object->GetKind()) || m_sequenceKind == KIND_TIE_BEAM) {
      std::set<CDrawObject*> met = {object};
      for (CDrawObject* span = StructureServices().AdjacentSpan(object, 1); span && met.insert(span).second;) {
        // The next span is looked up before the rename, so the walk does not depend on what the
        // rename changes.
        CDrawObject* next = StructureServices().AdjacentSpan(span, 1);
        rename(span, name);
        span = next;
      }
    }
    // The message does not stop the run: the object is still renamed, and the running name goes on
    // uncut.
    if (name.size() > ORDER_NAME_LIMIT) m_window->ShowPromptId(IDS_ORDER_NAME_TOO_LONG);
    rename(object, name);
    object->Deselect(true);
  }
  m_picks.clear();
  m_window->PushUndo(new CUndoObjectEdit(copies));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_ORDER_NAME));
  // Covers the two messages and the edit between them; the count must match the PushUndo calls
  // above.
  m_window->GroupUndo(3);
  m_window->RegenerateAll();
  m_finished = 1;
}
