// The door and window in its wall: placement by anchor and offset, re-anchoring, following the wall, the wall cut
// with jambs and plaster returns, the label, copies and the stored form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "foundation/TransformMatrix.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/FaceList.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "shell/ObjectDisplayFlags.h"
#include "tests/architecture/DoorWindowTestSupport.h"
#include "tests/model/ModelTestFiles.h"

using orv::testing::ExpectNear;
using orv::testing::FileBytes;

namespace {

// The round trips open their files with this same header for writing and for reading, so both ends
// agree on how the file begins.
constexpr const char* kHeader = "TEST FILE\r\n";

// Keeps the texts, circles and lines it is given.
class LabelDevice : public CGraphicsDevice {
 public:
  explicit LabelDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  struct DrawnText {
    std::string text;
    double angle;
    int32_t horizontalAlign;
    int32_t verticalAlign;
    double x, y;
  };
  // Copies the values out of the item, so a test can inspect them after Draw has returned,
  // whatever becomes of the item.
  void Text(TextItem& item) override {
    texts.push_back({item.text, item.angle, item.horizontalAlign, item.verticalAlign, item.x, item.y});
  }
  // The radius goes into the z of the point, so a test reads circles[i].z as the radius and not as
  // a height.
  void Circle(double cx, double cy, double r) override { circles.push_back({cx, cy, r}); }
  void Line(double x1, double y1, double x2, double y2) override { lines.push_back({{x1, y1}, {x2, y2}}); }
  std::vector<DrawnText> texts;
  std::vector<Point3D> circles;
  std::vector<Segment2D> lines;
};

class DoorWindow : public orv::testing::DoorWindowTest {
 protected:
  // Node 0 is the edge at the start of the opening and node 1 the far edge, one door width further
  // along the wall.
  static Point2D Node(const CDrawObject* object, int32_t i) {
    return {object->m_x[static_cast<size_t>(i)], object->m_y[static_cast<size_t>(i)]};
  }
  // Gathers copies of the entries with the tag in list order. The tests index the result, so they
  // also pin the order in which the wall adds its jambs and returns. A null list gives an empty
  // result.
  static std::vector<TaggedSegment> Tagged(const CLinkedList* list, int32_t tag) {
    std::vector<TaggedSegment> found;
    for (int32_t i = 0; list && i < list->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(list->GetAt(i));
      if (s->tag == tag) found.push_back(*s);
    }
    return found;
  }
};

}  // namespace

// Placement

TEST_F(DoorWindow, TheAnchorPlacesTheOpeningFromTheStartTheEndOrTheMiddleOfTheMeasuringLine) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  // The wall is 4 long and the door 1.5 wide. An end offset counts back from the end: 4 - 0.4 =
  // 3.6 is the far edge and 3.6 - 1.5 = 2.1 the start. A middle offset shifts the centre: 2 - 0.5
  // = 1.5, so the opening runs from 0.75 to 2.25.
  const struct {
    int32_t anchor;
    double offset;
    double x0, x1;
  } cases[] = {
      {DOOR_ANCHOR_START, 0.5, 0.5, 2.0},     {DOOR_ANCHOR_END, 0, 2.5, 4.0},  // the far edge on the end of the line
      {DOOR_ANCHOR_END, 0.4, 2.1, 3.6},       {DOOR_ANCHOR_MIDDLE, 0, 1.25, 2.75},  // centred
      {DOOR_ANCHOR_MIDDLE, -0.5, 0.75, 2.25},
  };
  for (const auto& c : cases) {
    CDoorWindow* door = AddDoor(wall, c.anchor, c.offset, 1.5);
    door->ComputePoints();
    const std::string what = std::to_string(c.anchor) + " " + std::to_string(c.offset);
    ExpectNear({c.x0, 0}, Node(door, 0), 1e-9, what);
    ExpectNear({c.x1, 0}, Node(door, 1), 1e-9, what);
    // The placement matrix carries the definition's start and far edges onto the two points, raised by the sill.
    Matrix4 m;
    m.SetIdentity();
    ASSERT_EQ(wall, door->GetPlacementMatrix(m));
    // The far point is given at the door's width of 1.5, although the definition is only 1 wide:
    // the matrix turns and moves but does not stretch. Its height of 0.2 comes out at 0.7 because
    // a new door's sill is at 0.5.
    Point3D start{0, 0, 0}, far{1.5, 0, 0.2};
    m.TransformPointInPlace(start);
    m.TransformPointInPlace(far);
    EXPECT_NEAR(c.x0, start.x, 1e-9) << what;
    EXPECT_NEAR(0.5, start.z, 1e-9) << what;
    EXPECT_NEAR(c.x1, far.x, 1e-9) << what;
    EXPECT_NEAR(0.7, far.z, 1e-9) << what;
  }
}

