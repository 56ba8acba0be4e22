// The toolbars page of the customization sheet.
#include "ui/ToolbarsPage.h"

#include "foundation/TextUtils.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/CommandBarMaps.h"
#include "ui/CommandBarServices.h"
#include "ui/CustomToolbars.h"
#include "ui/FrameBarManager.h"
#include "ui/ImageTextCommands.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvMenuBar.h"
#include "ui/OrvPopupMenu.h"
#include "ui/OrvToolBar.h"
#include "ui/OrvToolbarCustomize.h"
#include "ui/ShortcutTable.h"
#include "ui/ToolbarNameDlg.h"

namespace {

// Fills a check list with the application's toolbars and applies the user's choices to the bars at
// once. Each entry carries its bar's pointer as item data, which is how a list index and a bar are
// matched in both directions. OnSelectionChanged is the centre: it records the selected bar in
// m_selectedBar, shows or hides it to match its check mark and enables the buttons that suit it.
// Reset, delete and rename then work on m_selectedBar, and the steps that add or remove entries
// finish by running that method again.
CString CaptionOf(const CWnd* bar) {
  CString caption;
  if (bar && bar->m_hWnd) bar->GetWindowText(caption);
  return caption;
}

// A question with Yes and No; TRUE for Yes. Without a caption the application's title stands above it.
BOOL AskYesNo(CWnd* owner, const CString& text, LPCTSTR caption) {
  const UINT flags = MB_YESNO | MB_ICONQUESTION;
  if (!caption) return AfxMessageBox(text, flags) == IDYES;
  return ::MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text, caption, flags) == IDYES;
}

}  // namespace

IMPLEMENT_DYNAMIC(CToolbarsPage, COrvPropertyPage)

BEGIN_MESSAGE_MAP(CToolbarsPage, COrvPropertyPage)
ON_CONTROL(LBN_SELCHANGE, IDC_TOOLBARS_LIST, OnListSelection)
ON_CONTROL(LBN_DBLCLK, IDC_TOOLBARS_LIST, OnListSelection)
ON_CONTROL(CLBN_CHKCHANGE, IDC_TOOLBARS_LIST, OnListSelection)
ON_BN_CLICKED(IDC_TOOLBARS_TOOLTIPS, OnToolTips)
ON_BN_CLICKED(IDC_TOOLBARS_RESET, OnReset)
ON_BN_CLICKED(IDC_TOOLBARS_RESET_ALL, OnResetAll)
ON_BN_CLICKED(IDC_TOOLBARS_RESET_MENU, OnResetMenu)
ON_BN_CLICKED(IDC_TOOLBARS_NEW, OnNew)
ON_BN_CLICKED(IDC_TOOLBARS_DELETE, OnDelete)
ON_BN_CLICKED(IDC_TOOLBARS_RENAME, OnRename)
END_MESSAGE_MAP()

CToolbarsPage::CToolbarsPage() : COrvPropertyPage(IDD_CUSTOMIZE_TOOLBARS) {}

CToolbarsPage::~CToolbarsPage() = default;

void CToolbarsPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOOLBARS_RENAME, m_renameButton);
  DDX_Control(pDX, IDC_TOOLBARS_NEW, m_newButton);
  DDX_Control(pDX, IDC_TOOLBARS_DELETE, m_deleteButton);
  DDX_Control(pDX, IDC_TOOLBARS_RESET, m_resetButton);
  DDX_Control(pDX, IDC_TOOLBARS_LIST, m_list);
  DDX_Check(pDX, IDC_TOOLBARS_TOOLTIPS, m_showToolTips);
}

