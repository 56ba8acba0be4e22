// The two runs every storey generator of detail drawings has: its menu entry, which draws the active storey and
// lays the blocks out on the storey's numbered sheets, and its quantity take-off, which measures every storey into
// a new list.
#pragma once

#include "drawings/SheetLayout.h"
#include "foundation/LinkedList.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "shell/DrawingWnd.h"

// The generator is made after the storey is regenerated, with `options` before the results list its constructor
// takes last.
template <class Generator, class... Options>
void DrawStoreyDetailSheets(CDrawingWnd* window, UINT titleId, Options... options) {
  if (!window) return;
  CWaitCursor wait;
  window->RegenerateAll();
  Generator generator(options...);
  generator.DrawStorey(window);
  const CStory* story = window->GetOwnerStory();
  LayoutBlocksOnSheets(generator.Blocks(), titleId, story ? story->m_name : nullptr);
}

// The caller owns the list; null when it cannot be made.
template <class Generator, class... Options>
CLinkedList* MeasureStoreyDetailRebars(Options... options) {
  CLinkedList* results = CLinkedList::Create();
  if (!results) return nullptr;
  Generator generator(options..., results);
  generator.MeasureAllStoreys();
  return results;
}
