// The load vocabulary shared by analysis, design, result windows and reports: the fourteen load cases, the
// forty-one load combinations and whether the project has loads of each family.
#include "structure/LoadCases.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"

namespace {

// A combination is g times G, plus q times Q, plus the lateral factor times one lateral case; the
// sign of that factor turns the lateral load round. lateralCase counts from 0 in the order of
// kCaseNames, so row 19, {1, 1.3, -1, 6}, means G + 1.3 Q - W1. In row 1 the lateral factor is 0
// and the case index has no effect.
struct Combination {
  double g, q, lateral;
  int32_t lateralCase;
};

// Rows 1 to 41. Row 1's G and Q factors are the project's; the wind rows take 1 on the wind with Q and 1.3 on it
// without, the H rows without Q take 1.
constexpr Combination kCombinations[LOAD_COMBINATION_COUNT] = {
    {1.4, 1.6, 0, 0},    {1, 1, 1, 0},    {1, 1, -1, 0},    {0.9, 0, 1, 0},    {0.9, 0, -1, 0},  // E1
    {1, 1, 1, 1},        {1, 1, -1, 1},   {0.9, 0, 1, 1},   {0.9, 0, -1, 1},                     // E2
    {1, 1, 1, 2},        {1, 1, -1, 2},   {0.9, 0, 1, 2},   {0.9, 0, -1, 2},                     // E3
    {1, 1, 1, 3},        {1, 1, -1, 3},   {0.9, 0, 1, 3},   {0.9, 0, -1, 3},                     // E4
    {1, 1.3, 1, 6},      {1, 1.3, -1, 6}, {0.9, 0, 1.3, 6}, {0.9, 0, -1.3, 6},                   // W1
    {1, 1.3, 1, 7},      {1, 1.3, -1, 7}, {0.9, 0, 1.3, 7}, {0.9, 0, -1.3, 7},                   // W2
    {1, 1.3, 1, 8},      {1, 1.3, -1, 8}, {0.9, 0, 1.3, 8}, {0.9, 0, -1.3, 8},                   // W3
    {1, 1.3, 1, 9},      {1, 1.3, -1, 9}, {0.9, 0, 1.3, 9}, {0.9, 0, -1.3, 9},                   // W4
    {1.4, 1.6, 1.6, 10}, {0.9, 0, 1, 10},                                                        // H1
    {1.4, 1.6, 1.6, 11}, {0.9, 0, 1, 11},                                                        // H2
    {1.4, 1.6, 1.6, 12}, {0.9, 0, 1, 12},                                                        // H3
    {1.4, 1.6, 1.6, 13}, {0.9, 0, 1, 13},                                                        // H4
};

// The order must match the LOAD_CASE_ indices; G and Q stand at 4 and 5, between the earthquake
// and the wind cases.
constexpr const char* kCaseNames[LOAD_CASE_COUNT] = {"E1", "E2", "E3", "E4", "G",  "Q",  "W1",
                                                     "W2", "W3", "W4", "H1", "H2", "H3", "H4"};

// The sign does not matter: -2 is a load, while 0.00000005 counts as none.
bool IsLoad(double value) { return std::fabs(value) > 1e-7; }

// Whether any storey of the open project answers yes.
template <typename Test>
bool AnyStory(Test test) {
  // Without an open project the answer is no, and empty storey slots are passed over.
  const CProject* project = GetOpenProject();
  if (!project) return false;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (const CStory* story = project->GetStory(i); story && test(*story)) return true;
  return false;
}

bool HasEarthquakeLoads() {
  return AnyStory([](const CStory& s) { return IsLoad(s.LateralLoadX()) || IsLoad(s.LateralLoadY()); });
}

bool HasWindLoads() {
  return AnyStory(
      [](const CStory& s) { return IsLoad(s.m_values[STORY_WIND_LOAD_X]) || IsLoad(s.m_values[STORY_WIND_LOAD_Y]); });
}

double SoilLoad(const CStory& story, int32_t h) {
  // The four H values lie a fixed stride apart in the storey's array. h is not checked here and
  // must be 0 to 3.
  return story.m_values[static_cast<size_t>(STORY_SOIL_LOAD_FIRST + STORY_SOIL_LOAD_STRIDE * h)];
}

bool HasSoilLoad(int32_t h) {
  return AnyStory([h](const CStory& s) { return IsLoad(SoilLoad(s, h)); });
}

bool HasSoilLoads() {
  // One H load on one storey is enough, so a project with only H1 still has all the rows 34 to 41
  // in use.
  return AnyStory([](const CStory& s) {
    for (int32_t h = 0; h < 4; ++h)
      if (IsLoad(SoilLoad(s, h))) return true;
    return false;
  });
}

}  // namespace

