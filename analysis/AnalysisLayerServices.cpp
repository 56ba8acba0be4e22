// The services the analysis and design layer supplies to the layers below it, installed with those of the layers
// below.
#include "analysis/AnalysisLayerServices.h"

#include "analysis/AnalysisDrivers.h"
#include "analysis/PDispCommand.h"
#include "analysis/ProjectGeneralSheet.h"
#include "analysis/StoryParamsSheet.h"
#include "analysis/results/ViewerLinks.h"
#include "analysis/slabs/SlabTransfer.h"
#include "commands/CommandFactory.h"
#include "design/DesignStructuralActions.h"
#include "design/Rules.h"
#include "design/Sheets.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "placement/DesignServices.h"
#include "placement/PlacementLayerServices.h"
#include "resources/analysis.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"
#include "ui/GridCtrl.h"

namespace {
CAnalysisStructuralActions g_structuralActions;
CDesignStructuralActions g_designActions;
CSlabAnalysisServices g_slabServices;

// The sheets of the design layer that the placement commands open.
class CDesignLayerServices : public CDesignServices {
 public:
  INT_PTR RunPanelSettings(CDrawingWnd* window) override {
    CPanelSettingsSheet sheet(window, nullptr);
    return DoModalRefocus(sheet);
  }
};
CDesignLayerServices g_designServices;

// The structural-menu items this layer provides.
constexpr UINT kStructuralItems[] = {ID_STRUCT_PROJECT_GENERAL,       ID_STRUCT_STOREY_PARAMETERS,
                                     ID_STRUCT_LOAD_ANALYSIS,
                                     ID_STRUCT_QUAKE_ANALYSIS,        ID_STRUCT_ANALYSIS_AND_DESIGN,
                                     ID_STRUCT_FRAME_ANALYSIS,        ID_STRUCT_FOUNDATION_ANALYSIS,
                                     ID_STRUCT_RAFT_ANALYSIS,         ID_STRUCT_SLAB_ANALYSIS,
                                     ID_STRUCT_FOOTING_DISPLACEMENTS, ID_STRUCT_SLAB_FORCES};

// The commands of this layer that the factory makes by name.
constexpr const char* kPointDisplacementClass = "CPDispCommand";
}  // namespace

void CAnalysisStructuralActions::Run(const StructuralCall& call) {
  const uint32_t flags = call.item->flags;
  const bool redraw = (flags & STRUCT_REDRAW_STOREYS) != 0;
  const bool check = (flags & STRUCT_CHECK_MODEL) != 0;
  const bool confirm = (flags & STRUCT_CONFIRM) != 0;
  switch (call.item->id) {
    case ID_STRUCT_PROJECT_GENERAL: {
      const double weight = g_designSettings ? g_designSettings->m_project.m_concreteWeight : 0;
      CProjectGeneralSheet sheet(call.parent);
      // A floor slab's dead load holds its own weight: the storeys are regenerated at once, as an analysis or a
      // reopened file would, so that the project saved now keeps the loads it will be reopened with.
      if (DoModalRefocus(sheet) == IDOK && g_designSettings && weight != g_designSettings->m_project.m_concreteWeight)
        if (CProject* project = GetOpenProject()) project->RedrawAll(false);
      break;
    }
    case ID_STRUCT_STOREY_PARAMETERS: {
      CStoryParamsSheet sheet(call.parent);
      DoModalRefocus(sheet);
      break;
    }
    case ID_STRUCT_LOAD_ANALYSIS:
      RunLoadAnalysis(redraw, check, confirm);
      break;
    case ID_STRUCT_QUAKE_ANALYSIS:
      RunEarthquakeAnalysis(redraw, check, confirm);
      break;
    case ID_STRUCT_ANALYSIS_AND_DESIGN:
      RunAnalysisAndDesign();
      break;
    case ID_STRUCT_FRAME_ANALYSIS:
      Run3DFrameAnalysis(redraw, check, confirm);
      break;
    case ID_STRUCT_FOUNDATION_ANALYSIS:
      RunFoundationAnalysis(redraw);
      break;
    case ID_STRUCT_RAFT_ANALYSIS:
      RunRaftAnalysis(redraw);
      break;
    case ID_STRUCT_SLAB_ANALYSIS:
      RunSlabAnalysis(call.window);
      break;
    case ID_STRUCT_FOOTING_DISPLACEMENTS:
      ShowFootingDisplacements(call.window);
      break;
    case ID_STRUCT_SLAB_FORCES:
      ShowSlabForces(call.window);
      break;
    default:
      break;
  }
}

void InstallAnalysisLayerServices() {
  InstallPlacementLayerServices();
  SetDesignServices(&g_designServices);
  for (UINT item : kStructuralItems) RegisterStructuralAction(item, &g_structuralActions);
  for (UINT item : CDesignStructuralActions::Items()) RegisterStructuralAction(item, &g_designActions);
  RegisterCommandClass(kPointDisplacementClass, MakeCommand<CPDispCommand>);
  RegisterViewerActions();
  SetAnalysisServices(&g_slabServices);
  SetMemberStateSource(&DesignMemberStateSource());
  RegisterPanelEditSheet(true);
}

void RemoveAnalysisLayerServices() {
  RegisterPanelEditSheet(false);
  SetMemberStateSource(nullptr);
  SetAnalysisServices(nullptr);
  UnregisterCommandClass(kPointDisplacementClass);
  UnregisterViewerActions();
  for (UINT item : CDesignStructuralActions::Items()) UnregisterStructuralAction(item);
  for (UINT item : kStructuralItems) UnregisterStructuralAction(item);
  SetDesignServices(nullptr);
  RemovePlacementLayerServices();
}
