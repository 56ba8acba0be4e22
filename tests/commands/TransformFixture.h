// What the tests of the commands that move, turn, mirror, scale, clone, copy and paste share: real lines, arcs,
// circles and axes in the plan, joined to their nodes, and the clicks of a plain pointer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Arc.h"
#include "drafting/Circle.h"
#include "drafting/Dimension.h"
#include "drafting/DraftingLayerServices.h"
#include "drafting/LibraryBlock.h"
#include "drafting/Line.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/BinaryFile.h"
#include "model/GeneralOptions.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/TextItem.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"
#include "structure/Axis.h"
#include "structure/Column.h"
#include "tests/commands/CommandsFixture.h"
#include "tests/shell/ProgramAppFixture.h"
#include "ui/UiServices.h"

namespace orv::testing {

// A text until the text class is here: an insertion point, characters, a height and the plan angle.
class CTestText : public CTestObject {
 public:
  CTestText(CDrawingWndModel* window, const char* text, double height)
      : CTestObject(window, KIND_TEXT, 1), m_text(text), m_height(height) {}
  CDrawObject* Clone() const override {
    auto* copy = new CTestText(m_window, m_text.c_str(), m_height);
    CopyBaseTo(copy);
    return copy;
  }
  bool GetTextItem(TextItem& item) const override {
    InitTextItem(item);
    item.x = m_x[0];
    item.y = m_y[0];
    item.text = m_text.c_str();
    item.length = m_firstLineLength;
    item.height = m_height;
    item.angle = m_planAngle;
    return true;
  }
  void SetTextHeight(double height) override { m_height = height; }
  double Width() const {
    TextItem item;
    GetTextItem(item);
    return MeasureTextWidth(item.text, item.length, item.font, item.height, item.angle);
  }

