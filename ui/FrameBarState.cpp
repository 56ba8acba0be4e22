// Storing and restoring a command-bar frame's bars: each bar's buttons, the user's own toolbars and the docking.
#include "ui/FrameBarState.h"

#include "ui/FrameBarManager.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvToolBar.h"

namespace {

// Restores and stores the bars of a frame in matching steps. Loading sets the custom toolbar
// range, reads the given bars, creates the custom ones and applies the docking last, when the bars
// it names can exist. Saving hides the command bars first, then writes the docking, the given bars
// and the custom toolbars. Both directions use the key from GetCustomToolbarsKey.
constexpr LPCTSTR kDockSection = "ToolBars";
// Both ends count: 59441 - 59432 + 1 gives room for ten custom toolbars.
constexpr int kFirstCustomId = 59432;
constexpr int kLastCustomId = 59441;

}  // namespace

CString GetCustomToolbarsKey() {
  CWinApp* app = AfxGetApp();
  CString key;
  // A missing application or name becomes an empty part, since "%s" must not receive null.
  key.Format("Software\\%s\\%s\\Custom Toolbars", app && app->m_pszRegistryKey ? app->m_pszRegistryKey : "",
             app && app->m_pszProfileName ? app->m_pszProfileName : "");
  return key;
}

void LoadBarState(COrvMDIFrameWnd* frame, COrvToolBar* const* bars, int count) {
  if (!frame) return;
  const CString key = GetCustomToolbarsKey();
  frame->m_barManager.SetCustomToolbarsInfo(key, kFirstCustomId, kLastCustomId);
  for (int i = 0; i < count; ++i)
    if (bars[i] && bars[i]->m_hWnd) bars[i]->LoadState(key, -1, -1);
  if (count > 0 && bars[0] && bars[0]->m_hWnd) bars[0]->LoadState(key, -1, -1);
  frame->m_barManager.CreateCustomToolbars();
  CDockState state;
  // An unusable state leaves the bars where their creation put them.
  if (state.LoadState(kDockSection) && frame->m_barManager.IsDockStateValid(state)) frame->SetDockState(state);
}

void SaveBarState(COrvMDIFrameWnd* frame, COrvToolBar* const* bars, int count, int firstHiddenId, int lastHiddenId) {
  if (!frame) return;
  // The program's key stays open across the whole save, so that the registry file is written once, when it closes.
  CWinApp* app = AfxGetApp();
  HKEY appKey = app ? app->GetAppRegistryKey() : nullptr;
  for (int i = 0; i < count; ++i) {
    if (!bars[i] || !bars[i]->m_hWnd) continue;
    const int id = bars[i]->GetDlgCtrlID();
    // Hiding without delay comes before GetDockState, so the recorded state already has these bars
    // hidden.
    if (id >= firstHiddenId && id <= lastHiddenId) frame->ShowControlBar(bars[i], FALSE, FALSE);
  }
  CDockState state;
  frame->GetDockState(state);
  state.SaveState(kDockSection);
  const CString key = GetCustomToolbarsKey();
  for (int i = 0; i < count; ++i)
    if (bars[i] && bars[i]->m_hWnd) bars[i]->SaveState(key, -1, -1);
  if (count > 0 && bars[0] && bars[0]->m_hWnd) bars[0]->SaveState(key, -1, -1);
  frame->m_barManager.SaveCustomToolbars();
  // GetAppRegistryKey hands over an open key, which the caller has to close.
  if (appKey) RegCloseKey(appKey);
}
