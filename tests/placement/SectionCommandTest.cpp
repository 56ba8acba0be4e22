// Scenarios of the section command driven through the plan window's input with the 3D view's services installed:
// the right-angle steps of the line, the last step across the section dropped at Enter, Enter too early, the toolbar
// button, the viewing side, the sheet's OK and Cancel, the rubber line that leaves the plan's pixels as they were, and
// a plan without the 3D view that stays unchanged.
#include "placement/SectionCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands/RenderServices.h"
#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "render/RenderLayerServices.h"
#include "resources/render.h"
#include "tests/drafting/DialogItems.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kSectionMenuItem = 13330;
constexpr UINT kFormworkSectionMenuItem = 13340;
constexpr UINT kFoundationSectionMenuItem = 13350;
constexpr UINT kSectionFinish = 13360;
constexpr UINT kSectionTestEnter = 13;
constexpr UINT kSectionTestEscape = 27;

class SectionCommandTest : public RenderedPlacementTest {
 protected:
  CSectionCommand* Command() const { return dynamic_cast<CSectionCommand*>(Running()); }
  // The line's points as the command holds them.
  std::vector<Point2D> Points() const {
    const CSectionCommand* command = Command();
    return command && command->GetSection() ? command->GetSection()->points : std::vector<Point2D>{};
  }
  // "SECTION" from its menu item and a click at each point.
  void DrawLine(std::initializer_list<Point2D> clicks) {
    SendCommand(kSectionMenuItem);
    for (const Point2D& p : clicks) {
      MoveTo(p.x, p.y);
      ClickAt(p.x, p.y);
    }
  }
  // The sheet that comes after the side click, named and closed with the button.
  static void AnswerSheet(const char* name, int button) {
    ScriptModalDialog([name, button](HWND sheet) {
      if (name) SetDlgItemTextA(SheetPageHolding(sheet, IDC_SECTION_NAME), IDC_SECTION_NAME, name);
      Press(sheet, button);
    });
  }
  static void ExpectPoints(const std::vector<Point2D>& actual, const std::vector<Point2D>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
      EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
    }
  }
};

