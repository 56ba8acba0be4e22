// The calculation report's beam sections: the load rows of a beam (self weight, wall, each slab, extra loads, the
// totals), and the reinforcement of a continuous beam with its bar, web-bar and stirrup texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "reports/CalcReport.h"
#include "reports/SectionComputations.h"
#include "structure/Beam.h"
#include "structure/Slab.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

// Gives one beam and the two slabs it carries known loads, totals and bars, runs one section of
// the report through Body and compares the command lines it returns. The expected lines are built
// with ReportLines, then matched whole by SameLines or looked up as an unbroken run by BeamFind.
// Forces and lengths in them mostly come from CalcBeamFixedEndForces and MemberSpanLength, so
// those tests pin the layout and the source of each row, not the formulas. BeamFixed formats such
// numbers; its added 0.0 turns a negative zero positive, so -0.0004 at three decimals gives
// "0.000" and not "-0.000".
std::string BeamFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

// Index of the first place where the whole run stands without a gap, or npos. As npos is the
// largest size_t, a test that compares two positions must first assert that both were found.
size_t BeamFind(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  const auto at = std::search(lines.begin(), lines.end(), run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

// The beam K1 runs 5 m along y = 0, with D1 on its +y side and D2 on its -y side, both linked to
// it as their parent. Tests that need a continuous beam add spans from x = 5 onwards under the
// same id, which leaves beam_ as the first span.
class BeamSections : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    // The storey's index text goes into the printed names: with "1", K1 appears as K101 and D1 as
    // D101.
    std::strcpy(Storey(0)->m_indexText, "1");
    plan_ = Storey(0)->GetWindow();
    g_designSettings->m_project.m_userBeamLoads = 1;
    beam_ = AddBeam(plan_, {0, 0}, {5, 0});
    beam_->SetEntityId("K1");
    beam_->m_height = 0.5;
    north_ = AddSlab(plan_, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {beam_});
    north_->SetEntityId("D1");
    south_ = AddSlab(plan_, {{0, 0}, {5, 0}, {5, -4}, {0, -4}}, {beam_});
    south_->SetEntityId("D2");
    Regenerate(plan_);
    // A record holds a distance, a load, the key of its source and 0 for dead or 1 for live. The
    // key here is a slab's handle, so the slabs must exist before this call.
    beam_->SetPointLoads({{2.5f, 1.5f, north_->GetHandle(), 0},
                          {2.5f, 0.5f, north_->GetHandle(), 1},
                          {1.0f, 2.0f, south_->GetHandle(), 0}});
    // Eight different numbers, so that a swapped column shows. The order is dead m1, m2, v1, v2,
    // then the same four live, whereas the total row prints dead and live side by side in the
    // order m1, v1, m2, v2.
    const double totals[8] = {1, -2, 3, 4, 5, -6, 7, 8};
    std::copy(std::begin(totals), std::end(totals), beam_->m_loadValues);
  }
  // The ten values of a source, the live ones empty when the source has none.
  static std::vector<std::string> Values(const BeamFixedEndForces& f, bool live, bool blankNone = false) {
    std::vector<std::string> cells;
    // A value that is not shown still takes up a cell, which keeps the later ones in their
    // columns. With blankNone a zero is left empty too; without it a zero prints as "0.000".
    const auto add = [&](double value, bool shown) {
      cells.push_back(!shown || (blankNone && std::fabs(value) <= 1e-7) ? "" : BeamFixed(value, 3));
    };
    for (const auto& [g, q] :
         {std::pair{f.dead.m1, f.live.m1}, std::pair{f.dead.v1, f.live.v1}, std::pair{f.dead.m2, f.live.m2},
          std::pair{f.dead.v2, f.live.v2}, std::pair{f.dead.q, f.live.q}}) {
      add(g, true);
      add(q, live);
    }
    return cells;
  }
  static std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }
  CDrawingWnd* plan_ = nullptr;
  CBeam* beam_ = nullptr;
  CSlab* north_ = nullptr;
  CSlab* south_ = nullptr;
};

