// Combo-box buttons: the child control while the button sits on a horizontal bar, items kept by the button, the
// hand-over of the text to the running command, and the functions by command identifier.
#include "ui/ToolbarComboBoxButton.h"

#include <cstring>

#include "ui/CommandBarMaps.h"
#include "ui/CommandBarServices.h"
#include "ui/GuiMetrics.h"
#include "ui/OrvToolBar.h"

// Puts a combo box window on the bar while the button itself keeps the items, so the list outlives
// the window: SetParentBar creates the control and refills it from m_itemTexts. User input enters
// through OnControlNotify or OnEnter, updates m_text and goes on to the running command through
// OnToolbarComboText. A choice from the list is also passed by index to the command's other
// combos, which therefore need their items in the same order. The functions by command identifier
// reach the buttons through ForEachCombo. m_control may be null or without a window, so code that
// uses it checks first.
IMPLEMENT_SERIAL(COrvToolbarComboBoxButton, COrvToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// The height given to a drop-down combo box includes its open list, so this is room for the list
// and not the height of the closed field.
constexpr int kDropHeight = 450;

// Runs during static initialisation, so the class is registered before the program starts reading
// stored bars.
const bool g_registered = [] {
  COrvToolbarButton::RegisterStoredClass(RUNTIME_CLASS(COrvToolbarComboBoxButton));
  return true;
}();

// The control: Enter in its edit field hands the text over (the bar has no dialog manager to do it).
class CToolbarComboControl : public CComboBox {
 public:
  explicit CToolbarComboControl(COrvToolbarComboBoxButton* button) : m_button(button) {}
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // While the list is open, Enter is left to the combo box, which closes the list with the
    // current choice. Returning TRUE stops the key from being dispatched any further.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !GetDroppedState()) {
      m_button->OnEnter();
      return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
  }

 private:
  COrvToolbarComboBoxButton* m_button;
};

CString WindowText(HWND window) {
  const int length = window ? ::GetWindowTextLengthA(window) : 0;
  if (length <= 0) return CString();
  // The extra character is for the terminator, which GetWindowText counts in the size it is given.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  ::GetWindowTextA(window, text.data(), length + 1);
  return CString(text.c_str());
}

// The buttons are collected before f first runs, and those of the command that are not combos are
// skipped.
template <typename F>
void ForEachCombo(UINT command, F f) {
  CObList buttons;
  COrvToolBar::GetCommandButtons(command, buttons);
  for (POSITION pos = buttons.GetHeadPosition(); pos;)
    if (auto* combo = dynamic_cast<COrvToolbarComboBoxButton*>(static_cast<CObject*>(buttons.GetNext(pos)))) f(combo);
}

}  // namespace

void OnToolbarComboText(UINT command, LPCTSTR text) { CommandBarServices().SendComboText(command, text ? text : ""); }

COrvToolbarComboBoxButton::COrvToolbarComboBoxButton() = default;

COrvToolbarComboBoxButton::COrvToolbarComboBoxButton(UINT commandId, int image, DWORD comboStyle, int width)
    : COrvToolbarButton(commandId, image), m_comboStyle(comboStyle), m_width(width) {}

// The window is destroyed while the control object is still whole, before the delete. A control
// whose window has already gone, for instance together with its bar, has a null m_hWnd and is only
// deleted.
COrvToolbarComboBoxButton::~COrvToolbarComboBoxButton() {
  if (m_control) {
    if (m_control->m_hWnd) m_control->DestroyWindow();
    delete m_control;
  }
}

void COrvToolbarComboBoxButton::Serialize(CArchive& ar) {
  COrvToolbarButton::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_width) << static_cast<unsigned>(m_comboStyle) << static_cast<int>(m_selected);
    return;
  }
  int width = 80, selected = -1;
  unsigned style = 0;
  ar >> width >> style >> selected;
  m_width = width;
  m_comboStyle = style;
  m_selected = selected;
  // The record holds width, style and selection but no items, so a loaded button starts with an
  // empty list until AddComboItem or CopyButton fills it.
  m_itemTexts.clear();
  m_itemData.clear();
  m_rect.right = m_rect.left + m_width;
}

