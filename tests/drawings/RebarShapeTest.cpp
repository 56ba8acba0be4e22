// Rebar shapes: their points rebuilt from the polar form, their texts placed along the segments, drawing, copying,
// moving and rotating them, and their stored form in project files, damaged records included.
#include "drawings/RebarShape.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "drawings/RebarShapeCreators.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/BinaryFile.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "platform/testing/Golden.h"
#include "tests/drawings/DrawingsFixture.h"

namespace {

using orv::testing::DrawingsProjectTest;
using orv::testing::DrawingsTest;

// Radians in one degree, for std::sin and std::cos; 40 * kDeg is about 0.698.
constexpr double kDeg = 3.14159265358979323846 / 180;

// A hooked bar with legs and every text, labelled "3" half a metre above the middle of its main segment: the shape
// every test below draws, copies, turns and stores.
CRebarShape* LabelledBar(CDrawingWndModel* window, double planAngle = 0) {
  // The result has six points, so five segments, and seven texts. The bar is drawn in colour 1 and
  // its texts in colours 2 and 3; the tests below count on these numbers.
  CRebarShape* shape =
      CreateHookedBarShape(window, 1, planAngle, 0.1, 0.3, 4.2, 0.3, 0.7, 1.0, 0.05, 0.15, "5F12", 1, 2, 3, 1, 1);
  std::strcpy(shape->m_labelText, "3");
  // Label and text segments are counted from 1, points from 0: segment 3 runs from point 2 to
  // point 3. A fraction of 0.5 puts the label point half way between them.
  shape->m_labelSegment = 3;
  shape->m_labelFraction = 0.5;
  shape->m_labelOffset = 0.5;
  shape->m_labelColor = 4;
  shape->m_labelOn = 1;
  // The label fields were set after the shape was built, so the label point has to be worked out
  // again from segment and fraction. The extent is recomputed last, when all the points are in
  // place.
  shape->UpdateFromLinks();
  shape->RecomputeExtent();
  return shape;
}

// The caller keeps i between 0 and GetPointCount() - 1.
Point2D PointOf(const CDrawObject* object, int32_t i) {
  return {object->m_x[static_cast<size_t>(i)], object->m_y[static_cast<size_t>(i)]};
}

// With a tolerance of 0 both coordinates must be equal to the last bit, which the tests use where
// values are copied or stored and not computed again.
void ExpectNear(const Point2D& actual, const Point2D& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class RebarShape : public DrawingsTest {
 protected:
  // The window's objects are released before the base class tears down, so they go while the rest
  // of the fixture is still as the test left it.
  void TearDown() override {
    window->m_objects.reset();
    DrawingsTest::TearDown();
  }
};

TEST_F(RebarShape, ANewShapeHasTheDefaultsAndNoPolarForm) {
  CRebarShape shape(window.get(), 3);
  EXPECT_EQ(shape.GetKind(), KIND_REBAR_SHAPE);
  EXPECT_EQ(shape.m_color, 5);
  EXPECT_EQ(shape.m_textHeight, 0.1);
  EXPECT_EQ(shape.m_labelRadius, 0.3);
  EXPECT_EQ(shape.m_labelOn, 0);
  EXPECT_EQ(shape.GetAnchorIndex(), 0);
  EXPECT_EQ(shape.m_planAngle, 0);
  EXPECT_EQ(shape.m_reserved, 2);
  EXPECT_FALSE(shape.HasLengths());
  EXPECT_FALSE(shape.HasAngles());
  EXPECT_EQ(shape.GetTextCount(), 0);
  // Three points make two segments; there is one fewer segment than points.
  EXPECT_EQ(shape.GetSegmentCount(), 2);
}

TEST_F(RebarShape, PointsAreRebuiltBothWaysFromAnAnchorInTheMiddle) {
  CRebarShape shape(window.get(), 4);
  // The anchor is the one point whose position is given. The points before it are found walking
  // backwards along the segments, those after it walking forwards, so an anchor in the middle
  // tests both directions.
  shape.SetAnchorIndex(2);
  shape.SetNodeXY(2, 1, 1);
  shape.SetPlanAngle(90);
  const double lengths[] = {1, 2, 0.5};
  const double angles[] = {0, 90, 180};
  // One entry for each segment, so three for four points. The angles are relative to the plan
  // angle, which is added to each of them when the points are placed.
  shape.SetSegmentLengths(lengths);
  shape.SetSegmentAngles(angles);
  // Backwards: segment 1 runs at 90 + 90 = 180, so point 1 lies 2 m east of the anchor; segment 0 at 90 puts point 0
  // 1 m below point 1. Forwards: segment 2 at 270 puts point 3 half a metre below the anchor.
  ExpectNear(PointOf(&shape, 0), {3, 0});
  ExpectNear(PointOf(&shape, 1), {3, 1});
  ExpectNear(PointOf(&shape, 2), {1, 1});
  ExpectNear(PointOf(&shape, 3), {1, 0.5});
}

TEST_F(RebarShape, LengthsAloneLeaveThePointsAndTheAnglesThenPlaceThem) {
  // All three points start at (2, 1), the position given; they spread out only when the polar form
  // is complete.
  CRebarShape* shape = CreateRebarShape(window.get(), 3, 2, 1, 0, 0, 0);
  ASSERT_EQ(shape->GetPointCount(), 3);
  EXPECT_EQ(window->GetObjectTable()->Find(shape->GetHandle()), shape);
  const double lengths[] = {1, 2};
  // Lengths without angles give no direction, so nothing may move yet. The rebuild happens in
  // SetSegmentAngles, once both halves are there.
  shape->SetSegmentLengths(lengths);
  for (int32_t i = 0; i < 3; ++i) ExpectNear(PointOf(shape, i), {2, 1});
  const double angles[] = {0, 90};
  shape->SetSegmentAngles(angles);
  // Point 0 is the anchor and stays. One metre at 0 degrees leads to (3, 1), and two metres at 90
  // degrees from there to (3, 3).
  ExpectNear(PointOf(shape, 0), {2, 1});
  ExpectNear(PointOf(shape, 1), {3, 1});
  ExpectNear(PointOf(shape, 2), {3, 3});

  // With hooks two more points, the anchor one further in.
  CRebarShape* hooked = CreateRebarShape(window.get(), 3, 2, 1, 0, 1, 45);
  EXPECT_EQ(hooked->GetPointCount(), 5);
  EXPECT_EQ(hooked->GetAnchorIndex(), 1);
  EXPECT_EQ(hooked->m_planAngle, 45);
  EXPECT_NE(hooked->GetHandle(), shape->GetHandle());
}

TEST_F(RebarShape, LengthTextsAreWholeCentimetresWithHalvesAwayFromZero) {
  struct Case {
    double metres;
    const char* text;
  };
  // The length is taken in hundredths and rounded: 0.125 m is 12.5 and becomes 13, while -0.005 m
  // is -0.5 and becomes -1, not 0. A value beyond the int range stops at 2147483647 and does not
  // wrap round.
  const Case cases[] = {{1.234, "123"},   {0.005, "1"},         {0, "0"}, {-0.005, "-1"}, {0.125, "13"},
                        {-1.234, "-123"}, {1e300, "2147483647"}};
  for (const Case& c : cases) {
    // Even the longest result, ten digits with a minus sign and the NUL, takes 12 bytes and fits
    // the field.
    char text[REBAR_TEXT_SIZE];
    FormatRebarLength(c.metres, text);
    EXPECT_STREQ(text, c.text) << c.metres;
  }
  // A text given as null is its segment's length.
  CRebarShape* shape = CreateRebarShape(window.get(), 2, 0, 0, 0, 0, 0);
  const double length[] = {1.234};
  const double angle[] = {30};
  // The length has to be known before the text is added, because the null text below is filled in
  // from it: 1.234 m gives "123".
  shape->SetSegmentLengths(length);
  shape->SetSegmentAngles(angle);
  shape->AddSegmentText(nullptr, "Times New Roman", 1, 0.5, 0, 24, 2, 0, 0, 0);
  EXPECT_STREQ(shape->GetText(0).text, "123");
}

TEST_F(RebarShape, AddedTextsAreCutToTheirFieldsAndPlacedAtOnce) {
  CRebarShape* shape = CreateRebarShape(window.get(), 3, 1, 1, 0, 0, 90);
  const double lengths[] = {2, 4};
  const double angles[] = {0, 270};
  shape->SetSegmentLengths(lengths);
  shape->SetSegmentAngles(angles);
  // Both strings are longer than their fields: 25 characters against room for 19 and a NUL, and 40
  // against room for 31 and a NUL.
  const std::string longText(25, 'T');
  const std::string longFace(40, 'F');
  // Nearly all the arguments have different values, so two that were swapped on their way into the
  // record would show up in the checks below.
  shape->AddSegmentText(longText.c_str(), longFace.c_str(), 2, 0.25, 6, 0, 9, 15, 0.02, -0.01);
  const RebarTextRecord& text = shape->GetText(0);
  EXPECT_EQ(std::string(text.text), std::string(19, 'T'));
  EXPECT_EQ(std::string(text.face), std::string(31, 'F'));
  EXPECT_EQ(text.segment, 2);
  EXPECT_EQ(text.fraction, 0.25);
  EXPECT_EQ(text.horizontalAlign, 6);
  EXPECT_EQ(text.verticalAlign, 0);
  EXPECT_EQ(text.color, 9);
  EXPECT_EQ(text.angle, 15);
  EXPECT_EQ(text.across, 0.02);
  EXPECT_EQ(text.xShift, -0.01);
  // Segment 1 runs north 2 m to (1, 3); segment 2 at 270 + 90 runs east, a quarter of its 4 m.
  EXPECT_NEAR(text.x, 2, 1e-9);
  EXPECT_NEAR(text.y, 3, 1e-9);
}

TEST_F(RebarShape, DrawingGivesTheSegmentsTheTextsAndTheLabelBubble) {
  CRebarShape* shape = LabelledBar(window.get(), 30);
  // The label's angle is added to the plan angle, so the bubble is laid out along 40 degrees while
  // the bar's own texts stay at 30.
  shape->m_labelAngle = 10;
  Recording recording(*window);
  shape->Draw();
  const auto& device = recording.device;

  // An ASSERT, because the loop indexes the recorded lines and must not run when there are fewer
  // than five.
  ASSERT_EQ(device.lines.size(), 5u);
  for (int32_t i = 0; i < 5; ++i) {
    ExpectNear(device.lines[static_cast<size_t>(i)].segment.p1, PointOf(shape, i));
    ExpectNear(device.lines[static_cast<size_t>(i)].segment.p2, PointOf(shape, i + 1));
    EXPECT_EQ(device.lines[static_cast<size_t>(i)].color, 1);
  }
  // Seven texts and the label's.
  ASSERT_EQ(device.texts.size(), 8u);
  // The texts reach the device in the order of their records, with the label's text last at index
  // 7.
  for (int32_t i = 0; i < 7; ++i) {
    const RebarTextRecord& record = shape->GetText(i);
    const TextItem& item = device.texts[static_cast<size_t>(i)].item;
    SCOPED_TRACE(record.text);
    EXPECT_EQ(device.texts[static_cast<size_t>(i)].text, record.text);
    EXPECT_EQ(device.texts[static_cast<size_t>(i)].face, record.face);
    // The shift is added to x as it stands and does not turn with the bar: at a plan angle of 30
    // degrees y is still the record's own. The distance across is not worked into the position but
    // handed to the device as the item's offset.
    EXPECT_DOUBLE_EQ(item.x, record.x + record.xShift);
    EXPECT_DOUBLE_EQ(item.y, record.y);
    EXPECT_DOUBLE_EQ(item.angle, 30);
    EXPECT_EQ(item.height, 0.15);
    EXPECT_EQ(item.color, record.color);
    EXPECT_EQ(item.horizontalAlign, record.horizontalAlign);
    EXPECT_EQ(item.verticalAlign, record.verticalAlign);
    EXPECT_EQ(item.offset, record.across);
  }
  // The bubble: half a metre off the label point across the direction 30 + 10, the text centred in it at
  // 0.15 x 1.5 / 1 high, moved by half its height along the direction and 0.4651 of it down across.
  const double alpha = 40 * kDeg;
  // (-sin, cos) is the unit vector a quarter turn to the left of the direction. At 40 degrees,
  // half a metre along it moves the centre by about (-0.321, 0.383) from the label point.
  const Point2D centre{shape->m_labelPoint.x - 0.5 * std::sin(alpha), shape->m_labelPoint.y + 0.5 * std::cos(alpha)};
  ASSERT_EQ(device.circles.size(), 1u);
  ExpectNear({device.circles[0].cx, device.circles[0].cy}, centre);
  EXPECT_EQ(device.circles[0].radius, 0.3);
  // Drawing also leaves the centre in the shape, where it can be read afterwards.
  ExpectNear(shape->m_circleCentre, centre);
  const auto& label = device.texts[7];
  EXPECT_EQ(label.text, "3");
  // 0.15 x 1.5 = 0.225. The shifts checked below are then about 0.0723 to the right and 0.0802
  // down.
  const double h = 0.15 * 1.5;
  EXPECT_NEAR(label.item.height, h, 1e-12);
  EXPECT_NEAR(label.item.x, centre.x + 0.5 * h * std::sin(alpha), 1e-9);
  // Rounding the factor to four places leaves an error of at most 0.00005 x 0.225 x cos 40, about
  // 0.0000086, which is just inside the tolerance of 0.00001.
  EXPECT_NEAR(label.item.y, centre.y - 0.4651 * h * std::cos(alpha), 1e-5);  // 0.4651 to four places
  EXPECT_NEAR(label.item.angle, 40, 1e-12);
  EXPECT_EQ(label.item.horizontalAlign, TEXT_ALIGN_CENTRE);
  // The label has a colour of its own, 4, and does not take the bar's 1.
  EXPECT_EQ(label.item.color, 4);
  // The label point sits half way along the main segment.
  ExpectNear(shape->m_labelPoint, {(shape->m_x[2] + shape->m_x[3]) / 2, (shape->m_y[2] + shape->m_y[3]) / 2});
}

TEST_F(RebarShape, ALabelledShapeDrawsAsItsGoldenPicture) {
  CRebarShape* shape = LabelledBar(window.get());
  // The painting has to be set up before Render, so that the shape goes to the canvas compared
  // below.
  Painting painting(*window);
  shape->Render(false);
  // The picture is compared with a stored one, so an intended change to how the shape, its texts
  // or its bubble are drawn needs a new stored picture too.
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drawings/rebar-shape"));
}

TEST_F(RebarShape, ThePreviewIsTheSegmentsAloneAndNoneWithStatusBit2) {
  CRebarShape* shape = LabelledBar(window.get());
  {
    // The inner block ends this recording before the next one begins, so the second starts with
    // empty lists and its counts hold only its own preview.
    Recording recording(*window);
    shape->SetStatusFlags(OBJECT_NO_PREVIEW, true);
    shape->DrawPreview();
    EXPECT_TRUE(recording.device.lines.empty());
  }
  Recording recording(*window);
  // The flag is cleared on the same shape, which shows that it only holds the preview back and
  // that nothing is lost by setting it.
  shape->SetStatusFlags(OBJECT_NO_PREVIEW, false);
  shape->DrawPreview();
  EXPECT_EQ(recording.device.lines.size(), 5u);
  EXPECT_TRUE(recording.device.texts.empty());
  EXPECT_TRUE(recording.device.circles.empty());
}

TEST_F(RebarShape, GripsMarkEveryPoint) {
  CRebarShape* shape = LabelledBar(window.get());
  shape->DrawGrips();
  ASSERT_EQ(window->markers.size(), 6u);
  // The markers must come in point order and at exactly the stored coordinates, hence the
  // tolerance of 0.
  for (int32_t i = 0; i < 6; ++i) ExpectNear(window->markers[static_cast<size_t>(i)], PointOf(shape, i), 0);
}

TEST_F(RebarShape, ErasingDrawsEverythingInTheBackgroundAndKeepsTheColours) {
  CRebarShape* shape = LabelledBar(window.get());
  {
    Recording recording(*window);
    // Colour 7 is the background here. The texts carry colours of their own, so erasing has to
    // override those and the label's as well as the bar's, or parts of the shape would stay
    // visible.
    shape->Erase();
    for (const auto& line : recording.device.lines) EXPECT_EQ(line.color, 7);
    for (const auto& circle : recording.device.circles) EXPECT_EQ(circle.color, 7);
    ASSERT_EQ(recording.device.texts.size(), 8u);
    for (const auto& text : recording.device.texts) EXPECT_EQ(text.item.color, 7) << text.text;
  }
  EXPECT_EQ(shape->m_color, 1);
  EXPECT_EQ(shape->m_labelColor, 4);
  // Texts 0 and 5 have different colours, 2 and 3, so putting one common colour back into all the
  // texts would fail here.
  EXPECT_EQ(shape->GetText(0).color, 2);
  EXPECT_EQ(shape->GetText(5).color, 3);
}

TEST_F(RebarShape, ACopyIsWholeAndKeepsItsLabelOn) {
  CRebarShape* shape = LabelledBar(window.get(), 15);
  // The anchor is moved away from its usual place so that the check below can tell a copied index
  // from a fresh one: the copy starts again at 0.
  shape->SetAnchorIndex(3);
  // The copy belongs to the caller, who has to delete it; the unique_ptr does so here.
  std::unique_ptr<CDrawObject> made(shape->Clone());
  auto* copy = dynamic_cast<CRebarShape*>(made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetWindow(), shape->GetWindow());
  EXPECT_EQ(copy->GetAnchorIndex(), 0);
  EXPECT_EQ(copy->m_planAngle, 15);
  EXPECT_EQ(copy->m_color, 1);
  EXPECT_EQ(copy->m_textHeight, 0.15);
  ASSERT_EQ(copy->GetPointCount(), 6);
  // The points are equal although the anchor index differs, so they are taken over as they stand
  // and not rebuilt from another anchor.
  for (int32_t i = 0; i < 6; ++i) ExpectNear(PointOf(copy, i), PointOf(shape, i), 0);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(copy->GetSegmentLength(i), shape->GetSegmentLength(i));
    EXPECT_EQ(copy->GetSegmentAngle(i), shape->GetSegmentAngle(i));
  }
  ASSERT_EQ(copy->GetTextCount(), shape->GetTextCount());
  // The records are compared as raw memory, so the bytes after each NUL and any padding count too.
  // A copy that took over only the strings up to their NUL could fail here.
  for (int32_t i = 0; i < copy->GetTextCount(); ++i)
    EXPECT_EQ(std::memcmp(&copy->GetText(i), &shape->GetText(i), sizeof(RebarTextRecord)), 0);
  EXPECT_STREQ(copy->m_labelText, "3");
  EXPECT_EQ(copy->m_labelOn, 1);
  EXPECT_EQ(copy->m_labelSegment, 3);
  EXPECT_EQ(copy->m_labelOffset, 0.5);
  EXPECT_EQ(copy->m_labelColor, 4);
  EXPECT_EQ(copy->m_labelRadius, 0.3);
  // Drawn alike.
  Recording first(*window);
  shape->Draw();
  // The number is taken between the two draws, because both go into the same recording: the copy
  // must add as many texts again and a second bubble.
  const size_t texts = first.device.texts.size();
  copy->Draw();
  ASSERT_EQ(first.device.texts.size(), 2 * texts);
  EXPECT_EQ(first.device.circles.size(), 2u);
}

TEST_F(RebarShape, RotatingKeepsTheSegmentAnglesAndTurnsThePlanAngleAndTheTextsFollow) {
  // 350 degrees is chosen so that a turn of 30 passes 360 and the plan angle has to wrap.
  CRebarShape* shape = LabelledBar(window.get(), 350);
  std::vector<double> angles;
  for (int32_t i = 0; i < 5; ++i) angles.push_back(shape->GetSegmentAngle(i));
  const Point2D centre{2, 1};
  // The positions are saved before the turn, as Rotate changes the shape in place.
  std::vector<Point2D> points, anchors;
  for (int32_t i = 0; i < 6; ++i) points.push_back(PointOf(shape, i));
  for (int32_t i = 0; i < shape->GetTextCount(); ++i) anchors.push_back({shape->GetText(i).x, shape->GetText(i).y});
  const Point2D label = shape->m_labelPoint;

  shape->Rotate(30, centre);
  EXPECT_NEAR(shape->m_planAngle, 20, 1e-9);  // 350 + 30, brought into [0, 360)
  // The segment angles are relative to the plan angle, so a turn changes that one number and
  // leaves them exactly equal. Turning them as well would count the rotation twice at the next
  // rebuild.
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(shape->GetSegmentAngle(i), angles[static_cast<size_t>(i)]);
  // The expected place of a point, worked out apart from the shape: a counterclockwise turn about
  // the centre. With the centre at (2, 1), the point (3, 1) goes to about (2.866, 1.5).
  const auto turned = [&](const Point2D& p) {
    const double c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
    return Point2D{centre.x + c * (p.x - centre.x) - s * (p.y - centre.y),
                   centre.y + s * (p.x - centre.x) + c * (p.y - centre.y)};
  };
  for (int32_t i = 0; i < 6; ++i) ExpectNear(PointOf(shape, i), turned(points[static_cast<size_t>(i)]));
  // The texts stay until the links are followed; then they sit at the same places along their segments.
  EXPECT_EQ(shape->GetText(0).x, anchors[0].x);
  shape->UpdateFromLinks();
  for (int32_t i = 0; i < shape->GetTextCount(); ++i)
    ExpectNear({shape->GetText(i).x, shape->GetText(i).y}, turned(anchors[static_cast<size_t>(i)]));
  ExpectNear(shape->m_labelPoint, turned(label));
  // Rebuilding from the polar form gives the turned points again.
  shape->UpdatePoints();
  // The tolerance is wider here because each point is reached from its neighbour through a sine
  // and a cosine, so the rounding adds up along the bar.
  for (int32_t i = 0; i < 6; ++i) ExpectNear(PointOf(shape, i), turned(points[static_cast<size_t>(i)]), 1e-8);
}

TEST_F(RebarShape, MovingShiftsThePointsAndTheTextsFollowAtTheNextUpdate) {
  CRebarShape* shape = LabelledBar(window.get());
  // Text and point are saved first, since Move works in place. The text's record is only brought
  // up to date by UpdateFromLinks, which places it again from its segment and fraction.
  const Point2D text{shape->GetText(2).x, shape->GetText(2).y};
  const Point2D first = PointOf(shape, 0);
  shape->Move(0.5, -0.25, 0);
  ExpectNear(PointOf(shape, 0), {first.x + 0.5, first.y - 0.25});
  shape->UpdateFromLinks();
  ExpectNear({shape->GetText(2).x, shape->GetText(2).y}, {text.x + 0.5, text.y - 0.25});
}

// Stored form

class RebarShapeFiles : public DrawingsProjectTest {
 protected:
  // The shape's record written alone to a file of the test header, without the header.
  std::vector<unsigned char> BodyBytes(CRebarShape* shape) {
    const std::string path = Path("donati.bin");
    {
      // Mode 1 opens the file for writing and mode 0, used in ReadBack, for reading; both name the
      // same header text.
      CBinaryFile out(path.c_str(), 1, "TEST", false);
      shape->Write(&out, nullptr);
      // The file is closed before it is read back, so that all the bytes have reached it.
      out.Close();
    }
    std::vector<unsigned char> bytes = orv::testing::FileBytes(path);
    return std::vector<unsigned char>(bytes.begin() + 5, bytes.end());  // "TEST" and its NUL
  }
  // Puts the header back in front of a record, changed or not, and reads it the way a project
  // file's objects are made. The result is null when the record is refused; otherwise the caller
  // owns the shape.
  std::unique_ptr<CDrawObject> ReadBack(const std::vector<unsigned char>& body) {
    const std::string path = Path("okunan.bin");
    std::vector<unsigned char> bytes = {'T', 'E', 'S', 'T', 0};
    bytes.insert(bytes.end(), body.begin(), body.end());
    orv::testing::WriteFileBytes(path, bytes);
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    // The kind is passed in because the record does not hold it: the bytes begin with the point
    // count.
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_REBAR_SHAPE, Plan(*project), in));
    // A refused record leaves the stream failed; an accepted one leaves it whole.
    EXPECT_EQ(in.HasReadFailed(), read == nullptr);
    return read;
  }
  CRebarShape* Shape() { return LabelledBar(Plan(*project)); }
  // A window of the model tests to draw the shapes of the files in.
  std::unique_ptr<orv::testing::SnapTestWindow> window = std::make_unique<orv::testing::SnapTestWindow>();
  // Where the shape's own record starts: after the base record, which is the rest.
  static size_t BodyStart(const std::vector<unsigned char>& bytes, const CRebarShape* shape) {
    // Counted from the end, so the length of the base record need not be known. For the label "3"
    // and five segments the fields come to 84 + 5 x 16 + 4 = 168 bytes, followed by the text
    // records. A field added to the record has to be added here too.
    const size_t own = 8 + 8 + 1 + 4 + std::strlen(shape->m_labelText) + 1 + 4 + 8 + 8 + 16 + 4 + 4 + 8 + 8 + 1 +
                       16 * static_cast<size_t>(shape->GetSegmentCount()) + 4 +
                       REBAR_TEXT_RECORD_BYTES * static_cast<size_t>(shape->GetTextCount());
    return bytes.size() - own;
  }
  // Copies the value out instead of casting the pointer, because the fields are packed: the
  // label's length, for one, begins 17 bytes into the shape's own part and need not be aligned.
  template <typename T>
  static T At(const std::vector<unsigned char>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, &bytes[offset], sizeof value);
    return value;
  }
};

