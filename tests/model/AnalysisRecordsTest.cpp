// The members' result tables, the strip foundation's settlement table and the members' load lists in their stored
// forms: sizes, element order, padding, and files cut or lying about their counts.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "model/AnalysisRecords.h"
#include "model/BinaryFile.h"
#include "model/MemberRecords.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

namespace {

// Writes analysis records through a CBinaryFile, strips the header and compares the body with
// offsets worked out here, then reads the same or a damaged body back. Stored gives the bytes a
// writer produces, FileOf turns a body into a file a reader can open, and the small decoders pick
// numbers out of the bytes. Refused reads differ by type: member tables and load lists keep their
// old contents, while a settlement table ends up empty.
constexpr const char* kHeader = "TEST FILE\r\n";
// The header is stored with its NUL: 11 characters and one more byte, so the body starts at offset
// 12.
const size_t kHeaderSize = std::strlen(kHeader) + 1;
using Bytes = std::vector<unsigned char>;

// The helpers are public because ExpectTableLayout, a free function template, calls them on the
// fixture it is given.
class AnalysisRecords : public orv::testing::PlatformTest {
 public:
  // What the writer puts after the header.
  template <typename Write>
  Bytes Stored(Write write) {
    const std::string path = ProgramPath("records.bin");
    {
      CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
      write(out);
      // The stream has to be closed before the bytes are fetched, since a written file is put in
      // place when it is complete.
      out.Close();
    }
    const Bytes bytes = FileBytes(path);
    return Bytes(bytes.begin() + static_cast<long>(kHeaderSize), bytes.end());
  }
  // A stream over the header and these bytes.
  std::string FileOf(const Bytes& body) {
    const std::string path = ProgramPath("input.bin");
    Bytes bytes(kHeader, kHeader + kHeaderSize);
    bytes.insert(bytes.end(), body.begin(), body.end());
    WriteFileBytes(path, bytes);
    return path;
  }
};

// Builds the value from single bytes, lowest first, so the check does not depend on the host's
// byte order. Each byte is widened to unsigned before the shift; otherwise a top byte of 0x80 or
// more would be shifted into the sign bit of an int.
uint32_t Bits32(const Bytes& bytes, size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}
int32_t IntAt(const Bytes& bytes, size_t offset) { return static_cast<int32_t>(Bits32(bytes, offset)); }
float FloatAt(const Bytes& bytes, size_t offset) { return std::bit_cast<float>(Bits32(bytes, offset)); }
// The low word comes first, as in a little-endian double; both halves are held in 64 bits so that
// the shift by 32 is defined.
double DoubleAt(const Bytes& bytes, size_t offset) {
  const uint64_t low = Bits32(bytes, offset), high = Bits32(bytes, offset + 4);
  return std::bit_cast<double>(high << 32 | low);
}

// A value no two elements share, exact in single precision.
double Element(int32_t row, int32_t loadCase) { return row * 100 + loadCase + 0.25; }

// Fills a table with distinct values, checks size and position of every float in the stored form,
// then reads that form into a second table. The expected size is ROWS * 14 * 4, for example 12 *
// 14 * 4 = 672 bytes.
template <int32_t ROWS>
void ExpectTableLayout(AnalysisRecords& test, int32_t bytes) {
  CMemberResultTable<ROWS> table;
  for (int32_t r = 0; r < ROWS; ++r)
    for (int32_t c = 0; c < 14; ++c) table.Set(r, c, Element(r, c));
  const Bytes stored = test.Stored([&](CBinaryFile& out) { table.Write(out); });
  ASSERT_EQ(static_cast<size_t>(bytes), stored.size()) << ROWS;
  // Row-major: element (r, c) is float number r * 14 + c.
  for (int32_t r = 0; r < ROWS; ++r)
    for (int32_t c = 0; c < 14; ++c)
      EXPECT_EQ(static_cast<float>(Element(r, c)), FloatAt(stored, static_cast<size_t>((r * 14 + c) * 4))) << r << c;
  CBinaryFile in(test.FileOf(stored).c_str(), ORV_FILE_READ, kHeader, false);
  CMemberResultTable<ROWS> back;
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(table, back);
  EXPECT_EQ(Element(ROWS - 1, 13), back.Get(ROWS - 1, 13));  // the float widened
}

}  // namespace

TEST_F(AnalysisRecords, MemberTablesAreRowsOfFourteenFloatsWithNoCount) {
  ExpectTableLayout<12>(*this, 672);  // beams, tie beams, panels and columns
  ExpectTableLayout<16>(*this, 896);  // single footings
  ExpectTableLayout<7>(*this, 392);   // strip foundations
}

TEST_F(AnalysisRecords, AMemberTableStoresItsValuesRoundedToSinglePrecision) {
  CMemberResultTable<7> table;
  // 0.1 has no exact binary form, so its float and double roundings differ and the two checks
  // below can tell which one the table kept.
  table.Set(6, 5, 0.1);
  EXPECT_EQ(static_cast<double>(0.1f), table.Get(6, 5));
  EXPECT_NE(0.1, table.Get(6, 5));
  table.Clear();
  EXPECT_EQ(CMemberResultTable<7>(), table);
}

