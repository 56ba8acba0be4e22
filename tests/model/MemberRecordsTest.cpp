// The rebar record and the design envelope: clearing, folding in candidates and their stored forms.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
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

// The files written here carry this text and one further byte before the record, so record data
// starts at strlen + 1, here 11 + 1 = 12. Reader and writer are given the same text, and the
// offsets below are counted from that point.
constexpr const char* kMemberRecordsTestHeader = "TEST FILE\r\n";

class MemberRecords : public orv::testing::PlatformTest {};

// Builds an envelope candidate whose moment is the negated steel, so entries of different steel
// also differ in moment. A comparison of whole entries then shows when steel and moment come from
// different candidates.
CDesignEntry Entry(double steel, int32_t combination) { return CDesignEntry{steel, 0.5, -steel, combination}; }

}  // namespace

TEST(MemberRecordsPlain, NewRecordsAreEmpty) {
  const CRebarRecord rebars;
  for (int32_t value : rebars.m_values) EXPECT_EQ(0, value);
  const CDesignEnvelope envelope;
  // An empty slot has combination -1 rather than 0, because 0 is used as a real combination number
  // below. The extra parentheses keep the macro from splitting the braced list at its commas.
  for (const CDesignEntry& slot : envelope.m_slots) EXPECT_EQ((CDesignEntry{0, 0, 0, -1}), slot);
}

TEST(MemberRecordsPlain, ClearingGroupsTwoAndFourLeavesTheOtherBars) {
  CRebarRecord rebars;
  // Each integer gets its index plus one, so none is zero beforehand and a cleared position can be
  // told from an untouched one.
  for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) rebars.m_values[static_cast<size_t>(i)] = i + 1;
  rebars.ClearGroups2And4();
  for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) {
    // The offsets are the indices times four: 8 * 4 = 32 up to 10 * 4 = 40, and 14 * 4 = 56 up to
    // 16 * 4 = 64.
    const bool cleared = (i >= 8 && i <= 10) || (i >= 14 && i <= 16);  // byte offsets 32-40 and 56-64
    EXPECT_EQ(cleared ? 0 : i + 1, rebars.m_values[static_cast<size_t>(i)]) << i;
  }
  rebars.Clear();
  EXPECT_EQ(CRebarRecord{}, rebars);
}

TEST(MemberRecordsPlain, EnvelopeKeepsTheLargerSteelOfEachSlotAndTheEarlierOfEqualOnes) {
  CDesignEnvelope envelope;
  // Location 3 puts the top candidate in slot 2 and the bottom one in slot 5. Both slots are empty
  // at zero steel, so both candidates are taken.
  envelope.UpdateIfLarger(3, Entry(2.0, 0), Entry(1.0, 0));
  // For a stored 2.0 the margin is (2 + 1) * 1e-7 = 3e-7, so a gain of 1e-8 counts as equal and
  // combination 0 stays. The bottom goes from 1.0 to 4.0 and is replaced in the same call, as the
  // two slots are judged separately.
  envelope.UpdateIfLarger(3, Entry(2.0 + 1e-8, 5), Entry(4.0, 6));  // top barely larger: kept
  EXPECT_EQ(0, envelope.m_slots[2].m_combination);
  EXPECT_EQ(6, envelope.m_slots[5].m_combination);
  EXPECT_DOUBLE_EQ(4.0, envelope.m_slots[5].m_steel);
  envelope.UpdateIfLarger(1, Entry(3.0, 7), Entry(0.0, 7));
  EXPECT_EQ(7, envelope.m_slots[0].m_combination);
  EXPECT_EQ(-1, envelope.m_slots[3].m_combination);  // no steel is not above the empty slot
  EXPECT_DOUBLE_EQ(0.0, envelope.m_slots[3].m_steel);
  const CDesignEnvelope before = envelope;
  // Locations outside 1 to 3 must change nothing. The candidates carry 9 of steel, more than any
  // slot holds, so a wrongly accepted location would show in the comparison.
  envelope.UpdateIfLarger(0, Entry(9, 9), Entry(9, 9));
  envelope.UpdateIfLarger(4, Entry(9, 9), Entry(9, 9));
  EXPECT_EQ(before, envelope);
}

