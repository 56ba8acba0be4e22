// Three-dimensional edges and frame controls (buttons, check boxes, radio buttons, caption buttons, scroll arrows)
// in the classic grey look, drawn from the system colours.
#include <algorithm>
#include <cmath>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"

namespace {

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  if (right <= left || bottom <= top) return;
  HBRUSH brush = CreateSolidBrush(color);
  RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// One ring of an edge: the top and left lines in one colour, the bottom and right in another; the bottom-right
// colour owns the top-right and bottom-left corners.
void Ring(HDC dc, RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  if (flags & BF_BOTTOM) Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  if (flags & BF_RIGHT) Fill(dc, r.right - 1, r.top, r.right, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0), bottomRight);
  if (flags & BF_TOP) Fill(dc, r.left, r.top, r.right - ((flags & BF_RIGHT) ? 1 : 0), r.top + 1, topLeft);
  if (flags & BF_LEFT)
    Fill(dc, r.left, r.top + ((flags & BF_TOP) ? 1 : 0), r.left + 1, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0), topLeft);
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

}  // namespace

// Raised outer: light above and left, dark shadow below and right; raised inner: highlight and shadow. Sunken is
// the reverse: shadow and highlight outside, dark shadow and light inside. BF_SOFT swaps the raised outer and inner
// upper colours; BF_FLAT draws the outer ring in the shadow colour and the inner in the face colour; BF_MONO the
// outer in the frame colour and the inner in the window colour. BF_DIAGONAL edges are not drawn.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (!LookupDC(dc) || !rect) return FALSE;
  if (flags & BF_DIAGONAL) return TRUE;
  RECT r = *rect;
  UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
  bool soft = flags & BF_SOFT;
  if (outer) {
    COLORREF tl, br;
    if (flags & BF_MONO) {
      tl = br = GetSysColor(COLOR_WINDOWFRAME);
    } else if (flags & BF_FLAT) {
      tl = br = GetSysColor(COLOR_BTNSHADOW);
    } else if (outer & BDR_RAISEDOUTER) {
      tl = GetSysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT);
      br = GetSysColor(COLOR_3DDKSHADOW);
    } else {
      tl = GetSysColor(COLOR_BTNSHADOW);
      br = GetSysColor(COLOR_BTNHIGHLIGHT);
    }
    Ring(dc, r, flags, tl, br);
  }
  if (inner) {
    COLORREF tl, br;
    if (flags & BF_MONO) {
      tl = br = GetSysColor(COLOR_WINDOW);
    } else if (flags & BF_FLAT) {
      tl = br = GetSysColor(COLOR_BTNFACE);
    } else if (inner & BDR_RAISEDINNER) {
      tl = GetSysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT);
      br = GetSysColor(COLOR_BTNSHADOW);
    } else {
      tl = GetSysColor(COLOR_3DDKSHADOW);
      br = GetSysColor(COLOR_3DLIGHT);
    }
    Ring(dc, r, flags, tl, br);
  }
  if (flags & BF_MIDDLE)
    Fill(dc, r.left, r.top, r.right, r.bottom, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

namespace {

// Draws a glyph given as rows of characters ('#' set) centred in r, shifted when pushed. An inactive glyph is drawn
// in the shadow colour over a highlight copy one pixel down and right.
void Glyph(HDC dc, const RECT& r, const char* const* rows, int height, UINT state, COLORREF color) {
  int width = static_cast<int>(std::char_traits<char>::length(rows[0]));
  int x0 = r.left + (r.right - r.left - width) / 2, y0 = r.top + (r.bottom - r.top - height) / 2;
  if (state & DFCS_PUSHED) {
    ++x0;
    ++y0;
  }
  auto paint = [&](int dx, int dy, COLORREF c) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (rows[y][x] == '#') SetPixelV(dc, x0 + x + dx, y0 + y + dy, c);
  };
  if (state & DFCS_INACTIVE) {
    paint(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    paint(0, 0, GetSysColor(COLOR_BTNSHADOW));
  } else {
    paint(0, 0, color);
  }
}

// Our own glyphs for the classic caption buttons and arrows.
const char* const kClose[] = {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"};
const char* const kMinimize[] = {"......", "......", "......", "......", "......", "######", "######"};
const char* const kMaximize[] = {"#########", "#########", "#.......#", "#.......#", "#.......#",
                                 "#.......#", "#.......#", "#.......#", "#########"};
const char* const kRestore[] = {"...######", "...######", "...#....#", "######..#", "######..#",
                                "#....####", "#....#...", "#....#...", "######..."};
const char* const kHelp[] = {"..####..", ".##..##.", ".....##.", "....##..", "...##...",
                             "...##...", "........", "...##...", "...##..."};
const char* const kUp[] = {"...#...", "..###..", ".#####.", "#######"};
const char* const kDown[] = {"#######", ".#####.", "..###..", "...#..."};
const char* const kLeft[] = {"...#", "..##", ".###", "####", ".###", "..##", "...#"};
const char* const kRight[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};
const char* const kCheck[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

void ButtonFace(HDC dc, RECT r, UINT state) {
  UINT flags = BF_RECT | BF_MIDDLE;
  if (state & DFCS_FLAT) flags |= BF_FLAT;
  if (state & DFCS_MONO) flags |= BF_MONO;
  DrawEdge(dc, &r, (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED, flags);
}

void CheckBox(HDC dc, const RECT& r, UINT state) {
  int size = std::min<int>({13, r.right - r.left, r.bottom - r.top});
  RECT box{r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2, 0, 0};
  box.right = box.left + size;
  box.bottom = box.top + size;
  RECT inside = box;
  DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0));
  bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  Fill(dc, inside.left, inside.top, inside.right, inside.bottom, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
  if (state & DFCS_CHECKED)
    Glyph(dc, inside, kCheck, 7, state & ~(DFCS_PUSHED | DFCS_INACTIVE),
          GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

// The radio button: two rings of half circles (shadow and dark shadow above left, highlight and light below right),
// a white inside and a dot when checked.
void RadioButton(HDC dc, const RECT& r, UINT state) {
  int size = std::min<int>({12, r.right - r.left, r.bottom - r.top});
  int x0 = r.left + (r.right - r.left - size) / 2, y0 = r.top + (r.bottom - r.top - size) / 2;
  double c = size / 2.0;
  bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      bool upperLeft = x + y < size - 1;
      int color = -1;
      if (d <= c && d > c - 1)
        color = upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
      else if (d <= c - 1 && d > c - 2)
        color = upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
      else if (d <= c - 2)
        color = (state & DFCS_CHECKED) && d <= c - 4 ? (grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT)
                : grey                               ? COLOR_BTNFACE
                                                     : COLOR_WINDOW;
      if (color >= 0) SetPixelV(dc, x0 + x, y0 + y, GetSysColor(color));
    }
}

}  // namespace

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
  if (!LookupDC(dc) || !rect) return FALSE;
  RECT r = *rect;
  COLORREF text = GetSysColor(COLOR_BTNTEXT);
  switch (type) {
    case DFC_BUTTON:
      if (state & DFCS_BUTTONPUSH)
        ButtonFace(dc, r, state);
      else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE))
        RadioButton(dc, r, state);
      else
        CheckBox(dc, r, state);
      break;
    case DFC_CAPTION: {
      ButtonFace(dc, r, state & ~DFCS_CHECKED);
      switch (state & 0xFF) {
        case DFCS_CAPTIONCLOSE:
          Glyph(dc, r, kClose, 7, state, text);
          break;
        case DFCS_CAPTIONMIN:
          Glyph(dc, r, kMinimize, 7, state, text);
          break;
        case DFCS_CAPTIONMAX:
          Glyph(dc, r, kMaximize, 9, state, text);
          break;
        case DFCS_CAPTIONRESTORE:
          Glyph(dc, r, kRestore, 9, state, text);
          break;
        case DFCS_CAPTIONHELP:
          Glyph(dc, r, kHelp, 9, state, text);
          break;
        default:
          return FALSE;
      }
      break;
    }
    case DFC_SCROLL: {
      UINT kind = state & 0xFF;
      if (kind == DFCS_SCROLLSIZEGRIP) {
        Fill(dc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
        // Three diagonal ridges in the lower right corner.
        for (int i = 0; i < 3; ++i)
          for (int k = 0; k < 3; ++k) {
            int offset = 4 * i + k + 2;
            COLORREF c = GetSysColor(k == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
            HPEN pen = CreatePen(PS_SOLID, 1, c);
            HGDIOBJ old = SelectObject(dc, pen);
            MoveToEx(dc, r.right - 1, r.bottom - 1 - offset, nullptr);
            LineTo(dc, r.right - 1 - offset, r.bottom - 1);
            SelectObject(dc, old);
            DeleteObject(pen);
          }
        break;
      }
      ButtonFace(dc, r, state & ~DFCS_CHECKED);
      switch (kind) {
        case DFCS_SCROLLUP:
          Glyph(dc, r, kUp, 4, state, text);
          break;
        case DFCS_SCROLLDOWN:
        case DFCS_SCROLLCOMBOBOX:
          Glyph(dc, r, kDown, 4, state, text);
          break;
        case DFCS_SCROLLLEFT:
          Glyph(dc, r, kLeft, 7, state, text);
          break;
        case DFCS_SCROLLRIGHT:
          Glyph(dc, r, kRight, 7, state, text);
          break;
        default:
          return FALSE;
      }
      break;
    }
    default:
      return FALSE;
  }
  // The rectangle less the button's edge.
  if (state & DFCS_ADJUSTRECT) *rect = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  return TRUE;
}
