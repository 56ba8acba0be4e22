// The footing displacement window: cells coloured by settlement, the column and plate boxes over them, the case
// stepped with the space bar, the value under the mouse, and the 3D viewer's link file.
#include "analysis/results/ResultPlotWnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "analysis/results/ResultPaint.h"
#include "analysis/results/ViewerLinks.h"
#include "foundation/FileUtils.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "resources/analysis.h"
#include "shell/MainFrame.h"

namespace {

// The plot's place on the client: 10 pixels from the left, its middle 17 pixels below the client's, and 80 pixels
// of the client's width and height left around it.
constexpr int kPlotLeft = 10;
constexpr int kPlotDown = 17;
constexpr int kPlotRoom = 80;
// The displacements are shown ten times over, as the analysis stores them.
constexpr double kShownFactor = 10;
// The viewer takes settlements in millimetres.
constexpr double kViewerFactor = 1000;
// The cases the window steps through: the four earthquake cases, the dead load and the live load.
constexpr int32_t kShownCases = 6;
// The title's and the read-outs' places.
constexpr POINT kTitleAt{5, 5}, kSettlementAt{5, 20}, kStressAt{5, 35};
// The button under the colour scale, 49 to 9 pixels from the right edge.
constexpr int kButtonLeft = 49, kButtonRight = 9, kButtonTop = 140, kButtonBottom = 162;
// The window's title as the 3D viewer's title line takes it.
constexpr size_t kViewerTitle = 104;

}  // namespace

IMPLEMENT_DYNAMIC(CResultPlotWnd, CChildFrame)

BEGIN_MESSAGE_MAP(CResultPlotWnd, CChildFrame)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_BN_CLICKED(IDC_RESULT_PLOT_3D, On3DButton)
END_MESSAGE_MAP()

CResultPlotWnd::CResultPlotWnd(const CDrawObject* footing, FootingPlotData data)
    : m_footing(footing), m_data(std::move(data)) {
  FootingPlotData& d = m_data;
  const double xmin = d.plateMin.x, ymin = d.plateMin.y;
  const double fx = d.a > 0 ? (d.a + 1.0) / d.a : 1.0, fy = d.c > 0 ? (d.c + 1.0) / d.c : 1.0;
  const auto toPlot = [&](Point2D& p) {
    p.x = fx * (p.x - xmin) - d.dx / 2;
    p.y = fy * (p.y - ymin) - d.dy / 2;
  };
  for (Point2D* p : {&d.columnMin, &d.columnMax, &d.plateMin, &d.plateMax}) toPlot(*p);
  FindLargest();
}

CResultPlotWnd::~CResultPlotWnd() = default;

CResultPlotWnd* CResultPlotWnd::Open(const CDrawObject* footing, FootingPlotData data) {
  auto* window = new CResultPlotWnd(footing, std::move(data));
  char title[RES_STRING_SIZE + ENTITY_ID_SIZE];
  FormatResString(title, sizeof title, IDS_FOOTING_DISPLACEMENTS_TITLE, footing ? footing->m_entityId : "");
  // A child that cannot be made deletes itself.
  if (!window->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                      GetProgramMainFrame()))
    return nullptr;
  return window;
}

// Values and colours

double CResultPlotWnd::Settlement(int32_t i, int32_t j) const {
  const CMatrix* u = m_data.displacements.get();
  const int32_t row = 3 * (i + (m_data.a + 1) * j) + 1;
  if (!u || row > u->GetRows() || m_case > u->GetColumns()) return 0;
  return *u->At(row, m_case);
}

double CResultPlotWnd::NodeValue(int32_t i, int32_t j) const { return kShownFactor * Settlement(i, j); }

void CResultPlotWnd::FindLargest() {
  m_largest = 0;
  for (int32_t j = 0; j <= m_data.c; ++j)
    for (int32_t i = 0; i <= m_data.a; ++i) m_largest = std::max(m_largest, std::fabs(NodeValue(i, j)));
}

