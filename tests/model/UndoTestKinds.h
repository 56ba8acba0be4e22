// A small linear member for the undo tests: it holds its nodes, follows them, and stores its end pairs after the
// base record, as the linear kinds do.
#pragma once

#include <cstring>
#include <utility>

#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"

namespace orv::testing {

class CUndoMember : public CDrawObject {
 public:
  CUndoMember(CDrawingWndModel* window, int32_t kind, int32_t points) : CDrawObject(window, points) { SetKind(kind); }

  CDrawObject* Clone() const override {
    auto* copy = new CUndoMember(m_window, m_kind, 0);
    CopyBaseTo(copy);
    std::memcpy(copy->m_endDelta, m_endDelta, sizeof m_endDelta);
    return copy;
  }
  void Connect() override { ConnectNodes(); }
  void ConnectNodes() override {
    for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
      if (CNode* node = GetNode(i)) node->Attach(this);
  }
  void Detach() override {
    for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
      if (CNode* node = GetNode(i)) node->Detach(this);
  }
  void FollowNodes() override {
    for (int32_t i = 0; i < m_pointCount && i < static_cast<int32_t>(m_nodeIds.size()); ++i)
      if (CNode* node = GetNode(i)) SetNodeXY(i, node->GetX(), node->GetY());
  }
  void Write(CBinaryFile* binary, CGpdFile*) override {
    if (!binary) return;
    WriteBase(*binary);
    for (const auto& end : m_endDelta)
      for (double value : end) binary->WriteDouble(value);
  }
};

}  // namespace orv::testing

namespace orv::testing {

// A camera: a point with an eye point and two view values.
class CUndoCamera : public CUndoMember {
 public:
  explicit CUndoCamera(CDrawingWndModel* window) : CUndoMember(window, KIND_LS, 1) {}
  bool ExchangeCameraView(Point3D& eye, double& valueA, double& valueB) override {
    std::swap(m_eye, eye);
    std::swap(m_valueA, valueA);
    std::swap(m_valueB, valueB);
    return true;
  }
  Point3D m_eye = {0, 0, 0};
  double m_valueA = 0;
  double m_valueB = 0;
};

}  // namespace orv::testing