TEST_F(RebarShapeFiles, TheRecordIsTheSameEachTimeAndLaidOutFieldByField) {
  CRebarShape* shape = Shape();
  // The fields that LabelledBar leaves alone get values of their own, so that two of them written
  // in the wrong order would be noticed.
  shape->m_labelReserve1 = 11;
  shape->m_labelReserve2 = 12;
  shape->m_labelReserve3 = 1.5;
  shape->m_labelAngle = 7.5;
  const std::vector<unsigned char> bytes = BodyBytes(shape);
  // Writing twice must give the same bytes, which would not hold if anything uninitialised went
  // into the record.
  EXPECT_EQ(BodyBytes(shape), bytes);

  // The base record first: its point count, then the points.
  EXPECT_EQ(At<int32_t>(bytes, 0), 6);
  EXPECT_EQ(At<double>(bytes, 4), shape->m_x[0]);
  size_t at = BodyStart(bytes, shape);
  EXPECT_EQ(At<double>(bytes, at), 0.15);     // text height
  EXPECT_EQ(At<double>(bytes, at + 8), 0.3);  // label radius
  EXPECT_EQ(bytes[at + 16], 0);               // the label is no null string
  EXPECT_EQ(At<int32_t>(bytes, at + 17), 2);  // "3" and its NUL
  EXPECT_EQ(bytes[at + 21], '3');
  EXPECT_EQ(bytes[at + 22], 0);
  // 8 + 8 + 1 + 4 + 2 = 23 bytes are behind us. This part varies with the label's length; the
  // block that follows is always 61 bytes long.
  at += 23;
  EXPECT_EQ(At<int32_t>(bytes, at), 3);  // label segment
  EXPECT_EQ(At<double>(bytes, at + 4), 7.5);
  EXPECT_EQ(At<double>(bytes, at + 12), 0.5);  // fraction
  EXPECT_EQ(At<double>(bytes, at + 20), shape->m_labelPoint.x);
  EXPECT_EQ(At<double>(bytes, at + 28), shape->m_labelPoint.y);
  EXPECT_EQ(At<int32_t>(bytes, at + 36), 11);
  EXPECT_EQ(At<int32_t>(bytes, at + 40), 12);
  EXPECT_EQ(At<double>(bytes, at + 44), 0.5);  // offset
  EXPECT_EQ(At<double>(bytes, at + 52), 1.5);
  EXPECT_EQ(bytes[at + 60], 1);  // label on
  at += 61;
  // Length and angle are stored in pairs, segment by segment, and not as two separate arrays.
  for (int32_t i = 0; i < 5; ++i, at += 16) {
    EXPECT_EQ(At<double>(bytes, at), shape->GetSegmentLength(i));
    EXPECT_EQ(At<double>(bytes, at + 8), shape->GetSegmentAngle(i));
  }
  EXPECT_EQ(At<int32_t>(bytes, at), 7);
  at += 4;
  for (int32_t i = 0; i < 7; ++i, at += REBAR_TEXT_RECORD_BYTES) {
    const RebarTextRecord& text = shape->GetText(i);
    SCOPED_TRACE(text.text);
    // The whole fixed-size fields are compared, including what lies behind the NUL.
    EXPECT_EQ(std::memcmp(&bytes[at], text.text, REBAR_TEXT_SIZE), 0);
    EXPECT_EQ(std::memcmp(&bytes[at + 20], text.face, REBAR_FACE_SIZE), 0);
    EXPECT_EQ(At<int32_t>(bytes, at + 52), text.segment);
    EXPECT_EQ(At<double>(bytes, at + 56), text.angle);
    EXPECT_EQ(At<double>(bytes, at + 64), text.fraction);
    EXPECT_EQ(At<double>(bytes, at + 72), text.x);
    EXPECT_EQ(At<double>(bytes, at + 80), text.y);
    EXPECT_EQ(At<int32_t>(bytes, at + 88), text.horizontalAlign);
    EXPECT_EQ(At<int32_t>(bytes, at + 92), text.verticalAlign);
    EXPECT_EQ(At<double>(bytes, at + 96), text.across);
    EXPECT_EQ(At<double>(bytes, at + 104), text.xShift);
    EXPECT_EQ(At<int32_t>(bytes, at + 112), text.color);
    // The record ends with four bytes of zero after the colour.
    EXPECT_EQ(At<int32_t>(bytes, at + 116), 0);
  }
  // Nothing follows the last text record.
  EXPECT_EQ(at, bytes.size());
  // No key=value form: a GPD stream alone gets nothing.
  shape->Write(nullptr, nullptr);
}

