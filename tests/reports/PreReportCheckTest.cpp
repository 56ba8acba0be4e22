// The check before a calculation report: the eighteen flags on small projects whose stored values are set by hand,
// the section adequacy list with its lines in storey and object order, the desktop's text viewer on it, and the
// dialog of the findings.
#include "reports/PreReportCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/reports/ReportsFixture.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;

// The cases hold lambdas that take the fixture by reference. C++ does not let them reach the
// base's protected members that way, so the public helpers here pass on the storeys and the
// project.
class PreReportCheck : public orv::testing::ReportsTest {
 public:
  // What the cases' lambdas reach.
  CStory* S(int32_t index) const { return Storey(index); }
  CProject& P() const { return *project_; }
  void AddPanel() { AddBeam(Storey(0)->GetWindow(), {0, 0}, {4, 0}, BEAM_SUBTYPE_PANEL); }
  // The building's height Hn shared evenly by its storeys.
  void BuildingHeight(double total) {
    // The total is a double, so the shares are not cut to whole metres; without storeys the loop
    // does not run and nothing is divided by zero.
    const int32_t count = project_->GetStoryCount();
    for (int32_t i = 0; i < count; ++i) Storey(i)->SetHeight(total / count);
  }

 protected:
  // The flags set, by their place in the record.
  static std::vector<int> Set(const CProjectErrorRecord& record) {
    // The places come out in ascending order, so the expected lists have to be written that way
    // too.
    std::vector<int> set;
    for (size_t i = 0; i < record.m_flags.size(); ++i)
      if (record.m_flags[i]) set.push_back(static_cast<int>(i));
    return set;
  }
  // The storey's floor moved by d in x and y under every load case, as a frame analysis would leave it.
  static void Drift(CStory* storey, double d) {
    // Rows 0 and 1 are the two translations; the rotation in row 2 keeps its value. Filling every
    // case makes the result independent of the load case the check reads.
    for (size_t c = 0; c < STORY_DISPLACEMENT_CASES; ++c) {
      storey->m_floorDisplacements[0][c] = d;
      storey->m_floorDisplacements[1][c] = d;
    }
  }
};

