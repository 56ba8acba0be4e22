// The program's start-up wiring: one call installs every layer's services, the other puts every default back.
#include <gtest/gtest.h>

#include <memory>

#include "commands/Command.h"
#include "commands/CommandFactory.h"
#include "model/DrawingWndHost.h"
#include "platform/testing/PlatformTest.h"
#include "program/ProgramServices.h"
#include "shell/CommandServices.h"
#include "shell/WindowCommand.h"
#include "ui/CommandBarServices.h"
#include "ui/DraftingServices.h"
#include "ui/FilePreviewCtrl.h"

namespace {

constexpr UINT kWallCommand = 14100;  // a command of the architectural edition
constexpr UINT kOpenCommand = 11300;
constexpr UINT kColumnCommand = 12820;  // "COLUMN RECT"

class ProgramServices : public orv::testing::PlatformTest {
 protected:
  void TearDown() override {
    RemoveProgramServices();
    PlatformTest::TearDown();
  }
};

TEST_F(ProgramServices, InstallingWiresEveryLayerThatAnswersUpwardCalls) {
  InstallProgramServices();
  EXPECT_NE(GetDrawingWndHost(), nullptr);
  EXPECT_TRUE(CommandBarServices().IsCommandLeftOut(kWallCommand));
  EXPECT_FALSE(CommandBarServices().IsCommandLeftOut(kOpenCommand));
  EXPECT_NE(DraftingServices().MakePreviewPicture(), nullptr);
  // The command framework makes every window's idle command.
  const std::unique_ptr<CWindowCommand> idle(CommandServices().CreateBaseCommand(nullptr));
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->IsBaseCommand());
  // The placement layer's commands are in the factory.
  const std::unique_ptr<CWindowCommand> column(CreateCommand(kColumnCommand, nullptr));
  EXPECT_NE(column, nullptr);
}

TEST_F(ProgramServices, RemovingPutsEveryDefaultBack) {
  InstallProgramServices();
  RemoveProgramServices();
  EXPECT_EQ(GetDrawingWndHost(), nullptr);
  EXPECT_FALSE(CommandBarServices().IsCommandLeftOut(kWallCommand));
  EXPECT_EQ(DraftingServices().MakePreviewPicture(), nullptr);
  EXPECT_EQ(CommandServices().CreateBaseCommand(nullptr), nullptr);
  EXPECT_EQ(CreateCommand(kColumnCommand, nullptr), nullptr);
}

}  // namespace