TEST_F(MemberRecords, BothRecordsRoundTripFieldByFieldAndRefuseEveryCutFile) {
  CRebarRecord rebars;
  for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) rebars.m_values[static_cast<size_t>(i)] = 100 + i;
  CDesignEnvelope envelope;
  // Location 2 fills slots 1 and 4 and leaves the other four empty, so the round trip covers
  // filled slots as well as the -1 of empty ones.
  envelope.UpdateIfLarger(2, Entry(1.5, 12), Entry(2.5, 13));
  const std::string path = ProgramPath("records.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
    ASSERT_FALSE(out.GetError());
    rebars.Write(out);
    envelope.Write(out);
    // The file is closed before its bytes are read back through a separate path, so that
    // everything written is there to be counted.
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  const size_t headerSize = std::strlen(kMemberRecordsTestHeader) + 1;
  ASSERT_EQ(headerSize + CRebarRecord::SIZE + CDesignEnvelope::STORED_SIZE, bytes.size());
  // The first integer is 100, which fits in one byte. Low byte first puts 100 at the start of the
  // record; high byte first would put 0 there.
  EXPECT_EQ(100, bytes[headerSize]);  // little-endian, integer by integer
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
    CRebarRecord rebarsBack;
    CDesignEnvelope envelopeBack;
    ASSERT_TRUE(rebarsBack.Read(in));
    ASSERT_TRUE(envelopeBack.Read(in));
    EXPECT_EQ(rebars, rebarsBack);
    EXPECT_EQ(envelope, envelopeBack);
    EXPECT_EQ(-1, envelopeBack.m_slots[0].m_combination);
  }
  // Cutting starts right after the header, so the header stays whole and the failure has to come
  // from the records. The last cut lacks a single byte.
  for (size_t cut = headerSize; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
    CRebarRecord rebarsBack;
    CDesignEnvelope envelopeBack;
    // The && matters: when the bars are cut, the envelope is never read and stays as constructed.
    // When the cut falls in the envelope, its own Read has to refuse without storing the slots it
    // did get. The check for an empty envelope below covers both cases.
    const bool whole = rebarsBack.Read(in) && envelopeBack.Read(in);
    EXPECT_FALSE(whole) << cut;
    EXPECT_TRUE(in.HasReadFailed()) << cut;
    EXPECT_EQ(CDesignEnvelope{}, envelopeBack) << cut;
  }
}

// Design records

namespace {

// Values from the stored bytes, little-endian whatever the machine.
uint64_t Bits(const std::vector<unsigned char>& bytes, size_t offset, int size) {
  // Starts at the highest byte and shifts it up as lower ones are added, so bytes 01 02 give
  // 0x0201. There is no bounds check: offset + size must lie within the vector, which is why the
  // tests assert the file size before they pick out values. A size of up to 8 fits the result.
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<size_t>(i)];
  return value;
}
double MemberDoubleAt(const std::vector<unsigned char>& bytes, size_t offset) {
  // The bit pattern is taken over unchanged, so stored doubles can be compared exactly instead of
  // within a tolerance.
  return std::bit_cast<double>(Bits(bytes, offset, 8));
}
int32_t MemberIntAt(const std::vector<unsigned char>& bytes, size_t offset) {
  // Narrowing to 32 unsigned bits first lets the sign bit come through: FF FF FF FF becomes
  // 4294967295 and then -1, the combination of an empty slot.
  return static_cast<int32_t>(static_cast<uint32_t>(Bits(bytes, offset, 4)));
}

// Derives the first moment, the axial force and both capacity shears from the combination, so two
// designs with different combinations can be told apart by these fields. The end is 1 here, while
// an empty record has 2.
CColumnDesignRecord ColumnDesign(double steel, int32_t combination) {
  CColumnDesignRecord design;
  design.m_requiredSteel = steel;
  design.m_moment1 = 1.25 * combination;
  design.m_moment2 = -2.5;
  design.m_axialForce = 140.0 + combination;
  design.m_combination = combination;
  design.m_end = 1;
  design.m_capacityShear1 = 30.0 + combination;
  design.m_capacityShear2 = 40.0 + combination;
  return design;
}

