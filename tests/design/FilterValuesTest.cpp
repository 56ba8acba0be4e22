// What the filter's keywords read from members: the language's own cases on members made to measure, then every
// keyword of the beam, column and strip-foundation families on the designed building against its value worked out
// from the member's bars, sizes, records and bits, and the families that know no keyword.
#include "design/FilterValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/FoundationChecks.h"
#include "analysis/slabs/SlabGrids.h"
#include "design/Bars.h"
#include "design/FilterCondition.h"
#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

// One ø d bar's area (cm2), from its diameter in mm.
double HandBarArea(int32_t d) { return std::numbers::pi * d * d / 400; }

// A filter list built from typed lines, freed with itself.
class Filter {
 public:
  // False when any line is refused.
  bool Add(const std::string& lines) {
    // Lines are split at '\n' only, so "B>=30\nH<=50" becomes two conditions in typed order. An
    // empty string holds no line, adds nothing and returns true.
    std::istringstream in(lines);
    std::string line;
    // A refused line does not stop the reading: the lines after it are still parsed and kept, and
    // only the result tells that one was dropped.
    bool all = true;
    while (std::getline(in, line)) {
      // Each condition is allocated on its own because the list keeps the pointer. Once appended
      // it belongs to the list and is freed by the destructor's ClearFilterList; a refused one
      // never gets there and must be deleted here.
      auto* condition = new CFilterCondition;
      if (ParseFilterLine(line.c_str(), *condition)) {
        list_.Append(condition);
      } else {
        delete condition;
        all = false;
      }
    }
    return all;
  }
  // The stored lines, one per line.
  std::string Stored() const {
    // The table is indexed by m_op, so its order has to follow the numeric values of the FILTER_
    // operator constants. With a changed order the text would show a wrong operator although the
    // condition was parsed well.
    static const char* const ops[] = {"<=", ">=", "!=", "<", ">", "="};
    std::string text;
    ForEachListItem<const CFilterCondition>(&list_, [&](const CFilterCondition* c) {
      // The separator goes in front of every condition but the first, so the text ends without a
      // newline and can be compared directly with the expected strings of the cases.
      if (!text.empty()) text += '\n';
      text += std::string(c->m_name) + ops[c->m_op] + c->m_value;
    });
    return text;
  }
  const CLinkedList* List() const { return &list_; }
  ~Filter() { ClearFilterList(&list_); }

 private:
  CLinkedList list_;
};

// Members made to measure

class FilterCases : public orv::testing::LoadsTest {};

}  // namespace

