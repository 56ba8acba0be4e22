// Drawing through the explode device makes plain line, circle, arc, text and hatch objects in a target window,
// with the pen's colour, the line type's name, the matching layer and the caller's carried value.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/DrawingTables.h"
#include "model/ExplodeDevice.h"
#include "model/GdiDevice.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/DeviceCanvas.h"
#include "tests/model/DraftingTestKinds.h"
#include "tests/model/ModelTestServices.h"

using namespace orv::testing;

namespace {

// Each test draws through a device that is installed on a source window and makes its objects in a
// target window, then reads those objects back. SetUp wires up the tables, services, both windows
// and the device, and TearDown takes them apart in reverse. Made returns the objects by handle, so
// expectations can index them in drawing order, and Kinds reduces that list to kinds. The last
// test draws one figure directly and again through its exploded objects, and compares the two
// bitmaps.
class Explode : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    lineTypes = CreateDrawingTables();
    services.lineTypes = lineTypes;
    SetModelServices(&services);
    kinds = std::make_unique<DraftingKinds>();
    source = std::make_unique<ModelTestWindow>();
    target = std::make_unique<ModelTestWindow>();
    device = std::make_unique<CExplodeDevice>(source.get(), target.get());
    source->SetDevice(device.get());
  }
  void TearDown() override {
    // The window gets its own device back first, so it is not left pointing at the explode device
    // once that is destroyed. The device goes before the two windows because it was built on raw
    // pointers to both.
    source->SetDevice(&source->m_device);
    device.reset();
    target.reset();
    source.reset();
    kinds.reset();
    SetModelServices(nullptr);
    // The services object is a fixture member and outlives this function, so its pointer is
    // cleared before the tables behind it are freed.
    services.lineTypes = nullptr;
    FreeDrawingTables(lineTypes);
    PlatformTest::TearDown();
  }

  // The target's objects in the order they were made.
  std::vector<CTestDrafting*> Made() const {
    std::vector<CTestDrafting*> objects;
    CObjectSet* table = target->GetObjectTable();
    CObjectSetNode* node = table->GetFirstNode();
    // The count ends the walk, not a null link, so with an empty table the first node is never
    // dereferenced.
    for (int32_t i = 0; i < table->GetCount(); ++i, node = node->next)
      objects.push_back(dynamic_cast<CTestDrafting*>(static_cast<CDrawObject*>(node->item)));
    // The table's own order is not relied on; handles are taken to rise as objects are made. The
    // comparison dereferences each pointer, so the target may hold nothing but CTestDrafting
    // objects.
    std::sort(objects.begin(), objects.end(),
              [](const CTestDrafting* a, const CTestDrafting* b) { return a->m_handle < b->m_handle; });
    return objects;
  }
  std::vector<int32_t> Kinds() const {
    std::vector<int32_t> kindsMade;
    for (const CTestDrafting* object : Made()) kindsMade.push_back(object->GetKind());
    return kindsMade;
  }

  DrawingTables* lineTypes = nullptr;
  CTestModelServices services;
  std::unique_ptr<DraftingKinds> kinds;
  std::unique_ptr<ModelTestWindow> source;
  std::unique_ptr<ModelTestWindow> target;
  std::unique_ptr<CExplodeDevice> device;
};

