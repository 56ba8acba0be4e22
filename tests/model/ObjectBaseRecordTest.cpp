// The base part of every stored object: its binary record byte by byte, its GPD keys, round trips, and the
// refusal of cut or lying records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ObjectTestWindow.h"

using orv::testing::CTestObject;
using orv::testing::FileBytes;
using orv::testing::FileText;
using orv::testing::ObjectTestWindow;
using orv::testing::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

namespace {

// The value is copied out with memcpy because fields follow one another without padding, so many
// are misaligned: the identifier's length, for one, sits at offset 161. The bytes are taken in the
// machine's own order, and the caller must keep offset + 4 within the vector.
int32_t ObjectBaseRecordTestIntAt(const Bytes& bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

double ObjectBaseRecordTestDoubleAt(const Bytes& bytes, size_t offset) {
  double value;
  std::memcpy(&value, bytes.data() + offset, 8);
  return value;
}

// Appends the value's four bytes in machine order, the same form that ObjectBaseRecordTestIntAt
// reads back.
void PutInt(Bytes& bytes, int32_t value) {
  const auto* p = reinterpret_cast<const unsigned char*>(&value);
  bytes.insert(bytes.end(), p, p + 4);
}

// Holds the window that the test objects point to and one scratch file. The binary tests build an
// object, turn it into bytes, optionally damage those bytes and build a second object from them.
class ObjectBaseRecord : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ObjectTestWindow>();
    // The stream header of these files is the empty text: its NUL alone.
    path = ProgramPath("record.bin");
  }
  void TearDown() override {
    // The window goes before the base fixture, the reverse of SetUp. The tests' objects are locals
    // and are already destroyed by now, so none outlives the window it was given.
    window.reset();
    PlatformTest::TearDown();
  }

  // The record's bytes (the header's NUL removed).
  Bytes WriteRecord(CTestObject& object) {
    {
      // The inner scope ends the writer's life before the file is read back. Write takes two
      // targets, and the null second one selects the binary form.
      CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
      object.Write(&file, nullptr);
      file.Close();
    }
    Bytes bytes = FileBytes(path);
    // With the leading byte gone, offset 0 is the point count, so the tests can use record offsets
    // directly.
    bytes.erase(bytes.begin());
    return bytes;
  }

  // Reads a record written as bytes; the object and whether the stream stayed sound.
  std::unique_ptr<CTestObject> ReadRecord(const Bytes& record, int32_t kind, bool* sound) {
    // One byte more than the record: the zero left at the front takes the place of the byte
    // WriteRecord removed.
    Bytes bytes(record.size() + 1, 0);
    std::copy(record.begin(), record.end(), bytes.begin() + 1);
    WriteFileBytes(path, bytes);
    CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_FALSE(file.GetError());
    // The constructor itself does the reading, so a damaged record still yields an object. Callers
    // must look at *sound to learn whether its contents can be relied on.
    auto object = std::make_unique<CTestObject>(window.get(), file, kind);
    *sound = !file.HasReadFailed();
    return object;
  }

  // Gives the base fields non-zero values, mostly different ones, so that a skipped or swapped
  // field shows up. Tests that need a special case change single fields afterwards.
  std::unique_ptr<CTestObject> FullObject() {
    auto object = std::make_unique<CTestObject>(window.get(), KIND_BEAM, 2);
    object->SetNodeXYZ(0, 1, 2, 3);
    object->SetNodeXYZ(1, 4, 5, 6);
    object->m_handle = 77;
    object->m_elevation = 1.5;
    object->m_thickness = 0.25;
    object->m_color = 9;
    object->m_nodeIds = {3, 4};
    object->m_planAngle = 30;
    object->m_children = {10};
    object->m_parents = {20, 21};
    object->m_delta = -0.1;
    object->m_notAllowedWorkingMode = 1;
    // Lowest x and y, then highest x and y, matching the two points (1, 2, 3) and (4, 5, 6); z has
    // no part in it.
    object->m_extents = {1, 2, 4, 5};
    object->SetEntityId("AB");
    object->m_drawPass = 2;
    object->m_statusFlags = OBJECT_HIDDEN;
    object->m_optionFlags = OPTION_DUMMY | OPTION_SHORTCOL;
    object->m_layer = 6;
    object->m_own = 1234;
    return object;
  }

  std::unique_ptr<ObjectTestWindow> window;
  // Both directions use this one path. ReadRecord(WriteRecord(x)) still works because the bytes
  // are in memory before the file is overwritten.
  std::string path;
};

