// Scenarios of the slab command driven through the plan window's input: the walk round the beams that enclose the
// click, the side of the region, the name and its counter, beams at other levels, subdivided bays, rafts inside strip
// foundations, a slab already there, a label outside the slab, a long boundary, and undo and redo.
#include "placement/SlabCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "commands/TransformSteps.h"
#include "model/GeneralOptions.h"
#include "model/Project.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "structure/Beam.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

// Draws beams or strip foundations with their own commands, runs the slab command among them and
// checks the slab that results. The first click picks the region by walking from member to member,
// the second places the label, and a third click or Enter adds the slab under its name; in the
// fast drawing mode the second click already adds it. The tests compare the slab's parents,
// outline, name counter and undo steps. Message boxes and sheets open while an input is being
// handled, so their answers are queued before that input is sent.
constexpr UINT kSlab = 12570;
constexpr UINT kSlabSettings = 13120;
constexpr UINT kBeamMulti = 12910;
constexpr UINT kSlabTestFoundationCommand = 12680;

class SlabCommandTest : public PlacementTest {
 protected:
  // The sizes fix every expected outline below. A beam 0.25 wide with a delta of 0.125 lies
  // centred on its axis, so a slab edge is 0.125 inside the axis; a strip of 0.5 with 0.25 puts it
  // 0.25 inside. Beams and slab share elevation 0, because a beam at another level does not bound
  // the slab.
  void SetUp() override {
    PlacementTest::SetUp();
    project_->m_workingMode = WORKING_MODE_CEILING;
    CBeamSettings& beam = g_objectSettings->m_beam;
    beam.m_thickness = 0.25;
    beam.m_delta = 0.125;
    beam.m_elevation = 0;
    beam.m_height = 0.5;
    CStripFoundationSettings& strip = g_objectSettings->m_stripFoundation;
    strip.m_thickness = 0.5;
    strip.m_delta = 0.25;
    strip.m_upperThickness = 0;
    strip.m_underThickness = 0;
    g_objectSettings->m_slab.m_elevation = 0;
    plan_->m_nodeSnap = 0;
    // The tests that look at the name step turn this off again, since the fast mode skips that
    // step.
    SetFastDrawing(true);
  }
  CSlabCommand* Command() const { return dynamic_cast<CSlabCommand*>(Running()); }
  std::vector<CSlab*> Slabs() const {
    std::vector<CSlab*> slabs;
    for (CDrawObject* object : ObjectsOfKind(KIND_SLAB)) slabs.push_back(static_cast<CSlab*>(object));
    return slabs;
  }
  // A chain of members through the points, drawn with a continuous run of the command.
  void DrawChain(UINT command, std::initializer_list<Point2D> points) {
    // One run of the command joins each click to the one before, so n points give n - 1 members
    // and a ring has to repeat its first point. Escape ends the run without adding another member.
    SendCommand(command);
    for (const Point2D& p : points) ClickAt(p.x, p.y);
    Char(27);
  }
  // The 5 x 4 bay of four beams on its axes.
  void DrawBay() { DrawChain(kBeamMulti, {{0, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0}}); }
  // The member of the kind with these two end points (in either order), or null.
  CDrawObject* MemberBetween(int32_t kind, Point2D a, Point2D b) const {
    for (CDrawObject* m : ObjectsOfKind(kind)) {
      // Compares one end of the member with a point, within 1e-9 on each axis.
      const auto at = [m](size_t i, const Point2D& p) {
        return std::fabs(m->m_x[i] - p.x) < 1e-9 && std::fabs(m->m_y[i] - p.y) < 1e-9;
      };
      if ((at(0, a) && at(1, b)) || (at(0, b) && at(1, a))) return m;
    }
    return nullptr;
  }
  // A set, so that comparisons do not depend on the order in which the walk linked the members.
  static std::set<CDrawObject*> Parents(const CSlab* slab) {
    std::set<CDrawObject*> parents;
    for (int32_t i = 0; i < slab->GetParentCount(); ++i) parents.insert(slab->GetParent(i));
    return parents;
  }
  // The box starts inside out, so the first point sets all four sides. An empty outline leaves it
  // that way and fails ExpectBox.
  static Box2D OutlineBox(const CSlab* slab) {
    const std::vector<Point2D> points = slab->GetOutlinePoints();
    Box2D box{1e300, 1e300, -1e300, -1e300};
    for (const Point2D& p : points) {
      box.minX = std::min(box.minX, p.x);
      box.minY = std::min(box.minY, p.y);
      box.maxX = std::max(box.maxX, p.x);
      box.maxY = std::max(box.maxY, p.y);
    }
    return box;
  }
  static void ExpectBox(const Box2D& expected, const Box2D& actual, const char* what) {
    EXPECT_NEAR(expected.minX, actual.minX, 1e-9) << what;
    EXPECT_NEAR(expected.minY, actual.minY, 1e-9) << what;
    EXPECT_NEAR(expected.maxX, actual.maxX, 1e-9) << what;
    EXPECT_NEAR(expected.maxY, actual.maxY, 1e-9) << what;
  }
  // The slab command's three clicks: inside the region, the label, the adding.
  void PlaceSlab(Point2D inside, Point2D label) {
    SendCommand(kSlab);
    ClickAt(inside.x, inside.y);
    ClickAt(label.x, label.y);
    // In the fast drawing mode the label click has already ended the command, and a refused first
    // click leaves it with no points. The third click is sent only when the name step is waiting.
    if (Command() && Command()->m_pointCount == 2) ClickAt(label.x, label.y);
  }
  // The number that the next default name will carry: with 7 here the next floor slab is offered
  // as D7.
  int32_t Counter(int32_t index) const { return plan_->m_nameCounters[static_cast<size_t>(index)]; }
};

