// Areas, volumes, loads and lengths of single objects against values worked out by hand, and the degenerate
// shapes (a footing without a slope, ribs of no size) that must still give plain numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/MeasureTestKinds.h"

using orv::testing::CMeasuredObject;
using orv::testing::ModelTestWindow;

namespace {

// An absolute tolerance is enough because the expected figures are small; it only has to absorb
// the rounding of decimal fractions such as 0.1.
constexpr double kMeasureEps = 1e-9;

// The measures read the concrete weight through the global g_designSettings, so the fixture points
// it at its own settings for the length of a test and then puts the old pointer back.
class ElementMeasures : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ModelTestWindow>();
    saved = g_designSettings;
    g_designSettings = &settings;
    // This is in tonnes per cubic metre and turns volumes into dead loads: a beam of 0.9 m3 weighs
    // 2.25 t.
    settings.m_project.m_concreteWeight = 2.5;
  }
  void TearDown() override {
    // The settings are a member of the fixture and die with it, so a global left pointing at them
    // would dangle in the next test.
    g_designSettings = saved;
    window.reset();
    PlatformTest::TearDown();
  }
  // Owned by the window's object table, so that handles resolve.
  CMeasuredObject* Make(int32_t kind, std::vector<Point2D> points) {
    auto* object = new CMeasuredObject(window.get(), kind, std::move(points));
    // The window owns the object from here on. The returned pointer is borrowed and ends with
    // window.reset() in TearDown.
    window->m_objects->Add(object);
    return object;
  }
  // The four coordinates are two opposite corners of the top face. bySide is the height of the
  // prism at the edge and byColumn the full height at the column, so 0.3 and 0.8 leave a slope 0.5
  // high.
  CMeasuredObject* Footing(double width, double depth, double x1, double y1, double x2, double y2, double bySide,
                           double byColumn) {
    CMeasuredObject* footing = Make(MEASURE_KIND_SINGLE_FOOTING, {{0, 0}});
    // For a footing HEIGHT holds the depth in plan, while for walls and beams it is the vertical
    // size.
    footing->fields = {{"WIDTH", width}, {"HEIGHT", depth}, {"HEIGHTBYSIDE", bySide}, {"HEIGHTBYCOLUMN", byColumn}};
    const double top[4] = {x1, y1, x2, y2};
    std::copy(top, top + 4, footing->top);
    return footing;
  }

  std::unique_ptr<ModelTestWindow> window;
  CDesignSettings settings;
  CDesignSettings* saved = nullptr;
};

