// Bitmap objects: their size and path from the bitmap settings, the picture stretched over their rectangle, a
// missing file that draws nothing but keeps the pick area, turning that moves the corner only, and the stored form.
#include "drafting/BitmapObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/ObjectKinds.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;
using orv::testing::PutLittleEndian;
using orv::testing::SolidBmp;
using Bytes = std::vector<unsigned char>;

// Fixture for objects placed straight into the test window. Picture writes a real 30 by 20 red
// bitmap to disk and returns its path, and Place builds an object around such a path, so the tests
// work with files rather than with pictures held in memory.
class BitmapObject : public DraftingTest {
 protected:
  std::string Picture(const char* name) {
    const std::string path = ProgramPath(name);
    orv::testing::WriteFileBytes(path, SolidBmp(30, 20, 255, 0, 0));
    return path;
  }
  // The path, both sizes and the corner are set before UpdatePoints, so the extents it leaves
  // match the values passed in. The object is handed to the window's table and is not deleted by
  // the tests.
  CBitmapObject* Place(const std::string& path, Point2D corner, double width, double height) {
    auto* object = new CBitmapObject(window.get());
    object->SetPath(path.c_str());
    object->m_width = width;
    object->m_height = height;
    object->SetNodeXY(0, corner.x, corner.y);
    object->AssignHandle();
    window->m_objects->Add(object);
    object->UpdatePoints();
    return object;
  }
};

// Values travel both ways here: the constructor copies size and path out of the shared settings,
// and StoreDefaults writes the object's own values back over them. Only the path is taken at
// construction, so GetPicture is still null at that point.
TEST_F(BitmapObject, ANewObjectTakesTheBitmapSettingsAndNoPicture) {
  CBitmapSettings& settings = g_objectSettings->m_bitmap;
  settings.m_width = 4.5;
  settings.m_height = 1.5;
  std::strcpy(settings.m_path, "/yok/resim.bmp");
  CBitmapObject object(window.get());
  EXPECT_EQ(object.GetKind(), KIND_BITMAP);
  EXPECT_EQ(object.GetPointCount(), 1);
  EXPECT_EQ(object.m_width, 4.5);
  EXPECT_EQ(object.m_height, 1.5);
  EXPECT_STREQ(object.GetPath(), "/yok/resim.bmp");
  EXPECT_EQ(object.GetPicture(), nullptr);
  object.m_width = 2;
  object.SetPath("/baska.bmp");
  object.StoreDefaults();
  EXPECT_EQ(settings.m_width, 2);
  EXPECT_STREQ(settings.m_path, "/baska.bmp");
  // A settings path longer than an object's field is cut to it.
  std::memset(settings.m_path, 'a', sizeof settings.m_path);
  // The memset left no NUL in the settings field, so the constructor has to stop by the size of
  // its own field. The result is BITMAP_PATH_SIZE - 1 characters, which leaves the last place for
  // the terminator.
  CBitmapObject longer(window.get());
  EXPECT_EQ(std::strlen(longer.GetPath()), static_cast<size_t>(BITMAP_PATH_SIZE - 1));
}

TEST_F(BitmapObject, ThePictureIsStretchedOverItsRectangle) {
  // With the corner at (1, 1), width 2 and height 1, the rectangle runs from x 1 to 3 and from y 1
  // to 2, which gives the minX and maxY below.
  CBitmapObject* object = Place(Picture("kirmizi.bmp"), {1, 1}, 2, 1);
  ASSERT_NE(object->GetPicture(), nullptr);
  EXPECT_FALSE(object->GetPicture()->IsLoadFailed());
  EXPECT_EQ(object->m_extents.minX, 1);
  EXPECT_EQ(object->m_extents.maxY, 2);
  Painting painting(*window);
  object->Draw();
  // A metre is 100 pixels, y counted up from the bottom row 399: the picture covers x 100..300, rows 200..300.
  EXPECT_EQ(painting.canvas.At(200, 250), RGB(255, 0, 0));
  // This pixel lies two in from the upper left edge, so it shows that the 30 by 20 picture is
  // stretched to the border. The next two probes lie to the right of the rectangle (x 3.5) and
  // above it (y about 2.5).
  EXPECT_EQ(painting.canvas.At(102, 202), RGB(255, 0, 0));
  EXPECT_EQ(painting.canvas.At(350, 250), RGB(255, 255, 255));
  EXPECT_EQ(painting.canvas.At(200, 150), RGB(255, 255, 255));
  // Erase works on the same canvas Draw has just filled, so the pixel checked as red above has to
  // turn white again.
  object->Erase();
  EXPECT_EQ(painting.canvas.At(200, 250), RGB(255, 255, 255));
}

