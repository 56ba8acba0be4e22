// The question asked before a change makes the project's stored analysis results stale.
#include "model/AnalysisGuard.h"

#include <algorithm>

#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "model/Project.h"
#include "resources/model.h"

// Results count as present while at least one m_analysisDone flag is non-zero. Yes zeroes the
// three flags and touches nothing else, so later calls pass without a question until a flag is set
// again.
bool ConfirmInvalidateAnalysis(HWND owner) {
  CProject* project = GetOpenProject();
  if (!project) return true;
  const auto& done = project->m_analysisDone;
  if (std::none_of(done.begin(), done.end(), [](BYTE b) { return b != 0; })) return true;
  if (!owner) owner = ShellServices().MainFrameWindow();
  if (ShowMessageByIdFor(owner, IDS_CONFIRM_INVALIDATE_ANALYSIS, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  project->m_analysisDone = {0, 0, 0};
  return true;
}
