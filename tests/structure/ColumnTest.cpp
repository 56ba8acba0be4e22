// Columns: their corners and labels, drawing, the polygon-column files, their stored forms and the previous
// generation's import, duplicates and dependents, acting as a panel, and their faces.
#include "structure/Column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "commands/ObjectStatus.h"
#include "foundation/Angles.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "model/Orv6Import.h"
#include "model/TextItem.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "shell/ObjectDisplayFlags.h"
#include "structure/Axis.h"
#include "structure/EffectiveKind.h"
#include "structure/PolygonColumnFile.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/ColumnFixture.h"

namespace {

using orv::testing::ColumnTest;
using orv::testing::ExpectMessageBox;
using orv::testing::FileBytes;
using orv::testing::MessageBoxes;
using orv::testing::WriteFileBytes;

// Tests columns through their whole life: corners and labels from sizes and offsets, drawing,
// polygon files, binary and text records, import, selection of dependents and 3D faces. Geometry
// tests compare corners in order, and drawing tests swap in a device that records calls in place
// of painting. File tests write real files under the program path and read them back. Many tests
// share the global settings objects and the project, which have to be set before the column is
// built, because a new column copies its defaults then.
void ExpectCorners(const CDrawObject* column, const std::vector<Point2D>& corners) {
  ASSERT_EQ(column->GetPointCount(), static_cast<int32_t>(corners.size()));
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_NEAR(column->m_x[i], corners[i].x, 1e-9) << i;
    EXPECT_NEAR(column->m_y[i], corners[i].y, 1e-9) << i;
  }
}

// Records the lines with their pens, the texts, the region fills with the colours set for them and the hatches.
class CColumnDevice : public CGraphicsDevice {
 public:
  // One record serves both kinds: a line leaves the text empty, and a text leaves its second point
  // at zero.
  struct Shape {
    std::string kind;
    double x1, y1, x2, y2;
    int32_t pen;
    std::string text;
  };
  explicit CColumnDevice(CDeviceWindow* window, int32_t type = DEVICE_SCREEN) : CGraphicsDevice(window, type) {}
  // The pen colour is taken at the moment of the call, since a later line may be drawn with
  // another pen.
  void Line(double x1, double y1, double x2, double y2) override {
    shapes.push_back({"line", x1, y1, x2, y2, GetPenColor(), ""});
  }
  void Text(TextItem& item) override { shapes.push_back({"text", item.x, item.y, 0, 0, item.color, item.text}); }
  // The region and brush are dropped; the pair is back colour first, then text colour, and the
  // expectations use the same order.
  void FillRegion(HRGN, HBRUSH) override { fills.push_back({GetBackColor(), GetTextColor()}); }
  // The coordinates are dropped; the point count and the last three arguments are kept in the
  // order passed.
  void HatchArea(const double*, const double*, int32_t count, int32_t a, int32_t color, int32_t c) override {
    hatches.push_back({count, a, color, c});
  }
  // Keeps the drawing order, so tests can address a line by its index.
  std::vector<Shape> Of(const std::string& kind) const {
    std::vector<Shape> found;
    for (const Shape& shape : shapes)
      if (shape.kind == kind) found.push_back(shape);
    return found;
  }
  std::vector<Shape> shapes;
  std::vector<std::array<int32_t, 2>> fills;
  std::vector<std::array<int32_t, 4>> hatches;
};

class ColumnDrawing : public ColumnTest {
 protected:
  // The base set-up comes first because it provides the plan window the device is built on.
  void SetUp() override {
    ColumnTest::SetUp();
    device_ = std::make_unique<CColumnDevice>(plan_);
    plan_->SetDevice(device_.get());
  }
  // The window only borrows the device, so it is taken off the window before being freed, and both
  // happen while the plan still exists.
  void TearDown() override {
    plan_->SetDevice(nullptr);
    device_.reset();
    ColumnTest::TearDown();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& shape : device_->Of("text")) texts.push_back(shape.text);
    return texts;
  }
  std::unique_ptr<CColumnDevice> device_;
};

// Geometry

TEST_F(ColumnTest, ARectangleTakesItsCornersFromItsSizesAndOffsets) {
  CColumn* column = AddRectangle({10, 20}, 0.30, 0.50, 0.15, 0.25);
  // Upper left first, then clockwise. The left face is at 10 - 0.15 = 9.85 and the right one 0.30
  // further at 10.15; the top is at 20 + 0.25 = 20.25 and the bottom 0.50 lower at 19.75.
  ExpectCorners(column, {{9.85, 20.25}, {10.15, 20.25}, {10.15, 19.75}, {9.85, 19.75}});
  EXPECT_EQ(column->FormatSizeText(), "30/50");
  EXPECT_DOUBLE_EQ(column->GetOrigin().x, 10);
  EXPECT_DOUBLE_EQ(column->m_anchor.y, 20);
  // The name 0.4 m left of the upper left corner, the size 0.05 m right of the upper right one, both 0.05 m above.
  EXPECT_NEAR(column->m_namePosition.x, 9.45, 1e-9);
  EXPECT_NEAR(column->m_namePosition.y, 20.30, 1e-9);
  EXPECT_NEAR(column->m_sizePosition.x, 10.20, 1e-9);
  EXPECT_NEAR(column->m_sizePosition.y, 20.30, 1e-9);
}

TEST_F(ColumnTest, TurnedAQuarterItsCornersTurnAboutTheNode) {
  // The upper left corner (9.85, 20.25) goes to (10 - 0.25, 20 - 0.15) = (9.75, 19.85) and stays
  // first in the list.
  CColumn* column = AddRectangle({10, 20}, 0.30, 0.50, 0.15, 0.25, 90);
  // (x, y) about (10, 20) by 90°: (10 − (y − 20), 20 + (x − 10)).
  ExpectCorners(column, {{9.75, 19.85}, {9.75, 20.15}, {10.25, 20.15}, {10.25, 19.85}});
}

