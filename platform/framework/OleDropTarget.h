// COleDropTarget: a window's side of drag and drop: it registers the window and answers drags over it.
#pragma once

#include "platform/framework/CmdTarget.h"
#include "platform/framework/Geometry.h"
#include "platform/windowing/DragDrop.h"

class COleDataObject;
class CWnd;

// A derived class answers the drag: OnDragEnter and OnDragOver give the effect a drop would have now (from the
// effects the source allows, e.g. DROPEFFECT_COPY while Ctrl (MK_CONTROL) is held, else DROPEFFECT_MOVE, or
// DROPEFFECT_NONE for data it cannot take); OnDrop takes the data. Points are in the window's client co-ordinates.
// The defaults accept nothing. There is no scrolling of the window under a drag.
class COleDropTarget : public CCmdTarget, private orv::platform::DropTarget {
  DECLARE_DYNAMIC(COleDropTarget)
 public:
  COleDropTarget() = default;
  ~COleDropTarget() override;  // revokes
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;

  // FALSE when the window has no handle, already takes drops, or this target is registered elsewhere.
  BOOL Register(CWnd* pWnd);
  virtual void Revoke();

  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  // dropEffect is what the last OnDragOver answered; TRUE when the data was taken.
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  // Asked before OnDrop with that effect (dropDefault) and the allowed ones (dropList); the effect performed, or
  // (DROPEFFECT)-1 to leave the drop to OnDrop.
  virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                              CPoint point);

  HWND m_hWnd = NULL;  // the registered window

 private:
  DROPEFFECT DragEnter(const orv::platform::DragData& data, DWORD keyState, POINT screen, DROPEFFECT allowed) override;
  DROPEFFECT DragOver(const orv::platform::DragData& data, DWORD keyState, POINT screen, DROPEFFECT allowed) override;
  void DragLeave() override;
  DROPEFFECT Drop(const orv::platform::DragData& data, DWORD keyState, POINT screen, DROPEFFECT proposed,
                  DROPEFFECT allowed) override;
  CPoint ClientPoint(POINT screen) const;
};
