// "Nervür->Kaset Betonarme": the rib spans of the storey's ribbed or waffle slabs with their bars, and the current
// rib span's end forces under G and Q and its steel areas; the bars retyped, Cancel giving them back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "design/MemberDesignSheet.h"
#include "ui/GridCtrl.h"

class CSlab;

class CJoistListPage : public CDesignSheetPage {
 public:
  explicit CJoistListPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CJoistForcesPage : public CDesignSheetPage {
 public:
  explicit CJoistForcesPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

// The member list's columns.
enum JoistSheetCell : int32_t {
  JOIST_CELL_NAME = 0,
  JOIST_CELL_B,
  JOIST_CELL_H,
  JOIST_CELL_LEFT_TOP,
  JOIST_CELL_LEFT_BOTTOM,
  JOIST_CELL_THROUGH,
  JOIST_CELL_STRAIGHT,
  JOIST_CELL_BENT,
  JOIST_CELL_RIGHT_TOP,
  JOIST_CELL_RIGHT_BOTTOM,
  JOIST_CELL_STIRRUP,
  JOIST_CELL_COUNT
};

// One row: the slab, its rib span's place in the slab's list, and the span's number (from 1).
struct JoistSheetItem {
  CSlab* slab = nullptr;
  size_t index = 0;
  int32_t number = 0;
};

// The rows of the plan's slabs of the system (1 ribbed, 2 waffle): the selected slabs' rib spans while any is
// selected, else every slab's; by the number in the slab name, then by name, each slab's spans in their order.
std::vector<JoistSheetItem> ListJoistSheetItems(CDrawingWnd* own, int32_t mode, bool* onlySelected);
// What a row shows of the rib span of the slab.
struct JoistSheetRow {
  std::string cells[JOIST_CELL_COUNT];
};
JoistSheetRow MakeJoistSheetRow(const CSlab& slab, const CRibSpan& span, int32_t number);
// The steel (cm2) the span's bars provide at the six places, in the envelope's slot order: left top, right top, span
// top, left bottom, right bottom, span bottom.
void CalcJoistProvidedSteel(const CRibSpan& span, double steel[6]);

class CJoistRebarSheet : public CMemberDesignSheet {
  DECLARE_DYNAMIC(CJoistRebarSheet)

 public:
  // `mode` 1 lists the ribbed slabs' rib spans, 2 the waffle slabs'.
  CJoistRebarSheet(CDrawingWnd* window, int32_t mode);
  ~CJoistRebarSheet() override;

  BOOL OnInitDialog() override;

  void BuildList() override;
  void FillRow(int row);
  void RefreshDetails() override;
  void OnCellAction() override;
  void OnDesign() override {}
  void OnSettings() override {}
  CGridCtrl& ListGrid() override { return m_list.m_grid; }
  int32_t FilterMode() const override { return 0; }

  const std::vector<JoistSheetItem>& GetItems() const { return m_items; }
  // The row's rib span as the sheet holds it; null for a row outside the list.
  CRibSpan* SpanOf(int row);
  const JoistSheetItem* GetCurrentItem() const { return m_current; }

  CJoistListPage m_list;
  CJoistForcesPage m_forces;

 protected:
  void AfterRestore() override;

 private:
  // Writes the sheet's copies of the slab's rib spans back into its stored records.
  void StoreSpans(CSlab* slab);

  int32_t m_mode;
  std::vector<JoistSheetItem> m_items;
  // The slabs' rib spans as the sheet edits them: their bar fields are what the bar dialog and the restore list
  // hold, and they are written back after every change.
  std::map<CSlab*, std::vector<CRibSpan>> m_spans;
  const JoistSheetItem* m_current = nullptr;
};