TEST_F(ColumnDrawing, TheArrowPointsAlongTheColumnsXAndEndsPastItsFace) {
  plan_->m_columnAxesShown = 1;
  plan_->m_columnAxisColor = 12;
  CColumn* column = AddRectangle({10, 20}, 0.30, 0.50, 0.15, 0.25, 90);
  // Only what the next Render draws is to be counted.
  device_->shapes.clear();
  column->Render(true);
  const auto lines = device_->Of("line");
  // Four sides of the outline come first, then the shaft and the two strokes of the head.
  ASSERT_EQ(lines.size(), 4u + 3u);
  const auto& shaft = lines[4];
  EXPECT_EQ(shaft.pen, 12);
  EXPECT_NEAR(shaft.x1, 10, 1e-9);
  EXPECT_NEAR(shaft.y1, 20, 1e-9);
  EXPECT_NEAR(shaft.x2, 10, 1e-9);
  // Turned by 90 degrees, the column's x points up the plan. Its face lies 0.30 - 0.15 = 0.15 from
  // the node and the arrow ends 0.20 beyond it, at 20 + 0.35.
  EXPECT_NEAR(shaft.y2, 20.35, 1e-9);
  // The head's strokes run back from the tip, 0.08 along the shaft and 0.06 to either side.
  EXPECT_NEAR(lines[5].x2, 10 - 0.06, 1e-9);
  EXPECT_NEAR(lines[5].y2, 20.35 - 0.08, 1e-9);
  EXPECT_NEAR(lines[6].x2, 10 + 0.06, 1e-9);
  // Without the window's setting there is no arrow.
  plan_->m_columnAxesShown = 0;
  device_->shapes.clear();
  column->Render(true);
  EXPECT_EQ(device_->Of("line").size(), 4u);
}

TEST_F(ColumnTest, OfTwoTopCornersAtOneHeightTheLeftOneTakesTheName) {
  // Corners listed right first: the scan still gives the name to the smaller x.
  CColumn* column = AddPolygon({0, 0}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}});
  EXPECT_NEAR(column->m_namePosition.x, 0 - 0.4, 1e-9);
  EXPECT_NEAR(column->m_sizePosition.x, 1 + 0.05, 1e-9);
  // Corners whose x differ by less than the tolerance: the second found is taken as left.
  column->m_polygon = {{0, 1}, {1e-9, 1}, {0, 0}, {1, 0}};
  // The polygon was written straight into the member, so the test itself has to bring the corners
  // up to date and then place the labels, in that order.
  column->FollowNodes();
  column->PlaceLabels();
  // The corner at x = 1e-9 gets the name although it is a hair to the right; the size then stands
  // by the corner at 0.
  EXPECT_NEAR(column->m_namePosition.x, 1e-9 - 0.4, 1e-12);
  EXPECT_NEAR(column->m_sizePosition.x, 0.05, 1e-12);
}

TEST_F(ColumnTest, AColumnFollowsItsNodeAndItsHeightIsTheStoreysPlusItsOffsets) {
  CColumn* column = AddRectangle({2, 3}, 0.4, 0.4, 0.2, 0.2);
  // Moving the node alone is not enough to read new corners; the plan is regenerated before the
  // check. The left face then lies at 5 - 0.2 = 4.8 and the top at 5 + 0.2 = 5.2.
  column->GetNode(0)->SetPosition(5, 5);
  plan_->RegenerateAll();
  EXPECT_NEAR(column->m_x[0], 4.8, 1e-9);
  EXPECT_NEAR(column->m_y[0], 5.2, 1e-9);
  project_->GetStory(0)->m_height = 3.0;
  column->m_upperElevation = 0.2;
  column->m_elevation = -0.5;
  // The upper offset adds and the lower elevation subtracts: 3.0 + 0.2 - (-0.5) = 3.7.
  EXPECT_DOUBLE_EQ(column->GetHeight(), 3.7);
}

