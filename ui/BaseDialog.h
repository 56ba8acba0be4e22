// The base of the program's dialogs, and the call through which every modal dialog and sheet runs.
#pragma once

#include "platform/framework.h"

// A dialog that opens centred on the screen, 10 pixels above its middle, whatever its parent; its scroll-bar
// controls step by themselves (OnVScrollStep). A derived dialog with its own WM_VSCROLL handler calls
// OnVScrollStep itself.
class CBaseDialog : public CDialog {
  DECLARE_DYNAMIC(CBaseDialog)

 public:
  CBaseDialog(CWnd* parent, UINT templateId);
  ~CBaseDialog() override;

  BOOL OnInitDialog() override;
  // Creates the dialog modeless from its template, under its parent.
  BOOL CreateModeless();

 protected:
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

  CWnd* m_parent;  // not owned
  UINT m_templateId;
};

// Gives the keyboard focus back to the MDI child the main frame activated last, when there is one.
void RefocusLastActiveChild();

// Runs the dialog or sheet modally, then gives the keyboard focus back to the last activated MDI child; returns
// what DoModal returned.
template <class Modal>
INT_PTR DoModalRefocus(Modal& modal) {
  const INT_PTR result = modal.DoModal();
  RefocusLastActiveChild();
  return result;
}
