// CPropertySheet: builds its dialog around the largest page (a tab row and OK, Cancel, Apply, Help; or a wizard's
// Back, Next, Finish, Cancel, Help), makes each page when it is first shown and drives the pages through PSN_*
// notifications.
#include "platform/framework/PropertySheet.h"

#include <algorithm>

#include "platform/framework/WinApp.h"

// Opens a small dialog from a template in memory, attaches this object to it and lets BuildSheet
// add the controls and show the start page. Clicks, tab changes and PSM_* messages then lead to
// LeaveActivePage, ApplyAll and ShowPage, which ask the pages through NotifyPage and obey their
// answers. A page may close the sheet while it answers, so m_hWnd is tested again after such
// calls. m_nActive is the index of the page shown, or -1, and m_changed lists the page windows
// with changes not yet applied. EndSheet records the result and destroys the window.
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(PSM_SETCURSEL, OnSetCurSel)
ON_MESSAGE(PSM_SETCURSELID, OnSetCurSelId)
ON_MESSAGE(PSM_CHANGED, OnChanged)
ON_MESSAGE(PSM_UNCHANGED, OnUnchanged)
ON_MESSAGE(PSM_CANCELTOCLOSE, OnCancelToClose)
ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
ON_MESSAGE(PSM_APPLY, OnApplyMessage)
ON_MESSAGE(PSM_SETTITLEA, OnSetTitle)
ON_MESSAGE(PSM_SETWIZBUTTONS, OnSetWizButtons)
ON_MESSAGE(PSM_PRESSBUTTON, OnPressButton)
ON_MESSAGE(PSM_SETFINISHTEXTA, OnSetFinishText)
ON_MESSAGE(PSM_GETTABCONTROL, OnGetTabControl)
ON_MESSAGE(PSM_ISDIALOGMESSAGE, OnIsDialogMessage)
ON_MESSAGE(PSM_GETCURRENTPAGEHWND, OnGetCurrentPageHwnd)
ON_MESSAGE(WM_HELP, OnHelpMessage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The layout in dialog units of the sheet's font: margins of 7, buttons of 50 x 14 set 4 apart.
const int kMargin = 7;
const int kButtonWidth = 50;
const int kButtonHeight = 14;
const int kButtonGap = 4;
// A sheet without pages still has a page area of the usual size.
const int kEmptyPageWidth = 212;
const int kEmptyPageHeight = 114;

const char kOkText[] = "Tamam";
const char kCancelText[] = "İptal";
const char kApplyText[] = "&Uygula";
const char kHelpText[] = "Yardım";
const char kBackText[] = "< &Geri";
const char kNextText[] = "İ&leri >";
const char kFinishText[] = "Son";
const char kCloseText[] = "Kapat";
const char kPropertiesFormat[] = "%s Özellikleri";

}  // namespace

// Handles only WM_INITDIALOG, whose lParam is the sheet object; later messages reach the object
// through the subclassed window. BuildSheet runs before OnInitDialog, so a derived OnInitDialog
// finds the tabs, the buttons and the first page in place.
INT_PTR CALLBACK AfxPropSheetDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  if (message != WM_INITDIALOG) return FALSE;
  auto* sheet = reinterpret_cast<CPropertySheet*>(lParam);
  if (!sheet) return TRUE;
  if (CWnd::FromHandlePermanent(hWnd) != sheet) sheet->SubclassWindow(hWnd);
  sheet->BuildSheet();
  return sheet->OnInitDialog();
}

// Construction

