// The member filter language of the design sheets: one condition per line (a keyword or a number, an operator, a
// keyword or a number), its parsing, the keywords, and the comparison with its tolerance.
#include "design/FilterCondition.h"

#include <cmath>
#include <cstring>

#include "platform/win32.h"

namespace {

// In the order of FilterOperator: the first one found wins, so the two-character operators come first.
constexpr const char* kOperators[FILTER_OPERATOR_COUNT] = {"<=", ">=", "!=", "<", ">", "="};

struct KeywordName {
  const char* name;
  FilterKeyword keyword;
};

// Every accepted word with its meaning: the long forms, then the three-letter short forms (P PUR, A ADT, I ILV,
// M MOM; then A span, L left, R right; last A bottom, U top), then the rest with ZG and ZEM.
constexpr KeywordName kKeywords[] = {
    {"B", FILTER_B},
    {"H", FILTER_H},
    {"OLUMSUZ", FILTER_OLUMSUZ},
    {"BIRLESIM", FILTER_BIRLESIM},
    {"VD", FILTER_VD},
    {"PUR_ACK_ALT", FILTER_PUR_ACK_ALT},
    {"PUR_ACK_UST", FILTER_PUR_ACK_UST},
    {"PUR_SOL_ALT", FILTER_PUR_SOL_ALT},
    {"PUR_SOL_UST", FILTER_PUR_SOL_UST},
    {"PUR_SAG_ALT", FILTER_PUR_SAG_ALT},
    {"PUR_SAG_UST", FILTER_PUR_SAG_UST},
    {"ADT_ACK_ALT", FILTER_ADT_ACK_ALT},
    {"ADT_ACK_UST", FILTER_ADT_ACK_UST},
    {"ADT_SOL_ALT", FILTER_ADT_SOL_ALT},
    {"ADT_SOL_UST", FILTER_ADT_SOL_UST},
    {"ADT_SAG_ALT", FILTER_ADT_SAG_ALT},
    {"ADT_SAG_UST", FILTER_ADT_SAG_UST},
    {"PILYE", FILTER_PILYE},
    {"DUZ", FILTER_DUZ},
    {"ILV_SOL_UST", FILTER_ILV_SOL_UST},
    {"ILV_SOL_ALT", FILTER_ILV_SOL_ALT},
    {"ILV_SAG_UST", FILTER_ILV_SAG_UST},
    {"ILV_SAG_ALT", FILTER_ILV_SAG_ALT},
    {"MOM_ACK_ALT", FILTER_MOM_ACK_ALT},
    {"MOM_ACK_UST", FILTER_MOM_ACK_UST},
    {"MOM_SOL_ALT", FILTER_MOM_SOL_ALT},
    {"MOM_SOL_UST", FILTER_MOM_SOL_UST},
    {"MOM_SAG_ALT", FILTER_MOM_SAG_ALT},
    {"MOM_SAG_UST", FILTER_MOM_SAG_UST},
    {"PAA", FILTER_PUR_ACK_ALT},
    {"PAU", FILTER_PUR_ACK_UST},
    {"PLA", FILTER_PUR_SOL_ALT},
    {"PLU", FILTER_PUR_SOL_UST},
    {"PRA", FILTER_PUR_SAG_ALT},
    {"PRU", FILTER_PUR_SAG_UST},
    {"AAA", FILTER_ADT_ACK_ALT},
    {"AAU", FILTER_ADT_ACK_UST},
    {"ALA", FILTER_ADT_SOL_ALT},
    {"ALU", FILTER_ADT_SOL_UST},
    {"ARA", FILTER_ADT_SAG_ALT},
    {"ARU", FILTER_ADT_SAG_UST},
    {"ILU", FILTER_ILV_SOL_UST},
    {"ILA", FILTER_ILV_SOL_ALT},
    {"IRU", FILTER_ILV_SAG_UST},
    {"IRA", FILTER_ILV_SAG_ALT},
    {"MAA", FILTER_MOM_ACK_ALT},
    {"MAU", FILTER_MOM_ACK_UST},
    {"MLA", FILTER_MOM_SOL_ALT},
    {"MLU", FILTER_MOM_SOL_UST},
    {"MRA", FILTER_MOM_SAG_ALT},
    {"MRU", FILTER_MOM_SAG_UST},
    {"MAXZGER", FILTER_MAXZGER},
    {"ZG", FILTER_MAXZGER},
    {"ZEMGER", FILTER_ZEMGER},
    {"ZEM", FILTER_ZEMGER},
    {"SGPUR", FILTER_SGPUR},
    {"PUR", FILTER_PUR},
    {"ACFCK", FILTER_ACFCK},
    {"ZYF", FILTER_ZYF},
    {"USTMAF", FILTER_USTMAF},
    {"ALTMAF", FILTER_ALTMAF},
    {"ASWS", FILTER_ASWS},
    {"SOLKON", FILTER_SOLKON},
    {"SAGKON", FILTER_SAGKON},
    {"KULKON", FILTER_KULKON},
    {"KISA", FILTER_KISA},
    {"EKSIKAS", FILTER_EKSIKAS},
};
constexpr size_t kKeywordCount = sizeof kKeywords / sizeof kKeywords[0];

// Copies count characters of the text into an operand field; false when they do not fit.
bool CopyOperand(char (&field)[FILTER_OPERAND_SIZE], const char* text, size_t count) {
  if (count >= sizeof field) return false;
  std::memcpy(field, text, count);
  field[count] = '\0';
  return true;
}

}  // namespace

