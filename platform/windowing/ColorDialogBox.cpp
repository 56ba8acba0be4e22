// The colour dialog: the 48 basic colours and 16 custom colours as swatches, and (opened fully) red, green and blue
// boxes with a preview to mix a colour and add it to the custom ones.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/graphics/Gdi.h"
#include "platform/windowing/CommonDialogs.h"
#include "platform/windowing/DialogTemplateWriter.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/OwnerDraw.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace {

// The classic basic-colour grid, row by row (8 columns, 6 rows), as RGB.
const COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// Control ids: the swatches are numbered from these; the rest are the system's own numbers.
const int kBasicFirst = 0x300;
// The 16 custom swatches take 0x340 to 0x34F, clear of the 48 basic ones at 0x300 to 0x32F, so an
// id alone tells the kind and the index.
const int kCustomFirst = 0x340;
const int kRed = 706, kGreen = 707, kBlue = 708, kCurrent = 709, kAdd = 712, kMix = 719;
// Widths in dialog units. The mixing controls start at 152, so the narrow width of 150 cuts them
// off, while 246 shows them whole.
const int kNarrowWidth = 150;
const int kFullWidth = 246;

// Lives on ChooseColorA's stack for as long as the modal dialog runs; the dialog keeps only a
// pointer to it.
struct ColourState {
  CHOOSECOLORA* cc = nullptr;
  COLORREF current = 0;
  int selected = -1;  // a swatch id
  // The custom slot, 0 to 15, that the next added colour overwrites.
  int nextCustom = 0;
  bool full = false;
  // True while the code itself fills the number boxes, so that their change notifications are
  // ignored.
  bool updating = false;
};

