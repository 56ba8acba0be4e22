// The print and printer set-up dialogs over the printers of platform/graphics/Printers, and the default printer's
// records without a dialog (PD_RETURNDEFAULT).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/graphics/Printers.h"
#include "platform/windowing/CommonDialogs.h"
#include "platform/windowing/DialogTemplateWriter.h"
#include "platform/windowing/GlobalMemory.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/Window.h"

namespace {

using orv::platform::PrinterDescription;

// The dialogs' own control ids, the system's numbers.
const int kPrinterCombo = 1139, kPaperCombo = 1137, kPortrait = 1056, kLandscape = 1057;
// 1056 and 1057 also serve as the orientation buttons above. That works because each dialog has
// its own template and the two sets never meet in one window. kAll to kPages must stay
// consecutive, as CheckRadioButton takes them as a range.
const int kAll = 1056, kSelection = 1057, kPages = 1058, kFrom = 1152, kTo = 1153, kCopies = 1154, kToFile = 1040;

// The working state of one PrintDlgA call. It lives on that function's stack, reaches PrintProc
// through the dialog's creation parameter and is kept in DWLP_USER. Accept edits it, and Store
// turns it into the caller's records after OK. The printer field indexes printers, where entry 0
// is treated as the default.
struct PrintState {
  PRINTDLGA* pd = nullptr;
  std::vector<PrinterDescription> printers;
  size_t printer = 0;
  DEVMODEA mode{};
  bool setup = false;
};

// Yields null until WM_INITDIALOG has stored the pointer, which is why PrintProc ignores messages
// that arrive earlier.
PrintState* StateOf(HWND dialog) { return reinterpret_cast<PrintState*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Uses the dialog's own title for the box, so the same helper suits either dialog.
void Message(HWND dialog, const char* text) {
  char title[128] = {};
  GetWindowTextA(dialog, title, sizeof title);
  MessageBoxA(dialog, text, title, MB_OK | MB_ICONEXCLAMATION);
}

// Reads the controls into the state when OK is pressed. Returning false means a message has been
// shown and the dialog must stay open for correction. The set-up dialog has no fields that can be
// wrong, so it leaves early with true.
bool Accept(HWND dialog, PrintState& s) {
  PRINTDLGA& pd = *s.pd;
  const LRESULT printer = SendDlgItemMessageA(dialog, kPrinterCombo, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when nothing is selected, and then the earlier printer stays.
  // Reselecting the same printer also skips this block, which preserves the settings that came in
  // with the caller's record.
  if (printer >= 0 && static_cast<size_t>(printer) != s.printer) {
    s.printer = static_cast<size_t>(printer);
    // Another printer starts from its own defaults, but orientation and paper are carried over, so
    // changing the printer does not undo the user's page set-up. In the set-up dialog, the
    // controls read below then overwrite them.
    const DEVMODEA keep = s.mode;
    s.mode = orv::platform::DefaultDevMode(s.printers[s.printer]);
    s.mode.dmOrientation = keep.dmOrientation;
    s.mode.dmPaperSize = keep.dmPaperSize;
    s.mode.dmPaperWidth = keep.dmPaperWidth;
    s.mode.dmPaperLength = keep.dmPaperLength;
  }
  if (s.setup) {
    const LRESULT paper = SendDlgItemMessageA(dialog, kPaperCombo, CB_GETCURSEL, 0, 0);
    // The combo index is used directly as an index into PaperSizes. This holds because PrintProc
    // adds the names in that order and the combo box has no sorting style. With no selection the
    // paper already in the mode remains.
    if (paper >= 0 && static_cast<size_t>(paper) < orv::platform::PaperSizes().size()) {
      const orv::platform::PaperSize& size = orv::platform::PaperSizes()[static_cast<size_t>(paper)];
      s.mode.dmPaperSize = size.id;
      s.mode.dmPaperWidth = size.width;
      s.mode.dmPaperLength = size.length;
    }
    s.mode.dmOrientation = IsDlgButtonChecked(dialog, kLandscape) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return true;
  }
  BOOL ok = FALSE;
  const UINT copies = GetDlgItemInt(dialog, kCopies, &ok, FALSE);
  // GetDlgItemInt clears ok for an empty field or a number too large, so those are refused along
  // with 0 and 1000.
  if (!ok || copies < 1 || copies > 999) {
    Message(dialog, "Kopya sayısı 1 ile 999 arasında olmalı.");
    return false;
  }
  // Cleared first so that the result reflects only the buttons as they stand now, not the flags
  // the caller came in with. Other flags are left alone.
  pd.Flags &= ~static_cast<DWORD>(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE);
  if (IsDlgButtonChecked(dialog, kSelection)) pd.Flags |= PD_SELECTION;
  if (IsDlgButtonChecked(dialog, kPages)) {
    BOOL fromOk = FALSE, toOk = FALSE;
    const UINT from = GetDlgItemInt(dialog, kFrom, &fromOk, FALSE);
    const UINT to = GetDlgItemInt(dialog, kTo, &toOk, FALSE);
    // With limits 1 and 10, pages 3 to 3 pass, while 3 to 12 and 5 to 3 are refused.
    if (!fromOk || !toOk || from < pd.nMinPage || to > pd.nMaxPage || from > to) {
      char text[128];
      std::snprintf(text, sizeof text, "Sayfa aralığı %u ile %u arasında olmalı.", pd.nMinPage, pd.nMaxPage);
      Message(dialog, text);
      return false;
    }
    pd.Flags |= PD_PAGENUMS;
    // The casts lose nothing: both numbers have just been held to nMaxPage, itself a WORD. When
    // the page button is not checked, nFromPage and nToPage keep the caller's values.
    pd.nFromPage = static_cast<WORD>(from);
    pd.nToPage = static_cast<WORD>(to);
  }
  if (IsDlgButtonChecked(dialog, kToFile)) pd.Flags |= PD_PRINTTOFILE;
  pd.nCopies = static_cast<WORD>(copies);
  // The count goes into both the caller's structure and the device mode, which Store later copies
  // out and passes to CreateDCA.
  s.mode.dmCopies = static_cast<short>(copies);
  return true;
}

// Fills the controls from the state on WM_INITDIALOG and closes the dialog on OK or Cancel. Only
// WM_INITDIALOG carries the state in lParam; later messages fetch it through StateOf.
INT_PTR CALLBACK PrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PrintState* s = message == WM_INITDIALOG ? reinterpret_cast<PrintState*>(lParam) : StateOf(dialog);
  if (!s) return FALSE;
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
    // Printers are added in list order, so the combo index equals the index into printers that
    // Accept stores.
    for (const PrinterDescription& p : s->printers)
      SendDlgItemMessageA(dialog, kPrinterCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.name.c_str()));
    SendDlgItemMessageA(dialog, kPrinterCombo, CB_SETCURSEL, s->printer, 0);
    const PRINTDLGA& pd = *s->pd;
    if (s->setup) {
      const auto& sizes = orv::platform::PaperSizes();
      for (size_t i = 0; i < sizes.size(); ++i) {
        SendDlgItemMessageA(dialog, kPaperCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sizes[i].name));
        // Selected by paper id. If the mode names a paper that is not in the list, nothing is
        // selected and Accept leaves that paper unchanged.
        if (sizes[i].id == s->mode.dmPaperSize) SendDlgItemMessageA(dialog, kPaperCombo, CB_SETCURSEL, i, 0);
      }
      CheckRadioButton(dialog, kPortrait, kLandscape,
                       s->mode.dmOrientation == DMORIENT_LANDSCAPE ? kLandscape : kPortrait);
    } else {
      EnableWindow(GetDlgItem(dialog, kSelection), !(pd.Flags & PD_NOSELECTION));
      EnableWindow(GetDlgItem(dialog, kPages), !(pd.Flags & PD_NOPAGENUMS));
      // The selection flag wins when both it and the page flag are set; with neither, the first
      // button is checked.
      CheckRadioButton(dialog, kAll, kPages,
                       (pd.Flags & PD_SELECTION)  ? kSelection
                       : (pd.Flags & PD_PAGENUMS) ? kPages
                                                  : kAll);
      SetDlgItemInt(dialog, kFrom, pd.nFromPage, FALSE);
      SetDlgItemInt(dialog, kTo, pd.nToPage, FALSE);
      // A count of 0 is shown as 1, because Accept would refuse 0 if the user pressed OK without
      // touching the field.
      SetDlgItemInt(dialog, kCopies, pd.nCopies ? pd.nCopies : 1, FALSE);
      if (pd.Flags & PD_HIDEPRINTTOFILE) ShowWindow(GetDlgItem(dialog, kToFile), SW_HIDE);
      EnableWindow(GetDlgItem(dialog, kToFile), !(pd.Flags & PD_DISABLEPRINTTOFILE));
      if (pd.Flags & PD_PRINTTOFILE) CheckDlgButton(dialog, kToFile, BST_CHECKED);
    }
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDOK) {
      // The dialog ends only when Accept has taken the input; otherwise it stays up with what the
      // user typed.
      if (Accept(dialog, *s)) EndDialog(dialog, IDOK);
      return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
  }
  return FALSE;
}