CPropertySheet::CPropertySheet() { CommonConstruct(nullptr, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() {
  // The map is checked so that only a window still attached to this object is destroyed.
  if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  CommonConstruct(pParentWnd, iSelectPage);
  m_strCaption.LoadString(nIDCaption);
  // The header borrows the buffer of m_strCaption, so a change of the string must be followed by
  // this assignment, as in SetTitle.
  m_psh.pszCaption = m_strCaption;
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  CommonConstruct(pParentWnd, iSelectPage);
  m_strCaption = pszCaption ? pszCaption : "";
  m_psh.pszCaption = m_strCaption;
}

// Resets the header and the parent only; pages already added stay in the list.
void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage) {
  m_psh = PROPSHEETHEADERA{};
  m_psh.dwSize = sizeof m_psh;
  m_psh.dwFlags = PSH_PROPSHEETPAGE;
  m_psh.nStartPage = iSelectPage;
  m_pParentWnd = pParentWnd;
}

// Running

LPCDLGTEMPLATE CPropertySheet::SheetTemplate(DWORD style, DWORD exStyle) {
  CString caption = m_psh.pszCaption ? m_psh.pszCaption : "";
  // A caption "Yazı" becomes "Yazı Özellikleri". The argument is a copy because Format writes into
  // the string it would otherwise be reading.
  if (m_psh.dwFlags & PSH_PROPTITLE) caption.Format(kPropertiesFormat, CString(caption));
  // The size is set once the pages are measured.
  m_template = std::make_unique<orv::platform::DialogTemplateWriter>(style, exStyle, 0, 0, 100, 50,
                                                                     static_cast<LPCTSTR>(caption));
  // The memory belongs to m_template and is replaced by the next call, so the member must outlive
  // the creation of the dialog.
  return m_template->Get();
}

INT_PTR CPropertySheet::DoModal() {
  m_bModeless = FALSE;
  // -1 means not ended yet. If EndSheet never replaces it, for instance because the dialog could
  // not be created, the return value of the dialog call is used.
  m_nModalResult = -1;
  m_bEnding = FALSE;
  // Without a parent the active window becomes the owner, so it is the one disabled while the
  // sheet runs.
  HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
  const DWORD style = DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AfxInstallModalMessageFilter();
  const INT_PTR result = ::DialogBoxIndirectParamA(AfxGetResourceHandle(), SheetTemplate(style, 0), owner,
                                                   &AfxPropSheetDlgProc, reinterpret_cast<LPARAM>(this));
  // Drops a handle whose window is gone, since the other methods take a set m_hWnd to mean an open
  // sheet.
  if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
  // The sheet ends itself through DestroyWindow; what it ended with is kept here.
  return m_nModalResult != -1 ? m_nModalResult : result;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  m_bModeless = TRUE;
  m_bEnding = FALSE;
  // A null parent keeps the one given at construction.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  // -1 asks for the default style. It includes WS_VISIBLE because a modeless dialog is not shown
  // by its creation otherwise.
  if (dwStyle == static_cast<DWORD>(-1))
    dwStyle = DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), SheetTemplate(dwStyle, dwExStyle), parent,
                                           &AfxPropSheetDlgProc, reinterpret_cast<LPARAM>(this));
  return hWnd != nullptr;
}

BOOL CPropertySheet::OnInitDialog() {
  // A modeless sheet has no OK, Cancel, Apply or Help: its window ends above the button row, whose buttons are
  // hidden and disabled (a derived sheet may bring one back).
  if (m_bModeless && !IsWizard()) {
    HWND ok = ::GetDlgItem(m_hWnd, IDOK);
    RECT window, button;
    if (ok && ::GetWindowRect(m_hWnd, &window) && ::GetWindowRect(ok, &button)) {
      // Both tops are screen coordinates: a window starting at 100 with OK at 400 becomes 300
      // high.
      SetWindowPos(nullptr, 0, 0, window.right - window.left, button.top - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
      if (HWND standard = ::GetDlgItem(m_hWnd, id)) {
        ::ShowWindow(standard, SW_HIDE);
        ::EnableWindow(standard, FALSE);
      }
    }
  }
  return TRUE;
}

void CPropertySheet::EndDialog(int nEndID) { EndSheet(nEndID); }

void CPropertySheet::EndSheet(int result) {
  if (!m_hWnd || m_bEnding) return;
  // Set before anything is torn down, so a handler that ends the sheet again meanwhile returns at
  // once and the first result stands.
  m_bEnding = TRUE;
  m_nModalResult = result;
  // Comes before DestroyWindow, while the handle is still valid: it ends the modal loop and
  // enables the owner.
  if (!m_bModeless) ::EndDialog(m_hWnd, result);
  DestroyWindow();
}

void CPropertySheet::OnDestroy() {
  // Afterwards the sheet reports the page it was left on.
  if (m_nActive >= 0) m_psh.nStartPage = static_cast<UINT>(m_nActive);
  // With the index saved in nStartPage, a sheet opened again starts on the page it was left on.
  m_nActive = -1;
  m_changed.clear();
  Default();
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // GetKeyState is negative while a key is down; Alt is ruled out so that Ctrl+Alt combinations
  // pass. This test must precede IsDialogMessage, which would use Tab to move the focus.
  if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0 &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && SwitchPageByKey(pMsg->wParam)) {
    return TRUE;
  }
  // The sheet's keyboard, modal or modeless.
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && ::IsDialogMessageA(m_hWnd, pMsg)) return TRUE;
  return FALSE;
}

// Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and Ctrl+PageUp to the one before, round the row.
bool CPropertySheet::SwitchPageByKey(WPARAM key) {
  int step = 0;
  if (key == VK_TAB)
    step = ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
  else if (key == VK_NEXT)
    step = 1;
  else if (key == VK_PRIOR)
    step = -1;
  if (step == 0 || IsWizard() || !m_wndTab.m_hWnd) return false;
  const int count = GetPageCount();
  // Adding count keeps the remainder from going negative: with 3 pages, one step back from page 0
  // gives (0 - 1 + 3) % 3 = 2.
  if (count > 1 && m_nActive >= 0) OnSetCurSel(static_cast<WPARAM>((m_nActive + step + count) % count), 0);
  // The key counts as used even when there is just one page or the current page refuses to be
  // left.
  return true;
}

