// The section symbol of the storey plans: the dashed line, ticks and open or filled arrows on the side the section is
// looked at from, the labels beyond the ends, nothing in free sheets or with the line switched off, and the bare
// line of the section command drawn and taken away again in the inverting mode.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commands/RenderServices.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawingTables.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "render/SectionGenerator.h"
#include "render/SectionMarker.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/render/SectionFixture.h"

namespace {

using sectiontest::CSectionTestBox;
using sectiontest::Section;

// What the symbol drew: plain lines, styled lines with their line type, filled outlines and texts.
struct MarkerDrawing {
  size_t Count() const { return lines.size() + styled.size() + polygons.size() + texts.size(); }

  std::vector<Segment2D> lines;
  std::vector<int32_t> lineColors;
  std::vector<Segment2D> styled;
  std::vector<std::string> styledTypes;
  std::vector<std::vector<Point2D>> polygons;
  std::vector<int32_t> polygonColors;
  std::vector<TextItem> texts;
  std::vector<std::string> textStrings;  // the items point into the symbol, which is gone afterwards
};

class CMarkerRecorder : public CGraphicsDevice {
 public:
  CMarkerRecorder(CDeviceWindow* window, MarkerDrawing& drawn)
      : CGraphicsDevice(window, DEVICE_SCREEN), m_drawn(drawn) {}
  void Line(double x1, double y1, double x2, double y2) override {
    m_drawn.lines.push_back({{x1, y1}, {x2, y2}});
    m_drawn.lineColors.push_back(GetPenColor());
  }
  void StyledLine(double x1, double y1, double x2, double y2) override {
    m_drawn.styled.push_back({{x1, y1}, {x2, y2}});
    m_drawn.styledTypes.push_back(GetLinetype() && GetLinetype()->name ? GetLinetype()->name : "");
  }
  int32_t Polygon(const Point2D* points, int32_t count) override {
    m_drawn.polygons.emplace_back(points, points + count);
    m_drawn.polygonColors.push_back(GetBrushColor());
    return count;
  }
  void Text(TextItem& item) override {
    m_drawn.texts.push_back(item);
    m_drawn.textStrings.push_back(item.text ? item.text : "");
  }

 private:
  MarkerDrawing& m_drawn;
};

bool MarkerPointsNear(const Point2D& a, const Point2D& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; }

// Whether one of the lines ends at the point.
bool MarkerLineReaches(const std::vector<Segment2D>& lines, const Point2D& p) {
  for (const Segment2D& line : lines)
    if (MarkerPointsNear(line.p1, p) || MarkerPointsNear(line.p2, p)) return true;
  return false;
}

class SectionMarkerTest : public orv::testing::ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    orv::testing::PumpUntilIdle();
    CProject* project = GetOpenProject();
    ASSERT_NE(project, nullptr);
    plan_ = project->GetStory(0)->GetWindow();
    ASSERT_NE(plan_, nullptr);
  }

  // The section from (0, 0) to (5, 0) with the default settings but for the changes, described "A".
  static CSectionDef Straight(int32_t side, int32_t style = 1, BYTE drawLine = 1) {
    CSectionSettings settings;
    std::snprintf(settings.m_description, sizeof settings.m_description, "%s", "A");
    settings.m_markerStyle = style;
    settings.m_drawSectionLine = drawLine;
    return Section({{0, 0}, {5, 0}}, 0, side, settings);
  }

  // What the symbol draws into the window.
  static std::unique_ptr<MarkerDrawing> Record(CDrawingWnd* window, const CSectionDef& section) {
    auto drawn = std::make_unique<MarkerDrawing>();
    window->PushDevice(new CMarkerRecorder(window, *drawn));
    CSectionMarker(window, section).Draw();
    window->PopDevice();
    return drawn;
  }

  // The plan showing the section's symbol, framed round the line.
  std::unique_ptr<Surface> PlanPicture(const CSectionDef& section) {
    GetOpenProject()->m_sections.push_back(std::make_unique<CSectionDef>(section));
    plan_->m_gridShown = 0;
    plan_->MoveWindow(0, 0, 640, 220);
    orv::testing::PumpUntilIdle();
    plan_->ZoomWindow({-0.3, -0.6, 5.3, 0.6});
    plan_->Invalidate();
    orv::testing::PumpUntilIdle();
    return orv::testing::CaptureWindow(plan_->m_hWnd);
  }

  CDrawingWnd* plan_ = nullptr;
};