TEST_F(DoorWindow, TheMeasuringSidesDifferOnlyWhereTheLineStartsAlongTheWall) {
  // A wall whose ends meet others at a node: its faces start at different places along it.
  CWall* wall = AddWall({0, 0}, {4, 0});
  AddWall({0, 0}, {0, 3});
  Regenerate();
  const double faceStart[3] = {wall->GetSideLine(0).x, wall->GetSideLine(2).x, wall->GetSideLine(1).x};
  // Guards the test itself: if both faces started at the same place, the loop below could not tell
  // the measuring sides apart.
  EXPECT_NE(faceStart[0], faceStart[2]);
  for (int32_t side = 0; side < 3; ++side) {
    CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 1, 1, side);
    door->ComputePoints();
    // Only the position along the wall depends on the measuring side; the points stay on the line
    // y = 0 for all three.
    ExpectNear({faceStart[side] + 1, 0}, Node(door, 0), 1e-9, std::to_string(side));
  }
}

TEST_F(DoorWindow, ADoorMovedAlongItsWallReanchorsOnTheAxis) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  // With a width of 0.8 on a wall of 4, a start at 1.6 puts the centre at 2.0, which is offset 0
  // from the middle. A start at 3.0 puts the far edge at 3.8, which leaves 0.2 to the end.
  const struct {
    double x0;
    int32_t anchor;
    double offset;
  } cases[] = {
      {1.0, DOOR_ANCHOR_START, 1.0},   // 25 %
      {1.6, DOOR_ANCHOR_MIDDLE, 0.0},  // the middle
      {3.0, DOOR_ANCHOR_END, 0.2},     // 80 %
  };
  for (const auto& c : cases) {
    // The door begins on the face with a start anchor and offset 0, so the axis, the new anchor
    // and the new offset can only come from ReconnectNodes.
    CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 0, 0.8, DOOR_MEASURE_FACE);
    // Both nodes are moved by the same amount, as in a drag, so the opening keeps its width of
    // 0.8.
    door->SetNodeXY(0, c.x0, 0);
    door->SetNodeXY(1, c.x0 + 0.8, 0);
    door->ReconnectNodes();
    const std::string what = std::to_string(c.x0);
    EXPECT_EQ(DOOR_MEASURE_AXIS, door->m_measuringSide) << what;
    EXPECT_EQ(c.anchor, door->m_anchor) << what;
    EXPECT_NEAR(c.offset, door->m_offset, 1e-9) << what;
    // The next regeneration puts it back where it was moved to.
    door->UpdateFromLinks();
    // The tolerance is wider than the 1e-9 used after ComputePoints alone, since UpdateFromLinks
    // may leave the points a trifle off the exact place.
    ExpectNear({c.x0, 0}, Node(door, 0), 2e-5, what);
  }
}

TEST_F(DoorWindow, MirrorAlongMirrorsTheSymbolAboutTheOpeningsCentre) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 1, 1);
  door->ComputePoints();
  for (const BYTE along : {BYTE{0}, BYTE{1}}) {
    door->m_mirrorAlong = along;
    Matrix4 m;
    m.SetIdentity();
    door->GetPlacementMatrix(m);
    Point3D leaf{0.3, -0.4, 0};
    m.TransformPointInPlace(leaf);
    // The opening runs from 1 to 2. Unmirrored, the leaf tip at 0.3 lands on 1 + 0.3 = 1.3;
    // mirrored about the centre at 1.5 it lands on 2 - 0.3 = 1.7. Its y stays the same in both.
    EXPECT_NEAR(along ? 1.7 : 1.3, leaf.x, 1e-9);
    EXPECT_NEAR(-0.4, leaf.y, 1e-9);
  }
  // The opening itself stays where it was.
  ExpectNear({1, 0}, Node(door, 0), 1e-9, "P0");
  ExpectNear({2, 0}, Node(door, 1), 1e-9, "P1");
  // The loop leaves m_mirrorAlong at 1, so both mirrors are on here. Only y is checked, as it is
  // the coordinate that mirroring across the wall changes.
  door->m_mirrorAcross = 1;
  Matrix4 m;
  m.SetIdentity();
  door->GetPlacementMatrix(m);
  Point3D leaf{0.3, -0.4, 0};
  m.TransformPointInPlace(leaf);
  EXPECT_NEAR(0.4, leaf.y, 1e-9);
}