// Every case goes the whole way from typed text to verdict: Filter parses the lines, Stored shows
// what was kept, and the family's Match function then evaluates the conditions on a member whose
// sizes and bars were chosen to lie on or just beside the limit.
TEST_F(FilterCases, TheLanguagesOwnCasesReadAndHoldAsWritten) {
  CDrawingWndModel* plan = Storey(0)->GetWindow();
  // A square column whose eight ø20 bars are exactly 2 % of its section: As = 8 pi cm2, Ac = As / 0.02.
  const double side = std::sqrt(8 * std::numbers::pi / 0.02) / 100;
  CColumn* twoPercent = AddColumn(plan, {0, 0}, side, side);
  // The first four values give four ø20 bars and another four ø20 bars. Eight bars make 25.13 cm2
  // on a section of 1256.6 cm2 (side 35.45 cm), and since a column's PUR is counted in thousandths
  // it reads 20, not 2 or 0.02.
  twoPercent->m_rebars.m_values = {20, 4, 20, 4, 8, 10, 10, 10};
  CColumn* wide = AddColumn(plan, {5, 0}, 0.4, 0.3);
  CColumn* deep = AddColumn(plan, {10, 0}, 0.3, 0.4);
  // The joint shear bit is the only status set by hand here; it is what lets OLUMSUZ hold for this
  // column and not for the wide one.
  deep->SetStatusFlags(DESIGN_JOINT_SHEAR, true);
  // A beam 30 wide whose span bottom bars (3 ø20 Düz, 2 ø20 Pilye) are exactly 1 % of b h: h = 5 pi / 0.01 / 3000.
  double y = 10;
  const auto beam = [&](double width, double height, int32_t straight) {
    // y is captured by reference, so each call lays its beam 2 further on than the last: the first
    // at y = 12, the seventh at y = 24. No two of them share an axis.
    y += 2;
    CBeam* b = AddBeam(plan, {0, y}, {5, y});
    // m_thickness is what the keyword B reads and m_height what H reads, both entered in metres
    // and read in centimetres: 0.3 is compared as 30.
    b->m_thickness = width;
    b->m_height = height;
    b->m_rebars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 20;
    b->m_rebars.m_values[CRebarRecord::STRAIGHT_COUNT] = straight;
    b->m_rebars.m_values[CRebarRecord::BENT_DIAMETER] = 20;
    b->m_rebars.m_values[CRebarRecord::BENT_COUNT] = 2;
    return b;
  };
  // Five ø20 bars have 5 pi = 15.71 cm2, and a beam 0.3 wide has 3000 h cm2. A ratio of 0.01
  // therefore needs h = 15.71 / 0.01 / 3000 = 0.5236 m. Unlike a column's PUR, the beam ratios are
  // plain fractions.
  const double onePercentHeight = 5 * std::numbers::pi / 0.01 / 3000;
  CBeam* onePercent = beam(0.3, onePercentHeight, 3);
  CBeam* more = beam(0.3, onePercentHeight, 4);  // 6 pi / (5 pi / 0.01) = 1.2 %
  CBeam* b30x50 = beam(0.3, 0.5, 3);
  CBeam* b30x60 = beam(0.3, 0.6, 3);
  CBeam* b25x50 = beam(0.25, 0.5, 3);
  // The tolerance at 30 is (30 + 1) 1e-7 = 3.1e-6. This width is 1e-6 off and still equals 30; the
  // next one is 1e-4 off and does not.
  CBeam* nearly30 = beam(0.30000001, 0.5, 3);  // 30.000001 cm
  CBeam* over30 = beam(0.300001, 0.5, 3);      // 30.0001 cm

  // The case table keeps only the c_str() pointer of this string, so it has to be declared before
  // the table, outlive it and stay unchanged after the table is built.
  std::string sixtyDigits = "B<";
  sixtyDigits.append(60, '1');
  struct Case {
    const char* lines;   // typed, one or more lines
    const char* stored;  // as kept, one per line; null when refused
    CDrawObject* member;
    bool holds;
  };
  // A word alone is stored as a comparison with 1. "B=<30" is refused because "<" is found before
  // "=", which leaves "B=" as the left side, neither a word nor a number. B>H compares two
  // readings of one member: 40 > 30 for the wide column, 30 > 40 for the deep one.
  // PUR_ACK_ALT=0.01 and >0.01 on the same beam show that a value on the limit counts as equal. Of
  // the two-line filters, 30x60 fails only the second line and 25x50 only the first, so all
  // conditions must hold together.
  const Case cases[] = {
      {"olumsuz", "OLUMSUZ=1", deep, true},
      {"olumsuz", "OLUMSUZ=1", wide, false},
      {"B <= 30", "B<=30", b30x50, true},
      {"B<=30", "B<=30", b25x50, true},
      {"B<=30", "B<=30", over30, false},
      {"B=<30", nullptr, nullptr, false},
      {"PUR>-1", nullptr, nullptr, false},
      {"PUR>1e3", nullptr, nullptr, false},
      {"PUR>.", nullptr, nullptr, false},
      {"PUR>.5", "PUR>.5", twoPercent, true},
      {"B>H", "B>H", wide, true},
      {"B>H", "B>H", deep, false},
      {"B<H", "B<H", deep, true},
      {"PUR=20", "PUR=20", twoPercent, true},
      {"PUR=20", "PUR=20", wide, false},
      {"PUR_ACK_ALT=0.01", "PUR_ACK_ALT=0.01", onePercent, true},
      {"PUR_ACK_ALT>0.01", "PUR_ACK_ALT>0.01", onePercent, false},
      {"PUR_ACK_ALT>0.01", "PUR_ACK_ALT>0.01", more, true},
      {"paa>=0.012", "PAA>=0.012", more, true},
      {"B=30", "B=30", nearly30, true},
      {"B=30", "B=30", over30, false},
      {"B!=30", "B!=30", over30, true},
      {"B>=30\nH<=50", "B>=30\nH<=50", b30x50, true},
      {"B>=30\nH<=50", "B>=30\nH<=50", b30x60, false},
      {"B>=30\nH<=50", "B>=30\nH<=50", b25x50, false},
      {sixtyDigits.c_str(), nullptr, nullptr, false},
  };
  // The trace adds the typed lines to any failure message, since the line number alone would not
  // tell which case failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Filter filter;
    const bool accepted = filter.Add(c.lines);
    ASSERT_EQ(c.stored != nullptr, accepted);
    // A refused case has no member to match, so it ends here, after checking that the rejected
    // condition left nothing behind in the list.
    if (!c.stored) {
      EXPECT_EQ(0, filter.List()->GetCount());
      continue;
    }
    EXPECT_EQ(c.stored, filter.Stored());
    // The member's type picks the family: beams go to the beam keywords, anything else to the
    // column keywords. The same word can read differently in the two, so a member must not be sent
    // to the wrong one.
    if (auto* b = dynamic_cast<CBeam*>(c.member))
      EXPECT_EQ(c.holds, MatchBeamFilter(b, filter.List()));
    else
      EXPECT_EQ(c.holds, MatchColumnFilter(c.member, filter.List()));
  }
}

