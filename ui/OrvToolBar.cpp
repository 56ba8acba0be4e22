// The program's toolbar: its buttons, loading from toolbar resources, painting, the mouse, command states,
// status-bar prompts and tool tips. The geometry is in OrvToolBarLayout.cpp.
#include "ui/OrvToolBar.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/CommandBarServices.h"
#include "ui/GuiMetrics.h"
#include "ui/OrvToolbarCustomize.h"
#include "ui/ToolbarImages.h"

#ifndef TBSTYLE_FLAT
#define TBSTYLE_FLAT 0x0800
#endif

// Keeps an ordered list of button objects that the bar owns, and draws, hit-tests and runs them
// itself on top of the framework's control bar. Hovering sets the hot index, a press sets the
// pressed index, and a release over the same button becomes a WM_COMMAND to the owner window. The
// pressed, hot and selected indexes are positions in that list, with -1 for none, so code that
// inserts or removes buttons must keep them in step. Command handlers feed states back through
// CToolbarCmdUI. Bars with a window are listed in g_allToolbars, through which customize mode and
// command lookups reach them.
IMPLEMENT_SERIAL(COrvToolBar, CControlBar, VERSIONABLE_SCHEMA | 1)

CObList g_allToolbars(10);
// Switched by SetCustomizeMode only after the listed bars have been told, so during
// OnCustomizeMode it still holds the old value.
BOOL g_customizeMode = FALSE;
// One switch for the whole program, although every stored bar carries a copy of it: the bar loaded
// last decides.
BOOL g_showToolTips = TRUE;
CSize g_defaultButtonSize(22, 22);
CSize g_defaultImageSize(16, 15);
// Null until the first bar's OnCreate loads it; all bars then share it.
HCURSOR g_toolbarCursor = nullptr;

namespace {

// Commands the bar neither updates nor sends as its own: the system commands (shown by their prompts 0xEF00 + n)
// and the framework's internal ones from 0xFF00.
bool IsUpdatableCommand(UINT command) {
  // For example 0xF060 is refused as a system command, while 0xF1F0 lies just past that range and
  // is accepted. Zero means no command.
  return command != 0 && !(command >= 0xF000 && command < 0xF1F0) && command < 0xFF00;
}

constexpr UINT kExitCommand = 0xE141;  // sent only once the bar has repainted: the bar may not outlive it
constexpr int kTipTextSize = 512;

// A button's state as the framework's command-update handlers set it.
class CToolbarCmdUI : public CCmdUI {
 public:
  // Must be set before DoUpdate runs, as the overrides below use it without a null test.
  COrvToolBar* bar = nullptr;

  void Enable(BOOL on) override {
    // Tells DoUpdate that a handler has chosen the state. Without it DoUpdate would call Enable
    // again, going by whether the command has a handler, and overwrite that choice.
    m_bEnableChanged = TRUE;
    UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
    if (!on) style |= TBBS_DISABLED;
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
  }
  void SetCheck(int check) override {
    // Values above 2 count as checked; zero and negative ones leave both check flags off.
    if (check > 2) check = 1;
    UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    // From the first SetCheck on the button is a check box, so OnLButtonUp flips its mark on each
    // click.
    style |= TBBS_CHECKBOX;
    if (check == 1)
      style |= TBBS_CHECKED;
    else if (check == 2)
      style |= TBBS_INDETERMINATE;
    // SetButtonStyle returns early for an unchanged style, so repeated idle updates cause no
    // repainting.
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
  }
  void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
  void SetText(LPCTSTR text) override { bar->SetButtonText(static_cast<int>(m_nIndex), text); }
};

}  // namespace

BEGIN_MESSAGE_MAP(COrvToolBar, CToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSELEAVE()
ON_WM_CANCELMODE()
ON_WM_SIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETFOCUS()
ON_WM_WINDOWPOSCHANGED()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_CONTEXTMENU()
ON_WM_SETCURSOR()
ON_WM_CTLCOLOR()
ON_COMMAND_RANGE(ID_TOOLBAR_BUTTON_DELETE, ID_TOOLBAR_BUTTON_GROUP, OnButtonMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOLBAR_BUTTON_DELETE, ID_TOOLBAR_BUTTON_GROUP, OnUpdateButtonMenuCommand)
END_MESSAGE_MAP()

// Life

COrvToolBar::COrvToolBar() {
  // The left and right borders are the framework's usual 6 pixels, which leaves the gripper its room.
  m_cxLeftBorder = m_cxRightBorder = 6;
  m_cyTopBorder = 3;
  m_cyBottomBorder = 3;
  m_cxDefaultGap = 8;
  // The list may turn out null; the mnemonic methods and the destructor test for that.
  m_mnemonics = CLinkedList::Create();
}

COrvToolBar::~COrvToolBar() {
  // A bar deleted with its window still alive never sees its own WM_DESTROY; it must not stay in the list.
  if (POSITION pos = g_allToolbars.Find(this)) g_allToolbars.RemoveAt(pos);
  while (!m_buttons.IsEmpty()) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.RemoveHead());
    // A popup menu can point back to the button that opened it, so it is closed while the button
    // still exists.
    button->ClosePopup();
    delete button;
  }
  // The records are separate allocations reached only through the list, so they go before the list
  // is freed.
  ClearMnemonics();
  if (m_mnemonics) {
    m_mnemonics->Free();
    m_mnemonics = nullptr;
  }
  if (m_dropPen) DeleteObject(m_dropPen);
  RevokeDropTarget();
}

