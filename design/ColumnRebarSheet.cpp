// "Kolon Donatıları": the column design sheet.
#include "design/ColumnRebarSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>

#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/DesignParamsDlgs.h"
#include "design/FilterValues.h"
#include "design/Materials.h"
#include "design/QuakeCheckWalk.h"
#include "design/RebarFilterDlg.h"
#include "design/Rules.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ElementMeasures.h"
#include "model/ModelUtilities.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/NumericHelpers.h"
#include "structure/PanelColumn.h"
#include "ui/BaseDialog.h"
#include "ui/IntParamDlg.h"
#include "ui/ParamValueCheck.h"
#include "ui/SavedValues.h"

namespace {

// The page shown first when the sheet opens again.
int g_columnSheetPage = 0;
// The widths and depths a column can have, and a panel's thickness, in cm as the list shows them; a circular
// column's radius reaches half the largest side.
constexpr double kColumnSheetLeastSize = COLUMN_X_LENGTH_RANGE.least * 100;
constexpr double kColumnSheetMostSize = COLUMN_X_LENGTH_RANGE.most * 100;
// EditCircleRadius offers this as its upper limit. Its lower limit is the least side itself, so
// the smallest circle is twice as wide as the narrowest rectangle.
constexpr double kColumnSheetMostRadius = kColumnSheetMostSize / 2;

// A short panel designed as a column: the first span of its chain.
CBeam* ColumnSheetPanel(CDrawObject* object) {
  // A null object gives null from the cast and falls out with the beams that are no panels.
  // Whether the panel is the first span is not tested here: ColumnSheetTakes does that when the
  // list is collected.
  auto* beam = dynamic_cast<CBeam*>(object);
  if (!beam || beam->m_subtype != BEAM_SUBTYPE_PANEL) return nullptr;
  return beam;
}

// The column a row shows: the member itself, or the panel's temporary column made in `temporary`.
CColumn* ColumnSheetColumnOf(CDrawObject* member, std::optional<CColumn>& temporary) {
  // A column is returned as it stands in the model, so changes to it last. For a panel the pointer
  // leads into the caller's `temporary`: it lives no longer than that variable, and what is set on
  // it does not reach the panel unless the caller copies it back.
  if (auto* column = dynamic_cast<CColumn*>(member)) return column;
  CBeam* panel = ColumnSheetPanel(member);
  if (!panel) return nullptr;
  temporary.emplace(panel->GetWindow());
  MakeColumnFromPanel(panel, &*temporary);
  return &*temporary;
}

// The provided longitudinal steel (cm2): corner and edge bars.
double ColumnSheetProvidedSteel(const CColumnRebarRecord& bars) {
  // A circular column keeps all its bars in the corner fields with the side fields at zero, so the
  // same sum serves both shapes.
  const auto& v = bars.m_values;
  return BarArea(v[CColumnRebarRecord::CORNER_DIAMETER]) * v[CColumnRebarRecord::CORNER_COUNT] +
         BarArea(v[CColumnRebarRecord::SIDE_DIAMETER]) * v[CColumnRebarRecord::SIDE_COUNT];
}

// A value over the section area, 0 where the section has no finite positive area.
double ColumnSheetRatio(double steel, double area) {
  // Written as a negated comparison so that an area that is not a number is turned away together
  // with zero and negative ones. With both figures in cm2, 24 over a 40 by 60 section gives 24 /
  // 2400 = 0.010.
  if (!(area > 0) || !std::isfinite(area) || !std::isfinite(steel)) return 0;
  const double ratio = steel / area;
  // Two finite figures can still overflow when the area is tiny; that too shows as 0.
  return std::isfinite(ratio) ? ratio : 0;
}

// A value that is infinite or not a number is printed as zero, so no cell or label shows "inf" or
// "nan".
std::string ColumnSheetNumber(const char* format, double value) {
  char text[128];
  SnprintfC(text, sizeof text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

// Treats non-finite values as ColumnSheetNumber does, but formats through FormatDoubleTrimmed;
// used for sizes and forces.
std::string ColumnSheetTrimmed(const char* format, double value) {
  char text[128];
  FormatDoubleTrimmed(text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

// Takes the count first, although the callers read it from a record that is addressed by field
// name. If either figure is zero the text is empty, so a member without bars has a blank cell
// instead of "0 ø 0".
std::string ColumnSheetBarText(int32_t count, int32_t diameter) {
  if (count == 0 || diameter == 0) return {};
  char text[64];
  SnprintfC(text, sizeof text, "%d ø %d", count, diameter);
  return text;
}

// An empty name stands for a null member and for a window that belongs to no storey, so callers
// can print the result without a test.
const char* ColumnSheetStoreyName(const CDrawObject* member) {
  const CStory* story = member ? design::StoreyOfWindow(member->GetWindow()) : nullptr;
  return story ? story->m_name : "";
}

// The three-way comparison of width with depth: -1 smaller, 0 equal, 1 larger.
int ColumnSheetAxisOrder(const CColumn& column) {
  const double width = column.m_xLength, depth = column.m_yLength;
  // The tolerance grows with the depth: at 0.60 m it is 1.6 * 1e-7, so 0.6000001 by 0.60 still
  // counts as square. EditSize compares the order before and after a resize, and rounding alone
  // must not look like a change of axis.
  if (std::fabs(width - depth) <= (std::fabs(depth) + 1) * 1e-7) return 0;
  return width < depth ? -1 : 1;
}

// A page that has no window yet is passed over, so the details can be refreshed whichever pages
// exist.
void ColumnSheetSetText(CWnd* page, int id, const std::string& text) {
  if (page && page->m_hWnd) ::SetDlgItemTextA(page->m_hWnd, id, text.c_str());
}

// Grid columns: the title, its share of the width, its alignment.
struct ColumnSheetTitle {
  // Null when the title is a string resource; `titleId` is then used, and is 0 otherwise.
  const char* title;
  UINT titleId;
  double share;
  int alignment;
};

}  // namespace

// Pages

CColumnListPage::CColumnListPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_COLUMN_SHEET_LIST, sheet) {}

// FillRow addresses the cells by the COLUMN_CELL_ numbers, so the columns have to be added in that
// same order, with the mark column last. Moving a title here without its number puts values under
// the wrong heading.
BOOL CColumnListPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  // The grid object is tied to the dialog's control first; until then it has no window that could
  // take columns.
  m_grid.SubclassDlgItem(IDC_COLUMN_SHEET_LIST, this);
  // The shares add up to 0.939, which leaves 0.061 of the width for the mark column added after
  // the loop.
  const ColumnSheetTitle titles[] = {
      {nullptr, IDS_STOREY_COLUMN_NAME, 0.055, LVCFMT_LEFT},
      {nullptr, IDS_STOREY_COLUMN, 0.09, LVCFMT_LEFT},
      {"B", 0, 0.045, LVCFMT_LEFT},
      {"H", 0, 0.045, LVCFMT_LEFT},
      {"Nd", 0, 0.065, LVCFMT_CENTER},
      {"Köşe", 0, 0.087, LVCFMT_CENTER},
      {"Kenar", 0, 0.087, LVCFMT_CENTER},
      {"Etriye", 0, 0.115, LVCFMT_CENTER},
      {"Purs", 0, 0.07, LVCFMT_CENTER},
      {"SGPur", 0, 0.07, LVCFMT_CENTER},
      {"MevAs.", 0, 0.07, LVCFMT_CENTER},
      {"GerAs.", 0, 0.07, LVCFMT_CENTER},
      {"FazAs.", 0, 0.07, LVCFMT_CENTER},
  };
  for (const ColumnSheetTitle& t : titles) {
    if (t.title)
      m_grid.AddColumn(t.title, t.share, 1, t.alignment, CGridCtrl::COLUMN_TEXT);
    else
      m_grid.AddColumnRes(t.titleId, t.share, 1, t.alignment, CGridCtrl::COLUMN_TEXT);
  }
  m_grid.AddLastColumn("ZK", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  // A weak column is ticked; the others show nothing.
  m_grid.m_markedImage[COLUMN_CELL_WEAK] = CGridCtrl::IMAGE_TICK;
  m_grid.m_unmarkedImage[COLUMN_CELL_WEAK] = CGridCtrl::IMAGE_BLANK;
  m_grid.EnableHighlight();
  m_grid.UseStateColours();
  return TRUE;
}

CColumnForcesPage::CColumnForcesPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_COLUMN_SHEET_FORCES, sheet) {}

// RefreshDetails writes component 0 to 11 into columns 1 to 12, so the eleven titles and the
// closing "mx2" must follow the component order of GetResultValue. Column 0 holds the load case
// name.
BOOL CColumnForcesPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_COLUMN_SHEET_FORCES, this);
  m_grid.AddColumn("YÜK", 0.08, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  static const char* const components[] = {"ty1", "tz1", "tx1", "my1", "mb1", "mx1", "ty2", "tz2", "tx2", "my2", "mb2"};
  for (const char* title : components) m_grid.AddColumn(title, 0.076, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("mx2", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  return TRUE;
}

CColumnWeakPage::CColumnWeakPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_COLUMN_SHEET_WEAK, sheet) {}

// RefreshDetails finds a column as 1 + 2 * direction + sign. Direction 0 is the major one and sign
// 0 is plus, so "Minör(-)" is 1 + 2 + 1 = 4. The titles have to keep that order.
BOOL CColumnWeakPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_COLUMN_SHEET_WEAK_LIST, this);
  m_grid.AddColumn("", 0.12, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  for (const char* title : {"Majör(+)", "Majör(-)", "Minör(+)"})
    m_grid.AddColumn(title, 0.22, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("Minör(-)", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  return TRUE;
}

CColumnShearPage::CColumnShearPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_COLUMN_SHEET_SHEAR, sheet) {}

// Column 1 takes direction 0 and column 2 direction 1 of the capacity shear report; column 0 holds
// the row labels set up by the sheet.
BOOL CColumnShearPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_COLUMN_SHEET_SHEAR_LIST, this);
  m_grid.AddColumn("", 0.2, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumn("Majör", 0.4, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("Minör", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  return TRUE;
}

// The sheet

IMPLEMENT_DYNAMIC(CColumnRebarSheet, CMemberDesignSheet)

CColumnRebarSheet::CColumnRebarSheet(CDrawingWnd* window)
    : CMemberDesignSheet(IDS_COLUMN_SHEET, &g_columnSheetPage, window),
      m_list(this),
      m_forces(this),
      m_weak(this),
      m_shear(this) {
  // The sheet's remembered page is a plain number, so the order of these calls also decides which
  // page a kept number opens.
  AddPage(&m_list);
  AddPage(&m_forces);
  AddPage(&m_weak);
  AddPage(&m_shear);
}

CColumnRebarSheet::~CColumnRebarSheet() = default;

int32_t CColumnRebarSheet::FilterMode() const { return FILTER_MODE_COLUMN; }

// The rows of the three detail grids are made once here. RefreshDetails then only overwrites their
// cells and stops at the row count, so a row not appended here would simply not be shown.
BOOL CColumnRebarSheet::OnInitDialog() {
  const BOOL result = CMemberDesignSheet::OnInitDialog();
  AddSheetButtons(IDC_COLUMN_SHEET_ALL_STOREYS, IDS_SHEET_ALL_STOREYS, ID_STRUCT_COLUMN_PARAMETERS);
  // The force list's rows are the load cases, whichever member is shown.
  CGridCtrl& forces = m_forces.m_grid;
  for (int32_t loadCase = 0; loadCase < 14; ++loadCase) {
    char name[8] = {};
    LoadCaseName(loadCase, name);
    // The new row is the last one, and its index is one less than what AppendRow returns.
    const int row = forces.AppendRow() - 1;
    forces.SetCellText(row, 0, name);
  }
  // These four labels stand in the order of the `rows` table in RefreshDetails: own capacity,
  // capacity above, then the two rows of beam moments. Change both together.
  for (const char* label : {"Mra", "Mrü", "Mri", "Mrj"}) {
    const int row = m_weak.m_grid.AppendRow() - 1;
    m_weak.m_grid.SetCellText(row, 0, label);
  }
  // Nine labels for the nine entries of `shearRows` in RefreshDetails, in the same order; the loop
  // there is bound to nine as well.
  for (const char* label : {"Mha (i+1)", "Mhü", "Mha", "Mhü (i-1)", "Mp üst", "Mp alt", "Mü", "Ma", "Ve"}) {
    const int row = m_shear.m_grid.AppendRow() - 1;
    m_shear.m_grid.SetCellText(row, 0, label);
  }
  // Comes after the label rows, so that any refresh set off by filling the list finds them in
  // place.
  BuildList();
  forces.SelectCell(0, 0);
  return result;
}

// The list

namespace {

// Decides whether an object gets a row. A column that acts as a panel is left out, and a panel
// comes in only if it acts as a column. Of a chain of spans only the first is taken, so one chain
// gives one row.
bool ColumnSheetTakes(CDrawObject* object, const CLinkedList* filter, bool onlySelected) {
  if (onlySelected && !object->HasStatus(OBJECT_SELECTED)) return false;
  if (auto* column = dynamic_cast<CColumn*>(object)) return !column->ActsAsPanel() && MatchColumnFilter(column, filter);
  CBeam* panel = ColumnSheetPanel(object);
  return panel && IsFirstSpan(panel) && panel->PanelActsAsColumn() && MatchColumnFilter(panel, filter);
}

// Adds to `members` without clearing it, so that ColumnSheetAddStacks can gather all storeys into
// one vector by calling it storey after storey.
void ColumnSheetCollect(CDrawingWnd* window, const CLinkedList* filter, bool onlySelected,
                        std::vector<CDrawObject*>& members) {
  if (!window) return;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (ColumnSheetTakes(object, filter, onlySelected)) members.push_back(object);
  });
}

// The selected members' stacks: a member standing where an earlier one stands goes, then every member of any storey
// standing where a kept one stands comes in behind it.
void ColumnSheetAddStacks(const CLinkedList* filter, std::vector<CDrawObject*>& members) {
  // One member is kept for each stack. If the columns standing over each other on two storeys are
  // both selected, the first found stays and the second is dropped here, to come back with the
  // rest of the stack below.
  std::vector<CDrawObject*> kept;
  for (CDrawObject* member : members) {
    const bool stacked = std::any_of(kept.begin(), kept.end(),
                                     [&](const CDrawObject* earlier) { return AreMembersConnected(earlier, member); });
    if (!stacked) kept.push_back(member);
  }
  // Collected without regard to selection, since a stack is to be listed whole even if one storey
  // of it was picked. The filter still applies.
  std::vector<CDrawObject*> all;
  CProject* project = GetOpenProject();
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i)
    if (CStory* story = project->GetStory(i)) ColumnSheetCollect(story->GetWindow(), filter, false, all);
  // Remembers what is already in the list, so a member connected to two kept ones is added once.
  std::unordered_set<const CDrawObject*> listed(kept.begin(), kept.end());
  // The loop below runs over `kept` and not over `members`, because push_back may move the array
  // of the vector it extends.
  members = kept;
  for (CDrawObject* member : kept)
    for (CDrawObject* other : all)
      if (other != member && !listed.count(other) && AreMembersConnected(member, other)) {
        members.push_back(other);
        listed.insert(other);
      }
}

}  // namespace

