// The strip foundation's soil-stress view: the stress of each combination and direction worked by hand from the
// settlement table, and what the view writes where, in which font and colour, for the extremes of each point and of
// the whole member, for members with and without flanges, and for tables of one point or of no number.
#include "design/StripFoundationRebarSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "structure/LoadCases.h"
#include "structure/StripFoundation.h"
#include "tests/analysis/LoadsFixture.h"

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
