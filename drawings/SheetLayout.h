// The sheet layout of detail drawings: a list of generated blocks laid out on numbered sheet windows, every block
// moved into exactly one sheet.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CDrawingWnd;
class CLinkedList;

// Lays the blocks (a list of CBlock that never owns them) out on new free drawing windows titled
// "<prefix>-<title>-<n>. Pafta", or "<n>. Pafta" without a prefix (prefix may be null). Each block is taken out of
// the object set of the window that held it and belongs to its sheet afterwards, so the scratch window that held the
// blocks may be deleted after the call. Rows are formed by the combination search, or in the order of the numbers in
// the block names when the detail-drawing settings ask to arrange by name. Without an open project the blocks stay
// where they are.
void LayoutBlocksOnSheets(const CLinkedList& blocks, UINT titleId, LPCSTR prefix);
// The by-name layout, whatever the settings say.
void LayoutBlocksByName(const CLinkedList& blocks, UINT titleId, LPCSTR prefix);
// Opens sheet `number` (1-based) of that title through the main frame (asking whether to replace same-titled
// drawings of the project) and draws its border, a width x height rectangle from the origin; null without a main
// frame or an open project.
CDrawingWnd* NewSheetWindow(int32_t number, LPCSTR title, double width, double height, LPCSTR prefix);
