// The restore list of the design sheets: every value a sheet or its bar dialog changes is saved first, so that
// Cancel puts the member back as it was.
#pragma once

#include <cstdint>

class CLinkedList;
class CWnd;

// One saved value and where it belongs. A null pointer marks a slot that holds nothing. Allocated with new by the
// functions below; the list's holder frees the list with FreeSavedValues.
struct CSavedValue {
  int32_t m_ints[4] = {};
  double m_double = 0;
  int32_t* m_intTargets[4] = {};
  double* m_doubleTarget = nullptr;
};

// Appends a record with the pointed-to value in its double slot (nothing for a null pointer or list).
void SaveDoubleValue(CLinkedList* list, double* value);
// Appends a record with the pointed-to value in its first integer slot.
void SaveIntValue(CLinkedList* list, int32_t* value);
// Appends a record of up to four integers at once (null pointers keep their slots empty); what the bar dialog saves
// each time it opens.
void SaveIntValues(CLinkedList* list, int32_t* first, int32_t* second, int32_t* third, int32_t* fourth);
// Writes every used slot back, newest record first: a value changed several times ends with what it held before the
// first change. The list keeps its records.
void RestoreSavedValues(const CLinkedList* list);
// Deletes every record and empties the list.
void FreeSavedValues(CLinkedList* list);

// A conditional label: with the flag set the control shows its template text, otherwise nothing.
void ShowDlgLabel(bool flag, CWnd* dialog, int32_t control);
