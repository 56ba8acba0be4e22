// Scenarios of the column command driven through the plan window's input: insertion points and growth faces, the
// combo sizes, the flip, the alignment to the node's axes, rotation snapping, naming, cancelling, the settings
// road, circles, a missing section file, undo and redo, the project file, and the inverted preview.
#include "placement/ColumnCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands/CommandFactory.h"
#include "foundation/Angles.h"
#include "model/GeneralOptions.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "shell/MainStatusBar.h"
#include "structure/Column.h"
#include "structure/PolygonColumnFile.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

// Runs the column command through clicks, keys, combo text and command ids, and checks the columns
// placed as well as the nodes, names and counters around them. The first click sets the reference
// point and takes the node there or makes one, and the second fixes the column. With fast drawing
// on that adds it, and with it off a naming stage follows, ended by Enter or a third click. While
// a column is in hand, Space flips it, Enter turns rotation on and off, and Escape gives it up
// together with a node made for it.
constexpr UINT kRect = 12820;
constexpr UINT kPoly = 12830;
constexpr UINT kColumnCircle = 12840;
constexpr UINT kLeftMid = 12850;
constexpr UINT kLeftTop = 12860;
constexpr UINT kCentre = 12870;
constexpr UINT kSettings = 12890;

class ColumnCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    CColumnSettings& d = g_objectSettings->m_column;
    // The expected offsets come from these sizes: a reference point at mid height gives 0.5 / 2 =
    // 0.25 for DELTAY, and a width of 0.4 gives 0.2 for DELTAX at the centre.
    d.m_xLength = 0.3;
    d.m_yLength = 0.5;
    d.m_deltaX = 0;
    d.m_deltaY = 0;
  }
  CColumnCommand* Command() const { return dynamic_cast<CColumnCommand*>(Running()); }
  CColumn* InHand() const { return Command() ? Command()->Column() : nullptr; }
  std::vector<CColumn*> Columns() const {
    std::vector<CColumn*> columns;
    for (CDrawObject* object : ObjectsOfKind(KIND_COLUMN)) columns.push_back(static_cast<CColumn*>(object));
    return columns;
  }
  // Writes the four growth options in the order +x, -x, +y, -y, with 1 for one that is set. A
  // column held by its top left corner grows to the right and down, which reads "1001".
  static std::string Flags(const CDrawObject* column) {
    std::string flags;
    for (uint32_t bit : {OPTION_COL_PX_ENABLED, OPTION_COL_NX_ENABLED, OPTION_COL_PY_ENABLED, OPTION_COL_NY_ENABLED})
      flags += column->HasOption(bit) ? '1' : '0';
    return flags;
  }
};

TEST_F(ColumnCommandTest, TheInsertionPointAndTheComboSizesGiveTheReferencePointAndTheGrowthFaces) {
  // A width of 40 typed in the combo becomes 0.4, and "abc" is ignored and leaves 0.3. Space moves
  // the reference point from the top to the bottom corner, so DELTAY goes from 0 to 0.5 and growth
  // turns from -y to +y, "1001" to "1010".
  const struct {
    UINT command;
    const char* width;  // typed into combo 17000 while the column is in hand, or none
    bool flip;          // Space before the confirming click
    double dx, dy, x, y;
    const char* flags;  // +x, -x, +y, -y after placing
  } cases[] = {
      {kLeftTop, nullptr, false, 0, 0, 0.3, 0.5, "1001"},  {kCentre, "40", false, 0.2, 0.25, 0.4, 0.5, "1111"},
      {kLeftMid, "40", false, 0, 0.25, 0.4, 0.5, "1011"},  {kRect, nullptr, false, 0, 0, 0.3, 0.5, "1001"},
      {kLeftTop, nullptr, true, 0, 0.5, 0.3, 0.5, "1010"}, {kLeftTop, "abc", false, 0, 0, 0.3, 0.5, "1001"},
  };
  double x = 0;
  for (const auto& c : cases) {
    // Set again in each round, so that a 40 typed in the round before cannot reach a case that
    // expects 0.3.
    g_objectSettings->m_column.m_xLength = 0.3;
    SendCommand(c.command);
    ClickAt(x, 0);
    ASSERT_NE(InHand(), nullptr) << c.command;
    if (c.width) ComboText(ID_COLUMN_WIDTH_COMBO, c.width);
    if (c.flip) Char(' ');
    ClickAt(x + 3, 0);
    const std::vector<CColumn*> columns = Columns();
    ASSERT_FALSE(columns.empty());
    // The plan is not cleared between the cases, so this relies on the newest column coming last
    // in the table.
    const CColumn* column = columns.back();
    EXPECT_EQ(column->m_origin.x, x) << c.command;
    EXPECT_NEAR(column->m_deltaX, c.dx, 1e-12) << c.command;
    EXPECT_NEAR(column->m_deltaY, c.dy, 1e-12) << c.command;
    EXPECT_NEAR(column->m_xLength, c.x, 1e-12) << c.command;
    EXPECT_NEAR(column->m_yLength, c.y, 1e-12) << c.command;
    EXPECT_EQ(Flags(column), c.flags) << c.command;
    // The top-left corner lies at the reference point less DELTAX along x, plus DELTAY along y.
    double cx = 0, cy = 0;
    column->GetNodeXY(0, &cx, &cy);
    EXPECT_NEAR(cx, x - c.dx, 1e-9) << c.command;
    EXPECT_NEAR(cy, c.dy, 1e-9) << c.command;
    x += 2;
  }
  EXPECT_EQ(Columns().size(), std::size(cases));
}

