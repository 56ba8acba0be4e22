// The services the analysis and design layer supplies to the layers below it, installed with those of the layers
// below.
#include "analysis/AnalysisLayerServices.h"

#include "analysis/PDispCommand.h"
#include "analysis/ProjectGeneralSheet.h"
#include "analysis/StoryParamsSheet.h"
#include "analysis/slabs/SlabTransfer.h"
#include "commands/CommandFactory.h"
#include "design/Sheets.h"
#include "placement/DesignServices.h"
#include "placement/PlacementLayerServices.h"
#include "resources/resource.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {
CAnalysisStructuralActions g_structuralActions;
CSlabAnalysisServices g_slabServices;

// The sheets of the design layer that the placement commands open.
class CDesignLayerServices : public CDesignServices {
 public:
  INT_PTR RunPanelSettings(CDrawingWnd* window) override {
    CPanelSettingsSheet sheet(window, nullptr);
    return sheet.DoModal();
  }
};
CDesignLayerServices g_designServices;

// The structural-menu items this layer provides; the analysis drivers join them as they are built.
constexpr UINT kStructuralItems[] = {ID_STRUCT_PROJECT_GENERAL, ID_STRUCT_STOREY_PARAMETERS};

// The commands of this layer that the factory makes by name.
constexpr const char* kPointDisplacementClass = "CPDispCommand";
}  // namespace

void CAnalysisStructuralActions::Run(const StructuralCall& call) {
  if (call.item->id == ID_STRUCT_PROJECT_GENERAL) {
    CProjectGeneralSheet sheet(call.parent);
    DoModalRefocus(sheet);
  } else if (call.item->id == ID_STRUCT_STOREY_PARAMETERS) {
    CStoryParamsSheet sheet(call.parent);
    DoModalRefocus(sheet);
  }
}

void InstallAnalysisLayerServices() {
  InstallPlacementLayerServices();
  SetDesignServices(&g_designServices);
  for (UINT item : kStructuralItems) RegisterStructuralAction(item, &g_structuralActions);
  RegisterCommandClass(kPointDisplacementClass, MakeCommand<CPDispCommand>);
  SetAnalysisServices(&g_slabServices);
}

void RemoveAnalysisLayerServices() {
  SetAnalysisServices(nullptr);
  UnregisterCommandClass(kPointDisplacementClass);
  for (UINT item : kStructuralItems) UnregisterStructuralAction(item);
  SetDesignServices(nullptr);
  RemovePlacementLayerServices();
}
