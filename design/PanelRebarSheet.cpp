// "Panel Betonarme": the panel design sheet.
#include "design/PanelRebarSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/ColumnRebarSheet.h"
#include "design/DesignParamsDlgs.h"
#include "design/Materials.h"
#include "design/QuakeCheckWalk.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ModelUtilities.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/NumericHelpers.h"
#include "structure/PanelColumn.h"
#include "ui/BaseDialog.h"
#include "ui/IntParamDlg.h"
#include "ui/SavedValues.h"

namespace {

// The page shown first when the sheet opens again.
int g_panelSheetPage = 0;

using CR = CColumnRebarRecord;

// A wall: a panel long enough not to be designed as a column.
CBeam* PanelSheetWall(CDrawObject* object) {
  // Any object may be passed, null included: dynamic_cast then gives null and the answer is null.
  // PanelSheetColumn takes the panel-like columns, and a panel for which PanelActsAsColumn holds
  // counts as neither.
  auto* beam = dynamic_cast<CBeam*>(object);
  if (!beam || beam->m_subtype != BEAM_SUBTYPE_PANEL || beam->PanelActsAsColumn()) return nullptr;
  return beam;
}

// The column side of the sheet: a column counts only while ActsAsPanel holds, so an ordinary
// column in the same plan is left out of the list.
CColumn* PanelSheetColumn(CDrawObject* object) {
  auto* column = dynamic_cast<CColumn*>(object);
  return column && column->ActsAsPanel() ? column : nullptr;
}

// A value that is infinite or not a number is written as 0, so a failed calculation never puts
// "inf" or "nan" in a cell or a field.
std::string PanelSheetNumber(const char* format, double value) {
  char text[128];
  SnprintfC(text, sizeof text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

std::string PanelSheetTrimmed(const char* format, double value) {
  char text[128];
  FormatDoubleTrimmed(text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

// Metres as whole centimetres, halves away from zero.
std::string PanelSheetCentimetres(double metres) {
  // 0.125 m gives 12.5 and shows as 13. A tiny negative size such as -0.004 m rounds to minus
  // zero, which compares equal to 0 and is replaced by plain 0.0, so the cell reads "0" and not
  // "-0".
  const double cm = std::round(metres * 100);
  return PanelSheetNumber("%.0f", cm == 0 ? 0.0 : cm);
}

// 8 bars of diameter 14 give "8 ø 14". A count or a diameter of 0 means no bars, and the cell
// stays blank.
std::string PanelSheetBarText(int32_t count, int32_t diameter) {
  if (count == 0 || diameter == 0) return {};
  char text[64];
  SnprintfC(text, sizeof text, "%d ø %d", count, diameter);
  return text;
}

// A steel area over the section area, 0 where the section has no finite positive area.
double PanelSheetRatio(double steel, double area) {
  // Written as !(area > 0) so that a NaN area is refused too, which area <= 0 would let through.
  // The second check on the quotient catches an overflow from a very small area.
  if (!(area > 0) || !std::isfinite(area) || !std::isfinite(steel)) return 0;
  const double ratio = steel / area;
  return std::isfinite(ratio) ? ratio : 0;
}

// The text is not copied: the pointer leads into the storey's own name and is good only as long as
// the storey is. Without a window or a storey it is an empty string.
const char* PanelSheetStoreyName(const CDrawingWndModel* window) {
  const CStory* story = window ? design::StoreyOfWindow(window) : nullptr;
  return story ? story->m_name : "";
}

// The wall's length and thickness, or the column's larger and smaller section size (m).
void PanelSheetSection(CDrawObject* member, double& length, double& thickness) {
  // Both are zeroed first, so a member that is neither a wall nor a column comes back as 0 by 0,
  // and PanelSheetRatio then answers 0 for it.
  length = thickness = 0;
  if (CBeam* wall = PanelSheetWall(member)) {
    length = GetMemberAxisLength(wall);
    thickness = wall->m_thickness;
  } else if (auto* column = dynamic_cast<CColumn*>(member)) {
    length = std::max(column->m_xLength, column->m_yLength);
    thickness = std::min(column->m_xLength, column->m_yLength);
  }
}

// The spans of the wall's chain from the wall on through its end.
std::vector<CBeam*> PanelSheetSpansFrom(CBeam* wall) {
  // Each next span is looked up among those already taken, so a chain that closes on itself ends
  // after one round instead of looping for ever. A null wall gives an empty list.
  std::vector<CBeam*> spans;
  for (CBeam* span = wall; span && std::find(spans.begin(), spans.end(), span) == spans.end();
       span = GetAdjacentSpan(1, span))
    spans.push_back(span);
  return spans;
}

// A page without a window is passed over, so RefreshDetails can write to every page without asking
// which of them exist.
void PanelSheetSetText(CWnd* page, int id, const std::string& text) {
  if (page && page->m_hWnd) ::SetDlgItemTextA(page->m_hWnd, id, text.c_str());
}

// The list

class PanelSheetCollector {
 public:
  // The collector keeps a reference to the caller's list and appends to it, so the list must
  // outlive the collector.
  PanelSheetCollector(bool onlySelected, std::vector<CDrawObject*>& members)
      : m_onlySelected(onlySelected), m_members(members) {}

  // Walls are entered by runs and columns one by one. The selection is tested here for columns but
  // inside AddRun for walls, because there it must be asked of each wall along the run.
  void Collect(CDrawingWnd* window) {
    if (!window) return;
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      if (CBeam* wall = PanelSheetWall(object)) {
        // Only a wall with nothing before its chain starts a run. The others are reached from it,
        // which puts the walls of a run next to each other and in order.
        if (!GetBeamBeyondChainEnd(0, wall) && !Listed(wall)) AddRun(wall);
      } else if (CColumn* column = PanelSheetColumn(object)) {
        if ((!m_onlySelected || column->HasStatus(OBJECT_SELECTED)) && !Listed(column)) Add(column);
      }
    });
  }

 private:
  // The run from the wall on: every chain carried on beyond the end of the one before.
  void AddRun(CBeam* wall) {
    for (CDrawObject* member = wall; member;) {
      auto* beam = dynamic_cast<CBeam*>(member);
      // A span with another before it in its chain is not the chain's first, and the run ends
      // there. The list therefore holds one wall for each chain, its first span.
      if (beam && GetAdjacentSpan(0, beam)) break;
      // The first unselected wall ends the run; the walls beyond it are not looked at from here.
      if (m_onlySelected && !member->HasStatus(OBJECT_SELECTED)) break;
      // A beam that is no wall ends the run as well. The Listed test also stops a run that comes
      // back to its own start, which would otherwise never end.
      if (!beam || !PanelSheetWall(beam) || Listed(beam)) break;
      Add(beam);
      member = GetBeamBeyondChainEnd(1, beam);
    }
  }
  bool Listed(const CDrawObject* member) const { return m_listed.count(member) != 0; }
  void Add(CDrawObject* member) {
    m_members.push_back(member);
    m_listed.insert(member);
  }

  bool m_onlySelected;
  std::vector<CDrawObject*>& m_members;
  // Holds the same members that Add puts in the list, for a quick test of membership; the list
  // itself keeps the order. Adding to one without the other would let duplicates in.
  std::unordered_set<const CDrawObject*> m_listed;
};

// The selected walls' stacks: a wall standing where an earlier one stands goes, then every wall of any storey
// standing where a kept one stands comes in behind it, once however many it touches.
void PanelSheetAddStacks(std::vector<CDrawObject*>& members) {
  // Each member is compared with the kept ones only, so the order of the incoming list decides
  // which wall stands for its stack: the first one met.
  std::vector<CDrawObject*> kept;
  for (CDrawObject* member : members) {
    const bool stacked = std::any_of(kept.begin(), kept.end(),
                                     [&](const CDrawObject* earlier) { return AreMembersConnected(earlier, member); });
    if (!stacked) kept.push_back(member);
  }
  // The candidates from every storey's plan: first spans of walls and panel-like columns, the same
  // kinds the collector lists. With no project open the loop does not run and only the kept
  // members remain.
  std::vector<CDrawObject*> all;
  CProject* project = GetOpenProject();
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    CStory* story = project->GetStory(i);
    CDrawingWnd* window = story ? story->GetWindow() : nullptr;
    if (!window) continue;
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      CBeam* wall = PanelSheetWall(object);
      if ((wall && IsFirstSpan(wall)) || PanelSheetColumn(object)) all.push_back(object);
    });
  }
  // Starting the set with the kept members prevents one of them from being added again as a
  // neighbour of another.
  std::unordered_set<const CDrawObject*> listed(kept.begin(), kept.end());
  members = kept;
  // The loop runs over the kept members and not over the list, which grows inside it and would
  // invalidate its own iterators. It also means that a wall touching only an added wall, and no
  // kept one, is not brought in.
  for (CDrawObject* member : kept)
    for (CDrawObject* other : all)
      if (other != member && !listed.count(other) && AreMembersConnected(member, other)) {
        members.push_back(other);
        listed.insert(other);
      }
}

}  // namespace

