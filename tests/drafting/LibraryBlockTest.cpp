// Library blocks: the element taken from the application's cache and placed by the library settings, drawn in plan,
// its outline, render and section faces, clones with and without the library, and the stored body.
#include "drafting/LibraryBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/FaceList.h"
#include "model/ObjectKinds.h"
#include "tests/drafting/DraftingFixture.h"
#include "tests/drafting/LibraryTestFiles.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;
using orv::testing::ElementContents;
using orv::testing::LibraryApp;
using orv::testing::TableContents;
using Bytes = std::vector<unsigned char>;

void ExpectSameElement(const CLibraryElement& a, const CLibraryElement& b) {
  ASSERT_EQ(a.GetFaceCount(), b.GetFaceCount());
  for (int32_t i = 0; i < a.GetFaceCount(); ++i)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(a.m_faces[i].corners[c].x, b.m_faces[i].corners[c].x);
      EXPECT_EQ(a.m_faces[i].corners[c].y, b.m_faces[i].corners[c].y);
      EXPECT_EQ(a.m_faces[i].corners[c].z, b.m_faces[i].corners[c].z);
    }
  ASSERT_EQ(a.GetLineCount(), b.GetLineCount());
  for (int32_t i = 0; i < a.GetLineCount(); ++i) {
    EXPECT_EQ(a.m_lines[i].start.x, b.m_lines[i].start.x);
    EXPECT_EQ(a.m_lines[i].end.y, b.m_lines[i].end.y);
  }
  ASSERT_EQ(a.GetArcCount(), b.GetArcCount());
  for (int32_t i = 0; i < a.GetArcCount(); ++i) {
    EXPECT_EQ(a.m_arcs[i].centre.x, b.m_arcs[i].centre.x);
    EXPECT_EQ(a.m_arcs[i].startAngle, b.m_arcs[i].startAngle);
  }
  EXPECT_EQ(a.m_maxX, b.m_maxX);
  EXPECT_STREQ(a.m_fileName, b.m_fileName);
}

class LibraryBlock : public DraftingTest {
 protected:
  void SetUp() override {
    DraftingTest::SetUp();
    library = std::make_unique<LibraryApp>(ProgramFolder());
    library->WriteElement("masa.ovk", TableContents());
    LibraryApp::Choose("MASA.OVK", "MOBILYA.KTP");
  }
  void TearDown() override {
    window.reset();
    library.reset();
    DraftingTest::TearDown();
  }
  CLibraryBlock* Place(Point2D at) {
    auto* block = new CLibraryBlock(window.get());
    block->SetNodeXY(0, at.x, at.y);
    block->AssignHandle();
    window->m_objects->Add(block);
    block->RecomputeExtent();
    return block;
  }
  std::unique_ptr<LibraryApp> library;
};

TEST_F(LibraryBlock, ANewBlockTakesTheSettingsAndCentresItsElementOnTheInsertionPoint) {
  CLibrarySettings& s = g_objectSettings->m_library;
  s.m_color = 12;
  s.m_elevation = 0.3;
  s.m_closedObject = 1;
  std::strcpy(s.m_texture, "ahsap.bmp");
  CLibraryBlock* block = Place({5, 5});
  ASSERT_FALSE(block->IsElementMissing());
  ASSERT_NE(block->GetElement(), nullptr);
  EXPECT_EQ(block->GetKind(), KIND_LIBRARY_BLOCK);
  EXPECT_EQ(block->m_reserved, 2);
  EXPECT_EQ(block->m_notAllowedWorkingMode, 1);  // placed in the floor-plan view
  EXPECT_EQ(block->m_color, 12);
  EXPECT_EQ(block->m_elevation, 0.3);
  EXPECT_TRUE(block->m_closedObject);
  EXPECT_STREQ(block->GetTexture(), "ahsap.bmp");
  EXPECT_STREQ(block->GetElement()->m_fileName, "MASA.OVK");
  EXPECT_STREQ(block->GetElement()->m_groupName, "MOBILYA.KTP");
  // 2 x 1 about (5, 5).
  EXPECT_DOUBLE_EQ(block->m_extents.minX, 4);
  EXPECT_DOUBLE_EQ(block->m_extents.maxX, 6);
  EXPECT_DOUBLE_EQ(block->m_extents.minY, 4.5);
  EXPECT_DOUBLE_EQ(block->m_extents.maxY, 5.5);
  // Its own copy: the cache keeps the element as read.
  const CLibraryElement* cached = library->App().GetLibraryBlock("MASA.OVK", "MOBILYA.KTP");
  ASSERT_NE(cached, nullptr);
  EXPECT_NE(cached, block->GetElement());
  EXPECT_EQ(cached->m_faces[0].corners[0].x, 0);
  EXPECT_EQ(block->GetElement()->m_faces[0].corners[0].x, -1);
}

