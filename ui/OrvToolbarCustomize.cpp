// The customization sheet: its catalogue of commands, customization mode while it is open, and the toolbars
// context menu that opens it.
#include "ui/OrvToolbarCustomize.h"

#include <cstring>

#include "foundation/TextUtils.h"
#include "resources/ui.h"
#include "ui/CommandBarServices.h"
#include "ui/CustomToolbars.h"
#include "ui/FrameBarLinks.h"
#include "ui/FrameBarManager.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvToolBar.h"
#include "ui/ShowPopupMenu.h"
#include "ui/ToolbarButton.h"

// Builds the command catalogue, runs customization mode and shows the toolbars context menu.
// OpenCustomizeSheet fills a new sheet's catalogue from the category toolbar resources before it
// creates the window. OnInitDialog then switches customization on, OnDestroy switches it off, and
// PostNcDestroy deletes the object. Buttons enter the catalogue through AddButtonToCategory, which
// stores copies owned by the sheet. g_customizeSheet is set while customization is on, and a
// second request to open finds the sheet through it.
COrvToolbarCustomize* g_customizeSheet = nullptr;

namespace {

// The catalogue name of a button: its text without the first '&' and without what follows a tab; a button without
// text takes the tool-tip part of its command's string.
CString CatalogueName(const COrvToolbarButton* button) {
  // "&Open\tCtrl+O" gives "Open". Without a text, a command string "Opens a file\nOpen" also gives
  // "Open", and one without a line feed gives an empty name, which keeps the button out of the
  // all-commands list.
  CString name = RemoveFirstAmpersand(button->m_text);
  const int tab = name.Find('\t');
  if (tab >= 0) name = name.Left(tab);
  if (!button->m_text.IsEmpty()) return name;
  char text[SHORT_STRING_SIZE];
  LoadStringTo(button->m_commandId, text);
  const char* lineFeed = std::strchr(text, '\n');
  return lineFeed ? CString(lineFeed + 1) : CString();
}

}  // namespace

IMPLEMENT_DYNAMIC(COrvToolbarCustomize, CPropertySheet)

BEGIN_MESSAGE_MAP(COrvToolbarCustomize, CPropertySheet)
ON_WM_DESTROY()
END_MESSAGE_MAP()

COrvToolbarCustomize::COrvToolbarCustomize(CFrameWnd* frame) : CPropertySheet("", frame, 0), m_frame(frame) {
  // The number of buckets can only be set while the map is empty, so this comes before the first
  // category. The 10 in the member's initializer is the block size for growth, not a table size.
  m_categories.InitHashTable(17);
  // The sheet keeps only pointers to its pages, which are members here and must not be deleted
  // separately. The order of these calls is the order of the tabs.
  AddPage(&m_commandsPage);
  AddPage(&m_toolbarsPage);
  AddPage(&m_keyboardPage);
  char text[SHORT_STRING_SIZE];
  LoadStringTo(IDS_CUSTOMIZE_TITLE, text);
  SetTitle(text);
  LoadStringTo(IDS_ALL_COMMANDS, text);
  // This must be set before any button is added: AddButtonToCategory compares category names with
  // it to recognise the all-commands list.
  m_allCommandsName = text;
  m_commandsPage.SetAllCommandsName(text);
}

COrvToolbarCustomize::~COrvToolbarCustomize() {
  // The pages may still show the buttons; they only point at them, so the grid lets go first.
  if (m_commandsPage.GetButtonsList().m_hWnd) m_commandsPage.GetButtonsList().RemoveAllButtons();
  CString name;
  CObject* value = nullptr;
  // The map and the lists hold bare pointers, so the buttons and then their list are deleted by
  // hand; RemoveAll only drops the entries.
  for (POSITION pos = m_categories.GetStartPosition(); pos;) {
    m_categories.GetNextAssoc(pos, name, value);
    auto* list = static_cast<CObList*>(value);
    for (POSITION item = list->GetHeadPosition(); item;) delete list->GetNext(item);
    delete list;
  }
  m_categories.RemoveAll();
  // EndCustomizing normally clears the pointer already. The comparison keeps a sheet that never
  // opened from clearing the pointer to another one.
  if (g_customizeSheet == this) g_customizeSheet = nullptr;
}