TEST_F(DoorWindow, WithoutAWallNothingIsPlacedDrawnOrBuilt) {
  auto* door = new CDoorWindow(window_.get());
  door->AssignHandle();
  // The door gets a definition, so the wall is the one thing it lacks and the results below can be
  // put down to that alone.
  door->m_definition = orv::testing::NewDoorDefinition();
  window_->GetObjectTable()->Add(door);
  door->SetNodeXY(0, 7, 7);
  door->UpdateFromLinks();
  door->ReconnectNodes();
  ExpectNear({7, 7}, Node(door, 0), 0, "unchanged");
  Matrix4 m;
  m.SetIdentity();
  // A null result tells the caller that there is no wall, and the matrix passed in must then be
  // left as it was, here the identity.
  EXPECT_EQ(nullptr, door->GetPlacementMatrix(m));
  EXPECT_EQ(1.0, m.m[0][0]);
  EXPECT_EQ(0.0, m.m[3][0]);
}

// Following the wall

TEST_F(DoorWindow, ADoorFollowingAPlasteredWallIsAsDeepAsTheWallAndBothPlasters) {
  g_objectSettings->m_wall.m_plaster = 1;
  g_objectSettings->m_wall.m_plasterThickness = 0.02;
  CWall* wall = AddWall({0, 0}, {4, 0});
  CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 1, 1);
  Regenerate();
  // The wall's 0.25 and a plaster of 0.02 on each side give 0.25 + 2 x 0.02 = 0.29.
  EXPECT_NEAR(0.29, door->m_thickness, 1e-12);
  // The definition takes on the same depth, and with it the symbol's y values stretch by 0.29 /
  // 0.2, as the plaster returns in the next test show.
  EXPECT_NEAR(0.29, door->m_definition->m_currentDepth, 1e-12);
  EXPECT_NEAR(1.0, door->m_offset, 1e-12);  // the regeneration's nudge is taken back
  // Once the door no longer follows the wall, its own thickness has to survive a regeneration
  // unchanged, hence the exact comparison.
  door->m_thicknessFollowsWall = 0;
  door->m_thickness = 0.1;
  Regenerate();
  EXPECT_EQ(0.1, door->m_thickness);
}

TEST_F(DoorWindow, TheWallsOutlineIsCutAtTheOpeningWithTwoJambsAndPlasterReturns) {
  g_objectSettings->m_wall.m_plaster = 1;
  g_objectSettings->m_wall.m_plasterThickness = 0.02;
  CWall* wall = AddWall({0, 0}, {4, 0});
  AddDoor(wall, DOOR_ANCHOR_START, 1, 1);
  Regenerate();
  // No face line of the wall or of its plaster runs across the opening.
  for (CLinkedList* list : {wall->m_outline, wall->GetPlasterOutline()})
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(list->GetAt(i));
      if (s->tag == DOOR_JAMB_TAG) continue;
      // The opening runs from 1 to 2, so a line with one end on each side of x = 1.5 would pass
      // through it. Lines across the wall have lo equal to hi and cannot match.
      const double lo = std::min(s->segment.p1.x, s->segment.p2.x), hi = std::max(s->segment.p1.x, s->segment.p2.x);
      EXPECT_FALSE(lo < 1.5 && hi > 1.5) << "tag " << s->tag << " from " << lo << " to " << hi;
    }
  // The two jambs across the wall, visible, tagged apart from every face selector.
  const std::vector<TaggedSegment> jambs = Tagged(wall->m_outline, DOOR_JAMB_TAG);
  ASSERT_EQ(2u, jambs.size());
  for (int32_t code : {WALL_EDGE_START, WALL_EDGE_RIGHT, WALL_EDGE_END, WALL_EDGE_LEFT, WALL_EDGE_FREE_END})
    EXPECT_NE(code, DOOR_JAMB_TAG);
  // The corners c0 to c3 go round the opening, so the first jamb runs from y = 0.125 to -0.125 and
  // the second back again. Jambs end at the wall's own faces, not at the plaster at 0.145.
  ExpectNear({1, 0.125}, jambs[0].segment.p1, 1e-4, "c0");
  ExpectNear({1, -0.125}, jambs[0].segment.p2, 1e-4, "c1");
  ExpectNear({2, -0.125}, jambs[1].segment.p1, 1e-4, "c2");
  ExpectNear({2, 0.125}, jambs[1].segment.p2, 1e-4, "c3");
  EXPECT_EQ(1, jambs[0].index);
  // At each corner the face plaster turns into the opening and runs along the jamb to the nearest symbol line: the
  // frame lines at y = +-0.05 x 0.29 / 0.2, or at the start, below, the leaf line running from the frame outwards.
  const std::vector<TaggedSegment> returns = Tagged(wall->GetPlasterOutline(), DOOR_JAMB_TAG);
  ASSERT_EQ(8u, returns.size());
  // The frame line at 0.05 is stretched with the depth: 0.05 x 1.45 = 0.0725.
  const double frame = 0.05 * 0.29 / 0.2;
  // The leaf line falls from y = -0.05 to -0.4 over 0.3 along the wall. At 0.02 into the opening
  // it has dropped by 0.0233, which stretched by 1.45 is 0.0338, so the return meets it at about
  // -0.1063.
  const double leaf = -frame - 0.02 / 0.3 * (0.4 - 0.05) * 0.29 / 0.2;
  // Two legs for each corner: first along the plaster face at 0.125 + 0.02 = 0.145, one plaster
  // thickness into the opening, then from there towards the symbol.
  const struct {
    Point2D from, to;
  } expected[] = {
      {{1, 0.145}, {1.02, 0.145}},    {{1.02, 0.145}, {1.02, frame}}, {{1, -0.145}, {1.02, -0.145}},
      {{1.02, -0.145}, {1.02, leaf}}, {{2, -0.145}, {1.98, -0.145}},  {{1.98, -0.145}, {1.98, -frame}},
      {{2, 0.145}, {1.98, 0.145}},    {{1.98, 0.145}, {1.98, frame}},
  };
  for (size_t i = 0; i < 8; ++i) {
    ExpectNear(expected[i].from, returns[i].segment.p1, 1e-4, "return " + std::to_string(i));
    ExpectNear(expected[i].to, returns[i].segment.p2, 1e-4, "return " + std::to_string(i));
  }
}

