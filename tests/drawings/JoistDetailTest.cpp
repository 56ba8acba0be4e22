// The joist details on ribbed slabs laid out for each case: the elevation items of a line, its beams, labels and
// dimension chains, the cross-section of its first span, the chain walk and the selection switch, all worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawings/RebarShape.h"
#include "model/DrawObject.h"
#include "drafting/Line.h"
#include "tests/drawings/JoistDetailFixture.h"

namespace {

using Strings = std::vector<std::string>;

class JoistDetail : public orv::testing::JoistDetailTest {
 protected:
  // The line entities of that line type among the block's sub-objects, as (x1, y1, x2, y2).
  static std::vector<std::array<double, 4>> LineEntities(const CBlock& block, const std::string& type) {
    std::vector<std::array<double, 4>> lines;
    for (int32_t i = 0; i < block.GetObjectCount(); ++i)
      if (const auto* line = dynamic_cast<const CLine*>(block.GetObject(i)))
        if (type == line->GetLineTypeName()) lines.push_back({line->m_x[0], line->m_y[0], line->m_x[1], line->m_y[1]});
    return lines;
  }
  static int32_t ShapeCount(const CBlock& block) {
    int32_t n = 0;
    for (int32_t i = 0; i < block.GetObjectCount(); ++i) n += dynamic_cast<const CRebarShape*>(block.GetObject(i)) != nullptr;
    return n;
  }
};

// The section of a one-span line starts 0.3 beyond its end: 0.3 + 4.125 + 0.3 + 0.3.
constexpr double kSectionX = 5.025;

}  // namespace

TEST_F(JoistDetail, AOneSpanLineIsSupportSpanSupportWithItsBeamsLabelAndChains) {
  LayOut(1);
  const auto generator = Draw();
  const auto& items = generator->Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, JOIST_ITEM_SUPPORT);
  EXPECT_EQ(items[1].kind, JOIST_ITEM_SPAN);
  EXPECT_EQ(items[2].kind, JOIST_ITEM_SUPPORT);
  EXPECT_NEAR(items[0].length, 0.3, 1e-9);
  EXPECT_NEAR(items[1].length, 4.125, 1e-9);
  EXPECT_NEAR(items[1].height, 0.30, 1e-12);
  EXPECT_NEAR(items[2].length, 0.3, 1e-9);
  EXPECT_FALSE(items[0].noBeam || items[2].noBeam);
  ASSERT_EQ(generator->Blocks().GetCount(), 1);
  EXPECT_STREQ(Outer(*generator)->m_entityId, "N05");

  const CBlock& e = *Elevation(*generator);
  // The beam at the start down to its underside, the rib's end line, its top and bottom, the beam at the end.
  for (const auto& l : {std::array<double, 4>{0, -0.5, 0.3, -0.5}, {0, 0, 0.3, 0}, {0, -0.5, 0, 0}, {0.3, -0.5, 0.3, 0},
                        {0.3, -0.3, 0.3, 0}, {0.3, 0, 4.425, 0}, {0.3, -0.3, 4.425, -0.3}, {4.425, -0.5, 4.725, -0.5},
                        {4.725, -0.5, 4.725, 0}})
    EXPECT_TRUE(HasLine(e, l[0], l[1], l[2], l[3], 5)) << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
  EXPECT_EQ(TextsAt(e, 0.06, "Times New Roman"), Strings{"N05 12/30"});
  // The section mark at 0.35 of the first span.
  const double xs = 0.3 + 0.35 * 4.125;
  const auto hidden = LineEntities(e, "HIDDEN2");
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_NEAR(hidden[0][0], xs, 1e-9);
  EXPECT_NEAR(hidden[0][1], -0.35, 1e-9);
  EXPECT_NEAR(hidden[0][3], 0.05, 1e-9);
  EXPECT_TRUE(HasLine(e, xs - 0.025, 0.05, xs - 0.125, 0.05, 5));
  // The beams' undersides at -0.5 are the lowest: the chains at -0.6 and -0.7, the rows of bar shapes from -0.89.
  EXPECT_EQ(TextsAt(e, -0.6 + 0.01, "Times New Roman"), (Strings{"30", "412.5", "30"}));
  EXPECT_EQ(TextsAt(e, -0.7 + 0.01, "Times New Roman"), (Strings{"30", "412.5", "30"}));
  EXPECT_TRUE(HasLine(e, 0.3, -0.6, 4.425, -0.6, 10));
  EXPECT_NEAR(generator->m_shapeTop, -0.89, 1e-12);
}

