// Stair areas: the keys read in their order, the step check of flights, the options of two fields, the line types
// chosen across section lines, the stored form, and copies that keep their ids.
#include "architecture/StairFlight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "architecture/StairContour.h"
#include "architecture/StairDefinition.h"
#include "model/BinaryFile.h"
#include "model/TextItem.h"
#include "tests/architecture/StairTestSupport.h"
#include "tests/model/ModelTestFiles.h"

using namespace stairtest;

namespace {

// Loads a stair definition whose area part is replaced by chosen keys, or builds areas in memory,
// then checks the resulting flight. LoadWithArea puts the keys behind the other records of the
// full definition, so the ids expected in the tests follow from the order of those records.
// Refused input shows as loadFailed and as one more message box, whose answer has to be set up
// before the load. The storage tests write a flight to a binary file, read it back and compare
// fields or whole files byte by byte.
class StairFlightTest : public StairFileTest {
 protected:
  // The full definition with its areas replaced by the area keys given (NAME onwards).
  void LoadWithArea(CStairDefinition& definition, const std::string& keys) {
    std::string text = FULL_DEFINITION;
    // Everything before the marker stays, since the area refers by name to contours, walk lines
    // and railings defined there. Were the marker absent, substr would keep the whole text and the
    // keys would merely be appended.
    text = text.substr(0, text.find("@AREA")) + "@AREA\n" + keys;
    definition.Load(Write(text, "area.txt").c_str());
  }
};

// The keys of a flight with the values of the fields that vary between the cases.
std::string AreaKeys(const std::string& type, const std::string& steps, const std::string& options) {
  // The pieces are joined without separators, so options and steps must each end in a newline.
  // They are placed where the reading order expects them: options before DRAW_FIRST_RISER, steps
  // before SKEWBEGIN.
  return "NAME=F\nTYPE=" + type +
         "\nCONTOURS=K,K2\nLOTS=L\nHASBREAK=1\nBREAK_RATIO=0.5\nBREAK_ANGLE=15\nBREAK_DELTA=0.1\n"
         "BREAK_EXTENSION=0.2\nBREAK_DRAW_ARROW=1\n" +
         options + "DRAW_FIRST_RISER=1\nDRAW_LAST_RISER=0\nTOTALRISE=H|9\nELEVATION=0.5\n" + steps +
         "SKEWBEGIN=1\nSKEWEND=2\nSKEWMETHOD=LINEAR\nMINTREAD=0.1\nRAILINGS=R\nPREV=\nNEXT=P\n"
         "RT_ANGLE=|15\nRT_OFFSET=0.1\nRT_LOC=\nRT_FONT=Arial|0.2\nTHICKNESS=0.15\n";
}

const std::string kSteps = "RISERCOUNT=17\nRISE=0\nTREAD=0\n";
// TOPTREAD deliberately has one field and the other two keys have both, so a single load covers a
// missing second field as well.
const std::string kOptions = "TOPTREAD=1\nFIRST_RISER_OPT=0|1\nLAST_RISER_OPT=1|0\n";

}  // namespace

