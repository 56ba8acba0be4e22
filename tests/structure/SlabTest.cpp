// The slab: construction by type, defaults, net areas with holes and plaster, dead load, measures, links, its faces,
// its own analysis, and its binary, project and GPD forms with damaged files refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/ElementMeasures.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/AnalysisServices.h"
#include "structure/EffectiveKind.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ProjectTestFixture.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

namespace {

// The binary tests write and open files with this same header. The truncation test steps over its
// 11 characters plus one more byte before it starts cutting the body.
constexpr const char* kHeader = "TEST FILE\r\n";

// A wall as the slab reads it: kind 2, its axis from point 0 to point 1 and its plaster thickness.
class CPlasterWall : public CDrawObject {
 public:
  CPlasterWall(CDrawingWndModel* window, Point2D a, Point2D b, double plaster) : CDrawObject(window, 2) {
    SetKind(KIND_WALL);
    SetNodeXY(0, a.x, a.y);
    SetNodeXY(1, b.x, b.y);
    m_plaster = plaster;
    AssignHandle();
  }
  // Null is enough because no test here copies a wall.
  CDrawObject* Clone() const override { return nullptr; }
  // Any key other than PLASTERTHICK reads as 0, so a slab asking this wall for something else gets
  // a plain zero.
  double GetMeasureField(LPCSTR key) const override { return std::strcmp(key, "PLASTERTHICK") == 0 ? m_plaster : 0.0; }
  double m_plaster;
};

// Counts the slabs handed to the analysis layer.
class CCountingAnalysis : public CAnalysisServices {
 public:
  // The id is copied out and the slab itself is not kept, because the slabs analysed below are
  // temporaries that are gone before the recorded list is checked.
  void AnalyseSlab(CSlab& slab) override { analysed.push_back(slab.m_entityId); }
  std::vector<std::string> analysed;
};

class Slab : public orv::testing::StructureTest {
 protected:
  // A slab of the type with the outline given, in the window.
  CSlab* AddSlab(int32_t type, std::initializer_list<Point2D> outline) {
    // A new slab already holds one point, so the outline is emptied first; otherwise that point
    // would become an extra corner and change the area. The extent is recomputed last, when the
    // corners are in place.
    auto* slab = new CSlab(window_.get(), type);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : outline) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    window_->GetObjectTable()->Add(slab);
    slab->RecomputeExtent();
    return slab;
  }
  // The link is made with false and then completed by Connect, which enters an object among its
  // parents' children. The walls below are linked with true and are counted as parents' links
  // without that second call.
  CSlabHole* AddHole(CSlab* slab, std::initializer_list<Point2D> outline) {
    auto* hole = new CSlabHole(window_.get());
    hole->RemoveNodePoints(hole->GetPointCount());
    for (const Point2D& p : outline) hole->AppendNodePoint(p.x, p.y, 0);
    hole->AssignHandle();
    window_->GetObjectTable()->Add(hole);
    hole->LinkParent(slab, false);
    hole->Connect();
    return hole;
  }
  // A 5 x 4 floor slab of 0.12 m with finish load 150 and live load 200.
  CSlab* FloorSlab() {
    // The gross area is 20 m2. The dead load is not set here: it stays at the constructor's 0
    // until UpdateDeadLoad or the regeneration pass works it out.
    CSlab* slab = AddSlab(SLAB_TYPE_FLOOR, {{0, 0}, {5, 0}, {5, 4}, {0, 4}});
    slab->m_thickness = 0.12;
    slab->m_finishLoad = 150;
    slab->m_liveLoad = 200;
    return slab;
  }
};

// Flattens the groups in their stored order, so the tests can address faces by index. The pointers
// are borrowed and stay good only as long as the list keeps its faces.
std::vector<const CFacePolygon*> AllFaces(const CFaceList& list) {
  std::vector<const CFacePolygon*> all;
  for (const auto& group : list.GetGroups())
    for (const auto& face : group->m_faces) all.push_back(face.get());
  return all;
}

// An empty ring counts as not horizontal, so a cap or a hole that came out without vertices cannot
// pass the check.
bool IsHorizontalAt(const std::vector<Point3D>& vertices, double z) {
  for (const Point3D& v : vertices)
    if (std::fabs(v.z - z) > 1e-9) return false;
  return !vertices.empty();
}

// A vertical face between the plan points at any height.
bool HasSideFace(const std::vector<const CFacePolygon*>& faces, Point2D a, Point2D b) {
  const auto near = [](const Point3D& v, Point2D p) {
    return std::fabs(v.x - p.x) < 1e-9 && std::fabs(v.y - p.y) < 1e-9;
  };
  for (const CFacePolygon* face : faces)
    if (face->m_vertices.size() == 4 && ((near(face->m_vertices[0], a) && near(face->m_vertices[1], b)) ||
                                         (near(face->m_vertices[0], b) && near(face->m_vertices[1], a))))
      return true;
  return false;
}

}  // namespace

// Construction and defaults

