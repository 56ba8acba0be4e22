// The dialog "Hızlı Kopyalama": the objects of a storey plan copied into the plans of the ticked storeys, each
// target in an undo step of its own.
#include "commands/FastCopyDlg.h"

#include <memory>

#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/PtrVector.h"
#include "model/Story.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "resources/shared.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// Copies the objects of one storey's window into the windows of other storeys ticked in a grid.
// Opening the dialog fills the grid and m_targets together, so that a row number also indexes its
// target window. Accepting it stores the options first, because the filters read them back from
// the settings, then gathers the prototypes once and runs CopyInto for each ticked row. CopyInto
// pushes its records on the target's own undo list and groups them by count, so each storey is
// undone separately.
constexpr int kStoreyColumn = 0;
constexpr int kCopyColumn = 1;

struct OptionBox {
  int option;
  int item;
};
// Both the filling of the check boxes and the storing of them on OK walk this table, so an option
// without a row here would be neither shown nor saved.
constexpr OptionBox kOptionBoxes[] = {{FAST_COPY_DELETE_OLD, IDC_FAST_COPY_DELETE_OLD},
                                      {FAST_COPY_MODE_ONLY, IDC_FAST_COPY_MODE_ONLY},
                                      {FAST_COPY_CONTOUR, IDC_FAST_COPY_CONTOUR},
                                      {FAST_COPY_SELECTED_ONLY, IDC_FAST_COPY_SELECTED_ONLY}};

}  // namespace

CFastCopyDlg::CFastCopyDlg(CDrawingWnd* window) : CArrayCopyDlg(window, IDD_FAST_COPY) {}

BYTE CFastCopyDlg::Option(int option) const {
  return g_objectSettings ? g_objectSettings->m_drafting.m_flags311[option] : 0;
}

BOOL CFastCopyDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (const OptionBox& box : kOptionBoxes)
    ::CheckDlgButton(m_hWnd, box.item, Option(box.option) ? BST_CHECKED : BST_UNCHECKED);
  m_grid.SubclassDlgItem(IDC_FAST_COPY_STOREYS, this);
  m_grid.AddColumnRes(IDS_STOREY_COLUMN, 0.8, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_FAST_COPY_COPY, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  CProject* project = m_window ? m_window->GetProject() : nullptr;
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    CStory* story = project->GetStory(i);
    CDrawingWnd* window = story ? story->GetWindow() : nullptr;
    // Skipped storeys get neither a grid row nor an entry in m_targets. The two must grow
    // together, since OnOK looks up the window by the row number.
    if (!window || window == m_window) continue;
    const int row = m_grid.AppendRow() - 1;
    m_grid.SetCellText(row, kStoreyColumn, story->m_name);
    m_grid.SetCellMark(row, kCopyColumn, window->m_fastCopy);
    m_targets.push_back(window);
  }
  return TRUE;
}

bool CFastCopyDlg::IsOfCurrentMode(const CDrawObject* object) const {
  // An object names a mode it is kept out of: one with the value 1 fails while the working mode is
  // 1 and passes while it is 0.
  return object->m_notAllowedWorkingMode != (m_window ? m_window->GetWorkingMode() : 0);
}

void CFastCopyDlg::AddParents(CDrawObject* object) {
  for (int32_t i = 0; i < object->GetParentCount(); ++i) {
    CDrawObject* parent = object->GetParent(i);
    if (!parent) continue;
    if (Option(FAST_COPY_MODE_ONLY) && !IsOfCurrentMode(parent)) continue;
    // A parent taken already has been walked: a parent shared by two children, or a selected parent, is one copy.
    if (AddPrototype(parent, true)) AddParents(parent);
  }
}

void CFastCopyDlg::BuildPrototypes() {
  if (!m_window) return;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (Option(FAST_COPY_SELECTED_ONLY) && !object->HasStatus(OBJECT_SELECTED)) return;
    if (Option(FAST_COPY_MODE_ONLY) && !IsOfCurrentMode(object)) return;
    if (AddPrototype(object, true)) AddParents(object);
  });
  PruneLinks();
}

