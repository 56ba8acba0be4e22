// "Sürekli Temel Donatıları": the strip-foundation runs of a storey with their sections, bars, warnings and largest
// soil stress; the current run's end forces and steel, its flange bending, the soil stresses along it and its shear
// design; edits of sizes and bars, the DS mark, the filter, the parameters and the foundation analyses again. With it
// the soil-stress views of the foundation design sheets, whose layout is worked out apart from their painting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/MemberDesignSheet.h"
#include "model/AnalysisRecords.h"
#include "platform/framework.h"
#include "ui/GridCtrl.h"

class CLinkedList;
class CStripFoundation;

// The combinations the views offer, in the order of their radio buttons: "G+Q", "k*G+k*Q", "G+Q+E", "G+Q-E",
// "0.9G+E", "0.9G-E".
enum SoilStressCombination : int32_t {
  SOIL_STRESS_G_Q = 0,
  SOIL_STRESS_KG_KQ,
  SOIL_STRESS_G_Q_E,
  SOIL_STRESS_G_Q_MINUS_E,
  SOIL_STRESS_09G_E,
  SOIL_STRESS_09G_MINUS_E,
  SOIL_STRESS_COMBINATIONS
};

// The factors of a combination on the earthquake case, the live case and the dead case; all 0 for any other number.
// "k*G+k*Q" takes the project's two load factors.
struct SoilStressFactors {
  double e = 0, q = 0, g = 0;
};
SoilStressFactors GetSoilStressFactors(int32_t combination);

// One number the view writes: its text, the point its alignment refers to (on the base line), the alignment
// (TA_LEFT, TA_CENTER or TA_RIGHT with TA_BASELINE) and its font and colour.
struct SoilStressLabel {
  std::string text;
  int x = 0;
  int y = 0;
  UINT align = TA_LEFT | TA_BASELINE;
  int height = 14;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  COLORREF colour = RGB(0, 0, 0);

  bool operator==(const SoilStressLabel&) const = default;
};

// The face cleared, the frame two pixels inside the client area with the black pen, then every label in its own font,
// transparent.
void PaintSoilStressLabels(HDC dc, const RECT& client, const std::vector<SoilStressLabel>& labels);

// The strip foundation's view, the owner-drawn button of the sheet's "Zemin Gerilmeleri" page: one band of numbers
// for each settlement line under it, from the bottom: the bottom flange's edge (with a bottom flange), the web faces
// and the centre line, the top flange's edge (with a top flange). The radio buttons only change its state.
class CSoilStressDiagram : public CButton {
 public:
  // The settlement lines, by band from the bottom: L0 (bottom flange edge), L1, the centre line, L2, L3 (top flange
  // edge).
  static constexpr int32_t LINES = CFoundationResultTable::LINES;

  BOOL Attach(CWnd* parent, int id);
  using CWnd::Attach;

  // The member shown (null: none) with a copy of its settlement table; repaints.
  void Show(CStripFoundation* member);
  // The combination (SoilStressCombination) and the earthquake direction (0 to 3, E1 to E4); each repaints.
  void SetCombination(int32_t combination);
  void SetDirection(int32_t direction);
  int32_t GetCombination() const { return m_combination; }
  int32_t GetDirection() const { return m_direction; }
  CStripFoundation* GetMember() const { return m_member; }

  // The stress of point i of settlement line r: (e E + q Q + g G) times the project's soil-stress factor, with G, Q
  // and E the line's values there for the dead case, the live case and the chosen direction.
  double StressAt(int32_t line, int32_t point) const;
  // How many bands a member of these flange widths shows: 5, one less without a bottom flange, one less again
  // without a top flange.
  static int32_t BandCount(double bottomFlange, double topFlange);
  // What the view writes in a client area of the size; nothing without a member or for one that carries raft slabs.
  std::vector<SoilStressLabel> Layout(int width, int height) const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Repaint();

  CStripFoundation* m_member = nullptr;
  CFoundationResultTable m_table;
  int32_t m_combination = SOIL_STRESS_G_Q;
  int32_t m_direction = 0;
};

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
  void RebuildKeepingScroll();
  void ShowForces(const CStripFoundation* strip);
  void ShowSteel(CStripFoundation* strip);
  void ShowFlange(CStripFoundation* strip);
  void ShowSoil(CStripFoundation* strip);
  void ShowShear(CStripFoundation* strip);

  std::vector<CStripFoundation*> m_members;
  CStripFoundation* m_current = nullptr;
  // Off while the sheet itself writes a row, so that only the user's clicks on the DS marks count.
  bool m_toggleGuard = true;
};
