// The base of the program's settings and design sheets, and of their pages.
#include "ui/BaseSheet.h"

#include "foundation/TextUtils.h"
#include "model/GeneralOptions.h"
#include "ui/BaseDialog.h"
#include "ui/ProgramHelp.h"

// Pages

IMPLEMENT_DYNCREATE(COrvPropertyPage, CPropertyPage)

COrvPropertyPage::COrvPropertyPage() = default;

COrvPropertyPage::COrvPropertyPage(UINT templateId) : CPropertyPage(templateId, 0) {}

COrvPropertyPage::~COrvPropertyPage() = default;

BEGIN_MESSAGE_MAP(COrvPropertyPage, CPropertyPage)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

void COrvPropertyPage::OnHelp() {
  const HWND sheet = ::GetParent(m_hWnd);
  // The topic number is HID_BASE_RESOURCE plus m_nIDHelp, which MFC takes from the page's template
  // id, so renumbering a template also changes its help topic.
  ShowProgramHelp(sheet ? sheet : m_hWnd, "orvw.hlp", HELP_CONTEXT, HID_BASE_RESOURCE + m_nIDHelp);
}

// Sheets

IMPLEMENT_DYNAMIC(CBaseSheet, CPropertySheet)

CBaseSheet::CBaseSheet(UINT captionId, int* rememberedPage, CWnd* parent)
    : CPropertySheet(captionId, parent, 0), m_rememberedPage(rememberedPage) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CBaseSheet::~CBaseSheet() {
  // MFC does not free these CButton objects when their windows go, so the ones AddButton allocated
  // are deleted here.
  for (CButton* button : m_buttons) delete button;
  m_buttons.clear();
}

BOOL CBaseSheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  if (m_activateAll) {
    // Visiting every page creates and initialises it.
    const int active = GetActiveIndex();
    for (int page = 0; page < GetPageCount(); ++page) SetActivePage(page);
    SetActivePage(active);
    const bool remember = !g_generalOptions || g_generalOptions->m_rememberSheetPage;
    // A stored index outside the present pages is ignored: 4 in a sheet of three pages leaves the
    // page that was active before the visits.
    if (remember && m_rememberedPage && *m_rememberedPage >= 0 && *m_rememberedPage < GetPageCount())
      SetActivePage(*m_rememberedPage);
  }
  ModifyStyleEx(0, WS_EX_CONTEXTHELP);
  return result;
}

BOOL CBaseSheet::DestroyWindow() {
  // Read before the window goes, because the active index comes from the live sheet; it is stored
  // whichever button closed the sheet.
  if (m_rememberedPage) *m_rememberedPage = GetActiveIndex();
  return CWnd::DestroyWindow();
}

void CBaseSheet::AddButton(UINT existingId, UINT newId, UINT captionId, DWORD style) {
  CWnd* existing = GetDlgItem(static_cast<int>(existingId));
  if (!existing) return;
  CRect rect;
  existing->GetWindowRect(&rect);
  ScreenToClient(&rect);
  const int width = rect.Width();
  // An 80 pixel wide button at x = 200 puts the new one at 200 - (80 + 10) = 110, a gap of 10.
  // Passing the new button's id as existingId in the next call continues the row to the left.
  rect.OffsetRect(-(width + width / 8), 0);
  char caption[SHORT_STRING_SIZE];
  LoadStringTo(captionId, caption);
  auto* button = new CButton;
  button->Create(caption, style | WS_CHILD | WS_VISIBLE, rect, this, newId);
  button->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT, 0, 0), TRUE);
  m_buttons.push_back(button);
}

INT_PTR CBaseSheet::DoModalWizard() {
  m_psh.dwFlags |= PSH_WIZARD;
  // This also makes OnInitDialog skip the remembered page, though DestroyWindow still stores the
  // last active one.
  m_activateAll = 0;
  const INT_PTR result = DoModal();
  RefocusLastActiveChild();
  return result;
}
