// The dialog "Obje Çoğaltma" and the copying it shares with the fast copy between storeys: clones of the objects
// to copy whose links among themselves are kept, fresh handles for every pass of copies, and copies the window
// merges into equal objects it already holds.
#include "commands/ArrayCopyDlg.h"

#include <algorithm>
#include <cmath>

#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "ui/DialogItems.h"
#include "ui/ProgressDlg.h"

namespace {

// OnOK compares both steps with this limit; a step no larger in either direction would put the
// copies practically on top of their sources.
constexpr double kNoStep = 1e-7;

}  // namespace

CArrayCopyDlg::CArrayCopyDlg(CDrawingWnd* window, UINT templateId)
    : CBaseDialog(window, templateId), m_window(window) {}

// The merged copies and the prototypes belong to the dialog and are deleted here. The pass copies
// belong to the window by now, so ClearPass only forgets them.
CArrayCopyDlg::~CArrayCopyDlg() {
  ClearPass();
  for (CDrawObject* prototype : m_prototypes) delete prototype;
}

BOOL CArrayCopyDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  if (!g_objectSettings) return TRUE;
  const CDraftingSettings& s = g_objectSettings->m_drafting;
  // The count field takes digits alone, while the steps also take a minus sign, since copies may
  // run left or down.
  m_edits[0].SubclassWithChars(this, IDC_ARRAY_COUNT, "0123456789");
  m_edits[1].SubclassWithChars(this, IDC_ARRAY_STEP_X, "0123456789.-");
  m_edits[2].SubclassWithChars(this, IDC_ARRAY_STEP_Y, "0123456789.-");
  ::SetDlgItemInt(m_hWnd, IDC_ARRAY_COUNT, static_cast<UINT>(s.m_arrayCount), FALSE);
  SetDlgItemDouble(this, IDC_ARRAY_STEP_X, s.m_arrayStepX);
  SetDlgItemDouble(this, IDC_ARRAY_STEP_Y, s.m_arrayStepY);
  ::CheckDlgButton(m_hWnd, IDC_ARRAY_STEP_BETWEEN, s.m_arrayStepBetween ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_ARRAY_STEP_TOTAL, s.m_arrayStepBetween ? BST_UNCHECKED : BST_CHECKED);
  return TRUE;
}

void CArrayCopyDlg::OnOK() {
  const int count = GetDlgItemIntOr(this, IDC_ARRAY_COUNT, 0);
  if (count <= 0) {
    // The dialog is disabled while the message is up and enabled again before the focus moves,
    // because a disabled window cannot take the focus.
    EnableWindow(FALSE);
    ShowMessageByIdFor(m_hWnd, IDS_ARRAY_BAD_COUNT, MB_OK | MB_ICONERROR);
    EnableWindow(TRUE);
    FocusRefusedItem(this, IDC_ARRAY_COUNT);
    return;
  }
  double dx = 0, dy = 0;
  GetDlgItemDouble(this, IDC_ARRAY_STEP_X, dx, 0);
  GetDlgItemDouble(this, IDC_ARRAY_STEP_Y, dy, 0);
  // Only two negligible steps together are refused: 0 and 3 is valid and gives a single column of
  // copies.
  if (std::fabs(dx) <= kNoStep && std::fabs(dy) <= kNoStep) {
    EnableWindow(FALSE);
    ShowMessageByIdFor(m_hWnd, IDS_ARRAY_BAD_STEPS, MB_OK | MB_ICONERROR);
    EnableWindow(TRUE);
    FocusRefusedItem(this, IDC_ARRAY_STEP_X);
    return;
  }
  // MakeCopies reads its count and steps from these settings and not from the controls, so they
  // have to be stored before it runs.
  if (g_objectSettings) {
    CDraftingSettings& s = g_objectSettings->m_drafting;
    s.m_arrayCount = count;
    s.m_arrayStepX = dx;
    s.m_arrayStepY = dy;
    s.m_arrayStepBetween = ::IsDlgButtonChecked(m_hWnd, IDC_ARRAY_STEP_BETWEEN) == BST_CHECKED ? 1 : 0;
  }
  {
    CWaitCursor wait;
    MakeCopies();
  }
  CBaseDialog::OnOK();
}