BOOL COrvToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  // The control-bar bits are kept in m_dwStyle and stripped from the window style below, where the
  // same bits would mean something else.
  m_dwStyle = dwStyle & CBRS_ALL;
  if (nID == AFX_IDW_TOOLBAR) m_dwStyle |= CBRS_HIDE_INPLACE;
  const DWORD windowStyle =
      (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE | TBSTYLE_FLAT;
  // CS_DBLCLKS is needed for OnLButtonDblClk to be called at all; without it Windows sends a
  // second plain button-down.
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  // Commands keep going to the frame when the bar floats in a window of its own.
  if (!m_hWndOwner) SetOwner(pParentWnd);
  return CWnd::Create(cls, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int COrvToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolBar::OnCreate(lpCreateStruct) == -1) return -1;
  // The framework's sizing cursor is not among the program's resources; the system's stands in for it.
  if (!g_toolbarCursor) g_toolbarCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  // Buttons dragged between bars while customizing arrive through the bar's OLE drop target.
  if (!m_dropPen) m_dropPen = CreatePen(PS_SOLID, 1, g_guiMetrics.clrBtnText);
  RegisterDropTarget();
  // The bar is listed only once creation has succeeded, so a failed OnCreate leaves nothing behind
  // in the list.
  g_allToolbars.AddTail(this);
  return 0;
}

void COrvToolBar::OnDestroy() {
  CloseButtonMenu();
  RevokeDropTarget();
  CToolBar::OnDestroy();
  if (POSITION pos = g_allToolbars.Find(this)) g_allToolbars.RemoveAt(pos);
}

// Loading

BOOL COrvToolBar::LoadToolBar(UINT resourceId, BOOL useSharedImages) {
  const HINSTANCE module = AfxGetResourceHandle();
  // The resource: version, button width, button height, count, then count command identifiers (16 bits each).
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCE(resourceId), RT_TOOLBAR);
  if (!resource) return FALSE;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
  const DWORD size = SizeofResource(module, resource);
  // The four 16-bit header fields take 8 bytes; a shorter resource is refused before any of them
  // is read.
  if (!data || size < 8) return FALSE;
  const int count = data[6] | (data[7] << 8);
  // Guards the reading of the commands below: 5 commands need 8 + 2 * 5 = 18 bytes.
  if (8u + 2u * static_cast<DWORD>(count) > size) return FALSE;

  // The bar's own images enter the shared store on the first load only. A later load finds
  // m_resourceId set and goes on using m_firstImage.
  if (m_resourceId == 0 && !useSharedImages) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCE(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (!bitmap) return FALSE;
    // The count before the bitmap is added is the index its first image will get.
    const int first = g_toolbarImages.GetCount();
    const int last = g_toolbarImages.AddBitmap(bitmap);
    DeleteObject(bitmap);
    if (last < 0) return FALSE;
    m_firstImage = first;
  }

  std::vector<UINT> commands(static_cast<size_t>(count));
  // Low byte first: the bytes 0x41, 0xE1 give the command 0xE141.
  for (int i = 0; i < count; ++i) commands[i] = static_cast<UINT>(data[8 + 2 * i] | (data[9 + 2 * i] << 8));
  if (!SetButtons(commands.data(), count, useSharedImages)) return FALSE;
  // Set only after success, so a load that failed earlier still counts as a first load next time.
  m_resourceId = static_cast<int>(resourceId);
  // The combos come after SetButtons, which empties the list first and would delete them.
  if (m_hWnd && (m_pDockBar || GetParent())) CommandBarServices().AddToolbarCombos(this, resourceId);
  return TRUE;
}

BOOL COrvToolBar::SetButtons(const UINT* commands, int count, BOOL useSharedImages) {
  // The old buttons go even when commands is null, so a null array simply empties the bar.
  RemoveAllButtons();
  if (commands) {
    // Only real commands use up an image: with m_firstImage 10, the commands A, 0, B get image 10,
    // a separator and image 11.
    int nextImage = m_firstImage;
    for (int i = 0; i < count; ++i) {
      const UINT command = commands[i];
      if (useSharedImages && CommandBarServices().IsCommandLeftOut(command)) continue;
      if (command == 0) {
        InsertSeparator(-1);
        continue;
      }
      COrvToolbarButton button(command, useSharedImages ? -1 : nextImage++);
      // The list takes a copy, so the button on the stack may go out of scope.
      InsertButton(&button, -1);
    }
  }
  // Without a window the layout waits; OnSize runs AdjustLayout once the window gets a size.
  if (m_hWnd) {
    if (m_pDockSite) m_pDockSite->RecalcLayout();
    AdjustLayout();
  }
  return TRUE;
}

// The button list

int COrvToolBar::InsertButton(const COrvToolbarButton* button, int index) {
  if (!button) return -1;
  // The copy is made through the runtime class, so a derived button, such as a menu button, keeps
  // its type. A class that cannot create objects dynamically yields -1.
  auto* copy = dynamic_cast<COrvToolbarButton*>(button->GetRuntimeClass()->CreateObject());
  if (!copy) return -1;
  copy->CopyButton(button);
  const int at = InsertButtonObject(copy, index);
  // The list owns the copy only after a successful insertion; on failure it is still ours to
  // delete.
  if (at < 0) delete copy;
  return at;
}

