// The application's print view: a drawing window drawn onto printer pages and print previews at a scale or fitted
// to the paper.
#include "shell/PrintView.h"

#include <algorithm>
#include <cmath>

#include "foundation/TextUtils.h"
#include "model/GdiDevice.h"
#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "model/Project.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"

namespace {

constexpr double kMillimetresPerInch = 0.03937007874015748;  // inches per millimetre, as the page mapping uses it
constexpr UINT kPlotCommand = 13170;
// How far beyond the printed area the clipping strips reach.
constexpr int32_t kClipReach = 32000;
constexpr double kPrintViewEps = 1e-7;

int32_t ToPixel(double v) { return static_cast<int32_t>(std::clamp(v, -2147483000.0, 2147483000.0)); }

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

}  // namespace

BEGIN_MESSAGE_MAP(CPrintView, CView)
ON_COMMAND(ID_FILE_PRINT, OnPrintCommand)
END_MESSAGE_MAP()

CPrintView::CPrintView() {
  char title[SHORT_STRING_SIZE] = {};
  LoadApplicationTitle(title, sizeof title);
  m_document.SetTitle(title);
  m_document.AddView(this);
}

CPrintView::~CPrintView() { m_document.RemoveView(this); }

BOOL CPrintView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

void CPrintView::GetWorldArea(double& x1, double& y1, double& x2, double& y2) const {
  const CPrintSettings& print = g_objectSettings->m_print;
  switch (print.m_area) {
    case 1: {
      const Box2D& extents = m_window->m_extents;
      x1 = extents.minX;
      y1 = extents.minY;
      x2 = extents.maxX;
      y2 = extents.maxY;
      break;
    }
    case 2:
      x1 = m_window->m_viewWindow[0];
      y1 = m_window->m_viewWindow[1];
      x2 = m_window->m_viewWindow[2];
      y2 = m_window->m_viewWindow[3];
      break;
    case 3:
      x1 = print.m_window[0];
      y1 = print.m_window[1];
      x2 = print.m_window[2];
      y2 = print.m_window[3];
      break;
    default: {
      // The screen mapping, whatever the printing flag says.
      const BYTE printing = g_printing;
      g_printing = 0;
      int32_t width = 0;
      int32_t height = 0;
      m_window->GetOutputSize(&width, &height);
      m_window->DeviceToWorld(0, height, &x1, &y1);
      m_window->DeviceToWorld(width, 0, &x2, &y2);
      g_printing = printing;
      break;
    }
  }
}

