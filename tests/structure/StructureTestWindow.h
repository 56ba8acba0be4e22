// What the structure tests share: a model window with display switches, the settings records, members placed
// through their nodes, and the regeneration order of a plan window.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "platform/testing/PlatformTest.h"
#include "structure/Beam.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/model/ModelTestWindow.h"

namespace orv::testing {

class StructureTestWindow : public ModelTestWindow {
 public:
  StructureTestWindow() { m_display.fill(1); }
  bool IsDisplayEntryOn(int32_t entry) const override {
    return entry < 0 || entry >= static_cast<int32_t>(m_display.size()) || m_display[static_cast<size_t>(entry)];
  }
  int32_t GetNameCounter(int32_t counter) const override { return 10 + counter; }
  double GetStoreyHeight() const override { return m_storeyHeight; }
  std::array<BYTE, 63> m_display{};
  double m_storeyHeight = 0;  // the plan's storey, which columns stand the height of
};

// A slab of the test kind: its outline is its node points and it answers its construction.
class CTestSlabKind : public CDrawObject {
 public:
  CTestSlabKind(CDrawingWndModel* window, std::initializer_list<Point2D> outline, int32_t construction)
      : CDrawObject(window, static_cast<int32_t>(outline.size())), m_construction(construction) {
    SetKind(KIND_SLAB);
    int32_t i = 0;
    for (const Point2D& p : outline) SetNodeXY(i++, p.x, p.y);
    AssignHandle();
  }
  CDrawObject* Clone() const override { return nullptr; }
  double GetMeasureField(LPCSTR key) const override {
    return std::string(key) == "CONSTRUCTION" ? m_construction : 0.0;
  }
  int32_t m_construction;
};

class StructureTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    g_objectSettings = new CObjectSettings;
    g_designSettings = new CDesignSettings;
    // Centred members keep the expected corners symmetric about the axis.
    for (CBeamSettings* block : {static_cast<CBeamSettings*>(&g_objectSettings->m_beam),
                                 static_cast<CBeamSettings*>(&g_objectSettings->m_panel),
                                 static_cast<CBeamSettings*>(&g_objectSettings->m_tieBeam)})
      block->m_delta = 0.125;
    window_ = std::make_unique<StructureTestWindow>();
  }
  void TearDown() override {
    window_.reset();
    delete g_designSettings;
    g_designSettings = nullptr;
    delete g_objectSettings;
    g_objectSettings = nullptr;
    PlatformTest::TearDown();
  }

  // A member of the kind from a to b, added to the window and connected to its nodes.
  CBeam* AddBeam(Point2D a, Point2D b, int32_t kind = KIND_BEAM, int32_t subtype = BEAM_SUBTYPE_BEAM,
                 uint32_t options = 0) {
    auto* beam = new CBeam(window_.get(), kind, subtype);
    beam->SetOptionFlags(options, true);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(window_.get(), 0);
    return beam;
  }
  // A strip foundation from a to b, added to the window and connected to its nodes.
  CStripFoundation* AddFooting(Point2D a, Point2D b) {
    auto* footing = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    footing->SetNodeXY(0, a.x, a.y);
    footing->SetNodeXY(1, b.x, b.y);
    footing->AssignHandle();
    footing->MakeLeftToRight();
    footing->AddToWindow(window_.get(), 0);
    return footing;
  }
  CTestColumn* AddColumn(Point2D at, double half) {
    return AddConnected(*window_, new CTestColumn(window_.get(), at, half), 1);
  }
  // A slab of the type with the outline, bounded by the parents.
  CSlab* AddSlab(int32_t type, std::initializer_list<Point2D> outline, std::initializer_list<CDrawObject*> parents) {
    auto* slab = new CSlab(window_.get(), type);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : outline) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    window_->GetObjectTable()->Add(slab);
    for (CDrawObject* parent : parents) slab->LinkParent(parent, true);
    slab->RecomputeExtent();
    return slab;
  }
  // A design strip on the line through the two points, its segment between them; `reversed` turns the line's
  // direction against the segment's.
  static CSlabStrip Strip(Point2D a, Point2D b, bool reversed = false) {
    CSlabStrip strip;
    Line2D line{};
    LineFromPoints(a, b, line);
    line.Normalize();
    if (reversed) line = {-line.a, -line.b, -line.c};
    strip.SetLine(line);
    strip.SetSegment({a, b});
    return strip;
  }
  // The plan window's regeneration order.
  void Regenerate() {
    CObjectSet* objects = window_->GetObjectTable();
    CObjectSet* nodes = window_->GetNodeTable();
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      object->FollowNodes();
      object->RebuildGeometry();
    });
    ForEach<CNode>(nodes, [](CNode* node) {
      node->RebuildMemberLists();
      node->UpdateJoints();
    });
    ForEach<CNode>(nodes, [](CNode* node) { node->ClipMembersAtColumns(); });
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      object->FinishGeometry();
      object->RecomputeExtent();
    });
  }
  // The outline segments of a side.
  static std::vector<TaggedSegment> Side(const CBeam* beam, int32_t side) {
    std::vector<TaggedSegment> found;
    for (int32_t i = 0; i < beam->m_outline->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(beam->m_outline->GetAt(i));
      if (s->tag == side) found.push_back(*s);
    }
    return found;
  }

  std::unique_ptr<StructureTestWindow> window_;
};

}  // namespace orv::testing
