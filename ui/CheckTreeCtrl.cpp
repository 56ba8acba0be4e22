// A tree with an icon per item, optional check boxes drawn as state pictures, and texts attached to its items.
#include "ui/CheckTreeCtrl.h"

#include <cstring>

#include "foundation/TextUtils.h"

BEGIN_MESSAGE_MAP(CCheckTreeCtrl, CTreeCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CCheckTreeCtrl::CCheckTreeCtrl() = default;

CCheckTreeCtrl::~CCheckTreeCtrl() {
  while (m_texts.GetCount() > 0) {
    auto* record = static_cast<CheckTreeText*>(m_texts.RemoveHead());
    delete[] record->text;
    delete record;
  }
  // The image lists go with their members; the tree window, if it still exists, must no longer draw with them.
  if (GetSafeHwnd()) {
    CTreeCtrl::SetImageList(nullptr, TVSIL_NORMAL);
    CTreeCtrl::SetImageList(nullptr, TVSIL_STATE);
  }
}

// Images and items

void CCheckTreeCtrl::CreateImageList(int width, int height, int initial, int grow, int firstIconId) {
  m_icons.DeleteImageList();
  m_icons.Create(width, height, ILC_COLOR24, initial, grow);
  m_icons.SetBkColor(GetSysColor(COLOR_WINDOW));
  m_firstIconId = firstIconId;
}

int CCheckTreeCtrl::AddIcon(UINT iconId) {
  HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(iconId));
  return icon ? m_icons.Add(icon) : -1;
}

void CCheckTreeCtrl::AttachImageList() { CTreeCtrl::SetImageList(&m_icons, TVSIL_NORMAL); }

HTREEITEM CCheckTreeCtrl::InsertItem(HTREEITEM parent, UINT titleId, UINT iconId, DWORD_PTR data) {
  char title[SHORT_STRING_SIZE];
  LoadStringTo(titleId, title);
  const int image = static_cast<int>(iconId) - m_firstIconId;
  return CTreeCtrl::InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, title, image, image, 0, 0,
                               static_cast<LPARAM>(data), parent, TVI_LAST);
}

BOOL CCheckTreeCtrl::CreateStateImageList(UINT bitmapId, int width, COLORREF mask) {
  m_states.DeleteImageList();
  if (!m_states.Create(bitmapId, width, 0, mask)) return FALSE;
  CTreeCtrl::SetImageList(&m_states, TVSIL_STATE);
  return TRUE;
}

// Check boxes

void CCheckTreeCtrl::SetCheck(HTREEITEM item, BYTE checked) {
  SetItemState(item, INDEXTOSTATEIMAGEMASK(checked ? STATE_CHECKED : STATE_UNCHECKED), TVIS_STATEIMAGEMASK);
}

bool CCheckTreeCtrl::GetCheck(HTREEITEM item) const {
  return (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == STATE_CHECKED;
}

void CCheckTreeCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_checkBoxes) {
    CTreeCtrl::OnLButtonDown(flags, point);
    return;
  }
  // With check boxes the mouse only ticks: presses elsewhere do nothing, so the tree's shape stays as the dialog
  // laid it out; the keyboard still moves and expands.
  UINT where = 0;
  HTREEITEM item = HitTest(point, &where);
  if (!item || !(where & TVHT_ONITEMSTATEICON)) return;
  SetCheck(item, GetCheck(item) ? 0 : 1);
  CRect row;
  if (GetItemRect(item, &row, FALSE)) InvalidateRect(&row);
}

// Expanding

void CCheckTreeCtrl::ExpandSubtree(HTREEITEM item) {
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) ExpandSubtree(child);
  Expand(item, TVE_EXPAND);
}

void CCheckTreeCtrl::ExpandAll() {
  HTREEITEM root = GetRootItem();
  if (!root) return;
  ExpandSubtree(root);
}

// Attached texts

void CCheckTreeCtrl::AttachText(HTREEITEM item, const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  auto* record = new CheckTreeText{new char[length + 1], item};
  if (length) std::memcpy(record->text, text, length);
  record->text[length] = '\0';
  m_texts.Append(record);
}

const char* CCheckTreeCtrl::FindTextByKey(HTREEITEM item) const {
  const int32_t count = m_texts.GetCount();
  m_texts.Seek(LIST_HEAD);
  for (int32_t i = 0; i < count; ++i) {
    const auto* record = static_cast<const CheckTreeText*>(m_texts.GetCurrent());
    if (record->key == item) return record->text;
    m_texts.Next();
  }
  return nullptr;
}

const char* CCheckTreeCtrl::GetSelectedText() const {
  HTREEITEM caret = GetSelectedItem();
  return caret ? FindTextByKey(caret) : nullptr;
}