TEST_F(ElementMeasures, PolygonAreaClosesThePolygonWhetherOrNotTheFirstPointIsRepeated) {
  const Point2D open[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Point2D closed[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  // A 2 x 2 square without a 1 x 1 corner has an area of 3. The points run clockwise, so the
  // result must not take its sign from the direction.
  const Point2D clockwiseL[] = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  EXPECT_NEAR(ClosedPolygonArea(open, 4), 1, kMeasureEps);
  EXPECT_NEAR(ClosedPolygonArea(closed, 5), 1, kMeasureEps);
  EXPECT_NEAR(ClosedPolygonArea(clockwiseL, 6), 3, kMeasureEps);
  // Two points enclose nothing and a null array has no points to read; both answer exactly 0.
  EXPECT_EQ(ClosedPolygonArea(open, 2), 0);
  EXPECT_EQ(ClosedPolygonArea(nullptr, 4), 0);
}

// The ratio of the sides is s = sqrt(6 / 1.5) = 2. The slope is 0.8 - 0.3 = 0.5 high, so the whole
// pyramid is 0.5 x 2 / (2 - 1) = 1.0 high and the part cut off above the top is 0.5.
TEST_F(ElementMeasures, AFootingIsAPrismUnderAFrustum) {
  // Base 2 x 3 = 6, top 1 x 1.5 = 1.5, so s = 2 and the apex stands 1.0 above the prism of 0.3:
  // (6 x 1.0 - 1.5 x 0.5) / 3 + 6 x 0.3 = 1.75 + 1.8.
  CMeasuredObject* footing = Footing(2, 3, 0.5, 0.75, 1.5, 2.25, 0.3, 0.8);
  EXPECT_NEAR(SingleFootingVolume(footing), 3.55, kMeasureEps);
  EXPECT_NEAR(ElementConcreteVolume(footing), 3.55, kMeasureEps);
  // Footings carry no dead load of their own here.
  EXPECT_EQ(ElementDeadLoad(footing), 0);
}

TEST_F(ElementMeasures, DegenerateFootingsGiveTheSolidTheyReduceTo) {
  // These are the shapes for which the apex formula breaks down: a top equal to the base gives s =
  // 1 and a division by s - 1 = 0, and a top without area has no finite s. The expected volumes
  // come from the simpler solid, for instance 6 x 0.5 / 3 + 1.8 = 2.8 for the pyramid.
  struct Case {
    const char* name;
    double x1, y1, x2, y2, bySide, byColumn, volume;
  } cases[] = {
      {"top as large as the base: a prism of the full height", 0, 0, 2, 3, 0.3, 0.8, 6 * 0.8},
      {"no height at all", 0.5, 0.75, 1.5, 2.25, 0, 0, 0},
      {"no slope height: the prism alone", 0.5, 0.75, 1.5, 2.25, 0.5, 0.5, 3},
      {"a top of no area: a pyramid on the prism", 1, 1, 1, 1, 0.3, 0.8, 6 * 0.5 / 3 + 1.8},
      {"a top given by reversed corners", 1.5, 2.25, 0.5, 0.75, 0.3, 0.8, 3.55},
  };
  for (const Case& c : cases) {
    const double volume = SingleFootingVolume(Footing(2, 3, c.x1, c.y1, c.x2, c.y2, c.bySide, c.byColumn));
    EXPECT_TRUE(std::isfinite(volume)) << c.name;
    EXPECT_NEAR(volume, c.volume, kMeasureEps) << c.name;
  }
  // With base and top both without area their ratio is 0 / 0, and the heights alone must not
  // produce a volume.
  const double noBase = SingleFootingVolume(Footing(0, 0, 0, 0, 0, 0, 0.3, 0.8));
  EXPECT_EQ(noBase, 0);
}

TEST_F(ElementMeasures, RibbedAndWaffleSlabsCountTheirRibsPerMetre) {
  CMeasuredObject* ribbed = Make(MEASURE_KIND_SLAB, {});
  ribbed->m_thickness = 0.07;
  ribbed->netArea = 10;
  // CONSTRUCTION 1 selects the ribbed formula. The pitch is the rib width plus the gap, 0.1 + 0.4
  // = 0.5, and the ribs are counted over 100 m. Only 0.32 - 0.07 = 0.25 of their height lies below
  // the top slab.
  ribbed->fields = {{"CONSTRUCTION", 1}, {"NERVURW", 0.1}, {"NERVURD2", 0.4}, {"NERVURH", 0.32}};
  // n = 100 / 0.5 = 200: 10 x (0.07 + 0.1 x 200 x 0.25 / 100).
  EXPECT_NEAR(RibbedSlabVolume(ribbed), 1.2, kMeasureEps);
  EXPECT_NEAR(ElementConcreteVolume(ribbed), 1.2, kMeasureEps);
  // A pitch of 0.6 holds 166.67 ribs, rounded to 167.
  ribbed->fields["NERVURD2"] = 0.5;
  // The result is 1.1175. Without rounding the count it would be about 1.11667, which the
  // tolerance tells apart.
  EXPECT_NEAR(RibbedSlabVolume(ribbed), 10 * (0.07 + 0.1 * 167 * 0.25 / 100), kMeasureEps);

  CMeasuredObject* waffle = Make(MEASURE_KIND_SLAB, {});
  waffle->m_thickness = 0.1;
  waffle->netArea = 1;
  // CONSTRUCTION 2 selects the waffle formula, worked on a field of 100 x 100 m. The first family
  // covers 20 x 100 = 2000 m2. The second runs only over the remaining 80 m, 0.2 x 80 x 200 = 3200
  // m2, so the crossings count once.
  waffle->fields = {{"CONSTRUCTION", 2}, {"CASETTEWA", 0.1},  {"CASETTED2A", 0.4},
                    {"CASETTEWB", 0.2},  {"CASETTED2B", 0.3}, {"CASETTEH", 0.4}};
  // na = nb = 200, ca = 20: (1000 + (0.2 x 80 x 200 + 2000) x 0.3) / 10000.
  EXPECT_NEAR(WaffleSlabVolume(waffle), 0.256, kMeasureEps);
  EXPECT_NEAR(ElementConcreteVolume(waffle), 0.256, kMeasureEps);

  CMeasuredObject* flat = Make(MEASURE_KIND_SLAB, {});
  flat->m_thickness = 0.15;
  flat->netArea = 20;
  // Without a CONSTRUCTION entry the slab is solid: 20 x 0.15.
  EXPECT_NEAR(ElementConcreteVolume(flat), 3, kMeasureEps);
}

TEST_F(ElementMeasures, RibsOfNoSizeLeaveTheTopSlabAlone) {
  CMeasuredObject* ribbed = Make(MEASURE_KIND_SLAB, {});
  ribbed->m_thickness = 0.07;
  ribbed->netArea = 10;
  // Neither rib width nor gap is given, so the pitch is 0 and the count 100 / pitch must not be
  // formed. What remains is 10 x 0.07.
  ribbed->fields = {{"CONSTRUCTION", 1}, {"NERVURH", 0.32}};
  CMeasuredObject* waffle = Make(MEASURE_KIND_SLAB, {});
  waffle->m_thickness = 0.1;
  waffle->netArea = 10;
  waffle->fields = {{"CONSTRUCTION", 2}, {"CASETTEH", 0.4}, {"CASETTEWB", 0.2}, {"CASETTED2B", 0.3}};
  EXPECT_NEAR(RibbedSlabVolume(ribbed), 0.7, kMeasureEps);
  // The first family has no ribs; the second still has its 200 a metre: (1000 + 0.2 x 100 x 200 x 0.3) / 10000.
  EXPECT_NEAR(WaffleSlabVolume(waffle), 10 * 0.22, kMeasureEps);
  waffle->fields.erase("CASETTEWB");
  waffle->fields.erase("CASETTED2B");
  EXPECT_NEAR(WaffleSlabVolume(waffle), 1, kMeasureEps);
  // Negative sizes lay no ribs either.
  ribbed->fields["NERVURW"] = -0.5;
  // The pitch is now -0.3. A negative count times a negative width would give a plausible positive
  // volume, so the sign has to be caught before the two are multiplied.
  ribbed->fields["NERVURD2"] = 0.2;
  EXPECT_NEAR(RibbedSlabVolume(ribbed), 0.7, kMeasureEps);
}

TEST_F(ElementMeasures, ARibbedSlabsDeadLoadAddsItsRibsLaidInsideTheOutline) {
  // A 4 x 3 slab with ribs along x: the first at 0.05 + 0.45 = 0.5 from the edge, then every 1.0, so ribs at
  // y = 0.5, 1.5 and 2.5, each 4 long.
  CMeasuredObject* slab = Make(MEASURE_KIND_SLAB, {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
  slab->netArea = 12;
  slab->m_thickness = 0.07;
  // The first rib's axis lies half a rib width plus NERVURD1 from the edge, and the pitch is 0.1 +
  // 0.9 = 1.0. The ribs' load takes the whole NERVURH of 0.32, whereas the volume takes only the
  // part below the top slab.
  slab->fields = {{"TYPE", 1},       {"CONSTRUCTION", 1}, {"NERVURW", 0.1},  {"NERVURD1", 0.45},
                  {"NERVURD2", 0.9}, {"NERVURH", 0.32},   {"DEADLOAD", 350}, {"LIVELOAD", 200}};
  // 12 x 350 kg/m2 and 0.1 x 0.32 x 2.5 t/m3 x 12 m of ribs.
  EXPECT_NEAR(ElementDeadLoad(slab), 4.2 + 0.96, 1e-6);
  EXPECT_NEAR(ElementLiveLoad(slab), 2.4, kMeasureEps);
  // The count covers the dead and the live load call together, so another measure call added above
  // could change it.
  EXPECT_EQ(slab->areaComputations, 2);

  // A raft has a volume but no load here.
  slab->fields["TYPE"] = 2;
  // TYPE decides whether a slab carries load; DEADLOAD and LIVELOAD are still set here and must be
  // ignored.
  EXPECT_EQ(ElementDeadLoad(slab), 0);
  EXPECT_EQ(ElementLiveLoad(slab), 0);
  EXPECT_GT(ElementConcreteVolume(slab), 0);
}

TEST_F(ElementMeasures, AWaffleSlabsDeadLoadAddsBothRibFamilies) {
  // A 2 x 2 slab: ribs 0.1 wide every 1.0 from 0.5 in both directions, two of each 2 long: 8 m of rib.
  CMeasuredObject* slab = Make(MEASURE_KIND_SLAB, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  slab->netArea = 4;
  slab->fields = {{"TYPE", 1},         {"CONSTRUCTION", 2}, {"CASETTEWA", 0.1},   {"CASETTED1A", 0.45},
                  {"CASETTED2A", 0.9}, {"CASETTEWB", 0.1},  {"CASETTED1B", 0.45}, {"CASETTED2B", 0.9},
                  {"CASETTEH", 0.3},   {"DEADLOAD", 100}};
  // The surface gives 4 x 100 kg = 0.4 t and the ribs 0.6 t. Each rib counts with its full 2 m,
  // crossings included, unlike in WaffleSlabVolume.
  EXPECT_NEAR(ElementDeadLoad(slab), 0.4 + 0.1 * 0.3 * 2.5 * 8, 1e-6);
}

TEST_F(ElementMeasures, WallsSubtractTheirOpeningsAndAddTheirSlopingEnds) {
  CMeasuredObject* wall = Make(MEASURE_KIND_WALL, {{0, 0}, {4, 0}});
  // The section in plan comes from this outline, 4 x 0.2 = 0.8 m2, and not from the two points of
  // the axis.
  wall->outline = {{0, -0.1}, {4, -0.1}, {4, 0.1}, {0, 0.1}};
  wall->m_thickness = 0.2;
  // The wall brings its own weight of 1800 kg/m3, so its load uses 1.8 t/m3 and not the concrete
  // weight of the settings.
  wall->fields = {{"HEIGHT", 3}, {"WEIGHT", 1800}};
  CMeasuredObject* window1 = Make(MEASURE_KIND_OPENING, {{1, 0}, {2, 0}});
  window1->fields = {{"HEIGHT", 1.5}};
  // Openings are found through the wall's children. This one takes its length from its own points
  // and its depth from the wall's thickness.
  wall->AddChild(window1);
  // 0.8 x 3 - 1 x 1.5 x 0.2.
  EXPECT_NEAR(ElementConcreteVolume(wall), 2.1, kMeasureEps);
  EXPECT_NEAR(ElementDeadLoad(wall), 2.1 * 1.8, kMeasureEps);
  // A top rising by 0.2 at both ends adds 0.2 x A.
  wall->fields["RIGHTELEV2"] = 0.2;
  wall->fields["LEFTELEV2"] = 0.2;
  EXPECT_NEAR(ElementConcreteVolume(wall), 2.1 + 0.16, kMeasureEps);
}

TEST_F(ElementMeasures, WallEndVolumeCountsOnlyTheWedgesDifference) {
  struct Case {
    // Ends of opposite sign make two wedges that meet where the slope crosses zero. For 0.4 and
    // -0.2 over an area of 2 they are 0.16 / 0.6 and 0.04 / 0.6, which leaves 0.2. With both ends
    // at 0 the divisor a - b is 0 as well, and the answer must still be 0.
    double a, b, area, volume;
  } cases[] = {{0.2, -0.2, 1, 0}, {0.2, 0.2, 1, 0.2}, {0.4, -0.2, 2, (-0.04 + 0.16) * 1 / 0.6}, {0, 0, 5, 0}};
  for (const Case& c : cases) EXPECT_NEAR(WallEndVolume(c.a, c.b, c.area), c.volume, kMeasureEps) << c.a << " " << c.b;
}

TEST_F(ElementMeasures, MembersColumnsFoundationsAndLoads) {
  CMeasuredObject* beam = Make(MEASURE_KIND_BEAM, {{0, 0}, {5, 0}});
  beam->m_thickness = 0.3;
  beam->fields = {{"HEIGHT", 0.6}};
  EXPECT_NEAR(ElementConcreteVolume(beam), 0.9, kMeasureEps);
  EXPECT_NEAR(ElementDeadLoad(beam), 2.25, kMeasureEps);
  EXPECT_NEAR(MemberSpanLength(beam), 5, kMeasureEps);
  // A beam with no neighbour to continue into is as long as its single span.
  EXPECT_NEAR(ContinuousMemberLength(beam), 5, kMeasureEps);
  CMeasuredObject* tie = Make(MEASURE_KIND_TIE_BEAM, {{0, 0}, {5, 0}});
  tie->m_thickness = 0.3;
  tie->fields = {{"HEIGHT", 0.6}};
  EXPECT_NEAR(ElementConcreteVolume(tie), 0.9, kMeasureEps);
  // A tie beam has the same volume as the beam of equal size but carries no dead load here.
  EXPECT_EQ(ElementDeadLoad(tie), 0);

  CMeasuredObject* column = Make(MEASURE_KIND_COLUMN, {{0, 0}});
  column->outline = {{0, 0}, {0.3, 0}, {0.3, 0.5}, {0, 0.5}};
  // The level serves as the column's height: 0.3 x 0.5 x 3 = 0.45 m3.
  column->level = 3;
  EXPECT_NEAR(ColumnSectionArea(column), 0.15, kMeasureEps);
  EXPECT_NEAR(ElementDeadLoad(column), 0.45 * 2.5, kMeasureEps);

  CMeasuredObject* strip = Make(MEASURE_KIND_STRIP_FOUNDATION, {{0, 0}, {0, 10}});
  strip->m_thickness = 0.3;
  // The upper and lower parts are trapezia, each the mean of its two heights times its thickness,
  // with the 0.5 x 0.3 web between them. The section is 0.15 + 0.15 + 0.1 = 0.4 m2.
  strip->fields = {{"HEIGHT", 0.5},  {"UPPERH1", 0.2}, {"UPPERH2", 0.4},     {"UPPERTHICKNESS", 0.5},
                   {"UNDERH1", 0.1}, {"UNDERH2", 0.1}, {"UNDERTHICKNESS", 1}};
  // 10 x (0.6 x 0.5 / 2 + 0.5 x 0.3 + 0.2 x 1 / 2).
  EXPECT_NEAR(StripFoundationVolume(strip), 4, kMeasureEps);
  EXPECT_NEAR(ElementDeadLoad(strip), 10, kMeasureEps);

  CMeasuredObject* point = Make(MEASURE_KIND_LOAD, {{0, 0}, {0, 0}});
  // A point load is taken as it stands, 1500 kg giving 1.5 t, with no length involved.
  point->fields = {{"LOADTYPE", 0}, {"LOADG", 1500}, {"LOADQ", 500}};
  EXPECT_NEAR(ElementDeadLoad(point), 1.5, kMeasureEps);
  EXPECT_NEAR(ElementLiveLoad(point), 0.5, kMeasureEps);
  CMeasuredObject* line = Make(MEASURE_KIND_LOAD, {{0, 0}, {3, 4}});
  // A line load is per metre, and the points (0, 0) and (3, 4) are 5 m apart: 1000 x 5 kg = 5 t.
  line->fields = {{"LOADTYPE", 1}, {"LOADG", 1000}, {"LOADQ", 200}};
  EXPECT_NEAR(ElementDeadLoad(line), 5, kMeasureEps);
  EXPECT_NEAR(ElementLiveLoad(line), 1, kMeasureEps);
  line->fields["LOADTYPE"] = 2;
  EXPECT_EQ(ElementDeadLoad(line), 0);

  // A kind that has no measures of its own answers 0, as a null object does.
  CMeasuredObject* text = Make(9, {{0, 0}, {1, 0}});
  EXPECT_EQ(ElementConcreteVolume(text), 0);
  EXPECT_EQ(ElementDeadLoad(nullptr), 0);
}

TEST_F(ElementMeasures, RebarQuantityItemsAreTheSameBarWithinTheirTolerances) {
  const RebarQuantityItem a{17, 32300, 2.5, 0, 12, 4, {1, 1.48, -1, -1, -1, -1, -1}};
  RebarQuantityItem b = a;
  EXPECT_TRUE(RebarPositionsEqual(a, b));
  // The member, role, position and count tell no bar apart.
  b.member = 18;
  b.role = 32310;
  b.position = 3;
  b.count = 9;
  EXPECT_TRUE(RebarPositionsEqual(a, b));

  // Each row changes at most one property. In binary the difference between 1.49 and 1.48 need not
  // be exactly 0.01, so the limit has to include its boundary with a little room for rounding.
  struct Case {
    const char* what;
    double length;
    int32_t diameter;
    double component1;
    bool same;
  };
  // Lengths within (|c| + 1) x 1e-7 of the second item's: 3.5e-7 at 2.5 m.
  const Case cases[] = {
      {"length just within", 2.5 + 3.4e-7, 12, 1.48, true},
      {"length just beyond", 2.5 + 3.6e-7, 12, 1.48, false},
      {"another diameter", 2.5, 14, 1.48, false},
      {"component 0.01 off", 2.5, 12, 1.49, true},
      {"component 0.01 off below", 2.5, 12, 1.47, true},
      {"component 0.0101 off", 2.5, 12, 1.4901, false},
      {"component 0.0101 off below", 2.5, 12, 1.4699, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting again from a keeps one row's change out of the next. The copy is passed first, so
    // the length tolerance follows the 2.5 of a.
    RebarQuantityItem other = a;
    other.length = c.length;
    other.diameter = c.diameter;
    other.components[1] = c.component1;
    EXPECT_EQ(RebarPositionsEqual(other, a), c.same);
  }
  // An absent component (-1) against a given one differs.
  b = a;
  // The mark for an absent component lies 1.5 away from this value, far outside the 0.01 allowed.
  b.components[6] = 0.5;
  EXPECT_FALSE(RebarPositionsEqual(a, b));
}

}  // namespace
