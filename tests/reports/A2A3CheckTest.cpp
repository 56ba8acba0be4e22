// The A2-A3 irregularity check: its messages and when it gives the report up, the region the axis, the side and
// delta choose, the members above, the cut section worked by hand, the whole command body, and a project left as it
// was.
#include "reports/A2A3Check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "drafting/Line.h"
#include "model/DesignSettings.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "reports/CalcReport.h"
#include "reports/ReportStream.h"
#include "resources/analysis.h"
#include "structure/Axis.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::ReportLines;
using orv::testing::ScriptModalDialog;

std::string Real2(double value) { return CReportStream::FormatReal(value, 2); }

class A2A3Check : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    AddStorey("2. KAT");
    upper_ = Storey(0)->GetWindow();
    lower_ = Storey(1)->GetWindow();
  }

  CColumn* Column(CDrawingWnd* plan, Point2D at, const char* name) {
    CColumn* column = AddColumn(plan, at, 0.4, 0.4);
    column->SetEntityId(name);
    return column;
  }
  CAxis* Axis(Point2D a, Point2D b, const char* name, bool selected = true) {
    auto* axis = new CAxis(lower_);
    axis->AssignHandle();
    axis->SetNodeXY(0, a.x, a.y);
    axis->SetNodeXY(1, b.x, b.y);
    axis->MakeLeftToRight();
    axis->SetEntityId(name);
    lower_->GetObjectTable()->Add(axis);
    axis->SetStatusFlags(OBJECT_SELECTED, selected);
    return axis;
  }
  CLine* CutLine(Point2D a, Point2D b, bool selected = true) {
    auto* line = new CLine(lower_);
    line->SetNodeXY(0, a.x, a.y);
    line->SetNodeXY(1, b.x, b.y);
    line->AssignHandle();
    lower_->GetObjectTable()->Add(line);
    line->SetStatusFlags(OBJECT_SELECTED, selected);
    return line;
  }
  // A floor slab of the outline, without bounding members unless given.
  CSlab* Floor(std::initializer_list<Point2D> outline, double thickness,
               std::initializer_list<CDrawObject*> parents = {}) {
    CSlab* slab = AddSlab(lower_, outline, parents);
    slab->m_thickness = thickness;
    return slab;
  }
  void Hole(CSlab* slab, std::initializer_list<Point2D> outline) {
    auto* hole = new CSlabHole(lower_);
    hole->RemoveNodePoints(hole->GetPointCount());
    for (const Point2D& p : outline) hole->AppendNodePoint(p.x, p.y, 0);
    hole->AssignHandle();
    lower_->GetObjectTable()->Add(hole);
    hole->LinkParent(slab, true);
  }
  // Answers dialog 225 with the side and delta, or cancels it.
  static void Answer(bool top, const char* delta, int button = IDOK) {
    ScriptModalDialog([=](HWND dialog) {
      ::SendMessageA(::GetDlgItem(dialog, top ? IDC_A2A3_TOP : IDC_A2A3_BOTTOM), BM_CLICK, 0, 0);
      ::SetDlgItemTextA(dialog, IDC_A2A3_DELTA, delta);
      ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
  }
  std::vector<std::string> Check() {
    return Body([](::CCalcReport& report) { report.WriteA2A3Check(); }, lower_);
  }
  static std::string Name(const CDrawObject* member) {
    std::string name;
    GetMemberDisplayName(member, name);
    return name;
  }
  // The members named in the rows of the first earthquake direction's table.
  static std::vector<std::string> RegionOf(const std::vector<std::string>& body) {
    std::vector<std::string> names;
    auto at = std::find(body.begin(), body.end(), "M");
    const auto end = std::find(body.begin(), body.end(), "ORV_CMD_DRAW_LINE");
    for (; at != body.end() && at < end; ++at)
      if (*at == "ORV_CMD_NEXT_LINE" && at + 3 < end && at[2] == "ORV_CMD_PRINT_DATA") names.push_back(at[3]);
    return names;
  }

  CDrawingWnd* upper_ = nullptr;
  CDrawingWnd* lower_ = nullptr;
};

// Messages and giving up

TEST_F(A2A3Check, WithoutAnAxisOrLinesOrWhenCancelledTheReportIsGivenUpAndNoViewerStarts) {
  Column(lower_, {1, 1}, "S1");
  ExpectMessageBox(IDOK, "Seçili aks bulunamadı.");
  EXPECT_EQ(std::vector<std::string>{"(no report)"}, Check());

  Axis({0, 0}, {10, 0}, "A");
  CutLine({0, -1}, {0, 5}, false);
  ExpectMessageBox(IDOK, "Seçili çizgi bulunamadı.");
  EXPECT_EQ(std::vector<std::string>{"(no report)"}, Check());

  CutLine({5, -1}, {5, 5});
  Answer(true, "0", IDCANCEL);
  EXPECT_EQ(std::vector<std::string>{"(no report)"}, Check());
  EXPECT_EQ(2u, orv::testing::MessageBoxes().size());
  for (const auto& box : orv::testing::MessageBoxes()) EXPECT_NE(0u, box.type & MB_ICONINFORMATION);
  EXPECT_FALSE(Recorded("orvrpt2", false).has_value());
}

TEST_F(A2A3Check, AnEmptyRegionIsToldAndTheViewerStillStarts) {
  Column(lower_, {1, -1}, "S1");
  Axis({0, 0}, {10, 0}, "A");
  CutLine({5, -1}, {5, 5});
  Answer(true, "0");
  ExpectMessageBox(IDOK, "Verilen kısımda kolon bulunamadı.");
  EXPECT_TRUE(Check().empty());
  EXPECT_TRUE(Recorded("orvrpt2").has_value());
}

TEST_F(A2A3Check, AWindowWithoutAStoreyGivesTheReportUp) {
  Storey(1)->GetWindow()->SetOwnerStory(nullptr);
  ExpectMessageBox(IDOK, "Aktif pencere bir kat penceresi değildir");
  EXPECT_EQ(std::vector<std::string>{"(no report)"}, Check());
  Storey(1)->GetWindow()->SetOwnerStory(Storey(1));
}

// The region

TEST_F(A2A3Check, TheSideAndDeltaChooseTheRegionAndASelectedColumnNeverCounts) {
  // Many reports in a row: the viewer is not the question here.
  SetProgramCommand("orvrpt2", "true");
  // Along the axis y = 2 (left to right): S1 below it, S2 on it, S3 above it, S4 above it but selected.
  const std::string below = Name(Column(lower_, {1, 0}, "S1"));
  const std::string on = Name(Column(lower_, {2, 2}, "S2"));
  const std::string above = Name(Column(lower_, {3, 4}, "S3"));
  Column(lower_, {4, 4}, "S4")->SetStatusFlags(OBJECT_SELECTED, true);
  // Seen from the vertical axis x = 2 (pointing up): S1 on its left, S2 on it, S3 on its right.
  CAxis* horizontal = Axis({0, 2}, {10, 2}, "A");
  CAxis* vertical = Axis({2, -5}, {2, 10}, "1", false);
  CutLine({5, -1}, {5, 5});
  struct Case {
    CAxis* axis;
    bool top;
    const char* delta;
    std::vector<std::string> region;
  };
  const Case cases[] = {
      {horizontal, true, "0", {on, above}}, {horizontal, false, "0", {below, on}}, {horizontal, true, "1.5", {above}},
      {horizontal, false, "1.5", {below}},  {vertical, true, "0", {below, on}},    {vertical, false, "0", {on, above}},
      {vertical, false, "0.5", {above}},    {vertical, true, "1.5", {}},
  };
  for (const Case& c : cases) {
    horizontal->SetStatusFlags(OBJECT_SELECTED, c.axis == horizontal);
    vertical->SetStatusFlags(OBJECT_SELECTED, c.axis == vertical);
    Answer(c.top, c.delta);
    if (c.region.empty()) ExpectMessageBox(IDOK, "Verilen kısımda kolon bulunamadı.");
    SCOPED_TRACE(std::string(c.axis->m_entityId) + (c.top ? " Üst " : " Alt ") + c.delta);
    EXPECT_EQ(c.region, RegionOf(Check()));
  }
}

TEST_F(A2A3Check, AMemberWithoutOneAboveHandsItsWholeShearOverAndOneAboveTakesItsOwnBack) {
  // Two columns above the axis y = 0; only S2 has a column above it in the storey over it.
  CColumn* alone = Column(lower_, {1, 2}, "S1");
  CColumn* carried = Column(lower_, {4, 3}, "S2");
  CColumn* over = Column(upper_, {4, 3}, "S2");
  Regenerate(lower_);
  Regenerate(upper_);
  alone->SetResultValue(8, 0, 3);
  alone->SetResultValue(6, 0, 5);
  carried->SetResultValue(8, 0, 2);
  carried->SetResultValue(6, 0, 7);
  over->SetResultValue(8, 0, 1);
  over->SetResultValue(6, 0, 4);
  Axis({-1, 0}, {10, 0}, "A");
  CutLine({2.5, -1}, {2.5, 5});
  Answer(true, "0");
  const std::vector<std::string> body = Check();

  // Square columns keep their rotation 0 and the axis runs along x: Vux = tx sin 0 = 0, Vuy = ty cos 0 = ty, and
  // e is the height above the axis.
  ReportLines rows;
  rows.NextLine()
      .Cells({Name(alone), "1.00", "0.00", "2.00", "3.00", "5.00", "0.00", "0.00", "0.00", "5.00", "0.00", "0.00",
              "5.00", "0.00", "-5.00", "-10.00"})
      .NextLine()
      .Cells({Name(carried), "1.00", "0.00", "3.00", "2.00", "7.00", "1.00", "4.00", "0.00", "7.00", "0.00", "4.00",
              "7.00", "4.00", "-3.00", "-9.00"})
      .NextLine()
      .Command("ORV_CMD_DRAW_LINE", {"0", "0"});
  for (int i = 0; i < 14; ++i) rows.Command("ORV_CMD_GOTO_NEXT_TAB");
  rows.Cells({"-8.00", "-19.00"});
  EXPECT_NE(body.end(), std::search(body.begin(), body.end(), rows.lines.begin(), rows.lines.end()));
}

TEST_F(A2A3Check, APanelCountsOnceByItsChainAndFindsThePanelAboveWithoutMakingNodes) {
  // A panel of two spans along x = 6 in both storeys, right of the vertical axis x = 2.
  CBeam* first = AddBeam(lower_, {6, 0}, {6, 2}, BEAM_SUBTYPE_PANEL);
  CBeam* second = AddBeam(lower_, {6, 2}, {6, 4}, BEAM_SUBTYPE_PANEL);
  CBeam* overFirst = AddBeam(upper_, {6, 0}, {6, 2}, BEAM_SUBTYPE_PANEL);
  CBeam* overSecond = AddBeam(upper_, {6, 2}, {6, 4}, BEAM_SUBTYPE_PANEL);
  for (CBeam* span : {first, second, overFirst, overSecond}) {
    span->SetEntityId("P1");
    span->m_thickness = 0.2;
    span->m_delta = 0.1;
  }
  // A column with nothing above it, whose node the storey above does not have.
  Column(lower_, {8, 1}, "S1");
  Regenerate(lower_);
  Regenerate(upper_);
  ASSERT_EQ(first, GetFirstSpan(second));
  ASSERT_EQ(overFirst, FindPanelAbove(first));
  first->SetResultValue(8, 0, 2);
  overFirst->SetResultValue(8, 0, 1.5);
  const int32_t upperNodes = upper_->GetNodeTable()->GetCount();

  Axis({2, -5}, {2, 10}, "1");
  CutLine({0, 1}, {10, 1});
  // The dialog's answer is kept with the project's settings: the same answer already there before the report.
  Answer(false, "0");
  g_designSettings->m_calcReport.m_irregularityAxis = 1;
  g_designSettings->m_calcReport.m_irregularityDelta = 0;
  const std::string before = ProgramPath("once.prj"), after = ProgramPath("twice.prj");
  ASSERT_TRUE(project_->Write(before.c_str()));
  const std::vector<std::string> body = Check();
  ASSERT_TRUE(project_->Write(after.c_str()));
  EXPECT_EQ(upperNodes, upper_->GetNodeTable()->GetCount());
  EXPECT_TRUE(ReadBytes(before) == ReadBytes(after));

  const std::vector<std::string> region = RegionOf(body);
  ASSERT_EQ(2u, region.size());
  EXPECT_EQ(Name(first), region[0]);
  // The panel along +y turns by its angle 90 + 90 against the axis's 90: sin 90 = 1 takes tx whole; its band's
  // centre lies 4 to the right of the axis.
  ReportLines row;
  row.NextLine().Cells({Name(first), "-1.00", "0.00", "4.00", "2.00", "0.00", "1.50", "0.00", "2.00", "0.00", "1.50",
                        "0.00", "2.00", "1.50", "-0.50", "-2.00"});
  EXPECT_NE(body.end(), std::search(body.begin(), body.end(), row.lines.begin(), row.lines.end()));
}

// The cut section

TEST_F(A2A3Check, TheCutSectionAgreesWithTheHandComputation) {
  // A 6 by 4 slab 12 cm thick, cut across at x = 3 (4 m), less a hole 1 m long on the cut, or 3.875 m up to the
  // face of a beam at its edge, whose 25 cm band adds; a second slab 20 cm thick beyond a 1 m gap, or touching, or
  // missed by a line ending in it.
  struct Case {
    const char* name;
    bool hole;
    bool beam;
    double secondFrom;  // the second slab's lower edge; 0 for none
    double lineEnd;
    double B;
    double D;
  };
  const Case cases[] = {
      {"slab", false, false, 0, 5, 4, 0.12},
      {"hole", true, false, 0, 5, 3, 0.12},
      {"beam band", false, true, 0, 5, 4.125, 0.12},
      {"slab and hole and band", true, true, 0, 5, 3.125, 0.12},
      {"gap", false, false, 5, 10, 8, 0.16},
      {"touching", false, false, 4, 10, 8, 0.16},
      {"line ending in the second", false, false, 5, 7, 4, 0.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a plan of its own.
    lower_ = AddStorey(c.name);
    std::vector<CDrawObject*> parents;
    if (c.beam) {
      // Along y = 4 with its band from 3.875 to 4.125; the slab stops at the band's face.
      CBeam* beam = AddBeam(lower_, {0, 4}, {6, 4});
      beam->m_thickness = 0.25;
      beam->m_delta = 0.125;
      parents.push_back(beam);
    }
    const double top = c.beam ? 3.875 : 4;
    CSlab* slab = AddSlab(lower_, {{0, 0}, {6, 0}, {6, top}, {0, top}}, {});
    for (CDrawObject* parent : parents) slab->LinkParent(parent, true);
    if (c.hole) Hole(slab, {{2, 1}, {4, 1}, {4, 2}, {2, 2}});
    if (c.secondFrom > 0)
      Floor({{0, c.secondFrom}, {6, c.secondFrom}, {6, c.secondFrom + 4}, {0, c.secondFrom + 4}}, 0.2);
    const Segment2D line{{3, -1}, {3, c.lineEnd}};
    double B = -1, D = -1;
    const double W = CalcCutSection(&line, 1, lower_, &B, &D);
    EXPECT_NEAR(c.B, B, 1e-9);
    EXPECT_NEAR(c.D, D, 1e-9);
    EXPECT_NEAR(c.D * c.B * c.B / 6, W, 1e-9);
  }
}

TEST_F(A2A3Check, ABeamBetweenTwoCutSlabsAddsItsBandOnce) {
  // Slabs on both sides of the beam along y = 4 (band 3.875 to 4.125), both bounded by it, cut along x = 3:
  // 3.875 + 0.25 + 3.875.
  CBeam* beam = AddBeam(lower_, {0, 4}, {6, 4});
  beam->m_thickness = 0.25;
  beam->m_delta = 0.125;
  Floor({{0, 0}, {6, 0}, {6, 3.875}, {0, 3.875}}, 0.12, {beam});
  Floor({{0, 4.125}, {6, 4.125}, {6, 8}, {0, 8}}, 0.12, {beam});
  const Segment2D line{{3, -1}, {3, 9}};
  double B = 0, D = 0;
  CalcCutSection(&line, 1, lower_, &B, &D);
  EXPECT_NEAR(8, B, 1e-9);
  EXPECT_NEAR(0.12, D, 1e-9);
}

TEST_F(A2A3Check, ABeamCrossedAtAColumnGivesTheColumnNotItsBand) {
  // The cut runs along x = 0 through the column at the beam's start: the column's 40 cm count, not the band.
  Column(lower_, {0, 4}, "S1");
  CBeam* beam = AddBeam(lower_, {0, 4}, {6, 4});
  beam->m_thickness = 0.25;
  beam->m_delta = 0.125;
  Regenerate(lower_);
  CSlab* slab = AddSlab(lower_, {{-0.1, 0}, {6, 0}, {6, 3.875}, {-0.1, 3.875}}, {});
  slab->LinkParent(beam, true);
  const Segment2D line{{0, -1}, {0, 5}};
  double B = 0, D = 0;
  CalcCutSection(&line, 1, lower_, &B, &D);
  EXPECT_NEAR(3.875 + 0.4, B, 1e-9);
}

TEST_F(A2A3Check, NoSlabCutGivesNoStressAndNoVerdict) {
  Column(lower_, {1, 1}, "S1")->SetResultValue(6, 0, 5);
  Axis({0, 0}, {10, 0}, "A");
  CutLine({3, -1}, {3, 5});
  Answer(true, "0");
  const std::vector<std::string> body = Check();
  ReportLines cut;
  cut.Row({"D", "0.00"})
      .Row({"B", "0.00"})
      .Row({"W :", "0.00"})
      .Row({"fctd", Real2(GetSlabFctd())})
      .Row({"sigma :", ""});
  cut.NextLine();
  const auto at = std::search(body.begin(), body.end(), cut.lines.begin(), cut.lines.end());
  ASSERT_NE(body.end(), at);
  EXPECT_EQ(std::find(body.begin(), body.end(), "Td :"), body.end());
  EXPECT_TRUE(std::none_of(body.begin(), body.end(),
                           [](const std::string& line) { return line.rfind("Beton basınç çekmesi", 0) == 0; }));
}

// The whole section

TEST_F(A2A3Check, TheCommandBodyIsWrittenLineByLine) {
  // S1 above the axis y = 0.5 (the axis y = 0 moved up by delta), with a large shear in the first direction only;
  // the slab 6 by 4 and 12 cm, cut across at x = 3: B = 4, D = 0.12, W = 0.12 * 16 / 6 = 0.32 m3.
  std::snprintf(Storey(1)->m_indexText, sizeof Storey(1)->m_indexText, "%s", "1");
  CColumn* column = Column(lower_, {1, 1}, "S1");
  column->SetResultValue(6, 0, 200);
  Floor({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 0.12);
  Axis({0, 0}, {10, 0}, "A");
  CutLine({3, -1}, {3, 5});
  Answer(true, "0.5");
  const std::vector<std::string> body = Check();

  // Loading 1: V = -200, e = 0.5, M = -100 t m; sigma = 100 / 0.32 / 10 = 31.25 kg/cm2, beyond any fctd of the
  // code's grades; the tie force Td = 1.4 * 100 / (0.9 * 4) and As = Td / fyd * 1000 cm2.
  const double td = 1.4 * 100 / (0.9 * 4);
  const std::string name = Name(column);
  const std::string fctd = Real2(GetSlabFctd());
  ReportLines expected;
  expected.NextLine()
      .Title("A2 - A3 DÜZENSİZLİĞİ KONTROLÜ")
      .Command("ORV_CMD_PRINT_TITLE")
      .SkipLine(2)
      .SubTitle(std::string(Storey(1)->m_name) + " A Aksı")
      .Command("ORV_CMD_PRINT_SUB_TITLE")
      .SkipLine(2)
      .Command("ORV_CMD_REMOVE_TABS")
      .Tabs({0, 10, 30, 40, 60, 70})
      .SubTitle("Doğrultu ve Konum :")
      .Command("ORV_CMD_PRINT_SUB_TITLE")
      .Row({"¿a :", "0.00", "x1 :", "0.00", "y1 :", "0.50"})
      .Row({"sin¿a :", "0.00", "x2 :", "10.00", "y2 :", "0.50"})
      .Row({"cos¿a :", "1.00"})
      .Command("ORV_CMD_REMOVE_TABS")
      .Tabs({0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144, 156, 168, 180});
  for (int m = 1; m <= 4; ++m) {
    const bool first = m == 1;
    std::string subTitle = std::to_string(m);
    subTitle += ". Deprem Yönü İçin";
    expected.SubTitle(subTitle)
        .SkipLine(2)
        .Command("ORV_CMD_PRINT_SUB_TITLE")
        .SkipLine(2)
        .Headers({{"Kolon", 1},
                  {"cos¿a", 2},
                  {"sin¿a", 2},
                  {"e", 2},
                  {"txu", 2},
                  {"tyu", 2},
                  {"txa", 2},
                  {"tya", 2},
                  {"Vux", 2},
                  {"Vuy", 2},
                  {"Vax", 2},
                  {"Vay", 2},
                  {"Vu", 2},
                  {"Va", 2},
                  {"V", 2},
                  {"M", 2}})
        .Command("ORV_CMD_PRINT_HEADER")
        .NextLine()
        .Cells({name, "1.00", "0.00", "0.50", "0.00", first ? "200.00" : "0.00", "0.00", "0.00", "0.00",
                first ? "200.00" : "0.00", "0.00", "0.00", first ? "200.00" : "0.00", "0.00",
                first ? "-200.00" : "0.00", first ? "-100.00" : "0.00"})
        .NextLine()
        .Command("ORV_CMD_DRAW_LINE", {"0", "0"});
    for (int i = 0; i < 14; ++i) expected.Command("ORV_CMD_GOTO_NEXT_TAB");
    expected.Cells({first ? "-200.00" : "0.00", first ? "-100.00" : "0.00"})
        .Command("ORV_CMD_REMOVE_HEADER_ITEMS")
        .NextLine()
        .Row({"D", "0.12"})
        .Row({"B", "4.00"})
        .Row({"W :", "0.32"})
        .Row({"fctd", fctd})
        .Row({"sigma :", first ? "31.25" : "0.00"})
        .NextLine()
        .Command("ORV_CMD_REMOVE_TABS")
        .Tabs({0})
        .Cells({first ? "Beton basınç çekmesi yeterli değil, eğilme donatısı konulması gerekmektedir."
                      : "Beton basınç çekmesi yeterlidir, eğilme donatısı konulması gerekmemektedir."})
        .Command("ORV_CMD_REMOVE_TABS")
        .Tabs({0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144, 156, 168, 180});
    if (!first) continue;
    expected.Row({"Td :", Real2(td)}).Row({"As :", Real2(td / GetSlabSteelFyd() * 1000)});
  }
  EXPECT_TRUE(orv::testing::SameLines(expected.lines, body));
}

}  // namespace