TEST_F(DoorWindow, OnlyAnOpeningWhollyBeyondTheWallEndLeavesTheFacesWhole) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  // The openings are 1 wide. At the start with offset -1 the opening spans -1 to 0 and merely
  // touches the wall, so it does not cut. At the end with -1.2 it spans 4.2 to 5.2, clear of the
  // wall, while -0.99 spans 3.99 to 4.99 and still cuts 0.01 off it.
  const struct {
    int32_t anchor;
    double offset;
    bool cuts;
  } cases[] = {
      {DOOR_ANCHOR_START, 0.5, true}, {DOOR_ANCHOR_START, -1.0, false}, {DOOR_ANCHOR_END, -1.2, false},
      {DOOR_ANCHOR_END, -0.99, true}, {DOOR_ANCHOR_MIDDLE, -3, true},
  };
  for (const auto& c : cases) {
    CDoorWindow* door = AddDoor(wall, c.anchor, c.offset, 1);
    EXPECT_EQ(c.cuts, door->CutsWall(*wall)) << c.anchor << " " << c.offset;
  }
}

// Label

TEST_F(DoorWindow, TheLabelTurnsItsTextsSoThatTheyNeverReadUpsideDown) {
  // The sizes stand at a right angle to the wall, turned whichever way keeps them readable: at 45
  // they take 45 - 90 = -45, at 315 they take 315 + 90 - 360 = 45. The turned ones are aligned
  // right instead of left.
  const struct {
    Point2D to;
    double nameAngle, sizeAngle;
    int32_t align;
  } cases[] = {
      {{0, 4}, 0, 0, TEXT_ALIGN_LEFT},       // along +y: the name stands at 0
      {{4, 0}, 0, 90, TEXT_ALIGN_RIGHT},     // at 0: the sizes turned
      {{4, -4}, 315, 45, TEXT_ALIGN_RIGHT},  // above 270: the sizes turned
      {{4, 4}, 45, -45, TEXT_ALIGN_LEFT},    // left as they are
  };
  for (const auto& c : cases) {
    CWall* wall = AddWall({0, 0}, c.to);
    // The measures are shown in whole centimetres. The width 1.237 has to round up to 124 and the
    // height 2.104 down to 210, so cutting off the decimals would fail on the width.
    CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 0.5, 1.237);
    door->m_height = 2.104;
    Regenerate();
    LabelDevice device(window_.get());
    window_->SetDevice(&device);
    door->Draw();
    // The device lives only for this pass. It is taken out of the window before the first ASSERT,
    // which could leave the test and let the window keep a pointer to a destroyed object.
    window_->SetDevice(nullptr);
    const std::string what = std::to_string(wall->m_planAngle);
    ASSERT_EQ(3u, device.texts.size()) << what;
    EXPECT_EQ(door->m_entityId, device.texts[0].text) << what;
    EXPECT_NEAR(c.nameAngle, device.texts[0].angle, 1e-6) << what;
    EXPECT_EQ("124", device.texts[1].text) << what;
    EXPECT_EQ("210", device.texts[2].text) << what;
    EXPECT_NEAR(c.sizeAngle, device.texts[1].angle, 1e-6) << what;
    EXPECT_EQ(c.align, device.texts[1].horizontalAlign) << what;
    EXPECT_EQ(TEXT_ALIGN_BASELINE, device.texts[1].verticalAlign) << what;
    EXPECT_EQ(TEXT_ALIGN_TOP, device.texts[2].verticalAlign) << what;
    ASSERT_EQ(1u, device.circles.size()) << what;
    // The z of a recorded circle is its radius.
    EXPECT_NEAR(0.15, device.circles[0].z, 1e-12) << what;
    // Three symbol lines and the leader.
    EXPECT_EQ(4u, device.lines.size()) << what;
    // The door is unlinked from the wall and taken out of the table before it is deleted, so the
    // next pass regenerates without meeting it. The walls stay and share the node at the origin.
    door->Detach();
    window_->GetObjectTable()->Remove(door->GetHandle());
    delete door;
  }
}