// Collects, widens and sorts the members of the list. With one storey shown, they are sorted by
// name. With all storeys and a selection in force, the selection is first widened to whole stacks.
// `onlySelected` may be null; otherwise it is written even when the list comes back empty.
std::vector<CDrawObject*> ListColumnSheetMembers(CDrawingWnd* own, bool oneStorey, const CLinkedList* filter,
                                                 bool* onlySelected) {
  std::vector<CDrawObject*> members;
  const bool selected = CollectSheetMembers(
      own, oneStorey,
      [filter](CDrawingWnd* window, bool selectedOnly, std::vector<CDrawObject*>& found) {
        ColumnSheetCollect(window, filter, selectedOnly, found);
      },
      members);
  if (onlySelected) *onlySelected = selected;
  if (members.empty()) return members;
  if (oneStorey) {
    SortMembersByName(members.data(), static_cast<int32_t>(members.size()));
  } else {
    if (selected) ColumnSheetAddStacks(filter, members);
    // Sorting comes after the stacks are added, so the order in which ColumnSheetAddStacks
    // appended them does not last.
    SortMembersByStoreyAndName(members.data(), static_cast<int32_t>(members.size()));
  }
  return members;
}

// Builds the texts from the member alone, without touching the sheet. A null member, or one that
// is neither a column nor a panel, gives a row of empty texts. It is not a pure read, though:
// working out the steel limits can end in a status being set on the panel.
ColumnSheetRow MakeColumnSheetRow(CDrawObject* member) {
  ColumnSheetRow row;
  std::optional<CColumn> temporary;
  CColumn* column = member ? ColumnSheetColumnOf(member, temporary) : nullptr;
  if (!column) return row;
  CBeam* panel = ColumnSheetPanel(member);
  std::string* cells = row.cells;

  cells[COLUMN_CELL_NAME] = member->m_entityId;
  const bool under = !column->ActsAsPanel() && column->IsUnderReinforced();
  // The warning takes the place of the storey's name, so an under-reinforced column does not show
  // its storey in this cell.
  cells[COLUMN_CELL_STOREY] = under ? "AS(-) !" : ColumnSheetStoreyName(member);

  const auto& bars = column->m_rebars.m_values;
  using R = CColumnRebarRecord;
  // The bar texts are written first and may be replaced further down by the section warning or the
  // status letters; those steps have to stay after this one.
  cells[COLUMN_CELL_CORNER] = ColumnSheetBarText(bars[R::CORNER_COUNT], bars[R::CORNER_DIAMETER]);
  cells[COLUMN_CELL_EDGE] = ColumnSheetBarText(bars[R::SIDE_COUNT], bars[R::SIDE_DIAMETER]);
  char stirrup[96];
  SnprintfC(stirrup, sizeof stirrup, "ø%d/%d/%d/%d", bars[R::TIE_DIAMETER], bars[R::TIE_SPACING],
            bars[R::TIE_CONFINEMENT_SPACING], bars[R::TIE_MIDDLE_SPACING]);
  cells[COLUMN_CELL_STIRRUP] = stirrup;

  // Any other shape that is not a circle leaves B and H blank, just as EditSize refuses to edit
  // it.
  if (column->m_columnType == COLUMN_TYPE_RECTANGLE) {
    cells[COLUMN_CELL_B] = ColumnSheetTrimmed("%f", column->m_xLength * 100);
    cells[COLUMN_CELL_H] = ColumnSheetTrimmed("%f", column->m_yLength * 100);
  } else if (column->HasOption(OPTION_CIRCLECOLUMN)) {
    // Both cells show the radius, not the diameter, and either of them opens the edit of that
    // radius.
    cells[COLUMN_CELL_B] = cells[COLUMN_CELL_H] = ColumnSheetTrimmed("%f", GetMeanRadius(column) * 100);
  }
  cells[COLUMN_CELL_ND] = ColumnSheetNumber("%4.2f", column->m_design.m_axialForce);

  // From m2 to cm2, the unit of the bar areas: a 0.40 by 0.60 m column gives 0.24 * 10000 = 2400.
  const double area = ColumnSectionArea(column) * 10000;
  const double provided = ColumnSheetProvidedSteel(column->m_rebars);
  // A member never designed holds the empty marker as its steel.
  const double required = std::max(column->m_design.m_requiredSteel, 0.0);
  // A separate variable, because ApplyColumnMinMaxSteel changes the figure it is given. The
  // required ratio is to show the steel of the design itself, while the last two steel cells use
  // the figure after the limits.
  double codeRequired = required;
  ApplyColumnMinMaxSteel(*column, codeRequired);
  // For a panel the status stands on the temporary column, which is gone when this function
  // returns. It is copied after the limits were applied, and clears the panel's mark as well as
  // setting it.
  if (panel) panel->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, column->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
  cells[COLUMN_CELL_RATIO] = ColumnSheetNumber("%3.3f", ColumnSheetRatio(provided, area));
  cells[COLUMN_CELL_REQUIRED_RATIO] = ColumnSheetNumber("%3.3f", ColumnSheetRatio(required, area));
  cells[COLUMN_CELL_PROVIDED] = ColumnSheetNumber("%3.3f", provided);
  cells[COLUMN_CELL_CODE_REQUIRED] = ColumnSheetNumber("%3.3f", codeRequired);
  // Negative when the bars fall short: 20 cm2 provided against 24 required shows -4.000.
  cells[COLUMN_CELL_EXCESS] = ColumnSheetNumber("%3.3f", provided - codeRequired);
  row.weak = !column->MeetsStrongColumnRule();

  // Joint shear is not among these. On its own it puts its letter into the stirrup cell and leaves
  // the bar texts standing.
  constexpr uint32_t kSectionWarnings =
      DESIGN_AXIAL_FORCE_LIMIT | DESIGN_STEEL_ABOVE_MAXIMUM | DESIGN_SECTION_INSUFFICIENT;
  if (column->HasStatus(kSectionWarnings)) {
    cells[COLUMN_CELL_CORNER] = "KESİT";
    cells[COLUMN_CELL_EDGE] = "YETERSİZ";
  }
  // The letters add up: a column over the axial limit and above the maximum steel shows "EM". The
  // stirrup text gives way only if at least one letter was set.
  std::string letters;
  if (column->HasStatus(DESIGN_AXIAL_FORCE_LIMIT)) letters += 'E';
  if (column->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM)) letters += 'M';
  if (column->HasStatus(DESIGN_SECTION_INSUFFICIENT)) letters += 'K';
  if (column->HasStatus(DESIGN_JOINT_SHEAR)) letters += 'B';
  if (!letters.empty()) cells[COLUMN_CELL_STIRRUP] = letters;
  return row;
}