// Building the sheet

namespace {

// The position and the 10 x 10 size are provisional; BuildSheet moves the button once the row is
// laid out.
HWND MakeButton(HWND sheet, int id, const char* text, DWORD style, HFONT font) {
  HWND button = ::CreateWindowExA(0, "Button", text, WS_CHILD | WS_TABSTOP | style, 0, 0, 10, 10, sheet,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
  if (button) ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return button;
}

// Converts a size in dialog units to pixels by the dialog's font. The result starts at 0, 0, so
// right and bottom are the width and height.
RECT DialogRect(HWND dialog, int cx, int cy) {
  RECT r{0, 0, cx, cy};
  ::MapDialogRect(dialog, &r);
  return r;
}

}  // namespace

// Works from the inside out: the largest page gives the page area, the tab control or the wizard's
// line goes round it, and the button row and window size follow. The start page comes last because
// ShowPage needs m_rectPage and the buttons.
void CPropertySheet::BuildSheet() {
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  const bool wizard = IsWizard();

  int pageCx = 0, pageCy = 0;
  for (CPropertyPage* page : m_pages) {
    DialogTemplate parsed;
    // A page whose template cannot be read does not count; if none gives a size, the fixed one
    // below is used.
    if (!page->LoadPageTemplate(&parsed)) continue;
    pageCx = std::max(pageCx, static_cast<int>(parsed.cx));
    pageCy = std::max(pageCy, static_cast<int>(parsed.cy));
  }
  if (pageCx == 0 || pageCy == 0) {
    pageCx = kEmptyPageWidth;
    pageCy = kEmptyPageHeight;
  }
  const RECT page = DialogRect(m_hWnd, pageCx, pageCy);
  const RECT margin = DialogRect(m_hWnd, kMargin, kMargin);
  const RECT button = DialogRect(m_hWnd, kButtonWidth, kButtonHeight);
  const int mx = margin.right, my = margin.bottom;

  int buttonsTop = 0, clientWidth = 0;
  if (!wizard) {
    HWND tab = ::CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 10,
                                 10, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDC_TAB_CONTROL)),
                                 AfxGetInstanceHandle(), nullptr);
    m_wndTab.SubclassWindow(tab);
    m_wndTab.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT around = page;
    // TRUE grows the page's rectangle to the tab window needed to hold it. The result may start at
    // negative coordinates, so only its width and height are used: -4..204 makes a window 208
    // wide. The later call with FALSE gives the display area inside the placed window.
    m_wndTab.AdjustRect(TRUE, &around);
    const RECT tabRect{mx, my, mx + around.right - around.left, my + around.bottom - around.top};
    m_wndTab.MoveWindow(&tabRect, FALSE);
    m_rectPage = tabRect;
    m_wndTab.AdjustRect(FALSE, &m_rectPage);
    for (size_t i = 0; i < m_pages.size(); ++i) {
      m_wndTab.InsertItem(static_cast<int>(i), m_pages[i]->GetPageTitle());
    }
    buttonsTop = tabRect.bottom + my;
    clientWidth = tabRect.right + mx;
  } else {
    m_rectPage = RECT{mx, my, mx + page.right, my + page.bottom};
    const int lineY = m_rectPage.bottom + my;
    clientWidth = m_rectPage.right + mx;
    ::CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, mx, lineY, clientWidth - 2 * mx, 2,
                      m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0xFFFF)), AfxGetInstanceHandle(), nullptr);
    // The line is 2 pixels high with a margin on both sides: a page ending at 200 and a margin of
    // 10 put the line at 210 and the buttons at 222.
    buttonsTop = lineY + 2 + my;
  }
  const int clientHeight = buttonsTop + button.bottom + my;

  if (!wizard) {
    // The order of creation is the tab order of the buttons.
    MakeButton(m_hWnd, IDOK, kOkText, BS_DEFPUSHBUTTON | WS_VISIBLE, font);
    MakeButton(m_hWnd, IDCANCEL, kCancelText, BS_PUSHBUTTON | WS_VISIBLE, font);
    // Apply starts disabled until OnChanged enables it. With PSH_NOAPPLYNOW it does not exist, so
    // other methods look it up before using it.
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
      MakeButton(m_hWnd, ID_APPLY_NOW, kApplyText, BS_PUSHBUTTON | WS_VISIBLE | WS_DISABLED, font);
  } else {
    MakeButton(m_hWnd, ID_WIZBACK, kBackText, BS_PUSHBUTTON | WS_VISIBLE, font);
    MakeButton(m_hWnd, ID_WIZNEXT, kNextText, BS_DEFPUSHBUTTON | WS_VISIBLE, font);
    // Made without WS_VISIBLE; UpdateWizardButtons decides whether it or Next is seen.
    MakeButton(m_hWnd, ID_WIZFINISH, kFinishText, BS_PUSHBUTTON, font);
    MakeButton(m_hWnd, IDCANCEL, kCancelText, BS_PUSHBUTTON | WS_VISIBLE, font);
  }
  if (m_psh.dwFlags & PSH_HASHELP) MakeButton(m_hWnd, IDHELP, kHelpText, BS_PUSHBUTTON | WS_VISIBLE, font);

  // Turns the client size into a window size with caption and borders; the first FALSE means no
  // menu.
  RECT frame{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Buttons stand right-aligned in one row; a wizard's Back and Next touch, Finish takes Next's place.
  struct Slot {
    int ids[2];
    bool gapBefore;
  };
  const Slot tabbed[] = {{{IDOK, 0}, true}, {{IDCANCEL, 0}, true}, {{ID_APPLY_NOW, 0}, true}, {{IDHELP, 0}, true}};
  const Slot wizardSlots[] = {
      {{ID_WIZBACK, 0}, true}, {{ID_WIZNEXT, ID_WIZFINISH}, false}, {{IDCANCEL, 0}, true}, {{IDHELP, 0}, true}};
  const Slot* slots = wizard ? wizardSlots : tabbed;
  const int gap = DialogRect(m_hWnd, kButtonGap, 0).right;
  std::vector<const Slot*> present;
  for (int i = 0; i < 4; ++i) {
    // A slot counts when its first button exists, so a missing Apply or Help leaves no hole in the
    // row.
    if (::GetDlgItem(m_hWnd, slots[i].ids[0])) present.push_back(&slots[i]);
  }
  int right = clientWidth - mx;
  // Runs from the rightmost slot to the left; i-- > 0 ends the unsigned countdown without
  // wrapping. With a client width of 300, margin 10, buttons of 75 and a gap of 6, the last button
  // spans 215 to 290 and the one before it ends at 290 - 81 = 209.
  for (size_t i = present.size(); i-- > 0;) {
    // Both ids of a slot get the same place, so Next and Finish can be swapped by showing one and
    // hiding the other.
    for (int id : present[i]->ids) {
      if (HWND w = id ? ::GetDlgItem(m_hWnd, id) : nullptr) {
        ::MoveWindow(w, right - button.right, buttonsTop, button.right, button.bottom, FALSE);
      }
    }
    right -= button.right + (present[i]->gapBefore ? gap : 0);
  }
  CenterWindow();

  SendMessage(DM_SETDEFID, wizard ? ID_WIZNEXT : IDOK, 0);
  if (wizard) UpdateWizardButtons();
  int start = static_cast<int>(m_psh.nStartPage);
  // A start page outside the list falls back to the first, for example 5 in a sheet of 3.
  if (start < 0 || start >= GetPageCount()) start = 0;
  if (!m_pages.empty()) ShowPage(start, 1);
}