// Each click lies 1 m from a different beam and farther from the other three, so every side of the
// bay serves once as the start of the walk.
TEST_F(SlabCommandTest, AClickInsideFourBeamsGivesTheirSlabOnTheClicksSideOfTheNearestBeam) {
  DrawBay();
  const std::vector<CDrawObject*> beams = ObjectsOfKind(KIND_BEAM);
  ASSERT_EQ(beams.size(), 4u);
  const struct {
    Point2D click;
    Point2D nearestA, nearestB;  // the nearest beam's axis
  } cases[] = {
      {{2.5, 1}, {0, 0}, {5, 0}}, {{2.5, 3}, {0, 4}, {5, 4}}, {{4, 2}, {5, 0}, {5, 4}}, {{1, 2}, {0, 0}, {0, 4}}};
  SetFastDrawing(false);
  for (const auto& c : cases) {
    const int32_t counter = Counter(COUNTER_SLAB);
    SendCommand(kSlab);
    EXPECT_EQ(Prompt(), "Döşemenin yerleştirileceği noktaya tıklayın.");
    ClickAt(c.click.x, c.click.y);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Prompt(), "Döşeme yazısının yerini belirleyin.");
    EXPECT_EQ(Command()->GetBoundary().size(), 4u);
    CSlab* inHand = Command()->Slab();
    ASSERT_NE(inHand, nullptr);
    EXPECT_EQ(inHand->m_type, SLAB_TYPE_FLOOR);
    const CDrawObject* nearest = MemberBetween(KIND_BEAM, c.nearestA, c.nearestB);
    ASSERT_NE(nearest, nullptr);
    // The walk starts at the nearest beam, so its handle comes first in the boundary.
    EXPECT_EQ(Command()->GetBoundary()[0], nearest->GetHandle());
    // The click's side of the nearest beam as it runs: the cross product of its direction and the way to the click.
    const double cross = (nearest->m_x[1] - nearest->m_x[0]) * (c.click.y - nearest->m_y[0]) -
                         (nearest->m_y[1] - nearest->m_y[0]) * (c.click.x - nearest->m_x[0]);
    // For the click (2.5, 1) and a beam running from (0, 0) to (5, 0) the product is 5 * 1 = 5,
    // the left side, hence 3. Were the same beam stored from (5, 0) to (0, 0), it would be -5,
    // hence 4. The beam's stored direction decides, not the order of the clicks that drew it.
    const int32_t side = cross > 0 ? 3 : 4;
    EXPECT_EQ(inHand->m_referenceSide, side);
    ClickAt(2, 2);
    EXPECT_EQ(Prompt(), "OBJENİN ADI:D" + std::to_string(counter));
    // With the name on offer, a click anywhere accepts it and adds the slab.
    ClickAt(2, 2);
    EXPECT_EQ(Command(), nullptr);
    const std::vector<CSlab*> slabs = Slabs();
    ASSERT_EQ(slabs.size(), 1u);
    CSlab* slab = slabs[0];
    EXPECT_EQ(std::string(slab->m_entityId), "D" + std::to_string(counter));
    EXPECT_EQ(Counter(COUNTER_SLAB), counter + 1);
    EXPECT_EQ(Parents(slab), std::set<CDrawObject*>(beams.begin(), beams.end()));
    EXPECT_EQ(slab->m_referenceSide, side);
    for (CDrawObject* beam : beams) {
      ASSERT_EQ(beam->GetChildCount(), 1);
      EXPECT_EQ(beam->GetChild(0), slab);
    }
    // Inside the beams' inner faces.
    ExpectBox({0.125, 0.125, 4.875, 3.875}, OutlineBox(slab), "outline");
    EXPECT_NEAR(slab->m_area, 4.75 * 3.75, 1e-9);
    // The label stands where it was clicked.
    Point2D label{};
    ASSERT_TRUE(slab->GetLabelPoint(label));
    EXPECT_NEAR(label.x, 2, 1e-9);
    EXPECT_NEAR(label.y, 2, 1e-9);
    // One step takes it back and brings it again.
    ASSERT_EQ(plan_->GetUndoSize(), 5);
    plan_->Undo();
    EXPECT_TRUE(Slabs().empty());
    for (CDrawObject* beam : beams) EXPECT_EQ(beam->GetChildCount(), 0);
    plan_->Redo();
    ASSERT_EQ(Slabs().size(), 1u);
    for (CDrawObject* beam : beams) EXPECT_EQ(beam->GetChildCount(), 1);
    plan_->Undo();
    // Drops the undone slab from the redo side, so the next round starts from the four beams
    // alone.
    plan_->TruncateRedo();
  }
}