TEST_F(DoorWindow, TheLabelStaysOffWithItsDisplayEntryOrItsOwnSwitch) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 1, 1);
  Regenerate();
  // Each switch is tried by itself: the second step turns the display entry on again before it
  // clears the door's own flag.
  for (int step = 0; step < 2; ++step) {
    if (step == 0) window_->m_display[DISPLAY_FLAG_DOOR_WINDOW_LABEL] = 0;
    if (step == 1) {
      window_->m_display[DISPLAY_FLAG_DOOR_WINDOW_LABEL] = 1;
      door->m_labelOn = 0;
    }
    LabelDevice device(window_.get());
    window_->SetDevice(&device);
    door->Draw();
    window_->SetDevice(nullptr);
    EXPECT_TRUE(device.texts.empty()) << step;
    EXPECT_TRUE(device.circles.empty()) << step;
    // The leader disappears along with the label; the three lines left are those of the
    // definition's symbol.
    EXPECT_EQ(3u, device.lines.size()) << step;
  }
}

// Copies and defaults

TEST_F(DoorWindow, ACopyKeepsItsSourcesNameAndItsOwnCopyOfTheDefinition) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_MIDDLE, 0.3, 1.1);
  door->SetEntityId("P7");
  door->m_mirrorAlong = 1;
  door->m_labelFlipped = 1;
  // The clone is not added to the window's table, so the unique_ptr is its sole owner.
  std::unique_ptr<CDrawObject> copy(door->Clone());
  auto* twin = static_cast<CDoorWindow*>(copy.get());
  EXPECT_STREQ("P7", twin->m_entityId);
  ASSERT_NE(nullptr, twin->m_definition);
  // The pointers must differ: with a shared definition, a change to one door's depth or parts
  // would show up in the other.
  EXPECT_NE(door->m_definition, twin->m_definition);
  EXPECT_EQ(DOOR_ANCHOR_MIDDLE, twin->m_anchor);
  EXPECT_EQ(0.3, twin->m_offset);
  EXPECT_EQ(1, twin->m_mirrorAlong);
  EXPECT_EQ(1, twin->m_labelFlipped);
  // The copy points to the same wall as its source, not to a copy of it.
  EXPECT_EQ(wall, twin->GetWall());
}

TEST_F(DoorWindow, ANewDoorTakesTheSettingsAndItsNameFromTheWindowsCounter) {
  CDoorWindowSettings& s = g_objectSettings->m_doorWindow;
  // The settings are changed before the door is constructed, since it is the constructor that
  // reads them.
  s.m_width = 0.9;
  s.m_measuringSide = 2;
  s.m_labelColor = 12;
  CDoorWindow door(window_.get());
  EXPECT_EQ(0.9, door.m_width);
  EXPECT_EQ(2, door.m_measuringSide);
  EXPECT_EQ(12, door.m_labelColor);
  // The placement and face tests rely on this default: it is the sill height they expect under
  // their openings.
  EXPECT_EQ(0.5, door.m_elevation);
  EXPECT_EQ(nullptr, door.m_definition);  // the settings name no library file
  char expected[16];
  // The expected name is built from the counter as it stands after construction, so the test does
  // not depend on how many names were given out before.
  std::snprintf(expected, sizeof expected, "P%d", window_->GetNameCounter(1));
  EXPECT_STREQ(expected, door.m_entityId);
  door.m_offset = 1.75;
  door.m_labelFlipped = 1;
  // StoreDefaults goes the opposite way, from the door into the settings. The reference s looks at
  // the same global settings and sees the new values.
  door.StoreDefaults();
  EXPECT_EQ(1.75, s.m_offset);
  EXPECT_EQ(1, s.m_labelFlipped);
}