// The program's tolerance on a stored value: a candidate must exceed it by more than this.
double Tolerance(double stored) { return (std::fabs(stored) + 1) * 1e-7; }

}  // namespace

TEST(MemberRecordsPlain, AColumnRecordTakesOnlyADesignOfClearlyMoreSteel) {
  struct Case {
    const char* what;
    double stored;
    double candidate;
    bool taken;
  };
  // For a stored 12.0 the margin is 13 * 1e-7 = 1.3e-6, and the cases step to 0.9 and 1.1 times
  // that. At 1e6 it has grown to about 0.1, so 0.05 more is refused. For the empty value -999999
  // it is also 0.1, hence -999998, one above, is taken although negative.
  const Case cases[] = {
      {"an empty record takes a design without steel", CColumnDesignRecord::EMPTY_STEEL, 0.0, true},
      {"an empty record takes a negative design above it", CColumnDesignRecord::EMPTY_STEEL, -999998.0, true},
      {"equal steel", 12.0, 12.0, false},
      {"larger within the tolerance", 12.0, 12.0 + 0.9 * Tolerance(12.0), false},
      {"larger beyond the tolerance", 12.0, 12.0 + 1.1 * Tolerance(12.0), true},
      {"zero against zero", 0.0, 0.9e-7, false},
      {"smaller", 12.0, 11.0, false},
      {"large values keep a relative tolerance", 1e6, 1e6 + 0.05, false},
  };
  for (const Case& c : cases) {
    CColumnDesignRecord record = ColumnDesign(c.stored, 3);
    // The helper gives both records end 1. Setting the stored one to 2 makes it visible whether
    // the end is carried over with the rest of the candidate.
    record.m_end = 2;
    // The copy serves both outcomes: a refused candidate must leave the record equal to it, and a
    // taken one must still leave its capacity shears, 33 and 43 from combination 3, rather than
    // the candidate's 38 and 48.
    const CColumnDesignRecord before = record;
    const CColumnDesignRecord candidate = ColumnDesign(c.candidate, 8);
    record.KeepLarger(candidate);
    if (!c.taken) {
      EXPECT_EQ(before, record) << c.what;
      continue;
    }
    EXPECT_EQ(c.candidate, record.m_requiredSteel) << c.what;
    EXPECT_EQ(candidate.m_moment1, record.m_moment1) << c.what;
    EXPECT_EQ(candidate.m_moment2, record.m_moment2) << c.what;
    EXPECT_EQ(candidate.m_axialForce, record.m_axialForce) << c.what;
    EXPECT_EQ(8, record.m_combination) << c.what;
    EXPECT_EQ(1, record.m_end) << c.what;
    // The earthquake-code checks own the capacity shears.
    EXPECT_EQ(before.m_capacityShear1, record.m_capacityShear1) << c.what;
    EXPECT_EQ(before.m_capacityShear2, record.m_capacityShear2) << c.what;
  }
}

TEST(MemberRecordsPlain, ANewOrResetColumnRecordIsBelowEveryRealDesign) {
  // Starts from a filled record, so that Reset has to bring back the empty steel, end 2 and the
  // zero capacity shears, not just the steel.
  CColumnDesignRecord record = ColumnDesign(5.0, 7);
  record.Reset();
  EXPECT_EQ(CColumnDesignRecord(), record);
  EXPECT_EQ(-999999.0, record.m_requiredSteel);
  EXPECT_EQ(0.0, record.m_capacityShear1);
  EXPECT_EQ(0.0, record.m_capacityShear2);
  EXPECT_EQ(2, record.m_end);
  // A run over combinations in ascending order keeps the first of the largest.
  for (int32_t combination = 1; combination <= 41; ++combination)
    record.KeepLarger(ColumnDesign(combination == 9 || combination == 20 ? 6.5 : 4.0, combination));
  // Combination 1 replaces the empty record with 4.0, and 2 to 8 only equal it. Combination 9
  // brings 6.5 and is taken; 20 brings 6.5 again, does not exceed it by the margin and is refused.
  // The result therefore depends on the order in which candidates are folded in.
  EXPECT_EQ(9, record.m_combination);
  EXPECT_EQ(6.5, record.m_requiredSteel);
}

