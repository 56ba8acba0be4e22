// "Sürekli Temel Donatıları": the strip-foundation design sheet.
#include "design/StripFoundationRebarSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "analysis/AnalysisDrivers.h"
#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/CurrentSettings.h"
#include "design/DesignParamsDlgs.h"
#include "design/FilterValues.h"
#include "design/Materials.h"
#include "design/QuakeCheckWalk.h"
#include "design/RebarFilterDlg.h"
#include "design/Rules.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberGeometry.h"
#include "structure/MemberNames.h"
#include "structure/NumericHelpers.h"
#include "structure/StripFoundation.h"
#include "ui/BaseDialog.h"
#include "ui/IntParamDlg.h"
#include "ui/SavedValues.h"

// The sheet

namespace {

// The page shown first when the sheet opens again.
int g_stripSheetPage = 0;

using R = CRebarRecord;

// The eight pieces of the soil-stress warning, spread over the cells from "Sol Üst" to "Etriye".
constexpr const char* kSoilWarning[8] = {"ZE", "MİN", "EM", "Nİ", "YET", "O", "LUM", "SUZ"};

// Every number on the sheet made with this format passes the finite check, so a NaN or infinity
// prints as zero. "%9.3f" pads to nine characters: 12.5 becomes three blanks and "12.500". The
// format must take exactly one double.
std::string StripSheetNumber(const char* format, double value) {
  char text[128];
  SnprintfC(text, sizeof text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

std::string StripSheetTrimmed(const char* format, double value) {
  char text[128];
  FormatDoubleTrimmed(text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

// A group without bars leaves its cell blank instead of showing "0 ø 0"; either number being zero
// is enough. Four bars of 16 read "4 ø 16".
std::string StripSheetBarText(int32_t count, int32_t diameter) {
  if (count == 0 || diameter == 0) return {};
  char text[64];
  SnprintfC(text, sizeof text, "%d ø %d", count, diameter);
  return text;
}

// Zeros are printed here, so 0 and 0 give "ø0/0". A caller that wants a blank cell has to test the
// numbers first, as the flange cell does and the stirrup cell does not.
std::string StripSheetPairText(int32_t diameter, int32_t spacing) {
  char text[64];
  SnprintfC(text, sizeof text, "ø%d/%d", diameter, spacing);
  return text;
}

// The buffer starts zeroed, so an id that copies nothing gives an empty string.
std::string StripSheetString(UINT id) {
  char text[SHORT_STRING_SIZE] = {};
  CopyResString(text, sizeof text, id);
  return text;
}

// A size in cm to the nearest whole number, halves away from zero.
std::string StripSheetCentimetres(double metres) {
  // The finite check comes before the rounding because llround has no defined result for NaN or
  // infinity. 0.125 m is 12.5 cm and prints as "13".
  const double cm = std::isfinite(metres) ? metres * 100 : 0.0;
  char text[32];
  SnprintfC(text, sizeof text, "%lld", static_cast<long long>(std::llround(cm)));
  return text;
}

// A page that is null or has no window is skipped, so the Show methods can write to their pages
// without asking first. The text is narrow, hence the A form of the call.
void StripSheetSetText(CWnd* page, int id, const std::string& text) {
  if (page && page->m_hWnd) ::SetDlgItemTextA(page->m_hWnd, id, text.c_str());
}

// The pointer belongs to the storey object and is only borrowed. A null member or a window without
// a storey gives an empty name, never null.
const char* StripSheetStoreyName(const CDrawObject* member) {
  const CStory* story = member ? design::StoreyOfWindow(member->GetWindow()) : nullptr;
  return story ? story->m_name : "";
}

// Both the kind code and the real class must agree. StripSheetCollect relies on this for its
// static_cast.
bool IsSheetStrip(const CDrawObject* object) {
  return object && object->GetKind() == KIND_STRIP_FOUNDATION && dynamic_cast<const CStripFoundation*>(object);
}

// With onlySelected set, an unselected strip is refused before the filter is asked.
bool StripSheetTakes(CStripFoundation* strip, const CLinkedList* filter, bool onlySelected) {
  if (onlySelected && !strip->HasStatus(OBJECT_SELECTED)) return false;
  return MatchStripFoundationFilter(strip, filter);
}

// The foundation lines of one plan: each line from a chain no foundation carries on before, then every chain
// carrying it on beyond its end, as long as each is a chain's first span.
void StripSheetCollect(CDrawingWndModel* window, const CLinkedList* filter, bool onlySelected,
                       std::vector<CStripFoundation*>& members) {
  if (!window) return;
  // The starts are gathered first and walked afterwards. A chain that has a foundation before it
  // is no start of its own: it is reached by the walk from the chain that runs into it, which
  // keeps the spans of one line next to each other.
  std::vector<CStripFoundation*> starts;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (!IsSheetStrip(object)) return;
    auto* strip = static_cast<CStripFoundation*>(object);
    if (IsFirstFoundationSpan(strip) && !GetFoundationBeyondChainEnd(0, strip)) starts.push_back(strip);
  });
  // Shared by the walks of all starts. It ends a walk that comes back on itself, and two starts
  // that run into the same chain list that chain once.
  std::unordered_set<const CStripFoundation*> walked;
  for (CStripFoundation* start : starts)
    for (CStripFoundation* strip = start;
         strip && IsSheetStrip(strip) && IsFirstFoundationSpan(strip) && !walked.count(strip);
         strip = GetFoundationBeyondChainEnd(1, strip)) {
      // Marked before the filter is asked, so a strip counts as walked whether or not it is
      // listed.
      walked.insert(strip);
      // A strip that fails the test is left out of the list, but the walk still goes on beyond it.
      if (StripSheetTakes(strip, filter, onlySelected)) members.push_back(strip);
    }
}

// The six steel positions of page 210: their first field, their place and face on the run, and their envelope slot.
struct StripSheetSteelPlace {
  // First of four consecutive control ids: provided steel, the envelope's steel, their difference,
  // and the load line at field + 3. The dialog's ids have to keep this spacing.
  int field;
  int32_t place, face;
  // Index into the strip's m_envelope.m_slots.
  size_t slot;
};
// The rows go start, span, end, but the slots go start, end, span: 0, 1, 2 for the top face and 3,
// 4, 5 for the bottom. A bottom slot is therefore the top slot of the same place plus 3, and the
// span has 2 and 5, not 1 and 4.
constexpr StripSheetSteelPlace kStripSheetSteelPlaces[] = {
    {IDC_STRIP_SHEET_START_TOP, MEMBER_PLACE_START, MEMBER_FACE_TOP, 0},
    {IDC_STRIP_SHEET_START_BOTTOM, MEMBER_PLACE_START, MEMBER_FACE_TOP + 1, 3},
    {IDC_STRIP_SHEET_SPAN_TOP, MEMBER_PLACE_SPAN, MEMBER_FACE_TOP, 2},
    {IDC_STRIP_SHEET_SPAN_BOTTOM, MEMBER_PLACE_SPAN, MEMBER_FACE_TOP + 1, 5},
    {IDC_STRIP_SHEET_END_TOP, MEMBER_PLACE_END, MEMBER_FACE_TOP, 1},
    {IDC_STRIP_SHEET_END_BOTTOM, MEMBER_PLACE_END, MEMBER_FACE_TOP + 1, 4},
};

// The five doubles of the flange design in the rebar record.
constexpr size_t kStripSheetFlangeMoment = 0, kStripSheetFlangeCombination = 1, kStripSheetFlangeSide = 2,
                 kStripSheetFlangeSteel = 3, kStripSheetFlangeRequired = 4;
// The side code of the top flange.
constexpr double kStripSheetFlangeTopSide = 3;

// The bar groups of the list, with their count and diameter in the rebar record.
struct StripSheetGroup {
  int cell;
  // Positions in the record's m_values array, not the count and diameter themselves.
  int32_t count, diameter;
};
// Read in both directions: MakeStripSheetRow goes through it to fill the cells, and EditBars
// searches it by cell to find which two values to edit. A new group also needs its case in
// OnCellAction before a click can reach the editor.
constexpr StripSheetGroup kStripSheetGroups[] = {
    {STRIP_CELL_LEFT_TOP, R::LEFT_TOP_COUNT, R::LEFT_TOP_DIAMETER},
    {STRIP_CELL_LEFT_BOTTOM, R::LEFT_BOTTOM_COUNT, R::LEFT_BOTTOM_DIAMETER},
    {STRIP_CELL_THROUGH, R::THROUGH_COUNT, R::THROUGH_DIAMETER},
    {STRIP_CELL_STRAIGHT, R::STRAIGHT_COUNT, R::STRAIGHT_DIAMETER},
    {STRIP_CELL_BENT, R::BENT_COUNT, R::BENT_DIAMETER},
    {STRIP_CELL_RIGHT_TOP, R::RIGHT_TOP_COUNT, R::RIGHT_TOP_DIAMETER},
    {STRIP_CELL_RIGHT_BOTTOM, R::RIGHT_BOTTOM_COUNT, R::RIGHT_BOTTOM_DIAMETER}};

}  // namespace

// Spacing is in centimetres, so 100 / spacing is the number of bars in a metre: a spacing of 20
// gives five times the area of one bar. A zero or negative spacing means no bars and avoids the
// division.
double StripFlangeSteelPerMetre(int32_t diameter, int32_t spacing) {
  if (spacing <= 0) return 0;
  return BarArea(diameter) * 100.0 / spacing;
}

// Pages

CStripListPage::CStripListPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_STRIP_SHEET_LIST, sheet) {}

BOOL CStripListPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  // The base class runs first because the list control must exist before the grid can take it
  // over. Columns are then added in the order of the STRIP_CELL_ indices, since FillRow uses those
  // indices as column numbers; a column moved here must move there too.
  m_grid.SubclassDlgItem(IDC_STRIP_SHEET_LIST, this);
  // The DS mark is the user's: a click ticks it or clears it.
  m_grid.AddColumn("DS", 0.04, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_MARK);
  m_grid.m_markedImage[STRIP_CELL_DS] = CGridCtrl::IMAGE_TICK;
  m_grid.m_unmarkedImage[STRIP_CELL_DS] = CGridCtrl::IMAGE_EMPTY;
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_NAME, 0.085, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  const struct {
    const char* title;
    double share;
  } titles[] = {{"BALT", 0.06},     {"B", 0.04},       {"BUST", 0.06}, {"H", 0.04},      {"Sol Üst", 0.065},
                {"Sol Alt", 0.065}, {"Montaj", 0.065}, {"Düz", 0.065}, {"Pilye", 0.065}, {"Sağ Üst", 0.07},
                {"Sağ Alt", 0.065}, {"Etriye", 0.065}, {"Amp.", 0.065}};
  // With the two columns before them, these shares add up to 0.04 + 0.085 + 0.79 = 0.915. The last
  // column is added without a share, so a wider title here is paid for by that one.
  for (const auto& t : titles) m_grid.AddColumn(t.title, t.share, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("MaxZGer", 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  m_grid.UseStateColours();
  return TRUE;
}

CStripSteelPage::CStripSteelPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_STRIP_SHEET_STEEL, sheet) {}

BOOL CStripSteelPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_STRIP_SHEET_FORCES, this);
  m_grid.AddColumn("YÜK", 0.1, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  // Column 0 is the load case, so result component k lands in column k + 1. ShowForces writes by
  // that rule and needs the titles in this order.
  for (const char* title : {"tz1", "my1", "mb1", "tz2", "my2"})
    m_grid.AddColumn(title, 0.15, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("mb2", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  return TRUE;
}

CStripFlangePage::CStripFlangePage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_STRIP_SHEET_FLANGE, sheet) {}

CStripSoilPage::CStripSoilPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_STRIP_SHEET_SOIL, sheet) {}