TEST_F(JoistDetail, ARibRunningFromRightToLeftIsDrawnFromLeftToRight) {
  LayOut(1);
  EditSpans(slabs_[0], [](std::vector<CRibSpan>& spans) {
    std::swap(spans[0].m_rib.p1, spans[0].m_rib.p2);
    std::swap(spans[0].m_start, spans[0].m_end);
  });
  const auto generator = Draw();
  ASSERT_EQ(generator->Items().size(), 3u);
  EXPECT_NEAR(generator->Items()[1].length, 4.125, 1e-9);
  EXPECT_NEAR(generator->Items()[0].length, 0.3, 1e-9);
  EXPECT_TRUE(HasLine(*Elevation(*generator), 0.3, 0, 4.425, 0, 5));
}

TEST_F(JoistDetail, SpansMeetingAtABeamBetweenSlabsOfOneSystemMakeOneLine) {
  LayOut(2);
  const auto generator = Draw();
  ASSERT_EQ(generator->Blocks().GetCount(), 1);
  ASSERT_EQ(generator->Items().size(), 5u);
  const CBlock& e = *Elevation(*generator);
  EXPECT_EQ(TextsAt(e, -0.6 + 0.01, "Times New Roman"), (Strings{"30", "412.5", "30", "412.5", "30"}));
  EXPECT_EQ(TextsAt(e, 0.06, "Times New Roman"), (Strings{"N05 12/30", "N06 12/30"}));
  // The second span's end against the middle beam is drawn; only the first span has the section mark.
  EXPECT_TRUE(HasLine(e, 4.725, -0.3, 4.725, 0, 5));
  EXPECT_EQ(LineEntities(e, "HIDDEN2").size(), 1u);
  // A plain slab beyond the middle beam breaks the line.
  slabs_[1]->m_construction = SLAB_PLAIN;
  EXPECT_EQ(Draw()->Items().size(), 3u);
}

TEST_F(JoistDetail, ARingOfSuccessorsEnds) {
  LayOut(4);
  // The third span leads back into the second, the fourth slab keeps the beam between slabs of the system.
  EditSpans(slabs_[3], [](std::vector<CRibSpan>& spans) { spans.clear(); });
  EditSpans(slabs_[2], [](std::vector<CRibSpan>& spans) { spans[0].m_end = {kBay, 2}; });
  const auto generator = Draw();
  ASSERT_EQ(generator->Blocks().GetCount(), 1);
  const auto& items = generator->Items();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[1].span->m_slab, slabs_[0]);
  EXPECT_EQ(items[3].span->m_slab, slabs_[1]);
  EXPECT_EQ(items[5].span->m_slab, slabs_[2]);
}

TEST_F(JoistDetail, ABeamBeyondTheRibsByMoreThanTheCutIsCutWithHiddenLines) {
  LayOut(1);
  beams_[0]->m_height = 1.2;
  beams_[0]->m_elevation = 0.5;
  const auto generator = Draw();
  const CBlock& e = *Elevation(*generator);
  const auto hidden = LineEntities(e, "HIDDEN2");
  // The two cuts and the section mark.
  ASSERT_EQ(hidden.size(), 3u);
  const std::array<double, 4> bottom = {-0.1, -0.6, 0.4, -0.6}, top = {-0.1, 0.3, 0.4, 0.3};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(hidden[0][k], bottom[k], 1e-9);
    EXPECT_NEAR(hidden[1][k], top[k], 1e-9);
  }
  EXPECT_TRUE(HasLine(e, 0, -0.6, 0, 0.3, 5));
  EXPECT_FALSE(HasLine(e, 0, -0.6, 0.3, -0.6, 5));
  // The other beam is not cut.
  EXPECT_TRUE(HasLine(e, 4.425, -0.5, 4.725, -0.5, 5));
}

TEST_F(JoistDetail, ABeamAcrossTheRibAtAnAngleShowsItsWidthAlongTheRib) {
  LayOut(1);
  struct Case {
    double planAngle, width;
  };
  // At 60 degrees 1.1547 times the width; a beam along the rib (sine 0) keeps its own width.
  const Case cases[] = {{90, 0.3}, {60, 0.3 / std::sin(M_PI / 3)}, {120, 0.3 / std::sin(M_PI / 3)}, {0, 0.3}, {180, 0.3}};
  for (const Case& c : cases) {
    beams_[0]->m_planAngle = c.planAngle;
    const auto generator = Draw();
    ASSERT_EQ(generator->Items().size(), 3u);
    EXPECT_NEAR(generator->Items()[0].length, c.width, 1e-9) << c.planAngle;
    EXPECT_TRUE(std::isfinite(generator->Items()[0].length));
  }
  EXPECT_NEAR(0.3 / std::sin(M_PI / 3) / 0.3, 1.1547, 1e-4);
}

