// The keyboard page of the customization sheet.
#include "ui/KeyboardPage.h"

#include "resources/ui.h"
#include "ui/ShortcutTable.h"

// Shows each entry of a shortcut table as a list row and writes key combinations captured by the
// list back to that table. Each row carries its command identifier as item data, which is how an
// edit finds its entry. Changes to the table are followed by ApplyAccelerators, and refilling the
// list discards any conflict text.
BEGIN_MESSAGE_MAP(CKeyboardPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_SHORTCUT_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_SHORTCUT_RESET, OnReset)
END_MESSAGE_MAP()

CKeyboardPage::CKeyboardPage(CShortcutTable* table) : COrvPropertyPage(IDD_KEYBOARD_PAGE), m_table(table) {}

// Resolved anew on each call, and possibly null, so callers test the result before using it.
CShortcutTable* CKeyboardPage::Table() const { return m_table ? m_table : CShortcutTable::GetCurrent(); }

BOOL CKeyboardPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_list.SubclassDlgItem(IDC_SHORTCUT_LIST, this);
  m_list.SetOwnerPage(this);
  m_list.AddColumnRes(IDS_SHORTCUT_COLUMN_COMMANDS, 0.6);
  m_list.AddColumnRes(IDS_SHORTCUT_COLUMN_SHORTCUTS, 0.34);
  FillShortcutList();
  return TRUE;
}

void CKeyboardPage::FillShortcutList() {
  m_list.DeleteAllItems();
  SetDlgItemText(IDC_SHORTCUT_CONFLICT, "");
  CShortcutTable* table = Table();
  if (!table) return;
  for (int i = 0, n = table->GetCount(); i < n; ++i) {
    const ShortcutEntry* entry = table->GetEntry(i);
    char text[128];
    table->GetCommandMenuText(entry->command, text);
    const int row = m_list.AddItem(text, -1);
    if (row < 0) continue;
    m_list.SetItemData(row, entry->command);
    char shortcut[300] = "";
    // A key of 0 means the command has no shortcut, and its second column stays blank.
    if (entry->key != 0) CShortcutTable::FormatShortcut(entry, shortcut);
    m_list.SetItemText(row, 1, shortcut);
  }
  // Selecting the first row gives a captured key or a removal a command to act on at once.
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CKeyboardPage::ApplyCapturedKey() {
  SetDlgItemText(IDC_SHORTCUT_CONFLICT, "");
  WORD key = 0;
  BOOL ctrl = FALSE, alt = FALSE, shift = FALSE;
  if (!m_list.GetCapturedKey(&key, &ctrl, &alt, &shift)) return;
  const int row = m_list.GetSelectedItem();
  CShortcutTable* table = Table();
  if (row < 0 || !table) return;
  const UINT command = static_cast<UINT>(m_list.GetItemData(row));
  const ShortcutEntry* holder = table->FindByKey(ctrl, alt, shift, key);
  // A combination already held by the selected command itself is no conflict and passes on to
  // SetShortcut.
  if (holder && holder->command != command) {
    char text[128];
    table->GetCommandMenuText(holder->command, text);
    // The conflict field names the command that holds the combination; returning here leaves the
    // table untouched, so the holder keeps it.
    SetDlgItemText(IDC_SHORTCUT_CONFLICT, text);
    m_list.SetItemText(row, 1, "");
    return;
  }
  table->SetShortcut(command, ctrl, alt, shift, key);
  table->ApplyAccelerators();
}

void CKeyboardPage::RemoveShortcut() {
  const int row = m_list.GetSelectedItem();
  CShortcutTable* table = Table();
  if (row < 0 || !table) return;
  const UINT command = static_cast<UINT>(m_list.GetItemData(row));
  if (!table->FindEntry(command)) return;
  table->ClearShortcut(command);
  table->ApplyAccelerators();
  m_list.SetItemText(row, 1, "");
  // Drops the list's captured combination along with the shortcut just removed.
  m_list.ResetCapture();
  SetDlgItemText(IDC_SHORTCUT_CONFLICT, "");
}

void CKeyboardPage::ResetShortcuts() {
  CShortcutTable* table = Table();
  if (!table) return;
  table->SetDefaults();
  FillShortcutList();
  table->ApplyAccelerators();
}
