// The load vocabulary shared by analysis, design, result windows and reports: the fourteen load cases, the
// forty-one load combinations and whether the project has loads of each family.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CWnd;

// Load-case indices: the second index of every member result table.
enum : int32_t {
  LOAD_CASE_E1 = 0,
  LOAD_CASE_E4 = 3,
  LOAD_CASE_G = 4,
  LOAD_CASE_Q = 5,
  LOAD_CASE_W1 = 6,
  LOAD_CASE_W4 = 9,
  LOAD_CASE_H1 = 10,
  LOAD_CASE_H4 = 13,
};
inline constexpr int32_t LOAD_CASE_COUNT = 14;
inline constexpr int32_t LOAD_COMBINATION_COUNT = 41;
// The captions of the combinations are strings 10500 + n; 10500 itself is the span line of the design sheets.
inline constexpr UINT IDS_LOAD_COMBINATION_BASE = 10500;

// The factors of combination n (1 to 41) on G, on Q and on its lateral case, and that case's index; three zero
// factors outside 1 to 41. The case index is 0 for n below 2. Combination 1 takes the project's load factors.
void GetLoadCombination(int32_t n, double* factorG, double* factorQ, double* factorLateral, int32_t* lateralCase);
// Whether the project's storeys carry the loads the combination needs (earthquake for 2 to 17, wind for 18 to 33,
// H for 34 to 41); every other number is in use.
bool IsCombinationUsed(int32_t n);
// The case's name ("E1" ... "H4") into text (at least 3 bytes); its length with the terminator, or 0 and nothing
// written for an index outside 0 to 13.
int32_t LoadCaseName(int32_t index, char* text);
// Case number 1 to 14 (the index plus one): whether the project has loads of that case; G and Q always.
bool LoadCaseHasLoads(int32_t caseNumber);
// Sets control (id + 3) of the dialog to the combination's caption, followed with moment by "  / Moment :" and the
// value printed "%9.3f" and trimmed.
void FormatLoadLine(CWnd* dialog, int32_t id, int32_t n, double value, bool withMoment);
