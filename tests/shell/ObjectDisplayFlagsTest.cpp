// A drawing window's display switches: which objects each lets the window draw.
#include "shell/ObjectDisplayFlags.h"

#include <gtest/gtest.h>

#include "model/ObjectKinds.h"
#include "tests/model/ObjectTestWindow.h"

namespace {

using orv::testing::CTestObject;
using orv::testing::ObjectTestWindow;

// A test object with a beam's subtype or a slab's type.
class CTypedObject : public CTestObject {
 public:
  CTypedObject(CDrawingWndModel* window, int32_t kind, int32_t subtype)
      : CTestObject(window, kind, 1), m_subtype(subtype) {}
  // `IsVisible` gets the subtype through this override, so one class can stand for a beam, a panel
  // or a slab of any type.
  int32_t GetSubtype() const override { return m_subtype; }

 private:
  int32_t m_subtype;
};

// Each check builds a throwaway object of the wanted kind and asks `flags_` about it, so a test
// only has to set bytes and call `Visible`.
class ObjectDisplayFlags : public ::testing::Test {
 protected:
  bool Visible(int32_t kind, int32_t subtype = 0) const {
    // The object's constructor takes a non-const window while this method is const, hence the
    // cast. The object lives only for this one call.
    const CTypedObject object(const_cast<ObjectTestWindow*>(&window_), kind, subtype);
    return flags_.IsVisible(&object);
  }
  ObjectTestWindow window_;
  CObjectDisplayFlags flags_;
};

TEST_F(ObjectDisplayFlags, EveryKindIsShownAtFirst) {
  // The range runs through the gaps as well, such as kinds 16 and 25, which have no byte of their
  // own.
  for (int32_t kind = 0; kind <= 50; ++kind) EXPECT_TRUE(Visible(kind)) << kind;
  for (BYTE flag : flags_.m_flags) EXPECT_EQ(flag, 1);
}

// Each kind with a byte of its own hides with that byte alone.
TEST_F(ObjectDisplayFlags, AKindFollowsItsOwnByte) {
  // Kind numbers and byte indexes drift apart: kind 2 uses byte 0, kind 28 byte 23 and kind 40
  // byte 32. Bytes 3, 5, 14 and 15 are absent because beams, panels, slabs and rafts also depend
  // on the subtype and have their own tests below.
  const struct {
    int32_t kind;
    int32_t flag;
  } cases[] = {{2, 0},   {3, 1},   {4, 2},   {6, 4},   {8, 6},   {9, 7},   {10, 8},  {11, 9},  {12, 10},
               {13, 11}, {14, 12}, {15, 13}, {18, 16}, {19, 17}, {20, 18}, {21, 19}, {22, 20}, {23, 21},
               {24, 22}, {28, 23}, {29, 24}, {30, 25}, {31, 26}, {32, 27}, {33, 28}, {34, 29}, {35, 30},
               {36, 31}, {40, 32}, {41, 33}, {42, 34}, {43, 35}, {44, 36}, {45, 37}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.kind);
    // Undoes the byte cleared for the previous case; otherwise hidden kinds would pile up and the
    // inner loop would fail.
    flags_.m_flags.fill(1);
    flags_.m_flags[static_cast<size_t>(each.flag)] = 0;
    EXPECT_FALSE(Visible(each.kind));
    for (const auto& other : cases) {
      if (other.kind == each.kind) continue;
      EXPECT_TRUE(Visible(other.kind)) << other.kind;
    }
  }
}

// A panel is an object of the beam kind with the panel's subtype. It needs both bytes set, whereas
// an ordinary beam ignores the panel's byte.
TEST_F(ObjectDisplayFlags, APanelHidesWithEitherTheBeamsOrThePanels) {
  flags_.m_flags[DISPLAY_FLAG_BEAM] = 0;  // "Kiriş" cleared, "Panel" ticked
  EXPECT_FALSE(Visible(KIND_BEAM, KIND_BEAM));
  EXPECT_FALSE(Visible(KIND_BEAM, KIND_PANEL));
  flags_.m_flags[DISPLAY_FLAG_BEAM] = 1;
  flags_.m_flags[DISPLAY_FLAG_PANEL] = 0;
  EXPECT_TRUE(Visible(KIND_BEAM, KIND_BEAM));
  EXPECT_FALSE(Visible(KIND_BEAM, KIND_PANEL));
}

// The slab's subtype picks the byte: 0 and 1 follow the slab's, 2 follows the raft's, and 3
// follows neither.
TEST_F(ObjectDisplayFlags, RaftsFollowTheirOwnSwitchAndOtherSlabsTheirs) {
  flags_.m_flags[DISPLAY_FLAG_SLAB] = 0;  // "Döşeme" cleared, "Radye Döşeme" ticked
  EXPECT_TRUE(Visible(KIND_SLAB, 2));
  EXPECT_FALSE(Visible(KIND_SLAB, 0));
  EXPECT_FALSE(Visible(KIND_SLAB, 1));
  EXPECT_TRUE(Visible(KIND_SLAB, 3));  // a slab of another type is always drawn
  flags_.m_flags.fill(1);
  flags_.m_flags[DISPLAY_FLAG_RAFT_SLAB] = 0;
  EXPECT_FALSE(Visible(KIND_SLAB, 2));
  EXPECT_TRUE(Visible(KIND_SLAB, 0));
}

TEST_F(ObjectDisplayFlags, KindsWithoutASwitchAreAlwaysShown) {
  flags_.m_flags.fill(0);
  for (int32_t kind : {16, 17, 25, 26, 27, 37, 38, 39, 1, 46, 100}) EXPECT_TRUE(Visible(kind)) << kind;
  // With the same all-zero bytes these two do hide, so the loop above does not pass merely because
  // nothing is ever hidden.
  EXPECT_FALSE(Visible(KIND_BEAM));
  EXPECT_FALSE(Visible(KIND_SLAB));
}

}  // namespace
