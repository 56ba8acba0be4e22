// The user's own toolbars of a command-bar frame: made under a name, deleted with their stored state.
#include "ui/CustomToolbars.h"

#include "foundation/TextUtils.h"
#include "resources/ui.h"
#include "ui/FrameBarManager.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvToolBar.h"

// Makes, deletes and shows or hides the custom toolbars that the frame's bar manager keeps. A new
// bar takes a free identifier, gets its window, floats, and is handed to the manager last, so a
// failed creation leaves nothing registered. Deletion runs the other way, starting with the
// manager. The menu commands address a bar by its position in the manager's list, not by its
// window identifier.
COrvToolBar* CreateCustomToolbar(COrvMDIFrameWnd* frame, LPCTSTR name) {
  if (!frame) return nullptr;
  CFrameBarManager& manager = frame->m_barManager;
  const int first = manager.GetFirstCustomId();
  const int last = manager.GetLastCustomId();
  if (first == -1 || last == -1 || last < first) return nullptr;
  // Both ends count: a range of 100 to 109 holds 10 toolbars.
  const int capacity = last - first + 1;
  const int count = manager.GetCustomToolbarCount();
  if (count >= capacity) {
    char format[SHORT_STRING_SIZE];
    LoadStringTo(IDS_TOO_MANY_TOOLBARS, format);
    CString text;
    text.Format(format, capacity);
    AfxMessageBox(text, MB_ICONINFORMATION);
    return nullptr;
  }
  // Only bars with a live window occupy an identifier. With 100 and 102 taken in a range starting
  // at 100, the search stops at 101.
  int id = first;
  for (; id <= last; ++id) {
    bool used = false;
    for (int i = 0; i < count && !used; ++i) {
      const COrvToolBar* bar = manager.GetCustomToolbar(i);
      used = bar && bar->m_hWnd && bar->GetDlgCtrlID() == id;
    }
    if (!used) break;
  }
  if (id > last) return nullptr;

  auto* bar = new COrvToolBar;
  if (!bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE,
                   static_cast<UINT>(id))) {
    delete bar;
    return nullptr;
  }
  bar->SetWindowText(name ? name : "");
  bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  bar->EnableDocking(CBRS_ALIGN_ANY);
  // The point is in screen coordinates, halfway across the primary monitor's full-screen client
  // area: a width of 1920 gives x = 960.
  frame->FloatControlBar(bar, CPoint(GetSystemMetrics(SM_CXFULLSCREEN) / 2, GetSystemMetrics(SM_CYFULLSCREEN) / 2),
                         CBRS_ALIGN_TOP);
  frame->RecalcLayout();
  manager.AddCustomToolbar(bar);
  return bar;
}

BOOL DeleteCustomToolbar(COrvMDIFrameWnd* frame, COrvToolBar* bar) {
  // Removal from the manager doubles as the membership test, so a foreign bar is refused before
  // anything of it is destroyed.
  if (!frame || !frame->m_barManager.RemoveCustomToolbar(bar)) return FALSE;
  // The bar erases its own stored state, so this must come before the delete.
  bar->RemoveStateFromRegistry(frame->m_barManager.GetRegistryPath(), -1, -1);
  bar->DestroyWindow();
  delete bar;
  frame->RecalcLayout();
  return TRUE;
}

namespace {

COrvToolBar* CustomToolbarOfCommand(COrvMDIFrameWnd* frame, UINT command) {
  if (!frame || command < ID_CUSTOM_TOOLBAR_FIRST || command > ID_CUSTOM_TOOLBAR_LAST) return nullptr;
  // Command 4503 asks for position 2; a bar without a window counts as no toolbar.
  COrvToolBar* bar = frame->m_barManager.GetCustomToolbar(static_cast<int>(command - ID_CUSTOM_TOOLBAR_FIRST));
  return bar && bar->m_hWnd ? bar : nullptr;
}

}  // namespace

BOOL ToggleCustomToolbar(COrvMDIFrameWnd* frame, UINT command) {
  COrvToolBar* bar = CustomToolbarOfCommand(frame, command);
  if (!bar) return FALSE;
  frame->ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
  frame->RecalcLayout();
  return TRUE;
}

void UpdateCustomToolbarCommand(COrvMDIFrameWnd* frame, CCmdUI* cmdUI) {
  if (!cmdUI) return;
  COrvToolBar* bar = CustomToolbarOfCommand(frame, cmdUI->m_nID);
  cmdUI->Enable(bar != nullptr);
  cmdUI->SetCheck(bar && bar->IsWindowVisible() ? 1 : 0);
}