// Gives a text of four lines: the combination with the end of the column, the two moments and the
// axial force.
std::string FormatGoverningForces(const CColumnDesignRecord& record) {
  char combination[SHORT_STRING_SIZE] = {};
  // A member without a governing combination has a number outside 1 to 41. The name then stays
  // empty and the text begins with the separator, instead of a string being loaded from an
  // identifier that belongs to something else.
  if (record.m_combination >= 1 && record.m_combination <= 41)
    CopyResString(combination, sizeof combination, IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(record.m_combination));
  std::string governing = combination;
  governing += " \\ ";
  // End 1 is the bottom; every other value reads as the top.
  governing += record.m_end == 1 ? "Alt" : "Üst";
  governing += "\nMyd :" + ColumnSheetTrimmed("%9.3f", record.m_moment1);
  governing += "\nMxd :" + ColumnSheetTrimmed("%9.3f", record.m_moment2);
  governing += "\nNd :" + ColumnSheetTrimmed("%9.3f", record.m_axialForce);
  return governing;
}

void CColumnRebarSheet::BuildList() {
  m_members = ListColumnSheetMembers(m_window, m_oneStorey, &m_filter, &m_onlySelected);
  // The pointer may lead to a member that is no longer listed, so it is dropped until
  // RefreshDetails finds the selected row again.
  m_current = nullptr;
  FillList(m_members, [this](int row, CDrawObject* member) { FillRow(row, member); });
}