TEST_F(Slab, EachTypeTakesItsNameWorkingModeAndSettingsRecord) {
  // The settings are changed before any slab is constructed, because the constructor copies its
  // defaults from them. Different thicknesses in the two records, 0.15 and 0.05, show which one a
  // type used.
  g_objectSettings->m_slab.m_thickness = 0.15;
  g_objectSettings->m_slab.m_liveLoad = 350;
  std::strcpy(g_objectSettings->m_slab.m_texture, "beton.bmp");
  g_objectSettings->m_roomSlab.m_thickness = 0.05;
  std::strcpy(g_objectSettings->m_roomSlab.m_material, "Parke");
  struct Case {
    int32_t type;
    const char* name;
    int32_t workingMode;
    double thickness;
  };
  // The test window's counters are 10 + their index: slabs 17, raft slabs 18.
  const Case cases[] = {
      {SLAB_TYPE_ROOM, "", 1, 0.05},
      {SLAB_TYPE_FLOOR, "D17", 0, 0.15},
      {SLAB_TYPE_RAFT, "RD18", 1, 0.15},
  };
  // The raft has no record of its own here: its 0.15 and its texture come from the same record as
  // the floor slab's.
  for (const Case& c : cases) {
    CSlab slab(window_.get(), c.type);
    EXPECT_EQ(KIND_SLAB, slab.GetKind());
    EXPECT_EQ(c.type, slab.GetSubtype());
    EXPECT_STREQ(c.name, slab.m_entityId);
    EXPECT_EQ(c.workingMode, slab.m_notAllowedWorkingMode);
    EXPECT_EQ(c.thickness, slab.m_thickness);
    EXPECT_EQ(2, slab.m_drawPass);
    EXPECT_EQ(1, slab.GetPointCount());
    EXPECT_EQ(SLAB_PLAIN, slab.m_construction);
    EXPECT_EQ(3, slab.m_referenceSide);
    EXPECT_EQ(SLAB_NO_REFERENCE, slab.m_referenceMember[1]);
    // A nonzero coefficient makes the default reference a real line; the lines used below follow a
    // x + b y + c = 0.
    EXPECT_EQ(1.0, slab.m_referenceLine[0].a);
    EXPECT_EQ(0, slab.m_deadLoad);
    if (c.type == SLAB_TYPE_ROOM) {
      EXPECT_STREQ("Parke", slab.m_material);
      EXPECT_EQ(0.2, slab.m_nameHeight);
    } else {
      EXPECT_EQ(350, slab.m_liveLoad);
      // The test did not set the finish load or the rib, waffle and strip values, so these are the
      // settings record's own defaults passing through the constructor.
      EXPECT_EQ(150, slab.m_finishLoad);
      EXPECT_STREQ("beton.bmp", slab.m_texture);
      EXPECT_EQ(0.6, slab.m_rib[0]);
      EXPECT_EQ(0.5, slab.m_waffle[6]);
      EXPECT_EQ(-3, slab.m_typicalWaffleX);
      EXPECT_EQ(1.0, slab.m_drawStrips);
    }
  }
}

TEST_F(Slab, StoringAndLoadingDefaultsCarriesEveryEditedValue) {
  CSlab slab(window_.get(), SLAB_TYPE_FLOOR);
  slab.m_thickness = 0.18;
  slab.m_rib[3] = 0.4;
  slab.m_waffle[1] = 0.7;
  slab.m_typicalRib[1] = -2;
  slab.m_waffleTypicalCount[1] = 4;
  slab.m_finiteWidth = 0.25;
  slab.m_drawStrips = 0;
  slab.m_drawText = 0;
  slab.m_circleDiameter = 0.8;
  std::strcpy(slab.m_texture, "a.bmp");
  // From here the values travel from the slab to the settings, and from there to the next slab
  // constructed. Reading them back from a raft also shows that floor slabs and rafts share one
  // record.
  slab.StoreDefaults();
  EXPECT_EQ(0, g_objectSettings->m_slab.m_drawStrips);
  CSlab other(window_.get(), SLAB_TYPE_RAFT);
  EXPECT_EQ(0.18, other.m_thickness);
  EXPECT_EQ(0.4, other.m_rib[3]);
  EXPECT_EQ(0.7, other.m_waffle[1]);
  EXPECT_EQ(-2, other.m_typicalRib[1]);
  EXPECT_EQ(4, other.m_waffleTypicalCount[1]);
  EXPECT_EQ(0.25, other.m_finiteWidth);
  EXPECT_EQ(0.0, other.m_drawStrips);
  EXPECT_EQ(0, other.m_drawText);
  EXPECT_EQ(0.8, other.m_circleDiameter);
  EXPECT_STREQ("a.bmp", other.m_texture);

  // A room slab stores into a separate record, which is why the floor slab's 0.18 must still be
  // there at the end.
  CSlab room(window_.get(), SLAB_TYPE_ROOM);
  room.m_subtractPlaster = 1;
  room.m_areaHeight = 0.3;
  std::strcpy(room.m_material, "Seramik");
  room.StoreDefaults();
  CSlab room2(window_.get(), SLAB_TYPE_ROOM);
  EXPECT_EQ(1, room2.m_subtractPlaster);
  EXPECT_EQ(0.3, room2.m_areaHeight);
  EXPECT_STREQ("Seramik", room2.m_material);
  // The floor slab record kept what the floor slab stored.
  EXPECT_EQ(0.18, g_objectSettings->m_slab.m_thickness);
}

