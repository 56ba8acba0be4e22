// The rebar record and the design envelope: clearing, folding in candidates and their stored forms.
#include <gtest/gtest.h>

#include <cstring>

#include "model/BinaryFile.h"
#include "model/MemberRecords.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

namespace {

constexpr const char* kHeader = "TEST FILE\r\n";

class MemberRecords : public orv::testing::PlatformTest {};

CDesignEntry Entry(double steel, int32_t combination) { return CDesignEntry{steel, 0.5, -steel, combination}; }

}  // namespace

TEST(MemberRecordsPlain, NewRecordsAreEmpty) {
  const CRebarRecord rebars;
  for (int32_t value : rebars.m_values) EXPECT_EQ(0, value);
  const CDesignEnvelope envelope;
  for (const CDesignEntry& slot : envelope.m_slots) EXPECT_EQ((CDesignEntry{0, 0, 0, -1}), slot);
}

TEST(MemberRecordsPlain, ClearingGroupsTwoAndFourLeavesTheOtherBars) {
  CRebarRecord rebars;
  for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) rebars.m_values[static_cast<size_t>(i)] = i + 1;
  rebars.ClearGroups2And4();
  for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) {
    const bool cleared = (i >= 8 && i <= 10) || (i >= 14 && i <= 16);  // byte offsets 32-40 and 56-64
    EXPECT_EQ(cleared ? 0 : i + 1, rebars.m_values[static_cast<size_t>(i)]) << i;
  }
  rebars.Clear();
  EXPECT_EQ(CRebarRecord{}, rebars);
}

TEST(MemberRecordsPlain, EnvelopeKeepsTheLargerSteelOfEachSlotAndTheEarlierOfEqualOnes) {
  CDesignEnvelope envelope;
  envelope.UpdateIfLarger(3, Entry(2.0, 0), Entry(1.0, 0));
  envelope.UpdateIfLarger(3, Entry(2.0 + 1e-8, 5), Entry(4.0, 6));  // top barely larger: kept
  EXPECT_EQ(0, envelope.m_slots[2].m_combination);
  EXPECT_EQ(6, envelope.m_slots[5].m_combination);
  EXPECT_DOUBLE_EQ(4.0, envelope.m_slots[5].m_steel);
  envelope.UpdateIfLarger(1, Entry(3.0, 7), Entry(0.0, 7));
  EXPECT_EQ(7, envelope.m_slots[0].m_combination);
  EXPECT_EQ(-1, envelope.m_slots[3].m_combination);  // no steel is not above the empty slot
  EXPECT_DOUBLE_EQ(0.0, envelope.m_slots[3].m_steel);
  const CDesignEnvelope before = envelope;
  envelope.UpdateIfLarger(0, Entry(9, 9), Entry(9, 9));
  envelope.UpdateIfLarger(4, Entry(9, 9), Entry(9, 9));
  EXPECT_EQ(before, envelope);
}

TEST_F(MemberRecords, BothRecordsRoundTripFieldByFieldAndRefuseEveryCutFile) {
  CRebarRecord rebars;
  for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) rebars.m_values[static_cast<size_t>(i)] = 100 + i;
  CDesignEnvelope envelope;
  envelope.UpdateIfLarger(2, Entry(1.5, 12), Entry(2.5, 13));
  const std::string path = ProgramPath("records.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    ASSERT_FALSE(out.GetError());
    rebars.Write(out);
    envelope.Write(out);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  const size_t headerSize = std::strlen(kHeader) + 1;
  ASSERT_EQ(headerSize + CRebarRecord::SIZE + CDesignEnvelope::STORED_SIZE, bytes.size());
  EXPECT_EQ(100, bytes[headerSize]);  // little-endian, integer by integer
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CRebarRecord rebarsBack;
    CDesignEnvelope envelopeBack;
    ASSERT_TRUE(rebarsBack.Read(in));
    ASSERT_TRUE(envelopeBack.Read(in));
    EXPECT_EQ(rebars, rebarsBack);
    EXPECT_EQ(envelope, envelopeBack);
    EXPECT_EQ(-1, envelopeBack.m_slots[0].m_combination);
  }
  for (size_t cut = headerSize; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CRebarRecord rebarsBack;
    CDesignEnvelope envelopeBack;
    const bool whole = rebarsBack.Read(in) && envelopeBack.Read(in);
    EXPECT_FALSE(whole) << cut;
    EXPECT_TRUE(in.HasReadFailed()) << cut;
    EXPECT_EQ(CDesignEnvelope{}, envelopeBack) << cut;
  }
}