TEST_F(DoorWindow, TheOpeningsHeightAndWidthAreItsMeasures) {
  CDoorWindow door(window_.get());
  door.m_height = 2.1;
  door.m_width = 0.9;
  EXPECT_EQ(door.GetMeasureField("HEIGHT"), 2.1);
  EXPECT_EQ(door.GetMeasureField("WIDTH"), 0.9);
  // A name that is not a measure, or a null name, yields 0 rather than an error.
  EXPECT_EQ(door.GetMeasureField("WEIGHT"), 0);
  EXPECT_EQ(door.GetMeasureField(nullptr), 0);
}

// Stored form

TEST_F(DoorWindow, ADoorWithItsDefinitionRoundTripsByteIdentically) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_END, 0.25, 0.9);
  // The door gets distinctive values before it is written, so a field that is skipped or read out
  // of order has a good chance of showing up in the checks below.
  door->m_definition->SetDescription("Tek kanat");
  door->m_mirrorAcross = 1;
  door->m_labelColor = 17;
  door->m_sizeTextOffset = 0.07;
  door->m_measuringSide = 2;
  door->m_thicknessFollowsWall = 0;
  door->m_labelFont.lfWeight = 700;
  Regenerate();
  const std::string first = ProgramPath("door1.bin"), second = ProgramPath("door2.bin");
  {
    CBinaryFile out(first.c_str(), ORV_FILE_WRITE, kHeader, false);
    door->Write(&out, nullptr);
    out.Close();
  }
  {
    CBinaryFile in(first.c_str(), ORV_FILE_READ, kHeader, false);
    // The caller passes the kind; it is not taken from the door's record, which holds only what
    // Write put there.
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_DOOR_WINDOW, window_.get(), in));
    ASSERT_NE(nullptr, read);
    EXPECT_FALSE(in.HasReadFailed());
    // Nothing may be left over: the reader has to take exactly as many bytes as the writer
    // produced, or whatever followed the door in a larger file would be read from the wrong place.
    EXPECT_EQ(0, in.GetRemaining());
    auto* back = static_cast<CDoorWindow*>(read.get());
    ASSERT_NE(nullptr, back->m_definition);
    EXPECT_STREQ("Tek kanat", back->m_definition->GetDescription());
    EXPECT_EQ(DOOR_ANCHOR_END, back->m_anchor);
    EXPECT_EQ(0.9, back->m_width);
    EXPECT_EQ(17, back->m_labelColor);
    EXPECT_EQ(700, back->m_labelFont.lfWeight);
    EXPECT_EQ(2, back->m_measuringSide);
    CBinaryFile out(second.c_str(), ORV_FILE_WRITE, kHeader, false);
    back->Write(&out, nullptr);
    out.Close();
  }
  // Comparing the bytes also covers the fields that are not checked by name above.
  EXPECT_EQ(FileBytes(first), FileBytes(second));

  // Every record cut short is refused with the stream's read failure.
  const std::vector<unsigned char> bytes = FileBytes(first);
  // Tries the last 60 lengths, down to a record that lacks a single byte. The file must hold at
  // least 60 bytes, as the unsigned subtraction would otherwise wrap round.
  for (size_t cut = bytes.size() - 60; cut < bytes.size(); ++cut) {
    orv::testing::WriteFileBytes(second,
                                 std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(second.c_str(), ORV_FILE_READ, kHeader, false);
    // Uses the reading constructor directly, so the door exists even after a failed read and must
    // still be fit to be destroyed.
    CDoorWindow back(in, window_.get());
    EXPECT_TRUE(in.HasReadFailed()) << cut;
  }
}