TEST_F(ColumnTest, ThePlasterOutlineLiesOutsideByTheThicknessAndATenthOfAMillimetre) {
  // Set before the column is made, because the constructor takes plaster and thickness from the
  // settings.
  g_objectSettings->m_column.m_plaster = 1;
  g_objectSettings->m_column.m_plasterThickness = 0.02;
  CColumn* column = AddRectangle({0, 0}, 0.4, 0.6, 0.2, 0.3);
  const std::vector<Point2D> plaster = column->GetPlasterPolygon();
  ASSERT_EQ(plaster.size(), 4u);
  // Comparing extremes keeps the check free of the order in which the outline lists its corners.
  double minX = 1e9, maxY = -1e9;
  for (const Point2D& p : plaster) {
    minX = std::min(minX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // 0.02 + 0.0001 = 0.0201 beyond the face at -0.2.
  EXPECT_NEAR(minX, -0.2 - 0.0201, 1e-9);
  EXPECT_NEAR(maxY, 0.3 + 0.0201, 1e-9);
  EXPECT_EQ(column->GetSecondOutline()->GetCount(), 4);
  // The flag decides: without it there is no plaster outline, though the thickness is still set.
  column->SetOptionFlags(OPTION_PLASTER, false);
  EXPECT_TRUE(column->GetPlasterPolygon().empty());
}

// Drawing

TEST_F(ColumnDrawing, NameSizeAndHatchFollowTheWindowsDisplayBytes) {
  CColumn* column = AddRectangle({1, 1}, 0.3, 0.5, 0.15, 0.25);
  struct Case {
    // The display byte to switch off, or -1 to leave them all on.
    int32_t entry;
    bool hatched, named, sized;
  };
  const Case cases[] = {
      {-1, true, true, true},
      {DISPLAY_FLAG_COLUMN_HATCH, false, true, true},
      {DISPLAY_FLAG_COLUMN_NAME, true, false, true},
      {DISPLAY_FLAG_COLUMN_SIZE, true, true, false},
  };
  for (const Case& c : cases) {
    // All bytes go back to 1, so that what one case switched off does not reach the next.
    plan_->m_displayFlags.m_flags.fill(1);
    if (c.entry >= 0) plan_->m_displayFlags.m_flags[static_cast<size_t>(c.entry)] = 0;
    device_->shapes.clear();
    device_->fills.clear();
    column->Render(false);
    // A hidden hatch does not skip the fill: the region is still filled once, with the window's
    // background as both colours.
    ASSERT_EQ(device_->fills.size(), 1u) << c.entry;
    const int32_t background = plan_->GetBackgroundColor();
    const std::array<int32_t, 2> expected =
        c.hatched ? std::array<int32_t, 2>{column->m_hatchBackColor, column->m_hatchForeColor}
                  : std::array<int32_t, 2>{background, background};
    EXPECT_EQ(device_->fills[0], expected) << c.entry;
    std::vector<std::string> texts;
    // The name is drawn before the size, so the texts are expected in that order.
    if (c.named) texts.push_back(column->m_entityId);
    if (c.sized) texts.push_back("30/50");
    EXPECT_EQ(Texts(), texts) << c.entry;
    EXPECT_EQ(device_->Of("line").size(), 4u);
  }
}

// Picking measures the outline and the area inside it, hatched or not; the measuring passes paint nothing through
// the window's own device.
TEST_F(ColumnDrawing, PickingMeasuresTheOutlineAndTheAreaWhetherTheHatchIsShownOrNot) {
  CColumn* column = AddRectangle({10, 20}, 0.30, 0.50, 0.15, 0.25);
  for (BYTE hatch : {1, 0}) {
    plan_->m_displayFlags.m_flags.fill(1);
    plan_->m_displayFlags.m_flags[static_cast<size_t>(DISPLAY_FLAG_COLUMN_HATCH)] = hatch;
    // Fills from earlier drawing must not count against the measuring passes below.
    device_->fills.clear();
    EXPECT_EQ(column->PickDistance(10, 20, true), 0) << int{hatch};        // inside
    EXPECT_NEAR(column->PickDistance(10.65, 20, true), 0.5, 1e-9) << int{hatch};  // the face at x = 10.15
    EXPECT_NEAR(column->PickDistance(10, 19, true), 0.75, 1e-9) << int{hatch};    // the face at y = 19.75
    EXPECT_TRUE(device_->fills.empty()) << int{hatch};
  }
}

TEST_F(ColumnDrawing, PolygonsShowNoSizeAndTheExplodeDeviceHatchesInstead) {
  CColumn* column = AddPolygon({0, 0}, {{0, 0.5}, {0.5, 0}, {0, -0.5}, {-0.5, 0}});
  column->Render(false);
  // A polygon has no pair of sizes to print, so the name is the only text.
  EXPECT_EQ(Texts(), std::vector<std::string>{column->m_entityId});
  EXPECT_EQ(device_->fills.size(), 1u);
  CColumnDevice explode(plan_, DEVICE_EXPLODE);
  plan_->SetDevice(&explode);
  column->Render(false);
  // The explode device is a local, so the fixture's own device goes back on the window before the
  // local dies.
  plan_->SetDevice(device_.get());
  ASSERT_EQ(explode.hatches.size(), 1u);
  // Four corners, then back colour, fore colour and pattern, in the order HatchArea receives them.
  const std::array<int32_t, 4> hatch = {4, column->m_hatchBackColor, column->m_hatchForeColor, column->m_hatchBitmap};
  EXPECT_EQ(explode.hatches[0], hatch);
  EXPECT_TRUE(explode.fills.empty());
  EXPECT_EQ(explode.Of("line").size(), 4u);
}

TEST_F(ColumnTest, TheHoverDetailsOfAColumnAreItsSizesInCentimetres) {
  CColumn* column = AddRectangle({0, 0}, 0.40, 0.60, 0.2, 0.3);
  // The caller owns the returned buffer and releases it with std::free, so the text is copied into
  // a string first.
  char* kind = LoadKindName(KIND_COLUMN);
  std::string text = kind;
  std::free(kind);
  // Appends to the kind name already in the text.
  FormatObjectStatus(column, text);
  EXPECT_EQ(text, "Kolon 40/60");
  // The measure fields are in metres, whereas the status text is in centimetres.
  EXPECT_DOUBLE_EQ(column->GetMeasureField("XLENGTH"), 0.40);
  EXPECT_DOUBLE_EQ(column->GetMeasureField("YLENGTH"), 0.60);
  // A field that a column does not offer reads as zero.
  EXPECT_EQ(column->GetMeasureField("WIDTH"), 0.0);
  // Half away from zero: 25.5 cm shows 26.
  column->m_xLength = 0.255;
  EXPECT_EQ(column->FormatSizeText(), "26/60");
}

TEST_F(ColumnTest, ThreeColumnsMatchTheirPicture) {
  project_->GetStory(0)->ShowPlanWindow(false);
  // The window has a fixed size because the picture compared with it depends on the scale.
  plan_->MoveWindow(0, 0, 480, 400);
  // Lets the messages caused by the resize finish before anything is drawn.
  orv::testing::PumpUntilIdle();
  plan_->m_columnAxesShown = 1;
  AddRectangle({1, 1}, 0.6, 0.4, 0.3, 0.2, 30)->SetEntityId("S1");
  AddPolygon({3.5, 1}, {{-0.4, 0.4}, {0.4, 0.4}, {0.4, 0.1}, {0, 0.1}, {0, -0.4}, {-0.4, -0.4}})->SetEntityId("S2");
  std::vector<Point2D> circle;
  // 24 points at steps of pi / 12, which is 15 degrees, on a radius of 0.35.
  for (int i = 0; i < 24; ++i) circle.push_back({0.35 * std::cos(i * M_PI / 12), 0.35 * std::sin(i * M_PI / 12)});
  AddPolygon({2.2, 3}, circle, true)->SetEntityId("S3");
  plan_->RegenerateAll();
  // A fixed range, set after the regeneration, so that the picture does not hang on the zoom the
  // window happened to have.
  plan_->ZoomWindow({-0.5, -0.5, 5, 4.2});
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "structure/columns"));
}

// Polygon-column files

