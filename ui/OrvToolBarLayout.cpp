// The toolbar's geometry: placing the buttons, wrapping them into rows, the sizes docked, floating and resized,
// and the non-client area with its gripper.
#include "ui/GuiMetrics.h"
#include "ui/OrvToolBar.h"

#include <algorithm>
#include <vector>

namespace {

// Rows of a horizontal bar are this far apart.
constexpr int kRowGap = 5;
// A bar that may dock keeps room for its gripper: the client moves this far along the bar.
constexpr int kGripperShiftHorz = 4;
constexpr int kGripperShiftVert = 6;
// The gripper: two raised ridges this wide, inside the window deflated by this much.
constexpr int kRidgeWidth = 3;
constexpr int kGripperInset = 4;
constexpr int kUnlimited = 32767;

// A device context with the bar's font for the orientation, for measuring labels. It is a memory context like the
// screen's, not the bar's own: measuring needs no clipping, and a layout pass measures every button of every bar,
// where working out a window context's visible region each time cost more than the measuring.
class CMeasureDC {
 public:
  CMeasureDC(HWND window, BOOL horizontal)
      : m_dc(!window || ::IsWindow(window) ? ::CreateCompatibleDC(nullptr) : nullptr) {
    HFONT font = horizontal || !g_guiMetrics.hFontVert ? g_guiMetrics.hFont : g_guiMetrics.hFontVert;
    if (m_dc && font) m_oldFont = ::SelectObject(m_dc, font);
    if (m_dc) m_cdc.Attach(m_dc);
  }
  ~CMeasureDC() {
    if (!m_dc) return;
    m_cdc.Detach();
    if (m_oldFont) ::SelectObject(m_dc, m_oldFont);
    ::DeleteDC(m_dc);
  }
  CDC* Get() { return m_dc ? &m_cdc : nullptr; }

 private:
  HDC m_dc;
  HGDIOBJ m_oldFont = nullptr;
  CDC m_cdc;
};

}  // namespace

CSize COrvToolBar::MeasureButton(CDC* pDC, COrvToolbarButton* button, BOOL horizontal) {
  return button->MeasureButton(pDC, CSize(g_defaultButtonSize.cx, GetRowHeight()), horizontal);
}

// What lies between the window and the client: the framework's borders, and the gripper's room on a bar that may
// dock. Both the non-client calculation and the sizes the bar asks for use it, so the buttons always fit.
static CRect InsideBorders(const COrvToolBar& bar, BOOL horizontal) {
  CRect inside(0, 0, 0, 0);
  bar.CalcInsideRect(inside, horizontal);
  CRect borders(inside.left, inside.top, -inside.right, -inside.bottom);
  if (bar.m_dwDockStyle & CBRS_ALIGN_ANY) {
    if (horizontal)
      borders.left += kGripperShiftHorz;
    else
      borders.top += kGripperShiftVert;
  }
  return borders;
}

void COrvToolBar::AdjustLayout() {
  if (!m_hWnd) return;
  const BOOL horizontal = IsHorizontal();
  CRect client;
  GetClientRect(&client);
  CMeasureDC dc(m_hWnd, horizontal);
  const int rowHeight = GetRowHeight();
  int x = client.left, y = client.top;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    CSize size = MeasureButton(dc.Get(), button, horizontal);
    if (horizontal) {
      if (button->IsSeparator() && x == client.left) size.cx = 0;
      button->m_rect = CRect(x, y, x + size.cx, y + size.cy);
      x += size.cx;
      if (button->m_wrap) {
        x = client.left;
        y += rowHeight + kRowGap;
      }
    } else {
      if (button->IsSeparator() && y == client.top) size.cy = 0;
      button->m_rect = CRect(client.left, y, client.left + size.cx, y + size.cy);
      y += size.cy;
    }
    button->OnPositionChanged();
  }
  Invalidate();
}

