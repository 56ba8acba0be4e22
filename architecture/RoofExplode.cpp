// A roof split into its faces: one roof plane per face, the roof removed, all of it one undo step.
#include <cmath>
#include <vector>

#include "architecture/Roof.h"
#include "architecture/RoofPlane.h"
#include "foundation/ObjectSet.h"
#include "model/PtrVector.h"
#include "model/SettingsRecord.h"
#include "model/UndoRecords.h"
#include "resources/architecture.h"
#include "shell/DrawingWnd.h"

namespace {

// The plane that reproduces the face: through its eave at the roof's elevation, rising at the face's slope; null
// when the face's outline does not close.
CRoofPlane* MakePlane(const CRoof& roof, const CRoofEdge& face, CDrawingWnd* window) {
  std::vector<Point3D> corners;
  if (!face.ChainOutline(corners)) return nullptr;
  auto* plane = new CRoofPlane(window);
  plane->AssignHandle();
  const auto m = static_cast<int32_t>(corners.size());
  plane->AddNodePoints(m + 2 - plane->GetPointCount());
  for (int32_t i = 0; i < m; ++i)
    plane->SetNodeXY(i, corners[static_cast<size_t>(i)].x, corners[static_cast<size_t>(i)].y);
  plane->LoadDefaults();
  SetSettingsText(plane->m_texture, roof.m_roofTexture);
  plane->m_elevation = roof.m_elevation;
  plane->m_thickness = roof.m_thickness;
  plane->m_showReference = 0;
  plane->m_slope = 100 * std::tan(face.m_slope * M_PI / 180.0);
  plane->SetNodeXY(m, face.m_eave.start.x, face.m_eave.start.y);
  plane->SetNodeXY(m + 1, face.m_eave.end.x, face.m_eave.end.y);
  plane->TakeReferenceLine();
  plane->m_nodeIds.assign(static_cast<size_t>(plane->GetPointCount()), 0);
  return plane;
}

}  // namespace

void CRoof::ExplodeToPlanes(CDrawingWnd* window) {
  if (!window) return;
  window->TruncateRedo();
  window->PushUndo(new CUndoMessage(IDS_UNDO_EXPLODE_ROOF));
  window->BeginDraw();
  Deselect(false);
  Erase();
  window->EndDraw();

  int32_t made = 0;
  for (const auto& face : m_edges) {
    if (face->m_segments.size() < 3) continue;
    CRoofPlane* plane = MakePlane(*this, *face, window);
    if (!plane) continue;
    plane->UpdatePoints();
    window->GetObjectTable()->Add(plane);
    plane->RebuildGeometry();
    plane->UpdateFromLinks();
    plane->FinishGeometry();
    plane->RecomputeExtent();
    window->BeginDraw();
    plane->Render(false);
    window->EndDraw();
    window->PushUndo(new CUndoCreate(plane, false));
    ++made;
  }

  Detach();
  CPtrVector removed;
  removed.Init();
  removed.Add(this);
  window->GetObjectTable()->Remove(GetHandle());
  window->PushUndo(new CUndoDelete(removed, true));
  window->PushUndo(new CUndoMessage(IDS_UNDO_EXPLODE_ROOF));
  window->GroupUndo(3 + made);
  window->ComputeExtents();
}
