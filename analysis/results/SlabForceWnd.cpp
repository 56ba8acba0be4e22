// The slab force window: cells coloured by the shown moment inside the slab's outline less its holes, the quantity
// stepped with the space bar, and the moment under the mouse.
#include "analysis/results/SlabForceWnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/results/ResultPaint.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "resources/analysis.h"
#include "shell/MainFrame.h"
#include "structure/Slab.h"

namespace {

// The plot: 20 pixels from the left, its base 60 pixels above the client's bottom, and 40 and 120 pixels of the
// client's width and height left around the slab.
constexpr int kSlabForceWndPlotLeft = 20;
constexpr int kPlotBase = 60;
constexpr int kRoomX = 40, kRoomY = 120;
// A cell's record: its lower-left and upper-right corners, then per corner (from index 4) a value, M1 and M2.
constexpr int kFirstMoment = 5, kSecondMoment = 6, kCornerStride = 3;
// The quantities before the design axes.
constexpr int32_t kMomentQuantities = 3;
// Indexed directly by m_quantity. "MXY" labels the resultant that CellValue forms from the two
// averaged moments.
constexpr const char* kMomentNames[kMomentQuantities] = {"MX", "MY", "MXY"};
constexpr char kReadoutFormat[] = "F = %f  ";
constexpr POINT kSlabForceWndTitleAt{5, 5}, kReadoutAt{5, 20};
// No value yet: the range starts inverted.
constexpr double kNoValue = 1.7e200;

}  // namespace

IMPLEMENT_DYNAMIC(CSlabForceWnd, CChildFrame)

BEGIN_MESSAGE_MAP(CSlabForceWnd, CChildFrame)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CSlabForceWnd::CSlabForceWnd(const CSlab* slab, std::vector<SlabCellResult> cells, double margin)
    : m_slab(slab), m_cells(std::move(cells)), m_margin(margin) {
  // Without a slab the extents stay zero, so OnSize sets the scale to 0, Outlines returns nothing
  // and no design axes are offered.
  if (m_slab) {
    m_xmin = m_slab->m_extents.minX;
    m_ymin = m_slab->m_extents.minY;
    m_xmax = m_slab->m_extents.maxX;
    m_ymax = m_slab->m_extents.maxY;
  }
  // CellValue reads m_quantity and m_slab, so the range is found only once both hold their
  // starting values.
  FindRange();
}

CSlabForceWnd::~CSlabForceWnd() = default;

CSlabForceWnd* CSlabForceWnd::Open(const CSlab* slab, std::vector<SlabCellResult> cells, double margin) {
  auto* window = new CSlabForceWnd(slab, std::move(cells), margin);
  char title[RES_STRING_SIZE + ENTITY_ID_SIZE];
  FormatResString(title, sizeof title, IDS_SLAB_FORCES_TITLE, slab ? slab->m_entityId : "");
  // A child that cannot be made deletes itself.
  if (!window->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                      GetProgramMainFrame()))
    return nullptr;
  return window;
}

// Values and colours

int32_t CSlabForceWnd::GetAxisCount() const { return m_slab ? static_cast<int32_t>(m_slab->m_strips.size()) : 0; }

// Averages the four corners into one value for the whole cell: M1 is read at indices 5, 8, 11 and
// 14, M2 at 6, 9, 12 and 15. Corner M1 values of 2, 4, 6 and 8 give 5.
double CSlabForceWnd::CellValue(const SlabCellResult& cell) const {
  double m1 = 0, m2 = 0;
  for (int c = 0; c < 4; ++c) {
    m1 += cell.values[static_cast<size_t>(kFirstMoment + kCornerStride * c)] / 4;
    m2 += cell.values[static_cast<size_t>(kSecondMoment + kCornerStride * c)] / 4;
  }
  if (m_quantity == 0) return m1;
  if (m_quantity == 1) return m2;
  // The resultant is never negative, so in this quantity no cell is coloured on the red side: 3
  // and −4 give 5.
  if (m_quantity == 2) return std::sqrt(m1 * m1 + m2 * m2);
  // Quantity 3 is axis 0. The bound below also covers a null slab, whose axis count is 0, before
  // m_slab is dereferenced.
  const int32_t axis = m_quantity - kMomentQuantities;
  if (axis >= GetAxisCount()) return 0;
  // The moment the strip's design takes: its line a·x + b·y + c = 0 runs along (−b, a), so a strip along x bends
  // under MX and one along y under MY.
  const Line2D line = m_slab->m_strips[static_cast<size_t>(axis)].GetLine();
  // The absolute values make the strip's direction of travel irrelevant. With a = 0.6 and b = 0.8,
  // moments of 10 and 5 give 8 + 3 = 11.
  return m1 * std::fabs(line.b) + m2 * std::fabs(line.a);
}

