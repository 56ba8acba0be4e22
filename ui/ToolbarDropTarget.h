// The drop target of one toolbar: while customizing it hands dragged buttons to its bar.
#pragma once

#include "platform/framework.h"

class COrvToolBar;

class CToolbarDropTarget : public COleDropTarget {
 public:
  explicit CToolbarDropTarget(COrvToolBar* bar) : m_bar(bar) {}

  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  void OnDragLeave(CWnd* pWnd) override;
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

 private:
  // Only buttons, and only while the customization sheet is open.
  static BOOL Accepts(COleDataObject* data);

  COrvToolBar* m_bar;
};
