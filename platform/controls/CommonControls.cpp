// The notification sending every common control uses.
#include "platform/controls/CommonControls.h"

#include "platform/windowing/Message.h"
#include "platform/windowing/Window.h"

namespace orv::platform {

// Completes the header of a caller's notification record and sends it synchronously, so the parent
// can read and change the record before the call returns; a null header yields 0.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header) {
  HWND parent = GetParent(control);
  if (!parent || !header) return 0;
  header->hwndFrom = control;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header->code = code;
  return SendMessageA(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

}  // namespace orv::platform