void COrvToolbarComboBoxButton::CopyButton(const COrvToolbarButton* source) {
  COrvToolbarButton::CopyButton(source);
  const auto* combo = dynamic_cast<const COrvToolbarComboBoxButton*>(source);
  // A plain button as source hands over only the base part, and the items here stay. m_control and
  // m_bar are never copied, because two buttons must not own one window.
  if (!combo || combo == this) return;
  m_itemTexts = combo->m_itemTexts;
  m_itemData = combo->m_itemData;
  m_comboStyle = combo->m_comboStyle;
  m_width = combo->m_width;
  m_selected = combo->m_selected;
}

// IsWindowVisible is also false while a parent window is hidden, so on a hidden bar the button
// behaves as if it had no control.
BOOL COrvToolbarComboBoxButton::ControlVisible() const {
  return m_control && m_control->m_hWnd && ::IsWindowVisible(m_control->m_hWnd);
}

CString COrvToolbarComboBoxButton::ControlText() const { return m_control ? WindowText(m_control->m_hWnd) : CString(); }

HWND COrvToolbarComboBoxButton::GetControlWindow() const { return m_control ? m_control->m_hWnd : nullptr; }

BOOL COrvToolbarComboBoxButton::DrawsHotBorder() const { return !ControlVisible(); }

void COrvToolbarComboBoxButton::DrawButton(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL horizontal,
                                           BOOL customizing, BOOL hot) {
  if (ControlVisible()) return;
  COrvToolbarButton::DrawButton(pDC, rect, images, horizontal, customizing, hot);
}

// Measuring also switches the control: a horizontal layout shows it, without taking the
// activation, and a vertical one hides it, so that DrawButton paints the button as picture and
// label.
CSize COrvToolbarComboBoxButton::MeasureButton(CDC* pDC, CSize defaultSize, BOOL horizontal) {
  if (horizontal) {
    if (m_control && m_control->m_hWnd) m_control->ShowWindow(SW_SHOWNOACTIVATE);
    return CSize(m_width, defaultSize.cy);
  }
  if (m_control && m_control->m_hWnd) m_control->ShowWindow(SW_HIDE);
  return COrvToolbarButton::MeasureButton(pDC, defaultSize, FALSE);
}

// TRUE leaves the press to the visible control; with the control hidden the bar handles it as for
// a plain button.
BOOL COrvToolbarComboBoxButton::ClickButton(CWnd*, BOOL) { return ControlVisible(); }

void COrvToolbarComboBoxButton::SetParentBar(CWnd* bar) {
  if (m_control && m_control->m_hWnd) {
    // A live control already on this bar is kept, so a repeated call does not lose the text being
    // typed.
    if (bar && m_control->GetParent() == bar) return;
    m_control->DestroyWindow();
  }
  delete m_control;
  m_control = nullptr;
  m_bar = bar;
  // Without a bar window there is nothing to hold the control; a later call with the same bar
  // creates it once that window exists.
  if (!bar || !bar->m_hWnd) return;
  m_control = new CToolbarComboControl(this);
  CRect rect = m_rect;
  rect.right = rect.left + m_width;
  rect.DeflateRect(2, 0);
  rect.bottom = rect.top + kDropHeight;
  // The command id doubles as the child window's id, so the control's notifications arrive under
  // that command.
  if (!m_control->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | m_comboStyle, rect, bar, m_commandId)) {
    delete m_control;
    m_control = nullptr;
    return;
  }
  OnPositionChanged();
  if (g_guiMetrics.hFont) m_control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_guiMetrics.hFont), TRUE);
  // The items are added in order because an index in the control has to mean the same item in
  // m_itemTexts; a sorting combo style would break that. The selection can only be set once they
  // are in.
  for (const CString& text : m_itemTexts) m_control->AddString(text);
  m_control->SetCurSel(m_selected);
  // A start of -1 removes the highlight from the edit field.
  m_control->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0xFFFF, 0));
}

void COrvToolbarComboBoxButton::OnPositionChanged() {
  if (!ControlVisible()) return;
  // The control stands 3 pixels in from either side, so a width of 80 gives it 74. Its real
  // rectangle is then read back and widened by 3 on both sides, which returns m_rect to 80 and
  // gives it the height of the closed field instead of kDropHeight.
  m_control->SetWindowPos(nullptr, m_rect.left + 3, m_rect.top, m_width - 6, kDropHeight,
                          SWP_NOZORDER | SWP_NOACTIVATE);
  CRect window;
  m_control->GetWindowRect(&window);
  m_bar->ScreenToClient(&window);
  window.InflateRect(3, 0);
  m_rect = window;
}

void COrvToolbarComboBoxButton::SetButtonWidth(int width) {
  m_width = width;
  m_rect.right = m_rect.left + width;
  OnPositionChanged();
}