TEST_F(AnalysisRecords, AMemberTableCutAnywhereIsRefusedAndKeepsItsValues) {
  CMemberResultTable<12> table;
  table.Set(3, 4, 7.5);
  const Bytes stored = Stored([&](CBinaryFile& out) { table.Write(out); });
  // A step of 13 is no multiple of 4, so the cuts fall inside floats (13, 26, 39) as well as
  // between them (52).
  for (size_t cut = 0; cut < stored.size(); cut += 13) {
    CBinaryFile in(FileOf(Bytes(stored.begin(), stored.begin() + static_cast<long>(cut))).c_str(), ORV_FILE_READ,
                   kHeader, false);
    CMemberResultTable<12> back;
    // A marker where the stored table holds 0, so a partly applied read would show. The stored 7.5
    // is float 3 * 14 + 4 = 46, bytes 184 to 187; longer cuts contain it whole, and it still must
    // not reach the table.
    back.Set(0, 0, -1.0);
    EXPECT_FALSE(back.Read(in)) << cut;
    EXPECT_TRUE(in.HasReadFailed()) << cut;
    EXPECT_EQ(-1.0, back.Get(0, 0)) << cut;
    EXPECT_EQ(0.0, back.Get(3, 4)) << cut;
  }
}

TEST_F(AnalysisRecords, ASettlementTableOfNoPointsIsItsCountAlone) {
  CFoundationResultTable table;
  table.Init();
  const Bytes stored = Stored([&](CBinaryFile& out) { table.Write(out); });
  ASSERT_EQ(4u, stored.size());
  EXPECT_EQ(0, IntAt(stored, 0));
  CBinaryFile in(FileOf(stored).c_str(), ORV_FILE_READ, kHeader, false);
  CFoundationResultTable back;
  // The table starts with two points, so a count of 0 afterwards can only come from the read.
  ASSERT_TRUE(back.Resize(2));
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(0, back.GetPointCount());
  EXPECT_EQ(table, back);
  EXPECT_FALSE(in.HasReadFailed());
}

TEST_F(AnalysisRecords, ResizingASettlementTableGivesZeroedArraysOfTheNewCount) {
  CFoundationResultTable table;
  ASSERT_TRUE(table.Resize(4));
  // The last line, load case and point of the old size; the value must not survive the resize
  // anywhere.
  table.Set(4, 13, 3, 9.0);
  ASSERT_TRUE(table.Resize(5));
  EXPECT_EQ(5, table.GetPointCount());
  for (int32_t q = 0; q < CFoundationResultTable::LINES; ++q)
    for (int32_t c = 0; c < CFoundationResultTable::LOAD_CASES; ++c)
      for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(0.0, table.Get(q, c, p)) << q << c << p;
  const Bytes stored = Stored([&](CBinaryFile& out) { table.Write(out); });
  // A point takes 5 lines * 14 load cases * 8 bytes = 560 bytes, after the four bytes of the
  // count.
  EXPECT_EQ(4u + 560u * 5u, stored.size());
}

TEST_F(AnalysisRecords, ASettlementTableWithANegativeOrLyingCountOrCutValuesIsRefusedEmpty) {
  CFoundationResultTable table;
  ASSERT_TRUE(table.Resize(2));
  table.Set(2, 7, 1, -0.5);
  const Bytes stored = Stored([&](CBinaryFile& out) { table.Write(out); });
  // For two points that is 1124 bytes. The value set above is double 7 * 10 + 2 * 2 + 1 = 75, at
  // byte 4 + 600 = 604.
  ASSERT_EQ(4u + 560u * 2u, stored.size());
  // Case 7, line 2, point 1: after seven whole cases of five lines and two lines of this case.
  EXPECT_EQ(-0.5, DoubleAt(stored, 4 + 8 * static_cast<size_t>(7 * 10 + 2 * 2 + 1)));
  std::vector<Bytes> bad;
  // A negative count, one point more than the file holds (1680 bytes wanted, 1120 there), and a
  // count whose size in bytes does not fit 32 bits. The loop below overwrites the four count
  // bytes, lowest first.
  for (int32_t count : {-1, 3, INT32_MAX}) {
    Bytes lying = stored;
    for (size_t i = 0; i < 4; ++i) lying[i] = static_cast<unsigned char>(static_cast<uint32_t>(count) >> (8 * i));
    bad.push_back(lying);
  }
  // Cut 0 lacks even the count; the later ones keep the count of 2 but lack values.
  for (size_t cut = 0; cut < stored.size(); cut += 37)
    bad.emplace_back(stored.begin(), stored.begin() + static_cast<long>(cut));
  for (const Bytes& body : bad) {
    CBinaryFile in(FileOf(body).c_str(), ORV_FILE_READ, kHeader, false);
    CFoundationResultTable back;
    // Starting with one point shows that a refused read empties the table instead of keeping the
    // old points.
    ASSERT_TRUE(back.Resize(1));
    EXPECT_FALSE(back.Read(in)) << body.size();
    EXPECT_TRUE(in.HasReadFailed()) << body.size();
    EXPECT_EQ(0, back.GetPointCount()) << body.size();
  }
}