void CPrintView::SetupPrintScale(CDC* pDC) {
  if (!pDC || !m_window || !g_objectSettings) return;
  CPrintSettings& print = g_objectSettings->m_print;
  const double paperWidth = pDC->GetDeviceCaps(HORZSIZE);
  const double paperHeight = pDC->GetDeviceCaps(VERTSIZE);
  const double px = pDC->GetDeviceCaps(LOGPIXELSX) * kMillimetresPerInch;
  const double py = pDC->GetDeviceCaps(LOGPIXELSY) * kMillimetresPerInch;
  g_printScale = px;
  const double scale = std::fabs(print.m_scale) > kPrintViewEps ? print.m_scale : CPrintSettings().m_scale;
  print.m_scaleX = 1000.0 / scale * px;
  print.m_scaleY = 1000.0 / scale * py;
  print.m_originXPixels = print.m_originX * px;
  print.m_originYPixels = print.m_originY * py;
  print.m_pageHeight = static_cast<int32_t>(std::lround(paperHeight * py));

  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  GetWorldArea(x1, y1, x2, y2);

  if (print.m_fitToPaper) {
    // The fitted factor, mm of paper per world unit, goes into the mapping only, so the user's N stays for the
    // next print; a side without size has no say, and an area without any prints at N.
    const double margin = *std::max_element(g_penWidths.begin(), g_penWidths.end());
    const double width = x2 - x1;
    const double height = y2 - y1;
    const bool hasWidth = std::fabs(width) > kPrintViewEps;
    const bool hasHeight = std::fabs(height) > kPrintViewEps;
    if (hasWidth || hasHeight) {
      const double sx = hasWidth ? std::fabs((paperWidth - 2 * margin) / width) : 0.0;
      const double sy = hasHeight ? std::fabs((paperHeight - 2 * margin) / height) : 0.0;
      double f = !hasHeight ? sx : !hasWidth ? sy : sx < sy - (std::fabs(sy) + 1) * kPrintViewEps ? sx : sy;
      f *= 0.995;
      print.m_scaleX = f * px;
      print.m_scaleY = f * py;
    }
  }

  // The offsets put the area's lower-left corner at the origin, measured from the paper's left and bottom edges.
  const BYTE printing = g_printing;
  g_printing = 1;
  print.m_offsetX = 0.0;
  print.m_offsetY = 0.0;
  double zeroX, zeroY, cornerX, cornerY;
  m_window->WorldToDevice(0.0, 0.0, &zeroX, &zeroY);
  m_window->WorldToDevice(x1, y1, &cornerX, &cornerY);
  print.m_offsetX = -(cornerX - zeroX);
  print.m_offsetY = -(cornerY - zeroY);
  double left, bottom, right, top;
  m_window->WorldToDevice(x1, y1, &left, &bottom);
  m_window->WorldToDevice(x2, y2, &right, &top);
  const bool fitted = print.m_fitToPaper && (std::fabs(x2 - x1) > kPrintViewEps || std::fabs(y2 - y1) > kPrintViewEps);
  if (fitted) {
    // A drawing fitted to the paper stands in its middle, the pens' margin on every side, wherever the origin
    // would put a drawing printed at a scale.
    const double dx = (paperWidth * px - std::fabs(right - left)) / 2 - std::min(left, right);
    const double dy = (paperHeight * py - std::fabs(bottom - top)) / 2 - std::min(top, bottom);
    print.m_offsetX += dx;
    print.m_offsetY += dy;
    m_window->WorldToDevice(x1, y1, &left, &bottom);
    m_window->WorldToDevice(x2, y2, &right, &top);
  }
  g_printing = printing;
  m_left = ToPixel(left);
  m_bottom = ToPixel(bottom);
  m_right = ToPixel(right);
  m_top = ToPixel(top);

  if (CMainFrame* frame = MainFrame()) {
    int* placement = frame->printPlacement;
    const double values[6] = {left / px,  right / px, paperHeight - top / py, paperHeight - bottom / py,
                              paperWidth, paperHeight};
    for (int i = 0; i < 6; ++i) placement[i] = ToPixel(values[i]);
    if (!fitted) {
      placement[0] = ToPixel(print.m_originX);
      placement[3] = ToPixel(print.m_originY);
    }
  }
}

void CPrintView::OnPrint(CDC* pDC, CPrintInfo*) {
  if (!pDC || !m_window || !g_objectSettings) return;
  g_printing = 1;
  SetupPrintScale(pDC);
  m_window->PushDevice(new CBitmapDevice(m_window, pDC->GetSafeHdc()));
  if (g_objectSettings->m_print.m_area != 1) {
    pDC->ExcludeClipRect(m_left - kClipReach, m_top - kClipReach, m_left, m_bottom + kClipReach);
    pDC->ExcludeClipRect(m_right, m_top - kClipReach, m_right + kClipReach, m_bottom + kClipReach);
    pDC->ExcludeClipRect(m_left, m_top - kClipReach, m_right, m_top);
    pDC->ExcludeClipRect(m_left, m_bottom, m_right, m_bottom + kClipReach);
  }
  m_window->DrawContents();
  m_window->PopDevice();
  g_printing = 0;
}

bool CPrintView::StartPreview() {
  if (!m_window) return false;
  m_previewing = true;
  m_printFollows = false;
  if (!CPreviewView::Start(this)) {
    m_previewing = false;
    return false;
  }
  return true;
}

void CPrintView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
  CView::OnEndPrintPreview(pDC, pInfo, point, pView);
  m_previewing = false;
  // Left by its print button the preview prints next; the dialog comes back after that.
  const MSG* message = GetCurrentMessage();
  m_printFollows = message && message->wParam == AFX_ID_PREVIEW_PRINT;
  if (!m_printFollows) RestartPlot();
}

void CPrintView::OnPrintCommand() {
  OnFilePrint();
  if (!m_printFollows) return;
  m_printFollows = false;
  RestartPlot();
}

void CPrintView::RestartPlot() {
  if (CMainFrame* frame = MainFrame(); frame && frame->activeDrawingWindow) frame->RunModelCommand(kPlotCommand);
}

CPrintView& GetPrintView() {
  static CPrintView own;
  return g_app ? g_app->printView : own;
}
