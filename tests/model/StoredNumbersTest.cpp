// The reach of stored numbers: streams held by a scope refuse numbers beyond it and write within it; others do not.
#include "model/StoredNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/BinaryFile.h"
#include "model/GpdFile.h"
#include "platform/testing/PlatformTest.h"

namespace {

constexpr const char* kStoredNumbersHeader = "TEST FILE\r\n";

class StoredNumbers : public orv::testing::PlatformTest {};

const double kHostile[] = {1e300, -1e300, NAN, INFINITY, -INFINITY, 10000000.5};

}  // namespace

TEST_F(StoredNumbers, ABinaryStreamInScopeRefusesNumbersBeyondTheReachAndWritesWithinIt) {
  const std::string path = ProgramPath("numbers.bin");
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, kStoredNumbersHeader, false);
    // Outside a scope every double is written as it is.
    for (double v : kHostile) file.WriteDouble(v);
    {
      const CStoredNumberScope scope(file);
      for (double v : kHostile) file.WriteDouble(v);
    }
    file.Close();
  }
  CBinaryFile file(path.c_str(), ORV_FILE_READ, kStoredNumbersHeader, false);
  double d = 0;
  for (double v : kHostile) {
    ASSERT_TRUE(file.ReadDouble(&d));
    EXPECT_TRUE(d == v || (std::isnan(d) && std::isnan(v)));
  }
  // What a stream in scope wrote reads back in scope: the ends of the reach, and 0 for NaN.
  const CStoredNumberScope scope(file);
  for (double v : {1e7, -1e7, 0.0, 1e7, -1e7, 1e7}) {
    ASSERT_TRUE(file.ReadDouble(&d));
    EXPECT_EQ(d, v);
  }
}

TEST_F(StoredNumbers, ANumberBeyondTheReachIsADamagedBinaryRecordOnlyForTheStreamInScope) {
  const std::string path = ProgramPath("beyond.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kStoredNumbersHeader, false);
    out.WriteDouble(-2.5);
    out.WriteDouble(NAN);
    out.Close();
  }
  CBinaryFile held(path.c_str(), ORV_FILE_READ, kStoredNumbersHeader, false);
  CBinaryFile free(path.c_str(), ORV_FILE_READ, kStoredNumbersHeader, false);
  const CStoredNumberScope scope(held);
  double d = 0;
  ASSERT_TRUE(held.ReadDouble(&d));
  EXPECT_EQ(d, -2.5);
  EXPECT_FALSE(held.ReadDouble(&d));
  EXPECT_EQ(d, -2.5);  // the value stays as it was
  EXPECT_TRUE(held.HasReadFailed());
  // Another stream read meanwhile is not held.
  ASSERT_TRUE(free.ReadDouble(&d));
  ASSERT_TRUE(free.ReadDouble(&d));
  EXPECT_TRUE(std::isnan(d));
}

TEST_F(StoredNumbers, AGpdBlockInScopeMarksTheFaultAndReadsTheKeyAsAbsent) {
  CGpdFile block(nullptr, 0);
  block.BeginBlock("LINE");
  block.AddPair("X0", "2.5");
  block.AddPair("X1", "1e300");
  block.AddPair("X2", "nan");
  double x = 7;
  block.GetDouble("X1", &x, 0.0);
  EXPECT_EQ(x, 1e300);  // outside a scope
  CStoredNumberScope scope(block);
  block.GetDouble("X0", &x, 0.0);
  EXPECT_EQ(x, 2.5);
  EXPECT_FALSE(scope.HasFault());
  block.GetDouble("X1", &x, 4.0);
  EXPECT_EQ(x, 4.0);
  EXPECT_TRUE(scope.HasFault());
  scope.ClearFault();
  block.GetDouble("X2", &x, 0.0);
  EXPECT_EQ(x, 0.0);
  EXPECT_TRUE(scope.HasFault());
}

TEST_F(StoredNumbers, WrittenDoublesAreRecordedWhereTheyStandWhileAListIsGiven) {
  const std::string path = ProgramPath("offsets.bin");
  std::vector<int64_t> offsets;
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kStoredNumbersHeader, false);
    out.WriteInt(3);
    RecordWrittenDoubleOffsets(&offsets);
    out.WriteDouble(1.5);
    out.WriteByte(1);
    out.WriteDouble(2.5);
    RecordWrittenDoubleOffsets(nullptr);
    out.WriteDouble(3.5);
    out.Close();
  }
  const auto header = static_cast<int64_t>(std::string(kStoredNumbersHeader).size() + 1);
  EXPECT_EQ(offsets, (std::vector<int64_t>{header + 4, header + 13}));
}
