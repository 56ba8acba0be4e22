// The drawing window's view: world metres to device pixels and back, the zoom history, extents and limits, the
// grid snap, the drawing pass with its devices, and the painting order of the contents.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "model/ViewportProjection.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/FrameRenderServices.h"

namespace {

// An extents box is empty while its minima lie at or above this, or its maxima at or below minus this.
constexpr double kEmptyExtents = 1.6999998e200;

}  // namespace

// Mapping

void CDrawingWnd::DeviceToView(double deviceX, double deviceY, double* x, double* y) const {
  const double fit = m_view.fittingScale > 0.0 ? m_view.fittingScale : 1.0;
  const double midX = (m_view.device.left + m_view.device.right) * 0.5;
  const double midY = (m_view.device.top + m_view.device.bottom) * 0.5;
  double vx = m_view.centre.x + (deviceX - midX) / fit;
  double vy = m_view.centre.y - (deviceY - midY) / fit;
  if (m_view.transformed && m_view.zoomFactor > 0.0) {
    vx = (vx - m_view.centre.x) / m_view.zoomFactor + m_view.zoomCentre.x;
    vy = (vy - m_view.centre.y) / m_view.zoomFactor + m_view.zoomCentre.y;
  }
  *x = vx;
  *y = vy;
}

// Device coordinates stay within 2^29 pixels of the origin, so that callers may turn them, and the difference of two,
// into int32_t: a world point far outside the view lands on the device's edge, never past the integer range.
namespace {
constexpr double kDeviceRange = 536870912.0;

double ClampToDevice(double v) {
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -kDeviceRange, kDeviceRange);
}
}  // namespace

// On a printer page the print settings map: the factor is each scale plus 0.5, unrounded, as the print view's
// offsets expect.
void CDrawingWnd::WorldToDevice(double x, double y, double* deviceX, double* deviceY) const {
  if (IsPrinting() && g_objectSettings) {
    const CPrintSettings& print = g_objectSettings->m_print;
    *deviceX = ClampToDevice(x * (print.m_scaleX + 0.5) + print.m_originXPixels + print.m_offsetX);
    *deviceY = ClampToDevice(print.m_offsetY - print.m_originYPixels + print.m_pageHeight - y * (print.m_scaleY + 0.5));
    return;
  }
  *deviceX = ClampToDevice(std::floor((x - m_offsetX) * m_scaleX + 0.1));
  *deviceY = ClampToDevice(std::floor(m_outputHeight - (y - m_offsetY) * m_scaleY + 0.1));
}

void CDrawingWnd::DeviceToWorld(double deviceX, double deviceY, double* x, double* y) const {
  *x = deviceX / m_scaleX + m_offsetX;
  *y = (m_outputHeight - deviceY) / m_scaleY + m_offsetY;
}

double CDrawingWnd::PixelsToWorldLength(int32_t pixels) const {
  if (pixels == 0) return 0.0;
  double end, start, unused;
  DeviceToWorld(pixels, 0.0, &end, &unused);
  DeviceToWorld(0.0, 0.0, &start, &unused);
  return end - start;
}

double CDrawingWnd::GetZoomFactor() const {
  double factor = 1.0;
  for (const ZoomEntry& entry : m_zoomHistory) factor *= entry.factor;
  return factor;
}

void CDrawingWnd::UpdateTransform() {
  if (m_outputWidth <= 0 || m_outputHeight <= 0) return;
  double x1, y1;
  DeviceToView(0, m_outputHeight, &m_offsetX, &m_offsetY);
  DeviceToView(m_outputWidth, 0, &x1, &y1);
  if (std::fabs(x1 - m_offsetX) > 0.0) m_scaleX = std::fabs(m_outputWidth / (x1 - m_offsetX));
  if (std::fabs(y1 - m_offsetY) > 0.0) m_scaleY = std::fabs(m_outputHeight / (y1 - m_offsetY));
  // One scroll unit moves the view by half a metre at zoom 1.
  const double z = GetZoomFactor();
  m_offsetX += (m_scroll[0] - 50) * 0.5 / z;
  m_offsetY -= (m_scroll[1] - 50) * 0.5 / z;
}

