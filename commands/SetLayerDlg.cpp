// The dialog that moves the selected objects of a drawing window to a layer chosen from the window's layers.
#include "commands/SetLayerDlg.h"

#include <utility>

#include "model/DrawObject.h"
#include "model/LayerTable.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

// Lists the window's layers by name, preselects the one the whole selection shares, and on OK
// writes the chosen layer's id into each selected object. The choice travels as text: OnOK reads
// the name from the list, looks for the layer of that name in the table and hands its id to
// MoveTo, which also records the undo step. A double click on an entry takes the same path as OK.
BEGIN_MESSAGE_MAP(CSetLayerDlg, CBaseDialog)
ON_LBN_DBLCLK(IDC_SET_LAYER_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CSetLayerDlg::CSetLayerDlg(CDrawingWnd* window, std::vector<CDrawObject*> selected, CWnd* parent)
    : CBaseDialog(parent, IDD_SET_LAYER), m_window(window), m_selected(std::move(selected)) {}

void CSetLayerDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SET_LAYER_LIST, m_list);
}

BOOL CSetLayerDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  CListBox* list = &m_list;
  CLayerTable* layers = m_window ? m_window->GetLayerTable() : nullptr;
  if (!list->m_hWnd || !layers) return TRUE;
  for (int32_t i = 0; i < layers->GetCount(); ++i)
    if (CLayer* layer = layers->GetLayer(i)) list->AddString(layer->m_name);
  // A layer is offered only when every selected object lies on it.
  if (m_selected.empty()) return TRUE;
  const int32_t shared = m_selected.front()->m_layer;
  for (const CDrawObject* object : m_selected)
    if (object->m_layer != shared) return TRUE;
  if (CLayer* layer = layers->FindById(shared, false)) list->SetCurSel(list->FindStringExact(-1, layer->m_name));
  return TRUE;
}

void CSetLayerDlg::OnListDoubleClick() { OnOK(); }

void CSetLayerDlg::OnOK() {
  // The row and its name are read before the base class handles OK, so nothing after that call
  // needs the list. Without a chosen row no object changes.
  CString name;
  const int index = m_list.m_hWnd ? m_list.GetCurSel() : LB_ERR;
  if (index != LB_ERR) m_list.GetText(index, name);
  CBaseDialog::OnOK();
  if (index == LB_ERR || !m_window) return;
  CLayerTable* layers = m_window->GetLayerTable();
  for (int32_t i = 0; layers && i < layers->GetCount(); ++i) {
    CLayer* layer = layers->GetLayer(i);
    if (layer && name.CompareNoCase(layer->m_name) == 0) {
      MoveTo(layer->m_id);
      return;
    }
  }
}

void CSetLayerDlg::MoveTo(int32_t layerId) {
  CPtrVector copies;
  copies.Init();
  for (CDrawObject* object : m_selected) {
    object->Deselect(true);
    // The clone has to be taken before the layer is written, because it carries the old state into
    // the undo record.
    copies.Add(object->Clone());
    object->m_layer = layerId;
  }
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_SET_LAYER));
  m_window->PushUndo(new CUndoObjectEdit(copies));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_SET_LAYER));
  // The count matches the three pushes above: the edit between its two messages.
  m_window->GroupUndo(3);
}

void CSetLayerDlg::OnCancel() {
  CBaseDialog::OnCancel();
  if (m_window) m_window->ClearSelection();
}
