// The services the placement layer supplies to the layers below it, installed with those of the layers below.
#include "placement/PlacementLayerServices.h"

#include "architecture/ArchitectureLayerServices.h"
#include "commands/CommandFactory.h"
#include "drafting/Arc.h"
#include "drafting/Circle.h"
#include "model/ObjectKinds.h"
#include "placement/AxisCommand.h"
#include "placement/BeamCommand.h"
#include "placement/BmpCommand.h"
#include "placement/ColumnCommand.h"
#include "placement/ColumnSizes.h"
#include "placement/ContourCommand.h"
#include "placement/CrossingWalls.h"
#include "placement/CrsDimCommand.h"
#include "placement/CurveCommands.h"
#include "placement/DesignAxisCommands.h"
#include "placement/DimensionCommand.h"
#include "placement/DimensionSettingsDlg.h"
#include "placement/ElevationMarkCommands.h"
#include "placement/FndDspCommand.h"
#include "placement/FoundationCommand.h"
#include "placement/HatchCommand.h"
#include "placement/LibraryCommand.h"
#include "placement/LightSourceCommand.h"
#include "placement/LineCommand.h"
#include "placement/LoadCommand.h"
#include "placement/MemberConversions.h"
#include "placement/MemberEditCommands.h"
#include "placement/PolygonColumnConversion.h"
#include "placement/SEdgeCommand.h"
#include "placement/SHoleCommand.h"
#include "placement/SbsmnCommand.h"
#include "placement/SectionCommand.h"
#include "placement/SlabCommand.h"
#include "placement/SlabEditCommands.h"
#include "placement/StirrupCommands.h"
#include "placement/StripFoundationTableDlg.h"
#include "placement/TextCommands.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/StructCommand.h"
#include "ui/BaseDialog.h"

namespace {

// Each placement command's class, by the name the factory's table gives it.
struct PlacementClass {
  // The key a class is registered under and later unregistered by. Both go through the one table
  // below, so a row added there is installed and taken down without further code.
  LPCSTR name;
  CommandMaker maker;
};
// One row per placement command class, each pairing the name with a maker instantiated for that
// class. The names are plain strings that nothing here compares with the class in the same row, so
// renaming a class means changing both halves of its row by hand.
const PlacementClass kPlacementClasses[] = {
    {"CColumnCommand", MakeCommand<CColumnCommand>},
    {"CBeamCommand", MakeCommand<CBeamCommand>},
    {"CFoundationCommand", MakeCommand<CFoundationCommand>},
    {"CLoadCommand", MakeCommand<CLoadCommand>},
    {"CAxisCommand", MakeCommand<CAxisCommand>},
    {"CSlabCommand", MakeCommand<CSlabCommand>},
    {"CSHoleCommand", MakeCommand<CSHoleCommand>},
    {"CSEdgeCommand", MakeCommand<CSEdgeCommand>},
    {"CSconLineCommand", MakeCommand<CSconLineCommand>},
    {"CSclEditCommand", MakeCommand<CSclEditCommand>},
    {"CSlbEdtCommand", MakeCommand<CSlbEdtCommand>},
    {"CSTransCommand", MakeCommand<CSTransCommand>},
    {"CEtriyeCommand", MakeCommand<CEtriyeCommand>},
    {"CStirrupCommand", MakeCommand<CStirrupCommand>},
    {"CConsEditCommand", MakeCommand<CConsEditCommand>},
    {"CSetDirCommand", MakeCommand<CSetDirCommand>},
    {"CSetTypicalBeamCommand", MakeCommand<CSetTypicalBeamCommand>},
    {"CSbsmnCommand", MakeCommand<CSbsmnCommand>},
    {"CFndDspCommand", MakeCommand<CFndDspCommand>},
    {"CLineCommand", MakeCommand<CLineCommand>},
    {"CCircleCommand", MakeCommand<CCircleCommand>},
    {"CArcCommand", MakeCommand<CArcCommand>},
    {"CCurveCommand", MakeCommand<CCurveCommand>},
    {"CFreehandCommand", MakeCommand<CFreehandCommand>},
    {"CLDimCommand", MakeCommand<CLDimCommand>},
    {"CSElevCommand", MakeCommand<CSElevCommand>},
    {"CDimensionCommand", MakeCommand<CDimensionCommand>},
    {"CCrsDimCommand", MakeCommand<CCrsDimCommand>},
    {"CTextCommand", MakeCommand<CTextCommand>},
    {"CImportTextCommand", MakeCommand<CImportTextCommand>},
    {"CChangeTextCommand", MakeCommand<CChangeTextCommand>},
    {"CLabelCommand", MakeCommand<CLabelCommand>},
    {"CHatchCommand", MakeCommand<CHatchCommand>},
    {"CBmpCommand", MakeCommand<CBmpCommand>},
    {"CLibraryCommand", MakeCommand<CLibraryCommand>},
    {"CContourCommand", MakeCommand<CContourCommand>},
    {"CLightSourceCommand", MakeCommand<CLightSourceCommand>},
    {"CSectionCommand", MakeCommand<CSectionCommand>},
};

// The single menu object whose address is handed to SetWindowMenuServices. It lives as long as the
// program, so the pointer stays good from installing until removal sets it back to null.
CPlacementWindowMenu g_windowMenu;

// The structural-menu items whose dialogs this layer holds.
class CPlacementStructuralActions : public CStructuralAction {
 public:
  // One action object serves the whole list of structural items, so the call's item identifier
  // decides which dialog opens. An identifier without a branch here does nothing.
  void Run(const StructuralCall& call) override {
    if (call.item->id != ID_STRIP_FOUNDATION_TABLE) return;
    // The dialog lives on the stack for the length of the modal run, with the calling window as
    // its parent.
    CStripFoundationTableDlg dialog(call.window);
    DoModalRefocus(dialog);
  }
};
CPlacementStructuralActions g_structuralActions;
// The items registered and unregistered with the action above. A new dialog needs both an entry
// here, or Run is not registered for it, and a branch in Run, or the call returns without opening
// anything.
constexpr UINT kStructuralItems[] = {ID_STRIP_FOUNDATION_TABLE};

}  // namespace

