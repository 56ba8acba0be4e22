// Extents, region hits and pick distances measured by drawing shapes through the window's current device.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "model/MeasuringDevice.h"
#include "model/TextItem.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/DeviceTestWindow.h"

using orv::testing::DeviceTestWindow;

namespace {

class MeasuringDevice : public orv::testing::PlatformTest {
 protected:
  // A new window for each test, so layers switched off or a device set in one test do not reach
  // the next.
  DeviceTestWindow window;
  // What a drawing routine draws through: whatever device the window holds at that moment.
  CGraphicsDevice& Out() { return window.Device(); }

  // A text "Kiriş" of height 0.5 at (1, 1), left on the baseline, with the given angle and length.
  TextItem Text(double angle = 0, int32_t length = -1) {
    // The defaults go in first, then the fields under test. A length of -1 means the whole text,
    // and a smaller count cuts it after that many characters.
    TextItem item;
    InitTextItem(item);
    item.text = kText;
    item.x = 1;
    item.y = 1;
    item.height = 0.5;
    item.angle = angle;
    item.length = length;
    return item;
  }
  // Takes the length first and the angle second, the reverse of Text(). Expected widths come from
  // the same measuring routine at the same height of 0.5, so the tests do not depend on the
  // metrics of a particular font.
  double TextWidth(int32_t length = -1, double angle = 0) {
    LOGFONT font;
    InitDefaultLogFont(font);
    return MeasureTextWidth(kText, length, font, 0.5, angle);
  }

  // The tests cut this text after two or three characters. Those are plain ASCII letters, so no
  // cut falls inside the last letter, which may take several bytes.
  static constexpr const char* kText = "Kiriş";
};

using Shape = std::function<void(CGraphicsDevice&)>;

// The second outline lies 1 inside the first on all sides. Some cases use the square as the hole,
// so neither array is tied to one role.
const Point2D kSquare[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const Point2D kHole[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};

// A 2 by 1 rectangle whose corners run counterclockwise from the origin: edge 1-2 is the bottom,
// 2-3 the right side and 3-4 the top. The z of 7 must not show up in any plan result.
QuadRecord Quad(int32_t hidden) { return QuadRecord{{{0, 0, 7}, {2, 0, 7}, {2, 1, 7}, {0, 1, 7}}, hidden}; }

// The region (0, 0)-(10, 10) as its four edges.
const Segment2D kRegion[4] = {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}};

void ExpectBox(const Box2D& box, double minX, double minY, double maxX, double maxY, double tolerance = 1e-9) {
  EXPECT_NEAR(box.minX, minX, tolerance);
  EXPECT_NEAR(box.minY, minY, tolerance);
  EXPECT_NEAR(box.maxX, maxX, tolerance);
  EXPECT_NEAR(box.maxY, maxY, tolerance);
}

}  // namespace

// The devices

TEST_F(MeasuringDevice, MeasuringDevicesDrawNothingForTheEye) {
  CExtentsDevice extents(&window);
  CPickDevice pick(&window, 1, 2);
  CHitTestDevice hit(&window, kRegion);
  // The order matches types[] below. The types are written as plain numbers, so renumbering the
  // device constants makes this test fail.
  const CGraphicsDevice* devices[] = {&extents, &pick, &hit};
  const int32_t types[] = {7, 8, 6};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(devices[i]->GetType(), types[i]);
    EXPECT_TRUE(devices[i]->IsMeasuring());
    EXPECT_FALSE(devices[i]->HasVisibleOutput());
  }
  EXPECT_EQ(pick.GetPickPoint().y, 2);
}

