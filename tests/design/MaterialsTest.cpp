// The grade lookups against the grade tables, the per-family accessors against the grade fields they read, and the
// grade combo boxes on a headless window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "model/DesignSettings.h"
#include "platform/framework.h"
#include "platform/testing/WindowTest.h"

namespace {

// The concrete grades as the code tables of the concrete standard give them: fck in N/mm2 is the code, and the
// program's strengths are kg/cm2 taken as ten times N/mm2; fctk in kg/cm2; k1 falls from 0.85 by 0.03 per 5 N/mm2
// above 25.
struct ConcreteRow {
  // Doubles as the argument of the grade lookups and, times ten, as the expected fck: 30 stands
  // for 300 kg/cm2.
  int32_t code;
  const char* text;
  double fctk;
  double k1;
};
// Kept in ascending order because the combo test uses a row's index as the expected list position,
// so C14 must be 0 and C25 must be 3. The k1 column follows the rule above: C40 is three steps
// over 25, giving 0.85 - 3 * 0.03 = 0.76.
const ConcreteRow kConcrete[] = {
    {14, "C14", 13, 0.85}, {16, "C16", 14, 0.85}, {20, "C20", 16, 0.85}, {25, "C25", 18, 0.85}, {30, "C30", 19, 0.82},
    {35, "C35", 21, 0.79}, {40, "C40", 22, 0.76}, {45, "C45", 23, 0.73}, {50, "C50", 25, 0.70},
};
struct SteelRow {
  int32_t code;
  const char* text;
};
// Ascending for the same reason as the concrete rows. The first row is also the grade a text that
// matches nothing parses as.
const SteelRow kSteel[] = {{220, "S220"}, {420, "S420"}, {500, "S500"}};

// Returns a pointer into the static table, so the caller owns nothing. An unlisted code gives
// nullptr, which Expected turns into a zero strength.
const ConcreteRow* FindConcrete(int32_t code) {
  for (const ConcreteRow& row : kConcrete)
    if (row.code == code) return &row;
  return nullptr;
}

// A fresh settings record for each test, the one a new program makes.
class Materials : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The lookups read their factors and grades through this global, so the previous record is set
    // aside and each test changes only its own.
    saved_ = g_designSettings;
    g_designSettings = new CDesignSettings;
  }
  void TearDown() override {
    // Deletes whatever record is current, not necessarily the one SetUp made. A test may therefore
    // swap in another record, as long as it deletes the one it replaces and leaves the new one to
    // this line.
    delete g_designSettings;
    g_designSettings = saved_;
    WindowTest::TearDown();
  }
  // Goes through the global on each call and so follows a swapped record. A reference kept from
  // before a swap would point into a deleted one.
  CProjectParameters& Project() { return g_designSettings->m_project; }

 private:
  // The record that was current before the test; it is put back afterwards and never deleted here.
  CDesignSettings* saved_ = nullptr;
};

}  // namespace

TEST_F(Materials, EveryConcreteGradeGivesItsTableValuesDividedByTheConcreteFactor) {
  // Two factors show that the division uses the project's setting and not a constant: C30 gives
  // fcd 300 / 1.5 = 200 in the first pass and 300 / 1.4 = 214.29 in the second.
  for (double gammaC : {1.5, 1.4}) {
    Project().m_concreteSafety = gammaC;
    for (const ConcreteRow& row : kConcrete) {
      const CConcreteProperties p = ConcreteGradeProperties(row.code);
      const double fck = row.code * 10.0;
      EXPECT_DOUBLE_EQ(fck, p.m_fck) << row.text;
      EXPECT_DOUBLE_EQ(row.fctk, p.m_fctk) << row.text;
      EXPECT_DOUBLE_EQ(row.k1, p.m_k1) << row.text;
      EXPECT_DOUBLE_EQ(fck / gammaC, p.m_fcd) << row.text;
      EXPECT_DOUBLE_EQ(row.k1 * fck / gammaC, p.m_k1fcd) << row.text;
      EXPECT_DOUBLE_EQ(row.fctk / gammaC, p.m_fctd) << row.text;
    }
  }
}

