// The calculation report's joist sections: the load rows of a ribbed slab's typical beams, their bars with the web
// bars by the rib's height, and each system's table listing its own slabs only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "model/DesignSettings.h"
#include "reports/CalcReport.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

std::string JoistFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

// Gives the index where the run first stands unbroken in the lines, or npos. The run must match
// line for line, so a single changed cell or tab command inside it makes the search fail.
size_t JoistFind(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  const auto at = std::search(lines.begin(), lines.end(), run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

class JoistSections : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    std::strcpy(Storey(0)->m_indexText, "1");
    plan_ = Storey(0)->GetWindow();
    // Enters the expected own weight of a rib: 0.1 x 0.3 x 2.5 = 0.075. Changing it or the rib
    // sizes in Slab() means changing gz in the load test.
    g_designSettings->m_project.m_concreteWeight = 2.5;
    // The web bar test relies on this limit with one rib above it (0.7) and one exactly on it
    // (0.6).
    g_designSettings->m_joist.m_webBarMinHeight = 0.6;
  }
  // Puts a new slab into the plan's object table, where it stays for the rest of the test, so
  // later report calls meet the earlier slabs too.
  CSlab* Slab(int32_t construction, const char* name) {
    auto* slab = new CSlab(plan_, SLAB_TYPE_FLOOR);
    slab->AssignHandle();
    slab->SetEntityId(name);
    slab->m_construction = construction;
    // Printed as the "500/200" cell only; the expected moments and shears come from the line loads
    // given to Typical().
    slab->m_deadLoad = 500;
    slab->m_liveLoad = 200;
    slab->m_rib[2] = 0.1;  // width
    slab->m_rib[3] = 0.3;  // height
    // The two directions get different widths, so a table that took 0.14 instead of 0.12 would
    // fail the size check.
    slab->m_waffle[4] = 0.12;
    slab->m_waffle[5] = 0.14;
    slab->m_waffle[6] = 0.35;
    plan_->GetObjectTable()->Add(slab);
    return slab;
  }
  // A typical beam of the span along x, with its line loads and bars.
  static void Typical(CSlab* slab, double span, double g, double q) {
    // Each call appends one beam record, serialised to bytes, to the slab. Two calls therefore
    // make two typical beams, and the first is expected under the slab's name with " - 1".
    CRibSpan beam;
    beam.m_start = {0, 0};
    beam.m_end = {span, 0};
    beam.m_lineLoad = {g, q};
    beam.m_bars.m_values[CRebarRecord::THROUGH_COUNT] = 1;
    beam.m_bars.m_values[CRebarRecord::THROUGH_DIAMETER] = 10;
    beam.m_bars.m_values[CRebarRecord::STRAIGHT_COUNT] = 2;
    beam.m_bars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 12;
    beam.m_bars.m_values[CRebarRecord::STIRRUP_DIAMETER] = 8;
    beam.m_bars.m_values[CRebarRecord::STIRRUP_SPACING] = 25;
    slab->m_joistRecords.push_back(beam.ToBytes());
  }
  static std::string Name(const CDrawObject* slab) {
    std::string name;
    GetMemberDisplayName(slab, name);
    return name;
  }
  CDrawingWnd* plan_ = nullptr;
};

