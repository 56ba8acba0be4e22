// "Nervür->Kaset Betonarme": the joist design sheet.
#include "design/JoistRebarSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/slabs/SlabGrids.h"
#include "design/FilterValues.h"
#include "design/Materials.h"
#include "design/QuakeCheckWalk.h"
#include "design/Rules.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/LoadCases.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "ui/BaseDialog.h"
#include "ui/IntParamDlg.h"
#include "ui/SavedValues.h"

namespace {

// Lists the rib spans of one kind of slab in a grid and lets their bar counts, diameters and
// stirrup spacings be retyped through small dialogs. ListJoistSheetItems picks and orders the
// rows, then BuildList copies the listed slabs' spans into m_spans. Rows, details and dialogs
// reach those copies through SpanOf, so an edit touches the slab only when StoreSpans or
// AfterRestore writes the copies back. MakeJoistSheetRow and CalcJoistProvidedSteel work from
// their arguments alone and need no sheet.
int g_joistSheetPage = 0;

using R = CRebarRecord;

std::string JoistSheetTrimmed(const char* format, double value) {
  // A value that is infinite or not a number is shown as zero.
  char text[128];
  FormatDoubleTrimmed(text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

std::string JoistSheetNumber(const char* format, double value) {
  char text[128];
  SnprintfC(text, sizeof text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

// Rounds to whole centimetres, halves away from zero: 0.125 m gives 12.5 and shows 13.
std::string JoistSheetCentimetres(double metres) {
  const double cm = std::isfinite(metres) ? metres * 100 : 0.0;
  char text[32];
  SnprintfC(text, sizeof text, "%lld", static_cast<long long>(std::llround(cm)));
  return text;
}

// Text for a page that has no window yet is dropped, so callers need not check which pages exist.
void JoistSheetSetText(CWnd* page, int id, const std::string& text) {
  if (page && page->m_hWnd) ::SetDlgItemTextA(page->m_hWnd, id, text.c_str());
}

// The bar groups of the list, in its column order: the cell, the record's count and diameter.
struct JoistSheetGroup {
  int cell;
  // Both are indexes into CRebarRecord::m_values, not the count and diameter themselves.
  int32_t count, diameter;
};
// The table serves both ways: MakeJoistSheetRow goes from group to cell, and OnCellAction finds
// the group of the cell acted on. Stirrups are left out because they have a spacing in place of a
// count.
constexpr JoistSheetGroup kJoistSheetGroups[] = {
    {JOIST_CELL_LEFT_TOP, R::LEFT_TOP_COUNT, R::LEFT_TOP_DIAMETER},
    {JOIST_CELL_LEFT_BOTTOM, R::LEFT_BOTTOM_COUNT, R::LEFT_BOTTOM_DIAMETER},
    {JOIST_CELL_THROUGH, R::THROUGH_COUNT, R::THROUGH_DIAMETER},
    {JOIST_CELL_STRAIGHT, R::STRAIGHT_COUNT, R::STRAIGHT_DIAMETER},
    {JOIST_CELL_BENT, R::BENT_COUNT, R::BENT_DIAMETER},
    {JOIST_CELL_RIGHT_TOP, R::RIGHT_TOP_COUNT, R::RIGHT_TOP_DIAMETER},
    {JOIST_CELL_RIGHT_BOTTOM, R::RIGHT_BOTTOM_COUNT, R::RIGHT_BOTTOM_DIAMETER},
};

// Takes the two indexes of a group, not its values; a count of zero gives no area.
double JoistGroupArea(const CRebarRecord& bars, int32_t count, int32_t diameter) {
  return BarArea(bars.m_values[static_cast<size_t>(diameter)]) * bars.m_values[static_cast<size_t>(count)];
}

// The six steel positions of the details page: their first field and their envelope slot.
constexpr struct {
  // The first of four consecutive control ids: the envelope's steel, its companion, the provided
  // steel and the load line, at +0 to +3.
  int field;
  // Indexes the envelope's slots and the array of CalcJoistProvidedSteel alike, so those two must
  // keep one order.
  size_t slot;
} kJoistSheetSteelPlaces[] = {
    {IDC_JOIST_SHEET_LEFT_TOP, 0},    {IDC_JOIST_SHEET_RIGHT_TOP, 1},    {IDC_JOIST_SHEET_SPAN_TOP, 2},
    {IDC_JOIST_SHEET_LEFT_BOTTOM, 3}, {IDC_JOIST_SHEET_RIGHT_BOTTOM, 4}, {IDC_JOIST_SHEET_SPAN_BOTTOM, 5},
};

const char* JoistSheetStoreyName(const CDrawObject* member) {
  const CStory* story = member ? design::StoreyOfWindow(member->GetWindow()) : nullptr;
  return story ? story->m_name : "";
}

}  // namespace

// Pages

CJoistListPage::CJoistListPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_JOIST_SHEET_LIST, sheet) {}

// Cells are later written by their JoistSheetCell number, so the columns have to be added in the
// order of that enum.
BOOL CJoistListPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_JOIST_SHEET_LIST, this);
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_NAME, 0.1, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumn("B", 0.05, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumn("H", 0.05, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  for (const char* title : {"Sol Üst", "Sol Alt", "Montaj", "Düz", "Pilye", "Sağ Üst", "Sağ Alt"})
    m_grid.AddColumn(title, 0.1, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("Etriye", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  m_grid.UseStateColours();
  return TRUE;
}

CJoistForcesPage::CJoistForcesPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_JOIST_SHEET_FORCES, sheet) {}

// RefreshDetails writes columns 1 to 4 as start shear, start moment, end shear and end moment; the
// titles have to stay in that order.
BOOL CJoistForcesPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_JOIST_SHEET_FORCES, this);
  m_grid.AddColumn("YÜK", 0.12, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  for (const char* title : {"tz1", "my1", "tz2"}) m_grid.AddColumn(title, 0.22, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("my2", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  return TRUE;
}

// The list

std::vector<JoistSheetItem> ListJoistSheetItems(CDrawingWnd* own, int32_t mode, bool* onlySelected) {
  std::vector<JoistSheetItem> items;
  bool selected = true;
  // The first pass takes selected slabs only. The second takes them all, and runs only when the
  // first gave no row, which also happens when the filter rejects every span of the selected
  // slabs. Without a window neither pass runs and the list is empty.
  for (int pass = 0; pass < 2 && items.empty() && own; ++pass) {
    selected = pass == 0;
    ForEach<CDrawObject>(own->GetObjectTable(), [&](CDrawObject* object) {
      auto* slab = dynamic_cast<CSlab*>(object);
      if (!slab || slab->m_construction != mode) return;
      if (selected && !slab->HasStatus(OBJECT_SELECTED)) return;
      const std::vector<CRibSpan> spans = GetRibSpans(*slab);
      // The index and number come from the unfiltered list, so if the filter drops the second of
      // three spans, the rows are numbered 1 and 3. SpanOf relies on this index to find the span
      // in the sheet's copy.
      for (size_t i = 0; i < spans.size(); ++i)
        if (MatchJoistFilter(spans[i], nullptr)) items.push_back({slab, i, static_cast<int32_t>(i + 1)});
    });
  }
  if (onlySelected) *onlySelected = selected;
  // By the number in the slab's name; names without one after them, by name. A slab's spans keep their order.
  std::stable_sort(items.begin(), items.end(), [](const JoistSheetItem& a, const JoistSheetItem& b) {
    const int32_t na = GetNameNumber(a.slab->m_entityId), nb = GetNameNumber(b.slab->m_entityId);
    // A name number of 0 counts as no number: 12, 0 and 3 sort as 3, 12, 0.
    if ((na != 0) != (nb != 0)) return na != 0;
    if (na != nb) return na < nb;
    return std::strcmp(a.slab->m_entityId, b.slab->m_entityId) < 0;
  });
  return items;
}

JoistSheetRow MakeJoistSheetRow(const CSlab& slab, const CRibSpan& span, int32_t number) {
  JoistSheetRow row;
  std::string* cells = row.cells;
  char name[128];
  SnprintfC(name, sizeof name, "%s, %d", slab.m_entityId, number);
  cells[JOIST_CELL_NAME] = name;
  if (slab.m_construction == SLAB_WAFFLE) {
    // A waffle slab's ribs are as wide as the ribs of their own direction.
    cells[JOIST_CELL_B] = JoistSheetCentimetres(span.m_direction == 0 ? slab.m_waffle[4] : slab.m_waffle[5]);
    cells[JOIST_CELL_H] = JoistSheetCentimetres(slab.m_waffle[6]);
  } else {
    cells[JOIST_CELL_B] = JoistSheetCentimetres(slab.m_rib[2]);
    cells[JOIST_CELL_H] = JoistSheetCentimetres(slab.m_rib[3]);
  }
  const auto& v = span.m_bars.m_values;
  for (const JoistSheetGroup& g : kJoistSheetGroups) {
    const int32_t count = v[static_cast<size_t>(g.count)], diameter = v[static_cast<size_t>(g.diameter)];
    // A group lacking a count or a diameter leaves its cell empty.
    if (count == 0 || diameter == 0) continue;
    char text[64];
    SnprintfC(text, sizeof text, "%d ø %d", count, diameter);
    cells[g.cell] = text;
  }
  // Comes after the bar loop because it replaces that loop's texts, including the through bars'
  // cell, which becomes blank. The bars in the record are untouched. It needs the seven bar cells
  // to be consecutive in JoistSheetCell.
  if (slab.HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM)) {
    // The section-insufficient warning spread over the bar cells.
    const char* const warning[] = {"KE", "SİT", "", "YE", "TER", "SİZ", "!!!"};
    for (int i = 0; i < 7; ++i) cells[JOIST_CELL_LEFT_TOP + i] = warning[i];
  }
  char stirrups[96];
  // The last figure is half the spacing in whole numbers: diameter 8 at spacing 15 reads ø8/15/7.
  SnprintfC(stirrups, sizeof stirrups, "ø%d/%d/%d", v[R::STIRRUP_DIAMETER], v[R::STIRRUP_SPACING],
            v[R::STIRRUP_SPACING] / 2);
  cells[JOIST_CELL_STIRRUP] = stirrups;
  return row;
}

// Bent bars count at the top over both supports and at the bottom in the span, while straight bars
// count at the bottom throughout. With areas bent 1.0, through 0.5, left top 2.0 and straight 3.0,
// the left top has 3.5, the span top 0.5 and the span bottom 4.0.
void CalcJoistProvidedSteel(const CRibSpan& span, double steel[6]) {
  const CRebarRecord& b = span.m_bars;
  const double straight = JoistGroupArea(b, R::STRAIGHT_COUNT, R::STRAIGHT_DIAMETER);
  const double bent = JoistGroupArea(b, R::BENT_COUNT, R::BENT_DIAMETER);
  const double through = JoistGroupArea(b, R::THROUGH_COUNT, R::THROUGH_DIAMETER);
  steel[0] = bent + through + JoistGroupArea(b, R::LEFT_TOP_COUNT, R::LEFT_TOP_DIAMETER);
  steel[1] = bent + through + JoistGroupArea(b, R::RIGHT_TOP_COUNT, R::RIGHT_TOP_DIAMETER);
  steel[2] = through;
  steel[3] = straight + JoistGroupArea(b, R::LEFT_BOTTOM_COUNT, R::LEFT_BOTTOM_DIAMETER);
  steel[4] = straight + JoistGroupArea(b, R::RIGHT_BOTTOM_COUNT, R::RIGHT_BOTTOM_DIAMETER);
  steel[5] = straight + bent;
}

// The sheet

IMPLEMENT_DYNAMIC(CJoistRebarSheet, CMemberDesignSheet)

CJoistRebarSheet::CJoistRebarSheet(CDrawingWnd* window, int32_t mode)
    : CMemberDesignSheet(IDS_JOIST_SHEET, &g_joistSheetPage, window), m_list(this), m_forces(this), m_mode(mode) {
  AddPage(&m_list);
  AddPage(&m_forces);
}

CJoistRebarSheet::~CJoistRebarSheet() = default;

BOOL CJoistRebarSheet::OnInitDialog() {
  const BOOL result = CMemberDesignSheet::OnInitDialog();
  AddStepButtons();
  CGridCtrl& forces = m_forces.m_grid;
  for (const char* label : {"G", "Q"}) {
    // AppendRow's result less one is the index of the row just added.
    const int row = forces.AppendRow() - 1;
    forces.SetCellText(row, 0, label);
  }
  BuildList();
  return result;
}

// A slab that already has a copy keeps it when the list is rebuilt, since replacing it would leave
// the restore list with dangling pointers. Copies of slabs no longer listed stay too.
void CJoistRebarSheet::BuildList() {
  m_items = ListJoistSheetItems(m_window, m_mode, &m_onlySelected);
  // The sheet's own copies of the listed slabs' rib spans, made once: the restore list points into them.
  for (const JoistSheetItem& item : m_items)
    if (!m_spans.count(item.slab)) m_spans.emplace(item.slab, GetRibSpans(*item.slab));
  // The old pointer led into the item vector that has just been replaced.
  m_current = nullptr;
  FillList(
      static_cast<int>(m_items.size()), [this](int row) { return m_items[static_cast<size_t>(row)].slab->m_handle; },
      [this](int row) { FillRow(row); });
}

// The pointer leads into the sheet's copy, so changes through it reach the slab only after
// StoreSpans. It stays valid because map entries do not move and the span vectors are not resized.
CRibSpan* CJoistRebarSheet::SpanOf(int row) {
  if (row < 0 || row >= static_cast<int>(m_items.size())) return nullptr;
  const JoistSheetItem& item = m_items[static_cast<size_t>(row)];
  auto spans = m_spans.find(item.slab);
  if (spans == m_spans.end() || item.index >= spans->second.size()) return nullptr;
  return &spans->second[item.index];
}

void CJoistRebarSheet::FillRow(int row) {
  CGridCtrl& grid = ListGrid();
  const CRibSpan* span = SpanOf(row);
  // The grid row must already exist; this fills rows and does not add them.
  if (!span || row >= grid.GetRowCount()) return;
  const JoistSheetItem& item = m_items[static_cast<size_t>(row)];
  grid.ClearRow(row);
  const JoistSheetRow texts = MakeJoistSheetRow(*item.slab, *span, item.number);
  for (int cell = 0; cell < JOIST_CELL_COUNT; ++cell) grid.SetCellText(row, cell, texts.cells[cell].c_str());
}

void CJoistRebarSheet::RefreshDetails() {
  if (!m_listFilled) return;
  CGridCtrl& grid = ListGrid();
  // Without a selected row, -1 makes SpanOf return null.
  const int row = grid.HasSelectedRow() ? grid.GetSelectedRow() : -1;
  const CRibSpan* span = SpanOf(row);
  if (!span) {
    m_current = nullptr;
    return;
  }
  const JoistSheetItem& item = m_items[static_cast<size_t>(row)];
  m_current = &item;

  char caption[512];
  SnprintfC(caption, sizeof caption, "%s - %s, %s, %d", GetOpenCaption(), JoistSheetStoreyName(item.slab),
            item.slab->m_entityId, item.number);
  ::SetWindowTextA(m_hWnd, caption);

  CGridCtrl& forces = m_forces.m_grid;
  // The load case is both the index into the span's force arrays and the grid row, matching the G
  // and Q rows added in OnInitDialog.
  for (int32_t loadCase = 0; loadCase < 2 && loadCase < forces.GetRowCount(); ++loadCase) {
    const size_t c = static_cast<size_t>(loadCase);
    const double values[4] = {span->m_startShear[c], span->m_startMoment[c], span->m_endShear[c],
                              span->m_endMoment[c]};
    for (int i = 0; i < 4; ++i) forces.SetCellText(loadCase, 1 + i, JoistSheetTrimmed("%7.4f", values[i]).c_str());
  }

  double provided[6] = {};
  CalcJoistProvidedSteel(*span, provided);
  for (const auto& p : kJoistSheetSteelPlaces) {
    const CDesignEntry& slot = span->m_envelope.m_slots[p.slot];
    JoistSheetSetText(&m_forces, p.field, JoistSheetTrimmed("%6.3f", slot.m_steel));
    JoistSheetSetText(&m_forces, p.field + 1, JoistSheetTrimmed("%6.3f", slot.m_companion));
    JoistSheetSetText(&m_forces, p.field + 2, JoistSheetTrimmed("%6.3f", provided[p.slot]));
    // A slot without a usable combination and moment gets an empty load line, so the previous
    // span's line does not linger.
    if (slot.m_combination >= 0 && slot.m_combination <= 41 && std::isfinite(slot.m_moment))
      FormatLoadLine(&m_forces, p.field, slot.m_combination, slot.m_moment, true);
    else
      JoistSheetSetText(&m_forces, p.field + 3, "");
  }

  // The rib steel grades depend on the slab's system, whereas the concrete strengths are asked for
  // without it.
  const int32_t system = item.slab->m_construction;
  const struct {
    int id;
    double value;
  } materials[] = {{IDC_JOIST_SHEET_FCK, GetSlabFck()},
                   {IDC_JOIST_SHEET_FCD, GetSlabFcd()},
                   {IDC_JOIST_SHEET_FCTD, GetSlabFctd()},
                   {IDC_JOIST_SHEET_FYK, GetRibSteelFyk(system)},
                   {IDC_JOIST_SHEET_FYD, GetRibSteelFyd(system)}};
  for (const auto& m : materials) JoistSheetSetText(&m_forces, m.id, JoistSheetNumber("%9.3f", m.value));
}

void CJoistRebarSheet::OnCellAction() {
  // Brings m_current in line with the selected row before it is tested.
  RefreshDetails();
  if (!m_current) return;
  CGridCtrl& grid = ListGrid();
  const int row = grid.GetSelectedRow();
  CRibSpan* span = SpanOf(row);
  if (!span) return;
  CSlab* slab = m_items[static_cast<size_t>(row)].slab;
  const int cell = grid.GetCurrentColumn();
  // The dialogs get pointers into this array and so edit the sheet's copy in place.
  auto& v = span->m_bars.m_values;
  // The name and section columns hold no bars, so acting on them calls Collapse for the slab
  // instead of opening a dialog.
  if (cell <= JOIST_CELL_H) {
    Collapse(slab);
    return;
  }
  if (cell == JOIST_CELL_STIRRUP) {
    CIntParamDlg dialog(this, &v[R::STIRRUP_DIAMETER], &v[R::STIRRUP_SPACING], nullptr, nullptr, IDD_REBAR_EDIT_HALF,
                        &m_restoreList);
    DoModalRefocus(dialog);
  } else {
    const auto group = std::find_if(std::begin(kJoistSheetGroups), std::end(kJoistSheetGroups),
                                    [cell](const JoistSheetGroup& g) { return g.cell == cell; });
    if (group == std::end(kJoistSheetGroups)) return;
    CIntParamDlg dialog(this, &v[static_cast<size_t>(group->count)], &v[static_cast<size_t>(group->diameter)], nullptr,
                        nullptr, IDD_REBAR_EDIT_TWO, &m_restoreList);
    DoModalRefocus(dialog);
  }
  // The copy is stored first, then the row and the details are redrawn from it, which also brings
  // the provided steel up to date. This runs whatever way the dialog was closed.
  StoreSpans(slab);
  FillRow(row);
  grid.ClearStateCache();
  grid.Invalidate();
  RefreshDetails();
}

// SetRibSpans takes the slab's whole list, so all its spans are written even when one bar changed.
void CJoistRebarSheet::StoreSpans(CSlab* slab) {
  auto spans = m_spans.find(slab);
  if (spans != m_spans.end()) SetRibSpans(*slab, spans->second);
}

// The restore list points into the sheet's copies, so restored values have to be written on to the
// slabs. Every copied slab is written, edited or not.
void CJoistRebarSheet::AfterRestore() {
  for (auto& [slab, spans] : m_spans) SetRibSpans(*slab, spans);
}
