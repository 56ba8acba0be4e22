// The section generator's steps on faces added through the face-list calls: section co-ordinates, the profile
// reversed and its planes, the ground line, which points lie under a stepped profile, face planes and projection
// axes, bend cuts, faces in front of the line and the kind switches taken from the settings; in the program's main
// frame, the block the formwork-plan and foundation-plan sections leave in the copy buffer, and the section seen
// from a camera.
#include "render/SectionGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drafting/Block.h"
#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "render/Light.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/render/SectionFixture.h"

namespace {

using sectiontest::AddBox;
using sectiontest::AddFlat;
using sectiontest::Prepare;
using sectiontest::Section;

constexpr double kSectionTestPi = 3.14159265358979323846;

// A plan point turned by the degrees about the origin.
Point2D SectionTestTurn(const Point2D& p, double degrees) {
  const double a = degrees * kSectionTestPi / 180;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// A 40 × 40 column and a 20 cm wall 3 m long beside it, cut by a straight line at 30 degrees through both.
TEST(SectionGenerator, AStraightLineTurnsTheFacesIntoSectionCoordinates) {
  const double angle = 30;
  const Point2D a = SectionTestTurn({-2, 0}, angle), b = SectionTestTurn({6, 0}, angle);
  for (int32_t mode : {SECTION_MODE_DRAWING, SECTION_MODE_FORMWORK}) {
    SCOPED_TRACE(mode);
    CSectionGenerator generator(Section({a, b}, angle), nullptr, mode);
    // The plan corners, kept to work out where they go.
    std::vector<Point3D> plan;
    const Point2D column[4] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
    const Point2D wall[4] = {{1, -0.1}, {4, -0.1}, {4, 0.1}, {1, 0.1}};
    for (const Point2D* box : {column, wall}) {
      std::vector<Point2D> turned;
      for (int i = 0; i < 4; ++i) turned.push_back(SectionTestTurn(box[i], angle));
      generator.AddGroup();
      for (int i = 0; i < 4; ++i) {
        generator.AddQuad(turned[static_cast<size_t>(i)], turned[static_cast<size_t>((i + 1) % 4)], 0, 3);
        plan.push_back(Point3D{turned[static_cast<size_t>(i)].x, turned[static_cast<size_t>(i)].y, 0});
      }
    }
    generator.Transform();
    // Turned back by the section angle, the smallest x and y are the shift.
    double minX = 1e300, minY = 1e300, maxX = -1e300;
    for (const Point3D& p : plan) {
      const Point2D t = SectionTestTurn({p.x, p.y}, -angle);
      minX = std::min(minX, t.x);
      minY = std::min(minY, t.y);
      maxX = std::max(maxX, t.x);
    }
    EXPECT_NEAR(generator.Shift().x, minX, 1e-9);
    EXPECT_NEAR(generator.Shift().y, minY, 1e-9);
    double lowX = 1e300, lowY = 1e300;
    for (const auto& group : generator.Groups())
      for (const auto& face : group->m_faces)
        for (const Point3D& v : face->m_vertices) {
          lowX = std::min(lowX, v.x);
          lowY = std::min(lowY, v.y);
        }
    EXPECT_NEAR(lowX, 0, 1e-12);
    EXPECT_NEAR(lowY, 0, 1e-12);
    EXPECT_NEAR(generator.LargestX(), maxX - minX, 1e-9);
    // The column's first corner where the turn and the shift put it.
    const Point3D& first = generator.Groups()[0]->m_faces[0]->m_vertices[0];
    EXPECT_NEAR(first.x, -0.2 - minX, 1e-9);
    EXPECT_NEAR(first.y, -0.2 - minY, 1e-9);
    // The profile runs along +x at the line's depth, its ends pushed far out; its plane stands on it.
    ASSERT_EQ(generator.Profile().size(), 2u);
    EXPECT_NEAR(generator.Profile()[0].y, -minY, 1e-9);
    EXPECT_NEAR(generator.Profile()[1].y, -minY, 1e-9);
    EXPECT_LT(generator.Profile()[0].x, -1e49);
    EXPECT_GT(generator.Profile()[1].x, 1e49);
    ASSERT_EQ(generator.ProfilePlanes().size(), 1u);
    const Plane3D& plane = generator.ProfilePlanes()[0];
    EXPECT_NEAR(std::fabs(plane.b), 1, 1e-12);
    EXPECT_NEAR(plane.a, 0, 1e-12);
    EXPECT_NEAR(plane.c, 0, 1e-12);
    EXPECT_NEAR(plane.b * -minY + plane.d, 0, 1e-9);
    // The ground line, in the section drawing only.
    const double X = generator.LargestX();
    if (mode == SECTION_MODE_DRAWING) {
      ASSERT_EQ(generator.Segments().size(), 1u);
      const CSectionSegment& ground = *generator.Segments()[0];
      EXPECT_NEAR(ground.m_x1, -X / 3, 1e-12);
      EXPECT_NEAR(ground.m_x2, 4 * X / 3, 1e-12);
      EXPECT_EQ(ground.m_z1, 0);
      EXPECT_EQ(ground.m_z2, 0);
      EXPECT_EQ(ground.m_depthLine.p1.y, 30000);
      EXPECT_EQ(ground.m_colour, 235);
      EXPECT_EQ(ground.m_orientation, SECTION_SEGMENT_HORIZONTAL);
    } else {
      EXPECT_TRUE(generator.Segments().empty());
    }
  }
}

// Looked at from side 0 the section turns half round: the profile, then running right to left, is reversed.
TEST(SectionGenerator, AProfileRunningRightToLeftIsReversed) {
  for (int32_t side : {1, 0}) {
    CSectionGenerator generator(Section({{0, 0}, {5, 0}}, 0, side), nullptr, SECTION_MODE_FORMWORK);
    AddBox(generator, 0, 1, 5, 2, 0, 1);
    EXPECT_DOUBLE_EQ(generator.DirectionAngle(), side == 1 ? 0 : 180);
    generator.Transform();
    ASSERT_EQ(generator.Profile().size(), 2u);
    EXPECT_LT(generator.Profile()[0].x, generator.Profile()[1].x);
    // Seen from side 0 the box, behind the line from side 1, lies in front of it.
    const Point3D& corner = generator.Groups()[0]->m_faces[0]->m_vertices[0];
    EXPECT_EQ(generator.IsUnderProfile({corner.x, corner.y}), side == 1);
  }
}

// A stepped profile: along the section at depth 0 up to x = 4, a jog, then at depth 2.
TEST(SectionGenerator, PointsUnderASteppedProfile) {
  CSectionGenerator generator(Section({{0, 0}, {4, 0}, {4, 2}, {8, 2}}), nullptr, SECTION_MODE_FORMWORK);
  generator.Transform();
  const struct {
    Point2D p;
    bool under;
  } cases[] = {
      {{2, 1}, true},      {{2, 0}, true},      {{2, -1}, false},   {{2, -1e-5}, false},  // first segment
      {{6, 2}, true},      {{6, 3}, true},      {{6, 1}, false},                           // second segment
      {{4, 0.5}, true},    {{4, 0}, true},      {{4, -0.5}, false}, {{4, 3}, true},        // on the jog
      {{-100, 0.1}, true}, {{-100, -1}, false}, {{100, 2}, true},   {{100, 1.9}, false},   // beyond the ends
  };
  for (const auto& c : cases) EXPECT_EQ(generator.IsUnderProfile(c.p), c.under) << c.p.x << ", " << c.p.y;
}

// The plane of the largest candidate, the 1e8 scaling of tiny faces, faces without a plane removed, and the axis a
// point-in-polygon test drops: the largest normal component, x before y and z on a tie and z before y.
TEST(SectionGenerator, FacePlanesAndTheirProjectionAxes) {
  const struct {
    std::vector<Point3D> vertices;
    int32_t axis;
    bool removed;
    BYTE edgeOn;
  } cases[] = {
      {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, 2, false, 1},                  // horizontal: edge-on
      {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}, 1, false, 0},                  // facing the viewer
      {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, 0, false, 1},                  // seen edge-on
      {{{0, 0, 0}, {1, -1, 0}, {1, -1, 1}, {0, 0, 1}}, 0, false, 0},                // x and y tie: x
      {{{0, 0, 0}, {1, 0, 0}, {1, 1, -1}, {0, 1, -1}}, 2, false, 0},                // y and z tie: z
      {{{0, 0, 0}, {0.025, 0, 0}, {0.025, 0.025, 0}, {0, 0.025, 0}}, 2, false, 1},  // small: scaled by 1e8
      {{{0, 0, 0}, {1e-4, 0, 0}, {1e-4, 1e-4, 0}, {0, 1e-4, 0}}, 3, true, 0},       // no normal to speak of
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 3, true, 0},                   // a line
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 3, true, 0},                              // a point
  };
  for (const auto& c : cases) {
    CSectionGenerator generator(Section({{-10, -10}, {10, -10}}), nullptr, SECTION_MODE_FORMWORK);
    generator.AddGroup();
    auto face = CFacePolygon::Create(0);
    for (const Point3D& v : c.vertices) face->AddVertex(v);
    CFacePolygon* added = generator.AddFace(std::move(face), false);
    generator.ComputeFacePlane(*added);
    generator.MarkEdgeOnFaces();
    SCOPED_TRACE(c.vertices[1].x);
    EXPECT_EQ(added->m_number == -1, c.removed);
    if (c.removed) continue;
    EXPECT_EQ(added->m_projectionAxis, c.axis);
    EXPECT_EQ(added->m_edgeOn, c.edgeOn);
    const Plane3D& p = added->m_plane;
    EXPECT_NEAR(p.a * p.a + p.b * p.b + p.c * p.c, 1, 1e-12);
    for (const Point3D& v : c.vertices) EXPECT_NEAR(p.a * v.x + p.b * v.y + p.c * v.z + p.d, 0, 1e-9);
  }
  // Of the candidates through vertices 0, 1 and k the largest wins: here the one through the far vertex 3, since
  // vertex 2 lies almost on the line of the first two.
  CSectionGenerator generator(Section({{-10, -10}, {10, -10}}), nullptr, SECTION_MODE_FORMWORK);
  generator.AddGroup();
  auto face = CFacePolygon::Create(0);
  for (const Point3D& v : {Point3D{0, 0, 0}, Point3D{1, 0, 0}, Point3D{2, 1e-6, 0.3}, Point3D{0, 1, 0}})
    face->AddVertex(v);
  CFacePolygon* skew = generator.AddFace(std::move(face), false);
  generator.ComputeFacePlane(*skew);
  EXPECT_NEAR(std::fabs(skew->m_plane.c), 1, 1e-12);
  EXPECT_EQ(skew->m_projectionAxis, 2);
}