// Lays out the set-up dialog in dialog units, each item giving id, styles, x, y, width and height.
// Item order is also tab order, and a label must come right before its combo box, as its access
// key moves to the next control that can take the focus.
LPCDLGTEMPLATE SetupTemplate(orv::platform::DialogTemplateWriter& t) {
  // Group boxes last: behind the controls they frame, so clicks reach those.
  t.Item("Static", "&Ad:", 0xFFFF, SS_LEFT | WS_VISIBLE, 10, 18, 30, 8);
  t.Item("ComboBox", "", kPrinterCombo, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 42, 16, 188, 100);
  t.Item("Static", "&Boyut:", 0xFFFF, SS_LEFT | WS_VISIBLE, 10, 54, 30, 8);
  t.Item("ComboBox", "", kPaperCombo, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 42, 52, 96, 100);
  // WS_GROUP opens the radio group and the one on the OK button closes it, so checking one
  // orientation clears only the other.
  t.Item("Button", "&Dikey", kPortrait, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 156, 50, 60, 10);
  t.Item("Button", "&Yatay", kLandscape, BS_AUTORADIOBUTTON | WS_VISIBLE, 156, 62, 60, 10);
  t.Item("Button", "Tamam", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 132, 84, 50, 14);
  t.Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186, 84, 50, 14);
  t.Item("Button", "Yazıcı", 0xFFFF, BS_GROUPBOX | WS_VISIBLE, 4, 4, 232, 30);
  t.Item("Button", "Kağıt", 0xFFFF, BS_GROUPBOX | WS_VISIBLE, 4, 38, 140, 40);
  t.Item("Button", "Yön", 0xFFFF, BS_GROUPBOX | WS_VISIBLE, 150, 38, 86, 40);
  return t.Get();
}

