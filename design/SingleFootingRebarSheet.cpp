// "Tekil Temel Betonarme": the single-footing design sheet.
#include "design/SingleFootingRebarSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/FoundationChecks.h"
#include "design/FilterValues.h"
#include "design/Materials.h"
#include "design/QuakeCheckWalk.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "structure/LoadCases.h"
#include "structure/MemberNames.h"
#include "structure/SingleFooting.h"
#include "ui/BaseDialog.h"
#include "ui/FootingParamDlg.h"
#include "ui/IntParamDlg.h"
#include "ui/SavedValues.h"

namespace {

// The page shown first when the sheet opens again.
int g_footingSheetPage = 0;

// A value no check has reached (the checks start from -1.7e200) or that is no number shows as 0.
std::string FootingSheetNumber(const char* format, double value) {
  char text[128];
  // The finite test comes first, so NaN and infinities print as 0. The limit of -1e199 lies far
  // below a real stress or moment yet above the start value of -1.7e200, so ordinary negative
  // results keep their sign and only an unreached check is blanked to 0.
  SnprintfC(text, sizeof text, format, std::isfinite(value) && value > -1e199 ? value : 0.0);
  return text;
}

// Metres as whole centimetres, halves away from zero.
std::string FootingSheetCentimetres(double metres) {
  // A value that is no number becomes 0 before rounding, because llround has no defined result for
  // it. For example 0.125 m gives 12.5 and shows as 13. Only the text is rounded; the footing
  // keeps its exact size.
  const double cm = std::isfinite(metres) ? metres * 100 : 0.0;
  char text[32];
  SnprintfC(text, sizeof text, "%lld", static_cast<long long>(std::llround(cm)));
  return text;
}

std::string FootingSheetBarText(int32_t count, int32_t diameter) {
  // Either zero means there are no bars, and the cell stays empty instead of reading as a count of
  // nothing. 12 bars of diameter 14 give "12 ø 14".
  if (count == 0 || diameter == 0) return {};
  char text[64];
  SnprintfC(text, sizeof text, "%d ø %d", count, diameter);
  return text;
}

void FootingSheetSetText(CWnd* page, int id, const std::string& text) {
  // Text for a page that has no window is dropped and not kept for later, so such a page has to be
  // filled by another RefreshDetails once its window exists.
  if (page && page->m_hWnd) ::SetDlgItemTextA(page->m_hWnd, id, text.c_str());
}

// The side code of the perpendicular result governed from the upper side.
constexpr int32_t kFootingSheetTopSide = 3;

// The radio buttons of the stress page, in the order of the view's combinations and directions.
constexpr int kFootingSheetCombinations[] = {IDC_FOOTING_SHEET_G_Q,   IDC_FOOTING_SHEET_KG_KQ,
                                             IDC_FOOTING_SHEET_G_Q_E, IDC_FOOTING_SHEET_G_Q_MINUS_E,
                                             IDC_FOOTING_SHEET_09G_E, IDC_FOOTING_SHEET_09G_MINUS_E};
constexpr int kFootingSheetDirections[] = {IDC_FOOTING_SHEET_E1, IDC_FOOTING_SHEET_E2, IDC_FOOTING_SHEET_E3,
                                           IDC_FOOTING_SHEET_E4};

}  // namespace

// The list