// Has to run again whenever m_quantity changes, because CellColour scales against these limits.
// With no cells the range stays inverted, which does no harm since nothing is then coloured by it.
void CSlabForceWnd::FindRange() {
  m_smallest = kNoValue;
  m_largest = -kNoValue;
  for (const SlabCellResult& cell : m_cells) {
    const double v = CellValue(cell);
    m_smallest = std::min(m_smallest, v);
    m_largest = std::max(m_largest, v);
  }
}

// Each sign has its own full scale. With a smallest of −20 and a largest of 50, a value of 25 gets
// half of green and −5 a quarter of red. The tests for 0 prevent a division by zero, and a value
// of exactly 0 takes the red branch with no intensity.
COLORREF CSlabForceWnd::CellColour(double value, double smallest, double largest) {
  if (value > 0) return RGB(0, ColourChannel(largest != 0 ? value / largest : 0.0), 0);
  return RGB(ColourChannel(smallest != 0 ? std::fabs(value / smallest) : 0.0), 0, 0);
}

void CSlabForceWnd::GetQuantityName(char* text, size_t size) const {
  if (m_quantity < kMomentQuantities) {
    std::snprintf(text, size, "%s", kMomentNames[m_quantity]);
    return;
  }
  // Axes are numbered from 1 for the reader: quantity 3 is shown as axis 1.
  FormatResString(text, size, IDS_DESIGN_AXIS_QUANTITY, static_cast<int>(m_quantity - kMomentQuantities + 1));
}

// The plot

POINT CSlabForceWnd::ToClient(double x, double y) const {
  // Client y grows downwards, so the model's y is subtracted from the base line. With a height of
  // 400, a scale of 50 and the extents starting at 0, the point (1, 2) lands on (70, 240).
  // OnMouseMove inverts this formula, so the two must change together.
  return POINT{static_cast<LONG>((x - m_xmin) * m_scale + kSlabForceWndPlotLeft),
               static_cast<LONG>((m_height - kPlotBase) - (y - m_ymin) * m_scale)};
}

// The slab's own outline is always first and the holes follow; OnPaint relies on that order when
// it builds the clip region.
std::vector<std::vector<POINT>> CSlabForceWnd::Outlines() const {
  std::vector<std::vector<POINT>> outlines;
  if (!m_slab) return outlines;
  const auto outline = [&](const CDrawObject* object) {
    std::vector<POINT> points;
    for (int32_t i = 0; i < object->GetPointCount(); ++i)
      points.push_back(ToClient(object->m_x[static_cast<size_t>(i)], object->m_y[static_cast<size_t>(i)]));
    outlines.push_back(std::move(points));
  };
  outline(m_slab);
  for (int32_t i = 0; i < m_slab->GetChildCount(); ++i) {
    const CDrawObject* child = m_slab->GetChild(i);
    if (child && child->GetKind() == KIND_SLAB_HOLE) outline(child);
  }
  return outlines;
}

// Messages

void CSlabForceWnd::OnSize(UINT nType, int cx, int cy) {
  CChildFrame::OnSize(nType, cx, cy);
  // A minimised window reports a zero size; the previous size and scale are then kept.
  if (cx <= 0 || cy <= 0) return;
  m_width = cx;
  m_height = cy;
  const double w = m_xmax - m_xmin, h = m_ymax - m_ymin;
  // The smaller ratio lets the slab fit both ways: a slab of 6 by 8 in a client of 640 by 520
  // allows 100 and 50, so 50 is used. Extents without width or height give 0, which OnMouseMove
  // checks before dividing.
  m_scale = w > 0 && h > 0 ? std::min((cx - kRoomX) / w, (cy - kRoomY) / h) : 0;
  Invalidate();
}