// Ratios divide by the section or by the axial force. Each member here has a nonzero numerator
// over a zero divisor, or no design at all, and the reading has to come out as exactly 0 instead
// of infinity or NaN.
TEST_F(FilterCases, MembersWithoutASectionOrAnAxialForceGiveZero) {
  CDrawingWndModel* plan = Storey(0)->GetWindow();
  CColumn* flat = AddColumn(plan, {0, 0}, 0, 0);
  flat->m_rebars.m_values = {20, 4, 0, 0, 8, 10, 10, 10};
  // Required steel and axial force are filled in on purpose: with them set, the zeros expected of
  // SGPUR and ACFCK can come only from the section of 0 by 0.
  flat->m_design.m_requiredSteel = 12;
  flat->m_design.m_axialForce = 50;
  CColumn* unloaded = AddColumn(plan, {5, 0}, 0.4, 0.4);
  unloaded->m_rebars.m_values = {20, 4, 0, 0, 8, 10, 10, 10};
  // Never designed: the record's empty steel is no calculated ratio.
  for (const char* keyword : {"PUR", "SGPUR", "ACFCK"}) EXPECT_EQ(0, GetColumnFilterValue(flat, keyword)) << keyword;
  EXPECT_EQ(0, GetColumnFilterValue(unloaded, "ACFCK"));
  EXPECT_EQ(0, GetColumnFilterValue(unloaded, "SGPUR"));
  // The bars alone are enough for PUR, even without a design: 4 ø20 = 4 pi = 12.57 cm2 on 1600 cm2
  // is 7.85 thousandths, and dividing by 1.6 is the same as dividing by 1600 and multiplying by
  // 1000.
  EXPECT_NEAR(4 * std::numbers::pi / 1.6, GetColumnFilterValue(unloaded, "PUR"), 1e-9);
  CBeam* beam = AddBeam(plan, {0, 5}, {5, 5});
  // One zero dimension is enough to empty the section: the beam loses its width, the strip below
  // its height. Both carry 3 ø16 bars, so there is steel to divide.
  beam->m_thickness = 0;
  beam->m_rebars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 16;
  beam->m_rebars.m_values[CRebarRecord::STRAIGHT_COUNT] = 3;
  CStripFoundation* strip = AddFooting(plan, {0, 8}, {5, 8});
  strip->m_height = 0;
  strip->m_rebars.m_bars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 16;
  strip->m_rebars.m_bars.m_values[CRebarRecord::STRAIGHT_COUNT] = 3;
  for (const char* keyword : {"PUR_ACK_ALT", "PUR_ACK_UST", "PUR_SOL_ALT", "PUR_SOL_UST", "PUR_SAG_ALT", "PUR_SAG_UST"}) {
    EXPECT_EQ(0, GetBeamFilterValue(beam, keyword)) << keyword;
    EXPECT_EQ(0, GetStripFoundationFilterValue(strip, keyword)) << keyword;
  }
  // Members of other kinds, or none, know numbers only.
  EXPECT_EQ(0, GetColumnFilterValue(beam, "B"));
  // A numeric operand gives its own value without needing a member of the right kind, or any
  // member, which is why the null member below yields 7.5 as well.
  EXPECT_EQ(7.5, GetColumnFilterValue(beam, "7.5"));
  EXPECT_EQ(7.5, GetColumnFilterValue(nullptr, "7.5"));
  EXPECT_EQ(0, GetBeamFilterValue(nullptr, "B"));
  EXPECT_EQ(0, GetBeamFilterValue(beam, nullptr));
}

// The designed building

namespace {

// Runs the tests on a building that has been modelled and designed, so that bars, envelopes and
// design records hold real results. The helpers find members, compare keyword tables, and switch
// flag bits one at a time, putting the flags back afterwards.
class DesignedFilterValues : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, as the design needs the building it makes. A failed
    // design is fatal here, and GoogleTest then skips the test body, so no keyword is read from
    // undesigned members.
    DesignedBuildingTest::SetUp();
    ASSERT_TRUE(DesignBuilding());
  }
  // The first member of the storey that the test accepts.
  template <typename T>
  T* Find(int32_t storey, const std::function<bool(T*)>& accept) {
    // Objects of another type fail the cast and are passed over. When nothing fits, the failure is
    // recorded but the test goes on with a null pointer, so callers assert the result before they
    // use it.
    for (CDrawObject* object : Objects(storey))
      if (auto* member = dynamic_cast<T*>(object); member && accept(member)) return member;
    ADD_FAILURE() << "no such member";
    return nullptr;
  }
  template <typename T>
  T* Named(int32_t storey, const char* name) {
    return Find<T>(storey, [name](T* member) { return std::string(member->m_entityId) == name; });
  }

  struct Expected {
    const char* keyword;
    double value;
  };
  template <typename Value>
  static void ExpectValues(const std::vector<Expected>& table, Value value) {
    // The allowed difference grows with the expected value: 1e-9 for an expected 0, 2.6e-8 for 25.
    // Large moments and small steel ratios can thus share one table.
    for (const Expected& e : table) EXPECT_NEAR(e.value, value(e.keyword), 1e-9 * (std::fabs(e.value) + 1)) << e.keyword;
  }
  // Every status bit in turn, alone: the flag keywords that the bit sets read 1, the others 0.
  template <typename Value>
  static void ExpectStatusFlags(CDrawObject& member, const std::vector<const char*>& keywords,
                                const std::vector<std::pair<uint32_t, std::vector<double>>>& bits, Value value) {
    // The whole status word is overwritten, not just one bit added, so flags left by the design
    // cannot mix into the readings. That is why it is saved here and put back at the end.
    const uint32_t saved = member.m_statusFlags;
    for (const auto& [bit, flags] : bits) {
      member.m_statusFlags = bit;
      // Each row's flags stand in the order of the keywords and need one entry for each, as they
      // are read by the same index. EXPECT_EQ does not leave the function, so the saved word is
      // restored after a mismatch too.
      for (size_t k = 0; k < keywords.size(); ++k)
        EXPECT_EQ(flags[k], value(keywords[k])) << keywords[k] << " with status " << std::hex << bit;
    }
    member.m_statusFlags = saved;
  }
  template <typename Value>
  static void ExpectConsoleOptions(CDrawObject& member, Value value) {
    const uint32_t saved = member.m_optionFlags;
    const std::pair<uint32_t, const char*> options[] = {
        {OPTION_USERCONSOLE, "KULKON"}, {OPTION_LCONSOLE, "SOLKON"}, {OPTION_RCONSOLE, "SAGKON"}};
    for (const auto& [bit, set] : options) {
      // Only one option is set at a time, and all three keywords are read against it: with
      // OPTION_LCONSOLE, SOLKON must be 1 while KULKON and SAGKON are 0. This catches swapped bits
      // as well as missing ones.
      member.m_optionFlags = bit;
      // Both names are pointers taken from the same array, so comparing the pointers is enough to
      // tell whether this is the entry whose bit is set.
      for (const auto& [other, keyword] : options)
        EXPECT_EQ(keyword == set ? 1 : 0, value(keyword)) << keyword << " with " << set;
    }
    member.m_optionFlags = saved;
  }
};