TEST_F(RebarShapeFiles, ALabelledShapeRoundTripsThroughAProjectFileAndDrawsTheSame) {
  CRebarShape* shape = Shape();
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CRebarShape*>(Plan(*loaded)->FindObject(shape->GetHandle()));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetWindow(), Plan(*loaded));
  EXPECT_STREQ(read->m_labelText, "3");
  EXPECT_EQ(read->m_labelOn, 1);
  ASSERT_EQ(read->GetTextCount(), 7);
  EXPECT_STREQ(read->GetText(5).text, "L=520");
  EXPECT_STREQ(read->GetText(6).face, "Symbol");
  // The same device calls, in the same order.
  orv::testing::ShapeRecordingDevice original(window.get()), again(window.get());
  // The shapes live in two different projects, so each is lent to the same test window for one
  // draw. The window's own device and the shape's own window are put back afterwards; the
  // recording device is a local that must not stay attached.
  const auto record = [&](CRebarShape* object, orv::testing::ShapeRecordingDevice& device) {
    CDrawingWndModel* home = object->GetWindow();
    SetObjectWindow(object, window.get());
    window->SetDevice(&device);
    object->Draw();
    window->SetDevice(&window->m_device);
    SetObjectWindow(object, home);
  };
  record(shape, original);
  record(read, again);
  ASSERT_EQ(again.lines.size(), original.lines.size());
  for (size_t i = 0; i < original.lines.size(); ++i) {
    // The doubles are stored in binary, so they must come back bit for bit, and a tolerance of 0
    // is right.
    ExpectNear(again.lines[i].segment.p1, original.lines[i].segment.p1, 0);
    ExpectNear(again.lines[i].segment.p2, original.lines[i].segment.p2, 0);
  }
  ASSERT_EQ(again.texts.size(), original.texts.size());
  for (size_t i = 0; i < original.texts.size(); ++i) {
    EXPECT_EQ(again.texts[i].text, original.texts[i].text);
    EXPECT_EQ(again.texts[i].item.x, original.texts[i].item.x);
    EXPECT_EQ(again.texts[i].item.y, original.texts[i].item.y);
  }
  ASSERT_EQ(again.circles.size(), 1u);
  EXPECT_EQ(again.circles[0].cx, original.circles[0].cx);
  // The label's colour is no part of the record: the label comes back in the bar's colour.
  EXPECT_EQ(again.texts.back().item.color, 1);
  EXPECT_EQ(read->m_labelColor, read->m_color);
  // The fixture's project is made the open one again before the loaded project is destroyed at the
  // end of the test.
  SetOpenProject(project.get());
}