// At the jogs of a stepped line inside a slab the vertical line's hits pair into cut segments, lowest first; a lone
// face gives an odd hit, which is dropped.
TEST(SectionGenerator, BendCutsPairTheHitsAtTheJogs) {
  CSectionGenerator generator(Section({{0, 1}, {4, 1}, {4, 3}, {8, 3}}), nullptr, SECTION_MODE_FORMWORK);
  CFaceGroup* slab = AddBox(generator, 0, 0, 8, 4, 2.8, 3.0, 10, 15);
  AddFlat(generator, {{0, 0}, {8, 0}, {8, 4}, {0, 4}}, 5);
  CFaceGroup* lone = generator.GetCurrentGroup();
  Prepare(generator);
  ASSERT_EQ(slab->m_cutSegments.size(), 2u);
  const Point2D& shift = generator.Shift();
  for (size_t k = 0; k < 2; ++k) {
    const Segment3D& s = slab->m_cutSegments[k];
    EXPECT_NEAR(s.p1.x, 4 - shift.x, 1e-9);
    EXPECT_NEAR(s.p1.y, (k == 0 ? 1 : 3) - shift.y, 1e-9);
    EXPECT_NEAR(s.p1.z, 2.8, 1e-9);
    EXPECT_NEAR(s.p2.z, 3.0, 1e-9);
  }
  EXPECT_TRUE(lone->m_cutSegments.empty());
}

