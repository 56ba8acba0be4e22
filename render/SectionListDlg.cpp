// "Kesit Al": the project's sections, listed to be edited, deleted or run.
#include "render/SectionListDlg.h"

#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "render/SectionGenerator.h"
#include "render/SectionSheet.h"
#include "resources/render.h"
#include "shell/DrawingWnd.h"

namespace {

// Puts the default section settings back however the sheet on a section's own settings ends.
class CDefaultSectionSettingsGuard {
 public:
  // Copies the whole record on construction, so a guard must be built before anything overwrites
  // g_objectSettings->m_section.
  CDefaultSectionSettingsGuard() : m_kept(g_objectSettings->m_section) {}
  ~CDefaultSectionSettingsGuard() { g_objectSettings->m_section = m_kept; }
  // Copying is barred because a second guard would write the kept record back again at its own,
  // later moment.
  CDefaultSectionSettingsGuard(const CDefaultSectionSettingsGuard&) = delete;
  CDefaultSectionSettingsGuard& operator=(const CDefaultSectionSettingsGuard&) = delete;

 private:
  CSectionSettings m_kept;
};

}  // namespace

CSectionListDlg::CSectionListDlg(CDrawingWnd* plan) : CBaseDialog(plan, IDD_SECTION_LIST), m_plan(plan) {}

// Defined here, where CSectionDef is a complete type: the header only forward-declares it, and
// destroying the unique_ptr elements needs the full definition.
CSectionListDlg::~CSectionListDlg() = default;

BOOL CSectionListDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_working.clear();
  HWND list = ::GetDlgItem(m_hWnd, IDC_SECTION_LIST);
  if (CProject* project = GetOpenProject())
    for (const auto& section : project->m_sections) {
      // Row i of the list box stands for m_working[i]. Every later edit or deletion has to change
      // both at the same index, since GetSelection turns the row straight into a vector index.
      m_working.push_back(std::make_unique<CSectionDef>(*section));
      const CSectionSettings settings = section->GetSettings();
      ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(settings.m_name));
    }
  ::SendMessageA(list, LB_SETCURSEL, 0, 0);
  return TRUE;
}

int CSectionListDlg::GetSelection() const {
  const auto selected = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_SECTION_LIST, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL gives LB_ERR, a negative value, when no row is selected. The upper bound also
  // turns any row into -1 once m_working has been emptied.
  return selected >= 0 && static_cast<size_t>(selected) < m_working.size() ? selected : -1;
}

BOOL CSectionListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int item = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (item == IDC_SECTION_LIST && code == LBN_DBLCLK) {
    ShowChosen();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (item) {
      case IDC_SECTION_EDIT:
        EditSelected();
        return TRUE;
      case IDC_SECTION_DELETE:
        DeleteSelected();
        return TRUE;
      case IDC_SECTION_SHOW:
        ShowChosen();
        return TRUE;
      default:
        break;
    }
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}

void CSectionListDlg::EditSelected() {
  const int selected = GetSelection();
  if (selected < 0) return;
  CSectionDef& section = *m_working[static_cast<size_t>(selected)];
  // The sheet edits the default record: it is lent to the section's settings for the while.
  CDefaultSectionSettingsGuard guard;
  // The guard above must already exist here; built after this assignment it would keep the
  // section's settings in place of the defaults.
  g_objectSettings->m_section = section.GetSettings();
  CSectionSheet sheet(this);
  // Leaving without OK drops the sheet's changes: the working copy has not been written yet and
  // the guard's destructor restores the defaults.
  if (DoModalRefocus(sheet) != IDOK) return;
  section.SetSettings(g_objectSettings->m_section);
  // A list box has no message to change a row's text, so the row is deleted and inserted again at
  // the same index. Deleting it loses the selection, which is therefore set again.
  HWND list = ::GetDlgItem(m_hWnd, IDC_SECTION_LIST);
  ::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
  ::SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(selected),
                 reinterpret_cast<LPARAM>(g_objectSettings->m_section.m_name));
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void CSectionListDlg::DeleteSelected() {
  const int selected = GetSelection();
  if (selected < 0) return;
  // With rows 0 to 3 and row 1 selected, old rows 2 and 3 become 1 and 2 in both the vector and
  // the list box. The selection then goes to the first row.
  m_working.erase(m_working.begin() + selected);
  HWND list = ::GetDlgItem(m_hWnd, IDC_SECTION_LIST);
  ::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
  ::SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void CSectionListDlg::OnOK() {
  // Read before the move below: GetSelection checks against m_working.size(), so afterwards it
  // would give -1 for every row.
  const int selected = GetSelection();
  m_chosen = nullptr;
  if (CProject* project = GetOpenProject()) {
    // The project's former section objects are destroyed here, so pointers to them taken earlier
    // become invalid.
    project->m_sections = std::move(m_working);
    m_working.clear();
    // The plans show the sections' symbols: every storey plan is drawn again.
    for (int32_t i = 0; i < project->GetStoryCount(); ++i)
      if (CStory* storey = project->GetStory(i))
        if (CDrawingWnd* window = storey->GetWindow(); window && ::IsWindow(window->m_hWnd)) window->Invalidate();
    // The moved vector keeps its order, so the row still fits. With no selection the first section
    // is taken, and with no sections left m_chosen stays null.
    if (!project->m_sections.empty())
      m_chosen = project->m_sections[static_cast<size_t>(selected < 0 ? 0 : selected)].get();
  }
  CBaseDialog::OnOK();
}

void CSectionListDlg::ShowChosen() {
  // Stores the edits and deletions in the project first, because the generator works on the
  // project's own section, which m_chosen points to only after OnOK.
  OnOK();
  if (!m_chosen) return;
  // The dialog is already ended; it goes out of sight before the section's window comes.
  ShowWindow(SW_HIDE);
  CSectionGenerator generator(*m_chosen, m_plan, SECTION_MODE_DRAWING);
  generator.Run();
}