TEST_F(LibraryBlock, ScaleReferencePointAndAngleFromTheSettings) {
  CLibrarySettings& s = g_objectSettings->m_library;
  s.m_scaleX = 2;
  s.m_referenceMode = 3;  // the lower-left corner at the insertion point
  s.m_angle = 90;
  CLibraryBlock* block = Place({1, 1});
  const CLibraryElement& e = *block->GetElement();
  EXPECT_EQ(e.m_maxX, 4);
  EXPECT_DOUBLE_EQ(e.m_circles[0].radius, 0.25 * std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(e.m_arcs[0].startAngle, 90);
  EXPECT_DOUBLE_EQ(e.m_arcs[0].endAngle, 180);
  // The top 4 x 1 turned a quarter counterclockwise about the insertion point (1, 1) covers x 0 to 1, y 1 to 5; the
  // arc about (2, 0.5), turned to (-0.5, 2) and placed at (0.5, 3), reaches left to 0.5 - 0.5 sqrt 2 at 180 degrees.
  EXPECT_NEAR(block->m_extents.minX, 0.5 - 0.5 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(block->m_extents.maxX, 1, 1e-9);
  EXPECT_NEAR(block->m_extents.minY, 1, 1e-9);
  EXPECT_NEAR(block->m_extents.maxY, 5, 1e-9);
}

TEST_F(LibraryBlock, AnElementThatCannotBeReadLeavesTheBlockMissingAndIsReadOnce) {
  LibraryApp::Choose("YOK.OVK", "MOBILYA.KTP");
  CLibraryBlock missing(window.get());
  EXPECT_TRUE(missing.IsElementMissing());
  EXPECT_EQ(missing.GetElement(), nullptr);
  // The cache reads an element once through the drafting layer's reader: a changed file is not read again.
  LibraryApp::Choose("MASA.OVK", "MOBILYA.KTP");
  CLibraryElement* first = library->App().GetLibraryBlock("MASA.OVK", "MOBILYA.KTP");
  ASSERT_NE(first, nullptr);
  ElementContents wider = TableContents();
  wider.box[0] = 7;
  library->WriteElement("masa.ovk", wider);
  EXPECT_EQ(library->App().GetLibraryBlock("MASA.OVK", "MOBILYA.KTP"), first);
  EXPECT_EQ(first->m_maxX, 2);
  EXPECT_EQ(library->App().libraryBlocks->GetCount(), 1);
}

TEST_F(LibraryBlock, TheOutlineContourIsTheOutlineMovedOrTheExtentsRectangle) {
  CLibraryBlock* plain = Place({5, 5});
  const std::vector<Point2D> box = plain->GetOutlineContour();
  ASSERT_EQ(box.size(), 4u);
  EXPECT_DOUBLE_EQ(box[0].x, 4);
  EXPECT_DOUBLE_EQ(box[0].y, 4.5);
  EXPECT_DOUBLE_EQ(box[2].x, 6);
  EXPECT_DOUBLE_EQ(box[2].y, 5.5);

  ElementContents shaped = TableContents();
  shaped.outline = {{0, 0}, {2, 0}, {1, 1}};
  library->WriteElement("ucgen.ovk", shaped);
  LibraryApp::Choose("UCGEN.OVK", "MOBILYA.KTP");
  g_objectSettings->m_library.m_referenceMode = 3;
  CLibraryBlock* triangle = Place({10, 20});
  const std::vector<Point2D> outline = triangle->GetOutlineContour();
  ASSERT_EQ(outline.size(), 3u);
  EXPECT_EQ(outline[1].x, 12);
  EXPECT_EQ(outline[2].y, 21);
  // The preview draws the outline only.
  window->m_device.lines.clear();
  triangle->DrawPreview();
  EXPECT_EQ(window->m_device.lines.size(), 3u);
  triangle->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  triangle->DrawPreview();
  EXPECT_EQ(window->m_device.lines.size(), 3u);
}

TEST_F(LibraryBlock, RenderAndSectionFacesStandOnTheInsertionPointAndTheElevation) {
  g_objectSettings->m_library.m_elevation = 1.5;
  g_objectSettings->m_library.m_color = 4;
  CLibraryBlock* block = Place({5, 5});
  C3DScene scene;
  scene.m_lift = 3;
  block->BuildRenderFaces(&scene);
  EXPECT_EQ(scene.m_lift, 3);
  ASSERT_EQ(scene.GetGroups().size(), 1u);
  const C3DObjectGroup& group = *scene.GetGroups()[0];
  EXPECT_EQ(group.m_closed, 0);
  ASSERT_EQ(group.m_faces.size(), 1u);
  const C3DFace& face = *group.m_faces[0];
  EXPECT_EQ(face.m_vertices[0].x, 4);
  EXPECT_EQ(face.m_vertices[0].y, 4.5);
  EXPECT_DOUBLE_EQ(face.m_vertices[0].z, 0.8 + 4.5);
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(4, r, g, b);
  EXPECT_EQ(face.m_red, r);
  EXPECT_EQ(face.m_blue, b);
  // As boxes: the four sides of the extents from min z to max z.
  C3DScene boxes;
  boxes.m_libraryBlocksAsBoxes = 1;
  block->BuildRenderFaces(&boxes);
  ASSERT_EQ(boxes.GetGroups()[0]->m_faces.size(), 4u);
  EXPECT_DOUBLE_EQ(boxes.GetGroups()[0]->m_faces[1]->m_vertices[2].z, 0.8 + 1.5);
  // Only selected objects: an unselected block adds nothing.
  C3DScene selected;
  selected.m_selectedOnly = 1;
  block->BuildRenderFaces(&selected);
  EXPECT_TRUE(selected.GetGroups().empty());

  CFaceList list;
  list.m_baseZ = 3;
  block->BuildSectionFaces(&list);
  EXPECT_EQ(list.m_baseZ, 3);
  ASSERT_EQ(list.GetGroups().size(), 1u);
  const CFacePolygon& polygon = *list.GetGroups()[0]->m_faces[0];
  EXPECT_DOUBLE_EQ(polygon.m_vertices[2].z, 0.8 + 4.5);
  // Edge 1-2 is hidden: the flag of corner 2 is cleared, the others stay.
  EXPECT_EQ(polygon.m_edgeFlags[0], 1);
  EXPECT_EQ(polygon.m_edgeFlags[1], 0);
  EXPECT_EQ(polygon.m_edgeFlags[2], 1);
  CFaceList without;
  without.m_switches.libraryBlocks = 0;
  block->BuildSectionFaces(&without);
  EXPECT_TRUE(without.GetGroups().empty());
}

TEST_F(LibraryBlock, AFlatElementAddsNoFacesButDrawsInPlan) {
  ElementContents flat = TableContents();
  flat.box[4] = 0;  // max z = min z
  library->WriteElement("hali.ovk", flat);
  LibraryApp::Choose("HALI.OVK", "MOBILYA.KTP");
  CLibraryBlock* block = Place({3, 2});
  C3DScene scene;
  block->BuildRenderFaces(&scene);
  EXPECT_TRUE(scene.GetGroups().empty());
  CFaceList list;
  block->BuildSectionFaces(&list);
  EXPECT_TRUE(list.GetGroups().empty());
  Painting painting(*window);
  block->Draw();
  // The top's lower edge runs along y = 1.5 from x = 2 to 4 (row 250), but its first edge (1-2) is hidden; its
  // upper edge at y = 2.5 (row 150) is drawn, and the leg line is a point.
  EXPECT_NE(painting.canvas.At(300, 150), RGB(255, 255, 255));
  EXPECT_EQ(painting.canvas.At(300, 250), RGB(255, 255, 255));
  EXPECT_NE(painting.canvas.At(200, 200), RGB(255, 255, 255));  // left edge x = 2
  // The circle of radius 0.25 about (3, 2): about its rightmost point.
  bool circle = false;
  for (int x = 323; x <= 326; ++x)
    for (int y = 198; y <= 202; ++y) circle = circle || painting.canvas.At(x, y) != RGB(255, 255, 255);
  EXPECT_TRUE(circle);
}

TEST_F(LibraryBlock, ClonesKeepTheSourcesTransformedElementWithOrWithoutTheLibrary) {
  g_objectSettings->m_library.m_scaleY = 3;
  g_objectSettings->m_library.m_angle = 30;
  g_objectSettings->m_library.m_referenceMode = 2;
  CLibraryBlock* block = Place({5, 5});
  std::unique_ptr<CLibraryBlock> copy(static_cast<CLibraryBlock*>(block->Clone()));
  ASSERT_NE(copy->GetElement(), nullptr);
  ExpectSameElement(*copy->GetElement(), *block->GetElement());
  EXPECT_EQ(copy->m_scaleY, 3);
  EXPECT_EQ(copy->m_angle, 30);
  EXPECT_EQ(copy->m_referenceMode, 2);
  EXPECT_EQ(copy->m_x[0], 5);
  // The element gone from the library: the clone keeps the source's transformed copy as it stands.
  std::filesystem::remove(library->KtpPath("masa.ovk"));
  library->App().ClearLibraryBlocks();
  std::unique_ptr<CLibraryBlock> orphan(static_cast<CLibraryBlock*>(block->Clone()));
  ASSERT_NE(orphan->GetElement(), nullptr);
  ExpectSameElement(*orphan->GetElement(), *block->GetElement());
  EXPECT_STREQ(orphan->GetTexture(), block->GetTexture());
}

TEST_F(LibraryBlock, AMirroredBlockCopiedStaysMirrored) {
  g_objectSettings->m_library.m_angle = 30;
  CLibraryBlock* block = Place({5, 5});
  ASSERT_NE(block->GetElement(), nullptr);
  ASSERT_GT(block->GetElement()->GetFaceCount(), 0);
  // As MIRROR leaves its copy: the element reflected in the line through its origin at 90 degrees.
  std::unique_ptr<CLibraryBlock> mirrored(static_cast<CLibraryBlock*>(block->Clone()));
  mirrored->MirrorElementFrom(*block, 90);
  // COPY and CLONE take their copies through Clone, the library element still in the library.
  std::unique_ptr<CLibraryBlock> copy(static_cast<CLibraryBlock*>(mirrored->Clone()));
  ASSERT_NE(copy->GetElement(), nullptr);
  ExpectSameElement(*copy->GetElement(), *mirrored->GetElement());
  const CLibraryElement& source = *block->GetElement();
  const CLibraryElement& copied = *copy->GetElement();
  for (int32_t i = 0; i < source.GetFaceCount(); ++i)
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(copied.m_faces[i].corners[c].x, -source.m_faces[i].corners[c].x, 1e-9);
      EXPECT_NEAR(copied.m_faces[i].corners[c].y, source.m_faces[i].corners[c].y, 1e-9);
    }
}

TEST_F(LibraryBlock, DefaultsGoToTheSettingsAndComeBackWithTheLibrarysElement) {
  CLibraryBlock* block = Place({0, 0});
  block->m_scaleX = 2;
  block->m_angle = 45;
  block->m_color = 9;
  block->m_elevation = 0.5;
  block->SetTexture("mermer.bmp");
  block->StoreDefaults();
  const CLibrarySettings& s = g_objectSettings->m_library;
  EXPECT_EQ(s.m_scaleX, 2);
  EXPECT_EQ(s.m_angle, 45);
  EXPECT_EQ(s.m_color, 9);
  EXPECT_EQ(s.m_elevation, 0.5);
  EXPECT_STREQ(s.m_texture, "mermer.bmp");
  EXPECT_STREQ(s.m_elementFile, "MASA.OVK");
  // The dialog's choice: another element, twice as long.
  ElementContents bench = TableContents();
  bench.box[0] = 3;
  library->WriteElement("bank.ovk", bench);
  LibraryApp::Choose("BANK.OVK", "MOBILYA.KTP");
  g_objectSettings->m_library.m_angle = 0;
  block->LoadDefaults();
  EXPECT_STREQ(block->GetElement()->m_fileName, "BANK.OVK");
  EXPECT_EQ(block->GetElement()->m_maxX, 6);
  EXPECT_EQ(block->m_angle, 0);
  // An element the library cannot give keeps the current one.
  LibraryApp::Choose("YOK.OVK", "MOBILYA.KTP");
  block->LoadDefaults();
  EXPECT_STREQ(block->GetElement()->m_fileName, "BANK.OVK");
}

// Stored form

class LibraryBlockFiles : public DraftingProjectTest {
 protected:
  // A block in the plan showing the table placed at (2, 3), turned by 30 degrees, with an outline.
  CLibraryBlock* AddBlock() {
    auto* block = static_cast<CLibraryBlock*>(CreateNewObject(KIND_LIBRARY_BLOCK, Plan(*project)));
    auto element = std::make_unique<CLibraryElement>();
    const std::string path = Path("masa.ovk");
    ElementContents c = TableContents();
    c.outline = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    orv::testing::WriteHostFile(path, orv::testing::ElementFileBytes(c));
    EXPECT_TRUE(element->Load(path.c_str()));
    element->SetFileName("MASA.OVK");
    element->SetGroupName("MOBILYA.KTP");
    MoveToRefPoint(*element, 0, 0);
    element->Rotate(30);
    block->SetElement(std::move(element));
    block->m_angle = 30;
    block->m_closedObject = true;
    block->SetTexture("ahsap.bmp");
    block->SetNodeXY(0, 2, 3);
    block->AssignHandle();
    Plan(*project)->GetObjectTable()->Add(block);
    return block;
  }
  Bytes Body(CLibraryBlock* block) {
    const std::string path = Path("govde.bin");
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    block->Write(&out, nullptr);
    out.Close();
    return orv::testing::FileBytes(path);
  }
  std::unique_ptr<CDrawObject> ReadBody(const Bytes& bytes) {
    const std::string path = Path("govde.bin");
    orv::testing::WriteFileBytes(path, bytes);
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    return std::unique_ptr<CDrawObject>(CreateObjectOfKind(KIND_LIBRARY_BLOCK, Plan(*project), in));
  }
};

TEST_F(LibraryBlockFiles, ABlockRoundTripsThroughAProjectFileWithoutItsLibrary) {
  CLibraryBlock* block = AddBlock();
  ASSERT_NE(block->GetElement(), nullptr);
  // The makers' new block found no library: it reads its element from the file alone.
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CLibraryBlock*>(Plan(*loaded)->FindObject(block->m_handle));
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetElement(), nullptr);
  EXPECT_FALSE(read->IsElementMissing());
  ExpectSameElement(*read->GetElement(), *block->GetElement());
  EXPECT_EQ(read->GetElement()->GetOutlineCount(), 4);
  EXPECT_FALSE(read->GetElement()->m_noOutline);
  EXPECT_STREQ(read->GetElement()->m_groupName, "MOBILYA.KTP");
  EXPECT_EQ(read->m_angle, 30);
  EXPECT_TRUE(read->m_closedObject);
  EXPECT_STREQ(read->GetTexture(), "ahsap.bmp");
  EXPECT_EQ(read->m_x[0], 2);
}

