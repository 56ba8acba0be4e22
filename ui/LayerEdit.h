// The edits of the layer dialog on its copy of a window's layer table, apart from the table control that shows them.
#pragma once

#include <memory>

#include "model/LayerTable.h"
#include "platform/win32.h"

// Rows are the copy's layers in the copy's order: row 0 the standard layer, row 1 the sketch layer. Refusals and
// questions are message boxes owned by `owner`.
class CLayerEdit {
 public:
  // Sorts the window's table by name and copies it.
  explicit CLayerEdit(CLayerTable& windowTable);

  CLayerTable& GetCopy() const { return *m_copy; }
  int GetRowCount() const { return m_copy->GetCount(); }

  // Adds "Yeni Katman", or "Yeni Katman" with the first counter 1, 2 ... that no layer has; returns its row.
  int AddNewLayer();
  // Refuses the standard and sketch layers, asks about any other; true when the layer went. Rows outside the table
  // do nothing.
  bool DeleteLayer(HWND owner, int row);
  // False (after the message) when another layer already has the name; names compare exactly.
  bool RenameLayer(HWND owner, int row, const char* name);
  void SetOn(int row, bool on);
  void SetLocked(int row, bool locked);
  void SetAllOn(bool on);
  void SetAllLocked(bool locked);

  // The copy sorted by name, for the caller to apply; the edit holds nothing afterwards.
  std::unique_ptr<CLayerTable> Finish();

 private:
  std::unique_ptr<CLayerTable> m_copy;
};