TEST_F(BeamSections, ABeamCarryingTwoSlabsWritesFiveLoadRows) {
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteBeamLoads(); });
  const double ln = MemberSpanLength(beam_);
  ASSERT_GT(ln, 0);
  BeamFixedEndForces self, wall, north, south;
  CalcBeamFixedEndForces(beam_, beam_->GetHandle(), ln, &self, true);
  // The key picks the source: the beam's own handle for self weight, 0 for the wall, a slab's
  // handle for that slab, and -1 for the extra loads in a later test.
  CalcBeamFixedEndForces(beam_, 0, ln, &wall, true);
  CalcBeamFixedEndForces(beam_, north_->GetHandle(), ln, &north, true);
  CalcBeamFixedEndForces(beam_, south_->GetHandle(), ln, &south, true);
  ReportLines rows;
  rows.Command("ORV_CMD_PRINT_HEADER");
  rows.Row(Join({"K101", "1. KAT", BeamFixed(ln, 2), "Zati", ""}, Values(self, false)));
  // No wall load: the row stays, its values are empty.
  rows.NextLine().Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB");
  rows.Cells(Join({"Duvar", ""}, Values(wall, false, true)));
  for (const auto& [name, forces] : {std::pair{"D101", north}, std::pair{"D102", south}}) {
    // Three tab moves pass over the name, storey and length columns, which are filled in the
    // beam's first row only.
    rows.NextLine().Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB");
    rows.Cells(Join({name, "1000/200"}, Values(forces, true)));
  }
  rows.NextLine().Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB");
  // The last two cells spread the end shears over the clear span: dead (3 + 4) / ln and live (7 +
  // 8) / ln.
  rows.Cells({"TOPLAM", "", "1.000", "5.000", "3.000", "7.000", "-2.000", "-6.000", "4.000", "8.000",
              BeamFixed(7 / ln, 3), BeamFixed(15 / ln, 3)});
  rows.NextLine().Command("ORV_CMD_DRAW_LINE", {"0", "0"});
  const size_t at = BeamFind(body, {"ORV_CMD_PRINT_HEADER"});
  ASSERT_NE(std::string::npos, at);
  // The comparison runs to the end of the body, so a row too many after the closing line fails as
  // well.
  EXPECT_TRUE(orv::testing::SameLines(rows.lines, std::vector<std::string>(body.begin() + at, body.end())));
  // The section's opening: the title, the beam block, the tabs.
  ReportLines opening;
  opening.Title("KİRİŞLER").SubTitle("").NextLine().Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
  // Position 0, not just found: nothing may come before the title.
  EXPECT_EQ(0u, BeamFind(body, opening.lines));
  EXPECT_NE(std::string::npos, BeamFind(body, {"ORV_CMD_PRINT_DATA", "KAYMA DAYANIMINA PİLYE KATKISI :"}));
}

TEST_F(BeamSections, ABeamOfNoClearSpanHasNoEquivalentLoadCellsInItsTotalRow) {
  // Two 40 cm columns side by side, the beam between their centres: their faces meet, nothing is left between them.
  AddColumn(plan_, {10, 0}, 0.4, 0.4);
  AddColumn(plan_, {10.4, 0}, 0.4, 0.4);
  CBeam* stub = AddBeam(plan_, {10, 0}, {10.4, 0});
  stub->SetEntityId("K2");
  stub->m_height = 0.5;
  Regenerate(plan_);
  // The faces meet at x = 10.2, from 10 + 0.2 and 10.4 - 0.2. This is asserted first because the
  // test means nothing if a clear span is left.
  ASSERT_NEAR(0, MemberSpanLength(stub), 1e-9);
  // Other totals than those of beam_, so the search below cannot be satisfied by the first beam's
  // total row.
  const double totals[8] = {11, -12, 13, 14, 15, -16, 17, 18};
  std::copy(std::begin(totals), std::end(totals), stub->m_loadValues);
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteBeamLoads(); });
  ReportLines total;
  total.NextLine().Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB");
  total.Cells({"TOPLAM", "", "11.000", "15.000", "13.000", "17.000", "-12.000", "-16.000", "14.000", "18.000"});
  // The next line follows directly on the eighth value. Equivalent loads, here 27 and 35 divided
  // by a zero span, would stand in between and break the run.
  total.NextLine().Command("ORV_CMD_DRAW_LINE", {"0", "0"});
  EXPECT_NE(std::string::npos, BeamFind(body, total.lines));
}