// Answers by identifier alone: the five items named here are taken as this layer's, and for other
// identifiers the answer is false.
bool CPlacementWindowMenu::Provides(UINT command) {
  return command == ID_CONVERT_TO_WALLS || command == ID_CONVERT_TO_BEAMS || command == ID_CONVERT_TO_PANELS ||
         command == ID_POLYGON_COLUMN || command == ID_COLUMN_SIZES;
}

// The object's class is found by casting, the arc first and then the circle, and the matching free
// function does the work. Note the changed order of arguments: count comes before kind in the free
// functions.
int32_t CPlacementWindowMenu::ConvertArcToMembers(CDrawingWnd* window, CDrawObject* arcOrCircle, int32_t kind,
                                                  int32_t count) {
  if (auto* arc = dynamic_cast<CArc*>(arcOrCircle)) {
    ::ConvertArcToMembers(arc, window, count, kind);
    // The count returned is the one asked for, passed back unchanged; it is not a tally of the
    // members made.
    return count;
  }
  if (auto* circle = dynamic_cast<CCircle*>(arcOrCircle)) {
    ::ConvertCircleToMembers(circle, window, count, kind);
    return count;
  }
  // Reached for an object that is neither arc nor circle, and for null, since a dynamic_cast of
  // null gives null. Zero tells the caller that nothing was converted.
  return 0;
}

// The leading :: is needed in this and the next two methods: without it the name would mean the
// method itself, which would then call itself without end.
void CPlacementWindowMenu::ConvertLinesToPolygonColumn(CDrawingWnd* window) { ::ConvertLinesToPolygonColumn(window); }

void CPlacementWindowMenu::EditColumnSizes(CDrawingWnd* window) { ::EditColumnSizes(window); }

void CPlacementWindowMenu::SplitCrossingWalls(CDrawingWnd* window) { ::SplitCrossingWalls(window); }

// Builds from the bottom up: the layers below come first, then this layer's command classes,
// structural items and dimension settings, and the window menu last. RemovePlacementLayerServices
// must mirror each step added here.
void InstallPlacementLayerServices() {
  InstallArchitectureLayerServices();
  for (const PlacementClass& c : kPlacementClasses) RegisterCommandClass(c.name, c.maker);
  // Each item gets the address of the same static action object, so there is nothing to free when
  // the items are unregistered.
  for (UINT item : kStructuralItems) RegisterStructuralAction(item, &g_structuralActions);
  RegisterDimensionSettingsAction();
  SetWindowMenuServices(&g_windowMenu);
}

// Goes through the steps of the installing in reverse order, so that this layer's entries are gone
// before the services under them are taken down.
void RemovePlacementLayerServices() {
  // Null takes the place of the menu object's address, so the window menu no longer reaches this
  // layer.
  SetWindowMenuServices(nullptr);
  UnregisterDimensionSettingsAction();
  for (UINT item : kStructuralItems) UnregisterStructuralAction(item);
  for (const PlacementClass& c : kPlacementClasses) UnregisterCommandClass(c.name);
  RemoveArchitectureLayerServices();
}
