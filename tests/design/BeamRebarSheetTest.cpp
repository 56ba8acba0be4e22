// "Kiriş Donatıları" worked through its grids, fields and buttons on the designed building: the beam lines, their
// cells and warnings, the steel, forces, shear and capacity pages of the current beam, the edits that Cancel gives
// back, the DS mark, "Tüm Katlar" and "Betonarme"; and the sheet as the user opens it from the structural menu.
#include "design/BeamRebarSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Section.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "structure/Beam.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/design/RebarSheetFixture.h"

namespace {

using orv::testing::DialogItemText;
using orv::testing::FormatNumber;
using orv::testing::GridCellText;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;
using orv::testing::WindowCaption;
using R = CRebarRecord;

// The detail page and the combination line show numbers trimmed of their padding, so their
// expected texts are built here, while plain fields are compared through FormatNumber with the
// same "%9.3f".
std::string BeamTrimmed(double value) {
  char text[128];
  FormatDoubleTrimmed(text, "%9.3f", value);
  return text;
}

// Area (cm2) of `count` bars of `diameter` mm.
double Bars(int count, int diameter) { return count * std::numbers::pi * diameter * diameter / 400.0; }

// The designed building, its south line on each storey split into three beam chains: K1 up to the column at x = 5,
// K1 on to the panel, and K6 beyond it.
class BeamSheetTest : public orv::testing::RebarSheetTest<CBeamRebarSheet> {
 protected:
  // The building is designed here, after its beams are renamed, in place of the shared fixture's design.
  void SetUp() override {
    // The order matters: Building() must have made the beams before they can be renamed, and the
    // rename must come before the design, because the name parts the chains. The base SetUp is
    // called by its class name so that the design of the fixture in between does not run first.
    DesignedBuildingTest::SetUp();
    Building();
    // Both storeys are renamed alike, so that each chain below has its counterpart above; the "Tüm
    // Katlar" test relies on 8 + 8 = 16 chains.
    for (int32_t storey : {0, 1})
      for (CDrawObject* object : Objects(storey))
        if (auto* beam = dynamic_cast<CBeam*>(object); beam && beam->GetKind() == KIND_BEAM &&
                                                       beam->m_subtype == BEAM_SUBTYPE_BEAM && beam->m_x[0] == 10 &&
                                                       beam->m_y[0] == 0)
          beam->SetEntityId("K6");
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests can take
    // a finished design for granted.
    ASSERT_TRUE(AnalyseAndDesign());
  }

  // The first span of the storey's beam chain that starts at the point.
  CBeam* ChainAt(int32_t storey, Point2D start, Point2D towards) const {
    // Both ends are compared exactly and in order, so K3 is found from {0, 0} to {0, 4} but not
    // the other way round. Nothing here checks that the span opens its chain: the caller has to
    // name the ends of a first span.
    for (CDrawObject* object : Objects(storey)) {
      auto* beam = dynamic_cast<CBeam*>(object);
      if (beam && beam->GetKind() == KIND_BEAM && beam->m_subtype == BEAM_SUBTYPE_BEAM && beam->m_x[0] == start.x &&
          beam->m_y[0] == start.y && beam->m_x[1] == towards.x && beam->m_y[1] == towards.y)
        return beam;
    }
    // Null means that no beam of the storey has these two ends.
    return nullptr;
  }
  // Later spans of a chain are included as well as first ones, which is why the tests ask
  // IsFirstSpan before they look at stirrups.
  std::vector<CBeam*> Beams(int32_t storey) const {
    std::vector<CBeam*> beams;
    for (CDrawObject* object : Objects(storey))
      if (auto* beam = dynamic_cast<CBeam*>(object); beam && beam->GetKind() == KIND_BEAM && beam->m_subtype == BEAM_SUBTYPE_BEAM)
        beams.push_back(beam);
    return beams;
  }

  // Types the text into a field of a page, key by key.
  static void TypeInto(CBeamRebarSheet& sheet, CPropertyPage& page, int item, const std::string& text) {
    // The page has to be in front before its field takes the focus, since the keys go to whichever
    // window holds it.
    Show(sheet, page);
    ::SetFocus(::GetDlgItem(page.m_hWnd, item));
    ::SendDlgItemMessageA(page.m_hWnd, item, EM_SETSEL, 0, -1);
    // With the whole text selected, Delete empties the field, so the typed text replaces the old
    // number instead of joining it. The field passes through unfinished values on the way: "1.25"
    // is reached by way of an empty text, "1", "1." and "1.2".
    orv::testing::PressKey(VK_DELETE);
    orv::testing::TypeText(text);
    PumpUntilIdle();
  }
};

}  // namespace

// The list

TEST_F(BeamSheetTest, ALineOfBeamsIsListedInLineOrderWithItsArrows) {
  // Nothing is selected here, so the sheet lists the whole storey. The expected order is the lines
  // along x first, y = 0 before y = 4, then the lines along y from west to east. An arrow before
  // the name means that the line comes from a previous chain, one after it that it goes on: K1 at
  // x = 5 has both.
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    const struct {
      Point2D start, towards;
      const char* name;
    } rows[] = {{{0, 0}, {5, 0}, "K1 ->"}, {{5, 0}, {10, 0}, "-> K1 ->"}, {{10, 0}, {15, 0}, "-> K6"},
                {{0, 4}, {5, 4}, "K2 ->"}, {{5, 4}, {10, 4}, "-> K2"},      {{0, 0}, {0, 4}, "K3"},
                {{5, 0}, {5, 4}, "K4"},    {{15, 0}, {15, 4}, "K5"}};
    // This has to be fatal, because the loop reads GetMembers() by the index of the expected row.
    ASSERT_EQ(std::size(rows), sheet.GetMembers().size()) << "one row a chain; panels and tie beams are not beams";
    for (size_t i = 0; i < std::size(rows); ++i) {
      CBeam* beam = ChainAt(0, rows[i].start, rows[i].towards);
      ASSERT_NE(nullptr, beam) << rows[i].name;
      EXPECT_EQ(beam, sheet.GetMembers()[i]) << rows[i].name;
      const int row = static_cast<int>(i);
      // The warning takes the place of the name, arrows included. Which beams the design leaves
      // short is not fixed by this test, so the beam itself is asked which text to expect.
      EXPECT_EQ(beam->IsUnderReinforced() ? "AS(-) !" : rows[i].name,
                GridCellText(sheet.ListGrid(), row, BEAM_CELL_NAME));
      EXPECT_EQ(std::string(LoadsTest::Storey(0)->m_name), GridCellText(sheet.ListGrid(), row, BEAM_CELL_STOREY));
      // The cells are in centimetres, while the beam keeps its sizes in metres: a width of 0.25
      // shows as 25.
      EXPECT_EQ("25", GridCellText(sheet.ListGrid(), row, BEAM_CELL_B));
      EXPECT_EQ("50", GridCellText(sheet.ListGrid(), row, BEAM_CELL_H));
    }
  });
}