// A parent that is skipped because it was in the selection from the start still has its own
// parents taken, since MakeCopies calls this for every object first selected.
void CArrayCopyDlg::SelectParents(CDrawObject* object) {
  for (int32_t i = 0; object && i < object->GetParentCount(); ++i) {
    CDrawObject* parent = object->GetParent(i);
    // A parent already selected has had its own parents taken, which also ends a ring of links.
    if (!parent || parent->HasStatus(OBJECT_SELECTED)) continue;
    parent->Select();
    SelectParents(parent);
  }
}

bool CArrayCopyDlg::AddPrototype(CDrawObject* object, bool atHead) {
  // The test looks for the source's handle among the clones, so it depends on a clone carrying its
  // source's handle until RenewHandles runs.
  if (!object || IsPrototype(object->GetHandle())) return false;
  CDrawObject* clone = object->Clone();
  if (!clone) return false;
  if (atHead)
    m_prototypes.insert(m_prototypes.begin(), clone);
  else
    m_prototypes.push_back(clone);
  return true;
}

bool CArrayCopyDlg::IsPrototype(int32_t handle) const {
  return std::any_of(m_prototypes.begin(), m_prototypes.end(),
                     [handle](const CDrawObject* prototype) { return prototype->GetHandle() == handle; });
}

// Needs the complete list of prototypes: run earlier, it would drop links to objects still to be
// added. With prototypes 5 and 8, a parent list of 3, 5 in prototype 8 becomes just 5.
void CArrayCopyDlg::PruneLinks() {
  for (CDrawObject* prototype : m_prototypes) {
    const auto foreign = [this](int32_t handle) { return !IsPrototype(handle); };
    std::erase_if(prototype->m_children, foreign);
    std::erase_if(prototype->m_parents, foreign);
  }
}

// A new handle comes from the project's counter, above every handle in use, so no link renamed here can be taken
// for the old handle of a later prototype.
void CArrayCopyDlg::RenewHandles() {
  // If prototypes 5 and 8 are linked and the next handles are 20 and 21, the first becomes 20 and
  // the link in 8 follows; then 8 becomes 21 and the link in 20 follows.
  for (CDrawObject* prototype : m_prototypes) {
    const int32_t old = prototype->GetHandle();
    prototype->AssignHandle();
    RemapLinks(prototype, old);
  }
}

void CArrayCopyDlg::RemapLinks(const CDrawObject* renewed, int32_t oldHandle) {
  for (CDrawObject* prototype : m_prototypes) {
    if (prototype == renewed) continue;
    std::replace(prototype->m_children.begin(), prototype->m_children.end(), oldHandle, renewed->GetHandle());
    std::replace(prototype->m_parents.begin(), prototype->m_parents.end(), oldHandle, renewed->GetHandle());
  }
}

void CArrayCopyDlg::ClearPass() {
  m_passCopies.clear();
  for (auto& [copy, existing] : m_merged) delete copy;
  m_merged.clear();
}

// The prototypes themselves stay where they are, so (dx, dy) is measured from the sources and not
// from the previous pass. Each clone takes its prototype's current handle along, which is why
// RenewHandles comes before every pass.
void CArrayCopyDlg::AddPass(CDrawingWnd* target, double dx, double dy) {
  for (CDrawObject* prototype : m_prototypes) {
    CDrawObject* copy = prototype->Clone();
    if (!copy) continue;
    // The move comes before PlaceCopy, so the window looks for an equal object at the copy's final
    // place.
    if (dx != 0 || dy != 0) copy->Move(dx, dy, 1);
    copy->SetWindow(target);
    PlaceCopy(copy, target);
  }
}

void CArrayCopyDlg::PlaceCopy(CDrawObject* copy, CDrawingWnd* target) {
  CDrawObject* placed = copy->AddToWindow(target, 0);
  // Pointer identity decides ownership: getting the copy back means the window holds it, while
  // another object means the copy was absorbed and is still ours to delete.
  if (placed == copy)
    m_passCopies.push_back(copy);
  else
    m_merged.emplace_back(copy, placed);
}

