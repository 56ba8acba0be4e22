// "Bağ Kirişi Betonarme": the tie-beam runs of a storey in one grid, with their sections, bars, design tie force and
// steel; edits of sizes and bars that Cancel gives back, the next and previous run, the tie-beam parameters and the
// design of every tie beam of the storey again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/MemberDesignSheet.h"
#include "foundation/LinkedList.h"
#include "ui/BaseDialog.h"
#include "ui/GridCtrl.h"

class CBeam;
class CDrawingWnd;

// The grid's columns.
enum TieBeamSheetCell : int32_t {
  TIE_CELL_NAME = 0,
  TIE_CELL_B,
  TIE_CELL_H,
  TIE_CELL_THROUGH,
  TIE_CELL_STRAIGHT,
  TIE_CELL_STIRRUP,
  TIE_CELL_ND,
  TIE_CELL_PROVIDED,
  TIE_CELL_REQUIRED,
  TIE_CELL_EXCESS,
  TIE_CELL_COUNT
};

// The runs the dialog lists, in line order: the first spans of the tie-beam chains of the plan that pass the filter,
// each line of tie beams carrying on beyond its chain ends together; only the selected ones while any is selected.
// *onlySelected tells which.
std::vector<CBeam*> ListTieBeamRuns(CDrawingWnd* own, const CLinkedList* filter, bool* onlySelected);
// What a row shows of the run (the first span of its chain).
struct TieBeamRow {
  std::string cells[TIE_CELL_COUNT];
};
TieBeamRow MakeTieBeamRow(const CBeam* tieBeam);
// The steel (cm2) the run provides: its erection bars on both faces.
double TieBeamProvidedSteel(const CBeam* tieBeam);

class CTieBeamRebarDlg : public CBaseDialog {
 public:
  // The dialog lists the window's tie beams and is its child while it runs.
  explicit CTieBeamRebarDlg(CDrawingWnd* window);
  ~CTieBeamRebarDlg() override;

  // Cancel (or the caption's close box) writes every saved value back and regenerates the plan.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void BuildList();
  // Row `row` shows the run again.
  void FillRow(int row, CBeam* tieBeam);
  // The selected row's run becomes the current one, named in the caption.
  void TakeCurrent();
  // The action of a double-click on the grid's current cell.
  void OnCellAction();
  // "&Betonarme", "&Ayarlar", "Filtre", "&>" and "&<".
  void OnDesign();
  void OnSettings();
  void OnFilter();
  void Step(int step);

  CGridCtrl& Grid() { return m_grid; }
  const std::vector<CBeam*>& GetMembers() const { return m_members; }
  CBeam* GetCurrentMember() const { return m_current; }
  bool IsCollapsed() const { return m_rollUp.IsCollapsed(); }
  const CLinkedList* GetFilter() const { return &m_filter; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EditWidth(CBeam* tieBeam);
  void EditHeight(CBeam* tieBeam);
  void EditBars(CBeam* tieBeam, int cell);
  void RebuildKeepingScroll();
  void SelectListRow(int row, int column);
  void Collapse(CBeam* tieBeam);
  void OnCaptionDoubleClick();

  CDrawingWnd* m_window;
  CGridCtrl m_grid;
  std::vector<CBeam*> m_members;
  CBeam* m_current = nullptr;
  bool m_listFilled = false;
  bool m_onlySelected = true;
  CLinkedList m_restoreList;  // CSavedValue records, oldest first
  CLinkedList m_filter;       // CFilterCondition records
  SheetRollUp m_rollUp;
  char m_openCaption[256] = {};
};
