// "Kat Genel Ayarları": the project name and every storey's name, level and height, edited on a working copy of the
// open project that replaces the open project's storeys only when the user confirms.
#include "shell/StoryTableDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/TextUtils.h"
#include "model/AnalysisGuard.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/Story.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "ui/ParamValueCheck.h"

namespace {

enum Column { COLUMN_NUMBER = 0, COLUMN_NAME, COLUMN_LEVEL, COLUMN_HEIGHT };
// The storeys' levels and heights a building can have, in metres, which a file's storeys are held to as well.
constexpr double kStoryTableLevelRange = STOREY_LEVEL_RANGE.most;
constexpr double kStoryTableLeastHeight = STOREY_HEIGHT_RANGE.least;
constexpr double kStoryTableHeightLimit = STOREY_HEIGHT_RANGE.most;

// The project name field takes at most this many characters.
constexpr int kProjectNameLength = 127;

// Sets the byte for as long as the dialog writes cells, on every way out.
class CFillingGuard {
 public:
  explicit CFillingGuard(BYTE& flag) : m_flag(flag) { m_flag = 1; }
  ~CFillingGuard() { m_flag = 0; }
  CFillingGuard(const CFillingGuard&) = delete;
  CFillingGuard& operator=(const CFillingGuard&) = delete;

 private:
  BYTE& m_flag;
};

// The plan window's title: in the ceiling mode the storey's name and the level of its ceiling.
void TitlePlanWindow(const CProject& project, CStory* story) {
  CDrawingWnd* window = story ? story->GetWindow() : nullptr;
  if (!window) return;
  if (project.m_workingMode == WORKING_MODE_CEILING) {
    char title[RES_STRING_SIZE + STORY_NAME_SIZE];
    FormatResString(title, sizeof title, IDS_CEILING_TITLE, story->m_name, story->m_elevation + story->m_height);
    window->SetTitle(title);
  } else {
    window->SetTitle(story->m_name);
  }
}

}  // namespace

void DefaultStoreyName(int32_t number, char* buffer, size_t size) {
  if (number == 0)
    CopyResString(buffer, size, IDS_GROUND_FLOOR);
  else if (number > 0)
    FormatResString(buffer, size, IDS_STOREY_ABOVE, number);
  else
    FormatResString(buffer, size, IDS_STOREY_BASEMENT, -number);
}

BEGIN_MESSAGE_MAP(CStoryTableDlg, CBaseDialog)
ON_MESSAGE(UM_GRID_NOTIFY, OnCellChanged)
ON_EN_CHANGE(IDC_STOREY_PROJECT_NAME, OnNameChanged)
ON_BN_CLICKED(IDC_STOREY_INSERT_ABOVE, OnInsertAbove)
ON_BN_CLICKED(IDC_STOREY_INSERT_BELOW, OnInsertBelow)
ON_BN_CLICKED(IDC_STOREY_DELETE, OnDelete)
ON_BN_CLICKED(IDC_STOREY_OPEN, OnOpenStorey)
ON_BN_CLICKED(IDC_STOREY_OPEN_ALL, OnOpenAll)
END_MESSAGE_MAP()

CStoryTableDlg::CStoryTableDlg(CWnd* parent) : CBaseDialog(parent, IDD_STOREY_TABLE) {}

CStoryTableDlg::~CStoryTableDlg() { DeleteCopy(); }

void CStoryTableDlg::DeleteCopy() {
  m_created.clear();
  if (!m_copy) return;
  // The copy owns none of the open project's windows; only the storeys made in the dialog go with it.
  m_copy->Clear();
  delete m_copy;
  m_copy = nullptr;
}

BOOL CStoryTableDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_STOREY_GRID, this);
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_NUMBER, 0.10, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_NAME, 0.50, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_LEVEL, 0.20, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_STOREY_COLUMN_HEIGHT, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();

  DeleteCopy();
  m_copy = new CProject;
  if (const CProject* open = GetOpenProject()) open->CopyTo(m_copy);
  Refill();
  ::SendDlgItemMessageA(m_hWnd, IDC_STOREY_PROJECT_NAME, EM_LIMITTEXT, kProjectNameLength, 0);
  {
    // The name shown is the copy's own; the change notice it raises copies nothing new.
    CFillingGuard guard(m_filling);
    SetDlgItemText(IDC_STOREY_PROJECT_NAME, m_copy->m_name);
  }
  m_grid.SelectCell(0, COLUMN_NAME);
  return TRUE;
}

// The grid

void CStoryTableDlg::Refill() {
  if (m_filling || !m_copy) return;
  CFillingGuard guard(m_filling);
  const int count = m_copy->GetStoryCount();
  m_grid.SetRowCount(count);
  for (int row = 0; row < count; ++row) {
    const CStory* story = m_copy->GetStory(row);
    char number[32];
    std::snprintf(number, sizeof number, story->m_number == 0 ? "* %d   " : "  %d   ", story->m_number);
    m_grid.SetCellText(row, COLUMN_NUMBER, number);
    m_grid.SetCellText(row, COLUMN_NAME, story->m_name);
    m_grid.SetCellDouble(row, COLUMN_LEVEL, story->m_elevation);
    m_grid.SetCellDouble(row, COLUMN_HEIGHT, story->m_height);
  }
}

