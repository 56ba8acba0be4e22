// The "SysHeader32" control: column titles drawn as raised buttons, item clicks, and column resizing by dragging a
// divider, every change offered to the parent first (HDN_ITEMCHANGING) so that it can refuse it.
#include "platform/controls/Header.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/ImageList.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Cursor.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/OwnerDraw.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// How far either side of a divider the pointer grabs it, and the text's margin inside an item.
constexpr int kDividerGrip = 4;
constexpr int kTextMargin = 6;

// One column. Apply fills the fields a mask names, so an item inserted with a partial mask keeps
// these defaults for the rest: zero width, left aligned, no image.
struct HeaderItem {
  int width = 0;
  std::string text;
  bool callbackText = false;
  int format = HDF_LEFT | HDF_STRING;
  LPARAM data = 0;
  int image = -1;
  HBITMAP bitmap = nullptr;
};

// What one header window remembers between messages. tracking and pressed are item indexes, with
// -1 for none; OnMouse looks at tracking first, so a drag takes precedence over a press.
struct HeaderState {
  HFONT font = nullptr;
  HIMAGELIST images = nullptr;
  std::vector<HeaderItem> items;
  // Tracking a divider: the item, the pointer's distance from its right edge at the press, and whether the
  // parent sees every move as a change (HDS_FULLDRAG) or only the end.
  int tracking = -1;
  int grabOffset = 0;
  // The width the drag has reached, which starts as the item's own. The item itself follows only
  // through ChangeItem, so the two may differ until EndTrack.
  int trackWidth = 0;
  // Pressing an item (HDS_BUTTONS): the item, and whether the pointer is still over it.
  int pressed = -1;
  bool pressedInside = false;
};

// One state per window, made by the first lookup that asks for it. A map leaves references to one
// window's state valid while others are added or erased, which matters because a notification can
// run arbitrary parent code.
std::map<HWND, HeaderState>& HeaderStates() {
  static std::map<HWND, HeaderState> states;
  return states;
}

// Positions are not stored but summed from the widths in front: with widths 100, 0 and 50, item 2
// starts at 100. An index equal to the item count is allowed and gives the right end of the last
// item, which PaintHeader uses; a larger one would read past the vector.
int ItemLeft(const HeaderState& s, int index) {
  int left = 0;
  for (int i = 0; i < index; ++i) left += s.items[static_cast<size_t>(i)].width;
  return left;
}

// The item's full height strip, not clipped on the right, so it may reach past the client area.
// The index must be valid; callers check it first.
RECT ItemRect(HWND window, const HeaderState& s, int index) {
  RECT client;
  GetClientRect(window, &client);
  const int left = ItemLeft(s, index);
  return RECT{left, 0, left + s.items[static_cast<size_t>(index)].width, client.bottom};
}

// Which item a point falls on, and whether on its divider (the right edge, within the grip either side).
int HitTest(HWND window, const HeaderState& s, POINT p, UINT& flags) {
  RECT client;
  GetClientRect(window, &client);
  flags = 0;
  if (p.y < 0) flags |= HHT_ABOVE;
  if (p.y >= client.bottom) flags |= HHT_BELOW;
  if (p.x < 0) flags |= HHT_TOLEFT;
  if (p.x >= client.right) flags |= HHT_TORIGHT;
  // Outside the client area the flags can combine, such as HHT_ABOVE with HHT_TOLEFT, and no item
  // is looked for, so a divider's grip ends at the window's edge.
  if (flags) return -1;
  // A divider wins over the item under it; of items sharing a divider (hidden ones of width 0), the last is
  // grabbed, so that it can be pulled open again.
  int left = 0;
  int divider = -1;
  for (size_t i = 0; i < s.items.size(); ++i) {
    const int right = left + s.items[i].width;
    // The grip runs from right - 4 to right + 3. There is no break, so a later match replaces an
    // earlier one: with widths 100 and 0 both edges lie at 100, x = 98 first gives item 0 and then
    // item 1, which is reported as HHT_ONDIVOPEN because its width is 0.
    if (p.x >= right - kDividerGrip && p.x < right + kDividerGrip) divider = static_cast<int>(i);
    left = right;
  }
  if (divider >= 0) {
    flags = s.items[static_cast<size_t>(divider)].width == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
    return divider;
  }
  left = 0;
  for (size_t i = 0; i < s.items.size(); ++i) {
    const int right = left + s.items[i].width;
    // The right edge is exclusive, so neighbours do not overlap and an item of width 0 cannot
    // match here.
    if (p.x >= left && p.x < right) {
      flags = HHT_ONHEADER;
      return static_cast<int>(i);
    }
    left = right;
  }
  flags = HHT_NOWHERE;
  return -1;
}