// Open arrows stand a third of their size inside the ends, their apexes on the viewing side; the labels lie beyond
// the ends, right- and left-aligned, and turn over with their alignments swapped when the section is seen from its
// right.
TEST_F(SectionMarkerTest, ArrowsAndLabelsStandOnTheViewingSide) {
  const struct {
    int32_t side;
    Point2D apex0, apex1, label0, label1;
    int32_t align0, align1;
    double angle;
    const char* golden;
  } cases[] = {
      {1, {1.0 / 30, 0.1}, {5 - 1.0 / 30, 0.1}, {-0.05, 0.05}, {5.05, 0.05}, 2, 0, 0, "render/section-marker-left"},
      {0,
       {-1.0 / 30, -0.1},
       {5 + 1.0 / 30, -0.1},
       {-0.05, -0.05},
       {5.05, -0.05},
       0,
       2,
       180,
       "render/section-marker-right"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    const CSectionDef section = Straight(c.side);
    const auto drawn = Record(plan_, section);
    ASSERT_EQ(drawn->styled.size(), 1u);
    EXPECT_TRUE(MarkerPointsNear(drawn->styled[0].p1, {0, 0}) && MarkerPointsNear(drawn->styled[0].p2, {5, 0}));
    EXPECT_EQ(drawn->styledTypes[0], "HIDDEN");
    // Three sides of each open arrow, in the marker colour; no filled outline.
    ASSERT_EQ(drawn->lines.size(), 6u);
    for (int32_t colour : drawn->lineColors) EXPECT_EQ(colour, 5);
    EXPECT_TRUE(drawn->polygons.empty());
    const std::vector<Segment2D> first(drawn->lines.begin(), drawn->lines.begin() + 3);
    const std::vector<Segment2D> second(drawn->lines.begin() + 3, drawn->lines.end());
    EXPECT_TRUE(MarkerLineReaches(first, c.apex0));
    EXPECT_TRUE(MarkerLineReaches(second, c.apex1));
    ASSERT_EQ(drawn->texts.size(), 2u);
    const Point2D labels[2] = {c.label0, c.label1};
    const int32_t aligns[2] = {c.align0, c.align1};
    for (size_t i = 0; i < 2; ++i) {
      const TextItem& text = drawn->texts[i];
      EXPECT_TRUE(MarkerPointsNear({text.x, text.y}, labels[i])) << i << ": " << text.x << ", " << text.y;
      EXPECT_EQ(text.horizontalAlign, aligns[i]) << i;
      EXPECT_DOUBLE_EQ(text.angle, c.angle);
      EXPECT_EQ(drawn->textStrings[i], "A");
      EXPECT_DOUBLE_EQ(text.height, 0.1);
      EXPECT_EQ(text.color, 5);
    }
    EXPECT_TRUE(MatchesGolden(*PlanPicture(section), c.golden));
    GetOpenProject()->m_sections.clear();
  }
}

// Ticks, filled arrows and an unknown style; the symbol turns with the section's angle.
TEST_F(SectionMarkerTest, EachStyleDrawsItsEndsAndTurnsWithTheSection) {
  const double third = 0.1 / 3;
  // A section drawn upwards at 90 degrees: along +y, its viewing side towards -x.
  CSectionSettings settings;
  settings.m_markerStyle = 2;
  const CSectionDef upwards = Section({{0, 0}, {0, 5}}, 90, 1, settings);
  const auto turned = Record(plan_, upwards);
  ASSERT_EQ(turned->polygons.size(), 2u);
  EXPECT_TRUE(MarkerPointsNear(turned->polygons[0][2], {-0.1, third}));
  EXPECT_TRUE(MarkerPointsNear(turned->polygons[1][2], {-0.1, 5 - third}));
  for (int32_t colour : turned->polygonColors) EXPECT_EQ(colour, 5);
  EXPECT_EQ(turned->lines.size(), 6u);  // the filled triangles' sides as well

  const auto ticks = Record(plan_, Straight(1, 0));
  ASSERT_EQ(ticks->lines.size(), 2u);
  EXPECT_TRUE(MarkerPointsNear(ticks->lines[0].p1, {0, third}) && MarkerPointsNear(ticks->lines[0].p2, {0, 0.1}));
  EXPECT_TRUE(MarkerPointsNear(ticks->lines[1].p1, {5, third}) && MarkerPointsNear(ticks->lines[1].p2, {5, 0.1}));
  EXPECT_EQ(ticks->texts.size(), 2u);

  const auto unknown = Record(plan_, Straight(1, 7));
  EXPECT_EQ(unknown->styled.size(), 1u);
  EXPECT_EQ(unknown->Count(), 1u);

  EXPECT_TRUE(MatchesGolden(*PlanPicture(Straight(1, 2)), "render/section-marker-filled"));
}

// With its line switched off a section is not drawn in plans, yet the generator still cuts along it; a free sheet
// never shows a symbol.
TEST_F(SectionMarkerTest, HiddenSectionsAndFreeSheetsShowNothing) {
  const CSectionDef hidden = Straight(1, 1, 0);
  EXPECT_EQ(Record(plan_, hidden)->Count(), 0u);
  CSectionSettings settings;
  settings.m_drawSectionLine = 0;
  const CSectionDef across = Section({{-1, 0.5}, {3, 0.5}}, 0, 1, settings);
  EXPECT_EQ(Record(plan_, across)->Count(), 0u);
  auto* box = new CSectionTestBox(plan_);
  box->AssignHandle();
  plan_->GetObjectTable()->Add(box);
  CSectionGenerator generator(across, plan_, SECTION_MODE_DRAWING);
  generator.Run();
  EXPECT_NE(generator.OutputWindow(), nullptr);
  ASSERT_FALSE(generator.Groups().empty());
  EXPECT_FALSE(generator.Groups()[0]->m_cutSegments.empty());

  CDrawingWnd* sheet = app_->mainFrame->NewDrawingWindow("PAFTA", false, false);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(Record(sheet, Straight(1))->Count(), 0u);
}

// The section command's bare line, drawn twice in the inverting mode, leaves the plan as it was.
TEST_F(SectionMarkerTest, TheBareLineDrawnTwiceInvertedRestoresThePixels) {
  const std::unique_ptr<Surface> before = PlanPicture(Straight(1, 1, 0));
  const CSectionDef section = Straight(1);
  std::unique_ptr<Surface> shown;
  for (int pass = 0; pass < 2; ++pass) {
    plan_->BeginDraw();
    CGraphicsDevice* device = plan_->GetDevice();
    const int32_t mode = device->SetDrawMode(R2_NOT);
    // Once directly, once as the section command reaches it.
    if (pass == 0)
      CSectionMarker(plan_, section).DrawProfile();
    else
      RenderServices().DrawSectionProfile(plan_, section);
    device->SetDrawMode(mode);
    plan_->EndDraw();
    if (pass == 0) shown = orv::testing::CaptureWindow(plan_->m_hWnd);
  }
  const std::unique_ptr<Surface> after = orv::testing::CaptureWindow(plan_->m_hWnd);
  EXPECT_GT(orv::testing::Difference(*before, *shown).pixels, 0);
  EXPECT_EQ(orv::testing::Difference(*before, *after).pixels, 0);
}

// "2 B&oyuta Aktar" draws the symbols into the new drawing as the plan shows them: the labels become texts and the
// line and arrows lines.
TEST_F(SectionMarkerTest, TheTwoDimensionalCopyOfAPlanTakesTheSymbols) {
  GetOpenProject()->m_sections.push_back(std::make_unique<CSectionDef>(Straight(1)));
  app_->mainFrame->MDIActivate(plan_);
  plan_->SendMessage(WM_COMMAND, ID_EXPORT_2D, 0);
  orv::testing::PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_EQ(project->GetFreeWindowCount(), 1);
  int32_t texts = 0, lines = 0;
  ForEach<CDrawObject>(project->GetFreeWindow(0)->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_TEXT) ++texts;
    if (object->GetKind() == KIND_LINE) ++lines;
  });
  EXPECT_EQ(texts, 2);
  EXPECT_GE(lines, 7);
}

}  // namespace