BOOL CStripSoilPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  // The two radio calls below only mark the first button of each group. They send no click, so
  // OnCommand does not run for them and the diagram is not told.
  m_diagram.Attach(this, IDC_STRIP_SHEET_DIAGRAM);
  ::CheckRadioButton(m_hWnd, IDC_STRIP_SHEET_G_Q, IDC_STRIP_SHEET_09G_MINUS_E, IDC_STRIP_SHEET_G_Q);
  ::CheckRadioButton(m_hWnd, IDC_STRIP_SHEET_E1, IDC_STRIP_SHEET_E4, IDC_STRIP_SHEET_E1);
  return TRUE;
}

// Clicks on the two radio groups are handled here and go no further; every other command is passed
// on to the base page.
BOOL CStripSoilPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    // The radio ids run ten apart in the order of the combinations and of the directions.
    if (id >= IDC_STRIP_SHEET_G_Q && id <= IDC_STRIP_SHEET_09G_MINUS_E && (id - IDC_STRIP_SHEET_G_Q) % 10 == 0) {
      // An id 20 above the first button gives combination 2. The remainder test above refuses ids
      // that lie between two buttons, which the division alone would round down to a neighbour.
      m_diagram.SetCombination((id - IDC_STRIP_SHEET_G_Q) / 10);
      return TRUE;
    }
    if (id >= IDC_STRIP_SHEET_E1 && id <= IDC_STRIP_SHEET_E4 && (id - IDC_STRIP_SHEET_E1) % 10 == 0) {
      // Same arithmetic as for the combinations, so the first direction button gives 0.
      m_diagram.SetDirection((id - IDC_STRIP_SHEET_E1) / 10);
      return TRUE;
    }
  }
  return CDesignSheetPage::OnCommand(wParam, lParam);
}