// Takes ownership of the button only when it succeeds; on -1 the caller still has to delete it. An
// index of -1 or the current count appends, and anything else outside the list fails.
int COrvToolBar::InsertButtonObject(COrvToolbarButton* button, int index) {
  const int count = m_buttons.GetCount();
  if (!button) return -1;
  if (index == -1 || index == count) {
    m_buttons.AddTail(button);
    index = count;
  } else if (index >= 0 && index < count) {
    // With the hot index at 2, inserting at 1 moves it to 3 while inserting at 3 leaves it alone.
    // Indexes of -1 stay -1, since index is at least 0 here.
    m_buttons.InsertBefore(m_buttons.FindIndex(index), button);
    // The buttons from the new one on have moved one place along.
    for (int* tracked : {&m_pressedIndex, &m_hotIndex, &m_selectedIndex})
      if (*tracked >= index) ++*tracked;
  } else {
    return -1;
  }
  button->SetParentBar(this);
  // Windows passes mouse clicks on a disabled child to its parent, so while customizing the bar
  // gets the clicks made on embedded controls. OnCustomizeMode enables them again.
  if (HWND control = button->GetControlWindow(); control && g_customizeMode) ::EnableWindow(control, FALSE);
  return index;
}

int COrvToolBar::InsertSeparator(int index) {
  auto* separator = new COrvToolbarButton;
  separator->m_style = TBBS_SEPARATOR;
  const int at = InsertButtonObject(separator, index);
  if (at < 0) delete separator;
  return at;
}

void COrvToolBar::RemoveAllButtons() {
  // Reset before the buttons go, so no index can name a deleted button. Unlike RemoveButton, this
  // does not call OnChangeHot.
  m_pressedIndex = m_hotIndex = m_selectedIndex = -1;
  while (!m_buttons.IsEmpty()) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.RemoveHead());
    button->ClosePopup();
    delete button;
  }
}

// Deletes the button and then any separators left at the end of the bar. The indexes are corrected
// after each removal, and a bad index changes nothing.
BOOL COrvToolBar::RemoveButton(int index) {
  if (index < 0 || index >= m_buttons.GetCount()) return FALSE;
  const int oldHot = m_hotIndex;
  // A group separator never ends a bar.
  for (int at = index; at >= 0 && at < m_buttons.GetCount();) {
    POSITION pos = m_buttons.FindIndex(at);
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetAt(pos));
    m_buttons.RemoveAt(pos);
    button->ClosePopup();
    delete button;
    for (int* tracked : {&m_pressedIndex, &m_hotIndex, &m_selectedIndex}) {
      if (*tracked == at)
        *tracked = -1;
      else if (*tracked > at)
        --*tracked;
    }
    // Removing B from "A, separator, B" leaves the separator last at index 1, so the loop runs
    // again for it; then A is last, at becomes -1 and the loop ends.
    const int last = m_buttons.GetCount() - 1;
    at = (last >= 0 && GetButton(last)->IsSeparator()) ? last : -1;
  }
  // Called once after the loop, so an override sees the final list. A hot button that merely moved
  // along counts as a change too.
  if (m_hotIndex != oldHot) OnChangeHot(m_hotIndex);
  return TRUE;
}

// Gives the first match; several buttons of a bar may carry the same command.
int COrvToolBar::CommandToIndex(UINT command) const {
  int i = 0;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos; ++i)
    if (static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos))->m_commandId == command) return i;
  return -1;
}

// Compares pointers without following them, so it can be asked about a button that may already be
// deleted. OnLButtonUp relies on this.
int COrvToolBar::ButtonToIndex(const COrvToolbarButton* button) const {
  int i = 0;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos; ++i)
    if (m_buttons.GetNext(pos) == button) return i;
  return -1;
}

COrvToolbarButton* COrvToolBar::GetButton(int index) const {
  // Out-of-range indexes, -1 included, give null, so callers can pass an unset hot or pressed
  // index directly.
  if (index < 0 || index >= m_buttons.GetCount()) return nullptr;
  return static_cast<COrvToolbarButton*>(m_buttons.GetAt(m_buttons.FindIndex(index)));
}

UINT COrvToolBar::GetButtonStyle(int index) const {
  COrvToolbarButton* button = GetButton(index);
  return button ? button->m_style : 0;
}

void COrvToolBar::SetButtonStyle(int index, UINT style) {
  COrvToolbarButton* button = GetButton(index);
  // Command updates arrive over and over; an unchanged style must not repaint the button each
  // time.
  if (!button || button->m_style == style) return;
  button->m_style = style;
  // The pressed button is left alone here; OnLButtonUp repaints it once the press is over.
  if (index != m_pressedIndex) InvalidateButton(index);
}

void COrvToolBar::SetButtonText(int index, LPCTSTR text) {
  COrvToolbarButton* button = GetButton(index);
  if (!button || button->m_text == (text ? text : "")) return;
  button->m_text = text ? text : "";
  if (index != m_pressedIndex) InvalidateButton(index);
}

