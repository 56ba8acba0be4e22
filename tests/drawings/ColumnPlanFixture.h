// The column application plan's generator on a storey of the test's own: columns with their bars, a record whose
// drawing replaces that of an earlier one, and the detail and legend blocks of its drawing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/ColumnPlanDrawing.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "tests/analysis/MainFrameFixture.h"

namespace orv::testing {

class ColumnPlanDrawing : public MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_project.m_steelClasses[0] = 420;  // column bars
    g_designSettings->m_project.m_steelClasses[7] = 420;  // column stirrups
    plan_ = Storey(0)->GetWindow();
  }

  // A column w x d (m) at the point with its bars in the record's order: corner diameter and count, side diameter
  // and count, stirrup diameter and its three spacings.
  CColumn* Column(const char* name, Point2D at, double w, double d,
                  std::vector<int32_t> bars = {16, 4, 14, 4, 8, 10, 20, 10}) {
    CColumn* column = AddColumn(plan_, at, w, d);
    column->SetEntityId(name);
    for (size_t i = 0; i < bars.size() && i < CColumnRebarRecord::FIELD_COUNT; ++i)
      column->m_rebars.m_values[i] = bars[i];
    return column;
  }
  static std::string DisplayName(const CDrawObject* member) {
    std::string name;
    GetMemberDisplayName(member, name);
    return name;
  }
  // A new record; the drawing of an earlier one in the same test is replaced, as the user answers.
  std::unique_ptr<CColumnPlanDrawing> Record() {
    const std::string title = std::string(Storey(0)->m_name) + " Kolon Aplikasyon Plan\xFD";
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i)
      if (title == project_->GetFreeWindow(i)->GetTitle()) {
        char question[1024] = {};
        FormatResString(question, sizeof question, IDS_REPLACE_DRAWINGS, title.c_str());
        ExpectMessageBox(IDYES, question);
        break;
      }
    auto record = std::make_unique<CColumnPlanDrawing>(plan_);
    EXPECT_NE(record->GetTargetWindow(), nullptr);
    return record;
  }
  static std::vector<CBlock*> Blocks(CDrawingWnd* window) {
    std::vector<CBlock*> blocks;
    ForEach<CDrawObject>(window->GetObjectTable(), [&blocks](CDrawObject* object) {
      if (object->GetKind() == KIND_BLOCK) blocks.push_back(static_cast<CBlock*>(object));
    });
    std::sort(blocks.begin(), blocks.end(), [](CBlock* a, CBlock* b) { return a->GetHandle() < b->GetHandle(); });
    return blocks;
  }
  // The detail blocks (an outer block holding a block) and the legends (a block holding a bar shape).
  static std::vector<const CBlock*> Details(CDrawingWnd* window) {
    std::vector<const CBlock*> details;
    for (CBlock* block : Blocks(window))
      if (block->GetObjectCount() == 1 && block->GetObject(0)->GetKind() == KIND_BLOCK)
        details.push_back(static_cast<const CBlock*>(block->GetObject(0)));
    return details;
  }
  static std::vector<CBlock*> Legends(CDrawingWnd* window) {
    std::vector<CBlock*> legends;
    for (CBlock* block : Blocks(window))
      if (block->GetObjectCount() >= 1 && block->GetObject(0)->GetKind() == KIND_REBAR_SHAPE)
        legends.push_back(block);
    return legends;
  }
  // The texts of a block aligned as given (0 left, 6 centre), in order.
  static std::vector<std::string> Texts(const CBlock* block, int32_t align) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < block->GetTextCount(); ++i)
      if (block->GetText(i).horizontalAlign == align) texts.emplace_back(block->GetText(i).text);
    return texts;
  }
  const CBlock* DrawOne(CColumnPlanDrawing& record, CColumn* column) {
    record.m_column = column;
    record.DrawColumn();
    const std::vector<const CBlock*> details = Details(record.GetTargetWindow());
    return details.empty() ? nullptr : details.back();
  }

  CDrawingWnd* plan_ = nullptr;
};

}  // namespace orv::testing
