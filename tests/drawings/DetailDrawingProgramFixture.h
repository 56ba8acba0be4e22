// What the program tests of the detail drawings share: the designed building in the program's main frame with one
// detail-drawing command provided as the running program provides it, the detail settings at their defaults, and
// the sheets and blocks the command leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "foundation/ObjectSet.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace orv::testing {

class DetailDrawingProgramTest : public DesignedBuildingTest {
 protected:
  DetailDrawingProgramTest(UINT command, CStructuralAction& action) : command_(command), action_(action) {}

  void SetUp() override {
    DesignedBuildingTest::SetUp();
    RegisterStructuralAction(command_, &action_);
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
  }
  void TearDown() override {
    UnregisterStructuralAction(command_);
    DesignedBuildingTest::TearDown();
  }

  // The storey's plan (0 the top storey) becomes the active child, as the detail commands ask.
  void ActivateStorey(int32_t storey) {
    CDrawingWnd* plan = LoadsTest::Storey(storey)->GetWindow();
    LoadsTest::Storey(storey)->ShowPlanWindow(false);
    frame_->MDIActivate(plan);
    PumpUntilIdle();
    frame_->activeDrawingWindow = plan;
    Headless().Clear();
  }
  // The project's free drawings: the sheets the commands opened.
  std::vector<CDrawingWnd*> Sheets() const {
    std::vector<CDrawingWnd*> windows;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i) windows.push_back(project_->GetFreeWindow(i));
    return windows;
  }
  // The sheet of that title, or null.
  CDrawingWnd* SheetTitled(const std::string& title) const {
    for (CDrawingWnd* sheet : Sheets())
      if (title == sheet->GetTitle()) return sheet;
    return nullptr;
  }
  static std::vector<const CBlock*> Blocks(CDrawingWnd* sheet) {
    std::vector<const CBlock*> blocks;
    ForEach<CDrawObject>(sheet->GetObjectTable(), [&blocks](CDrawObject* o) {
      if (o->GetKind() == KIND_BLOCK) blocks.push_back(static_cast<const CBlock*>(o));
    });
    return blocks;
  }
  // The names of the blocks on every sheet, sorted.
  std::vector<std::string> BlockNames() const {
    std::vector<std::string> names;
    for (CDrawingWnd* sheet : Sheets())
      ForEach<CDrawObject>(sheet->GetObjectTable(), [&names](CDrawObject* o) {
        if (o->GetKind() == KIND_BLOCK) names.emplace_back(o->m_entityId);
      });
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  UINT command_;
  CStructuralAction& action_;
};

}  // namespace orv::testing