// Keywords

FilterKeyword FindFilterKeyword(const char* text) {
  if (!text) return FILTER_NO_KEYWORD;
  for (const KeywordName& k : kKeywords)
    if (std::strcmp(k.name, text) == 0) return k.keyword;
  return FILTER_NO_KEYWORD;
}

int32_t GetFilterKeywordCount() { return static_cast<int32_t>(kKeywordCount); }

const char* GetFilterKeywordName(int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < kKeywordCount ? kKeywords[index].name : nullptr;
}

// Operands and operators

bool IsFilterNumber(const char* text) {
  if (!text || !*text || std::strcmp(text, ".") == 0) return false;
  int points = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '.')
      ++points;
    else if (*p < '0' || *p > '9')
      return false;
  }
  return points <= 1;
}

bool IsFilterOperand(const char* text) { return IsFilterNumber(text) || FindFilterKeyword(text) != FILTER_NO_KEYWORD; }

const char* FindFilterOperator(const char* text, int32_t* op) {
  if (!text) return nullptr;
  for (int32_t i = 0; i < FILTER_OPERATOR_COUNT; ++i)
    if (const char* at = std::strstr(text, kOperators[i])) {
      if (op) *op = i;
      return at;
    }
  return nullptr;
}

bool CompareFilterValues(int32_t op, double a, double b) {
  const double t = (std::fabs(b) + 1) * 1e-7;
  switch (op) {
    case FILTER_LESS_EQUAL:
      return a <= b + t;
    case FILTER_GREATER_EQUAL:
      return a >= b - t;
    case FILTER_NOT_EQUAL:
      return std::fabs(a - b) > t;
    case FILTER_LESS:
      return a < b - t;
    case FILTER_GREATER:
      return a > b + t;
    case FILTER_EQUAL:
      return std::fabs(a - b) <= t;
    default:
      return false;
  }
}

double FilterNumberValue(const char* text) { return IsFilterNumber(text) ? AtofC(text) : 0.0; }

// Lines

bool ParseFilterLine(const char* line, CFilterCondition& condition) {
  if (!line) return false;
  // The working copy: at most a line's characters without their blanks, room for "=1" and the terminator.
  char work[FILTER_LINE_LENGTH + 3] = {};
  size_t length = 0;
  for (size_t i = 0; line[i] && i < FILTER_LINE_LENGTH; ++i)
    if (line[i] != ' ' && line[i] != '\t') work[length++] = line[i];
  work[length] = '\0';
  CharUpperA(work);
  int32_t op = 0;
  const char* at = FindFilterOperator(work, &op);
  if (!at) {
    // A bare keyword asks whether its flag is set.
    std::memcpy(work + length, "=1", 3);
    at = FindFilterOperator(work, &op);
  }
  if (!at) return false;
  const char* right = at + std::strlen(kOperators[op]);
  CFilterCondition parsed;
  if (!CopyOperand(parsed.m_name, work, static_cast<size_t>(at - work)) ||
      !CopyOperand(parsed.m_value, right, std::strlen(right)))
    return false;
  if (!IsFilterOperand(parsed.m_name) || !IsFilterOperand(parsed.m_value)) return false;
  parsed.m_op = op;
  condition = parsed;
  return true;
}

// Lists

void ClearFilterList(CLinkedList* list) {
  if (!list) return;
  while (list->GetCount() > 0) delete static_cast<CFilterCondition*>(list->RemoveHead());
}

void CopyFilterList(const CLinkedList* source, CLinkedList* target) {
  if (!target || source == target) return;
  ClearFilterList(target);
  ForEachListItem<const CFilterCondition>(source, [&](const CFilterCondition* condition) {
    target->Append(new CFilterCondition(*condition));
  });
}
