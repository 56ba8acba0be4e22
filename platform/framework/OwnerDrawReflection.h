// The owner-draw messages a parent hands back to the list or combo box they are about, answered by its virtuals.
#pragma once

#include "platform/win32.h"

// Calls the control's DrawItem, MeasureItem, CompareItem or DeleteItem for a reflected owner-draw message and sets
// the result; false for any other message, which the caller passes on.
template <class Control>
bool ReflectOwnerDrawMessage(Control& control, UINT message, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      break;
    case WM_MEASUREITEM:
      control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      break;
    case WM_COMPAREITEM:
      result = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      break;
    case WM_DELETEITEM:
      control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      break;
    default:
      return false;
  }
  if (pResult) *pResult = result;
  return true;
}
