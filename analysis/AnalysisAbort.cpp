// The stop of an analysis that cannot go on: its message, and the application's abort flag that the drivers test.
#include "analysis/AnalysisAbort.h"

#include "foundation/TextUtils.h"
#include "platform/win32.h"
#include "resources/resource.h"
#include "shell/OrvApp.h"

void AbortForFullLoadList() {
  ShowMessageById(IDS_LOAD_LIST_FULL, MB_ICONSTOP);
  if (g_app) g_app->analysisAbort = 1;
}