TEST_F(BeamSheetTest, RowCellsShowBarsStirrupsCantileversAndTheSectionWarning) {
  CBeam* beam = ChainAt(0, {0, 0}, {0, 4});
  // With a beam selected in the plan the sheet opens on the selection alone, which makes this beam
  // row 0.
  beam->SetStatusFlags(OBJECT_SELECTED, true);
  auto& v = beam->m_rebars.m_values;
  // Each entry is a diameter slot, a count slot and the diameter to store; the count is 2
  // throughout. The last one has 2 bars of diameter 0, which must give an empty cell and not "2 ø
  // 0".
  const int32_t bars[][3] = {{R::LEFT_TOP_DIAMETER, R::LEFT_TOP_COUNT, 16},        {R::LEFT_BOTTOM_DIAMETER, R::LEFT_BOTTOM_COUNT, 12},
                             {R::THROUGH_DIAMETER, R::THROUGH_COUNT, 12},          {R::STRAIGHT_DIAMETER, R::STRAIGHT_COUNT, 16},
                             {R::BENT_DIAMETER, R::BENT_COUNT, 14},                {R::RIGHT_TOP_DIAMETER, R::RIGHT_TOP_COUNT, 14},
                             {R::RIGHT_BOTTOM_DIAMETER, R::RIGHT_BOTTOM_COUNT, 0}};
  for (const auto& b : bars) {
    v[static_cast<size_t>(b[0])] = b[2];
    v[static_cast<size_t>(b[1])] = 2;
  }
  v[R::STIRRUP_DIAMETER] = 8;
  struct Case {
    uint32_t status;
    uint32_t options;
    int32_t spacing;
    std::vector<std::string> cells;  // Sol Üst to Etriye
  };
  // The stirrup text is diameter, spacing and half the spacing, so 20 gives "ø8/20/10", and the
  // double stirrup option puts a 2 in front. Either design problem overwrites the first six cells
  // with marks and spreads its message over the last two, whatever bars the beam has.
  const Case cases[] = {
      {0, 0, 20, {"2 ø 16", "2 ø 12", "2 ø 12", "2 ø 16", "2 ø 14", "2 ø 14", "", "ø8/20/10"}},
      {0, OPTION_CIFT_ETRIYE, 0, {"2 ø 16", "2 ø 12", "2 ø 12", "2 ø 16", "2 ø 14", "2 ø 14", "", "2ø8/0/0"}},
      {DESIGN_SECTION_INSUFFICIENT, 0, 20,
       {"!!!!!!!!!", "!!!!!!!!!", "!!!!!!!!!", "!!!!!!!!!", "!!!!!!!!!", "!!!!!!!!!", "KESİT", "YETERSİZ"}},
      {DESIGN_STEEL_ABOVE_MAXIMUM, 0, 20,
       {"!!!!!!!!!", "!!!!!!!!!", "!!!!!!!!!", "!!!!!!!!!", "!!!!!!!!!", "!!!!!!!!!", "KESİT", "YETERSİZ"}},
  };
  // Each case adds its option to this saved word, so the double stirrups of the second case do not
  // reach the third.
  const uint32_t options = beam->m_optionFlags;
  for (const Case& c : cases) {
    // The whole word is assigned, not just the tested bit, so a problem left by the design or by
    // the previous case cannot show in this one.
    beam->m_statusFlags = OBJECT_SELECTED | c.status;
    beam->m_optionFlags = options | c.options;
    v[R::STIRRUP_SPACING] = c.spacing;
    Run(Plan(0), [&](CBeamRebarSheet& sheet) {
      ASSERT_EQ(1u, sheet.GetMembers().size());
      // The expected cells stand in column order from BEAM_CELL_LEFT_TOP on, so the index i is
      // also the offset of the column.
      for (size_t i = 0; i < c.cells.size(); ++i)
        EXPECT_EQ(c.cells[i], GridCellText(sheet.ListGrid(), 0, BEAM_CELL_LEFT_TOP + static_cast<int>(i))) << i;
    });
  }
}

TEST_F(BeamSheetTest, ABeamShortOfSteelIsNamedAsShortAndDrawnRedAndWithADesignProblemPurple) {
  // K3, the sixth row, away from the selected first one.
  CBeam* beam = ChainAt(0, {0, 0}, {0, 4});
  ASSERT_NE(nullptr, beam);
  // Every case starts again from these bars, as a case that clears them would otherwise leave the
  // next one short too.
  const CRebarRecord designed = beam->m_rebars;
  const struct {
    bool barsTaken;
    uint32_t problem;
    const char* name;
    COLORREF colour;  // none for a plain row
  } cases[] = {{false, 0, "K3", 0},
               {true, 0, "AS(-) !", CGridCtrl::STATE_FAILURE},
               {false, DESIGN_SECTION_INSUFFICIENT, "K3", CGridCtrl::STATE_WARNING},
               {true, DESIGN_SECTION_INSUFFICIENT, "AS(-) !", CGridCtrl::STATE_BOTH}};
  for (const auto& c : cases) {
    beam->m_rebars = designed;
    // Without any bars the beam holds less than its required steel, which is what turns the name
    // into the warning.
    if (c.barsTaken) beam->m_rebars.Clear();
    beam->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, c.problem != 0);
    Run(Plan(0), [&](CBeamRebarSheet& sheet) {
      const int row = RowOf(sheet, beam);
      // The row is asserted because row 0 is the selected one when the sheet opens, and its
      // selection colour could hide the colours looked for here.
      ASSERT_EQ(5, row);
      EXPECT_EQ(c.name, GridCellText(sheet.ListGrid(), row, BEAM_CELL_NAME));
      // All three colours are looked for in every case, so a beam with both troubles must show the
      // combined colour and neither of the single ones. The plain case carries 0, which equals
      // none of the three, so it expects them all to be absent.
      for (COLORREF colour : {CGridCtrl::STATE_FAILURE, CGridCtrl::STATE_WARNING, CGridCtrl::STATE_BOTH})
        EXPECT_EQ(colour == c.colour, CellShowsColour(sheet, row, BEAM_CELL_NAME, colour))
            << c.name << " " << c.problem << " " << colour;
    });
  }
}

