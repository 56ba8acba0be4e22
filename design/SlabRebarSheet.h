// "Döşeme Betonarme": the design strips of the storey's slabs (or rafts) with their three bar zones, and the current
// strip's moments and its computed, required and provided steel; the zones retyped, Cancel giving them back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "design/MemberDesignSheet.h"
#include "ui/GridCtrl.h"

class CSlab;
struct CSlabStrip;

class CSlabListPage : public CDesignSheetPage {
 public:
  explicit CSlabListPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CSlabDetailsPage : public CDesignSheetPage {
 public:
  explicit CSlabDetailsPage(CMemberDesignSheet* sheet);
};

enum SlabSheetCell : int32_t { SLAB_CELL_NAME = 0, SLAB_CELL_NUMBER, SLAB_CELL_START, SLAB_CELL_SPAN, SLAB_CELL_END };

// One row: the slab, its strip's place in the slab's list, the strip's number (from 1), and the sheet's copies of
// the strip's six bar fields (diameter and spacing at the start support, in the span, at the end support).
struct SlabSheetItem {
  CSlab* slab = nullptr;
  size_t index = 0;
  int32_t number = 0;
  std::array<int32_t, 6> bars{};
};

// The rows of the plan's slabs of the type (1 floor slabs, 2 rafts; never ribbed or waffle slabs): the selected
// slabs' strips while any is selected, else every slab's; by the number in the slab name, then by name.
std::vector<SlabSheetItem> ListSlabSheetItems(CDrawingWnd* own, int32_t mode, bool* onlySelected);

class CSlabRebarSheet : public CMemberDesignSheet {
  DECLARE_DYNAMIC(CSlabRebarSheet)

 public:
  // `mode` 1 lists floor slabs, 2 rafts.
  CSlabRebarSheet(CDrawingWnd* window, int32_t mode);
  ~CSlabRebarSheet() override;

  BOOL OnInitDialog() override;

  void BuildList() override;
  void FillRow(int row);
  void RefreshDetails() override;
  void OnCellAction() override;
  void OnDesign() override {}
  void OnSettings() override {}
  CGridCtrl& ListGrid() override { return m_list.m_grid; }
  int32_t FilterMode() const override { return 0; }

  const std::vector<SlabSheetItem>& GetItems() const { return m_items; }
  const SlabSheetItem* GetCurrentItem() const { return m_current; }

  CSlabListPage m_list;
  CSlabDetailsPage m_details;

 protected:
  void AfterRestore() override;

 private:
  // Writes the row's bar copies into its strip.
  void StoreBars(const SlabSheetItem& item);

  int32_t m_mode;
  std::vector<SlabSheetItem> m_items;  // made once: the restore list points into it
  const SlabSheetItem* m_current = nullptr;
};