TEST_F(ColumnCommandTest, TheColumnTakesTheDirectionOfTheAxesMeetingAtItsNode) {
  // The choice is neither simply the first object nor the smaller angle: 90 and 0 give 0, but 90
  // and 180 give 180, and 330 and 240 give 330. With one object missing the other decides, and
  // with none the angle is 0.
  const struct {
    double a, b;  // plan angles of the defining objects; -1 for a missing one
    double angle;
  } cases[] = {{0, 90, 0},      {30, 120, 30}, {120, 210, 120}, {90, 0, 0},  {300, 30, 30},
               {330, 240, 330}, {75, -1, 75},  {-1, 200, 200},  {-1, -1, 0}, {90, 180, 180}};
  double x = -8;
  for (const auto& c : cases) {
    CDrawObject* a = c.a >= 0 ? AxisObject(c.a) : nullptr;
    CDrawObject* b = c.b >= 0 ? AxisObject(c.b) : nullptr;
    // Null comes back when both objects are missing, so the angle is read only from a real result.
    EXPECT_EQ(
        CColumnCommand::ChooseAlignmentObject(a, b) ? CColumnCommand::ChooseAlignmentObject(a, b)->m_planAngle : 0,
        c.angle);
    // The node must exist before the click, which then finds it with its two objects. The column
    // takes its angle on that first click.
    NodeOf(x, 4, a, b);
    SendCommand(kRect);
    ClickAt(x, 4);
    ASSERT_NE(InHand(), nullptr);
    EXPECT_EQ(InHand()->m_planAngle, c.angle) << c.a << " " << c.b;
    // The column is given up once its angle has been read, so none is placed, and the next case
    // uses a new node 2 further along.
    Char(27);
    x += 2;
  }
}

TEST_F(ColumnCommandTest, InRotationModeTheMouseDirectionSnapsToTheNodesAxesWithinFifteenDegrees) {
  const struct {
    double direction;
    double snapped;
  } cases[] = {{10, 0}, {80, 90}, {185, 180}, {355, 0}, {45, 45}, {100, 90}, {260, 270}, {200, 200}};
  // The opposite directions of the axes count too, and the distance wraps at 360: 355 is 5 away
  // from 0 and snaps to it, and 185 goes to 180. 200 is 20 away from 180 and 45 is far from both
  // axes, so they stay as they are.
  for (const auto& c : cases) EXPECT_EQ(CColumnCommand::SnapRotation(c.direction, 0, 90), c.snapped) << c.direction;

  NodeOf(0, 0, AxisObject(0), AxisObject(90));
  SendCommand(kRect);
  ClickAt(0, 0);
  ASSERT_NE(InHand(), nullptr);
  MoveTo(3, 3);
  EXPECT_EQ(InHand()->m_planAngle, 0);  // not turning until Enter
  Char(13);
  ASSERT_EQ(Command()->m_rotation, 1);
  const struct {
    double x, y;
    double angle;
  } moves[] = {{3, 0.5, 0}, {0.5, 3, 90}, {-3, -0.25, 180}, {3, -0.5, 0}, {3, 3, 45}};
  // The direction runs from the reference point (0, 0) to the mouse. (3, 0.5) is about 9.5 degrees
  // and snaps to 0, (-3, -0.25) about 184.8 and snaps to 180, while (3, 3) is 45 and stays.
  for (const auto& m : moves) {
    MoveTo(m.x, m.y);
    EXPECT_NEAR(InHand()->m_planAngle, m.angle, 1e-9) << m.x << " " << m.y;
  }
  // The second Enter fixes the angle at 45. The move after it would have snapped to 0 if the
  // column were still turning.
  Char(13);
  MoveTo(3, 0.5);
  EXPECT_NEAR(InHand()->m_planAngle, 45, 1e-9);
}