TEST_F(DoorWindow, AnEmbeddedDefinitionThatLiesAboutItsCountsIsRefusedCleanly) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 1, 1);
  // The description serves as a landmark: the test finds the counts by searching the file for this
  // text.
  door->m_definition->SetDescription("LIE!");
  const std::string path = ProgramPath("door-lie.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    door->Write(&out, nullptr);
    out.Close();
  }
  std::vector<unsigned char> bytes = FileBytes(path);
  // The length is given explicitly because the terminating zero belongs to the marker; without it
  // the string would stop at four characters and the count would be looked for one byte too early.
  const std::string marker("LIE!\0", 5);
  auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  ASSERT_NE(bytes.end(), at);
  // The parameter count follows the description; then the material and part counts.
  const size_t count = static_cast<size_t>(at - bytes.begin()) + marker.size();
  // The test definition is given no parameters, so the next count follows the parameter count
  // directly, four bytes on. Each pass starts from the unaltered bytes and falsifies one count.
  for (const size_t field : {count, count + 4}) {
    std::vector<unsigned char> lie = bytes;
    // Writes FF FF FF 3F, which in little-endian order is 0x3FFFFFFF, about a thousand million.
    // The number is positive, so a check for negative counts alone would not stop it.
    for (size_t k = 0; k < 4; ++k) lie[field + k] = k == 3 ? 0x3F : 0xFF;
    orv::testing::WriteFileBytes(path, lie);
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_DOOR_WINDOW, window_.get(), in));
    EXPECT_TRUE(in.HasReadFailed()) << field;
    // The reader may return no object or a door without a definition. What it must not return is a
    // door with a half-read definition.
    if (read) {
      EXPECT_EQ(nullptr, static_cast<CDoorWindow*>(read.get())->m_definition) << field;
    }
  }
}

// Faces

TEST_F(DoorWindow, TwoDoorsInAWallGiveTwoHolesInEachSideFaceAndTheirReveals) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  AddDoor(wall, DOOR_ANCHOR_START, 0.5, 1);
  AddDoor(wall, DOOR_ANCHOR_END, 0.5, 1);
  Regenerate();
  C3DScene scene;
  wall->BuildRenderFaces(&scene);
  ASSERT_EQ(1u, scene.GetGroups().size());
  // The tests below use the order of the faces: the sides are 0 and 1, the ends 2 and 3, and the
  // first door's reveals begin at 4.
  const auto& faces = scene.GetGroups()[0]->m_faces;
  // Two sides, two ends, four reveals a door, the bottom and the top.
  ASSERT_EQ(4u + 8u + 2u, faces.size());
  for (size_t side = 0; side < 2; ++side) {
    ASSERT_EQ(2u, faces[side]->m_holes.size()) << side;
    for (const auto& hole : faces[side]->m_holes) {
      ASSERT_EQ(4u, hole->m_vertices.size());
      for (const Point3D& p : hole->m_vertices) EXPECT_NEAR(side == 0 ? 0.125 : -0.125, p.y, 1e-9);
    }
  }
  // The first door's hole in the first face: from 0.5 to 1.5 along the wall, sill 0.5, top 1.5, lifted with the
  // wall's faces.
  const std::vector<Point3D>& hole = faces[0]->m_holes[0]->m_vertices;
  const double lift = 0.0004;
  // A width of 1 from 0.5 ends at 1.5, and a height of 1 above the sill at 0.5 also ends at 1.5.
  const Point3D expected[4] = {{0.5, 0.125, 0.5}, {1.5, 0.125, 0.5}, {1.5, 0.125, 1.5}, {0.5, 0.125, 1.5}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(expected[i].x, hole[i].x, 2e-5) << i;
    EXPECT_NEAR(expected[i].z + lift, hole[i].z, 1e-9) << i;
  }
  // The bottom reveal of the first door runs across the wall at the sill.
  const std::vector<Point3D>& reveal = faces[4]->m_vertices;
  ASSERT_EQ(4u, reveal.size());
  // The reveal spans the whole thickness of the wall, from one side face to the other.
  EXPECT_NEAR(-0.125, reveal[0].y, 1e-9);
  EXPECT_NEAR(0.125, reveal[3].y, 1e-9);
  EXPECT_NEAR(0.5 + lift, reveal[0].z, 1e-9);

  // The section is built separately from the render scene, so the holes are checked again there,
  // in both side faces.
  CFaceList list;
  wall->BuildSectionFaces(&list);
  const auto& polygons = list.GetGroups()[0]->m_faces;
  EXPECT_EQ(2u, polygons[0]->m_holes.size());
  EXPECT_EQ(2u, polygons[1]->m_holes.size());
}