std::vector<CDrawObject*> ListPanelSheetMembers(CDrawingWnd* own, bool oneStorey, bool* onlySelected) {
  std::vector<CDrawObject*> members;
  const bool selected = CollectSheetMembers(
      own, oneStorey,
      [](CDrawingWnd* window, bool selectedOnly, std::vector<CDrawObject*>& found) {
        // A run may reach into no other plan, so one collector a plan is enough.
        PanelSheetCollector(selectedOnly, found).Collect(window);
      },
      members);
  // Set before the return for an empty list, so the caller gets an answer in that case too.
  if (onlySelected) *onlySelected = selected;
  if (members.empty()) return members;
  if (oneStorey) {
    SortMembersByName(members.data(), static_cast<int32_t>(members.size()));
  } else {
    // The stacks come before the sorting because they are appended at the end, whatever their
    // storey. They are needed only for a selection.
    if (selected) PanelSheetAddStacks(members);
    SortMembersByStoreyAndName(members.data(), static_cast<int32_t>(members.size()));
  }
  return members;
}

// Builds the texts from the member alone, without touching the grid. A member that is neither a
// wall nor a column gives a row of empty cells.
PanelSheetRow MakePanelSheetRow(CDrawObject* member) {
  PanelSheetRow row;
  CBeam* wall = PanelSheetWall(member);
  auto* column = dynamic_cast<CColumn*>(member);
  if (!wall && !column) return row;
  std::string* cells = row.cells;

  if (wall) {
    // The arrows show where the wall carries on beyond its own chain: with a wall before it only,
    // W1 reads "-> W1"; with one on both sides, "-> W1 ->".
    const bool before = GetBeamBeyondChainEnd(0, wall) != nullptr, after = GetBeamBeyondChainEnd(1, wall) != nullptr;
    const char* format = before && after ? "-> %s ->" : before ? "-> %s" : after ? "%s ->" : "%s";
    char name[96];
    SnprintfC(name, sizeof name, format, member->m_entityId);
    cells[PANEL_CELL_NAME] = name;
  } else {
    cells[PANEL_CELL_NAME] = member->m_entityId;
  }
  cells[PANEL_CELL_STOREY] = PanelSheetStoreyName(member->GetWindow());

  double length = 0, thickness = 0;
  PanelSheetSection(member, length, thickness);
  cells[PANEL_CELL_B] = PanelSheetCentimetres(thickness);
  cells[PANEL_CELL_H] = PanelSheetCentimetres(length);

  const CColumnRebarRecord bars = GetMemberWallBars(*member);
  const auto& v = bars.m_values;
  // One end-zone count and diameter serve both ends, so the two cells are always filled alike
  // here.
  cells[PANEL_CELL_START] = cells[PANEL_CELL_END] = PanelSheetBarText(v[CR::WALL_END_COUNT], v[CR::WALL_END_DIAMETER]);
  cells[PANEL_CELL_WEB] = PanelSheetBarText(v[CR::WALL_WEB_COUNT], v[CR::WALL_WEB_DIAMETER]);
  if (wall) {
    char horizontal[64];
    SnprintfC(horizontal, sizeof horizontal, "ø%d/%d", v[CR::WALL_HORIZONTAL_DIAMETER], v[CR::WALL_HORIZONTAL_SPACING]);
    cells[PANEL_CELL_HORIZONTAL] = horizontal;
  }

  // Metres times metres, turned into cm2 to match the steel areas: 3 m by 0.25 m gives 7500 cm2,
  // and 75 cm2 of steel then shows a ratio of 0.010.
  const double area = length * thickness * 10000;
  const CPanelSteelAreas steel = ComputePanelSteelAreas(*member);
  cells[PANEL_CELL_RATIO] = PanelSheetNumber("%3.3f", PanelSheetRatio(ProvidedWallSteel(bars), area));
  cells[PANEL_CELL_COMPUTED_RATIO] = PanelSheetNumber("%3.3f", PanelSheetRatio(steel.m_computed, area));
  cells[PANEL_CELL_COMPUTED] = PanelSheetNumber("%3.3f", steel.m_computed);
  cells[PANEL_CELL_REQUIRED] = PanelSheetNumber("%3.3f", steel.m_required);
  cells[PANEL_CELL_EXCESS] = PanelSheetNumber("%3.3f", steel.m_excess);

  // The warnings: a wall's axial and maximum-steel verdicts anywhere on from this span, its own section verdict.
  uint32_t flags = member->m_statusFlags & (DESIGN_AXIAL_FORCE_LIMIT | DESIGN_STEEL_ABOVE_MAXIMUM |
                                            DESIGN_SECTION_INSUFFICIENT);
  if (wall)
    for (CBeam* span : PanelSheetSpansFrom(wall))
      flags |= span->m_statusFlags & (DESIGN_AXIAL_FORCE_LIMIT | DESIGN_STEEL_ABOVE_MAXIMUM);
  // This must follow the filling of the bar cells, since the warning takes their place in the
  // start, web and end columns. The letters add up: the axial force and section verdicts together
  // give "EK".
  if (flags != 0) {
    cells[PANEL_CELL_START] = "KESİT";
    cells[PANEL_CELL_WEB] = "YETERSİZ";
    std::string letters;
    if (flags & DESIGN_AXIAL_FORCE_LIMIT) letters += 'E';
    if (flags & DESIGN_STEEL_ABOVE_MAXIMUM) letters += 'M';
    if (flags & DESIGN_SECTION_INSUFFICIENT) letters += 'K';
    cells[PANEL_CELL_END] = letters;
  }
  return row;
}