TEST_F(BeamSheetTest, ALeftCantileverShowsItsSpanBarCellsAsCantileverCells) {
  CBeam* beam = ChainAt(0, {0, 0}, {5, 0});
  beam->m_optionFlags |= OPTION_LCONSOLE;
  // Leaving the selection as the only bit makes this the one listed beam and drops the design
  // problems, whose marks would cover the cells under test.
  beam->m_statusFlags = OBJECT_SELECTED;
  ASSERT_TRUE(IsLeftCantilever(beam)) << "it leans on the beam beyond the column";
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    ASSERT_EQ(1u, sheet.GetMembers().size());
    for (int cell : {BEAM_CELL_THROUGH, BEAM_CELL_STRAIGHT, BEAM_CELL_BENT})
      EXPECT_EQ("Sol ko.", GridCellText(sheet.ListGrid(), 0, cell)) << cell;
  });
}

TEST_F(BeamSheetTest, AllStoreysKeepsTheCurrentBeamSelected) {
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    // The sheet opens on row 0, so two presses lead to row 2. A row other than the first shows
    // that the beam is kept, not merely that the selection falls back to the top.
    Press(sheet, IDC_SHEET_NEXT);
    Press(sheet, IDC_SHEET_NEXT);
    CBeam* current = sheet.GetCurrentMember();
    ASSERT_EQ(sheet.GetMembers()[2], current);
    Press(sheet, IDC_BEAM_SHEET_ALL_STOREYS);
    EXPECT_EQ(16u, sheet.GetMembers().size()) << "the chains of both storeys";
    EXPECT_EQ(current, sheet.GetCurrentMember());
    // With the storeys interleaved the beam no longer stands in row 2, so its row is looked up
    // afresh.
    EXPECT_EQ(RowOf(sheet, current), sheet.ListGrid().GetSelectedRow());
    // Each beam is followed by the one standing where it stands on the other storey.
    for (size_t i = 0; i + 1 < sheet.GetMembers().size(); i += 2) {
      // The list is read in pairs, 0 with 1, 2 with 3 and so on. Each storey has its own plan
      // window, so different windows at the same start point mean the same place on two storeys.
      const CBeam* a = sheet.GetMembers()[i];
      const CBeam* b = sheet.GetMembers()[i + 1];
      EXPECT_NE(a->GetWindow(), b->GetWindow()) << a->m_entityId;
      EXPECT_EQ(a->m_x[0], b->m_x[0]) << a->m_entityId;
      EXPECT_EQ(a->m_y[0], b->m_y[0]) << a->m_entityId;
    }
    Press(sheet, IDC_BEAM_SHEET_ALL_STOREYS);
    EXPECT_EQ(8u, sheet.GetMembers().size());
    EXPECT_EQ(current, sheet.GetCurrentMember());
    EXPECT_EQ(2, sheet.ListGrid().GetSelectedRow());
  });
}

// The pages of the current beam

TEST_F(BeamSheetTest, TheSteelPageShowsProvidedRequiredAndExcessSteelOfAllSixPositions) {
  CBeam* beam = ChainAt(0, {0, 0}, {0, 4});
  beam->SetStatusFlags(OBJECT_SELECTED, true);
  auto& v = beam->m_rebars.m_values;
  // Clearing the record removes the designed bars, so the provided steel comes from the bars set
  // below and nothing else.
  v.fill(0);
  // Bottom: 3 ø 16 straight, 2 ø 14 bent up, 1 ø 12 and 2 ø 10 at the supports; top: 2 ø 12 through, 2 ø 16 and
  // 3 ø 14 at the supports.
  v[R::STRAIGHT_DIAMETER] = 16, v[R::STRAIGHT_COUNT] = 3;
  v[R::BENT_DIAMETER] = 14, v[R::BENT_COUNT] = 2;
  v[R::THROUGH_DIAMETER] = 12, v[R::THROUGH_COUNT] = 2;
  v[R::LEFT_TOP_DIAMETER] = 16, v[R::LEFT_TOP_COUNT] = 2;
  v[R::LEFT_BOTTOM_DIAMETER] = 12, v[R::LEFT_BOTTOM_COUNT] = 1;
  v[R::RIGHT_TOP_DIAMETER] = 14, v[R::RIGHT_TOP_COUNT] = 3;
  v[R::RIGHT_BOTTOM_DIAMETER] = 10, v[R::RIGHT_BOTTOM_COUNT] = 2;
  // The bent-up bars rise over both supports; nothing runs on from a neighbour, the chain has none in line.
  const double topThrough = Bars(2, 12), bent = Bars(2, 14), straight = Bars(3, 16);
  // The fields run left, span, right, but the envelope slots run left, right, span, top before
  // bottom, hence the explicit slot numbers. Bent bars count at the bottom of the span and at the
  // top of both supports, not at the bottom of the supports: left top is 2.262 + 3.079 + 4.021 =
  // 9.362 cm2, span bottom 6.032 + 3.079 = 9.111 cm2.
  const struct {
    int field;
    size_t slot;
    double provided;
  } places[] = {{IDC_BEAM_SHEET_LEFT_TOP, 0, topThrough + bent + Bars(2, 16)},
                {IDC_BEAM_SHEET_SPAN_TOP, 2, topThrough},
                {IDC_BEAM_SHEET_RIGHT_TOP, 1, topThrough + bent + Bars(3, 14)},
                {IDC_BEAM_SHEET_LEFT_BOTTOM, 3, straight + Bars(1, 12)},
                {IDC_BEAM_SHEET_SPAN_BOTTOM, 5, straight + bent},
                {IDC_BEAM_SHEET_RIGHT_BOTTOM, 4, straight + Bars(2, 10)}};
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    ASSERT_EQ(beam, sheet.GetCurrentMember());
    HWND page = sheet.m_steel.m_hWnd;
    EXPECT_EQ("Kiriş Donatıları - " + std::string(LoadsTest::Storey(0)->m_name) + ", K3", WindowCaption(sheet.m_hWnd));
    for (const auto& p : places) {
      // Each place owns four controls with consecutive ids: provided steel, required steel, their
      // difference and the governing combination. The required steel is m_companion, and the
      // difference turns negative when the beam is short.
      const CDesignEntry& slot = beam->m_envelope.m_slots[p.slot];
      EXPECT_EQ(FormatNumber("%9.3f", p.provided), DialogItemText(page, p.field)) << p.field;
      EXPECT_EQ(FormatNumber("%9.3f", slot.m_companion), DialogItemText(page, p.field + 1)) << p.field;
      EXPECT_EQ(FormatNumber("%9.3f", p.provided - slot.m_companion), DialogItemText(page, p.field + 2)) << p.field;
      // A combination number of 0 or less names no combination, so there is no text to look up for
      // that place.
      if (slot.m_combination > 0) {
        char combination[256] = {};
        ::LoadStringA(nullptr, IDS_LOAD_COMBINATION_BASE + slot.m_combination, combination, sizeof combination);
        EXPECT_EQ(std::string(combination) + "  / Moment :" + BeamTrimmed(slot.m_moment),
                  DialogItemText(page, p.field + 3));
      }
    }
    EXPECT_EQ(FormatNumber("%9.3f", GetBeamFcd()), DialogItemText(page, IDC_BEAM_SHEET_FCD));
    EXPECT_EQ(FormatNumber("%9.3f", GetBeamSteelFyd()), DialogItemText(page, IDC_BEAM_SHEET_FYD));
    // The clear span between the faces of the 40 cm columns at both ends.
    EXPECT_EQ(FormatNumber("%9.3f", 4 - 0.4), DialogItemText(page, IDC_BEAM_SHEET_CLEAR_SPAN));
    EXPECT_EQ(FormatSpanPosition(beam), DialogItemText(page, IDC_BEAM_SHEET_SPAN_POSITION));

    // The capacities: at a support without the flange and without compression steel the stress block is the web's,
    // a = As fyd / (0.85 fcd b), Mr = As fyd (d - a / 2).
    HWND detail = sheet.m_detail.m_hWnd;
    // Lengths are in centimetres and stresses in kg/cm2, so the moments come out in kg cm; the
    // factor 1e-5 turns them into t m.
    const double b = 25, d = 50 - g_designSettings->m_beam.m_cover, fyd = GetBeamSteelFyd(), fcd = GetBeamFcd();
    const auto webCapacity = [&](double as) { return as * fyd * (d - as * fyd / (0.85 * fcd * b) / 2) * 1e-5; };
    // Entries 0 and 3 of the table are the top and the bottom of the left support, 2 and 5 those
    // of the right one. The span's pair needs the flange and is worked out in the next test.
    EXPECT_EQ(BeamTrimmed(webCapacity(places[0].provided)) + " / " + BeamTrimmed(webCapacity(places[3].provided)),
              DialogItemText(detail, IDC_BEAM_SHEET_CAPACITY_RATIO));
    EXPECT_EQ(BeamTrimmed(webCapacity(places[2].provided)) + " / " + BeamTrimmed(webCapacity(places[5].provided)),
              DialogItemText(detail, IDC_BEAM_SHEET_CAPACITY_RATIO + 2));
    const std::string first = DialogItemText(detail, IDC_BEAM_SHEET_CAPACITY);
    // Only the moment after the slash is checked here, since the capacity before it counts the
    // compression steel that webCapacity leaves out.
    EXPECT_NE(std::string::npos, first.find(" / " + BeamTrimmed(beam->m_envelope.m_slots[0].m_moment))) << first;
    // The table was laid out left, span, right so that its first three entries match the top steel
    // fields and the next three the bottom ones.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(BeamTrimmed(places[i].provided), DialogItemText(detail, IDC_BEAM_SHEET_TOP_STEEL + i)) << i;
      EXPECT_EQ(BeamTrimmed(places[3 + i].provided), DialogItemText(detail, IDC_BEAM_SHEET_BOTTOM_STEEL + i)) << i;
    }
  });
}