// Null until WM_INITDIALOG has stored the pointer, so ColourProc leaves earlier messages
// unhandled.
ColourState* StateOf(HWND dialog) { return reinterpret_cast<ColourState*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Custom swatches are white when the caller gave no array. Ids outside both ranges give the
// current colour.
COLORREF SwatchColour(const ColourState& s, int id) {
  if (id >= kBasicFirst && id < kBasicFirst + 48) return kBasic[id - kBasicFirst];
  if (id >= kCustomFirst && id < kCustomFirst + 16)
    return s.cc->lpCustColors ? s.cc->lpCustColors[id - kCustomFirst] : RGB(255, 255, 255);
  return s.current;
}

void ShowValues(HWND dialog, ColourState& s) {
  // Each box sends EN_CHANGE as it is written. Without the flag, going from 255, 0, 0 to 0, 128,
  // 64 would fail at the first box: the handler would read 0 with the old green and blue, make the
  // current colour black, and the next boxes would be filled from that.
  s.updating = true;
  SetDlgItemInt(dialog, kRed, GetRValue(s.current), FALSE);
  SetDlgItemInt(dialog, kGreen, GetGValue(s.current), FALSE);
  SetDlgItemInt(dialog, kBlue, GetBValue(s.current), FALSE);
  s.updating = false;
  InvalidateRect(GetDlgItem(dialog, kCurrent), nullptr, TRUE);
}

void Select(HWND dialog, ColourState& s, int id) {
  // The swatch losing the selection is repainted to remove its black frame; an id of 0 means there
  // was none.
  if (s.selected) InvalidateRect(GetDlgItem(dialog, s.selected), nullptr, TRUE);
  s.selected = id;
  s.current = SwatchColour(s, id);
  // Picking a custom swatch also aims the add button at it: after id 0x345 the next added colour
  // goes into slot 5.
  if (id >= kCustomFirst && id < kCustomFirst + 16) s.nextCustom = id - kCustomFirst;
  InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
  ShowValues(dialog, s);
}

// Changes only the width: the wanted client width is converted from dialog units to pixels, the
// present client height is kept, and the frame is added around both.
void SetFull(HWND dialog, ColourState& s, bool full) {
  s.full = full;
  RECT units{0, 0, full ? kFullWidth : kNarrowWidth, 0};
  MapDialogRect(dialog, &units);
  RECT client;
  GetClientRect(dialog, &client);
  RECT frame{0, 0, units.right, client.bottom};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The mixing button works only while the dialog is narrow and the caller allows opening it;
  // nothing here narrows the dialog again.
  EnableWindow(GetDlgItem(dialog, kMix), !full && !(s.cc->Flags & CC_PREVENTFULLOPEN));
}

void DrawSwatch(HWND dialog, ColourState& s, const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  const bool chosen = static_cast<int>(item.CtlID) == s.selected;
  // Clearing the whole item first wipes the frame of a swatch that is no longer selected. The
  // frame takes the outer pixel, the sunken edge starts two pixels in, and the colour fills what
  // lies inside that.
  FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (chosen) FrameRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  InflateRect(&r, -2, -2);
  DrawEdge(item.hDC, &r, EDGE_SUNKEN, BF_RECT);
  InflateRect(&r, -2, -2);
  HBRUSH brush = CreateSolidBrush(SwatchColour(s, static_cast<int>(item.CtlID)));
  FillRect(item.hDC, &r, brush);
  DeleteObject(brush);
  (void)dialog;
}

INT_PTR CALLBACK ColourProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state arrives in lParam with WM_INITDIALOG and comes from the dialog's own storage for
  // later messages.
  ColourState* s = message == WM_INITDIALOG ? reinterpret_cast<ColourState*>(lParam) : StateOf(dialog);
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
      s->current = (s->cc->Flags & CC_RGBINIT) ? s->cc->rgbResult : RGB(0, 0, 0);
      // Zero means nothing found yet and stops neither loop; the first match ends the search,
      // basic colours before custom ones. RGB(64, 0, 64) stands at 38 and 46 in the grid, so id
      // 0x326 is selected.
      s->selected = 0;
      for (int i = 0; i < 48 && !s->selected; ++i)
        if (kBasic[i] == s->current) s->selected = kBasicFirst + i;
      for (int i = 0; i < 16 && !s->selected && s->cc->lpCustColors; ++i)
        if (s->cc->lpCustColors[i] == s->current) s->selected = kCustomFirst + i;
      if (!(s->cc->Flags & CC_RGBINIT)) s->selected = kBasicFirst + 40;
      const COLORREF keep = s->current;
      ShowValues(dialog, *s);
      s->current = keep;
      // CC_PREVENTFULLOPEN wins when both flags are set.
      SetFull(dialog, *s, (s->cc->Flags & CC_FULLOPEN) && !(s->cc->Flags & CC_PREVENTFULLOPEN));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kCurrent)) {
        HBRUSH brush = CreateSolidBrush(s->current);
        RECT r = item->rcItem;
        DrawEdge(item->hDC, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillRect(item->hDC, &r, brush);
        DeleteObject(brush);
      } else {
        DrawSwatch(dialog, *s, *item);
      }
      // A dialog procedure's return value says only that the message was handled; the answer to
      // the message itself goes through DWLP_MSGRESULT.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if ((id >= kBasicFirst && id < kBasicFirst + 48) || (id >= kCustomFirst && id < kCustomFirst + 16)) {
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED) Select(dialog, *s, id);
        // A double click selects the swatch and then takes the same path as the OK button, so the
        // selection must come first.
        if (code == BN_DOUBLECLICKED) SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
      }
      if ((id == kRed || id == kGreen || id == kBlue) && code == EN_CHANGE && !s->updating) {
        auto channel = [&](int item) {
          // A typed 300 counts as 255 and an empty box as 0. The box keeps the text as typed; only
          // the mixed colour is limited.
          return static_cast<BYTE>(std::min<UINT>(GetDlgItemInt(dialog, item, nullptr, FALSE), 255));
        };
        s->current = RGB(channel(kRed), channel(kGreen), channel(kBlue));
        InvalidateRect(GetDlgItem(dialog, kCurrent), nullptr, TRUE);
        return TRUE;
      }
      if (code != BN_CLICKED) return FALSE;
      if (id == kMix) {
        SetFull(dialog, *s, true);
      } else if (id == kAdd) {
        if (s->cc->lpCustColors) {
          // This writes straight into the caller's array, so added colours remain even if the
          // dialog is then cancelled.
          s->cc->lpCustColors[s->nextCustom] = s->current;
          InvalidateRect(GetDlgItem(dialog, kCustomFirst + s->nextCustom), nullptr, TRUE);
          // After slot 15 the next colour goes into slot 0 again.
          s->nextCustom = (s->nextCustom + 1) % 16;
        }
      } else if (id == IDOK) {
        // The caller's result changes only here, so cancelling leaves it as it was.
        s->cc->rgbResult = s->current;
        EndDialog(dialog, IDOK);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      } else {
        return FALSE;
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

BOOL ChooseColorA(LPCHOOSECOLORA cc) {
  // Cleared first, so that a cancelled dialog reports 0 and not an error left by an earlier call.
  orv::platform::SetCommonDialogError(0);
  if (!cc || cc->lStructSize < sizeof(CHOOSECOLORA)) {
    orv::platform::SetCommonDialogError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  ColourState s;
  s.cc = cc;
  // The template has the full width, and WM_INITDIALOG sets the width that the flags ask for.
  orv::platform::DialogTemplateWriter t(DS_MODALFRAME | DS_3DLOOK | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                        0, 0, kFullWidth, 176, "Renk");
  t.Item("Static", "&Temel renkler:", 0xFFFF, SS_LEFT | WS_VISIBLE, 4, 4, 140, 9);
  for (int i = 0; i < 48; ++i) {
    // Only the first swatch has WS_GROUP and WS_TABSTOP, so the 48 form one group. Swatch 10 falls
    // in column 2 of row 1, at x 40 and y 28.
    t.Item("Button", "", kBasicFirst + i, BS_OWNERDRAW | WS_VISIBLE | (i == 0 ? WS_TABSTOP | WS_GROUP : 0),
           static_cast<short>(4 + 18 * (i % 8)), static_cast<short>(14 + 14 * (i / 8)), 18, 14);
  }
  t.Item("Static", "Ö&zel renkler:", 0xFFFF, SS_LEFT | WS_VISIBLE, 4, 100, 140, 9);
  for (int i = 0; i < 16; ++i) {
    t.Item("Button", "", kCustomFirst + i, BS_OWNERDRAW | WS_VISIBLE | (i == 0 ? WS_TABSTOP | WS_GROUP : 0),
           static_cast<short>(4 + 18 * (i % 8)), static_cast<short>(110 + 14 * (i / 8)), 18, 14);
  }
  t.Item("Button", "Ö&zel Renkler Tanımla >>", kMix, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_GROUP, 4, 140, 140,
         14);
  t.Item("Button", "Tamam", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 158, 44, 14);
  t.Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 52, 158, 44, 14);
  // The preview is an owner-drawn button, so that WM_DRAWITEM paints it, and disabled, so that it
  // takes no clicks.
  t.Item("Button", "", kCurrent, BS_OWNERDRAW | WS_VISIBLE | WS_DISABLED, 152, 14, 90, 40);
  t.Item("Static", "Renk|Düz", 0xFFFF, SS_CENTER | WS_VISIBLE, 152, 56, 90, 9);
  t.Item("Static", "&Kırmızı:", 0xFFFF, SS_LEFT | WS_VISIBLE, 152, 72, 40, 9);
  t.Item("Edit", "", kRed, ES_NUMBER | WS_TABSTOP | WS_VISIBLE | WS_GROUP, 196, 70, 30, 12, WS_EX_CLIENTEDGE);
  t.Item("Static", "&Yeşil:", 0xFFFF, SS_LEFT | WS_VISIBLE, 152, 88, 40, 9);
  t.Item("Edit", "", kGreen, ES_NUMBER | WS_TABSTOP | WS_VISIBLE, 196, 86, 30, 12, WS_EX_CLIENTEDGE);
  t.Item("Static", "M&avi:", 0xFFFF, SS_LEFT | WS_VISIBLE, 152, 104, 40, 9);
  t.Item("Edit", "", kBlue, ES_NUMBER | WS_TABSTOP | WS_VISIBLE, 196, 102, 30, 12, WS_EX_CLIENTEDGE);
  t.Item("Button", "Özel Renklere &Ekle", kAdd, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 152, 140, 90, 14);
  const INT_PTR result =
      DialogBoxIndirectParamA(nullptr, t.Get(), cc->hwndOwner, ColourProc, reinterpret_cast<LPARAM>(&s));
  // A result of -1 means the dialog could not be created, which sets it apart from a cancel.
  if (result == -1) orv::platform::SetCommonDialogError(CDERR_INITIALIZATION);
  return result == IDOK;
}
