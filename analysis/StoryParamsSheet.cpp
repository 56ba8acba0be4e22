// "Kat Parametreleri": every storey's load-analysis values, wind and soil loads and irregularity flags, one grid
// row per storey on each of three pages.
#include "analysis/StoryParamsSheet.h"

#include <algorithm>

#include "design/CodeChecks.h"
#include "foundation/TextUtils.h"
#include "model/AnalysisGuard.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/analysis.h"
#include "resources/shared.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_storyParamsPage = 0;

constexpr const char* kNumberFormat = "%3.3f";

// The storey of each row, in the project's order; none without an open project.
int32_t StoreyCount() {
  const CProject* project = GetOpenProject();
  return project ? project->GetStoryCount() : 0;
}
CStory* StoreyOfRow(int32_t row) { return GetOpenProject()->GetStory(row); }

// The grid's first column on every page.
void AddStoreyColumn(CGridCtrl& grid, double fraction) {
  grid.AddColumnRes(IDS_STOREY_COLUMN, fraction, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
}

// Columns of "Kat Parametreleri" after the name: the storey value each edits (-1: shown only).
struct ValueColumn {
  const char* title;
  double fraction;
  int32_t value;
};
constexpr ValueColumn kValueColumns[] = {
    {"MaxX", 0.068, STORY_MAX_X},  {"MaxY", 0.068, STORY_MAX_Y},
    {"MinX", 0.068, STORY_MIN_X},  {"MinY", 0.068, STORY_MIN_Y},
    {"HYK", 0.06, STORY_LIVE_LOAD_FACTOR},
    {"G", 0.074, STORY_DEAD_LOAD}, {"Q", 0.074, STORY_LIVE_LOAD},
    {"FX", 0.068, -1},             {"FY", 0.068, -1},
    {"XG", 0.068, STORY_CENTRE_X}, {"YG", 0.068, STORY_CENTRE_Y},
};
constexpr int kFirstValueColumn = 1;
constexpr int kForceXColumn = 8;
constexpr int kForceYColumn = 9;
constexpr int kIndexColumn = 12;
constexpr int kReportColumn = 13;

// Columns of "Rüzgar-Toprak" after the name: the wind values, then each soil load with its eccentricity, in the
// order the storey keeps them; the last column's title is the string's.
struct LoadColumn {
  const char* title;
  double fraction;
};
constexpr LoadColumn kLoadColumns[] = {{"Rüzgar X", 0.09}, {"Rüzgar Y", 0.09}, {"ToprakX1", 0.09},
                                       {"eks Tx1", 0.08},  {"ToprakX2", 0.09}, {"eks Tx2", 0.08},
                                       {"ToprakY1", 0.09}, {"eks Ty1", 0.08},  {"ToprakY2", 0.09}};
constexpr int kLoadValueCount = 10;

// The irregularity flags in the storey's byte order; the last column's title is the string's.
constexpr const char* kFlagTitles[] = {"A1", "A4", "B1", "B2", "B3"};

}  // namespace

// The pages that store their rows

BOOL CStoryEditPage::OnApply() {
  CommitEdit();
  // A page left as it opened stores nothing, and the results it would make stale stay.
  if (!Changed()) return TRUE;
  // The sheet around the page owns the question.
  if (!ConfirmInvalidateAnalysis(::GetParent(m_hWnd))) return FALSE;
  OnOK();
  return TRUE;
}

void CStoryEditPage::OnOK() {
  CommitEdit();
  const int32_t count = std::min<int32_t>(StoreyCount(), m_grid.GetRowCount());
  for (int32_t row = 0; row < count; ++row) StoreRow(row, StoreyOfRow(row));
  COrvPropertyPage::OnOK();
}

void CStoryEditPage::CommitEdit() {
  // A cell edit still open is committed by moving the selection away and back.
  m_grid.SelectCell(1, 0);
  m_grid.SelectCell(0, 0);
}

CStoryEditPage::ShownCell CStoryEditPage::CellAt(int row, int column) const {
  char text[256] = {};
  m_grid.GetCellText(row, column, text, sizeof text);
  return ShownCell{text, m_grid.GetCellMark(row, column)};
}

void CStoryEditPage::RememberCells() {
  m_openedRows = m_grid.GetRowCount();
  m_opened.clear();
  for (int row = 0; row < m_openedRows; ++row)
    for (int column = 0; column < m_grid.GetGridColumnCount(); ++column) m_opened.push_back(CellAt(row, column));
}

bool CStoryEditPage::Changed() const {
  if (m_grid.GetRowCount() != m_openedRows) return true;
  size_t at = 0;
  for (int row = 0; row < m_openedRows; ++row)
    for (int column = 0; column < m_grid.GetGridColumnCount(); ++column, ++at) {
      if (at >= m_opened.size()) return true;
      const Stored stored = StoredFrom(column);
      if (stored == Stored::NOTHING) continue;
      const ShownCell now = CellAt(row, column);
      const ShownCell& then = m_opened[at];
      if (now.mark != then.mark) return true;
      if (now.text == then.text) continue;
      // "0.30" for "0.3" is the same number; the storey would get the value it has.
      if (stored == Stored::TEXT || m_grid.GetCellDouble(row, column) != AtofC(then.text.c_str())) return true;
    }
  return false;
}

// "Kat Parametreleri"

