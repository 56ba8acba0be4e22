// CPropertyPage: made as a child dialog of its sheet on first showing; the sheet's PSN_* notifications become the
// page's virtual functions.
#include "platform/framework/PropertyPage.h"

#include "platform/framework/PropertySheet.h"
#include "platform/framework/WinApp.h"
#include "platform/windowing/DialogTemplateWriter.h"

// Keeps a page's record in m_psp from construction on, and needs a window only when the sheet
// calls CreatePage. After that OnNotify translates the sheet's notifications into virtual calls
// and their results into the codes the sheet reads. Calls the other way, such as SetModified and
// QuerySiblings, are messages to the parent window and do nothing before the page exists.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
ON_COMMAND(ID_HELP, OnHelpCommand)
ON_MESSAGE(WM_HELP, OnHelpMessage)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage() { CommonConstruct(nullptr, 0); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) {
  CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
  // The template id doubles as the help context: template 100 opens context 0x20000 + 100 =
  // 0x20064. A page made from a template name gets no id here.
  m_nIDHelp = nIDTemplate;
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) {
  CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) {
  CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
  m_nIDHelp = nIDTemplate;
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption) {
  CommonConstruct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption) {
  m_psp = PROPSHEETPAGEA{};
  m_psp.dwSize = sizeof m_psp;
  m_psp.dwFlags = PSP_DEFAULT;
  m_psp.pszTemplate = lpszTemplateName;
  m_lpszTemplateName = lpszTemplateName;
  m_strCaption.Empty();
  // With no caption id, or a string that fails to load, PSP_USETITLE stays off and GetPageTitle
  // falls back to the template's caption.
  if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
    // The record borrows the buffer of m_strCaption, so a later change of the string needs
    // pszTitle set again.
    m_psp.pszTitle = m_strCaption;
    m_psp.dwFlags |= PSP_USETITLE;
  }
  m_bFirstSetActive = TRUE;
}

BOOL CPropertyPage::LoadPageTemplate(DialogTemplate* parsed) const {
  if (m_psp.dwFlags & PSP_DLGINDIRECT) {
    // A template in memory has no size; its parts are read in order.
    return m_psp.pResource && ParseDialogTemplate(m_psp.pResource, 0x100000, parsed);
  }
  if (!m_psp.pszTemplate) return FALSE;
  // A module named in the record wins over the application's resources; CreatePage makes the same
  // choice.
  HINSTANCE instance = m_psp.hInstance ? m_psp.hInstance : AfxGetResourceHandle();
  HRSRC found = ::FindResourceA(instance, m_psp.pszTemplate, RT_DIALOG);
  if (!found) return FALSE;
  HGLOBAL data = ::LoadResource(instance, found);
  return data && ParseDialogTemplate(::LockResource(data), ::SizeofResource(instance, found), parsed);
}

CString CPropertyPage::GetPageTitle() const {
  if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return CString(m_psp.pszTitle);
  DialogTemplate parsed;
  if (!LoadPageTemplate(&parsed)) return CString();
  return CString(parsed.title.c_str());
}

BOOL CPropertyPage::CreatePage(HWND sheet) {
  DialogTemplate parsed;
  if (!LoadPageTemplate(&parsed)) return FALSE;
  // A page is a control-parent child of the sheet, placed and shown by the sheet; it has no frame of its own.
  const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED | DS_MODALFRAME |
                      DS_CENTER | DS_SYSMODAL | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // WS_VISIBLE is among the bits cleared, so ShowPage can place the page and ask it with
  // PSN_SETACTIVE while it is still hidden.
  parsed.style = (parsed.style & ~frame) | WS_CHILD | DS_CONTROL | DS_3DLOOK;
  parsed.exStyle |= WS_EX_CONTROLPARENT;
  parsed.x = 0;
  parsed.y = 0;
  // A child window cannot carry a menu, so the template's is dropped.
  parsed.menuOrdinal = 0;
  parsed.menuName.clear();
  orv::platform::DialogTemplateWriter writer(parsed);
  HINSTANCE instance = m_psp.hInstance ? m_psp.hInstance : AfxGetResourceHandle();
  HWND hWnd = ::CreateDialogIndirectParamA(instance, writer.Get(), sheet, &AfxDlgProc, reinterpret_cast<LPARAM>(this));
  return hWnd != nullptr;
}

CPropertySheet* CPropertyPage::GetSheet() const {
  HWND parent = ::GetParent(m_hWnd);
  // Null when the parent is not a window owned by a CPropertySheet object; PreTranslateMessage
  // relies on this.
  return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(parent));
}

void CPropertyPage::SetModified(BOOL bChanged) {
  HWND sheet = ::GetParent(m_hWnd);
  // A change reported before the page has its window is dropped, not remembered.
  if (!m_hWnd || !sheet) return;
  ::SendMessageA(sheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose() {
  HWND sheet = ::GetParent(m_hWnd);
  if (m_hWnd && sheet) ::SendMessageA(sheet, PSM_CANCELTOCLOSE, 0, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
  HWND sheet = ::GetParent(m_hWnd);
  // 0 also stands for no window or no parent, so it cannot be told from siblings that gave no
  // answer.
  return m_hWnd && sheet ? ::SendMessageA(sheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnSetActive() {
  // The first call only clears the flag. Later ones write the members to the controls, so values
  // changed while the page was hidden appear, and control contents not taken into the members are
  // overwritten.
  if (m_bFirstSetActive)
    m_bFirstSetActive = FALSE;
  else
    UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply() {
  // OnOK returns nothing, so a page that must be able to refuse has to override OnApply.
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

LRESULT CPropertyPage::OnWizardBack() { return 0; }

LRESULT CPropertyPage::OnWizardNext() { return 0; }

BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Only the sheet's own notifications are the page's business here; a control's go through the message map.
  if (header && header->hwndFrom == ::GetParent(m_hWnd)) {
    // The sheet reads 0 as consent while several of these functions return TRUE for it, hence the
    // inversions: FALSE from OnKillActive becomes 1, which keeps the page active. The Back and
    // Next answers pass unchanged, since they may hold a template id.
    switch (header->code) {
      case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
      case PSN_KILLACTIVE:
        *pResult = !OnKillActive();
        return TRUE;
      case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
      case PSN_RESET:
        OnReset();
        *pResult = 0;
        return TRUE;
      case PSN_QUERYCANCEL:
        *pResult = !OnQueryCancel();
        return TRUE;
      case PSN_WIZBACK:
        *pResult = OnWizardBack();
        return TRUE;
      case PSN_WIZNEXT:
        *pResult = OnWizardNext();
        return TRUE;
      case PSN_WIZFINISH:
        *pResult = !OnWizardFinish();
        return TRUE;
      case PSN_HELP:
        // Sent as a command so that it runs through the message map, where a derived page can
        // handle ID_HELP itself.
        SendMessage(WM_COMMAND, ID_HELP, 0);
        *pResult = 0;
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// Context help

void CPropertyPage::OnHelpCommand() {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pszHelpFilePath || m_nIDHelp == 0) return;
  ::WinHelpA(::GetParent(m_hWnd), app->m_pszHelpFilePath, HELP_CONTEXT, HID_BASE_RESOURCE + m_nIDHelp);
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // A page outside a sheet has only itself to handle its keys.
  return GetSheet() ? FALSE : CDialog::PreTranslateMessage(pMsg);
}

LRESULT CPropertyPage::OnHelpMessage(WPARAM, LPARAM) {
  SendMessage(WM_COMMAND, ID_HELP, 0);
  return TRUE;
}
