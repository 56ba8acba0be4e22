// The soil-stress views. The strip foundation's: the stress of each combination and direction worked by hand from the
// settlement table, and what the view writes where, in which font and colour, for the extremes of each point and of
// the whole member, for members with and without flanges, and for tables of one point or of no number. The single
// footing's: the stress of each combination at its points, the twelve places and alignments, and the extremes' fonts.
#include "design/SoilStressDiagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"
#include "tests/analysis/LoadsFixture.h"
#include "tests/structure/FootingBuilders.h"

namespace {

std::string Stress(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%5.3f", value);
  return text;
}

class SoilStressDiagramTest : public orv::testing::LoadsTest {
 protected:
  static constexpr double kFactor = 2000;

  void SetUp() override {
    LoadsTest::SetUp();
    g_designSettings->m_project.m_subgradeCoefficient = kFactor;
    g_designSettings->m_project.m_deadLoadFactor = 1.4;
    g_designSettings->m_project.m_liveLoadFactor = 1.6;
    strip_ = AddFooting(AddStorey("ZEMİN"), {0, 0}, {6, 0});
    strip_->m_underThickness = strip_->m_upperThickness = 0.4;
  }

  // The table's settlements of the dead case (only) so that "G+Q" gives the stresses.
  void SetStresses(const std::vector<std::vector<double>>& lines) {
    CFoundationResultTable& table = strip_->m_settlements;
    const auto points = static_cast<int32_t>(lines[0].size());
    ASSERT_TRUE(table.Resize(points));
    for (int32_t line = 0; line < CFoundationResultTable::LINES; ++line)
      for (int32_t i = 0; i < points; ++i)
        table.Set(line, LOAD_CASE_G, i, lines[static_cast<size_t>(line)][static_cast<size_t>(i)] / kFactor);
    diagram_.Show(strip_);
  }

  const SoilStressLabel* LabelAt(const std::vector<SoilStressLabel>& labels, int x, int y) const {
    for (const SoilStressLabel& label : labels)
      if (label.x == x && label.y == y) return &label;
    return nullptr;
  }

  CStripFoundation* strip_ = nullptr;
  CSoilStressDiagram diagram_;
};

}  // namespace

TEST_F(SoilStressDiagramTest, EachCombinationAndDirectionFactorsTheLinesValues) {
  CFoundationResultTable& table = strip_->m_settlements;
  ASSERT_TRUE(table.Resize(2));
  // Line 1, point 1: G 0.004, Q 0.002, E1 to E4 0.0001 to 0.0004 (m).
  table.Set(1, LOAD_CASE_G, 1, 0.004);
  table.Set(1, LOAD_CASE_Q, 1, 0.002);
  for (int32_t e = 0; e < 4; ++e) table.Set(1, LOAD_CASE_E1 + e, 1, 0.0001 * (e + 1));
  diagram_.Show(strip_);
  const struct {
    int32_t combination, direction;
    double expected;  // t/m2, by hand: (e E + q Q + g G) x 2000
  } cases[] = {
      {SOIL_STRESS_G_Q, 0, (0.002 + 0.004) * 2000},                    // 12
      {SOIL_STRESS_KG_KQ, 1, (1.6 * 0.002 + 1.4 * 0.004) * 2000},      // 17.6
      {SOIL_STRESS_G_Q_E, 2, (0.0003 + 0.002 + 0.004) * 2000},         // 12.6
      {SOIL_STRESS_G_Q_MINUS_E, 3, (-0.0004 + 0.002 + 0.004) * 2000},  // 11.2
      {SOIL_STRESS_09G_E, 0, (0.0001 + 0.9 * 0.004) * 2000},           // 7.4
      {SOIL_STRESS_09G_MINUS_E, 1, (-0.0002 + 0.9 * 0.004) * 2000},    // 6.8
      {SOIL_STRESS_COMBINATIONS, 0, 0},
  };
  for (const auto& c : cases) {
    diagram_.SetCombination(c.combination);
    diagram_.SetDirection(c.direction);
    EXPECT_NEAR(c.expected, diagram_.StressAt(1, 1), 1e-9) << c.combination << " E" << c.direction + 1;
    EXPECT_EQ(0.0, diagram_.StressAt(0, 1)) << "a line without settlements";
  }
  EXPECT_EQ(0.0, diagram_.StressAt(1, 2)) << "beyond the points";
  EXPECT_EQ(0.0, diagram_.StressAt(5, 0)) << "beyond the lines";
}

