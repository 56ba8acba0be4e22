// CPropertyPage: one page of a property sheet, a child dialog made from its template when it is first shown; with
// the page records and the PSN_* notifications a sheet sends its pages.
#pragma once

#include "platform/framework/Dialog.h"
#include "platform/system/Resources.h"

struct _PSP;
typedef struct _PSP* HPROPSHEETPAGE;

// Page flags
#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400

// The page record as the framework keeps it; the sheet reads the flags, the template and the title.
struct PROPSHEETPAGEA {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  union {
    LPCSTR pszTemplate;
    LPCDLGTEMPLATE pResource;
  };
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  void* pfnCallback;
  UINT* pcRefParent;
};
typedef PROPSHEETPAGEA PROPSHEETPAGE;
typedef PROPSHEETPAGEA* LPPROPSHEETPAGEA;
typedef LPPROPSHEETPAGEA LPPROPSHEETPAGE;

// Notifications to a page (WM_NOTIFY, counted down from PSN_FIRST = -200). A page answers through its result:
// PSN_KILLACTIVE TRUE keeps it active; PSN_APPLY one of PSNRET_*; PSN_SETACTIVE, PSN_WIZBACK and PSN_WIZNEXT 0 to go
// on, -1 to refuse, or the template id of the page to go to; PSN_WIZFINISH and PSN_QUERYCANCEL TRUE refuse.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// A sheet's notification: for PSN_APPLY lParam is TRUE when OK was pressed, FALSE for Apply.
struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
typedef PSHNOTIFY* LPPSHNOTIFY;

// The framework's help command and the base its dialog help contexts are counted from.
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
#ifndef HID_BASE_RESOURCE
#define HID_BASE_RESOURCE 0x00020000UL
#endif

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
  ~CPropertyPage() override;
  void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
  void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

  // The record the sheet reads: a template in memory is PSP_DLGINDIRECT with pResource.
  PROPSHEETPAGEA m_psp;

  // Tell the sheet: changes wait to be applied (the Apply button); or cannot be cancelled any more (Cancel goes,
  // OK reads "Kapat").
  void SetModified(BOOL bChanged = TRUE);
  void CancelToClose();
  // Asks the other pages (PSM_QUERYSIBLINGS); the first nonzero answer.
  LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

  // What the sheet asks. The defaults: OnSetActive refreshes the controls from the members after the first time,
  // OnKillActive takes them back (FALSE when a field fails its check), OnApply calls OnOK, OnReset calls OnCancel,
  // the wizard buttons go on, Cancel and Finish are allowed.
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  void OnOK() override;
  void OnCancel() override;
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();

  // A page is not run on its own.
  INT_PTR DoModal() override { return -1; }

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The page's keyboard is its sheet's: the sheet's dialog manager reaches into the page.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The template the page is made from, read without making it; FALSE when there is none.
  BOOL LoadPageTemplate(DialogTemplate* parsed) const;
  // The tab's text: the title of the record (PSP_USETITLE) or the template's caption.
  CString GetPageTitle() const;

 protected:
  // Context help: the page's help command, WinHelp with its template's context when the application has a help file.
  afx_msg void OnHelpCommand();
  afx_msg LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
  CPropertySheet* GetSheet() const;

  CString m_strCaption;
  BOOL m_bFirstSetActive = TRUE;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CPropertySheet;
  // Makes the page's window as a hidden child of the sheet; FALSE when its template is missing or bad.
  BOOL CreatePage(HWND sheet);
  void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);
};