TEST_F(AnalysisRecords, ALoadListIsItsCountAndSixteenByteRecordsWithZeroPadding) {
  const std::vector<BeamPointLoad> loads = {{1.5f, -2.25f, 4101, 0}, {0.0f, 3.0f, -7, 1}};
  const Bytes stored = Stored([&](CBinaryFile& out) { WritePointLoads(out, loads); });
  ASSERT_EQ(4u + 2u * 16u, stored.size());
  EXPECT_EQ(2, IntAt(stored, 0));
  EXPECT_EQ(1.5f, FloatAt(stored, 4));
  EXPECT_EQ(-2.25f, FloatAt(stored, 8));
  EXPECT_EQ(4101, IntAt(stored, 12));
  // Read as one int, the type byte and its padding give 0 only if the three padding bytes are 0
  // too; the second record gives 1 in the same way.
  EXPECT_EQ(0, IntAt(stored, 16));  // type and three bytes of padding
  EXPECT_EQ(-7, IntAt(stored, 4 + 16 + 8));
  EXPECT_EQ(1, IntAt(stored, 4 + 16 + 12));
  CBinaryFile in(FileOf(stored).c_str(), ORV_FILE_READ, kHeader, false);
  std::vector<BeamPointLoad> back;
  ASSERT_TRUE(ReadPointLoads(in, back));
  EXPECT_EQ(loads, back);
}

TEST_F(AnalysisRecords, ALoadListWithALyingCountOrCutRecordsIsRefusedAndKeepsTheOldList) {
  const std::vector<BeamPointLoad> loads = {{1.5f, -2.25f, 4101, 0}, {2.0f, 3.0f, 12, 1}};
  const Bytes stored = Stored([&](CBinaryFile& out) { WritePointLoads(out, loads); });
  std::vector<Bytes> bad;
  // 0x40000000 records of 16 bytes are 2^34 bytes, which would wrap to 0 in 32-bit arithmetic and
  // pass a careless size check.
  for (int32_t count : {-1, 3, 0x40000000}) {
    Bytes lying = stored;
    for (size_t i = 0; i < 4; ++i) lying[i] = static_cast<unsigned char>(static_cast<uint32_t>(count) >> (8 * i));
    bad.push_back(lying);
  }
  // Every length from 0 to 35 is tried, among them 20, where the first record is whole but the
  // count still says 2.
  for (size_t cut = 0; cut < stored.size(); ++cut)
    bad.emplace_back(stored.begin(), stored.begin() + static_cast<long>(cut));
  const std::vector<BeamPointLoad> old = {{9.0f, 9.0f, 9, 1}};
  for (const Bytes& body : bad) {
    CBinaryFile in(FileOf(body).c_str(), ORV_FILE_READ, kHeader, false);
    std::vector<BeamPointLoad> back = old;
    EXPECT_FALSE(ReadPointLoads(in, back)) << body.size();
    EXPECT_TRUE(in.HasReadFailed()) << body.size();
    EXPECT_EQ(old, back) << body.size();
  }
}

TEST_F(AnalysisRecords, TheRebarRecordsHaveTheirStoredSizesAndOffsets) {
  CRebarRecord beam;
  // Each field holds its own index plus 10, so a stored value tells which field it came from. The
  // record is 22 ints; byte 32 is int 8, byte 64 is int 16 and byte 84 the last, int 21.
  for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) beam.m_values[static_cast<size_t>(i)] = 10 + i;
  const Bytes beamBytes = Stored([&](CBinaryFile& out) { beam.Write(out); });
  ASSERT_EQ(88u, beamBytes.size());
  EXPECT_EQ(10 + CRebarRecord::LEFT_TOP_DIAMETER, IntAt(beamBytes, 32));
  EXPECT_EQ(10 + CRebarRecord::RIGHT_TOP_ROWS, IntAt(beamBytes, 64));
  EXPECT_EQ(10 + CRebarRecord::STIRRUP_SPACING, IntAt(beamBytes, 84));

  CColumnRebarRecord column;
  // The same scheme from 20, in 8 ints: byte 16 is int 4 and byte 28 the last, int 7.
  for (int32_t i = 0; i < CColumnRebarRecord::FIELD_COUNT; ++i) column.m_values[static_cast<size_t>(i)] = 20 + i;
  const Bytes columnBytes = Stored([&](CBinaryFile& out) { column.Write(out); });
  ASSERT_EQ(32u, columnBytes.size());
  EXPECT_EQ(20 + CColumnRebarRecord::TIE_DIAMETER, IntAt(columnBytes, 16));
  EXPECT_EQ(20 + CColumnRebarRecord::TIE_MIDDLE_SPACING, IntAt(columnBytes, 28));
  column.Clear();
  EXPECT_EQ(CColumnRebarRecord(), column);
}
