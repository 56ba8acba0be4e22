// CPreviewFileDlg: the file dialog with the preview pane, and the drawing-window operations the preview needs.
#include "shell/PreviewFileDlg.h"

#include <cstring>

#include "foundation/FileUtils.h"
#include "model/GeneralOptions.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "ui/OrvFileDlg.h"
#include "ui/ProjectPreview.h"

namespace {

// Adds a preview pane to the common file dialog and lends the preview code the drawing window's
// operations through a small adapter. The constructor installs the adapter and the dialog
// template; OnInitDialog then makes room, subclasses the pane and sets the switch from the general
// options. Changes of file name or switch lead to PreviewSelection, which clears the pane before
// it picks a reader by file extension; a change of folder only clears. Palette and focus messages
// are passed on to the pane once it has a window.
class CShellPreviewWindowOps : public CPreviewWindowOps {
 public:
  void SetOutputSize(CDrawingWnd* window, int32_t width, int32_t height) override {
    window->SetOutputSize(width, height);
  }
  void DrawContents(CDrawingWnd* window) override { window->DrawContents(); }
  void ZoomExtents(CDrawingWnd* window) override { window->ZoomExtents(false, false); }
};

// Lives as long as the program, because its address is handed over and used after the installing
// call has returned.
CShellPreviewWindowOps g_previewWindowOps;

}  // namespace

// Installing again only hands over the same address, so each dialog may do it in its constructor.
void InstallPreviewWindowOps() { SetPreviewWindowOps(&g_previewWindowOps); }

IMPLEMENT_DYNAMIC(CPreviewFileDlg, CFileDialog)

BEGIN_MESSAGE_MAP(CPreviewFileDlg, CFileDialog)
ON_BN_CLICKED(IDC_PREVIEW_SWITCH, OnPreviewSwitched)
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CPreviewFileDlg::CPreviewFileDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                                 LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {
  // These fields must be set before the dialog is run. With both flags the template becomes a
  // child window beside the standard controls, and the template is looked up in the module given
  // as hInstance.
  m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
  m_ofn.hInstance = AfxGetResourceHandle();
  m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PREVIEW_FILE);
  InstallPreviewWindowOps();
}

BOOL CPreviewFileDlg::OnInitDialog() {
  // Half as tall again: the file list takes the height, the controls below it and the pane move down.
  HWND dialog = ::GetParent(m_hWnd);
  // In an Explorer-style dialog this object's window is the template's child; the frame and the
  // standard controls belong to its parent.
  if (dialog) {
    RECT window;
    ::GetWindowRect(dialog, &window);
    // Half the present height: a dialog 400 pixels high grows by 200 to 600, and the list and the
    // controls below it are shifted by the same 200.
    const int g = (window.bottom - window.top) / 2;
    ::SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + g,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MoveFileDialogControl(dialog, FILE_DLG_FILE_LIST, 0, 0, 0, g);
    for (int id : {FILE_DLG_TYPE_LABEL, FILE_DLG_NAME_LABEL, FILE_DLG_NAME_EDIT, FILE_DLG_TYPE_COMBO,
                   static_cast<int>(IDOK), static_cast<int>(IDCANCEL), chx1, pshHelp})
      MoveFileDialogControl(dialog, id, 0, g, 0, 0);
    // The pane beside the standard controls grows with the dialog; a pane below them would move down.
    RECT own;
    ::GetWindowRect(m_hWnd, &own);
    // Screen coordinates become the parent's client coordinates, in which a top of 0 tells a pane
    // beside the controls from one below them.
    POINT at = {own.left, own.top};
    ::ScreenToClient(dialog, &at);
    if (at.y == 0)
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, own.right - own.left, own.bottom - own.top + g,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
      ::SetWindowPos(m_hWnd, nullptr, at.x, at.y + g, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CFileDialog::OnInitDialog();
  m_preview.SubclassDlgItem(IDC_PREVIEW_PICTURE, this);
  // The preview is on when there are no general options to ask.
  const bool on = !g_generalOptions || g_generalOptions->m_filePreview;
  ::CheckDlgButton(m_hWnd, IDC_PREVIEW_SWITCH, on ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Previews

void CPreviewFileDlg::ClearPreview() {
  SetDlgItemText(IDC_PREVIEW_PROJECT_NAME, "");
  // The old picture is released before the pane is drawn empty.
  m_preview.FreePicture();
  m_preview.DrawEmpty();
}

void CPreviewFileDlg::PreviewSelection() {
  // Cleared first, so that none of the returns below leaves the picture or title of the previous
  // file standing.
  ClearPreview();
  if (::IsDlgButtonChecked(m_hWnd, IDC_PREVIEW_SWITCH) != BST_CHECKED) return;
  const CString path = GetPathName();
  char extension[16] = {};
  // Half-typed names and names of files yet to be saved end here with an empty pane.
  if (!FileExists(path) || !GetFileExtension(path, extension, sizeof extension)) return;
  // Case ignored: a name typed without its extension gets the dialog's ".PRJ".
  if (lstrcmpiA(extension, "bmp") == 0) {
    m_preview.ShowBitmapFile(path);
  } else if (lstrcmpiA(extension, "prj") == 0) {
    ProjectPreviewRecord record;
    // Only a project that could be shown supplies a title; otherwise the field stays empty from
    // ClearPreview.
    if (m_preview.ShowProjectFile(path, record)) SetDlgItemText(IDC_PREVIEW_PROJECT_NAME, record.title);
  } else if (lstrcmpiA(extension, "blk") == 0) {
    HGLOBAL picture = nullptr;
    m_preview.ShowBlockFile(path, &picture);
  }
}

void CPreviewFileDlg::OnFileNameChange() { PreviewSelection(); }

// The picture belongs to a file of the folder just left.
void CPreviewFileDlg::OnFolderChange() { ClearPreview(); }

void CPreviewFileDlg::OnPreviewSwitched() {
  const bool on = ::IsDlgButtonChecked(m_hWnd, IDC_PREVIEW_SWITCH) == BST_CHECKED;
  // Stored at once, even if the dialog is later cancelled; the next dialog starts with this
  // choice.
  if (g_generalOptions) g_generalOptions->m_filePreview = on ? 1 : 0;
  if (on)
    PreviewSelection();
  else
    ClearPreview();
}

// The pane keeps its colours when the palette changes hands.

BOOL CPreviewFileDlg::OnQueryNewPalette() {
  // Windows sends palette messages to top-level windows, not to controls, so the pane gets them
  // only by being passed on. The handle is tested because a message may come before OnInitDialog
  // has subclassed the pane.
  if (m_preview.m_hWnd) m_preview.SendMessage(WM_QUERYNEWPALETTE, 0, 0);
  return CFileDialog::OnQueryNewPalette();
}

void CPreviewFileDlg::OnPaletteChanged(CWnd* pFocusWnd) {
  CFileDialog::OnPaletteChanged(pFocusWnd);
  // The pane is told which window changed the palette, so it can recognise a change of its own
  // making; null is passed on as null.
  if (m_preview.m_hWnd)
    m_preview.SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(pFocusWnd ? pFocusWnd->m_hWnd : nullptr), 0);
}

void CPreviewFileDlg::OnSetFocus(CWnd* pOldWnd) {
  CFileDialog::OnSetFocus(pOldWnd);
  // Passes on the message only; the keyboard focus itself does not move to the pane.
  if (m_preview.m_hWnd)
    m_preview.SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(pOldWnd ? pOldWnd->m_hWnd : nullptr), 0);
}
