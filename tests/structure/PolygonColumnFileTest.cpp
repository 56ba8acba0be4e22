// Tests of the polygon-column section file: its bytes, its readers' refusals and the frame of the minor axis.
#include "structure/PolygonColumnFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/Angles.h"
#include "model/BinaryFile.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"

namespace orv::testing {
namespace {

// The tests write section files into the KOLON folder and read them back, checking both the values
// and the bytes. Well-formed files come from WritePolygonFile; WriteRaw builds the ones whose
// header or vertex count is wrong. The reader's three results are told apart by what else happens:
// a refusal shows a message and keeps the caller's section, a missing file shows none. The last
// test covers the turn from stored to true coordinates.
class PolygonColumnFileTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    std::filesystem::create_directories(ProgramPath("KOLON"));
  }
  // Six vertices and mostly non-default fields, so it serves both as data to save and as a filled
  // target that shows whether a reader changed it.
  static PolygonSection LShape() {
    PolygonSection section;
    section.name = "Köşe kolonu";
    section.lockToGrid = 1;
    section.gridX = 0.1;
    section.gridY = 0.25;
    section.angle = 45;
    section.vertices = {{0, 0}, {0.6, 0}, {0.6, 0.3}, {0.3, 0.3}, {0.3, 0.6}, {0, 0.6}};
    return section;
  }
  // A file of the folder with the header given, a name and the count as given, and the vertices.
  void WriteRaw(const std::string& name, LPCSTR header, int32_t count, const std::vector<Point2D>& vertices) {
    // The count is written as given and not taken from the vertices, so a file can claim more
    // points than it holds.
    CBinaryFile file(ProgramPath("KOLON/" + name + ".POL").c_str(), ORV_FILE_WRITE, header, false);
    file.WriteString("X");
    for (int i = 0; i < 3; ++i) file.WriteByte(0);
    for (int i = 0; i < 3; ++i) file.WriteDouble(0);
    file.WriteInt(count);
    for (const Point2D& p : vertices) file.WritePoint2(p);
    file.Close();
  }
};

// Writing what was read must give the same bytes, which also covers fields that are not compared
// one by one.
TEST_F(PolygonColumnFileTest, ASectionWrittenAndReadBackGivesTheSameBytes) {
  const PolygonSection section = LShape();
  ASSERT_TRUE(WritePolygonFile(PolygonFilePath("L").c_str(), section));
  PolygonSection read;
  ASSERT_EQ(ReadPolygonFile(PolygonFilePath("L").c_str(), read), PolygonFileResult::Read);
  EXPECT_EQ(read.name, section.name);
  EXPECT_EQ(read.lockToGrid, 1);
  EXPECT_EQ(read.gridShown, 1);
  EXPECT_EQ(read.gridY, 0.25);
  EXPECT_EQ(read.angle, 45);
  EXPECT_EQ(read.fileCount, 6);
  ASSERT_TRUE(WritePolygonFile(PolygonFilePath("L2").c_str(), read));
  const std::vector<unsigned char> bytes = FileBytes(ProgramPath("KOLON/L.POL"));
  EXPECT_EQ(FileBytes(ProgramPath("KOLON/L2.POL")), bytes);
  // The header, the name's null flag and length (with its NUL), then the fields.
  const size_t header = std::strlen(ORV_POLYGON_COLUMN_FILE_HEADER) + 1;
  const size_t name = 1 + 4 + section.name.size() + 1;
  // After header and name come three flag bytes, three doubles, the four-byte count and six points
  // of two doubles: 3 + 24 + 4 + 96 = 127 bytes.
  EXPECT_EQ(bytes.size(), header + name + 3 + 3 * 8 + 4 + 6 * 16);
}

