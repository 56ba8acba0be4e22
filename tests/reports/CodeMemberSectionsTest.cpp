// The calculation report's earthquake-code member sections: none under the old code, the column report's lines and
// its shear column by ductility, walls by slenderness, the beam report's empty capacity cells, and the joints with
// their single beams and verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "model/DesignSettings.h"
#include "reports/CalcReport.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

size_t MemberFind(const std::vector<std::string>& lines, const std::vector<std::string>& run, size_t from = 0) {
  const auto at = std::search(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end(),
                              run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

class CodeMemberSections : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    std::snprintf(Storey(0)->m_indexText, sizeof Storey(0)->m_indexText, "%s", "1");
    plan_ = Storey(0)->GetWindow();
    project_->m_codeEdition = 1;
    project_->m_ductilityLevel = 1;
    column_ = AddColumn(plan_, {0, 0}, 0.4, 0.4);
    column_->SetEntityId("S1");
    beam_ = AddBeam(plan_, {0, 0}, {5, 0});
    beam_->SetEntityId("K1");
    beam_->m_height = 0.5;
    Regenerate(plan_);
  }
  static bool Has(const std::vector<std::string>& body, const std::string& text) {
    return std::find(body.begin(), body.end(), text) != body.end();
  }
  CDrawingWnd* plan_ = nullptr;
  CColumn* column_ = nullptr;
  CBeam* beam_ = nullptr;
};

TEST_F(CodeMemberSections, TheOldCodeGivesNoneOfTheSectionsAnd12250NeverWrites) {
  project_->m_codeEdition = 0;
  for (const auto& write : {+[](::CCalcReport& report) { report.WriteCodeColumns(); },
                            +[](::CCalcReport& report) { report.WriteCodeBeams(); },
                            +[](::CCalcReport& report) { report.WriteJointShear(); },
                            +[](::CCalcReport& report) { report.WriteSection12250(); }})
    EXPECT_TRUE(Body(write).empty());
  project_->m_codeEdition = 1;
  EXPECT_TRUE(Body([](::CCalcReport& report) { report.WriteSection12250(); }).empty());
}

TEST_F(CodeMemberSections, TheShearColumnFollowsTheDuctility) {
  for (int32_t ductility : {0, 1}) {
    project_->m_ductilityLevel = ductility;
    const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteCodeColumns(); });
    SCOPED_TRACE(ductility);
    EXPECT_TRUE(Has(body, "Deprem Yönetmeliği Kolon Tahkikleri (Güçlü Kolon ve Kesme Kuvveti)"));
    EXPECT_TRUE(Has(body, ductility ? "Ve" : "Vd"));
    EXPECT_FALSE(Has(body, ductility ? "Vd" : "Ve"));
    // The column gives a major and a minor line.
    ReportLines major;
    major.NextLine().Cells({"S101", "1. KAT", "Major", "", ""});
    EXPECT_NE(std::string::npos, MemberFind(body, major.lines));
    ReportLines minor;
    minor.NextLine().Command("ORV_CMD_GOTO_NEXT_TAB").Command("ORV_CMD_GOTO_NEXT_TAB").Cells({"Minor", "", ""});
    EXPECT_NE(std::string::npos, MemberFind(body, minor.lines));
  }
}

TEST_F(CodeMemberSections, OnlySlenderWallsGetAMajorLineUnderAColumnName) {
  // A wall 4 m long and 3 m high is not slender; one 1.4 m long is (but not short: 7 x 0.25 = 1.75 > 1.4 makes it
  // a column, so 2 m long and 5 m high).
  CBeam* low = AddBeam(plan_, {10, 0}, {10, 4}, BEAM_SUBTYPE_PANEL);
  low->SetEntityId("P2");
  low->m_height = 3;
  CBeam* tall = AddBeam(plan_, {20, 0}, {20, 2}, BEAM_SUBTYPE_PANEL);
  tall->SetEntityId("P3");
  tall->m_height = 5;
  Regenerate(plan_);
  ASSERT_FALSE(tall->PanelActsAsColumn());
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteCodeColumns(); });
  EXPECT_FALSE(Has(body, "P102"));
  EXPECT_FALSE(Has(body, "S102"));
  const size_t at = MemberFind(body, {"ORV_CMD_PRINT_DATA", "S103"});
  ASSERT_NE(std::string::npos, at);
  // The major line ends after the six strong-column values; the next line is another member's or none.
  const size_t next = MemberFind(body, {"ORV_CMD_NEXT_LINE"}, at);
  const size_t cells = static_cast<size_t>(std::count(
      body.begin() + static_cast<std::ptrdiff_t>(at),
      next == std::string::npos ? body.end() : body.begin() + static_cast<std::ptrdiff_t>(next), "ORV_CMD_PRINT_DATA"));
  EXPECT_EQ(11u, cells);
  EXPECT_EQ(1, std::count(body.begin(), body.end(), "Major") - 1);
}