TEST(MemberRecordsPlain, ADesignEntryIsReplacedWholeOnlyByClearlyMoreSteel) {
  struct Case {
    double stored;
    double candidate;
    bool taken;
  };
  // The margin is 1e-7 for a stored 0.0 and 8.5e-7 for 7.5. The pair -3.0 and -2.0 shows that the
  // comparison is signed: -2.0 is taken as the larger value although its magnitude is smaller.
  const Case cases[] = {
      {0.0, 0.0, false},
      {0.0, 0.5e-7, false},
      {0.0, 2e-7, true},
      {7.5, 7.5, false},
      {7.5, 7.5 + 0.9 * Tolerance(7.5), false},
      {7.5, 7.5 + 1.1 * Tolerance(7.5), true},
      {-3.0, -2.0, true},
      {7.5, 1.0, false},
  };
  for (const Case& c : cases) {
    CDesignEntry entry{c.stored, 1.0, 2.0, 4};
    const CDesignEntry before = entry;
    // Companion, moment and combination all differ from the stored entry's, so an entry replaced
    // only in part would match neither of the two expected results.
    const CDesignEntry candidate{c.candidate, 3.0, -4.0, 11};
    entry.KeepLarger(candidate);
    EXPECT_EQ(c.taken ? candidate : before, entry) << c.stored << " " << c.candidate;
  }
  CDesignEntry entry{5, 6, 7, 8};
  entry.Reset();
  EXPECT_EQ((CDesignEntry{0, 0, 0, -1}), entry);
}

TEST(MemberRecordsPlain, TheEnvelopeFoldsTopAndBottomIntoTheSlotsOfTheirLocationIndependently) {
  // Location 1, 2, 3 fold the top candidate into slot location - 1 and the bottom into slot location + 2.
  for (int32_t location = 1; location <= 3; ++location) {
    CDesignEnvelope envelope;
    // Preset to 5.0, between the 4.0 and 6.0 that follow, so one call has to take its top
    // candidate and refuse its bottom one.
    for (CDesignEntry& slot : envelope.m_slots) slot = CDesignEntry{5.0, 0, 1.0, 2};
    envelope.UpdateIfLarger(location, Entry(6.0, 9), Entry(4.0, 9));  // larger top, smaller bottom
    // Looks at all six slots, not just the two of this location, so a candidate folded into
    // another location's slot is noticed.
    for (int32_t slot = 0; slot < CDesignEnvelope::SLOT_COUNT; ++slot) {
      const CDesignEntry& entry = envelope.m_slots[static_cast<size_t>(slot)];
      if (slot == location - 1)
        EXPECT_EQ(Entry(6.0, 9), entry) << location << " " << slot;
      else
        EXPECT_EQ((CDesignEntry{5.0, 0, 1.0, 2}), entry) << location << " " << slot;
    }
    // The reverse case: the top slot now holds 6.0 and refuses 1.0, while the bottom slot still
    // holds 5.0 and takes 8.0. Refusing the top must not stop the bottom from being folded in.
    envelope.UpdateIfLarger(location, Entry(1.0, 10), Entry(8.0, 10));  // smaller top, larger bottom
    EXPECT_EQ(Entry(6.0, 9), envelope.m_slots[static_cast<size_t>(location - 1)]) << location;
    EXPECT_EQ(Entry(8.0, 10), envelope.m_slots[static_cast<size_t>(location + 2)]) << location;
  }
  // 0 and 4 are the nearest values outside the range. Without a range check, location 4 would
  // reach slot 3, which belongs to the bottom of location 1, and slot 6, which is past the end.
  for (int32_t location : {0, 4, -1, 7}) {
    CDesignEnvelope envelope;
    envelope.UpdateIfLarger(location, Entry(6.0, 9), Entry(6.0, 9));
    EXPECT_EQ(CDesignEnvelope{}, envelope) << location;
  }
  CDesignEnvelope envelope;
  envelope.UpdateIfLarger(2, Entry(6.0, 9), Entry(6.0, 9));
  envelope.Reset();
  EXPECT_EQ(CDesignEnvelope{}, envelope);
}