TEST_F(ColumnCommandTest, TheNamingStageKeepsOneToFourCharactersAndATypedNameKeepsTheCounter) {
  SetFastDrawing(false);
  plan_->m_nameCounters[COUNTER_COLUMN] = 7;
  SendCommand(kRect);
  ClickAt(1, 1);
  ClickAt(2, 2);
  // Two points taken and still in hand: with fast drawing off, the second click opens the naming
  // stage instead of adding.
  ASSERT_EQ(Running()->m_pointCount, 2);
  EXPECT_EQ(Prompt(), "OBJENİN ADI:S7");
  Type("ABC");
  // The name holds four characters at most, so S7 takes A and B and the C is dropped.
  EXPECT_STREQ(InHand()->m_entityId, "S7AB");
  EXPECT_EQ(Prompt(), "OBJENİN ADI:S7AB");
  // Six backspaces on four characters: deleting stops at the first one, so the name cannot become
  // empty.
  for (int i = 0; i < 6; ++i) Char(8);
  EXPECT_STREQ(InHand()->m_entityId, "S");
  Type("K");
  Char(13);
  ASSERT_EQ(Columns().size(), 1u);
  EXPECT_STREQ(Columns()[0]->m_entityId, "SK");
  // SK was typed, so the number 7 is not used up and the next column gets S7.
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], 7);

  // Untouched, the name is the counter's, which then advances; the third click adds.
  SendCommand(kRect);
  ClickAt(4, 1);
  ClickAt(5, 2);
  ClickAt(6, 2);
  ASSERT_EQ(Columns().size(), 2u);
  EXPECT_STREQ(Columns()[1]->m_entityId, "S7");
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], 8);

  // In the fast drawing mode the second click adds, with no name asked.
  SetFastDrawing(true);
  SendCommand(kRect);
  ClickAt(8, 1);
  ClickAt(9, 2);
  ASSERT_EQ(Columns().size(), 3u);
  EXPECT_EQ(Prompt().find("OBJENİN ADI:"), std::string::npos);
  // Skipping the naming stage still uses the counter's name, so the counter moves on from 8 to 9.
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], 9);
}

// A command sent to the plan window itself, as a menu of its own sends it, starts as the main frame's item does.
TEST_F(ColumnCommandTest, TheRectangleCommandSentToThePlanWindowPlacesAColumnAsTheMenuItemDoes) {
  SetFastDrawing(true);
  // Sent straight to the plan window instead of through SendCommand, so messages have to be pumped
  // here before the state is checked.
  plan_->SendMessage(WM_COMMAND, kRect, 0);
  PumpUntilIdle();
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Running()->m_commandId, static_cast<int32_t>(kRect));
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kRect));
  // The command may have no toolbar, or one without a window yet, so both are tested. Once hidden,
  // the bar cannot lie over the points clicked next.
  if (COrvToolBar* bar = frame_->GetToolbar(static_cast<UINT>(Running()->m_ownToolbarId)); bar && bar->m_hWnd) {
    frame_->ShowControlBar(bar, FALSE, FALSE);
    PumpUntilIdle();
  }
  ClickAt(1, 1);
  ClickAt(2, 1);
  ASSERT_EQ(Columns().size(), 1u);
  EXPECT_NEAR(Columns()[0]->m_xLength, 0.3, 1e-12);
}

TEST_F(ColumnCommandTest, AColumnAtTheReferencePointOfAnotherIsRefusedAndANodeWithAColumnEndsTheCommand) {
  SendCommand(kRect);
  ClickAt(1, 1);
  ClickAt(2, 1);
  ASSERT_EQ(Columns().size(), 1u);
  // The first click on the node that holds a column: the command ends with nothing in hand.
  SendCommand(kRect);
  ClickAt(1, 1);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(Columns().size(), 1u);
}

