// "Kolon Donatıları": the columns and short panels of a storey, or of every storey, with their bars, ratios and
// warnings; the current member's forces, steel, strong-column data and capacity shears; edits of sizes and bars,
// the filter, the column parameters and "Betonarme" again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "design/MemberDesignSheet.h"
#include "ui/GridCtrl.h"

class CColumn;
class CDrawObject;
class CLinkedList;

// The member list and the three pages of the current member.
class CColumnListPage : public CDesignSheetPage {
 public:
  explicit CColumnListPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CColumnForcesPage : public CDesignSheetPage {
 public:
  explicit CColumnForcesPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CColumnWeakPage : public CDesignSheetPage {
 public:
  explicit CColumnWeakPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CColumnShearPage : public CDesignSheetPage {
 public:
  explicit CColumnShearPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

// The member list's columns.
enum ColumnSheetCell : int32_t {
  COLUMN_CELL_NAME = 0,
  COLUMN_CELL_STOREY,
  COLUMN_CELL_B,
  COLUMN_CELL_H,
  COLUMN_CELL_ND,
  COLUMN_CELL_CORNER,
  COLUMN_CELL_EDGE,
  COLUMN_CELL_STIRRUP,
  COLUMN_CELL_RATIO,
  COLUMN_CELL_REQUIRED_RATIO,
  COLUMN_CELL_PROVIDED,
  COLUMN_CELL_CODE_REQUIRED,
  COLUMN_CELL_EXCESS,
  COLUMN_CELL_WEAK,
  COLUMN_CELL_COUNT
};

// The members the sheet lists, in list order: the columns (not acting as panels) and the first spans of short
// panels of the own plan (or of every storey) that pass the filter; only the selected ones while any is selected,
// with all storeys their whole stacks. *onlySelected tells which.
std::vector<CDrawObject*> ListColumnSheetMembers(CDrawingWnd* own, bool oneStorey, const CLinkedList* filter,
                                                 bool* onlySelected);
// What a row of the member list shows of the member. Working out the code-required steel sets or clears the
// member's bit of steel above the maximum, as the design does.
struct ColumnSheetRow {
  std::string cells[COLUMN_CELL_COUNT];
  bool weak = false;
};
ColumnSheetRow MakeColumnSheetRow(CDrawObject* member);
// The governing forces of a design record as the design sheets show them: the combination and the end ("Alt" or
// "Üst"), then "Myd :", "Mxd :" and "Nd :" on lines of their own.
struct CColumnDesignRecord;
std::string FormatGoverningForces(const CColumnDesignRecord& record);

class CColumnRebarSheet : public CMemberDesignSheet {
  DECLARE_DYNAMIC(CColumnRebarSheet)

 public:
  explicit CColumnRebarSheet(CDrawingWnd* window);
  ~CColumnRebarSheet() override;

  BOOL OnInitDialog() override;

  void BuildList() override;
  // Row `row` shows the member again.
  void FillRow(int row, CDrawObject* member);
  void RefreshDetails() override;
  void OnCellAction() override;
  void OnDesign() override;
  void OnSettings() override;
  CGridCtrl& ListGrid() override { return m_list.m_grid; }
  int32_t FilterMode() const override;

  const std::vector<CDrawObject*>& GetMembers() const { return m_members; }
  CDrawObject* GetCurrentMember() const { return m_current; }

  CColumnListPage m_list;
  CColumnForcesPage m_forces;
  CColumnWeakPage m_weak;
  CColumnShearPage m_shear;

 protected:
  void BeforeRestore() override;

 private:
  void EditSize(CDrawObject* member, int cell);
  void EditCircleRadius(CColumn* column, const char* label);
  void EditBars(CDrawObject* member, int cell);
  // Saves what a redesign changes: the bars, the design record and the status word.
  void SaveDesignOf(CColumn* column);
  // A column's corner bars follow its outline, a panel's are four; the count the user cannot edit.
  void ResetCornerCount(CDrawObject* member);

  // A column whose outline points changed in number: its count before, put back before the saved values.
  struct OutlineCount {
    CColumn* column;
    size_t count;
  };

  std::vector<CDrawObject*> m_members;
  CDrawObject* m_current = nullptr;
  std::vector<OutlineCount> m_outlineCounts;
};
