// Tests of "ORDERNAME" through the name dialog and clicks in the plan: number and letter sequences, gaps, chains of
// spans named as a whole, picks taken back, the bound of a long letter run and the one undo step.
#include "commands/OrderNameCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/commands/StructureEditFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

constexpr UINT kOrderName = 13740;
constexpr UINT kEnter = 13;
constexpr UINT kEscape = 27;
constexpr UINT kSpace = 32;

class OrderNameCommandTest : public StructureEditTest {
 public:
  // Null whenever another command is current, so the tests also use it to see that the command has
  // ended.
  COrderNameCommand* Command() const { return dynamic_cast<COrderNameCommand*>(Current()); }
  // Starts the command and types the first name into its dialog.
  void StartWith(const std::string& first) {
    // The script is registered before the command starts, because a modal dialog would hold up the
    // test until it is answered. The name is captured by value since the lambda runs later.
    ScriptModalDialog([first](HWND dialog) {
      char prompt[128] = {};
      ::GetDlgItemTextA(dialog, IDC_INPUT_PROMPT, prompt, sizeof prompt);
      EXPECT_STREQ(prompt, "Adlandırmada kullanılacak ilk adı giriniz.");
      char shown[32] = {};
      ::GetDlgItemTextA(dialog, IDC_INPUT_EDIT, shown, sizeof shown);
      // The edit field offers "1" each time the dialog opens, whatever name the run before used.
      EXPECT_STREQ(shown, "1");
      ::SetDlgItemTextA(dialog, IDC_INPUT_EDIT, first.c_str());
      Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    Start(kOrderName);
    // No script left over means that the dialog really opened and was answered.
    EXPECT_EQ(PendingModalScripts(), 0u);
  }
  // Three beams across the plan from x0 to x0 + 4, each its own member, clicked at their middles.
  std::vector<CBeam*> ThreeBeams(double x0 = -4) {
    // The beams lie 3 apart and run from x0 to x0 + 4, so a click at x0 + 2 on y = -3, 0 or 3
    // meets just one of them.
    std::vector<CBeam*> beams = {Beam({x0, -3}, {x0 + 4, -3}, "X1"), Beam({x0, 0}, {x0 + 4, 0}, "X2"),
                                 Beam({x0, 3}, {x0 + 4, 3}, "X3")};
    Regenerate();
    return beams;
  }
};

TEST_F(OrderNameCommandTest, NumbersRunOnFromTheFirstNameAndASpaceSkipsOne) {
  struct Case {
    bool gap;
    std::vector<std::string> names;
  };
  for (const Case& c : {Case{false, {"K1", "K2", "K3"}}, Case{true, {"K1", "K3", "K4"}}}) {
    SCOPED_TRACE(c.gap ? "with a gap" : "without a gap");
    // The second round puts its beams at 1 to 5, clear of those the first round left at -4 to 0,
    // so that no click can pick an old beam.
    const double x0 = c.gap ? 1 : -4;
    std::vector<CBeam*> beams = ThreeBeams(x0);
    StartWith("K1");
    ASSERT_NE(Command(), nullptr);
    EXPECT_FALSE(Command()->IsLetterMode());
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_ORDER_NAME_FIRST));
    ClickAt(x0 + 2, -3);
    EXPECT_TRUE(beams[0]->HasStatus(OBJECT_SELECTED));
    // The number at the end of the prompt is the one the next pick will get: 2 after K1 has been
    // given.
    EXPECT_EQ(PromptText(), "Devam için seçiniz.Sonlandırmak için ENTER, sayı atlama için SPACE. indis :2");
    if (c.gap) {
      // The space uses up number 2 without a pick, so the next two beams become K3 and K4.
      Char(kSpace);
      EXPECT_EQ(PromptText().back(), '3');
    }
    ClickAt(x0 + 2, 0);
    ClickAt(x0 + 2, 3);
    Char(kEnter);
    EXPECT_EQ(Command(), nullptr);
    for (size_t i = 0; i < beams.size(); ++i) {
      EXPECT_EQ(Name(beams[i]), c.names[i]) << i;
      // Enter also clears the selection that marked the picks.
      EXPECT_FALSE(beams[i]->HasStatus(OBJECT_SELECTED));
    }
  }
}

TEST_F(OrderNameCommandTest, LettersRunFromAToZThenZAAndZB) {
  std::vector<CColumn*> columns;
  // The 28 columns stand in 4 rows of 7, 1.5 apart in x and 2 in y, so each can be clicked at its
  // own origin.
  for (int i = 0; i < 28; ++i) columns.push_back(Column({-5.0 + (i % 7) * 1.5, -4.0 + (i / 7) * 2.0}, "S"));
  Regenerate();
  StartWith("A");
  ASSERT_TRUE(Command()->IsLetterMode());
  for (CColumn* column : columns) ClickAt(column->m_origin.x, column->m_origin.y);
  ASSERT_EQ(Command()->GetPicks().size(), 28u);
  Char(kEnter);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(Name(columns[static_cast<size_t>(i)]), std::string(1, char('A' + i)));
  // After Z the name grows by a letter instead of turning over to AA: the 27th column gets ZA and
  // the 28th ZB.
  EXPECT_EQ(Name(columns[26]), "ZA");
  EXPECT_EQ(Name(columns[27]), "ZB");
}

