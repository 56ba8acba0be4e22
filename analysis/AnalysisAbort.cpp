// The stop of an analysis that cannot go on: its message, and the application's abort flag that the drivers test.
#include "analysis/AnalysisAbort.h"

#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "resources/analysis.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"

namespace {

// The storey name goes in first and the member's id second, so a message used here must take its
// two strings in that order. The storey is looked up from the member's window and comes out empty
// when that window is no storey's plan.
void ShowNamed(UINT id, const CDrawObject& object) {
  char text[RES_STRING_SIZE * 2];
  FormatResString(text, sizeof text, id, StoreyNameOf(object.GetWindow()), object.m_entityId);
  ShowMessageText(text, MB_ICONSTOP);
}

}  // namespace

// Without an application object nothing is recorded, and IsAnalysisAborted then answers false.
void SetAnalysisAbort() {
  if (g_app) g_app->analysisAbort = 1;
}

bool IsAnalysisAborted() { return g_app && g_app->analysisAbort != 0; }

void ClearAnalysisAbort() {
  if (g_app) g_app->analysisAbort = 0;
}

void AbortForFullLoadList() {
  ShowMessageById(IDS_LOAD_LIST_FULL, MB_ICONSTOP);
  SetAnalysisAbort();
}

void AbortForFullLoadList(const CDrawObject& member) {
  ShowNamed(IDS_MEMBER_LOAD_LIST_FULL, member);
  SetAnalysisAbort();
}

void AbortForSlabMechanism(const CDrawObject& slab) {
  ShowNamed(IDS_SLAB_MECHANISM, slab);
  SetAnalysisAbort();
}

void AbortForFoundationMechanism(const CDrawObject& foundation) {
  ShowNamed(IDS_FOUNDATION_MECHANISM, foundation);
  SetAnalysisAbort();
}

// A null member still passes an empty string, so the format gets its second argument either way.
void AbortForGridMechanism(UINT id, const CDrawingWndModel* window, const CDrawObject* member) {
  char text[RES_STRING_SIZE * 2];
  FormatResString(text, sizeof text, id, StoreyNameOf(window), member ? member->m_entityId : "");
  ShowMessageText(text, MB_ICONSTOP);
  SetAnalysisAbort();
}

// The caller passes the storey name itself, since there is no member here whose window could be
// looked up.
void AbortForFrameMechanism(const char* storey) {
  char text[RES_STRING_SIZE * 2];
  FormatResString(text, sizeof text, IDS_FRAME_MECHANISM, storey);
  ShowMessageText(text, MB_ICONSTOP);
  SetAnalysisAbort();
}

// Matches by window identity, not by name, and the first storey that fits wins. The result points
// into the storey's own name, so use it before that storey is changed or deleted.
const char* StoreyNameOf(const CDrawingWndModel* window) {
  const CProject* project = GetOpenProject();
  if (!project || !window) return "";
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    const CDrawingWndModel* plan = story ? story->GetWindow() : nullptr;
    if (plan && plan == window) return story->m_name;
  }
  return "";
}

void AbortForStoreyStiffnessMechanism(const char* storey) {
  char text[RES_STRING_SIZE * 2];
  FormatResString(text, sizeof text, IDS_STOREY_STIFFNESS_MECHANISM, storey);
  ShowMessageText(text, MB_ICONSTOP);
  SetAnalysisAbort();
}