// A row out of range or a null member changes nothing. Otherwise the row is cleared and written
// anew from MakeColumnSheetRow. All cells before COLUMN_CELL_WEAK are text; that last one is a
// mark and is set apart.
void CColumnRebarSheet::FillRow(int row, CDrawObject* member) {
  CGridCtrl& grid = ListGrid();
  if (row < 0 || row >= grid.GetRowCount() || !member) return;
  grid.ClearRow(row);
  const ColumnSheetRow texts = MakeColumnSheetRow(member);
  for (int cell = 0; cell < COLUMN_CELL_WEAK; ++cell) grid.SetCellText(row, cell, texts.cells[cell].c_str());
  grid.SetCellMark(row, COLUMN_CELL_WEAK, texts.weak ? 1 : 0);
}

// The details

void CColumnRebarSheet::RefreshDetails() {
  // Nothing is read from the list before it is filled.
  if (!m_listFilled) return;
  // `m_current` is set even when no row is selected, and is then null. OnCellAction and OnDesign
  // call this function first and rely on that to know whether there is a member to work on.
  CDrawObject* member = m_current = SelectedMember(m_members);
  if (!member) return;
  std::optional<CColumn> temporary;
  CColumn* column = ColumnSheetColumnOf(member, temporary);
  if (!column) return;

  // The caption: the storey's smallest alpha ratio.
  const CStory* story = design::StoreyOfWindow(member->GetWindow());
  // The start value also serves as the sign that no ratio was found: if none is below it, the
  // caption shows 0. A ratio that is not a number loses the comparison and is passed over.
  double smallest = 1.7e200;
  if (story)
    for (double ratio : story->m_strongColumnRatios) smallest = std::min(smallest, ratio);
  if (!story || !std::isfinite(smallest) || smallest >= 1.7e200) smallest = 0;
  char caption[512];
  SnprintfC(caption, sizeof caption, "%s - %s, %s, minimum alfai = %3.3f", GetOpenCaption(),
            ColumnSheetStoreyName(member), member->m_entityId, smallest);
  ::SetWindowTextA(m_hWnd, caption);

  // The forces of every load case.
  CGridCtrl& forces = m_forces.m_grid;
  // Bound by the rows there are as well as by the number of load cases.
  for (int32_t loadCase = 0; loadCase < 14 && loadCase < forces.GetRowCount(); ++loadCase)
    for (int32_t component = 0; component < 12; ++component)
      forces.SetCellText(loadCase, 1 + component,
                         ColumnSheetTrimmed("%7.2f", column->GetResultValue(component, loadCase)).c_str());

  // The steel.
  const CColumnDesignRecord& record = column->m_design;
  const double required = std::max(record.m_requiredSteel, 0.0);
  ColumnSheetSetText(&m_forces, IDC_COLUMN_SHEET_REQUIRED, ColumnSheetNumber("%9.3f", required));
  ColumnSheetSetText(&m_forces, IDC_COLUMN_SHEET_MINIMUM, ColumnSheetNumber("%9.3f", column->GetMinSteel()));
  ColumnSheetSetText(&m_forces, IDC_COLUMN_SHEET_PROVIDED,
                     ColumnSheetNumber("%9.3f", ColumnSheetProvidedSteel(column->m_rebars)));
  ColumnSheetSetText(&m_forces, IDC_COLUMN_SHEET_COMBINATION, FormatGoverningForces(record));

  // The materials.
  const struct {
    int id;
    double value;
  } materials[] = {{IDC_COLUMN_SHEET_FCK, GetColumnFck()},
                   {IDC_COLUMN_SHEET_FCD, GetColumnFcd()},
                   {IDC_COLUMN_SHEET_FCTD, GetColumnFctd()},
                   {IDC_COLUMN_SHEET_FYK, GetColumnSteelFyk()},
                   {IDC_COLUMN_SHEET_FYD, GetColumnSteelFyd()}};
  for (const auto& m : materials) ColumnSheetSetText(&m_forces, m.id, ColumnSheetNumber("%9.3f", m.value));

  // The strong-column rule at the member's top joint.
  CStrongColumnReport strong;
  // Takes the member itself and not the temporary column, so a panel is checked as the object that
  // stands in the model.
  CheckWeakColumnMember(member, &strong);
  CGridCtrl& weak = m_weak.m_grid;
  for (int d = 0; d < 2; ++d) {
    const CStrongColumnReport::Direction& s = strong.m_directions[d];
    // The column's own capacities are the same for both signs and fill both cells. The beam
    // moments pair up by sign: under plus stand the positive moment at the bottom and the negative
    // one at the top, under minus the positive one at the top and the negative one at the bottom.
    const double rows[4][2] = {{s.m_capacityOwn, s.m_capacityOwn},
                               {s.m_capacityAbove, s.m_capacityAbove},
                               {s.m_positiveBottom, s.m_positiveTop},
                               {s.m_negativeTop, s.m_negativeBottom}};
    for (int r = 0; r < 4 && r < weak.GetRowCount(); ++r)
      for (int sign = 0; sign < 2; ++sign)
        weak.SetCellText(r, 1 + 2 * d + sign, ColumnSheetNumber("%9.3f", rows[r][sign]).c_str());
  }
  const struct {
    int id;
    double value;
  } sums[] = {
      {IDC_COLUMN_SHEET_SUM_MAJOR, strong.m_directions[0].m_capacityOwn + strong.m_directions[0].m_capacityAbove},
      {IDC_COLUMN_SHEET_SUM_MINOR, strong.m_directions[1].m_capacityOwn + strong.m_directions[1].m_capacityAbove},
      {IDC_COLUMN_SHEET_DEMAND_MAJOR, strong.m_demand[0]},
      {IDC_COLUMN_SHEET_DEMAND_MINOR, strong.m_demand[1]}};
  for (const auto& s : sums) ColumnSheetSetText(&m_weak, s.id, ColumnSheetNumber("%9.3f", s.value));
  // The four controls have identifiers ten apart, so the third ratio goes to the first identifier
  // plus 20. New controls in the dialog have to keep that step.
  for (int i = 0; i < 4; ++i)
    ColumnSheetSetText(&m_weak, IDC_COLUMN_SHEET_ALPHA_1 + 10 * i,
                       ColumnSheetNumber("%9.3f", story ? story->m_strongColumnRatios[static_cast<size_t>(i)] : 0.0));
  ShowDlgLabel(column->IsWeakAtTop(), &m_weak, IDC_COLUMN_SHEET_TOP_HINGED);
  ShowDlgLabel(column->IsWeakAtBottom(), &m_weak, IDC_COLUMN_SHEET_BOTTOM_HINGED);
  // Builds the comparison line for the column and, with a prefix, for the one above. A force equal
  // to the limit is shown with ">".
  const auto axialLine = [](const char* prefix, double axial, double limit) {
    char text[256];
    SnprintfC(text, sizeof text, "%sNdMin = %s  %s  0.1Acfck = %s", prefix, ColumnSheetTrimmed("%9.3f", axial).c_str(),
              axial >= limit ? ">" : "<", ColumnSheetTrimmed("%9.3f", limit).c_str());
    return std::string(text);
  };
  ColumnSheetSetText(&m_weak, IDC_COLUMN_SHEET_AXIAL, axialLine("", strong.m_axialOwn, strong.m_limitOwn));
  if (strong.m_columnAbove) {
    ColumnSheetSetText(&m_weak, IDC_COLUMN_SHEET_AXIAL_ABOVE,
                       axialLine("ÜST : ", strong.m_axialAbove, strong.m_limitAbove));
    ColumnSheetSetText(&m_weak, IDC_COLUMN_SHEET_COLUMN_ABOVE, "Üstte kolon var.");
  } else {
    // The texts of the member shown before would otherwise stay, so the line is emptied when there
    // is no column above.
    ColumnSheetSetText(&m_weak, IDC_COLUMN_SHEET_AXIAL_ABOVE, "");
    ColumnSheetSetText(&m_weak, IDC_COLUMN_SHEET_COLUMN_ABOVE, "Üstte kolon yok.");
  }

  // The capacity shears.
  CCapacityShearReport shear;
  CalcColumnCapacityShearMember(member, &shear);
  // The entries point at the two-direction arrays inside `shear`, which has to outlive this table.
  // Their order is that of the row labels.
  const double* shearRows[] = {shear.m_momentAbove, shear.m_ownTop,     shear.m_ownBottom,
                               shear.m_momentBelow, shear.m_plasticTop, shear.m_plasticBottom,
                               shear.m_endTop,      shear.m_endBottom,  shear.m_capacityShear};
  CGridCtrl& shears = m_shear.m_grid;
  for (int r = 0; r < 9 && r < shears.GetRowCount(); ++r)
    for (int d = 0; d < 2; ++d) shears.SetCellText(r, 1 + d, ColumnSheetNumber("%9.3f", shearRows[r][d]).c_str());
}