TEST_F(Explode, PrimitivesBecomeObjectsInThePensColour) {
  EXPECT_EQ(device->GetType(), DEVICE_EXPLODE);
  device->SetPen(4, DEVICE_PEN_SOLID, 1);
  device->Line(0, 0, 2, 1);
  device->Circle(1, 1, 0.5);
  device->Arc(2, 2, 1, 30, 120);
  device->Circle(5, 5, 0);   // a zero radius still makes a circle
  device->Line(3, 3, 3, 3);  // a zero length makes nothing
  // A length of 1e-9 makes nothing either, so the check for an empty line works with a tolerance
  // and not with exact equality.
  device->StyledLine(3, 3, 3 + 1e-9, 3);
  device->Arc(2, 2, 1, 45, 45);  // the helper makes no arc of no sweep
  // Seven drawing calls leave four objects: the two degenerate lines and the arc without sweep are
  // missing.
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{KIND_LINE, KIND_CIRCLE, KIND_ARC, KIND_CIRCLE}));
  const std::vector<CTestDrafting*> made = Made();
  for (const CTestDrafting* object : made) {
    EXPECT_EQ(object->m_color, 4);
    ASSERT_NE(object->lineType, nullptr);
    EXPECT_STREQ(object->lineType->name, "CONTINUOUS");
  }
  EXPECT_EQ(made[0]->m_x[1], 2);
  EXPECT_EQ(made[1]->radius, 0.5);
  EXPECT_EQ(made[2]->startAngle, 30);
  EXPECT_EQ(made[2]->endAngle, 120);
}

TEST_F(Explode, PolygonsAndQuadsBecomeTheirDrawnEdges) {
  const Point2D square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  device->Polygon(square, 4);
  EXPECT_EQ(Made().size(), 4u);
  // Four points give four lines though the first point is not repeated; the fourth runs from (0,
  // 1) back to (0, 0).
  EXPECT_EQ(Made()[3]->m_x[0], 0);
  EXPECT_EQ(Made()[3]->m_y[0], 1);  // the closing edge
  const QuadRecord quad{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, QUAD_HIDE_EDGE_34};
  device->Quad(quad, 10, 0);
  // Four polygon edges plus three of the quad's four, its edge from corner 3 to corner 4 being
  // hidden.
  ASSERT_EQ(Made().size(), 7u);
  // The first corner's x of 0 plus the offset of 10 passed to Quad.
  EXPECT_EQ(Made()[4]->m_x[0], 10);
}

TEST_F(Explode, StyledPrimitivesKeepTheLineTypesName) {
  device->StyledLine(0, 0, 1, 0);  // no line type chosen yet
  device->SetLinetype(FindLineTypeIn(source->m_tables, "DASHED"));
  device->StyledLine(0, 1, 1, 1);
  device->StyledCircle(0, 0, 1);
  device->StyledArc(0, 0, 1, 0, 90);
  // The plain call ignores the chosen line type, so the last expected name is CONTINUOUS while
  // DASHED is still set.
  device->Line(0, 2, 1, 2);
  const std::vector<CTestDrafting*> made = Made();
  ASSERT_EQ(made.size(), 5u);
  const char* expected[] = {"CONTINUOUS", "DASHED", "DASHED", "DASHED", "CONTINUOUS"};
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_NE(made[i]->lineType, nullptr);
    EXPECT_STREQ(made[i]->lineType->name, expected[i]) << i;
  }
}

TEST_F(Explode, ObjectsLandOnTheTargetLayerOfTheSameNameInAnyCase) {
  CLayer* beams = source->m_layers.AddLayer("Beams");
  CLayer* walls = source->m_layers.AddLayer("Walls");
  target->m_layers.AddLayer("Other");
  CLayer* targetBeams = target->m_layers.AddLayer("BEAMS");
  ASSERT_TRUE(beams && walls && targetBeams);
  device->SetLayer(beams->m_id);
  device->Line(0, 0, 1, 0);
  device->SetLayer(walls->m_id);
  device->Line(0, 1, 1, 1);
  // This line is made by the helper without the device, so it shows which layer an object gets
  // when nobody moves it. The "Walls" line is compared with it, which spares the test from naming
  // that layer.
  const CDrawObject* plain = CreateLineObject(target.get(), 1, "CONTINUOUS", {0, 2}, {1, 2});
  const std::vector<CTestDrafting*> made = Made();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->m_layer, targetBeams->m_id);
  EXPECT_NE(plain->m_layer, targetBeams->m_id);
  EXPECT_EQ(made[1]->m_layer, plain->m_layer);  // no "Walls" in the target: the layer the helper gave
}

TEST_F(Explode, ObjectsOnALayerThatIsOffAreExplodedToo) {
  device->SetLayerOn(false);
  device->Line(0, 0, 1, 0);
  EXPECT_EQ(Made().size(), 1u);
}