TEST_F(RebarShapeFiles, AShapeIsLeftOutOfGpdFiles) {
  // The shape only has to be present in the plan when the project is saved, so the returned
  // pointer is not needed.
  Shape();
  std::unique_ptr<CProject> loaded = RoundTripGpdFile();
  int32_t shapes = 0;
  ForEach<CDrawObject>(Plan(*loaded)->GetObjectTable(),
                       [&](CDrawObject* object) { shapes += object->GetKind() == KIND_REBAR_SHAPE; });
  EXPECT_EQ(shapes, 0);
  SetOpenProject(project.get());
}

TEST_F(RebarShapeFiles, OverLongTextsAreCutAndTheStreamStaysInStep) {
  CRebarShape* shape = Shape();
  const std::vector<unsigned char> whole = BodyBytes(shape);
  const size_t at = BodyStart(whole, shape);

  // An 80-character label: 51 are kept, the rest is read past.
  std::vector<unsigned char> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at + 17));
  // The stored length includes the NUL: 80 characters and 1.
  const int32_t length = 81;
  bytes.insert(bytes.end(), reinterpret_cast<const unsigned char*>(&length),
               reinterpret_cast<const unsigned char*>(&length) + 4);
  bytes.insert(bytes.end(), 80, 'E');
  bytes.push_back(0);
  // The old label is skipped: 17 bytes before its length, 4 for the length and 2 for "3" and its
  // NUL make 23.
  bytes.insert(bytes.end(), whole.begin() + static_cast<std::ptrdiff_t>(at + 23), whole.end());
  {
    std::unique_ptr<CDrawObject> read = ReadBack(bytes);
    auto* cut = dynamic_cast<CRebarShape*>(read.get());
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(std::string(cut->m_labelText), std::string(51, 'E'));
    // The segment is stored right behind the label, so a reader that stopped after the 51
    // characters it keeps would find letters here and not 3.
    EXPECT_EQ(cut->m_labelSegment, 3);
    ASSERT_EQ(cut->GetTextCount(), 7);
    EXPECT_STREQ(cut->GetText(6).text, "5F12");
  }

  // Text and face fields without their NUL.
  bytes = whole;
  // The text records are the last thing in the file, so the first of them is found by counting
  // back from the end.
  const size_t first = whole.size() - 7 * REBAR_TEXT_RECORD_BYTES;
  std::memset(&bytes[first], 'A', REBAR_TEXT_SIZE);
  std::memset(&bytes[first + REBAR_TEXT_SIZE], 'B', REBAR_FACE_SIZE);
  std::unique_ptr<CDrawObject> read = ReadBack(bytes);
  auto* cut = dynamic_cast<CRebarShape*>(read.get());
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(std::string(cut->GetText(0).text), std::string(19, 'A'));
  EXPECT_EQ(std::string(cut->GetText(0).face), std::string(31, 'B'));
  // The field after the two strings is still read from its right place.
  EXPECT_EQ(cut->GetText(0).segment, shape->GetText(0).segment);
  // It draws with the cut text and face.
  orv::testing::ShapeRecordingDevice device(window.get());
  SetObjectWindow(cut, window.get());
  window->SetDevice(&device);
  cut->Draw();
  // The window gets its own device back before the local one goes out of scope.
  window->SetDevice(&window->m_device);
  EXPECT_EQ(device.texts[0].text, std::string(19, 'A'));
}