void COrvToolBar::InvalidateButton(int index) {
  COrvToolbarButton* button = GetButton(index);
  if (!button || !m_hWnd) return;
  CRect rect = button->m_rect;
  rect.InflateRect(3, 3);
  InvalidateRect(&rect);
}

COrvToolbarButton* COrvToolBar::GetHotButton() const { return GetButton(m_hotIndex); }

void COrvToolBar::GetItemRect(int index, LPRECT rect) const {
  if (!rect) return;
  COrvToolbarButton* button = GetButton(index);
  *rect = button ? static_cast<RECT>(button->m_rect) : RECT{0, 0, 0, 0};
}

// Fills the list with borrowed pointers from every listed bar. They hold only as long as those
// bars keep their buttons.
int COrvToolBar::GetCommandButtons(UINT command, CObList& buttons) {
  buttons.RemoveAll();
  if (command == 0) return 0;
  for (POSITION pos = g_allToolbars.GetHeadPosition(); pos;) {
    auto* bar = static_cast<COrvToolBar*>(g_allToolbars.GetNext(pos));
    for (POSITION b = bar->m_buttons.GetHeadPosition(); b;) {
      auto* button = static_cast<COrvToolbarButton*>(bar->m_buttons.GetNext(b));
      if (button->m_commandId == command) buttons.AddTail(button);
    }
  }
  return buttons.GetCount();
}

CString COrvToolBar::GetCommandLabel(UINT command) {
  char text[kTipTextSize] = {};
  if (command == 0 || ::LoadStringA(AfxGetResourceHandle(), command, text, kTipTextSize) <= 0) return CString();
  // The resource string is "prompt\nlabel": from "Opens a file\nOpen" the result is "Open". A
  // string without a newline has no label and gives an empty result.
  const char* newline = std::strchr(text, '\n');
  return newline ? CString(newline + 1) : CString();
}

BOOL COrvToolBar::IsMessageFromButtonControl(const COrvToolbarButton* button) const {
  const HWND control = button ? button->GetControlWindow() : nullptr;
  // Meant for messages such as WM_COMMAND, whose lParam is the window of the sending control. A
  // hidden control never matches.
  const MSG* msg = GetCurrentMessage();
  return control && ::IsWindowVisible(control) && msg && reinterpret_cast<HWND>(msg->lParam) == control;
}

void COrvToolBar::ClearMnemonics() {
  if (!m_mnemonics) return;
  while (m_mnemonics->GetCount() > 0) delete static_cast<ToolbarMnemonic*>(m_mnemonics->RemoveHead());
}

void COrvToolBar::RebuildMnemonics() {
  // The records hold plain pointers to the buttons, so they must be rebuilt after buttons are
  // deleted or replaced.
  ClearMnemonics();
  if (!m_mnemonics) return;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    if (button->IsSeparator()) continue;
    const int at = button->m_text.Find('&');
    // "&File" gives 'F'. A text without '&', or with nothing after it, gets no record.
    if (at < 0 || at + 1 >= button->m_text.GetLength()) continue;
    auto* record = new ToolbarMnemonic{button, UpperCaseTurkish(static_cast<signed char>(button->m_text[at + 1]))};
    m_mnemonics->Append(record);
  }
}

// Overridable operations whose behaviour belongs to the customization editing and the registry persistence; the
// bar alone has nothing saved and nothing to drop.

BOOL COrvToolBar::CanBeRestored() const { return m_resourceId != 0; }

BOOL COrvToolBar::RestoreOriginalState() {
  if (m_resourceId == 0) return FALSE;
  // Shared images are asked for, so restoring adds no bitmap to the image store again.
  const BOOL loaded = LoadToolBar(static_cast<UINT>(m_resourceId), TRUE);
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
  AdjustLayout();
  Invalidate();
  return loaded;
}

// FALSE lets OnLButtonUp send the command to the owner; an override returning TRUE has dealt with
// it and nothing is sent.
BOOL COrvToolBar::OnSendCommand(COrvToolbarButton*) { return FALSE; }
int COrvToolBar::GetRowHeight() const { return g_defaultButtonSize.cy; }
// FALSE makes OnMouseMove treat a disabled button as no button at all; the popup menu's bar
// answers TRUE so its disabled items light up.
BOOL COrvToolBar::AllowHighlightDisabled() const { return FALSE; }
void COrvToolBar::OnChangeHot(int) {}
BOOL COrvToolBar::OnKey(UINT) { return FALSE; }

void COrvToolBar::OnCustomizeMode(BOOL on) {
  // The buttons' context menu edits the selection, which goes now.
  CloseButtonMenu();
  m_pressedIndex = m_hotIndex = m_selectedIndex = -1;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    button->ClosePopup();
    if (HWND control = button->GetControlWindow()) ::EnableWindow(control, !on);
  }
}