TEST_F(SoilStressDiagramTest, TheExtremesOfEachPointAndOfTheMemberHaveTheirFonts) {
  // Lines 0 to 4 (the centre line last) at three points.
  SetStresses({{10, 12, 14}, {11, 20, 13}, {9, 15, 16}, {10.5, 12.5, 30}, {10, 14, 15}});
  const int width = 300, height = 200;
  const std::vector<SoilStressLabel> labels = diagram_.Layout(width, height);
  ASSERT_EQ(15u, labels.size());
  // Three points: a step of (300 - 7) / 2; five bands of (200 - 5) / 5, from the bottom lines 0, 1, 4, 2, 3.
  const int step = (width - 7) / 2, band = (height - 5) / 5;
  const int xs[3] = {5, 5 + step, 5 + 2 * step};
  const UINT aligns[3] = {TA_LEFT | TA_BASELINE, TA_CENTER | TA_BASELINE, TA_RIGHT | TA_BASELINE};
  const int bandOfLine[5] = {0, 1, 3, 4, 2};
  const std::vector<std::vector<double>> values = {
      {10, 12, 14}, {11, 20, 13}, {9, 15, 16}, {10.5, 12.5, 30}, {10, 14, 15}};
  for (int line = 0; line < 5; ++line)
    for (int i = 0; i < 3; ++i) {
      const int y = height - bandOfLine[line] * band - 15;
      const SoilStressLabel* label = LabelAt(labels, xs[i], y);
      ASSERT_NE(nullptr, label) << line << ", " << i;
      EXPECT_EQ(Stress(values[static_cast<size_t>(line)][static_cast<size_t>(i)]), label->text);
      EXPECT_EQ(aligns[i], label->align);
    }
  const struct {
    int line, point;
    int height, weight;
    bool large;
    COLORREF colour;
  } fonts[] = {
      {2, 0, 18, 900, true, RGB(0, 125, 0)},   // the member's least, and its point's
      {3, 2, 18, 900, true, RGB(125, 0, 0)},   // the member's greatest, and its point's
      {1, 0, 14, 800, false, RGB(125, 0, 0)},  // its point's greatest
      {1, 1, 14, 800, false, RGB(125, 0, 0)},     {0, 1, 14, 800, false, RGB(0, 125, 0)},      // its point's least
      {1, 2, 14, 800, false, RGB(0, 125, 0)},     {4, 1, 14, FW_NORMAL, false, RGB(0, 0, 0)},  // neither
      {0, 2, 14, FW_NORMAL, false, RGB(0, 0, 0)},
  };
  for (const auto& f : fonts) {
    const SoilStressLabel* label = LabelAt(labels, xs[f.point], height - bandOfLine[f.line] * band - 15);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(f.height, label->height) << label->text;
    EXPECT_EQ(f.weight, label->weight) << label->text;
    EXPECT_EQ(f.large, label->italic) << label->text;
    EXPECT_EQ(f.large, label->underline) << label->text;
    EXPECT_EQ(f.colour, label->colour) << label->text;
  }
}