TEST_F(BeamSections, ADeadAndALiveRecordOfOneKeyMakeOneExtraRow) {
  // Both records share the distance 3.0 and the key -1 and differ in load and kind; they are
  // expected merged as "800/400", the loads times 1000.
  beam_->SetPointLoads({{3.0f, 0.8f, -1, 0}, {3.0f, 0.4f, -1, 1}});
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteBeamLoads(); });
  const double ln = MemberSpanLength(beam_);
  BeamFixedEndForces extra;
  CalcBeamFixedEndForces(beam_, -1, ln, &extra, true);
  ReportLines row;
  // One tab move fewer than in a slab's row, because the load's distance, "3.00", is printed in
  // the length column.
  row.NextLine().Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB");
  row.Cells(Join({"3.00", "Ekstra", "800/400"}, Values(extra, true)));
  EXPECT_NE(std::string::npos, BeamFind(body, row.lines));
  EXPECT_EQ(1, std::count(body.begin(), body.end(), "Ekstra"));
}

TEST_F(BeamSections, TheReinforcementTableAloneUnderTheOldCodeOpensTheSection) {
  project_->m_analysisMode = 0;
  auto& bars = beam_->m_rebars.m_values;
  bars[CRebarRecord::THROUGH_COUNT] = 2;
  bars[CRebarRecord::THROUGH_DIAMETER] = 12;
  bars[CRebarRecord::STRAIGHT_COUNT] = 3;
  bars[CRebarRecord::STRAIGHT_DIAMETER] = 14;
  bars[CRebarRecord::LEFT_TOP_COUNT] = 2;
  bars[CRebarRecord::LEFT_TOP_DIAMETER] = 16;
  bars[CRebarRecord::STIRRUP_DIAMETER] = 8;
  bars[CRebarRecord::STIRRUP_SPACING] = 15;
  // The bar texts are split after \xD8 because a hex escape takes in every hex digit that follows;
  // unsplit, the 8 or 12 would become part of the character. The heights fix one pair of web bars
  // at 0.6 and 0.7 and two at 0.95, so the second pair starts somewhere between the last two.
  struct Case {
    double height;
    bool doubleStirrup;
    std::string web, stirrup;
  } cases[] = {
      {0.5, false, "",
       "\xD8"
       "8/15/7"},  // below the limit of 0.6: no web bars
      {0.6, true,
       "2\xD8"
       "12",
       "2\xD8"
       "8/15/7"},  // at the limit: one pair
      {0.7, false,
       "2\xD8"
       "12",
       "\xD8"
       "8/15/7"},  // 10 cm above it
      {0.95, false,
       "4\xD8"
       "12",
       "\xD8"
       "8/15/7"},  // 35 cm above it: two pairs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    beam_->m_height = c.height;
    beam_->SetOptionFlags(OPTION_CIFT_ETRIYE, c.doubleStirrup);
    const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteBeamRebars(); });
    // Stops here on an empty body, since body[0] is read next.
    ASSERT_FALSE(body.empty());
    // No design results table; the reinforcement table begins the report.
    EXPECT_EQ("ORV_CMD_REMOVE_TABS", body[0]);
    EXPECT_EQ(std::string::npos, BeamFind(body, {"ORV_CMD_SET_SUB_TITLE", "Kirişlerin Betonarme Hesap Sonuçları"}));
    EXPECT_NE(std::string::npos, BeamFind(body, {"ORV_CMD_SET_SUB_TITLE", "Kirişlerin Donatıları"}));
    ReportLines span;
    // Through bars, straight bars, a kind of which none were set, web bars and stirrups. Missing
    // bars are an empty cell here, unlike the support's missing bottom bars below, which are a tab
    // move.
    span.Cells(
        {"2\xD8"
         "12",
         "3\xD8"
         "14",
         "", c.web, c.stirrup});
    EXPECT_NE(std::string::npos, BeamFind(body, span.lines));
    // The left support's extra top bars; no extra bottom bars: a tab move.
    ReportLines left;
    left.Cells({"2\xD8"
                "16"})
        .Command("ORV_CMD_GOTO_NEXT_TAB")
        .NextLine();
    EXPECT_NE(std::string::npos, BeamFind(body, left.lines));
  }
}