using R = CRebarRecord;

}  // namespace

// Bar counts, areas and ratios are worked out again from the bar record, and the support steel
// from the design's own function. Keywords that run a calculation, VD and EKSIKAS, come last,
// because they need the record saved or changed.
TEST_F(DesignedFilterValues, EveryBeamKeywordReadsTheBeamsBarsSectionEnvelopeAndBits) {
  // The first span of the south beam line of the upper storey: 25 by 50.
  CBeam* beam = Find<CBeam>(0, [](CBeam* b) { return std::string(b->m_entityId) == "K1" && IsFirstSpan(b); });
  ASSERT_NE(nullptr, beam);
  const auto value = [beam](const char* operand) { return GetBeamFilterValue(beam, operand); };
  const auto& v = beam->m_rebars.m_values;
  const double straight = v[R::STRAIGHT_COUNT], bent = v[R::BENT_COUNT], through = v[R::THROUGH_COUNT];
  const double leftTop = v[R::LEFT_TOP_COUNT], leftBottom = v[R::LEFT_BOTTOM_COUNT];
  const double rightTop = v[R::RIGHT_TOP_COUNT], rightBottom = v[R::RIGHT_BOTTOM_COUNT];
  // With no span bars or through bars, many expected values would be 0 and would match a keyword
  // that reads nothing.
  ASSERT_GE(straight, 2);
  ASSERT_GE(through, 2);
  const double section = 25 * 50;  // b h 10^4 with b and h in m: the section in cm2
  // Straight and bent bars both count as bottom steel in the span; the through bars alone make the
  // top steel. Areas and section are both in cm2, so the ratio is a plain fraction.
  const double spanBottom = (HandBarArea(v[R::STRAIGHT_DIAMETER]) * straight + HandBarArea(v[R::BENT_DIAMETER]) * bent) / section;
  const double spanTop = HandBarArea(v[R::THROUGH_DIAMETER]) * through / section;
  // The support ratios take their steel from CalcBeamProvidedSteel and not from the beam's own bar
  // counts, so the keywords must agree with the function for place and face, divided by the same
  // 1250 cm2.
  const auto atSupport = [&](int32_t place, int32_t face) { return CalcBeamProvidedSteel(beam, place, face) / section; };
  const int32_t top = MEMBER_FACE_TOP, bottom = MEMBER_FACE_TOP + 1;
  const auto& slots = beam->m_envelope.m_slots;
  // Long words and their short forms are listed in pairs and must give the same value. At a
  // support the bottom count is the extra bars plus straight plus bent, the top count the extra
  // bars plus through. Moments are the envelope's slots as stored, sign included: slots 0 to 2 are
  // top left, right and span, slots 3 to 5 the bottom in the same order.
  ExpectValues(
      {
          {"B", 25},
          {"H", 50},
          {"PUR_ACK_ALT", spanBottom},
          {"PAA", spanBottom},
          {"PUR_ACK_UST", spanTop},
          {"PAU", spanTop},
          {"PUR_SOL_ALT", atSupport(MEMBER_PLACE_START, bottom)},
          {"PLA", atSupport(MEMBER_PLACE_START, bottom)},
          {"PUR_SOL_UST", atSupport(MEMBER_PLACE_START, top)},
          {"PLU", atSupport(MEMBER_PLACE_START, top)},
          {"PUR_SAG_ALT", atSupport(MEMBER_PLACE_END, bottom)},
          {"PRA", atSupport(MEMBER_PLACE_END, bottom)},
          {"PUR_SAG_UST", atSupport(MEMBER_PLACE_END, top)},
          {"PRU", atSupport(MEMBER_PLACE_END, top)},
          {"ADT_ACK_ALT", straight + bent},
          {"AAA", straight + bent},
          {"ADT_ACK_UST", through},
          {"AAU", through},
          {"ADT_SOL_ALT", leftBottom + bent + straight},
          {"ALA", leftBottom + bent + straight},
          {"ADT_SOL_UST", leftTop + through},
          {"ALU", leftTop + through},
          {"ADT_SAG_ALT", rightBottom + bent + straight},
          {"ARA", rightBottom + bent + straight},
          {"ADT_SAG_UST", rightTop + through},
          {"ARU", rightTop + through},
          {"PILYE", bent},
          {"DUZ", straight},
          {"ILV_SOL_UST", leftTop},
          {"ILU", leftTop},
          {"ILV_SOL_ALT", leftBottom},
          {"ILA", leftBottom},
          {"ILV_SAG_UST", rightTop},
          {"IRU", rightTop},
          {"ILV_SAG_ALT", rightBottom},
          {"IRA", rightBottom},
          {"MOM_SOL_UST", slots[0].m_moment},
          {"MLU", slots[0].m_moment},
          {"MOM_SAG_UST", slots[1].m_moment},
          {"MRU", slots[1].m_moment},
          {"MOM_ACK_UST", slots[2].m_moment},
          {"MAU", slots[2].m_moment},
          {"MOM_SOL_ALT", slots[3].m_moment},
          {"MLA", slots[3].m_moment},
          {"MOM_SAG_ALT", slots[4].m_moment},
          {"MRA", slots[4].m_moment},
          {"MOM_ACK_ALT", slots[5].m_moment},
          {"MAA", slots[5].m_moment},
          {"EKSIKAS", 0},
          // Numbers are themselves; words of the other families and any other text are 0.
          {"12.5", 12.5},
          {"ZYF", 0},
          {"SGPUR", 0},
          {"KISA", 0},
          {"MAXZGER", 0},
          {"ZEMGER", 0},
          {"BIRLESIM", 0},
          {"BOY", 0},
      },
      value);
  // These two make sure the table above compared real figures: a ratio and a moment of 0 would
  // also have matched a keyword that was never read.
  EXPECT_GT(spanBottom, 0.003);
  EXPECT_GT(std::fabs(slots[5].m_moment), 0);
  // For a beam only an insufficient section and steel above the maximum make OLUMSUZ 1. The soil,
  // joint and axial bits may be set in the same status word, but this family does not read them.
  ExpectStatusFlags(*beam, {"OLUMSUZ"},
                    {{0, {0}},
                     {DESIGN_SECTION_INSUFFICIENT, {1}},
                     {DESIGN_STEEL_ABOVE_MAXIMUM, {1}},
                     {DESIGN_SOIL_STRESS_UNSAFE, {0}},
                     {DESIGN_JOINT_SHEAR, {0}},
                     {DESIGN_AXIAL_FORCE_LIMIT, {0}}},
                    value);
  ExpectConsoleOptions(*beam, value);

  // VD: the capacity shear of the shear design, which leaves the beam as it was.
  const CRebarRecord bars = beam->m_rebars;
  // The copies are taken before both the direct calculation and the VD reading, so the comparisons
  // below would show a change made by either. Filtering must not alter a member it only looks at.
  const CDesignEnvelope envelope = beam->m_envelope;
  const uint32_t status = beam->m_statusFlags;
  CBeamShearReport report;
  CalcBeamCapacityShear(*beam, &report);
  ASSERT_GT(report.m_capacityShears[0], 0);
  // The report holds two capacity shears; the keyword gives the larger by absolute value. The
  // comparison is exact because both sides come from the same calculation on the same data.
  EXPECT_EQ(std::max(std::fabs(report.m_capacityShears[0]), std::fabs(report.m_capacityShears[1])), value("VD"));
  EXPECT_EQ(bars, beam->m_rebars);
  EXPECT_EQ(envelope, beam->m_envelope);
  EXPECT_EQ(status, beam->m_statusFlags);

  // EKSIKAS: without its span bars the beam falls short of its envelope.
  beam->m_rebars.m_values[R::STRAIGHT_COUNT] = 0;
  // Both kinds of span bars have to go, since either one counts as bottom steel in the span. The
  // design itself is not repeated, so the envelope still asks for the steel that is now missing.
  beam->m_rebars.m_values[R::BENT_COUNT] = 0;
  EXPECT_EQ(1, value("EKSIKAS"));
  beam->m_rebars = bars;
}