TEST_F(ObjectBaseRecord, BinaryRecordLaysItsFieldsOutInFileOrder) {
  auto object = FullObject();
  const Bytes bytes = WriteRecord(*object);
  ASSERT_EQ(bytes.size(), 188u);  // the 184-byte base record, then the class's own int
  // Offsets: points from 4 (24 bytes each), the fixed fields after them, the arrays with their counts.
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 0), 2);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 4), 1);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 12), 2);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 20), 3);
  // The second point's z: 4 + 24 for the first point, then 16 for x and y, gives 44. The points
  // end at 52, where the handle starts.
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 44), 6);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 52), 77);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 56), 1.5);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 64), 0.25);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 72), 9);
  // Each array is its count followed by its four-byte entries. Two node identifiers therefore fill
  // 76 to 87, and the plan angle follows at 88.
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 76), 2);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 80), 3);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 84), 4);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 88), 30);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 96), 1);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 100), 10);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 104), 2);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 108), 20);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 112), 21);
  // Exact comparison is right even for -0.1, since the eight bytes are stored unchanged and never
  // pass through text.
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 116), -0.1);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 124), 1);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 128), 1);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 136), 2);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 144), 4);
  EXPECT_EQ(ObjectBaseRecordTestDoubleAt(bytes, 152), 5);
  EXPECT_EQ(bytes[160], 0);         // ENTITYID: not null,
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 161), 3);  // its length with the NUL,
  EXPECT_EQ(std::memcmp(bytes.data() + 165, "AB", 3), 0);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 168), 2);  // draw pass
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 172), 2);  // status flags: hidden
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 176), 0x8001);
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 180), 6);     // layer id
  EXPECT_EQ(ObjectBaseRecordTestIntAt(bytes, 184), 1234);  // the class's own field follows directly
}

TEST_F(ObjectBaseRecord, AnObjectWithTwoPointsAndNoLinksTakes162Bytes) {
  CTestObject object(window.get(), KIND_LINE, 2);
  // The points end at 52 and the fixed fields and three empty counts bring it to 140. The empty
  // identifier takes 6 (null flag, length, NUL) and the last four ints 16, making 162. The other 4
  // are the class's own int.
  EXPECT_EQ(WriteRecord(object).size(), 162u + 4u);
}

TEST_F(ObjectBaseRecord, BinaryRecordRoundTripsWithItsStatusFlags) {
  auto object = FullObject();
  bool sound = false;
  auto read = ReadRecord(WriteRecord(*object), KIND_BEAM, &sound);
  ASSERT_TRUE(sound);
  EXPECT_EQ(read->GetPointCount(), 2);
  EXPECT_EQ(read->m_z, object->m_z);
  EXPECT_EQ(read->m_handle, 77);
  EXPECT_EQ(read->m_elevation, 1.5);
  EXPECT_EQ(read->m_thickness, 0.25);
  EXPECT_EQ(read->m_color, 9);
  EXPECT_EQ(read->m_nodeIds, object->m_nodeIds);
  EXPECT_EQ(read->m_planAngle, 30);
  EXPECT_EQ(read->m_children, object->m_children);
  EXPECT_EQ(read->m_parents, object->m_parents);
  EXPECT_EQ(read->m_delta, -0.1);
  EXPECT_EQ(read->m_notAllowedWorkingMode, 1);
  EXPECT_EQ(read->m_extents.maxY, 5);
  EXPECT_STREQ(read->m_entityId, "AB");
  EXPECT_EQ(read->m_drawPass, 2);
  EXPECT_EQ(read->m_statusFlags, OBJECT_HIDDEN);
  EXPECT_EQ(read->m_optionFlags, OPTION_DUMMY | OPTION_SHORTCOL);
  EXPECT_EQ(read->m_layer, 6);
  EXPECT_EQ(read->m_own, 1234);
}

TEST_F(ObjectBaseRecord, EveryCutShortRecordIsRefused) {
  auto object = FullObject();
  const Bytes record = WriteRecord(*object);
  // Stops short of 184, where the base record is complete and what remains belongs to the class's
  // own int.
  for (size_t length = 0; length < 184; ++length) {
    // Starts as the opposite of the expected result, so the check cannot pass on a value that was
    // never set.
    bool sound = true;
    auto read = ReadRecord(Bytes(record.begin(), record.begin() + static_cast<long>(length)), KIND_BEAM, &sound);
    EXPECT_FALSE(sound) << "cut at " << length;
    // Whatever was read, the object stays consistent.
    EXPECT_EQ(read->m_x.size(), static_cast<size_t>(read->GetPointCount()));
    EXPECT_EQ(read->m_z.size(), read->m_x.size());
  }
}

