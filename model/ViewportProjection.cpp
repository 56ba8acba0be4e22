// The projection of a drawing window's viewport: the view matrix of its direction, the world window and its
// projection, the pixel rectangle, the fitting scale and the centring offsets, all written back into the record.
#include "model/ViewportProjection.h"

#include <cmath>
#include <cstdlib>

#include "foundation/CameraRecord.h"
#include "foundation/Geometry3D.h"
#include "foundation/TransformMatrix.h"
#include "model/DrawingTables.h"

namespace {

// The angles the principal views are recognised by, to ten decimals as the view code has always compared them;
// each tolerance is (|angle| + 1) x 1e-7.
constexpr double kViewHalfTurn = 3.1415926536;
constexpr double kViewQuarterTurn = 1.5707963268;
constexpr double kViewThreeQuarterTurn = 4.7123889804;
constexpr double kViewFullTurn = 6.2831853072;
// An azimuth is reduced while it lies beyond a full turn and its tolerance.
constexpr double kViewAzimuthLimit = 6.283186035518531;
// The eye stands this far from the target, so that the perspective of a plan is all but parallel.
constexpr double kViewEyeDistance = 1000000.0;

bool ViewAngleIs(double angle, double principal) {
  return std::fabs(angle - principal) <= (std::fabs(principal) + 1.0) * 1e-7;
}

// A projected extent the fitting can divide by.
bool ViewExtentUsable(double extent) { return std::isfinite(extent) && extent > 0.0; }

double ViewFiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

Matrix4 ViewMatrixFor(int32_t code, const Point3D& eye, double azimuth, double polar) {
  Matrix4 view{};
  view.SetIdentity();
  if (code == VIEW_CODE_FRONT || code == VIEW_CODE_LEFT || code == VIEW_CODE_GENERAL) {
    const double st = std::sin(azimuth), ct = std::cos(azimuth);
    const double sp = std::sin(polar), cp = std::cos(polar);
    const double rows[4][4] = {{-st, -cp * ct, -sp * ct, 0.0},
                               {ct, -cp * st, -sp * st, 0.0},
                               {0.0, sp, -cp, 0.0},
                               {0.0, 0.0, kViewEyeDistance, 1.0}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) view.m[r][c] = rows[r][c];
    return view;
  }
  view.PreTranslate(-eye.x, -eye.y, -eye.z);
  Matrix4 quarterTurn{};
  quarterTurn.SetIdentity();
  BuildRotationMatrix(ROTATE_ABOUT_X, nullptr, 90.0, quarterTurn);
  switch (code) {
    case VIEW_CODE_TOP:
      MirrorMatrixAxis(2, view);
      break;
    case VIEW_CODE_BOTTOM:
      MirrorMatrixAxis(0, view);
      MirrorMatrixAxis(1, view);
      break;
    case VIEW_CODE_RIGHT:
      PreMultiplyMatrix4(quarterTurn, view);
      MirrorMatrixAxis(0, view);
      break;
    default:  // the back view
      PreMultiplyMatrix4(quarterTurn, view);
      MirrorMatrixAxis(2, view);
      break;
  }
  return view;
}

}  // namespace

int32_t PrincipalViewCode(double azimuth, double polar) {
  int32_t code = VIEW_CODE_GENERAL;
  if (ViewAngleIs(azimuth, 0.0) && ViewAngleIs(polar, 0.0)) code = VIEW_CODE_TOP;
  if (ViewAngleIs(azimuth, 0.0) && ViewAngleIs(polar, kViewHalfTurn)) code = VIEW_CODE_BOTTOM;
  if (ViewAngleIs(azimuth, 0.0) && ViewAngleIs(polar, kViewQuarterTurn)) code = VIEW_CODE_FRONT;
  if (ViewAngleIs(azimuth, kViewQuarterTurn) && ViewAngleIs(polar, kViewQuarterTurn)) code = VIEW_CODE_RIGHT;
  if (ViewAngleIs(azimuth, kViewHalfTurn) && ViewAngleIs(polar, kViewQuarterTurn)) code = VIEW_CODE_LEFT;
  if (ViewAngleIs(azimuth, kViewThreeQuarterTurn) && ViewAngleIs(polar, kViewQuarterTurn)) code = VIEW_CODE_BACK;
  return code;
}

