// "Ko&lon Düşey Açılımları" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens the storey's sheets with one block per column and per short panel; with "Sadece seçili objeleri
// al" on, the selection decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace {

using orv::testing::MessageBoxes;

class ColumnElevationProgram : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    RegisterStructuralAction(ID_STRUCT_COLUMN_ELEVATIONS, &ColumnElevationAction());
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
  }
  void TearDown() override {
    UnregisterStructuralAction(ID_STRUCT_COLUMN_ELEVATIONS);
    DesignedBuildingTest::TearDown();
  }

  CDrawingWnd* UpperPlan() const { return LoadsTest::Storey(0)->GetWindow(); }
  std::vector<CDrawingWnd*> Sheets() const {
    std::vector<CDrawingWnd*> windows;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i) windows.push_back(project_->GetFreeWindow(i));
    return windows;
  }
  // The names of the blocks on every sheet.
  std::vector<std::string> BlockNames() const {
    std::vector<std::string> names;
    for (CDrawingWnd* sheet : Sheets())
      ForEach<CDrawObject>(sheet->GetObjectTable(), [&names](CDrawObject* o) {
        if (o->GetKind() == KIND_BLOCK) names.emplace_back(o->m_entityId);
      });
    std::sort(names.begin(), names.end());
    return names;
  }
  // The display names of the upper storey's columns and of its panels short enough to be columns.
  std::vector<std::string> ExpectedNames(bool selectedOnly) const {
    std::vector<std::string> names;
    for (CDrawObject* object : Objects(0)) {
      if (selectedOnly && !object->HasStatus(OBJECT_SELECTED)) continue;
      std::string name;
      if (object->GetKind() == KIND_COLUMN && !static_cast<CColumn*>(object)->ActsAsPanel()) {
        GetMemberDisplayName(object, name);
      } else if (object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_PANEL &&
                 static_cast<CBeam*>(object)->PanelActsAsColumn()) {
        CColumn column(UpperPlan());
        MakeColumnFromPanel(static_cast<CBeam*>(object), &column);
        GetMemberDisplayName(&column, name);
      } else {
        continue;
      }
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // `answer` scripts the message box the command is to show, when it is to show one.
  void SendColumnElevations(const char* answer = nullptr) {
    frame_->activeDrawingWindow = UpperPlan();
    orv::testing::Headless().Clear();
    if (answer) orv::testing::ExpectMessageBox(IDOK, answer);
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_COLUMN_ELEVATIONS, 0);
  }
};

TEST_F(ColumnElevationProgram, TheUpperStoreysColumnsOpenOnItsSheetsOneBlockEach) {
  ASSERT_TRUE(DesignBuilding());
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_COLUMN_ELEVATIONS));
  // The panel of this building is 4 m long: too long to be a column, so it is left to the panel details.
  const std::vector<std::string> expected = ExpectedNames(false);
  ASSERT_EQ(expected.size(), 6u);
  const int32_t before = project_->GetFreeWindowCount();
  SendColumnElevations();
  EXPECT_TRUE(MessageBoxes().empty());
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  const std::vector<CDrawingWnd*> sheets = Sheets();
  ASSERT_EQ(static_cast<int32_t>(sheets.size()), before + 1);
  const std::string title = std::string(LoadsTest::Storey(0)->m_name) + "-Kolon Düşey Açılımları-1. Pafta";
  EXPECT_EQ(title, sheets.back()->GetTitle());
  EXPECT_TRUE(sheets.back()->m_hWnd != nullptr);
  EXPECT_EQ(BlockNames(), expected);
}

TEST_F(ColumnElevationProgram, WithSelectedOnlyOneSelectedColumnIsOneBlockAndNoneSelectedIsRefused) {
  ASSERT_TRUE(DesignBuilding());
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  // Nothing selected: the menu's guard answers, and no sheet opens.
  const int32_t before = project_->GetFreeWindowCount();
  char refusal[1024] = {};
  LoadStringTo(IDS_NO_SELECTED_MEMBER, refusal);
  SendColumnElevations(refusal);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, refusal);
  EXPECT_EQ(project_->GetFreeWindowCount(), before);

  CColumn* chosen = nullptr;
  for (CDrawObject* object : Objects(0))
    if (!chosen && object->GetKind() == KIND_COLUMN) chosen = static_cast<CColumn*>(object);
  ASSERT_NE(chosen, nullptr);
  chosen->Select();
  SendColumnElevations();
  EXPECT_TRUE(MessageBoxes().empty());
  ASSERT_EQ(project_->GetFreeWindowCount(), before + 1);
  const std::vector<std::string> expected = ExpectedNames(true);
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(BlockNames(), expected);
}

}  // namespace
