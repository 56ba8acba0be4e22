// The analysis layer's wiring: its install puts the layers below in place and provides the structural menu's
// "Proje Genel", which opens the project general parameters sheet; its removal takes them away again.
#include "analysis/AnalysisLayerServices.h"

#include <gtest/gtest.h>

#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/resource.h"
#include "ui/CommandBarServices.h"
#include "ui/GridCtrl.h"

namespace {

using orv::testing::ScriptModalDialog;

class AnalysisLayerServices : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    savedSettings_ = g_designSettings;
    g_designSettings = new CDesignSettings;
  }
  void TearDown() override {
    RemoveAnalysisLayerServices();
    delete g_designSettings;
    g_designSettings = savedSettings_;
    WindowTest::TearDown();
  }

 private:
  CDesignSettings* savedSettings_ = nullptr;
};

constexpr UINT kWallCommand = 14100;  // a command of the architectural edition, left off by the structure layer

}  // namespace

TEST_F(AnalysisLayerServices, InstallingProvidesProjectGeneralOverTheLayersBelow) {
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_PROJECT_GENERAL));
  InstallAnalysisLayerServices();
  EXPECT_TRUE(CStructCommand::IsProvided(ID_STRUCT_PROJECT_GENERAL));
  EXPECT_TRUE(CommandBarServices().IsCommandLeftOut(kWallCommand));
  // The grids colour their rows by the design's checks.
  EXPECT_EQ(&DesignMemberStateSource(), MemberStateSource());
  RemoveAnalysisLayerServices();
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_PROJECT_GENERAL));
  EXPECT_FALSE(CommandBarServices().IsCommandLeftOut(kWallCommand));
  EXPECT_EQ(nullptr, MemberStateSource());
}

TEST_F(AnalysisLayerServices, ProjectGeneralRunsTheSheetModally) {
  InstallAnalysisLayerServices();
  CStructuralAction* action = FindStructuralAction(ID_STRUCT_PROJECT_GENERAL);
  ASSERT_NE(nullptr, action);
  const StructItem* item = CStructCommand::FindItem(ID_STRUCT_PROJECT_GENERAL);
  ASSERT_NE(nullptr, item);
  std::string caption;
  ScriptModalDialog([&](HWND sheet) {
    char text[64] = {};
    ::GetWindowTextA(sheet, text, sizeof text);
    caption = text;
    ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  action->Run(StructuralCall{item, nullptr, nullptr, false});
  EXPECT_EQ("Proje Genel Ayarları", caption);
}