CStripShearPage::CStripShearPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_STRIP_SHEET_SHEAR, sheet) {}

// The list

std::vector<CStripFoundation*> ListStripSheetMembers(CDrawingWnd* own, const CLinkedList* filter, bool* onlySelected) {
  std::vector<CStripFoundation*> members;
  // CollectSheetMembers settles whether only selected strips are taken and hands that to the
  // callback; its result is what the caller gets back through the optional onlySelected pointer.
  const bool selected = CollectSheetMembers(
      own, true,
      [filter](CDrawingWnd* window, bool selectedOnly, std::vector<CStripFoundation*>& found) {
        StripSheetCollect(window, filter, selectedOnly, found);
      },
      members);
  if (onlySelected) *onlySelected = selected;
  // The sort works in place on the raw array, so it is skipped when there is nothing to point at.
  if (!members.empty()) SortFoundationLines(members.data(), static_cast<int32_t>(members.size()));
  return members;
}

// Only builds texts and touches no grid. Later steps overwrite cells written by earlier ones, so
// the order of the steps decides which message wins. A null strip gives a default row.
StripSheetRow MakeStripSheetRow(CStripFoundation* strip) {
  StripSheetRow row;
  if (!strip) return row;
  std::string* cells = row.cells;
  row.fixed = strip->HasStatus(DESIGN_BARS_FIXED);

  const bool before = GetFoundationBeyondChainEnd(0, strip) != nullptr;
  const bool after = GetFoundationBeyondChainEnd(1, strip) != nullptr;
  // Arrows tell that the line goes on past the chain: a strip "T1" with neighbours on both sides
  // reads "->T1->", with one only before it "->T1", and alone "T1".
  const char* format = before && after ? "->%s->" : before ? "->%s" : after ? "%s->" : "%s";
  char name[128];
  SnprintfC(name, sizeof name, format, strip->m_entityId);
  // The under-reinforced warning takes the place of the name, arrows included.
  cells[STRIP_CELL_NAME] = strip->IsUnderReinforced() ? "AS(-) !" : name;
  cells[STRIP_CELL_BOTTOM_FLANGE] = StripSheetTrimmed("%9.3f", strip->m_underThickness * 100);
  cells[STRIP_CELL_B] = StripSheetCentimetres(strip->m_thickness);
  cells[STRIP_CELL_TOP_FLANGE] = StripSheetTrimmed("%9.3f", strip->m_upperThickness * 100);
  cells[STRIP_CELL_H] = StripSheetCentimetres(strip->m_height);

  const auto& v = strip->m_rebars.m_bars.m_values;
  // Groups without bars come out blank through StripSheetBarText.
  for (const StripSheetGroup& g : kStripSheetGroups)
    cells[g.cell] = StripSheetBarText(v[static_cast<size_t>(g.count)], v[static_cast<size_t>(g.diameter)]);
  // A cantilever's span bars are its support's: they are drawn with the support, not listed here.
  const bool left = IsFoundationLeftCantilever(strip), right = !left && IsFoundationRightCantilever(strip);
  // Has to follow the loop above, whose texts it replaces in three cells. The right end is tested
  // only when the left is not a cantilever, so the two labels cannot compete.
  if (left || right) {
    const std::string text = StripSheetString(left ? IDS_BEAM_SHEET_LEFT_CANTILEVER : IDS_BEAM_SHEET_RIGHT_CANTILEVER);
    for (int cell : {STRIP_CELL_THROUGH, STRIP_CELL_BENT, STRIP_CELL_STRAIGHT}) cells[cell] = text;
  }
  cells[STRIP_CELL_STIRRUP] = StripSheetPairText(v[R::STIRRUP_DIAMETER], v[R::STIRRUP_SPACING]);
  const CStripRebarRecord& record = strip->m_rebars;
  // Both numbers must be set; otherwise the cell stays blank rather than showing "ø0/0".
  if (record.m_flangeDiameter != 0 && record.m_flangeSpacing != 0)
    cells[STRIP_CELL_FLANGE] = StripSheetPairText(record.m_flangeDiameter, record.m_flangeSpacing);

  // Either status is enough. This comes after the stirrup text because it replaces it.
  if (strip->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM | DESIGN_SECTION_INSUFFICIENT)) cells[STRIP_CELL_STIRRUP] = "K.Y !";

  double smallest = 0, largest = 0, largestMean = 0;
  CheckStripFoundationSoilStress(*strip, &smallest, &largest, &largestMean);
  // Runs last over the bar cells, so the warning also covers cantilever labels and "K.Y !". It
  // needs the eight cells from STRIP_CELL_LEFT_TOP on to be consecutive, one for each piece.
  if (strip->HasStatus(STATUS_SOIL_STRESS))
    for (int i = 0; i < 8; ++i) cells[STRIP_CELL_LEFT_TOP + i] = kSoilWarning[i];
  // A strip with child slabs gets no figure in the soil column. For the others the project setting
  // picks between the largest mean stress and the largest stress.
  if (CountChildSlabs(strip) == 0) {
    const bool mean = design::Settings().m_project.m_averageSoilStress != 0;
    cells[STRIP_CELL_SOIL] = StripSheetNumber("%9.3f", mean ? largestMean : largest);
  }
  return row;
}