// Returns FALSE when the mode is already the one asked for, TRUE after a switch.
BOOL COrvToolBar::SetCustomizeMode(BOOL on) {
  // Reduced to TRUE or FALSE first, so that another nonzero value still compares equal to a mode
  // that is on.
  on = on ? TRUE : FALSE;
  if (g_customizeMode == on) return FALSE;
  // A bar closing its popup menus takes those menus' bars out of the list while it is walked.
  std::vector<COrvToolBar*> bars;
  for (POSITION pos = g_allToolbars.GetHeadPosition(); pos;)
    bars.push_back(static_cast<COrvToolBar*>(g_allToolbars.GetNext(pos)));
  // Each bar is looked up again before the call, because closing an earlier bar's popups may have
  // destroyed it since the copy was made.
  for (COrvToolBar* bar : bars)
    if (g_allToolbars.Find(bar)) bar->OnCustomizeMode(on);
  g_customizeMode = on;
  for (POSITION pos = g_allToolbars.GetHeadPosition(); pos;) {
    auto* bar = static_cast<COrvToolBar*>(g_allToolbars.GetNext(pos));
    if (!bar->m_hWnd) continue;
    bar->Invalidate();
    bar->UpdateWindow();
  }
  return TRUE;
}

// Stored contents: the storable buttons as an object list, the tool-tip switch, the caption.

void COrvToolBar::Serialize(CArchive& ar) {
  // Both directions must keep the same order: count, buttons, tool-tip switch, caption.
  if (ar.IsStoring()) {
    // The count stands before the buttons in the archive, hence a first pass only to count.
    // IsStorable must give the same answers in both passes.
    DWORD storable = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;)
      if (static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos))->IsStorable()) ++storable;
    ar.WriteCount(storable);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
      auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
      if (button->IsStorable()) ar.WriteObject(button);
    }
    ar << static_cast<int>(g_showToolTips);
    CString caption;
    if (m_hWnd) GetWindowText(caption);
    ar << caption;
    return;
  }
  RemoveAllButtons();
  const DWORD count = ar.ReadCount();
  // Every object costs at least its two-byte class tag.
  ar.CheckCount(count, 2);
  for (DWORD i = 0; i < count; ++i) {
    COrvToolbarButton* button = COrvToolbarButton::ReadStoredButton(ar);
    // Appending directly is enough: RemoveAllButtons has set the tracked indexes to -1, so there
    // is nothing to shift.
    m_buttons.AddTail(button);
    button->SetParentBar(this);
  }
  int tips = TRUE;
  ar >> tips;
  g_showToolTips = tips ? TRUE : FALSE;
  CString caption;
  ar >> caption;
  if (m_hWnd) {
    SetWindowText(caption);
    AdjustLayout();
  }
}

// Command states

BOOL COrvToolBar::UpdateOneButton(int index, CCmdTarget* target, BOOL disableIfNoHandler) {
  COrvToolbarButton* button = GetButton(index);
  // Separators, missing buttons and system or internal commands are never updated; FALSE tells the
  // caller so.
  if (!button || button->IsSeparator() || !IsUpdatableCommand(button->m_commandId) || !target) return FALSE;
  CToolbarCmdUI state;
  state.bar = this;
  state.m_pOther = this;
  state.m_nID = button->m_commandId;
  // The overrides in CToolbarCmdUI find their button by this index, not by the command.
  state.m_nIndex = static_cast<UINT>(index);
  state.m_nIndexMax = static_cast<UINT>(m_buttons.GetCount());
  state.DoUpdate(target, disableIfNoHandler);
  return TRUE;
}

void COrvToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  const int count = m_buttons.GetCount();
  // The count is read again on each step, as a handler may remove buttons. Buttons it adds wait
  // for the next update.
  for (int i = 0; i < count && i < m_buttons.GetCount(); ++i) UpdateOneButton(i, pTarget, bDisableIfNoHndler);
  // Embedded controls are child windows, and the framework updates them separately from the button
  // list.
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void COrvToolBar::UpdateButton(int index) {
  CWnd* owner = GetOwner();
  // A bar's own context menu is owned by the bar, which answers for its commands.
  CCmdTarget* target = nullptr;
  if (owner && (owner->IsFrameWnd() || dynamic_cast<COrvToolBar*>(owner)))
    target = owner;
  else
    target = GetParentFrame();
  // TRUE disables the button if nobody handles its command.
  UpdateOneButton(index, target, TRUE);
}

void COrvToolBar::ShowCommandMessageString(UINT command) {
  CWnd* target = GetOwner();
  if (!target || !target->m_hWnd) return;
  if (command == static_cast<UINT>(-1)) {
    // The message takes either a string in lParam or a resource identifier in wParam; the empty
    // string clears the prompt.
    target->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(""));
    return;
  }
  // System commands show the framework's prompts 0xEF00 + n; its internal commands the one of 0xEF1F.
  if (command >= 0xF000 && command < 0xF1F0)
    command = 0xEF00 + (command - 0xF000) / 16;
  else if (command >= 0xFF00)
    command = 0xEF1F;
  // A system command such as 0xF060 arrives here as 0xEF06, since (0xF060 - 0xF000) / 16 is 6.
  target->SendMessage(WM_SETMESSAGESTRING, command, 0);
}

void COrvToolBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) {
  CToolBar::RecalcDelayShow(lpLayout);
  if (IsDocked()) AdjustLayout();
}

// Painting

