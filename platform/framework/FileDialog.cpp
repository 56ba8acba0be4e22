// CFileDialog: runs the common file dialog with its own hook, which attaches the object to the dialog's child and
// turns the CDN_* notifications into the virtual functions.
#include "platform/framework/FileDialog.h"

#include <cstring>

#include "platform/framework/WinApp.h"

// Lets a CFileDialog object stand for the system's open or save dialog. DoModal records itself in
// Starting and calls the system, whose WM_INITDIALOG reaches AfxFileDialogHook; the hook finds the
// object there and subclasses the window. Notifications then arrive at OnNotify, which calls the
// overridable handlers. The path getters choose their source by m_hWnd: the live dialog while it
// runs, the m_ofn buffer once it has closed. The functions that change controls need the live
// dialog.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// The dialog DoModal is starting, for the hook's first message (the program has one thread).
CFileDialog*& Starting() {
  static CFileDialog* starting = nullptr;
  return starting;
}

CString AfterLast(const CString& text, char separator) {
  const char* s = text;
  const char* at = std::strrchr(s, separator);
  return CString(at ? at + 1 : s);
}

}  // namespace

UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  CFileDialog* dialog = Starting();
  if (!dialog) return 0;
  if (CWnd::FromHandlePermanent(hWnd) != dialog) dialog->SubclassWindow(hWnd);
  return static_cast<UINT_PTR>(dialog->OnInitDialog());
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
  m_pParentWnd = pParentWnd;
  m_szFileTitle[0] = '\0';
  m_szFileName[0] = '\0';
  if (lpszFileName) {
    std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
    m_szFileName[sizeof m_szFileName - 1] = '\0';
  }
  m_ofn = OPENFILENAMEA{};
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  // Only the pointer is kept here, so the caller's extension string must outlive DoModal; the
  // filter below is copied.
  m_ofn.lpstrDefExt = lpszDefExt;
  m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
  m_ofn.lpfnHook = &AfxFileDialogHook;
  if (lpszFilter) {
    // The framework's '|' separators become the NULs of the record; the string keeps a second NUL at its end.
    m_filterText = lpszFilter;
    for (char& c : m_filterText) {
      if (c == '|') c = '\0';
    }
    // "Text|*.txt" becomes Text, NUL, *.txt; this NUL and the string's own terminator then give
    // the double NUL that ends the list, even when the caller leaves out the closing bars.
    m_filterText.push_back('\0');
    m_ofn.lpstrFilter = m_filterText.c_str();
  }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  if (!m_filterText.empty()) m_ofn.lpstrFilter = m_filterText.c_str();
  // The previous value is put back afterwards, so a file dialog opened while another is running
  // does not lose the outer one's entry.
  CFileDialog* outer = Starting();
  Starting() = this;
  const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
  Starting() = outer;
  // Without Detach, m_hWnd would stay set after the window is destroyed, and GetPathName would ask
  // a dead window instead of reading the buffer.
  if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
  if (ok) return IDOK;
  // Cancelling leaves the extended error at 0; a nonzero code means the dialog itself failed, and
  // DoModal then returns 0.
  return ::CommDlgExtendedError() ? 0 : IDCANCEL;
}

HWND CFileDialog::FileDialogWindow() const {
  if (!m_hWnd) return nullptr;
  // Explorer style: the object sits on the child; the old style: on the dialog itself.
  return (m_ofn.Flags & OFN_EXPLORER) ? ::GetParent(m_hWnd) : m_hWnd;
}

CString CFileDialog::AskDialog(UINT message) const {
  // Zeroed so that an unanswered message yields an empty string.
  char text[MAX_PATH * 2] = {};
  ::SendMessageA(FileDialogWindow(), message, sizeof text, reinterpret_cast<LPARAM>(text));
  return CString(text);
}

CString CFileDialog::GetPathName() const {
  if (m_hWnd) return AskDialog(CDM_GETFILEPATH);
  return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : "");
}

CString CFileDialog::GetFileName() const { return AfterLast(GetPathName(), '\\'); }

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const char* dot = std::strrchr(static_cast<LPCTSTR>(name), '.');
  return CString(dot ? dot + 1 : "");
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const char* s = name;
  const char* dot = std::strrchr(s, '.');
  return dot ? name.Left(static_cast<int>(dot - s)) : name;
}

CString CFileDialog::GetFolderPath() const {
  if (m_hWnd) return AskDialog(CDM_GETFOLDERPATH);
  const CString path = GetPathName();
  const char* s = path;
  const char* slash = std::strrchr(s, '\\');
  // The backslash itself is dropped: C:\data\notes.txt gives C:\data.
  return slash ? path.Left(static_cast<int>(slash - s)) : CString();
}

// The position is a mere marker, non-null when there is a path. GetNextPathName clears it, so the
// usual loop runs once.
POSITION CFileDialog::GetStartPosition() const {
  return (m_ofn.lpstrFile && *m_ofn.lpstrFile) ? reinterpret_cast<POSITION>(1) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  pos = nullptr;
  return GetPathName();
}

void CFileDialog::SetControlText(int nID, LPCSTR lpsz) {
  ::SendMessageA(FileDialogWindow(), CDM_SETCONTROLTEXT, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(lpsz));
}

void CFileDialog::HideControl(int nID) {
  ::SendMessageA(FileDialogWindow(), CDM_HIDECONTROL, static_cast<WPARAM>(nID), 0);
}

void CFileDialog::SetDefExt(LPCSTR lpsz) {
  ::SendMessageA(FileDialogWindow(), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(lpsz));
}

// FALSE lets the dialog close with the chosen name; an override returning TRUE keeps it open,
// since OnNotify passes the value back as the result.
BOOL CFileDialog::OnFileNameOK() { return FALSE; }
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}
void CFileDialog::OnInitDone() {}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Notifications from other windows, and codes not listed below, go on to CDialog.
  if (header && header->hwndFrom == FileDialogWindow()) {
    *pResult = 0;
    switch (header->code) {
      case CDN_INITDONE:
        OnInitDone();
        return TRUE;
      case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
      case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
      case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
      case CDN_FILEOK:
        *pResult = OnFileNameOK();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}