TEST_F(Materials, GradeThirtyWithTheDefaultFactorGivesTheRoundValuesOfTheCode) {
  // No factor is set here, so the expected numbers also pin the 1.5 that a new settings record
  // starts with.
  const CConcreteProperties p = ConcreteGradeProperties(30);
  EXPECT_DOUBLE_EQ(300.0, p.m_fck);
  EXPECT_DOUBLE_EQ(19.0, p.m_fctk);
  EXPECT_DOUBLE_EQ(0.82, p.m_k1);
  EXPECT_DOUBLE_EQ(200.0, p.m_fcd);  // 300 / 1.5
  // 0.82 * 300 / 1.5
  EXPECT_DOUBLE_EQ(164.0, p.m_k1fcd);
  EXPECT_NEAR(12.6666667, p.m_fctd, 1e-6);  // 19 / 1.5
  // The two ends of the k1 rule: 25 is the last grade with the full 0.85, and 50 is the highest
  // grade, with the lowest value.
  EXPECT_DOUBLE_EQ(0.85, ConcreteGradeProperties(25).m_k1);
  EXPECT_DOUBLE_EQ(0.70, ConcreteGradeProperties(50).m_k1);
}

TEST_F(Materials, EverySteelGradeGivesItsYieldStrengthDividedByTheSteelFactor) {
  // With a factor of 1.0 the design strength must equal the yield strength, for example 4200 for
  // S420.
  for (double gammaS : {1.15, 1.0}) {
    Project().m_steelSafety = gammaS;
    for (const SteelRow& row : kSteel) {
      const CSteelProperties p = SteelGradeProperties(row.code);
      EXPECT_DOUBLE_EQ(row.code * 10.0, p.m_fyk) << row.text;
      EXPECT_DOUBLE_EQ(row.code * 10.0 / gammaS, p.m_fyd) << row.text;
    }
  }
  // The loop above leaves the factor at 1.0, so it has to be set again before the worked value is
  // checked.
  Project().m_steelSafety = 1.15;
  EXPECT_NEAR(3652.173913, SteelGradeProperties(420).m_fyd, 1e-6);  // 4200 / 1.15
}

TEST_F(Materials, UnknownCodesGiveZeroStrengths) {
  // Near misses and mix-ups: 15 and 18 lie between real grades, -20 is a grade with its sign
  // turned, 220 is a steel code, and 300 is the fck of C30 rather than its code.
  for (int32_t code : {15, 0, 18, -20, 220, 300}) {
    const CConcreteProperties p = ConcreteGradeProperties(code);
    EXPECT_EQ(0.0, p.m_fck) << code;
    EXPECT_EQ(0.0, p.m_fctk) << code;
    EXPECT_EQ(0.0, p.m_fcd) << code;
    EXPECT_EQ(0.0, p.m_k1fcd) << code;
    EXPECT_EQ(0.0, p.m_fctd) << code;
    EXPECT_EQ(0.0, p.m_k1) << code;
  }
  // 20 is a valid concrete grade and 221 is one off a steel grade, so neither a shared table nor a
  // nearest match would pass.
  for (int32_t code : {400, 0, 20, 221}) {
    const CSteelProperties p = SteelGradeProperties(code);
    EXPECT_EQ(0.0, p.m_fyk) << code;
    EXPECT_EQ(0.0, p.m_fyd) << code;
  }
}