TEST_F(SlabCommandTest, ATypedNameTakesTheCounterOnAllTheSameAndHoldsAtMostThirtyEightCharacters) {
  DrawBay();
  SetFastDrawing(false);
  plan_->m_nameCounters[COUNTER_SLAB] = 7;
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  ClickAt(2, 2);
  // Backspace empties the name.
  for (int i = 0; i < 3; ++i) Char(8);
  EXPECT_STREQ(Command()->Slab()->m_entityId, "");
  EXPECT_EQ(Prompt(), "OBJENİN ADI:");
  Type("SALON");
  EXPECT_STREQ(Command()->Slab()->m_entityId, "SALON");
  for (int i = 0; i < 40; ++i) Char('X');
  // SALON has 5 characters, so 33 of the 40 typed fit within the limit of 38 and the last seven
  // are ignored.
  EXPECT_EQ(std::string(Command()->Slab()->m_entityId), "SALON" + std::string(33, 'X'));
  Char(13);
  ASSERT_EQ(Slabs().size(), 1u);
  EXPECT_EQ(std::string(Slabs()[0]->m_entityId).size(), 38u);
  // The counter goes from 7 to 8 although the typed name does not use its number.
  EXPECT_EQ(Counter(COUNTER_SLAB), 8);
}

TEST_F(SlabCommandTest, InTheFastDrawingModeTheLabelClickAddsTheSlab) {
  DrawBay();
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  MoveTo(1, 1.5);
  ClickAt(1, 1.5);
  // No name is asked for: the second click both places the label and adds the slab, as a single
  // undo step after the four of the beams.
  EXPECT_EQ(Command(), nullptr);
  ASSERT_EQ(Slabs().size(), 1u);
  EXPECT_EQ(plan_->GetUndoSize(), 5);
}