TEST_F(DoorWindow, RevealsOfOpeningsOfMoreThanFifteenPointsShowNoEdgeLinesInSections) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  // Takes the counts on both sides of the limit: 15 points still show their edges, 16 no longer
  // do.
  for (const int32_t points : {15, 16}) {
    CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 1, 1);
    // The door holds its definition by a plain pointer, so the one from AddDoor is deleted before
    // it is replaced.
    delete door->m_definition;
    door->m_definition = orv::testing::NewDoorDefinition(points);
    Regenerate();
    CFaceList list;
    // The two side faces are made by hand, so the list holds nothing but them and what the door
    // adds.
    CFacePolygon* left = list.AddQuad({0, 0.125}, {4, 0.125}, 0, 3);
    CFacePolygon* right = list.AddQuad({0, -0.125}, {4, -0.125}, 0, 3);
    door->AddOpeningToWallSection(left, right, &list);
    const auto& faces = list.GetGroups()[0]->m_faces;
    // Each outline point starts one edge of the opening and so yields one reveal, on top of the
    // two side faces.
    ASSERT_EQ(2u + static_cast<size_t>(points), faces.size()) << points;
    ASSERT_EQ(1u, left->m_holes.size());
    EXPECT_EQ(static_cast<size_t>(points), left->m_holes[0]->m_points.size());
    for (size_t i = 2; i < faces.size(); ++i)
      EXPECT_EQ(std::vector<BYTE>(4, points > 15 ? 0 : 1), faces[i]->m_edgeFlags) << points << " reveal " << i;
    // The door has to go before the next pass, or that pass would regenerate the wall with two
    // doors in the same place.
    door->Detach();
    window_->GetObjectTable()->Remove(door->GetHandle());
    delete door;
  }
}

TEST_F(DoorWindow, WithoutThreeDFormASectionShowsTwoFlatFacesAndTheCutFaceWhereThePlaneCrosses) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 1, 1);
  door->m_definition->m_form3D = 0;
  Regenerate();
  for (const bool crossing : {false, true}) {
    CFaceList list;
    // The cutting line runs across the wall at x = 1.5, through the middle of the opening from 1
    // to 2.
    if (crossing) list.m_cutSegments.push_back(Segment2D{{1.5, -5}, {1.5, 5}});
    door->BuildSectionFaces(&list);
    ASSERT_EQ(1u, list.GetGroups().size()) << crossing;
    const auto& faces = list.GetGroups()[0]->m_faces;
    ASSERT_EQ(crossing ? 3u : 2u, faces.size()) << crossing;
    // When there is a cut face it comes first, so k steps past it and the two flat faces are
    // checked in the same way in both passes.
    size_t k = 0;
    if (crossing) {
      const CFacePolygon& cut = *faces[k++];
      EXPECT_EQ(0, cut.m_cut);
      EXPECT_EQ(1, cut.m_class);
      ASSERT_EQ(4u, cut.m_vertices.size());
      // The cut face stands upright in the cutting plane: across the full thickness of the wall
      // and from the sill at 0.5 to the top at 1.5.
      EXPECT_NEAR(0.125, cut.m_vertices[0].y, 1e-9);
      EXPECT_NEAR(-0.125, cut.m_vertices[1].y, 1e-9);
      EXPECT_NEAR(1.5, cut.m_vertices[0].x, 1e-9);
      EXPECT_NEAR(0.5, cut.m_vertices[0].z, 1e-9);
      EXPECT_NEAR(1.5, cut.m_vertices[2].z, 1e-9);
    }
    // The order matters, as the face at -0.125 is added before the one at 0.125.
    for (const double y : {-0.125, 0.125}) {
      const CFacePolygon& flat = *faces[k++];
      EXPECT_EQ(0, flat.m_cut);
      EXPECT_EQ(2, flat.m_class);
      ASSERT_EQ(4u, flat.m_vertices.size());
      for (const Point3D& p : flat.m_vertices) EXPECT_NEAR(y, p.y, 1e-9) << crossing;
    }
  }
  // Switched off in the section settings, doors add nothing.
  CFaceList off;
  off.m_switches.doorsWindows = 0;
  door->BuildSectionFaces(&off);
  EXPECT_TRUE(off.GetGroups().empty());
}

TEST_F(DoorWindow, InARenderOfSelectedObjectsAnUnselectedDoorAddsNothing) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  CDoorWindow* door = AddDoor(wall, DOOR_ANCHOR_START, 1, 1);
  Regenerate();
  C3DScene scene;
  scene.m_selectedOnly = 1;
  door->BuildRenderFaces(&scene);
  EXPECT_TRUE(scene.GetGroups().empty());
  // The same scene is used again: the first call must have left it empty, so the one group found
  // below comes from the selected door.
  door->SetStatusFlags(OBJECT_SELECTED, true);
  door->BuildRenderFaces(&scene);
  ASSERT_EQ(1u, scene.GetGroups().size());
  EXPECT_EQ(0, scene.GetGroups()[0]->m_closed);
}