// Clicks A and B, then C anywhere: the second segment leaves B square to A-B, on C's side, as long as C is far from
// the line A-B.
TEST_F(SectionCommandTest, TheSecondSegmentStandsSquareOnTheSideOfTheThirdClick) {
  const struct {
    Point2D a, b, c, expected;
  } cases[] = {
      {{0, 0}, {4, 0}, {2, 3}, {4, 3}},
      {{0, 0}, {4, 0}, {7, -2}, {4, -2}},
      {{0, 0}, {-5, 0}, {1, 2}, {-5, 2}},
      // A slanting first segment: C is 4 from the line on its left, or 4.2 on its right.
      {{-3, -4}, {0, 0}, {-2, 4}, {-4 * 0.8, 4 * 0.6}},
      {{-3, -4}, {0, 0}, {3, -3}, {4.2 * 0.8, -4.2 * 0.6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c.x << " " << c.c.y);
    DrawLine({c.a, c.b, c.c});
    ASSERT_NE(Command(), nullptr);
    const std::vector<Point2D> points = Points();
    ASSERT_EQ(points.size(), 4u);
    ExpectPoints({points[0], points[1], points[2]}, {c.a, c.b, c.expected});
    EXPECT_EQ(Prompt(), "Kesit hattının noktalarını verin.");
    Char(kSectionTestEscape);
    EXPECT_EQ(Command(), nullptr);
  }
  EXPECT_TRUE(project_->m_sections.empty());
}

// With four and more segments the line runs as a staircase: along the first direction, across in the second, and so
// on, each length taken from the click's distance; Enter then drops only the moving point.
TEST_F(SectionCommandTest, FourAndMoreSegmentsAlternateTheirDirections) {
  DrawLine({{0, 0}, {4, 0}, {5, 2}, {9, 3}, {7, 5}, {12, 4}});
  ASSERT_NE(Command(), nullptr);
  // The moving point of the sixth segment runs across again, on the cursor's side.
  MoveTo(14, 1);
  ExpectPoints(Points(), {{0, 0}, {4, 0}, {4, 2}, {9, 2}, {9, 5}, {12, 5}, {12, 1}});
  Char(kSectionTestEnter);
  ASSERT_TRUE(Command()->InDirectionStep());
  EXPECT_EQ(Prompt(), "Kesit hattının bakış yönünü belirleyin.");
  ExpectPoints(Points(), {{0, 0}, {4, 0}, {4, 2}, {9, 2}, {9, 5}, {12, 5}});
  // The moving point of the fourth segment takes the first direction, even where the cursor lies behind it.
  Char(kSectionTestEscape);
  DrawLine({{0, 0}, {4, 0}, {5, 2}});
  MoveTo(1, 6);
  ExpectPoints(Points(), {{0, 0}, {4, 0}, {4, 2}, {7, 2}});
  Char(kSectionTestEscape);
}

// A line may not end across the section: after three clicks Enter keeps the first segment only, after two it keeps
// it as it is.
TEST_F(SectionCommandTest, EnterDropsALastSegmentAcrossTheSection) {
  const struct {
    std::vector<Point2D> clicks;
    std::vector<Point2D> line;
  } cases[] = {
      {{{0, 0}, {4, 0}}, {{0, 0}, {4, 0}}},
      {{{0, 0}, {4, 0}, {5, 2}}, {{0, 0}, {4, 0}}},
      {{{0, 0}, {4, 0}, {5, 2}, {9, 3}}, {{0, 0}, {4, 0}, {4, 2}, {9, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicks.size());
    SendCommand(kSectionMenuItem);
    for (const Point2D& p : c.clicks) {
      MoveTo(p.x, p.y);
      ClickAt(p.x, p.y);
    }
    Char(kSectionTestEnter);
    ASSERT_NE(Command(), nullptr);
    EXPECT_TRUE(Command()->InDirectionStep());
    ExpectPoints(Points(), c.line);
    Char(kSectionTestEscape);
    EXPECT_EQ(Command(), nullptr);
  }
}

// Enter before the second point does nothing: the points go on; the toolbar's "Tamam" ends them as Enter does.
TEST_F(SectionCommandTest, EnterWithFewerThanThreePointsDoesNothingAndTheButtonEndsLikeEnter) {
  SendCommand(kSectionMenuItem);
  Char(kSectionTestEnter);
  ASSERT_NE(Command(), nullptr);
  EXPECT_FALSE(Command()->InDirectionStep());
  ClickAt(1, 1);
  MoveTo(3, 2);
  Char(kSectionTestEnter);
  ASSERT_NE(Command(), nullptr);
  EXPECT_FALSE(Command()->InDirectionStep());
  EXPECT_EQ(Prompt(), "Kesit hattının noktalarını verin.");
  EXPECT_EQ(Points().size(), 2u);
  ClickAt(3, 2);
  frame_->SendMessage(WM_COMMAND, kSectionFinish, 0);
  PumpUntilIdle();
  ASSERT_NE(Command(), nullptr);
  EXPECT_TRUE(Command()->InDirectionStep());
  ExpectPoints(Points(), {{1, 1}, {3, 2}});
  Char(kSectionTestEscape);
}

// A click on the last point is refused with its prompt and changes nothing.
TEST_F(SectionCommandTest, AClickOnTheLastPointIsRefused) {
  DrawLine({{0, 0}, {4, 0}});
  ClickAt(4, 0);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  EXPECT_EQ(Points().size(), 3u);
  // On the line A-B the square segment has no length.
  ClickAt(7, 0);
  EXPECT_EQ(Points().size(), 3u);
  Char(kSectionTestEscape);
}

// The rubber line is inverted in the plan: moved about and taken away, it leaves every pixel as it was.
TEST_F(SectionCommandTest, TheRubberLineLeavesThePlansPixelsAsTheyWere) {
  PlaceColumn(2, 2, 0.6);
  MoveTo(-3, -3);
  const auto before = CaptureWindow(plan_->m_hWnd);
  SendCommand(kSectionMenuItem);
  ClickAt(-4, -4);
  for (const Point2D& p : {Point2D{0, 4}, Point2D{5, -2}, Point2D{3, 3}}) MoveTo(p.x, p.y);
  ClickAt(3, 3);
  for (const Point2D& p : {Point2D{6, 1}, Point2D{8, -6}, Point2D{2, 7}}) MoveTo(p.x, p.y);
  const auto shown = CaptureWindow(plan_->m_hWnd);
  EXPECT_GT(Difference(*before, *shown).pixels, 0);
  ClickAt(2, 7);
  Char(kSectionTestEnter);
  MoveTo(-3, -3);
  Char(kSectionTestEscape);
  EXPECT_EQ(Command(), nullptr);
  const auto after = CaptureWindow(plan_->m_hWnd);
  EXPECT_EQ(Difference(*before, *after).pixels, 0);
}

// The side click: looked at from the left of the first direction unless the ray from the click across the section
// meets the line. OK in the sheet stores the line with the sheet's settings, its angle and side; the name and the
// description start as the storey count.
TEST_F(SectionCommandTest, TheSheetsOkStoresTheLineWithItsAngleAndSide) {
  // Northwards the left is to the west: a click in the east looks from the right.
  const struct {
    Point2D side;
    int32_t expected;
  } cases[] = {{{2, 3}, 0}, {{-2, 3}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    project_->m_sections.clear();
    const int32_t number = project_->m_nextSectionNumber;
    std::string shownName;
    ScriptModalDialog([&shownName](HWND sheet) {
      char text[64] = {};
      GetDlgItemTextA(SheetPageHolding(sheet, IDC_SECTION_NAME), IDC_SECTION_NAME, text, sizeof text);
      shownName = text;
      SetDlgItemTextA(SheetPageHolding(sheet, IDC_SECTION_NAME), IDC_SECTION_NAME, "A-A");
      Press(sheet, IDOK);
    });
    DrawLine({{0, 0}, {0, 4}});
    Char(kSectionTestEnter);
    MoveTo(c.side.x, c.side.y);
    ClickAt(c.side.x, c.side.y);
    EXPECT_EQ(PendingModalScripts(), 0u);
    EXPECT_EQ(Command(), nullptr);
    EXPECT_EQ(shownName, "1");
    ASSERT_EQ(project_->m_sections.size(), 1u);
    const CSectionDef& stored = *project_->m_sections[0];
    ExpectPoints(stored.points, {{0, 0}, {0, 4}});
    const CSectionSettings settings = stored.GetSettings();
    EXPECT_STREQ(settings.m_name, "A-A");
    EXPECT_DOUBLE_EQ(settings.m_angle, 90);
    EXPECT_EQ(settings.m_side, c.expected);
    EXPECT_EQ(project_->m_nextSectionNumber, number + 1);
    EXPECT_STREQ(g_objectSettings->m_section.m_name, "A-A");
  }
}

TEST_F(SectionCommandTest, AnEastwardLineIsLookedAtFromTheSideOfTheClick) {
  const struct {
    Point2D side;
    int32_t expected;
  } cases[] = {{{2, 3}, 1}, {{2, -3}, 0}, {{-2, -3}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.side.x << " " << c.side.y);
    project_->m_sections.clear();
    AnswerSheet(nullptr, IDOK);
    DrawLine({{0, 0}, {4, 0}});
    Char(kSectionTestEnter);
    ClickAt(c.side.x, c.side.y);
    ASSERT_EQ(project_->m_sections.size(), 1u);
    EXPECT_EQ(project_->m_sections[0]->GetSettings().m_side, c.expected);
    EXPECT_DOUBLE_EQ(project_->m_sections[0]->GetSettings().m_angle, 0);
  }
}

// Cancel in the sheet stores nothing and leaves the plan's pixels as they were.
TEST_F(SectionCommandTest, CancelInTheSheetStoresNothing) {
  MoveTo(-6, -6);
  const auto before = CaptureWindow(plan_->m_hWnd);
  AnswerSheet("B-B", IDCANCEL);
  DrawLine({{0, 0}, {4, 0}, {5, 2}, {9, 3}});
  Char(kSectionTestEnter);
  MoveTo(2, 5);
  ClickAt(2, 5);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_TRUE(project_->m_sections.empty());
  MoveTo(-6, -6);
  const auto after = CaptureWindow(plan_->m_hWnd);
  EXPECT_EQ(Difference(*before, *after).pixels, 0);
}

// The formwork-plan and foundation-plan sections, each offered in its own plan, take their variant from the command's
// name; Escape while the points are given or the side is asked for ends them with the defaults of the next section as
// they were and nothing stored.
TEST_F(SectionCommandTest, EscapeEndsTheDrawingSectionsWithTheDefaultsAsTheyWere) {
  CSectionSettings& defaults = g_objectSettings->m_section;
  defaults.m_walls = 1;
  defaults.m_beams = 0;
  defaults.m_wholeProject = 1;
  std::snprintf(defaults.m_name, sizeof defaults.m_name, "%s", "K-K");
  const struct {
    UINT command;
    int32_t variant;
    bool toSide;
  } cases[] = {{kFormworkSectionMenuItem, CSectionCommand::VARIANT_FORMWORK, false},
               {kFormworkSectionMenuItem, CSectionCommand::VARIANT_FORMWORK, true},
               {kFoundationSectionMenuItem, CSectionCommand::VARIANT_FOUNDATION, false},
               {kFoundationSectionMenuItem, CSectionCommand::VARIANT_FOUNDATION, true},
               {kSectionMenuItem, CSectionCommand::VARIANT_STORED, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.command << " " << c.toSide);
    project_->m_workingMode =
        c.variant == CSectionCommand::VARIANT_FORMWORK ? WORKING_MODE_CEILING : WORKING_MODE_FLOOR_PLAN;
    SendCommand(c.command);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->GetVariant(), c.variant);
    ClickAt(0, 0);
    MoveTo(4, 0);
    ClickAt(4, 0);
    if (c.toSide) Char(kSectionTestEnter);
    EXPECT_EQ(Command()->InDirectionStep(), c.toSide);
    Char(kSectionTestEscape);
    EXPECT_EQ(Command(), nullptr);
    EXPECT_EQ(defaults.m_walls, 1);
    EXPECT_EQ(defaults.m_beams, 0);
    EXPECT_EQ(defaults.m_wholeProject, 1);
    EXPECT_STREQ(defaults.m_name, "K-K");
    EXPECT_TRUE(project_->m_sections.empty());
  }
}

// Until the 3D view is there, no sheet runs: the line is drawn but nothing is stored.
TEST_F(SectionCommandTest, WithoutTheThreeDimensionalViewNothingIsStored) {
  SetRenderServices(nullptr);
  DrawLine({{0, 0}, {4, 0}});
  Char(kSectionTestEnter);
  ClickAt(2, 3);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_TRUE(project_->m_sections.empty());
}

}  // namespace
}  // namespace orv::testing
