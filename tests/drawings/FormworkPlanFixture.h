// What the formwork plan's tests share: the main frame over an open project whose first storey's plan the tests
// fill, the detail-drawing classes registered, and a generator that draws into a hidden window of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/FormworkPlan.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "model/ElementMeasures.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "structure/Axis.h"
#include "tests/analysis/MainFrameFixture.h"

namespace orv::testing {

class FormworkPlanTest : public MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    RegisterDrawingsClasses(true);
    CAxis::Register();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_slab.m_cover = 1.5;
    g_designSettings->m_beam.m_cover = 3;
    plan_ = Storey(0)->GetWindow();
  }
  void TearDown() override {
    // The blocks before the board they were made in.
    rebars_.reset();
    dimensions_.reset();
    generator_.reset();
    board_.reset();
    CAxis::Unregister();
    RegisterDrawingsClasses(false);
    MainFrameAnalysisTest::TearDown();
  }

  // A generator drawing the plan into the hidden board, with its two blocks there.
  CFormworkPlanGenerator& Generator(bool measureOnly = false) {
    rebars_.reset();
    dimensions_.reset();
    generator_.reset();
    board_ = std::make_unique<CMeasureOnlyWindow>();
    generator_ = std::make_unique<CFormworkPlanGenerator>(measureOnly);
    generator_->m_storeyWindow = plan_;
    generator_->m_outputWindow = board_->Window();
    rebars_ = std::make_unique<CBlock>(board_->Window());
    dimensions_ = std::make_unique<CBlock>(board_->Window());
    generator_->m_rebarBlock = rebars_.get();
    generator_->m_dimensionBlock = dimensions_.get();
    return *generator_;
  }
  CDrawingWnd* Board() const { return board_->Window(); }
  // Copies of the list's items; the items and the list are freed.
  static std::vector<RebarQuantityItem> TakeItems(CLinkedList* list) {
    std::vector<RebarQuantityItem> items;
    if (!list) return items;
    while (void* item = list->RemoveHead()) {
      items.push_back(*static_cast<RebarQuantityItem*>(item));
      std::free(item);
    }
    list->Destroy();
    return items;
  }

  static std::vector<CDrawObject*> Objects(CDrawingWndModel* window) {
    std::vector<CDrawObject*> objects;
    ForEach<CDrawObject>(window->GetObjectTable(), [&objects](CDrawObject* object) { objects.push_back(object); });
    return objects;
  }
  // The texts the window's objects show, each with its point.
  struct ShownText {
    std::string text;
    double x, y;
  };
  static std::vector<ShownText> Texts(CDrawingWndModel* window) {
    std::vector<ShownText> texts;
    for (CDrawObject* object : Objects(window)) {
      TextItem item{};
      if (object->GetKind() == KIND_TEXT && object->GetTextItem(item) && item.text)
        texts.push_back({item.text, item.x, item.y});
    }
    return texts;
  }
  static std::vector<std::string> TextStrings(CDrawingWndModel* window) {
    std::vector<std::string> strings;
    for (const ShownText& text : Texts(window)) strings.push_back(text.text);
    return strings;
  }
  // The shapes of every strip block in the rebar block, in order.
  std::vector<const CRebarShape*> Shapes() const {
    std::vector<const CRebarShape*> shapes;
    for (int32_t i = 0; i < rebars_->GetObjectCount(); ++i) {
      const auto* strip = dynamic_cast<const CBlock*>(rebars_->GetObject(i));
      if (!strip) continue;
      for (int32_t j = 0; j < strip->GetObjectCount(); ++j)
        if (const auto* shape = dynamic_cast<const CRebarShape*>(strip->GetObject(j))) shapes.push_back(shape);
    }
    return shapes;
  }
  // The label of a shape: its text in the "Symbol" face.
  static std::string Label(const CRebarShape* shape) {
    for (int32_t i = 0; i < shape->GetTextCount(); ++i)
      if (std::string(shape->GetText(i).face) == "Symbol") return shape->GetText(i).text;
    return "";
  }
  static Point2D Anchor(const CRebarShape* shape) {
    Point2D p{};
    shape->GetNodeXY(shape->GetAnchorIndex(), &p.x, &p.y);
    return p;
  }

  CDrawingWnd* plan_ = nullptr;
  std::unique_ptr<CMeasureOnlyWindow> board_;
  std::unique_ptr<CFormworkPlanGenerator> generator_;
  std::unique_ptr<CBlock> rebars_;
  std::unique_ptr<CBlock> dimensions_;
};

}  // namespace orv::testing