// Prefers the frame the sheet was opened for while its window exists, else the application's main
// window. The result can be null, and callers cast it again to the MDI frame they need.
CFrameWnd* CToolbarsPage::MainFrame() const {
  auto* sheet = dynamic_cast<COrvToolbarCustomize*>(GetParent());
  if (sheet && sheet->GetFrame() && sheet->GetFrame()->m_hWnd) return sheet->GetFrame();
  return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

BOOL CToolbarsPage::OnInitDialog() {
  // Set before the base call, whose data exchange copies the member into the check box.
  m_showToolTips = g_showToolTips;
  COrvPropertyPage::OnInitDialog();
  // Hiding is enough for Delete and Rename: OnSelectionChanged may enable them later, but it never
  // shows them.
  if (!m_editingAllowed) {
    m_newButton.EnableWindow(FALSE);
    m_newButton.ShowWindow(SW_HIDE);
    m_deleteButton.ShowWindow(SW_HIDE);
    m_renameButton.ShowWindow(SW_HIDE);
  }
  for (POSITION pos = g_allToolbars.GetHeadPosition(); pos;) {
    auto* bar = static_cast<COrvToolBar*>(g_allToolbars.GetNext(pos));
    // The bars inside open menus come and go with them.
    if (!bar->m_hWnd || dynamic_cast<COrvPopupMenuBar*>(bar)) continue;
    AddEntry(bar, CaptionOf(bar), bar->IsWindowVisible());
  }
  return TRUE;
}

int CToolbarsPage::AddEntry(COrvToolBar* bar, LPCTSTR caption, BOOL checked) {
  CString text = caption ? caption : "";
  if (text.IsEmpty()) {
    char unnamed[SHORT_STRING_SIZE];
    LoadStringTo(IDS_UNNAMED_TOOLBAR, unnamed);
    text = unnamed;
  }
  const int index = m_list.AddString(text);
  // A failed insertion gives LB_ERR (-1) or LB_ERRSPACE (-2); both come back as -1, the one
  // failure value callers see.
  if (index < 0) return -1;
  m_list.SetItemDataPtr(index, bar);
  m_list.SetCheck(index, checked ? 1 : 0);
  return index;
}

int CToolbarsPage::FindEntry(const COrvToolBar* bar) const {
  // Until the dialog exists the list has no window, so a visibility notice arriving then finds no
  // entry and is ignored.
  if (!m_list.m_hWnd) return -1;
  for (int i = 0, n = m_list.GetCount(); i < n; ++i)
    if (m_list.GetItemDataPtr(i) == bar) return i;
  return -1;
}

void CToolbarsPage::SelectEntry(int index) {
  m_list.SetCurSel(index);
  m_list.SetTopIndex(index);
  // SetCurSel sends no LBN_SELCHANGE to the parent, so the handler is called by hand.
  OnSelectionChanged();
}

void CToolbarsPage::OnToolbarVisibilityChanged(COrvToolBar* bar, BOOL shown) {
  const int index = FindEntry(bar);
  // Any nonzero `shown` is reduced to 1 before comparing, and a mark that is already right is left
  // alone.
  if (index >= 0 && m_list.GetCheck(index) != (shown ? 1 : 0)) m_list.SetCheck(index, shown ? 1 : 0);
}

void CToolbarsPage::OnSelectionChanged() {
  const int index = m_list.GetCurSel();
  if (index == LB_ERR) {
    m_resetButton.EnableWindow(FALSE);
    m_deleteButton.EnableWindow(FALSE);
    m_renameButton.EnableWindow(FALSE);
    m_selectedBar = nullptr;
    return;
  }
  m_selectedBar = static_cast<COrvToolBar*>(m_list.GetItemDataPtr(index));
  COrvToolBar* bar = m_selectedBar;
  if (!bar || !bar->m_hWnd) return;
  // A bar that is not docked at the moment may have no dock site, so its docking frame is asked
  // instead.
  CFrameWnd* site = bar->m_pDockSite ? bar->m_pDockSite : bar->GetDockingFrame();
  const BOOL show = m_list.GetCheck(index) != 0;
  // Clicks, double clicks and check changes all arrive here; the bar is touched only when its
  // visibility differs from the mark. The last FALSE asks for the change without delay.
  if (site && (bar->IsWindowVisible() != show)) site->ShowControlBar(bar, show, FALSE);
  m_resetButton.EnableWindow(bar->CanBeRestored());
  auto* frame = dynamic_cast<COrvMDIFrameWnd*>(MainFrame());
  // Only custom toolbars can be deleted or renamed; without an MDI frame none counts as custom.
  const BOOL custom = frame && frame->m_barManager.IsCustomToolbar(bar);
  m_deleteButton.EnableWindow(custom);
  m_renameButton.EnableWindow(custom);
}

void CToolbarsPage::OnToolTips() {
  UpdateData(TRUE);
  g_showToolTips = m_showToolTips ? TRUE : FALSE;
}

// Resetting

void CToolbarsPage::ResetToolbar() {
  COrvToolBar* bar = m_selectedBar;
  if (!bar || !bar->m_hWnd) return;
  CString text;
  text.Format("Bütün değişiklikleriniz silinecek.%s Toolbar'ını gerçekten sıfırlamak istiyor musunuz?",
              static_cast<LPCTSTR>(CaptionOf(bar)));
  if (AskYesNo(this, text, nullptr)) bar->RestoreOriginalState();
}

void CToolbarsPage::ResetAll() {
  if (!AskYesNo(this,
                "Bütün değişiklikleriniz silinecek.Bütün toolbar'ları ve menüyü gerçekten sıfırlamak istiyor musunuz?",
                "?"))
    return;
  for (int i = 0, n = m_list.GetCount(); i < n; ++i) {
    auto* bar = static_cast<COrvToolBar*>(m_list.GetItemDataPtr(i));
    // Entries whose bar has no window or nothing to restore are passed over, so one such bar does
    // not stop the rest.
    if (bar && bar->m_hWnd && bar->CanBeRestored()) bar->RestoreOriginalState();
  }
  // The question above already covered the menu, hence no second one.
  ResetMenu(FALSE);
}

void CToolbarsPage::ResetMenu(BOOL ask) {
  if (ask && !AskYesNo(this, "Menü'yü gerçekten sıfırlamak istiyor musunuz?", "?")) return;
  auto* frame = dynamic_cast<COrvMDIFrameWnd*>(MainFrame());
  auto* menuBar = frame ? dynamic_cast<COrvMenuBar*>(frame->m_barManager.GetMenuBar()) : nullptr;
  if (menuBar && menuBar->m_hWnd) {
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MENU_MAIN));
    if (menu) {
      // Read before CreateFromMenu puts the new menu in its place; afterwards the old handle could
      // not be found for destruction.
      HMENU old = menuBar->m_hMenu;
      menuBar->CreateFromMenu(menu, TRUE, FALSE);
      // The bar owns the menu it shows; the frame's own menu stays with the frame.
      if (old && old != menu && old != frame->m_barManager.GetDefaultMenu() && ::IsMenu(old)) {
        // Done while the handle still names this menu, since Windows may give a destroyed handle's
        // value to a new one.
        g_menuStates.ForgetMenu(old);
        ::DestroyMenu(old);
      }
      frame->RecalcLayout();
    }
  }
  // From here on the steps run even when no menu bar was found or the menu failed to load.
  if (CShortcutTable* table = CShortcutTable::GetCurrent()) table->ApplyAccelerators();
  CommandBarServices().OnMenuReset();
  ImageTextCommands().SetDefaults();
}