// Most rules are tried just inside and just outside their limit. The whole list of flags is
// compared, so a flag that a case raises by accident fails it as well as one that stays away.
TEST_F(PreReportCheck, EachFlagFollowsItsRuleAtItsLimit) {
  struct Case {
    const char* what;
    std::function<void(PreReportCheck&)> set;
    std::vector<int> flags;
  };
  const Case cases[] = {
      {"nothing found", [](PreReportCheck&) {}, {}},
      {"alpha exactly 0.7", [](PreReportCheck& t) { t.S(0)->m_strongColumnRatios[2] = 0.7; }, {}},
      {"alpha 0.6999", [](PreReportCheck& t) { t.S(0)->m_strongColumnRatios[3] = 0.6999; }, {0}},
      {"C16 in the columns of a frame without panels",
       [](PreReportCheck&) { g_designSettings->m_project.m_concreteClasses[0] = 16; },
       {3}},
      {"C16 in zone 3",
       [](PreReportCheck&) {
         // The same concrete as in the case before; the zone alone takes flag 3 away.
         g_designSettings->m_project.m_concreteClasses[0] = 16;
         g_designSettings->m_project.m_earthquakeZone = 3;
       },
       {}},
      // 100 t dead and 50 t live load at 0.3: 115 t, a mass of 115 / 9.81 = 11.723 t s²/m.
      {"95 % of the mass in the modes",
       [](PreReportCheck& t) {
         CStory* s = t.S(0);
         s->m_values[STORY_DEAD_LOAD] = 100;
         s->m_values[STORY_LIVE_LOAD] = 50;
         s->m_values[STORY_LIVE_LOAD_FACTOR] = 0.3;
         for (CStoryQuakeData* quake : {&s->m_quakeX, &s->m_quakeY}) {
           quake->SetRowCount(2);
           // Neither mode is enough alone: 80 % and 15 % pass as a sum of 95 %, so the shares have
           // to be added over the rows.
           quake->At(0, QUAKE_MASS_SHARE) = 0.80 * 115 / 9.81;
           quake->At(1, QUAKE_MASS_SHARE) = 0.15 * 115 / 9.81;
         }
       },
       {}},
      {"85 % of the mass in the modes",
       [](PreReportCheck& t) {
         CStory* s = t.S(0);
         s->m_values[STORY_DEAD_LOAD] = 100;
         s->m_values[STORY_LIVE_LOAD] = 50;
         s->m_values[STORY_LIVE_LOAD_FACTOR] = 0.3;
         s->m_quakeX.SetRowCount(1);
         s->m_quakeX.At(0, QUAKE_MASS_SHARE) = 0.95 * 115 / 9.81;
         s->m_quakeY.SetRowCount(1);
         // X has its 95 % and Y stops at 85 %: one direction falling short raises the flag.
         s->m_quakeY.At(0, QUAKE_MASS_SHARE) = 0.85 * 115 / 9.81;
       },
       {4}},
      {"a drift beyond its limit", [](PreReportCheck& t) { t.S(0)->m_irregularity[STORY_FLAG_DRIFT] = 1; }, {5}},
      // θ = W Δ / (V h) = 100 t · Δ / (10 t · 3 m): 0.12 at Δ = 0.036 m.
      {"theta just above 0.12",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 0;
         CStory* s = t.S(0);
         s->SetHeight(3);
         s->m_values[STORY_DEAD_LOAD] = 100;
         // Equal loads in X and Y, with the equal drifts of Drift, give both directions the same
         // θ: 100 · 0.0361 / (10 · 3) = 0.1203 here and 0.1197 for 0.0359 in the next case.
         s->m_values[STORY_LATERAL_LOAD_X] = s->m_values[STORY_LATERAL_LOAD_Y] = 10;
         Drift(s, 0.0361);
       },
       {6}},
      {"theta just below 0.12",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 0;
         CStory* s = t.S(0);
         s->SetHeight(3);
         s->m_values[STORY_DEAD_LOAD] = 100;
         s->m_values[STORY_LATERAL_LOAD_X] = s->m_values[STORY_LATERAL_LOAD_Y] = 10;
         Drift(s, 0.0359);
       },
       {}},
      {"theta without storey shear",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 0;
         // No lateral load is given, so V would be a zero divisor. Even a drift of 0.5 m must then
         // raise nothing.
         t.S(0)->m_values[STORY_DEAD_LOAD] = 100;
         Drift(t.S(0), 0.5);
       },
       {}},
      {"Hn 59 m in zone 1",
       [](PreReportCheck& t) {
         // The zone is not set in the zone 1 cases, which therefore rely on the one the fixture
         // leaves.
         t.P().m_analysisMode = 2;
         t.BuildingHeight(59);
       },
       {}},
      {"Hn 61 m in zone 1",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 2;
         t.BuildingHeight(61);
       },
       {7}},
      {"Hn 26 m with a soft storey in zone 2",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 2;
         g_designSettings->m_project.m_earthquakeZone = 2;
         t.BuildingHeight(26);
         // The soft storey lowers the permitted height: 26 m is flagged here and 24 m passes in
         // the next case, far below the 59 m that pass in zone 1 without an irregularity.
         t.S(0)->m_irregularity[STORY_FLAG_SOFT] = 1;
       },
       {7}},
      {"Hn 24 m with a soft storey in zone 2",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 2;
         g_designSettings->m_project.m_earthquakeZone = 2;
         t.BuildingHeight(24);
         t.S(0)->m_irregularity[STORY_FLAG_SOFT] = 1;
       },
       {}},
      {"torsional irregularity in zone 1",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 2;
         // The irregularity alone brings flag 7; the case sets no height.
         t.S(0)->m_irregularity[STORY_FLAG_TORSION] = 1;
       },
       {7}},
      {"Hn 74 m in zone 3",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 2;
         g_designSettings->m_project.m_earthquakeZone = 3;
         t.BuildingHeight(74);
       },
       {}},
      {"Hn 76 m in zone 4",
       [](PreReportCheck& t) {
         t.P().m_analysisMode = 2;
         g_designSettings->m_project.m_earthquakeZone = 4;
         t.BuildingHeight(76);
       },
       {7}},
      {"R = 7 with a panel",
       [](PreReportCheck& t) {
         g_designSettings->m_project.m_behaviour = 7;
         t.AddPanel();
       },
       {}},
      {"R = 7.5 with a panel",
       [](PreReportCheck& t) {
         g_designSettings->m_project.m_behaviour = 7.5;
         t.AddPanel();
       },
       {8}},
      {"R = 7.5 with the panel in the basement",
       [](PreReportCheck& t) {
         g_designSettings->m_project.m_behaviour = 7.5;
         // Makes the panel's own storey the topmost one of the rigid basement, so the same R = 7.5
         // that was flagged above passes.
         g_designSettings->m_project.m_rigidBasementStorey = t.S(0)->m_number;
         t.AddPanel();
       },
       {}},
      {"no load analysis",
       [](PreReportCheck& t) {
         // The three entries stand for the load, earthquake and frame analyses. A zero at place i
         // raises flag 15 + i, here 15.
         t.P().m_analysisDone = {0, 1, 1};
       },
       {15}},
      {"no earthquake analysis",
       [](PreReportCheck& t) {
         t.P().m_analysisDone = {1, 0, 1};
       },
       {16}},
      {"no frame analysis",
       [](PreReportCheck& t) {
         t.P().m_analysisDone = {1, 1, 0};
       },
       {17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh project and settings for every case.
    TearDown();
    // The test framework has already called SetUp once and will call TearDown once more at the
    // end. Tearing down first and setting up second keeps the calls paired in every pass.
    SetUp();
    // Has to follow SetUp, which would otherwise replace what the case has changed.
    c.set(*this);
    CProjectErrorRecord record;
    // The return value says whether anything was found, so it must agree with the flags being
    // empty or not.
    EXPECT_EQ(!c.flags.empty(), record.WriteSectionAdequacyList());
    EXPECT_EQ(c.flags, Set(record));
  }
}

