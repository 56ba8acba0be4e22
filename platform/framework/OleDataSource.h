// COleDataSource: data offered by clipboard format, as global-memory blocks, and the start of a drag with it.
#pragma once

#include <utility>
#include <vector>

#include "platform/framework/CmdTarget.h"
#include "platform/windowing/DragDrop.h"

class COleDropSource;

// Only cached global-memory data (no delayed rendering, no clipboard hand-over): what the program drags.
class COleDataSource : public CCmdTarget, private orv::platform::DragData {
  DECLARE_DYNAMIC(COleDataSource)
 public:
  COleDataSource() = default;
  ~COleDataSource() override;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;

  // The source takes the block over and frees it; data cached before for the same format is freed and replaced.
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
  // Frees all cached data.
  void Empty();

  // Drags the data until it is dropped or cancelled and returns the drop's effect (DROPEFFECT_NONE when cancelled,
  // dropped on nothing, or when the drag never began). The drag begins once the pointer leaves lpRectStartDrag
  // (screen co-ordinates; a few pixels around the pointer when NULL); pDropSource decides when it ends (a default
  // one when NULL).
  DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT lpRectStartDrag = NULL, COleDropSource* pDropSource = NULL);

  // The data as the receiving side reads it, for handing it to a data object without a drag.
  const orv::platform::DragData* GetDragData() const { return this; }

 private:
  bool HasFormat(CLIPFORMAT format) const override;
  HGLOBAL CopyFormat(CLIPFORMAT format) const override;

  std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_cache;  // in the order the formats were first cached
};
