// The frame model's records, the vertical members of columns and the numbering of equations by storey slots.
#include "analysis/frame/FrameModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "structure/Column.h"

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

}  // namespace

CFrameModel::CFrameModel(BYTE numberingMode) : m_numberingMode(numberingMode) {}

void CFrameModel::SetCurrentStorey(double elevation, double height, int32_t number) {
  m_storeyElevation = elevation;
  m_storeyHeight = height;
  m_storeyNumber = number;
}

// Lookups

FrameNode* CFrameModel::FindNode(const Point3D& point) {
  for (const auto& node : m_nodes)
    if (PointsEqual3D({node->x, node->y, node->z}, point)) return node.get();
  return nullptr;
}

FrameNode* CFrameModel::NewNode(const Point3D& point) {
  auto node = std::make_unique<FrameNode>();
  node->id = m_nextNodeId++;
  node->x = point.x;
  node->y = point.y;
  node->z = point.z;
  // Every builder overwrites the offset; until then it holds the point's plan position.
  node->dx = point.x;
  node->dy = point.y;
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

FrameNode* CFrameModel::FindOrNewNode(const Point3D& point) {
  FrameNode* node = FindNode(point);
  return node ? node : NewNode(point);
}

FrameMember* CFrameModel::FindMember(int32_t key) {
  for (const auto& member : m_members)
    if (member->key == key) return member.get();
  return nullptr;
}

FrameMember* CFrameModel::NewMember(int32_t key) {
  auto member = std::make_unique<FrameMember>();
  member->key = key;
  member->id = m_nextMemberId++;
  m_members.push_back(std::move(member));
  return m_members.back().get();
}

FrameMember* CFrameModel::FindOrNewMember(int32_t key) {
  FrameMember* member = FindMember(key);
  return member ? member : NewMember(key);
}

// Building

void CFrameModel::AddColumn(const CNode* node, CColumn* column) {
  const double h = m_storeyHeight + column->m_upperElevation - column->m_elevation;
  const double base = m_storeyElevation + column->m_elevation;
  FrameNode* top = FindOrNewNode({node->GetX(), node->GetY(), base + h});
  if (column->HasOption(OPTION_UPPER_NODE_FREE)) top->ownHorizontal = 1;
  top->role = FRAME_NODE_TOP;

  FrameMember* member = FindOrNewMember(column->GetHandle());
  member->type = FRAME_MEMBER_VERTICAL;
  member->code = FRAME_CODE_ORDINARY;
  top->storey = m_storeyNumber;

  double cx = 0, cy = 0;
  ObjectCentroid(column, &cx, &cy);
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  double angle = 0;
  if (column->m_columnType == COLUMN_TYPE_RECTANGLE)
    angle = column->GetRectPrincipalAngle();
  else if (column->m_columnType == COLUMN_TYPE_POLYGON)
    angle = column->GetPolygonPrincipalAngle();
  double i1 = 0, i2 = 0, area = 0;
  PolygonInertiaAtAngle(static_cast<int32_t>(outline.size()), outline.data(), angle, i1, i2, area);
  member->area = area;
  member->i1 = i1;
  member->i2 = i2;
  if (g_designSettings && g_designSettings->m_column.m_torsion) member->torsion = 0.141 * area * area;
  if (column->ActsAsPanel() && g_designSettings && g_designSettings->m_project.m_skipPanelWeakAxis) member->i2 = 1e-6;

  top->dx = cx - node->GetX();
  top->dy = cy - node->GetY();
  member->startDx = cx;
  member->startDy = cy;
  member->endNode = top->id;

  FrameNode* bottom = FindOrNewNode({node->GetX(), node->GetY(), base});
  bottom->role = FRAME_NODE_FREE;
  bottom->storey = m_storeyNumber;
  bottom->dx = top->dx;
  bottom->dy = top->dy;
  member->startNode = bottom->id;
  member->length = h;
  member->object = column;
  member->cosine = std::cos(angle * kDegrees);
  member->sine = std::sin(angle * kDegrees);
}

// Numbering

void CFrameModel::IndexNodes() {
  m_nodeCount = static_cast<int32_t>(m_nodes.size());
  m_nodeArray.clear();
  for (const auto& node : m_nodes) m_nodeArray.push_back(*node);
  int32_t smallest = 30000, largest = -30000;
  for (const FrameNode& node : m_nodeArray) {
    smallest = std::min(smallest, node.storey);
    largest = std::max(largest, node.storey);
  }
  m_slotCount = largest + 1;
  m_lowestMagnitude = std::abs(smallest);
  // Slot s = slot count − storey runs from 1 (the top storey) down to slot count + magnitude.
  m_slots.assign(static_cast<size_t>(m_lowestMagnitude + m_slotCount + 1), StoreySlot{});
  for (const FrameNode& node : m_nodeArray) {
    StoreySlot& slot = m_slots[static_cast<size_t>(GetSlotOf(node))];
    ++slot.allCount;
    if (node.role == FRAME_NODE_FREE) ++slot.freeCount;
    slot.smallestId = std::min(slot.smallestId, node.id);
    slot.largestId = std::max(slot.largestId, node.id);
  }
  for (size_t s = 2; s < m_slots.size(); ++s) {
    m_slots[s].freeBefore = m_slots[s - 1].freeBefore + m_slots[s - 1].freeCount;
    m_slots[s].allBefore = m_slots[s - 1].allBefore + m_slots[s - 1].allCount;
  }
}

void CFrameModel::NumberDofs() {
  m_dofs.assign(m_nodeArray.size(), FrameNodeDofs{});
  int32_t floorNodes = 0;  // every node on a floor, for the condensation numbering
  for (const FrameNode& node : m_nodeArray)
    if (node.role != FRAME_NODE_FREE) ++floorNodes;
  int32_t largest = 0;
  for (const FrameNode& node : m_nodeArray) {
    if (node.role == FRAME_NODE_FREE) continue;
    const int32_t s = GetSlotOf(node);
    const StoreySlot& slot = m_slots[static_cast<size_t>(s)];
    const int32_t before = slot.allBefore - slot.freeBefore;
    // The floor nodes of this storey listed before this one.
    int32_t k = 0;
    for (int32_t i = slot.smallestId; i < node.id; ++i) {
      const FrameNode& other = m_nodeArray[static_cast<size_t>(i)];
      if (other.role != FRAME_NODE_FREE && GetSlotOf(other) == s) ++k;
    }
    int32_t* dof = m_dofs[static_cast<size_t>(node.id)].dof;
    if (m_numberingMode == 0) {
      const int32_t S = s + before;
      dof[DOF_UX] = 3 * S - 2;
      dof[DOF_UY] = 3 * S - 1;
      dof[DOF_RZ] = 3 * S;
      dof[DOF_RX] = 3 * (k + S) + 1;
      dof[DOF_RY] = 3 * (k + S) + 2;
      dof[DOF_UZ] = 3 * (k + S) + 3;
    } else {
      dof[DOF_RX] = 3 * (k + before) + 1;
      dof[DOF_RY] = 3 * (k + before) + 2;
      dof[DOF_UZ] = 3 * (k + before) + 3;
      dof[DOF_UX] = 3 * (floorNodes + s) - 2;
      dof[DOF_UY] = 3 * (floorNodes + s) - 1;
      dof[DOF_RZ] = 3 * (floorNodes + s);
    }
    for (int32_t i = 0; i < 6; ++i) largest = std::max(largest, dof[i]);
  }
  if (m_numberingMode == 0) {
    for (const FrameNode& node : m_nodeArray) {
      if (!node.ownHorizontal) continue;
      int32_t* dof = m_dofs[static_cast<size_t>(node.id)].dof;
      dof[DOF_UX] = ++largest;
      dof[DOF_UY] = ++largest;
      dof[DOF_RZ] = ++largest;
    }
  }
  m_equationCount = largest;
}

int32_t CFrameModel::GetMemberBandWidth(const FrameMember& member) const {
  int32_t numbers[12];
  const FrameNodeDofs& start = GetDofs(member.startNode);
  const FrameNodeDofs& end = GetDofs(member.endNode);
  for (int32_t i = 0; i < 6; ++i) {
    numbers[i] = start.dof[i];
    numbers[6 + i] = end.dof[i];
  }
  // A horizontal member moves with its floors in the plan.
  if (member.type == FRAME_MEMBER_HORIZONTAL)
    for (int32_t i : {DOF_UX, DOF_UY, DOF_RZ}) numbers[i] = numbers[6 + i] = 0;
  int32_t width = -2147483000;
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t j = 0; j < 12; ++j)
      if (numbers[i] && numbers[j]) width = std::max(width, std::abs(numbers[i] - numbers[j]));
  return width;
}

int32_t CFrameModel::ComputeHalfBandWidth() {
  int32_t width = 0;
  for (const auto& member : m_members) width = std::max(width, GetMemberBandWidth(*member));
  m_halfBandWidth = width + 1;
  return m_halfBandWidth;
}