// The stock brush belongs to the system and needs no deleting, so it can be returned for every
// paint.
HBRUSH COrvToolbarComboBoxButton::GetControlBrush(CDC* pDC, UINT) {
  if (pDC) {
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
  }
  return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
}

// Takes over the contents of the first other button of the same command, so that the customizer's
// copy shows the same items; without one it stays as it is.
void COrvToolbarComboBoxButton::OnShownInCustomizer() {
  CObList buttons;
  COrvToolBar::GetCommandButtons(m_commandId, buttons);
  for (POSITION pos = buttons.GetHeadPosition(); pos;) {
    auto* other = static_cast<COrvToolbarButton*>(buttons.GetNext(pos));
    if (other != this) {
      CopyButton(other);
      return;
    }
  }
}

int COrvToolbarComboBoxButton::AddComboItem(LPCTSTR text, DWORD data) {
  const CString item(text ? text : "");
  // The first item also serves as the label while there is none.
  if (m_text.IsEmpty()) m_text = item;
  bool known = false;
  // The comparison is exact and case-sensitive. Text and data are added together so that one index
  // fits both vectors.
  for (const CString& t : m_itemTexts) known = known || t == item;
  if (!known) {
    m_itemTexts.push_back(item);
    m_itemData.push_back(data);
  }
  if (m_control && m_control->m_hWnd) {
    int at = static_cast<int>(m_control->SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(item))));
    if (at < 0) at = m_control->AddString(item);
    m_control->SetCurSel(at);
    m_control->SetItemData(at, data);
    m_control->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0xFFFF, 0));
  }
  return static_cast<int>(m_itemTexts.size()) - 1;
}

CString COrvToolbarComboBoxButton::GetComboItemText(int index) const {
  if (index == -1) {
    if (!m_control || !m_control->m_hWnd) return CString();
    // With nothing selected the control answers -1, which the range check below turns into an
    // empty text.
    index = m_control->GetCurSel();
  }
  if (index < 0 || index >= static_cast<int>(m_itemTexts.size())) return CString();
  return m_itemTexts[static_cast<size_t>(index)];
}

void COrvToolbarComboBoxButton::ClearComboItems() {
  m_itemTexts.clear();
  m_itemData.clear();
  if (m_control && m_control->m_hWnd) m_control->ResetContent();
  m_text.Empty();
}

BOOL COrvToolbarComboBoxButton::SelectComboItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_itemTexts.size())) return FALSE;
  // Remembered even without a control, so that SetParentBar can select the item when it creates
  // one.
  m_selected = index;
  if (!m_control || !m_control->m_hWnd) return TRUE;
  CString text;
  m_control->GetLBText(index, text);
  m_text = text;
  return m_control->SetCurSel(index) != CB_ERR;
}

BOOL COrvToolbarComboBoxButton::SelectComboItemByText(LPCTSTR text) {
  const CString wanted(text ? text : "");
  for (size_t i = 0; i < m_itemTexts.size(); ++i)
    if (m_itemTexts[i] == wanted) return SelectComboItem(static_cast<int>(i));
  return FALSE;
}

void COrvToolbarComboBoxButton::OnEnter() {
  m_text = ControlText();
  OnToolbarComboText(m_commandId, m_text);
}

BOOL COrvToolbarComboBoxButton::OnControlNotify(UINT code) {
  // Sent after the edit field has changed, so the text read here includes the latest keystroke,
  // and the command receives every change as it is typed.
  if (code == CBN_EDITCHANGE) {
    m_text = ControlText();
    OnToolbarComboText(m_commandId, m_text);
    return TRUE;
  }
  if (code != CBN_SELENDOK) return FALSE;
  const int selection = m_control ? m_control->GetCurSel() : -1;
  if (selection >= 0) {
    // The edit field may not show the new choice yet, so the text is taken from the list.
    CString text;
    m_control->GetLBText(selection, text);
    m_text = text;
  } else {
    // Without a selection the typed text becomes an item of this combo and is selected. The
    // variable selection stays negative, so the loop below leaves the other combos alone.
    m_text = ControlText();
    AddComboItem(m_text, 0);
    SelectComboItemByText(m_text);
  }
  ForEachCombo(m_commandId, [&](COrvToolbarComboBoxButton* other) {
    // A shorter list is skipped: with 3 items the last index is 2, so a selection of 3 does not
    // apply.
    if (other == this || selection < 0 || static_cast<int>(other->m_itemTexts.size()) <= selection) return;
    other->m_selected = selection;
    if (other->m_control && other->m_control->m_hWnd) {
      CString text;
      other->m_control->GetLBText(selection, text);
      other->m_text = text;
      other->m_control->SetCurSel(selection);
    }
  });
  // A local copy keeps the text valid should the command change m_text while it runs, for example
  // through SetToolbarComboText.
  const CString text = m_text;
  OnToolbarComboText(m_commandId, text);
  return TRUE;
}

