// Tests of "ARRAY" through its dialog: the copies' places for both step types, the refused inputs, parents copied
// with their children, copies merged into equal objects, the one undo step and the sources left deselected.
#include "commands/ArrayCopyDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/GeneralCommand.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

constexpr UINT kArray = 13090;

class ArrayCopyDlgTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    // The one-shot commands are the real ones here, not the fixture's spies.
    RegisterCommandClass("CGeneralCommand", MakeCommand<CGeneralCommand>);
    saved_ = g_objectSettings->m_drafting;
  }
  void TearDown() override {
    g_objectSettings->m_drafting = saved_;
    TransformTest::TearDown();
  }

 public:
  // Fills the dialog, presses OK and, when the dialog is still open after that, Cancel.
  void Run(const char* count, const char* dx, const char* dy, bool between) {
    ScriptModalDialog([=](HWND dialog) {
      char caption[64] = {};
      ::GetWindowTextA(dialog, caption, sizeof caption);
      EXPECT_STREQ(caption, "Obje Çoğaltma");
      ::SetDlgItemTextA(dialog, IDC_ARRAY_COUNT, count);
      ::SetDlgItemTextA(dialog, IDC_ARRAY_STEP_X, dx);
      ::SetDlgItemTextA(dialog, IDC_ARRAY_STEP_Y, dy);
      Click(::GetDlgItem(dialog, between ? IDC_ARRAY_STEP_BETWEEN : IDC_ARRAY_STEP_TOTAL), POINT{3, 3});
      Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
      if (::IsWindow(dialog) && ::IsWindowVisible(dialog)) Click(::GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
    });
    Start(kArray);
    EXPECT_EQ(PendingModalScripts(), 0u);
  }
  // The x of the first point of every line of the window at the height of the source but the source, in increasing
  // order.
  std::vector<double> CopiedXs(const CDrawObject* source) const {
    std::vector<double> xs;
    for (CDrawObject* line : Others(KIND_LINE, {source}))
      if (PointOf(line, 0).y == PointOf(source, 0).y) xs.push_back(PointOf(line, 0).x);
    std::sort(xs.begin(), xs.end());
    return xs;
  }

  CDraftingSettings saved_;
};

TEST_F(ArrayCopyDlgTest, CopiesLieAtTheStepOrAtTheStepDividedByTheCount) {
  struct Case {
    bool between;
    std::vector<double> xs;
  };
  double y = -3;
  for (const Case& c : {Case{true, {2, 4, 6}}, Case{false, {2.0 / 3, 4.0 / 3, 2}}}) {
    SCOPED_TRACE(c.between ? "step between copies" : "step to the last copy");
    CLine* source = RealLine({-1, y}, {-1, y + 1});
    y += 3;
    source->Select();
    Run("3", "2", "0", c.between);
    const std::vector<double> xs = CopiedXs(source);
    ASSERT_EQ(xs.size(), 3u);
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], -1 + c.xs[i], 1e-12);
    EXPECT_FALSE(source->HasStatus(OBJECT_SELECTED));
    EXPECT_EQ(g_objectSettings->m_drafting.m_arrayCount, 3);
    EXPECT_EQ(g_objectSettings->m_drafting.m_arrayStepBetween, c.between ? 1 : 0);
    // One undo takes every copy away.
    plan_->Undo();
    EXPECT_TRUE(CopiedXs(source).empty());
    EXPECT_EQ(plan_->GetLastStatusText(), std::string("Obje çoğaltma geri alındı."));
  }
}

TEST_F(ArrayCopyDlgTest, AZeroCountOrAboutZeroStepsAreRefusedAndTheDialogStaysOpen) {
  CLine* source = RealLine({-1, 0}, {-1, 1});
  source->Select();
  ExpectMessageBox(IDOK, "Çoğaltma Sayısı Hatalı.");
  Run("0", "2", "0", true);
  ExpectMessageBox(IDOK, "Çoğaltma Aralıkları Hatalı.");
  Run("2", "0", "5e-8", true);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  ASSERT_EQ(MessageBoxes().size(), 2u);
  for (const auto& box : MessageBoxes()) EXPECT_EQ(box.type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
  EXPECT_TRUE(CopiedXs(source).empty());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(ArrayCopyDlgTest, AChildTakesItsParentIntoEveryPassWithTheLinksRenewed) {
  CLine* parent = RealLine({-2, 0}, {-2, 2});
  CLine* child = RealLine({-2, 2}, {-1, 2});
  child->LinkParent(parent, true);
  child->Select();
  Run("2", "0", "-3", true);
  const std::vector<CDrawObject*> copies = Others(KIND_LINE, {parent, child});
  ASSERT_EQ(copies.size(), 4u);
  int children = 0;
  for (CDrawObject* copy : copies) {
    if (copy->GetParentCount() == 0) continue;
    ++children;
    CDrawObject* copiedParent = copy->GetParent(0);
    ASSERT_NE(copiedParent, nullptr);
    EXPECT_NE(copiedParent, parent);
    EXPECT_EQ(copiedParent->GetChild(0), copy);
    // Each child's parent is the copy made in its own pass, standing under it.
    EXPECT_NEAR(PointOf(copiedParent, 1).y, PointOf(copy, 0).y, 1e-12);
  }
  EXPECT_EQ(children, 2);
  EXPECT_FALSE(parent->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(child->HasStatus(OBJECT_SELECTED));
}

TEST_F(ArrayCopyDlgTest, ACopyOnAnEqualColumnIsMergedAndTheLinksGoToThatColumn) {
  CColumn* source = RealColumn({-2, 0}, 0.4, 0.4);
  CColumn* standing = RealColumn({1, 0}, 0.4, 0.4);
  CLine* child = RealLine({-2, 0}, {-2, 3});
  child->LinkParent(source, true);
  child->Select();
  const int32_t columns = static_cast<int32_t>(Others(KIND_COLUMN, {}).size());
  Run("1", "3", "0", true);
  EXPECT_EQ(static_cast<int32_t>(Others(KIND_COLUMN, {}).size()), columns);
  const std::vector<CDrawObject*> copies = Others(KIND_LINE, {child});
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->GetParent(0), standing);
  bool listed = false;
  for (int32_t i = 0; i < standing->GetChildCount(); ++i) listed = listed || standing->GetChild(i) == copies[0];
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace orv::testing
