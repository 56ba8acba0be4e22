// The edits of the layer dialog on its copy of a window's layer table, apart from the table control that shows them.
#include "ui/LayerEdit.h"

#include <cstdio>
#include <string>

#include "foundation/TextUtils.h"
#include "resources/ui.h"

// Applies layer edits to a private clone of a window's layer table, so nothing but the initial
// sort touches the window's own table. Rows are positions in the clone; new layers stay at the end
// until Finish sorts again, so a view can keep its rows in step. Finish hands the clone over and
// must come last, since the other methods dereference it.
CLayerEdit::CLayerEdit(CLayerTable& windowTable) {
  windowTable.SortByName();
  m_copy.reset(windowTable.Clone());
}

int CLayerEdit::AddNewLayer() {
  char base[RES_STRING_SIZE];
  CopyResString(base, sizeof base, IDS_NEW_LAYER);
  std::string name = base;
  // If the base name and the base name with 1 are both taken, the first pass tries 1, the second
  // tries 2, and the loop ends once that is free.
  for (int counter = 1; m_copy->FindByName(name.c_str(), false); ++counter) {
    char numbered[RES_STRING_SIZE + 16];
    std::snprintf(numbered, sizeof numbered, "%s%d", base, counter);
    name = numbered;
  }
  m_copy->AddLayer(name.c_str());
  return m_copy->GetCount() - 1;
}

bool CLayerEdit::DeleteLayer(HWND owner, int row) {
  const CLayer* layer = m_copy->GetLayer(row);
  if (!layer) return false;
  // The two fixed layers are recognised by position alone, so this relies on the copy's order
  // keeping them in rows 0 and 1.
  if (row == 0) {
    ShowMessageByIdFor(owner, IDS_STANDARD_LAYER_KEPT, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (row == 1) {
    ShowMessageByIdFor(owner, IDS_SKETCH_LAYER_KEPT, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  char question[RES_STRING_SIZE + LAYER_NAME_SIZE];
  FormatResString(question, sizeof question, IDS_DELETE_LAYER_QUESTION, layer->m_name);
  if (ShowMessageTextFor(owner, question, MB_YESNO) != IDYES) return false;
  // Removal goes by the layer's identifier, not its row.
  m_copy->RemoveLayer(layer->m_id);
  return true;
}

bool CLayerEdit::RenameLayer(HWND owner, int row, const char* name) {
  CLayer* layer = m_copy->GetLayer(row);
  if (!layer) return false;
  if (!name) name = "";
  const CLayer* same = m_copy->FindByName(name, false);
  // Finding the layer itself is allowed, so confirming an unchanged name succeeds.
  if (same && same != layer) {
    ShowMessageByIdFor(owner, IDS_LAYER_NAME_TAKEN, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  layer->SetName(name);
  return true;
}

void CLayerEdit::SetOn(int row, bool on) {
  if (CLayer* layer = m_copy->GetLayer(row)) layer->m_on = on ? 1 : 0;
}

void CLayerEdit::SetLocked(int row, bool locked) {
  if (CLayer* layer = m_copy->GetLayer(row)) layer->m_locked = locked ? 1 : 0;
}

void CLayerEdit::SetAllOn(bool on) {
  for (int row = 0; row < m_copy->GetCount(); ++row) SetOn(row, on);
}

void CLayerEdit::SetAllLocked(bool locked) {
  for (int row = 0; row < m_copy->GetCount(); ++row) SetLocked(row, locked);
}

std::unique_ptr<CLayerTable> CLayerEdit::Finish() {
  if (m_copy) m_copy->SortByName();
  return std::move(m_copy);
}