TEST_F(BitmapObject, APictureWhoseFileIsGoneDrawsNothingButKeepsItsPickArea) {
  const std::string path = Picture("gecici.bmp");
  // The file is written and then removed, so the path is well formed but nothing can be read from
  // it.
  std::remove(path.c_str());
  CBitmapObject* object = Place(path, {1, 1}, 2, 1);
  // A failed load still leaves a picture object. Callers have to ask IsLoadFailed, as a null check
  // alone does not tell them that the file was unreadable.
  ASSERT_NE(object->GetPicture(), nullptr);
  EXPECT_TRUE(object->GetPicture()->IsLoadFailed());
  EXPECT_EQ(object->m_extents.minX, 1);
  EXPECT_EQ(object->m_extents.maxX, 3);
  EXPECT_EQ(object->m_extents.maxY, 2);
  // The extents come from corner and size and not from the picture, so (2, 1.5) still hits inside
  // 1..3 by 1..2, while x 4 lies past the right edge.
  EXPECT_TRUE(object->HitTest(2, 1.5));
  EXPECT_FALSE(object->HitTest(4, 1.5));
  Painting painting(*window);
  object->Draw();
  EXPECT_EQ(painting.canvas.At(200, 250), RGB(255, 255, 255));
  object->DrawGrips();
  ASSERT_EQ(window->markers.size(), 4u);
  // The third grip is the upper right corner: 1 + 2 = 3 across and 1 + 1 = 2 up.
  EXPECT_EQ(window->markers[2].x, 3);
  EXPECT_EQ(window->markers[2].y, 2);
}

TEST_F(BitmapObject, TurningMovesTheCornerOnly) {
  CBitmapObject* object = Place(Picture("donen.bmp"), {2, 1}, 2, 1);
  // The corner (2, 1) lies one metre to the right of the centre (1, 1). A quarter turn
  // counterclockwise puts it one metre above, at (1, 2).
  object->Rotate(90, Point2D{1, 1});
  EXPECT_NEAR(object->m_x[0], 1, 1e-9);  // turned with the rounded degree
  EXPECT_NEAR(object->m_y[0], 2, 1e-9);
  EXPECT_EQ(object->m_width, 2);
  EXPECT_EQ(object->m_height, 1);
  // The extents are rebuilt from the turned corner and the unturned size: 1 + 2 = 3 across and 2 +
  // 1 = 3 up. The sides stay parallel to the axes, so m_planAngle is 0.
  object->UpdatePoints();
  EXPECT_EQ(object->m_planAngle, 0);
  EXPECT_NEAR(object->m_extents.maxX, 3, 1e-9);
  EXPECT_NEAR(object->m_extents.maxY, 3, 1e-9);
}

