// "Kiriş Bildirim", "Panel Bildirim" and "Bağ Kirişi Bildirim": every beam, panel or tie beam of a storey with its
// name, offset, section and (for beams) wall load and cantilevers, edited as a table and written back as one undo
// step.
#pragma once

#include <cstdint>

#include "platform/framework.h"
#include "structure/ShownCells.h"
#include "ui/BaseDialog.h"
#include "ui/GridCtrl.h"

class CDrawingWnd;

// One row per member in the window's object set order; OK writes every row back. A size, offset or wall-load cell
// whose text is still the one the table showed keeps the member's exact value, and a width change keeps a centred or
// right-aligned member in place.
class CBeamTableDlg : public CBaseDialog {
 public:
  // Beams (subtype 5, template 220) or panels (subtype 17, template 221).
  CBeamTableDlg(CDrawingWnd* window, int32_t subtype, UINT templateId);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGridCtrl m_grid;

 protected:
  // The tie-beam table: kind 15 on its own list and undo text.
  CBeamTableDlg(CDrawingWnd* window, UINT templateId, int listId, int32_t kind, int32_t subtype, UINT undoText);

 private:
  enum Sort { SORT_BEAMS, SORT_PANELS, SORT_TIE_BEAMS };
  template <typename Visit>
  void ForEachMember(Visit visit);
  Sort GetSort() const;

  CDrawingWnd* m_window;
  int m_listId;
  int32_t m_kind;
  int32_t m_subtype;
  UINT m_undoText;
  // The offset, size and wall-load cells as each row showed them.
  CShownCells m_shown;
};

// The tie beams of the window (template 223).
class CTieBeamTableDlg : public CBeamTableDlg {
 public:
  explicit CTieBeamTableDlg(CDrawingWnd* window);
};
