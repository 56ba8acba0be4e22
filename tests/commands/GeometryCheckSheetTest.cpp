// Tests of "GCHECK": the wizard run headless through its pages, the results written and selected, and the flow back
// and forth that runs the checks afresh.
#include "commands/GeometryCheckSheet.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/GeneralCommand.h"
#include "structure/Slab.h"
#include "tests/commands/StructureEditFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// The same id is used by both tests, and the wizard opens from inside StartCommand or the pumping
// after it, which is why each script is queued first.
constexpr UINT kGeometryCheck = 13680;

class GeometryCheckSheetTest : public StructureEditTest {
 protected:
  void SetUp() override {
    StructureEditTest::SetUp();
    // The wizard is started through the general command, so that class must be registered here as
    // well.
    RegisterCommandClass("CGeneralCommand", MakeCommand<CGeneralCommand>);
  }

 public:
  // Each wizard page is a window of its own, so the handle has to be asked for again after every
  // Next or Back.
  static HWND Page(HWND sheet) { return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
  static void Press(HWND sheet, int button) {
    ::SendMessageA(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    PumpUntilIdle();
  }
  static std::string Text(HWND page, int item) {
    char text[128] = {};
    ::GetDlgItemTextA(page, item, text, sizeof text);
    return text;
  }
};

TEST_F(GeometryCheckSheetTest, BackUntickNextRunsTheChecksAfreshAndWhatIsFoundStaysSelected) {
  CBeam* first = Beam({-4, 0}, {0, 0}, "K1");
  // K2 covers the whole of K1 on the same line, from -4 to 0, and runs on to 2. The third beam
  // lies 3 away and shares only the name K1, so each check has its own separate finding.
  CBeam* over = Beam({-4, 0}, {2, 0}, "K2");
  CBeam* namesake = Beam({-4, 3}, {0, 3}, "K1");
  Regenerate();
  ScriptModalDialog([&](HWND sheet) {
    char caption[64] = {};
    ::GetWindowTextA(sheet, caption, sizeof caption);
    EXPECT_STREQ(caption, "Geometri Kontrolü");
    HWND checks = Page(sheet);
    EXPECT_EQ(::IsDlgButtonChecked(checks, IDC_GC_OVERLAP_BEAMS), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Text(checks, IDC_GC_MIN_LENGTH), "0.15");
    for (int item : kGeometryCheckItems) {
      EXPECT_EQ(::IsDlgButtonChecked(checks, item), static_cast<UINT>(BST_CHECKED)) << item;
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(checks, item))) << item;
    }
    Click(::GetDlgItem(checks, IDC_GC_SAME_NAMES), POINT{3, 3});  // names off for the first run
    PumpUntilIdle();
    Press(sheet, PSBTN_NEXT);
    HWND results = Page(sheet);
    EXPECT_EQ(Text(results, IDC_GC_OVERLAP_BEAMS), "1 adet bulundu !");
    EXPECT_EQ(Text(results, IDC_GC_SHORT_BEAMS), "Bulunmadı.");
    // Two beams are named K1, yet nothing is reported, because this check was unticked for the
    // first run.
    EXPECT_EQ(Text(results, IDC_GC_SAME_NAMES), "Bulunmadı.");
    EXPECT_EQ(Text(results, IDC_GC_CROSSINGS), "Bulunmadı.");
    EXPECT_EQ(Text(results, IDC_GC_SLAB_AXES), "Bulunmadı.");
    // Of the overlapping pair only one beam is selected, here the longer one.
    EXPECT_TRUE(over->HasStatus(OBJECT_SELECTED));
    EXPECT_FALSE(first->HasStatus(OBJECT_SELECTED));
    Press(sheet, PSBTN_BACK);
    checks = Page(sheet);
    // The clicks toggle: the overlap check goes off, while the name check, unticked before the
    // first run, comes back on.
    Click(::GetDlgItem(checks, IDC_GC_OVERLAP_BEAMS), POINT{3, 3});
    Click(::GetDlgItem(checks, IDC_GC_SAME_NAMES), POINT{3, 3});
    PumpUntilIdle();
    Press(sheet, PSBTN_NEXT);
    results = Page(sheet);
    EXPECT_EQ(Text(results, IDC_GC_OVERLAP_BEAMS), "Bulunmadı.");
    // This result is given without a number, unlike the counted findings of the other checks.
    EXPECT_EQ(Text(results, IDC_GC_SAME_NAMES), "Bulundu !");
    Press(sheet, PSBTN_FINISH);
  });
  frame_->StartCommand(plan_, kGeometryCheck);
  PumpUntilIdle();
  EXPECT_EQ(PendingModalScripts(), 0u);
  // The second run dropped the selection of the first, so only its own findings are left after
  // Finish.
  EXPECT_FALSE(over->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(first->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(namesake->HasStatus(OBJECT_SELECTED));
}

TEST_F(GeometryCheckSheetTest, ACrossingPairCountsOnceWithBothSelectedAndASlabWithOneAxisIsReported) {
  CBeam* a = Beam({-2, 0}, {2, 0}, "K1");
  // The beams cross at (0, 0), in the middle of both, so neither merely touches the other with an
  // end.
  CBeam* b = Beam({0, -2}, {0, 2}, "K2");
  auto* slab = new CSlab(plan_, SLAB_TYPE_FLOOR);
  slab->AssignHandle();
  // Three points are added so that the four corners can be set at the indices 0 to 3.
  slab->AddNodePoints(3);
  const Point2D corners[] = {{4, 0}, {8, 0}, {8, 4}, {4, 4}};
  for (int32_t i = 0; i < 4; ++i) slab->SetNodeXY(i, corners[i].x, corners[i].y);
  CSlabStrip strip;
  strip.SetLine({0, 1, -2});
  // The slab gets a single strip and therefore one axis, which is the case the check reports.
  slab->m_strips.push_back(strip);
  plan_->GetObjectTable()->Add(slab);
  Regenerate();
  ScriptModalDialog([&](HWND sheet) {
    Press(sheet, PSBTN_NEXT);
    HWND results = Page(sheet);
    // The crossing counts once for the pair, not once for each beam, although both end up
    // selected.
    EXPECT_EQ(Text(results, IDC_GC_CROSSINGS), "1 adet bulundu !");
    EXPECT_EQ(Text(results, IDC_GC_SLAB_AXES), "1 adet bulundu !");
    EXPECT_EQ(Text(results, IDC_GC_THROUGH_COLUMNS), "Bulunmadı.");
    EXPECT_EQ(Text(results, IDC_GC_BEAM_OFFSETS), "Bulunmadı.");
    Press(sheet, PSBTN_FINISH);
  });
  frame_->StartCommand(plan_, kGeometryCheck);
  PumpUntilIdle();
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_TRUE(a->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(b->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(slab->HasStatus(OBJECT_SELECTED));
}

}  // namespace
}  // namespace orv::testing