class ColumnFiles : public ColumnTest {
 protected:
  // A marker outside the counts the tests pass, which include -5, so a negative count can still be
  // written on purpose.
  static constexpr int32_t kOwnCount = INT32_MIN;  // the count of the points written
  // A file of the folder "KOLON" with the header given (the polygon file's own by default).
  void WritePolygonFile(const std::string& name, const std::vector<Point2D>& points, BYTE rotate, double angle,
                        int32_t count = kOwnCount, const char* header = ORV_POLYGON_COLUMN_FILE_HEADER) {
    // The folder may not exist yet in the test's program path, and the file is created inside it.
    std::filesystem::create_directories(ProgramPath("KOLON"));
    CBinaryFile file(ProgramPath("KOLON/" + name + ".POL").c_str(), ORV_FILE_WRITE, header, false);
    // From here the order of the writes is the file format: name, rotate byte, two more bytes, two
    // doubles, the angle, the count, then x and y of each point.
    file.WriteString("Kesit");
    file.WriteByte(rotate);
    file.WriteByte(0);
    file.WriteByte(0);
    file.WriteDouble(0);
    file.WriteDouble(0);
    file.WriteDouble(angle);
    // The count may differ from the points that follow, which lets a test write a file that claims
    // more than it holds.
    file.WriteInt(count == kOwnCount ? static_cast<int32_t>(points.size()) : count);
    for (const Point2D& p : points) {
      file.WriteDouble(p.x);
      file.WriteDouble(p.y);
    }
    // Closed before the loader opens the same file.
    file.Close();
  }
};

TEST_F(ColumnFiles, AValidFileGivesThePolygonTurnedWhenItAsks) {
  // The rotate byte is 1, so the points turn by 90 degrees: (0.6, 0) becomes (0, 0.6) and (0.6,
  // 0.3) becomes (-0.3, 0.6).
  WritePolygonFile("L", {{0, 0}, {0.6, 0}, {0.6, 0.3}, {0, 0.3}}, 1, 90);
  CColumn column(plan_);
  ASSERT_TRUE(column.LoadPolygonFile("L"));
  ASSERT_EQ(column.GetPointCount(), 4);
  ASSERT_EQ(column.m_polygon.size(), 4u);
  EXPECT_NEAR(column.m_polygon[1].x, 0, 1e-9);
  EXPECT_NEAR(column.m_polygon[1].y, 0.6, 1e-9);
  EXPECT_NEAR(column.m_polygon[2].x, -0.3, 1e-9);
  // The same angle with the rotate byte at 0 changes nothing: (0.6, 0) stays where it is.
  WritePolygonFile("U", {{0, 0}, {0.6, 0}, {0.6, 0.3}}, 0, 90);
  ASSERT_TRUE(column.LoadPolygonFile("U"));
  EXPECT_NEAR(column.m_polygon[1].x, 0.6, 1e-9);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ColumnFiles, TwoVerticesOrAMissingFileGiveFalseSilently) {
  // The file is well formed, but two points enclose no area.
  WritePolygonFile("IKI", {{0, 0}, {1, 0}}, 0, 0);
  CColumn column(plan_);
  EXPECT_FALSE(column.LoadPolygonFile("IKI"));
  EXPECT_EQ(column.GetPointCount(), 2);  // already replaced: the creator discards the column
  // A missing file is answered in the same way, with false and no message box.
  EXPECT_FALSE(column.LoadPolygonFile("YOK"));
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ColumnFiles, AForeignHeaderOrACountTheFileCannotHoldIsRefusedWithTheColumnAsItWas) {
  // Three ways to be unreadable: the header of a project file, a count far beyond the three points
  // stored, and a negative count.
  WritePolygonFile("YABANCI", {{0, 0}, {1, 0}, {1, 1}}, 0, 0, kOwnCount, ORV_PROJECT_FILE_HEADER);
  WritePolygonFile("YALAN", {{0, 0}, {1, 0}, {1, 1}}, 0, 0, 1000000);
  WritePolygonFile("EKSI", {{0, 0}, {1, 0}, {1, 1}}, 0, 0, -5);
  for (const char* name : {"YABANCI", "YALAN", "EKSI"}) {
    // A fresh rectangle for each name, so four points and an empty polygon prove that this very
    // load left it alone.
    CColumn* column = AddRectangle({1, 1}, 0.3, 0.3, 0.15, 0.15);
    // Queued ahead of the load, because the box is shown inside it.
    ExpectMessageBox(IDOK, "tanınamayan bir formatta");
    EXPECT_FALSE(column->LoadPolygonFile(name)) << name;
    EXPECT_EQ(column->GetPointCount(), 4) << name;
    EXPECT_TRUE(column->m_polygon.empty()) << name;
  }
  EXPECT_EQ(MessageBoxes().size(), 3u);
}

TEST_F(ColumnFiles, ASectionSavedInTheMinorAxisFrameIsReadInItsTrueShape) {
  // The editor shows the rectangle 0.6 x 0.3 turned by 30 degrees and stores it in the frame of its minor axis.
  const std::vector<Point2D> shown = {{0, 0}, {0.6, 0}, {0.6, 0.3}, {0, 0.3}};
  PolygonSection section;
  // With the minor axis set, the stored points are to be turned by the angle on reading: the -30
  // applied below and the +30 of the load cancel out.
  section.minorAxis = 1;
  section.angle = 30;
  // Taken by value, so that the turning leaves the shown points intact for the comparison.
  for (Point2D p : shown) {
    RotatePointInPlace(Point2D{0, 0}, p, -30);
    section.vertices.push_back(p);
  }
  std::filesystem::create_directories(ProgramPath("KOLON"));
  // The leading :: is needed, since inside the fixture the plain name finds its own member
  // function of that name.
  ASSERT_TRUE(::WritePolygonFile(PolygonFilePath("DONUK").c_str(), section));
  CColumn column(plan_);
  ASSERT_TRUE(column.LoadPolygonFile("DONUK"));
  ASSERT_EQ(column.m_polygon.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(column.m_polygon[i].x, shown[i].x, 1e-12) << i;
    EXPECT_NEAR(column.m_polygon[i].y, shown[i].y, 1e-12) << i;
  }
  // Another maker line is refused as a foreign format.
  WritePolygonFile("BASKA", shown, 0, 0, kOwnCount,
                   "ORV BUILDING DESIGNER POLYGON COLUMN DEFINITION FILE\r\nVer 3 SubVer 37\r\nBaşka Yazılım\r\n");
  ExpectMessageBox(IDOK, "tanınamayan bir formatta");
  EXPECT_FALSE(column.LoadPolygonFile("BASKA"));
  // The polygon of the earlier load is still there after the refusal.
  EXPECT_EQ(column.m_polygon.size(), 4u);
}

// Stored forms