// Cell actions

void CColumnRebarSheet::OnCellAction() {
  // Brings `m_current` in line with the selected row before anything is edited.
  RefreshDetails();
  CDrawObject* member = m_current;
  if (!member) return;
  CGridCtrl& grid = ListGrid();
  // Row and column are read before the action, because a dialog or a redrawn list could move the
  // selection; ShowRowAgain needs the row the action began with.
  const int row = grid.GetSelectedRow();
  const int cell = grid.GetCurrentColumn();
  switch (cell) {
    case COLUMN_CELL_NAME:
    case COLUMN_CELL_STOREY:
      Collapse(member);
      break;
    case COLUMN_CELL_B:
    case COLUMN_CELL_H:
      EditSize(member, cell);
      break;
    case COLUMN_CELL_CORNER:
    case COLUMN_CELL_EDGE:
    case COLUMN_CELL_STIRRUP:
      EditBars(member, cell);
      break;
    default:
      break;
  }
  // Runs after every action, whichever cell it was and even if a dialog was cancelled. A corner
  // count typed for a rectangular column therefore does not last: 6 goes back to 4, and only the
  // diameter can be chosen freely.
  ResetCornerCount(member);
  ShowRowAgain(m_members, row, member, [this](int at, CDrawObject* shown) { FillRow(at, shown); });
}