void CDrawingWnd::SetOutputSize(int32_t width, int32_t height) {
  m_outputWidth = width;
  m_outputHeight = height;
  // The view item takes the new size at once, so that a zoom before the next paint fits the new output.
  m_view.device = {0, 0, width, height};
  ViewSetWindow(&m_view, m_viewWindow[0], m_viewWindow[1], m_viewWindow[2], m_viewWindow[3]);
  UpdateTransform();
}

void CDrawingWnd::GetOutputSize(int32_t* width, int32_t* height) const {
  *width = m_outputWidth;
  *height = m_outputHeight;
}

// Zoom

void CDrawingWnd::CentreScrollBars() {
  m_scroll = {50, 50};
  if (m_hWnd) {
    ::SetScrollPos(m_hWnd, SB_HORZ, 50, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, 50, TRUE);
  }
}

void CDrawingWnd::SetViewWindow(double x0, double y0, double x1, double y1) {
  m_viewWindow = {x0, y0, x1, y1};
  ViewSetWindow(&m_view, x0, y0, x1, y1);
  CentreScrollBars();
  m_zoomHistory.push_back({1.0, {x0, y0, x1, y1}});
}

void CDrawingWnd::ApplyZoom(const std::array<double, 4>& rect, double cumulativeFactor) {
  m_view.zoomRect = rect;
  m_view.zoomFactor = cumulativeFactor;
  m_view.zoomCentre = {(rect[0] + rect[2]) * 0.5, (rect[1] + rect[3]) * 0.5};
  m_view.transformed = true;
}

void CDrawingWnd::ZoomWindow(const std::array<double, 4>& rect) {
  double left, bottom, right, top;
  DeviceToView(m_view.device.left, m_view.device.bottom, &left, &bottom);
  DeviceToView(m_view.device.right, m_view.device.top, &right, &top);
  const double width = std::fabs(rect[2] - rect[0]);
  const double height = std::fabs(rect[3] - rect[1]);
  // The smaller of the two ratios; a side without size gives none, and a rectangle without either no finite factor.
  if (width <= 0.0 && height <= 0.0) return;
  const double byHeight = height > 0.0 ? std::fabs((top - bottom) / height) : HUGE_VAL;
  const double byWidth = width > 0.0 ? std::fabs((right - left) / width) : HUGE_VAL;
  const double factor = std::min(byHeight, byWidth);
  m_zoomHistory.push_back({factor, rect});
  ApplyZoom(rect, factor * m_view.zoomFactor);
  CentreScrollBars();
  UpdateTransform();
  if (m_hWnd) Invalidate();
}

bool CDrawingWnd::ZoomExtents(bool showMessage, bool recordUndo) {
  const Box2D& e = m_extents;
  if (e.minX >= kEmptyExtents || e.minY >= kEmptyExtents || e.maxX <= -kEmptyExtents || e.maxY <= -kEmptyExtents) {
    if (showMessage) ShowPromptId(IDS_NO_LIMITS);
    return false;
  }
  if (e.maxX - e.minX <= tol(e.maxX) || e.maxY - e.minY <= tol(e.maxY)) return false;
  const double margin = (e.maxX - e.minX) * 0.025;
  const std::array<double, 4> rect = {e.minX - margin, e.minY - margin, e.maxX + margin, e.maxY + margin};
  ZoomWindow(rect);
  if (recordUndo) {
    TruncateRedo();
    PushUndo(new CUndoZoom(rect, false));
  }
  return true;
}

bool CDrawingWnd::FitLimitsToDrawing() {
  ComputeExtents();
  const Box2D& e = m_extents;
  if (e.minX >= kEmptyExtents || e.minY >= kEmptyExtents || e.maxX <= -kEmptyExtents || e.maxY <= -kEmptyExtents)
    return false;
  if (e.maxX - e.minX <= tol(e.maxX) || e.maxY - e.minY <= tol(e.maxY)) return false;
  const double margin = (e.maxX - e.minX) * 0.025;
  SetViewWindow(e.minX - margin, e.minY - margin, e.maxX + margin, e.maxY + margin);
  return true;
}

