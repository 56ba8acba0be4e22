// The node services of the window seam, worked on the window's node table, and the pen of its device.
#include "model/DrawingWndModel.h"

#include <cmath>

#include "model/Node.h"
#include "model/NodeTable.h"

CNode* CDrawingWndModel::FindNode(int32_t nodeId) const {
  const CNodeTable* table = GetNodeTable();
  return table ? table->FindNode(nodeId) : nullptr;
}

int32_t CDrawingWndModel::GetNodeId(const CNode* node) const { return node ? node->GetId() : 0; }

void CDrawingWndModel::AttachToNode(CNode* node, CDrawObject* object) {
  if (node) node->Attach(object);
}

CNode* CDrawingWndModel::FindNodeAt(double x, double y) const {
  const CNodeTable* table = GetNodeTable();
  return table ? table->FindAt(x, y) : nullptr;
}

CNode* CDrawingWndModel::CreateNode(double x, double y) {
  CNodeTable* table = GetNodeTable();
  if (!table) return nullptr;
  auto* node = new CNode(this, x, y);
  node->AssignId();
  table->Add(node);
  return node;
}

CNode* CDrawingWndModel::FindOrCreateNode(double x, double y) {
  CNode* node = FindNodeAt(x, y);
  return node ? node : CreateNode(x, y);
}

void CDrawingWndModel::SetPen(int32_t color, int32_t style, int32_t width) {
  if (CGraphicsDevice* device = GetDevice()) device->SetPen(color, style, width);
}

void CDrawingWndModel::DeviceToWorld(double deviceX, double deviceY, double* x, double* y) const {
  double x0, y0, x1, y1;
  WorldToDevice(0.0, 0.0, &x0, &y0);
  WorldToDevice(1.0, 1.0, &x1, &y1);
  // A view that maps a metre to no pixel at all has no way back; the origin stands for every point.
  *x = x1 != x0 ? (deviceX - x0) / (x1 - x0) : 0.0;
  *y = y1 != y0 ? (deviceY - y0) / (y1 - y0) : 0.0;
}

int32_t CDrawingWndModel::WorldLengthToPixels(double length) const {
  if (std::fabs(length) <= 1e-7) return 0;
  double end, start, unused;
  WorldToDevice(length, 0.0, &end, &unused);
  WorldToDevice(0.0, 0.0, &start, &unused);
  // A length beyond any window (a damaged file's radius) is held at the ends of the range; one that is not a number
  // is none.
  const double pixels = end - start;
  if (std::isnan(pixels)) return 0;
  if (pixels >= 2147483647.0) return INT32_MAX;
  if (pixels <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(pixels);
}
void CDrawingWndModel::ShowStatusText(LPCSTR) {}

void CDrawingWndModel::MergeNodesAt(CNode* node) {
  if (CNodeTable* table = GetNodeTable(); table && node) table->MergeAt(node);
}

void CDrawingWndModel::PurgeUnusedNodes() {
  if (CNodeTable* table = GetNodeTable()) table->PurgeUnused();
}

void CDrawingWndModel::ZoomWindow(const std::array<double, 4>&) {}

bool CDrawingWndModel::ExchangeContour(std::vector<Point2D>&) { return false; }

bool CDrawingWndModel::ExchangeAxisMargins(std::array<double, 4>&) { return false; }

bool CDrawingWndModel::ExchangeLayerTable(std::unique_ptr<CLayerTable>&) { return false; }