// The sheet

IMPLEMENT_DYNAMIC(CStripFoundationRebarSheet, CMemberDesignSheet)

CStripFoundationRebarSheet::CStripFoundationRebarSheet(CDrawingWnd* window)
    : CMemberDesignSheet(IDS_STRIP_SHEET, &g_stripSheetPage, window),
      m_list(this),
      m_steel(this),
      m_flange(this),
      m_soil(this),
      m_shear(this) {
  // The pages are members of the sheet, which is handed only their addresses, so they live exactly
  // as long as it does.
  AddPage(&m_list);
  AddPage(&m_steel);
  AddPage(&m_flange);
  AddPage(&m_soil);
  AddPage(&m_shear);
}

CStripFoundationRebarSheet::~CStripFoundationRebarSheet() = default;

int32_t CStripFoundationRebarSheet::FilterMode() const { return FILTER_MODE_STRIP_FOUNDATION; }

BOOL CStripFoundationRebarSheet::OnInitDialog() {
  // The base call comes first: the load-case rows below go into the steel page's grid, which must
  // already exist.
  const BOOL result = CMemberDesignSheet::OnInitDialog();
  // Only the sheet's own plan is listed: no all-storeys box.
  AddSheetButtons(0, 0, ID_STRUCT_STRIP_PARAMETERS);
  CGridCtrl& forces = m_steel.m_grid;
  for (int32_t loadCase = 0; loadCase < LOAD_CASE_COUNT; ++loadCase) {
    char name[8] = {};
    LoadCaseName(loadCase, name);
    // AppendRow answers with one more than the index of the new row, hence the 1 taken off.
    const int row = forces.AppendRow() - 1;
    forces.SetCellText(row, 0, name);
  }
  // The list is filled after the load-case rows, so that details shown for a strip find rows to
  // write into.
  BuildList();
  forces.SelectCell(0, 0);
  return result;
}