void CDrawingWnd::ZoomPrevious() {
  if (m_zoomHistory.size() <= 1) {
    ShowPromptId(IDS_NO_PREVIOUS_ZOOM);
    return;
  }
  const double removed = m_zoomHistory.back().factor;
  m_zoomHistory.pop_back();
  ApplyZoom(m_zoomHistory.back().rect, m_view.zoomFactor / removed);
  CentreScrollBars();
  UpdateTransform();
  if (m_hWnd) Invalidate();
}

// Extents and limits

void CDrawingWnd::ComputeExtents() {
  double minX = FAR_VALUE, minY = FAR_VALUE, maxX = -FAR_VALUE, maxY = -FAR_VALUE;
  double minZ = FAR_VALUE, maxZ = -FAR_VALUE;
  if (CObjectSet* table = GetObjectTable()) {
    CObjectSetNode* node = table->GetFirstNode();
    for (int32_t n = table->GetCount(); n > 0 && node; --n, node = node->next) {
      const auto* object = static_cast<const CDrawObject*>(node->item);
      if (object->GetKind() == 29 || object->GetKind() == 30 || !object->IsVisible()) continue;  // lights, paths
      minX = std::min(minX, object->m_extents.minX);
      minY = std::min(minY, object->m_extents.minY);
      maxX = std::max(maxX, object->m_extents.maxX);
      maxY = std::max(maxY, object->m_extents.maxY);
    }
  }
  // Each axis widened about its centre by 0.3 %, so that nothing lies exactly on the edge of a zoom to it.
  const auto widen = [](double& low, double& high) {
    const double centre = (low + high) * 0.5;
    const double half = (high - low) * 1.003 * 0.5;
    if (!std::isfinite(centre) || !std::isfinite(half) || half < 0.0) return;  // an empty axis stays empty
    low = centre - half;
    high = centre + half;
  };
  widen(minX, maxX);
  widen(minY, maxY);
  widen(minZ, maxZ);
  m_extents = {minX, minY, maxX, maxY};
  m_extentsMinZ = minZ;
  m_extentsMaxZ = maxZ;
}

void CDrawingWnd::ComputeLimits() {
  if (m_contour.empty()) {
    m_axisBorder.clear();
    return;
  }
  double minX = m_contour[0].x, maxX = minX, minY = m_contour[0].y, maxY = minY;
  for (const Point2D& p : m_contour) {
    if (p.x < minX - tol(minX)) minX = p.x;
    if (p.x > maxX + tol(maxX)) maxX = p.x;
    if (p.y < minY - tol(minY)) minY = p.y;
    if (p.y > maxY + tol(maxY)) maxY = p.y;
  }
  const auto [left, right, top, bottom] = m_margins;
  m_axisBorder = {{minX - left, maxY + top},
                  {minX - left, minY - bottom},
                  {maxX + right, minY - bottom},
                  {maxX + right, maxY + top}};
}

void CDrawingWnd::SnapToGrid(double* x, double* y) const {
  if (!m_gridSnap) return;
  const auto snap = [](double value, double spacing) {
    if (spacing <= GEOM_EPS) return value;
    const double lower = std::floor(value / spacing) * spacing;
    const double upper = lower + spacing;
    // Ties go up.
    return (value - lower) < (upper - value) - tol(upper - value) ? lower : upper;
  };
  *x = snap(*x, m_gridSpacingX);
  *y = snap(*y, m_gridSpacingY);
}

// Drawing passes and devices

void CDrawingWnd::BeginDraw() {
  // Every input reaches the commands inside the outermost pair.
  if (m_drawDepth == 0) m_promptsAtInput = m_promptsShown;
  if (m_drawDepth++ == 0 && m_device) m_device->BeginDraw();
}

void CDrawingWnd::EndDraw() {
  if (m_drawDepth > 0 && --m_drawDepth == 0 && m_device) m_device->EndDraw();
}

void CDrawingWnd::PushDevice(CGraphicsDevice* device) {
  if (!device) return;
  if (m_pushedDevice) PopDevice();
  m_savedDevice = m_device;
  m_pushedDevice.reset(device);
  m_device = device;
}

void CDrawingWnd::PopDevice() {
  if (!m_pushedDevice) return;
  m_device = m_savedDevice;
  m_savedDevice = nullptr;
  m_pushedDevice.reset();
}