TEST_F(LibraryBlockFiles, CutBodiesAndLyingCountsAreRefusedAndLongTextsCut) {
  CLibraryBlock* block = AddBlock();
  const Bytes whole = Body(block);
  for (size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_EQ(ReadBody(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))), nullptr) << cut;
  ASSERT_NE(ReadBody(whole), nullptr);

  // The face count follows the base record and the record total: make it claim two billion faces.
  const std::string basePath = Path("taban.bin");
  {
    CBinaryFile out(basePath.c_str(), 1, "TEST", false);
    block->WriteBase(out);
    out.Close();
  }
  const size_t bodyStart = orv::testing::FileBytes(basePath).size();
  Bytes lying = whole;
  for (int i = 0; i < 4; ++i) lying[bodyStart + 4 + static_cast<size_t>(i)] = i == 3 ? 0x7F : 0xFF;
  EXPECT_EQ(ReadBody(lying), nullptr);
  // The same for the outline count, the last int before the no-outline byte and four points.
  lying = whole;
  const size_t outlineCount = whole.size() - 4 * 16 - 1 - 4;
  lying[outlineCount + 3] = 0x7F;
  EXPECT_EQ(ReadBody(lying), nullptr);

  // A stored texture of 100 characters (in place of the empty one at the end) is cut to its field of 67 bytes, and
  // a marker after the body is where the next reader looks.
  CLibraryBlock* plain = static_cast<CLibraryBlock*>(CreateNewObject(KIND_LIBRARY_BLOCK, Plan(*project)));
  plain->SetElement(std::make_unique<CLibraryElement>());
  plain->SetTexture("");
  plain->AssignHandle();
  Plan(*project)->GetObjectTable()->Add(plain);
  Bytes bytes = Body(plain);
  bytes.resize(bytes.size() - 6 - 4 - 1);
  bytes.push_back(0);
  orv::testing::PutLittleEndian(bytes, 101, 4);
  bytes.insert(bytes.end(), 100, 't');
  bytes.push_back(0);
  orv::testing::PutLittleEndian(bytes, 0, 4);
  bytes.push_back(1);
  orv::testing::PutLittleEndian(bytes, 0xFFFFFFFFu, 4);
  const std::string path = Path("govde.bin");
  orv::testing::WriteFileBytes(path, bytes);
  CBinaryFile in(path.c_str(), 0, "TEST", false);
  std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_LIBRARY_BLOCK, Plan(*project), in));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::string(static_cast<CLibraryBlock*>(read.get())->GetTexture()), std::string(66, 't'));
  int32_t marker = 0;
  ASSERT_TRUE(in.ReadInt(&marker));
  EXPECT_EQ(marker, -1);
}

}  // namespace