TEST_F(JoistSections, ARibbedSlabWithTwoTypicalBeamsWritesSixLoadRowsAndTwoRules) {
  CSlab* slab = Slab(SLAB_RIBBED, "D1");
  Typical(slab, 5, 0.3, 0.1);
  Typical(slab, 4, 0.2, 0.05);
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteJoistLoads(); });
  // Each typical beam gives an own weight row, a slab load row and a total row, closed by one
  // rule: two beams, six rows, two rules.
  EXPECT_EQ(2, std::count(body.begin(), body.end(), "ORV_CMD_DRAW_LINE"));
  EXPECT_EQ(2, std::count(body.begin(), body.end(), "Zati"));
  EXPECT_EQ(2, std::count(body.begin(), body.end(), "TOPLAM"));
  // The rib's own weight, 0.1 x 0.3 x 2.5 t/m, over 5 m, then the slab's loads and the total.
  const double gz = 0.075, ln = 5, g = 0.3, q = 0.1;
  ReportLines rows;
  // Own weight is dead load only, so each live load cell is empty. The end moment is 0.075 x 25 /
  // 12 = 0.15625, printed 0.156, and the shear 0.075 x 5 / 2 = 0.1875, printed 0.188.
  rows.Row({Name(slab) + " - 1", "1. KAT", "5.00", "Zati", "", JoistFixed(gz * ln * ln / 12, 3), "",
            JoistFixed(gz * ln / 2, 3), "", JoistFixed(-gz * ln * ln / 12, 3), "", JoistFixed(gz * ln / 2, 3), "",
            JoistFixed(gz, 3), ""});
  // Dead and live values alternate: moment, shear, negative moment, shear, then the line load
  // itself.
  const auto loads = [&](double G, double Q) {
    return std::vector<std::string>{JoistFixed(G * ln * ln / 12, 3),
                                    JoistFixed(Q * ln * ln / 12, 3),
                                    JoistFixed(G * ln / 2, 3),
                                    JoistFixed(Q * ln / 2, 3),
                                    JoistFixed(-G * ln * ln / 12, 3),
                                    JoistFixed(-Q * ln * ln / 12, 3),
                                    JoistFixed(G * ln / 2, 3),
                                    JoistFixed(Q * ln / 2, 3),
                                    JoistFixed(G, 3),
                                    JoistFixed(Q, 3)};
  };
  // Three tabs pass over the name, storey and span cells, which only the beam's first row fills.
  rows.NextLine().Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB");
  rows.Cells({Name(slab), "500/200"}).Cells(loads(g, q));
  rows.NextLine().Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB");
  // Own weight joins the dead load only: 0.075 + 0.3 = 0.375, while the live load stays 0.1.
  rows.Cells({"TOPLAM", ""}).Cells(loads(gz + g, q));
  rows.NextLine().Command("ORV_CMD_DRAW_LINE", {"0", "0"});
  EXPECT_NE(std::string::npos, JoistFind(body, rows.lines));
  EXPECT_EQ(0u, JoistFind(body, ReportLines().Title("NERVÜR-KASET").lines));

  // Under selected only, the slab not selected: nothing.
  EXPECT_TRUE(Body([](::CCalcReport& report) {
                report.m_selectedOnly = true;
                report.WriteJoistLoads();
              }).empty());
}

TEST_F(JoistSections, WebBarsComeAboveTheLimitAndEachSystemListsItsOwnSlabs) {
  struct Case {
    double height;
    std::string web;
  } cases[] = {{0.7,
                "2\xD8"
                "10"},
               {0.6, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // A new slab each time: the earlier ones stay listed.
    CSlab* slab = Slab(SLAB_RIBBED, c.height > 0.65 ? "D1" : "D3");
    slab->m_rib[3] = c.height;
    Typical(slab, 5, 0.3, 0.1);
    const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteJoistRebars(30); });
    EXPECT_NE(std::string::npos, JoistFind(body, {"ORV_CMD_SET_SUB_TITLE", "Nervür Kirişlerinin Donatıları"}));
    ReportLines span;
    // The literals are split after \xD8 because a hex escape would otherwise swallow the digits
    // that follow it.
    span.Cells(
        {"1\xD8"
         "10",
         "2\xD8"
         "12",
         "", c.web,
         "\xD8"
         "8/25/12"});
    EXPECT_NE(std::string::npos, JoistFind(body, span.lines));
    // The waffle table never lists a ribbed slab.
    EXPECT_TRUE(Body([](::CCalcReport& report) { report.WriteJoistRebars(40); }).empty());
  }
  CSlab* waffle = Slab(SLAB_WAFFLE, "D2");
  Typical(waffle, 4, 0.2, 0.1);
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteJoistRebars(40); });
  EXPECT_NE(std::string::npos, JoistFind(body, {"ORV_CMD_SET_SUB_TITLE", "Kaset Kirişlerinin Donatıları"}));
  // Both ribbed slabs are still on the plan here, and the waffle's name must appear exactly once.
  EXPECT_EQ(1, std::count(body.begin(), body.end(), Name(waffle)));
  // The waffle's rib width of the first direction and its rib height.
  ReportLines sizes;
  sizes.Cells({Name(waffle), "1. KAT", "0.12", "0.35", "4.00"});
  EXPECT_NE(std::string::npos, JoistFind(body, sizes.lines));
}

}  // namespace