void COrvToolBar::DoPaint(CDC* pDC) {
  if (!pDC) return;
  const BOOL horizontal = IsHorizontal();
  const COLORREF oldText = pDC->SetTextColor(g_guiMetrics.clrBtnText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CToolbarDrawState drawState;
  // Without any image in the store the buttons still show their labels.
  CToolbarImages* images = g_toolbarImages.PrepareDrawImage(drawState) ? &g_toolbarImages : nullptr;
  // The vertical font is used only on a vertical bar and only if there is one; otherwise the
  // normal font serves.
  HFONT font = horizontal || !g_guiMetrics.hFontVert ? g_guiMetrics.hFont : g_guiMetrics.hFontVert;
  HGDIOBJ oldFont = font ? ::SelectObject(pDC->GetSafeHdc(), font) : nullptr;
  int i = 0;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos; ++i) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    if (button->IsSeparator()) {
      DrawSeparator(pDC, button->m_rect, horizontal);
      continue;
    }
    if (!pDC->RectVisible(&button->m_rect)) continue;
    // While a button is held down no other one lights up: with 2 pressed and 4 hot, only 2 is
    // highlighted. Nothing is highlighted while customizing.
    const BOOL highlight =
        (i == m_hotIndex || i == m_pressedIndex) && !IsCustomizing() && (m_pressedIndex < 0 || i == m_pressedIndex);
    DrawButton(pDC, button, images, highlight);
  }
  // The selection frame and the drop marker of the customization editing.
  if (IsCustomizing() && m_dropIndex >= 0) DrawDropMarker(pDC);
  // The device context is the caller's, so font, background mode and text colour are put back as
  // they were.
  if (oldFont) ::SelectObject(pDC->GetSafeHdc(), oldFont);
  if (images) g_toolbarImages.EndDrawImage(drawState);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
}

void COrvToolBar::DrawButton(CDC* pDC, COrvToolbarButton* button, CToolbarImages* images, BOOL highlight) {
  if (!button) return;
  // A visible embedded control paints itself; when it is hidden the button is drawn in its place.
  if (HWND control = button->GetControlWindow(); control && ::IsWindowVisible(control)) return;
  button->DrawButton(pDC, button->m_rect, images, IsHorizontal(), IsCustomizing(), highlight);
}

void COrvToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL horizontal) {
  // An etched line: shadow above or left of highlight.
  if (horizontal) {
    // horizontal is the direction of the bar, so the line itself is upright. With left 10 and
    // width 8 the shadow falls at 13 and the highlight at 14.
    const int x = rect.left + rect.Width() / 2 - 1;
    pDC->FillSolidRect(x, rect.top, 1, rect.Height(), g_guiMetrics.clrBtnShadow);
    pDC->FillSolidRect(x + 1, rect.top, 1, rect.Height(), g_guiMetrics.clrBtnHighlight);
  } else {
    const int y = rect.top + rect.Height() / 2 - 1;
    pDC->FillSolidRect(rect.left, y, rect.Width(), 1, g_guiMetrics.clrBtnShadow);
    pDC->FillSolidRect(rect.left, y + 1, rect.Width(), 1, g_guiMetrics.clrBtnHighlight);
  }
}

// Mouse

int COrvToolBar::HitTest(CPoint point) const {
  for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    if (!button->m_rect.PtInRect(point)) continue;
    // A separator answers like empty space, so a click on it is not a click on a button.
    if (button->IsSeparator()) return -1;
    return ButtonToIndex(static_cast<COrvToolbarButton*>(m_buttons.GetAt(at)));
  }
  return -1;
}

void COrvToolBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_resizing) {
    // The outline follows the mouse as long as the button keeps some width.
    const COrvToolbarButton* button = m_dragButton;
    if (button && point.x > button->m_rect.left + 4 && point.x != m_resizeRect.right) {
      // The outline is inverted once at its old place before the edge moves and once at the new
      // one after; the two calls must stay on either side of the assignment.
      InvertResizeOutline();
      m_resizeRect.right = point.x;
      InvertResizeOutline();
    }
    ::SetCursor(g_toolbarCursor);
    return;
  }
  if (IsCustomizing() || (m_pDockContext && m_pDockContext->IsDragging())) {
    CToolBar::OnMouseMove(nFlags, point);
    return;
  }
  // Windows can send mouse moves without any movement; those are dropped. OnMouseLeave resets the
  // stored point, so coming back to the same spot counts again.
  if (point == m_lastMouse) return;
  m_lastMouse = point;
  // Windows reports leaving only once per request, so OnMouseLeave clears the flag and the next
  // move asks again.
  if (!m_mouseTracked) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    m_mouseTracked = TrackMouseEvent(&track);
  }
  // under keeps the button really below the mouse, while hot drops to -1 for a disabled one. The
  // pressed look goes by under, the highlight by hot.
  const int under = HitTest(point);
  int hot = under;
  if (COrvToolbarButton* button = GetButton(hot);
      button && (button->m_style & TBBS_DISABLED) && !AllowHighlightDisabled())
    hot = -1;
  if (hot == m_hotIndex) return;
  if (COrvToolbarButton* pressed = GetButton(m_pressedIndex)) {
    // Sliding off the held button lets it pop up and sliding back pushes it in again.
    // m_pressedIndex stays, so a release over it still counts.
    const UINT style = under == m_pressedIndex ? (pressed->m_style | TBBS_PRESSED) : (pressed->m_style & ~TBBS_PRESSED);
    pressed->m_style = style;
  }
  const int old = m_hotIndex;
  m_hotIndex = hot;
  InvalidateButton(old);
  InvalidateButton(hot);
  InvalidateButton(m_pressedIndex);
  if (COrvToolbarButton* button = GetButton(hot))
    ShowCommandMessageString(button->m_commandId);
  else if (m_pressedIndex < 0)
    ShowCommandMessageString(AFX_IDS_IDLEMESSAGE);
  // Called last, when m_hotIndex already holds the new value.
  OnChangeHot(hot);
}

void COrvToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_fixedContents) CloseButtonMenus();
  if (IsCustomizing()) {
    OnCustomizeButtonDown(nFlags, point);
    return;
  }
  const int hit = HitTest(point);
  COrvToolbarButton* button = GetButton(hit);
  if (!button) {
    m_pressedIndex = -1;
    // Beside the buttons the framework takes the click, which can start dragging the bar.
    CToolBar::OnLButtonDown(nFlags, point);
    return;
  }
  const BOOL menuBar = IsApplicationMenuBar();
  // On the application's menu bar, buttons without a command do not take the pressed state.
  if (!menuBar || button->m_commandId != 0) m_pressedIndex = hit;
  // Refreshes the state from the command handlers, so the disabled test below does not go by an
  // outdated one.
  UpdateButton(hit);
  if (button->m_style & TBBS_DISABLED) {
    m_pressedIndex = -1;
    return;
  }
  if (!menuBar || button->m_commandId != 0) button->m_style |= TBBS_PRESSED;
  InvalidateButton(hit);
  ShowCommandMessageString(button->m_commandId);
  // When the button has not dealt with the click itself, the capture ensures that the release
  // reaches the bar even outside its window.
  if (!button->ClickButton(this, TRUE)) SetCapture();
  // The application's menu bar runs its command on the press: the release is played at once.
  if (menuBar) OnLButtonUp(nFlags, point);
}

void COrvToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_resizing) {
    EndResize(point, TRUE);
    return;
  }
  if (IsCustomizing() || (m_pDockContext && m_pDockContext->IsDragging())) {
    CToolBar::OnLButtonUp(nFlags, point);
    return;
  }
  // Let go before the command is sent, since a dialog opened by it needs the mouse.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  const int index = m_pressedIndex;
  COrvToolbarButton* button = GetButton(index);
  if (!button) return;
  UINT command = 0;
  // Only a release over the button that was pressed runs its command; sliding off before letting
  // go cancels it.
  if (HitTest(point) == index && !(button->m_style & TBBS_DISABLED)) {
    command = button->m_commandId;
    if (button->m_style & TBBS_CHECKBOX) {
      // The mark flips at once, an indeterminate button becoming checked. UpdateButton below then
      // lets the command's handler set the real state.
      button->m_style &= ~TBBS_INDETERMINATE;
      button->m_style ^= TBBS_CHECKED;
    }
  }
  ShowCommandMessageString(AFX_IDS_IDLEMESSAGE);
  // The handles are copied to locals because the command may destroy this object, after which no
  // member may be read.
  const HWND self = m_hWnd;
  CWnd* owner = GetOwner();
  const HWND ownerWindow = owner ? owner->m_hWnd : nullptr;
  // OnSendCommand is asked only when there is a command and an owner window to send it to.
  const BOOL send = command != 0 && ownerWindow && !OnSendCommand(button);
  if (send && command != kExitCommand) ::SendMessage(ownerWindow, WM_COMMAND, command, 0);
  // The command may have closed the bar or changed its buttons.
  if (!::IsWindow(self)) return;
  m_pressedIndex = -1;
  // The button may have been deleted by the command; it is touched again only if its pointer is
  // still in the list.
  const int now = ButtonToIndex(button);
  if (now >= 0) {
    button->m_style &= ~TBBS_PRESSED;
    // Comes after m_pressedIndex is reset, as SetButtonStyle does not repaint a pressed button.
    UpdateButton(now);
    InvalidateButton(now);
    UpdateWindow();
  }
  if (send && command == kExitCommand) ::SendMessage(ownerWindow, WM_COMMAND, command, 0);
}

void COrvToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  COrvToolbarButton* button = GetButton(HitTest(point));
  // Unless the button claims the double click by returning TRUE, it counts as another press, so
  // that quick clicking loses no clicks.
  if (!button || IsCustomizing() || button->OnDoubleClick(this))
    CToolBar::OnLButtonDblClk(nFlags, point);
  else
    OnLButtonDown(nFlags, point);
}

void COrvToolBar::OnMouseLeave() {
  m_mouseTracked = FALSE;
  m_lastMouse = CPoint(-1, -1);
  const int old = m_hotIndex;
  m_hotIndex = -1;
  InvalidateButton(old);
  OnChangeHot(-1);
  ShowCommandMessageString(AFX_IDS_IDLEMESSAGE);
}

void COrvToolBar::CancelTracking() {
  // FALSE, where OnLButtonUp passes TRUE, ends the resizing without a final mouse position.
  if (m_resizing) EndResize(CPoint(0, 0), FALSE);
  // Drops the press without sending its command.
  if (m_pressedIndex >= 0 || m_hotIndex >= 0) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (COrvToolbarButton* pressed = GetButton(m_pressedIndex)) pressed->m_style &= ~TBBS_PRESSED;
    m_pressedIndex = m_hotIndex = -1;
    OnChangeHot(-1);
  }
  for (POSITION pos = m_buttons.GetHeadPosition(); pos;)
    static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos))->ClosePopup();
  Invalidate();
}