TEST_F(RebarShapeFiles, CountsTheFileCannotHoldAndShortRecordsAreRefused) {
  CRebarShape* shape = Shape();
  const std::vector<unsigned char> whole = BodyBytes(shape);
  const size_t at = BodyStart(whole, shape);
  // The count is the four bytes just before the seven records.
  const size_t textCount = whole.size() - 7 * REBAR_TEXT_RECORD_BYTES - 4;
  struct Lie {
    const char* what;
    size_t offset;
    int32_t value;
  };
  // Each row overwrites one count. A label length of 0 is refused because the length includes the
  // NUL and so is at least 1 when the string is not marked null; a text count of 8 asks for one
  // record more than the file holds.
  const Lie lies[] = {{"point count", 0, INT_MAX},        {"point count of none", 0, 0},
                      {"label length", at + 17, INT_MAX}, {"label length of none", at + 17, 0},
                      {"text count", textCount, INT_MAX}, {"negative text count", textCount, -1},
                      {"one text too many", textCount, 8}};
  for (const Lie& lie : lies) {
    SCOPED_TRACE(lie.what);
    // Each case starts from the good record again, so only one count is wrong at a time.
    std::vector<unsigned char> bytes = whole;
    std::memcpy(&bytes[lie.offset], &lie.value, 4);
    EXPECT_EQ(ReadBack(bytes), nullptr);
  }
  // A point count that leaves too little for the segments.
  for (size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_EQ(ReadBack(std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut))),
              nullptr)
        << cut;
  // The untouched record is still accepted, so the refusals above come from the changes and not
  // from the way the file is put together.
  EXPECT_NE(ReadBack(whole), nullptr);
}