// The capacity of a 25 x 50 section for the tension steel `as` and the compression steel `compression` (cm2), its
// compression zone a flange bf wide and hf thick (hf 0: the web alone), as the stress block 0.85 fcd and
// Es x 0.003 = 6000 kg/cm2 give it: the block's depth from the forces' balance, the compression steel's stress fyd
// while it yields, else from the strain at its depth.
double BeamSectionCapacity(double as, double compression, double bf, double hf) {
  const double b = 25, dc = g_designSettings->m_beam.m_cover, d = 50 - dc;
  const double fcd = GetBeamFcd(), fyd = GetBeamSteelFyd(), k1 = GetBeamK1();
  // With bf equal to b each term in (bf - b) vanishes, so the same formulas serve the plain web.
  if (hf <= 0) bf = b;
  const double rho = as / (b * d), rhoC = compression / (b * d);
  // This is the steel ratio at which the concrete reaches its strain limit just as the tension
  // steel yields.
  const double balanced = 0.85 * k1 * fcd / fyd * 6000 / (6000 + fyd);
  // Multiplied by the balanced ratio, this gives the least net steel at which the compression
  // steel yields as well. With a cover of 3, d = 47 and fyd = 3650 it is 9650 / 2350 x 3 / 47 =
  // 0.262. It needs fyd below 6000.
  const double yieldLimit = (6000 + fyd) / (6000 - fyd) * dc / d;
  bool below = true;
  double a = 0, t = 0;
  // The block is tried at exactly the flange's depth: if concrete and compression steel then push
  // harder than the tension steel pulls, the real block ends inside the flange. For 9.11 cm2 with
  // fcd 130, fyd 3650 and a 46.6 x 12 flange, 61792 kg stands against 33252 kg, so it does.
  // Testing hf first avoids the division by zero for the web alone.
  if (hf > 0 && 0.85 * fcd * bf * hf + 6000 * compression * (1 - k1 * dc / hf) > as * fyd) {
    below = false;
    a = (as - compression) * fyd / (0.85 * fcd * bf);
    t = a;
  } else {
    // The flange parts beside the web take their full force first, and the web block carries the
    // rest. With hf = 0 this is the ordinary rectangular section.
    a = ((as - compression) * fyd - 0.85 * fcd * (bf - b) * hf) / (0.85 * fcd * b);
    t = hf;
  }
  // What is left after the compression steel and the flange overhangs have taken their share is
  // compared with the yield limit below.
  const double net = rho - rhoC - 0.85 * fcd * (bf - b) * t / (fyd * b * d);
  double fs = fyd;
  // The second condition skips the refinement when there is practically no compression steel: its
  // stress is then multiplied by nothing, and the first depth already balances the forces.
  if (!(yieldLimit * balanced <= net || std::fabs(rhoC) <= 1e-7)) {
    // Writing the compression steel's stress as 6000 (1 - k1 dc / a) and multiplying the balance
    // of forces by a gives p a² + q a + c = 0. As c is negative, the root has a real value and the
    // plus sign picks the one positive depth.
    const double c = -6000 * k1 * dc * compression;
    const double p = 0.85 * fcd * (below ? b : bf);
    const double q = below ? 6000 * compression + 0.85 * fcd * (bf - b) * hf - as * fyd : 6000 * compression - as * fyd;
    a = (std::sqrt(std::fabs(q * q - 4 * p * c)) - q) / (2 * p);
    // A shallow block would give the compression steel a negative stress, which is cut to 0, and
    // the upper bound is yield. With k1 = 0.85 and dc = 3, a depth of 3 cm gives 6000 x 0.15 = 900
    // kg/cm2 and a depth of 2 cm gives 0.
    fs = std::clamp(6000 * (1 - k1 * dc / a), 0.0, fyd);
  }
  // Moments are taken about the tension steel: the flange overhangs act at half of t, the web
  // block at half of a and the compression steel at its own cover.
  return (0.85 * fcd * (bf - b) * t * (d - t / 2) + 0.85 * fcd * b * a * (d - a / 2) + compression * fs * (d - dc)) * 1e-5;
}

