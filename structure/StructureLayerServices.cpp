// The services the structure layer supplies to the layers below it, installed with those of the layers below.
#include "structure/StructureLayerServices.h"

#include "commands/CommandsLayerServices.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "model/ObjectKinds.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/ArchitectureOnlyCommands.h"
#include "structure/Axis.h"
#include "structure/AxisBorderDlg.h"
#include "structure/AxisDefineDlg.h"
#include "structure/AxisTableDlg.h"
#include "structure/Beam.h"
#include "structure/BeamTableDlg.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/ColumnTableDlg.h"
#include "structure/EffectiveKind.h"
#include "structure/Load.h"
#include "structure/MemberChains.h"
#include "structure/ShortColumnDlg.h"
#include "structure/SingleFooting.h"
#include "structure/SingleFootingTableDlg.h"
#include "structure/SketchMode.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "structure/StripFoundation.h"
#include "structure/StructureEditSheets.h"

namespace {
// These objects are handed out by address in InstallStructureLayerServices, so they live at file
// scope and outlast every use made of them through the layers below.
CStructureBarServices g_barServices;
CStructureCommandServices g_commandServices;
CStructureModelServices g_modelServices;
CStructureSketchServices g_sketchServices;
CStructureMenuServices g_menuServices;
CStructureStructuralActions g_structuralActions;

// The structural-menu items this layer provides; the declaration tables and settings sheets of the members join
// them as they are built.
constexpr UINT kStructuralItems[] = {ID_SHORT_COLUMNS,  ID_AXIS_TABLE,     ID_COLUMN_TABLE,        ID_BEAM_TABLE,
                                     ID_PANEL_TABLE,    ID_TIE_BEAM_TABLE, ID_SINGLE_FOOTING_TABLE};
}  // namespace

BOOL CStructureBarServices::IsCommandLeftOut(UINT command) { return IsArchitectureOnlyCommand(command); }

// Creates a new object on each call and keeps no pointer to it, so its lifetime is the caller's
// concern.
CWindowSketchMode* CStructureSketchServices::CreateSketchMode(CDrawingWnd* window) { return new CSketchMode(window); }

// The leading :: is essential: without it the name would find this method again and recurse
// without end. The two ComputeBuildingContour methods below need it for the same reason.
bool CStructureSketchServices::IsSketchCommand(UINT command) { return ::IsSketchCommand(command); }

int32_t CStructureCommandServices::EffectiveKind(const CDrawObject* object) { return GetEffectiveKind(object); }

// Builds a column from corners given in the same coordinates as the origin, adds it to the
// window's object table and returns that same object. A null window or fewer than three corners
// gives null before anything is created or counted.
CDrawObject* CStructureCommandServices::CreatePolygonColumn(CDrawingWnd* window, const Point2D& origin,
                                                            const std::vector<Point2D>& corners) {
  if (!window || corners.size() < 3) return nullptr;
  auto* column = new CColumn(window);
  column->m_columnType = COLUMN_TYPE_POLYGON;
  column->SetPlanAngle(0);
  column->m_polygon.clear();
  // Corners are stored relative to the origin: with the origin at (100, 50), a corner at (130, 90)
  // becomes (30, 40). The origin itself goes into m_origin and m_anchor below.
  for (const Point2D& p : corners) column->m_polygon.push_back({p.x - origin.x, p.y - origin.y});
  const auto n = static_cast<int32_t>(column->m_polygon.size());
  // Reorders the corners in place through a raw pointer, so the vector keeps its size and n stays
  // valid. It is done before the node points and the geometry are made from the polygon.
  NormalizePolygon(NORMALIZE_CLOCKWISE, column->m_polygon.data(), n);
  // Adds only the difference to what the new column already has. If it starts with 4 points and
  // the polygon has 6 corners, 2 are added.
  column->AddNodePoints(n - column->GetPointCount());
  column->AssignHandle();
  column->m_anchor = column->m_origin = origin;
  column->ConnectNodes();
  // Moves the window's column number on once for each column made; the early return above leaves
  // it unchanged.
  ++window->m_nameCounters[COUNTER_COLUMN];
  window->GetObjectTable()->Add(column);
  // From here the column has its handle, nodes and place in the table. The steps build on each
  // other, with the extent taken last so that it covers the finished geometry.
  column->FollowNodes();
  column->UpdatePoints();
  column->RebuildGeometry();
  column->UpdateFromLinks();
  column->FinishGeometry();
  column->RecomputeExtent();
  return column;
}

void CStructureCommandServices::RunAxisBorderDialog(CDrawingWnd* window) {
  if (!window) return;
  CAxisBorderDlg dialog(window);
  DoModalRefocus(dialog);
}

void CStructureCommandServices::ComputeBuildingContour(CDrawingWnd* window) {
  if (window) ::ComputeBuildingContour(window);
}

void CStructureCommandServices::RunAxisDefineDialog(CDrawingWnd* window) {
  if (!window) return;
  CAxisDefineDlg dialog(window);
  DoModalRefocus(dialog);
}