std::vector<CSingleFooting*> ListFootingSheetMembers(CDrawingWnd* own, const CLinkedList* filter, bool* onlySelected) {
  std::vector<CSingleFooting*> members;
  // The lambda gathers the footings of one window, and the helper decides whether it is asked for
  // the selected ones alone. The returned flag says which of the two lists came out.
  const bool selected = CollectSheetMembers(
      own, true,
      [filter](CDrawingWnd* window, bool selectedOnly, std::vector<CSingleFooting*>& found) {
        if (!window) return;
        ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
          // The kind is compared before the cast, so other objects are dropped cheaply; the cast
          // result is still tested, since the kind alone does not prove the type.
          if (object->GetKind() != KIND_SINGLE_FOOTING) return;
          auto* footing = dynamic_cast<CSingleFooting*>(object);
          if (!footing || (selectedOnly && !footing->HasStatus(OBJECT_SELECTED))) return;
          if (MatchFootingFilter(footing, filter)) found.push_back(footing);
        });
      },
      members);
  if (onlySelected) *onlySelected = selected;
  // The sort works on an array of base pointers, and a vector of CSingleFooting pointers cannot be
  // passed as one. The pointers are therefore copied, sorted and copied back.
  std::vector<CDrawObject*> objects(members.begin(), members.end());
  SortMembersByName(objects.data(), static_cast<int32_t>(objects.size()));
  // The static cast holds because the sorted array contains just the pointers copied from members,
  // each of which passed the dynamic cast above.
  for (size_t i = 0; i < objects.size(); ++i) members[i] = static_cast<CSingleFooting*>(objects[i]);
  return members;
}

double FootingSteelPerMetre(int32_t count, int32_t diameter, double size) {
  // A footing of no size along the bars has no metre to spread them over.
  if (!(size > 0) || !std::isfinite(size)) return 0;
  // Ten bars of 14 mm have about 15.4 cm2 together; over a 2 m side that is about 7.7 cm2 per
  // metre. A size so small that the quotient overflows gives 0 as well.
  const double steel = count * BarArea(diameter) / size;
  return std::isfinite(steel) ? steel : 0;
}

FootingSheetRow MakeFootingSheetRow(CSingleFooting* footing) {
  FootingSheetRow row;
  // Without a footing the row comes back with every cell empty.
  if (!footing) return row;
  std::string* cells = row.cells;
  // An under-reinforced footing shows the mark in place of its name, so the name cell must not be
  // used to find the footing again; the member list serves for that.
  cells[FOOTING_CELL_NAME] = footing->IsUnderReinforced() ? "AS(-)!" : footing->m_entityId;
  cells[FOOTING_CELL_XL] = FootingSheetCentimetres(footing->m_width);
  cells[FOOTING_CELL_YL] = FootingSheetCentimetres(footing->m_height);
  cells[FOOTING_CELL_COLUMN_HEIGHT] = FootingSheetCentimetres(footing->m_heightByColumn);
  cells[FOOTING_CELL_EDGE_HEIGHT] = FootingSheetCentimetres(footing->m_heightBySide);
  const CFootingRebarRecord& bars = footing->m_rebars;
  cells[FOOTING_CELL_MAIN] = FootingSheetBarText(bars.m_mainBarCount, bars.m_mainBarDiameter);
  cells[FOOTING_CELL_PERPENDICULAR] =
      FootingSheetBarText(bars.m_perpendicularBarCount, bars.m_perpendicularBarDiameter);
  // The soil check has to run before the status test below: it sets or clears STATUS_SOIL_STRESS,
  // and a test made earlier would judge the footing by the bit of a previous run. The smallest
  // stress is asked for but not shown in the row.
  double smallest = 0, largest = 0;
  CheckFootingSoilStress(*footing, &smallest, &largest);
  cells[FOOTING_CELL_STRESS] = FootingSheetNumber("%9.3f", largest);
  // The footing itself fails (punching, shear or the soil's stress): no bars mend that, so none are shown.
  if (footing->HasStatus(STATUS_FOOTING_PUNCHING | STATUS_FOOTING_SHEAR | STATUS_SOIL_STRESS))
    cells[FOOTING_CELL_MAIN] = cells[FOOTING_CELL_PERPENDICULAR] = "! ! ! ! ! ! !";
  return row;
}

// Pages

CFootingListPage::CFootingListPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_FOOTING_SHEET_LIST, sheet) {}

