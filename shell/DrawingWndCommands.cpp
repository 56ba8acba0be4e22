// The drawing window's own menu commands and their states: the object snaps, the units, redrawing, the running
// command's local undo, the active-layer combo, the 2D export and the items whose work the layers above provide.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ExplodeDevice.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/UndoRecords.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/FrameRenderServices.h"
#include "shell/MainFrame.h"
#include "shell/WindowMenuServices.h"
#include "ui/BaseDialog.h"
#include "ui/InputDlg.h"
#include "ui/ProgressDlg.h"

namespace {

// The snap commands with the mode each switches and its two prompts.
struct SnapCommand {
  UINT command;
  SnapMode mode;
  UINT promptOn;
  UINT promptOff;
};

constexpr SnapCommand kSnapCommands[] = {
    {ID_SNAP_MIDDLE, SNAP_MIDDLE, IDS_SNAP_MIDDLE_ON, IDS_SNAP_MIDDLE_OFF},
    {ID_SNAP_INTERSECTION, SNAP_INTERSECTION, IDS_SNAP_INTERSECTION_ON, IDS_SNAP_INTERSECTION_OFF},
    {ID_SNAP_END, SNAP_END, IDS_SNAP_END_ON, IDS_SNAP_END_OFF},
    {ID_SNAP_NEAREST, SNAP_NEAREST, IDS_SNAP_NEAREST_ON, IDS_SNAP_NEAREST_OFF},
};

// The conversions of arcs and circles: the member kind, its undo text and its question.
struct ConvertCommand {
  UINT command;
  int32_t kind;
  UINT undoText;
  UINT question;
};

constexpr ConvertCommand kConvertCommands[] = {
    {ID_CONVERT_TO_WALLS, KIND_WALL, IDS_UNDO_TO_WALLS, IDS_ASK_WALL_COUNT},
    {ID_CONVERT_TO_BEAMS, KIND_BEAM, IDS_UNDO_TO_BEAMS, IDS_ASK_BEAM_COUNT},
    {ID_CONVERT_TO_PANELS, KIND_PANEL, IDS_UNDO_TO_PANELS, IDS_ASK_PANEL_COUNT},
};

// The answer to the conversion question takes at most three characters, and no arc becomes more members than this.
constexpr int kCountAnswerSize = 4;
constexpr int32_t kMaxPieces = 360;
// The export's progress moves one step for every this many objects.
constexpr int32_t kExportStep = 10;

const SnapCommand* FindSnapCommand(UINT command) {
  for (const SnapCommand& snap : kSnapCommands)
    if (snap.command == command) return &snap;
  return nullptr;
}

}  // namespace

// Only one object snap is on at a time: switching one on switches the others off.
void CDrawingWnd::ToggleSnap(UINT command) {
  const SnapCommand* snap = FindSnapCommand(command);
  if (!snap) return;
  const bool on = m_snapModes[static_cast<size_t>(snap->mode)] == 0;
  if (on) m_snapModes.fill(0);
  m_snapModes[static_cast<size_t>(snap->mode)] = on ? 1 : 0;
  ShowPromptId(on ? snap->promptOn : snap->promptOff);
}

void CDrawingWnd::OnSnapMiddle() { ToggleSnap(ID_SNAP_MIDDLE); }
void CDrawingWnd::OnSnapIntersection() { ToggleSnap(ID_SNAP_INTERSECTION); }
void CDrawingWnd::OnSnapEnd() { ToggleSnap(ID_SNAP_END); }
void CDrawingWnd::OnSnapNearest() { ToggleSnap(ID_SNAP_NEAREST); }

void CDrawingWnd::OnUnits(UINT command) {
  if (command == ID_UNITS_CENTIMETRE || command == ID_UNITS_METRE)
    m_unitsInCentimetres = command == ID_UNITS_CENTIMETRE ? 1 : 0;
}

void CDrawingWnd::OnRedraw() {
  if (m_hWnd) Invalidate();
}

void CDrawingWnd::OnLocalUndo() {
  CWindowCommand* command = GetRunningCommand();
  if (!command || !command->m_localUndo) return;
  BeginDraw();
  command->LocalUndo();
  EndDraw();
}

