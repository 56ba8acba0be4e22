// The layer dialog "Katman Ayarları": edits a copy of a drawing window's layer table.
#pragma once

#include <memory>

#include "model/LayerTable.h"
#include "ui/BaseDialog.h"
#include "ui/GridCtrl.h"
#include "ui/LayerEdit.h"

// The dialog sorts the window's table by name and edits a clone of it (CLayerEdit): names, the on and locked
// switches, new and deleted layers. OK sorts the copy and ends the dialog; the caller then takes the copy
// (TakeTable), records the change for undo with the window's old table, gives the window and the application clones
// of the copy, refills the window's layer combo and marks the model changed. Cancel discards the copy.
class CLayerDlg : public CBaseDialog {
 public:
  // The table's columns.
  enum { COLUMN_NAME = 0, COLUMN_ON = 1, COLUMN_LOCKED = 2 };

  CLayerDlg(CWnd* parent, CLayerTable& windowTable);
  ~CLayerDlg() override;

  // After OK: the edited copy, sorted by name; null before OK, after Cancel and once taken.
  std::unique_ptr<CLayerTable> TakeTable() { return std::move(m_result); }

  BOOL OnInitDialog() override;
  void OnOK() override;

  // A finished cell edit as the table reports it: a name column takes `text`, a mark column `mark`. False when the
  // edit is refused (a name another layer has), in which case the cell shows the old name again.
  bool OnCellEdited(int row, int column, const char* text, bool mark);

  // The table of layers: a name column edited in place and the on and locked marks.
  CGridCtrl& Grid() { return m_grid; }

 protected:
  afx_msg void OnNewLayer();
  afx_msg void OnDeleteLayer();
  afx_msg void OnAllOn();
  afx_msg void OnAllOff();
  afx_msg void OnLockAll();
  afx_msg void OnUnlockAll();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void AddColumns();
  void ShowRow(int row);
  void ShowAllRows();
  void SelectRow(int row);
  // What the table tells of a finished cell edit; nonzero as handled.
  LRESULT OnGridNotify(CGridNotify* notify);

  CLayerTable& m_windowTable;
  std::unique_ptr<CLayerEdit> m_edit;
  std::unique_ptr<CLayerTable> m_result;
  CGridCtrl m_grid;
};