// Derives the state of Back, Next and Finish from m_dwWizButtons and m_strFinishText alone, so it
// can be called after any change of either. A finish text overrides the flags: Back and Next are
// hidden and Finish is enabled. Without one, PSWIZB_BACK | PSWIZB_DISABLEDFINISH shows Back and a
// greyed Finish in place of Next.
void CPropertySheet::UpdateWizardButtons() {
  if (!m_hWnd || !IsWizard()) return;
  HWND back = ::GetDlgItem(m_hWnd, ID_WIZBACK);
  HWND next = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
  HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
  const bool finishText = !m_strFinishText.IsEmpty();
  const bool showFinish = finishText || (m_dwWizButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH));
  ::EnableWindow(back, (m_dwWizButtons & PSWIZB_BACK) != 0);
  ::ShowWindow(back, finishText ? SW_HIDE : SW_SHOWNA);
  ::ShowWindow(next, showFinish ? SW_HIDE : SW_SHOWNA);
  ::EnableWindow(next, (m_dwWizButtons & PSWIZB_NEXT) != 0);
  ::ShowWindow(finish, showFinish ? SW_SHOWNA : SW_HIDE);
  ::EnableWindow(finish, finishText || (m_dwWizButtons & PSWIZB_FINISH) != 0);
  ::SetWindowTextA(finish, finishText ? static_cast<LPCTSTR>(m_strFinishText) : kFinishText);
  const int def = showFinish ? ID_WIZFINISH : ID_WIZNEXT;
  SendMessage(DM_SETDEFID, def, 0);
  // The focus does not stay on a button that went away.
  HWND focus = ::GetFocus();
  // Only focus on a direct child of the sheet is moved; controls inside a page keep theirs.
  if (focus && ::GetParent(focus) == m_hWnd && (!::IsWindowVisible(focus) || !::IsWindowEnabled(focus))) {
    HWND target = ::GetDlgItem(m_hWnd, def);
    // A disabled button cannot take the focus, so Cancel gets it when the default button is
    // greyed.
    if (!::IsWindowEnabled(target)) target = ::GetDlgItem(m_hWnd, IDCANCEL);
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), 1);
  }
}