void CSlabForceWnd::OnPaint() {
  CPaintDC paint(this);
  HDC window = paint.m_hDC;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;
  // Everything up to the BitBlt is drawn into a bitmap in memory, so the window does not flicker
  // through the half-finished plot.
  HDC dc = ::CreateCompatibleDC(window);
  HBITMAP bitmap = ::CreateCompatibleBitmap(window, width, height);
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
  HBRUSH grey = ::CreateSolidBrush(RESULT_BACKGROUND);
  ::FillRect(dc, &client, grey);
  ::DeleteObject(grey);

  const std::vector<std::vector<POINT>> outlines = Outlines();
  // The growth is in model units and is added before scaling, so it keeps its proportion to the
  // slab at any window size.
  const auto fill = [&](const SlabCellResult& cell, double grow) {
    const POINT a = ToClient(cell.values[0] - grow, cell.values[1] - grow);
    const POINT b = ToClient(cell.values[2] + grow, cell.values[3] + grow);
    // The flipped y axis puts the cell's lower corner at the larger client y; the corners are
    // sorted because FillRect needs top above bottom.
    const RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    HBRUSH brush = ::CreateSolidBrush(CellColour(CellValue(cell), m_smallest, m_largest));
    ::FillRect(dc, &box, brush);
    ::DeleteObject(brush);
  };
  // Fewer than three points enclose no area, so the enlarged pass is left out and only the plain
  // cells are drawn.
  if (!outlines.empty() && outlines[0].size() >= 3) {
    // The enlarged cells reach the slab's edges; the clip keeps them inside it and out of its holes.
    HRGN region = ::CreatePolygonRgn(outlines[0].data(), static_cast<int>(outlines[0].size()), ALTERNATE);
    for (size_t k = 1; k < outlines.size(); ++k) {
      if (outlines[k].size() < 3) continue;
      HRGN hole = ::CreatePolygonRgn(outlines[k].data(), static_cast<int>(outlines[k].size()), ALTERNATE);
      ::CombineRgn(region, region, hole, RGN_DIFF);
      ::DeleteObject(hole);
    }
    ::SelectClipRgn(dc, region);
    for (const SlabCellResult& cell : m_cells) fill(cell, m_margin);
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(region);
  }
  // The second pass redraws every cell at its true size, so an enlarged neighbour painted later in
  // the first pass cannot keep covering it.
  for (const SlabCellResult& cell : m_cells) fill(cell, 0);

  HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  // Taken by value because the first point is appended to the copy: Polyline does not close a
  // figure by itself.
  for (std::vector<POINT> outline : outlines) {
    if (outline.empty()) continue;
    outline.push_back(outline.front());
    ::Polyline(dc, outline.data(), static_cast<int>(outline.size()));
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);

  ::BitBlt(window, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);

  // The name and the colour scale go straight to the window after the copy; drawn earlier, they
  // would be overwritten by the BitBlt.
  char name[RES_STRING_SIZE];
  GetQuantityName(name, sizeof name);
  DrawResultText(window, kSlabForceWndTitleAt, name, false);
  DrawColourScale(window, width);
}

void CSlabForceWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != VK_SPACE) {
    CChildFrame::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  // The last valid quantity is 2 plus the axis count: with two axes the space bar runs through 0
  // to 4 and returns to 0.
  if (++m_quantity > kMomentQuantities - 1 + GetAxisCount()) m_quantity = 0;
  FindRange();
  Invalidate();
}

void CSlabForceWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CChildFrame::OnMouseMove(nFlags, point);
  if (!(m_scale > 0)) return;
  // Inverse of ToClient: with a height of 400, a scale of 50 and the extents starting at 0, pixel
  // (70, 240) gives back (1, 2).
  const double x = (point.x - kSlabForceWndPlotLeft) / m_scale + m_xmin;
  const double y = m_ymin - (point.y - m_height + kPlotBase) / m_scale;
  // Outside every cell the last value stays.
  for (const SlabCellResult& cell : m_cells)
    if (cell.values[0] < x && x < cell.values[2] && cell.values[1] < y && y < cell.values[3])
      m_readout = CellValue(cell);
  char text[64];
  std::snprintf(text, sizeof text, kReadoutFormat, m_readout);
  CClientDC client(this);
  DrawResultText(client.m_hDC, kReadoutAt, text, true);
}
