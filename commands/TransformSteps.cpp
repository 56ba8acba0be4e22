// Steps the commands that move, turn, mirror, scale, clone and paste objects share.
#include "commands/TransformSteps.h"

#include <cmath>

#include "foundation/Distances.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "shell/DrawingWnd.h"

namespace {
// Helpers that share no state: inverted drawing for previews, the rebuilding of an object,
// comparing and mirroring points, and clones paired with their sources. DrawInverted puts the old
// draw mode back after the given drawing, so repeating the same call erases it. The clones from
// CopyObjects belong to the caller, who can free them with DeleteCopies.
constexpr int32_t kTransformStepsInvertMode = 6;  // the raster operation that inverts the screen: drawing twice erases
constexpr double kTransformStepsEps = 1e-7;
}  // namespace

void DrawInverted(CDrawingWnd* window, const std::function<void(CGraphicsDevice*)>& draw) {
  if (!window || !window->GetDevice()) return;
  window->BeginDraw();
  CGraphicsDevice* device = window->GetDevice();
  const int32_t kept = device->SetDrawMode(kTransformStepsInvertMode);
  draw(device);
  device->SetDrawMode(kept);
  window->EndDraw();
}

void DrawInvertedLine(CDrawingWnd* window, const Point2D& a, const Point2D& b) {
  DrawInverted(window, [&a, &b](CGraphicsDevice* device) { device->Line(a.x, a.y, b.x, b.y); });
}

void RebuildObject(CDrawObject* object) {
  object->RebuildGeometry();
  object->UpdateFromLinks();
  object->FinishGeometry();
  object->RecomputeExtent();
}

std::vector<CDrawObject*> ListedObjects(CLinkedList* list) {
  std::vector<CDrawObject*> objects;
  if (!list) return objects;
  for (int32_t i = 0; i < list->GetCount(); ++i) objects.push_back(static_cast<CDrawObject*>(list->GetAt(i)));
  return objects;
}

bool SamePoint(const Point2D& a, const Point2D& b) {
  // The tolerance grows with a's coordinate, from 1e-7 at 0 to 1e-4 at 999; b does not affect it.
  return std::fabs(a.x - b.x) <= kTransformStepsEps * (std::fabs(a.x) + 1) &&
         std::fabs(a.y - b.y) <= kTransformStepsEps * (std::fabs(a.y) + 1);
}

Point2D ReflectPoint(const Point2D& p, const Point2D& a, const Point2D& b) {
  Segment2D line;
  line.Set(a.x, a.y, b.x, b.y);
  // The projection replaces foot in place, so it starts as p. The image lies as far beyond the
  // foot: p.x 1 and foot.x 4 give 7.
  Point2D foot = p;
  ProjectPointToLineByAngle(line, foot);
  return {2 * foot.x - p.x, 2 * foot.y - p.y};
}

std::vector<SourcedCopy> CopyObjects(const std::vector<CDrawObject*>& objects) {
  std::vector<SourcedCopy> copies;
  for (CDrawObject* object : objects)
    if (CDrawObject* copy = object->Clone()) copies.push_back({object, copy});
  return copies;
}

void DeleteCopies(std::vector<SourcedCopy>& copies) {
  // Call this only while the clones have no other owner; the sources are left alone.
  for (const SourcedCopy& pair : copies) delete pair.copy;
  copies.clear();
}