TEST_F(Materials, AChangedFactorOrGradeTakesEffectAtTheNextRead) {
  // A new record has C20 for columns, hence 200. Each later step changes one input and reads
  // again, which would expose a value cached from an earlier read.
  EXPECT_DOUBLE_EQ(200.0 / 1.5, GetColumnFcd());
  Project().m_concreteSafety = 1.4;
  EXPECT_DOUBLE_EQ(200.0 / 1.4, GetColumnFcd());
  Project().m_concreteClasses[0] = 30;
  EXPECT_DOUBLE_EQ(300.0 / 1.4, GetColumnFcd());
  Project().m_steelSafety = 1.0;
  // The column steel starts as S220, so a factor of 1.0 leaves the full 2200.
  EXPECT_DOUBLE_EQ(2200.0, GetColumnSteelFyd());
  // A project loaded later replaces the whole record; the accessors follow it.
  CDesignSettings* loaded = new CDesignSettings;
  loaded->m_project.m_concreteClasses[0] = 50;
  // The old record is freed here because TearDown will only see the loaded one.
  delete g_designSettings;
  g_designSettings = loaded;
  EXPECT_DOUBLE_EQ(500.0, GetColumnFck());
}

// Accessors

namespace {

// Which quantity an accessor returns, and so which formula Expected applies. NONE marks a call
// that must give zero whatever the grades are.
enum Value { FCK, FCD, FCTD, K1, FYK, FYD, NONE };
constexpr int32_t kNoField = -1;

struct Accessor {
  const char* name;
  // A std::function holds both the plain accessors and the lambdas that fix the system argument of
  // the rib accessors.
  std::function<double()> get;
  bool concrete;  // reads a concrete field (else a steel field)
  int32_t field;  // index in its array, or kNoField
  Value value;
};

// The value an accessor must give for a grade code, from the grade tables and the default factors.
double Expected(const Accessor& a, int32_t code) {
  // Written as literals so that the expected value does not come from the settings under test. The
  // result is valid only while the project's factors are at their defaults.
  const double gammaC = 1.5, gammaS = 1.15;
  if (a.value == NONE) return 0;
  if (a.concrete) {
    const ConcreteRow* row = FindConcrete(code);
    if (!row) return 0;
    switch (a.value) {
      case FCK:
        return code * 10.0;
      case FCD:
        return code * 10.0 / gammaC;
      case FCTD:
        return row->fctk / gammaC;
      case K1:
        return row->k1;
      // Reached only if a row pairs a concrete field with a steel value. No strength is negative,
      // so such a row fails its comparison instead of passing unnoticed.
      default:
        return -1;
    }
  }
  // The steel code is not looked up, so callers must pass a real grade: 220 gives 2200 for FYK and
  // 2200 / 1.15 = 1913.04 for FYD.
  return a.value == FYK ? code * 10.0 : code * 10.0 / gammaS;
}

// The grade fields in their stored order: concrete column, beam, strip foundation, single footing, slab, raft, panel;
// steel column, beam, strip foundation, single footing, slab, rib, waffle rib, column stirrup, beam stirrup, rib
// stirrup, waffle-rib stirrup, strip-foundation stirrup, raft, panel, panel stirrup, footing flange.
std::vector<Accessor> Accessors() {
  // Rib system 1 reads steel fields 5 and 9, system 2 reads 6 and 10, and system 3 reads none.
  // Steel field 15, the footing flange, appears in no row, so changing it must leave all the
  // results as they were.
  return {
      {"GetColumnFck", GetColumnFck, true, 0, FCK},
      {"GetColumnFcd", GetColumnFcd, true, 0, FCD},
      {"GetColumnFctd", GetColumnFctd, true, 0, FCTD},
      {"GetColumnK1", GetColumnK1, true, 0, K1},
      {"GetBeamFck", GetBeamFck, true, 1, FCK},
      {"GetBeamFcd", GetBeamFcd, true, 1, FCD},
      {"GetBeamFctd", GetBeamFctd, true, 1, FCTD},
      {"GetBeamK1", GetBeamK1, true, 1, K1},
      {"GetStripFootingFck", GetStripFootingFck, true, 2, FCK},
      {"GetStripFootingFcd", GetStripFootingFcd, true, 2, FCD},
      {"GetStripFootingFctd", GetStripFootingFctd, true, 2, FCTD},
      {"GetSingleFootingFck", GetSingleFootingFck, true, 3, FCK},
      {"GetSingleFootingFcd", GetSingleFootingFcd, true, 3, FCD},
      {"GetSingleFootingFctd", GetSingleFootingFctd, true, 3, FCTD},
      {"GetSlabFck", GetSlabFck, true, 4, FCK},
      {"GetSlabFcd", GetSlabFcd, true, 4, FCD},
      {"GetSlabFctd", GetSlabFctd, true, 4, FCTD},
      {"GetRaftFck", GetRaftFck, true, 5, FCK},
      {"GetRaftFcd", GetRaftFcd, true, 5, FCD},
      {"GetRaftFctd", GetRaftFctd, true, 5, FCTD},
      {"GetPanelFck", GetPanelFck, true, 6, FCK},
      {"GetPanelFcd", GetPanelFcd, true, 6, FCD},
      {"GetPanelFctd", GetPanelFctd, true, 6, FCTD},
      {"GetColumnSteelFyk", GetColumnSteelFyk, false, 0, FYK},
      {"GetColumnSteelFyd", GetColumnSteelFyd, false, 0, FYD},
      {"GetColumnStirrupFyk", GetColumnStirrupFyk, false, 7, FYK},
      {"GetColumnStirrupFyd", GetColumnStirrupFyd, false, 7, FYD},
      {"GetBeamSteelFyk", GetBeamSteelFyk, false, 1, FYK},
      {"GetBeamSteelFyd", GetBeamSteelFyd, false, 1, FYD},
      {"GetBeamStirrupFyd", GetBeamStirrupFyd, false, 8, FYD},
      {"GetStripFootingSteelFyk", GetStripFootingSteelFyk, false, 2, FYK},
      {"GetStripFootingSteelFyd", GetStripFootingSteelFyd, false, 2, FYD},
      {"GetStripFootingStirrupFyk", GetStripFootingStirrupFyk, false, 11, FYK},
      {"GetStripFootingStirrupFyd", GetStripFootingStirrupFyd, false, 11, FYD},
      {"GetSingleFootingSteelFyk", GetSingleFootingSteelFyk, false, 3, FYK},
      {"GetSingleFootingSteelFyd", GetSingleFootingSteelFyd, false, 3, FYD},
      {"GetSlabSteelFyk", GetSlabSteelFyk, false, 4, FYK},
      {"GetSlabSteelFyd", GetSlabSteelFyd, false, 4, FYD},
      {"GetRaftSteelFyk", GetRaftSteelFyk, false, 12, FYK},
      {"GetRaftSteelFyd", GetRaftSteelFyd, false, 12, FYD},
      {"GetPanelSteelFyk", GetPanelSteelFyk, false, 13, FYK},
      {"GetPanelSteelFyd", GetPanelSteelFyd, false, 13, FYD},
      {"GetPanelStirrupFyd", GetPanelStirrupFyd, false, 14, FYD},
      {"GetRibSteelFyk(1)", [] { return GetRibSteelFyk(1); }, false, 5, FYK},
      {"GetRibSteelFyk(2)", [] { return GetRibSteelFyk(2); }, false, 6, FYK},
      {"GetRibSteelFyk(3)", [] { return GetRibSteelFyk(3); }, false, kNoField, NONE},
      {"GetRibSteelFyd(1)", [] { return GetRibSteelFyd(1); }, false, 5, FYD},
      {"GetRibSteelFyd(2)", [] { return GetRibSteelFyd(2); }, false, 6, FYD},
      {"GetRibSteelFyd(3)", [] { return GetRibSteelFyd(3); }, false, kNoField, NONE},
      {"GetRibStirrupFyd(1)", [] { return GetRibStirrupFyd(1); }, false, 9, FYD},
      {"GetRibStirrupFyd(2)", [] { return GetRibStirrupFyd(2); }, false, 10, FYD},
      {"GetRibStirrupFyd(3)", [] { return GetRibStirrupFyd(3); }, false, kNoField, NONE},
  };
}

}  // namespace

