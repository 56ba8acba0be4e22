// Scenarios of the load command driven through the plan window's input: point loads after the settings, linear loads,
// their refused second click, the cancel and undo.
#include "placement/LoadCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "structure/Load.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kPointLoad = 14230;
constexpr UINT kLinearLoad = 14240;
constexpr UINT kLoadSettings = 14250;

class LoadCommandTest : public PlacementTest {
 protected:
  // The four load values all differ, so a check on a placed load also tells whether the point or
  // the linear pair was used, and whether G and Q were swapped.
  void SetUp() override {
    PlacementTest::SetUp();
    project_->m_workingMode = WORKING_MODE_CEILING;
    CLoadSettings& d = g_objectSettings->m_load;
    d.m_pointLoadG = 1500;
    d.m_pointLoadQ = 500;
    d.m_lineLoadG = 300;
    d.m_lineLoadQ = 200;
  }
  CLoadCommand* Command() const { return dynamic_cast<CLoadCommand*>(Running()); }
  // The static cast relies on the filter by kind: objects of KIND_LOAD are taken to be CLoad
  // without a check at run time.
  std::vector<CLoad*> Loads() const {
    std::vector<CLoad*> loads;
    for (CDrawObject* object : ObjectsOfKind(KIND_LOAD)) loads.push_back(static_cast<CLoad*>(object));
    return loads;
  }
};

TEST_F(LoadCommandTest, TheSettingsThenAClickPlaceAPointLoadThatOneUndoRemoves) {
  // The script is queued before the command is sent because the dialog is modal: SendCommand does
  // not come back until the dialog has been answered.
  ScriptModalDialog([](HWND dialog) { Click(GetDlgItem(dialog, IDOK), POINT{4, 4}); });
  SendCommand(kLoadSettings);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Prompt(), "Noktasal yükün yerini belirleyin.");
  // The settings command leaves the point load as the command to repeat. Enter at the end of the
  // test therefore starts LOAD POINT directly, with no dialog script waiting for it.
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kPointLoad));
  ClickAt(2, 3);
  EXPECT_EQ(Command(), nullptr);
  std::vector<CLoad*> loads = Loads();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]->m_loadType, LOAD_TYPE_POINT);
  EXPECT_EQ(loads[0]->GetPointCount(), 1);
  EXPECT_EQ(loads[0]->m_x[0], 2);
  EXPECT_EQ(loads[0]->m_y[0], 3);
  EXPECT_EQ(loads[0]->m_g, 1500);
  EXPECT_EQ(loads[0]->m_q, 500);
  EXPECT_NE(loads[0]->GetHandle(), 0);
  plan_->Undo();
  EXPECT_TRUE(Loads().empty());
  Char(13);
  ASSERT_NE(Command(), nullptr);
  EXPECT_STREQ(Command()->GetName(), "LOAD POINT");
}

// The repeated click at (1, 1) is refused but the load stays in hand, so the command could still
// take another second point; Escape then discards it.
TEST_F(LoadCommandTest, ALinearLoadRefusesItsFirstPointAndEscLeavesNoLoad) {
  SendCommand(kLinearLoad);
  EXPECT_EQ(Prompt(), "Çizgisel yükün ilk noktasını verin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Çizgisel yükün ikinci noktasını verin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  ASSERT_NE(Command(), nullptr);
  EXPECT_NE(Command()->Load(), nullptr);
  Char(27);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_TRUE(Loads().empty());

  SendCommand(kLinearLoad);
  ClickAt(1, 1);
  ClickAt(4, 2);
  const std::vector<CLoad*> loads = Loads();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]->m_loadType, LOAD_TYPE_LINEAR);
  EXPECT_EQ(loads[0]->m_x[1], 4);
  EXPECT_EQ(loads[0]->m_y[1], 2);
  EXPECT_EQ(loads[0]->m_g, 300);
  // The count covers both runs of the command, so one record also shows that the cancelled load
  // left none.
  EXPECT_EQ(plan_->GetUndoSize(), 1);
}

}  // namespace
}  // namespace orv::testing