// Help follows the page shown: it is enabled only while that page has PSP_HASHELP, so ShowPage
// calls this after each switch.
void CPropertySheet::UpdateHelpButton() {
  HWND help = m_hWnd ? ::GetDlgItem(m_hWnd, IDHELP) : nullptr;
  if (!help) return;
  CPropertyPage* page = GetActivePage();
  ::EnableWindow(help, page && (page->m_psp.dwFlags & PSP_HASHELP));
}

// Pages

LRESULT CPropertySheet::NotifyPage(CPropertyPage* page, UINT code, LPARAM lParam) {
  // A page without a window cannot be asked, and the 0 returned for it reads as consent.
  if (!page || !page->m_hWnd) return 0;
  PSHNOTIFY notify{};
  // CPropertyPage::OnNotify compares this handle with its parent to tell the sheet's notifications
  // from those of its controls.
  notify.hdr.hwndFrom = m_hWnd;
  notify.hdr.idFrom = 0;
  notify.hdr.code = code;
  notify.lParam = lParam;
  // Sent rather than posted: the record is a local and must last until the page has answered.
  return ::SendMessageA(page->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// Compares the template value itself, which is the id for a template given by number. Pages with a
// template in memory are skipped, because their union holds pResource instead.
int CPropertySheet::IndexOfTemplate(LPARAM id) const {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    const PROPSHEETPAGEA& psp = m_pages[i]->m_psp;
    if (!(psp.dwFlags & PSP_DLGINDIRECT) && reinterpret_cast<LPARAM>(psp.pszTemplate) == id) return static_cast<int>(i);
  }
  return -1;
}

int CPropertySheet::IndexOfWindow(HWND page) const {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    // Pages not yet made have a null handle too, so a null argument must not be allowed to match
    // them.
    if (page && m_pages[i]->m_hWnd == page) return static_cast<int>(i);
  }
  return -1;
}

// Shows the page at index or, if it refuses, the next one in the given direction that accepts. It
// does not ask the page being left; callers do that first with LeaveActivePage. On false no switch
// was made.
bool CPropertySheet::ShowPage(int index, int direction) {
  if (direction == 0) direction = 1;
  // Pages can send the sheet to one another in a ring, so the tries are limited: with 3 pages at
  // most 4 requests are made.
  for (size_t tries = 0; tries <= m_pages.size() && index >= 0 && index < GetPageCount(); ++tries) {
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    // Pages are made on demand. A new one goes to the top of the z-order, above the tab control it
    // overlaps.
    if (!page->m_hWnd) {
      if (!page->CreatePage(m_hWnd)) return false;
      ::SetWindowPos(page->m_hWnd, HWND_TOP, m_rectPage.left, m_rectPage.top, m_rectPage.right - m_rectPage.left,
                     m_rectPage.bottom - m_rectPage.top, SWP_NOACTIVATE);
    }
    const LRESULT answer = NotifyPage(page, PSN_SETACTIVE);
    // The page's handler may have closed the sheet, and then nothing further may touch its
    // windows.
    if (!m_hWnd) return false;
    // On refusal the walk goes on: moving forward from page 1 with page 2 refusing, page 3 is
    // tried.
    if (answer == -1) {
      index += direction;
      continue;
    }
    // Any other nonzero answer is taken as the template id of the page to show instead. An id that
    // is unknown, or the page's own, counts as acceptance.
    if (answer != 0) {
      const int target = IndexOfTemplate(answer);
      if (target >= 0 && target != index) {
        // The direction follows the jump, so if the target refuses as well, the search continues
        // beyond it.
        direction = target > index ? 1 : -1;
        index = target;
        continue;
      }
    }
    // Read before m_nActive changes. While no page is shown GetActivePage returns the start page,
    // so old may be the same page or one without a window; the tests below allow for both.
    CPropertyPage* old = GetActivePage();
    HWND focus = ::GetFocus();
    const bool focusWasInPage = old && old->m_hWnd && focus && (focus == old->m_hWnd || ::IsChild(old->m_hWnd, focus));
    m_nActive = index;
    if (m_wndTab.m_hWnd) m_wndTab.SetCurSel(index);
    ::ShowWindow(page->m_hWnd, SW_SHOWNA);
    if (old && old != page && old->m_hWnd) ::ShowWindow(old->m_hWnd, SW_HIDE);
    // The focus follows only if it was inside the page being left, so a user moving along the tab
    // row stays there. A wizard also takes it when nothing visible has it.
    if (focusWasInPage || (IsWizard() && (!focus || !::IsWindowVisible(focus)))) {
      HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE);
      if (first) ::SetFocus(first);
    }
    UpdateHelpButton();
    return true;
  }
  return false;
}