TEST_F(MemberRecords, TheColumnRecordIsStoredInFiftySixBytesFieldByField) {
  CColumnDesignRecord design;
  design.m_requiredSteel = 18.75;
  design.m_moment1 = -12.5;
  design.m_moment2 = 3.25;
  design.m_axialForce = 210.125;
  design.m_combination = 17;
  design.m_end = 1;
  design.m_capacityShear1 = 22.5;
  design.m_capacityShear2 = -0.375;
  const std::string path = ProgramPath("column.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
    ASSERT_FALSE(out.GetError());
    design.Write(out);
    out.Close();
  }
  std::vector<unsigned char> bytes = FileBytes(path);
  const size_t header = std::strlen(kMemberRecordsTestHeader) + 1;
  // 56 is 4 * 8 + 2 * 4 + 2 * 8, with no padding between the fields. The offsets below follow from
  // this order, so adding or moving a field changes the stored form.
  ASSERT_EQ(header + 56, bytes.size());
  // Four doubles, two int32, two doubles.
  EXPECT_EQ(18.75, MemberDoubleAt(bytes, header + 0));
  EXPECT_EQ(-12.5, MemberDoubleAt(bytes, header + 8));
  EXPECT_EQ(3.25, MemberDoubleAt(bytes, header + 16));
  EXPECT_EQ(210.125, MemberDoubleAt(bytes, header + 24));
  EXPECT_EQ(17, MemberIntAt(bytes, header + 32));
  EXPECT_EQ(1, MemberIntAt(bytes, header + 36));
  EXPECT_EQ(22.5, MemberDoubleAt(bytes, header + 40));
  EXPECT_EQ(-0.375, MemberDoubleAt(bytes, header + 48));
  // An empty record stores its steel as -999999.0: 0xC12E847E00000000.
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
    CColumnDesignRecord().Write(out);
    out.Close();
  }
  bytes = FileBytes(path);
  EXPECT_EQ(0xC12E847E00000000u, Bits(bytes, header, 8));
  // The end of an empty record is stored as 2, not 0, so a reader gets the same default back from
  // the file.
  EXPECT_EQ(2, MemberIntAt(bytes, header + 36));
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
  // Filled beforehand with other values, so the read has to overwrite the fields with the empty
  // ones; a field it skipped would keep the old design's value.
  CColumnDesignRecord back = design;
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(CColumnDesignRecord(), back);
}