void CDrawingWnd::OnLayerComboSelect(LPCSTR text) {
  if (CWindowCommand* command = GetRunningCommand()) {
    BeginDraw();
    command->SetActiveLayer(text ? text : "");
    EndDraw();
  }
  // New windows and the settings take their layers from the application's table.
  if (!m_layers) return;
  delete g_layerTable;
  g_layerTable = m_layers->Clone();
}

bool CDrawingWnd::IsCommandChecked(UINT command) const {
  for (const CWindowCommand* running : {m_currentCommand, m_transparentCommand})
    if (running && running->m_commandId != 0 && static_cast<UINT>(running->m_commandId) == command) return true;
  if (const SnapCommand* snap = FindSnapCommand(command)) return m_snapModes[static_cast<size_t>(snap->mode)] != 0;
  const CDraftingSettings* drafting = g_objectSettings ? &g_objectSettings->m_drafting : nullptr;
  switch (command) {
    case ID_ORTHO:
      return m_ortho != 0;
    case ID_SNAP_TO_GRID:
      return m_gridSnap != 0;
    case ID_SHOW_GRID:
      return m_gridShown != 0;
    case ID_SNAP_TO_NODES:
      return m_nodeSnap != 0;
    case ID_ADVANCED_SNAP:
      return m_advancedSnap != 0;
    case ID_PASTE_TAKES_COORDINATES:
      return drafting && drafting->m_pasteTakesCoordinates != 0;
    case ID_SHOW_NODES:
      return m_nodesShown != 0;
    case ID_LOCAL_Y:
      return m_localY != 0;
    case ID_LOCAL_X:
      return m_localX != 0;
    case ID_UNITS_CENTIMETRE:
      return m_unitsInCentimetres != 0;
    case ID_UNITS_METRE:
      return m_unitsInCentimetres == 0;
    case ID_PERPENDICULAR_REFERENCE:
      return m_perpendicularReference != 0;
    case ID_PARALLEL_REFERENCE:
      return m_parallelReference != 0;
    case ID_SKETCH_MODE:
      return IsSketchMode();
    case ID_MIRROR_DELETES_SOURCES:
      return drafting && drafting->m_mirrorDeletesSources != 0;
    default:
      return false;
  }
}

void CDrawingWnd::OnUpdateLocalUndo(CCmdUI* state) {
  const CWindowCommand* command = GetRunningCommand();
  state->Enable(command && command->m_localUndo ? TRUE : FALSE);
}

// The node and the general commands keep their layers: the combo is for the commands that draw one kind.
void CDrawingWnd::OnUpdateLayerCombo(CCmdUI* state) {
  const CWindowCommand* command = GetRunningCommand();
  state->Enable(command && command->m_layerKind != 0 && command->m_layerKind != 1 ? TRUE : FALSE);
}

void CDrawingWnd::OnUpdateAlwaysEnabled(CCmdUI* state) { state->Enable(TRUE); }

void CDrawingWnd::OnUpdateCheckedCommand(CCmdUI* state) {
  state->Enable(TRUE);
  state->SetCheck(IsCommandChecked(state->m_nID) ? 1 : 0);
}

// The new drawing receives its objects through the explode device, which marks each with the draw pass it was given
// (the source object's); the pass is theirs to keep, so the mark becomes it afterwards.
void CDrawingWnd::OnExport2D() {
  CWaitCursor wait;
  RegenerateAll();
  CMainFrame* frame = GetMainFrame();
  if (!frame) return;
  // Cut as the new window cuts its title, so that an earlier export of a long title is found again.
  std::string title = std::string(m_title) + " - 2D";
  if (title.size() >= static_cast<size_t>(DRAWING_TITLE_SIZE)) title.resize(DRAWING_TITLE_SIZE - 1);
  CDrawingWnd* target = frame->NewDrawingWindow(title.c_str(), true, true);
  if (!target) return;
  if (m_layers) target->ReplaceLayerTable(m_layers->Clone());
  target->m_nodesShown = 0;

  auto* device = new CExplodeDevice(this, target);
  PushDevice(device);
  CObjectSet* objects = GetObjectTable();
  const int32_t count = objects ? objects->GetCount() : 0;
  {
    CProgressHolder progress(1);
    if (progress.Dialog()) {
      progress->SetTextRes(IDS_EXPORTING_2D, 0);
      progress->SetRange(count / kExportStep);
    }
    int32_t done = 0;
    ForEach<CDrawObject>(objects, [&](CDrawObject* object) {
      if (++done % kExportStep == 0 && progress.Dialog()) progress->Step(1);
      if (object->m_notAllowedWorkingMode == GetWorkingMode() || !object->IsLayerOn()) return;
      device->SetCarriedValue(object->m_drawPass);
      object->Render(true);
    });
  }
  // The sections' symbols become lines and texts of the drawing as the plan shows them.
  device->SetCarriedValue(0);
  FrameRenderServices().DrawSections(this);
  ForEach<CDrawObject>(target->GetObjectTable(), [](CDrawObject* object) {
    if (object->m_reserved >= 0 && object->m_reserved <= 2) object->m_drawPass = object->m_reserved;
    object->m_reserved = 0;
  });
  target->RegenerateAll();
  PopDevice();
}