void ComputeViewportProjection(DrawingHeader* table, int32_t viewport) {
  if (!table || viewport < 0 || viewport >= VIEW_SLOTS) return;
  ViewEntry* view = table->viewSlots[viewport];
  if (!view) return;

  SphericalCoords direction{};
  CartesianToSpherical(view->direction, direction);
  while (direction.azimuth > kViewAzimuthLimit) direction.azimuth -= kViewFullTurn;
  Point3D eye{0, 0, 0};
  SphericalToCartesian(CameraRecord{kViewEyeDistance, direction.azimuth, direction.polar}, eye);

  const int32_t code = PrincipalViewCode(direction.azimuth, direction.polar);
  view->viewMatrix = ViewMatrixFor(code, eye, direction.azimuth, direction.polar);

  view->projectionOrigin = view->target;
  ProjectPerspective(view->target, view->target, view->viewMatrix, view->projectedOrigin);

  const double halfWidth = view->aspect * view->height / 2.0;
  const double halfHeight = view->height / 2.0;
  view->window[0] = view->centre.x - halfWidth;
  view->window[1] = view->centre.y - halfHeight;
  view->window[2] = view->centre.x + halfWidth;
  view->window[3] = view->centre.y + halfHeight;
  Segment3D corners{{view->window[0], view->window[1], 0.0}, {view->window[2], view->window[3], 0.0}};
  Segment3D ordered{};
  OrderBox3D(corners, ordered);
  ProjectPerspective(ordered.p1, view->target, view->viewMatrix, view->projectedLowerLeft);
  ProjectPerspective(ordered.p2, view->target, view->viewMatrix, view->projectedUpperRight);

  const double w = table->clientWidth, h = table->clientHeight;
  view->pixelRect[0] = static_cast<int32_t>(w * view->lowerLeft.x);
  view->pixelRect[1] = static_cast<int32_t>((1.0 - view->upperRight.y) * h);
  view->pixelRect[2] = static_cast<int32_t>(w * view->upperRight.x);
  view->pixelRect[3] = static_cast<int32_t>((1.0 - view->lowerLeft.y) * h);
  view->pixelWidth = std::abs(view->pixelRect[2] - view->pixelRect[0]);
  view->pixelHeight = std::abs(view->pixelRect[3] - view->pixelRect[1]);

  const Point3D& ll = view->projectedLowerLeft;
  const Point3D& ur = view->projectedUpperRight;
  const double extentX = std::fabs(ur.x - ll.x), extentY = std::fabs(ur.y - ll.y);
  const bool useX = ViewExtentUsable(extentX), useY = ViewExtentUsable(extentY);
  // A view window without width or without height fits by its other axis alone, and one without either keeps the
  // scale of one pixel a unit, rather than carrying an infinite scale into the window's drawing.
  view->scaleX = useX ? view->pixelWidth / extentX : 1.0;
  view->scaleY = useY ? view->pixelHeight / extentY : 1.0;
  if (useX && useY)
    view->fittingScale = view->scaleX < view->scaleY ? view->scaleX : view->scaleY;
  else if (useX)
    view->fittingScale = view->scaleY = view->scaleX;
  else if (useY)
    view->fittingScale = view->scaleX = view->scaleY;
  else
    view->fittingScale = 1.0;

  view->offsetX = ViewFiniteOrZero(view->pixelWidth / 2.0 - view->fittingScale * (ll.x + ur.x) / 2.0);
  view->offsetY = ViewFiniteOrZero(view->pixelHeight / 2.0 - view->fittingScale * (ll.y + ur.y) / 2.0);
}