TEST_F(SlabCommandTest, ABeamAtAnotherLevelLeavesTheRegionOpenAndTheAddingClickMakesNoSlab) {
  DrawBay();
  auto* north = static_cast<CBeam*>(MemberBetween(KIND_BEAM, {0, 4}, {5, 4}));
  ASSERT_NE(north, nullptr);
  // Moved on the finished member, so the bay still looks closed in plan while its north side is 1
  // m below the other three.
  north->m_elevation = -1;
  const int32_t counter = Counter(COUNTER_SLAB);
  SetFastDrawing(false);
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  ASSERT_NE(Command(), nullptr);
  // The walk turns back at the ends of the gap.
  for (int32_t handle : Command()->GetBoundary()) EXPECT_NE(handle, north->GetHandle());
  ClickAt(2, 2);
  // The members give no outline round the label either.
  ExpectMessageBox(IDOK, "Döşeme yazısı döşeme poligonu dışında kaldı !");
  // Both boxes come from the one click that follows: first the label's warning, then the refusal
  // that ends the command.
  ExpectMessageBox(IDOK, "Döşeme oluşturulamadı.\nÇiziminizin doğruluğunu (kapalı poligon) kontrol edin.");
  ClickAt(2, 2);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_TRUE(Slabs().empty());
  // A slab that could not be made must not use up a number.
  EXPECT_EQ(Counter(COUNTER_SLAB), counter);
  for (CDrawObject* beam : ObjectsOfKind(KIND_BEAM)) EXPECT_EQ(beam->GetChildCount(), 0);
  // Clicked where no member is near, the command says so at once.
  ExpectMessageBox(IDOK, "Döşeme oluşturulamadı.");
  plan_->m_nameCounters[COUNTER_SLAB] = counter;
  // Now all the beams are at 3 while the slab's default elevation is still 0, so the first click
  // finds nothing to start from and the command ends there.
  for (CDrawObject* beam : ObjectsOfKind(KIND_BEAM)) beam->m_elevation = 3;
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(Command(), nullptr);
}

TEST_F(SlabCommandTest, InASubdividedBayAClickGivesTheSlabOfItsHalfOnly) {
  // The long sides have nodes at x = 4, so the middle beam drawn next meets beam ends there and
  // the walk can turn into it.
  DrawChain(kBeamMulti, {{0, 0}, {4, 0}, {8, 0}, {8, 4}, {4, 4}, {0, 4}, {0, 0}});
  DrawChain(kBeamMulti, {{4, 0}, {4, 4}});
  ASSERT_EQ(ObjectsOfKind(KIND_BEAM).size(), 7u);
  CDrawObject* middle = MemberBetween(KIND_BEAM, {4, 0}, {4, 4});
  // Each case lists the three outer beams of the half; the middle beam is common to both halves
  // and is added in the loop. Its faces at 3.875 and 4.125 give the inner edges. For the clicks at
  // x = 3.7 and 4.3 the middle beam is the nearest, 0.3 from its axis, so only the side of the
  // click tells the halves apart.
  const struct {
    Point2D click;
    std::vector<std::pair<Point2D, Point2D>> parents;
    Box2D box;
  } cases[] = {
      {{1, 2}, {{{0, 0}, {4, 0}}, {{0, 4}, {4, 4}}, {{0, 0}, {0, 4}}}, {0.125, 0.125, 3.875, 3.875}},
      {{6, 2}, {{{4, 0}, {8, 0}}, {{4, 4}, {8, 4}}, {{8, 0}, {8, 4}}}, {4.125, 0.125, 7.875, 3.875}},
      // Near the middle beam, on either side of it.
      {{3.7, 2}, {{{0, 0}, {4, 0}}, {{0, 4}, {4, 4}}, {{0, 0}, {0, 4}}}, {0.125, 0.125, 3.875, 3.875}},
      {{4.3, 2}, {{{4, 0}, {8, 0}}, {{4, 4}, {8, 4}}, {{8, 0}, {8, 4}}}, {4.125, 0.125, 7.875, 3.875}},
  };
  for (const auto& c : cases) {
    PlaceSlab(c.click, c.click);
    const std::vector<CSlab*> slabs = Slabs();
    ASSERT_EQ(slabs.size(), 1u) << c.click.x;
    std::set<CDrawObject*> expected{middle};
    for (const auto& [a, b] : c.parents) expected.insert(MemberBetween(KIND_BEAM, a, b));
    EXPECT_EQ(Parents(slabs[0]), expected) << c.click.x;
    ExpectBox(c.box, OutlineBox(slabs[0]), "half");
    // Takes the slab away again, so that each case sees exactly one slab and starts from the same
    // seven beams.
    plan_->Undo();
  }
}