void GetLoadCombination(int32_t n, double* factorG, double* factorQ, double* factorLateral, int32_t* lateralCase) {
  *factorG = *factorQ = *factorLateral = 0;
  *lateralCase = 0;
  // The outputs are cleared before this test, so a caller gets defined values for any n. Rows
  // count from 1: n = 20 reads element 19, {0.9, 0, 1.3, 6}.
  if (n < 1 || n > LOAD_COMBINATION_COUNT) return;
  const Combination& row = kCombinations[n - 1];
  *factorG = row.g;
  *factorQ = row.q;
  *factorLateral = row.lateral;
  *lateralCase = row.lateralCase;
  // The table's 1.4 and 1.6 for row 1 hold only while there are no design settings. The H rows
  // with the same figures do not follow the project's factors.
  if (n == 1 && g_designSettings) {
    *factorG = g_designSettings->m_project.m_deadLoadFactor;
    *factorQ = g_designSettings->m_project.m_liveLoadFactor;
  }
}

bool IsCombinationUsed(int32_t n) {
  // These limits repeat the row order of kCombinations; inserting or moving a row means changing
  // them too.
  if (n >= 2 && n <= 17) return HasEarthquakeLoads();
  if (n >= 18 && n <= 33) return HasWindLoads();
  if (n >= 34 && n <= 41) return HasSoilLoads();
  return true;
}

int32_t LoadCaseName(int32_t index, char* text) {
  if (index < 0 || index >= LOAD_CASE_COUNT) return 0;
  // The copy is unbounded and relies on the names having at most two characters. "G" returns 2 and
  // "E1" returns 3, both counting the terminator.
  std::strcpy(text, kCaseNames[index]);
  return static_cast<int32_t>(std::strlen(text)) + 1;
}

bool LoadCaseHasLoads(int32_t caseNumber) {
  if (caseNumber >= 1 && caseNumber <= 4) return HasEarthquakeLoads();
  if (caseNumber == 5 || caseNumber == 6) return true;
  if (caseNumber >= 7 && caseNumber <= 10) return HasWindLoads();
  // The H cases are tested one by one, 11 giving h = 0 for H1, whereas any earthquake or wind load
  // answers for all four cases of its family.
  if (caseNumber >= 11 && caseNumber <= 14) return HasSoilLoad(caseNumber - 11);
  return false;
}

void FormatLoadLine(CWnd* dialog, int32_t id, int32_t n, double value, bool withMoment) {
  if (!dialog) return;
  char text[256] = {};
  LoadStringTo(IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(n), text);
  if (withMoment) {
    char number[64];
    FormatDoubleTrimmed(number, "%9.3f", value);
    // strncat adds its terminator beyond the given count, hence the 1 taken off; a long caption
    // cuts the moment text short instead of overrunning the buffer.
    std::strncat(text, "  / Moment :", sizeof text - std::strlen(text) - 1);
    std::strncat(text, number, sizeof text - std::strlen(text) - 1);
  }
  ::SetDlgItemTextA(dialog->m_hWnd, id + 3, text);
}