TEST_F(PreReportCheck, TheOldCodeIsNotCheckedAndWritesNoList) {
  project_->m_codeEdition = 0;
  // Under the newer code these values would raise flags 15, 16 and 17, and the ratio of 0.1 flag
  // 0. Here none may appear, and the file is not even created.
  project_->m_analysisDone = {0, 0, 0};
  Storey(0)->m_strongColumnRatios[0] = 0.1;
  CProjectErrorRecord record;
  EXPECT_FALSE(record.WriteSectionAdequacyList());
  EXPECT_TRUE(Set(record).empty());
  EXPECT_FALSE(Exists(ProgramPath(SECTION_ADEQUACY_LIST)));
}

TEST_F(PreReportCheck, TheListHoldsWarningsThenMissingSteelInStoreyAndObjectOrder) {
  // Taken before the second storey is added, so that the index cannot come to mean another storey.
  CDrawingWnd* lower = Storey(0)->GetWindow();
  CDrawingWnd* upper = AddStorey("2. KAT");
  // The upper storey: a beam of three spans with a warning on every span, a column with a warning and its bars
  // missing; the lower one: a column without bars and one with a warning.
  CColumn* warned = nullptr;
  {
    CColumn* column = AddColumn(upper, {0, 0}, 0.4, 0.4);
    column->SetEntityId("S101");
    column->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
    // Kept so that the loop over the bars below can leave this column out; it must appear in both
    // parts of the list.
    warned = column;
    // Three beams that meet end to end and share one name. The list is expected to name K101 once,
    // not once for each span.
    for (const auto& span : {std::pair{0.0, 4.0}, std::pair{4.0, 8.0}, std::pair{8.0, 12.0}}) {
      CBeam* beam = AddBeam(upper, {span.first, 0}, {span.second, 0});
      beam->SetEntityId("K101");
      beam->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
    }
    Regenerate(upper);
  }
  {
    CColumn* bare = AddColumn(lower, {0, 0}, 0.4, 0.4);
    bare->SetEntityId("S1");
    CColumn* other = AddColumn(lower, {5, 0}, 0.4, 0.4);
    other->SetEntityId("S2");
    // Another warning than the one on S101, to show that the first part of the list is not tied to
    // a single status flag.
    other->SetStatusFlags(DESIGN_AXIAL_FORCE_LIMIT, true);
    Regenerate(lower);
  }
  // Bars that cover the columns' minimum steel, except on S1 and S101.
  for (CDrawingWnd* plan : {upper, lower})
    ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
      // The object table holds beams as well; the cast gives null for them and they are passed
      // over.
      auto* column = dynamic_cast<CColumn*>(object);
      if (!column || column == warned || std::string(column->m_entityId) == "S1") return;
      column->m_rebars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = 20;
      column->m_rebars.m_values[CColumnRebarRecord::CORNER_COUNT] = 4;
      column->m_rebars.m_values[CColumnRebarRecord::SIDE_DIAMETER] = 20;
      column->m_rebars.m_values[CColumnRebarRecord::SIDE_COUNT] = 8;
    });

  CProjectErrorRecord record;
  EXPECT_TRUE(record.WriteSectionAdequacyList());
  // Five lines but two flags: a flag tells that a kind of finding exists, not how many members
  // have it.
  EXPECT_EQ((std::vector<int>{1, 11}), Set(record));
  // The first three lines are the warnings, the last two the missing steel. Each part starts again
  // with the upper storey, and within a storey the members keep the order in which they were
  // added.
  EXPECT_EQ(CrLf({"ADI=S101   KATI=2. KAT", "ADI=K101   KATI=2. KAT", "ADI=S2   KATI=1. KAT", "ADI=S101   KATI=2. KAT",
                  "ADI=S1   KATI=1. KAT"}),
            ReadBytes(ProgramPath(SECTION_ADEQUACY_LIST)));
  // The desktop's opener gets the list's full path as one argument, started in the program folder.
  const auto editor = Recorded("xdg-open");
  ASSERT_TRUE(editor);
  // The program's name and one argument; a path split at a space would make more.
  ASSERT_EQ(2u, editor->size());
  EXPECT_EQ(RealFolder(ProgramPath(SECTION_ADEQUACY_LIST)), RealFolder((*editor)[1]));
}