void CStripFoundationRebarSheet::BuildList() {
  m_members = ListStripSheetMembers(m_window, &m_filter, &m_onlySelected);
  // Dropped along with the old list, so that no strip of the former list is taken for the current
  // one. FillList then calls FillRow with each strip's place, which keeps row i and m_members[i]
  // the same strip.
  m_current = nullptr;
  FillList(m_members, [this](int row, CStripFoundation* strip) { FillRow(row, strip); });
}

void CStripFoundationRebarSheet::FillRow(int row, CStripFoundation* strip) {
  // Held to the end of the method, so that it covers the SetCellMark call as well as the texts.
  RowWriting writing(*this);
  CGridCtrl& grid = ListGrid();
  // Checked before ClearRow, so a bad row or a null strip leaves the grid as it was.
  if (row < 0 || row >= grid.GetRowCount() || !strip) return;
  grid.ClearRow(row);
  const StripSheetRow texts = MakeStripSheetRow(strip);
  grid.SetCellMark(row, STRIP_CELL_DS, texts.fixed ? 1 : 0);
  // Starts at the name because the DS column before it holds a mark, not text.
  for (int cell = STRIP_CELL_NAME; cell < STRIP_CELL_COUNT; ++cell)
    grid.SetCellText(row, cell, texts.cells[cell].c_str());
}

// The details

void CStripFoundationRebarSheet::RefreshDetails() {
  // Selection changes that arrive while the list is still being filled are ignored.
  if (!m_listFilled) return;
  // Without a selected strip m_current becomes null and the method stops, leaving the pages with
  // the texts they had.
  CStripFoundation* strip = m_current = SelectedMember(m_members);
  if (!strip) return;
  ShowMemberCaption(StripSheetStoreyName(strip), strip->m_entityId);

  ShowForces(strip);
  ShowSteel(strip);
  ShowFlange(strip);
  ShowSoil(strip);
  ShowShear(strip);
}

void CStripFoundationRebarSheet::ShowForces(const CStripFoundation* strip) {
  // The first three components at the run's start, the last three at the far end of its last span.
  const CStripFoundation* last = GetFoundationChainEnd(1, strip);
  // With no other end to the chain, both ends are read from the strip itself.
  if (!last) last = strip;
  CGridCtrl& forces = m_steel.m_grid;
  // Bounded by the rows that exist as well as by the load cases, so no row is written that
  // OnInitDialog did not add.
  for (int32_t loadCase = 0; loadCase < LOAD_CASE_COUNT && loadCase < forces.GetRowCount(); ++loadCase)
    for (int32_t component = 0; component < 6; ++component) {
      // Components 0 to 2 fill tz1, my1 and mb1 from the first span; 3 to 5 fill tz2, my2 and mb2
      // from the last.
      const CStripFoundation* span = component < 3 ? strip : last;
      forces.SetCellText(loadCase, 1 + component,
                         StripSheetTrimmed("%7.2f", span->GetResult(component, loadCase)).c_str());
    }
}

