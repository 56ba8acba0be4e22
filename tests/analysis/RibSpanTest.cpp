// The rib span record: its 464 stored bytes, field by field, through a slab's binary record.
#include <gtest/gtest.h>

#include <cstring>

#include "analysis/slabs/RibSpan.h"
#include "analysis/slabs/SlabGrids.h"
#include "model/BinaryFile.h"
#include "tests/analysis/SlabFixture.h"

namespace {

// Fills a rib span with known values, turns it into bytes and back, and then sends the same span
// through a slab written to a binary file and read again. The bytes taken from the first span are
// the reference for every later comparison, so both routes must give the same 464 bytes. Fixed
// offsets are checked as well, because a reordering made alike in writing and reading would still
// round-trip.
class RibSpan : public orv::testing::SlabTest {};

CRibSpan EveryFieldSet() {
  CRibSpan span;
  double v = 1.5;
  // The running value gives 2.75, 4.0, 5.25 and so on, so no two of these numbers are equal and a
  // swapped pair shows up.
  for (auto* pair : {&span.m_startShear, &span.m_startMoment, &span.m_endShear, &span.m_endMoment, &span.m_spanMoment,
                     &span.m_lineLoad})
    for (double& value : *pair) value = (v += 1.25);
  span.m_position = 0.45;
  span.m_length = 5.25;
  // The rib overshoots the start and end points by 0.125 on each side: 5.125 + 0.125 = 5.25, the
  // length set above.
  span.m_rib = {{0.45, -0.125}, {0.45, 5.125}};
  span.m_start = {0.45, 0};
  span.m_end = {0.45, 5};
  span.m_direction = 1;
  for (size_t i = 0; i < span.m_envelope.m_slots.size(); ++i) {
    CDesignEntry& slot = span.m_envelope.m_slots[i];
    slot.m_steel = 1.0 + static_cast<double>(i);
    slot.m_companion = 2.0 + static_cast<double>(i);
    slot.m_moment = -3.0 - static_cast<double>(i);
    slot.m_combination = static_cast<int32_t>(i) + 1;
  }
  for (size_t i = 0; i < span.m_bars.m_values.size(); ++i) span.m_bars.m_values[i] = static_cast<int32_t>(i) * 3 + 8;
  span.m_width = 0.12;
  span.m_height = 0.30;
  return span;
}

}  // namespace

TEST_F(RibSpan, EveryFieldRoundTripsThroughItsBytesAndTheSlabsRecordByteForByte) {
  const CRibSpan span = EveryFieldSet();
  const auto bytes = span.ToBytes();
  ASSERT_EQ(464u, bytes.size());
  const CRibSpan read = CRibSpan::FromBytes(bytes);
  EXPECT_EQ(bytes, read.ToBytes());
  // Equal bytes alone would not reveal a field left out of both conversions, so some fields are
  // compared directly.
  EXPECT_EQ(span.m_endMoment, read.m_endMoment);
  EXPECT_EQ(span.m_envelope, read.m_envelope);
  EXPECT_EQ(span.m_bars, read.m_bars);
  EXPECT_EQ(span.m_end.y, read.m_end.y);
  // Places that the design and the drawings read.
  double position = 0;
  std::memcpy(&position, bytes.data() + 80, 8);
  EXPECT_EQ(0.45, position);
  EXPECT_EQ(1, bytes[176]);
  // The direction's value sits in byte 176; the rest up to the envelope at 184 must be zero.
  for (size_t i = 177; i < 184; ++i) EXPECT_EQ(0, bytes[i]) << i;
  int32_t combination = 0;
  // Three doubles fill the first slot's first 24 bytes; its combination is 0 + 1 = 1.
  std::memcpy(&combination, bytes.data() + 184 + 24, 4);
  EXPECT_EQ(1, combination);
  int32_t firstBar = 0;
  std::memcpy(&firstBar, bytes.data() + 352, 4);
  EXPECT_EQ(8, firstBar);
  double height = 0;
  std::memcpy(&height, bytes.data() + 448, 8);
  EXPECT_EQ(0.30, height);

  // Through a slab's binary record, as a project file keeps it.
  CSlab* slab = AddRectangle(0, 0, 4, 5, {});
  slab->m_construction = SLAB_RIBBED;
  SetRibSpans(*slab, {span, CRibSpan{}});
  const std::string path = ProgramPath("ribs.bin");
  const char* header = "RIB TEST\r\n";
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, header, false);
    slab->Write(&out, nullptr);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, header, false);
  CSlab back(in, window_.get());
  EXPECT_FALSE(in.HasReadFailed());
  // Stops here on a wrong count, before the records are indexed.
  ASSERT_EQ(2u, back.m_joistRecords.size());
  EXPECT_EQ(bytes, back.m_joistRecords[0]);
  const std::vector<CRibSpan> spans = GetRibSpans(back);
  // The span must point to the slab just read, not the one written.
  EXPECT_EQ(&back, spans[0].m_slab);
  EXPECT_EQ(bytes, spans[0].ToBytes());
}
