// CCmdUI: one command's menu item, button or other control, asked by update handlers to show its state.
#pragma once

#include "platform/framework/MessageMap.h"

class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;  // the item's position in m_pMenu
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;  // the pop-up the item opens, when it opens one
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;  // a control standing for the command, when not a menu item
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;  // the menu's item count, to follow handlers that insert or remove items

  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  // A control bar's own items override these for their buttons.
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 unchecked, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);

  // An update handler calls it to let the targets after it on the route answer too.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks the target's route for the state; when nothing answers and bDisableIfNoHndler is set, the item is
  // enabled exactly when some target handles the command itself.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Brings each item of a pop-up menu up to date through the target's route, as a frame does before the menu opens:
// separators are skipped, an item that opens a pop-up is asked for as its first item (and only an update handler
// can change it), system commands are never disabled for want of a handler.
void AfxUpdateMenuCmdUI(CMenu* pPopupMenu, CCmdTarget* pTarget, BOOL bAutoMenuEnable);

// An update entry's thunk: the handler answers unless it asks to continue routing.
template <class T>
LRESULT orv::msgmap::KUpdate::Invoke(T* t, Pmf<T> f, const AFX_MSGCALL& c) {
  auto* ui = static_cast<CCmdUI*>(c.pExtra);
  ui->m_bContinueRouting = FALSE;
  (t->*f)(ui);
  const BOOL handled = !ui->m_bContinueRouting;
  ui->m_bContinueRouting = FALSE;
  return handled;
}
