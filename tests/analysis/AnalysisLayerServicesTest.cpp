// The analysis layer's wiring: its install puts the layers below in place, provides the structural menu's "Proje
// Genel" and "Kat Parametreleri", which open their sheets, the member design parameter dialogs and the point
// displacement command; its removal takes them away again.
#include "analysis/AnalysisLayerServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/PDispCommand.h"
#include "commands/CommandFactory.h"
#include "design/DesignStructuralActions.h"
#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "resources/analysis.h"
#include "resources/design.h"
#include "tests/analysis/DesignSettingsFixture.h"
#include "ui/CommandBarServices.h"
#include "ui/GridCtrl.h"

namespace {

using orv::testing::ScriptModalDialog;

// Each test starts with the layer not installed and with new design settings from the base
// fixture, and calls the install itself, so a test can look at the state before and after it.
class AnalysisLayerServices : public orv::testing::DesignSettingsTest {
 protected:
  void TearDown() override {
    // The layer goes first, while the test's g_designSettings still exists; the base TearDown
    // deletes that object and puts the saved one back. A test that has already removed the layer
    // gets here too, so the removal has to bear a second call.
    RemoveAnalysisLayerServices();
    DesignSettingsTest::TearDown();
  }
};

constexpr UINT kWallCommand = 14100;  // a command of the architectural edition, left off by the structure layer
constexpr UINT kPointDisplacements = 14160;
constexpr UINT kDesignParameterItems[] = {ID_STRUCT_COLUMN_PARAMETERS, ID_STRUCT_BEAM_PARAMETERS,
                                          ID_STRUCT_JOIST_PARAMETERS};

// The caption of the sheet the item runs, which the script cancels.
std::string SheetCaption(UINT item) {
  CStructuralAction* action = FindStructuralAction(item);
  const StructItem* row = CStructCommand::FindItem(item);
  // An item without an action or a menu row yields an empty caption, which fails the caller's
  // comparison instead of dereferencing null.
  if (!action || !row) return "";
  std::string caption;
  // The script has to be set before Run, because a modal sheet holds that call until it is closed.
  // It may capture the caption by reference since Run returns within this function.
  ScriptModalDialog([&](HWND sheet) {
    char text[64] = {};
    ::GetWindowTextA(sheet, text, sizeof text);
    caption = text;
    ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  action->Run(StructuralCall{row, nullptr, nullptr, false});
  return caption;
}

}  // namespace

TEST_F(AnalysisLayerServices, InstallingProvidesTheSheetsAndThePointCommandOverTheLayersBelow) {
  // These checks before the install show that the later ones see its effect and not something left
  // by another test.
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_PROJECT_GENERAL));
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_STOREY_PARAMETERS));
  EXPECT_EQ(nullptr, CreateCommand(kPointDisplacements, nullptr));
  InstallAnalysisLayerServices();
  EXPECT_TRUE(CStructCommand::IsProvided(ID_STRUCT_PROJECT_GENERAL));
  EXPECT_TRUE(CStructCommand::IsProvided(ID_STRUCT_STOREY_PARAMETERS));
  // A dynamic_cast of null is null, so this fails for an item with no action as well as for one
  // served by another class.
  for (UINT item : kDesignParameterItems)
    EXPECT_NE(nullptr, dynamic_cast<CDesignStructuralActions*>(FindStructuralAction(item)));
  for (UINT item : {ID_STRUCT_BEAM_DESIGN, ID_STRUCT_SLAB_PARAMETERS, ID_STRUCT_SLAB_DESIGN, ID_STRUCT_RAFT_DESIGN,
                    ID_STRUCT_RIBBED_DESIGN, ID_STRUCT_WAFFLE_DESIGN})
    EXPECT_NE(nullptr, dynamic_cast<CDesignStructuralActions*>(FindStructuralAction(item))) << item;
  EXPECT_NE(nullptr, dynamic_cast<CDesignStructuralActions*>(FindStructuralAction(ID_STRUCT_COLUMN_DESIGN)))
      << "the column design sheet";
  EXPECT_TRUE(CommandBarServices().IsCommandLeftOut(kWallCommand));
  const std::unique_ptr<CCommand> command(CreateCommand(kPointDisplacements, nullptr));
  EXPECT_NE(nullptr, dynamic_cast<CPDispCommand*>(command.get()));
  // EXPECT_NE does not stop the test, so a null command must not be dereferenced here.
  EXPECT_STREQ("PDISP", command ? command->m_name : "");
  // The grids colour their rows by the design's checks.
  EXPECT_EQ(&DesignMemberStateSource(), MemberStateSource());
  // The removal is called in the body so that its effects can be checked; TearDown calls it again.
  RemoveAnalysisLayerServices();
  EXPECT_EQ(nullptr, MemberStateSource());
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_PROJECT_GENERAL));
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_STOREY_PARAMETERS));
  for (UINT item : kDesignParameterItems) EXPECT_FALSE(CStructCommand::IsProvided(item));
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_COLUMN_DESIGN));
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_BEAM_DESIGN));
  EXPECT_FALSE(CStructCommand::IsProvided(ID_STRUCT_SLAB_DESIGN));
  // The structure layer's left-off command is back, so the removal reaches the layers below too.
  EXPECT_FALSE(CommandBarServices().IsCommandLeftOut(kWallCommand));
  EXPECT_EQ(nullptr, CreateCommand(kPointDisplacements, nullptr));
}

TEST_F(AnalysisLayerServices, EachSheetItemRunsItsSheetModally) {
  InstallAnalysisLayerServices();
  // The captions are compared byte by byte, so letters such as ı and ş match only if the window
  // text comes back in this source's encoding.
  EXPECT_EQ("Proje Genel Ayarları", SheetCaption(ID_STRUCT_PROJECT_GENERAL));
  EXPECT_EQ("Kat Parametreleri", SheetCaption(ID_STRUCT_STOREY_PARAMETERS));
  EXPECT_EQ("Kolon Parametreleri", SheetCaption(ID_STRUCT_COLUMN_PARAMETERS));
  EXPECT_EQ("Kiriş Parametreleri", SheetCaption(ID_STRUCT_BEAM_PARAMETERS));
  EXPECT_EQ("Nervür-Kaset Parametreleri", SheetCaption(ID_STRUCT_JOIST_PARAMETERS));
}