class ColumnStore : public ColumnTest {
 protected:
  // Gives the fields values a new column would hardly have by itself, so that a field lost on the
  // way shows up in the comparison.
  CColumn* Sample() {
    CColumn* column = AddPolygon({4, 5}, {{0, 0.5}, {0.4, 0}, {0, -0.5}, {-0.3, 0.1}});
    column->SetEntityId("S12");
    column->m_upperElevation = 0.3;
    column->m_plasterThickness = 0.02;
    column->m_plasterColor = 77;
    column->m_hatchBitmap = 25010;
    column->m_nameOffsetX = 0.33;
    // The name and its closing zero, 11 bytes, have to fit the member's buffer.
    std::strcpy(column->m_texture, "mermer.bmp");
    column->SetResultValue(0, 0, 1.5);
    // The first and the last cell of the table: 12 by 14 values of four bytes give the 672 bytes
    // counted in the field order test.
    column->SetResultValue(11, 13, -7.25);
    column->m_design.m_requiredSteel = 18.5;
    column->m_rebars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = 16;
    return column;
  }
  std::vector<unsigned char> Record(CColumn* column) {
    {
      // The inner block destroys the file object before its bytes are read back.
      CBinaryFile file(ProgramPath("c.bin").c_str(), ORV_FILE_WRITE, "", false);
      // Passing the binary file and no text file selects the binary form; the text test passes
      // them the other way round.
      column->Write(&file, nullptr);
      file.Close();
    }
    return FileBytes(ProgramPath("c.bin"));
  }
};

TEST_F(ColumnStore, ABinaryRecordRoundTripsWithItsResultsAndDesignRecords) {
  CColumn* column = Sample();
  // Also leaves c.bin on disk, which the next line opens.
  const std::vector<unsigned char> bytes = Record(column);
  CBinaryFile file(ProgramPath("c.bin").c_str(), ORV_FILE_READ, "", false);
  CColumn read(plan_, file);
  ASSERT_FALSE(file.HasReadFailed());
  // Nothing may be left over: the reader has to take exactly as many bytes as the writer put out.
  EXPECT_EQ(file.GetRemaining(), 0);
  EXPECT_STREQ(read.m_entityId, "S12");
  EXPECT_EQ(read.m_columnType, COLUMN_TYPE_POLYGON);
  EXPECT_EQ(read.m_polygon.size(), 4u);
  EXPECT_DOUBLE_EQ(read.m_polygon[3].x, -0.3);
  EXPECT_DOUBLE_EQ(read.m_origin.x, 4);
  EXPECT_DOUBLE_EQ(read.m_anchor.x, 0);  // a binary read leaves the anchor at (0, 0)
  EXPECT_DOUBLE_EQ(read.m_upperElevation, 0.3);
  EXPECT_DOUBLE_EQ(read.m_plasterThickness, 0.02);
  EXPECT_EQ(read.m_plasterColor, 77);
  EXPECT_EQ(read.m_hatchBitmap, 25010);
  EXPECT_DOUBLE_EQ(read.m_nameOffsetX, 0.33);
  EXPECT_STREQ(read.m_texture, "mermer.bmp");
  EXPECT_DOUBLE_EQ(read.m_namePosition.x, column->m_namePosition.x);
  EXPECT_EQ(read.m_results, column->m_results);
  EXPECT_EQ(read.m_design, column->m_design);
  EXPECT_EQ(read.m_rebars, column->m_rebars);
  // Written again, the record is the same bytes.
  EXPECT_EQ(Record(&read), bytes);
}

TEST_F(ColumnStore, TheRecordKeepsTheFieldOrder) {
  CColumn* column = AddRectangle({1, 2}, 0.3, 0.5, 0.15, 0.25);
  const std::vector<unsigned char> bytes = Record(column);
  std::vector<unsigned char> base;
  {
    CBinaryFile file(ProgramPath("b.bin").c_str(), ORV_FILE_WRITE, "", false);
    // The record begins with the base part, so its length written alone tells where the column's
    // own fields start.
    column->WriteBase(file);
    file.Close();
  }
  base = FileBytes(ProgramPath("b.bin"));
  // After the base record: COLUMNTYPE 0, then DELTAX 0.15.
  const size_t at = base.size();
  // The type takes four bytes, low byte first, so the first double follows at offset 4.
  EXPECT_EQ(bytes[at], 0);
  double deltaX = 0;
  // Copied out, because a double at this place in the buffer need not be aligned.
  std::memcpy(&deltaX, &bytes[at + 4], 8);
  EXPECT_DOUBLE_EQ(deltaX, 0.15);
  // Base, type, 4 + 2 + 4 doubles, 2 fonts with their heights and colours, 4 doubles, 4 ints, the texture's counted
  // string, 2 doubles, an int, the results, the design record and the bars.
  const size_t texture = 1 + 4 + std::strlen(column->m_texture) + 1;
  // Apart from the base and the texture the parts add up to 1056 bytes. Adding, dropping or
  // resizing a field breaks this sum, and with it the reading of records already stored.
  EXPECT_EQ(bytes.size(), base.size() + 4 + 80 + 2 * (60 + 8 + 4) + 32 + 16 + texture + 16 + 4 + 672 + 56 + 32);
}

TEST_F(ColumnStore, ARecordCutAtAnyByteIsRefused) {
  const std::vector<unsigned char> bytes = Record(Sample());
  // Runs from one byte up to one short of the full record, so a cut falls inside every field,
  // including in the middle of numbers and counts.
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    WriteFileBytes(ProgramPath("cut.bin"), std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
    CBinaryFile file(ProgramPath("cut.bin").c_str(), ORV_FILE_READ, "", false);
    CColumn read(plan_, file);
    EXPECT_TRUE(file.HasReadFailed()) << cut;
    // Even a column that was only partly read has to get through these calls; there is no check
    // after them, as not crashing is the test.
    read.FollowNodes();
    read.RebuildGeometry();
  }
}

