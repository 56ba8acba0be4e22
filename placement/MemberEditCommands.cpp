// Edits of existing members: cantilever ends of chains, member directions and the typical ribs of slabs.
#include "placement/MemberEditCommands.h"

#include <cmath>
#include <string>

#include "commands/TransformSteps.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/TextUtils.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

namespace {

// Edits beams, strip foundations and slabs already in the drawing, picked by click. The cantilever
// command finds the first span of the picked chain, asks in a dialog and writes the answer to that
// span's option flags. The direction command takes two clicks per member, keeps a copy from before
// the change and turns the copies into one undo group when it ends. The typical-rib command stores
// the numbers of the ribs nearest to the clicks and rebuilds the slab.
constexpr int32_t kDirectCursor = 24540;
constexpr int32_t kSecondEndCursor = 24550;
constexpr UINT kClearPrompt = 0;
constexpr int32_t kNoTypicalRib = -999999;
// A rib farther than this from the click is not picked (m).
constexpr double kRibReach = 0.09999989;

enum ConsoleChoice { kLeft, kRight, kNone, kAutomatic };
// Indexed by ConsoleChoice, so the two must keep the same order; the dialog uses the index itself
// as m_choice.
const int kChoiceButtons[] = {IDC_CONSOLE_LEFT, IDC_CONSOLE_RIGHT, IDC_CONSOLE_NONE, IDC_CONSOLE_AUTOMATIC};

}  // namespace

// The dialog

CConsEditDlg::CConsEditDlg(CWnd* parent, LPCSTR title, int32_t choice)
    : CBaseDialog(parent, IDD_CONSOLE_EDIT), m_choice(choice), m_title(title) {}

BOOL CConsEditDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  if (m_title) ::SetWindowTextA(m_hWnd, m_title);
  for (int i = 0; i < 4; ++i) ::CheckDlgButton(m_hWnd, kChoiceButtons[i], i == m_choice ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CConsEditDlg::OnOK() {
  for (int i = 0; i < 4; ++i)
    if (::IsDlgButtonChecked(m_hWnd, kChoiceButtons[i]) == BST_CHECKED) m_choice = i;
  EndDialog(IDOK);
}

// "CONSEDIT"

CConsEditCommand::CConsEditCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_objectSnap = 0;
  m_nodeSnap = 0;
  m_gridSnap = 0;
}

void CConsEditCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_BEAM_OR_FOUNDATION);
}

void CConsEditCommand::OnFirstPoint() {
  if (!m_window) return;
  CDrawObject* object = m_window->PickObject(m_currentPoint);
  if (!object) return;
  CDrawObject* span = nullptr;
  const int32_t kind = GetDesignKind(object);
  if (kind == KIND_BEAM)
    span = const_cast<CBeam*>(GetFirstSpan(static_cast<const CBeam*>(object)));
  else if (kind == KIND_STRIP_FOUNDATION)
    span = const_cast<CStripFoundation*>(GetFirstFoundationSpan(static_cast<const CStripFoundation*>(object)));
  if (!span) return;

  int32_t choice = kAutomatic;
  // Without OPTION_USERCONSOLE the dialog opens at automatic even when a cantilever flag is set;
  // that flag then shows only in the title.
  if (span->HasOption(OPTION_USERCONSOLE))
    choice = span->HasOption(OPTION_LCONSOLE) ? kLeft : span->HasOption(OPTION_RCONSOLE) ? kRight : kNone;
  std::string title = span->m_entityId;
  title += ", ";
  if (const CStory* story = m_window->GetOwnerStory()) title += story->m_name;
  if (span->HasOption(OPTION_LCONSOLE | OPTION_RCONSOLE)) {
    char flag[SHORT_STRING_SIZE];
    LoadStringTo(span->HasOption(OPTION_LCONSOLE) ? IDS_LEFT_CANTILEVER : IDS_RIGHT_CANTILEVER, flag);
    title += ", ";
    title += flag;
  }
  // The dialog keeps only the pointer, so title has to outlive it.
  CConsEditDlg dialog(m_window, title.c_str(), choice);
  if (DoModalRefocus(dialog) != IDOK) return;
  // Left and right exclude each other: choosing right sets OPTION_RCONSOLE and clears
  // OPTION_LCONSOLE. Choosing none clears both but keeps OPTION_USERCONSOLE, which alone tells it
  // from automatic.
  span->SetOptionFlags(OPTION_USERCONSOLE, dialog.m_choice != kAutomatic);
  if (dialog.m_choice == kAutomatic) {
    span->SetOptionFlags(OPTION_LCONSOLE | OPTION_RCONSOLE, false);
  } else {
    span->SetOptionFlags(OPTION_LCONSOLE, dialog.m_choice == kLeft);
    span->SetOptionFlags(OPTION_RCONSOLE, dialog.m_choice == kRight);
  }
}

