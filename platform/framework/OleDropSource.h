// COleDropSource: the dragging side's say in a drag: when it begins, when it ends and what the cursor shows.
#pragma once

#include "platform/framework/CmdTarget.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Geometry.h"
#include "platform/windowing/DragDrop.h"

class CWnd;

// The two answering operations are the drag loop's own questions, so an override answers the loop directly.
class COleDropSource : public CCmdTarget, private orv::platform::DragSource {
  DECLARE_DYNAMIC(COleDropSource)
 public:
  COleDropSource();

  // Escape or the other mouse button cancels, releasing the button that started the drag drops.
  SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
  // DRAGDROP_S_USEDEFAULTCURSORS: the drag shows the effect's cursor; S_OK when the override set its own.
  SCODE GiveFeedback(DROPEFFECT dropEffect) override;
  // Holds the mouse for pWnd until the pointer leaves m_rectStartDrag (TRUE) or the button comes up or Escape is
  // pressed first (FALSE, and the mouse is let go). Sets m_bDragStarted to the answer.
  virtual BOOL OnBeginDrag(CWnd* pWnd);

  BOOL m_bDragStarted;
  DWORD m_dwButtonCancel;  // MK_* button that cancels
  DWORD m_dwButtonDrop;    // MK_* button whose release drops
  CRect m_rectStartDrag;   // screen co-ordinates

 private:
  friend class COleDataSource;
  orv::platform::DragSource& AsDragSource() { return *this; }
};