BOOL CFootingListPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_FOOTING_SHEET_LIST, this);
  // The columns must be added in the order of FootingSheetCell, because FillRow writes each text
  // at its enum value as the column index. A column inserted here without its enum entry would
  // shift the texts after it under wrong titles.
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_NAME, 0.14, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  const struct {
    const char* title;
    double share;
  } titles[] = {{"XL", 0.1}, {"YL", 0.1}, {"Asal Eksen", 0.14}, {"Dik Eksen", 0.14}, {"HKol", 0.1}, {"HKen", 0.1}};
  for (const auto& t : titles) m_grid.AddColumn(t.title, t.share, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  // The columns before this one have shares adding up to 0.82; the last is added without a share
  // of its own.
  m_grid.AddLastColumn("Max.Z.Ger.", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  m_grid.UseStateColours();
  return TRUE;
}

CFootingSteelPage::CFootingSteelPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_FOOTING_SHEET_STEEL, sheet) {}

CFootingStressPage::CFootingStressPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_FOOTING_SHEET_STRESS, sheet) {}

BOOL CFootingStressPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  // The buttons below are only marked. CheckRadioButton sends no click, so nothing reaches
  // OnCommand here and the view keeps its own starting combination and direction until the user
  // presses a button.
  m_view.Attach(this, IDC_FOOTING_SHEET_VIEW);
  ::CheckRadioButton(m_hWnd, IDC_FOOTING_SHEET_G_Q, IDC_FOOTING_SHEET_09G_MINUS_E, IDC_FOOTING_SHEET_G_Q);
  ::CheckRadioButton(m_hWnd, IDC_FOOTING_SHEET_E1, IDC_FOOTING_SHEET_E4, IDC_FOOTING_SHEET_E1);
  return TRUE;
}

BOOL CFootingStressPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    // The position of the button in the array, not its id, is what the view receives: the third
    // combination button passes 2. Reordering the array therefore changes which combination is
    // drawn.
    for (int i = 0; i < static_cast<int>(std::size(kFootingSheetCombinations)); ++i)
      if (id == kFootingSheetCombinations[i]) {
        m_view.SetCombination(i);
        return TRUE;
      }
    for (int i = 0; i < static_cast<int>(std::size(kFootingSheetDirections)); ++i)
      if (id == kFootingSheetDirections[i]) {
        m_view.SetDirection(i);
        return TRUE;
      }
  }
  // Clicks on other controls and notifications other than a click go on to the base page.
  return CDesignSheetPage::OnCommand(wParam, lParam);
}

CFootingShearPage::CFootingShearPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_FOOTING_SHEET_SHEAR, sheet) {}

// The sheet

IMPLEMENT_DYNAMIC(CSingleFootingRebarSheet, CMemberDesignSheet)

CSingleFootingRebarSheet::CSingleFootingRebarSheet(CDrawingWnd* window)
    : CMemberDesignSheet(IDS_FOOTING_SHEET, &g_footingSheetPage, window),
      m_list(this),
      m_steel(this),
      m_stress(this),
      m_shear(this) {
  // The pages are members of the sheet and live as long as it does. The order of these calls is
  // the order of the pages, so changing it also changes which page a remembered index opens.
  AddPage(&m_list);
  AddPage(&m_steel);
  AddPage(&m_stress);
  AddPage(&m_shear);
}

CSingleFootingRebarSheet::~CSingleFootingRebarSheet() = default;

BOOL CSingleFootingRebarSheet::OnInitDialog() {
  // The base class sets up the sheet first; the buttons and the rows need its windows.
  const BOOL result = CMemberDesignSheet::OnInitDialog();
  // Only the sheet's own plan is listed, and nothing is filtered: no all-storeys box, no "Filtre".
  AddSheetButtons(0, 0, ID_FOOTING_PARAMETERS, false);
  BuildList();
  return result;
}