TEST_F(Slab, ACloneCopiesEveryFieldAndBothRecordLists) {
  CSlab* slab = FloorSlab();
  slab->m_construction = SLAB_RIBBED;
  slab->m_joistRecords.resize(1);
  // Index 463 is the last byte of a 464-byte joist record, so a copy that stopped short would be
  // noticed.
  slab->m_joistRecords[0][463] = 9;
  slab->m_strips.resize(1);
  slab->m_strips[0].points = {{1, 2, 3}};
  slab->m_strips[0].record[100] = 5;
  slab->m_referenceLine[1] = {0, 1, -2};
  slab->m_joistLines[0].push_back({{{0, 0}, {1, 1}}, 1, 3});
  std::unique_ptr<CDrawObject> copy(slab->Clone());
  auto* back = dynamic_cast<CSlab*>(copy.get());
  ASSERT_NE(nullptr, back);
  // A clone keeps the handle of its source and does not take a new one.
  EXPECT_EQ(slab->m_handle, back->m_handle);
  EXPECT_EQ(SLAB_RIBBED, back->m_construction);
  EXPECT_EQ(4, back->GetPointCount());
  EXPECT_EQ(9, back->m_joistRecords[0][463]);
  EXPECT_EQ(3.0, back->m_strips[0].points[0].z);
  EXPECT_EQ(5, back->m_strips[0].record[100]);
  EXPECT_EQ(-2.0, back->m_referenceLine[1].c);
  EXPECT_TRUE(back->m_joistLines[0].empty()) << "generated lines are not copied";
}

TEST_F(Slab, ARaftCountsAsARaftSlabWhateverItsConstructionAndOtherSlabsByTheirs) {
  struct Case {
    int32_t type;
    int32_t construction;
    int32_t kind;
  };
  const Case cases[] = {
      {SLAB_TYPE_FLOOR, SLAB_PLAIN, KIND_SLAB},         {SLAB_TYPE_FLOOR, SLAB_RIBBED, KIND_RIBBED_SLAB},
      {SLAB_TYPE_FLOOR, SLAB_WAFFLE, KIND_WAFFLE_SLAB}, {SLAB_TYPE_ROOM, SLAB_RIBBED, KIND_RIBBED_SLAB},
      {SLAB_TYPE_RAFT, SLAB_PLAIN, KIND_RAFT_SLAB},     {SLAB_TYPE_RAFT, SLAB_WAFFLE, KIND_RAFT_SLAB},
  };
  // The type is decided before the construction: a waffle raft is still a raft, while a ribbed
  // room slab counts as ribbed. Room and floor slabs share one GPD word, so that word alone cannot
  // tell them apart.
  for (const Case& c : cases) {
    CSlab slab(window_.get(), c.type);
    slab.m_construction = c.construction;
    EXPECT_EQ(c.kind, GetEffectiveKind(&slab)) << c.type << " " << c.construction;
    EXPECT_EQ(c.type == SLAB_TYPE_RAFT ? "FOUNDSLAB" : std::string("SLAB2"), GetGpdWord(&slab));
  }
}

// Areas and loads