TEST_F(ObjectBaseRecord, LyingCountsAreRefusedWithoutAllocatingThem) {
  auto object = FullObject();
  const Bytes record = WriteRecord(*object);
  // Offsets of the counts: points, node identifiers, children, parents, the identifier's length.
  struct Case {
    // Each count is tried too large and too small. 0x40000000 entries of four bytes make 2^32,
    // which wraps to 0 in 32-bit arithmetic, so a size check done that way would let it through. A
    // length of 0 is impossible because the NUL is counted: an empty identifier has length 1.
    size_t offset;
    int32_t value;
  } cases[] = {{0, 0x7fffffff},  {0, -1},   {76, 0x40000000},  {76, -5},
               {96, 0x7fffffff}, {104, -1}, {161, 0x7ffffff0}, {161, 0}};
  for (const Case& c : cases) {
    Bytes bad = record;
    // Overwrites the count in place, so the record keeps its size and the count alone disagrees
    // with the data.
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    bool sound = true;
    auto read = ReadRecord(bad, KIND_BEAM, &sound);
    EXPECT_FALSE(sound) << "count " << c.value << " at " << c.offset;
  }
}

TEST_F(ObjectBaseRecord, ALongEntityIdIsCutToItsFieldAndTheRecordReadOn) {
  CTestObject object(window.get(), KIND_LINE, 0);
  object.m_layer = 5;
  const Bytes record = WriteRecord(object);
  // No points: the identifier's counted string starts at offset 4 + 4 + 8 + 8 + 4 + 4 + 8 + 4 + 4 + 8 + 4 + 32 = 92.
  ASSERT_EQ(ObjectBaseRecordTestIntAt(record, 93), 1);
  // Keeps everything up to and including the null flag at 92. A new length, 60 characters and a
  // NUL are then spliced in, and the tail resumes at 98, just past the old length (93 to 96) and
  // its lone NUL (97).
  Bytes bad(record.begin(), record.begin() + 93);
  const std::string sixty(60, 'Z');
  PutInt(bad, 61);
  bad.insert(bad.end(), sixty.begin(), sixty.end());
  bad.push_back(0);
  bad.insert(bad.end(), record.begin() + 98, record.end());
  bool sound = false;
  auto read = ReadRecord(bad, KIND_LINE, &sound);
  ASSERT_TRUE(sound);
  // The field holds 39 characters and a terminating NUL.
  EXPECT_EQ(std::string(read->m_entityId), sixty.substr(0, 39));
  // The layer is stored after the identifier, so a correct value proves that all 61 bytes were
  // consumed and not just the part that was kept.
  EXPECT_EQ(read->m_layer, 5);
}

TEST_F(ObjectBaseRecord, AnImpossibleDrawPassKeepsTheClassesOwn) {
  auto object = FullObject();
  // Write stores the 7 as it is; the range check happens on reading. Unlike a bad count, it leaves
  // the stream sound and the pass falls back to 0.
  object->m_drawPass = 7;
  bool sound = false;
  auto read = ReadRecord(WriteRecord(*object), KIND_BEAM, &sound);
  ASSERT_TRUE(sound);
  EXPECT_EQ(read->m_drawPass, 0);
}

// GPD

