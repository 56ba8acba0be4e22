// The slab in a storey plan window: the texts of its labels, the display switches that hide them, the storey's height
// under a floor slab's faces, erasing with its holes, and golden pictures of both labels, of design strips and of
// joist lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/3DScene.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "shell/ObjectDisplayFlags.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "tests/commands/CommandsFixture.h"
#include "tests/structure/AxisFixture.h"

namespace {

// Keeps the colour of every text besides what the axis tests' device keeps.
class CTextColourDevice : public orv::testing::CRecordingDevice {
 public:
  explicit CTextColourDevice(CDeviceWindow* window) : CRecordingDevice(window) {}
  // The base class records the shape first, then each list gets one entry, so entry k belongs to
  // text k only until shapes is cleared. Clearing shapes leaves colours and aligns as they are,
  // and later texts no longer match them by index.
  void Text(TextItem& item) override {
    CRecordingDevice::Text(item);
    colours.push_back(item.color);
    // Packs both alignments into one number so that a single comparison checks the pair; the
    // packing is unique while the vertical value stays between 0 and 99.
    aligns.push_back(item.horizontalAlign * 100 + item.verticalAlign);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& shape : Of("text")) texts.push_back(shape.text);
    return texts;
  }
  std::vector<int32_t> colours;
  std::vector<int32_t> aligns;
};

class SlabPlan : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    CSlab::Register();
    project_->m_workingMode = -1;
  }
  // Undoes SetUp in reverse order: the slab class is unregistered while the base fixture still
  // stands.
  void TearDown() override {
    CSlab::Unregister();
    AxisTest::TearDown();
  }
  // Points the constructor may have left are removed before the given outline goes in, so an empty
  // list yields a slab without an outline. The slab takes its name from the window's counter as it
  // is constructed, so a test must set the counter before calling this.
  CSlab* AddSlab(int32_t type, std::initializer_list<Point2D> outline) {
    auto* slab = new CSlab(plan_, type);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : outline) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    plan_->GetObjectTable()->Add(slab);
    return slab;
  }
  // The outline as the regeneration of a ribbed or waffle slab leaves it, so that the picture shows the slab.
  static void SetOutlineSegments(CSlab* slab) {
    const auto n = static_cast<size_t>(slab->GetPointCount());
    // The modulo closes the ring: with four points the last segment runs from point 3 back to
    // point 0. Without points the body is skipped.
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      slab->m_outlineSegments.push_back({{slab->m_x[i], slab->m_y[i]}, {slab->m_x[j], slab->m_y[j]}});
    }
  }
};

}  // namespace