// Making, deleting and renaming

void CToolbarsPage::NewToolbar() {
  CToolbarNameDlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  auto* frame = dynamic_cast<COrvMDIFrameWnd*>(MainFrame());
  if (!frame) {
    ::MessageBeep(MB_ICONINFORMATION);
    return;
  }
  COrvToolBar* bar = CreateCustomToolbar(frame, dialog.m_name);
  if (!bar) return;
  const int index = AddEntry(bar, dialog.m_name, TRUE);
  // The entry was added checked, so selecting it also shows the new bar if it is not visible yet.
  if (index >= 0) SelectEntry(index);
}

void CToolbarsPage::DeleteToolbar() {
  auto* frame = dynamic_cast<COrvMDIFrameWnd*>(MainFrame());
  if (!frame) {
    ::MessageBeep(MB_ICONINFORMATION);
    return;
  }
  COrvToolBar* bar = m_selectedBar;
  if (!bar) return;
  CString text;
  text.Format("%s Toolbar'ını gerçekten silmek istiyor musunuz?", static_cast<LPCTSTR>(CaptionOf(bar)));
  if (!AskYesNo(this, text, nullptr)) return;
  const int index = FindEntry(bar);
  // On failure the entry and the selection stay as they were.
  if (!DeleteCustomToolbar(frame, bar)) return;
  if (index >= 0) m_list.DeleteString(index);
  m_selectedBar = nullptr;
  // With an empty list this selects nothing; OnSelectionChanged then gets LB_ERR and disables the
  // reset, delete and rename buttons.
  m_list.SetCurSel(0);
  OnSelectionChanged();
}

void CToolbarsPage::RenameToolbar() {
  COrvToolBar* bar = m_selectedBar;
  if (!bar || !bar->m_hWnd) return;
  CToolbarNameDlg dialog(this);
  dialog.m_name = CaptionOf(bar);
  if (dialog.DoModal() != IDOK) return;
  bar->SetWindowText(dialog.m_name);
  // A floating bar sits in a small frame with a title of its own, which must be changed too.
  if (bar->IsFloating())
    if (CFrameWnd* floating = bar->GetParentFrame()) floating->SetWindowText(dialog.m_name);
  // A list box cannot change an entry's text in place, so the entry is removed and added again,
  // perhaps at another index. Its mark is taken from the bar: a hidden bar returns unchecked, and
  // selecting it leaves it hidden.
  const int old = FindEntry(bar);
  if (old >= 0) m_list.DeleteString(old);
  const int index = AddEntry(bar, dialog.m_name, bar->IsWindowVisible());
  if (index >= 0) SelectEntry(index);
}