TEST_F(OrderNameCommandTest, TheFirstNameSplitsIntoPrefixAndNumber) {
  struct Case {
    const char* typed;
    bool letters;
    const char* prefix;
    int32_t start;
    const char* first;
    const char* second;
  };
  // Trailing digits become the start number, and without any the count starts at 1. "12345678"
  // gives up its last seven digits and leaves "1" as prefix. The first object keeps the typed
  // text, zeros included, while the next is built from the number: K0012, then K13. A name ending
  // in a letter is stepped as a whole, so prefix and number stay unused.
  const Case cases[] = {
      {"P-", false, "P-", 1, "P-1", "P-2"},
      {"K0012", false, "K", 12, "K0012", "K13"},
      {"12345678", false, "1", 2345678, "12345678", "12345679"},
      {"", false, "", 1, "1", "2"},
      {"Ka", true, "", 0, "Ka", "Kb"},
  };
  // Each case works on a row of its own, from -4 upwards in steps of 2, because the columns of the
  // earlier cases stay in the plan.
  double y = -4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CColumn* a = Column({-3, y}, "S");
    CColumn* b = Column({3, y}, "S");
    Regenerate();
    StartWith(c.typed);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->IsLetterMode(), c.letters);
    EXPECT_EQ(Command()->GetPrefix(), c.prefix);
    EXPECT_EQ(Command()->GetStartNumber(), c.start);
    ClickAt(-3, y);
    ClickAt(3, y);
    Char(kEnter);
    EXPECT_EQ(Name(a), c.first);
    EXPECT_EQ(Name(b), c.second);
    y += 2;
  }
}

TEST_F(OrderNameCommandTest, AContinuousBeamIsNamedWholeFromItsFirstSpanOnly) {
  // The three spans share their end points and the name K7, which makes them one continuous beam;
  // the beam at y = 3 stands apart.
  CBeam* spans[] = {Beam({-5, 0}, {-2, 0}, "K7"), Beam({-2, 0}, {1, 0}, "K7"), Beam({1, 0}, {4, 0}, "K7")};
  CBeam* other = Beam({-5, 3}, {0, 3}, "K8");
  Regenerate();
  StartWith("K20");
  // The second span is no first span: the click does nothing.
  ClickAt(-0.5, 0);
  EXPECT_EQ(Command()->GetPicks().size(), 0u);
  // The point count stays 0 as well, so the command still waits for its first pick.
  EXPECT_EQ(Command()->m_pointCount, 0);
  ClickAt(-3.5, 0);
  ClickAt(-2.5, 3);
  // The chain counts as one pick and uses up one number, so the beam after it gets K21 although
  // three spans were named K20.
  ASSERT_EQ(Command()->GetPicks().size(), 2u);
  Char(kEnter);
  for (CBeam* span : spans) EXPECT_EQ(Name(span), "K20");
  EXPECT_EQ(Name(other), "K21");
}

TEST_F(OrderNameCommandTest, ClickingAPickAgainTakesItBackAndRenumbers) {
  std::vector<CBeam*> beams = ThreeBeams();
  StartWith("K1");
  ClickAt(-2, -3);
  ClickAt(-2, 0);
  ClickAt(-2, 3);
  // The second click on the middle beam removes it from the picks. The numbers follow the picks
  // that remain, so the third beam moves up from K3 to K2.
  ClickAt(-2, 0);
  EXPECT_FALSE(beams[1]->HasStatus(OBJECT_SELECTED));
  ASSERT_EQ(Command()->GetPicks().size(), 2u);
  Char(kEnter);
  EXPECT_EQ(Name(beams[0]), "K1");
  // A beam whose pick was taken back keeps the name it had before the command.
  EXPECT_EQ(Name(beams[1]), "X2");
  EXPECT_EQ(Name(beams[2]), "K2");
}

TEST_F(OrderNameCommandTest, TakingBackTheOnlyPickLetsTheNextClickChooseAnotherKind) {
  std::vector<CBeam*> beams = ThreeBeams();
  CColumn* column = Column({3, 0}, "S9");
  Regenerate();
  StartWith("K1");
  ClickAt(-2, 0);
  ClickAt(-2, 0);
  // With its only pick gone the command is back at its first step, and the kind of the sequence is
  // open again.
  EXPECT_EQ(Command()->m_pointCount, 0);
  ClickAt(3, 0);
  // The first pick fixes the kind of the sequence, here columns although a beam had been picked
  // before.
  EXPECT_EQ(Command()->GetSequenceKind(), KIND_COLUMN);
  // A column sequence refuses a beam.
  ClickAt(-2, 3);
  EXPECT_EQ(Command()->GetPicks().size(), 1u);
  Char(kEnter);
  EXPECT_EQ(Name(column), "K1");
  EXPECT_EQ(Name(beams[2]), "X3");
}