void CStripFoundationRebarSheet::ShowSteel(CStripFoundation* strip) {
  for (const StripSheetSteelPlace& p : kStripSheetSteelPlaces) {
    const CDesignEntry& slot = strip->m_envelope.m_slots[p.slot];
    const double provided = CalcStripProvidedSteel(strip, p.place, p.face);
    StripSheetSetText(&m_steel, p.field, StripSheetNumber("%9.3f", provided));
    StripSheetSetText(&m_steel, p.field + 1, StripSheetNumber("%9.3f", slot.m_companion));
    // Positive means steel to spare, negative means too little: 10.05 provided against 8.04 shows
    // 2.010.
    StripSheetSetText(&m_steel, p.field + 2, StripSheetNumber("%9.3f", provided - slot.m_companion));
    // An empty slot (or a number the string table does not hold) names no combination.
    if (slot.m_combination >= 0 && slot.m_combination <= LOAD_COMBINATION_COUNT && std::isfinite(slot.m_moment))
      FormatLoadLine(&m_steel, p.field, slot.m_combination, slot.m_moment, true);
    else
      StripSheetSetText(&m_steel, p.field + 3, "");
  }
  // These come from getters that take no strip, so they are the same whichever row is selected.
  const struct {
    int id;
    double value;
  } materials[] = {{IDC_STRIP_SHEET_FCK, GetStripFootingFck()},
                   {IDC_STRIP_SHEET_FCD, GetStripFootingFcd()},
                   {IDC_STRIP_SHEET_FCTD, GetStripFootingFctd()},
                   {IDC_STRIP_SHEET_FYK, GetStripFootingSteelFyk()},
                   {IDC_STRIP_SHEET_FYD, GetStripFootingSteelFyd()}};
  for (const auto& m : materials) StripSheetSetText(&m_steel, m.id, StripSheetNumber("%9.3f", m.value));
}

void CStripFoundationRebarSheet::ShowFlange(CStripFoundation* strip) {
  const CStripRebarRecord& record = strip->m_rebars;
  StripSheetSetText(&m_flange, IDC_STRIP_SHEET_FLANGE_MOMENT,
                    StripSheetNumber("%9.3f", record.m_design[kStripSheetFlangeMoment]));
  // The combination number is kept as a double among the other design values. It is tested for
  // being finite and in range before the cast, since converting a NaN or an oversized double to an
  // integer is undefined. Outside 1 to LOAD_COMBINATION_COUNT the field is emptied.
  const double combination = record.m_design[kStripSheetFlangeCombination];
  std::string name;
  if (std::isfinite(combination) && combination >= 1 && combination <= LOAD_COMBINATION_COUNT)
    name = StripSheetString(IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(combination));
  StripSheetSetText(&m_flange, IDC_STRIP_SHEET_FLANGE_COMBINATION, name);
  // A small whole number is exact in a double, so comparing with == is sound. Every value other
  // than the top code reads as bottom.
  StripSheetSetText(
      &m_flange, IDC_STRIP_SHEET_FLANGE_SIDE,
      StripSheetString(record.m_design[kStripSheetFlangeSide] == kStripSheetFlangeTopSide ? IDS_RPT_TOP
                                                                                          : IDS_RPT_BOTTOM));
  StripSheetSetText(&m_flange, IDC_STRIP_SHEET_FLANGE_STEEL,
                    StripSheetNumber("%9.3f", record.m_design[kStripSheetFlangeSteel]));
  StripSheetSetText(&m_flange, IDC_STRIP_SHEET_FLANGE_REQUIRED,
                    StripSheetNumber("%9.3f", record.m_design[kStripSheetFlangeRequired]));
  // Worked out from the diameter and spacing now in the record, so an edit of the flange bars
  // shows at once, while the figures above it are those stored in m_design.
  StripSheetSetText(
      &m_flange, IDC_STRIP_SHEET_FLANGE_PROVIDED,
      StripSheetNumber("%9.3f", StripFlangeSteelPerMetre(record.m_flangeDiameter, record.m_flangeSpacing)));
}

void CStripFoundationRebarSheet::ShowSoil(CStripFoundation* strip) {
  m_soil.m_diagram.Show(strip);
  double smallest = 0, largest = 0, largestMean = 0;
  // The same check as in MakeStripSheetRow, but here all three results are shown, whatever the
  // project setting and whether or not the strip has child slabs.
  CheckStripFoundationSoilStress(*strip, &smallest, &largest, &largestMean);
  StripSheetSetText(&m_soil, IDC_STRIP_SHEET_SOIL_MIN, StripSheetNumber("%9.3f", smallest));
  StripSheetSetText(&m_soil, IDC_STRIP_SHEET_SOIL_MAX, StripSheetNumber("%9.3f", largest));
  StripSheetSetText(&m_soil, IDC_STRIP_SHEET_SOIL_MEAN, StripSheetNumber("%9.3f", largestMean));
}