TEST_F(DesignedFilterValues, EveryColumnKeywordReadsTheColumnsBarsSectionDesignAndBits) {
  // The base storey's column at x = 5: 40 by 40, Ac = 1600 cm2.
  CColumn* column = Find<CColumn>(1, [](CColumn* c) { return c->m_origin.x == 5 && c->m_origin.y == 0; });
  ASSERT_NE(nullptr, column);
  const auto value = [column](const char* operand) { return GetColumnFilterValue(column, operand); };
  const auto& v = column->m_rebars.m_values;
  const CColumnDesignRecord& design = column->m_design;
  // Corner and side bars have their own diameters and are summed apart, each as area times count,
  // to the total steel in cm2.
  const double as = HandBarArea(v[CColumnRebarRecord::CORNER_DIAMETER]) * v[CColumnRebarRecord::CORNER_COUNT] +
                    HandBarArea(v[CColumnRebarRecord::SIDE_DIAMETER]) * v[CColumnRebarRecord::SIDE_COUNT];
  ASSERT_GT(as, 0);
  ASSERT_GT(design.m_requiredSteel, 0);
  // The axial force is the divisor of ACFCK. At 0 the keyword would give 0 and the expected value
  // below could not be formed.
  ASSERT_NE(0, design.m_axialForce);
  // fck is ten times the column grade's class number (kg/cm2).
  const double fck = 10.0 * g_designSettings->m_project.m_concreteClasses[0];
  // The steel ratios are in thousandths: as / 1600 * 1000 = as / 1.6. For ACFCK, a class of 25
  // would give fck = 250 and 250 * 1600 / 1000 = 400, divided by the axial force and taken without
  // sign. VD is the larger of the two directions. Words of the beam and strip families read 0
  // here.
  ExpectValues(
      {
          {"B", 40},
          {"H", 40},
          {"PUR", as / 1.6},
          {"SGPUR", design.m_requiredSteel / 1.6},
          {"ACFCK", std::fabs(fck * 1600 / 1000 / design.m_axialForce)},
          {"VD", std::max(std::fabs(design.m_capacityShear1), std::fabs(design.m_capacityShear2))},
          {"16", 16},
          {"PAA", 0},
          {"PILYE", 0},
          {"MAXZGER", 0},
          {"EKSIKAS", 0},
          {"KULKON", 0},
          {"ZEM", 0},
      },
      value);
  EXPECT_GT(value("VD"), 0);
  // Each row lists its flags in the order of the keywords. A joint shear bit answers to both
  // OLUMSUZ and BIRLESIM, while the weak column bits raise ZYF and one of USTMAF or ALTMAF but
  // leave OLUMSUZ at 0.
  ExpectStatusFlags(*column, {"OLUMSUZ", "BIRLESIM", "ZYF", "USTMAF", "ALTMAF"},
                    {
                        {0, {0, 0, 0, 0, 0}},
                        {DESIGN_AXIAL_FORCE_LIMIT, {1, 0, 0, 0, 0}},
                        {DESIGN_STEEL_ABOVE_MAXIMUM, {1, 0, 0, 0, 0}},
                        {DESIGN_SECTION_INSUFFICIENT, {1, 0, 0, 0, 0}},
                        {DESIGN_JOINT_SHEAR, {1, 1, 0, 0, 0}},
                        {DESIGN_SOIL_STRESS_UNSAFE, {0, 0, 0, 0, 0}},
                        // Weak where the column is the lower one of a joint: at its top, in either direction.
                        {DESIGN_WEAK_COLUMN_LOWER_1, {0, 0, 1, 1, 0}},
                        {DESIGN_WEAK_COLUMN_LOWER_2, {0, 0, 1, 1, 0}},
                        {DESIGN_WEAK_COLUMN_UPPER_1, {0, 0, 1, 0, 1}},
                        {DESIGN_WEAK_COLUMN_UPPER_2, {0, 0, 1, 0, 1}},
                    },
                    value);
  // KISA comes from the option flags, not from the status word, so the table of status bits above
  // cannot cover it.
  column->SetOptionFlags(OPTION_SHORTCOL, true);
  EXPECT_EQ(1, value("KISA"));
  column->SetOptionFlags(OPTION_SHORTCOL, false);
  EXPECT_EQ(0, value("KISA"));

  // ASWS: the larger required stirrup area of the stirrup design, which leaves the column as it was.
  const CColumnRebarRecord bars = column->m_rebars;
  const CColumnDesignRecord record = column->m_design;
  const uint32_t status = column->m_statusFlags;
  CColumnStirrupReport report;
  DesignColumnStirrups(*column, &report);
  EXPECT_GT(report.m_directions[0].m_stirrupArea, 0);
  // The report has one required stirrup area for each direction, and the keyword gives the larger.
  // The positive area asserted before it keeps this from being a comparison of two zeros.
  EXPECT_EQ(std::max(report.m_directions[0].m_stirrupArea, report.m_directions[1].m_stirrupArea), value("ASWS"));
  EXPECT_EQ(bars, column->m_rebars);
  EXPECT_EQ(record, column->m_design);
  EXPECT_EQ(status, column->m_statusFlags);
}