TEST_F(OrderNameCommandTest, AColumnSequenceTakesPanelsAndColumnsInOneNumbering) {
  CColumn* first = Column({-4, 0}, "S1");
  // The panel is a beam by kind and differs by its subtype alone, so the kind by itself cannot
  // decide whether a column sequence accepts an object.
  CBeam* panel = Beam({-2, 0}, {0, 0}, "P1", KIND_BEAM, BEAM_SUBTYPE_PANEL);
  CColumn* last = Column({3, 0}, "S2");
  Regenerate();
  StartWith("S1");
  ClickAt(-4, 0);
  ClickAt(-1, 0);
  ClickAt(3, 0);
  Char(kEnter);
  EXPECT_EQ(Name(first), "S1");
  EXPECT_EQ(Name(panel), "S2");
  EXPECT_EQ(Name(last), "S3");
}

// From a 17-letter name ending in Z every 26 steps add a letter: past 620 steps the name outgrows 40 characters.
TEST_F(OrderNameCommandTest, ALetterRunPastFortyCharactersIsReportedAndCutToThirtyNine) {
  CColumn* first = Column({-3, 0}, "S1");
  CColumn* second = Column({3, 0}, "S2");
  Regenerate();
  const std::string typed = "AAAAAAAAAAAAAAAAZ";
  StartWith(typed);
  ClickAt(-3, 0);
  // Each space skips one name. The 640 skips and the step to the next pick make 641 steps from the
  // typed name, the number the loop at the end repeats.
  for (int i = 0; i < 640; ++i) Char(kSpace);
  ClickAt(3, 0);
  Char(kEnter);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(Name(first), typed);
  // The first step adds a letter and each further 26 add another: 17 + 1 + 24 = 42 letters after
  // 641 steps. That is over the limit, so the first 39 are kept.
  EXPECT_EQ(Name(second).size(), 39u);
  EXPECT_EQ(Name(second).substr(0, 17), typed);
  // The report is still the last prompt after Enter has ended the command; the names are given all
  // the same.
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_ORDER_NAME_TOO_LONG));
  std::string name = typed;
  for (int i = 0; i < 641; ++i) name = NextLetterName(name);
  EXPECT_GT(name.size(), ORDER_NAME_LIMIT);
  EXPECT_EQ(Name(second), name.substr(0, 39));
}

TEST_F(OrderNameCommandTest, OneUndoRestoresEveryNameOfOneEnter) {
  CBeam* spans[] = {Beam({-5, 0}, {-2, 0}, "K7"), Beam({-2, 0}, {1, 0}, "K7")};
  CColumn* column = Column({4, 3}, "S4");
  Regenerate();
  StartWith("K1");
  ClickAt(-3.5, 0);
  Char(kEnter);
  StartWith("S1");
  ClickAt(4, 3);
  // Two runs with an Enter each leave two undo steps, and the undos below take them back one at a
  // time, the latest first.
  Char(kEnter);
  ASSERT_EQ(Name(column), "S1");
  ASSERT_EQ(Name(spans[1]), "K1");
  // Undo puts the copies back in place of the objects: they are found again by their handles.
  const auto named = [this](const CDrawObject* object) { return Name(plan_->FindObject(object->GetHandle())); };
  plan_->Undo();
  EXPECT_EQ(named(column), "S4");
  // The first undo returns the column's name and leaves the beam of the earlier run at K1.
  EXPECT_EQ(named(spans[0]), "K1");
  EXPECT_EQ(plan_->GetLastStatusText(), std::string("Obje adlandırma geri alındı."));
  plan_->Undo();
  EXPECT_EQ(named(spans[0]), "K7");
  EXPECT_EQ(named(spans[1]), "K7");
}

TEST_F(OrderNameCommandTest, EscapeAndCancelNameNothing) {
  std::vector<CBeam*> beams = ThreeBeams();
  StartWith("K1");
  ClickAt(-2, -3);
  Char(kEscape);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(Name(beams[0]), "X1");
  EXPECT_FALSE(beams[0]->HasStatus(OBJECT_SELECTED));
  // Cancel in the name dialog ends the command before it can take a click.
  ScriptModalDialog([](HWND dialog) { Click(::GetDlgItem(dialog, IDCANCEL), POINT{4, 4}); });
  Start(kOrderName);
  EXPECT_EQ(Command(), nullptr);
  // An undo count of 0 covers both ways out: neither Escape after a pick nor Cancel leaves an undo
  // step behind.
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST(OrderNameLetters, TheNextNameStepsTheLastLetterOrGrows) {
  EXPECT_EQ(NextLetterName("A"), "B");
  EXPECT_EQ(NextLetterName("Z"), "ZA");
  // Only the last letter is looked at: AZ becomes AZA and not BA. Upper and lower case each keep
  // to their own run, so Kz grows to Kza.
  EXPECT_EQ(NextLetterName("AZ"), "AZA");
  EXPECT_EQ(NextLetterName("k"), "l");
  EXPECT_EQ(NextLetterName("Kz"), "Kza");
}

}  // namespace
}  // namespace orv::testing