bool CPropertySheet::LeaveActivePage() {
  CPropertyPage* page = GetActivePage();
  // With no page, or one never made, there are no fields to check and leaving succeeds.
  if (!page || !page->m_hWnd) return true;
  return NotifyPage(page, PSN_KILLACTIVE) == 0;
}

// Sends PSN_APPLY to the pages in order and stops at the first refusal. Pages before that one have
// already applied and are not rolled back.
bool CPropertySheet::ApplyAll(BOOL pressedOK) {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    CPropertyPage* page = m_pages[i];
    // A page without a window was never opened, so it has no edits to apply.
    if (!page->m_hWnd) continue;
    const LRESULT answer = NotifyPage(page, PSN_APPLY, pressedOK);
    if (!m_hWnd) return false;
    if (answer == PSNRET_INVALID || answer == PSNRET_INVALID_NOCHANGEPAGE) {
      // The page that refused comes to the front so the user sees why.
      if (static_cast<int>(i) != m_nActive) ShowPage(static_cast<int>(i), 1);
      return false;
    }
  }
  return true;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  // The sheet keeps the bare pointer and does not delete it, so the page must live as long as it
  // is listed.
  m_pages.push_back(pPage);
  // A page added to an open sheet gets a tab but does not enlarge the page area, which BuildSheet
  // measured.
  if (m_wndTab.m_hWnd) m_wndTab.InsertItem(GetPageCount() - 1, pPage->GetPageTitle());
  // If nothing is shown yet, as in a sheet opened empty, the new page is shown at once.
  if (m_hWnd && m_nActive < 0) ShowPage(GetPageCount() - 1, 1);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
  const bool wasActive = m_hWnd && nPage == m_nActive;
  if (m_hWnd) {
    if (page->m_hWnd) {
      // Must come before DestroyWindow, while the page still has the handle under which it is
      // listed.
      m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), page->m_hWnd), m_changed.end());
      page->DestroyWindow();
    }
    if (m_wndTab.m_hWnd) m_wndTab.DeleteItem(nPage);
  }
  m_pages.erase(m_pages.begin() + nPage);
  if (!m_hWnd) return;
  // Pages after the removed one move down by one: with page 3 active, removing page 1 makes it
  // page 2.
  if (m_nActive > nPage) --m_nActive;
  if (wasActive) {
    m_nActive = -1;
    // The page that took the removed one's place is shown, or the new last one: removing page 2 of
    // 0 to 2 shows page 1.
    if (!m_pages.empty()) ShowPage(std::min(nPage, GetPageCount() - 1), 1);
  }
  // The removed page may have been the only one with changes waiting.
  if (m_changed.empty() && ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  if (nPage < 0 || nPage >= GetPageCount()) return nullptr;
  return m_pages[static_cast<size_t>(nPage)];
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i] == pPage) return static_cast<int>(i);
  }
  return -1;
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  // A closed sheet only notes where to start. An open one goes through PSM_SETCURSEL, where the
  // current page may refuse and FALSE comes back.
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

int CPropertySheet::GetActiveIndex() const {
  // While the sheet is closed nStartPage stands in: the page to start on, or after closing the one
  // OnDestroy saved.
  if (!m_hWnd || m_nActive < 0) return static_cast<int>(m_psh.nStartPage);
  return m_nActive;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  return m_hWnd && m_nActive >= 0 ? GetPage(m_nActive) : GetPage(static_cast<int>(m_psh.nStartPage));
}

CTabCtrl* CPropertySheet::GetTabControl() const { return m_wndTab.m_hWnd ? const_cast<CTabCtrl*>(&m_wndTab) : nullptr; }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle) {
  m_strCaption = lpszText ? lpszText : "";
  m_psh.pszCaption = m_strCaption;
  // Only the PSH_PROPTITLE bit is taken from nStyle; the other header flags stay.
  m_psh.dwFlags = (m_psh.dwFlags & ~static_cast<DWORD>(PSH_PROPTITLE)) | (nStyle & PSH_PROPTITLE);
  if (m_hWnd) SendMessage(PSM_SETTITLEA, nStyle, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_strCaption)));
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
  // Kept even without a window; BuildSheet applies the flags when the sheet opens.
  m_dwWizButtons = dwFlags;
  if (m_hWnd) UpdateWizardButtons();
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText) {
  m_strFinishText = lpszText ? lpszText : "";
  if (m_hWnd) UpdateWizardButtons();
}

void CPropertySheet::PressButton(int nButton) {
  if (m_hWnd) SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
}