TEST_F(MemberRecords, TheEnvelopeIsStoredInOneHundredSixtyEightBytesSlotZeroFirst) {
  CDesignEnvelope envelope;
  // Values rise with the slot number so that swapped slots show. Slot 3, for example, holds steel
  // 4.5, companion 0.75, moment -30 and combination 6, and starts at 3 * 28 = 84 bytes after the
  // header.
  for (int32_t slot = 0; slot < 5; ++slot)  // slot 5 never filled
    envelope.m_slots[static_cast<size_t>(slot)] = CDesignEntry{1.5 + slot, 0.25 * slot, -10.0 * slot, 2 * slot};
  const std::string path = ProgramPath("envelope.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
    ASSERT_FALSE(out.GetError());
    envelope.Write(out);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  const size_t header = std::strlen(kMemberRecordsTestHeader) + 1;
  // Six slots of 28 bytes make 168. Unfilled slots are written too, so the length does not depend
  // on how many are in use.
  ASSERT_EQ(header + 168, bytes.size());
  // Per slot: steel at 0, companion at 8, moment at 16, combination at 24; 28 bytes a slot.
  for (size_t slot = 0; slot < 6; ++slot) {
    const size_t at = header + 28 * slot;
    const double i = static_cast<double>(slot);
    EXPECT_EQ(slot < 5 ? 1.5 + i : 0.0, MemberDoubleAt(bytes, at + 0)) << slot;
    EXPECT_EQ(slot < 5 ? 0.25 * i : 0.0, MemberDoubleAt(bytes, at + 8)) << slot;
    EXPECT_EQ(slot < 5 ? -10.0 * i : 0.0, MemberDoubleAt(bytes, at + 16)) << slot;
    EXPECT_EQ(slot < 5 ? 2 * static_cast<int32_t>(slot) : -1, MemberIntAt(bytes, at + 24)) << slot;
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
  CDesignEnvelope back;
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(envelope, back);
  EXPECT_EQ(-1, back.m_slots[5].m_combination);
}

TEST_F(MemberRecords, ADesignRecordCutAtAnyByteIsRefusedAndLeftAsItWas) {
  // Pairs a writer with a reader for each record type, so one loop can run the same cuts over
  // types that share no base here. The writers capture the two records below by reference, which
  // therefore have to outlive the table.
  struct Case {
    const char* name;
    std::function<void(CBinaryFile&)> write;
    // Reads into a record filled beforehand; true when the read succeeded, and whether the record is unchanged.
    std::function<bool(CBinaryFile&, bool*)> read;
  };
  const CColumnDesignRecord column = ColumnDesign(9.5, 13);
  CDesignEnvelope envelope;
  envelope.UpdateIfLarger(1, Entry(2.5, 4), Entry(3.5, 5));
  const Case cases[] = {
      {"column", [&](CBinaryFile& out) { column.Write(out); },
       [](CBinaryFile& in, bool* unchanged) {
         // Differs from the column that is written, 9.5 with combination 13. An unchanged record
         // thus proves a refused read, and a changed one a successful read.
         CColumnDesignRecord record = ColumnDesign(1.0, 2);
         const bool read = record.Read(in);
         *unchanged = record == ColumnDesign(1.0, 2);
         return read;
       }},
      {"envelope", [&](CBinaryFile& out) { envelope.Write(out); },
       [](CBinaryFile& in, bool* unchanged) {
         CDesignEnvelope record;
         // Fills slots 2 and 5, while the stored envelope has slots 0 and 3 filled. A cut read
         // that stored its first slots as it went would already change slot 0.
         record.UpdateIfLarger(3, Entry(7.0, 1), Entry(8.0, 1));
         const CDesignEnvelope before = record;
         const bool read = record.Read(in);
         *unchanged = record == before;
         return read;
       }},
  };
  const std::string path = ProgramPath("cut.bin");
  const size_t header = std::strlen(kMemberRecordsTestHeader) + 1;
  for (const Case& c : cases) {
    {
      CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
      c.write(out);
      out.Close();
    }
    const std::vector<unsigned char> bytes = FileBytes(path);
    for (size_t cut = header; cut < bytes.size(); ++cut) {
      WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
      CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
      // The shortened file must still open without an error, so the failure checked below comes
      // from reading the record and not from opening the file.
      ASSERT_FALSE(in.GetError());
      bool unchanged = false;
      EXPECT_FALSE(c.read(in, &unchanged)) << c.name << " " << cut;
      EXPECT_TRUE(unchanged) << c.name << " " << cut;
      EXPECT_TRUE(in.HasReadFailed()) << c.name << " " << cut;
    }
    // The loop leaves the file one byte short. The complete bytes are put back to show that the
    // same reader does succeed and replaces its preset record, so the refusals above are due to
    // the cuts.
    WriteFileBytes(path, bytes);
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
    bool unchanged = true;
    EXPECT_TRUE(c.read(in, &unchanged)) << c.name;
    EXPECT_FALSE(unchanged) << c.name;
    EXPECT_FALSE(in.HasReadFailed()) << c.name;
  }
}

TEST_F(MemberRecords, TheStripRebarRecordIsStoredInOneHundredThirtySixBytesAndClearsOnlyItsBars) {
  CStripRebarRecord record;
  record.Init();
  record.m_bars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 16;
  record.m_bars.m_values[CRebarRecord::STIRRUP_SPACING] = 20;
  record.m_design = {1.5, -2.5, 3.5, 4.5, 5.5};
  record.m_flangeDiameter = 12;
  record.m_flangeSpacing = 15;
  const std::string path = ProgramPath("strip.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
    record.Write(out);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  const size_t header = std::strlen(kMemberRecordsTestHeader) + 1;
  // 22 bar integers take 88 bytes, the five design doubles 40 and the two flange integers 8,
  // together 136. The stirrup spacing at offset 84 is the last of the bar integers.
  ASSERT_EQ(header + 136, bytes.size());
  EXPECT_EQ(16, MemberIntAt(bytes, header + 0));
  EXPECT_EQ(20, MemberIntAt(bytes, header + 84));
  EXPECT_EQ(1.5, MemberDoubleAt(bytes, header + 88));
  EXPECT_EQ(5.5, MemberDoubleAt(bytes, header + 120));
  EXPECT_EQ(12, MemberIntAt(bytes, header + 128));
  EXPECT_EQ(15, MemberIntAt(bytes, header + 132));
  for (size_t cut = header; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
    CStripRebarRecord back;
    back.Init();
    EXPECT_FALSE(back.Read(in)) << cut;
    // Compared with a default record after Init and a refused Read, so Init and the constructor
    // have to agree on the empty state and no partly read bars may remain.
    EXPECT_EQ(CStripRebarRecord(), back) << cut;
  }
  WriteFileBytes(path, bytes);
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
  CStripRebarRecord back;
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(record, back);
  // ClearBars takes the flange bars along with the main ones but keeps the design values, so the
  // bars can be chosen again without repeating the design.
  back.ClearBars();
  EXPECT_EQ(0, back.m_bars.m_values[CRebarRecord::STRAIGHT_DIAMETER]);
  EXPECT_EQ(0, back.m_flangeSpacing);
  EXPECT_EQ(4.5, back.m_design[3]);
}

TEST_F(MemberRecords, TheSettlementTableStoresItsArraysLoadCaseByLoadCaseAndRefusesCountsTheFileCannotHold) {
  CFoundationResultTable table;
  table.Init();
  // The point count has to be set before values are stored, as it decides how many points each
  // line has in each load case.
  ASSERT_TRUE(table.Resize(3));
  for (int32_t q = 0; q < CFoundationResultTable::LINES; ++q)
    for (int32_t c = 0; c < CFoundationResultTable::LOAD_CASES; ++c)
      for (int32_t p = 0; p < 3; ++p) table.Set(q, c, p, q * 1000 + c * 10 + p);
  const std::string path = ProgramPath("settlements.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
    table.Write(out);
    out.Close();
  }
  std::vector<unsigned char> bytes = FileBytes(path);
  const size_t header = std::strlen(kMemberRecordsTestHeader) + 1;
  // A 4-byte point count comes first, then 5 lines * 14 load cases * 8 bytes = 560 bytes for each
  // point.
  ASSERT_EQ(header + 4 + 560 * 3, bytes.size());
  EXPECT_EQ(3, MemberIntAt(bytes, header));
  // Load case outer, line inner, point 0 first: case 0 line 1 point 2 is the sixth value.
  EXPECT_EQ(1002.0, MemberDoubleAt(bytes, header + 4 + 8 * 5));
  EXPECT_EQ(4132.0, MemberDoubleAt(bytes, header + 4 + 8 * (13 * 15 + 4 * 3 + 2)));
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
    CFoundationResultTable back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(table, back);
    CFoundationResultTable copy;
    back.CopyTo(copy);
    EXPECT_EQ(table, copy);
  }
  // Sets the high byte of the count, turning 3 into 268435459. The size in bytes has to be worked
  // out in more than 32 bits: 560 times this count wraps to 1680 there, exactly what the file
  // holds, and the count would pass.
  bytes[header + 3] = 0x10;  // some 268 million points
  WriteFileBytes(path, bytes);
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
  CFoundationResultTable back;
  EXPECT_FALSE(back.Read(in));
  EXPECT_TRUE(in.HasReadFailed());
  // The refused count must not stay behind in the table, which would otherwise report points it
  // has no values for.
  EXPECT_EQ(0, back.GetPointCount());
}

TEST_F(MemberRecords, TheFootingRecordIsStoredInSixtyFourBytesAndANewOneGovernsOnSideThree) {
  CFootingRebarRecord record;
  record.Init();
  EXPECT_EQ(3, record.m_perpendicularSide);
  EXPECT_EQ(0, record.m_mainBarCount);
  EXPECT_EQ(0, record.m_perpendicularBarDiameter);
  const std::string path = ProgramPath("footing.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
    record.Write(out);
    out.Close();
  }
  const size_t header = std::strlen(kMemberRecordsTestHeader) + 1;
  {
    const std::vector<unsigned char> fresh = FileBytes(path);
    ASSERT_EQ(header + 64, fresh.size());
    // Steps through the doubles in 4-byte halves as well, which works because a zero double is
    // zero in both. The single nonzero integer is the perpendicular side at offset 44.
    for (size_t offset = 0; offset < 64; offset += 4)
      EXPECT_EQ(offset == 44 ? 3 : 0, MemberIntAt(fresh, header + offset)) << offset;
  }
  // All twelve values differ, so two fields exchanged in the stored form cannot go unnoticed.
  record.m_mainMoment = 12.5;
  record.m_perpendicularMoment = -8.25;
  record.m_mainSteel = 6.75;
  record.m_perpendicularSteel = 4.5;
  record.m_mainCombination = 17;
  record.m_perpendicularCombination = 23;
  record.m_mainSide = 1;
  record.m_perpendicularSide = 4;
  record.m_mainBarDiameter = 14;
  record.m_mainBarCount = 9;
  record.m_perpendicularBarDiameter = 12;
  record.m_perpendicularBarCount = 11;
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kMemberRecordsTestHeader, false);
    record.Write(out);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  ASSERT_EQ(header + 64, bytes.size());
  const struct {
    size_t offset;
    double value;
  } doubles[] = {{0, 12.5}, {8, -8.25}, {16, 6.75}, {24, 4.5}};
  for (const auto& field : doubles)
    EXPECT_EQ(field.value, MemberDoubleAt(bytes, header + field.offset)) << field.offset;
  // Combinations and sides are stored as main and perpendicular pairs, but the bars go by
  // direction: main diameter and count at 48 and 52, then the perpendicular ones at 56 and 60.
  const struct {
    size_t offset;
    int32_t value;
  } ints[] = {{32, 17}, {36, 23}, {40, 1}, {44, 4}, {48, 14}, {52, 9}, {56, 12}, {60, 11}};
  for (const auto& field : ints) EXPECT_EQ(field.value, MemberIntAt(bytes, header + field.offset)) << field.offset;

  for (size_t cut = header; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
    CFootingRebarRecord back;
    back.Init();
    EXPECT_FALSE(back.Read(in)) << cut;
    EXPECT_TRUE(in.HasReadFailed()) << cut;
    // The expected record gets its own Init, since the untouched state includes perpendicular side
    // 3 and is not all zeros.
    CFootingRebarRecord fresh;
    fresh.Init();
    EXPECT_EQ(fresh, back) << cut;
  }
  WriteFileBytes(path, bytes);
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kMemberRecordsTestHeader, false);
  CFootingRebarRecord back;
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(record, back);
  // The bar selection clears the chosen bars only.
  back.ClearBars();
  // Moments, steel, combinations and sides have to survive ClearBars. The perpendicular side stays
  // 4 and does not go back to the 3 that Init sets, so the two calls are not interchangeable.
  CFootingRebarRecord expected = record;
  expected.m_mainBarDiameter = expected.m_mainBarCount = 0;
  expected.m_perpendicularBarDiameter = expected.m_perpendicularBarCount = 0;
  EXPECT_EQ(expected, back);
}