TEST_F(SlabPlan, AFloorSlabsLabelReadsItsNameThicknessAndLoads) {
  g_objectSettings->m_slab.m_thickness = 0.12;
  g_objectSettings->m_slab.m_finishLoad = 150;
  g_objectSettings->m_slab.m_liveLoad = 200;
  plan_->m_nameCounters[COUNTER_SLAB] = 4;
  CSlab* slab = AddSlab(SLAB_TYPE_FLOOR, {{0, 0}, {5, 0}, {5, 4}, {0, 4}});
  // 0.12 m at 2.5 t/m3 weighs 300 kg/m2, and the finish load of 150 brings it to the 450 expected
  // below.
  slab->UpdateDeadLoad();
  EXPECT_EQ(450, slab->m_deadLoad);
  CTextColourDevice device(plan_);
  CDevicePass pass(plan_, &device);
  slab->DrawLabel();
  EXPECT_EQ((std::vector<std::string>{"D4", "d=12", "G=450", "Q=200"}), device.Texts());
  const std::vector<orv::testing::DrawnShape> texts = device.Of("text");
  // The label stands on the centroid (2.5, 2): a circle of diameter 0.5 there, its name above the bar.
  ASSERT_EQ(1u, device.Of("circle").size());
  // The label point is the lower left corner of the circle's box: with a radius of 0.25 the centre
  // falls on 2.5 + 0.25 = 2.75 and 2 + 0.25 = 2.25.
  EXPECT_DOUBLE_EQ(2.75, device.Of("circle")[0].x1);
  EXPECT_DOUBLE_EQ(2.25, device.Of("circle")[0].y1);
  EXPECT_DOUBLE_EQ(0.25, device.Of("circle")[0].x2);
  EXPECT_DOUBLE_EQ(2.25 + 0.25 / 8, texts[0].y1);
  // Heights depend on the length of the text: "D4" has two characters and gets 0.5 / 3, "d=12" has
  // four and gets 0.5 / 4 = 0.125.
  EXPECT_DOUBLE_EQ(0.5 / 3, texts[0].height) << "D / (characters of the name + 1)";
  EXPECT_DOUBLE_EQ(0.5 / 4, texts[1].height) << "D / (characters of the text)";
  EXPECT_DOUBLE_EQ(0.175, texts[2].height);
  // The loads start outside the circle, a tenth of the radius past its edge: 2.75 + 1.1 x 0.25 =
  // 3.025.
  EXPECT_DOUBLE_EQ(2.5 + 0.25 + 1.1 * 0.25, texts[2].x1);
  EXPECT_EQ(slab->m_nameColor, device.colours[0]);
  for (size_t k = 1; k < 4; ++k) EXPECT_EQ(slab->m_parameterColor, device.colours[k]) << k;
  EXPECT_EQ(TEXT_ALIGN_CENTRE * 100 + TEXT_ALIGN_TOP, device.aligns[1]);
  EXPECT_EQ(TEXT_ALIGN_LEFT * 100 + TEXT_ALIGN_TOP, device.aligns[3]);

  // Loads of -1 are not given and leave their texts out.
  for (int32_t which = 0; which < 2; ++which) {
    // Each pass writes both loads, so the second gives the dead load back before it takes the live
    // load away, and one text is missing each time.
    slab->m_deadLoad = which == 0 ? -1 : 450;
    slab->m_liveLoad = which == 1 ? -1 : 200;
    device.shapes.clear();
    slab->DrawLabel();
    EXPECT_EQ((std::vector<std::string>{"D4", "d=12", which == 0 ? "Q=200" : "G=450"}), device.Texts());
  }
  // A label moved by the command stands at the point it is given.
  device.shapes.clear();
  const Point2D at{10, 10};
  slab->DrawLabel(&at);
  EXPECT_DOUBLE_EQ(10.25, device.Of("circle")[0].x1);
  // Half a centimetre rounds away from zero.
  slab->m_thickness = 0.125;
  // 0.125 m is exactly 12.5 cm in binary too, so this is a true tie; rounding half to even would
  // give 12.
  char text[16];
  slab->FormatThickness(text, sizeof text);
  EXPECT_STREQ("d=13", text);
}

TEST_F(SlabPlan, TheLabelSwitchesAndTheSlabsOwnFlagHideTheLabels) {
  CSlab* floor = AddSlab(SLAB_TYPE_FLOOR, {{0, 0}, {5, 0}, {5, 4}});
  CSlab* raft = AddSlab(SLAB_TYPE_RAFT, {{0, 0}, {5, 0}, {5, 4}});
  CSlab* room = AddSlab(SLAB_TYPE_ROOM, {{0, 0}, {5, 0}, {5, 4}});
  CTextColourDevice device(plan_);
  CDevicePass pass(plan_, &device);
  // Shapes are cleared first, so the answer covers this one call and not texts left from an
  // earlier slab.
  const auto shown = [&](CSlab* slab) {
    device.shapes.clear();
    slab->DrawLabel();
    return !device.Of("text").empty();
  };
  EXPECT_TRUE(shown(floor));
  EXPECT_TRUE(shown(raft));
  EXPECT_TRUE(shown(room));
  // This switch governs floor and room slabs alike, while a raft slab answers only to its own
  // switch below.
  plan_->m_displayFlags.m_flags[DISPLAY_FLAG_SLAB_LABEL] = 0;
  EXPECT_FALSE(shown(floor));
  EXPECT_TRUE(shown(raft));
  EXPECT_FALSE(shown(room));
  plan_->m_displayFlags.m_flags[DISPLAY_FLAG_SLAB_LABEL] = 1;
  plan_->m_displayFlags.m_flags[DISPLAY_FLAG_RAFT_SLAB_LABEL] = 0;
  EXPECT_TRUE(shown(floor));
  EXPECT_FALSE(shown(raft));
  // The floor slab's switch is on again here, so only the slab's own flag can hide the label.
  floor->m_drawText = 0;
  EXPECT_FALSE(shown(floor));
  // No outline, no label.
  CSlab* empty = AddSlab(SLAB_TYPE_FLOOR, {});
  EXPECT_FALSE(shown(empty));
}