// Where the desktop has no opener that can be started, the person is told where the list lies: once in a run of the
// program, not before every report.
TEST_F(PreReportCheck, AListNothingCanOpenIsNamedWithTheFileItWasWrittenToOnce) {
  CDrawingWnd* plan = Storey(0)->GetWindow();
  CColumn* column = AddColumn(plan, {0, 0}, 0.4, 0.4);
  column->SetEntityId("S1");
  column->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
  Regenerate(plan);
  // A path where no program lies, so that starting the opener fails.
  SetProgramCommand("xdg-open", "/yok/masaustu-acici");
  // As the program starts.
  ForgetSectionAdequacyListNotice();
  orv::testing::ExpectMessageBox(IDOK, "xdg-open programı çalıştırılamadı.\nListe " +
                                           ProgramPath(SECTION_ADEQUACY_LIST) + " dosyasına yazıldı.");
  // Every pass uses a new record, so the memory of having told the person must outlive the
  // records. The failed opener changes neither the result nor the written list.
  for (int report = 0; report < 3; ++report) {
    SCOPED_TRACE(report);
    CProjectErrorRecord record;
    EXPECT_TRUE(record.WriteSectionAdequacyList());
    EXPECT_NE("", ReadBytes(ProgramPath(SECTION_ADEQUACY_LIST)));
  }
  // No answer left over shows that the message came; the count of one below shows that the second
  // and third passes stayed silent.
  EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers());
  EXPECT_EQ(1u, orv::testing::MessageBoxes().size());
  // A new run of the program says it again.
  ForgetSectionAdequacyListNotice();
  orv::testing::ExpectMessageBox(IDOK, "xdg-open programı çalıştırılamadı.");
  CProjectErrorRecord again;
  EXPECT_TRUE(again.WriteSectionAdequacyList());
  EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers());
  ForgetSectionAdequacyListNotice();
}

TEST_F(PreReportCheck, TheViewerIsAskedToShowExactlyWhenTheCheckSaysSo) {
  struct Case {
    const char* what;
    std::function<void(PreReportCheck&)> set;
    // What RunPreReportCheck returns, whether the list file exists afterwards and whether the
    // dialog of findings opens are stated separately, because they do not go together: with the
    // option off the answer is true although nothing was checked.
    bool view;
    bool listWritten;
    bool dialog;
  };
  const Case cases[] = {
      {"the option off", [](PreReportCheck&) { g_designSettings->m_project.m_checkBeforeReport = 0; }, true, false,
       false},
      {"the old code",
       [](PreReportCheck& t) {
         g_designSettings->m_project.m_checkBeforeReport = 1;
         t.P().m_codeEdition = 0;
       },
       false, false, false},
      {"the 1997 code without findings", [](PreReportCheck&) { g_designSettings->m_project.m_checkBeforeReport = 1; },
       false, true, false},
      {"findings",
       [](PreReportCheck& t) {
         g_designSettings->m_project.m_checkBeforeReport = 1;
         // The missing earthquake analysis raises flag 16 and the ratio of 0.5 flag 0. Neither
         // names a member, so the list is written but stays empty.
         t.P().m_analysisDone = {1, 0, 1};
         t.S(0)->m_strongColumnRatios[0] = 0.5;
       },
       true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.set(*this);
    // Filled by the script while RunPreReportCheck has the dialog open, so it must be declared
    // outside the lambda that captures it.
    std::vector<std::string> ticked;
    if (c.dialog)
      ScriptModalDialog([&](HWND dialog) {
        for (int box : CProjectErrorsDlg::BOXES)
          if (::IsDlgButtonChecked(dialog, box) == BST_CHECKED) ticked.push_back(std::to_string(box));
        ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      });
    // The script has to be in place before this call, because a modal dialog holds the call until
    // someone closes it.
    EXPECT_EQ(c.view, RunPreReportCheck());
    EXPECT_EQ(c.listWritten, Exists(ProgramPath(SECTION_ADEQUACY_LIST)));
    if (c.listWritten) {
      EXPECT_EQ("", ReadBytes(ProgramPath(SECTION_ADEQUACY_LIST)));
    }
    EXPECT_FALSE(Recorded("xdg-open", false)) << "an empty list is not opened";
    if (c.dialog) {
      // Exactly two boxes for the two findings; an extra tick fails as well.
      EXPECT_EQ((std::vector<std::string>{"10000", "10140"}), ticked);
    }
    // A script still waiting would mean that the expected dialog never opened.
    EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  }
}

}  // namespace