TEST_F(Explode, TextKeepsItsFirstLineOnly) {
  TextItem item;
  InitTextItem(item);
  item.text = "Kat 1\r\nİkinci satır";
  item.x = 2;
  item.y = 3;
  // No pen is set in this test, so the 6 found on the object can come only from the item.
  item.color = 6;
  device->Text(item);
  TextItem empty = item;
  // The break comes first, so the first line is empty and no object is made; the count stays at
  // one.
  empty.text = "\rgizli";
  device->Text(empty);
  const std::vector<CTestDrafting*> made = Made();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetKind(), KIND_TEXT);
  EXPECT_EQ(made[0]->text, "Kat 1");
  EXPECT_EQ(made[0]->m_color, 6);
  EXPECT_EQ(made[0]->m_x[0], 2);
  EXPECT_EQ(made[0]->m_y[0], 3);
}

TEST_F(Explode, HatchesAndTheCarriedValue) {
  device->SetCarriedValue(77);
  const double xs[] = {0, 1, 1};
  const double ys[] = {0, 0, 1};
  device->HatchArea(xs, ys, 3, 11, 6, 13);
  const Point2D points[] = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
  device->HatchAreaPoints(points, 4, 1, 2, 3);
  // The value sticks from call to call: both hatches carry 77, and only what is drawn after this
  // reset carries 0.
  device->SetCarriedValue(0);
  device->Line(0, 0, 1, 1);
  const std::vector<CTestDrafting*> made = Made();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->GetKind(), KIND_HATCH);
  EXPECT_EQ(made[0]->m_pointCount, 3);
  EXPECT_EQ(made[0]->attributeA, 11);
  EXPECT_EQ(made[0]->m_color, 6);
  EXPECT_EQ(made[1]->m_pointCount, 4);
  EXPECT_EQ(made[1]->m_x[2], 6);
  EXPECT_EQ(made[0]->m_reserved, 77);
  EXPECT_EQ(made[1]->m_reserved, 77);
  EXPECT_EQ(made[2]->m_reserved, 0);
}

TEST_F(Explode, ExplodedObjectsDrawTheOriginalsPixels) {
  const std::function<void(CGraphicsDevice&)> figure = [](CGraphicsDevice& out) {
    const Point2D square[] = {{0.5, 0.5}, {2.0, 0.5}, {2.0, 1.5}, {0.5, 1.5}};
    // The qualified name switches off virtual dispatch, so the bitmap device runs the base version
    // too and both sides draw the same outline.
    out.CGraphicsDevice::Polygon(square, 4);  // its outline, as every device but the GDI ones draws it
    out.Line(0.2, 3.5, 5.5, 0.3);
    out.Circle(3.5, 2.2, 0.9);
    out.Arc(4.5, 2.0, 1.2, 200, 60);
    out.Quad(QuadRecord{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, QUAD_HIDE_EDGE_12}, 0.3, 2.4);
  };
  OutputStateGuard state;
  Canvas original, exploded;
  {
    CBitmapDevice out(source.get(), original.dc());
    source->SetDevice(&out);
    out.SetPen(1, DEVICE_PEN_SOLID, 1);
    figure(out);
  }
  source->SetDevice(device.get());
  figure(*device);
  // Four polygon edges, a line, a circle, an arc and three quad edges.
  ASSERT_EQ(Made().size(), 10u);
  {
    CBitmapDevice out(target.get(), exploded.dc());
    target->SetDevice(&out);
    out.SetPen(1, DEVICE_PEN_SOLID, 1);
    for (CTestDrafting* object : Made()) object->Draw();
    target->SetDevice(&target->m_device);
  }
  source->SetDevice(device.get());
  // Guards the comparison below: two blank bitmaps would also show no differences.
  EXPECT_GT(original.Inked(0, 0, 600, 400), 500);
  int differences = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) differences += original.At(x, y) != exploded.At(x, y);
  EXPECT_EQ(differences, 0);
}

}  // namespace