TEST_F(BeamSheetTest, TheDetailPageAndTheFlangesOfAnLAndATBeamWorkedByHand) {
  // K3 along x = 0 has the 12 cm slab D1 on one side: an L beam, 25 + min(6 x 12, 6 x 3.6) = 46.6 cm over its clear
  // span of 3.6 m. K4 along x = 5 has D1 and the ribbed slab D2 at one level on both: a T beam, 25 + min(12 x 12,
  // 12 x 3.6) = 68.2 cm.
  CBeam* beam = ChainAt(0, {0, 0}, {0, 4});
  CBeam* tee = ChainAt(0, {5, 0}, {5, 4});
  ASSERT_NE(tee, nullptr);
  beam->SetStatusFlags(OBJECT_SELECTED, true);
  // Two beams are selected, so the sheet lists both and the test has to click the row of the one
  // it wants on the pages.
  tee->SetStatusFlags(OBJECT_SELECTED, true);
  auto& v = beam->m_rebars.m_values;
  v.fill(0);
  v[R::STRAIGHT_DIAMETER] = 16, v[R::STRAIGHT_COUNT] = 3;
  v[R::BENT_DIAMETER] = 14, v[R::BENT_COUNT] = 2;
  v[R::THROUGH_DIAMETER] = 12, v[R::THROUGH_COUNT] = 2;
  v[R::LEFT_TOP_DIAMETER] = 16, v[R::LEFT_TOP_COUNT] = 2;
  v[R::LEFT_BOTTOM_DIAMETER] = 12, v[R::LEFT_BOTTOM_COUNT] = 1;
  v[R::RIGHT_TOP_DIAMETER] = 14, v[R::RIGHT_TOP_COUNT] = 3;
  v[R::RIGHT_BOTTOM_DIAMETER] = 10, v[R::RIGHT_BOTTOM_COUNT] = 2;
  // These are the bars of the steel page test, so the sums by place are the same: 9.362 cm2 at the
  // left top and 9.111 cm2 at the span bottom.
  const double topThrough = Bars(2, 12), bent = Bars(2, 14), straight = Bars(3, 16);
  const double leftTop = topThrough + bent + Bars(2, 16), leftBottom = straight + Bars(1, 12);
  const double rightTop = topThrough + bent + Bars(3, 14), rightBottom = straight + Bars(2, 10);
  const double spanTop = topThrough, spanBottom = straight + bent;
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    ClickCell(sheet, RowOf(sheet, beam), 1);
    ASSERT_EQ(beam, sheet.GetCurrentMember());
    // The span governs the flange and not the slab: 6 x 3.6 = 21.6 cm is less than 6 x 12 = 72 cm,
    // and 25 + 21.6 = 46.6.
    EXPECT_EQ(FormatNumber("%9.3f", 46.6), DialogItemText(sheet.m_steel.m_hWnd, IDC_BEAM_SHEET_FLANGE));
    HWND detail = sheet.m_detail.m_hWnd;
    const auto& slots = beam->m_envelope.m_slots;
    // Row 1: at the supports the web with the top bars in tension and the bottom ones in compression, over the
    // support moments; in the span the L section with the bottom bars in tension, over the span's moment.
    EXPECT_EQ(BeamTrimmed(BeamSectionCapacity(leftTop, leftBottom, 0, 0)) + " / " + BeamTrimmed(slots[0].m_moment),
              DialogItemText(detail, IDC_BEAM_SHEET_CAPACITY));
    EXPECT_EQ(BeamTrimmed(BeamSectionCapacity(spanBottom, 0, 46.6, 12)) + " / " + BeamTrimmed(slots[5].m_moment),
              DialogItemText(detail, IDC_BEAM_SHEET_CAPACITY + 1));
    EXPECT_EQ(BeamTrimmed(BeamSectionCapacity(rightTop, rightBottom, 0, 0)) + " / " + BeamTrimmed(slots[1].m_moment),
              DialogItemText(detail, IDC_BEAM_SHEET_CAPACITY + 2));
    // Row 2 in the span: the top bars alone, then the bottom bars with the top ones in compression, both with the
    // flange.
    EXPECT_EQ(BeamTrimmed(BeamSectionCapacity(spanTop, 0, 46.6, 12)) + " / " +
                  BeamTrimmed(BeamSectionCapacity(spanBottom, spanTop, 46.6, 12)),
              DialogItemText(detail, IDC_BEAM_SHEET_CAPACITY_RATIO + 1));
    // The support capacities differ from the web's without compression steel: the bottom bars count.
    EXPECT_GT(BeamSectionCapacity(leftTop, leftBottom, 0, 0), BeamSectionCapacity(leftTop, 0, 0, 0) + 0.01);

    // The pages must follow the click to the other beam. K4 keeps its designed bars, since only
    // its flange width is read.
    ClickCell(sheet, RowOf(sheet, tee), 1);
    ASSERT_EQ(tee, sheet.GetCurrentMember());
    EXPECT_EQ(FormatNumber("%9.3f", 68.2), DialogItemText(sheet.m_steel.m_hWnd, IDC_BEAM_SHEET_FLANGE));
  });
}