// Holds the rule that a column with corners has one corner bar at each, the same count
// SelectColumnBars writes. A circle is left alone, since its corner count is the number of all its
// bars and a free choice.
void CColumnRebarSheet::ResetCornerCount(CDrawObject* member) {
  int32_t* count = nullptr;
  int32_t wanted = 0;
  if (auto* column = dynamic_cast<CColumn*>(member)) {
    if (column->HasOption(OPTION_CIRCLECOLUMN)) return;
    count = &column->m_rebars.m_values[CColumnRebarRecord::CORNER_COUNT];
    wanted = column->GetPointCount();
  } else if (CBeam* panel = ColumnSheetPanel(member)) {
    // Place 1 of the panel's own record is its corner count, as the table in EditBars shows. A
    // panel acting as a column is taken as a rectangle, hence 4.
    count = &panel->m_rebars.m_values[1];
    wanted = 4;
  }
  // An unchanged count is not saved for Cancel, which keeps needless entries out of the restore
  // list.
  if (!count || *count == wanted) return;
  // Cancel gives back the count as it was, like every other change the sheet makes.
  SaveIntValue(&m_restoreList, count);
  *count = wanted;
}

// Sizes are asked for in cm and stored in m. Every value is put on the restore list before it is
// changed, because the list keeps the value found at that moment.
void CColumnRebarSheet::EditSize(CDrawObject* member, int cell) {
  const bool width = cell == COLUMN_CELL_B;
  if (CBeam* panel = ColumnSheetPanel(member)) {
    // For a panel only H, its thickness, can be edited here.
    if (width) return;
    double answer = 0;
    if (!AskNumberInRange(m_hWnd, "H", panel->m_thickness * 100, kColumnSheetLeastSize, kColumnSheetMostSize, answer))
      return;
    // The thickness and its delta are handed to StepValuePair together, so both are saved for
    // Cancel.
    SaveDoubleValue(&m_restoreList, &panel->m_thickness);
    SaveDoubleValue(&m_restoreList, &panel->m_delta);
    StepValuePair(panel->m_delta, panel->m_thickness, answer / 100);
    RegenerateMemberPlan(panel);
    return;
  }
  auto* column = dynamic_cast<CColumn*>(member);
  if (!column) return;
  if (column->m_columnType != COLUMN_TYPE_RECTANGLE) {
    if (column->HasOption(OPTION_CIRCLECOLUMN)) EditCircleRadius(column, width ? "B" : "H");
    return;
  }
  // The refusal test after the resize repeats this very expression. An untouched side then gives
  // the identical number, so the exact comparison is enough.
  const double current = (width ? column->m_xLength : column->m_yLength) * 100;
  double answer = 0;
  // A size refused here, or one the column refuses (a side it cannot move), changes nothing: its design and bars
  // stay.
  if (!AskNumberInRange(m_hWnd, width ? "B" : "H", current, kColumnSheetLeastSize, kColumnSheetMostSize, answer))
    return;
  SaveDoubleValue(&m_restoreList, width ? &column->m_xLength : &column->m_yLength);
  SaveDoubleValue(&m_restoreList, width ? &column->m_deltaX : &column->m_deltaY);
  // Taken before the resize, to be compared with the order after it.
  const int before = ColumnSheetAxisOrder(*column);
  if (width)
    column->ResizeX(answer / 100);
  else
    column->ResizeY(answer / 100);
  if ((width ? column->m_xLength : column->m_yLength) * 100 == current) return;
  CProject* project = GetOpenProject();
  const bool results = project && std::any_of(project->m_analysisDone.begin(), project->m_analysisDone.end(),
                                              [](BYTE done) { return done != 0; });
  // Going from 30 by 60 to 70 by 60 turns the order from -1 to 1, so the longer side is now the
  // other one. The project's analysis marks are then cleared and the user is told. From 30 to 40
  // the order stays -1 and the results are kept.
  if (results && ColumnSheetAxisOrder(*column) != before) {
    project->m_analysisDone = {0, 0, 0};
    ShowMessageByIdFor(m_hWnd, IDS_COLUMN_AXIS_CHANGED, MB_OK | MB_ICONINFORMATION);
  }
  RegenerateMemberPlan(column);
  // Must stand before the redesign: saved afterwards, the new bars would be what Cancel gives
  // back.
  SaveDesignOf(column);
  RedesignVerticalMember(column);
}