TEST_F(MeasuringDevice, APassPutsTheWindowsDeviceBack) {
  CGraphicsDevice screen(&window, DEVICE_SCREEN);
  window.SetDevice(&screen);
  int32_t during = 0;
  // Draws nothing and notes which device the window holds while the pass runs. This shows that the
  // device was really swapped, not merely unchanged afterwards.
  const auto note = [&] { during = window.GetDevice()->GetType(); };
  MeasureExtents(&window, note);
  EXPECT_EQ(during, DEVICE_EXTENTS);
  EXPECT_EQ(window.GetDevice(), &screen);
  MeasurePickDistance(&window, 0, 0, note);
  EXPECT_EQ(during, DEVICE_PICK);
  EXPECT_EQ(window.GetDevice(), &screen);
  MeasureRegionHit(&window, kRegion, note);
  EXPECT_EQ(during, DEVICE_HIT_TEST);
  EXPECT_EQ(window.GetDevice(), &screen);
}

// Extents

TEST_F(MeasuringDevice, ExtentsOfPrimitives) {
  // The arc from 45 to 135 degrees is sampled at 40 points; its top lies half a step from 90 degrees.
  const double arcTop = 2 * std::cos(90.0 / 78 * DEG_TO_RAD);
  const double w = TextWidth();
  const double w3 = TextWidth(3);
  const double w90 = TextWidth(-1, 90);
  struct Case {
    const char* what;
    Shape draw;
    Box2D box;
    double tolerance = 1e-9;
  };
  // Angles are in degrees, counterclockwise. With 40 points there are 39 steps: the half arc
  // misses 90 degrees by 180/78, about 2.31 degrees, so its top is near 1.99919 instead of 2. The
  // arc from 270 to 180 covers 270 degrees, and its steps of 270/39 meet 0, 90 and 180 exactly.
  // The whole turn misses some of its extremes, hence its wider tolerance. When nothing is drawn
  // the box is all zeros.
  const Case cases[] = {
      {"nothing", [](CGraphicsDevice&) {}, {0, 0, 0, 0}},
      {"line", [](CGraphicsDevice& d) { d.Line(1, 2, 4, -1); }, {1, -1, 4, 2}},
      {"dashed line, whole", [](CGraphicsDevice& d) { d.StyledLine(-3, 0, 3, 0.5); }, {-3, 0, 3, 0.5}},
      {"polyline",
       [](CGraphicsDevice& d) {
         // The points (0, 0), (2, 3), (5, 1) and (6, -2) give the box: x from 0 to 6, y from -2 to
         // 3.
         d.Line(0, 0, 2, 3);
         d.Line(2, 3, 5, 1);
         d.Line(5, 1, 6, -2);
       },
       {0, -2, 6, 3}},
      {"circle", [](CGraphicsDevice& d) { d.Circle(0, 0, 2); }, {-2, -2, 2, 2}},
      {"dashed circle", [](CGraphicsDevice& d) { d.StyledCircle(5, 6, 1); }, {4, 5, 6, 7}},
      {"quarter arc", [](CGraphicsDevice& d) { d.Arc(0, 0, 1, 0, 90); }, {0, 0, 1, 1}},
      {"half arc, by its chords",
       [](CGraphicsDevice& d) { d.StyledArc(1, 1, 1, 0, 180); },
       {0, 1, 2, 1 + std::cos(180.0 / 78 * DEG_TO_RAD)}},
      {"arc between the axes, by its chords",
       [](CGraphicsDevice& d) { d.Arc(0, 0, 2, 45, 135); },
       {-std::sqrt(2.0), std::sqrt(2.0), std::sqrt(2.0), arcTop}},
      {"arc through zero", [](CGraphicsDevice& d) { d.Arc(0, 0, 1, 270, 180); }, {-1, -1, 1, 1}},
      {"arc whose end is its start: a whole turn",
       [](CGraphicsDevice& d) { d.Arc(3, 0, 1, 0, 0); },
       {2, -1, 4, 1},
       0.01},
      {"quad, all edges", [](CGraphicsDevice& d) { d.Quad(Quad(0), 10, 20); }, {10, 20, 12, 21}},
      {"quad without edge 2-3", [](CGraphicsDevice& d) { d.Quad(Quad(QUAD_HIDE_EDGE_23), 0, 0); }, {0, 0, 2, 1}},
      {"quad without edges 1-2 and 2-3",
       [](CGraphicsDevice& d) { d.Quad(Quad(QUAD_HIDE_EDGE_12 | QUAD_HIDE_EDGE_23), 0, 0); },
       {0, 1, 2, 1}},
      {"filled polygon", [](CGraphicsDevice& d) { d.Polygon(kSquare, 4); }, {0, 0, 4, 4}},
      {"pick area and hole",
       [](CGraphicsDevice& d) {
         // The larger outline is passed as the hole here, so a box reaching 4 shows that holes
         // count towards the extents just as areas do.
         d.PickArea(kHole, 4);
         d.PickHole(kSquare, 4);
       },
       {0, 0, 4, 4}},
      {"text",
       [this](CGraphicsDevice& d) {
         TextItem t = Text();
         d.Text(t);
       },
       {1, 1, 1 + w, 1.5}},
      {"first three characters of a text",
       [this](CGraphicsDevice& d) {
         TextItem t = Text(0, 3);
         d.Text(t);
       },
       {1, 1, 1 + w3, 1.5}},
      {"upright text",
       [this](CGraphicsDevice& d) {
         // Turned by 90 degrees, the width runs upwards from y = 1 and the height of 0.5 extends
         // to the left, from x = 1 to 0.5.
         TextItem t = Text(90);
         d.Text(t);
       },
       {0.5, 1, 1, 1 + w90}},
      {"text above its reference line",
       [this](CGraphicsDevice& d) {
         TextItem t = Text();
         // The offset lifts the whole box by 0.25, so both its lower and upper edge move: 1 to
         // 1.25 and 1.5 to 1.75.
         t.offset = 0.25;
         d.Text(t);
       },
       {1, 1.25, 1 + w, 1.75}},
      {"a text without characters",
       [](CGraphicsDevice& d) {
         TextItem t;
         InitTextItem(t);
         d.Text(t);
       },
       {0, 0, 0, 0}},
      {"mixed",
       [](CGraphicsDevice& d) {
         // Each shape sets a different side: the arc about (-2, 0) reaches x = -3, the circle
         // reaches 5.5 both ways, and y = 0 comes from the line's start and the arc's end.
         d.Line(0, 0, 1, 1);
         d.Circle(5, 5, 0.5);
         d.Arc(-2, 0, 1, 90, 180);
       },
       {-3, 0, 5.5, 5.5}},
  };
  // Guards the text cases: with zero or equal widths they would pass without showing that the text
  // length matters.
  ASSERT_GT(w3, 0);
  ASSERT_GT(w, w3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Out() has to be called inside the lambda, when the pass has already put its own device into
    // the window. A reference taken earlier would not be the measuring device.
    ExpectBox(MeasureExtents(&window, [&] { c.draw(Out()); }), c.box.minX, c.box.minY, c.box.maxX, c.box.maxY,
              c.tolerance);
  }
}