TEST_F(BeamSheetTest, TheForceAndShearPagesShowTheChainsEndForcesAndItsShearDesign) {
  CBeam* beam = ChainAt(0, {5, 4}, {10, 4});  // K2 on from the column to the east end, two spans
  const CBeam* last = GetLastSpan(beam);
  ASSERT_NE(beam, last);
  beam->SetStatusFlags(OBJECT_SELECTED, true);
  // The report is worked out before the sheet opens and nothing is edited in it, so the page must
  // show these very values.
  CBeamShearReport report;
  CalcBeamCapacityShear(*beam, &report);
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    ASSERT_EQ(beam, sheet.GetCurrentMember());
    HWND forces = sheet.m_forces.m_hWnd;
    // A chain is shown as one beam: its left end forces come from the first span and its right end
    // forces from the last, so a mix-up of the two shows here.
    EXPECT_EQ(FormatNumber("%9.3f", beam->m_loadValues[0]), DialogItemText(forces, IDC_BEAM_SHEET_MG1));
    EXPECT_EQ(FormatNumber("%9.3f", last->m_loadValues[3]), DialogItemText(forces, IDC_BEAM_SHEET_VG2));
    EXPECT_EQ(FormatNumber("%9.3f", last->m_loadValues[5]), DialogItemText(forces, IDC_BEAM_SHEET_MQ2));
    const CGridCtrl& grid = sheet.m_forces.m_grid;
    ASSERT_EQ(14, grid.GetRowCount());
    for (int loadCase = 0; loadCase < 14; ++loadCase)
      for (int component = 0; component < 12; ++component) {
        char expected[64];
        // Components 0 to 5 are read from the first span and 6 to 11 from the last. The numbers
        // start in column 1 of the grid.
        FormatDoubleTrimmed(expected, "%7.2f", (component < 6 ? beam : last)->GetResultValue(component, loadCase));
        EXPECT_EQ(expected, GridCellText(grid, loadCase, 1 + component)) << loadCase << ", " << component;
      }
    HWND shear = sheet.m_shear.m_hWnd;
    EXPECT_EQ(FormatNumber("%9.3f", report.m_designShear), DialogItemText(shear, IDC_BEAM_SHEET_VE));
    EXPECT_EQ(FormatNumber("%9.3f", report.m_resistingShear), DialogItemText(shear, IDC_BEAM_SHEET_VR));
    // The report holds the cracking and concrete shear in units a thousand times smaller than the
    // page shows, while the design and resisting shear are shown as they are.
    EXPECT_EQ(FormatNumber("%9.3f", report.m_crackingShear / 1000), DialogItemText(shear, IDC_BEAM_SHEET_VCR));
    EXPECT_EQ(FormatNumber("%9.3f", report.m_concreteShear / 1000), DialogItemText(shear, IDC_BEAM_SHEET_VC));
    EXPECT_EQ(FormatNumber("%9.3f", report.m_stirrupArea), DialogItemText(shear, IDC_BEAM_SHEET_ASW));
    EXPECT_EQ(report.m_end == 1 ? "Sağ" : "Sol", DialogItemText(shear, IDC_BEAM_SHEET_END));
    // The buffer starts out empty, so a report without a governing combination expects an empty
    // field.
    char combination[256] = {};
    if (report.m_combination > 0)
      ::LoadStringA(nullptr, IDS_LOAD_COMBINATION_BASE + report.m_combination, combination, sizeof combination);
    EXPECT_EQ(combination, DialogItemText(shear, IDC_BEAM_SHEET_COMBINATION));
    const auto& v = beam->m_rebars.m_values;
    std::string stirrups = "ø";
    stirrups += std::to_string(v[R::STIRRUP_DIAMETER]);
    stirrups += "/";
    stirrups += std::to_string(v[R::STIRRUP_SPACING]);
    stirrups += "/";
    // The half is an integer division, so an odd spacing is rounded down: 15 would show as 7.
    stirrups += std::to_string(v[R::STIRRUP_SPACING] / 2);
    EXPECT_EQ(stirrups, DialogItemText(shear, IDC_BEAM_SHEET_STIRRUPS));
  });
}

TEST_F(BeamSheetTest, AnUndesignableBeamShowsItsNumbersAndItsLabelsAndNothingThatIsNotANumber) {
  CBeam* beam = ChainAt(0, {0, 0}, {0, 4});
  beam->m_statusFlags = OBJECT_SELECTED | DESIGN_SECTION_INSUFFICIENT;
  // The stress block's depth divides by the width, so a width of zero is what would bring out
  // infinities and undefined numbers.
  beam->m_thickness = 0;  // nothing to divide by
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    ASSERT_EQ(beam, sheet.GetCurrentMember());
    // The labels show their text only for the bits set.
    Show(sheet, sheet.m_detail);
    // A window counts as visible only if its parents are too, so without the page in front the
    // second check would pass for any flags. The insufficient section is the only problem bit set,
    // so one label shows and the other stays hidden.
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(sheet.m_detail.m_hWnd, IDC_BEAM_SHEET_SHEAR_FAILS)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet.m_detail.m_hWnd, IDC_BEAM_SHEET_MAX_RATIO)));
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&sheet.m_steel), static_cast<CPropertyPage*>(&sheet.m_shear),
                                static_cast<CPropertyPage*>(&sheet.m_detail)})
      for (HWND child = ::GetWindow(page->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Every child control is read, fixed labels included, so a label that happened to contain
        // "nan" or "inf" would fail here as well.
        char text[512] = {};
        ::GetWindowTextA(child, text, sizeof text);
        EXPECT_EQ(nullptr, std::strstr(text, "nan")) << text;
        EXPECT_EQ(nullptr, std::strstr(text, "inf")) << text;
      }
  });
}

// Edits

TEST_F(BeamSheetTest, ABarEditTicksDsOnOkAndLeavesItOnCancel) {
  CBeam* beam = ChainAt(0, {0, 0}, {0, 4});
  beam->SetStatusFlags(OBJECT_SELECTED, true);
  // Cancel is tried first, so that the pass with OK still finds the designed bars in the cell.
  for (bool ok : {false, true}) {
    beam->SetStatusFlags(DESIGN_BARS_FIXED, false);
    const CRebarRecord before = beam->m_rebars;
    Run(Plan(0), [&](CBeamRebarSheet& sheet) {
      const std::string shown = GridCellText(sheet.ListGrid(), 0, BEAM_CELL_STRAIGHT);
      ASSERT_NE("4 ø 20", shown) << "the designed bars differ from those typed";
      // The answer is queued before the double click, because the click opens a modal dialog and
      // does not return until it is closed. The second argument chooses between OK and Cancel of
      // that dialog, not of the sheet.
      ScriptBars({"4", "20"}, ok);
      DoubleClickCell(sheet, 0, BEAM_CELL_STRAIGHT);
      EXPECT_EQ(ok, beam->HasStatus(DESIGN_BARS_FIXED));
      EXPECT_EQ(ok ? 1 : 0, sheet.ListGrid().GetCellMark(0, BEAM_CELL_DS));
      EXPECT_EQ(ok ? "4 ø 20" : shown, GridCellText(sheet.ListGrid(), 0, BEAM_CELL_STRAIGHT));
      EXPECT_EQ(ok ? 4 : before.m_values[R::STRAIGHT_COUNT], beam->m_rebars.m_values[R::STRAIGHT_COUNT]);
    });
  }
}

