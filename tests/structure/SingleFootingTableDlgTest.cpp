// "Tekil Temel Bildirim": a row per footing with its column, sizes shown in whole centimetres and written back only
// where the user changed them, and OK as one undo step that undo and redo take back and forth with the table's two texts.
#include "structure/SingleFootingTableDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/ObjectSetWalk.h"
#include "platform/testing/ModalScript.h"
#include "structure/SingleFooting.h"
#include "tests/structure/AxisFixture.h"
#include "tests/structure/ColumnFixture.h"

namespace {

using orv::testing::CellText;
using orv::testing::EditCell;
using orv::testing::ScriptModalDialog;

class SingleFootingTableDlgTest : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    CSingleFooting::Register();
  }
  void TearDown() override {
    CSingleFooting::Unregister();
    ColumnTest::TearDown();
  }
  void Run(const std::function<void(HWND, CSingleFootingTableDlg&)>& script, UINT button = IDOK) {
    CSingleFootingTableDlg dialog(plan_);
    ScriptModalDialog([&](HWND window) {
      script(window, dialog);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    dialog.DoModal();
  }
  // A centred footing under a new 0.3 x 0.6 column at the point.
  CSingleFooting* Add(LPCSTR name, Point2D at, double width, double height) {
    CColumn* column = AddRectangle(at, 0.3, 0.6, 0, 0);
    column->SetEntityId((std::string("S") + (name + 1)).c_str());
    auto* footing = new CSingleFooting(plan_);
    footing->AddNodePoints(3);
    footing->AssignHandle();
    footing->m_width = width;
    footing->m_height = height;
    footing->m_placement = 0;
    footing->LinkParent(column, false);
    footing->SetEntityId(name);
    plan_->GetObjectTable()->Add(footing);
    footing->FinishGeometry();
    return footing;
  }
};

TEST_F(SingleFootingTableDlgTest, EveryFootingIsARowWithItsColumnAndItsSizesInCentimetres) {
  CSingleFooting* footing = Add("T1", {0, 0}, 1.234, 1.5);
  footing->m_heightByColumn = 0.456;
  Add("T2", {5, 0}, 2.0, 1.15);
  Run(
      [&](HWND, CSingleFootingTableDlg& dialog) {
        ASSERT_EQ(dialog.m_grid.GetRowCount(), 2);
        // "X Kaç." is (1.234 - 0.3) / 2 = 0.467 m.
        const char* expected[2][8] = {{"T1", "S1", "123", "150", "46.7", "45", "45", "30"},
                                      {"T2", "S2", "200", "115", "85", "27.5", "40", "30"}};
        for (int row = 0; row < 2; ++row)
          for (int cell = 0; cell < 8; ++cell)
            EXPECT_EQ(CellText(dialog.m_grid, row, cell), expected[row][cell]) << row << "," << cell;
      },
      IDCANCEL);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  EXPECT_EQ(footing->m_width, 1.234);
}

TEST_F(SingleFootingTableDlgTest, OkWritesBackOnlyTheCellsTheUserChangedAndPlacesEveryFootingAgain) {
  // Fractional centimetres: 123.4 cm wide, 45.6 cm deep at the column, 41.25 cm high.
  CSingleFooting* odd = Add("T1", {0, 0}, 1.234, 1.4125);
  odd->m_heightByColumn = 0.456;
  CSingleFooting* other = Add("T2", {5, 0}, 1.5, 1.5);
  Run([&](HWND window, CSingleFootingTableDlg& dialog) {
    EditCell(window, dialog.m_grid, 0, 3, "160");
    EditCell(window, dialog.m_grid, 1, 2, "180");
    EditCell(window, dialog.m_grid, 1, 7, "35");
    EditCell(window, dialog.m_grid, 1, 0, "t9");
  });
  // The cells left alone keep their exact values; the edited one takes the whole centimetres typed.
  EXPECT_EQ(odd->m_width, 1.234);
  EXPECT_EQ(odd->m_heightByColumn, 0.456);
  EXPECT_DOUBLE_EQ(odd->m_height, 1.6);
  EXPECT_DOUBLE_EQ(other->m_width, 1.8);
  EXPECT_DOUBLE_EQ(other->m_heightBySide, 0.35);
  EXPECT_STREQ(other->m_entityId, "t9");
  // The regeneration centres both again under their columns.
  EXPECT_NEAR(odd->m_deltaX, (1.234 - 0.3) / 2, 1e-12);
  EXPECT_NEAR(other->m_deltaX, 0.75, 1e-12);
}

TEST_F(SingleFootingTableDlgTest, OneUndoRestoresEveryFootingAndRedoShowsTheSecondLine) {
  Add("T1", {0, 0}, 1.234, 1.5);
  Add("T2", {5, 0}, 1.5, 1.5);
  Run([&](HWND window, CSingleFootingTableDlg& dialog) { EditCell(window, dialog.m_grid, 1, 3, "170"); });
  EXPECT_EQ(plan_->GetUndoSize(), 3);
  plan_->Undo();
  EXPECT_EQ(plan_->GetUndoPosition(), 0);
  EXPECT_STREQ(plan_->GetLastStatusText(), "Tekil temel bildirim tablosunda yapılan değişiklikler geri alındı.");
  // The undo record puts copies back in place of the edited footings.
  const auto width = [&](LPCSTR name) {
    double found = -1;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* o) {
      if (auto* f = dynamic_cast<CSingleFooting*>(o); f && std::string(f->m_entityId) == name)
        found = f->m_width * 1000 + f->m_height;
    });
    return found;
  };
  EXPECT_NEAR(width("T1"), 1234 + 1.5, 1e-9);
  EXPECT_NEAR(width("T2"), 1500 + 1.5, 1e-9);
  plan_->Redo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Tekil temel bildirim tablosunda yapılan değişiklikler ileri alındı.");
  EXPECT_NEAR(width("T1"), 1234 + 1.5, 1e-9);
  EXPECT_NEAR(width("T2"), 1500 + 1.7, 1e-9);
}

}  // namespace