CStoryValuesPage::CStoryValuesPage() : CStoryEditPage(IDD_STOREY_PARAMETERS) {}

BOOL CStoryValuesPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_SP_VALUES_GRID, this);
  AddStoreyColumn(m_grid, 0.14);
  for (const ValueColumn& column : kValueColumns)
    m_grid.AddColumn(column.title, column.fraction, column.value < 0 ? 1 : 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_STOREY_INDEX_COLUMN, 0.05, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_STOREY_REPORT_COLUMN, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  const int32_t count = StoreyCount();
  m_grid.SetRowCount(count);
  for (int32_t row = 0; row < count; ++row) {
    const CStory* story = StoreyOfRow(row);
    m_grid.SetCellText(row, 0, story->m_name);
    int column = kFirstValueColumn;
    for (const ValueColumn& value : kValueColumns) {
      if (value.value >= 0)
        m_grid.SetCellFormatted(row, column, story->m_values[static_cast<size_t>(value.value)], kNumberFormat);
      ++column;
    }
    m_grid.SetCellFormatted(row, kForceXColumn, story->EquivalentForceX(), kNumberFormat);
    m_grid.SetCellFormatted(row, kForceYColumn, story->EquivalentForceY(), kNumberFormat);
    m_grid.SetCellText(row, kIndexColumn, story->m_indexText);
    m_grid.SetCellMark(row, kReportColumn, story->m_reportFlag);
  }
  RememberCells();
  return TRUE;
}

CStoryEditPage::Stored CStoryValuesPage::StoredFrom(int column) const {
  if (column == kIndexColumn || column == kReportColumn) return Stored::TEXT;
  if (column < kFirstValueColumn || column > kIndexColumn) return Stored::NOTHING;
  return kValueColumns[column - kFirstValueColumn].value >= 0 ? Stored::NUMBER : Stored::NOTHING;
}

void CStoryValuesPage::StoreRow(int row, CStory* story) {
  int column = kFirstValueColumn;
  for (const ValueColumn& value : kValueColumns) {
    if (value.value >= 0) story->m_values[static_cast<size_t>(value.value)] = m_grid.GetCellDouble(row, column);
    ++column;
  }
  m_grid.GetCellText(row, kIndexColumn, story->m_indexText, sizeof story->m_indexText);
  story->m_reportFlag = m_grid.GetCellMark(row, kReportColumn);
}

// "Rüzgar-Toprak"

CStoryLoadsPage::CStoryLoadsPage() : CStoryEditPage(IDD_STOREY_WIND_SOIL) {}

BOOL CStoryLoadsPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_SP_WIND_SOIL_GRID, this);
  AddStoreyColumn(m_grid, 0.14);
  for (const LoadColumn& column : kLoadColumns)
    m_grid.AddColumn(column.title, column.fraction, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_SOIL_Y2_ECCENTRICITY, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  // The flags shown beside these loads follow the storeys as they are now.
  CheckStoreyDriftAndTorsion(nullptr);
  const int32_t count = StoreyCount();
  m_grid.SetRowCount(count);
  for (int32_t row = 0; row < count; ++row) {
    const CStory* story = StoreyOfRow(row);
    m_grid.SetCellText(row, 0, story->m_name);
    for (int i = 0; i < kLoadValueCount; ++i)
      m_grid.SetCellDouble(row, 1 + i, story->m_values[static_cast<size_t>(STORY_WIND_LOAD_X + i)]);
  }
  RememberCells();
  return TRUE;
}

CStoryEditPage::Stored CStoryLoadsPage::StoredFrom(int column) const {
  return column >= 1 && column <= kLoadValueCount ? Stored::NUMBER : Stored::NOTHING;
}

void CStoryLoadsPage::StoreRow(int row, CStory* story) {
  for (int i = 0; i < kLoadValueCount; ++i)
    story->m_values[static_cast<size_t>(STORY_WIND_LOAD_X + i)] = m_grid.GetCellDouble(row, 1 + i);
}

// "Düzensizlikler"

CStoryIrregularityPage::CStoryIrregularityPage() : COrvPropertyPage(IDD_STOREY_IRREGULARITY) {}

BOOL CStoryIrregularityPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_SP_IRREGULARITY_GRID, this);
  AddStoreyColumn(m_grid, 0.4);
  for (const char* title : kFlagTitles) m_grid.AddColumn(title, 0.1, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  m_grid.AddLastColumnRes(IDS_RELATIVE_DRIFT_COLUMN, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  CheckStoreyDriftAndTorsion(nullptr);
  const int32_t count = StoreyCount();
  m_grid.SetRowCount(count);
  for (int32_t row = 0; row < count; ++row) {
    const CStory* story = StoreyOfRow(row);
    m_grid.SetCellText(row, 0, story->m_name);
    for (size_t flag = 0; flag < story->m_irregularity.size(); ++flag)
      m_grid.SetCellMark(row, 1 + static_cast<int>(flag), story->m_irregularity[flag]);
  }
  return TRUE;
}

// The sheet

CStoryParamsSheet::CStoryParamsSheet(CWnd* parent) : CBaseSheet(IDS_STOREY_PARAMETERS, &g_storyParamsPage, parent) {
  AddPage(&m_values);
  AddPage(&m_loads);
  AddPage(&m_irregularity);
}
