// The dialog that looks objects of a drawing window up by their name and zooms to them one after another.
#include "commands/FindDlg.h"

#include <cstdio>
#include <cstring>

#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

// Searches a drawing window's object table for the typed name, ignoring case, and steps through
// the matches. The handle of the last match links the handlers: a search sets it and continues
// after it, the selection button acts on it, and an edit of the name clears it. Both ways of
// closing save the dialog's corner in the object settings, from which the next opening restores
// it.
BEGIN_MESSAGE_MAP(CFindDlg, CBaseDialog)
ON_EN_CHANGE(IDC_FIND_NAME, OnNameChange)
ON_BN_CLICKED(IDC_FIND_NEXT, OnFindNext)
ON_BN_CLICKED(IDC_FIND_SELECT, OnToggleSelection)
END_MESSAGE_MAP()

namespace {

void UpperCase(char* text) {
  for (; *text; ++text) *text = UpperCaseTurkish(static_cast<signed char>(*text));
}

}  // namespace

CFindDlg::CFindDlg(CDrawingWnd* window, CWnd* parent) : CBaseDialog(parent, IDD_FIND_OBJECT), m_window(window) {}

BOOL CFindDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  if (g_objectSettings && g_objectSettings->m_findDialogPlaced)
    SetWindowPos(nullptr, g_objectSettings->m_findDialogLeft, g_objectSettings->m_findDialogTop, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_foundHandle = 0;
  return TRUE;
}

void CFindDlg::ReadName(char* name, size_t size) const {
  CString text;
  GetDlgItemText(IDC_FIND_NAME, text);
  std::snprintf(name, size, "%s", static_cast<LPCSTR>(text));
  UpperCase(name);
}

// Works on a copy, since UpperCase writes in place and the object's own name must keep its case;
// the forced terminator bounds the comparison even when the name fills its field.
bool CFindDlg::HasName(const CDrawObject* object, const char* name) const {
  char id[ENTITY_ID_SIZE];
  std::memcpy(id, object->m_entityId, sizeof id);
  id[sizeof id - 1] = '\0';
  UpperCase(id);
  return std::strcmp(id, name) == 0;
}

// Until the next successful search the selection button then does nothing.
void CFindDlg::OnNameChange() { m_foundHandle = 0; }

void CFindDlg::OnFindNext() {
  if (!m_window) return;
  // One byte longer than the name field, so an overlong entry stays longer than a stored name can
  // be and cannot match by truncation.
  char name[ENTITY_ID_SIZE + 1];
  ReadName(name, sizeof name);
  CObjectSet* table = m_window->GetObjectTable();
  const int32_t count = table->GetCount();
  CObjectSetNode* first = table->GetFirstNode();
  // Looked for before walking, so that a name no object carries never loops.
  bool any = false;
  CObjectSetNode* node = first;
  for (int32_t i = 0; i < count && node && !any; ++i, node = node->next)
    any = HasName(static_cast<CDrawObject*>(node->item), name);
  if (!any) {
    ShowMessageByIdFor(m_hWnd, IDS_OBJECT_NOT_FOUND, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // From the object after the one found last, wrapping round to the first; a fresh search begins at the first.
  CObjectSetNode* start = m_foundHandle ? table->FindNode(m_foundHandle) : nullptr;
  node = start ? (start->next ? start->next : first) : first;
  // Makes at most one full round. With six objects and the last match at the third, it visits 4,
  // 5, 6, 1, 2, 3, so a sole match is found again.
  for (int32_t i = 0; i < count && node; ++i, node = node->next ? node->next : first) {
    auto* object = static_cast<CDrawObject*>(node->item);
    if (!HasName(object, name)) continue;
    m_foundHandle = object->GetHandle();
    ZoomToObject(object, false, true);
    return;
  }
}

void CFindDlg::OnToggleSelection() {
  if (!m_window || !m_foundHandle) return;
  auto* object = static_cast<CDrawObject*>(m_window->GetObjectTable()->Find(m_foundHandle));
  char name[ENTITY_ID_SIZE + 1];
  ReadName(name, sizeof name);
  // The object may have been removed or renamed since it was found.
  if (!object || !HasName(object, name)) return;
  m_window->BeginDraw();
  if (object->HasStatus(OBJECT_SELECTED))
    object->Deselect(true);
  else
    object->Select();
  m_window->EndDraw();
}

// Only the corner is kept, as OnInitDialog restores with SWP_NOSIZE.
void CFindDlg::StorePosition() {
  if (!g_objectSettings || !m_hWnd) return;
  CRect rect;
  GetWindowRect(&rect);
  g_objectSettings->m_findDialogPlaced = true;
  g_objectSettings->m_findDialogLeft = rect.left;
  g_objectSettings->m_findDialogTop = rect.top;
}

void CFindDlg::OnOK() {
  StorePosition();
  CBaseDialog::OnOK();
}

void CFindDlg::OnCancel() {
  StorePosition();
  CBaseDialog::OnCancel();
}
