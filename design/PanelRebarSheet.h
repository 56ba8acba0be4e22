// "Panel Betonarme": the walls of a storey, or of every storey, with their sections, bars, ratios and steel; the
// current wall's end forces, governing forces and zone steel; edits of thicknesses, sizes and bars, the panel
// parameters and "Betonarme" again for the current wall.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "design/MemberDesignSheet.h"
#include "model/MemberRecords.h"
#include "ui/GridCtrl.h"

class CDrawObject;

// The member list and the pages of the current member.
class CPanelListPage : public CDesignSheetPage {
 public:
  explicit CPanelListPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CPanelForcesPage : public CDesignSheetPage {
 public:
  explicit CPanelForcesPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CPanelOtherPage : public CDesignSheetPage {
 public:
  explicit CPanelOtherPage(CMemberDesignSheet* sheet);
};

// The member list's columns.
enum PanelSheetCell : int32_t {
  PANEL_CELL_NAME = 0,
  PANEL_CELL_STOREY,
  PANEL_CELL_B,
  PANEL_CELL_H,
  PANEL_CELL_START,
  PANEL_CELL_WEB,
  PANEL_CELL_END,
  PANEL_CELL_HORIZONTAL,
  PANEL_CELL_RATIO,
  PANEL_CELL_COMPUTED_RATIO,
  PANEL_CELL_COMPUTED,
  PANEL_CELL_REQUIRED,
  PANEL_CELL_EXCESS,
  PANEL_CELL_COUNT
};

// The members the sheet lists, in list order: the first spans of the wall chains (with the walls that carry each run
// on beyond its end) and the columns acting as walls of the own plan, or of every storey; only the selected ones
// while any is selected, with all storeys joined by the walls stacked on them. *onlySelected tells which.
std::vector<CDrawObject*> ListPanelSheetMembers(CDrawingWnd* own, bool oneStorey, bool* onlySelected);
// What a row of the member list shows of the member. Working out the required steel sets or clears the member's bit
// of steel above the maximum, as the bar selection does.
struct PanelSheetRow {
  std::string cells[PANEL_CELL_COUNT];
};
PanelSheetRow MakePanelSheetRow(CDrawObject* member);

class CPanelRebarSheet : public CMemberDesignSheet {
  DECLARE_DYNAMIC(CPanelRebarSheet)

 public:
  explicit CPanelRebarSheet(CDrawingWnd* window);
  ~CPanelRebarSheet() override;

  BOOL OnInitDialog() override;

  void BuildList() override;
  void FillRow(int row, CDrawObject* member);
  void RefreshDetails() override;
  void OnCellAction() override;
  void OnDesign() override;
  void OnSettings() override;
  CGridCtrl& ListGrid() override { return m_list.m_grid; }
  // The sheet has no filter; every member passes.
  int32_t FilterMode() const override { return 0; }

  const std::vector<CDrawObject*>& GetMembers() const { return m_members; }
  CDrawObject* GetCurrentMember() const { return m_current; }

  CPanelListPage m_list;
  CPanelForcesPage m_forces;
  CPanelOtherPage m_other;

 protected:
  void BeforeRestore() override;
  void AfterRestore() override;

 private:
  void EditThickness(CDrawObject* member, int cell);
  void EditBars(CDrawObject* member, int cell);
  // The copy of the member's wall bars the edits and the restore list work on, taken fresh from the member.
  CColumnRebarRecord& BarsCopyOf(CDrawObject* member);

  std::vector<CDrawObject*> m_members;
  CDrawObject* m_current = nullptr;
  // A panel keeps its wall bars in places of its own: the sheet edits a copy of each member's bars, with addresses
  // that stay while the sheet lives, and writes it back.
  std::map<CDrawObject*, CColumnRebarRecord> m_barCopies;
};