TEST_F(Materials, EachAccessorReadsItsOwnGradeFieldAndNoOther) {
  // The list has 43 accessors without an argument plus 3 rib accessors, which makes 46; each rib
  // accessor takes two more rows for its other systems, which adds the 6.
  const std::vector<Accessor> accessors = Accessors();
  // 46 accessors; the rib ones appear for systems 1, 2 and 3.
  ASSERT_EQ(46u + 6u, accessors.size());
  // The defaults the settings record starts with.
  const int32_t concreteDefaults[7] = {20, 20, 16, 16, 20, 16, 20};
  // First pass, on the untouched record: each steel field starts at 220. The 0 for a row without a
  // field is only a filler, since Expected returns zero for NONE before using the code.
  for (const Accessor& a : accessors) {
    const int32_t code = a.field == kNoField ? 0 : a.concrete ? concreteDefaults[a.field] : 220;
    EXPECT_DOUBLE_EQ(Expected(a, code), a.get()) << a.name;
  }
  struct Change {
    bool concrete;
    int32_t field;
    int32_t code;
  };
  std::vector<Change> changes;
  // The new grades must differ from the defaults in each value read, or a wrong read would go
  // unseen. Changing C20 to C25 would leave k1 at 0.85, while C40 moves it to 0.76.
  for (int32_t field = 0; field < 7; ++field) changes.push_back({true, field, 40});
  for (int32_t field = 0; field < 16; ++field) changes.push_back({false, field, 500});
  for (const Change& change : changes) {
    // A fresh record for each change keeps the earlier changes from adding up, so any difference
    // comes from this one field.
    delete g_designSettings;
    g_designSettings = new CDesignSettings;
    std::vector<double> before;
    // Taken before the change, as the reference for the accessors that must not react.
    for (const Accessor& a : accessors) before.push_back(a.get());
    (change.concrete ? Project().m_concreteClasses : Project().m_steelClasses)[change.field] = change.code;
    for (size_t i = 0; i < accessors.size(); ++i) {
      const Accessor& a = accessors[i];
      // A row with kNoField never matches, as the changed fields count from 0, so those rows are
      // always held to their earlier value.
      const bool reads = a.field == change.field && a.concrete == change.concrete;
      const std::string what =
          std::string(a.name) + (change.concrete ? " concrete " : " steel ") + std::to_string(change.field);
      // A reader must give the new grade's value; the rest must repeat their earlier result
      // exactly, since none of their inputs moved.
      if (reads)
        EXPECT_DOUBLE_EQ(Expected(a, change.code), a.get()) << what;
      else
        EXPECT_EQ(before[i], a.get()) << what;
    }
  }
}