// Lays out the print dialog under the same ordering rules. The labels and frames share the id
// 0xFFFF, as no code addresses them.
LPCDLGTEMPLATE PrintTemplate(orv::platform::DialogTemplateWriter& t) {
  // Group boxes last: behind the controls they frame, so clicks reach those.
  t.Item("Static", "&Ad:", 0xFFFF, SS_LEFT | WS_VISIBLE, 10, 18, 30, 8);
  t.Item("ComboBox", "", kPrinterCombo, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 42, 16, 188, 100);
  t.Item("Button", "&Tümü", kAll, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 10, 50, 60, 10);
  t.Item("Button", "&Seçim", kSelection, BS_AUTORADIOBUTTON | WS_VISIBLE, 10, 62, 60, 10);
  t.Item("Button", "Sa&yfalar", kPages, BS_AUTORADIOBUTTON | WS_VISIBLE, 10, 74, 44, 10);
  // WS_GROUP here ends the radio group of the three range buttons. The page button is narrower
  // than its neighbours, 10 + 44 = 54, to leave room for this field at 56.
  t.Item("Edit", "", kFrom, ES_NUMBER | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 56, 73, 24, 12, WS_EX_CLIENTEDGE);
  t.Item("Static", "-", 0xFFFF, SS_CENTER | WS_VISIBLE, 82, 75, 8, 8);
  t.Item("Edit", "", kTo, ES_NUMBER | WS_TABSTOP | WS_VISIBLE, 92, 73, 24, 12, WS_EX_CLIENTEDGE);
  t.Item("Static", "Kopya sa&yısı:", 0xFFFF, SS_LEFT | WS_VISIBLE, 156, 54, 48, 8);
  t.Item("Edit", "", kCopies, ES_NUMBER | WS_TABSTOP | WS_VISIBLE, 206, 52, 24, 12, WS_EX_CLIENTEDGE);
  t.Item("Button", "&Dosyaya yazdır", kToFile, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 4, 96, 100, 10);
  t.Item("Button", "Tamam", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 132, 96, 50, 14);
  t.Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186, 96, 50, 14);
  t.Item("Button", "Yazıcı", 0xFFFF, BS_GROUPBOX | WS_VISIBLE, 4, 4, 232, 30);
  t.Item("Button", "Yazdırma aralığı", 0xFFFF, BS_GROUPBOX | WS_VISIBLE, 4, 38, 140, 52);
  t.Item("Button", "Kopya", 0xFFFF, BS_GROUPBOX | WS_VISIBLE, 150, 38, 86, 52);
  return t.Get();
}