// "SETDIR"

CSetDirCommand::CSetDirCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kDirectCursor;
  m_nodeSnap = 0;
  m_gridSnap = 0;
  m_copies.Init();
}

CSetDirCommand::~CSetDirCommand() { DropCopies(); }

void CSetDirCommand::DropCopies() {
  for (int32_t i = 0; i < m_copies.count; ++i) delete static_cast<CDrawObject*>(m_copies.At(i));
  m_copies.Free();
  m_copies.Init();
}

void CSetDirCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_DIRECTION_FIRST_END);
  m_pointCount = 0;
  m_member = nullptr;
  DropCopies();
}

// A click need not hit a node. On a member running from x = 0 to x = 6, a click at x = 2 counts as
// the end at 0, one at x = 5 as the end at 6.
Point2D CSetDirCommand::NearerEnd(const Point2D& point) const {
  const Point2D a{m_member->m_x[0], m_member->m_y[0]};
  const Point2D b{m_member->m_x[1], m_member->m_y[1]};
  const double da = PointDistance2D(point, a);
  const double db = PointDistance2D(point, b);
  return da < db - tol(db) ? a : b;
}

void CSetDirCommand::OnFirstPoint() {
  if (!m_window) return;
  CDrawObject* member = m_window->PickObjectOfKinds(m_currentPoint, {KIND_BEAM, KIND_STRIP_FOUNDATION});
  // m_lastSelected outlives the second click, so the member just directed is refused until another
  // one has been picked.
  if (!member || member == m_lastSelected || member->GetPointCount() < 2) return;
  if (m_lastSelected) m_lastSelected->Deselect(true);
  member->Select();
  m_lastSelected = m_member = member;
  m_pointCount = 1;
  m_firstPoint = NearerEnd(m_currentPoint);
  m_cursorId = kSecondEndCursor;
  ShowPrompt();
  m_window->ShowPromptId(IDS_PROMPT_DIRECTION_SECOND_END);
}

void CSetDirCommand::OnNextPoint() {
  if (!m_window || !m_member) return;
  m_secondPoint = NearerEnd(m_currentPoint);
  // The undo record exchanges its copies in order: a member directed twice in one run keeps only its first copy,
  // so that Undo brings back the state before the run.
  bool saved = false;
  for (int32_t i = 0; i < m_copies.count && !saved; ++i)
    saved = static_cast<CDrawObject*>(m_copies.At(i))->GetHandle() == m_member->GetHandle();
  // Copied before the changes below. The search goes by handle, because a copy has an address of
  // its own.
  if (!saved) m_copies.Add(m_member->Clone());
  const double a = LineAngle(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
  // Directions between 90 and 270 degrees run against the member's stored point order.
  const bool reversed = a > DEG_90_PLUS_TOL && a <= DEG_270_PLUS_TOL;
  // The stored points stay as they are and only the flag turns. The delta then counts from the
  // other face: with thickness 0.25 and delta 0.05 it becomes 0.20. An unchanged direction must
  // skip this, or the delta would flip without the flag.
  if (reversed != m_member->HasOption(OPTION_REVERSED)) {
    m_member->SetOptionFlags(OPTION_REVERSED, reversed);
    m_member->m_delta = m_member->m_thickness - m_member->m_delta;
  }
  m_pointCount = 0;
  m_window->ShowPromptId(IDS_PROMPT_DIRECTION_FIRST_END);
  m_cursorId = kDirectCursor;
  ShowPrompt();
}

bool CSetDirCommand::OnFinish() {
  if (m_copies.count == 0) return false;
  Cancel();
  return true;
}

// Ends the run but keeps the directions set so far: their copies go into one undo group of three
// records, the edit between two messages. Without a window nothing is recorded, and the destructor
// deletes the copies.
void CSetDirCommand::Cancel() {
  m_pointCount = 0;
  m_finished = 1;
  if (!m_window) return;
  if (m_copies.count > 0) {
    m_window->TruncateRedo();
    m_window->PushUndo(new CUndoMessage(IDS_UNDO_MEMBER_DIRECTION));
    m_window->PushUndo(new CUndoObjectEdit(m_copies));
    m_window->PushUndo(new CUndoMessage(IDS_UNDO_MEMBER_DIRECTION));
    m_window->GroupUndo(3);
    // The undo record now owns the copies, so the vector is reset without deleting them;
    // DropCopies here would leave the record with dead pointers.
    m_copies.Init();
  } else {
    DropCopies();
  }
  if (m_lastSelected) m_lastSelected->Deselect(true);
  m_lastSelected = nullptr;
  m_window->RegenerateAll();
}

// "SET TYPICAL_BEAM"

CSetTypicalBeamCommand::CSetTypicalBeamCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kDirectCursor;
  m_objectSnap = 1;
  m_nodeSnap = 0;
  m_gridSnap = 0;
}