// Catalogue

BOOL COrvToolbarCustomize::AddToolbarCategory(UINT resourceId) {
  char name[SHORT_STRING_SIZE];
  LoadStringTo(resourceId, name);
  return AddToolbarToCategory(name, resourceId);
}

BOOL COrvToolbarCustomize::AddToolbarToCategory(LPCTSTR category, UINT resourceId) {
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCE(resourceId), RT_TOOLBAR);
  if (!resource) return FALSE;
  HGLOBAL loaded = ::LoadResource(module, resource);
  if (!loaded) return FALSE;
  const auto* data = static_cast<const BYTE*>(::LockResource(loaded));
  const DWORD size = ::SizeofResource(module, resource);
  if (!data || size < 8) return FALSE;
  // Version, button width, button height and count, then one command a button, each 16 bits.
  const int count = data[6] | (data[7] << 8);
  // The count comes from the resource itself, so it is checked against the real size before the
  // loop reads by it: 3 buttons need 8 + 2 * 3 = 14 bytes.
  if (8u + 2u * static_cast<DWORD>(count) > size) return FALSE;
  for (int i = 0; i < count; ++i) {
    const UINT command = data[8 + 2 * i] | (data[9 + 2 * i] << 8);
    // Command 0 is a separator in a toolbar resource and has no place in a catalogue.
    if (command == 0 || CommandBarServices().IsCommandLeftOut(command)) continue;
    COrvToolbarButton button(command, -1);
    AddButtonToCategory(category, &button, -1);
  }
  return TRUE;
}

// A null name looks up the category with the empty name, the same one AddButtonToCategory uses for
// null.
CObList* COrvToolbarCustomize::GetCategory(LPCTSTR name) const {
  CObject* value = nullptr;
  return m_categories.Lookup(name ? name : "", value) ? static_cast<CObList*>(value) : nullptr;
}

void COrvToolbarCustomize::AddButtonToCategory(LPCTSTR category, const COrvToolbarButton* button, int position) {
  if (!button) return;
  const CString categoryName = category ? category : "";
  // This also ends the recursion below: the nested call names the all-commands list, so it does
  // not call again.
  const bool allCommands = categoryName == m_allCommandsName;
  const CString name = CatalogueName(button);
  if (allCommands && name.IsEmpty()) return;

  CObList* list = GetCategory(categoryName);
  if (list) {
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* listed = static_cast<COrvToolbarButton*>(list->GetNext(pos));
      // Buttons are the same when their command is the same, whatever their text. A repeat adds
      // nothing and ignores `position`; at most it lends its text to a listed button that has
      // none.
      if (listed->m_commandId != button->m_commandId) continue;
      if (listed->m_text.IsEmpty()) listed->m_text = button->m_text;
      return;
    }
  } else {
    list = new CObList(10);
    m_categories.SetAt(categoryName, list);
    // The all-commands list stays out of the ordered names, because FillCategoryCombo adds it
    // separately at the end.
    if (!allCommands) m_categoryNames.AddTail(categoryName);
  }

  // Creating the copy through its runtime class keeps a derived button's type, where a plain
  // COrvToolbarButton would lose it. The class must therefore support dynamic creation.
  CObject* object = button->GetRuntimeClass()->CreateObject();
  auto* copy = dynamic_cast<COrvToolbarButton*>(object);
  if (!copy) {
    delete object;
    return;
  }
  copy->CopyButton(button);
  // This follows CopyButton so that the catalogue name is the one that stays.
  copy->m_text = name;
  // FindIndex gives null past the end, so in a list of three, position 1 inserts before the second
  // button and position 5 appends.
  POSITION before = position >= 0 ? list->FindIndex(position) : nullptr;
  if (before)
    list->InsertBefore(before, copy);
  else
    list->AddTail(copy);
  // The original is passed on, not the copy, so each list owns a button of its own and the
  // destructor deletes none twice.
  if (!allCommands) AddButtonToCategory(m_allCommandsName, button, -1);
  copy->OnShownInCustomizer();
}