TEST_F(ColumnStore, AGpdBlockRoundTripsWithoutAZeroTypeLine) {
  CColumn* rectangle = AddRectangle({1, 2}, 0.3, 0.5, 0.15, 0.25);
  CColumn* polygon = Sample();
  {
    // The last argument is 1 for writing and 0 for reading, as the second CGpdFile below shows.
    CGpdFile gpd(ProgramPath("c.gpd").c_str(), 1);
    // Each column writes its own block, as the project's export asks every object to.
    for (CColumn* column : {rectangle, polygon}) column->Write(nullptr, &gpd);
    gpd.Close();
  }
  const std::string text = orv::testing::FileText(ProgramPath("c.gpd"));
  EXPECT_EQ(text.find("@BEGIN COLUMN\r\n"), 0u) << text;
  EXPECT_NE(text.find("@END COLUMN\r\n@BEGIN COLUMN\r\n"), std::string::npos);
  // The search starts at 1 to pass the block at position 0, and gives the place where the
  // rectangle's block ends.
  const size_t second = text.find("@BEGIN", 1);
  // A rectangle has type 0, and a zero is not written, so its block has no type line.
  EXPECT_EQ(text.substr(0, second).find("COLUMNTYPE"), std::string::npos);
  EXPECT_NE(text.find("COLUMNTYPE=1"), std::string::npos);
  EXPECT_NE(text.find("POLDATAX1=0.4"), std::string::npos);
  EXPECT_EQ(text.find("POLDATAX0="), std::string::npos);  // zero is not written
  EXPECT_NE(text.find("POLDATAY3="), std::string::npos);

  CGpdFile gpd(ProgramPath("c.gpd").c_str(), 0);
  ASSERT_TRUE(gpd.NextBlock());
  // ReadGpd returns a new object owned by the caller; the unique_ptr deletes it.
  std::unique_ptr<CDrawObject> first(CColumn::ReadGpd(plan_, gpd, KIND_COLUMN, 0));
  auto* r = static_cast<CColumn*>(first.get());
  // With no type line in the block the type reads as 0, which is the rectangle.
  EXPECT_EQ(r->m_columnType, 0);
  EXPECT_DOUBLE_EQ(r->m_xLength, 0.3);
  EXPECT_DOUBLE_EQ(r->m_deltaY, 0.25);
  // The text form brings the anchor back, whereas a binary read leaves it at (0, 0).
  EXPECT_DOUBLE_EQ(r->m_anchor.x, 1);
  EXPECT_DOUBLE_EQ(r->m_anchor.y, 2);
  ASSERT_TRUE(gpd.NextBlock());
  std::unique_ptr<CDrawObject> next(CColumn::ReadGpd(plan_, gpd, KIND_COLUMN, 0));
  auto* p = static_cast<CColumn*>(next.get());
  EXPECT_EQ(p->m_columnType, 1);
  ASSERT_EQ(p->m_polygon.size(), 4u);
  // The x of this point was zero and had no line, but its y of 0.5 must still land on the same
  // point.
  EXPECT_DOUBLE_EQ(p->m_polygon[0].y, 0.5);
  EXPECT_DOUBLE_EQ(p->m_polygon[3].x, -0.3);
  EXPECT_DOUBLE_EQ(p->m_upperElevation, 0.3);
  EXPECT_DOUBLE_EQ(p->m_plasterThickness, 0.02);
  // What the block does not carry comes from the settings.
  EXPECT_EQ(p->m_hatchBitmap, g_objectSettings->m_column.m_fillPattern);
}

TEST_F(ColumnTest, ThePreviousGenerationsImportMakesRealColumns) {
  CAxis::Register();
  // Writes the text and returns the full path, so each import call can take it directly.
  auto write = [&](const char* name, const std::string& text) {
    orv::testing::WriteFileText(ProgramPath(name), text);
    return ProgramPath(name);
  };
  // The order of the imports matters: columns name the storey and the axes they stand on, so both
  // have to exist first.
  ImportOrv6Storeys(write("_kot.txt", "3.0\n6.0\n9.0\n").c_str());
  ImportOrv6Axes(
      write("_aks.txt", "A,,0,2,0,0,0,0,0\n\"B\",,0,2,0,5,0,5,10\n1,,0,1,0,0,0,0,0\n2,1,4,0,0,0,0,0,0\n").c_str());
  // S1 belongs to storey 1 and S2 to storey 3. S1 gives 30 and 50, which arrive as a y length of
  // 0.3 and an x length of 0.5; S2 gives 0 and 60 and becomes a circle.
  ImportOrv6Columns(
      write("_kolon.txt", "S1,30,50,0,1,0,0,0,0,0,0,A,1,0,10,+,,,\nS2,0,60,0,3,0,0,0,0,0,0,B,1\n").c_str());
  CAxis::Unregister();
  // The file counts storeys from below and the plans are numbered from the top, so storey 1 of
  // three is Plan(2).
  CDrawingWnd* lowest = Plan(2);
  CDrawObject* found = nullptr;
  CObjectSet* set = lowest->GetObjectTable();
  CObjectSetNode* node = set->GetFirstNode();
  // The walk is limited by the count and does not look for a null at the end of the list.
  for (int32_t n = set->GetCount(); n > 0; --n, node = node->next)
    if (static_cast<CDrawObject*>(node->item)->GetKind() == KIND_COLUMN) found = static_cast<CDrawObject*>(node->item);
  auto* s1 = dynamic_cast<CColumn*>(found);
  ASSERT_NE(s1, nullptr);
  EXPECT_STREQ(s1->m_entityId, "S1");
  EXPECT_DOUBLE_EQ(s1->m_xLength, 0.5);
  EXPECT_DOUBLE_EQ(s1->m_yLength, 0.3);
  EXPECT_DOUBLE_EQ(s1->m_deltaX, 0.1);
  // The column stands on the node the plan already finds at the crossing of A and 1, not on a
  // second one at the same place.
  EXPECT_EQ(s1->GetNode(0), lowest->FindNodeAt(0, 0));
  EXPECT_EQ(s1->GetPointCount(), 4);
  // The top storey's circular column at the crossing of B and 1.
  CObjectSet* top = Plan(0)->GetObjectTable();
  bool circular = false;
  node = top->GetFirstNode();
  for (int32_t n = top->GetCount(); n > 0; --n, node = node->next)
    if (auto* c = dynamic_cast<CColumn*>(static_cast<CDrawObject*>(node->item))) {
      // A circle is kept as a polygon of 30 points with the option flag set; the crossing of B and
      // 1 puts its origin at x = 5.
      circular = c->HasOption(OPTION_CIRCLECOLUMN) && c->m_columnType == COLUMN_TYPE_POLYGON &&
                 c->GetPointCount() == 30 && std::fabs(c->m_origin.x - 5) < 1e-9;
    }
  EXPECT_TRUE(circular);
}

