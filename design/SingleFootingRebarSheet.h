// "Tekil Temel Betonarme": the single footings of a storey with their sizes, bars, heights and largest soil stress;
// the current footing's moments and steel, its soil stresses in a view of their own, its shear and punching; edits of
// sizes and bars, the footing parameters and "Betonarme" again for the current footing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/MemberDesignSheet.h"
#include "design/SoilStressDiagram.h"
#include "ui/GridCtrl.h"

class CLinkedList;
class CSingleFooting;

// The member list and the pages of the current footing.
class CFootingListPage : public CDesignSheetPage {
 public:
  explicit CFootingListPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CFootingSteelPage : public CDesignSheetPage {
 public:
  explicit CFootingSteelPage(CMemberDesignSheet* sheet);
};

// The page of the stress view: its radio buttons change the view's combination and direction.
class CFootingStressPage : public CDesignSheetPage {
 public:
  explicit CFootingStressPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CFootingStressDiagram m_view;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CFootingShearPage : public CDesignSheetPage {
 public:
  explicit CFootingShearPage(CMemberDesignSheet* sheet);
};

// The member list's columns.
enum FootingSheetCell : int32_t {
  FOOTING_CELL_NAME = 0,
  FOOTING_CELL_XL,
  FOOTING_CELL_YL,
  FOOTING_CELL_MAIN,
  FOOTING_CELL_PERPENDICULAR,
  FOOTING_CELL_COLUMN_HEIGHT,
  FOOTING_CELL_EDGE_HEIGHT,
  FOOTING_CELL_STRESS,
  FOOTING_CELL_COUNT
};

// The footings the sheet lists, by name: those of the plan passing the filter, the selected ones only while any is
// selected. *onlySelected tells which.
std::vector<CSingleFooting*> ListFootingSheetMembers(CDrawingWnd* own, const CLinkedList* filter, bool* onlySelected);
// What a row of the member list shows of the footing. Working out its largest soil stress sets or clears its bit of
// soil stress beyond the allowable, as the analysis does.
struct FootingSheetRow {
  std::string cells[FOOTING_CELL_COUNT];
};
FootingSheetRow MakeFootingSheetRow(CSingleFooting* footing);
// The provided steel (cm2 per metre) of count bars of the diameter over the size (m); 0 for no positive size.
double FootingSteelPerMetre(int32_t count, int32_t diameter, double size);

class CSingleFootingRebarSheet : public CMemberDesignSheet {
  DECLARE_DYNAMIC(CSingleFootingRebarSheet)

 public:
  explicit CSingleFootingRebarSheet(CDrawingWnd* window);
  ~CSingleFootingRebarSheet() override;

  BOOL OnInitDialog() override;

  void BuildList() override;
  void FillRow(int row, CSingleFooting* footing);
  void RefreshDetails() override;
  void OnCellAction() override;
  void OnDesign() override;
  void OnSettings() override;
  CGridCtrl& ListGrid() override { return m_list.m_grid; }
  // The sheet has no filter; every footing passes.
  int32_t FilterMode() const override { return 0; }

  const std::vector<CSingleFooting*>& GetMembers() const { return m_members; }
  CSingleFooting* GetCurrentMember() const { return m_current; }

  CFootingListPage m_list;
  CFootingSteelPage m_steel;
  CFootingStressPage m_stress;
  CFootingShearPage m_shear;

 private:
  void EditSize(CSingleFooting* footing, int cell);
  void EditBars(CSingleFooting* footing, int cell);

  std::vector<CSingleFooting*> m_members;
  CSingleFooting* m_current = nullptr;
};