CSize COrvToolBar::CalcSize() {
  if (m_buttons.IsEmpty()) return g_defaultButtonSize;
  const BOOL horizontal = IsHorizontal();
  CMeasureDC dc(m_hWnd, horizontal);
  const int rowHeight = GetRowHeight();
  CSize total(0, 0);
  if (horizontal) {
    int row = 0;
    total.cy = rowHeight;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
      auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
      const CSize size = MeasureButton(dc.Get(), button, TRUE);
      if (!(button->IsSeparator() && row == 0)) row += size.cx;
      if (row > total.cx) total.cx = row;
      // A wrap after the last button starts no row.
      if (button->m_wrap && pos) {
        row = 0;
        total.cy += rowHeight + kRowGap;
      }
    }
  } else {
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
      auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
      const CSize size = MeasureButton(dc.Get(), button, FALSE);
      if (size.cx > total.cx) total.cx = size.cx;
      if (!(button->IsSeparator() && total.cy == 0)) total.cy += size.cy;
    }
  }
  return total;
}

int COrvToolBar::WrapToolBar(int width) {
  const BOOL horizontal = IsHorizontal();
  CMeasureDC dc(m_hWnd, horizontal);
  int rows = 1, x = 0;
  COrvToolbarButton* previous = nullptr;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    button->m_wrap = FALSE;
    const int length = MeasureButton(dc.Get(), button, TRUE).cx;
    int w = (button->IsSeparator() && x == 0) ? 0 : length;
    if (previous && x > 0 && x + w > width) {
      previous->m_wrap = TRUE;
      ++rows;
      x = 0;
      w = button->IsSeparator() ? 0 : length;
    }
    x += w;
    previous = button;
  }
  return rows;
}

void COrvToolBar::SizeToolBar(int length, BOOL lengthIsHeight) {
  // The searches below wrap the bar many times over. Each wrap would measure every label again, as WrapToolBar and
  // CalcSize do, through a device context of its own; the buttons are measured once here instead, and the wraps
  // and sizes reckoned on the lengths as those two reckon them.
  const BOOL horizontal = IsHorizontal();
  std::vector<COrvToolbarButton*> buttons;
  std::vector<int> lengths;
  {
    CMeasureDC dc(m_hWnd, horizontal);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
      auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
      buttons.push_back(button);
      lengths.push_back(MeasureButton(dc.Get(), button, TRUE).cx);
    }
  }
  const size_t count = buttons.size();
  std::vector<char> wraps(count, 0);
  auto wrap = [&](int width) {
    int rows = 1, x = 0;
    std::fill(wraps.begin(), wraps.end(), 0);
    for (size_t i = 0; i < count; ++i) {
      const bool separator = buttons[i]->IsSeparator();
      int w = (separator && x == 0) ? 0 : lengths[i];
      if (i > 0 && x > 0 && x + w > width) {
        wraps[i - 1] = 1;
        ++rows;
        x = 0;
        w = separator ? 0 : lengths[i];
      }
      x += w;
    }
    return rows;
  };
  // A vertical bar's size does not depend on its wraps.
  const CSize fixedSize = horizontal && count > 0 ? CSize(0, 0) : CalcSize();
  auto size = [&]() {
    if (!horizontal || count == 0) return fixedSize;
    const int rowHeight = GetRowHeight();
    CSize total(0, rowHeight);
    int row = 0;
    for (size_t i = 0; i < count; ++i) {
      if (!(buttons[i]->IsSeparator() && row == 0)) row += lengths[i];
      if (row > total.cx) total.cx = row;
      if (wraps[i] && i + 1 < count) {
        row = 0;
        total.cy += rowHeight + kRowGap;
      }
    }
    return total;
  };
  if (lengthIsHeight) {
    wrap(kUnlimited);
    if (size().cy <= length) {
      // The narrowest multiple of the button width at which every row fits in the height.
      for (int width = g_defaultButtonSize.cx;; width += g_defaultButtonSize.cx) {
        wrap(width);
        if (size().cy <= length) break;
      }
    }
  } else {
    const int target = wrap(length);
    if (wrap(0) != target) {
      // The smallest width that still gives the length's row count.
      int low = 0, high = length;
      while (low < high) {
        const int middle = (low + high) / 2;
        if (wrap(middle) == target) {
          high = middle;
        } else if (low == middle) {
          break;
        } else {
          low = middle;
        }
      }
      wrap(high);
    } else {
      wrap(length);
    }
  }
  wrap(size().cx);
  for (size_t i = 0; i < count; ++i) buttons[i]->m_wrap = wraps[i] ? TRUE : FALSE;
}

