/*
 * Spreads a list of drawing blocks over bordered sheet windows. The blocks are measured, their
 * indexes are grouped into rows, by a search for a fit or in name order, and each block is then
 * taken out of its old window and placed on its sheet, with new sheets opened as the rows reach
 * them. Blocks, sizes and places share one index, the position in the collected vector, so none of
 * them may be reordered alone. Measuring has to come first, because the rows and places are worked
 * out from the sizes.
 */
#include "drawings/SheetLayout.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "drafting/Block.h"
#include "drawings/SheetRows.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "resources/drawings.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/MemberNames.h"
#include "ui/ProgressDlg.h"

namespace {

// Falls back to default settings while there are none. The defaults are static because a reference
// to them is returned.
const CDetailDrawingSettings& DetailSettings() {
  static const CDetailDrawingSettings defaults;
  return g_designSettings ? g_designSettings->m_detailDrawing : defaults;
}

int32_t AxisBorderColor() {
  static const CDraftingSettings defaults;
  return (g_objectSettings ? g_objectSettings->m_drafting : defaults).m_axisBorderColor;
}

// Empty list entries are dropped here, so an index into the result may differ from the position in
// the list. The items are cast unchecked: the list must hold blocks only.
std::vector<CBlock*> BlocksOf(const CLinkedList& list) {
  std::vector<CBlock*> blocks;
  for (const CListNode* node = list.GetHeadNode(); node; node = node->next)
    if (node->item) blocks.push_back(static_cast<CBlock*>(node->item));
  return blocks;
}

// Takes the object out of its window's object set when it is there, so that the window, once deleted, does not free
// it as well.
void TakeOutOfWindow(CDrawObject* object) {
  CDrawingWndModel* window = object->GetWindow();
  CObjectSet* table = window ? window->GetObjectTable() : nullptr;
  // Compares the object found and not just the handle, so another object under the same handle
  // stays in the set.
  if (table && table->Find(object->GetHandle()) == object) table->Remove(object->GetHandle());
}

// A fresh handle, keeping the block findable in the set that holds it.
void RenewHandle(CBlock* block) {
  CDrawingWndModel* window = block->GetWindow();
  CObjectSet* table = window ? window->GetObjectTable() : nullptr;
  const bool held = table && table->Find(block->GetHandle()) == block;
  // Removed under the old handle and added under the new one; changing the handle while the block
  // is in the set would leave it filed under the old one.
  if (held) table->Remove(block->GetHandle());
  block->AssignHandle();
  if (held) table->Add(block);
}

// Sizes from the extents; an empty block (inverted extents) is taken as a point.
std::vector<BlockSize> MeasureBlocks(const std::vector<CBlock*>& blocks) {
  std::vector<BlockSize> sizes;
  sizes.reserve(blocks.size());
  for (CBlock* block : blocks) {
    RenewHandle(block);
    block->RecomputeExtent();
    const Box2D& e = block->m_extents;
    double width = e.maxX - e.minX;
    double height = e.maxY - e.minY;
    // The finite test is needed beside the sign test, since a NaN is not less than 0 and would get
    // through.
    if (!std::isfinite(width) || width < 0) width = 0;
    if (!std::isfinite(height) || height < 0) height = 0;
    sizes.push_back({width, height});
  }
  return sizes;
}

// Shows the sheet with 2 units to spare on every side: a width of 80 is viewed from -2 to 82.
void SetSheetView(CDrawingWnd* sheet, const SheetMetrics& m) {
  if (sheet) sheet->SetViewWindow(-2, -2, m.width + 2, m.height + 2);
}

void PlaceBlock(CBlock* block, CDrawingWnd* sheet, double x, double y) {
  // Must come before SetWindow and AssignHandle, because the old set is found through the block's
  // old window and old handle.
  TakeOutOfWindow(block);
  block->SetWindow(sheet);
  block->AssignHandle();
  sheet->GetObjectTable()->Add(block);
  block->ShiftContentsTo(0, 0);
  block->MoveTo(x, y);
  block->RebuildGeometry();
  block->UpdateFromLinks();
  block->FinishGeometry();
  block->RecomputeExtent();
}

// Opens the sheets one after the other as the rows reach them and moves every block into its sheet.
void PlaceOnSheets(CDrawingWnd* sheet, const std::vector<CBlock*>& blocks, const std::vector<SheetRow>& rows,
                   const std::vector<BlockSize>& sizes, const SheetMetrics& m, bool spreadAlways, LPCSTR title,
                   LPCSTR prefix, CProgressDlg* progress) {
  // Places are indexed by block, not by row, so they are looked up with the numbers the rows
  // contain.
  const std::vector<BlockPlace> places = PlaceRows(rows, sizes, m, spreadAlways);
  int32_t number = 1;
  for (const SheetRow& row : rows) {
    if (row.empty()) continue;
    // The first block's sheet stands for the whole row. Sheet numbers must not fall from row to
    // row, as an earlier sheet is never gone back to.
    const int32_t wanted = places[static_cast<size_t>(row.front())].sheet;
    // Opens the numbers in between too: from sheet 1 to a row on sheet 3 both 2 and 3 are created.
    while (number < wanted) {
      SetSheetView(sheet, m);
      CDrawingWnd* next = NewSheetWindow(++number, title, m.width, m.height, prefix);
      // When no further sheet can be opened the blocks not yet placed stay in their old windows;
      // the last sheet has had its view set already.
      if (!next) return;
      sheet = next;
    }
    for (int32_t i : row) {
      const BlockPlace& place = places[static_cast<size_t>(i)];
      PlaceBlock(blocks[static_cast<size_t>(i)], sheet, place.x, place.y);
      if (progress) progress->Step(1);
    }
  }
  SetSheetView(sheet, m);
}

}  // namespace