TEST_F(ColumnCommandTest, CancellingTakesBackTheNodeTheFirstClickMade) {
  // Character 27 is Escape and 3 is Ctrl+C. Both end the command and take back the node made by
  // the first click, so the second round starts from the same count.
  for (UINT key : {27u, 3u}) {
    const int32_t nodes = NodeCount();
    SendCommand(kRect);
    ClickAt(3, 3);
    EXPECT_EQ(NodeCount(), nodes + 1);
    Char(key);
    EXPECT_EQ(NodeCount(), nodes);
    EXPECT_TRUE(Columns().empty());
    EXPECT_EQ(Command(), nullptr);
  }
  // In the naming stage too, and with the right button (when it is not the menu button).
  SetFastDrawing(false);
  g_generalOptions->m_rightButtonMenu = 0;
  // The right click comes when two points are taken and the name is being asked, yet the node from
  // the first click must still go.
  const int32_t nodes = NodeCount();
  SendCommand(kRect);
  ClickAt(3, 3);
  ClickAt(4, 4);
  ClickAt(4, 4, MouseButton::Right);
  EXPECT_EQ(NodeCount(), nodes);
  EXPECT_TRUE(Columns().empty());
}

TEST_F(ColumnCommandTest, TheSettingsClosedWithCancelStillPlaceRectanglesAndEnterRepeatsTheRectangle) {
  // Queued before the command, because the sheet is modal and opens while the command is being
  // sent.
  ScriptModalDialog([](HWND sheet) {
    char caption[64] = "";
    GetWindowTextA(sheet, caption, sizeof caption);
    EXPECT_STREQ(caption, "Kolon Ayarları");
    Click(GetDlgItem(sheet, IDCANCEL), POINT{4, 4});
  });
  SendCommand(kSettings);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->m_sectionType, COLUMN_TYPE_RECTANGLE);
  // The rectangle is recorded as the last command in place of the settings, so Enter at the end
  // starts another rectangle without the sheet.
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kRect));
  ClickAt(1, 1);
  ClickAt(2, 1);
  ASSERT_EQ(Columns().size(), 1u);
  EXPECT_EQ(Columns()[0]->m_columnType, COLUMN_TYPE_RECTANGLE);
  Char(13);
  ASSERT_NE(Command(), nullptr);
  EXPECT_STREQ(Command()->GetName(), "COLUMN RECT");
}

TEST_F(ColumnCommandTest, ACircularColumnGetsItsPointsOnTheRadius) {
  g_objectSettings->m_column.m_circleVertexCount = 16;
  SendCommand(kColumnCircle);
  EXPECT_EQ(Prompt(), "Daire kolonun ana noktasını seçin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Daire kolonun yarıçapını belirleyin.");
  // A click on the centre is refused.
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Hatalı Kolon");
  EXPECT_TRUE(Columns().empty());
  // The refused click keeps the centre, so this one completes the column. The radius is the
  // distance from (1, 1) to (1, 1.5), that is 0.5.
  ClickAt(1, 1.5);
  ASSERT_EQ(Columns().size(), 1u);
  const CColumn* column = Columns()[0];
  EXPECT_EQ(column->m_columnType, COLUMN_TYPE_POLYGON);
  EXPECT_TRUE(column->HasOption(OPTION_CIRCLECOLUMN));
  ASSERT_EQ(column->GetPointCount(), 16);
  ASSERT_EQ(column->m_polygon.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    // Sixteen points lie 360 / 16 = 22.5 degrees apart, measured from the centre and starting on
    // the +x side. Point 4, at 90 degrees, is therefore (0, 0.5).
    const double a = i * 22.5 * M_PI / 180;
    EXPECT_NEAR(column->m_polygon[i].x, 0.5 * std::cos(a), 1e-9) << i;
    EXPECT_NEAR(column->m_polygon[i].y, 0.5 * std::sin(a), 1e-9) << i;
  }
  // The first point is at angle 0, so its y has to be exactly 0, with no rounding left over.
  EXPECT_EQ(column->m_polygon[0].y, 0);
}