TEST_F(MeasuringDevice, ExtentsCountShapesOnLayersThatAreOff) {
  CLayer* off = window.m_layers.GetLayer(2);
  off->m_on = 0;
  const Box2D box = MeasureExtents(&window, [&] {
    // Extents take in a shape whether or not its layer is on, unlike picks and region hits, which
    // skip such shapes.
    Out().SetLayer(off->m_id);
    Out().Circle(0, 0, 1);
  });
  ExpectBox(box, -1, -1, 1, 1);
}

TEST_F(MeasuringDevice, ExtentsOfATextKeepTheItemsOwnText) {
  TextItem t = Text(0, 2);
  // EXPECT_EQ on two char pointers compares addresses, not characters. The item must come back
  // with the very same pointer and length, even though only two characters were measured.
  const char* own = t.text;
  MeasureExtents(&window, [&] { Out().Text(t); });
  EXPECT_EQ(t.text, own);
  EXPECT_EQ(t.length, 2);
}

// Pick distances

TEST_F(MeasuringDevice, PickDistancesOfPrimitives) {
  struct Case {
    const char* what;
    Point2D pick;
    Shape draw;
    double distance;
  };
  // Distances run to the drawn line, so the centre of a circle of radius 2 is 2 away, while filled
  // shapes give 0 inside. Past the end of a segment the end point counts: from (7, 4) to (4, 0) is
  // 5. From (-1, -1) both ends of the quarter arc are equally far, the square root of 5. FAR_VALUE
  // stands for nothing picked.
  const Case cases[] = {
      {"nothing", {0, 0}, [](CGraphicsDevice&) {}, FAR_VALUE},
      {"circle from outside", {3, 0}, [](CGraphicsDevice& d) { d.Circle(0, 0, 2); }, 1},
      {"circle from its centre", {0, 0}, [](CGraphicsDevice& d) { d.Circle(0, 0, 2); }, 2},
      {"dashed circle", {0, 1}, [](CGraphicsDevice& d) { d.StyledCircle(0, 0, 2); }, 1},
      {"line beside it", {2, 3}, [](CGraphicsDevice& d) { d.Line(0, 0, 4, 0); }, 3},
      {"line beyond its end", {7, 4}, [](CGraphicsDevice& d) { d.StyledLine(0, 0, 4, 0); }, 5},
      {"polyline, nearest segment",
       {5, 2},
       [](CGraphicsDevice& d) {
         d.Line(0, 0, 4, 0);
         d.Line(4, 0, 4, 4);
       },
       1},
      {"arc across its span", {2, 0}, [](CGraphicsDevice& d) { d.Arc(0, 0, 1, 0, 90); }, 1},
      {"arc, outside its span: nearest end",
       {-1, -1},
       [](CGraphicsDevice& d) { d.StyledArc(0, 0, 1, 0, 90); },
       std::sqrt(5.0)},
      {"arc whose end is its start", {0, -3}, [](CGraphicsDevice& d) { d.Arc(0, 0, 1, 30, 30); }, 2},
      {"quad, a hidden edge does not count",
       {1, -1},
       [](CGraphicsDevice& d) { d.Quad(Quad(QUAD_HIDE_EDGE_12), 0, 0); },
       std::sqrt(2.0)},
      {"filled polygon, inside", {1, 1}, [](CGraphicsDevice& d) { d.Polygon(kSquare, 4); }, 0},
      {"filled polygon, on the outline", {4, 2}, [](CGraphicsDevice& d) { d.Polygon(kSquare, 4); }, 0},
      {"filled polygon, outside", {6, 2}, [](CGraphicsDevice& d) { d.Polygon(kSquare, 4); }, 2},
      {"inside a hole",
       {2, 2},
       [](CGraphicsDevice& d) {
         // The area first brings the distance to 0, then the hole around the point resets it to
         // FAR_VALUE. The order matters, because a hole affects what was drawn before it.
         d.PickArea(kSquare, 4);
         d.PickHole(kHole, 4);
       },
       FAR_VALUE},
      {"inside a hole, with a segment drawn after it",
       {2, 2},
       [](CGraphicsDevice& d) {
         d.PickArea(kSquare, 4);
         d.PickHole(kHole, 4);
         // A shape drawn after the hole counts again: from (2, 2) up to the line y = 5 is 3.
         d.Line(2, 5, 4, 5);
       },
       3},
      {"outside the hole",
       {0.5, 0.5},
       [](CGraphicsDevice& d) {
         // This point is in the square but outside the hole, which starts at 1, so the 0 from the
         // area stays.
         d.PickArea(kSquare, 4);
         d.PickHole(kHole, 4);
       },
       0},
      {"the smallest of several",
       {0, 0},
       [](CGraphicsDevice& d) {
         // The three distances are 3, 1.5 and 2. The smallest comes from the middle shape, so
         // neither the first nor the last one drawn may simply win.
         d.Line(0, 3, 5, 3);
         d.Circle(0, 0, 1.5);
         d.Line(-2, 0, -2, 5);
       },
       1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(MeasurePickDistance(&window, c.pick.x, c.pick.y, [&] { c.draw(Out()); }), c.distance, 1e-9);
  }
}

TEST_F(MeasuringDevice, TextsArePickedOnlyFromInsideTheirBox) {
  const double w = TextWidth();
  const double w2 = TextWidth(2);
  struct Case {
    const char* what;
    Point2D pick;
    int32_t length;
    double distance;
  };
  // The text box runs from y = 1 to 1.5. The third point lies halfway between the ends of the cut
  // and the whole text, so it would be a hit if the length of 2 were ignored.
  const Case cases[] = {
      {"inside", {1 + w / 2, 1.25}, -1, 0},
      {"above", {1 + w / 2, 3}, -1, FAR_VALUE},
      {"beside the drawn characters", {1 + (w2 + w) / 2, 1.25}, 2, FAR_VALUE},
      {"on the drawn characters", {1 + w2 / 2, 1.25}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double d = MeasurePickDistance(&window, c.pick.x, c.pick.y, [&] {
      TextItem t = Text(0, c.length);
      Out().Text(t);
    });
    // Exact equality works because a text gives either 0 or FAR_VALUE, with no distance in
    // between.
    EXPECT_EQ(d, c.distance);
  }
}

TEST_F(MeasuringDevice, ShapesOnALayerThatIsOffAreNeverPickedOrHit) {
  CLayer* off = window.m_layers.GetLayer(2);
  off->m_on = 0;
  const Shape everything = [&](CGraphicsDevice& d) {
    // The layer is chosen inside the routine because each pass draws through a different device,
    // which has to be told the layer itself.
    d.SetLayer(off->m_id);
    d.Line(-5, 5, 15, 5);
    d.Circle(0, 0, 3);
    d.Arc(10, 10, 2, 0, 360);
    d.Polygon(kSquare, 4);
    d.Quad(Quad(0), 0, 0);
    TextItem t = Text();
    // Starting at 9.9, the text reaches over the region's right edge at x = 10.
    t.x = 9.9;
    d.Text(t);
  };
  EXPECT_EQ(MeasurePickDistance(&window, 1, 1, [&] { everything(Out()); }), FAR_VALUE);
  EXPECT_FALSE(MeasureRegionHit(&window, kRegion, [&] { everything(Out()); }));
  // The same shapes on a layer that is on.
  off->m_on = 1;
  // With the layer on, (1, 1) lies inside the filled square, hence exactly 0. This shows that the
  // two results above came from the layer and not from the shapes.
  EXPECT_EQ(MeasurePickDistance(&window, 1, 1, [&] { everything(Out()); }), 0);
  EXPECT_TRUE(MeasureRegionHit(&window, kRegion, [&] { everything(Out()); }));
}

// A drawing of every kind of shape, partly on a layer that is off, partly inside a hole, measured from every point
// of a grid across it and beyond: the kept drawing gives each point the very distance a pick device gives it, and is
// drawn once.
TEST_F(MeasuringDevice, AKeptDrawingMeasuresEveryPointAsAPickDeviceDoes) {
  CLayer* off = window.m_layers.GetLayer(2);
  off->m_on = 0;
  // Counts the runs of the routine. It is checked right after recording, since the comparison loop
  // below runs the routine again for each point.
  int32_t drawn = 0;
  const auto draw = [&] {
    ++drawn;
    // Good for this run only: the next pass puts another device into the window.
    CGraphicsDevice& d = Out();
    d.Line(-1, 7, 5, 9.5);
    d.StyledLine(8, -1, 11, 2);
    d.Circle(9, 8, 1.5);
    d.Arc(2, 10, 2, 200, 340);
    d.StyledArc(-2, 4, 1, 90, 90);
    d.Quad(Quad(QUAD_HIDE_EDGE_12), 6, 1);
    // This short line lies wholly inside the hole drawn later, so points in the hole must not find
    // it any more.
    d.Line(2, 2.5, 2.5, 2);
    TextItem t = Text(30, 3);
    d.Text(t);
    TextItem u = Text();
    u.x = 7;
    u.y = 5;
    d.Text(u);
    // The hole last on a layer that is on: inside it, everything drawn before is forgotten.
    d.Polygon(kHole, 4);
    d.PickArea(kSquare, 4);
    d.PickHole(kHole, 4);
    d.SetLayer(off->m_id);
    d.Line(-3, -3, 12, 12);
    d.Circle(5, 5, 0.5);
    // A hole on a layer that is off must have no effect. If it counted, a point such as (0.5,
    // 0.5), inside the square but outside the small hole, would lose its distance of 0.
    d.PickHole(kSquare, 4);
  };
  CPickDrawing kept;
  kept.Record(&window, draw);
  EXPECT_EQ(drawn, 1);
  int32_t nothing = 0, inside = 0;
  for (int32_t i = 0; i <= 60; ++i)
    for (int32_t j = 0; j <= 60; ++j) {
      // 61 by 61 points, with y from -3 to 12 and x from -3 to 12.6. Each row is shifted by
      // another 0.01, so the points do not all fall on the round coordinates the shapes use.
      const Point2D p{-3 + 0.25 * i + 0.01 * j, -3 + 0.25 * j};
      const double measured = MeasurePickDistance(&window, p.x, p.y, draw);
      // Compared without a tolerance: the kept drawing must give the identical number, not merely
      // a close one.
      EXPECT_EQ(kept.Distance(p), measured) << p.x << " " << p.y;
      nothing += measured == FAR_VALUE ? 1 : 0;
      inside += measured == 0 ? 1 : 0;
    }
  // The grid meets the hole, the filled areas and the texts.
  EXPECT_GT(nothing, 0);
  EXPECT_GT(inside, 0);
  // The window had no device before, so recording and all the passes must have put null back.
  EXPECT_EQ(window.GetDevice(), nullptr);
  // A drawing with nothing recorded answers like a pass that draws nothing.
  EXPECT_EQ(CPickDrawing().Distance({1, 1}), FAR_VALUE);
}

// Region hits

TEST_F(MeasuringDevice, RegionHitsOfPrimitives) {
  const double w = TextWidth();
  struct Case {
    const char* what;
    Shape draw;
    bool hit;
  };
  // A hit means that an outline meets one of the region's four edges, so shapes wholly inside or
  // wholly around the region do not count. The circle about (10.5, 5) meets x = 10 at 120 and 240
  // degrees; the arc from 270 to 90 runs through 0 and misses both, while the whole turn includes
  // them. Merely touching an edge is enough, as the square does along x = 0 and y = 0.
  const Case cases[] = {
      {"nothing", [](CGraphicsDevice&) {}, false},
      {"segment wholly inside", [](CGraphicsDevice& d) { d.Line(2, 2, 3, 3); }, false},
      {"segment wholly outside", [](CGraphicsDevice& d) { d.Line(12, 2, 13, 3); }, false},
      {"segment crossing an edge", [](CGraphicsDevice& d) { d.Line(5, 5, 15, 5); }, true},
      {"dashed segment across the region", [](CGraphicsDevice& d) { d.StyledLine(-1, 5, 11, 6); }, true},
      {"circle inside", [](CGraphicsDevice& d) { d.Circle(5, 5, 2); }, false},
      {"circle around the region", [](CGraphicsDevice& d) { d.Circle(5, 5, 100); }, false},
      {"circle crossing an edge", [](CGraphicsDevice& d) { d.StyledCircle(10, 5, 1); }, true},
      {"arc inside", [](CGraphicsDevice& d) { d.Arc(5, 5, 2, 0, 270); }, false},
      {"arc crossing an edge", [](CGraphicsDevice& d) { d.Arc(10, 5, 1, 0, 180); }, true},
      {"arc whose circle crosses an edge outside the arc", [](CGraphicsDevice& d) { d.StyledArc(10.5, 5, 1, 270, 90); },
       false},
      {"whole-turn arc of the same circle", [](CGraphicsDevice& d) { d.Arc(10.5, 5, 1, 90, 90); }, true},
      {"polygon inside", [](CGraphicsDevice& d) { d.Polygon(kHole, 4); }, false},
      {"polygon touching an edge", [](CGraphicsDevice& d) { d.Polygon(kSquare, 4); }, true},
      {"polygon crossing by its closing edge",
       [](CGraphicsDevice& d) {
         // The four edges listed stay outside the region. Only the implied one from the last point
         // (-2, 5) back to (11, 5) runs across it, so a polygon left open would give no hit.
         const Point2D outline[] = {{11, 5}, {12, 5}, {12, -2}, {-2, -2}, {-2, 5}};
         d.Polygon(outline, 5);
       },
       true},
      {"pick area around the region",
       [](CGraphicsDevice& d) {
         // This outline passes 1 outside the region on all sides. The region lies within the
         // filled area, but no edge is crossed.
         const Point2D outline[] = {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
         d.PickArea(outline, 4);
       },
       false},
      {"hole crossing an edge",
       [](CGraphicsDevice& d) {
         const Point2D hole[] = {{9, 1}, {11, 1}, {11, 2}, {9, 2}};
         d.PickHole(hole, 4);
       },
       true},
      {"quad crossing an edge", [](CGraphicsDevice& d) { d.Quad(Quad(0), 9, 2); }, true},
      {"quad whose crossing edges are hidden",
       [](CGraphicsDevice& d) { d.Quad(Quad(QUAD_HIDE_EDGE_12 | QUAD_HIDE_EDGE_34), 9, 2); }, false},
      {"text inside",
       [this](CGraphicsDevice& d) {
         TextItem t = Text();
         d.Text(t);
       },
       false},
      {"text across the right edge",
       [this, w](CGraphicsDevice& d) {
         TextItem t = Text();
         // Puts the middle of the text on the right edge, so the box crosses x = 10 whatever width
         // the font gives.
         t.x = 10 - w / 2;
         d.Text(t);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MeasureRegionHit(&window, kRegion, [&] { c.draw(Out()); }), c.hit);
  }
}

TEST_F(MeasuringDevice, AHitStaysAHit) {
  EXPECT_TRUE(MeasureRegionHit(&window, kRegion, [&] {
    // The first line is a hit and the two shapes after it are not. They must not set the result
    // back to false.
    Out().Line(5, 5, 15, 5);
    Out().Line(2, 2, 3, 3);
    Out().Circle(5, 5, 1);
  }));
}

// Crossings with the four edges of a region

TEST_F(MeasuringDevice, CrossingsWithTheEdgesOfARegion) {
  EXPECT_TRUE(SegmentCrossesQuad(Segment2D{{-1, 5}, {1, 5}}, kRegion));
  EXPECT_TRUE(SegmentCrossesQuad(Segment2D{{10, 10}, {12, 12}}, kRegion));  // touching a corner meets it
  EXPECT_FALSE(SegmentCrossesQuad(Segment2D{{1, 1}, {9, 9}}, kRegion));
  // A null region is accepted and counts as not crossed.
  EXPECT_FALSE(SegmentCrossesQuad(Segment2D{{1, 1}, {9, 9}}, nullptr));
  // The left half of a circle about (0, 5): its ends (0, 6) and (0, 4) lie on the edge x = 0, and
  // touching counts. Cut back to 100 and 260 degrees, the arc stays at x below 0 and meets
  // nothing.
  EXPECT_TRUE(ArcCrossesQuad(ArcRecord{{0, 5}, 1, ANGLE_UNIT_DEGREES, 90, 270}, kRegion));
  EXPECT_FALSE(ArcCrossesQuad(ArcRecord{{0, 5}, 1, ANGLE_UNIT_DEGREES, 100, 260}, kRegion));
}