void CSingleFootingRebarSheet::BuildList() {
  m_members = ListFootingSheetMembers(m_window, &m_filter, &m_onlySelected);
  // The current footing belonged to the previous list and may not be in the new one, so it is
  // dropped before the rows are filled; RefreshDetails finds it again from the selected row.
  m_current = nullptr;
  FillList(m_members, [this](int row, CSingleFooting* footing) { FillRow(row, footing); });
}

void CSingleFootingRebarSheet::FillRow(int row, CSingleFooting* footing) {
  CGridCtrl& grid = ListGrid();
  // A row outside the grid or a missing footing is ignored, so a callback with an outdated row
  // number writes nothing.
  if (row < 0 || row >= grid.GetRowCount() || !footing) return;
  grid.ClearRow(row);
  // Building the texts runs the soil check, so filling a row can change the footing's status bit
  // and is more than a display step.
  const FootingSheetRow texts = MakeFootingSheetRow(footing);
  for (int cell = 0; cell < FOOTING_CELL_COUNT; ++cell) grid.SetCellText(row, cell, texts.cells[cell].c_str());
}

// The details

void CSingleFootingRebarSheet::RefreshDetails() {
  // While the rows are still being filled the selection does not yet stand for a member, so
  // requests to refresh are ignored.
  if (!m_listFilled) return;
  // The current member is taken from the grid's selection each time, which is why the actions call
  // this method before they use m_current.
  CSingleFooting* footing = m_current = SelectedMember(m_members);
  if (!footing) {
    m_stress.m_view.Show(nullptr);
    return;
  }
  const CStory* story = design::StoreyOfWindow(footing->GetWindow());
  ShowMemberCaption(story ? story->m_name : "", footing->m_entityId);

  // Moments and steel of both directions: computed, required by the minimum rule, provided per metre.
  const CFootingRebarRecord& bars = footing->m_rebars;
  // The minimum rule changes its argument in place. It works on copies here, so the record keeps
  // the computed steel and both values can be shown side by side.
  double mainRequired = bars.m_mainSteel, perpendicularRequired = bars.m_perpendicularSteel;
  ApplyFootingMinSteel(*footing, mainRequired);
  ApplyFootingMinSteel(*footing, perpendicularRequired);
  // Each direction uses five consecutive control ids from its steel field: computed, required and
  // provided steel, then the combination and the side. The ids in the resources must stay
  // consecutive. The main bars are spread over m_width and the perpendicular ones over m_height,
  // as in their selection.
  const struct {
    int id;
    double value;
  } steel[] = {
      {IDC_FOOTING_SHEET_MAIN_MOMENT, bars.m_mainMoment},
      {IDC_FOOTING_SHEET_PERPENDICULAR_MOMENT, bars.m_perpendicularMoment},
      {IDC_FOOTING_SHEET_MAIN_STEEL, bars.m_mainSteel},
      {IDC_FOOTING_SHEET_MAIN_STEEL + 1, mainRequired},
      {IDC_FOOTING_SHEET_MAIN_STEEL + 2,
       FootingSteelPerMetre(bars.m_mainBarCount, bars.m_mainBarDiameter, footing->m_width)},
      {IDC_FOOTING_SHEET_PERPENDICULAR_STEEL, bars.m_perpendicularSteel},
      {IDC_FOOTING_SHEET_PERPENDICULAR_STEEL + 1, perpendicularRequired},
      {IDC_FOOTING_SHEET_PERPENDICULAR_STEEL + 2,
       FootingSteelPerMetre(bars.m_perpendicularBarCount, bars.m_perpendicularBarDiameter, footing->m_height)},
  };
  for (const auto& s : steel) FootingSheetSetText(&m_steel, s.id, FootingSheetNumber("%9.3f", s.value));
  // A combination the string table does not hold (none designed yet) is named by nobody.
  for (const auto& [field, combination] :
       {std::pair{IDC_FOOTING_SHEET_MAIN_STEEL, bars.m_mainCombination},
        std::pair{IDC_FOOTING_SHEET_PERPENDICULAR_STEEL, bars.m_perpendicularCombination}}) {
    // Combinations count from 1. For 0 or a number past the last, the combination field is
    // emptied, or the text of the footing shown before would remain.
    if (combination >= 1 && combination <= LOAD_COMBINATION_COUNT)
      FormatLoadLine(&m_steel, field, combination, 0, false);
    else
      FootingSheetSetText(&m_steel, field + 3, "");
  }
  // A main side of 0 reads as left and any other value as right; for the perpendicular direction 3
  // reads as top and any other value as bottom.
  char side[SHORT_STRING_SIZE] = {};
  CopyResString(side, sizeof side, bars.m_mainSide != 0 ? IDS_SHEAR_END_RIGHT : IDS_SHEAR_END_LEFT);
  FootingSheetSetText(&m_steel, IDC_FOOTING_SHEET_MAIN_STEEL + 4, side);
  CopyResString(side, sizeof side, bars.m_perpendicularSide == kFootingSheetTopSide ? IDS_RPT_TOP : IDS_RPT_BOTTOM);
  FootingSheetSetText(&m_steel, IDC_FOOTING_SHEET_PERPENDICULAR_STEEL + 4, side);

  // These getters take no footing, so the grades and design strengths do not depend on which
  // member is current.
  const struct {
    int id;
    double value;
  } materials[] = {{IDC_FOOTING_SHEET_FCK, GetSingleFootingFck()},
                   {IDC_FOOTING_SHEET_FCD, GetSingleFootingFcd()},
                   {IDC_FOOTING_SHEET_FCTD, GetSingleFootingFctd()},
                   {IDC_FOOTING_SHEET_FYK, GetSingleFootingSteelFyk()},
                   {IDC_FOOTING_SHEET_FYD, GetSingleFootingSteelFyd()}};
  for (const auto& m : materials) FootingSheetSetText(&m_steel, m.id, FootingSheetNumber("%9.3f", m.value));

  // The soil stresses.
  m_stress.m_view.Show(footing);
  // The stresses are not kept in the footing by the row, so they are worked out again here, which
  // also renews the soil stress bit.
  double smallest = 0, largest = 0;
  CheckFootingSoilStress(*footing, &smallest, &largest);
  FootingSheetSetText(&m_stress, IDC_FOOTING_SHEET_MIN_STRESS, FootingSheetNumber("%9.3f", smallest));
  FootingSheetSetText(&m_stress, IDC_FOOTING_SHEET_MAX_STRESS, FootingSheetNumber("%9.3f", largest));

  // Shear and punching.
  CPunchingRecord punching;
  CheckFootingPunching(*footing, &punching);
  CFootingShearRecord shear;
  CheckFootingShear(*footing, &shear);
  // The punching force and stress are shown as magnitudes; the other values keep the sign the
  // checks gave them.
  const struct {
    int id;
    double value;
  } checks[] = {{IDC_FOOTING_SHEET_VPR, punching.capacity},
                {IDC_FOOTING_SHEET_VP, std::fabs(punching.force)},
                {IDC_FOOTING_SHEET_TP, std::fabs(punching.stress)},
                {IDC_FOOTING_SHEET_UP, punching.perimeter},
                {IDC_FOOTING_SHEET_N, punching.columnLoad},
                {IDC_FOOTING_SHEET_SOIL, punching.soilStress},
                {IDC_FOOTING_SHEET_VDX, shear.demandX},
                {IDC_FOOTING_SHEET_VDY, shear.demandY},
                {IDC_FOOTING_SHEET_VCRX, shear.capacityX},
                {IDC_FOOTING_SHEET_VCRY, shear.capacityY}};
  for (const auto& c : checks) FootingSheetSetText(&m_shear, c.id, FootingSheetNumber("%9.3f", c.value));
}