// Duplicates, dependents, panels and faces

TEST_F(ColumnTest, AddingAColumnAtAnotherOnesOriginGivesTheExistingOne) {
  CColumn* first = AddRectangle({3, 3}, 0.3, 0.3, 0.15, 0.15);
  auto* second = new CColumn(plan_);
  // 1e-8 apart still counts as the same place.
  second->m_origin = {3 + 1e-8, 3};
  EXPECT_EQ(second->AddToWindow(plan_, 0), first);
  // The window did not take this one, so the test deletes it; the third column is taken and is not
  // deleted here.
  delete second;
  auto* third = new CColumn(plan_);
  third->m_origin = {4, 3};
  third->AssignHandle();
  EXPECT_EQ(third->AddToWindow(plan_, 0), third);
}

// A single footing until its class is in.
class CTestFooting : public CDrawObject {
 public:
  explicit CTestFooting(CDrawingWndModel* window) : CDrawObject(window, 1) { SetKind(KIND_SINGLE_FOOTING); }
  CDrawObject* Clone() const override { return new CTestFooting(m_window); }
};

TEST_F(ColumnTest, ErasingAColumnWithAFootingAsksAndNoKeepsBoth) {
  CColumn* column = AddRectangle({3, 3}, 0.3, 0.3, 0.15, 0.15);
  column->SetEntityId("S7");
  auto* footing = new CTestFooting(plan_);
  footing->AssignHandle();
  footing->SetEntityId("TT3");
  plan_->GetObjectTable()->Add(footing);
  // The link to its parent is what makes the footing a dependent of the column.
  footing->LinkParent(column, true);
  for (int answer : {IDNO, IDYES}) {
    // Both rounds start alike, with the column selected and the footing not, whatever the previous
    // answer left.
    column->Select();
    footing->Deselect(false);
    ExpectMessageBox(answer, "S7 kolonu silindiği taktirde TT3 tekil temeli de silinecektir.\n S7 kolonunu");
    column->SelectDependents();
    // No takes the column out of the selection as well, so neither is erased; Yes adds the footing
    // to it.
    EXPECT_EQ(column->HasStatus(OBJECT_SELECTED), answer == IDYES);
    EXPECT_EQ(footing->HasStatus(OBJECT_SELECTED), answer == IDYES);
  }
}

TEST_F(ColumnTest, ALongNarrowRectangleActsAsAPanel) {
  g_designSettings->m_panel.m_minDimensionRatio = 7;
  // 1.4 / 0.2 = 7 is exactly the ratio set, and the limit itself counts as a panel; 1.39 / 0.2 =
  // 6.95 below does not.
  CColumn* column = AddRectangle({0, 0}, 1.4, 0.2, 0.7, 0.1);
  EXPECT_TRUE(column->ActsAsPanel());
  EXPECT_EQ(GetEffectiveKind(column), KIND_PANEL);
  column->m_xLength = 1.39;
  EXPECT_FALSE(column->ActsAsPanel());
  EXPECT_EQ(GetEffectiveKind(column), KIND_COLUMN);
  // The ratio is taken of the longer to the shorter side, whichever direction is longer.
  column->m_xLength = 0.2;
  column->m_yLength = 1.4;
  EXPECT_TRUE(column->ActsAsPanel());
  // The lengths still have the ratio of 7, but a polygon is not judged by them.
  column->m_columnType = COLUMN_TYPE_POLYGON;
  EXPECT_FALSE(column->ActsAsPanel());
}

TEST_F(ColumnTest, ItsFacesStandOnItsElevationAndReachItsHeight) {
  project_->GetStory(0)->m_height = 3.0;
  CColumn* column = AddRectangle({0, 0}, 0.4, 0.4, 0.2, 0.2);
  column->m_elevation = 0.5;
  CFaceList list;
  list.m_baseZ = 6;
  column->BuildSectionFaces(&list);
  ASSERT_EQ(list.GetGroups().size(), 1u);
  const CFaceGroup& group = *list.GetGroups()[0];
  EXPECT_EQ(group.m_hatchClass, 10);
  EXPECT_EQ(group.m_mergeClass, 10);
  EXPECT_STREQ(group.m_material, column->m_texture);
  ASSERT_EQ(group.m_faces.size(), 6u);
  // The base 6 plus the elevation 0.5. The height is 3.0 - 0.5 = 2.5, so the top comes to 9.0,
  // level with the storey's own top.
  EXPECT_DOUBLE_EQ(group.m_faces[0]->m_vertices[0].z, 6.5);
  EXPECT_DOUBLE_EQ(group.m_faces[0]->m_vertices[2].z, 6.5 + 2.5);
  EXPECT_DOUBLE_EQ(group.m_faces[5]->m_vertices[0].z, 9.0);
  list.m_switches.columns = 0;
  column->BuildSectionFaces(&list);
  // Still the one group of the first call: with the columns switched off nothing is added.
  EXPECT_EQ(list.GetGroups().size(), 1u);

  for (int32_t mode : {0, 1, 2}) {
    C3DScene scene(mode);
    column->BuildRenderFaces(&scene);
    ASSERT_EQ(scene.GetGroups().size(), 1u);
    // Mode 1 builds two faces fewer than the other modes.
    EXPECT_EQ(scene.GetGroups()[0]->m_faces.size(), mode == 1 ? 4u : 6u) << mode;
    // The render faces start 0.0003 above the column's elevation of 0.5.
    EXPECT_NEAR(scene.GetGroups()[0]->m_faces[0]->m_vertices[0].z, 0.5003, 1e-12);
  }
  C3DScene selectedOnly(0);
  // The column is not selected, so a scene limited to the selection gets nothing from it.
  selectedOnly.m_selectedOnly = 1;
  column->BuildRenderFaces(&selectedOnly);
  EXPECT_TRUE(selectedOnly.GetGroups().empty());
}