void COrvToolBar::OnCancelMode() {
  CToolBar::OnCancelMode();
  CancelTracking();
}

void COrvToolBar::OnSize(UINT nType, int cx, int cy) {
  CToolBar::OnSize(nType, cx, cy);
  if (IsCustomizing()) CancelTracking();
  AdjustLayout();
}

void COrvToolBar::OnSysColorChange() {
  CToolBar::OnSysColorChange();
  // The shared colours are refreshed before the repaint that uses them.
  g_guiMetrics.UpdateSysColors();
  Invalidate();
}

void COrvToolBar::OnSetFocus(CWnd* pOldWnd) {
  // The bar never keeps the keyboard, but while it is dragged, for the Escape that cancels the drag.
  if (m_pDockContext && m_pDockContext->IsDragging()) return;
  // The previous window may be gone by now, hence the IsWindow test.
  if (pOldWnd && pOldWnd->m_hWnd && ::IsWindow(pOldWnd->m_hWnd)) pOldWnd->SetFocus();
}

void COrvToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  CToolBar::OnWindowPosChanged(lpwndpos);
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  // The toolbars page keeps its check marks in step, also for a bar closed with its own close box.
  const UINT shownOrHidden = lpwndpos ? lpwndpos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW) : 0;
  // Plain moves and resizes carry neither flag, so the customize sheet hears only of bars being
  // shown or hidden.
  if (g_customizeSheet && shownOrHidden)
    g_customizeSheet->OnToolbarVisibilityChanged(this, (shownOrHidden & SWP_SHOWWINDOW) != 0);
}

// Tool tips and commands of embedded controls

BOOL COrvToolBar::PreTranslateMessage(MSG* pMsg) {
  if ((m_dwStyle & CBRS_TOOLTIPS) && !m_bToolTips) FilterToolTipMessage(pMsg);
  return CToolBar::PreTranslateMessage(pMsg);
}

INT_PTR COrvToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  if (!g_showToolTips) return -1;
  // Embedded child controls are asked first; only if none is hit do the drawn buttons answer.
  const INT_PTR child = CToolBar::OnToolHitTest(point, pTI);
  if (child != -1) return child;
  COrvToolbarButton* button = GetButton(HitTest(point));
  if (!button) return -1;
  std::string tip;
  if (button->m_commandId != 0) {
    char text[kTipTextSize] = {};
    ::LoadStringA(AfxGetResourceHandle(), button->m_commandId, text, kTipTextSize);
    // The label after the newline is the tip, and the shortcut follows in brackets, as in "Open
    // (Ctrl+O)". Buttons without a command show their own text instead.
    if (const char* newline = std::strchr(text, '\n')) tip = newline + 1;
    char shortcut[SHORT_STRING_SIZE];
    if (GetCommandShortcutText(button->m_commandId, shortcut, sizeof shortcut))
      tip += std::string(" (") + shortcut + ")";
  } else {
    tip = static_cast<LPCTSTR>(button->m_text);
  }
  if (tip.empty()) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = button->m_commandId;
    pTI->rect = button->m_rect;
    // The tip control's filter frees the text.
    pTI->lpszText = static_cast<LPSTR>(std::malloc(tip.size() + 1));
    if (pTI->lpszText) std::memcpy(pTI->lpszText, tip.c_str(), tip.size() + 1);
  }
  // A button without a command returns 0, which is still a hit; only -1 means none.
  return static_cast<INT_PTR>(button->m_commandId);
}

BOOL COrvToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND control = reinterpret_cast<HWND>(lParam);
  // The buttons' context menu answers to the bar; while customizing, the embedded controls' commands take the
  // framework's way instead of being passed on as the buttons' commands.
  const UINT id = LOWORD(wParam);
  if (IsCustomizing() || (!control && id >= ID_TOOLBAR_BUTTON_DELETE && id <= ID_TOOLBAR_BUTTON_GROUP))
    return CToolBar::OnCommand(wParam, lParam);
  const UINT code = HIWORD(wParam);
  if (control) {
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
      auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
      if (button->GetControlWindow() != control) continue;
      // The control's notification goes on under the button's command with lParam 0, so the parent
      // sees no control handle. It is posted, so the control finishes its own handling first.
      if (button->OnControlNotify(code) && GetParent())
        GetParent()->PostMessage(WM_COMMAND, MAKEWPARAM(button->m_commandId, code), 0);
      break;
    }
    // A control's notification ends here even if no button owns that control.
    return TRUE;
  }
  switch (LOWORD(wParam)) {
    case IDOK: {
      const HWND focus = ::GetFocus();
      for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
        auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
        const HWND own = button->GetControlWindow();
        // The focus may sit in a child of the control, such as the edit field inside a combo box,
        // so children count as well.
        if (own && focus && (own == focus || ::IsChild(own, focus))) {
          if (GetParent()) GetParent()->PostMessage(WM_COMMAND, MAKEWPARAM(button->m_commandId, 0), 0);
          break;
        }
      }
      return TRUE;
    }
    case IDCANCEL:
      // Cancelling in an embedded control gives the keyboard back to the owner.
      if (CWnd* owner = GetOwner()) owner->SetFocus();
      return TRUE;
    default:
      return FALSE;
  }
}