TEST_F(DesignedFilterValues, APanelShownAsAColumnIsMeasuredThroughItsTemporaryColumnAndFlaggedByItsOwnBits) {
  // A beam object goes through the column keywords here, unlike the ordinary beam in the earlier
  // test, whose B read 0 in this family.
  CBeam* panel = Named<CBeam>(0, "P1");
  ASSERT_NE(nullptr, panel);
  const auto value = [panel](const char* operand) { return GetColumnFilterValue(panel, operand); };
  // The chain's 4 m by its 25 cm thickness.
  EXPECT_NEAR(400, value("B"), 1e-9);
  EXPECT_NEAR(25, value("H"), 1e-9);
  // The bit is set on the panel, not on the column that stands in for it, so the flag keywords
  // have to look at the panel while B and H come from the column.
  panel->SetStatusFlags(DESIGN_JOINT_SHEAR, true);
  EXPECT_EQ(1, value("BIRLESIM"));
  EXPECT_EQ(1, value("OLUMSUZ"));
  Filter filter;
  // All three conditions hold while the bit is set: 1 = 1, 400 > 25 and 25 = 25. Clearing it below
  // breaks only the first, and that alone must reject the panel.
  ASSERT_TRUE(filter.Add("BIRLESIM\nB>H\nH=25"));
  EXPECT_TRUE(MatchColumnFilter(panel, filter.List()));
  panel->SetStatusFlags(DESIGN_JOINT_SHEAR, false);
  EXPECT_FALSE(MatchColumnFilter(panel, filter.List()));
}

