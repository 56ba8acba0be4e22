// CPropertySheet: a dialog of pages under a row of tabs with OK, Cancel, Apply and Help, or a wizard with Back, Next
// and Finish; modal or modeless; with the sheet record and the PSM_* messages its pages send it.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/PropertyPage.h"
#include "platform/framework/TabCtrl.h"
#include "platform/windowing/DialogTemplateWriter.h"

// Sheet flags
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_WIZARDCONTEXTHELP 0x00001000

// The sheet record as the framework keeps it; the sheet reads the flags, the caption and the start page.
struct PROPSHEETHEADERA {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszCaption;
  UINT nPages;
  union {
    UINT nStartPage;
    LPCSTR pStartPage;
  };
  union {
    const PROPSHEETPAGEA* ppsp;
    HPROPSHEETPAGE* phpage;
  };
  void* pfnCallback;
};
typedef PROPSHEETHEADERA PROPSHEETHEADER;

// Messages to the sheet (WM_USER + 101 onwards).
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLEA (WM_USER + 111)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_SETFINISHTEXTA (WM_USER + 115)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETTITLE PSM_SETTITLEA
#define PSM_SETFINISHTEXT PSM_SETFINISHTEXTA

// Wizard buttons (PSM_SETWIZBUTTONS) and the buttons PSM_PRESSBUTTON presses.
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// The sheet's own control ids (OK, Cancel and Help are IDOK, IDCANCEL and IDHELP).
#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;
  void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  // Modal: returns IDOK, IDCANCEL or, for a wizard, ID_WIZFINISH (-1 when the sheet could not be made). The sheet
  // window is taken down through DestroyWindow, so a derived sheet sees its pages to the end.
  virtual INT_PTR DoModal();
  // Modeless: the default style is a visible captioned pop-up; OK, Cancel or Finish destroy the window.
  virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);

  // Pages (the sheet does not own them).
  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  // Leaving the current page asks it first (OnKillActive); FALSE when it refused or the index is wrong.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  // The page shown, or before the window exists (and after it is gone) the page it starts (started) with.
  int GetActiveIndex() const;
  CPropertyPage* GetActivePage() const;
  CTabCtrl* GetTabControl() const;

  void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
  void SetWizardButtons(DWORD dwFlags);
  void SetFinishText(LPCTSTR lpszText);
  // Presses a button as the user would (PSBTN_*).
  void PressButton(int nButton);
  void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }
  // Ends the sheet with the given result, without asking the pages.
  void EndDialog(int nEndID);

  // Runs once the tab row, the buttons and the first page are in place.
  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  PROPSHEETHEADERA m_psh;
  CWnd* m_pParentWnd = nullptr;

 protected:
  afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetCurSelId(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnUnchanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCancelToClose(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnApplyMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetTitle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetWizButtons(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPressButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFinishText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTabControl(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIsDialogMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetCurrentPageHwnd(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();

  std::vector<CPropertyPage*> m_pages;
  CString m_strCaption;
  BOOL m_bStacked = TRUE;
  BOOL m_bModeless = FALSE;

  DECLARE_MESSAGE_MAP()

 private:
  friend INT_PTR CALLBACK AfxPropSheetDlgProc(HWND, UINT, WPARAM, LPARAM);
  void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
  LPCDLGTEMPLATE SheetTemplate(DWORD style, DWORD exStyle);
  // The tab row, the buttons and the first page, laid out around the largest page.
  void BuildSheet();
  void LayOutButtons();
  void UpdateWizardButtons();
  void UpdateHelpButton();
  LRESULT NotifyPage(CPropertyPage* page, UINT code, LPARAM lParam = 0);
  // Shows a page, making it the first time; FALSE when the page refused (PSN_SETACTIVE -1) or could not be made.
  bool ShowPage(int index, int direction);
  // The page keys of a tabbed sheet; true when `key` is one of them.
  bool SwitchPageByKey(WPARAM key);
  bool LeaveActivePage();
  bool ApplyAll(BOOL pressedOK);
  void EndSheet(int result);
  int IndexOfTemplate(LPARAM id) const;
  int IndexOfWindow(HWND page) const;
  void PressOK();
  void PressCancel();
  void PressApply();
  void PressHelp();
  void PressBack();
  void PressNext();
  void PressFinish();

  CTabCtrl m_wndTab;
  RECT m_rectPage{};
  int m_nActive = -1;
  INT_PTR m_nModalResult = -1;
  DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
  CString m_strFinishText;
  BOOL m_bCancelToClose = FALSE;
  BOOL m_bEnding = FALSE;
  std::vector<HWND> m_changed;
  std::unique_ptr<orv::platform::DialogTemplateWriter> m_template;
};

INT_PTR CALLBACK AfxPropSheetDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