// DEVNAMES: the header, then the driver, device and port names, each NUL-ended; offsets count characters.
HGLOBAL MakeDevNames(const PrinterDescription& p, bool isDefault) {
  const size_t header = sizeof(DEVNAMES);
  // The 3 is one NUL for each name. With an 8-byte header and names of 8, 7 and 5 characters, the
  // block takes 31 bytes; the offsets are 8, 17 and 25, and the last name with its NUL ends
  // exactly at 31.
  const size_t size = header + p.driver.size() + p.name.size() + p.port.size() + 3;
  // GHND makes the block movable and zeroed, so its bytes can be reached only between GlobalLock
  // and GlobalUnlock.
  HGLOBAL block = GlobalAlloc(GHND, size);
  auto* bytes = static_cast<char*>(GlobalLock(block));
  if (!bytes) return block;
  DEVNAMES names{};
  names.wDriverOffset = static_cast<WORD>(header);
  names.wDeviceOffset = static_cast<WORD>(header + p.driver.size() + 1);
  names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + p.name.size() + 1);
  names.wDefault = isDefault ? DN_DEFAULTPRN : 0;
  std::memcpy(bytes, &names, header);
  std::memcpy(bytes + names.wDriverOffset, p.driver.c_str(), p.driver.size() + 1);
  std::memcpy(bytes + names.wDeviceOffset, p.name.c_str(), p.name.size() + 1);
  std::memcpy(bytes + names.wOutputOffset, p.port.c_str(), p.port.size() + 1);
  GlobalUnlock(block);
  return block;
}

