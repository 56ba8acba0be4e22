// CDialogBar: a control bar made from a dialog template: the template's controls along an edge of the frame, their
// commands going to the frame and their states following the frame's update handlers.
#pragma once

#include "platform/framework/ControlBar.h"

class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)

 public:
  CDialogBar();
  ~CDialogBar() override;

  // The template becomes a child of the frame (whatever window kind it names) with the identifier nID; nStyle
  // holds the CBRS_ alignment and borders, and WS_VISIBLE to show it at once.
  virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
  BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
  }

  // The template's size; across the whole side when stretched.
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  CSize m_sizeDefault;
};
