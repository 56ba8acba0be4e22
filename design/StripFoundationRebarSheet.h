// "Sürekli Temel Donatıları": the strip-foundation runs of a storey with their sections, bars, warnings and largest
// soil stress; the current run's end forces and steel, its flange bending, the soil stresses along it and its shear
// design; edits of sizes and bars, the DS mark, the filter, the parameters and the foundation analyses again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/MemberDesignSheet.h"
#include "design/SoilStressDiagram.h"
#include "platform/framework.h"
#include "ui/GridCtrl.h"

class CLinkedList;
class CStripFoundation;

class CStripListPage : public CDesignSheetPage {
 public:
  explicit CStripListPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CStripSteelPage : public CDesignSheetPage {
 public:
  explicit CStripSteelPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CStripFlangePage : public CDesignSheetPage {
 public:
  explicit CStripFlangePage(CMemberDesignSheet* sheet);
};

// The soil stresses: the diagram, and the radio buttons that choose what it shows.
class CStripSoilPage : public CDesignSheetPage {
 public:
  explicit CStripSoilPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CSoilStressDiagram m_diagram;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CStripShearPage : public CDesignSheetPage {
 public:
  explicit CStripShearPage(CMemberDesignSheet* sheet);
};

// The member list's columns.
enum StripSheetCell : int32_t {
  STRIP_CELL_DS = 0,
  STRIP_CELL_NAME,
  STRIP_CELL_BOTTOM_FLANGE,
  STRIP_CELL_B,
  STRIP_CELL_TOP_FLANGE,
  STRIP_CELL_H,
  STRIP_CELL_LEFT_TOP,
  STRIP_CELL_LEFT_BOTTOM,
  STRIP_CELL_THROUGH,
  STRIP_CELL_STRAIGHT,
  STRIP_CELL_BENT,
  STRIP_CELL_RIGHT_TOP,
  STRIP_CELL_RIGHT_BOTTOM,
  STRIP_CELL_STIRRUP,
  STRIP_CELL_FLANGE,
  STRIP_CELL_SOIL,
  STRIP_CELL_COUNT
};

// The runs the sheet lists, in list order: the first spans of the strip-foundation chains of the plan that pass the
// filter, each line of foundations carrying on beyond its chain ends together; only the selected ones while any is
// selected. *onlySelected tells which.
std::vector<CStripFoundation*> ListStripSheetMembers(CDrawingWnd* own, const CLinkedList* filter, bool* onlySelected);
// What a row of the member list shows of the run (the first span of its chain). Runs the soil-stress check, which
// sets or clears the member's soil-stress warning.
struct StripSheetRow {
  std::string cells[STRIP_CELL_COUNT];
  bool fixed = false;  // the DS mark
};
StripSheetRow MakeStripSheetRow(CStripFoundation* strip);
// The flange steel (cm2 per metre) that bars of d mm every s cm provide; none for a spacing of 0 or less.
double StripFlangeSteelPerMetre(int32_t diameter, int32_t spacing);

class CStripFoundationRebarSheet : public CMemberDesignSheet {
  DECLARE_DYNAMIC(CStripFoundationRebarSheet)

 public:
  explicit CStripFoundationRebarSheet(CDrawingWnd* window);
  ~CStripFoundationRebarSheet() override;

  BOOL OnInitDialog() override;

  void BuildList() override;
  // Row `row` shows the run again.
  void FillRow(int row, CStripFoundation* strip);
  void RefreshDetails() override;
  void OnCellAction() override;
  void OnDesign() override;
  void OnSettings() override;
  LRESULT OnGridNotify(CGridNotify* notify) override;
  CGridCtrl& ListGrid() override { return m_list.m_grid; }
  int32_t FilterMode() const override;

  const std::vector<CStripFoundation*>& GetMembers() const { return m_members; }
  CStripFoundation* GetCurrentMember() const { return m_current; }
  CSoilStressDiagram& Diagram() { return m_soil.m_diagram; }

  CStripListPage m_list;
  CStripSteelPage m_steel;
  CStripFlangePage m_flange;
  CStripSoilPage m_soil;
  CStripShearPage m_shear;

 protected:
  void BeforeRestore() override;

 private:
  void EditFlange(CStripFoundation* strip, bool bottom);
  void EditWidth(CStripFoundation* strip);
  void EditHeight(CStripFoundation* strip);
  void EditBars(CStripFoundation* strip, int cell);
  void ShowForces(const CStripFoundation* strip);
  void ShowSteel(CStripFoundation* strip);
  void ShowFlange(CStripFoundation* strip);
  void ShowSoil(CStripFoundation* strip);
  void ShowShear(CStripFoundation* strip);

  std::vector<CStripFoundation*> m_members;
  CStripFoundation* m_current = nullptr;
};