TEST_F(BeamSections, AContinuousBeamHasOneRowGroupWithTheChainsLength) {
  project_->m_analysisMode = 0;
  CBeam* second = AddBeam(plan_, {5, 0}, {9, 0});
  second->SetEntityId("K1");
  CBeam* third = AddBeam(plan_, {9, 0}, {12, 0});
  third->SetEntityId("K1");
  Regenerate(plan_);
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteBeamRebars(); });
  // Three spans of one id laid end to end count as one beam, so its name and its left support are
  // each written once.
  EXPECT_EQ(1, std::count(body.begin(), body.end(), "K101"));
  EXPECT_EQ(1, std::count(body.begin(), body.end(), "SOL"));
  ReportLines span;
  span.NextLine().Cells({"K101", "1. KAT", "0.25", "0.50", BeamFixed(ContinuousMemberLength(beam_), 2)});
  EXPECT_NE(std::string::npos, BeamFind(body, span.lines));
  // The row above takes its length from the same function, so it would also match if only one span
  // were measured. The two added spans are 7 m between their end points, and 5 leaves room for
  // what the supports take off.
  EXPECT_GT(ContinuousMemberLength(beam_), MemberSpanLength(beam_) + 5);
}

// A beam passing beside a panel's end is as long as its clear span from the panel's face, 4.65 m, not the 4.80 m to
// the panel's middle. The storey stands on its first beam's row only.
TEST_F(BeamSections, ABeamPassingBesideAPanelsEndHasTheLengthOfItsClearSpan) {
  project_->m_analysisMode = 0;
  BeamBesideAPanelsEnd(plan_);
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteBeamRebars(); });
  EXPECT_TRUE(HasCells(body, {"K102", "", "0.30", "0.50", "4.65"}));
}

TEST_F(BeamSections, UnderTheDynamicMethodsTheDesignResultsComeFirst) {
  project_->m_analysisMode = 1;
  CBeam* second = AddBeam(plan_, {5, 0}, {9, 0});
  second->SetEntityId("K1");
  CBeam* third = AddBeam(plan_, {9, 0}, {12, 0});
  third->SetEntityId("K1");
  Regenerate(plan_);
  // The span moment lies 3.5 m into the chain's third span.
  beam_->m_designValues[0] = 4.25;
  // Span and distance share one number: 2003.5 is span index 2, counted from 0, times 1000 plus
  // 3.5 m, printed as "(3), 3.500".
  beam_->m_designValues[1] = 2003.5;
  beam_->m_envelope.m_slots[0].m_combination = 2;  // "G + Q + E1" at the left support's top
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteBeamRebars(); });
  const size_t design = BeamFind(body, {"ORV_CMD_SET_SUB_TITLE", "Kirişlerin Betonarme Hesap Sonuçları"});
  const size_t bars = BeamFind(body, {"ORV_CMD_SET_SUB_TITLE", "Kirişlerin Donatıları"});
  ASSERT_NE(std::string::npos, design);
  ASSERT_NE(std::string::npos, bars);
  EXPECT_LT(design, bars);
  EXPECT_NE(std::string::npos, BeamFind(body, {"ORV_CMD_PRINT_DATA", "(3), 3.500"}));
  EXPECT_NE(std::string::npos, BeamFind(body, {"ORV_CMD_PRINT_DATA", "4.25"}));
  ReportLines left;
  left.NextLine().Cells({"SOL"}).Command("ORV_CMD_GOTO_NEXT_TAB").Cells({"G + Q + E1"});
  EXPECT_NE(std::string::npos, BeamFind(body, left.lines));
  // The design table's titles are cleared before the reinforcement's.
  ReportLines between;
  // Titles left over from the design table would otherwise be printed again with the reinforcement
  // table's header.
  between.Command("ORV_CMD_REMOVE_HEADER_ITEMS").SkipLine(2).Command("ORV_CMD_REMOVE_TABS");
  EXPECT_NE(std::string::npos, BeamFind(body, between.lines));
}

}  // namespace