TEST_F(SlabPlan, ARoomLabelShowsMaterialAreaAndNameAndItsExtentsHoldThem) {
  // With no plaster taken off, the area is the full 5 x 4 = 20 of the outline.
  g_objectSettings->m_roomSlab.m_subtractPlaster = 0;
  CSlab* room = AddSlab(SLAB_TYPE_ROOM, {{0, 0}, {5, 0}, {5, 4}, {0, 4}});
  std::strcpy(room->m_material, "PARKE");
  room->SetEntityId("SALON");
  room->ComputeArea();
  CTextColourDevice device(plan_);
  CDevicePass pass(plan_, &device);
  room->DrawLabel();
  EXPECT_EQ((std::vector<std::string>{"PARKE", "20.00m²", "SALON"}), device.Texts());
  const std::vector<orv::testing::DrawnShape> texts = device.Of("text");
  // The texts stack upwards from the centroid at y = 2 with gaps of 0.05: material at 2, area at
  // 2.25 above its 0.2, name at 2.45 above the area's 0.15.
  EXPECT_DOUBLE_EQ(2, texts[0].y1);
  EXPECT_DOUBLE_EQ(2 + 0.2 + 0.05, texts[1].y1);
  EXPECT_DOUBLE_EQ(2 + 0.2 + 0.05 + 0.15 + 0.05, texts[2].y1);
  double width = 0, height = 0;
  room->GetLabelExtents(&width, &height);
  // Three text heights and two gaps: 0.2 + 0.15 + 0.2 + 2 x 0.05 = 0.65, which ends at the top of
  // the name, 2.45 + 0.2.
  EXPECT_DOUBLE_EQ(2 * (0.05 + 0.2) + 0.15, height);
  EXPECT_GT(width, 0);
  device.shapes.clear();
  // The preview is a box of four lines instead of texts. The width depends on the font, so it is
  // checked against GetLabelExtents and not against a fixed number.
  room->DrawPreview();
  EXPECT_EQ(4u, device.Of("line").size());
  EXPECT_DOUBLE_EQ(2.5 + width, device.Of("line")[0].x2);
}

TEST_F(SlabPlan, AFloorSlabsFacesStandOnItsStoreysHeight) {
  CSlab* floor = AddSlab(SLAB_TYPE_FLOOR, {{0, 0}, {5, 0}, {5, 4}});
  CSlab* raft = AddSlab(SLAB_TYPE_RAFT, {{0, 0}, {5, 0}, {5, 4}});
  const double height = plan_->GetStoreyHeight();
  // At a height of zero the floor and the raft would give the same faces and the loop below would
  // prove nothing.
  ASSERT_GT(height, 0);
  for (CSlab* slab : {floor, raft}) {
    slab->m_elevation = -0.1;
    C3DScene scene(0);
    slab->BuildRenderFaces(&scene);
    // Only the floor slab is raised by the storey height; the raft's elevation of -0.1 counts from
    // zero.
    const double top = (slab == floor ? height : 0) - 0.1 + 0.0002;
    EXPECT_NEAR(top, scene.GetGroups()[0]->m_faces[0]->m_vertices[2].z, 1e-12);
  }
}

TEST_F(SlabPlan, BothLabelsStripsAndJoistLinesMatchTheirPicture) {
  project_->GetStory(0)->ShowPlanWindow(false);
  // The picture is compared with a stored one, so the window's size is fixed before anything is
  // drawn.
  plan_->MoveWindow(0, 0, 480, 400);
  orv::testing::PumpUntilIdle();
  g_objectSettings->m_slab.m_circleDiameter = 0.8;
  plan_->m_nameCounters[COUNTER_SLAB] = 3;
  // A ribbed slab with a typical joist, carrying two numbered design strips.
  CSlab* ribbed = AddSlab(SLAB_TYPE_FLOOR, {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
  ribbed->m_construction = SLAB_RIBBED;
  ribbed->m_textLocation = {-1.2, -0.2};
  SetOutlineSegments(ribbed);
  // Joists lie at y = 0.5, 1, 1.5, 2 and 2.5; number 3, at 1.5, is the typical one.
  for (int i = 1; i <= 5; ++i) {
    const double y = 0.5 * i;
    ribbed->m_joistLines[0].push_back({{{0, y}, {4, y}}, static_cast<BYTE>(i == 3), i});
  }
  ribbed->m_strips.resize(2);
  ribbed->m_strips[0].SetSegment({{0.3, 0.25}, {3.7, 0.25}});
  ribbed->m_strips[1].SetSegment({{3.5, 0.2}, {3.5, 2.8}});
  // A waffle raft slab beside it.
  CSlab* waffle = AddSlab(SLAB_TYPE_RAFT, {{5, 0}, {8, 0}, {8, 3}, {5, 3}});
  waffle->m_construction = SLAB_WAFFLE;
  waffle->m_drawStrips = 0;
  SetOutlineSegments(waffle);
  for (int i = 1; i <= 5; ++i) {
    // List 0 holds the horizontal joists and list 1 the vertical ones, of which the first, at x =
    // 5.5, is typical.
    waffle->m_joistLines[0].push_back({{{5, 0.5 * i}, {8, 0.5 * i}}, 0, i});
    waffle->m_joistLines[1].push_back({{{5 + 0.5 * i, 0}, {5 + 0.5 * i, 3}}, static_cast<BYTE>(i == 1), i});
  }
  // A room slab above them.
  g_objectSettings->m_roomSlab.m_nameHeight = 0.3;
  g_objectSettings->m_roomSlab.m_areaHeight = 0.25;
  CSlab* room = AddSlab(SLAB_TYPE_ROOM, {{0, 4}, {8, 4}, {8, 6}, {0, 6}});
  std::strcpy(room->m_material, "PARKE");
  room->SetEntityId("SALON");
  room->m_textLocation = {-1, -0.5};
  // These slabs have no parent beams, and a slab with fewer than two keeps its outline, segments
  // and joist lines through regeneration, so what was set by hand above survives this call.
  plan_->RegenerateAll();
  // Leaves a margin of 0.5 round the slabs, which together span 0 to 8 by 0 to 6.
  plan_->ZoomWindow({-0.5, -0.5, 8.5, 6.5});
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "structure/slabs"));
}