// The buttons

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A derived sheet's map sees its commands first (the extra buttons it adds among them).
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  // Enter and Escape, which the dialog manager turns into IDOK and IDCANCEL, arrive with a high
  // word of 0, the value of BN_CLICKED, and so run the same branches as a click.
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      PressOK();
      return TRUE;
    case IDCANCEL:
      PressCancel();
      return TRUE;
    case ID_APPLY_NOW:
      PressApply();
      return TRUE;
    case IDHELP:
      PressHelp();
      return TRUE;
    case ID_WIZBACK:
      PressBack();
      return TRUE;
    case ID_WIZNEXT:
      PressNext();
      return TRUE;
    case ID_WIZFINISH:
      PressFinish();
      return TRUE;
    default:
      return FALSE;
  }
}

void CPropertySheet::PressOK() {
  // The page shown is checked first, then the pages apply; a refusal at either step leaves the
  // sheet open.
  if (!LeaveActivePage() || !ApplyAll(TRUE)) return;
  EndSheet(IDOK);
}

void CPropertySheet::PressCancel() {
  // Disabling the button does not stop an IDCANCEL command sent by code, so the flag is tested as
  // well.
  if (m_bCancelToClose && !IsWizard()) return;
  if (NotifyPage(GetActivePage(), PSN_QUERYCANCEL)) return;
  for (CPropertyPage* page : m_pages) {
    // Tested in each round because a page may close the sheet while handling PSN_RESET.
    if (!m_hWnd) return;
    if (page->m_hWnd) NotifyPage(page, PSN_RESET);
  }
  EndSheet(IDCANCEL);
}

void CPropertySheet::PressApply() {
  if (!LeaveActivePage() || !ApplyAll(FALSE)) return;
  m_changed.clear();
  if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) {
    // The focus moves to OK before the button is disabled, since a disabled control holding the
    // focus would leave the keyboard dead.
    if (::GetFocus() == apply) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDOK)), 1);
    ::EnableWindow(apply, FALSE);
  }
}

void CPropertySheet::PressHelp() { NotifyPage(GetActivePage(), PSN_HELP); }

// The page is asked twice: PSN_WIZBACK may refuse or name another page, then LeaveActivePage has
// it check its fields. On the first page the target is 0 - 1 = -1 and nothing happens, as with an
// unknown template id.
void CPropertySheet::PressBack() {
  const LRESULT answer = NotifyPage(GetActivePage(), PSN_WIZBACK);
  if (answer == -1 || !m_hWnd) return;
  const int target = answer ? IndexOfTemplate(answer) : m_nActive - 1;
  if (target < 0 || !LeaveActivePage()) return;
  // Going backward, a page that refuses to be shown is skipped toward the start.
  ShowPage(target, -1);
}

void CPropertySheet::PressNext() {
  const LRESULT answer = NotifyPage(GetActivePage(), PSN_WIZNEXT);
  if (answer == -1 || !m_hWnd) return;
  const int target = answer ? IndexOfTemplate(answer) : m_nActive + 1;
  // On the last of 3 pages the target is 3, outside the list, so the wizard stays where it is.
  if (target < 0 || target >= GetPageCount() || !LeaveActivePage()) return;
  ShowPage(target, 1);
}

void CPropertySheet::PressFinish() {
  // Neither PSN_KILLACTIVE nor PSN_APPLY is sent here, so a page that wants its fields taken at
  // the end does it in OnWizardFinish.
  if (NotifyPage(GetActivePage(), PSN_WIZFINISH) || !m_hWnd) return;
  EndSheet(ID_WIZFINISH);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && m_wndTab.m_hWnd && header->hwndFrom == m_wndTab.m_hWnd) {
    // Sent before the tab changes; a TRUE result keeps the old tab, which is how a page with a bad
    // field holds the user.
    if (header->code == TCN_SELCHANGING) {
      *pResult = LeaveActivePage() ? FALSE : TRUE;
      return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
      const int chosen = m_wndTab.GetCurSel();
      // The tab control has already moved its selection by now, so if no page could be shown it is
      // set back to the page still active.
      if (!ShowPage(chosen, chosen >= m_nActive ? 1 : -1) && m_wndTab.m_hWnd) m_wndTab.SetCurSel(m_nActive);
      *pResult = 0;
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

// Messages from the pages

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM lParam) {
  int index = static_cast<int>(wParam);
  // A page pointer takes precedence over the index; a page not in the list gives -1 and is refused
  // below.
  if (lParam) index = GetPageIndex(reinterpret_cast<CPropertyPage*>(lParam));
  if (index < 0 || index >= GetPageCount()) return FALSE;
  // Choosing the page already shown succeeds without asking it to give up and retake its place.
  if (index == m_nActive) return TRUE;
  if (!LeaveActivePage()) return FALSE;
  return ShowPage(index, index >= m_nActive ? 1 : -1);
}

LRESULT CPropertySheet::OnSetCurSelId(WPARAM, LPARAM lParam) {
  const int index = IndexOfTemplate(lParam);
  return index < 0 ? FALSE : OnSetCurSel(static_cast<WPARAM>(index), 0);
}

LRESULT CPropertySheet::OnChanged(WPARAM wParam, LPARAM) {
  HWND page = reinterpret_cast<HWND>(wParam);
  if (IndexOfWindow(page) < 0) return 0;
  // Each page is listed once, however often it reports a change, so one PSM_UNCHANGED clears it.
  if (std::find(m_changed.begin(), m_changed.end(), page) == m_changed.end()) m_changed.push_back(page);
  if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, TRUE);
  return 0;
}