// The label is that of the cell clicked, but B and H lead to the same radius.
void CColumnRebarSheet::EditCircleRadius(CColumn* column, const char* label) {
  double answer = 0;
  if (!AskNumberInRange(m_hWnd, label, GetMeanRadius(column) * 100, kColumnSheetLeastSize, kColumnSheetMostRadius,
                        answer))
    return;
  // The rebuild makes one outline point per node point. The array is made large enough for both counts first, so
  // that the saved places stay the array's own whatever the rebuild does; Cancel gives the old count back before it
  // writes the saved values.
  std::vector<Point2D>& outline = column->m_polygon;
  const size_t before = outline.size();
  // A negative point count would become a huge size when cast, hence the floor at zero.
  const size_t after = static_cast<size_t>(std::max(column->GetPointCount(), 0));
  if (before != after) {
    // Done before any address is taken, because reserve may itself move the array. With 12 points
    // now and 16 after the rebuild, room is made for 16, the count 12 is noted and the coordinates
    // of the 12 points are saved.
    outline.reserve(std::max(before, after));
    m_outlineCounts.push_back({column, before});
  }
  for (Point2D& point : outline) {
    SaveDoubleValue(&m_restoreList, &point.x);
    SaveDoubleValue(&m_restoreList, &point.y);
  }
  column->MakeCircleSection(answer / 100);
  RegenerateMemberPlan(column);
  SaveDesignOf(column);
  RedesignVerticalMember(column);
}