TEST_F(SlabCommandTest, InTheFoundationPlanStripFoundationsRoundTheClickGiveARaft) {
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  DrawChain(kSlabTestFoundationCommand, {{0, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0}});
  const std::vector<CDrawObject*> strips = ObjectsOfKind(KIND_STRIP_FOUNDATION);
  ASSERT_EQ(strips.size(), 4u);
  // A beam ring in the same place counts for nothing here.
  DrawBay();
  // Rafts are numbered apart from floor slabs. A value of 3 shows up as RD3, and the floor slab
  // counter has to stay where it was.
  plan_->m_nameCounters[COUNTER_FOUNDATION_SLAB] = 3;
  const int32_t slabCounter = Counter(COUNTER_SLAB);
  SetFastDrawing(false);
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->Slab()->m_type, SLAB_TYPE_RAFT);
  ClickAt(2, 2);
  EXPECT_EQ(Prompt(), "OBJENİN ADI:RD3");
  // Enter accepts the offered name, just as the third click does elsewhere.
  Char(13);
  const std::vector<CSlab*> slabs = Slabs();
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_EQ(slabs[0]->m_type, SLAB_TYPE_RAFT);
  EXPECT_STREQ(slabs[0]->m_entityId, "RD3");
  EXPECT_EQ(Parents(slabs[0]), std::set<CDrawObject*>(strips.begin(), strips.end()));
  // The edges lie 0.25 inside the axes, at the faces of the strips. Bounded by the beams on the
  // same axes, the raft would start at 0.125.
  ExpectBox({0.25, 0.25, 4.75, 3.75}, OutlineBox(slabs[0]), "raft");
  EXPECT_EQ(Counter(COUNTER_FOUNDATION_SLAB), 4);
  EXPECT_EQ(Counter(COUNTER_SLAB), slabCounter);
  plan_->Undo();
  EXPECT_TRUE(Slabs().empty());
  plan_->Redo();
  EXPECT_EQ(Slabs().size(), 1u);
}

