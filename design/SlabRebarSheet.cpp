// "Döşeme Betonarme": the slab design sheet.
#include "design/SlabRebarSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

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
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "ui/BaseDialog.h"
#include "ui/IntParamDlg.h"
#include "ui/SavedValues.h"

namespace {

// The constructor hands the base sheet this address for both modes, so the floor slab sheet and
// the raft sheet share one value, which outlives each sheet.
int g_slabSheetPage = 0;

// Infinity and NaN are written as 0.000. The width of 9 pads on the left, so 12.5 becomes three
// blanks and "12.500".
std::string SlabSheetNumber(double value) {
  char text[128];
  SnprintfC(text, sizeof text, "%9.3f", std::isfinite(value) ? value : 0.0);
  return text;
}

// A page without a window is skipped, which lets RefreshDetails run while the details page has not
// been created.
void SlabSheetSetText(CWnd* page, int id, const std::string& text) {
  if (page && page->m_hWnd) ::SetDlgItemTextA(page->m_hWnd, id, text.c_str());
}

// A missing member or storey gives an empty string rather than null, because the result goes
// straight to a %s in the caption.
const char* SlabSheetStoreyName(const CDrawObject* member) {
  const CStory* story = member ? design::StoreyOfWindow(member->GetWindow()) : nullptr;
  return story ? story->m_name : "";
}

// A zone of no diameter or of no spacing has no bars.
std::string SlabSheetZoneText(int32_t diameter, int32_t spacing) {
  if (diameter <= 0 || spacing <= 0) return {};
  char text[64];
  // Diameter 10 at spacing 20 reads "ø10 / 20".
  SnprintfC(text, sizeof text, "ø%d / %d", diameter, spacing);
  return text;
}

// The captions of the working shapes 1 to 4 and of the bar layouts 0 to 3.
constexpr UINT kSlabSheetShapeTexts[] = {IDS_SLAB_SHAPE_TWO_WAY_SHORT, IDS_SLAB_SHAPE_ONE_WAY_SHORT,
                                         IDS_SLAB_SHAPE_TWO_WAY_LONG, IDS_SLAB_SHAPE_ONE_WAY_LONG};
// Read at the layout's own value, while the shape table is read at shape - 1. RefreshDetails
// checks both ranges before it reads them.
constexpr UINT kSlabSheetLayoutTexts[] = {IDS_SLAB_LAYOUT_BENT, IDS_SLAB_LAYOUT_BOTTOM, IDS_SLAB_LAYOUT_CANTILEVER,
                                          IDS_SLAB_LAYOUT_TOP};

}  // namespace

// Pages

CSlabListPage::CSlabListPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_SLAB_SHEET_LIST, sheet) {}

BOOL CSlabListPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  // The grid must be attached before columns are added, and the columns must follow the order of
  // SlabSheetCell: FillRow and OnCellAction address the cells by those values.
  m_grid.SubclassDlgItem(IDC_SLAB_SHEET_LIST, this);
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_NAME, 0.22, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_NUMBER, 0.12, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_TABLE_LEFT, 0.22, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_SLAB_SHEET_MIDDLE, 0.22, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_TABLE_RIGHT, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  m_grid.UseStateColours();
  return TRUE;
}

CSlabDetailsPage::CSlabDetailsPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_SLAB_SHEET_DETAILS, sheet) {}

// The list

std::vector<SlabSheetItem> ListSlabSheetItems(CDrawingWnd* own, int32_t mode, bool* onlySelected) {
  std::vector<SlabSheetItem> items;
  bool selected = true;
  // The first pass takes selected slabs; the second takes the whole plan and runs only if the
  // first gave no rows. A selection whose strips all fail the filter therefore also falls through
  // to the whole plan. Without a window neither pass runs and the list stays empty.
  for (int pass = 0; pass < 2 && items.empty() && own; ++pass) {
    selected = pass == 0;
    ForEach<CDrawObject>(own->GetObjectTable(), [&](CDrawObject* object) {
      auto* slab = dynamic_cast<CSlab*>(object);
      if (!slab || slab->GetKind() != KIND_SLAB || slab->m_type != mode || slab->m_construction != SLAB_PLAIN) return;
      if (selected && !slab->HasStatus(OBJECT_SELECTED)) return;
      for (size_t i = 0; i < slab->m_strips.size(); ++i) {
        const CSlabStrip& strip = slab->m_strips[i];
        if (!MatchSlabFilter(strip, nullptr)) continue;
        // The index counts from 0 for lookups in the slab, the shown number from 1: the strip at
        // index 2 is number 3.
        SlabSheetItem item{slab, i, static_cast<int32_t>(i + 1), {}};
        // The bars are copied because the edit dialog works on the row's own integers; StoreBars
        // takes them back to the strip.
        for (int32_t f = 0; f < 6; ++f) item.bars[static_cast<size_t>(f)] = strip.GetBarField(f);
        items.push_back(item);
      }
    });
  }
  if (onlySelected) *onlySelected = selected;
  // Slabs with a name number come before those without, then lower numbers first: 2 precedes 10,
  // though as text "D10" would precede "D2". Strips of one slab compare equal, so the sort has to
  // be stable to keep them in strip order.
  std::stable_sort(items.begin(), items.end(), [](const SlabSheetItem& a, const SlabSheetItem& b) {
    const int32_t na = GetNameNumber(a.slab->m_entityId), nb = GetNameNumber(b.slab->m_entityId);
    if ((na != 0) != (nb != 0)) return na != 0;
    if (na != nb) return na < nb;
    return std::strcmp(a.slab->m_entityId, b.slab->m_entityId) < 0;
  });
  return items;
}