void CStripFoundationRebarSheet::ShowShear(CStripFoundation* strip) {
  CStripShearReport report;
  // The shear design is run again at each refresh and fills the report; the stirrups and the
  // status further down are read after it.
  strip->DesignShear(&report);
  // The cracking and concrete shear are scaled by a thousandth before they are shown, so 250000
  // appears as 250.000; the other three go out as reported.
  const struct {
    int id;
    double value;
  } fields[] = {{IDC_STRIP_SHEET_VD, report.m_designShear},
                {IDC_STRIP_SHEET_VMAX, report.m_maxShear},
                {IDC_STRIP_SHEET_VCR, report.m_crackingShear * 0.001},
                {IDC_STRIP_SHEET_VC, report.m_concreteShear * 0.001},
                {IDC_STRIP_SHEET_ASW, report.m_stirrupArea}};
  for (const auto& f : fields) StripSheetSetText(&m_shear, f.id, StripSheetNumber("%9.3f", f.value));
  std::string combination;
  if (report.m_combination >= 1 && report.m_combination <= LOAD_COMBINATION_COUNT)
    combination = StripSheetString(IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(report.m_combination));
  StripSheetSetText(&m_shear, IDC_STRIP_SHEET_COMBINATION, combination);
  // Only end 1 is the right one; any other value reads as left.
  StripSheetSetText(&m_shear, IDC_STRIP_SHEET_END,
                    StripSheetString(report.m_end == 1 ? IDS_SHEAR_END_RIGHT : IDS_SHEAR_END_LEFT));
  const auto& v = strip->m_rebars.m_bars.m_values;
  StripSheetSetText(&m_shear, IDC_STRIP_SHEET_STIRRUPS,
                    StripSheetPairText(v[R::STIRRUP_DIAMETER], v[R::STIRRUP_SPACING]));
  ShowDlgLabel(strip->HasStatus(DESIGN_SECTION_INSUFFICIENT), &m_shear, IDC_STRIP_SHEET_SHEAR_FAILS);
}

// Cell actions

void CStripFoundationRebarSheet::OnCellAction() {
  // Brings m_current in line with the clicked row before it is used.
  RefreshDetails();
  // Kept in a local because RefreshDetails sets m_current anew, while the steps after the edit
  // must still mean the strip that was edited.
  CStripFoundation* strip = m_current;
  if (!strip) return;
  const int column = ListGrid().GetCurrentColumn();
  switch (column) {
    case STRIP_CELL_NAME:
      Collapse(strip);
      break;
    case STRIP_CELL_BOTTOM_FLANGE:
    case STRIP_CELL_TOP_FLANGE:
      EditFlange(strip, column == STRIP_CELL_BOTTOM_FLANGE);
      break;
    case STRIP_CELL_B:
      EditWidth(strip);
      break;
    case STRIP_CELL_H:
      EditHeight(strip);
      break;
    case STRIP_CELL_LEFT_TOP:
    case STRIP_CELL_LEFT_BOTTOM:
    case STRIP_CELL_THROUGH:
    case STRIP_CELL_STRAIGHT:
    case STRIP_CELL_BENT:
    case STRIP_CELL_RIGHT_TOP:
    case STRIP_CELL_RIGHT_BOTTOM:
    case STRIP_CELL_STIRRUP:
    case STRIP_CELL_FLANGE:
      EditBars(strip, column);
      break;
    default:
      break;
  }
  CGridCtrl& grid = ListGrid();
  // The row is found again by the strip itself, not by the selection. If the strip is no longer in
  // the list, no row is rewritten.
  const auto at = std::find(m_members.begin(), m_members.end(), strip);
  if (at != m_members.end()) FillRow(static_cast<int>(at - m_members.begin()), strip);
  // The state cache is emptied before the repaint is asked for, since an edit can change the
  // statuses behind the row.
  grid.ClearStateCache();
  grid.Invalidate();
  RefreshDetails();
}

void CStripFoundationRebarSheet::EditFlange(CStripFoundation* strip, bool bottom) {
  // A reference, so the saving, the change and the current value all concern the same one of the
  // two flange fields.
  double& width = bottom ? strip->m_underThickness : strip->m_upperThickness;
  bool cancelled = false;
  const double current = width * 100;
  // A zero answer is taken: the flange goes.
  const double answer = AskNumber(false, m_hWnd, current, -1, &cancelled);
  // Cancelling, a non-finite number or a negative one leaves the strip untouched and puts nothing
  // on the restore list.
  if (cancelled || !std::isfinite(answer) || answer < 0) return;
  // Must come before the assignment, as it is the old value that has to be kept. The answer is in
  // centimetres: 25 is stored as 0.25.
  SaveDoubleValue(&m_restoreList, &width);
  width = answer / 100;
  RegenerateMemberPlan(strip);
}