// Replaces the caller's records with new blocks built from the state. The old handles are freed,
// so copies of them held elsewhere are dead afterwards; PrintDlgA has already read what it needed
// from them. The caller owns the new blocks, and the device context too if one was requested.
void Store(PrintState& s) {
  PRINTDLGA& pd = *s.pd;
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODEA));
  if (void* mode = GlobalLock(pd.hDevMode)) {
    std::memcpy(mode, &s.mode, sizeof(DEVMODEA));
    GlobalUnlock(pd.hDevMode);
  }
  const PrinterDescription& p = s.printers[s.printer];
  // Position 0 in the printer list is what marks a printer as the default in the record.
  pd.hDevNames = MakeDevNames(p, s.printer == 0);
  if (pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
    pd.hDC = CreateDCA(p.driver.c_str(), p.name.c_str(), p.port.c_str(), &s.mode);
  }
}

}  // namespace

// Validates the request, loads the caller's records into a PrintState, runs the dialog and stores
// the result. The error code is reset first, so after FALSE a code of 0 means the user cancelled
// and another value names the failure.
BOOL PrintDlgA(LPPRINTDLGA pd) {
  orv::platform::SetCommonDialogError(0);
  if (!pd || pd->lStructSize < sizeof(PRINTDLGA)) {
    orv::platform::SetCommonDialogError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  PrintState s;
  s.pd = pd;
  s.printers = orv::platform::ListPrinters();
  s.setup = (pd->Flags & PD_PRINTSETUP) != 0;
  // Checked before anything else uses the list, because the code below relies on entry 0 being
  // there.
  if (s.printers.empty()) {
    orv::platform::SetCommonDialogError(PDERR_NODEFAULTPRN);
    return FALSE;
  }
  if (pd->Flags & PD_RETURNDEFAULT) {
    // Only the default printer's records are asked for; records already there would be lost.
    if (pd->hDevMode || pd->hDevNames) {
      orv::platform::SetCommonDialogError(CDERR_INITIALIZATION);
      return FALSE;
    }
    s.mode = orv::platform::DefaultDevMode(s.printers[0]);
    Store(s);
    return TRUE;
  }
  // The printer and settings the records name, if any.
  if (pd->hDevNames) {
    if (const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd->hDevNames))) {
      // Copied into a string so that the name does not depend on the lock. A name matching no
      // printer leaves the index at 0, the default printer.
      const std::string device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
      for (size_t i = 0; i < s.printers.size(); ++i)
        if (s.printers[i].name == device) s.printer = i;
      GlobalUnlock(pd->hDevNames);
    }
  }
  // The chosen printer's defaults come first and the caller's mode then replaces them whole. A
  // block smaller than DEVMODEA is ignored, since copying from it would read past its end.
  s.mode = orv::platform::DefaultDevMode(s.printers[s.printer]);
  if (pd->hDevMode && GlobalSize(pd->hDevMode) >= sizeof(DEVMODEA)) {
    if (const void* mode = GlobalLock(pd->hDevMode)) {
      std::memcpy(&s.mode, mode, sizeof(DEVMODEA));
      GlobalUnlock(pd->hDevMode);
    }
  }
  // The heights leave 4 units under the buttons: 84 + 14 + 4 = 102 for set-up and 96 + 14 + 4 =
  // 114 for printing. The width is the 232-unit frame with 4 units on either side.
  orv::platform::DialogTemplateWriter t(DS_MODALFRAME | DS_3DLOOK | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                        0, 0, 240, s.setup ? 102 : 114, s.setup ? "Yazıcı Ayarları" : "Yazdır");
  const LPCDLGTEMPLATE dialogTemplate = s.setup ? SetupTemplate(t) : PrintTemplate(t);
  // The call is modal and returns only after the dialog has ended, so passing the address of the
  // local state is valid.
  const INT_PTR result =
      DialogBoxIndirectParamA(nullptr, dialogTemplate, pd->hwndOwner, PrintProc, reinterpret_cast<LPARAM>(&s));
  if (result == -1) orv::platform::SetCommonDialogError(CDERR_INITIALIZATION);
  // On Cancel or failure the caller's hDevMode and hDevNames are neither freed nor replaced,
  // because Store has not run.
  if (result != IDOK) return FALSE;
  Store(s);
  return TRUE;
}
