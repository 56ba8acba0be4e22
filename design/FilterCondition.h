// The member filter language of the design sheets: one condition per line (a keyword or a number, an operator, a
// keyword or a number), its parsing, the keywords, and the comparison with its tolerance.
#pragma once

#include <cstdint>

#include "foundation/LinkedList.h"

// Each operand keeps 51 characters and its terminator.
inline constexpr int32_t FILTER_OPERAND_SIZE = 52;
// The longest line the dialog reads from its combo box.
inline constexpr int32_t FILTER_LINE_LENGTH = 255;

// Operator indices, in the order the operators are searched for: the two-character ones first, so that "<=" is
// never read as "<" followed by "=".
enum FilterOperator : int32_t {
  FILTER_LESS_EQUAL = 0,
  FILTER_GREATER_EQUAL = 1,
  FILTER_NOT_EQUAL = 2,
  FILTER_LESS = 3,
  FILTER_GREATER = 4,
  FILTER_EQUAL = 5,
  FILTER_OPERATOR_COUNT = 6,
};

// One line of a filter; a filter is a CLinkedList of these, each allocated with new and owned by the list's owner
// (ClearFilterList deletes them).
struct CFilterCondition {
  char m_name[FILTER_OPERAND_SIZE] = {};   // left operand, upper case, no blanks
  int32_t m_op = FILTER_EQUAL;             // FilterOperator
  char m_value[FILTER_OPERAND_SIZE] = {};  // right operand
};

// The keywords, one value per meaning: a short form ("PAA") reads as its long form ("PUR_ACK_ALT"), ZG as MAXZGER
// and ZEM as ZEMGER.
enum FilterKeyword : int32_t {
  FILTER_NO_KEYWORD = -1,
  FILTER_B,
  FILTER_H,
  FILTER_OLUMSUZ,
  FILTER_BIRLESIM,
  FILTER_VD,
  FILTER_PUR_ACK_ALT,
  FILTER_PUR_ACK_UST,
  FILTER_PUR_SOL_ALT,
  FILTER_PUR_SOL_UST,
  FILTER_PUR_SAG_ALT,
  FILTER_PUR_SAG_UST,
  FILTER_ADT_ACK_ALT,
  FILTER_ADT_ACK_UST,
  FILTER_ADT_SOL_ALT,
  FILTER_ADT_SOL_UST,
  FILTER_ADT_SAG_ALT,
  FILTER_ADT_SAG_UST,
  FILTER_PILYE,
  FILTER_DUZ,
  FILTER_ILV_SOL_UST,
  FILTER_ILV_SOL_ALT,
  FILTER_ILV_SAG_UST,
  FILTER_ILV_SAG_ALT,
  FILTER_MOM_ACK_ALT,
  FILTER_MOM_ACK_UST,
  FILTER_MOM_SOL_ALT,
  FILTER_MOM_SOL_UST,
  FILTER_MOM_SAG_ALT,
  FILTER_MOM_SAG_UST,
  FILTER_MAXZGER,
  FILTER_ZEMGER,
  FILTER_SGPUR,
  FILTER_PUR,
  FILTER_ACFCK,
  FILTER_ZYF,
  FILTER_USTMAF,
  FILTER_ALTMAF,
  FILTER_ASWS,
  FILTER_SOLKON,
  FILTER_SAGKON,
  FILTER_KULKON,
  FILTER_KISA,
  FILTER_EKSIKAS,
};

// The keyword the text names exactly (upper case), or FILTER_NO_KEYWORD.
FilterKeyword FindFilterKeyword(const char* text);
// Every word the filter accepts, long and short forms, in the order the language lists them.
int32_t GetFilterKeywordCount();
const char* GetFilterKeywordName(int32_t index);

// Digits with at most one point, not empty and not the point alone: no sign, no exponent.
bool IsFilterNumber(const char* text);
// A number or exactly one of the keywords.
bool IsFilterOperand(const char* text);
// The first operator of the table (in the table's order) that occurs anywhere in the text: where it starts, with its
// index in *op when op is given; null when there is none.
const char* FindFilterOperator(const char* text, int32_t* op = nullptr);
// Whether a (op) b holds; the tolerance (|b| + 1) x 1e-7 follows the right-hand value. An unknown index never holds.
bool CompareFilterValues(int32_t op, double a, double b);

// Reads a line as the user typed it: upper-cased, blanks dropped, "=1" added when it has no operator, both operands
// checked. False, with the condition untouched, for a malformed line.
bool ParseFilterLine(const char* line, CFilterCondition& condition);
// A number operand's value; 0 for any other text.
double FilterNumberValue(const char* text);

// Deletes every condition of the list and empties it.
void ClearFilterList(CLinkedList* list);
// Replaces the target's conditions by copies of the source's, in order.
void CopyFilterList(const CLinkedList* source, CLinkedList* target);

// True when every condition holds for a member whose operands value(text) evaluates, walking from the first line and
// stopping at the first that fails; an empty or null list holds. The list's cursor is left alone.
template <typename Value>
bool MatchFilterConditions(const CLinkedList* filter, Value value) {
  if (!filter) return true;
  for (const CListNode* node = filter->GetHeadNode(); node; node = node->next) {
    const auto* condition = static_cast<const CFilterCondition*>(node->item);
    if (!CompareFilterValues(condition->m_op, value(condition->m_name), value(condition->m_value))) return false;
  }
  return true;
}