TEST_F(ColumnCommandTest, APolygonColumnReadsTheChosenSectionOrReportsABadColumn) {
  std::filesystem::create_directories(ProgramPath("KOLON"));
  PolygonSection section;
  section.vertices = {{0, 0}, {0, 0.6}, {0.4, 0.6}, {0.4, 0}};
  ASSERT_TRUE(WritePolygonFile(PolygonFilePath("UC").c_str(), section));

  // No section is written under this name, so reading it fails on the first click. The message
  // appears, the command ends, and the node count returns to its former value.
  std::snprintf(g_objectSettings->m_column.m_polygonFile, sizeof g_objectSettings->m_column.m_polygonFile, "YOK");
  const int32_t nodes = NodeCount();
  ExpectMessageBox(IDOK, "Hatalı Kolon");
  SendCommand(kPoly);
  ClickAt(2, 2);
  EXPECT_TRUE(Columns().empty());
  EXPECT_EQ(NodeCount(), nodes);
  EXPECT_EQ(Command(), nullptr);

  std::snprintf(g_objectSettings->m_column.m_polygonFile, sizeof g_objectSettings->m_column.m_polygonFile, "UC");
  SendCommand(kPoly);
  ClickAt(2, 2);
  Char(' ');
  ClickAt(3, 3);
  ASSERT_EQ(Columns().size(), 1u);
  const CColumn* column = Columns()[0];
  EXPECT_EQ(column->m_columnType, COLUMN_TYPE_POLYGON);
  // Mirrored by Space, then started at its lowest vertex and run clockwise.
  ASSERT_EQ(column->m_polygon.size(), 4u);
  // Space negates y, turning the section into (0, 0), (0, -0.6), (0.4, -0.6), (0.4, 0), which runs
  // counterclockwise. The order is therefore reversed and begins at (0, -0.6), the left one of the
  // two lowest vertices.
  const Point2D expected[] = {{0, -0.6}, {0, 0}, {0.4, 0}, {0.4, -0.6}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(column->m_polygon[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(column->m_polygon[i].y, expected[i].y, 1e-12) << i;
  }
}

TEST_F(ColumnCommandTest, UndoRemovesThePlacedColumnRedoRestoresItAndTheProjectFileKeepsIt) {
  SendCommand(kLeftTop);
  ClickAt(2, 3);
  ClickAt(4, 3);
  ASSERT_EQ(Columns().size(), 1u);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();
  EXPECT_TRUE(Columns().empty());
  plan_->Redo();
  ASSERT_EQ(Columns().size(), 1u);

  const std::string path = ProgramPath("kolon.prj");
  // Written after the redo, so the file shows that the restored column is complete enough to be
  // saved and read back with its reference point and growth faces.
  ASSERT_TRUE(project_->Write(path.c_str()));
  CProject reopened(true, path.c_str());
  ASSERT_EQ(reopened.GetStoryCount(), 1);
  CObjectSet* set = reopened.GetStory(0)->GetWindow()->GetObjectTable();
  int columns = 0;
  CObjectSetNode* node = set->GetFirstNode();
  for (int32_t n = set->GetCount(); n > 0 && node; --n, node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    // The table can hold objects of other kinds, so the kind is checked before the cast to
    // CColumn.
    if (object->GetKind() != KIND_COLUMN) continue;
    ++columns;
    auto* column = static_cast<CColumn*>(object);
    EXPECT_EQ(column->m_origin.x, 2);
    EXPECT_EQ(column->m_origin.y, 3);
    EXPECT_EQ(Flags(column), "1001");
  }
  EXPECT_EQ(columns, 1);
}

TEST_F(ColumnCommandTest, APreviewDrawnTwiceLeavesThePixelsAsTheyWere) {
  SendCommand(kRect);
  ClickAt(1, 1);
  // No mouse move is needed first: the size comes from the settings, so the column has an outline
  // to preview right after the first click.
  ASSERT_NE(Command(), nullptr);
  const auto before = CaptureWindow(plan_->m_hWnd);
  Command()->DrawFeedback();
  const auto shown = CaptureWindow(plan_->m_hWnd);
  // Shows that the first call really draws. Otherwise an empty preview would also leave the pixels
  // unchanged after the second call.
  EXPECT_GT(Difference(*before, *shown).pixels, 0);
  Command()->DrawFeedback();
  const auto after = CaptureWindow(plan_->m_hWnd);
  EXPECT_EQ(Difference(*before, *after).pixels, 0);
}

}  // namespace
}  // namespace orv::testing