void CStripFoundationRebarSheet::EditWidth(CStripFoundation* strip) {
  double width = 0;
  if (!AskNewSize(m_hWnd, "B", strip->m_thickness, width)) return;
  // This span only, keeping the side it is flush with, or its centre.
  SaveDoubleValue(&m_restoreList, &strip->m_thickness);
  // Both values are saved because StepValuePair takes the offset along with the width; restoring
  // the width alone would leave the strip shifted.
  SaveDoubleValue(&m_restoreList, &strip->m_delta);
  StepValuePair(strip->m_delta, strip->m_thickness, width);
  RegenerateMemberPlan(strip);
}

void CStripFoundationRebarSheet::EditHeight(CStripFoundation* strip) {
  double height = 0;
  if (!AskNewSize(m_hWnd, "H", strip->m_height, height)) return;
  // Saved before the new height is written. Unlike the width, the height has no second value tied
  // to it.
  SaveDoubleValue(&m_restoreList, &strip->m_height);
  strip->m_height = height;
  RegenerateMemberPlan(strip);
}

void CStripFoundationRebarSheet::EditBars(CStripFoundation* strip, int cell) {
  auto& v = strip->m_rebars.m_bars.m_values;
  // Gives addresses rather than values, because the dialog works on the record's own numbers.
  const auto field = [&v](int32_t index) { return &v[static_cast<size_t>(index)]; };
  INT_PTR answer = IDCANCEL;
  if (cell == STRIP_CELL_STIRRUP || cell == STRIP_CELL_FLANGE) {
    CStripRebarRecord& record = strip->m_rebars;
    // The stirrup pair lives in the bar values shared with the other groups, the flange pair in
    // the strip's own record. Apart from that both are edited by the same dialog.
    int32_t* diameter = cell == STRIP_CELL_STIRRUP ? field(R::STIRRUP_DIAMETER) : &record.m_flangeDiameter;
    int32_t* spacing = cell == STRIP_CELL_STIRRUP ? field(R::STIRRUP_SPACING) : &record.m_flangeSpacing;
    CIntParamDlg dialog(this, diameter, spacing, nullptr, nullptr, IDD_REBAR_EDIT_PAIR, &m_restoreList);
    answer = DoModalRefocus(dialog);
  } else {
    // Finds the count and diameter belonging to the cell; a cell outside the table ends the method
    // without a dialog and without marking the bars fixed.
    const auto group = std::find_if(std::begin(kStripSheetGroups), std::end(kStripSheetGroups),
                                    [cell](const StripSheetGroup& g) { return g.cell == cell; });
    if (group == std::end(kStripSheetGroups)) return;
    CIntParamDlg dialog(this, field(group->count), field(group->diameter), nullptr, nullptr, IDD_REBAR_EDIT_TWO,
                        &m_restoreList);
    answer = DoModalRefocus(dialog);
  }
  // Bars the user typed are kept by the next design.
  if (answer == IDOK) MarkBarsFixed(strip, true);
}

LRESULT CStripFoundationRebarSheet::OnGridNotify(CGridNotify* notify) {
  // A negative row stands for a notification that is not a user's mark in the DS column, and
  // nothing is changed for it.
  const int row = UserMarkRow(notify, STRIP_CELL_DS, m_members.size());
  if (row < 0) return 0;
  RefreshDetails();
  CGridCtrl& grid = ListGrid();
  // The grid already holds the new mark, so it is read back and carried over to the strip: ticked
  // fixes the bars, cleared frees them for the next design.
  MarkBarsFixed(m_members[static_cast<size_t>(row)], grid.GetCellMark(row, STRIP_CELL_DS) != 0);
  grid.ClearStateCache();
  return 0;
}

void CStripFoundationRebarSheet::BeforeRestore() { IgnoreMarks(); }

// "Betonarme" and "Ayarlar"

void CStripFoundationRebarSheet::OnDesign() {
  CGridCtrl& grid = ListGrid();
  // Selecting the current cell again closes any cell edit.
  if (grid.HasSelectedRow()) grid.SelectCell(grid.GetSelectedRow(), grid.GetCurrentColumn());
  {
    // The inner block ends the parent scope and the wait cursor before the list is rebuilt.
    SheetDialogParentScope parentScope(this);
    CWaitCursor wait;
    // The foundation analysis designs the strip foundations and footings of every storey, the raft analysis the
    // rafts and the foundation beams under them.
    RunFoundationAnalysis(true);
    RunRaftAnalysis(true);
  }
  // The rows hold finished texts, not live values, so they have to be made again after both
  // analyses have run.
  RebuildKeepingScroll();
}

void CStripFoundationRebarSheet::OnSettings() {
  // The dialog's parent is the main window, not this sheet.
  CStripFoundationParametersDlg dialog(AfxGetMainWnd());
  dialog.DoModal();
}
