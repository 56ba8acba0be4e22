// The details of the object under the resting mouse: sizes in whole centimetres by the object's effective kind.
#include "commands/ObjectStatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/testing/PlatformTest.h"
#include "tests/commands/CommandsFixture.h"
#include "tests/model/ObjectTestWindow.h"

namespace {

// An object that answers its subtype and the numeric fields it is given.
class CFieldObject : public orv::testing::CTestObject {
 public:
  // The node count is fixed at 2 whatever the kind, because the cases place at most two points,
  // the ends from which a panel's length or an axis position can be read.
  CFieldObject(CDrawingWndModel* window, int32_t kind, std::map<std::string, double> fields, int32_t subtype = 0)
      : CTestObject(window, kind, 2), m_fields(std::move(fields)), m_subtype(subtype) {}
  int32_t GetSubtype() const override { return m_subtype; }
  // A key that is not in the map answers 0.0, so a case lists just the fields that matter to it.
  // The tie beam gives no WALLLOAD and therefore ends in " 0".
  double GetMeasureField(LPCSTR key) const override {
    const auto found = m_fields.find(key);
    return found == m_fields.end() ? 0.0 : found->second;
  }
  // The area comes from the same map as the other fields, so a slab can claim 12.345 without
  // having an outline that encloses it.
  double ComputeArea() override { return GetMeasureField("AREA"); }

