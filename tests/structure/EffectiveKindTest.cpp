// The effective kind of members, and the command framework reaching it through the structure layer's services.
#include "structure/EffectiveKind.h"

#include <gtest/gtest.h>

#include <cstring>

#include "commands/StructureServices.h"
#include "model/ObjectKinds.h"
#include "platform/testing/PlatformTest.h"
#include "structure/StructureLayerServices.h"
#include "tests/model/ObjectTestWindow.h"

namespace {

// An object that answers a subtype (a beam's SUBTYPE, a slab's TYPE) and a slab's CONSTRUCTION.
class CKindedObject : public orv::testing::CTestObject {
 public:
  CKindedObject(CDrawingWndModel* window, int32_t kind, int32_t subtype, int32_t construction)
      : CTestObject(window, kind, 0), m_subtype(subtype), m_construction(construction) {}
  int32_t GetSubtype() const override { return m_subtype; }
  // The comparison is by exact text, so a query under another key reads 0.0. A slab built with
  // construction 2 hands 2.0 to a caller that asks for CONSTRUCTION and nothing else.
  double GetMeasureField(LPCSTR key) const override {
    return std::strcmp(key, "CONSTRUCTION") == 0 ? m_construction : 0.0;
  }

  int32_t m_subtype;
  int32_t m_construction;
};

class EffectiveKind : public orv::testing::PlatformTest {
 protected:
  orv::testing::ObjectTestWindow window_;
};

// The classification is checked as a table of kind, subtype and construction. A slab's
// construction counts with subtype 1: 1 gives ribbed, 2 gives waffle, and 3 falls back to the
// plain slab. With subtype 2 the construction no longer matters.
TEST_F(EffectiveKind, MembersAndSlabsAreClassedByTheirSubtypeAndConstruction) {
  struct Case {
    int32_t kind;
    int32_t subtype;
    int32_t construction;
    int32_t effective;
  };
  const Case cases[] = {
      {KIND_COLUMN, 0, 0, KIND_COLUMN},
      {KIND_BEAM, KIND_BEAM, 0, KIND_BEAM},
      {KIND_BEAM, 0, 0, KIND_BEAM},
      {KIND_BEAM, KIND_PANEL, 0, KIND_PANEL},
      {KIND_SLAB, 0, 0, KIND_SLAB},
      {KIND_SLAB, 1, 1, KIND_RIBBED_SLAB},
      {KIND_SLAB, 1, 2, KIND_WAFFLE_SLAB},
      {KIND_SLAB, 1, 3, KIND_SLAB},
      // A raft slab stays a raft slab whatever its construction.
      {KIND_SLAB, 2, 0, KIND_RAFT_SLAB},
      {KIND_SLAB, 2, 1, KIND_RAFT_SLAB},
      {KIND_SLAB, 2, 2, KIND_RAFT_SLAB},
      // Only slabs have constructions, only beams panels.
      {KIND_TIE_BEAM, KIND_PANEL, 1, KIND_TIE_BEAM},
      {KIND_STRIP_FOUNDATION, 2, 2, KIND_STRIP_FOUNDATION},
      {KIND_WALL, 0, 0, KIND_WALL},
      {KIND_LINE, 0, 0, KIND_LINE},
  };
  // Each row gets its own object on the stack, and the three inputs are printed on failure because
  // the rows have no names.
  for (const Case& c : cases) {
    CKindedObject object(&window_, c.kind, c.subtype, c.construction);
    EXPECT_EQ(GetEffectiveKind(&object), c.effective) << c.kind << "/" << c.subtype << "/" << c.construction;
  }
  EXPECT_EQ(GetEffectiveKind(nullptr), KIND_NONE);
}

// The same two objects are asked before, during and after the installation, so a changed answer
// can come only from the services in force. The panel is the control: its subtype is enough in
// both states.
TEST_F(EffectiveKind, TheCommandFrameworkTakesTheDesignKindUntilTheStructureLayerIsInstalled) {
  CKindedObject waffle(&window_, KIND_SLAB, 1, 2);
  CKindedObject panel(&window_, KIND_BEAM, KIND_PANEL, 0);
  // Without the structure layer the construction is not consulted, so the waffle slab (subtype 1,
  // construction 2) answers as a plain slab.
  EXPECT_EQ(StructureServices().EffectiveKind(&waffle), KIND_SLAB);
  EXPECT_EQ(StructureServices().EffectiveKind(&panel), KIND_PANEL);

  InstallStructureLayerServices();
  EXPECT_EQ(StructureServices().EffectiveKind(&waffle), KIND_WAFFLE_SLAB);
  EXPECT_EQ(StructureServices().EffectiveKind(&panel), KIND_PANEL);
  EXPECT_EQ(StructureServices().EffectiveKind(nullptr), KIND_NONE);

  // The installation outlives the objects of a test, so it is undone here. Left in place, it would
  // break the first expectations above on a repeated run.
  RemoveStructureLayerServices();
  EXPECT_EQ(StructureServices().EffectiveKind(&waffle), KIND_SLAB);
}

}  // namespace