void CDrawingWnd::OnConvertArcs(UINT command) {
  const auto* convert = std::find_if(std::begin(kConvertCommands), std::end(kConvertCommands),
                                     [command](const ConvertCommand& each) { return each.command == command; });
  if (convert == std::end(kConvertCommands) || !WindowMenuServices().Provides(command)) return;
  CollectSelection();
  char answer[kCountAnswerSize] = "";
  CInputDlg question(convert->question, answer, sizeof answer, this);
  if (DoModalRefocus(question) != IDOK) return;
  int32_t pieces = std::atoi(answer);
  if (pieces <= 1) return;
  pieces = std::min(pieces, kMaxPieces);

  std::vector<CDrawObject*> curves;
  ForEachListItem<CDrawObject>(&m_selectedObjects, [&](CDrawObject* object) {
    if (object->GetKind() == KIND_ARC || object->GetKind() == KIND_CIRCLE) curves.push_back(object);
  });
  BeginDraw();
  TruncateRedo();
  PushUndo(new CUndoMessage(convert->undoText));
  PushUndo(new CUndoRegenerate);
  int32_t records = 2;
  for (CDrawObject* curve : curves) {
    records += WindowMenuServices().ConvertArcToMembers(this, curve, convert->kind, pieces);
    curve->Deselect(true);
  }
  PushUndo(new CUndoRegenerate);
  PushUndo(new CUndoMessage(convert->undoText));
  GroupUndo(records + 2);
  EndDraw();
  MarkRedrawPending();
}

void CDrawingWnd::OnConvertToPolygonColumn() {
  if (!WindowMenuServices().Provides(ID_POLYGON_COLUMN)) return;
  WindowMenuServices().ConvertLinesToPolygonColumn(this);
}

void CDrawingWnd::OnColumnSizes() {
  if (!WindowMenuServices().Provides(ID_COLUMN_SIZES)) return;
  BeginDraw();
  WindowMenuServices().EditColumnSizes(this);
  EndDraw();
}

void CDrawingWnd::OnSection() {
  if (WindowMenuServices().Provides(ID_SECTION)) WindowMenuServices().RunSectionList(this);
}

void CDrawingWnd::OnAnimation() {
  if (!WindowMenuServices().Provides(ID_ANIMATION)) return;
  CDrawObject* path = nullptr;
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_CAMPATH && object->HasStatus(OBJECT_SELECTED)) path = object;
  });
  if (!path) {
    ShowMessageByIdFor(m_hWnd, IDS_NEED_CAMERA_PATH, MB_OK | MB_ICONWARNING);
    return;
  }
  WindowMenuServices().RunCameraAnimation(this, path);
}

// Walls are drawn in the floor plan and beams and panels in the formwork plan.
void CDrawingWnd::OnUpdateConvertArcs(CCmdUI* state) {
  const int32_t refusedMode = state->m_nID == ID_CONVERT_TO_WALLS ? WORKING_MODE_CEILING : WORKING_MODE_FLOOR_PLAN;
  state->Enable(WindowMenuServices().Provides(state->m_nID) && GetWorkingMode() != refusedMode && !IsFreeDrawing() &&
                        m_selectedCount != 0 && !IsSketchMode()
                    ? TRUE
                    : FALSE);
}

void CDrawingWnd::OnUpdatePlanItem(CCmdUI* state) {
  state->Enable(WindowMenuServices().Provides(state->m_nID) && !IsFreeDrawing() && !IsSketchMode() ? TRUE : FALSE);
}

void CDrawingWnd::OnUpdateSection(CCmdUI* state) {
  state->Enable(WindowMenuServices().Provides(ID_SECTION) ? TRUE : FALSE);
}