  std::map<std::string, double> m_fields;
  int32_t m_subtype;
};

class ObjectStatus : public orv::testing::PlatformTest {
 protected:
  std::string Details(CDrawObject* object) {
    // The text starts with two characters of its own, so the comparison also shows that the sizes
    // are appended: had the call replaced the text, cutting off two characters would damage the
    // result or throw.
    std::string text = "ad";
    FormatObjectStatus(object, text);
    return text.substr(2);
  }
  orv::testing::ObjectTestWindow window_;
};

// Sizes go in as metres and come out as rounded centimetres, 2.85 as 285, while an axis shows its
// position in metres with two decimals: x when vertical, y when horizontal, and nothing when
// oblique or at zero.
TEST_F(ObjectStatus, EachKindShowsItsOwnSizesInCentimetres) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t subtype;
    double thickness;
    std::map<std::string, double> fields;
    Point2D a, b;
    double planAngle;
    // The expected text keeps its leading space, which parts the sizes from the name that stands
    // before them in the status bar.
    const char* details;
  };
  // Some results are derived. The wall of two heights shows 3.0 - 0 = 300 and 2.0 - 0.5 = 150 and
  // leaves out HEIGHT; the panel, a beam by kind but a panel by subtype, shows the length of (3,
  // 4) as 500; the strip foundation ends in 0.5 + 0.3 + 0.2 = 100.
  const Case cases[] = {
      {"column", KIND_COLUMN, 0, 0, {{"XLENGTH", 0.4}, {"YLENGTH", 0.6}}, {0, 0}, {0, 0}, 0, " 40/60"},
      {"wall of one height", KIND_WALL, 0, 0.2, {{"HEIGHT", 2.85}}, {0, 0}, {4, 0}, 0, " 20/285"},
      {"wall of two heights",
       KIND_WALL,
       0,
       0.2,
       {{"HEIGHT", 2.85}, {"LEFTELEV2", 3.0}, {"RIGHTELEV1", 0.5}, {"RIGHTELEV2", 2.0}},
       {0, 0},
       {4, 0},
       0,
       " 20/300 - 150"},
      {"beam", KIND_BEAM, KIND_BEAM, 0.25, {{"HEIGHT", 0.5}, {"WALLLOAD", 750.4}}, {0, 0}, {5, 0}, 0, " 25/50 750"},
      {"tie beam", KIND_TIE_BEAM, KIND_BEAM, 0.3, {{"HEIGHT", 0.6}}, {0, 0}, {5, 0}, 0, " 30/60 0"},
      {"panel", KIND_BEAM, KIND_PANEL, 0.25, {}, {0, 0}, {3, 4}, 0, " 25/500"},
      {"vertical axis", KIND_AXIS, 0, 0, {}, {12.5, -3}, {12.5, 9}, 90, " 12.50"},
      {"horizontal axis", KIND_AXIS, 0, 0, {}, {-3, 4.257}, {9, 4.257}, 180, " 4.26"},
      {"oblique axis", KIND_AXIS, 0, 0, {}, {0, 0}, {3, 3}, 45, ""},
      {"axis at zero", KIND_AXIS, 0, 0, {}, {0, -3}, {0, 9}, 270, ""},
      {"plain slab", KIND_SLAB, 0, 0.12, {{"AREA", 12.345}}, {0, 0}, {0, 0}, 0, " 12.35m²"},
      {"loaded slab",
       KIND_SLAB,
       0,
       0.12,
       {{"TYPE", 1}, {"DEADLOAD", 150}, {"LIVELOAD", 200}},
       {0, 0},
       {0, 0},
       0,
       " d=12 G=150 Q=200"},
      {"slab of type 3", KIND_SLAB, 0, 0.12, {{"TYPE", 3}}, {0, 0}, {0, 0}, 0, ""},
      {"strip foundation",
       KIND_STRIP_FOUNDATION,
       0,
       0.5,
       {{"HEIGHT", 0.8}, {"UNDERTHICKNESS", 0.3}, {"UPPERTHICKNESS", 0.2}},
       {0, 0},
       {5, 0},
       0,
       " 50/80/100"},
      {"single footing",
       KIND_SINGLE_FOOTING,
       0,
       0,
       {{"WIDTH", 1.5}, {"HEIGHT", 2.0}, {"HEIGHTBYCOLUMN", 0.605}},
       {0, 0},
       {0, 0},
       0,
       " 150/200/61"},
      {"door", KIND_DOOR_WINDOW, 0, 0.2, {{"WIDTH", 0.9}, {"HEIGHT", 2.1}}, {0, 0}, {1, 0}, 0, " 90/210"},
      // Half a centimetre goes away from zero on either side.
      {"negative sizes", KIND_COLUMN, 0, 0, {{"XLENGTH", -0.125}, {"YLENGTH", 0.125}}, {0, 0}, {0, 0}, 0, " -13/13"},
      {"line", KIND_LINE, 0, 0.3, {{"HEIGHT", 1}}, {0, 0}, {1, 0}, 0, ""},
  };
  for (const Case& c : cases) {
    CFieldObject object(&window_, c.kind, c.fields, c.subtype);
    // Thickness, nodes and plan angle are members of the base object and not fields of the map, so
    // they are set one by one before formatting.
    object.m_thickness = c.thickness;
    object.SetNodeXY(0, c.a.x, c.a.y);
    object.SetNodeXY(1, c.b.x, c.b.y);
    object.SetPlanAngle(c.planAngle);
    EXPECT_EQ(Details(&object), c.details) << c.what;
  }
  // A null object is a permitted input and leaves the text as it was.
  EXPECT_EQ(Details(nullptr), "");
}

class ObjectHover : public orv::testing::CommandsTest {};

TEST_F(ObjectHover, AColumnShowsItsKindNameAndItsSizesAndANamedOneItsName) {
  CFieldObject column(plan_, KIND_COLUMN, {{"XLENGTH", 0.4}, {"YLENGTH", 0.6}});
  Base()->ShowHoverInfo(&column);
  EXPECT_EQ(std::string(frame_->GetStatusBar()->GetPaneText(0)), "Kolon 40/60");
  // Once the object carries a name, the name takes the place of the kind's word "Kolon" and the
  // sizes behind it stay the same.
  std::strcpy(column.m_entityId, "S12");
  Base()->ShowHoverInfo(&column);
  EXPECT_EQ(std::string(frame_->GetStatusBar()->GetPaneText(0)), "S12 40/60");
}

}  // namespace
