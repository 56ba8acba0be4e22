// The members' stored records: the result table of float32 rows, the column design record and the column rebar
// record, with their sizes, their initial values, and their refusal of a file that ends inside them.
#include <gtest/gtest.h>

#include <string>

#include "model/AnalysisRecords.h"
#include "model/BinaryFile.h"
#include "model/MemberRecords.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"

namespace {

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

// Checks that the member records keep their stored layout: the tests write records through a
// binary stream, look at the raw bytes, and read them back into fresh objects. The fixture's
// helper runs the caller's writes on a file and returns what landed there, leaving the file for a
// later read. The records carry no markers of their own, so they must be read in the order they
// were written. Damaged files are made from plain filler bytes instead.
class ColumnRecords : public orv::testing::PlatformTest {
 protected:
  // Writes with the function and returns the bytes after the empty header's NUL.
  template <typename Writer>
  std::vector<unsigned char> Written(Writer write) {
    {
      CBinaryFile file(ProgramPath("r.bin").c_str(), ORV_FILE_WRITE, "", false);
      write(file);
      file.Close();
    }
    std::vector<unsigned char> bytes = FileBytes(ProgramPath("r.bin"));
    // Dropping the header's byte makes index 0 the first byte of the first record.
    bytes.erase(bytes.begin());
    return bytes;
  }
};

TEST_F(ColumnRecords, NewRecordsHoldTheirInitialValues) {
  const CColumnDesignRecord design;
  EXPECT_EQ(design.m_requiredSteel, -999999.0);
  EXPECT_EQ(design.m_end, 2);
  EXPECT_EQ(design.m_combination, 0);
  EXPECT_EQ(design.m_capacityShear2, 0.0);
  const CColumnRebarRecord rebar;
  for (int32_t value : rebar.m_values) EXPECT_EQ(value, 0);
  const CMemberResultTable<12> table;
  for (int32_t row = 0; row < 12; ++row)
    for (int32_t c = 0; c < 14; ++c) EXPECT_EQ(table.Get(row, c), 0.0);
}

TEST_F(ColumnRecords, TheRecordsRoundTripInTheirSizes) {
  CMemberResultTable<12> table;
  table.Set(0, 0, 1.5);
  table.Set(11, 13, -2.25);
  table.Set(5, 7, 0.1);  // narrowed to float32
  CColumnDesignRecord design;
  design.m_requiredSteel = 12.5;
  design.m_combination = 17;
  design.m_end = 1;
  design.m_capacityShear2 = 3.75;
  CColumnRebarRecord rebar;
  // Eight different values, 10 to 17, so two swapped fields would break the comparison after
  // reading.
  for (int32_t i = 0; i < 8; ++i) rebar.m_values[static_cast<size_t>(i)] = 10 + i;

  const std::vector<unsigned char> bytes = Written([&](CBinaryFile& file) {
    table.Write(file);
    design.Write(file);
    rebar.Write(file);
  });
  // The table takes 12 rows x 14 values x 4 bytes = 672, and the rebar record 8 x 4 = 32. The
  // rebar record therefore starts at 672 + 56 = 728.
  ASSERT_EQ(bytes.size(), 672u + 56u + 32u);
  // Row 0, load case 0 first: 1.5f little-endian.
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[3], 0x3F);
  EXPECT_EQ(bytes[2], 0xC0);
  // The rebar record's first int32 is the corner diameter.
  EXPECT_EQ(bytes[728], 10);

  CBinaryFile file(ProgramPath("r.bin").c_str(), ORV_FILE_READ, "", false);
  ASSERT_FALSE(file.GetError());
  CMemberResultTable<12> tableRead;
  CColumnDesignRecord designRead;
  CColumnRebarRecord rebarRead;
  ASSERT_TRUE(tableRead.Read(file));
  ASSERT_TRUE(designRead.Read(file));
  ASSERT_TRUE(rebarRead.Read(file));
  EXPECT_EQ(tableRead, table);
  EXPECT_EQ(tableRead.Get(5, 7), static_cast<double>(0.1f));
  EXPECT_EQ(designRead, design);
  EXPECT_EQ(rebarRead, rebar);
}

TEST_F(ColumnRecords, AFileEndingInsideARecordLeavesItAsItWas) {
  // The file gets one byte more than the cut, for the header, so 671 leaves the table one byte
  // short of its 672.
  for (size_t cut : {size_t{0}, size_t{4}, size_t{671}}) {
    WriteFileBytes(ProgramPath("cut.bin"), std::vector<unsigned char>(cut + 1, 0x11));
    CBinaryFile file(ProgramPath("cut.bin").c_str(), ORV_FILE_READ, "", false);
    CMemberResultTable<12> table;
    // The 0x11 filler reaches this cell in the longest cut, so a read that filled the table piece
    // by piece would overwrite the 4.
    table.Set(1, 1, 4);
    EXPECT_FALSE(table.Read(file)) << cut;
    EXPECT_EQ(table.Get(1, 1), 4.0);
    EXPECT_TRUE(file.HasReadFailed());
  }
  // Zero filler differs from the initial -999999.0 and 2, so a partly filled design record would
  // not equal a new one.
  for (size_t cut : {size_t{0}, size_t{40}, size_t{55}}) {
    WriteFileBytes(ProgramPath("cut.bin"), std::vector<unsigned char>(cut + 1, 0));
    CBinaryFile file(ProgramPath("cut.bin").c_str(), ORV_FILE_READ, "", false);
    CColumnDesignRecord design;
    EXPECT_FALSE(design.Read(file)) << cut;
    EXPECT_EQ(design, CColumnDesignRecord());
  }
  // Here the filler is 1, because a new rebar record is all zeros; 31 bytes are one short of its
  // 32.
  WriteFileBytes(ProgramPath("cut.bin"), std::vector<unsigned char>(1 + 31, 1));
  CBinaryFile file(ProgramPath("cut.bin").c_str(), ORV_FILE_READ, "", false);
  CColumnRebarRecord rebar;
  EXPECT_FALSE(rebar.Read(file));
  EXPECT_EQ(rebar, CColumnRebarRecord());
}
}  // namespace