  std::string m_text;
  double m_height;
  int32_t m_firstLineLength = -1;  // as a multi-line text gives its first line
};

class TransformTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterDraftingClasses(true);
    CAxis::Register();
    CColumn::Register();
    UsePlainInput();
    g_generalOptions->m_rightButtonMenu = 0;
    // The number inputs are the user interface's dialogs.
    SetShellServices(&uiServices_);
  }
  void TearDown() override {
    // The buffer's objects go while their windows are there; the application object after the test's records.
    if (app_object_) FreeNamedObjects(app_object_->Get()->copyBuffer);
    CColumn::Unregister();
    CAxis::Unregister();
    RegisterDraftingClasses(false);
    CommandsTest::TearDown();
    app_object_.reset();
    SetShellServices(nullptr);
  }

  // Each object joins the nodes at its points, as a placed one does.
  template <typename Object>
  Object* Place(Object* object) {
    object->AssignHandle();
    object->RecomputeExtent();
    plan_->GetObjectTable()->Add(object);
    object->ConnectPointNodes();
    return object;
  }
  CLine* RealLine(Point2D a, Point2D b) {
    auto* line = new CLine(plan_);
    line->SetNodeXY(0, a.x, a.y);
    line->SetNodeXY(1, b.x, b.y);
    return Place(line);
  }
  CCircle* RealCircle(Point2D centre, double radius) {
    auto* circle = new CCircle(plan_);
    circle->SetNodeXY(0, centre.x, centre.y);
    circle->SetNodeXY(1, centre.x + radius, centre.y);
    circle->m_radius = radius;
    return Place(circle);
  }
  // Through the three points, the first two its ends.
  CArc* RealArc(Point2D a, Point2D b, Point2D between) {
    auto* arc = new CArc(plan_);
    arc->SetNodeXY(0, a.x, a.y);
    arc->SetNodeXY(1, b.x, b.y);
    arc->SetNodeXY(2, between.x, between.y);
    arc->UpdateFromPoints();
    return Place(arc);
  }
  // A library block at the point showing an element that is not in the library: a unit line along x, a quarter arc
  // of radius 0.5 about (1, 1) from 0 to 90 degrees and the unit square as its outline and box.
  CLibraryBlock* Block(Point2D at) {
    auto* block = new CLibraryBlock(plan_);
    auto element = std::make_unique<CLibraryElement>();
    element->SetFileName("YOK.OVK");
    element->m_lines.push_back({{0, 0, 0}, {1, 0, 0}});
    element->m_arcs.push_back({{1, 1, 0}, 0.5, 0, 90});
    element->m_outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    element->m_noOutline = false;
    element->m_maxX = element->m_maxY = element->m_maxZ = 1;
    block->SetElement(std::move(element));
    block->SetNodeXY(0, at.x, at.y);
    return Place(block);
  }
  // A free dimension on the base line a-b measuring the points, laid out as its command leaves it.
  CDimension* FreeDimension(Point2D a, Point2D b, std::initializer_list<Point2D> measured) {
    auto* dimension = new CDimension(plan_, KIND_DIMENSION_FREE);
    dimension->SetNodeXY(0, a.x, a.y);
    dimension->SetNodeXY(1, b.x, b.y);
    dimension->NormalizeDirection();
    for (const Point2D& p : measured) dimension->AddChainPoint(p.x, p.y);
    dimension->BuildRows();
    return Place(dimension);
  }
  // The numbers a dimension writes over its measured points, interval by interval along its base line.
  static std::vector<std::string> DetailTexts(const CDimension& dimension) {
    const std::vector<Point2D>& points = dimension.GetRow(DIMENSION_ROW_DETAIL);
    const double a = dimension.m_planAngle * M_PI / 180;
    std::vector<std::string> texts;
    for (size_t i = 0; i + 1 < points.size(); ++i)
      texts.push_back(dimension.NumberText(std::fabs((points[i + 1].x - points[i].x) * std::cos(a) +
                                                     (points[i + 1].y - points[i].y) * std::sin(a))));
    return texts;
  }
  // Whether every measured point of the dimension is an end of the line, and each end is measured.
  static bool MeasuresEndsOf(const CDimension& dimension, const CDrawObject& line) {
    const std::vector<Point2D>& points = dimension.GetRow(DIMENSION_ROW_DETAIL);
    const auto near = [](Point2D p, double x, double y) { return std::hypot(p.x - x, p.y - y) < 1e-9; };
    if (points.size() != 2) return false;
    for (int32_t i = 0; i < 2; ++i)
      if (!near(points[0], line.m_x[i], line.m_y[i]) && !near(points[1], line.m_x[i], line.m_y[i])) return false;
    return true;
  }
  CAxis* RealAxis(Point2D a, Point2D b, const char* name) {
    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, a.x, a.y);
    axis->SetNodeXY(1, b.x, b.y);
    axis->SetEntityId(name);
    axis->RecomputeExtent();
    plan_->GetObjectTable()->Add(axis);
    return axis;
  }

  CTestText* Text(Point2D at, const char* text, double height, double angle) {
    auto* object = new CTestText(plan_, text, height);
    object->SetNodeXY(0, at.x, at.y);
    object->SetPlanAngle(angle);
    object->m_layer = 0;
    object->AssignHandle();
    object->m_extents = {at.x, at.y, at.x + 1, at.y + height};
    plan_->GetObjectTable()->Add(object);
    return object;
  }
  // A rectangular column of the sizes standing on its node at the point.
  CColumn* RealColumn(Point2D at, double x, double y) {
    auto* column = new CColumn(plan_);
    column->AddNodePoints(3);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = x / 2;
    column->m_deltaY = y / 2;
    column->AssignHandle();
    column->m_anchor = at;
    column->m_origin = at;
    column->ConnectNodes();
    plan_->GetObjectTable()->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
    column->RecomputeExtent();
    return column;
  }
  // The objects of the kind in the window that are not among those given.
  std::vector<CDrawObject*> Others(int32_t kind, std::initializer_list<const CDrawObject*> known) const {
    std::vector<CDrawObject*> found;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == kind && std::find(known.begin(), known.end(), object) == known.end())
        found.push_back(object);
    });
    return found;
  }

  bool InWindow(const CDrawObject* object) const {
    return plan_->GetObjectTable()->Find(object->GetHandle()) != nullptr;
  }
  CNode* NodeAt(double x, double y) const { return plan_->GetNodeTable()->FindAt(x, y); }
  Point2D PointOf(const CDrawObject* object, int32_t i) const {
    double x, y;
    object->GetNodeXY(i, &x, &y);
    return {x, y};
  }
  void ExpectPoint(const CDrawObject* object, int32_t i, Point2D expected, double tolerance = 1e-9) const {
    const Point2D p = PointOf(object, i);
    EXPECT_NEAR(p.x, expected.x, tolerance) << "point " << i;
    EXPECT_NEAR(p.y, expected.y, tolerance) << "point " << i;
  }
  // The command's own toolbar floats over the plan; out of the way, the clicks reach the plan under it.
  void Start(UINT id) {
    frame_->StartCommand(plan_, id);
    PumpUntilIdle();
    if (CCommand* command = Current(); command && command != Base() && command->m_ownToolbarId)
      if (COrvToolBar* bar = frame_->GetToolbar(static_cast<UINT>(command->m_ownToolbarId)); bar && bar->m_hWnd)
        frame_->ShowControlBar(bar, FALSE, FALSE);
    PumpUntilIdle();
  }
  // The right button ends picking.
  void EndPicking() { ClickAt(14, 6, MouseButton::Right); }
  int32_t ObjectCount() const { return plan_->GetObjectTable()->GetCount(); }

  // The application object, whose copy buffer the copy commands fill, made beside the test's own records.
  COrvApp* MakeApp() {
    app_object_ = std::make_unique<ProgramApp>(frame_);
    SetShellServices(&uiServices_);
    return app_object_->Get();
  }
  // The copy buffer's objects, in order.
  std::vector<CDrawObject*> Buffered() const {
    std::vector<CDrawObject*> objects;
    CLinkedList* buffer = g_app ? g_app->copyBuffer : nullptr;
    for (int32_t i = 0; buffer && i < buffer->GetCount(); ++i)
      objects.push_back(static_cast<CNamedObject*>(buffer->GetAt(i))->object);
    return objects;
  }
  // The name that goes with the i-th object of the buffer.
  std::string BufferedLayer(int32_t i) const {
    auto* pair = static_cast<CNamedObject*>(g_app->copyBuffer->GetAt(i));
    return pair && pair->text ? pair->text : "";
  }
  // A test object of the kind between two points, on the first layer.
  CTestObject* Linked(int32_t kind, Point2D a, Point2D b) { return Line(a.x, a.y, b.x, b.y, kind); }

  CUiServices uiServices_;
  std::unique_ptr<ProgramApp> app_object_;
};

}  // namespace orv::testing
