// The sketch mode of a drawing window: a layer of its own to sketch on while every other layer is grey and locked,
// with the layers and the view given back afterwards; and the commands that stay available meanwhile.
#include "structure/SketchMode.h"

#include <algorithm>
#include <iterator>

#include "model/LayerTable.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

constexpr UINT kSketchToolbar = 15126;  // "Eskiz"
// Extents from 1.7e200 down to -1.7e200 are those of an empty drawing; these bounds keep them out.
constexpr double kEmptyExtent = 1.6999998299999998e200;
constexpr double kTolerance = 1e-7;
constexpr double kZoomMargin = 0.025;  // of the drawing's width, on every side

// Sorted: the status bar panes, the drawing aids, selection, the coordinate box, the drafting and hatching
// commands, the views, the editing commands, help and the sketch mode itself, cancel and repeat.
constexpr UINT kSketchCommands[] = {
    4600,  4601,  11170, 11210, 11220, 11340, 11520, 11530, 12101, 12102, 12103, 12104, 12560, 12780,
    12810, 12930, 12940, 12950, 12960, 12970, 12980, 13020, 13030, 13040, 13050, 13080, 13100, 13180,
    13190, 13200, 13210, 13220, 13260, 13370, 13400, 13420, 13430, 13440, 13470, 13670, 13710, 13720,
    13990, 14000, 14010, 14020, 14270, 14280, 14330, 14340, 14360, 40020, 40030,
};

}  // namespace

bool IsSketchCommand(UINT command) {
  return std::binary_search(std::begin(kSketchCommands), std::end(kSketchCommands), command);
}

void CSketchMode::ShowToolbar(bool show) const {
  CMainFrame* frame = GetProgramMainFrame();
  if (!frame || !frame->m_hWnd) return;
  if (CControlBar* bar = frame->GetControlBar(kSketchToolbar)) frame->ShowControlBar(bar, show ? TRUE : FALSE, FALSE);
}

void CSketchMode::Enter(bool zoom) {
  if (!m_window || !m_window->GetLayerTable()) return;
  CLayerTable* layers = m_window->GetLayerTable()->Clone();
  m_savedLocks.clear();
  for (int32_t i = 0; i < layers->GetCount(); ++i) {
    CLayer* layer = layers->GetLayer(i);
    m_savedLocks.push_back(layer->m_locked);
    layer->m_locked = 1;
    layer->m_grey = 1;
  }
  if (CLayer* sketch = layers->FindById(layers->GetSketchLayerId(), false)) {
    sketch->m_locked = 0;
    sketch->m_on = 1;
    sketch->m_grey = 0;
  }
  m_savedZoomDepth = m_window->GetZoomHistoryCount();
  if (zoom) {
    const Box2D& e = m_window->GetDrawingExtents();
    const double width = e.maxX - e.minX;
    const double height = e.maxY - e.minY;
    if (e.minX < kEmptyExtent && e.minY < kEmptyExtent && e.maxX > -kEmptyExtent && e.maxY > -kEmptyExtent &&
        width > kTolerance && height > kTolerance) {
      // The margin follows the width on both axes.
      const double margin = width * kZoomMargin;
      m_window->ZoomWindow({e.minX - margin, e.minY - margin, e.maxX + margin, e.maxY + margin});
    }
  }
  ShowToolbar(true);
  m_window->ReplaceLayerTable(layers);
}

void CSketchMode::Leave(bool restoreView) {
  if (!m_window || !m_window->GetLayerTable()) return;
  CLayerTable* current = m_window->GetLayerTable();
  if (CLayer* sketch = current->FindById(current->GetSketchLayerId(), false)) {
    sketch->m_locked = 1;
    sketch->m_on = 0;
  }
  CLayerTable* layers = current->Clone();
  for (int32_t i = 0; i < layers->GetCount(); ++i) {
    CLayer* layer = layers->GetLayer(i);
    // A layer made during the mode keeps its lock.
    if (static_cast<size_t>(i) < m_savedLocks.size() && !m_savedLocks[static_cast<size_t>(i)]) layer->m_locked = 0;
    layer->m_grey = 0;
  }
  ShowToolbar(false);
  if (restoreView) {
    // The history never empties, so a depth below one is never waited for.
    while (m_window->GetZoomHistoryCount() > std::max(m_savedZoomDepth, 1)) {
      const int32_t before = m_window->GetZoomHistoryCount();
      m_window->ZoomPrevious();
      if (m_window->GetZoomHistoryCount() >= before) break;
    }
  }
  m_window->ReplaceLayerTable(layers);
}