// Beams and strip foundations are traced to the first span of their chain; any other member counts
// as its own first span and is returned as it is, so null gives null. The casts remove the const
// added by the lookup functions, as the caller passed a modifiable member.
CDrawObject* CStructureCommandServices::FirstSpan(CDrawObject* member) {
  if (auto* beam = dynamic_cast<CBeam*>(member)) return const_cast<CBeam*>(GetFirstSpan(beam));
  // The class alone does not decide: a CStripFoundation of another kind falls through and is
  // returned unchanged. The kind is read only after the cast succeeded, so a null member is not
  // dereferenced.
  if (auto* footing = dynamic_cast<CStripFoundation*>(member); footing && member->GetKind() == KIND_STRIP_FOUNDATION)
    return const_cast<CStripFoundation*>(GetFirstFoundationSpan(footing));
  return member;
}

// Unlike FirstSpan, a member that is neither a beam nor a strip foundation gives null here, since
// it has no neighbour in a chain.
CDrawObject* CStructureCommandServices::AdjacentSpan(CDrawObject* member, int32_t end) {
  if (auto* beam = dynamic_cast<CBeam*>(member)) return GetAdjacentSpan(end, beam);
  if (auto* footing = dynamic_cast<CStripFoundation*>(member); footing && member->GetKind() == KIND_STRIP_FOUNDATION)
    return GetAdjacentFoundationSpan(end, footing);
  return nullptr;
}

// Gives one line per strip, in the slab's strip order. Null or an object that is not a slab yields
// an empty list, so callers need no type check of their own.
std::vector<Line2D> CStructureCommandServices::SlabDesignAxes(const CDrawObject* slab) {
  std::vector<Line2D> lines;
  if (const auto* own = dynamic_cast<const CSlab*>(slab))
    for (const CSlabStrip& strip : own->m_strips) lines.push_back(strip.GetLine());
  return lines;
}

void CStructureModelServices::ComputeBuildingContour(CDrawingWndModel* window) { ::ComputeBuildingContour(window); }

// Uses the same function as EffectiveKind above, so the menu and the commands agree on the kind of
// an object.
int32_t CStructureMenuServices::DesignKind(const CDrawObject* object) { return GetEffectiveKind(object); }

// One action object serves every registered item, and the item's identifier selects the dialog. A
// new table needs both a case here and an entry in kStructuralItems, or its command will not reach
// it.
void CStructureStructuralActions::Run(const StructuralCall& call) {
  switch (call.item->id) {
    case ID_AXIS_TABLE: {
      CAxisTableDlg dialog(call.window);
      DoModalRefocus(dialog);
      break;
    }
    case ID_COLUMN_TABLE: {
      CColumnTableDlg dialog(call.window);
      DoModalRefocus(dialog);
      break;
    }
    case ID_BEAM_TABLE: {
      CBeamTableDlg dialog(call.window, BEAM_SUBTYPE_BEAM, IDD_BEAM_TABLE);
      DoModalRefocus(dialog);
      break;
    }
    // Panels share the beam table class; the subtype and the dialog template passed here are what
    // set the two apart.
    case ID_PANEL_TABLE: {
      CBeamTableDlg dialog(call.window, BEAM_SUBTYPE_PANEL, IDD_PANEL_TABLE);
      DoModalRefocus(dialog);
      break;
    }
    case ID_TIE_BEAM_TABLE: {
      CTieBeamTableDlg dialog(call.window);
      DoModalRefocus(dialog);
      break;
    }
    case ID_SINGLE_FOOTING_TABLE: {
      CSingleFootingTableDlg dialog(call.window);
      DoModalRefocus(dialog);
      break;
    }
    // ID_SHORT_COLUMNS is registered too but has no case, so Run does nothing for it.
    default:
      break;
  }
}

// The dialog starts with the flag set, whatever *value holds on entry. Only OK writes the answer;
// on cancel the method returns false and leaves *value as it was.
bool CStructureStructuralActions::AskColumnFlag(CWnd* parent, bool* value) {
  CShortColumnDlg dialog(parent);
  dialog.m_shortColumn = 1;
  if (DoModalRefocus(dialog) != IDOK) return false;
  *value = dialog.m_shortColumn != 0;
  return true;
}

// The commands layer is installed first, so that this layer's services, actions, member classes
// and edit sheets are set on top of it.
void InstallStructureLayerServices() {
  InstallCommandsLayerServices();
  SetCommandBarServices(&g_barServices);
  SetModelServices(&g_modelServices);
  SetStructureServices(&g_commandServices);
  SetSketchServices(&g_sketchServices);
  SetStructCommandServices(&g_menuServices);
  for (UINT item : kStructuralItems) RegisterStructuralAction(item, &g_structuralActions);
  CAxis::Register();
  CColumn::Register();
  CBeam::Register();
  CStripFoundation::Register();
  CLoad::Register();
  CSlab::Register();
  CSlabHole::Register();
  CSingleFooting::Register();
  RegisterStructureEditSheets();
}

// Goes backwards: edit sheets first, then the member classes in the reverse of their registration,
// then the menu actions and services. The commands layer goes last because it was installed first.
void RemoveStructureLayerServices() {
  UnregisterStructureEditSheets();
  CSingleFooting::Unregister();
  CSlabHole::Unregister();
  CSlab::Unregister();
  CLoad::Unregister();
  CStripFoundation::Unregister();
  CBeam::Unregister();
  CColumn::Unregister();
  CAxis::Unregister();
  for (UINT item : kStructuralItems) UnregisterStructuralAction(item);
  SetStructCommandServices(nullptr);
  SetSketchServices(nullptr);
  SetStructureServices(nullptr);
  SetCommandBarServices(nullptr);
  RemoveCommandsLayerServices();
}