TEST_F(DesignedFilterValues, EveryStripFoundationKeywordReadsTheUpturnedBarsSectionEnvelopeSoilAndBits) {
  // The strip under the panel, which carries no raft and so has its own soil stresses.
  CStripFoundation* strip = Named<CStripFoundation>(1, "TK5");
  ASSERT_NE(nullptr, strip);
  const auto value = [strip](const char* operand) { return GetStripFoundationFilterValue(strip, operand); };
  // A strip keeps its beam-like bars one level deeper, in m_bars of its own record, with the same
  // indices as a beam's.
  const auto& v = strip->m_rebars.m_bars.m_values;
  const double straight = v[R::STRAIGHT_COUNT], bent = v[R::BENT_COUNT], through = v[R::THROUGH_COUNT];
  const double leftTop = v[R::LEFT_TOP_COUNT], leftBottom = v[R::LEFT_BOTTOM_COUNT];
  const double rightTop = v[R::RIGHT_TOP_COUNT], rightBottom = v[R::RIGHT_BOTTOM_COUNT];
  ASSERT_GE(straight, 2);
  const double section = 50 * 80;
  // Upturned: the span bars lie on the top face, the erection bars on the bottom one.
  const double spanTop = (HandBarArea(v[R::STRAIGHT_DIAMETER]) * straight + HandBarArea(v[R::BENT_DIAMETER]) * bent) / section;
  // The roles are swapped against the beam test: through bars make the bottom ratio here, straight
  // and bent bars the top one, over 4000 cm2. Reading the strip with the beam's rule would
  // exchange the two.
  const double spanBottom = HandBarArea(v[R::THROUGH_DIAMETER]) * through / section;
  const auto atSupport = [&](int32_t place, int32_t face) { return CalcStripProvidedSteel(strip, place, face) / section; };
  const int32_t top = MEMBER_FACE_TOP, bottom = MEMBER_FACE_TOP + 1;
  const auto& slots = strip->m_envelope.m_slots;
  double smallest = 0, largest = 0, mean = 0;
  // The three stresses are worked out by the check itself; only the largest is compared, with
  // MAXZGER and its short form ZG.
  CheckStripFoundationSoilStress(*strip, &smallest, &largest, &mean);
  ASSERT_GT(largest, 0);
  // ZEMGER reads the project settings, not the strip. Setting a figure here shows that the keyword
  // follows the current setting.
  g_designSettings->m_project.m_allowableSoilStress = 17.5;
  // The bar counts follow the swapped faces: through bars are added to the bottom at the supports,
  // straight and bent bars to the top. The moments are not swapped, and slot 0 is still the top
  // left one, as for a beam.
  ExpectValues(
      {
          {"B", 50},
          {"H", 80},
          {"PUR_ACK_UST", spanTop},
          {"PAU", spanTop},
          {"PUR_ACK_ALT", spanBottom},
          {"PAA", spanBottom},
          {"PUR_SOL_ALT", atSupport(MEMBER_PLACE_START, bottom)},
          {"PLA", atSupport(MEMBER_PLACE_START, bottom)},
          {"PUR_SOL_UST", atSupport(MEMBER_PLACE_START, top)},
          {"PLU", atSupport(MEMBER_PLACE_START, top)},
          {"PUR_SAG_ALT", atSupport(MEMBER_PLACE_END, bottom)},
          {"PRA", atSupport(MEMBER_PLACE_END, bottom)},
          {"PUR_SAG_UST", atSupport(MEMBER_PLACE_END, top)},
          {"PRU", atSupport(MEMBER_PLACE_END, top)},
          {"ADT_ACK_ALT", through},
          {"AAA", through},
          {"ADT_ACK_UST", bent + straight},
          {"AAU", bent + straight},
          {"ADT_SOL_ALT", leftBottom + through},
          {"ALA", leftBottom + through},
          {"ADT_SAG_ALT", rightBottom + through},
          {"ARA", rightBottom + through},
          {"ADT_SOL_UST", leftTop + bent + straight},
          {"ALU", leftTop + bent + straight},
          {"ADT_SAG_UST", rightTop + bent + straight},
          {"ARU", rightTop + bent + straight},
          {"PILYE", bent},
          {"DUZ", straight},
          {"ILV_SOL_UST", leftTop},
          {"ILU", leftTop},
          {"ILV_SOL_ALT", leftBottom},
          {"ILA", leftBottom},
          {"ILV_SAG_UST", rightTop},
          {"IRU", rightTop},
          {"ILV_SAG_ALT", rightBottom},
          {"IRA", rightBottom},
          {"MOM_SOL_UST", slots[0].m_moment},
          {"MLU", slots[0].m_moment},
          {"MOM_SAG_UST", slots[1].m_moment},
          {"MRU", slots[1].m_moment},
          {"MOM_ACK_UST", slots[2].m_moment},
          {"MAU", slots[2].m_moment},
          {"MOM_SOL_ALT", slots[3].m_moment},
          {"MLA", slots[3].m_moment},
          {"MOM_SAG_ALT", slots[4].m_moment},
          {"MRA", slots[4].m_moment},
          {"MOM_ACK_ALT", slots[5].m_moment},
          {"MAA", slots[5].m_moment},
          {"MAXZGER", largest},
          {"ZG", largest},
          {"ZEMGER", 17.5},
          {"ZEM", 17.5},
          {"3", 3},
          {"EKSIKAS", 0},
          {"ZYF", 0},
          {"SGPUR", 0},
          {"BIRLESIM", 0},
          {"ASWS", 0},
      },
      value);
  ExpectConsoleOptions(*strip, value);

  // VD: the design shear of the shear design, which leaves the strip as it was.
  const CStripRebarRecord bars = strip->m_rebars;
  // As with the beam, bars, envelope and status are copied before the shear design runs, and
  // compared after both the direct call and the VD reading.
  const CDesignEnvelope envelope = strip->m_envelope;
  const uint32_t status = strip->m_statusFlags;
  CStripShearReport report;
  strip->DesignShear(&report);
  ASSERT_GT(report.m_designShear, 0);
  EXPECT_EQ(report.m_designShear, value("VD"));
  EXPECT_EQ(bars, strip->m_rebars);
  EXPECT_EQ(envelope, strip->m_envelope);
  EXPECT_EQ(status, strip->m_statusFlags);

  // The soil stress bit counts towards OLUMSUZ for a strip, whereas the beam family ignores it.
  // Joint shear and axial force stay without effect in both.
  ExpectStatusFlags(*strip, {"OLUMSUZ"},
                    {{0, {0}},
                     {DESIGN_STEEL_ABOVE_MAXIMUM, {1}},
                     {DESIGN_SECTION_INSUFFICIENT, {1}},
                     {DESIGN_SOIL_STRESS_UNSAFE, {1}},
                     {DESIGN_JOINT_SHEAR, {0}},
                     {DESIGN_AXIAL_FORCE_LIMIT, {0}}},
                    value);
}