TEST_F(ColumnTest, ANewColumnTakesTheSettingsAndIsNamedAfterTheCounter) {
  plan_->m_nameCounters[COUNTER_COLUMN] = 25;
  g_objectSettings->m_column.m_plaster = 0;
  g_objectSettings->m_column.m_hatchForeColor = 44;
  CColumn column(plan_);
  // The name joins "S" with the counter's present value.
  EXPECT_STREQ(column.m_entityId, "S25");
  EXPECT_EQ(column.m_hatchForeColor, 44);
  // With the plaster off in the settings the new column has no thickness, whatever the settings
  // hold for it.
  EXPECT_EQ(column.m_plasterThickness, 0.0);
  EXPECT_FALSE(column.HasOption(OPTION_PLASTER));
  EXPECT_EQ(column.GetKind(), KIND_COLUMN);
  EXPECT_EQ(column.m_design.m_end, 2);
  EXPECT_DOUBLE_EQ(column.m_xLength, 1.0);
  // Constructing a column only reads the counter; a column that is thrown away uses up no number.
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], 25);
  // Its own values go back into the settings, the thickness whatever the flag says.
  column.m_plasterThickness = 0.03;
  column.m_deltaX = 0.12;
  column.StoreDefaults();
  EXPECT_DOUBLE_EQ(g_objectSettings->m_column.m_plasterThickness, 0.03);
  EXPECT_DOUBLE_EQ(g_objectSettings->m_column.m_deltaX, 0.12);
}

TEST_F(ColumnTest, ASizeGrowsTowardsTheFreeSidesAndTheOffsetFollowsTheFaceItIsMeasuredFrom) {
  struct Case {
    uint32_t options;
    double size;
    double expectedSize;
    double expectedDelta;
  };
  // From 0.40 with the offset at 0.20: the left (x) and top (y) faces carry the offsets.
  const Case xCases[] = {
      {OPTION_COL_NX_ENABLED | OPTION_COL_PX_ENABLED, 0.50, 0.50, 0.25},
      {OPTION_COL_NX_ENABLED, 0.50, 0.50, 0.30},
      {OPTION_COL_PX_ENABLED, 0.50, 0.50, 0.20},
      {0, 0.50, 0.40, 0.20},
      {OPTION_COL_NX_ENABLED | OPTION_COL_PX_ENABLED, 0.0, 0.40, 0.20},
      {OPTION_COL_NY_ENABLED | OPTION_COL_PY_ENABLED, 0.50, 0.40, 0.20},
  };
  // From 0.40 to 0.50 with both sides free, half of the 0.10 goes to the offset: 0.20 + 0.05 =
  // 0.25. Left alone takes all of it, 0.30; right alone leaves 0.20. With no free side in x, or a
  // size of zero, the call changes nothing, and the y flags do not help.
  for (const Case& c : xCases) {
    CColumn column(plan_);
    // All four flags are cleared first, because a new column starts with some of them set from the
    // defaults.
    column.SetOptionFlags(OPTION_COL_NX_ENABLED | OPTION_COL_PX_ENABLED | OPTION_COL_NY_ENABLED | OPTION_COL_PY_ENABLED,
                          false);
    column.SetOptionFlags(c.options, true);
    column.m_xLength = column.m_yLength = 0.40;
    column.m_deltaX = column.m_deltaY = 0.20;
    column.ResizeX(c.size);
    EXPECT_NEAR(column.m_xLength, c.expectedSize, 1e-12) << c.options;
    EXPECT_NEAR(column.m_deltaX, c.expectedDelta, 1e-12) << c.options;
    EXPECT_DOUBLE_EQ(column.m_yLength, 0.40);
  }
  const Case yCases[] = {
      {OPTION_COL_NY_ENABLED | OPTION_COL_PY_ENABLED, 0.50, 0.50, 0.25},
      {OPTION_COL_PY_ENABLED, 0.50, 0.50, 0.30},
      {OPTION_COL_NY_ENABLED, 0.50, 0.50, 0.20},
      {0, 0.50, 0.40, 0.20},
      {OPTION_COL_NY_ENABLED | OPTION_COL_PY_ENABLED, -1.0, 0.40, 0.20},
      {OPTION_COL_NX_ENABLED | OPTION_COL_PX_ENABLED, 0.50, 0.40, 0.20},
  };
  // The same for y, measured from the top: upwards alone moves the offset to 0.30, downwards alone
  // leaves it at 0.20. A negative size is refused like zero.
  for (const Case& c : yCases) {
    CColumn column(plan_);
    column.SetOptionFlags(OPTION_COL_NX_ENABLED | OPTION_COL_PX_ENABLED | OPTION_COL_NY_ENABLED | OPTION_COL_PY_ENABLED,
                          false);
    column.SetOptionFlags(c.options, true);
    column.m_xLength = column.m_yLength = 0.40;
    column.m_deltaX = column.m_deltaY = 0.20;
    column.ResizeY(c.size);
    EXPECT_NEAR(column.m_yLength, c.expectedSize, 1e-12) << c.options;
    EXPECT_NEAR(column.m_deltaY, c.expectedDelta, 1e-12) << c.options;
    // Resizing one direction leaves the other size as it was.
    EXPECT_DOUBLE_EQ(column.m_xLength, 0.40);
  }
}

TEST_F(ColumnTest, ACircleSectionHasOnePointOnTheCircleForEveryOutlinePoint) {
  CColumn column(plan_);
  // Adding five points gives an outline of six, so the circle's points stand 360 / 6 = 60 degrees
  // apart.
  column.AddNodePoints(5);
  column.MakeCircleSection(0.3);
  ASSERT_EQ(column.m_polygon.size(), 6u);
  for (size_t i = 0; i < column.m_polygon.size(); ++i) {
    // The first point lies on the x axis and the others follow counterclockwise.
    const double angle = static_cast<double>(i) * 60.0 * 3.14159265358979 / 180.0;
    EXPECT_NEAR(column.m_polygon[i].x, 0.3 * std::cos(angle), 1e-9) << i;
    EXPECT_NEAR(column.m_polygon[i].y, 0.3 * std::sin(angle), 1e-9) << i;
  }
}

}  // namespace