TEST_F(JoistDetail, TheSecondTypicalRibIsNamedWithAAndASecondSpanOfTheFirstIsNot) {
  // A second record 1 m beside the first is the ribbed slab's second typical rib, whatever its direction byte; one on
  // the first's line is a span of the first.
  struct Case {
    double y;
    BYTE direction;
    const char* name;
  };
  LayOut(1);
  for (const Case& c : {Case{3, 0, "N05A"}, Case{3, 1, "N05A"}, Case{2, 0, "N05"}}) {
    SCOPED_TRACE(testing::Message() << c.y << " " << int{c.direction});
    EditSpans(slabs_[0], [&](std::vector<CRibSpan>& spans) {
      spans.resize(1);
      CRibSpan second = spans[0];
      second.m_rib.p1.y = second.m_rib.p2.y = second.m_start.y = second.m_end.y = c.y;
      second.m_direction = c.direction;
      spans.push_back(second);
    });
    const std::string name = c.name;
    const auto generator = Draw();
    ASSERT_EQ(generator->Blocks().GetCount(), 2);
    EXPECT_STREQ(Outer(*generator, 0)->m_entityId, "N05");
    EXPECT_EQ(Outer(*generator, 1)->m_entityId, name);
    EXPECT_EQ(TextsAt(*Elevation(*generator, 1), 0.06, "Times New Roman"), Strings{name + " 12/30"});
    const CBlock* section = Section(*generator, 1);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(TextsAt(*section, -0.3 - 1.15, "Times New Roman"), Strings{name});
  }
}

TEST_F(JoistDetail, WebBarsInTheSectionFollowTheHeightLimit) {
  LayOut(1);
  g_designSettings->m_joist.m_webBarMinHeight = 0.5;
  struct Case {
    double height;
    std::vector<double> levels;
  };
  const Case cases[] = {{0.60, {-0.30}}, {0.45, {}}, {1.00, {-1.0 / 3, -2.0 / 3}}};
  for (const Case& c : cases) {
    slabs_[0]->m_rib[3] = c.height;
    const auto generator = Draw();
    const CBlock* section = Section(*generator);
    ASSERT_NE(section, nullptr);
    std::vector<double> left;
    for (int32_t i = 0; i < section->GetCircleCount(); ++i) {
      const BlockCircle& circle = section->GetCircle(i);
      // The top bars of 10 mm lie in the same column, inside the cover.
      const bool web = circle.cy < -0.05 && circle.cy > -c.height + 0.05;
      if (web && std::fabs(circle.radius - 0.005) < 1e-12 && std::fabs(circle.cx - (kSectionX + 0.025)) < 1e-9)
        left.push_back(circle.cy);
    }
    ASSERT_EQ(left.size(), c.levels.size()) << c.height;
    for (size_t k = 0; k < left.size(); ++k) {
      EXPECT_NEAR(left[k], c.levels[k], 1e-9);
      EXPECT_EQ(TextsAt(*section, c.levels[k] + 0.005, "Symbol"), Strings{"2F10"});
    }
  }
}

