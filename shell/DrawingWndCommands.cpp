// The drawing window's own menu commands and their states: the object snaps, the units, redrawing, the running
// command's local undo and the active-layer combo.
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "resources/resource.h"
#include "shell/DrawingWnd.h"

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

const SnapCommand* FindSnapCommand(UINT command) {
  for (const SnapCommand& snap : kSnapCommands)
    if (snap.command == command) return &snap;
  return nullptr;
}

}  // namespace

// Only one object snap is on at a time: switching one on switches the others off.
void CDrawingWnd::OnSnapMode(UINT command) {
  const SnapCommand* snap = FindSnapCommand(command);
  if (!snap) return;
  const bool on = m_snapModes[static_cast<size_t>(snap->mode)] == 0;
  if (on) m_snapModes.fill(0);
  m_snapModes[static_cast<size_t>(snap->mode)] = on ? 1 : 0;
  ShowPrompt(on ? snap->promptOn : snap->promptOff);
}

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