// Sends one header notification and returns the answer. ChangeItem, BeginTrack and Track take a
// nonzero answer as a refusal; clicks pass no item record.
LRESULT Notify(HWND window, UINT code, int item, HDITEMA* changed, int button = 0) {
  NMHEADERA header{};
  header.iItem = item;
  header.iButton = button;
  header.pitem = changed;
  return SendNotify(window, code, &header.hdr);
}

// Copies the fields the mask names from an item into a record.
void Describe(const HeaderItem& item, HDITEMA& out) {
  if (out.mask & HDI_WIDTH) out.cxy = item.width;
  if ((out.mask & HDI_TEXT) && out.pszText && out.cchTextMax > 0) {
    // cchTextMax counts the terminator, so one place is held back for it: "Filename" with room for
    // 5 is copied as "File". The guard above keeps the subtraction from going below zero.
    const size_t n = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax - 1));
    std::memcpy(out.pszText, item.text.data(), n);
    out.pszText[n] = '\0';
  }
  if (out.mask & HDI_FORMAT) out.fmt = item.format;
  if (out.mask & HDI_LPARAM) out.lParam = item.data;
  if (out.mask & HDI_IMAGE) out.iImage = item.image;
  if (out.mask & HDI_BITMAP) out.hbm = item.bitmap;
}

// Writes the named fields without involving the parent. ChangeItem wraps it in the two
// notifications, while HDM_INSERTITEMA calls it directly on an item that is not in the list yet.
void Apply(HeaderItem& item, const HDITEMA& in) {
  // A negative width would make the sums in ItemLeft run backwards, so it becomes 0, a hidden
  // item.
  if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
  if (in.mask & HDI_TEXT) {
    // A pointer value of -1 is the LPSTR_TEXTCALLBACK marker and not an address, so it has to be
    // recognised before a string is built from it. Both it and a null pointer leave the text
    // empty.
    item.callbackText = in.pszText == reinterpret_cast<LPSTR>(-1);
    item.text = in.pszText && !item.callbackText ? std::string(in.pszText) : std::string();
  }
  if (in.mask & HDI_FORMAT) item.format = in.fmt;
  if (in.mask & HDI_LPARAM) item.data = in.lParam;
  if (in.mask & HDI_IMAGE) item.image = in.iImage;
  if (in.mask & HDI_BITMAP) item.bitmap = in.hbm;
}

// Changes an item after asking the parent; false when it refuses or the item does not exist.
bool ChangeItem(HWND window, int index, const HDITEMA& change) {
  HeaderState& s = HeaderStates()[window];
  if (index < 0 || index >= static_cast<int>(s.items.size())) return false;
  // The parent gets a copy, so fields it overwrites in the record do not reach the item: what is
  // applied below is the change as it was requested.
  HDITEMA offered = change;
  if (Notify(window, HDN_ITEMCHANGING, index, &offered)) return false;
  HeaderState& after = HeaderStates()[window];  // the parent may have changed the items meanwhile
  if (index >= static_cast<int>(after.items.size())) return false;
  Apply(after.items[static_cast<size_t>(index)], change);
  InvalidateRect(window, nullptr, TRUE);
  // Copied afresh from the change, since the parent may have written into the first copy.
  HDITEMA told = change;
  Notify(window, HDN_ITEMCHANGED, index, &told);
  return true;
}

// Painting