TEST_F(JoistDetail, TheSectionShowsItsBarsOutlineAndDimensions) {
  LayOut(1);
  const auto generator = Draw();
  const CBlock& s = *Section(*generator);
  const double X0 = kSectionX;
  EXPECT_EQ(TextsAt(s, 0.01, "Symbol"), Strings{"2F10"});
  // Bottom row: the straight and the bent-up bar, labelled apart.
  EXPECT_EQ(TextsAt(s, -0.3, "Symbol"), Strings{"1F12"});
  EXPECT_EQ(TextsAt(s, -0.3 + 0.038 + 0.02, "Symbol"), Strings{"1F12"});
  std::vector<double> top, bottom;
  for (int32_t i = 0; i < s.GetCircleCount(); ++i) {
    const BlockCircle& c = s.GetCircle(i);
    if (std::fabs(c.radius - 0.005) < 1e-12 && std::fabs(c.cy - (-0.025)) < 1e-12) top.push_back(c.cx);
    if (std::fabs(c.radius - 0.006) < 1e-12 && std::fabs(c.cy - (-0.3 + 0.026)) < 1e-12) bottom.push_back(c.cx);
  }
  ASSERT_EQ(top.size(), 2u);
  EXPECT_NEAR(top[0], X0 + 0.025, 1e-9);
  EXPECT_NEAR(top[1], X0 + 0.12 - 0.025, 1e-9);
  ASSERT_EQ(bottom.size(), 2u);
  EXPECT_NEAR(bottom[1], X0 + 0.12 - 0.026, 1e-9);
  // Outline with the topping of 7 cm on both sides, the stirrup, the dimensions and the name.
  EXPECT_TRUE(HasLine(s, X0 - 0.15, -0.07, X0, -0.07, 5));
  EXPECT_TRUE(HasLine(s, X0 + 0.12, -0.07, X0 + 0.27, -0.07, 5));
  EXPECT_TRUE(HasLine(s, X0, -0.07, X0, -0.3, 5));
  EXPECT_TRUE(HasLine(s, X0 + 0.02, -0.28, X0 + 0.10, -0.28, 500));
  EXPECT_EQ(TextsAt(s, -0.3 - 0.09, "Times New Roman"), Strings{"12"});
  EXPECT_EQ(TextsAt(s, -0.15, "Times New Roman"), Strings{"30"});
  EXPECT_EQ(TextsAt(s, -0.3 - 1.15, "Times New Roman"), Strings{"N05"});
  EXPECT_EQ(ShapeCount(s), 1);
}

TEST_F(JoistDetail, RibsAtTheWidthLimitGetDoubleStirrups) {
  LayOut(1);
  struct Case {
    double width;
    int32_t shapes;
  };
  for (const Case& c : {Case{0.40, 2}, Case{0.12, 1}, Case{0.399999, 1}}) {
    slabs_[0]->m_rib[2] = c.width;
    const auto generator = Draw();
    const CBlock& s = *Section(*generator);
    EXPECT_EQ(ShapeCount(s), c.shapes) << c.width;
    const double third = kSectionX + 0.02 + (c.width - 0.04) / 3;
    EXPECT_EQ(HasLine(s, third, -0.02, third, -0.28, 500), c.shapes == 2) << c.width;
  }
}

TEST_F(JoistDetail, OnlySelectedObjectsDrawsALineWhenItsFirstSlabIsSelected) {
  LayOut(2);
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  EXPECT_EQ(Draw()->Blocks().GetCount(), 0);
  slabs_[1]->SetStatusFlags(OBJECT_SELECTED, true);
  EXPECT_EQ(Draw()->Blocks().GetCount(), 0);
  slabs_[1]->SetStatusFlags(OBJECT_SELECTED, false);
  slabs_[0]->SetStatusFlags(OBJECT_SELECTED, true);
  const auto generator = Draw();
  ASSERT_EQ(generator->Blocks().GetCount(), 1);
  EXPECT_EQ(generator->Items().size(), 5u);
  // A measuring run takes every line.
  slabs_[0]->SetStatusFlags(OBJECT_SELECTED, false);
  CLinkedList results;
  EXPECT_EQ(Draw(SLAB_RIBBED, &results)->Blocks().GetCount(), 1);
  while (void* item = results.RemoveHead()) std::free(item);
}

TEST_F(JoistDetail, AWaffleRunTakesOnlyWaffleSlabsAndTheWidthOfTheRibsDirection) {
  LayOut(1);
  EXPECT_EQ(Draw(SLAB_WAFFLE)->Blocks().GetCount(), 0);
  slabs_[0]->m_construction = SLAB_WAFFLE;
  const double waffle[7] = {0.5, 0.5, 0.5, 0.5, 0.10, 0.14, 0.35};
  std::copy(std::begin(waffle), std::end(waffle), slabs_[0]->m_waffle);
  EditSpans(slabs_[0], [](std::vector<CRibSpan>& spans) { spans[0].m_direction = 1; });
  const auto generator = Draw(SLAB_WAFFLE);
  ASSERT_EQ(generator->Blocks().GetCount(), 1);
  // A rib of the second direction is named with "A", whatever its place in the slab's list.
  EXPECT_EQ(TextsAt(*Elevation(*generator), 0.06, "Times New Roman"), Strings{"D05A 14/35"});
}