// By command identifier

void SetToolbarComboText(UINT command, LPCTSTR text) {
  ForEachCombo(command, [&](COrvToolbarComboBoxButton* combo) {
    // Adding comes first so that the selection finds the text; one already listed is not added to
    // the button's items again.
    combo->AddComboItem(text, 0);
    combo->SelectComboItemByText(text);
  });
}

void ClearToolbarCombos(UINT command) {
  ForEachCombo(command, [](COrvToolbarComboBoxButton* combo) { combo->ClearComboItems(); });
}

BOOL SelectToolbarComboItem(UINT command, LPCTSTR text) {
  // Stays TRUE when the command has no combo at all.
  BOOL all = TRUE;
  ForEachCombo(command, [&](COrvToolbarComboBoxButton* combo) {
    if (!combo->SelectComboItemByText(text)) all = FALSE;
  });
  return all;
}

void GetToolbarComboText(UINT command, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  ForEachCombo(command, [&](COrvToolbarComboBoxButton* combo) {
    if (!combo->m_control || !combo->m_control->m_hWnd) return;
    const CString text = WindowText(combo->m_control->m_hWnd);
    // Room is kept for the terminator: with size 4, "12.50" is copied as "12.".
    const size_t n = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(size - 1));
    std::memcpy(buffer, static_cast<LPCTSTR>(text), n);
    buffer[n] = '\0';
  });
}

// Changes only what the control shows; the button's items and m_text stay as they are.
void SetToolbarComboEditText(UINT command, LPCTSTR text) {
  ForEachCombo(command, [&](COrvToolbarComboBoxButton* combo) {
    if (combo->m_control && combo->m_control->m_hWnd) combo->m_control->SetWindowText(text ? text : "");
  });
}

COrvToolbarComboBoxButton* FindSendingToolbarCombo(UINT command) {
  COrvToolbarComboBoxButton* found = nullptr;
  ForEachCombo(command, [&](COrvToolbarComboBoxButton* combo) {
    if (found || !combo->m_control || !combo->m_control->m_hWnd) return;
    auto* bar = dynamic_cast<COrvToolBar*>(combo->m_control->GetParent());
    // The first match is kept, and the result is null when no combo's bar recognises the message.
    if (bar && bar->IsMessageFromButtonControl(combo)) found = combo;
  });
  return found;
}

void ReplaceButtonWithCombo(COrvToolBar* bar, UINT command, DWORD comboStyle, int width) {
  if (!bar) return;
  // A bar without a button for the command is left unchanged.
  const int at = bar->CommandToIndex(command);
  if (at < 0) return;
  COrvToolbarComboBoxButton combo(command, GetCommandImage(command), comboStyle, width);
  bar->RemoveButton(at);
  // Removing the last button also takes a separator that would end the bar; the combo then ends it.
  bar->InsertButton(&combo, at < bar->GetButtonCount() ? at : -1);
}

void AddMainFrameToolbarCombos(COrvToolBar* bar, UINT resourceId) {
  struct Entry {
    UINT resource;
    UINT command;
    DWORD style;
    int width;
  };
  static const Entry kCombos[] = {
      {15002, 17031, CBS_DROPDOWNLIST, 160}, {15102, 17030, CBS_DROPDOWN, 70}, {15103, 17000, CBS_DROPDOWN, 60},
      {15103, 17010, CBS_DROPDOWN, 60},      {15105, 17020, CBS_DROPDOWN, 60}, {15109, 17040, CBS_DROPDOWN, 60},
      {15109, 17060, CBS_DROPDOWN, 60},      {15128, 17061, CBS_DROPDOWN, 60},
  };
  // One resource can have several rows, as 15103 and 15109 do, so the loop runs through the whole
  // table; a resource without a row changes nothing.
  for (const Entry& e : kCombos)
    if (e.resource == resourceId) ReplaceButtonWithCombo(bar, e.command, e.style | CBS_NOINTEGRALHEIGHT, e.width);
}