int CStoryTableDlg::SelectedRowOrFirst() const {
  const int row = m_grid.GetSelectedRow();
  return row >= 0 && m_copy && row < m_copy->GetStoryCount() ? row : 0;
}

void CStoryTableDlg::NameAllByNumber() {
  for (int32_t i = 0; i < m_copy->GetStoryCount(); ++i) {
    CStory* story = m_copy->GetStory(i);
    char name[STORY_NAME_SIZE];
    DefaultStoreyName(story->m_number, name, sizeof name);
    story->SetName(name);
  }
}

LRESULT CStoryTableDlg::OnCellChanged(WPARAM, LPARAM lParam) {
  auto* notify = reinterpret_cast<CGridNotify*>(lParam);
  if (!CGridCtrl::IsEditDoneNotify(notify) || m_filling || !m_copy) return 0;
  CStory* story = m_copy->GetStory(notify->m_row);
  if (!story) return 0;
  switch (notify->m_column) {
    case COLUMN_NAME: {
      char name[STORY_NAME_SIZE] = {};
      m_grid.GetCellText(notify->m_row, COLUMN_NAME, name, sizeof name);
      story->SetName(name);
      break;
    }
    case COLUMN_LEVEL:
    case COLUMN_HEIGHT: {
      // A text that is no number of the column's range is refused with its message; a refused value leaves every
      // storey as it was.
      const bool level = notify->m_column == COLUMN_LEVEL;
      const double least = level ? -kStoryTableLevelRange : kStoryTableLeastHeight;
      const double most = level ? kStoryTableLevelRange : kStoryTableHeightLimit;
      char text[64] = {};
      m_grid.GetCellText(notify->m_row, notify->m_column, text, sizeof text);
      double value = 0;
      const bool read = ReadWholeNumber(text, value) && value >= least && value <= most;
      if (!read || (level && !KeepsHeights(notify->m_row, value))) {
        // A level that would leave this storey or the one below it without height is refused for that height.
        const bool height = !level || read;
        char title[SHORT_STRING_SIZE];
        LoadStringTo(height ? IDS_STOREY_COLUMN_HEIGHT : IDS_STOREY_COLUMN_LEVEL, title);
        if (height)
          ShowNumberRangeRefused(m_hWnd, title, kStoryTableLeastHeight, kStoryTableHeightLimit);
        else
          ShowNumberRangeRefused(m_hWnd, title, least, most);
        notify->m_refused = 1;
      } else if (level) {
        story->SetElevation(value);
      } else if (story->SetHeight(value)) {
        m_copy->RecomputeElevations();
      }
      break;
    }
    default:
      break;
  }
  Refill();
  // The grid stores the text settled on here: the stored value, so a refused one shows the old value again once the
  // user leaves the cell, which opens again with the refused text to be put right.
  char shown[STORY_NAME_SIZE] = {};
  m_grid.GetCellText(notify->m_row, notify->m_column, shown, sizeof shown);
  notify->m_text = shown;
  return 0;
}

bool CStoryTableDlg::KeepsHeights(int row, double level) const {
  const CStory* story = m_copy->GetStory(row);
  // The storey takes the change of its level from its own height and gives it to the storey below it.
  const double d = level - story->m_elevation;
  if (m_copy->GetStoryCount() > 1 && story->m_height - d < kStoryTableLeastHeight) return false;
  const CStory* below = m_copy->GetStory(row + 1);
  return !below || below->m_height + d >= kStoryTableLeastHeight;
}

void CStoryTableDlg::OnNameChanged() {
  if (m_filling || !m_copy) return;
  char name[kProjectNameLength + 1] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_STOREY_PROJECT_NAME, name, sizeof name);
  SetSettingsText(m_copy->m_name, name);
}

// Adding and deleting storeys

void CStoryTableDlg::OnInsertAbove() {
  if (!m_copy) return;
  const int row = SelectedRowOrFirst();
  CStory* story = m_copy->InsertStory(row, false);
  m_created.push_back(story);
  m_copy->RecomputeElevations();
  if (row == 0) {
    char name[STORY_NAME_SIZE];
    DefaultStoreyName(story->m_number, name, sizeof name);
    story->SetName(name);
  } else {
    NameAllByNumber();
  }
  Refill();
  m_grid.SelectCell(row + 1, COLUMN_NAME);
}

void CStoryTableDlg::OnInsertBelow() {
  if (!m_copy) return;
  const int row = SelectedRowOrFirst();
  const bool last = row == m_copy->GetStoryCount() - 1;
  CStory* story = m_copy->InsertStory(row + 1, false);
  m_created.push_back(story);
  m_copy->RecomputeElevations();
  if (last) {
    char name[STORY_NAME_SIZE];
    DefaultStoreyName(story->m_number, name, sizeof name);
    story->SetName(name);
  } else {
    NameAllByNumber();
  }
  Refill();
  m_grid.SelectCell(row, COLUMN_NAME);
}