// Cell actions

void CSingleFootingRebarSheet::OnCellAction() {
  // This makes the footing of the selected row current, so the edits below cannot reach the one
  // shown before.
  RefreshDetails();
  CSingleFooting* footing = m_current;
  if (!footing) return;
  CGridCtrl& grid = ListGrid();
  // Row and column are read before a dialog opens, so the row written again at the end is the one
  // the action started on.
  const int row = grid.GetSelectedRow();
  const int cell = grid.GetCurrentColumn();
  switch (cell) {
    case FOOTING_CELL_NAME:
      Collapse(footing);
      break;
    case FOOTING_CELL_XL:
    case FOOTING_CELL_YL:
    case FOOTING_CELL_COLUMN_HEIGHT:
    case FOOTING_CELL_EDGE_HEIGHT:
      EditSize(footing, cell);
      break;
    case FOOTING_CELL_MAIN:
    case FOOTING_CELL_PERPENDICULAR:
      EditBars(footing, cell);
      break;
    // The stress column is a result and has nothing to edit.
    default:
      break;
  }
  // The row is shown again after every action, even a cancelled one, because the edits write to
  // the footing and not to the grid.
  ShowRowAgain(m_members, row, footing, [this](int at, CSingleFooting* shown) { FillRow(at, shown); });
}