TEST_F(Materials, RibAccessorsOfAnotherSystemGiveZeroWhateverTheGrades) {
  // Non-zero grades in all the steel fields make sure that a zero below comes from the system
  // number and not from an empty field.
  for (int32_t& code : Project().m_steelClasses) code = 420;
  // 0 and 3 sit directly beside the valid systems 1 and 2.
  for (int32_t system : {0, 3, -1, 4}) {
    EXPECT_EQ(0.0, GetRibSteelFyk(system)) << system;
    EXPECT_EQ(0.0, GetRibSteelFyd(system)) << system;
    EXPECT_EQ(0.0, GetRibStirrupFyd(system)) << system;
  }
  // The counter-check: a valid system does see the grades set above.
  EXPECT_DOUBLE_EQ(4200.0, GetRibSteelFyk(2));
}

// Combo boxes

namespace {

enum { kConcreteCombo = 300, kSteelCombo, kEditableCombo };

class ComboPanel : public CWnd {};

// Reads the list by index, so the result keeps the order shown in the combo and one comparison
// covers both texts and order.
std::vector<std::string> Items(const CComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    items.emplace_back(static_cast<LPCTSTR>(text));
  }
  return items;
}

}  // namespace

TEST_F(Materials, CombosListTheGradesInAscendingOrderAndSelectByCode) {
  ComboPanel panel;
  ASSERT_TRUE(panel.CreateEx(0, nullptr, "Beton Sınıfları", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CComboBox concrete, steel;
  ASSERT_TRUE(concrete.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 100, 150), &panel, kConcreteCombo));
  ASSERT_TRUE(steel.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(110, 5, 200, 150), &panel, kSteelCombo));
  FillConcreteGradeCombo(concrete);
  FillSteelGradeCombo(steel);
  std::vector<std::string> concreteTexts, steelTexts;
  for (const ConcreteRow& row : kConcrete) concreteTexts.emplace_back(row.text);
  for (const SteelRow& row : kSteel) steelTexts.emplace_back(row.text);
  EXPECT_EQ(concreteTexts, Items(concrete));
  EXPECT_EQ(steelTexts, Items(steel));

  // The bound is the number of rows in kConcrete. Selecting by code must land on the row's own
  // index, and parsing must lead back to the same code.
  for (int32_t i = 0; i < 9; ++i) {
    SelectConcreteGradeCombo(concrete, kConcrete[i].code);
    EXPECT_EQ(i, concrete.GetCurSel());
    EXPECT_EQ(kConcrete[i].code, ParseConcreteGradeCombo(concrete));
  }
  // Moves the selection off C50, where the loop left it, to index 3, so the unknown code is tried
  // from the middle of the list.
  SelectConcreteGradeCombo(concrete, 25);
  SelectConcreteGradeCombo(concrete, 18);  // no such grade: the selection stays
  EXPECT_EQ(3, concrete.GetCurSel());
  EXPECT_EQ(25, ParseConcreteGradeCombo(concrete));

  for (int32_t i = 0; i < 3; ++i) {
    SelectSteelGradeCombo(steel, kSteel[i].code);
    EXPECT_EQ(i, steel.GetCurSel());
    EXPECT_EQ(kSteel[i].code, ParseSteelGradeCombo(steel));
  }
  // 400 is no steel grade, so S500 at index 2, the loop's last selection, must remain.
  SelectSteelGradeCombo(steel, 400);
  EXPECT_EQ(2, steel.GetCurSel());
  // Destroying the parent window takes its child combos with it while their C++ objects still
  // exist.
  panel.DestroyWindow();
}