TEST_F(RebarShapeFiles, NumbersNoDrawingHoldsAreDrawnWithoutHarm) {
  CRebarShape* shape = Shape();
  std::vector<unsigned char> bytes = BodyBytes(shape);
  const size_t at = BodyStart(bytes, shape);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double huge = 1e300;
  std::memcpy(&bytes[at], &nan, 8);            // text height
  std::memcpy(&bytes[at + 8], &huge, 8);       // label radius
  std::memcpy(&bytes[at + 23 + 12], &nan, 8);  // label fraction
  // The label takes 23 bytes with the fields before it and the fixed block 61, so the pairs begin
  // 84 bytes in. The second pair's angle is then at 16 + 8 = 24.
  const size_t pairs = at + 23 + 61;
  std::memcpy(&bytes[pairs], &huge, 8);      // the first length
  std::memcpy(&bytes[pairs + 24], &nan, 8);  // the second angle
  std::unique_ptr<CDrawObject> read = ReadBack(bytes);
  // Such numbers are no reason to refuse a record: the bytes are all there, so it is read as it
  // stands.
  ASSERT_NE(read, nullptr);
  // Each step passes the values on: the length and the angle go into the points, and the points
  // and the fraction into the label's place.
  read->UpdatePoints();
  read->UpdateFromLinks();
  SetObjectWindow(read.get(), window.get());
  orv::testing::OutputStateGuard state;
  orv::testing::Canvas canvas;
  // This draws on a real device context, not into a recorder, so the numbers go all the way
  // through the conversion to device coordinates. There is nothing to compare afterwards; the test
  // passes when the drawing returns.
  CBitmapDevice device(window.get(), canvas.dc());
  window->SetDevice(&device);
  read->Draw();
  window->SetDevice(&window->m_device);
}

}  // namespace