CDrawObject* CArrayCopyDlg::FindMergedObject(int32_t handle) const {
  for (const auto& [copy, existing] : m_merged)
    if (copy->GetHandle() == handle) return existing;
  return nullptr;
}

// Runs once the whole pass is placed, because a copy may be linked to one that is placed, and
// perhaps merged, after it.
void CArrayCopyDlg::ResolveMergedLinks() {
  for (CDrawObject* object : m_passCopies) {
    // A link to a merged copy is set to 0 rather than erased while the list is being walked;
    // CompactChildren follows once both lists are done.
    for (int32_t& handle : object->m_children)
      if (FindMergedObject(handle)) handle = 0;
    // If copy 41 hangs from copy 40, and 40 was merged into existing object 12, then 41 gets
    // parent 12 and 12 gets 41 as a child, so the link holds in both directions.
    for (int32_t& handle : object->m_parents)
      if (CDrawObject* existing = FindMergedObject(handle)) {
        handle = existing->GetHandle();
        existing->AddChild(object);
      }
    object->CompactChildren(object->GetChildCount());
  }
}

void CArrayCopyDlg::MakeCopies() {
  if (!m_window || !g_objectSettings) return;
  m_window->CollectSelection();
  std::vector<CDrawObject*> selected;
  ForEachListItem<CDrawObject>(&m_window->GetSelectedObjects(),
                               [&](CDrawObject* object) { selected.push_back(object); });
  // The walk goes over a separate vector because SelectParents enlarges the selection. The
  // selection is then collected again, so that the parents become prototypes too.
  for (CDrawObject* object : selected) SelectParents(object);
  m_window->CollectSelection();
  selected.clear();
  ForEachListItem<CDrawObject>(&m_window->GetSelectedObjects(),
                               [&](CDrawObject* object) { selected.push_back(object); });
  for (CDrawObject* object : selected) AddPrototype(object, false);
  PruneLinks();

  const CDraftingSettings& s = g_objectSettings->m_drafting;
  const int32_t count = s.m_arrayCount;
  double dx = s.m_arrayStepX, dy = s.m_arrayStepY;
  // Here the stored step is the distance to the last copy: a total of 10 with a count of 4 gives
  // 2.5 a pass, and pass 4 lands at 10.
  if (!s.m_arrayStepBetween && count > 0) {
    dx /= count;
    dy /= count;
  }
  CProgressHolder progress(1);
  if (progress.Dialog()) {
    progress->SetTextRes(IDS_ARRAY_PROGRESS, 0);
    progress->SetRange(count);
  }
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_ARRAY_COPY));
  int32_t made = 0;
  for (int32_t pass = 1; pass <= count; ++pass) {
    if (progress.Dialog()) progress->Step(1);
    // The last pass's merged copies go first, so FindMergedObject sees only pairs of the current
    // pass.
    ClearPass();
    RenewHandles();
    AddPass(m_window, pass * dx, pass * dy);
    ResolveMergedLinks();
    for (CDrawObject* copy : m_passCopies) copy->ConnectPointNodes();
    m_window->BeginDraw();
    // The full regeneration is left to the last pass, when the copies of all passes are in the
    // window.
    if (pass == count) m_window->RegenerateAll();
    // The flag is true for the first and last copy of the pass: of five copies, those at 0 and 4
    // have it.
    for (size_t i = 0; i < m_passCopies.size(); ++i)
      m_window->PushUndo(new CUndoCreate(m_passCopies[i], i == 0 || i + 1 == m_passCopies.size()));
    made += static_cast<int32_t>(m_passCopies.size());
    m_window->EndDraw();
  }
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_ARRAY_COPY));
  // The number must match the records pushed: one for each pass copy and the two messages. Three
  // passes of four copies with none merged give 14; merged copies have no record and are not
  // counted.
  m_window->GroupUndo(made + 2);
  m_window->BeginDraw();
  // This list was filled after SelectParents, so parents that were selected only for the copying
  // are deselected as well.
  for (CDrawObject* object : selected) object->Deselect(true);
  m_window->EndDraw();
  m_window->RegenerateAll();
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}