TEST_F(BeamSheetTest, CancelGivesBackTheStatusWordTheBarsTheSizesAndTheZeroMomentDistances) {
  CBeam* beam = ChainAt(0, {5, 4}, {10, 4});
  CBeam* last = const_cast<CBeam*>(GetLastSpan(beam));
  ASSERT_NE(beam, last);
  beam->SetStatusFlags(OBJECT_SELECTED, true);
  // Both spans centred on their line.
  ASSERT_DOUBLE_EQ(beam->m_thickness / 2, beam->m_delta);
  // The centring is asserted first, because the offset of 0.175 expected after the edit is half
  // the new width only for a beam centred on its line.
  ASSERT_DOUBLE_EQ(last->m_thickness / 2, last->m_delta);
  const uint32_t status = beam->m_statusFlags;
  const CRebarRecord bars = beam->m_rebars;
  const double zeroStart = beam->GetZeroMomentFromStart(), zeroEnd = last->GetZeroMomentFromEnd();
  const double widths[2] = {beam->m_thickness, last->m_thickness}, deltas[2] = {beam->m_delta, last->m_delta};
  Run(
      Plan(0),
      [&](CBeamRebarSheet& sheet) {
        // The width is typed in centimetres and stored in metres, 35 as 0.35, on both spans of the
        // chain.
        ScriptNumber("35");
        DoubleClickCell(sheet, 0, BEAM_CELL_B);
        ClickCell(sheet, 0, BEAM_CELL_DS);
        EXPECT_TRUE(beam->HasStatus(DESIGN_BARS_FIXED)) << "a click on the DS mark ticks it";
        ScriptBars({"5", "18"});
        DoubleClickCell(sheet, 0, BEAM_CELL_BENT);
        // The same cell is edited twice, so Cancel has to give back the bars from before the first
        // edit and not those the second edit found.
        ScriptBars({"6", "20"});
        DoubleClickCell(sheet, 0, BEAM_CELL_BENT);
        EXPECT_EQ(6, beam->m_rebars.m_values[R::BENT_COUNT]);
        EXPECT_DOUBLE_EQ(0.35, beam->m_thickness);
        EXPECT_DOUBLE_EQ(0.35, last->m_thickness) << "every span of the chain";
        EXPECT_DOUBLE_EQ(0.175, beam->m_delta) << "centred";
        EXPECT_DOUBLE_EQ(0.175, last->m_delta) << "centred";
        EXPECT_EQ("35", GridCellText(sheet.ListGrid(), 0, BEAM_CELL_B));
        // The zero-moment distances are stored as they are typed.
        TypeInto(sheet, sheet.m_steel, IDC_BEAM_SHEET_LEFT_MOMENT0, "1.25");
        EXPECT_DOUBLE_EQ(1.25, beam->GetZeroMomentFromStart());
        // The right distance belongs to the far end of the chain, so it is stored on the last span
        // and not on the first.
        TypeInto(sheet, sheet.m_steel, IDC_BEAM_SHEET_RIGHT_MOMENT0, "0.8");
        EXPECT_DOUBLE_EQ(0.8, last->GetZeroMomentFromEnd());
        ::SetDlgItemTextA(sheet.m_steel.m_hWnd, IDC_BEAM_SHEET_RIGHT_MOMENT0, "");
        PumpUntilIdle();
        EXPECT_EQ(0.0, last->GetZeroMomentFromEnd()) << "an empty field stores nothing";
      },
      false);
  // The sheet has been closed by Cancel. The numbers are compared exactly, with no tolerance,
  // because the old values are to be put back and not worked out again.
  EXPECT_EQ(status, beam->m_statusFlags);
  EXPECT_EQ(bars, beam->m_rebars);
  EXPECT_EQ(zeroStart, beam->GetZeroMomentFromStart());
  EXPECT_EQ(zeroEnd, last->GetZeroMomentFromEnd());
  EXPECT_EQ(widths[0], beam->m_thickness);
  EXPECT_EQ(widths[1], last->m_thickness);
  EXPECT_EQ(deltas[0], beam->m_delta);
  EXPECT_EQ(deltas[1], last->m_delta);
}

TEST_F(BeamSheetTest, BetonarmeDesignsTheStoreyAndKeepsTheBarsOfBeamsMarkedDs) {
  CBeam* fixed = ChainAt(0, {0, 0}, {0, 4});
  fixed->SetStatusFlags(OBJECT_SELECTED, true);
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    // Typing the bars is enough to mark the beam DS, so the design that follows must leave them
    // alone.
    ScriptBars({"3", "16"});
    DoubleClickCell(sheet, 0, BEAM_CELL_STRAIGHT);
    // The other beams lose their bars; the design gives them back.
    for (CBeam* beam : Beams(0))
      if (beam != fixed) beam->m_rebars.Clear();
    // Only the marked beam is listed, yet the others had their bars cleared, so their steel can
    // come back only if the button designs the whole storey.
    Press(sheet, IDC_SHEET_DESIGN);
  });
  EXPECT_EQ(3, fixed->m_rebars.m_values[R::STRAIGHT_COUNT]);
  EXPECT_EQ(16, fixed->m_rebars.m_values[R::STRAIGHT_DIAMETER]);
  EXPECT_TRUE(fixed->HasStatus(DESIGN_BARS_FIXED));
  std::map<const CBeam*, CRebarRecord> designed;
  for (CBeam* beam : Beams(0)) designed[beam] = beam->m_rebars;
  // Designing the storey once more must change nothing: this shows that the button gave the same
  // bars as the storey's own design, and that the DS bars survive a second run too.
  DesignStoreyBeams(Plan(0));
  for (CBeam* beam : Beams(0)) {
    EXPECT_EQ(designed[beam], beam->m_rebars) << beam->m_entityId;
    // Stirrups are expected on the first span only, as that is where the chain's bars are looked
    // up.
    if (IsFirstSpan(beam)) {
      EXPECT_NE(0, beam->m_rebars.m_values[R::STIRRUP_DIAMETER]) << beam->m_entityId;
    }
  }
}