void CDrawingWnd::DrawMarker(double x, double y) {
  const int32_t r = g_objectSettings ? g_objectSettings->m_drafting.m_nodeRadius : CDraftingSettings().m_nodeRadius;
  const int32_t h = r + r / 2;
  double px, py;
  WorldToDevice(x, y, &px, &py);
  const auto ix = static_cast<int32_t>(px);
  const auto iy = static_cast<int32_t>(py);
  m_device->RawMoveTo(ix - h, iy - h);
  m_device->RawLineTo(ix + h, iy - h);
  m_device->RawLineTo(ix + h, iy + h);
  m_device->RawLineTo(ix - h, iy + h);
  m_device->RawLineTo(ix - h, iy - h);
}

void CDrawingWnd::InvalidateWorldBox(const Box2D& box) {
  if (!m_hWnd || m_outputWidth <= 0 || m_outputHeight <= 0) return;
  double left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const Point2D& corner : {Point2D{box.minX, box.minY}, Point2D{box.maxX, box.minY}, Point2D{box.maxX, box.maxY},
                                Point2D{box.minX, box.maxY}}) {
    double x = 0, y = 0;
    WorldToDevice(corner.x, corner.y, &x, &y);
    left = first ? x : std::min(left, x);
    right = first ? x : std::max(right, x);
    top = first ? y : std::min(top, y);
    bottom = first ? y : std::max(bottom, y);
    first = false;
  }
  // A grip reaches one and a half node radii past the point it marks; a pen a pixel or two past its line.
  const int32_t r = g_objectSettings ? g_objectSettings->m_drafting.m_nodeRadius : CDraftingSettings().m_nodeRadius;
  const double reach = r + r / 2 + 3;
  const auto clamp = [](double value, int32_t high) {
    return static_cast<int>(std::clamp(value, -1.0, static_cast<double>(high) + 1.0));
  };
  CRect area(clamp(std::floor(left - reach), m_outputWidth), clamp(std::floor(top - reach), m_outputHeight),
             clamp(std::ceil(right + reach) + 1, m_outputWidth), clamp(std::ceil(bottom + reach) + 1, m_outputHeight));
  if (area.right > area.left && area.bottom > area.top) InvalidateRect(&area, TRUE);
}

// Painting order: the view, the grid and borders, the objects in three passes, the node markers, then the pick
// tolerance for the next clicks and a zoom left pending by loading.
void CDrawingWnd::DrawContents() {
  if (m_outputWidth <= 0 || m_outputHeight <= 0 || !m_device) return;
  // The active viewport follows the window; the window itself draws through its own view record.
  DrawingHeader* viewTable = m_tables ? m_tables->header : nullptr;
  if (viewTable) {
    viewTable->clientWidth = m_outputWidth;
    viewTable->clientHeight = m_outputHeight;
  }
  ComputeViewportProjection(viewTable, 0);
  m_view.device = {0, 0, m_outputWidth, m_outputHeight};
  ViewSetWindow(&m_view, m_viewWindow[0], m_viewWindow[1], m_viewWindow[2], m_viewWindow[3]);
  ComputeViewportProjection(viewTable, 0);
  m_device->SetDrawMode(R2_COPYPEN);
  UpdateTransform();

  if (m_gridShown) {
    m_device->SetPen(m_colors[2], DEVICE_PEN_SOLID, 1);
    DrawGrid();
  }
  m_device->SetPen(m_colors[3], DEVICE_PEN_SOLID, 1);
  DrawAxisBorder(false);
  DrawContour(false);

  Box2D visible;
  DeviceToWorld(0, m_outputHeight, &visible.minX, &visible.minY);
  DeviceToWorld(m_outputWidth, 0, &visible.maxX, &visible.maxY);
  if (m_gridShown) {
    m_device->SetPen(m_colors[2], DEVICE_PEN_SOLID, 1);
    for (const auto& segment : m_referenceSegments) m_device->Line(segment[0], segment[1], segment[2], segment[3]);
  }
  DrawOriginMarker();

  if (CObjectSet* table = GetObjectTable()) {
    for (int32_t pass = 0; pass < 3; ++pass) {
      CObjectSetNode* node = table->GetFirstNode();
      for (int32_t n = table->GetCount(); n > 0 && node; --n) {
        CObjectSetNode* next = node->next;
        auto* object = static_cast<CDrawObject*>(node->item);
        // A page shows the printed area, not the screen's: clipping leaves out what lies beyond it.
        if (object->m_drawPass == pass && object->IsLayerOn() && (IsPrinting() || object->ExtentsOverlapBox(visible)))
          object->Render(false);
        node = next;
      }
    }
  }
  // The sections' symbols lie over the plan's objects.
  FrameRenderServices().DrawSections(this);
  DrawNodeMarkers();

  m_pickTolerance = PixelsToWorldLength(m_pickPixels);
  if (m_zoomPending) {
    m_zoomPending = 0;
    ZoomWindow(m_pendingZoom);
    if (m_hWnd) Invalidate();
  }
}

