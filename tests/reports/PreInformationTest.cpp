// The "Hesap Ön Bilgileri" blocks, byte for byte: the beam block whole, and in the others the lines that show their
// own grades and settings, the line before the foundation and slab blocks, and the whole-number settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "model/DesignSettings.h"
#include "reports/CalcReport.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

// Rounds half away from zero at the wanted decimal before printing, so snprintf has no tie left to
// decide: 250 / 1.5 at two decimals becomes 16667 / 100 and prints as 166.67. Adding 0.0 turns a
// negative zero into a plain one, which keeps a minus sign off a zero.
std::string PreInfoFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

// Index of the first place where the whole run stands as consecutive lines, or npos when it is
// nowhere. The lines of a row therefore have to follow one another without a gap.
size_t PreInfoFind(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  const auto at = std::search(lines.begin(), lines.end(), run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

class PreInformation : public orv::testing::ReportBodyTest {
 protected:
  // The base's set-up runs first, so that the values below are the ones that stand when a block is
  // written.
  void SetUp() override {
    ReportBodyTest::SetUp();
    CProjectParameters& p = g_designSettings->m_project;
    p.m_concreteSafety = 1.5;
    p.m_steelSafety = 1.15;
    p.m_deadLoadFactor = 1.4;
    p.m_liveLoadFactor = 1.6;
    // These three families get different grades. The report shows ten times the class in kg/cm2,
    // so 25, 20 and 30 come out as 250.00, 200.00 and 300.00, and a block reading another family's
    // entry fails.
    p.m_concreteClasses[1] = 25;  // beams
    p.m_concreteClasses[4] = 20;  // slabs
    p.m_concreteClasses[5] = 30;  // rafts
    p.m_steelClasses[1] = 420;    // beam bars
    // Unlike the main bars' 420, so that 2200.00 and 4200.00 cannot change places unnoticed in the
    // beam block.
    p.m_steelClasses[8] = 220;    // beam stirrups
    p.m_steelClasses[4] = 420;    // slab bars
    p.m_steelClasses[12] = 500;   // raft bars
    project_->m_ductilityLevel = 1;
  }
  // The lines the blocks start with; lineBefore puts one more line step in front, as the slab and
  // foundation blocks have it.
  static ReportLines Opening(bool lineBefore) {
    ReportLines lines;
    if (lineBefore) lines.NextLine();
    lines.SubTitle("Hesap Ön Bilgileri").Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
    lines.Command("ORV_CMD_DRAW_LINE", {"0", "0"}).NextLine().Command("ORV_CMD_REMOVE_TABS");
    // Four columns, for two pairs of a label and its value.
    lines.Tabs({0, 85, 91, 182}).Headers({{"", 1}, {"", 2}, {"", 1}, {"", 2}});
    return lines;
  }
  static ReportLines Line(std::initializer_list<std::string> cells) {
    ReportLines line;
    line.Cells(cells).NextLine();
    return line;
  }
};

TEST_F(PreInformation, TheBeamBlockListsTheBeamsMaterialsAndSettings) {
  const CConcreteProperties c25 = ConcreteGradeProperties(25);
  // The figures below are written out for a strength of 250 kg/cm2, so the test stops here if the
  // grade table gives another.
  ASSERT_EQ(250, c25.m_fck);
  ReportLines expected = Opening(false);
  expected.Append(
      Line({"BETONARME HESAP YÖNTEMİ :", "Taşıma Gücü", "BETON KARAKTERİSTİK DAYANIMI(kg/cm2) :", "250.00"}));
  expected.Append(Line(
      {"BETON MALZEME KATSAYISI :", "1.50", "BETON BASINÇ HESAP DAYANIMI (kg/cm2) :", PreInfoFixed(250 / 1.5, 2)}));
  expected.Append(
      Line({"BETON ÇEKME HESAP DAYANIMI (kg/cm2) :", PreInfoFixed(c25.m_fctk / 1.5, 2), "PASPAYI (cm) :", "3.00"}));
  expected.Append(Line({"ÇELİK AKMA DAYANIMI (kg/cm2) :", "4200.00", "ÇELİK MALZEME KATSAYISI :", "1.15"}));
  // Stirrups of S220.
  expected.Append(Line({"ÇELİK HESAP DAYANIMI (kg/cm2) :", PreInfoFixed(4200 / 1.15, 2),
                        "ETRİYE ÇELİK AKMA DAYANIMI (kg/cm2) :", "2200.00"}));
  // 4200 / 1.15 = 3652.17 and 2200 / 1.15 = 1913.04: one safety factor serves both steels.
  expected.Append(Line({"ETRİYE ÇELİK HESAP DAYANIMI (kg/cm2) :", PreInfoFixed(2200 / 1.15, 2),
                        "TAŞIMA GÜCÜ SABİT YÜK KATSAYISI :", "1.40"}));
  expected.Append(Line({"TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :", "1.60", "SÜNEKLİK DÜZEYİ :", "YÜKSEK"}));
  // 0.0030, like the 3.00 cover above, is not set in SetUp here and rests on the settings the base
  // fixture leaves.
  expected.Append(Line({"MİNİMUM ÇEKME PURSANTAJI :", "0.0030", "KAYMA DAYANIMINA BETON KATKISI :", "Yönetmelik"}));
  expected.Append(Line({"KAYMA DAYANIMINA PİLYE KATKISI :", "0"}));
  expected.Command("ORV_CMD_REMOVE_TABS").SubTitle("").Command("ORV_CMD_REMOVE_HEADER_ITEMS");
  EXPECT_TRUE(orv::testing::SameLines(expected.lines, Body([](::CCalcReport& report) { report.WriteBeamPreInfo(); })));
}

TEST_F(PreInformation, EachBlockShowsItsOwnFamily) {
  struct Case {
    const char* what;
    void (::CCalcReport::*write)();
    bool lineBefore;
    // Each entry is looked for on its own, anywhere in the block. One with two cells matches just
    // a row that ends after its first pair, since the line step must follow at once.
    std::vector<std::vector<std::string>> lines;  // lines the block holds
  } cases[] = {
      {"slab",
       &::CCalcReport::WriteSlabPreInfo,
       true,
       {{"BETON KARAKTERİSTİK DAYANIMI(kg/cm2):", "200.00", "TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI:", "1.60"},
        {"ÇELİK HESAP DAYANIMI (kg/cm2):", PreInfoFixed(4200 / 1.15, 2)}}},
      // The raft's own grades, C30 and S500, not the slabs'.
      {"raft",
       &::CCalcReport::WriteRaftPreInfo,
       false,
       {{"BETON KARAKTERİSTİK DAYANIMI(kg/cm2) :", "300.00", "TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :", "1.60"},
        {"BETON BASINÇ HESAP DAYANIMI (kg/cm2) :", "200.00", "ÇİFT YÖNLÜ DÖŞEMELER ASAL DONATI MİN ORANI :", "0.0025"},
        {"ÇELİK AKMA DAYANIMI (kg/cm2) :", "5000.00", "TEK YÖNLÜ DÖŞEMELER ASAL DONATI MİN ORANI :", "0.0025"},
        {"ÇELİK HESAP DAYANIMI (kg/cm2) :", PreInfoFixed(5000 / 1.15, 2)}}},
      // Whole-number settings without decimals.
      {"column",
       &::CCalcReport::WriteColumnPreInfo,
       false,
       {{"PASPAYI (cm) :", "2.50", "PERDE TANIM ORANI (Bx/Hy) :", "7"},
        {"BETON MALZEME KATSAYISI :", "1.50", "SÜNEKLİK DÜZEYİ :", "YÜKSEK"}}},
      {"panel",
       &::CCalcReport::WritePanelPreInfo,
       false,
       {{"PASPAYI (cm) :", "2.50", "PERDE UÇ As/PERDE GÖVDE As :", "50"},
        {"ÇELİK MALZEME KATSAYISI :", "1.15", "PERDE MİNİMUM GÖVDE PURSANTAJI :", "0.0025"}}},
      {"foundation",
       &::CCalcReport::WriteFoundationPreInfo,
       true,
       {{"ZEMİN EMNİYET GERİLMESİ (t/m2) :", "20.00", "ZEMİN BİRİM AĞIRLIĞI (t/m3) :", "2.10"},
        {"ETRİYE ÇELİK HESAP DAYANIMI (kg/cm2) :", PreInfoFixed(2200 / 1.15, 2),
         "TEKİL TEMEL MİN. ÇEKME PURSANTAJI :", "0.0020"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto write = c.write;
    const std::vector<std::string> body = Body([write](::CCalcReport& report) { (report.*write)(); });
    const std::vector<std::string> opening = Opening(c.lineBefore).lines;
    // Guards the range taken below: body.begin() + opening.size() would run past the end of a
    // shorter body.
    ASSERT_GE(body.size(), opening.size());
    EXPECT_TRUE(
        orv::testing::SameLines(opening, std::vector<std::string>(body.begin(), body.begin() + opening.size())));
    for (const auto& line : c.lines) {
      ReportLines expected;
      expected.Cells(line).NextLine();
      EXPECT_NE(std::string::npos, PreInfoFind(body, expected.lines)) << line[0];
    }
  }
}

}  // namespace