TEST_F(BeamSheetTest, BarsThatCoverTheBendingButNotTheMinimumShowAsShortAndStayInAnEksikasList) {
  // The west beam of the upper storey, 25 by 50 over 4 m, asks less steel for its bending than the least a 25 cm web
  // 47 cm deep must hold at the bottom of its span: 0.003 x 25 x 47 = 3.525 cm2.
  CBeam* beam = ChainAt(0, {0, 0}, {0, 4});
  ASSERT_NE(nullptr, beam);
  // Slot 5 is the bottom of the span. Its m_steel is what the bending asks and its m_companion
  // what must be provided once the minimum is counted, and this test lives in the gap between
  // them.
  const CDesignEntry& spanBottom = beam->m_envelope.m_slots[5];
  EXPECT_NEAR(0.003 * 25 * 47, spanBottom.m_companion, 1e-9);
  // The sums below stand on the bent bars the design chose, so a change in the design fails here
  // first and not in a later, less clear place.
  ASSERT_EQ(2, beam->m_rebars.m_values[R::BENT_COUNT]);
  ASSERT_EQ(12, beam->m_rebars.m_values[R::BENT_DIAMETER]);
  // Two 8 mm straight bars beside the two 12 mm bent ones: 1.005 + 2.262 = 3.267 cm2, above the bending's steel.
  const double provided = Bars(2, 8) + Bars(2, 12);
  // The margins of 0.01 keep the provided steel clearly between the two limits, so rounding cannot
  // tip the outcome: 3.267 is 0.258 short of 3.525.
  ASSERT_GT(provided, spanBottom.m_steel + 0.01);
  ASSERT_LT(provided, spanBottom.m_companion - 0.01);
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    const int row = RowOf(sheet, beam);
    ASSERT_GE(row, 0);
    EXPECT_NE("AS(-) !", GridCellText(sheet.ListGrid(), row, BEAM_CELL_NAME));
    ScriptBars({"2", "8"});
    DoubleClickCell(sheet, row, BEAM_CELL_STRAIGHT);
    // MEMBER_FACE_TOP + 1 stands for the bottom face.
    EXPECT_NEAR(provided, CalcBeamProvidedSteel(beam, MEMBER_PLACE_SPAN, MEMBER_FACE_TOP + 1), 1e-9);
    // Every place still holds the steel its bending asks.
    const int32_t places[6][2] = {{MEMBER_PLACE_START, MEMBER_FACE_TOP},   {MEMBER_PLACE_END, MEMBER_FACE_TOP},
                                  {MEMBER_PLACE_SPAN, MEMBER_FACE_TOP},    {MEMBER_PLACE_START, MEMBER_FACE_TOP + 1},
                                  {MEMBER_PLACE_END, MEMBER_FACE_TOP + 1}, {MEMBER_PLACE_SPAN, MEMBER_FACE_TOP + 1}};
    // The places are listed in the order of the envelope slots, so i serves both. As each one
    // covers its bending steel, the warning that follows can come only from the minimum.
    for (int i = 0; i < 6; ++i)
      EXPECT_GE(CalcBeamProvidedSteel(beam, places[i][0], places[i][1]), beam->m_envelope.m_slots[i].m_steel) << i;
    EXPECT_EQ("AS(-) !", GridCellText(sheet.ListGrid(), row, BEAM_CELL_NAME));
    // The filter dialog is modal, so what is to be done in it is queued before the button that
    // opens it is pressed.
    ScriptModalDialog([](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_FILTER_COMMAND, "EKSIKAS=1");
      orv::testing::Click(::GetDlgItem(dialog, IDC_FILTER_ADD), POINT{4, 4});
      orv::testing::Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    Press(sheet, IDC_SHEET_FILTER);
    // The designed beams have their minimum; the edited one alone is listed.
    ASSERT_EQ(1u, sheet.GetMembers().size());
    EXPECT_EQ(beam, sheet.GetMembers()[0]);
  });
  // No script left over proves that the filter dialog did open and was answered.
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
}

TEST_F(BeamSheetTest, BetonarmeUnderAFilterThatHidesEveryBeamStillDesignsTheStorey) {
  Run(Plan(0), [&](CBeamRebarSheet& sheet) {
    ScriptModalDialog([](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_FILTER_COMMAND, "B>1000");
      // A width above 1000 fits no beam, so the list is empty and there is no current member when
      // the design is asked for.
      orv::testing::Click(::GetDlgItem(dialog, IDC_FILTER_ADD), POINT{4, 4});
      orv::testing::Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    Press(sheet, IDC_SHEET_FILTER);
    ASSERT_TRUE(sheet.GetMembers().empty());
    for (CBeam* beam : Beams(0)) beam->m_rebars.Clear();
    Press(sheet, IDC_SHEET_DESIGN);
    // The filter stays in force after the design, although the beams behind it have new bars.
    EXPECT_TRUE(sheet.GetMembers().empty());
  });
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  std::map<const CBeam*, CRebarRecord> designed;
  for (CBeam* beam : Beams(0)) designed[beam] = beam->m_rebars;
  // The hidden beams must already hold what the storey's design gives, so a second run may change
  // nothing. The checks below make sure that this is not just two equal sets of empty records.
  DesignStoreyBeams(Plan(0));
  for (CBeam* beam : Beams(0)) {
    EXPECT_EQ(designed[beam], beam->m_rebars) << beam->m_entityId;
    if (IsFirstSpan(beam)) {
      EXPECT_NE(0, beam->m_rebars.m_values[R::STIRRUP_DIAMETER]) << beam->m_entityId;
      EXPECT_NE(0, beam->m_rebars.m_values[R::STRAIGHT_COUNT]) << beam->m_entityId;
    }
  }
}

// The sheet as the user meets it

TEST_F(BeamSheetTest, FromTheMenuBarsTypedOnADsBeamSurviveBetonarme) {
  // The menu command works on the active plan, so the floor plan mode, the shown window and the
  // frame's active window are set up by hand first.
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  LoadsTest::Storey(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  frame_->activeDrawingWindow = Plan(0);
  CBeam* first = nullptr;
  // The sheet runs modally inside the SendMessage below, which returns only once it is closed. All
  // the work in it is therefore queued here in advance.
  ScriptModalDialog([&](HWND dialog) {
    // FromHandlePermanent finds only a window object already attached to the handle, so a plain
    // dialog opened in its place gives null and not a temporary wrapper.
    auto* sheet = dynamic_cast<CBeamRebarSheet*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(nullptr, sheet);
    ASSERT_FALSE(sheet->GetMembers().empty());
    first = sheet->GetMembers()[0];
    ClickCell(*sheet, 0, BEAM_CELL_DS);
    // This script is queued while the sheet's own script is still running, because the bar dialog
    // opens on top of the sheet.
    ScriptBars({"3", "16"});
    DoubleClickCell(*sheet, 0, BEAM_CELL_STRAIGHT);
    Press(*sheet, IDC_SHEET_DESIGN);
    EXPECT_EQ("3 ø 16", GridCellText(sheet->ListGrid(), 0, BEAM_CELL_STRAIGHT));
    // The list page is brought to the front so that the picture does not depend on which page was
    // shown last.
    Show(*sheet, sheet->m_list);
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(sheet->m_hWnd);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(MatchesGolden(*picture, "design/beam-sheet"));
    // The sheet must be closed from within the script, or the SendMessage that opened it would not
    // return.
    sheet->PressButton(PSBTN_OK);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_BEAM_DESIGN, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  // A fatal assertion inside the script leaves only the script, not the test, so the pointer is
  // checked again before it is used.
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(3, first->m_rebars.m_values[R::STRAIGHT_COUNT]);
  EXPECT_EQ(16, first->m_rebars.m_values[R::STRAIGHT_DIAMETER]);
  EXPECT_TRUE(first->HasStatus(DESIGN_BARS_FIXED));
  std::map<const CBeam*, CRebarRecord> kept;
  for (CBeam* beam : Beams(0)) kept[beam] = beam->m_rebars;
  // The kept bars are compared after another design of the storey, so the mark must still protect
  // the typed bars once the sheet is gone.
  DesignStoreyBeams(Plan(0));
  for (CBeam* beam : Beams(0)) EXPECT_EQ(kept[beam], beam->m_rebars) << beam->m_entityId;
}