TEST_F(SlabCommandTest, ARaftAlreadyThereAsksAndASlabAtTheSameLevelRefusesTheClick) {
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  DrawChain(kSlabTestFoundationCommand, {{0, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0}});
  PlaceSlab({2.5, 1}, {2, 2});
  ASSERT_EQ(Slabs().size(), 1u);
  // No keeps the command waiting for a click.
  ExpectMessageBox(IDNO, "Burada zaten bir döşeme var.\n Devam etmek istiyor musumuz?");
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  ASSERT_NE(Command(), nullptr);
  // Back at the first step with nothing in hand, so the next click can try again without sending
  // the command anew.
  EXPECT_EQ(Command()->m_pointCount, 0);
  EXPECT_EQ(Command()->Slab(), nullptr);
  // Yes goes on: a second raft over the first.
  ExpectMessageBox(IDYES, "Burada zaten bir döşeme var.");
  ClickAt(2.5, 1);
  ClickAt(2, 2);
  EXPECT_EQ(Slabs().size(), 2u);

  // The two rafts do not stand in the way of a floor slab: this one goes in without a question.
  // Slabs() counts both types, hence three.
  project_->m_workingMode = WORKING_MODE_CEILING;
  DrawBay();
  PlaceSlab({2.5, 1}, {2, 2});
  ASSERT_EQ(Slabs().size(), 3u);
  ExpectMessageBox(IDOK, "Burada zaten bir döşeme var !");
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->m_pointCount, 0);
  // The refusal leaves the command waiting for a click, so it has to be ended before the next one
  // is sent.
  Char(27);
  // A slab at another level may lie under the new one.
  g_objectSettings->m_slab.m_elevation = -0.5;
  g_objectSettings->m_beam.m_elevation = -0.5;
  // The beams move along with the slab's default elevation, because members at another level would
  // leave the new region open.
  for (CDrawObject* beam : ObjectsOfKind(KIND_BEAM)) beam->m_elevation = -0.5;
  PlaceSlab({2.5, 1}, {2, 2});
  EXPECT_EQ(Slabs().size(), 4u);
}

TEST_F(SlabCommandTest, ALabelOutsideTheSlabIsReportedAndTheSlabPlacedAllTheSame) {
  DrawBay();
  ExpectMessageBox(IDOK, "UYARI:\nDöşeme yazısı döşeme poligonu dışında kaldı !");
  // The label at x = 7 lies well beyond the slab's edge at 4.875. The warning does not stop the
  // adding, and the label stays where it was clicked.
  PlaceSlab({2.5, 1}, {7, 2});
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  const std::vector<CSlab*> slabs = Slabs();
  ASSERT_EQ(slabs.size(), 1u);
  Point2D label{};
  ASSERT_TRUE(slabs[0]->GetLabelPoint(label));
  EXPECT_NEAR(label.x, 7, 1e-9);
  EXPECT_NEAR(label.y, 2, 1e-9);
}

TEST_F(SlabCommandTest, EscapeAndTheRightButtonLeaveNoSlab) {
  DrawBay();
  SetFastDrawing(false);
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  // Escape comes while the label is being placed; the right button below comes one step later, at
  // the name.
  Char(27);
  EXPECT_EQ(Command(), nullptr);
  SendCommand(kSlab);
  ClickAt(2.5, 1);
  ClickAt(2, 2);
  // The right button, when it is not the menu button.
  g_generalOptions->m_rightButtonMenu = 0;
  ClickAt(2, 2, MouseButton::Right);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_TRUE(Slabs().empty());
  for (CDrawObject* beam : ObjectsOfKind(KIND_BEAM)) EXPECT_EQ(beam->GetChildCount(), 0);
}

// The right button cancels whenever it is the command's button: plain with the menu option off, with Ctrl with the
// option on. As the menu button it leaves the slab in hand.
TEST_F(SlabCommandTest, TheRightButtonCancelsWhenItIsNotTheMenuButton) {
  DrawBay();
  SetFastDrawing(false);
  // The button cancels exactly when the option and Ctrl agree: both off or both on. In the other
  // two cases the slab must stay in hand.
  const struct {
    BYTE option;
    bool ctrl;
    bool cancels;
  } cases[] = {{0, false, true}, {0, true, false}, {1, false, false}, {1, true, true}};
  for (const auto& c : cases) {
    g_generalOptions->m_rightButtonMenu = c.option;
    SendCommand(kSlab);
    ClickAt(2.5, 1);
    ClickAt(2, 2);
    ASSERT_NE(Command(), nullptr);
    if (c.ctrl) KeyDown(VK_CONTROL);
    ClickAt(2, 2, MouseButton::Right);
    if (c.ctrl) KeyUp(VK_CONTROL);
    PumpUntilIdle();
    EXPECT_EQ(Command() == nullptr, c.cancels) << int(c.option) << " " << c.ctrl;
    // Where the button opened the menu, its window is closed first, so that the Escape below goes
    // to the command and the next case starts without a menu.
    if (CFramePopupMenu* popup = frame_->m_barManager.GetActivePopup()) ::DestroyWindow(popup->GetPopupWindow());
    PumpUntilIdle();
    // Ends the command in the two cases where the button left it running.
    Char(27);
    EXPECT_EQ(Command(), nullptr);
    EXPECT_TRUE(Slabs().empty());
  }
}