void CStoryTableDlg::OnDelete() {
  if (ShowMessageByIdFor(m_hWnd, IDS_CANNOT_UNDO_CONTINUE, MB_YESNO | MB_ICONQUESTION) != IDYES || !m_copy) return;
  const int row = m_grid.GetSelectedRow();
  CStory* story = m_copy->GetStory(row);
  if (!story || m_copy->GetStoryCount() <= 1 || story->m_number == 0) return;
  m_created.erase(std::remove(m_created.begin(), m_created.end(), story), m_created.end());
  // The copy shows the plan window without owning it: the window closes, and stays the open project's until the
  // changes are applied, so a cancelled dialog leaves the project whole.
  m_copy->RemoveStoryAt(row);
  m_copy->RecomputeElevations();
  Refill();
  m_grid.SelectCell(std::min(row, m_copy->GetStoryCount() - 1), COLUMN_NAME);
}

// Applying

bool CStoryTableDlg::MovesTheStoreys(const CProject& open) const {
  if (m_copy->GetStoryCount() != open.GetStoryCount() || m_copy->m_baseStory != open.m_baseStory) return true;
  for (int32_t i = 0; i < open.GetStoryCount(); ++i) {
    const CStory* edited = m_copy->GetStory(i);
    const CStory* held = open.GetStory(i);
    if (edited->GetWindow() != held->GetWindow() || edited->m_elevation != held->m_elevation ||
        edited->m_height != held->m_height)
      return true;
  }
  return false;
}

bool CStoryTableDlg::Apply() {
  CProject* open = GetOpenProject();
  if (!m_copy || !open) return false;
  // Names are no part of the analysis: only other storeys, levels or heights make its results stale.
  if (MovesTheStoreys(*open) && !ConfirmInvalidateAnalysis(m_hWnd)) return false;
  m_created.clear();
  m_copy->m_analysisDone = open->m_analysisDone;
  // Leaves any cell editing, so no editor writes into the grid once the copy is gone.
  m_grid.SelectCell(0, COLUMN_NUMBER);
  m_grid.SelectCell(0, COLUMN_NAME);

  // The open project lets go of the plan windows the copy still shows; the storeys deleted in the dialog take
  // theirs with them.
  std::vector<CDrawingWnd*> kept;
  for (int32_t i = 0; i < m_copy->GetStoryCount(); ++i)
    if (CDrawingWnd* window = m_copy->GetStory(i)->GetWindow()) kept.push_back(window);
  for (int32_t i = 0; i < open->GetStoryCount(); ++i) {
    CStory* story = open->GetStory(i);
    if (std::find(kept.begin(), kept.end(), story->GetWindow()) != kept.end()) story->ForgetWindow();
  }
  while (open->GetStoryCount() > 0) open->RemoveStoryAt(0);

  // The copy's storeys become the open project's, each owning its plan window; a storey made in the dialog gets a
  // plan window of its own, as every storey of a project has one.
  for (int32_t i = 0; i < m_copy->GetStoryCount(); ++i) {
    CStory* source = m_copy->GetStory(i);
    CDrawingWnd* window = source->GetWindow();
    CStory* target = open->InsertStory(i, window == nullptr);
    if (!window) window = target->GetWindow();
    target->ForgetWindow();
    source->CopyTo(target);
    target->m_project = open;
    target->SetWindow(window, true);
    if (window) window->SetOwnerStory(target);
  }
  open->m_baseStory = m_copy->m_baseStory;
  open->RenumberStories();
  open->RecomputeElevations();
  std::memcpy(open->m_name, m_copy->m_name, sizeof open->m_name);
  open->m_analysisDone = m_copy->m_analysisDone;
  open->m_modified = 1;

  for (int32_t i = 0; i < open->GetStoryCount(); ++i) {
    CStory* story = open->GetStory(i);
    TitlePlanWindow(*open, story);
    if (CDrawingWnd* window = story->GetWindow(); window && window->m_hWnd && window->IsOpen())
      window->BringWindowToTop();
  }
  DeleteCopy();
  if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) frame->UpdateTitle();
  EndDialog(IDOK);
  return true;
}

void CStoryTableDlg::OnOK() { Apply(); }

void CStoryTableDlg::OnCancel() {
  DeleteCopy();
  CBaseDialog::OnCancel();
}

void CStoryTableDlg::OnOpenStorey() {
  if (!m_copy) return;
  int row = m_grid.GetSelectedRow();
  row = std::clamp(row, 0, std::max(0, m_copy->GetStoryCount() - 1));
  if (!Apply()) return;
  CProject* open = GetOpenProject();
  CStory* story = open ? open->GetStory(row) : nullptr;
  if (!story) return;
  TitlePlanWindow(*open, story);
  story->ShowPlanWindow(false);
  if (CDrawingWnd* window = story->GetWindow(); window && window->m_hWnd)
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) frame->MDIActivate(window);
}

void CStoryTableDlg::OnOpenAll() {
  if (!Apply()) return;
  if (CProject* open = GetOpenProject())
    for (int32_t i = 0; i < open->GetStoryCount(); ++i) open->GetStory(i)->ShowPlanWindow(false);
}
