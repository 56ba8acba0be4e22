// The entry points of the structural analyses: the analysis commands of the structural menu and the chain
// "Analiz+Betonarme".
#include "analysis/AnalysisDrivers.h"

#include <cstdio>
#include <vector>

#include "analysis/AnalysisAbort.h"
#include "analysis/foundation/FootingPlate.h"
#include "analysis/foundation/RaftModel.h"
#include "analysis/foundation/StripGrid.h"
#include "analysis/frame/FrameModel.h"
#include "analysis/loads/LoadTakeDown.h"
#include "analysis/loads/StoreyWeights.h"
#include "analysis/quake/QuakeAnalysis.h"
#include "analysis/slabs/SlabAnalysisContext.h"
#include "analysis/slabs/SlabFE.h"
#include "analysis/slabs/SlabGrids.h"
#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "foundation/InterruptibleRun.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "resources/analysis.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "ui/ProgressDlg.h"

namespace {

// The load analysis moves the bar one step per storey in its first pass and ten before and ten after each storey's
// load transfer in its second.
constexpr int32_t kLoadStepsPerStorey = 22;

// The ask of "Analizden önce onay al": true to go on.
bool Confirmed(bool confirm) {
  if (!confirm || !g_designSettings || !g_designSettings->m_project.m_confirmAnalysis) return true;
  return ShowMessageById(IDS_ASK_ANALYSIS, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void SetTitle(CProgressHolder& progress, UINT title) {
  if (CProgressDlg* dialog = progress.Dialog()) dialog->SetTextRes(title, 0);
}

void RedrawStoreys(CProject& project, bool redraw) {
  if (redraw) project.RedrawAll(false);
}

// An engine has stopped the analysis: the flag is spent on this stop.
bool StoppedByEngine() {
  if (!IsAnalysisAborted()) return false;
  ClearAnalysisAbort();
  return true;
}

// The storeys' plan windows in list order; storeys without one are skipped.
std::vector<CDrawingWnd*> StoreyWindows(const CProject& project) {
  std::vector<CDrawingWnd*> windows;
  for (int32_t i = 0; i < project.GetStoryCount(); ++i)
    if (const CStory* story = project.GetStory(i))
      if (CDrawingWnd* window = story->GetWindow()) windows.push_back(window);
  return windows;
}

// The objects of the window in object-set order, taken before an engine runs so that what it does to the set does
// not move the walk.
std::vector<CDrawObject*> ObjectsOf(CDrawingWndModel* window) {
  std::vector<CDrawObject*> objects;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) { objects.push_back(object); });
  return objects;
}

CSlab* AsStructuralSlab(CDrawObject* object) {
  return CSlab::IsTypeOne(object) ? static_cast<CSlab*>(object) : nullptr;
}

bool IsGridConstruction(const CSlab& slab) {
  return slab.m_construction == SLAB_RIBBED || slab.m_construction == SLAB_WAFFLE;
}

// The raft slabs of one storey window, on the strip foundations' results or on their own.
bool RunStoreyRaft(CDrawingWnd* window, bool fromStrips) {
  CRaftModel raft(window);
  raft.Run(fromStrips);
  return !StoppedByEngine();
}

// One plain slab of the slab analysis: its grid, its plate in design use, the grid drawn when the project asks.
void AnalyseSlabPlate(CSlab& slab, CProgressHolder& progress, const char* format) {
  CSlabAnalysisContext grid(&slab);
  grid.BuildGrid();
  if (CProgressDlg* dialog = progress.Dialog()) {
    char text[RES_STRING_SIZE * 2];
    snprintf(text, sizeof text, format, StoreyNameOf(slab.GetWindow()), slab.m_entityId);
    dialog->SetText(text, 1);
  }
  {
    CSlabFE plate(grid, false, true);
    plate.RunDesign();
  }
  grid.DrawGrid(slab.GetWindow(), false);
  grid.Free();
}

// The bars of the design strips of the window's plain floor slabs: every span first, since a strip's support bars
// depend on the span results of its neighbours.
void SelectStripBars(CDrawingWndModel* window) {
  std::vector<CSlab*> slabs;
  for (CDrawObject* object : ObjectsOf(window))
    if (CSlab* slab = AsStructuralSlab(object); slab && !IsGridConstruction(*slab)) slabs.push_back(slab);
  for (CSlab* slab : slabs)
    for (auto& strip : slab->m_strips) SelectSlabStripSpanBars(*slab, strip);
  for (CSlab* slab : slabs)
    for (auto& strip : slab->m_strips) {
      SelectSlabStripStartBars(*slab, strip);
      SelectSlabStripEndBars(*slab, strip);
    }
}

}  // namespace

