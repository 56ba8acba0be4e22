// The restore list of the design sheets.
#include "ui/SavedValues.h"

#include <vector>

#include "foundation/LinkedList.h"
#include "platform/framework.h"

namespace {

// A record the list could not take is not kept.
void AppendSavedValue(CLinkedList* list, CSavedValue* record) {
  // Append's result is compared with this count: if it equals the old count, the list did not grow
  // and nothing else owns the record.
  const int32_t before = list->GetCount();
  if (list->Append(record) == before) delete record;
}

}  // namespace

void SaveDoubleValue(CLinkedList* list, double* value) {
  if (!list || !value) return;
  auto* record = new CSavedValue;
  record->m_double = *value;
  // The record keeps the member's address, so the member must still exist when the list is
  // restored.
  record->m_doubleTarget = value;
  AppendSavedValue(list, record);
}

void SaveIntValue(CLinkedList* list, int32_t* value) { SaveIntValues(list, value, nullptr, nullptr, nullptr); }

void SaveIntValues(CLinkedList* list, int32_t* first, int32_t* second, int32_t* third, int32_t* fourth) {
  if (!list || (!first && !second && !third && !fourth)) return;
  auto* record = new CSavedValue;
  int32_t* targets[4] = {first, second, third, fourth};
  for (int i = 0; i < 4; ++i) {
    record->m_intTargets[i] = targets[i];
    // With a = 3 and b = 7, saving (&a, null, &b, null) gives the values {3, 0, 7, 0}; the null
    // targets mark slots 1 and 3 as unused.
    if (targets[i]) record->m_ints[i] = *targets[i];
  }
  AppendSavedValue(list, record);
}

void RestoreSavedValues(const CLinkedList* list) {
  // The records are gathered first because the list is walked forwards while restoring runs
  // backwards. A value saved at 5, changed to 8, saved again and changed to 9 is set to 8, then to
  // 5.
  std::vector<const CSavedValue*> records;
  ForEachListItem<const CSavedValue>(list, [&](const CSavedValue* record) { records.push_back(record); });
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    const CSavedValue& record = **it;
    // The slots of one record are written last to first, as they were saved first to last.
    for (int i = 3; i >= 0; --i)
      if (record.m_intTargets[i]) *record.m_intTargets[i] = record.m_ints[i];
    if (record.m_doubleTarget) *record.m_doubleTarget = record.m_double;
  }
}

void FreeSavedValues(CLinkedList* list) {
  // Nothing is written back here, so a restore has to come before this call.
  if (!list) return;
  while (list->GetCount() > 0) delete static_cast<CSavedValue*>(list->RemoveHead());
}

void ShowDlgLabel(bool flag, CWnd* dialog, int32_t control) {
  if (!dialog || !dialog->m_hWnd) return;
  if (HWND label = ::GetDlgItem(dialog->m_hWnd, control)) ::ShowWindow(label, flag ? SW_SHOW : SW_HIDE);
}