TEST_F(SlabCommandTest, TheSettingsSheetComesFirstAndTheCommandKeepsItsIdentifier) {
  DrawBay();
  // The sheet is modal and runs inside SendCommand, so the script that checks its caption and
  // presses OK has to be in place beforehand.
  ScriptModalDialog([](HWND sheet) {
    char caption[64] = "";
    GetWindowTextA(sheet, caption, sizeof caption);
    EXPECT_STREQ(caption, "Döşeme Ayarları");
    Click(GetDlgItem(sheet, IDOK), POINT{4, 4});
  });
  SendCommand(kSlabSettings);
  ASSERT_NE(Command(), nullptr);
  EXPECT_STREQ(Command()->GetName(), "SLAB SETTINGS");
  // After OK the ordinary slab command goes on, but it is remembered under the settings item and
  // not under kSlab.
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kSlabSettings));
  EXPECT_EQ(Prompt(), "Döşemenin yerleştirileceği noktaya tıklayın.");
  ClickAt(2.5, 1);
  ClickAt(2, 2);
  EXPECT_EQ(Slabs().size(), 1u);
}

TEST_F(SlabCommandTest, ARegionOfSixHundredShortBeamsIsWalkedWhole) {
  // 150 beams a side round a 15 m square, each 0.1 m long and 0.04 wide, joined at their nodes.
  CBeamSettings& d = g_objectSettings->m_beam;
  d.m_thickness = 0.04;
  // Half the thickness, so the beams stay centred and the outline lies 0.02 inside the ring.
  d.m_delta = 0.02;
  const double x0 = -9, y0 = -9;
  std::vector<Point2D> ring;
  // Each side begins at its corner and stops one step before the next. Here the last point is at x
  // = 5.9 and the next loop starts at 6, so no corner is doubled and the ring has 600 points.
  for (int i = 0; i < 150; ++i) ring.push_back({x0 + 0.1 * i, y0});
  for (int i = 0; i < 150; ++i) ring.push_back({x0 + 15, y0 + 0.1 * i});
  for (int i = 0; i < 150; ++i) ring.push_back({x0 + 15 - 0.1 * i, y0 + 15});
  for (int i = 0; i < 150; ++i) ring.push_back({x0, y0 + 15 - 0.1 * i});
  for (size_t i = 0; i < ring.size(); ++i) {
    const Point2D& a = ring[i];
    // The remainder joins point 599 back to point 0, which closes the ring.
    const Point2D& b = ring[(i + 1) % ring.size()];
    auto* beam = new CBeam(plan_, KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
  }
  plan_->RegenerateAll();
  ASSERT_EQ(ObjectsOfKind(KIND_BEAM).size(), 600u);
  // The click is 0.5 m above the middle of the lower side, and the label goes to the centre of the
  // square.
  PlaceSlab({-1.5, -8.5}, {-1.5, -1.5});
  const std::vector<CSlab*> slabs = Slabs();
  ASSERT_EQ(slabs.size(), 1u);
  // Every beam must become a parent: a walk cut short at some fixed length would fail here.
  EXPECT_EQ(slabs[0]->GetParentCount(), 600);
  ExpectBox({x0 + 0.02, y0 + 0.02, x0 + 15 - 0.02, y0 + 15 - 0.02}, OutlineBox(slabs[0]), "ring");
  // The clear side is 15 - 2 * 0.02 = 14.96. The tolerance is wider than elsewhere because
  // rounding adds up over 600 edges.
  EXPECT_NEAR(slabs[0]->m_area, 14.96 * 14.96, 1e-6);
}

}  // namespace
}  // namespace orv::testing