void COrvToolbarCustomize::FillCategoryCombo(CComboBox* combo) {
  if (!combo || !combo->m_hWnd) return;
  for (POSITION pos = m_categoryNames.GetHeadPosition(); pos;) {
    const CString& name = m_categoryNames.GetNext(pos);
    const int item = combo->AddString(name);
    // The index AddString returned is used because a sorted combo may place the item anywhere. The
    // item data is the sheet's own list, valid only as long as the sheet lives.
    if (item >= 0) combo->SetItemDataPtr(item, GetCategory(name));
  }
  const int item = combo->AddString(m_allCommandsName);
  if (item >= 0) combo->SetItemDataPtr(item, GetCategory(m_allCommandsName));
}

void COrvToolbarCustomize::OnToolbarVisibilityChanged(COrvToolBar* bar, BOOL shown) {
  m_toolbarsPage.OnToolbarVisibilityChanged(bar, shown);
}

// Opening and closing

BOOL COrvToolbarCustomize::OnInitDialog() {
  // This runs first so that g_customizeSheet and the mode are already set when the base class does
  // its work.
  BeginCustomizing();
  const BOOL result = CPropertySheet::OnInitDialog();
  // Changes take effect at once, so the sheet only needs a way to close: the modeless sheet's hidden Cancel button
  // comes back as "Kapat", the default button, in a row of its own under the pages.
  CWnd* close = GetDlgItem(IDCANCEL);
  if (!close) return result;
  close->ShowWindow(SW_SHOW);
  close->EnableWindow(TRUE);
  CRect buttonRect;
  close->GetWindowRect(&buttonRect);
  ScreenToClient(&buttonRect);
  CRect window;
  GetWindowRect(&window);
  // A button 23 pixels high adds 23 + 16 = 39 to the window's height. The top left corner stays
  // where it is, so the button's rectangle taken before the resize still holds.
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + buttonRect.Height() + 16,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect client;
  GetClientRect(&client);
  close->SetWindowPos(nullptr, client.right - 8 - buttonRect.Width(), buttonRect.top + 4, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // DM_SETDEFID decides which button Enter presses, while BM_SETSTYLE only changes how the buttons
  // look, so both are needed and OK has to give up its default frame.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  SendMessage(DM_SETDEFID, IDCANCEL, 0);
  close->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  char text[SHORT_STRING_SIZE];
  LoadStringTo(IDS_CUSTOMIZE_CLOSE, text);
  close->SetWindowText(text);
  return result;
}

BOOL COrvToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDCANCEL) {
    // Destroying the window ends in `delete this`, so nothing after this call may touch a member.
    DestroyWindow();
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

void COrvToolbarCustomize::BeginCustomizing() {
  if (m_customizing) return;
  m_customizing = TRUE;
  g_customizeSheet = this;
  m_disabledChildren.clear();
  if (m_frame && m_frame->m_hWnd) {
    // Only direct children are walked. The sheet itself is a popup owned by the frame, so it is
    // not among them and stays usable.
    for (HWND child = ::GetWindow(m_frame->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      // A child without a permanent CWnd gives null here, fails the cast and is disabled like the
      // rest.
      CWnd* window = CWnd::FromHandlePermanent(child);
      auto* bar = dynamic_cast<CControlBar*>(window);
      // Dock bars stay enabled because a disabled parent would also cut off mouse input to the
      // toolbars docked in it.
      if (bar && (bar->IsDockBar() || dynamic_cast<COrvToolBar*>(bar))) continue;
      // Only what was enabled is enabled again afterwards.
      if (!::IsWindowEnabled(child)) continue;
      ::EnableWindow(child, FALSE);
      m_disabledChildren.push_back(child);
    }
  }
  COrvToolBar::SetCustomizeMode(TRUE);
  // wParam is 1 at the start and 0 at the end; in both cases the frame hears of it after the bars'
  // mode has changed.
  if (m_frame && m_frame->m_hWnd) m_frame->SendMessage(g_msgToolbarCustomize, 1, 0);
}

void COrvToolbarCustomize::EndCustomizing() {
  if (!m_customizing) return;
  m_customizing = FALSE;
  if (g_customizeSheet == this) g_customizeSheet = nullptr;
  // A child may have been destroyed while the sheet was open, so each handle is tested before use.
  for (HWND child : m_disabledChildren)
    if (::IsWindow(child)) ::EnableWindow(child, TRUE);
  m_disabledChildren.clear();
  COrvToolBar::SetCustomizeMode(FALSE);
  if (m_frame && m_frame->m_hWnd) m_frame->SendMessage(g_msgToolbarCustomize, 0, 0);
}

void COrvToolbarCustomize::OnDestroy() {
  CPropertySheet::OnDestroy();
  EndCustomizing();
}

// The sheet must come from `new`, and once its window exists its holders must not delete it.
void COrvToolbarCustomize::PostNcDestroy() { delete this; }

COrvToolbarCustomize* OpenCustomizeSheet(CFrameWnd* frame) {
  if (g_customizeSheet && g_customizeSheet->m_hWnd) {
    g_customizeSheet->SetActiveWindow();
    g_customizeSheet->BringWindowToTop();
    return g_customizeSheet;
  }
  auto* sheet = new COrvToolbarCustomize(frame);
  // The catalogue and the editing flag are set before Create, so the pages find them ready when
  // their windows are made.
  for (UINT id = IDR_FIRST_CATEGORY; id <= IDR_LAST_CATEGORY; ++id) sheet->AddToolbarCategory(id);
  sheet->m_toolbarsPage.m_editingAllowed = TRUE;
  if (!sheet->Create(frame)) {
    delete sheet;
    return nullptr;
  }
  return sheet;
}

// The toolbars context menu

void ShowToolbarsMenu(CFrameWnd* frame, CPoint screen) {
  if (!frame || !frame->m_hWnd) return;
  HMENU resource = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TOOLBARS_MENU));
  if (!resource) return;
  HMENU menu = ::GetSubMenu(resource, 0);
  // The popup takes the menu; the resource's frame around it goes now.
  if (menu) ::RemoveMenu(resource, 0, MF_BYPOSITION);
  ::DestroyMenu(resource);
  if (!menu) return;
  auto* mdiFrame = dynamic_cast<COrvMDIFrameWnd*>(frame);
  // Entries are addressed by command, not position, so deleting one does not shift the others. The
  // command's offset from the first is the bar's index, and with any other kind of frame all these
  // entries go.
  for (UINT command = ID_CUSTOM_TOOLBAR_FIRST; command <= ID_CUSTOM_TOOLBAR_LAST; ++command) {
    const int index = static_cast<int>(command - ID_CUSTOM_TOOLBAR_FIRST);
    COrvToolBar* bar = mdiFrame ? mdiFrame->m_barManager.GetCustomToolbar(index) : nullptr;
    if (!bar || !bar->m_hWnd) {
      ::DeleteMenu(menu, command, MF_BYCOMMAND);
      continue;
    }
    CString caption;
    bar->GetWindowText(caption);
    ::ModifyMenuA(menu, command, MF_BYCOMMAND | MF_STRING, command, caption);
  }
  ShowPopupMenu(frame, menu, screen, nullptr, FALSE);
}