TEST_F(SoilStressDiagramTest, MissingFlangesTakeTheirBandsAway) {
  SetStresses({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
  const struct {
    double bottom, top;
    int bands;
    std::vector<int> lines;  // from the bottom band up
  } cases[] = {
      {0.4, 0.4, 5, {0, 1, 4, 2, 3}},
      {0.4, 0, 4, {0, 1, 4, 2}},
      {0, 0.4, 4, {1, 4, 2, 3}},
      {0, 0, 3, {1, 4, 2}},
  };
  const int height = 160;
  for (const auto& c : cases) {
    strip_->m_underThickness = c.bottom;
    strip_->m_upperThickness = c.top;
    EXPECT_EQ(c.bands, CSoilStressDiagram::BandCount(c.bottom, c.top));
    const std::vector<SoilStressLabel> labels = diagram_.Layout(200, height);
    ASSERT_EQ(2u * c.lines.size(), labels.size()) << c.bands;
    const int band = (height - 5) / c.bands;
    for (size_t k = 0; k < c.lines.size(); ++k) {
      const SoilStressLabel* first = LabelAt(labels, 5, height - static_cast<int>(k) * band - 15);
      ASSERT_NE(nullptr, first) << c.bands << " band " << k;
      EXPECT_EQ(Stress(1 + 2 * c.lines[k]), first->text) << c.bands << " band " << k;
    }
  }
}

TEST_F(SoilStressDiagramTest, OnePointStandsAtTheLeftAndNoNumberPaintsNothing) {
  SetStresses({{5}, {5}, {5}, {5}, {5}});
  std::vector<SoilStressLabel> labels = diagram_.Layout(200, 100);
  ASSERT_EQ(5u, labels.size());
  std::set<int> ys;
  for (const SoilStressLabel& label : labels) {
    EXPECT_EQ(5, label.x);
    EXPECT_EQ(static_cast<UINT>(TA_LEFT | TA_BASELINE), label.align);
    // Every value is its point's least and greatest and the member's: the largest font in the mixed colour.
    EXPECT_EQ(RGB(125, 125, 0), label.colour);
    EXPECT_EQ(18, label.height);
    EXPECT_EQ(900, label.weight);
    ys.insert(label.y);
  }
  EXPECT_EQ(5u, ys.size());

  // A line that holds no number leaves its band empty and counts for no extreme.
  SetStresses({{1, 2}, {3, 4}, {std::numeric_limits<double>::quiet_NaN(), 6}, {7, 8}, {9, 10}});
  labels = diagram_.Layout(200, 100);
  EXPECT_EQ(8u, labels.size());
  for (const SoilStressLabel& label : labels) {
    EXPECT_EQ(std::string::npos, label.text.find("nan")) << label.text;
    if (label.text == Stress(1)) {
      EXPECT_EQ(18, label.height) << "the least of the lines that hold numbers";
    }
  }

  // No points, no member, or a member under a raft: nothing.
  ASSERT_TRUE(strip_->m_settlements.Resize(0));
  diagram_.Show(strip_);
  EXPECT_TRUE(diagram_.Layout(200, 100).empty());
  diagram_.Show(nullptr);
  EXPECT_TRUE(diagram_.Layout(200, 100).empty());
}

// The single footing's view

namespace {

class FootingStressDiagramTest : public orv::testing::LoadsTest {
 protected:
  static constexpr double kFactor = 2000;

  void SetUp() override {
    LoadsTest::SetUp();
    g_designSettings->m_project.m_subgradeCoefficient = kFactor;
    g_designSettings->m_project.m_deadLoadFactor = 1.4;
    g_designSettings->m_project.m_liveLoadFactor = 1.6;
    CDrawingWndModel* plan = AddStorey("ZEMİN");
    footing_ = orv::testing::AddFootingUnder(plan, orv::testing::AddCornerColumn(plan, {0, 0}, 0.4, 0.4), 1.8, 1.8);
  }

  // The dead case's settlements (only), so that "G+Q" gives the stresses.
  void SetStresses(const std::vector<double>& stresses) {
    for (int32_t i = 0; i < CFootingStressDiagram::POINTS; ++i)
      footing_->SetResultValue(i, LOAD_CASE_G, stresses[static_cast<size_t>(i)] / kFactor);
    view_.Show(footing_);
  }

  CSingleFooting* footing_ = nullptr;
  CFootingStressDiagram view_;
};

}  // namespace

TEST_F(FootingStressDiagramTest, EachCombinationAndDirectionFactorsThePointsValues) {
  // Point 5: G 0.004, Q 0.002, E1 to E4 0.0001 to 0.0004 (m).
  footing_->SetResultValue(5, LOAD_CASE_G, 0.004);
  footing_->SetResultValue(5, LOAD_CASE_Q, 0.002);
  for (int32_t e = 0; e < 4; ++e) footing_->SetResultValue(5, LOAD_CASE_E1 + e, 0.0001 * (e + 1));
  view_.Show(footing_);
  const struct {
    int32_t combination, direction;
    double expected;  // t/m2, by hand: (e E + q Q + g G) x 2000
  } cases[] = {
      {SOIL_STRESS_G_Q, 0, (0.002 + 0.004) * 2000},                    // 12
      {SOIL_STRESS_KG_KQ, 1, (1.6 * 0.002 + 1.4 * 0.004) * 2000},      // 17.6
      {SOIL_STRESS_G_Q_E, 2, (0.0003 + 0.002 + 0.004) * 2000},         // 12.6
      {SOIL_STRESS_G_Q_MINUS_E, 3, (-0.0004 + 0.002 + 0.004) * 2000},  // 11.2
      {SOIL_STRESS_09G_E, 0, (0.0001 + 0.9 * 0.004) * 2000},           // 7.4
      {SOIL_STRESS_09G_MINUS_E, 2, (-0.0003 + 0.9 * 0.004) * 2000},    // 6.6
      {SOIL_STRESS_COMBINATIONS, 0, 0},
  };
  for (const auto& c : cases) {
    view_.SetCombination(c.combination);
    view_.SetDirection(c.direction);
    // The table keeps single precision.
    EXPECT_NEAR(c.expected, view_.StressAt(5), 1e-5 * 20) << c.combination << " E" << c.direction + 1;
    EXPECT_EQ(0.0, view_.StressAt(4)) << "a point without settlements";
  }
  EXPECT_EQ(0.0, view_.StressAt(12)) << "beyond the points";
  view_.Show(nullptr);
  EXPECT_EQ(0.0, view_.StressAt(5));
  EXPECT_TRUE(view_.Layout(330, 200).empty());
}

TEST_F(FootingStressDiagramTest, TheTwelveNumbersStandRoundTheBoxAndTheExtremesAreLarge) {
  SetStresses({10, 11, 12, 13, 14, 9, 15, 16, 17, 18, 30, 19});
  // Sizes whose fractions are not whole: W / 3 = 100, 0.66 W + 4 = 202.66, H / 3 = 70, 0.7 H = 147.7.
  const int w = 301, h = 211;
  const std::vector<SoilStressLabel> labels = view_.Layout(w, h);
  ASSERT_EQ(12u, labels.size());
  const struct {
    int x, y;
    UINT align;
  } places[12] = {
      {4, 4, TA_LEFT | TA_TOP},
      {4, 70, TA_LEFT | TA_TOP},
      {4, 147, TA_LEFT | TA_BASELINE},
      {4, h - 4, TA_LEFT | TA_BOTTOM},
      {104, h - 4, TA_CENTER | TA_BASELINE},
      {202, h - 4, TA_CENTER | TA_BASELINE},
      {w - 4, h - 4, TA_RIGHT | TA_BOTTOM},
      {w - 4, 147, TA_RIGHT | TA_BASELINE},
      {w - 4, 70, TA_RIGHT | TA_TOP},
      {w - 4, 4, TA_RIGHT | TA_TOP},
      {202, 4, TA_CENTER | TA_TOP},
      {104, 4, TA_CENTER | TA_TOP},
  };
  const double values[12] = {10, 11, 12, 13, 14, 9, 15, 16, 17, 18, 30, 19};
  for (size_t i = 0; i < 12; ++i) {
    const SoilStressLabel& label = labels[i];
    EXPECT_EQ(Stress(values[i]), label.text) << i;
    EXPECT_EQ(places[i].x, label.x) << i;
    EXPECT_EQ(places[i].y, label.y) << i;
    EXPECT_EQ(places[i].align, label.align) << i;
    // Exactly the least (point 5) and the greatest (point 10) are large, in their colours.
    const bool large = i == 5 || i == 10;
    EXPECT_EQ(large ? 18 : 14, label.height) << i;
    EXPECT_EQ(large ? 900 : FW_NORMAL, label.weight) << i;
    EXPECT_EQ(large, label.italic) << i;
    EXPECT_EQ(large, label.underline) << i;
    EXPECT_EQ(i == 5 ? RGB(0, 125, 0) : i == 10 ? RGB(125, 0, 0) : RGB(0, 0, 0), label.colour) << i;
  }
}

TEST_F(FootingStressDiagramTest, TwelveEqualStressesAreAllLargeInTheMixedColourAndNoNumberIsLeftOut) {
  SetStresses(std::vector<double>(12, 7.25));
  std::vector<SoilStressLabel> labels = view_.Layout(330, 200);
  ASSERT_EQ(12u, labels.size());
  for (const SoilStressLabel& label : labels) {
    EXPECT_EQ(Stress(7.25), label.text);
    EXPECT_EQ(18, label.height);
    EXPECT_EQ(900, label.weight);
    EXPECT_TRUE(label.italic);
    EXPECT_TRUE(label.underline);
    EXPECT_EQ(RGB(125, 125, 0), label.colour);
  }
  // A point whose stress is no number is not written and counts for no extreme.
  std::vector<double> stresses(12, 5);
  stresses[3] = std::numeric_limits<double>::quiet_NaN();
  stresses[7] = 6;
  SetStresses(stresses);
  labels = view_.Layout(330, 200);
  ASSERT_EQ(11u, labels.size());
  for (const SoilStressLabel& label : labels) {
    EXPECT_EQ(std::string::npos, label.text.find("nan")) << label.text;
    EXPECT_EQ(label.text == Stress(6) ? RGB(125, 0, 0) : RGB(0, 125, 0), label.colour) << label.text;
  }
}