// The sheet

IMPLEMENT_DYNAMIC(CSlabRebarSheet, CMemberDesignSheet)

CSlabRebarSheet::CSlabRebarSheet(CDrawingWnd* window, int32_t mode)
    : CMemberDesignSheet(IDS_SLAB_SHEET, &g_slabSheetPage, window), m_list(this), m_details(this), m_mode(mode) {
  AddPage(&m_list);
  AddPage(&m_details);
}

CSlabRebarSheet::~CSlabRebarSheet() = default;

BOOL CSlabRebarSheet::OnInitDialog() {
  const BOOL result = CMemberDesignSheet::OnInitDialog();
  AddStepButtons();
  BuildList();
  return result;
}

void CSlabRebarSheet::BuildList() {
  // The assignment replaces the old items, so an address taken into them no longer holds;
  // m_current is cleared for that reason.
  m_items = ListSlabSheetItems(m_window, m_mode, &m_onlySelected);
  m_current = nullptr;
  // Grid row and position in m_items are the same number, and the other methods index m_items by
  // the selected row on that basis.
  FillList(
      static_cast<int>(m_items.size()), [this](int row) { return m_items[static_cast<size_t>(row)].slab->m_handle; },
      [this](int row) { FillRow(row); });
}

void CSlabRebarSheet::FillRow(int row) {
  CGridCtrl& grid = ListGrid();
  // The row must exist in both the items and the grid.
  if (row < 0 || row >= static_cast<int>(m_items.size()) || row >= grid.GetRowCount()) return;
  const SlabSheetItem& item = m_items[static_cast<size_t>(row)];
  const CSlabStrip& strip = item.slab->m_strips[item.index];
  grid.ClearRow(row);
  // The steel check looks at the strip, whereas the zone texts below come from the row's copies.
  // After an edit the copies must be stored before the row is filled, or the mark would reflect
  // the old bars.
  grid.SetCellText(row, SLAB_CELL_NAME,
                   IsSlabStripUnderReinforced(strip, *item.slab) ? "AS(-)!" : item.slab->m_entityId);
  grid.SetCellInt(row, SLAB_CELL_NUMBER, item.number);
  const bool failed = item.slab->HasStatus(DESIGN_SLAB_ANALYSIS_FAILED);
  // Zone 1, the span, reads bars 2 and 3 and goes into the cell after the start. A failed analysis
  // hides the bars of the three zones behind the same mark.
  for (int zone = 0; zone < 3; ++zone) {
    const std::string text = failed ? std::string("!!!!")
                                    : SlabSheetZoneText(item.bars[static_cast<size_t>(2 * zone)],
                                                        item.bars[static_cast<size_t>(2 * zone + 1)]);
    grid.SetCellText(row, SLAB_CELL_START + zone, text.c_str());
  }
}