void CSetTypicalBeamCommand::Start() {
  m_pointCount = 0;
  m_slab = nullptr;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_TYPICAL_RIB);
}

CSlab* CSetTypicalBeamCommand::SlabAtClick() const {
  CDrawObject* object = m_window ? m_window->PickObject(m_click) : nullptr;
  if (!object || object->GetKind() != KIND_SLAB) return nullptr;
  auto* slab = static_cast<CSlab*>(object);
  return slab->m_construction == SLAB_RIBBED || slab->m_construction == SLAB_WAFFLE ? slab : nullptr;
}

// A later rib replaces the best one only when nearer by more than the tolerance, so the first of
// two equally near ribs stays. Of ribs 0.04 and 0.07 m away the one at 0.04 is taken; a lone rib
// at 0.12 m is out of reach. An empty list also returns false.
bool CSetTypicalBeamCommand::PickRib(int32_t list, int32_t& target) const {
  if (!m_slab || list < 0 || list > 1) return false;
  double best = 1.7e200;
  const SlabJoistLine* nearest = nullptr;
  for (const SlabJoistLine& rib : m_slab->m_joistLines[list]) {
    const double d = PointSegmentDistance(m_click, rib.segment);
    if (d < best - tol(best)) {
      best = d;
      nearest = &rib;
    }
  }
  if (!nearest || best >= kRibReach) return false;
  target = nearest->number;
  return true;
}

void CSetTypicalBeamCommand::Complete() {
  RebuildObject(m_slab);
  m_window->RegenerateAll();
}

void CSetTypicalBeamCommand::OnFirstPoint() {
  if (!m_window) return;
  m_click = m_currentPoint;
  m_slab = SlabAtClick();
  if (!m_slab) {
    m_window->ShowPromptId(IDS_PROMPT_NO_TYPICAL_RIB);
    return;
  }
  if (m_slab->m_construction == SLAB_RIBBED) {
    // A miss keeps the rib stored earlier, and the command still goes on to the second click.
    PickRib(0, m_slab->m_typicalRib[0]);
    Complete();
    m_pointCount = 1;
    m_window->ShowPromptId(IDS_PROMPT_SECOND_TYPICAL_RIB);
    m_cursorId = kSecondEndCursor;
    ShowPrompt();
    return;
  }
  // Both lists are tried before either result is tested, so one click near a crossing can set both
  // ribs. A hit in one list is enough, and the other keeps its earlier rib.
  const bool first = PickRib(0, m_slab->m_typicalWaffleY);
  const bool second = PickRib(1, m_slab->m_typicalWaffleX);
  if (!first && !second) {
    m_window->ShowPromptId(IDS_PROMPT_NO_TYPICAL_RIB);
    m_slab = nullptr;
    return;
  }
  Complete();
  m_window->ShowPromptId(kClearPrompt);
  m_cursorId = kSecondEndCursor;
  m_finished = 1;
}

void CSetTypicalBeamCommand::OnNextPoint() {
  if (!m_window || !m_slab) return;
  m_click = m_currentPoint;
  if (SlabAtClick() != m_slab) {
    m_window->ShowPromptId(IDS_PROMPT_NO_TYPICAL_RIB);
    return;
  }
  PickRib(0, m_slab->m_typicalRib[1]);
  // The same rib picked twice counts once: with number 4 in both places, the second becomes
  // kNoTypicalRib.
  if (m_slab->m_typicalRib[1] == m_slab->m_typicalRib[0]) m_slab->m_typicalRib[1] = kNoTypicalRib;
  Complete();
  m_window->ShowPromptId(kClearPrompt);
  m_pointCount = 0;
  m_finished = 1;
}

// A first rib already picked stays, since OnFirstPoint applied it to the slab at once.
void CSetTypicalBeamCommand::Cancel() {
  if (m_window) m_window->ShowPromptId(kClearPrompt);
  m_pointCount = 0;
  m_finished = 1;
}
