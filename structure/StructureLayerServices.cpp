// The services the structure layer supplies to the layers below it, installed with those of the layers below.
#include "structure/StructureLayerServices.h"

#include "commands/CommandsLayerServices.h"
#include "structure/ArchitectureOnlyCommands.h"
#include "structure/Axis.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/Load.h"
#include "structure/SketchMode.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "structure/StripFoundation.h"

namespace {
CStructureBarServices g_barServices;
CStructureCommandServices g_commandServices;
CStructureSketchServices g_sketchServices;
}  // namespace

BOOL CStructureBarServices::IsCommandLeftOut(UINT command) { return IsArchitectureOnlyCommand(command); }

CWindowSketchMode* CStructureSketchServices::CreateSketchMode(CDrawingWnd* window) { return new CSketchMode(window); }

bool CStructureSketchServices::IsSketchCommand(UINT command) { return ::IsSketchCommand(command); }

int32_t CStructureCommandServices::EffectiveKind(const CDrawObject* object) { return GetEffectiveKind(object); }

void InstallStructureLayerServices() {
  InstallCommandsLayerServices();
  SetCommandBarServices(&g_barServices);
  SetStructureServices(&g_commandServices);
  SetSketchServices(&g_sketchServices);
  CAxis::Register();
  CColumn::Register();
  CBeam::Register();
  CStripFoundation::Register();
  CLoad::Register();
  CSlab::Register();
  CSlabHole::Register();
}

void RemoveStructureLayerServices() {
  CSlabHole::Unregister();
  CSlab::Unregister();
  CLoad::Unregister();
  CStripFoundation::Unregister();
  CBeam::Unregister();
  CColumn::Unregister();
  CAxis::Unregister();
  SetSketchServices(nullptr);
  SetStructureServices(nullptr);
  SetCommandBarServices(nullptr);
  RemoveCommandsLayerServices();
}