// Call it after the size is changed but before the redesign. It saves the eight bar fields, the
// governing design figures and the status word, since marks set for the new size would be wrong
// for the old one.
void CColumnRebarSheet::SaveDesignOf(CColumn* column) {
  // A size change redesigns the column: Cancel gives back the design that went with the old size.
  auto& bars = column->m_rebars.m_values;
  SaveIntValues(&m_restoreList, &bars[0], &bars[1], &bars[2], &bars[3]);
  SaveIntValues(&m_restoreList, &bars[4], &bars[5], &bars[6], &bars[7]);
  CColumnDesignRecord& record = column->m_design;
  for (double* value : {&record.m_requiredSteel, &record.m_moment1, &record.m_moment2, &record.m_axialForce,
                        &record.m_capacityShear1, &record.m_capacityShear2})
    SaveDoubleValue(&m_restoreList, value);
  // The status word is read as the signed word of the same bits.
  SaveIntValues(&m_restoreList, &record.m_combination, &record.m_end,
                reinterpret_cast<int32_t*>(&column->m_statusFlags), nullptr);
}

// Has to run before the saved values are written back, because those writes go to points that
// exist only at the old count. For changes from 12 to 16 and then to 20 points, the notes 16 and
// 12 are taken in that order and the outline ends with 12.
void CColumnRebarSheet::BeforeRestore() {
  // Newest first, so that a column changed twice ends with its first count.
  for (auto it = m_outlineCounts.rbegin(); it != m_outlineCounts.rend(); ++it) it->column->m_polygon.resize(it->count);
  // Once used, the notes are dropped so that a second restore does not resize the outlines again.
  m_outlineCounts.clear();
}

void CColumnRebarSheet::EditBars(CDrawObject* member, int cell) {
  // The panel keeps its wall bars at its own places: the column record's fields, in order, are these.
  static constexpr int32_t kPanelField[CColumnRebarRecord::FIELD_COUNT] = {0, 1, 2, 3, 5, 6, 9, 12};
  // Returns a place in the member's own record, not in a temporary column, so what the dialog
  // writes stays in the model. For a column field 4 is place 4; for a panel it is place 5, and
  // field 7 is place 12.
  const auto field = [&](int32_t f) -> int32_t* {
    if (auto* column = dynamic_cast<CColumn*>(member)) return &column->m_rebars.m_values[static_cast<size_t>(f)];
    CBeam* panel = ColumnSheetPanel(member);
    return panel ? &panel->m_rebars.m_values[static_cast<size_t>(kPanelField[f])] : nullptr;
  };
  using R = CColumnRebarRecord;
  // One test is enough: the kind of the member does not change, so if the first field is found the
  // others are too.
  if (!field(0)) return;
  if (cell == COLUMN_CELL_STIRRUP) {
    // The dialog is given the places themselves together with the restore list, so that Cancel of
    // the sheet can undo its edits.
    CIntParamDlg dialog(this, field(R::TIE_DIAMETER), field(R::TIE_SPACING), field(R::TIE_CONFINEMENT_SPACING),
                        field(R::TIE_MIDDLE_SPACING), IDD_REBAR_EDIT_FOUR, &m_restoreList);
    DoModalRefocus(dialog);
    return;
  }
  const bool corner = cell == COLUMN_CELL_CORNER;
  // Count first, then diameter, in the order the cell shows them. The two null places belong to
  // the form with four fields used for the stirrups.
  CIntParamDlg dialog(this, field(corner ? R::CORNER_COUNT : R::SIDE_COUNT),
                      field(corner ? R::CORNER_DIAMETER : R::SIDE_DIAMETER), nullptr, nullptr, IDD_REBAR_EDIT_TWO,
                      &m_restoreList);
  DoModalRefocus(dialog);
}

// "Betonarme" and "Ayarlar"

void CColumnRebarSheet::OnDesign() {
  // Refreshed first so that `m_current` is up to date; with no member selected nothing is
  // designed.
  RefreshDetails();
  if (!m_current) return;
  {
    // The inner block ends the parent scope and the wait cursor before the list is rebuilt.
    SheetDialogParentScope parentScope(this);
    CWaitCursor wait;
    CheckWeakColumns();
    CalcStoreyAlphaRatios(nullptr);
    CheckJointShears();
    // All listed members are designed anew, not just the selected one. This loop saves nothing to
    // the restore list, unlike the size edits, which call SaveDesignOf first.
    for (CDrawObject* member : m_members) RedesignVerticalMember(member);
  }
  // Bars, steel figures and marks may have changed in any row, so the whole list is built again.
  RebuildKeepingScroll();
}

void CColumnRebarSheet::OnSettings() {
  CColumnDesignParamsDlg dialog(AfxGetMainWnd());
  dialog.DoModal();
}