TEST_F(Slab, HolesAndThePlasterOfBoundingWallsComeOffTheArea) {
  struct Case {
    int32_t type;
    BYTE subtract;
    bool hole;
    double plaster;
    double area;
  };
  // The outline is 20 m2 and the hole 1 m2. Plaster comes off when three things hold together: a
  // room slab, the subtract flag set, and a wall thickness above zero. The cases switch these off
  // one at a time.
  const Case cases[] = {
      {SLAB_TYPE_FLOOR, 0, false, 0.02, 20},
      {SLAB_TYPE_FLOOR, 0, true, 0.02, 19},
      // 0.95 x 0.02 x (5 + 4 + 5 + 4) = 0.342
      {SLAB_TYPE_ROOM, 1, false, 0.02, 20 - 0.342},
      {SLAB_TYPE_ROOM, 1, true, 0.02, 19 - 0.342},
      {SLAB_TYPE_ROOM, 0, false, 0.02, 20},
      {SLAB_TYPE_ROOM, 1, false, 0, 20},
      // Plaster on a floor slab's bounding walls stays.
      {SLAB_TYPE_FLOOR, 1, false, 0.02, 20},
  };
  for (const Case& c : cases) {
    // A fresh window for each case keeps the slabs, walls and holes of the previous case out of
    // the next one.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CSlab* slab = AddSlab(c.type, {{0, 0}, {5, 0}, {5, 4}, {0, 4}});
    slab->m_subtractPlaster = c.subtract;
    const Point2D corners[] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
    for (int i = 0; i < 4; ++i) {
      // The modulo closes the ring: the fourth wall runs from corner 3 back to corner 0, which
      // gives the full 18 m of perimeter used in the plaster sum.
      auto* wall = new CPlasterWall(window_.get(), corners[i], corners[(i + 1) % 4], c.plaster);
      window_->GetObjectTable()->Add(wall);
      slab->LinkParent(wall, true);
    }
    if (c.hole) AddHole(slab, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    EXPECT_NEAR(c.area, slab->ComputeArea(), 1e-12) << c.type << c.subtract << c.hole;
    // GetNetArea reports the result that ComputeArea has just left in the slab, so it is read
    // after that call.
    EXPECT_NEAR(c.area, slab->GetNetArea(), 1e-12);
  }
  CSlab empty(window_.get(), SLAB_TYPE_FLOOR);
  // With its single starting point removed the slab has no outline at all, and the area must come
  // out as zero.
  empty.RemoveNodePoints(1);
  EXPECT_EQ(0.0, empty.ComputeArea());
}

TEST_F(Slab, AFloorSlabsDeadLoadIsItsConcreteAndFinish) {
  CSlab* slab = FloorSlab();
  EXPECT_EQ(450, slab->UpdateDeadLoad());  // 2.5 t/m3 x 1000 x 0.12 + 150
  // The concrete weight is read at the time of the call, so a changed setting shows at the next
  // update: 2.4 x 1000 x 0.15 + 0 = 360.
  g_designSettings->m_project.m_concreteWeight = 2.4;
  slab->m_thickness = 0.15;
  slab->m_finishLoad = 0;
  EXPECT_EQ(360, slab->UpdateDeadLoad());
  CSlab raft(window_.get(), SLAB_TYPE_RAFT);
  // For a raft the call hands back the stored load untouched, so a value entered by hand survives.
  raft.m_deadLoad = 77;
  EXPECT_EQ(77, raft.UpdateDeadLoad()) << "only floor slabs compute theirs";
  // The product, about 2.4e303, is still a finite double. A test for infinity would let it
  // through; it is the integer range that has to be checked before the conversion.
  slab->m_thickness = 1e300;
  EXPECT_EQ(360, slab->UpdateDeadLoad()) << "no integer holds it: the load stays";
}

TEST_F(Slab, TheElementMeasuresGiveTheRealSlabsAreaVolumeAndLoads) {
  CSlab* slab = FloorSlab();
  AddHole(slab, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  // The regeneration's pass keeps the area and G.
  slab->UpdateFromLinks();
  // 19 m2 of 0.12 m; G 450 and Q 200 kg/m2 over 19 m2.
  EXPECT_NEAR(19 * 0.12, ElementConcreteVolume(slab), 1e-12);
  // The slab keeps its loads in kg/m2 and the measures give tonnes, hence 0.450 and 0.200: 8.55 t
  // dead and 3.8 t live.
  EXPECT_NEAR(19 * 0.450, ElementDeadLoad(slab), 1e-12);
  EXPECT_NEAR(19 * 0.200, ElementLiveLoad(slab), 1e-12);
  EXPECT_EQ(1.0, slab->GetMeasureField("TYPE"));
  EXPECT_EQ(450.0, slab->GetMeasureField("DEADLOAD"));
  EXPECT_EQ(0.5, slab->GetMeasureField("NERVURH"));
  EXPECT_EQ(3.0, slab->GetMeasureField("TYPICALNERVUR1"));
  // An unknown key gives 0 and no error, so a misspelt key looks like a zero measure.
  EXPECT_EQ(0.0, slab->GetMeasureField("NOSUCHKEY"));
  // A room slab carries no load of its own.
  CSlab* room = AddSlab(SLAB_TYPE_ROOM, {{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(0.0, ElementDeadLoad(room));
  EXPECT_EQ(0.0, ElementLiveLoad(room));
}

TEST_F(Slab, TheDesignRecordIsTheRaftsForARaftAndIsTypeOneKnowsFloorSlabs) {
  CSlab floor(window_.get(), SLAB_TYPE_FLOOR);
  CSlab raft(window_.get(), SLAB_TYPE_RAFT);
  CSlab room(window_.get(), SLAB_TYPE_ROOM);
  // Addresses are compared, not contents, because the function must return the live settings
  // record itself. A room slab falls back to the floor slab's record.
  EXPECT_EQ(&g_designSettings->m_slab, &CSlab::GetDesignSettings(&floor));
  EXPECT_EQ(&g_designSettings->m_raft, &CSlab::GetDesignSettings(&raft));
  EXPECT_EQ(&g_designSettings->m_slab, &CSlab::GetDesignSettings(&room));
  EXPECT_TRUE(CSlab::IsTypeOne(&floor));
  EXPECT_FALSE(CSlab::IsTypeOne(&raft));
  EXPECT_FALSE(CSlab::IsTypeOne(&room));
  // Null and objects that are not slabs are valid arguments and give false, so callers need not
  // check the object first.
  EXPECT_FALSE(CSlab::IsTypeOne(nullptr));
  CSlabHole hole(window_.get());
  EXPECT_FALSE(CSlab::IsTypeOne(&hole));
}

// Links and the own analysis

TEST_F(Slab, ErasingASlabSelectsItsHolesAndDetachingLeavesItsParents) {
  CSlab* slab = FloorSlab();
  CSlabHole* hole = AddHole(slab, {{1, 1}, {2, 1}, {2, 2}});
  CSlabHole* other = AddHole(slab, {{3, 1}, {4, 1}, {4, 2}});
  auto* wall = new CPlasterWall(window_.get(), {0, 0}, {5, 0}, 0);
  window_->GetObjectTable()->Add(wall);
  slab->LinkParent(wall, true);
  // The two holes are the slab's children. The wall is its parent and is not counted here; the
  // slab appears in the wall's own child list instead.
  ASSERT_EQ(2, slab->GetChildCount());
  EXPECT_EQ(1, wall->GetChildCount());
  slab->SelectDependents();
  EXPECT_TRUE(hole->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(other->HasStatus(OBJECT_SELECTED));
  // Detaching takes the slab out of its parents' child lists but leaves the slab's own record of
  // those parents. That record is what lets Connect put it back without a new link.
  slab->Detach();
  EXPECT_EQ(0, wall->GetChildCount());
  slab->Connect();
  EXPECT_EQ(1, wall->GetChildCount());
}

TEST_F(Slab, ItsOwnAnalysisGoesToTheAnalysisLayerForFloorAndRaftSlabsOnly) {
  CCountingAnalysis analysis;
  // The global holds a plain pointer to this local object, so it is cleared again before the
  // object goes out of scope. With no services set, Analyse does nothing, and the last floor slab
  // leaves no entry.
  SetAnalysisServices(&analysis);
  CSlab(window_.get(), SLAB_TYPE_FLOOR).Analyse();
  CSlab(window_.get(), SLAB_TYPE_ROOM).Analyse();
  CSlab(window_.get(), SLAB_TYPE_RAFT).Analyse();
  SetAnalysisServices(nullptr);
  CSlab(window_.get(), SLAB_TYPE_FLOOR).Analyse();
  EXPECT_EQ((std::vector<std::string>{"D17", "RD18"}), analysis.analysed);
}

// Faces

TEST_F(Slab, ItsRenderFacesHaveTheHoleCutOutOfTopAndBottom) {
  CSlab* slab = FloorSlab();
  AddHole(slab, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  // Faces come in a fixed order that the indexes below depend on: 0 to 3 are the outline sides, 4
  // to 7 the hole sides, 8 the top and 9 the bottom. Mode 1 stops after the sides.
  for (int32_t mode : {0, 1, 2}) {
    C3DScene scene(mode);
    scene.m_lift = 3;
    slab->BuildRenderFaces(&scene);
    ASSERT_EQ(1u, scene.GetGroups().size());
    const auto& faces = scene.GetGroups()[0]->m_faces;
    // Four outline sides and four hole sides; the caps unless sides only.
    ASSERT_EQ(mode == 1 ? 8u : 10u, faces.size()) << mode;
    // A storey-less window: the top is the elevation plus 0.0002, lifted.
    const double top = 3 + 0.0002;
    // A side face lists its lower edge first and then its upper one, so vertex 0 lies at 3.0002 -
    // 0.12 = 2.8802 and vertex 2 at 3.0002.
    EXPECT_NEAR(top - 0.12, faces[0]->m_vertices[0].z, 1e-12);
    EXPECT_NEAR(top, faces[0]->m_vertices[2].z, 1e-12);
    if (mode == 1) continue;
    for (size_t k : {8u, 9u}) {
      const double z = k == 8 ? top : top - 0.12;
      EXPECT_TRUE(IsHorizontalAt(faces[k]->m_vertices, z)) << k;
      // The hole is carried as an inner ring of the cap and must lie in the cap's own plane; a
      // ring left at another height would not cut it.
      ASSERT_EQ(1u, faces[k]->m_holes.size());
      EXPECT_TRUE(IsHorizontalAt(faces[k]->m_holes[0]->m_vertices, z)) << "holes lifted by the object";
      EXPECT_EQ(4u, faces[k]->m_holes[0]->m_vertices.size());
    }
  }
  C3DScene selectedOnly(0);
  // The slab has not been selected, so a scene limited to the selection gets no group, not even an
  // empty one.
  selectedOnly.m_selectedOnly = 1;
  slab->BuildRenderFaces(&selectedOnly);
  EXPECT_TRUE(selectedOnly.GetGroups().empty());
}

TEST_F(Slab, ItsSectionFacesCarryTheHoleSidesAndTheRibsHangBelowIt) {
  CSlab* slab = FloorSlab();
  slab->m_elevation = 3;
  AddHole(slab, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  CFaceList plain;
  // The list's base height is added to the slab's elevation. It is checked again after the call
  // because the same list goes on to other objects and must keep its base.
  plain.m_baseZ = 10;
  slab->BuildSectionFaces(&plain);
  EXPECT_EQ(10.0, plain.m_baseZ);
  std::vector<const CFacePolygon*> faces = AllFaces(plain);
  ASSERT_EQ(10u, faces.size());
  EXPECT_EQ(10, plain.GetGroups()[0]->m_hatchClass);
  EXPECT_TRUE(HasSideFace(faces, {1, 1}, {2, 1}));
  EXPECT_TRUE(HasSideFace(faces, {5, 0}, {5, 4}));
  // Top at 10 + 3, bottom 0.12 below; the holes at the same heights.
  EXPECT_TRUE(IsHorizontalAt(faces[8]->m_vertices, 13));
  EXPECT_TRUE(IsHorizontalAt(faces[8]->m_holes[0]->m_points, 13));
  EXPECT_TRUE(IsHorizontalAt(faces[9]->m_vertices, 12.88));
  EXPECT_TRUE(IsHorizontalAt(faces[9]->m_holes[0]->m_points, 12.88));

  // Ribs of 0.1 m every 0.6 m across the 4 m: rows at 0.65, 1.25 ... and on the other side, all inside.
  slab->m_construction = SLAB_RIBBED;
  slab->m_rib[0] = 0.6;
  slab->m_rib[1] = 0.5;
  slab->m_rib[2] = 0.1;
  slab->m_rib[3] = 0.5;
  slab->m_referenceLine[0] = {0, 1, 0};  // y = 0
  // A new list with its base left at the default, so heights now count from the slab's elevation
  // of 3 alone.
  CFaceList ribbed;
  slab->BuildSectionFaces(&ribbed);
  faces = AllFaces(ribbed);
  // This guards the next check: without any rib the remainder would be zero too and the test would
  // pass for nothing.
  ASSERT_GT(faces.size(), 10u);
  EXPECT_EQ(0u, (faces.size() - 10) % 6) << "four sides and two caps a rib";
  // Starts above any real height, so the first vertex replaces it.
  double lowest = 1e9;
  for (const CFacePolygon* face : faces)
    for (const Point3D& v : face->m_vertices) lowest = std::min(lowest, v.z);
  EXPECT_NEAR(3 - 0.5, lowest, 1e-12) << "the ribs reach NERVURH below the top";

  // With structural slabs switched off the call adds nothing, and it also leaves the faces already
  // in the list alone.
  ribbed.m_switches.structSlabs = 0;
  const size_t before = AllFaces(ribbed).size();
  slab->BuildSectionFaces(&ribbed);
  EXPECT_EQ(before, AllFaces(ribbed).size());
}

// Stored forms

TEST_F(Slab, ItsBodyRoundTripsAndEveryCutOrLyingBodyIsRefused) {
  CSlab* slab = FloorSlab();
  slab->m_construction = SLAB_WAFFLE;
  slab->m_textLocation = {0.5, -0.25};
  std::strcpy(slab->m_material, "Mermer");
  // Two joist records, and two strips with different point counts, so that a reader which mixed up
  // the counts or the order would show it.
  slab->m_joistRecords.resize(2);
  slab->m_joistRecords[1][0] = 0xAB;
  slab->m_strips.resize(2);
  slab->m_strips[0].SetSegment({{1, 1}, {4, 1}});
  slab->m_strips[0].points = {{1, 1, 0.5}, {4, 1, -0.5}};
  slab->m_strips[1].points = {{2, 2, 2}};
  slab->m_strips[1].record[175] = 0x5A;
  // A pointer left in the record never reaches the file.
  slab->m_strips[1].record[68] = 0xFF;
  const std::string path = ProgramPath("slab.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    slab->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CSlab back(in, window_.get());
    EXPECT_FALSE(in.HasReadFailed());
    // Nothing may be left over: a body that is read short would shift whatever is stored after it.
    EXPECT_EQ(0, in.GetRemaining());
    EXPECT_EQ(SLAB_TYPE_FLOOR, back.m_type);
    EXPECT_EQ(SLAB_WAFFLE, back.m_construction);
    EXPECT_EQ(-0.25, back.m_textLocation.y);
    EXPECT_STREQ("Mermer", back.m_material);
    ASSERT_EQ(2u, back.m_joistRecords.size());
    EXPECT_EQ(0xAB, back.m_joistRecords[1][0]);
    ASSERT_EQ(2u, back.m_strips.size());
    EXPECT_EQ(4.0, back.m_strips[0].GetSegment().p2.x);
    EXPECT_EQ(-0.5, back.m_strips[0].points[1].z);
    EXPECT_EQ(0x5A, back.m_strips[1].record[175]);
    EXPECT_EQ(0, back.m_strips[1].record[68]);
    EXPECT_EQ(4, back.GetPointCount());
  }
  // The last strip: 176 bytes and one point; the one before it: 176 bytes and two points.
  const size_t lastStrip = bytes.size() - (176 + 24);
  const size_t firstStrip = lastStrip - (176 + 48);
  // Steps back over the strip count, the two joist records of 464 bytes and the joist count
  // itself. The checks below confirm these offsets before the damage cases write to them.
  const size_t joistCount = firstStrip - 4 - 2 * 464 - 4;
  EXPECT_EQ(2, bytes[joistCount]);
  EXPECT_EQ(2, bytes[firstStrip + 64]);
  EXPECT_EQ(0, bytes[lastStrip + 68]);

  const size_t headerSize = std::strlen(kHeader) + 1;
  // Every length from the bare header up to one byte short of the whole is tried. The constructor
  // has to return each time and report the cut through the file's failure flag.
  for (size_t cut = headerSize; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CSlab back(in, window_.get());
    EXPECT_TRUE(in.HasReadFailed()) << cut;
  }
  struct Lie {
    size_t at;
    int32_t value;
  };
  // A point count of 2^31 - 1, a joist count larger than the file, a strip count larger than the file, negatives.
  const Lie lies[] = {{firstStrip + 64, 0x7FFFFFFF}, {joistCount, 3},      {joistCount, 0x7FFFFFFF},
                      {joistCount + 4 + 2 * 464, 3}, {lastStrip + 64, -1}, {joistCount, -2}};
  // The small lies matter as much as the huge ones. Three joists need 1392 bytes where 1356
  // remain, and three strips need at least 528 where 424 remain, so a count must be held against
  // the bytes left before anything is allocated.
  for (const Lie& lie : lies) {
    std::vector<unsigned char> damaged = bytes;
    // Writes the value low byte first, as the file stores it: 3 becomes 03 00 00 00 and -1 becomes
    // four bytes of FF.
    for (size_t b = 0; b < 4; ++b)
      damaged[lie.at + b] = static_cast<unsigned char>(static_cast<uint32_t>(lie.value) >> (8 * b));
    WriteFileBytes(path, damaged);
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CSlab back(in, window_.get());
    EXPECT_TRUE(in.HasReadFailed()) << lie.at << " " << lie.value;
  }
}

TEST_F(Slab, EachTypeRoundTripsThroughGpdAndARaftComesBackUnderItsOwnWord) {
  // CreateGpdObject finds the class through the registered words, so this must come before the
  // first block is read. The matching Unregister closes the test.
  CSlab::Register();
  struct Case {
    int32_t type;
    int32_t construction;
    BYTE label;
    const char* word;
  };
  const Case cases[] = {
      {SLAB_TYPE_ROOM, SLAB_PLAIN, 1, "SLAB2"},
      {SLAB_TYPE_FLOOR, SLAB_PLAIN, 0, "SLAB2"},
      {SLAB_TYPE_FLOOR, SLAB_RIBBED, 1, "SLAB2"},
      {SLAB_TYPE_RAFT, SLAB_PLAIN, 0, "FOUNDSLAB"},
  };
  for (const Case& c : cases) {
    CSlab* slab = AddSlab(c.type, {{0, 0}, {5, 0}, {5, 4}});
    slab->m_construction = c.construction;
    slab->m_drawText = c.label;
    slab->m_textLocation = {0.25, 0.5};
    // A negative load shows that the sign survives the text form.
    slab->m_deadLoad = -1;
    slab->m_liveLoad = 500;
    slab->m_subtractPlaster = 1;
    std::strcpy(slab->m_material, "Ahşap");
    slab->m_referenceLine[1] = {0.6, -0.8, 2.5};
    slab->m_referenceMember[0] = 4;
    slab->m_nameColor = 99;  // not in the block
    const std::string path = ProgramPath("slab.gpd");
    {
      CGpdFile out(path.c_str(), 1);
      slab->Write(nullptr, &out);
      out.Close();
    }
    CGpdFile in(path.c_str(), 0);
    // The reader has to be moved to the first block before its type or keys can be asked for.
    ASSERT_TRUE(in.NextBlock());
    EXPECT_STREQ(c.word, in.GetBlockType());
    // The construction is written when it is not plain, so a block without the key has to be read
    // as a plain slab.
    EXPECT_EQ(c.construction != SLAB_PLAIN, in.HasKey("CONSTRUCTION"));
    EXPECT_TRUE(in.HasKey("DRAWTEXT")) << "written whether on or off";
    const GpdWordInfo* info = nullptr;
    std::unique_ptr<CDrawObject> object(CreateGpdObject(in, window_.get(), &info));
    auto* back = dynamic_cast<CSlab*>(object.get());
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(c.type, back->m_type);
    EXPECT_EQ(c.construction, back->m_construction);
    EXPECT_EQ(c.label, back->m_drawText);
    EXPECT_EQ(slab->m_handle, back->m_handle);
    EXPECT_EQ(3, back->GetPointCount());
    EXPECT_EQ(0.5, back->m_textLocation.y);
    EXPECT_EQ(-1, back->m_deadLoad);
    EXPECT_EQ(500, back->m_liveLoad);
    EXPECT_EQ(1, back->m_subtractPlaster);
    EXPECT_STREQ("Ahşap", back->m_material);
    EXPECT_EQ(-0.8, back->m_referenceLine[1].b);
    EXPECT_EQ(2.5, back->m_referenceLine[1].c);
    EXPECT_EQ(4, back->m_referenceMember[0]);
    // This member was left unset, and must come back as the no-reference value, not as 0, which
    // could be taken for a member.
    EXPECT_EQ(SLAB_NO_REFERENCE, back->m_referenceMember[1]);
    EXPECT_NE(99, back->m_nameColor);
  }
  // A raft block whose TYPE says otherwise is a raft all the same; a block without DRAWTEXT shows its label.
  CGpdFile block(nullptr, 0);
  // This block is built in memory with no file behind it, which allows a combination that the
  // writer would not produce: the raft word with the type number of a floor slab.
  block.BeginBlock("FOUNDSLAB");
  block.AddPair("TYPE", "1");
  const GpdWordInfo* info = nullptr;
  std::unique_ptr<CDrawObject> raft(CreateGpdObject(block, window_.get(), &info));
  ASSERT_NE(nullptr, raft);
  EXPECT_EQ(SLAB_TYPE_RAFT, raft->GetSubtype());
  EXPECT_EQ(1, static_cast<CSlab*>(raft.get())->m_drawText);
  EXPECT_EQ(0, static_cast<CSlab*>(raft.get())->m_construction);
  CSlab::Unregister();
}

// The project file

namespace {

// Loading a project needs both classes registered before the first object is read. Registering
// here keeps these tests independent of an earlier test that has unregistered the slab.
class SlabProject : public orv::testing::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    CSlab::Register();
    CSlabHole::Register();
  }
};

}  // namespace

TEST_F(SlabProject, ARibbedSlabWithRecordsStripsAndAHoleSavesAgainToTheSameBytes) {
  const std::string first = ProgramPath("doseme.prj");
  {
    CProject project;
    project.InitNew("Döşeme");
    // The open project is a global pointer to a local object, so it is set back to null before the
    // scope ends and the project is destroyed.
    SetOpenProject(&project);
    auto* plan = static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow());
    auto* slab = new CSlab(plan, SLAB_TYPE_FLOOR);
    slab->RemoveNodePoints(1);
    for (const Point2D& p : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}, Point2D{0, 4}})
      slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    slab->m_construction = SLAB_RIBBED;
    slab->m_joistRecords.resize(2);
    slab->m_joistRecords[0].fill(0x11);
    slab->m_joistRecords[1][200] = 7;
    // The strips carry two and three points, so each needs its own count when read back; the first
    // also holds the line y = 2.
    slab->m_strips.resize(2);
    slab->m_strips[0].SetLine({0, 1, -2});
    slab->m_strips[0].points = {{0, 2, 0.1}, {5, 2, 0.2}};
    slab->m_strips[1].points = {{2.5, 0, 1}, {2.5, 4, 2}, {2.5, 2, 3}};
    plan->GetObjectTable()->Add(slab);
    auto* hole = new CSlabHole(plan);
    hole->RemoveNodePoints(2);
    for (const Point2D& p : {Point2D{1, 1}, Point2D{2, 1}, Point2D{2, 2}, Point2D{1, 2}})
      hole->AppendNodePoint(p.x, p.y, 0);
    hole->AssignHandle();
    hole->LinkParent(slab, true);
    plan->GetObjectTable()->Add(hole);
    // Stores the net area, 20 - 1 = 19, before saving, so that the loaded slab can report it
    // without computing it again.
    slab->ComputeArea();
    ASSERT_TRUE(project.Write(first.c_str()));
    SetOpenProject(nullptr);
  }
  CProject loaded(true, first.c_str());
  SetOpenProject(&loaded);
  ASSERT_EQ(1, loaded.GetStoryCount());
  auto* plan = static_cast<CDrawingWnd*>(loaded.GetStory(0)->GetWindow());
  ASSERT_EQ(2, plan->GetObjectTable()->GetCount());
  // The slab took its handle before the hole did and is looked up by handle 1, which must
  // therefore survive the file.
  auto* slab = dynamic_cast<CSlab*>(plan->FindObject(1));
  ASSERT_NE(nullptr, slab);
  EXPECT_EQ(19.0, slab->GetNetArea());
  ASSERT_EQ(2u, slab->m_strips.size());
  EXPECT_EQ(3u, slab->m_strips[1].points.size());
  EXPECT_EQ(-2.0, slab->m_strips[0].GetLine().c);
  EXPECT_EQ(0x11, slab->m_joistRecords[0][463]);
  EXPECT_EQ(1, slab->GetChildCount());
  EXPECT_NE(nullptr, dynamic_cast<CSlabHole*>(slab->GetChild(0)));
  // The stored area was checked above; this recomputes it, which gives 19 only if the outline and
  // the link to the hole were both restored.
  EXPECT_EQ(19.0, slab->ComputeArea());
  const std::string second = ProgramPath("doseme2.prj");
  ASSERT_TRUE(loaded.Write(second.c_str()));
  // Identical bytes mean that loading neither lost nor altered anything that is saved, including
  // the record bytes that no field check above looks at.
  EXPECT_EQ(FileBytes(second), FileBytes(first));
  SetOpenProject(nullptr);
}