// The chain

bool RunAnalysisAndDesign() {
  ClearAnalysisAbort();
  CProject* project = GetOpenProject();
  if (!project || !CheckProjectForAnalysis() || !Confirmed(true)) return false;
  const CInterruptibleRun run;
  RedrawStoreys(*project, true);
  CProgressHolder progress(3);
  // Each step runs only when the one before it completed: an engine that stopped has told the user why, and a later
  // analysis would build on results it did not leave.
  return RunLoadAnalysis(false, false, false) && RunEarthquakeAnalysis(false, false, false) &&
         Run3DFrameAnalysis(false, false, false) && RunFoundationAnalysis(false) && RunRaftAnalysis(false);
}

// The analyses of the whole building

bool RunLoadAnalysis(bool redraw, bool checkModel, bool confirm) {
  ClearAnalysisAbort();
  CProject* project = GetOpenProject();
  if (!project || (checkModel && !CheckProjectForAnalysis()) || !Confirmed(confirm)) return false;
  const CInterruptibleRun run;
  CProgressHolder progress(2);
  SetTitle(progress, IDS_LOAD_ANALYSIS_TITLE);
  project->m_analysisDone[ANALYSIS_DONE_QUAKE] = 0;
  project->m_analysisDone[ANALYSIS_DONE_FRAME] = 0;
  CheckWeakStoreyB1(nullptr);
  RedrawStoreys(*project, redraw);
  if (CProgressDlg* dialog = progress.Dialog()) dialog->SetRange(kLoadStepsPerStorey * project->GetStoryCount());
  const bool completed = RunLoadTakeDown(progress.Dialog());
  if (StoppedByEngine() || !completed) return false;
  project->m_analysisDone[ANALYSIS_DONE_LOAD] = 1;
  return true;
}

bool RunEarthquakeAnalysis(bool redraw, bool checkModel, bool confirm) {
  ClearAnalysisAbort();
  CProject* project = GetOpenProject();
  if (!project || (checkModel && !CheckProjectForAnalysis()) || !Confirmed(confirm)) return false;
  const CInterruptibleRun run;
  CProgressHolder progress(3);
  SetTitle(progress, IDS_QUAKE_ANALYSIS_TITLE);
  project->m_analysisDone[ANALYSIS_DONE_FRAME] = 0;
  RedrawStoreys(*project, redraw);
  switch (project->m_analysisMode) {
    case 0: {
      CFrameModel frame(0);
      frame.AnalyseEarthquake();
      break;
    }
    case 1:
    case 2: {
      CQuakeAnalysis quake(project->m_analysisMode == 1 ? QUAKE_MODE_SUPERPOSITION : QUAKE_SEMI_DYNAMIC);
      if (StoppedByEngine()) return false;
      quake.AnalyseDirection(0);
      if (StoppedByEngine()) return false;
      quake.AnalyseDirection(1);
      break;
    }
    default:  // an unknown method computes nothing, and the byte still says the step was taken
      break;
  }
  if (StoppedByEngine()) return false;
  project->m_analysisDone[ANALYSIS_DONE_QUAKE] = 1;
  return true;
}

bool Run3DFrameAnalysis(bool redraw, bool checkModel, bool confirm) {
  ClearAnalysisAbort();
  CProject* project = GetOpenProject();
  // The model check runs before the question and the progress dialog, so that a model it rejects is not marked as
  // analysed.
  if (!project || (checkModel && !CheckProjectForAnalysis()) || !Confirmed(confirm)) return false;
  const CInterruptibleRun run;
  CProgressHolder progress(3);
  SetTitle(progress, IDS_FRAME_ANALYSIS_TITLE);
  RedrawStoreys(*project, redraw);
  {
    CFrameModel frame(0);
    frame.Analyse(false);
  }
  if (StoppedByEngine()) return false;
  project->m_analysisDone[ANALYSIS_DONE_FRAME] = 1;
  return true;
}

// The foundations