LRESULT CPropertySheet::OnUnchanged(WPARAM wParam, LPARAM) {
  HWND page = reinterpret_cast<HWND>(wParam);
  m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), page), m_changed.end());
  // Apply is greyed only when the last changed page has withdrawn: with two pages listed, the
  // first withdrawal leaves it enabled.
  if (m_changed.empty()) {
    if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, FALSE);
  }
  return 0;
}

LRESULT CPropertySheet::OnCancelToClose(WPARAM, LPARAM) {
  m_bCancelToClose = TRUE;
  if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) ::SetWindowTextA(ok, kCloseText);
  if (HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL)) {
    // As in PressApply, the focus leaves the button before it is disabled.
    if (::GetFocus() == cancel) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDOK)), 1);
    ::EnableWindow(cancel, FALSE);
  }
  return 0;
}

LRESULT CPropertySheet::OnQuerySiblings(WPARAM wParam, LPARAM lParam) {
  // The page that asked is not left out, so its own handler is called too if its turn comes before
  // a nonzero answer.
  for (CPropertyPage* page : m_pages) {
    if (!page->m_hWnd) continue;
    if (const LRESULT answer = ::SendMessageA(page->m_hWnd, PSM_QUERYSIBLINGS, wParam, lParam)) return answer;
  }
  return 0;
}

LRESULT CPropertySheet::OnApplyMessage(WPARAM, LPARAM) {
  // Same steps as the Apply button, but the sender learns from the result whether the pages
  // accepted.
  if (!LeaveActivePage() || !ApplyAll(FALSE)) return FALSE;
  m_changed.clear();
  if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, FALSE);
  return TRUE;
}

LRESULT CPropertySheet::OnSetTitle(WPARAM wParam, LPARAM lParam) {
  CString caption = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
  // SetTitle sends the plain caption, so the suffix is added once here; SheetTemplate does the
  // same for a sheet not yet open.
  if (wParam & PSH_PROPTITLE) caption.Format(kPropertiesFormat, CString(caption));
  SetWindowText(caption);
  return 0;
}

LRESULT CPropertySheet::OnSetWizButtons(WPARAM, LPARAM lParam) {
  m_dwWizButtons = static_cast<DWORD>(lParam);
  UpdateWizardButtons();
  return 0;
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM) {
  // The position in this array is the button number of the message, so the order must not change:
  // 0 is Back, 3 is OK, 6 is Help.
  static const int kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
  if (wParam >= sizeof kIds / sizeof kIds[0]) return FALSE;
  const int id = kIds[wParam];
  HWND button = ::GetDlgItem(m_hWnd, id);
  // A button that is absent, such as Back on a tabbed sheet, or disabled cannot be pressed by
  // message either.
  if (!button || !::IsWindowEnabled(button)) return FALSE;
  // Sent as the command of a real click, so a derived sheet's message map sees it first.
  SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return TRUE;
}

LRESULT CPropertySheet::OnSetFinishText(WPARAM, LPARAM lParam) {
  SetFinishText(reinterpret_cast<LPCTSTR>(lParam));
  return 0;
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_wndTab.m_hWnd); }

LRESULT CPropertySheet::OnIsDialogMessage(WPARAM, LPARAM lParam) {
  return ::IsDialogMessageA(m_hWnd, reinterpret_cast<MSG*>(lParam));
}

LRESULT CPropertySheet::OnGetCurrentPageHwnd(WPARAM, LPARAM) {
  // Unlike GetActivePage this does not fall back to the start page: until a page is shown the
  // answer is null.
  CPropertyPage* page = m_nActive >= 0 ? GetPage(m_nActive) : nullptr;
  return reinterpret_cast<LRESULT>(page ? page->m_hWnd : nullptr);
}

// Context help: the caption's question mark and F1 reach the sheet; the page shown answers.
LRESULT CPropertySheet::OnHelpMessage(WPARAM wParam, LPARAM lParam) {
  CPropertyPage* page = m_nActive >= 0 ? GetPage(m_nActive) : nullptr;
  if (!page || !page->m_hWnd) return FALSE;
  // The page's own WM_HELP handler turns this into its ID_HELP command.
  return ::SendMessageA(page->m_hWnd, WM_HELP, wParam, lParam);
}