// Grid, borders and the origin

void CDrawingWnd::DrawGrid() {
  if (IsPrinting()) return;
  const int32_t pixelsX = std::abs(WorldLengthToPixels(m_gridSpacingX));
  const int32_t pixelsY = std::abs(WorldLengthToPixels(m_gridSpacingY));
  // Lines 2 pixels apart or closer would only grey the window.
  if (std::min(pixelsX, pixelsY) <= 2) return;
  double left, bottom, right, top;
  DeviceToWorld(0, m_outputHeight, &left, &bottom);
  DeviceToWorld(m_outputWidth, 0, &right, &top);
  const int32_t previous = m_device->SetDrawMode(R2_COPYPEN);
  // The grid passes through the world origin; each walk may start one line outside the output.
  const double firstY = std::floor(bottom / m_gridSpacingY);
  for (double i = firstY; i * m_gridSpacingY <= top; i += 1.0) {
    double dx, dy;
    WorldToDevice(0.0, i * m_gridSpacingY, &dx, &dy);
    m_device->RawMoveTo(0, static_cast<int32_t>(dy));
    m_device->RawLineTo(m_outputWidth, static_cast<int32_t>(dy));
  }
  const double firstX = std::floor(left / m_gridSpacingX);
  for (double i = firstX; i * m_gridSpacingX <= right; i += 1.0) {
    double dx, dy;
    WorldToDevice(i * m_gridSpacingX, 0.0, &dx, &dy);
    m_device->RawMoveTo(static_cast<int32_t>(dx), 0);
    m_device->RawLineTo(static_cast<int32_t>(dx), m_outputHeight);
  }
  m_device->SetDrawMode(previous);
}

// A closed polyline through the points, in the axis-border colour when shown and in the background colour when
// hidden, so that a forced call erases it; nothing for a free drawing.
void CDrawingWnd::DrawClosedPolygon(const std::vector<Point2D>& points, bool shown, bool force) {
  if (IsPrinting() || IsFreeDrawing() || points.size() < 2 || (!shown && !force)) return;
  const int32_t previous = m_device->SetDrawMode(R2_COPYPEN);
  m_device->SetPen(shown ? m_colors[3] : m_colors[0], DEVICE_PEN_SOLID, 1);
  for (size_t i = 0; i < points.size(); ++i) {
    const Point2D& a = points[i];
    const Point2D& b = points[(i + 1) % points.size()];
    m_device->Line(a.x, a.y, b.x, b.y);
  }
  m_device->SetDrawMode(previous);
}

void CDrawingWnd::DrawAxisBorder(bool force) { DrawClosedPolygon(m_axisBorder, m_axisBorderShown != 0, force); }

void CDrawingWnd::DrawContour(bool force) { DrawClosedPolygon(m_contour, m_contourShown != 0, force); }

void CDrawingWnd::DrawOriginMarker() {
  if (IsPrinting()) return;
  m_device->SetPen(g_objectSettings ? g_objectSettings->m_drafting.m_nodeColor : CDraftingSettings().m_nodeColor,
                   DEVICE_PEN_SOLID, 1);
  double px, py;
  WorldToDevice(0.0, 0.0, &px, &py);
  const auto x = static_cast<int32_t>(px);
  const auto y = static_cast<int32_t>(py);
  const int32_t h = m_nodeRadius;
  m_device->RawMoveTo(x - h, y - h);
  m_device->RawLineTo(x + h, y - h);
  m_device->RawLineTo(x + h, y + h);
  m_device->RawLineTo(x - h, y + h);
  m_device->RawLineTo(x - h, y - h);
}
