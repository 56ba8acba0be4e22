// "Kiriş Donatıları": the beam lines of a storey, or of every storey, with their bars and warnings; the current
// beam's steel areas, end forces, shear design and section capacities; edits of sizes, bars and the zero-moment
// distances, the DS mark, the filter, the beam parameters and "Betonarme" again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/MemberDesignSheet.h"
#include "ui/GridCtrl.h"

class CBeam;
class CBeamRebarSheet;
class CLinkedList;

// The member list and the four pages of the current beam.
class CBeamListPage : public CDesignSheetPage {
 public:
  explicit CBeamListPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

// The steel areas; its two zero-moment edits store what the user types as it is typed.
class CBeamSteelPage : public CDesignSheetPage {
 public:
  explicit CBeamSteelPage(CBeamRebarSheet* sheet);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CBeamRebarSheet* m_beamSheet;
};

class CBeamForcesPage : public CDesignSheetPage {
 public:
  explicit CBeamForcesPage(CMemberDesignSheet* sheet);
  BOOL OnInitDialog() override;
  CGridCtrl m_grid;
};

class CBeamShearPage : public CDesignSheetPage {
 public:
  explicit CBeamShearPage(CMemberDesignSheet* sheet);
};

class CBeamDetailPage : public CDesignSheetPage {
 public:
  explicit CBeamDetailPage(CMemberDesignSheet* sheet);
};

// The member list's columns.
enum BeamSheetCell : int32_t {
  BEAM_CELL_DS = 0,
  BEAM_CELL_NAME,
  BEAM_CELL_STOREY,
  BEAM_CELL_B,
  BEAM_CELL_H,
  BEAM_CELL_LEFT_TOP,
  BEAM_CELL_LEFT_BOTTOM,
  BEAM_CELL_THROUGH,
  BEAM_CELL_STRAIGHT,
  BEAM_CELL_BENT,
  BEAM_CELL_RIGHT_TOP,
  BEAM_CELL_RIGHT_BOTTOM,
  BEAM_CELL_STIRRUP,
  BEAM_CELL_COUNT
};

// The beams the sheet lists, in list order: the first spans of the beam chains of the own plan (or of every storey)
// that pass the filter, each line of beams carrying on beyond its chain ends together; only the selected ones while
// any is selected, with all storeys every beam standing where one of them stands. *onlySelected tells which.
std::vector<CBeam*> ListBeamSheetMembers(CDrawingWnd* own, bool oneStorey, const CLinkedList* filter,
                                         bool* onlySelected);
// What a row of the member list shows of the beam (the first span of its chain).
struct BeamSheetRow {
  std::string cells[BEAM_CELL_COUNT];
  bool fixed = false;  // the DS mark
};
BeamSheetRow MakeBeamSheetRow(const CBeam* beam);

class CBeamRebarSheet : public CMemberDesignSheet {
  DECLARE_DYNAMIC(CBeamRebarSheet)

 public:
  explicit CBeamRebarSheet(CDrawingWnd* window);
  ~CBeamRebarSheet() override;

  BOOL OnInitDialog() override;

  void BuildList() override;
  // Row `row` shows the beam again.
  void FillRow(int row, CBeam* beam);
  void RefreshDetails() override;
  void OnCellAction() override;
  void OnDesign() override;
  void OnSettings() override;
  LRESULT OnGridNotify(CGridNotify* notify) override;
  // A double-click on the caption of the open sheet shows the current beam on the plan.
  void OnCaptionDoubleClick() override;
  CGridCtrl& ListGrid() override { return m_list.m_grid; }
  int32_t FilterMode() const override;

  // A zero-moment edit changed: the left one (10320) or the right one (10330).
  void OnMomentFieldChange(int control);

  const std::vector<CBeam*>& GetMembers() const { return m_members; }
  CBeam* GetCurrentMember() const { return m_current; }

  CBeamListPage m_list;
  CBeamSteelPage m_steel;
  CBeamForcesPage m_forces;
  CBeamShearPage m_shear;
  CBeamDetailPage m_detail;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void BeforeRestore() override;

 private:
  void EditWidth(CBeam* beam);
  void EditHeight(CBeam* beam);
  void EditBars(CBeam* beam, int cell);
  void ShowSteel(CBeam* beam);
  void ShowForces(const CBeam* beam);
  void ShowShear(CBeam* beam);
  void ShowDetail(CBeam* beam);

  std::vector<CBeam*> m_members;
  CBeam* m_current = nullptr;
  // On while the sheet writes the zero-moment fields, so that only the user's typing is stored.
  bool m_fillingMoments = false;
  // What the two zero-moment edits store into: the start value of the chain's first span and the end value of its
  // last span.
  double* m_leftMomentTarget = nullptr;
  double* m_rightMomentTarget = nullptr;
};