TEST_F(CodeMemberSections, TheBeamReportLeavesZeroCapacitiesEmpty) {
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteCodeBeams(); });
  ASSERT_TRUE(Has(body, "Deprem Yönetmeliği Kiriş Tahkikleri"));
  const size_t at = MemberFind(body, {"ORV_CMD_PRINT_DATA", "K101"});
  ASSERT_NE(std::string::npos, at);
  ReportLines head;
  head.Cells({"K101", "1. KAT", "0.25", "0.50"});
  EXPECT_EQ(at, MemberFind(body, head.lines));
  // No bars and no results: the capacity shears, the gravity shears and the plastic moments are empty.
  ReportLines tail;
  tail.Cells({"", "", "", "", "", "", "", ""});
  EXPECT_EQ(body.size() - tail.lines.size(), MemberFind(body, tail.lines, at));
}

// The ln of a beam passing beside a panel's end is its clear span from the panel's face, 4.65 m, not the 4.80 m to
// the panel's middle. The storey stands on its first beam's row only.
TEST_F(CodeMemberSections, TheBeamReportsLnOfABeamPassingBesideAPanelsEndIsItsClearSpan) {
  BeamBesideAPanelsEnd(plan_);
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteCodeBeams(); });
  EXPECT_TRUE(HasCells(body, {"K102", "", "0.30", "0.50", "4.65"}));
}

TEST_F(CodeMemberSections, JointsListTheirBeamsWithTheVerdictOfEachRow) {
  // A light beam along x and a heavily reinforced one at 45 degrees frame into the column, neither continued.
  CBeam* skew = AddBeam(plan_, {0, 0}, {4, 4});
  skew->SetEntityId("K2");
  skew->m_height = 0.5;
  Regenerate(plan_);
  for (const auto& [beam, count, diameter] : {std::tuple{beam_, 2, 12}, std::tuple{skew, 20, 28}}) {
    auto& bars = beam->m_rebars.m_values;
    bars[CRebarRecord::STRAIGHT_COUNT] = bars[CRebarRecord::THROUGH_COUNT] = count;
    bars[CRebarRecord::STRAIGHT_DIAMETER] = bars[CRebarRecord::THROUGH_DIAMETER] = diameter;
  }
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteJointShear(); });
  ASSERT_TRUE(Has(body, "KOLON KİRİŞ BİRLEŞİM BÖLGELERİNİN KESME GÜVENLİĞİ"));
  EXPECT_TRUE(Has(body, "1. Deprem Yüklemesi"));
  // The first row: the column's name and the light beam without a continuation; safe, so the confinement verdict.
  ReportLines first;
  first.NextLine().Cells({"1. KAT", "S101"});
  const size_t at = MemberFind(body, first.lines);
  ASSERT_NE(std::string::npos, at);
  const size_t end = MemberFind(body, {"ORV_CMD_NEXT_LINE"}, at + 2);
  ASSERT_NE(std::string::npos, end);
  const std::vector<std::string> row(body.begin() + static_cast<std::ptrdiff_t>(at),
                                     body.begin() + static_cast<std::ptrdiff_t>(end));
  ReportLines single;
  single.Cells({"K101", "0.25", "", ""});
  EXPECT_NE(std::string::npos, MemberFind(row, single.lines));
  // Beams frame into two of the column's four faces and neither runs on through it: the joint is not confined.
  EXPECT_TRUE(Has(row, "Kuşatılmamış"));
  EXPECT_FALSE(Has(row, "KUŞATILMIŞ"));
  // The later row of the heavy beam: no storey and no column name, unsafe.
  const size_t heavy = MemberFind(body, {"ORV_CMD_PRINT_DATA", "K102"}, end);
  ASSERT_NE(std::string::npos, heavy);
  const size_t start = heavy - 17;  // the row's new line, its storey and column cells and its h before the beam
  ReportLines later;
  later.NextLine().Cells({"", ""});
  EXPECT_EQ(start, MemberFind(body, later.lines, start));
  const size_t unsafeEnd = MemberFind(body, {"ORV_CMD_NEXT_LINE"}, heavy);
  EXPECT_TRUE(
      Has(std::vector<std::string>(
              body.begin() + static_cast<std::ptrdiff_t>(heavy),
              unsafeEnd == std::string::npos ? body.end() : body.begin() + static_cast<std::ptrdiff_t>(unsafeEnd)),
          "GÜVENSİZ !"));
}

}  // namespace