void PaintItem(HWND window, HDC dc, const HeaderState& s, int index, bool pushed) {
  const HeaderItem& item = s.items[static_cast<size_t>(index)];
  RECT r = ItemRect(window, s, index);
  // Hidden items draw nothing, and an owner-drawn one does not send WM_DRAWITEM either.
  if (r.right <= r.left) return;
  // The parent draws the whole item here, frame included, and learns of the pushed look only
  // through ODS_SELECTED. Nothing is filled beforehand.
  if (item.format & HDF_OWNERDRAW) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_HEADER;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = pushed ? ODS_SELECTED : 0;
    draw.hwndItem = window;
    draw.hDC = dc;
    draw.rcItem = r;
    draw.itemData = static_cast<ULONG_PTR>(item.data);
    SendMessageA(GetParent(window), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    return;
  }
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = r;
  if (pushed) {
    FrameRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
  // The margin comes off both sides: an item from 0 to 40 leaves 6 to 34 for its contents.
  RECT inner{r.left + kTextMargin, r.top + 2, r.right - kTextMargin, r.bottom - 2};
  if (pushed) OffsetRect(&inner, 1, 1);
  if ((item.format & HDF_IMAGE) && s.images && item.image >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(s.images, &cx, &cy);
    // An image that does not fit whole is left out and the text takes its place. In the 6 to 34
    // space a 16 pixel image fits, and the text then starts at 6 + 16 + 3 = 25.
    if (inner.left + cx <= inner.right) {
      ImageList_Draw(s.images, item.image, dc, inner.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
      inner.left += cx + kTextMargin / 2;
    }
  }
  if (inner.right <= inner.left) return;
  UINT align = DT_LEFT;
  // The alignment is a small number within the format and not a set of separate flags, so the
  // masked value is compared as a whole.
  if ((item.format & HDF_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
  if ((item.format & HDF_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // Text too long for the space ends in an ellipsis, and DT_NOPREFIX keeps an ampersand in a title
  // from being taken as an underline mark.
  DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &inner,
            align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// Draws the items from left to right with the header's font selected, which PaintItem relies on
// for its text. An item looks pushed only while the pointer is still over it.
void PaintHeader(HWND window, HDC dc) {
  const HeaderState& s = HeaderStates()[window];
  RECT client;
  GetClientRect(window, &client);
  HGDIOBJ oldFont = SelectObject(dc, FontOr(s.font));
  for (int i = 0; i < static_cast<int>(s.items.size()); ++i)
    PaintItem(window, dc, s, i, i == s.pressed && s.pressedInside);
  // The space right of the last item is an empty button face.
  RECT rest{ItemLeft(s, static_cast<int>(s.items.size())), 0, client.right, client.bottom};
  // When the items reach the right edge or run past it, there is no space left to fill.
  if (rest.right > rest.left) {
    FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
  // The old font goes back in so that the DC does not keep the header's font selected after
  // painting.
  SelectObject(dc, oldFont);
}

// The height HDM_LAYOUT hands out: the font's height plus 6, so a font 13 pixels high gives 19. A
// hidden header takes no room. The font is measured on a borrowed screen DC, which gets its old
// font back before it is released.
int HeaderHeight(HWND window) {
  if (GetWindowLongA(window, GWL_STYLE) & HDS_HIDDEN) return 0;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOr(HeaderStates()[window].font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight + 6;
}

// Mouse

void BeginTrack(HWND window, int index, POINT p) {
  HeaderState& s = HeaderStates()[window];
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = s.items[static_cast<size_t>(index)].width;
  // A refusal leaves no trace, because the drag state and the capture are set only after the
  // parent has agreed.
  if (Notify(window, HDN_BEGINTRACK, index, &item)) return;
  // The parent may have changed the items while it was asked, so the index is checked and the
  // width read again.
  HeaderState& now = HeaderStates()[window];
  if (index >= static_cast<int>(now.items.size())) return;
  now.tracking = index;
  now.trackWidth = now.items[static_cast<size_t>(index)].width;
  // Keeps the divider from jumping to the pointer. With an item from 100 to 180 pressed at 178 the
  // offset is -2; when the pointer reaches 200, Track computes 200 + 2 - 100 = 102, which is 22
  // wider for 22 pixels of movement.
  now.grabOffset = p.x - (ItemLeft(now, index) + now.trackWidth);
  SetCapture(window);
}

void Track(HWND window, POINT p) {
  HeaderState& s = HeaderStates()[window];
  const int index = s.tracking;
  // Pulling the divider left past the item's start stops at width 0.
  const int width = std::max(0, p.x - s.grabOffset - ItemLeft(s, index));
  if (width == s.trackWidth) return;
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  // A refused step keeps the last accepted width, and the next movement is offered again.
  if (Notify(window, HDN_TRACK, index, &item)) return;
  // The parent's handler may have ended the drag, in which case the new width must not be
  // recorded.
  if (HeaderStates()[window].tracking != index) return;
  HeaderStates()[window].trackWidth = width;
  // With HDS_FULLDRAG each accepted step also goes through ChangeItem, so the parent can still
  // refuse it as a change. Without the style the item keeps its width until EndTrack.
  if (GetWindowLongA(window, GWL_STYLE) & HDS_FULLDRAG) ChangeItem(window, index, item);
}

void EndTrack(HWND window) {
  HeaderState& s = HeaderStates()[window];
  const int index = s.tracking;
  const int width = s.trackWidth;
  // Cleared before the capture is released, because ReleaseCapture brings a WM_CAPTURECHANGED
  // whose handler would otherwise see a drag still going on. The index and width were copied out
  // for the same reason.
  s.tracking = -1;
  if (GetCapture() == window) ReleaseCapture();
  if (index < 0 || index >= static_cast<int>(s.items.size())) return;
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  Notify(window, HDN_ENDTRACK, index, &item);
  // Looked up again after HDN_ENDTRACK. The width is offered as a change only if the item does not
  // have it yet, so a full drag whose last step was accepted is not reported twice.
  HeaderState& now = HeaderStates()[window];
  if (index < static_cast<int>(now.items.size()) && now.items[static_cast<size_t>(index)].width != width)
    ChangeItem(window, index, item);
}

// Turns the button and movement messages into drags and clicks. A press starts either a divider
// drag or, with HDS_BUTTONS, an item press; both capture the mouse, so that movement and release
// outside the window still arrive here.
LRESULT OnMouse(HWND window, UINT message, POINT p) {
  HeaderState& s = HeaderStates()[window];
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  UINT flags = 0;
  const int hit = HitTest(window, s, p, flags);
  switch (message) {
    case WM_LBUTTONDOWN:
      if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
        BeginTrack(window, hit, p);
      } else if ((flags & HHT_ONHEADER) && (style & HDS_BUTTONS)) {
        s.pressed = hit;
        s.pressedInside = true;
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))
        Notify(window, HDN_DIVIDERDBLCLICK, hit, nullptr);
      else if ((flags & HHT_ONHEADER) && (style & HDS_BUTTONS))
        Notify(window, HDN_ITEMDBLCLICK, hit, nullptr);
      return 0;
    case WM_MOUSEMOVE:
      if (s.tracking >= 0) {
        Track(window, p);
      } else if (s.pressed >= 0) {
        // Over the pressed item's own divider the hit index can be the same but the flag is not
        // HHT_ONHEADER, so the item rises there and a release gives no click.
        const bool inside = hit == s.pressed && (flags & HHT_ONHEADER);
        if (inside != s.pressedInside) {
          s.pressedInside = inside;
          InvalidateRect(window, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s.tracking >= 0) {
        EndTrack(window);
      } else if (s.pressed >= 0) {
        // The press is copied out and cleared before the capture goes, so that WM_CAPTURECHANGED
        // finds nothing to cancel. The click is sent last, when the state is already at rest for
        // whatever the parent does in response.
        const int pressed = s.pressed;
        const bool inside = s.pressedInside;
        s.pressed = -1;
        s.pressedInside = false;
        ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
        if (inside) Notify(window, HDN_ITEMCLICK, pressed, nullptr);
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT CALLBACK HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // The lookup alone creates the window's empty state.
      HeaderStates()[window];
      return 0;
    case WM_NCDESTROY:
      HeaderStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return PaintControl(window, wParam, PaintHeader);
    case WM_ERASEBKGND:
      // Reports the background as erased, since PaintHeader covers the items and the space after
      // them itself.
      return 1;
    case WM_SETFONT:
      HeaderStates()[window].font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(HeaderStates()[window].font);
    case WM_SETCURSOR: {
      // The message does not carry the pointer's position, so it is fetched and brought into
      // client coordinates for HitTest.
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(window, &p);
      UINT flags = 0;
      HitTest(window, HeaderStates()[window], p, flags);
      if (HeaderStates()[window].tracking >= 0 || (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
        SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      return OnMouse(window, message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_RBUTTONUP: {
      NMHDR header{};
      SendNotify(window, NM_RCLICK, &header);
      return 0;
    }
    case WM_CAPTURECHANGED: {
      HeaderState& s = HeaderStates()[window];
      // Losing the capture to another window drops the drag or press without HDN_ENDTRACK or
      // HDN_ITEMCLICK; the button release that may follow finds both indexes at -1 and does
      // nothing.
      if (reinterpret_cast<HWND>(lParam) != window && (s.tracking >= 0 || s.pressed >= 0)) {
        s.tracking = -1;
        s.pressed = -1;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    }
    case WM_KEYDOWN:
      // Escape while dragging puts the divider back where it was.
      if (wParam == VK_ESCAPE && HeaderStates()[window].tracking >= 0) {
        HeaderStates()[window].tracking = -1;
        ReleaseCapture();
      }
      return 0;
    case HDM_GETITEMCOUNT:
      return static_cast<LRESULT>(HeaderStates()[window].items.size());
    case HDM_INSERTITEMA: {
      auto* in = reinterpret_cast<const HDITEMA*>(lParam);
      if (!in) return -1;
      HeaderState& s = HeaderStates()[window];
      // Any position is accepted: one past the end appends, a negative one goes to the front. The
      // position actually used is returned.
      const int at = std::clamp(static_cast<int>(wParam), 0, static_cast<int>(s.items.size()));
      HeaderItem item;
      Apply(item, *in);
      s.items.insert(s.items.begin() + at, item);
      InvalidateRect(window, nullptr, TRUE);
      return at;
    }
    case HDM_DELETEITEM: {
      HeaderState& s = HeaderStates()[window];
      const int at = static_cast<int>(wParam);
      if (at < 0 || at >= static_cast<int>(s.items.size())) return FALSE;
      s.items.erase(s.items.begin() + at);
      if (s.tracking == at) EndTrack(window);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case HDM_GETITEMA: {
      auto* out = reinterpret_cast<HDITEMA*>(lParam);
      const HeaderState& s = HeaderStates()[window];
      const int at = static_cast<int>(wParam);
      if (!out || at < 0 || at >= static_cast<int>(s.items.size())) return FALSE;
      Describe(s.items[static_cast<size_t>(at)], *out);
      return TRUE;
    }
    case HDM_SETITEMA: {
      auto* in = reinterpret_cast<const HDITEMA*>(lParam);
      return in && ChangeItem(window, static_cast<int>(wParam), *in) ? TRUE : FALSE;
    }
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      // The parent supplies both the rectangle to divide and the place for the answer, so neither
      // may be null.
      if (!layout || !layout->prc || !layout->pwpos) return FALSE;
      const int height = HeaderHeight(window);
      RECT& r = *layout->prc;
      *layout->pwpos = WINDOWPOS{window, nullptr, r.left, r.top, r.right - r.left, height, SWP_NOZORDER};
      // Moved only after the header's position was taken from the old top. With a top of 0 and a
      // height of 19 the header gets 0 to 19 and the parent keeps the rest from 19 down.
      r.top += height;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!info) return -1;
      info->iItem = HitTest(window, HeaderStates()[window], info->pt, info->flags);
      return info->iItem;
    }
    case HDM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      const HeaderState& s = HeaderStates()[window];
      const int at = static_cast<int>(wParam);
      if (!r || at < 0 || at >= static_cast<int>(s.items.size())) return FALSE;
      *r = ItemRect(window, s, at);
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      // Only the handle is stored. The previous one goes back to the caller, and neither list is
      // destroyed here.
      HIMAGELIST old = HeaderStates()[window].images;
      HeaderStates()[window].images = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(HeaderStates()[window].images);
    // Items are shown in index order, so an order position and an index are the same number;
    // HDM_GETORDERARRAY below gives 0, 1, 2 and so on for the same reason.
    case HDM_ORDERTOINDEX:
      return static_cast<LRESULT>(wParam);
    case HDM_GETORDERARRAY: {
      auto* order = reinterpret_cast<int*>(lParam);
      const size_t count = HeaderStates()[window].items.size();
      // The caller's count must match exactly, because that many entries are written to its array.
      if (!order || wParam != count) return FALSE;
      for (size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
      return TRUE;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterHeaderClass() { RegisterControlClass(WC_HEADERA, HeaderProc, IDC_ARROW); }

}  // namespace orv::platform