// Erasing through the window's command

namespace {

class SlabErase : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    project_->m_workingMode = -1;
  }
  // Serves slabs and holes alike. The outline is in place before the object enters the table, and
  // the extent is recomputed last, from the final points.
  template <typename Object>
  Object* Add(Object* object, std::initializer_list<Point2D> outline) {
    object->RemoveNodePoints(object->GetPointCount());
    for (const Point2D& p : outline) object->AppendNodePoint(p.x, p.y, 0);
    object->AssignHandle();
    object->m_layer = 0;
    plan_->GetObjectTable()->Add(object);
    object->RecomputeExtent();
    return object;
  }
  bool InWindow(const CDrawObject* object) const {
    return plan_->GetObjectTable()->Find(object->GetHandle()) != nullptr;
  }
};

}  // namespace

TEST_F(SlabErase, ErasingASlabErasesItsHolesAndOneUndoBringsThemBackLinked) {
  auto* slab = Add(new CSlab(plan_, SLAB_TYPE_FLOOR), {{0, 0}, {5, 0}, {5, 4}, {0, 4}});
  std::vector<CSlabHole*> holes;
  // Two holes of 1 x 1, at x = 1 to 2 and x = 3 to 4, both inside the slab.
  for (double x : {1.0, 3.0}) {
    CSlabHole* hole = Add(new CSlabHole(plan_), {{x, 1}, {x + 1, 1}, {x + 1, 2}, {x, 2}});
    hole->LinkParent(slab, false);
    hole->Connect();
    holes.push_back(hole);
  }
  // Neither selected nor linked to the erased slab, so it shows that the erasing stops at the
  // slab's own holes.
  auto* other = Add(new CSlab(plan_, SLAB_TYPE_FLOOR), {{6, 0}, {8, 0}, {8, 4}});
  // Handles are kept from before the erase because the objects are looked up afresh after the
  // undo.
  const int32_t handles[] = {slab->GetHandle(), holes[0]->GetHandle(), holes[1]->GetHandle()};
  // Only the slab is selected; the holes must go through their link to it.
  slab->Select();
  frame_->StartCommand(plan_, 13260);  // ERASE
  orv::testing::PumpUntilIdle();
  EXPECT_FALSE(InWindow(slab));
  EXPECT_FALSE(InWindow(holes[0]));
  EXPECT_FALSE(InWindow(holes[1]));
  EXPECT_TRUE(InWindow(other));
  plan_->Undo();
  auto* back = dynamic_cast<CSlab*>(plan_->FindObject(handles[0]));
  ASSERT_NE(nullptr, back);
  ASSERT_NE(nullptr, plan_->FindObject(handles[1]));
  ASSERT_NE(nullptr, plan_->FindObject(handles[2]));
  EXPECT_EQ(2, back->GetChildCount());
  EXPECT_EQ(back, plan_->FindObject(handles[2])->GetParent(0));
  // 5 x 4 less two holes of 1 x 1 is 18, so the holes count in the area again after the undo.
  EXPECT_DOUBLE_EQ(18.0, back->ComputeArea());
}