class ObjectBaseKeys : public ObjectBaseRecord {
 protected:
  std::vector<std::string> WriteBlock(CTestObject& object) {
    const std::string gpd = ProgramPath("object.gpd");
    {
      CGpdFile file(gpd.c_str(), 1);
      // The null first target selects the text form.
      object.Write(nullptr, &file);
      file.Close();
    }
    std::vector<std::string> lines;
    std::string line;
    for (char c : FileText(gpd)) {
      // Carriage returns are dropped so that the expected lines match with either line ending.
      // Text after the last newline would not be returned.
      if (c == '\r') continue;
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return lines;
  }

  std::unique_ptr<CTestObject> ReadBlock(int32_t kind, bool* sound) {
    CGpdFile file(ProgramPath("object.gpd").c_str(), 0);
    // ReadKeys works on the current block, so the file has to be moved to the first one
    // beforehand.
    EXPECT_TRUE(file.NextBlock());
    // Starts with no points, so any that a test finds came from the keys. The kind comes from the
    // caller, not from the block's name.
    auto object = std::make_unique<CTestObject>(window.get(), kind, 0);
    *sound = object->ReadKeys(file);
    return object;
  }
};

TEST_F(ObjectBaseKeys, KeysAreWrittenInTheirOrderAndZerosLeftOut) {
  auto object = FullObject();
  object->SetNodeXYZ(1, 0, 0, 0);  // a point at the origin writes no line
  // -0.5 is exact in binary, which leaves no doubt about its printed digits.
  object->m_delta = -0.5;
  object->m_optionFlags = OPTION_SHORTCOL | OPTION_LCONSOLE | OPTION_RTRIM;
  // PCOUNT stays 2 although the second point has no lines, so the reader can restore it at the
  // origin. Parents precede children here, the reverse of the binary record. Each option bit
  // becomes a key of its own, in the writer's order.
  const std::vector<std::string> expected = {
      "@BEGIN TEST",   "HANDLE=77",      "ENTITYID=AB", "NOT_ALLOWED_WORKING_MODE=1",
      "ELEVATION=1.5", "THICKNESS=0.25", "DELTA=-0.5",  "COLOR=9",
      "PLANANGLE=30",  "PCOUNT=2",       "X0=1",        "Y0=2",
      "Z0=3",          "PARENTCOUNT=2",  "PARENT0=20",  "PARENT1=21",
      "CHILDCOUNT=1",  "CHILD0=10",      "LCONSOLE=1",  "RTRIM=1",
      "SHORTCOL=1",    "OWN=1234",       "@END TEST"};
  EXPECT_EQ(WriteBlock(*object), expected);
}

TEST_F(ObjectBaseKeys, ZeroColourAndElevationAreLeftOutButTheDefaultWorkingModeIsWritten) {
  CTestObject object(window.get(), KIND_COLUMN, 0);
  object.m_color = 0;
  const std::vector<std::string> expected = {"@BEGIN TEST", "ENTITYID=", "NOT_ALLOWED_WORKING_MODE=2", "@END TEST"};
  EXPECT_EQ(WriteBlock(object), expected);
  bool sound = false;
  auto read = ReadBlock(KIND_COLUMN, &sound);
  EXPECT_TRUE(sound);
  // The missing COLOR line has to come back as 0, the value it was left out for.
  EXPECT_EQ(read->m_color, 0);
  EXPECT_EQ(read->m_elevation, 0);
  EXPECT_EQ(read->m_notAllowedWorkingMode, 2);
}

TEST_F(ObjectBaseKeys, BlockRoundTripsWithoutStatusLayerOrNodes) {
  auto object = FullObject();
  object->m_statusFlags = OBJECT_HIDDEN | OBJECT_SELECTED;
  // All sixteen low bits are set, so the comparison below fails if even one option lacks a key in
  // either direction.
  object->m_optionFlags = 0xffff;
  WriteBlock(*object);
  bool sound = false;
  auto read = ReadBlock(KIND_BEAM, &sound);
  ASSERT_TRUE(sound);
  EXPECT_EQ(read->m_handle, 77);
  EXPECT_STREQ(read->m_entityId, "AB");
  EXPECT_EQ(read->m_notAllowedWorkingMode, 1);
  EXPECT_DOUBLE_EQ(read->m_elevation, 1.5);
  EXPECT_DOUBLE_EQ(read->m_thickness, 0.25);
  // Compared with a tolerance of a few last places, as -0.1 has gone through decimal text.
  EXPECT_DOUBLE_EQ(read->m_delta, -0.1);
  EXPECT_EQ(read->m_color, 9);
  EXPECT_DOUBLE_EQ(read->m_planAngle, 30);
  ASSERT_EQ(read->GetPointCount(), 2);
  EXPECT_EQ(read->m_x, object->m_x);
  EXPECT_EQ(read->m_z, object->m_z);
  EXPECT_EQ(read->m_parents, object->m_parents);
  EXPECT_EQ(read->m_children, object->m_children);
  EXPECT_EQ(read->m_optionFlags, 0xffffu);
  // What the block does not hold keeps the constructor's values.
  EXPECT_EQ(read->m_statusFlags, 0u);
  EXPECT_TRUE(read->m_nodeIds.empty());
  EXPECT_STREQ(read->GetLayer()->m_name, "Kiriş");
  EXPECT_EQ(read->m_drawPass, 0);
}

TEST_F(ObjectBaseKeys, AbsurdCountsInABlockAreReadAsNone) {
  // Two unusable counts come first, then a valid one whose first entry is missing, then an
  // identifier longer than its field. The keys after the bad counts must still be read.
  std::string text = "@BEGIN BEAM\nPCOUNT=2000000000\nPARENTCOUNT=-3\nCHILDCOUNT=2\nCHILD1=8\nENTITYID=";
  text.append(80, 'Q');
  text += "\n@END BEAM\n";
  orv::testing::WriteFileText(ProgramPath("object.gpd"), text);
  bool sound = true;
  auto read = ReadBlock(KIND_BEAM, &sound);
  // The damage is reported, yet the object remains usable.
  EXPECT_FALSE(sound);
  EXPECT_EQ(read->GetPointCount(), 0);
  EXPECT_EQ(read->GetParentCount(), 0);
  // CHILDCOUNT sets the size, so the absent CHILD0 stays as 0 and CHILD1 keeps its index.
  EXPECT_EQ(read->m_children, (std::vector<int32_t>{0, 8}));
  EXPECT_EQ(std::string(read->m_entityId), std::string(39, 'Q'));
}

}  // namespace
