// The coordinate box: four edits that show, and lock when typed, the X, Y, length and angle of the points the active
// drawing window hands its command, and the local X and local Y check boxes.
#include "shell/CoordBox.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "resources/shell.h"
#include "shell/MainFrame.h"

namespace {

// At most two fields are locked at a time: two values fix a point.
constexpr int32_t kMostLocked = 2;
// The characters of a field's text that count when it is locked.
constexpr int kReadLength = 15;
constexpr char kBlankText[] = "             ";  // thirteen blanks
constexpr COLORREF kLockedColour = RGB(255, 0, 0);
// Where the box floats when the frame is made (screen co-ordinates).
constexpr POINT kFloatPoint = {250, 250};

// The edits of template 15000 by field, in the order of the window's values: X, Y, length, angle.
constexpr UINT kEditIds[COORD_VALUE_COUNT] = {IDC_COORD_X, IDC_COORD_Y, IDC_COORD_LENGTH, IDC_COORD_ANGLE};

int32_t FieldOfLetter(UINT letter) {
  switch (std::toupper(static_cast<int>(letter))) {
    case 'X':
      return COORD_X;
    case 'Y':
      return COORD_Y;
    case 'L':
      return COORD_LENGTH;
    case 'A':
      return COORD_ANGLE;
    default:
      return -1;
  }
}

}  // namespace

// The edit

BEGIN_MESSAGE_MAP(CCoordEdit, CEdit)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CCoordEdit::CCoordEdit() : m_lock(&m_ownLock), m_value(&m_ownValue) {}

BOOL CCoordEdit::Attach(CCoordBox* box, int32_t field, UINT id) {
  m_box = box;
  m_field = field;
  return SubclassDlgItem(id, box);
}

void CCoordEdit::Bind(BYTE* lock, double* value) {
  m_lock = lock ? lock : &m_ownLock;
  m_value = value ? value : &m_ownValue;
}

void CCoordEdit::SetValue(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%5.3f", value);
  SetWindowText(text);
}

void CCoordEdit::ClearText() { SetWindowText(kBlankText); }

void CCoordEdit::Repaint() {
  if (!m_hWnd) return;
  Invalidate();
  UpdateWindow();
}

UINT CCoordEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CCoordEdit::Unlock(CDrawingWnd* window) {
  *m_lock = 0;
  --window->m_lockedCount;
}

void CCoordEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
  CDrawingWnd* window = m_box ? m_box->GetActiveWindow() : nullptr;
  if (!window) return;
  if (nChar == VK_RETURN) {
    if (!IsBound()) return;
    if (window->m_lockedCount >= kMostLocked && !IsLocked()) return;
    *m_lock = IsLocked() ? 0 : 1;
    if (IsLocked()) {
      char text[kReadLength + 1] = {};
      GetWindowText(text, sizeof text);
      // Text that does not begin with a number locks the field at 0.
      *m_value = std::atof(text);
      ++window->m_lockedCount;
    } else {
      --window->m_lockedCount;
    }
    window->SetFocus();
    Repaint();
    return;
  }
  const bool editingKey = nChar == VK_BACK || nChar == VK_INSERT || nChar == VK_DELETE;
  const bool digitKey = nChar >= '0' && nChar <= '9';
  if ((editingKey || digitKey) && IsLocked()) {
    Unlock(window);
    Repaint();
  }
}

void CCoordEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!IsLocked()) {
    const bool typed = nChar == VK_BACK || nChar == '-' || nChar == '.' || (nChar >= '0' && nChar <= '9');
    if (typed) {
      CEdit::OnChar(nChar, nRepCnt, nFlags);
      return;
    }
  }
  if (!m_box) return;
  if (FieldOfLetter(nChar) >= 0) {
    m_box->FocusField(nChar);
  } else if (std::toupper(static_cast<int>(nChar)) == 'G') {
    if (CDrawingWnd* window = m_box->GetActiveWindow()) {
      window->m_localX = window->m_localX ? 0 : 1;
      window->m_localY = window->m_localX;
    }
  }
}

HBRUSH CCoordEdit::CtlColor(CDC*, UINT) {
  if (!IsLocked()) return ::GetSysColorBrush(COLOR_WINDOW);
  if (!m_lockedBrush.m_hObject) m_lockedBrush.CreateSolidBrush(kLockedColour);
  return m_lockedBrush;
}

// The box

BOOL CCoordBox::CreateIn(CMainFrame* frame) {
  m_frame = frame;
  if (!Create(frame, ID_COORDINATE_BOX, WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, ID_COORDINATE_BOX))
    return FALSE;
  for (int32_t field = 0; field < COORD_VALUE_COUNT; ++field)
    if (!GetEdit(field).Attach(this, field, kEditIds[field])) return FALSE;
  // The check boxes' commands reach the frame wherever the box floats.
  SetOwner(frame);
  EnableDocking(0);
  frame->FloatControlBar(this, CPoint(kFloatPoint));
  return TRUE;
}

CDrawingWnd* CCoordBox::GetActiveWindow() const { return m_frame ? m_frame->activeDrawingWindow : nullptr; }

void CCoordBox::Bind(CDrawingWnd* window) {
  if (!window) return;
  for (int32_t field = 0; field < COORD_VALUE_COUNT; ++field) {
    const auto i = static_cast<size_t>(field);
    GetEdit(field).Bind(&window->m_coordLocks[i], &window->m_coordValues[i]);
  }
  RepaintEdits();
}

void CCoordBox::Unbind(CDrawingWnd* window) {
  if (!window) return;
  for (int32_t field = 0; field < COORD_VALUE_COUNT; ++field) {
    CCoordEdit& edit = GetEdit(field);
    const auto i = static_cast<size_t>(field);
    if (edit.GetLock() == &window->m_coordLocks[i] || edit.GetValue() == &window->m_coordValues[i])
      edit.Bind(nullptr, nullptr);
  }
  RepaintEdits();
}

void CCoordBox::ShowValues() {
  if (!m_hWnd) return;
  const HWND focus = ::GetFocus();
  for (CCoordEdit& edit : m_edits)
    if (edit.m_hWnd && edit.m_hWnd == focus) return;
  for (CCoordEdit& edit : m_edits)
    if (edit.m_hWnd && !edit.IsLocked()) edit.SetValue(*edit.GetValue());
}

void CCoordBox::RepaintEdits() {
  for (CCoordEdit& edit : m_edits) edit.Repaint();
}

bool CCoordBox::FocusField(UINT letter) {
  const int32_t field = FieldOfLetter(letter);
  if (field < 0 || !m_hWnd) return false;
  CCoordEdit& edit = GetEdit(field);
  const CDrawingWnd* window = GetActiveWindow();
  if (window && window->m_lockedCount >= kMostLocked && !edit.IsLocked()) return false;
  edit.SetFocus();
  edit.ClearText();
  edit.Repaint();
  return true;
}
