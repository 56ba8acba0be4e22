// The common part of lines, arcs and circles: a colour, a line type and a pen width taken from the drafting
// defaults, and node points tied to nodes one for one.
#include "drafting/StyledObject.h"

#include <cstring>

#include "drafting/DraftingRecord.h"
#include "model/BinaryFile.h"
#include "model/DrawingTables.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectSettings.h"

namespace {
// The line type every object falls back on.
constexpr char kContinuous[] = "CONTINUOUS";
}  // namespace

CStyledObject::CStyledObject(CDrawingWndModel* window, int32_t kind, int32_t points, int32_t nodes)
    : CDrawObject(window, points), m_shapePoints(points), m_shapeNodes(nodes) {
  SetKind(kind);
  m_reserved = DRAFTING_RESERVED_WORD;
  AddNodeIds(nodes);
  LoadDefaults();
}

// Line type and defaults

void CStyledObject::ResetLineType() { m_lineType = FindLineType(kContinuous); }

LPCSTR CStyledObject::GetLineTypeName() const {
  return m_lineType && m_lineType->name ? m_lineType->name : kContinuous;
}

void CStyledObject::SetLinetype(const LineTypeEntry* lineType) {
  if (lineType)
    m_lineType = lineType;
  else
    ResetLineType();
}

void CStyledObject::StoreDefaults() {
  if (!g_objectSettings) return;
  CDraftingSettings& defaults = g_objectSettings->m_drafting;
  defaults.m_color = m_color;
  defaults.m_lineThickness = m_lineThickness;
  std::memset(defaults.m_lineType, 0, sizeof defaults.m_lineType);
  std::strncpy(defaults.m_lineType, GetLineTypeName(), sizeof defaults.m_lineType - 1);
}

void CStyledObject::LoadDefaults() {
  if (!g_objectSettings) {
    ResetLineType();
    return;
  }
  const CDraftingSettings& defaults = g_objectSettings->m_drafting;
  m_color = defaults.m_color;
  m_lineThickness = defaults.m_lineThickness;
  // The record's text need not end within its bytes.
  char name[sizeof defaults.m_lineType + 1] = {};
  std::memcpy(name, defaults.m_lineType, sizeof defaults.m_lineType);
  m_lineType = FindLineType(name);
}

CGraphicsDevice* CStyledObject::SelectPen() const {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return nullptr;
  device->SetPen(m_color, DEVICE_PEN_SOLID, m_lineThickness);
  // Without a line type of its own (the application has none) the object draws solid, in the window's first.
  const LineTypeEntry* lineType = m_lineType ? m_lineType : FindLineTypeIn(m_window->GetDrawingTables(), kContinuous);
  device->SetLinetype(lineType);
  return device;
}

void CStyledObject::CopyStyleTo(CStyledObject* copy) const {
  CopyBaseTo(copy);
  copy->m_lineType = m_lineType;
  copy->m_lineThickness = m_lineThickness;
}

// Nodes

CNode* CStyledObject::AttachNode(int32_t i) {
  if (!m_window || i < 0 || i >= m_pointCount || i >= static_cast<int32_t>(m_nodeIds.size())) return nullptr;
  const Point2D at = NodePoint(i);
  CNode* node = m_window->FindOrCreateNode(at.x, at.y);
  if (!node) return nullptr;
  m_nodeIds[static_cast<size_t>(i)] = m_window->GetNodeId(node);
  // Listed as a member at once, the node counts as used, so no purge drops it from under the recorded identifier.
  m_window->AttachToNode(node, this);
  return node;
}

void CStyledObject::Detach() {
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
    if (CNode* node = GetNode(i)) node->Detach(this);
}

void CStyledObject::ConnectPointNodes() {
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
    AttachNode(i);
}

void CStyledObject::Connect() {
  KeepShape();
  ConnectPointNodes();
}

void CStyledObject::ReconnectNodes() {
  Detach();
  Connect();
}

void CStyledObject::AttachExistingNodes() {
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
    if (CNode* node = GetNode(i)) m_window->AttachToNode(node, this);
}

void CStyledObject::RecordSnapNode(const Point2D& point, bool record) const {
  if (record && m_window) m_window->SetSnapNode(m_window->FindOrCreateNode(point.x, point.y));
}

void CStyledObject::KeepShape() {
  if (m_pointCount < m_shapePoints) AddNodePoints(m_shapePoints - m_pointCount);
  const auto nodes = static_cast<int32_t>(m_nodeIds.size());
  if (nodes < m_shapeNodes) AddNodeIds(m_shapeNodes - nodes);
}

// Stored forms

void CStyledObject::WriteLineType(CBinaryFile& stream) const { stream.WriteString(GetLineTypeName()); }

bool CStyledObject::ReadLineTypeAndThickness(CBinaryFile& stream) {
  LineTypeEntry* lineType = ReadLineType(stream);
  if (stream.HasReadFailed()) return false;
  int32_t thickness;
  if (!stream.ReadInt(&thickness)) return false;
  SetLinetype(lineType);
  m_lineThickness = thickness;
  return true;
}

void CStyledObject::ReadThicknessKey(const CGpdFile& stream, LPCSTR key) {
  // An absent key is the width 0, which the writer leaves out as it does every zero; taking the constructed width
  // instead would give a thin pen the default one on every reopening.
  stream.GetInt(key, &m_lineThickness);
}
