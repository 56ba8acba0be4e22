// The two runs every storey generator of detail drawings has: its menu entry, which draws the active storey and
// lays the blocks out on the storey's numbered sheets, and its quantity take-off, which measures every storey into
// a new list.
#pragma once

#include "drafting/Block.h"
#include "drawings/SheetLayout.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "shell/DrawingWnd.h"

// The generator is made after the storey is regenerated, with `options` before the results list its constructor
// takes last. Given `drawn`, the run also lists there each bar group as the sheets draw it (the caller owns it).
template <class Generator, class... Options>
void DrawStoreyDetailSheets(CDrawingWnd* window, UINT titleId, CLinkedList* drawn, Options... options) {
  if (!window) return;
  CWaitCursor wait;
  window->RegenerateAll();
  Generator generator(options...);
  generator.m_results = drawn;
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

// A measure-only run over every storey of the open project that has a plan, top first: `drawStorey` draws one
// (optionally regenerated first) into `blocks`, and the blocks then leave the hidden `target` window's object set
// with everything in them and are deleted, so that nothing is freed twice.
template <class DrawStorey>
void MeasureEveryStorey(CLinkedList& blocks, CDrawingWndModel* target, bool regenerate, DrawStorey drawStorey) {
  const CProject* project = GetOpenProject();
  if (!project || !target) return;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CDrawingWnd* window = project->GetStory(i)->GetWindow();
    if (!window) continue;
    if (regenerate) window->RegenerateAll();
    drawStorey(window);
    while (auto* block = static_cast<CBlock*>(blocks.RemoveHead())) {
      target->GetObjectTable()->Remove(block->GetHandle());
      delete block;
    }
  }
}
