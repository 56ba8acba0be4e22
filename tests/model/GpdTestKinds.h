// A small object class that writes and reads a GPD block (base keys, a subtype and one value of its own), registered
// as the GPD reader of the kinds the tests use while the registration lives.
#pragma once

#include <initializer_list>

#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"

namespace orv::testing {

class CGpdTestObject : public CDrawObject {
 public:
  CGpdTestObject(CDrawingWndModel* window, int32_t kind, int32_t subtype, int32_t points)
      : CDrawObject(window, points), m_subtype(subtype) {
    SetKind(kind);
  }

  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype) {
    auto* object = new CGpdTestObject(window, kind, subtype, 0);
    object->ReadKeys(stream);
    stream.GetDouble("OWNVALUE", &object->m_own, 0.0);
    stream.GetDouble("HEIGHT", &object->m_height, 0.0);
    stream.GetDouble("DELTAX0", &object->m_endDelta[0][0], 0.0);
    stream.GetDouble("DELTAY0", &object->m_endDelta[0][1], 0.0);
    stream.GetDouble("DELTAX1", &object->m_endDelta[1][0], 0.0);
    stream.GetDouble("DELTAY1", &object->m_endDelta[1][1], 0.0);
    if (kind == KIND_BEAM || kind == KIND_STRUCT_SLAB_EDGE) stream.GetInt("SUBTYPE", &object->m_subtype);
    return object;
  }

  CDrawObject* Clone() const override {
    auto* copy = new CGpdTestObject(m_window, m_kind, m_subtype, 0);
    CopyBaseTo(copy);
    copy->m_own = m_own;
    return copy;
  }
  int32_t GetSubtype() const override { return m_subtype; }
  bool GetSegment(Segment2D& segment) const override {
    if (m_pointCount < 2) return false;
    segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
    return true;
  }
  // The line through node points 0 and 1, as an axis gives it.
  bool GetLineEquation(Line2D& line) const override {
    if (m_pointCount < 2) return false;
    line = Line2D{m_y[0] - m_y[1], m_x[1] - m_x[0], m_x[0] * m_y[1] - m_x[1] * m_y[0]};
    return line.Normalize() == 0;
  }
  void Connect() override { ++m_connects; }
  void ConnectNodes() override { ++m_nodeConnects; }
  void UpdateFromLinks() override { ++m_linkUpdates; }
  void Write(CBinaryFile*, CGpdFile* gpd) override {
    LPCSTR word = GetGpdWord(this);
    if (!gpd || !word) return;
    gpd->WriteBegin(word);
    WriteKeys(*gpd);
    if (m_kind == KIND_SLAB) gpd->WriteInt("TYPE", m_subtype);
    if (m_kind == KIND_BEAM) gpd->WriteInt("SUBTYPE", m_subtype);
    gpd->WriteDouble("OWNVALUE", m_own);
    gpd->WriteEnd(word);
  }

  int32_t m_subtype;
  double m_own = 0.0;
  double m_height = 0.0;
  int32_t m_connects = 0;
  int32_t m_nodeConnects = 0;
  int32_t m_linkUpdates = 0;
};

// The GPD readers of lines, texts, beams (beams and panels), axes and slabs (slabs and raft slabs).
class GpdTestKinds {
 public:
  GpdTestKinds() {
    for (int32_t kind :
         std::initializer_list<int32_t>{KIND_LINE, KIND_TEXT, KIND_BEAM, KIND_AXIS, KIND_SLAB, KIND_STRUCT_SLAB_EDGE})
      RegisterGpdReader(kind, CGpdTestObject::ReadGpd);
  }
  ~GpdTestKinds() { ClearGpdReaders(); }
  GpdTestKinds(const GpdTestKinds&) = delete;
  GpdTestKinds& operator=(const GpdTestKinds&) = delete;
};

}  // namespace orv::testing