// A face wholly before the line goes; one wholly beyond stays whole, through the clipping too.
TEST(SectionGenerator, FacesBeforeTheLineAreRemovedAndFacesBeyondItKeptWhole) {
  CSectionGenerator generator(Section({{0, 2}, {10, 2}}), nullptr, SECTION_MODE_FORMWORK);
  CFacePolygon* before = AddFlat(generator, {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 1);
  CFacePolygon* beyond = AddFlat(generator, {{5, 3}, {9, 3}, {9, 4}, {5, 4}}, 1);
  const int32_t number = beyond->m_number;
  Prepare(generator);
  ASSERT_TRUE(generator.ClipFaces());
  EXPECT_EQ(before->m_number, -1);
  EXPECT_EQ(beyond->m_number, number);
  EXPECT_EQ(beyond->m_vertices.size(), 4u);
  EXPECT_EQ(generator.Groups()[1]->m_faces.size(), 1u);
}

// The settings' kind flags are the switches the objects read.
TEST(SectionGenerator, TheKindFlagsBecomeTheObjectsSwitches) {
  CSectionSettings settings;
  for (BYTE& flag : settings.m_flags191) flag = 0;
  settings.m_flags191[1] = 1;  // columns
  settings.m_flags191[6] = 1;  // foundations
  CSectionGenerator generator(Section({{0, 0}, {1, 0}}, 0, 1, settings), nullptr, SECTION_MODE_DRAWING);
  EXPECT_EQ(generator.m_switches.walls, 0);
  EXPECT_EQ(generator.m_switches.doorsWindows, 0);
  EXPECT_EQ(generator.m_switches.columns, 1);
  EXPECT_EQ(generator.m_switches.beams, 0);
  EXPECT_EQ(generator.m_switches.structSlabs, 0);
  EXPECT_EQ(generator.m_switches.foundations, 1);
  EXPECT_EQ(generator.m_switches.tieBeams, 1);
  EXPECT_EQ(generator.m_switches.roofs, 0);
  // The depth of a plan point across the section changes sign with the viewing side.
  CSectionGenerator other(Section({{0, 0}, {1, 0}}, 0, 0), nullptr, SECTION_MODE_DRAWING);
  EXPECT_NEAR(generator.GetDepth({0, 3}), 3, 1e-12);
  EXPECT_NEAR(other.GetDepth({0, 3}), -3, 1e-12);
}

// A plan object that describes a box through the face-list calls.
class CSectionTestBox : public CDrawObject {
 public:
  explicit CSectionTestBox(CDrawingWndModel* window) : CDrawObject(window, 1) {}
  CDrawObject* Clone() const override { return nullptr; }
  void BuildSectionFaces(CFaceList* list) override { AddBox(*list, 0, 0, 2, 1, 0, 3); }
};

class SectionGeneratorInTheProgram : public orv::testing::ResultWindowTest {
 protected:
  CDrawingWnd* Plan() {
    app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    orv::testing::PumpUntilIdle();
    CProject* project = GetOpenProject();
    if (!project || !project->GetStory(0)) return nullptr;
    CDrawingWnd* plan = project->GetStory(0)->GetWindow();
    auto* box = new CSectionTestBox(plan);
    box->AssignHandle();
    plan->GetObjectTable()->Add(box);
    return plan;
  }
};

// The formwork-plan (1) and foundation-plan (2) sections leave a block in the copy buffer, for the plan view and
// the ceiling view respectively, named by its layer.
TEST_F(SectionGeneratorInTheProgram, TheStructuralSectionsLeaveABlockInTheCopyBuffer) {
  CDrawingWnd* plan = Plan();
  ASSERT_NE(plan, nullptr);
  ASSERT_NE(app_->copyBuffer, nullptr);
  for (int32_t mode : {SECTION_MODE_FORMWORK, SECTION_MODE_FOUNDATION}) {
    SCOPED_TRACE(mode);
    FreeNamedObjects(app_->copyBuffer);
    // Looked at from the front for the formwork plan, from behind for the foundation plan.
    CSectionGenerator generator(Section({{-1, 0.5}, {3, 0.5}}, 0, mode == SECTION_MODE_FORMWORK ? 1 : 0), plan, mode);
    generator.Run();
    EXPECT_EQ(generator.OutputWindow(), nullptr);
    ASSERT_EQ(app_->copyBuffer->GetCount(), 1);
    const auto* item = static_cast<CNamedObject*>(app_->copyBuffer->GetAt(0));
    ASSERT_NE(item->object, nullptr);
    EXPECT_EQ(item->object, generator.OutputBlock());
    EXPECT_EQ(item->object->GetKind(), KIND_BLOCK);
    EXPECT_EQ(item->object->m_notAllowedWorkingMode, mode == SECTION_MODE_FORMWORK ? 0 : 1);
    ASSERT_NE(item->text, nullptr);
    const CLayer* layer = g_layerTable->GetLayer(item->object->m_layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(item->text, layer->m_name);
    // The box was cut: its group has its cut outline.
    ASSERT_FALSE(generator.Groups().empty());
    EXPECT_FALSE(generator.Groups()[0]->m_cutSegments.empty());
  }
  FreeNamedObjects(app_->copyBuffer);
}

// The section seen from a camera, ray traced and as a wire frame: a picture comes, and the render settings' eye is
// the same afterwards.
TEST_F(SectionGeneratorInTheProgram, TheSectionSeenFromACameraGivesTheEyeBack) {
  CDrawingWnd* plan = Plan();
  ASSERT_NE(plan, nullptr);
  auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
  camera->m_position = {1, 6, 1.5};
  camera->m_planAngle = 270;
  camera->AssignHandle();
  plan->GetObjectTable()->Add(camera);
  CRenderSettings& render = g_objectSettings->m_render;
  render.m_imageWidth = 40;
  render.m_imageHeight = 30;
  render.m_cameraX = 11;
  render.m_cameraY = 12;
  render.m_cameraZ = 13;
  for (int32_t renderMode : {0, 1}) {
    SCOPED_TRACE(renderMode);
    const int32_t windows = app_->mainFrame->renderWindows.GetCount();
    CSectionGenerator generator(Section({{-1, 0.5}, {3, 0.5}}), plan, SECTION_MODE_DRAWING);
    generator.RunPerspective(camera, renderMode);
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows + 1);
    EXPECT_EQ(render.m_cameraX, 11);
    EXPECT_EQ(render.m_cameraY, 12);
    EXPECT_EQ(render.m_cameraZ, 13);
  }
  // Stopped with Escape while clipping: no picture, the eye as it was.
  orv::testing::KeyDown(VK_ESCAPE);
  orv::testing::ExpectMessageBox(IDYES, "İşlemden Vazgeçilsin mi ?");
  const int32_t windows = app_->mainFrame->renderWindows.GetCount();
  CSectionGenerator stopped(Section({{-1, 0.5}, {3, 0.5}}), plan, SECTION_MODE_DRAWING);
  stopped.RunPerspective(camera, 0);
  orv::testing::KeyUp(VK_ESCAPE);
  EXPECT_TRUE(stopped.Aborted());
  EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows);
  EXPECT_EQ(render.m_cameraZ, 13);
}

}  // namespace
