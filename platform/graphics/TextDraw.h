// DrawText: text formatted in a rectangle (lines, word breaks, alignment, ellipsis, '&' prefixes, tabs).
#pragma once

#include "platform/graphics/GdiTypes.h"

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// Draws the text (count -1: up to its NUL) in the rectangle with the DC's font, colours and background mode, and
// returns the height of the text (with DT_VCENTER or DT_BOTTOM, the distance from the rectangle's top to the text's
// bottom); DT_CALCRECT measures into the rectangle instead of drawing. The path and word ellipses are drawn as the
// end ellipsis, and DT_MODIFYSTRING leaves the text as it is; DT_TABSTOP and DT_EDITCONTROL are ignored.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
inline int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  return DrawTextA(dc, text, count, rect, format);
}