bool RunFoundationAnalysis(bool redraw) {
  ClearAnalysisAbort();
  CProject* project = GetOpenProject();
  if (!project) return false;
  RedrawStoreys(*project, redraw);
  CProgressHolder progress(3);
  SetTitle(progress, IDS_FOUNDATION_ANALYSIS_TITLE);
  if (CProgressDlg* dialog = progress.Dialog()) dialog->SetTextRes(IDS_FOUNDATION_STRIPS, 1);
  const std::vector<CDrawingWnd*> windows = StoreyWindows(*project);
  for (CDrawingWnd* window : windows) {
    MarkCantileverEnds(window);
    CStripGridModel grid(window);
    grid.Run();
    if (StoppedByEngine()) return false;
  }
  if (CProgressDlg* dialog = progress.Dialog()) dialog->SetTextRes(IDS_FOUNDATION_FOOTINGS, 1);
  for (CDrawingWnd* window : windows)
    for (CDrawObject* object : ObjectsOf(window)) {
      if (object->GetKind() != KIND_SINGLE_FOOTING) continue;
      CFootingPlate plate(*static_cast<CSingleFooting*>(object));
      plate.Run();
      if (StoppedByEngine()) return false;
    }
  for (CDrawingWnd* window : windows)
    if (!RunStoreyRaft(window, true)) return false;
  return true;
}

bool RunRaftAnalysis(bool redraw) {
  ClearAnalysisAbort();
  CProject* project = GetOpenProject();
  if (!project) return false;
  RedrawStoreys(*project, redraw);
  CProgressHolder progress(3);
  SetTitle(progress, IDS_RAFT_ANALYSIS_TITLE);
  for (CDrawingWnd* window : StoreyWindows(*project))
    if (!RunStoreyRaft(window, false)) return false;
  return true;
}

// The active plan window

bool RunSlabAnalysis(CDrawingWnd* window) {
  ClearAnalysisAbort();
  if (!window) return true;
  window->RegenerateAll();
  CProgressHolder progress(2);
  SetTitle(progress, IDS_SLAB_ANALYSIS_TITLE);
  char format[RES_STRING_SIZE];
  CopyResString(format, sizeof format, IDS_SLAB_ANALYSIS_LINE);
  const std::vector<CDrawObject*> objects = ObjectsOf(window);
  bool stopped = false;
  window->BeginDraw();
  if (CProgressDlg* dialog = progress.Dialog()) dialog->SetRange(static_cast<int32_t>(objects.size()));
  for (CDrawObject* object : objects) {
    if (CProgressDlg* dialog = progress.Dialog()) dialog->Step(1);
    CSlab* slab = AsStructuralSlab(object);
    if (!slab || slab->m_construction != SLAB_PLAIN) continue;
    AnalyseSlabPlate(*slab, progress, format);
    if ((stopped = StoppedByEngine())) break;
  }
  if (!stopped) {
    CRibbedSlabGrid ribbed(window);
    ribbed.Run();
    stopped = StoppedByEngine();
  }
  if (!stopped) {
    CWaffleSlabGrid waffle(window);
    waffle.Run();
    stopped = StoppedByEngine();
  }
  window->EndDraw();
  if (stopped) return false;
  SelectStripBars(window);
  return true;
}

bool ShowFootingDisplacements(CDrawingWnd* window) {
  ClearAnalysisAbort();
  if (!window) return true;
  for (CDrawObject* object : ObjectsOf(window))
    if (object->GetKind() == KIND_SINGLE_FOOTING && object->HasStatus(OBJECT_SELECTED)) {
      CFootingPlate plate(*static_cast<CSingleFooting*>(object));
      plate.ShowDisplacementWindow();
      return !StoppedByEngine();
    }
  ShowMessageById(IDS_NO_SELECTED_FOOTING, MB_OK | MB_ICONWARNING);
  return true;
}

bool ShowSlabForces(CDrawingWnd* window) {
  ClearAnalysisAbort();
  if (!window) return true;
  for (CDrawObject* object : ObjectsOf(window)) {
    CSlab* slab = AsStructuralSlab(object);
    if (!slab || !slab->HasStatus(OBJECT_SELECTED)) continue;
    CSlabAnalysisContext grid(slab);
    grid.BuildGrid();
    {
      CSlabFE plate(grid, false, true);
      plate.RunForceWindow();
    }
    grid.Free();
    return !StoppedByEngine();
  }
  ShowMessageById(IDS_NO_SELECTED_SLAB, MB_OK | MB_ICONWARNING);
  return true;
}