TEST_F(PolygonColumnFileTest, TwoVerticesReadAsAnEmptySection) {
  WriteRaw("IKI", ORV_POLYGON_COLUMN_FILE_HEADER, 2, {{0, 0}, {1, 0}});
  // The target starts with six vertices, so an empty result shows that the reader cleared them.
  // The count found in the file is still reported, and no message appears.
  PolygonSection read = LShape();
  ASSERT_EQ(ReadPolygonFile(PolygonFilePath("IKI").c_str(), read), PolygonFileResult::Read);
  EXPECT_TRUE(read.vertices.empty());
  EXPECT_EQ(read.fileCount, 2);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(PolygonColumnFileTest, AnotherMakerLineOrACountTheFileCannotHoldIsRefusedWithTheFormatMessage) {
  struct Case {
    const char* name;
    const char* header;
    int32_t count;
  };
  // Each row breaks one thing. The first has a valid count under another maker line; the other two
  // have the right header but a count far beyond the three points present, or below zero.
  const Case cases[] = {
      {"BASKA", "ORV BUILDING DESIGNER POLYGON COLUMN DEFINITION FILE\r\nVer 3 SubVer 37\r\nBaşka Yazılım\r\n", 3},
      {"BUYUK", ORV_POLYGON_COLUMN_FILE_HEADER, INT_MAX},
      {"EKSI", ORV_POLYGON_COLUMN_FILE_HEADER, -1},
  };
  for (const Case& c : cases) {
    WriteRaw(c.name, c.header, c.count, {{0, 0}, {1, 0}, {1, 1}});
    ExpectMessageBox(IDOK, "tanınamayan bir formatta");
    PolygonSection read = LShape();
    EXPECT_EQ(ReadPolygonFile(PolygonFilePath(c.name).c_str(), read), PolygonFileResult::Refused) << c.name;
    // A refused file leaves the caller's section as it was, still with the six vertices of the L.
    EXPECT_EQ(read.vertices.size(), 6u) << c.name;
  }
  EXPECT_EQ(MessageBoxes().size(), 3u);
  PolygonSection read;
  // A file that does not exist is an ordinary result: the number of messages stays at three.
  EXPECT_EQ(ReadPolygonFile(PolygonFilePath("YOK").c_str(), read), PolygonFileResult::Missing);
  EXPECT_EQ(MessageBoxes().size(), 3u);
}

TEST_F(PolygonColumnFileTest, ANameWithAPathInItHasNoFile) {
  // The null needs its cast so that all the items of the list have one type.
  for (const char* name : {"..\\X", "A/B", "C:X", static_cast<const char*>(nullptr)}) {
    EXPECT_TRUE(PolygonFilePath(name).empty()) << (name ? name : "null");
    // The path for such a name is empty, and writing to an empty path has to fail.
    EXPECT_FALSE(WritePolygonFile(PolygonFilePath(name).c_str(), LShape()));
  }
  const std::string path = PolygonFilePath("ABC");
  ASSERT_GE(path.size(), 14u);
  // "\KOLON\ABC.POL" is 14 characters long, hence the size check before the cut.
  EXPECT_EQ(path.substr(path.size() - 14), "\\KOLON\\ABC.POL");
}

TEST_F(PolygonColumnFileTest, TheTrueSectionTurnsTheStoredVerticesByTheMinorAxisAngle) {
  PolygonSection section = LShape();
  // The section has an angle of 45 but its minor axis flag is off, so the vertices come back
  // exactly as stored.
  const std::vector<Point2D> stored = TrueSectionOf(section);
  ASSERT_EQ(stored.size(), 6u);
  EXPECT_EQ(stored[4].x, 0.3);
  EXPECT_EQ(stored[4].y, 0.6);
  section.minorAxis = 1;
  section.angle = 30;
  const std::vector<Point2D> shape = TrueSectionOf(section);
  ASSERT_EQ(shape.size(), 6u);
  // With the flag set, the turn is 30 degrees anticlockwise: (0.6, 0) becomes about (0.52, 0.3)
  // and (0, 0.6) about (-0.3, 0.52).
  const double c = std::cos(30 * 0.01745329252), s = std::sin(30 * 0.01745329252);
  EXPECT_NEAR(shape[1].x, 0.6 * c, 1e-12);
  EXPECT_NEAR(shape[1].y, 0.6 * s, 1e-12);
  EXPECT_NEAR(shape[5].x, -0.6 * s, 1e-12);
  EXPECT_NEAR(shape[5].y, 0.6 * c, 1e-12);
}

}  // namespace
}  // namespace orv::testing