TEST_F(StairFlightTest, AnAreaReadsItsKeysInOrderAndMarksItsContoursAndWalkLines) {
  CStairDefinition definition;
  LoadWithArea(definition, AreaKeys("STAIR_AREA", kSteps, kOptions));
  ASSERT_EQ(definition.loadFailed, 0);
  // An ASSERT, because the next line dereferences areas[0].
  ASSERT_EQ(definition.areas.size(), 1u);
  const CStairFlight& f = *definition.areas[0];
  EXPECT_EQ(f.id, 11);  // taken before the keys: after the ten records above
  EXPECT_EQ(f.type, STAIR_AREA_FLIGHT);
  // The text names K, K2, L and R, but the flight holds ids: 5 and 6, 9, and 10. A record added to
  // or removed from the full definition before the area would shift these numbers.
  EXPECT_EQ(f.contours, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(f.stringerShown, (std::vector<BYTE>{1, 1}));
  // The link runs both ways: reading the area also writes its id into the lines of contours and
  // walk lines that were read earlier.
  EXPECT_EQ(definition.contours[1]->lines[0]->area, 11);
  EXPECT_EQ(f.travelLines, (std::vector<int32_t>{9}));
  EXPECT_EQ(definition.travelLines[0]->area, 11);
  EXPECT_EQ(definition.travelLines[0]->lines[0]->area, 11);
  EXPECT_EQ(f.railings, (std::vector<int32_t>{10}));
  EXPECT_EQ(f.hasBreak, 1);
  EXPECT_EQ(f.breakAngle, 15.0);
  EXPECT_EQ(f.breakExtension, 0.2);
  EXPECT_EQ(f.breakArrow, 1);
  // TOPTREAD with a single field: the missing one reads 0.
  EXPECT_EQ(f.topTread, 1);
  EXPECT_EQ(f.topTreadEditable, 0);
  // The first field is the value and the second says whether it can be edited. The first riser has
  // 0|1 and the last 1|0, so mixing up the fields would show.
  EXPECT_EQ(f.firstRiserAdjust, 0);
  EXPECT_EQ(f.firstRiserAdjustEditable, 1);
  EXPECT_EQ(f.lastRiserAdjust, 1);
  EXPECT_EQ(f.drawFirstRiser, 1);
  EXPECT_STREQ(f.totalRise->GetText(), "H");  // field 0 only
  EXPECT_EQ(f.riserCount, 17.0);
  EXPECT_EQ(f.skewEnd, 2);
  EXPECT_EQ(f.skewMethod, 1);  // any word but CONSTANT and NONLINEAR
  EXPECT_STREQ(f.next, "P");
  EXPECT_EQ(f.numberAngleGlobal, 1);  // an empty word is global
  EXPECT_EQ(f.numberAngle, 15.0);
  EXPECT_EQ(f.numberOffsetX, 0.1);
  // RT_OFFSET=0.1 has no second field, so y reads 0. The empty RT_LOC below likewise falls back to
  // numbers on the walk line.
  EXPECT_EQ(f.numberOffsetY, 0.0);
  EXPECT_EQ(f.numberSide, STAIR_NUMBERS_ON_WALK_LINE);
  EXPECT_STREQ(f.numberStyle.font.lfFaceName, "Arial");
  EXPECT_EQ(f.numberStyle.font.lfWeight, 400);
  EXPECT_DOUBLE_EQ(f.thickness->Evaluate(), 0.15);
  EXPECT_EQ(definition.FindFlight(11), &f);
  EXPECT_EQ(definition.FindFlightByName("F"), &f);
}

TEST_F(StairFlightTest, AFlightNeedsACountARiseOrATreadAndALandingNone) {
  struct Case {
    std::string type, steps;
    bool told;
  };
  // Values next to zero count as zero: a count of 0.00000001 with a rise of -0.00000001 is still
  // told, while a tread of 0.0000002 is enough. The first two rows have the same steps and differ
  // only in type.
  const Case cases[] = {
      {"LANDING", "RISERCOUNT=0\nRISE=0\nTREAD=0\n", false},
      {"STAIR_AREA", "RISERCOUNT=0\nRISE=0\nTREAD=0\n", true},
      {"STAIR_AREA", "RISERCOUNT=0.00000001\nRISE=-0.00000001\nTREAD=0\n", true},
      {"STAIR_AREA", "RISERCOUNT=0\nRISE=0.17\nTREAD=0\n", false},
      {"STAIR_AREA", "RISERCOUNT=0\nRISE=0\nTREAD=0.0000002\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + c.steps);
    if (c.told)
      orv::testing::ExpectMessageBox(
          IDOK, "Alan F : basamak sayısı, yüksekliği ve genişliğinden biri sıfırdan farklı olmalı !");
    // The list of boxes keeps growing over the cases, so each one is judged by the difference from
    // this count.
    const size_t shown = orv::testing::MessageBoxes().size();
    CStairDefinition definition;
    LoadWithArea(definition, AreaKeys(c.type, c.steps, kOptions));
    EXPECT_EQ(definition.loadFailed, c.told ? 1 : 0);
    EXPECT_EQ(orv::testing::MessageBoxes().size(), shown + (c.told ? 1 : 0));
    EXPECT_EQ(definition.areas.size(), 1u);  // kept as far as it was read
  }
}

TEST_F(StairFlightTest, ARiserCountOrWindersNoStairCanHaveRefuseTheTextFile) {
  struct Case {
    std::string steps, skews;
    bool refused;
  };
  const std::string skews = "SKEWBEGIN=1\nSKEWEND=2\n";
  // 500 is the last count accepted and 501 the first refused. NaN compares false with any bound,
  // so a plain "greater than 500" would let it through. 2147483647 is the largest int32_t: adding
  // the other winder count of 2 to it would overflow.
  const Case cases[] = {
      {"RISERCOUNT=500\nRISE=0\nTREAD=0\n", skews, false},
      {"RISERCOUNT=501\nRISE=0\nTREAD=0\n", skews, true},
      {"RISERCOUNT=1000000000\nRISE=0\nTREAD=0\n", skews, true},
      {"RISERCOUNT=-1e300\nRISE=0\nTREAD=0\n", skews, true},
      {"RISERCOUNT=nan\nRISE=0\nTREAD=0\n", skews, true},
      {kSteps, "SKEWBEGIN=2147483647\nSKEWEND=2\n", true},
      {kSteps, "SKEWBEGIN=1\nSKEWEND=-3\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps + c.skews);
    std::string keys = AreaKeys("STAIR_AREA", c.steps, kOptions);
    // The searched text must match the SKEW lines of AreaKeys exactly; otherwise find returns npos
    // and replace throws std::out_of_range.
    keys.replace(keys.find(skews), skews.size(), c.skews);
    const size_t shown = orv::testing::MessageBoxes().size();
    if (c.refused) orv::testing::ScriptMessageBoxAnswer(IDOK);
    CStairDefinition definition;
    LoadWithArea(definition, keys);
    EXPECT_EQ(definition.loadFailed, c.refused ? 1 : 0);
    // An ASSERT, because back() below needs a box in the list.
    ASSERT_EQ(orv::testing::MessageBoxes().size(), shown + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_NE(orv::testing::MessageBoxes().back().text.find("Alan F : basamak sayısı geçersiz."), std::string::npos);
    }
  }
}

TEST_F(StairFlightTest, AStoredRiserCountNoStairCanHaveIsADamagedRecord) {
  CStairDefinition definition;
  LoadWithArea(definition, AreaKeys("STAIR_AREA", kSteps, kOptions));
  CStairFlight& f = *definition.areas[0];
  const double counts[] = {501, 1e9, -1e6, NAN};
  for (double count : counts) {
    SCOPED_TRACE(count);
    // Set directly on the field, past the check of the text reader. Write stores such a count
    // without complaint; it is Load that must refuse it.
    f.riserCount = count;
    const std::string path = ProgramPath("risers.bin");
    {
      CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
      f.Write(out);
      out.Close();
    }
    CStairFlight back(&definition);
    CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
    EXPECT_FALSE(back.Load(in));
    EXPECT_TRUE(in.HasReadFailed());
    // Held in memory (typed in the sheet), such a count gives the flight no steps at all.
    if (!std::isnan(count)) {
      EXPECT_EQ(f.RiserCount(), 0);
    }
  }
}

TEST_F(StairFlightTest, LineTypesTurnOverAtEverySectionLineBelow) {
  CStairDefinition definition;
  for (const char* name : {"A1", "A2", "A3"}) {
    auto area = std::make_unique<CStairFlight>(&definition);
    std::strcpy(area->name, name);
    area->id = definition.TakeId();
    definition.areas.push_back(std::move(area));
  }
  CStairFlight& a1 = *definition.areas[0];
  CStairFlight& a2 = *definition.areas[1];
  CStairFlight& a3 = *definition.areas[2];
  // The chain is linked by name: A3 on A2 on A1. The plain getters go by the cuts in the areas
  // below, the Alt ones add the area's own cut; an odd number gives DASHED2, an even one
  // CONTINUOUS. Once A2 is cut too, A3 has two cuts below it and is CONTINUOUS again.
  std::strcpy(a2.previous, "A1");
  std::strcpy(a3.previous, "A2");
  a1.hasBreak = 1;
  // A1 has its own cut: its part above turns over. A2 lies above one cut, A3 above one (A2 has none).
  EXPECT_STREQ(a1.GetContourLineTypeName(), "CONTINUOUS");
  EXPECT_STREQ(a1.GetContourLineTypeNameAlt(), "DASHED2");
  EXPECT_STREQ(a2.GetContourLineTypeName(), "DASHED2");
  EXPECT_STREQ(a2.GetLineTypeName(), "DASHED2");
  EXPECT_STREQ(a2.GetRailingLineTypeNameAlt(), "DASHED2");
  a2.hasBreak = 1;
  EXPECT_STREQ(a2.GetContourLineTypeNameAlt(), "CONTINUOUS");  // two cuts: back on the near side
  EXPECT_STREQ(a3.GetLineTypeName(), "CONTINUOUS");
  definition.drawSectionLine = 0;
  // With A2's cut gone, only A1's is left below it. That odd number would give DASHED2, so the
  // CONTINUOUS expected next comes from the section line being switched off.
  a2.hasBreak = 0;
  EXPECT_STREQ(a2.GetContourLineTypeName(), "CONTINUOUS");  // without the section line drawn
  EXPECT_STREQ(a2.GetContourLineTypeNameAlt(), "DASHED2");  // which the part after the cut ignores
  // A chain of PREV names that loops ends all the same, each area counted once: A2, A1 (a cut) and A3.
  std::strcpy(a1.previous, "A3");
  EXPECT_STREQ(a3.GetContourLineTypeNameAlt(), "DASHED2");
}

TEST_F(StairFlightTest, TheTopTreadAndTheInsideContourLines) {
  CStairDefinition definition;
  LoadWithArea(definition, AreaKeys("STAIR_AREA", kSteps, "TOPTREAD=0|0\nFIRST_RISER_OPT=0\nLAST_RISER_OPT=0\n"));
  const CStairFlight& f = *definition.areas[0];
  EXPECT_FALSE(f.HasTopTread());
  // The flight's own TOPTREAD is still 0; the answer now comes from the definition, which the
  // flight consults at the call.
  definition.constructionMethod = 3;
  EXPECT_TRUE(f.HasTopTread());
  const CStairContour& inside = *definition.contours[0];  // K: INSIDE, two lines
  const CStairContour& outside = *definition.contours[1];
  EXPECT_TRUE(f.HasInsideLineAtStart(inside.lines[0].get()));
  EXPECT_FALSE(f.HasInsideLineAtFinish(inside.lines[0].get()));
  EXPECT_TRUE(f.HasInsideLineAtFinish(inside.lines[1].get()));
  EXPECT_TRUE(f.HasInsideLineAtEnd(inside.lines[1].get()));
  EXPECT_FALSE(f.HasInsideLineAtEnd(outside.lines[0].get()));
}

TEST_F(StairFlightTest, AnAreaIsStoredWholeAndCopiedWithItsId) {
  CStairDefinition definition;
  LoadWithArea(definition, AreaKeys("STAIR_AREA", kSteps, kOptions));
  CStairFlight& f = *definition.areas[0];
  f.side = 1;
  // The load gave {1, 1}, so a zero here shows that the stored flags come back, not values set
  // anew.
  f.stringerShown[0] = 0;
  const std::string first = ProgramPath("area.bin"), second = ProgramPath("area2.bin");
  {
    CBinaryFile out(first.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    f.Write(out);
    out.Close();
  }
  CStairFlight back(&definition);
  {
    CBinaryFile in(first.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
    ASSERT_TRUE(back.Load(in));
    // Load must use up exactly what Write produced; a field handled by only one of them would
    // leave bytes over or run short.
    EXPECT_EQ(in.GetRemaining(), 0);
    CBinaryFile out(second.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    back.Write(out);
    out.Close();
  }
  // Writing the loaded area again exposes any stored field that Load does not restore. A field
  // missing from both directions would go unnoticed here, hence the direct checks below.
  EXPECT_EQ(orv::testing::FileBytes(first), orv::testing::FileBytes(second));
  EXPECT_EQ(back.stringerShown, (std::vector<BYTE>{0, 1}));
  EXPECT_EQ(back.side, 1);
  EXPECT_EQ(back.numberStyle.height, 0.2);

  CStairDefinition target;
  target.nextId = 40;
  // The caller owns the returned pointer. The copy is declared after its target and so destroyed
  // before it.
  std::unique_ptr<CStairFlight> copy(f.CloneInto(&target));
  EXPECT_EQ(copy->id, f.id);
  // The copy keeps its id 11, yet one id of the target is used up: 40 becomes 41.
  EXPECT_EQ(target.nextId, 41);
  EXPECT_EQ(copy->GetDefinition(), &target);
  EXPECT_EQ(copy->contours, f.contours);
  EXPECT_STREQ(copy->totalRise->GetText(), "H");
  EXPECT_FALSE(copy->totalRise->IsEvaluated());
  EXPECT_EQ(copy->numberStyle.font.lfHeight, f.numberStyle.font.lfHeight);

  // The caches of the area's formulas go with the definition's.
  EXPECT_DOUBLE_EQ(f.totalRise->Evaluate(), 2.8);
  // Writing a variable's value directly does not reach formulas already evaluated: H stays 2.8
  // until ResetCaches, then gives 3.0.
  definition.variables[1]->value = 3.0;
  EXPECT_DOUBLE_EQ(f.totalRise->Evaluate(), 2.8);
  definition.ResetCaches();
  EXPECT_DOUBLE_EQ(f.totalRise->Evaluate(), 3.0);
}

TEST_F(StairFlightTest, TheStoredFormulasAndTreadNumberFontKeepTheirByteLayout) {
  CStairDefinition definition;
  const std::string path = ProgramPath("layout.bin");
  CStairTextStyle style{};
  InitDefaultLogFont(style.font);
  std::strcpy(style.font.lfFaceName, "Arial");
  style.height = 0.25;
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    CStairExpression expression(&definition, "1+2");
    WriteOptionalExpression(out, &expression);
    WriteOptionalExpression(out, nullptr);
    WriteTextStyle(out, style);
    out.Close();
  }
  const std::vector<unsigned char> bytes = orv::testing::FileBytes(path);
  const std::vector<unsigned char> body(bytes.begin() + sizeof ORV_BLOCK_FILE_HEADER, bytes.end());
  // [present 1][not null 0][length 4 with the NUL]"1+2\0", then the absent formula's single 0.
  const std::vector<unsigned char> formulas = {1, 0, 4, 0, 0, 0, '1', '+', '2', 0, 0};
  // 11 + 60 + 8 = 79 bytes. The ASSERT also keeps the indexing below within the vector.
  ASSERT_EQ(body.size(), formulas.size() + 60 + 8);  // the LOGFONT in its 60 bytes, then the height
  EXPECT_TRUE(std::equal(formulas.begin(), formulas.end(), body.begin()));
  // The face name starts at byte 28 of the LOGFONT, after five 4-byte numbers and eight single
  // bytes; its 32 characters fill up the 60.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&body[formulas.size() + 28])), "Arial");
  double height = 0.0;
  // The height starts at byte 71, which is not aligned for a double, so it is copied out instead
  // of read through a cast pointer.
  std::memcpy(&height, &body[formulas.size() + 60], 8);
  EXPECT_EQ(height, 0.25);
}