// Opens a window and draws the sheet's edge as four lines from (0, 0) to (width, height). Returns
// null, with nothing drawn, when there is no main frame or no window.
CDrawingWnd* NewSheetWindow(int32_t number, LPCSTR title, double width, double height, LPCSTR prefix) {
  CMainFrame* frame = GetProgramMainFrame();
  if (!frame) return nullptr;
  char caption[DRAWING_TITLE_SIZE] = {};
  // The title goes into the caption only together with a prefix; without one the caption is made
  // from the number alone.
  if (prefix)
    FormatResString(caption, sizeof caption, IDS_SHEET_TITLE_WITH_PREFIX, prefix, title ? title : "", number);
  else
    FormatResString(caption, sizeof caption, IDS_SHEET_TITLE, number);
  CDrawingWnd* sheet = frame->NewDrawingWindow(caption, true, true);
  if (!sheet) return nullptr;
  const int32_t color = AxisBorderColor();
  CreateLineObject(sheet, color, "CONTINUOUS", {0, 0}, {0, height});
  CreateLineObject(sheet, color, "CONTINUOUS", {0, 0}, {width, 0});
  CreateLineObject(sheet, color, "CONTINUOUS", {width, height}, {width, 0});
  CreateLineObject(sheet, color, "CONTINUOUS", {width, height}, {0, height});
  return sheet;
}

void LayoutBlocksOnSheets(const CLinkedList& list, UINT titleId, LPCSTR prefix) {
  const CDetailDrawingSettings& settings = DetailSettings();
  // The name order takes over before anything is measured, since that function does the whole work
  // itself.
  if (settings.m_sortByName) {
    LayoutBlocksByName(list, titleId, prefix);
    return;
  }
  const SheetMetrics metrics = SheetMetricsFrom(settings, true);
  const std::vector<CBlock*> blocks = BlocksOf(list);
  const std::vector<BlockSize> sizes = MeasureBlocks(blocks);
  char title[256] = {};
  LoadStringTo(titleId, title);
  CDrawingWnd* sheet = NewSheetWindow(1, title, metrics.width, metrics.height, prefix);
  // Without a first sheet the blocks stay in their windows, though measuring has already given
  // them new handles.
  if (!sheet) return;
  CProgressHolder progress(1);
  progress->SetTextRes(IDS_PLACING_BLOCKS_ON_SHEETS, 0);
  // Two steps a block: the row search moves the bar through its callback, and PlaceOnSheets adds
  // one for each block placed.
  progress->SetRange(static_cast<int32_t>(2 * blocks.size()));
  const std::vector<SheetRow> rows = FormRowsBySearch(sizes, metrics, [&progress] { progress->Step(1); });
  PlaceOnSheets(sheet, blocks, rows, sizes, metrics, false, title, prefix, progress.Dialog());
}

void LayoutBlocksByName(const CLinkedList& list, UINT titleId, LPCSTR prefix) {
  const SheetMetrics metrics = SheetMetricsFrom(DetailSettings(), false);
  const std::vector<CBlock*> blocks = BlocksOf(list);
  const std::vector<BlockSize> sizes = MeasureBlocks(blocks);
  char title[256] = {};
  LoadStringTo(titleId, title);
  CDrawingWnd* sheet = NewSheetWindow(1, title, metrics.width, metrics.height, prefix);
  if (!sheet) return;
  std::vector<int32_t> keys;
  keys.reserve(blocks.size());
  // Keys are filled in the order of the blocks, so the order made from them can be used as block
  // indexes.
  for (CBlock* block : blocks) keys.push_back(GetNameNumber(block->m_entityId));
  const std::vector<SheetRow> rows = FormRowsInOrder(sizes, OrderByKeys(keys), metrics);
  // Unlike the search layout this one passes true for spreadAlways and shows no progress.
  PlaceOnSheets(sheet, blocks, rows, sizes, metrics, true, title, prefix, nullptr);
}