void CFastCopyDlg::CopyInto(CDrawingWnd* target) {
  if (!target || !target->GetLayerTable()) return;
  int32_t records = 0;
  // Each record must go through this lambda, because GroupUndo at the end takes exactly as many
  // records as were counted here.
  const auto push = [&](CUndoRecord* record) {
    target->PushUndo(record);
    ++records;
  };
  target->TruncateRedo();
  push(new CUndoMessage(IDS_UNDO_FAST_COPY));
  push(new CUndoLayerChange(std::unique_ptr<CLayerTable>(target->GetLayerTable()->Clone())));
  if (Option(FAST_COPY_DELETE_OLD)) {
    // The objects are gathered before anything is taken out, so the table is not changed while it
    // is being walked. All of them are detached before the first one is removed.
    std::vector<CDrawObject*> doomed;
    ForEach<CDrawObject>(target->GetObjectTable(), [&](CDrawObject* object) {
      if (!Option(FAST_COPY_MODE_ONLY) || IsOfCurrentMode(object) || object->GetKind() == KIND_SINGLE_FOOTING)
        doomed.push_back(object);
    });
    for (CDrawObject* object : doomed) object->Detach();
    CPtrVector removed;
    removed.Init();
    for (CDrawObject* object : doomed)
      if (target->GetObjectTable()->Remove(object->GetHandle()) && !removed.Add(object)) {
        // Without room in the record the object stays where it was.
        target->GetObjectTable()->Add(object);
        object->Connect();
      }
    push(new CUndoDelete(removed, true));
    target->PurgeUnusedNodes();
  }
  ClearPass();
  RenewHandles();
  CLayerTable* sourceLayers = m_window ? m_window->GetLayerTable() : nullptr;
  for (CDrawObject* prototype : m_prototypes) {
    CDrawObject* copy = prototype->Clone();
    if (!copy) continue;
    // The prototype's layer number belongs to the source's layer table, so it is turned into a
    // name there and the copy gets its layer in the target by that name.
    const CLayer* layer = sourceLayers ? sourceLayers->FindById(prototype->m_layer, false) : nullptr;
    SetObjectWindow(copy, target);
    if (layer) SetObjectLayerByName(copy, layer->m_name);
    PlaceCopy(copy, target);
  }
  ResolveMergedLinks();
  // This runs once all copies are placed and their links resolved. The first and the last record
  // carry true; with a single copy that is the same record.
  for (size_t i = 0; i < m_passCopies.size(); ++i) {
    m_passCopies[i]->ConnectPointNodes();
    push(new CUndoCreate(m_passCopies[i], i == 0 || i + 1 == m_passCopies.size()));
  }
  if (Option(FAST_COPY_CONTOUR) && m_window) {
    // The record must take the target's contour before the next line overwrites it.
    push(new CUndoContour(target->m_contour));
    target->m_contour = m_window->m_contour;
  }
  target->ComputeLimits();
  push(new CUndoMessage(IDS_UNDO_FAST_COPY));
  target->GroupUndo(records);
  target->RegenerateAll();
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}

bool CFastCopyDlg::AnySelected() const {
  bool any = false;
  if (m_window)
    ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
      any = any || object->HasStatus(OBJECT_SELECTED);
    });
  return any;
}

void CFastCopyDlg::OnOK() {
  // Only the selected objects, of which there are none, would copy nothing and yet empty the ticked storeys: the
  // person is told, and the dialog stays for the box to be cleared or a selection made.
  if (::IsDlgButtonChecked(m_hWnd, IDC_FAST_COPY_SELECTED_ONLY) == BST_CHECKED && !AnySelected()) {
    ShowMessageByIdFor(m_hWnd, IDS_FAST_COPY_NONE_SELECTED, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CWaitCursor wait;
  if (g_objectSettings)
    for (const OptionBox& box : kOptionBoxes)
      g_objectSettings->m_drafting.m_flags311[box.option] = ::IsDlgButtonChecked(m_hWnd, box.item) == BST_CHECKED;
  // The options have to be stored by now, since BuildPrototypes and CopyInto read them through
  // Option and not from the check boxes.
  BuildPrototypes();
  for (size_t row = 0; row < m_targets.size(); ++row) {
    const BYTE ticked = m_grid.GetCellMark(static_cast<int>(row), kCopyColumn) ? 1 : 0;
    // The mark is kept for unticked rows too, so the next opening of the dialog shows the same
    // choice.
    m_targets[row]->m_fastCopy = ticked;
    if (ticked) CopyInto(m_targets[row]);
  }
  CBaseDialog::OnOK();
}