void CSlabRebarSheet::RefreshDetails() {
  if (!m_listFilled) return;
  CGridCtrl& grid = ListGrid();
  const int row = grid.HasSelectedRow() ? grid.GetSelectedRow() : -1;
  // With no row selected the method stops before the caption and the fields, leaving m_current
  // null so that OnCellAction stops too.
  if (row < 0 || row >= static_cast<int>(m_items.size())) {
    m_current = nullptr;
    return;
  }
  const SlabSheetItem& item = m_items[static_cast<size_t>(row)];
  m_current = &item;
  const CSlabStrip& strip = item.slab->m_strips[item.index];

  const int32_t shape = strip.GetWorkingShape(), layout = strip.GetBarType();
  // Zeroed so that a shape or layout outside its table leaves an empty text in the caption.
  char shapeText[SHORT_STRING_SIZE] = {}, layoutText[SHORT_STRING_SIZE] = {};
  if (shape >= 1 && shape <= 4) CopyResString(shapeText, sizeof shapeText, kSlabSheetShapeTexts[shape - 1]);
  if (layout >= 0 && layout <= 3) CopyResString(layoutText, sizeof layoutText, kSlabSheetLayoutTexts[layout]);
  char caption[1024];
  SnprintfC(caption, sizeof caption, "%s - %s, %s, %d, %s, %s", GetOpenCaption(), SlabSheetStoreyName(item.slab),
            item.slab->m_entityId, item.number, shapeText, layoutText);
  ::SetWindowTextA(m_hWnd, caption);

  // Places along the strip: 0 the start, 1 the end, 2 the span.
  double provided[3] = {};
  // The function gives start, span, end, but the array is ordered start, end, span, hence the
  // crossed indices.
  CalcSlabSheetProvidedSteel(*item.slab, strip, provided[0], provided[2], provided[1]);
  // The control ids of a place are tied by offsets: moment at field - 300, computed steel at
  // field, required at + 1, provided at + 2. Renumbering the resources must keep these distances.
  const int fields[3] = {IDC_SLAB_SHEET_START, IDC_SLAB_SHEET_END, IDC_SLAB_SHEET_SPAN};
  for (int32_t place = 0; place < 3; ++place) {
    const int field = fields[place];
    SlabSheetSetText(&m_details, field - 300, SlabSheetNumber(strip.GetMoment(place)));
    SlabSheetSetText(&m_details, field, SlabSheetNumber(strip.GetSteel(place)));
    SlabSheetSetText(&m_details, field + 1, SlabSheetNumber(strip.GetRequiredSteel(place)));
    SlabSheetSetText(&m_details, field + 2, SlabSheetNumber(provided[place]));
  }
  const bool raft = m_mode == 2;
  const struct {
    int id;
    double value;
  } materials[] = {{IDC_SLAB_SHEET_FCK, raft ? GetRaftFck() : GetSlabFck()},
                   {IDC_SLAB_SHEET_FCD, raft ? GetRaftFcd() : GetSlabFcd()},
                   {IDC_SLAB_SHEET_FCTD, raft ? GetRaftFctd() : GetSlabFctd()},
                   {IDC_SLAB_SHEET_FYK, raft ? GetRaftSteelFyk() : GetSlabSteelFyk()},
                   {IDC_SLAB_SHEET_FYD, raft ? GetRaftSteelFyd() : GetSlabSteelFyd()}};
  for (const auto& m : materials) SlabSheetSetText(&m_details, m.id, SlabSheetNumber(m.value));
}

void CSlabRebarSheet::OnCellAction() {
  // Brings m_current in line with the row acted on; it stays null if the list is not filled or no
  // row is selected.
  RefreshDetails();
  if (!m_current) return;
  CGridCtrl& grid = ListGrid();
  const int row = grid.GetSelectedRow();
  if (row < 0 || row >= static_cast<int>(m_items.size())) return;
  SlabSheetItem& item = m_items[static_cast<size_t>(row)];
  const int cell = grid.GetCurrentColumn();
  if (cell == SLAB_CELL_NAME || cell == SLAB_CELL_NUMBER) {
    Collapse(item.slab);
    return;
  }
  if (cell < SLAB_CELL_START || cell > SLAB_CELL_END) return;
  // The end cell has value 4, so its pair starts at 2 * (4 - 2) = 4: diameter in bars[4], spacing
  // in bars[5].
  const size_t zone = static_cast<size_t>(2 * (cell - SLAB_CELL_START));
  // The dialog is given the addresses of the row's copies, so m_items must not be rebuilt while it
  // is open.
  CIntParamDlg dialog(this, &item.bars[zone], &item.bars[zone + 1], nullptr, nullptr, IDD_REBAR_EDIT_PAIR,
                      &m_restoreList);
  DoModalRefocus(dialog);
  // The strip is written first because both the row's steel mark and the provided steel in the
  // details are worked out from the strip. The dialog's result is not consulted: unchanged copies
  // just write the same bars again.
  StoreBars(item);
  FillRow(row);
  grid.ClearStateCache();
  grid.Invalidate();
  RefreshDetails();
}

void CSlabRebarSheet::StoreBars(const SlabSheetItem& item) {
  // The strip is looked up by index at each use instead of being kept by address, so the slab's
  // strips must keep their order and number while the sheet is open.
  CSlabStrip& strip = item.slab->m_strips[item.index];
  for (int32_t f = 0; f < 6; ++f) strip.SetBarField(f, item.bars[static_cast<size_t>(f)]);
}

// The restore list refers to the sheet's copies, not to the strips, so the copies have to be
// written through once more. Rows that were not edited write back the values read when the list
// was built.
void CSlabRebarSheet::AfterRestore() {
  for (const SlabSheetItem& item : m_items) StoreBars(item);
}