TEST_F(Materials, ATextNoGradeMatchesExactlyParsesAsTheFirstGrade) {
  ComboPanel panel;
  ASSERT_TRUE(panel.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  // An editable combo takes any text, which is what the parse must survive.
  CComboBox combo;
  // The combo is never filled, so the parsers have only the window text to go by, not a list
  // selection.
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(5, 5, 100, 150), &panel, kEditableCombo));
  // Each text goes through both parsers, so a valid grade of one material also serves as an
  // unmatched text for the other: C35 gives 35 as concrete but 220 as steel.
  struct Case {
    std::string text;
    int32_t concrete;
    int32_t steel;
  };
  // The misses differ from a real grade by letter case, by a space before, inside or after, or by
  // being cut short; the last is far longer than any grade text. All of them must give 14 and 220.
  const Case cases[] = {
      {"C35", 35, 220},
      {"c20", 14, 220},
      {"C20 ", 14, 220},
      {" C50", 14, 220},
      {"", 14, 220},
      {"S500", 14, 500},
      {"S 420", 14, 220},
      {"s420", 14, 220},
      {"S420", 14, 420},
      {"C3", 14, 220},
      {std::string(300, 'C'), 14, 220},
  };
  for (const Case& c : cases) {
    combo.SetWindowText(c.text.c_str());
    EXPECT_EQ(c.concrete, ParseConcreteGradeCombo(combo)) << c.text;
    EXPECT_EQ(c.steel, ParseSteelGradeCombo(combo)) << c.text;
  }
  panel.DestroyWindow();
}