COLORREF CResultPlotWnd::CellColour(double value, double largest) {
  const double t = largest > 0 ? value / largest : 0.0;
  if (value > 0) return RGB(0, ColourChannel(t), 0);
  return RGB(ColourChannel(2 * std::fabs(t)), 0, 0);
}

void CResultPlotWnd::GetCaseName(char* text, size_t size) const {
  if (m_case <= 4)
    FormatResString(text, size, IDS_EARTHQUAKE_CASE, static_cast<int>(m_case));
  else
    CopyResString(text, size, m_case == 5 ? IDS_DEAD_LOADS : IDS_LIVE_LOADS);
}

// The plot frame

double CResultPlotWnd::Scale() const {
  const double width = (m_data.a + 1) * m_data.dx, height = (m_data.c + 1) * m_data.dy;
  if (!(width > 0) || !(height > 0)) return 0;
  return std::min((m_width - kPlotRoom) / width, (m_height - kPlotRoom) / height);
}

double CResultPlotWnd::ScreenX(double x) const { return x * Scale() + kPlotLeft; }

double CResultPlotWnd::ScreenY(double y) const {
  return m_height / 2.0 - (y - (m_data.c + 1) * m_data.dy / 2) * Scale() + kPlotDown;
}

// Messages

int CResultPlotWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildFrame::OnCreate(lpCreateStruct) == -1) return -1;
  const RECT button{m_width - kButtonLeft, kButtonTop, m_width - kButtonRight, kButtonBottom};
  m_button3D.Create("3D", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, button, this, IDC_RESULT_PLOT_3D);
  return 0;
}

void CResultPlotWnd::OnSize(UINT nType, int cx, int cy) {
  CChildFrame::OnSize(nType, cx, cy);
  if (cx <= 0 || cy <= 0) return;
  m_width = cx;
  m_height = cy;
  if (m_button3D.m_hWnd)
    m_button3D.MoveWindow(cx - kButtonLeft, kButtonTop, kButtonLeft - kButtonRight, kButtonBottom - kButtonTop);
  Invalidate();
}

void CResultPlotWnd::OnPaint() {
  CPaintDC paint(this);
  HDC dc = paint.m_hDC;
  m_painted = 1;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  HBRUSH grey = ::CreateSolidBrush(RESULT_BACKGROUND);
  ::FillRect(dc, &client, grey);
  ::DeleteObject(grey);

  const FootingPlotData& d = m_data;
  const double s = Scale();
  for (int32_t j = 0; j <= d.c; ++j)
    for (int32_t i = 0; i <= d.a; ++i) {
      const double x = ScreenX(i * d.dx + d.dx / 2), y = ScreenY(j * d.dy + d.dy / 2);
      const double w = d.dx * s / 2, h = d.dy * s / 2;
      const RECT cell{static_cast<int>(x - w), static_cast<int>(y - h), static_cast<int>(x + w) + 1,
                      static_cast<int>(y + h) + 1};
      HBRUSH brush = ::CreateSolidBrush(CellColour(NodeValue(i, j), m_largest));
      ::FillRect(dc, &cell, brush);
      ::DeleteObject(brush);
    }

  HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  // The plot frame puts the plate's edge half a cell before the plot's edge, where the cells begin: the outlines are
  // drawn half a cell on, so that the plate's outline bounds its cells.
  const double shiftX = d.dx / 2, shiftY = d.dy / 2;
  const auto line = [&](double x1, double y1, double x2, double y2) {
    ::MoveToEx(dc, static_cast<int>(ScreenX(x1 + shiftX)), static_cast<int>(ScreenY(y1 + shiftY)), nullptr);
    ::LineTo(dc, static_cast<int>(ScreenX(x2 + shiftX)), static_cast<int>(ScreenY(y2 + shiftY)));
  };
  const auto box = [&](const Point2D& a, const Point2D& b) {
    line(a.x, a.y, b.x, a.y);
    line(b.x, a.y, b.x, b.y);
    line(b.x, b.y, a.x, b.y);
    line(a.x, b.y, a.x, a.y);
  };
  box(d.columnMin, d.columnMax);
  box(d.plateMin, d.plateMax);
  line(d.columnMin.x, d.columnMin.y, d.plateMin.x, d.plateMin.y);
  line(d.columnMax.x, d.columnMin.y, d.plateMax.x, d.plateMin.y);
  line(d.columnMax.x, d.columnMax.y, d.plateMax.x, d.plateMax.y);
  line(d.columnMin.x, d.columnMax.y, d.plateMin.x, d.plateMax.y);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);

  DrawColourScale(dc, m_width);
  char title[RES_STRING_SIZE];
  GetCaseName(title, sizeof title);
  DrawResultText(dc, kTitleAt, title, false);
}

void CResultPlotWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != VK_SPACE) {
    CChildFrame::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  m_case = m_case % kShownCases + 1;
  FindLargest();
  Invalidate();
}

void CResultPlotWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CChildFrame::OnMouseMove(nFlags, point);
  if (!m_painted) return;
  const FootingPlotData& d = m_data;
  const double s = Scale();
  const double bottom = m_height / 2.0 + (d.c + 1) * d.dy * s / 2 + kPlotDown;
  const int cellWidth = static_cast<int>(std::floor(d.dx * s)), cellHeight = static_cast<int>(std::floor(d.dy * s));
  if (cellWidth <= 0 || cellHeight <= 0 || point.x < kPlotLeft || point.y > bottom) return;
  const int32_t i = static_cast<int32_t>(std::floor((point.x - kPlotLeft) / static_cast<double>(cellWidth)));
  const int32_t j = static_cast<int32_t>(std::floor((bottom - point.y) / cellHeight));
  if (i > d.a || j > d.c) return;
  const double v = NodeValue(i, j);
  char settlement[RES_STRING_SIZE], stress[RES_STRING_SIZE];
  FormatResString(settlement, sizeof settlement, IDS_SETTLEMENT_READOUT, v);
  FormatResString(stress, sizeof stress, IDS_SOIL_STRESS_READOUT, v * g_designSettings->m_project.m_subgradeCoefficient);
  m_readouts[0] = settlement;
  m_readouts[1] = stress;
  CClientDC client(this);
  DrawResultText(client.m_hDC, kSettlementAt, settlement, true);
  DrawResultText(client.m_hDC, kStressAt, stress, true);
}

// The 3D viewer

void CResultPlotWnd::On3DButton() {
  CViewerLinkFile file("sfound.lnk");
  if (!file.IsOpen()) return;
  char application[RES_STRING_SIZE], caseName[RES_STRING_SIZE];
  LoadApplicationTitle(application, sizeof application);
  GetCaseName(caseName, sizeof caseName);
  CString title;
  GetWindowText(title);
  std::string line = application;
  line += " - ";
  line += std::string(static_cast<LPCSTR>(title)).substr(0, kViewerTitle);
  line += " - ";
  line += caseName;
  file.Text(line.c_str());

  const FootingPlotData& d = m_data;
  file.Int(d.a);
  file.Int(d.c);
  const double width = std::fabs(d.plateMax.x - d.plateMin.x), height = std::fabs(d.plateMax.y - d.plateMin.y);
  file.Real(width);
  file.Real(height);
  file.Real(((d.columnMin.x + d.columnMax.x) / 2 - d.plateMin.x) / width);
  file.Real(((d.columnMin.y + d.columnMax.y) / 2 - d.plateMin.y) / height);
  // The viewer draws the a × c elements by their first nodes: the last row and column of nodes are left out.
  for (int32_t j = 0; j < d.c; ++j)
    for (int32_t i = 0; i < d.a; ++i) file.Real(Settlement(i, j) * kViewerFactor);
  if (!file.Commit()) return;
  char arguments[64];
  std::snprintf(arguments, sizeof arguments, "%s sfound.lnk", VIEWER_TOKEN);
  StartResultViewer("sfound.exe", arguments, "sfound.lnk");
}