void CSingleFootingRebarSheet::EditSize(CSingleFooting* footing, int cell) {
  // A pointer to the chosen field lets one path edit all four sizes. The last branch takes any
  // remaining cell as the edge height, so callers may pass only the four size cells.
  double* value = cell == FOOTING_CELL_XL              ? &footing->m_width
                  : cell == FOOTING_CELL_YL            ? &footing->m_height
                  : cell == FOOTING_CELL_COLUMN_HEIGHT ? &footing->m_heightByColumn
                                                       : &footing->m_heightBySide;
  const char* label = cell == FOOTING_CELL_XL              ? "XL"
                      : cell == FOOTING_CELL_YL            ? "YL"
                      : cell == FOOTING_CELL_COLUMN_HEIGHT ? "HKol"
                                                           : "HKen";
  double size = 0;
  // No size, or less, is none: the old one stays.
  if (!AskNewSize(m_hWnd, label, *value, size)) return;
  // The old value must be saved before the assignment below overwrites it; saved afterwards, the
  // restore list would hold the new size.
  SaveDoubleValue(&m_restoreList, value);
  *value = size;
  // The plan is drawn again only after the new size is in the footing. No design is started here;
  // that is left to OnDesign.
  RegenerateMemberPlan(footing);
}

void CSingleFootingRebarSheet::EditBars(CSingleFooting* footing, int cell) {
  CFootingRebarRecord& bars = footing->m_rebars;
  const bool main = cell == FOOTING_CELL_MAIN;
  // The dialog gets the addresses of the record's own count and diameter, so nothing is copied
  // back here, and it shares the restore list that EditSize uses.
  CIntParamDlg dialog(this, main ? &bars.m_mainBarCount : &bars.m_perpendicularBarCount,
                      main ? &bars.m_mainBarDiameter : &bars.m_perpendicularBarDiameter, nullptr, nullptr,
                      IDD_REBAR_EDIT_TWO, &m_restoreList);
  DoModalRefocus(dialog);
}

// "Betonarme" and "Ayarlar"

void CSingleFootingRebarSheet::OnDesign() {
  RefreshDetails();
  if (!m_current) return;
  {
    // The inner block ends the parent scope and the wait cursor before the list is rebuilt.
    SheetDialogParentScope parentScope(this);
    CWaitCursor wait;
    AnalyseAndDesignSingleFooting(*m_current);
  }
  // The design changes the bars and status bits that the rows show, so the list is built again.
  RebuildKeepingScroll();
}

void CSingleFootingRebarSheet::OnSettings() {
  // The parameters belong to no single footing, so no current member is needed. The dialog's
  // result is not used, and nothing is designed again until OnDesign runs.
  CFootingParamDlg dialog(AfxGetMainWnd());
  dialog.DoModal();
}