TEST_F(DesignedFilterValues, SlabJoistPanelAndFootingFamiliesKnowNumbersOnly) {
  CSlab* slab = Named<CSlab>(0, "D1");
  CSlab* ribbed = Named<CSlab>(0, "D2");
  CBeam* panel = Named<CBeam>(0, "P1");
  CSingleFooting* footing = Named<CSingleFooting>(1, "T1");
  // The pointers are used directly in the loop below, and front() needs a strip and a rib span to
  // exist, so the test stops here or at the next two assertions if the building lacks them.
  ASSERT_TRUE(slab && ribbed && panel && footing);
  ASSERT_FALSE(slab->m_strips.empty());
  const std::vector<CRibSpan> spans = GetRibSpans(*ribbed);
  ASSERT_FALSE(spans.empty());
  struct Case {
    const char* lines;
    bool holds;
  };
  // In these families every word tried reads 0. So "B=0" holds and "B>0" does not, and "olumsuz",
  // stored as OLUMSUZ=1, compares 0 with 1 and fails. Conditions between two numbers are still
  // worked out: 20 > 10 and .5 < 1 hold, 1 != 1 does not.
  const Case cases[] = {
      {"B=0\nH=0\nOLUMSUZ=0\nPUR=0\nZG=0", true}, {"B>0", false}, {"olumsuz", false}, {"20>10\n.5<1", true},
      {"1!=1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Filter filter;
    ASSERT_TRUE(filter.Add(c.lines));
    // One parsed list serves all four families, so a different verdict can only come from how a
    // family reads the words.
    EXPECT_EQ(c.holds, MatchSlabFilter(slab->m_strips.front(), filter.List()));
    EXPECT_EQ(c.holds, MatchJoistFilter(spans.front(), filter.List()));
    EXPECT_EQ(c.holds, MatchPanelFilter(panel, filter.List()));
    EXPECT_EQ(c.holds, MatchFootingFilter(footing, filter.List()));
  }
  EXPECT_EQ(0, GetPanelFilterValue(panel, "H"));
  EXPECT_EQ(12.5, GetPanelFilterValue(panel, "12.5"));
  // An empty filter keeps every member of every family.
  Filter empty;
  // With no condition there is none to fail, so the member is kept. A null list must act like an
  // empty one, which the footing and column calls check.
  EXPECT_TRUE(MatchSlabFilter(slab->m_strips.front(), empty.List()));
  EXPECT_TRUE(MatchFootingFilter(footing, nullptr));
  EXPECT_TRUE(MatchBeamFilter(panel, empty.List()));
  EXPECT_TRUE(MatchColumnFilter(panel, nullptr));
}