// Pages

namespace {

// Grid columns: the title, its share of the width.
struct PanelSheetTitle {
  const char* title;
  UINT titleId;
  double share;
};

}  // namespace

CPanelListPage::CPanelListPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_PANEL_SHEET_LIST, sheet) {}

BOOL CPanelListPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_PANEL_SHEET_LIST, this);
  // The order must be that of the PANEL_CELL values, because FillRow writes each cell to the
  // column of the same number. The shares add up to 0.93, and the last column is added without
  // one.
  const PanelSheetTitle titles[] = {
      {nullptr, IDS_STOREY_COLUMN_NAME, 0.06}, {"Kat", 0, 0.11},     {"B", 0, 0.04},         {"H", 0, 0.06},
      {"Sol", 0, 0.08},                        {"Orta", 0, 0.09},    {"Sağ", 0, 0.08},       {"Yat.Gövde", 0, 0.1},
      {"Purs", 0, 0.07},                       {"S.G.Purs", 0, 0.08}, {"Hes.As", 0, 0.09},   {"Ger.As", 0, 0.07},
  };
  for (const PanelSheetTitle& t : titles) {
    if (t.title)
      m_grid.AddColumn(t.title, t.share, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
    else
      m_grid.AddColumnRes(t.titleId, t.share, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  }
  m_grid.AddLastColumn("Faz.As", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  m_grid.UseStateColours();
  return TRUE;
}

CPanelForcesPage::CPanelForcesPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_PANEL_SHEET_FORCES, sheet) {}

BOOL CPanelForcesPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_PANEL_SHEET_FORCES, this);
  m_grid.AddColumn("YÜK", 0.08, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  // The order is that of the component numbers given to GetResultValue: RefreshDetails writes
  // component n in column n + 1, so tx1 is component 0 in column 1 and mx2 is component 11 in
  // column 12.
  static const char* const components[] = {"tx1", "ty1", "tz1", "my1", "mb1", "mx1", "tx2", "ty2", "tz2", "my2", "mb2"};
  for (const char* title : components) m_grid.AddColumn(title, 0.076, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("mx2", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  return TRUE;
}

CPanelOtherPage::CPanelOtherPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_PANEL_SHEET_OTHER, sheet) {}

// The sheet

IMPLEMENT_DYNAMIC(CPanelRebarSheet, CMemberDesignSheet)

CPanelRebarSheet::CPanelRebarSheet(CDrawingWnd* window)
    : CMemberDesignSheet(IDS_PANEL_SHEET, &g_panelSheetPage, window), m_list(this), m_forces(this), m_other(this) {
  AddPage(&m_list);
  AddPage(&m_forces);
  AddPage(&m_other);
}

CPanelRebarSheet::~CPanelRebarSheet() = default;

BOOL CPanelRebarSheet::OnInitDialog() {
  const BOOL result = CMemberDesignSheet::OnInitDialog();
  AddSheetButtons(IDC_PANEL_SHEET_ALL_STOREYS, IDS_PANEL_SHEET_ALL_STOREYS, ID_STRUCT_PANEL_PARAMETERS, false);
  // The force list's rows are the load cases, whichever member is shown.
  CGridCtrl& forces = m_forces.m_grid;
  // RefreshDetails takes the load case number as the row number, so the rows must be appended in
  // this order, once, and before any forces are written; it writes to no row beyond the grid's
  // count.
  for (int32_t loadCase = 0; loadCase < 14; ++loadCase) {
    char name[8] = {};
    LoadCaseName(loadCase, name);
    const int row = forces.AppendRow() - 1;
    forces.SetCellText(row, 0, name);
  }
  BuildList();
  return result;
}

void CPanelRebarSheet::BuildList() {
  m_members = ListPanelSheetMembers(m_window, m_oneStorey, &m_onlySelected);
  // The current member belongs to the old list and is dropped; RefreshDetails sets it again from
  // the selection in the new one.
  m_current = nullptr;
  FillList(m_members, [this](int row, CDrawObject* member) { FillRow(row, member); });
}

void CPanelRebarSheet::FillRow(int row, CDrawObject* member) {
  CGridCtrl& grid = ListGrid();
  if (row < 0 || row >= grid.GetRowCount() || !member) return;
  grid.ClearRow(row);
  const PanelSheetRow texts = MakePanelSheetRow(member);
  for (int cell = 0; cell < PANEL_CELL_COUNT; ++cell) grid.SetCellText(row, cell, texts.cells[cell].c_str());
}

// The details

void CPanelRebarSheet::RefreshDetails() {
  if (!m_listFilled) return;
  // Sets m_current as well as showing it. OnCellAction and OnDesign call this first for that
  // reason, and treat null as nothing selected.
  CDrawObject* member = m_current = SelectedMember(m_members);
  if (!member) return;
  CBeam* wall = PanelSheetWall(member);
  auto* column = dynamic_cast<CColumn*>(member);
  if (!wall && !column) return;
  ShowMemberCaption(PanelSheetStoreyName(m_window), member->m_entityId);

  // The end forces of every load case.
  CGridCtrl& forces = m_forces.m_grid;
  for (int32_t loadCase = 0; loadCase < 14 && loadCase < forces.GetRowCount(); ++loadCase)
    for (int32_t component = 0; component < 12; ++component) {
      const double value =
          wall ? wall->GetResultValue(component, loadCase) : column->GetResultValue(component, loadCase);
      forces.SetCellText(loadCase, 1 + component, PanelSheetTrimmed("%7.2f", value).c_str());
    }

  PanelSheetSetText(&m_forces, IDC_PANEL_SHEET_COMBINATION,
                    FormatGoverningForces(wall ? wall->GetPanelDesign() : column->m_design));

  // The zone steel: computed, required and provided.
  const CPanelSteelAreas steel = ComputePanelSteelAreas(*member);
  const CColumnRebarRecord bars = GetMemberWallBars(*member);
  const auto& v = bars.m_values;
  const double share = steel.m_parts.m_share;
  // The share is the part of the steel that goes to the two end zones together, hence the half.
  // With 40 cm2 computed and a share of 0.6, each end gets 12 and the web 16, which adds up to 40
  // again.
  const double zone[3] = {share * steel.m_computed / 2, steel.m_parts.m_endZone,
                          v[CR::WALL_END_COUNT] * BarArea(v[CR::WALL_END_DIAMETER])};
  const double web[3] = {steel.m_computed * (1 - share), steel.m_parts.m_web,
                         v[CR::WALL_WEB_COUNT] * BarArea(v[CR::WALL_WEB_DIAMETER])};
  for (int i = 0; i < 3; ++i) {
    const std::string zoneText = PanelSheetNumber("%9.3f", zone[i]);
    // The controls of each group must have consecutive ids, in the order computed, required,
    // provided, as the index is simply added to the first id.
    PanelSheetSetText(&m_forces, IDC_PANEL_SHEET_START_ZONE + i, zoneText);
    PanelSheetSetText(&m_forces, IDC_PANEL_SHEET_END_ZONE + i, zoneText);
    PanelSheetSetText(&m_forces, IDC_PANEL_SHEET_WEB + i, PanelSheetNumber("%9.3f", web[i]));
  }

  const struct {
    int id;
    double value;
  } materials[] = {{IDC_PANEL_SHEET_FCK, GetPanelFck()},
                   {IDC_PANEL_SHEET_FCD, GetPanelFcd()},
                   {IDC_PANEL_SHEET_FCTD, GetPanelFctd()},
                   {IDC_PANEL_SHEET_FYK, GetPanelSteelFyk()},
                   {IDC_PANEL_SHEET_FYD, GetPanelSteelFyd()}};
  for (const auto& m : materials) PanelSheetSetText(&m_other, m.id, PanelSheetNumber("%9.3f", m.value));
}

// Cell actions

void CPanelRebarSheet::OnCellAction() {
  RefreshDetails();
  CDrawObject* member = m_current;
  if (!member) return;
  CGridCtrl& grid = ListGrid();
  // Row and column are read before the action runs, because an edit can open a dialog and
  // regenerate the plan; ShowRowAgain then gets the row and member the user started from.
  const int row = grid.GetSelectedRow();
  const int cell = grid.GetCurrentColumn();
  switch (cell) {
    case PANEL_CELL_NAME:
    case PANEL_CELL_STOREY:
      Collapse(member);
      break;
    case PANEL_CELL_B:
    case PANEL_CELL_H:
      EditThickness(member, cell);
      break;
    case PANEL_CELL_START:
    case PANEL_CELL_WEB:
    case PANEL_CELL_END:
      EditBars(member, cell);
      break;
    default:
      break;
  }
  // Reached after every action, and also for a cell that has none. The row is made anew from the
  // member, so changed sizes, bars and ratios show at once.
  ShowRowAgain(m_members, row, member, [this](int at, CDrawObject* shown) { FillRow(at, shown); });
}

void CPanelRebarSheet::EditThickness(CDrawObject* member, int cell) {
  const bool smaller = cell == PANEL_CELL_B;
  if (CBeam* wall = PanelSheetWall(member)) {
    // A wall's length is its chain's; only its thickness is edited.
    if (!smaller) return;
    double thickness = 0;
    // No thickness, or less, is none: the old one stays.
    if (!AskNewSize(m_hWnd, "B", wall->m_thickness, thickness)) return;
    // The thickness goes to every span from the listed one to the chain's end. Each span's old
    // values are saved before StepValuePair is given them, as saving afterwards would record the
    // new ones.
    for (CBeam* span : PanelSheetSpansFrom(wall)) {
      SaveDoubleValue(&m_restoreList, &span->m_thickness);
      SaveDoubleValue(&m_restoreList, &span->m_delta);
      StepValuePair(span->m_delta, span->m_thickness, thickness);
    }
    RegenerateMemberPlan(wall);
    return;
  }
  auto* column = dynamic_cast<CColumn*>(member);
  if (!column) return;
  // The smaller size is the width unless the depth is less.
  const bool xIsSmaller = column->m_xLength <= column->m_yLength;
  // Picks the axis the clicked cell stands for. With x = 0.30 and y = 1.20, B edits x and H edits
  // y; with the sizes swapped, B edits y and H edits x. Equal sizes count x as the smaller.
  const bool editX = smaller == xIsSmaller;
  double size = 0;
  if (!AskNewSize(m_hWnd, smaller ? "B" : "H", editX ? column->m_xLength : column->m_yLength, size)) return;
  // The size and its delta are saved before the resize, so that the restore list holds the values
  // from before the edit.
  SaveDoubleValue(&m_restoreList, editX ? &column->m_xLength : &column->m_yLength);
  SaveDoubleValue(&m_restoreList, editX ? &column->m_deltaX : &column->m_deltaY);
  if (editX)
    column->ResizeX(size);
  else
    column->ResizeY(size);
  RegenerateMemberPlan(column);
}

// The edit dialog works on plain integers that go into the restore list, so the bars need a copy
// that stays in place after the dialog closes. The map keeps one for each member, and every call
// refreshes it from the member, dropping what an earlier edit left.
CColumnRebarRecord& CPanelRebarSheet::BarsCopyOf(CDrawObject* member) {
  CColumnRebarRecord& copy = m_barCopies[member];
  copy = GetMemberWallBars(*member);
  return copy;
}

void CPanelRebarSheet::EditBars(CDrawObject* member, int cell) {
  CColumnRebarRecord& copy = BarsCopyOf(member);
  auto& v = copy.m_values;
  const bool web = cell == PANEL_CELL_WEB;
  // The web cell edits the web bars. The start and end cells both edit the single end-zone pair,
  // so a change at one end changes the other.
  CIntParamDlg dialog(this, &v[web ? CR::WALL_WEB_COUNT : CR::WALL_END_COUNT],
                      &v[web ? CR::WALL_WEB_DIAMETER : CR::WALL_END_DIAMETER], nullptr, nullptr, IDD_REBAR_EDIT_TWO,
                      &m_restoreList);
  DoModalRefocus(dialog);
  // The dialog changes only the copy; the member gets the bars here.
  SetMemberWallBars(*member, copy);
}

// Works as a pair with AfterRestore: the copies are refreshed, the saved fields are put back into
// them, and AfterRestore hands them to the members. If the web count was edited from 10 to 12 and
// the end bars changed later by other means, the restore returns the 10 and leaves the end bars.
void CPanelRebarSheet::BeforeRestore() {
  // The copies take the members' bars as they are now, so that only the saved fields change.
  for (auto& [member, copy] : m_barCopies) copy = GetMemberWallBars(*member);
}

// Needed because the restore list reaches only the copies; without this step the members would
// keep the edited bars.
void CPanelRebarSheet::AfterRestore() {
  for (auto& [member, copy] : m_barCopies) SetMemberWallBars(*member, copy);
}

// "Betonarme" and "Ayarlar"

void CPanelRebarSheet::OnDesign() {
  RefreshDetails();
  CDrawObject* member = m_current;
  if (!member) return;
  {
    // The inner block limits the wait cursor to the design work; it is gone before the list is
    // rebuilt.
    CWaitCursor wait;
    // The capacity shears are the earthquake-code checks' and stay as they left them.
    const auto designKeepingShears = [](CColumn& column, bool useStoreyFactors, CDrawObject* wall) {
      // Both values are taken before the design, which is handed the same m_design record to work
      // on, and are put back after it.
      const double shear1 = column.m_design.m_capacityShear1, shear2 = column.m_design.m_capacityShear2;
      DesignColumnWithWallMoments(column, column.m_design, useStoreyFactors, wall);
      column.m_design.m_capacityShear1 = shear1;
      column.m_design.m_capacityShear2 = shear2;
    };
    if (CBeam* wall = PanelSheetWall(member)) {
      {
        // A wall is designed as a column: its data go into a temporary one, the design runs on
        // that, and the results are copied back to the wall. The wall itself is still passed to
        // the design as the last argument.
        CColumn temporary(wall->GetWindow());
        MakeColumnFromPanel(wall, &temporary);
        designKeepingShears(temporary, true, wall);
        MakePanelFromColumn(&temporary, wall, true);
      }
      // The bars are chosen only after the results are back on the wall, since SelectPanelBars is
      // given the wall and not the temporary column.
      SelectPanelBars(*wall);
    } else if (CColumn* column = PanelSheetColumn(member)) {
      // The joint below the column set its "weak as the upper column" bits; the check at its own top joint clears
      // every weak bit, so those are kept across it.
      constexpr uint32_t kFromJointBelow = DESIGN_WEAK_COLUMN_UPPER_1 | DESIGN_WEAK_COLUMN_UPPER_2;
      const uint32_t below = column->m_statusFlags & kFromJointBelow;
      CheckWeakColumnJoint(column, column->GetNode(0), nullptr, nullptr);
      // Sets only the bits that were on before the check; if none were, nothing changes.
      column->SetStatusFlags(below, true);
      // A wall is always designed with the storey factors, a column only if it meets the strong
      // column rule, which is asked after the joint check above has run.
      designKeepingShears(*column, column->MeetsStrongColumnRule(), column);
      SelectWallColumnBars(*column);
    }
  }
  // The whole list is rebuilt and not just one row, because a wall's warnings are gathered from
  // its chain and the design may have changed the verdicts behind them.
  RebuildKeepingScroll();
}

void CPanelRebarSheet::OnSettings() {
  CPanelParametersDlg dialog(AfxGetMainWnd());
  dialog.DoModal();
}