CSize COrvToolBar::CalcLayout(DWORD mode, int length) {
  const BOOL horizontal = (mode & LM_HORZ) != 0;
  const CRect borders = InsideBorders(*this, IsHorizontal());
  if (!(m_dwStyle & CBRS_SIZE_FIXED)) {
    int wrapLength;
    BOOL lengthIsHeight = FALSE;
    if (!(m_dwStyle & CBRS_SIZE_DYNAMIC)) {
      wrapLength = horizontal ? kUnlimited : 0;
    } else if (mode & LM_MRUWIDTH) {
      wrapLength = m_nMRUWidth;
    } else if (mode & LM_HORZDOCK) {
      wrapLength = kUnlimited;
    } else if (mode & LM_VERTDOCK) {
      wrapLength = 0;
    } else if (length != -1) {
      lengthIsHeight = (mode & LM_LENGTHY) != 0;
      wrapLength = lengthIsHeight ? length - (borders.top + borders.bottom) : length - (borders.left + borders.right);
    } else if (m_dwStyle & CBRS_FLOATING) {
      wrapLength = m_nMRUWidth;
    } else {
      wrapLength = horizontal ? kUnlimited : 0;
    }
    SizeToolBar(wrapLength, lengthIsHeight);
  }
  CSize size = CalcSize();
  size.cx += borders.left + borders.right;
  size.cy += borders.top + borders.bottom;
  const CSize fixed = CControlBar::CalcFixedLayout(FALSE, horizontal);
  if (size.cx < fixed.cx) size.cx = fixed.cx;
  if (size.cy < fixed.cy) size.cy = fixed.cy;
  if ((mode & LM_COMMIT) && (m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_SIZE_DYNAMIC)) m_nMRUWidth = size.cx;
  RebuildMnemonics();
  return size;
}

CSize COrvToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (m_buttons.IsEmpty()) return g_defaultButtonSize;
  return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

CSize COrvToolBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  if (m_buttons.IsEmpty()) return g_defaultButtonSize;
  if (nLength != -1 || (nMode & (LM_MRUWIDTH | LM_COMMIT)) || !(nMode & (LM_HORZDOCK | LM_VERTDOCK)))
    return CalcLayout(nMode, nLength);
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

// The non-client area

void COrvToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  if (!lpncsp) return;
  const CRect borders = InsideBorders(*this, IsHorizontal());
  RECT& r = lpncsp->rgrc[0];
  r.left += borders.left;
  r.top += borders.top;
  r.right -= borders.right;
  r.bottom -= borders.bottom;
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
}

void COrvToolBar::OnNcPaint() {
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  CRect screen;
  GetWindowRect(&screen);
  client.OffsetRect(-screen.left, -screen.top);
  dc.ExcludeClipRect(&client);
  dc.FillSolidRect(&window, g_guiMetrics.clrBtnFace);
  CRect edges = window;
  DrawBorders(&dc, edges);
  if (IsDocked() && !IsFloating() && (m_dwDockStyle & CBRS_ALIGN_ANY)) {
    CRect grip = window;
    grip.DeflateRect(kGripperInset, kGripperInset);
    for (int i = 0; i < 2; ++i) {
      const int at = i * kRidgeWidth;
      const CRect ridge = IsHorizontal() ? CRect(grip.left + at, grip.top, grip.left + at + kRidgeWidth, grip.bottom)
                                         : CRect(grip.left, grip.top + at, grip.right, grip.top + at + kRidgeWidth);
      if (!ridge.IsRectEmpty()) dc.Draw3dRect(&ridge, g_guiMetrics.clrBtnHighlight, g_guiMetrics.clrBtnShadow);
    }
  }
}

LRESULT COrvToolBar::OnNcHitTest(CPoint) { return HTCLIENT; }