TEST_F(BitmapObject, PreviewAndClone) {
  CBitmapObject* object = Place(Picture("kopya.bmp"), {1, 1}, 2, 1);
  // The recorded lines are cleared so that the count of four belongs to this preview alone, one
  // line for each side of the rectangle.
  window->m_device.lines.clear();
  object->DrawPreview();
  EXPECT_EQ(window->m_device.lines.size(), 4u);
  object->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  object->DrawPreview();
  // The count is still four because the flagged object added no lines; the device was not cleared
  // in between.
  EXPECT_EQ(window->m_device.lines.size(), 4u);
  // The clone is not entered in the window's table, so the test owns it and deletes it through the
  // pointer.
  std::unique_ptr<CBitmapObject> copy(static_cast<CBitmapObject*>(object->Clone()));
  EXPECT_EQ(copy->m_width, 2);
  EXPECT_STREQ(copy->GetPath(), object->GetPath());
  ASSERT_NE(copy->GetPicture(), nullptr);
  // The copy must hold a picture of its own and not share the original's pointer. The width of 30
  // shows that this second picture is filled.
  EXPECT_NE(copy->GetPicture(), object->GetPicture());
  EXPECT_EQ(copy->GetPicture()->GetWidth(), 30);
}

class BitmapFiles : public DraftingProjectTest {};

TEST_F(BitmapFiles, ObjectsRoundTripAndReadTheirPictureAgain) {
  const std::string picture = Path("plan.bmp");
  orv::testing::WriteFileBytes(picture, SolidBmp(30, 20, 0, 0, 255));
  auto* object = new CBitmapObject(Plan(*project));
  object->SetPath(picture.c_str());
  object->m_width = 3;
  object->m_height = 2;
  object->SetNodeXY(0, 1.5, -2);
  object->AssignHandle();
  Plan(*project)->GetObjectTable()->Add(object);
  object->UpdatePoints();
  // The object has to be in the plan's table before this call to be written. In the loaded project
  // it is found again by its handle, which the file preserves.
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CBitmapObject*>(Plan(*loaded)->FindObject(object->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_width, 3);
  EXPECT_EQ(read->m_x[0], 1.5);
  EXPECT_STREQ(read->GetPath(), picture.c_str());
  ASSERT_NE(read->GetPicture(), nullptr);
  EXPECT_EQ(read->GetPicture()->GetHeight(), 20);
}

TEST_F(BitmapFiles, CutRecordsAreRefusedAndALongPathIsCutToItsField) {
  auto* object = new CBitmapObject(Plan(*project));
  object->SetPath("/resim.bmp");
  object->AssignHandle();
  Plan(*project)->GetObjectTable()->Add(object);
  const std::string path = Path("kesik.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    object->Write(&out, nullptr);
    out.Close();
  }
  const Bytes whole = orv::testing::FileBytes(path);
  // Tries each proper prefix, from an empty file to one byte short of the whole. Each must yield
  // null instead of a half-read object.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    orv::testing::WriteFileBytes(path, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_BITMAP, Plan(*project), in));
    EXPECT_EQ(read, nullptr) << cut;
  }
  // A stored path of 2000 characters in place of the empty one (a counted string of six bytes at the end), and a
  // marker after it that must be where the next reader looks.
  object->SetPath("");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    object->Write(&out, nullptr);
    out.Close();
  }
  Bytes bytes = orv::testing::FileBytes(path);
  // The six bytes of the empty string are a zero byte, a four-byte count and the NUL. The
  // replacement has the same shape, with a count of 2001 for 2000 characters and their NUL.
  bytes.resize(bytes.size() - 6);
  bytes.push_back(0);
  PutLittleEndian(bytes, 2001, 4);
  bytes.insert(bytes.end(), 2000, 'k');
  bytes.push_back(0);
  PutLittleEndian(bytes, 0xFFFFFFFFu, 4);
  orv::testing::WriteFileBytes(path, bytes);
  CBinaryFile in(path.c_str(), 0, "TEST", false);
  std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_BITMAP, Plan(*project), in));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::string(static_cast<CBitmapObject*>(read.get())->GetPath()), std::string(BITMAP_PATH_SIZE - 1, 'k'));
  // The reader must consume all 2001 stored bytes although it keeps only BITMAP_PATH_SIZE - 1 of
  // them. Had it stopped at the field's size, this read would land among the 'k' characters;
  // 0xFFFFFFFF read as a signed integer is -1.
  int32_t marker = 0;
  ASSERT_TRUE(in.ReadInt(&marker));
  EXPECT_EQ(marker, -1);
}

}  // namespace
