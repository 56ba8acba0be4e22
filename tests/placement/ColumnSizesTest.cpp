// Scenarios of "Kolon Boyutları": the dialog's entries added, taken off or set, the long-side entry on the longer
// side, growth only towards the free sides, the swap with its analysis question, circles keeping their points, the
// refusals, and one undo step per storey.
#include "placement/ColumnSizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "tests/placement/PlacementFixture.h"

#include "resources/shared.h"
namespace orv::testing {
namespace {

constexpr uint32_t kPX = OPTION_COL_PX_ENABLED, kPY = OPTION_COL_PY_ENABLED, kNX = OPTION_COL_NX_ENABLED,
                   kNY = OPTION_COL_NY_ENABLED;
constexpr UINT kCircleColumnCommand = 12840;

// What the dialog is given: the three texts, the swap and all-storeys boxes.
struct SizesAnswer {
  const char* longSide = "+0";
  const char* shortSide = "+0";
  const char* radius = "+0";
  bool swap = false;
  bool allStoreys = false;
};

class ColumnSizesTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    savedColumn_ = g_objectSettings->m_column;
  }
  void TearDown() override {
    g_objectSettings->m_column = savedColumn_;
    PlacementTest::TearDown();
  }
  // A rectangular column of the sizes (m) centred on its node at the point, with the growth options.
  CColumn* AddColumn(CDrawingWnd* window, Point2D at, double x, double y, uint32_t options) {
    auto* column = new CColumn(window);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = x / 2;
    column->m_deltaY = y / 2;
    column->SetOptionFlags(kPX | kPY | kNX | kNY | OPTION_CIRCLECOLUMN, false);
    column->SetOptionFlags(options, true);
    column->m_anchor = column->m_origin = at;
    column->AssignHandle();
    column->ConnectNodes();
    window->GetObjectTable()->Add(column);
    column->UpdatePoints();
    return column;
  }
  // A circular column of 16 points through the column command.
  CColumn* AddCircle(Point2D at, double radius) {
    g_objectSettings->m_column.m_circleVertexCount = 16;
    SendCommand(kCircleColumnCommand);
    ClickAt(at.x, at.y);
    ClickAt(at.x, at.y + radius);
    return Column(at);
  }
  void Select(CDrawObject* object) {
    plan_->BeginDraw();
    object->Select();
    plan_->EndDraw();
  }
  CColumn* Column(Point2D at, CDrawingWnd* window = nullptr) {
    const CNode* node = (window ? window : plan_)->FindNodeAt(at.x, at.y);
    return node ? dynamic_cast<CColumn*>(node->GetFirstColumn()) : nullptr;
  }
  // Sends "Kolon Boyutları" with the dialog filled and confirmed; with `thenCancel` the dialog, left open by a No
  // to the analysis question, is cancelled.
  void Resize(const SizesAnswer& answer, bool thenCancel = false) {
    ScriptModalDialog([answer, thenCancel](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_COLUMN_SIZES_LONG, answer.longSide);
      ::SetDlgItemTextA(dialog, IDC_COLUMN_SIZES_SHORT, answer.shortSide);
      ::SetDlgItemTextA(dialog, IDC_COLUMN_SIZES_RADIUS, answer.radius);
      ::CheckDlgButton(dialog, IDC_COLUMN_SIZES_REVERSE, answer.swap ? BST_CHECKED : BST_UNCHECKED);
      ::CheckDlgButton(dialog, IDC_COLUMN_SIZES_ALL_STOREYS, answer.allStoreys ? BST_CHECKED : BST_UNCHECKED);
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      if (thenCancel) ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    SendCommand(ID_COLUMN_SIZES);
    EXPECT_EQ(PendingModalScripts(), 0u);
  }
  // One undo step: undone, nothing is left to undo.
  void ExpectOneUndoStep(CDrawingWnd* window) {
    ASSERT_TRUE(window->CanUndo());
    window->Undo();
    EXPECT_FALSE(window->CanUndo());
  }

  CColumnSettings savedColumn_;
};

// One rectangle resized: its sizes and offsets before and after.
struct RectangleCase {
  const char* name;
  double x, y;
  uint32_t options;
  SizesAnswer answer;
  double newX, newY, deltaXChange, deltaYChange;
};
const RectangleCase kRectangleCases[] = {
    {"defaults change nothing", 0.4, 0.4, kPX | kPY | kNX | kNY, {}, 0.4, 0.4, 0, 0},
    // Y is the longer side, so the long-side entry goes to it; both y sides free: DELTAY takes half the growth.
    {"long side 60 on 30 x 50", 0.3, 0.5, kPY | kNY, {"60"}, 0.3, 0.6, 0, 0.05},
    // Only the -x face moves, and DELTAX is measured from it.
    {"long side -10 with only NX", 0.4, 0.4, kNX, {"-10"}, 0.3, 0.4, -0.1, 0},
    {"long side +10 with only PX", 0.4, 0.4, kPX, {"+10"}, 0.5, 0.4, 0, 0},
    // X is the shorter side here and takes the short-side entry; Y is, there.
    {"short side +10 on X with only PX", 0.4, 0.6, kPX, {"+0", "+10"}, 0.5, 0.6, 0, 0},
    {"short side +10 on Y with only PY", 0.5, 0.4, kPY, {"+0", "+10"}, 0.5, 0.5, 0, 0.1},
    {"swap with all four free", 0.3, 0.5, kPX | kPY | kNX | kNY, {"99", "1", "+0", true}, 0.5, 0.3, 0.1, -0.1},
    {"swap with none free", 0.3, 0.5, 0, {"+0", "+0", "+0", true}, 0.3, 0.5, 0, 0},
    // A size of zero or less is left as it was.
    {"long side taken to zero", 0.3, 0.3, kPX | kNX, {"-30"}, 0.3, 0.3, 0, 0},
    {"short side taken below zero", 0.3, 0.5, kPX | kNX, {"+0", "-40"}, 0.3, 0.5, 0, 0},
};

TEST_F(ColumnSizesTest, RectanglesGrowTowardsTheirFreeSidesInOneUndoStep) {
  double x = 0;
  for (const RectangleCase& c : kRectangleCases) {
    SCOPED_TRACE(c.name);
    x += 3;
    CColumn* column = AddColumn(plan_, {x, 0}, c.x, c.y, c.options);
    const double deltaX = column->m_deltaX, deltaY = column->m_deltaY;
    Select(column);
    Resize(c.answer);
    column = Column({x, 0});
    ASSERT_NE(column, nullptr);
    EXPECT_NEAR(column->m_xLength, c.newX, 1e-9);
    EXPECT_NEAR(column->m_yLength, c.newY, 1e-9);
    EXPECT_NEAR(column->m_deltaX - deltaX, c.deltaXChange, 1e-9);
    EXPECT_NEAR(column->m_deltaY - deltaY, c.deltaYChange, 1e-9);
    EXPECT_FALSE(column->HasStatus(OBJECT_SELECTED));
    ExpectOneUndoStep(plan_);
    column = Column({x, 0});
    EXPECT_NEAR(column->m_xLength, c.x, 1e-12);
    EXPECT_NEAR(column->m_yLength, c.y, 1e-12);
    EXPECT_NEAR(column->m_deltaX, deltaX, 1e-12);
  }
}

// With the analyses done the swap asks first: a No keeps the dialog open and the column as it was, a Yes clears the
// analyses and swaps.
TEST_F(ColumnSizesTest, TheSwapAsksBeforeItMakesTheAnalysesStale) {
  CColumn* column = AddColumn(plan_, {0, 0}, 0.3, 0.5, kPX | kPY | kNX | kNY);
  project_->m_analysisDone = {1, 1, 1};
  SizesAnswer swap;
  swap.swap = true;
  Select(column);
  ExpectMessageBox(IDNO, "Tekrar analiz yapmadan rapor alamazsınız.");
  Resize(swap, true);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_NEAR(Column({0, 0})->m_xLength, 0.3, 1e-12);
  EXPECT_FALSE(plan_->CanUndo());
  EXPECT_EQ(project_->m_analysisDone[0], 1);

  Select(Column({0, 0}));
  ExpectMessageBox(IDYES, "Tekrar analiz yapmadan rapor alamazsınız.");
  Resize(swap);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_NEAR(Column({0, 0})->m_xLength, 0.5, 1e-12);
  EXPECT_NEAR(Column({0, 0})->m_yLength, 0.3, 1e-12);
  EXPECT_EQ(project_->m_analysisDone, (decltype(project_->m_analysisDone){0, 0, 0}));
}

// A circle of radius 0.25 given "+5" has radius 0.30 with its 16 points; a radius driven to zero or below leaves it
// unchanged, as a section of no size would be no column.
TEST_F(ColumnSizesTest, CirclesKeepTheirPointsAndAreNotDrivenToNothing) {
  struct CircleCase {
    const char* radius;
    double expected;
  };
  const CircleCase cases[] = {{"+5", 0.30}, {"-5", 0.20}, {"40", 0.40}, {"-25", 0.25}, {"-30", 0.25}};
  double x = 0;
  for (const CircleCase& c : cases) {
    SCOPED_TRACE(c.radius);
    x += 2;
    CColumn* column = AddCircle({x, 0}, 0.25);
    ASSERT_NE(column, nullptr);
    ASSERT_NEAR(GetMeanRadius(column), 0.25, 1e-9);
    Select(column);
    SizesAnswer answer;
    answer.radius = c.radius;
    Resize(answer);
    column = Column({x, 0});
    EXPECT_NEAR(GetMeanRadius(column), c.expected, 1e-9);
    EXPECT_EQ(column->GetPointCount(), 16);
    ASSERT_EQ(column->m_polygon.size(), 16u);
    EXPECT_NEAR(column->m_polygon[0].x, c.expected, 1e-9);
    EXPECT_NEAR(column->m_polygon[0].y, 0, 1e-12);
    EXPECT_TRUE(column->HasOption(OPTION_CIRCLECOLUMN));
  }
}

TEST_F(ColumnSizesTest, WrongEntriesAndSelectionsAreRefused) {
  // No column selected, then only a polygon column selected.
  ExpectMessageBox(IDOK, "Seçili kolon bulunamadı.");
  SendCommand(ID_COLUMN_SIZES);
  // A polygon section that is no circle.
  CColumn* polygon = AddCircle({5, 0}, 0.3);
  ASSERT_NE(polygon, nullptr);
  polygon->SetOptionFlags(OPTION_CIRCLECOLUMN, false);
  plan_->TruncateRedo();
  Select(polygon);
  ExpectMessageBox(IDOK, "Hatalı kolon seçimi ! Bu komut sadece dikdötgen ve dairesel kolonlara uygulanabilir.");
  SendCommand(ID_COLUMN_SIZES);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  polygon->SetStatusFlags(OBJECT_SELECTED, false);

  // Sizes set to nothing.
  CColumn* column = AddColumn(plan_, {0, 0}, 0.4, 0.4, kPX | kPY | kNX | kNY);
  const SizesAnswer bad[] = {{"0"}, {"+0", "0"}, {"+0", "+0", "0"}, {"-0", "+0", "0"}};
  for (const SizesAnswer& answer : bad) {
    SCOPED_TRACE(std::string(answer.longSide) + " " + answer.shortSide + " " + answer.radius);
    Select(column);
    ExpectMessageBox(IDOK, "Hatalı giriş !");
    Resize(answer);
    EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
    EXPECT_NEAR(column->m_xLength, 0.4, 1e-12);
    column->SetStatusFlags(OBJECT_SELECTED, false);
  }
  // The one step left is the circle's placement.
  plan_->Undo();
  EXPECT_EQ(Column({5, 0}), nullptr);
  EXPECT_FALSE(plan_->CanUndo());
}

// The columns at the selected one's position on every storey change, each storey with its own undo step; a storey
// without a column there still gets its step.
TEST_F(ColumnSizesTest, TheAllStoreysBoxChangesEveryStoreyWithAnUndoStepEach) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  CDrawingWnd* top = AddStorey("2. KAT");
  CColumn* column = AddColumn(plan_, {1, 1}, 0.4, 0.4, kPX | kPY | kNX | kNY);
  AddColumn(upper, {1, 1}, 0.4, 0.4, kPX | kPY | kNX | kNY);
  AddColumn(upper, {4, 1}, 0.4, 0.4, kPX | kPY | kNX | kNY);
  Select(column);
  SizesAnswer answer;
  answer.longSide = "+10";
  answer.allStoreys = true;
  Resize(answer);
  EXPECT_NEAR(Column({1, 1})->m_xLength, 0.5, 1e-9);
  EXPECT_NEAR(Column({1, 1}, upper)->m_xLength, 0.5, 1e-9);
  EXPECT_NEAR(Column({4, 1}, upper)->m_xLength, 0.4, 1e-12);
  for (CDrawingWnd* window : {plan_, upper, top}) ExpectOneUndoStep(window);
  EXPECT_NEAR(Column({1, 1}, upper)->m_xLength, 0.4, 1e-12);

  // Without the box only this storey changes.
  Select(Column({1, 1}));
  answer.allStoreys = false;
  Resize(answer);
  EXPECT_NEAR(Column({1, 1})->m_xLength, 0.5, 1e-9);
  EXPECT_NEAR(Column({1, 1}, upper)->m_xLength, 0.4, 1e-12);
  EXPECT_FALSE(upper->CanUndo());
}

}  // namespace
}  // namespace orv::testing
