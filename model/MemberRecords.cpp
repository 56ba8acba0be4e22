// The records a member carries for the analysis and the design: the rebar records, the design envelope and the
// column design record.
#include "model/MemberRecords.h"

#include <cmath>

#include "model/BinaryFile.h"

// Moves plain records between memory and a binary stream field by field, and folds design
// candidates into the governing one. The readers fill a temporary and assign it only after the
// last field has arrived, so a failed read leaves the record as it was. The writers emit the
// fields in the order the readers expect; that order is the file format, so a change on one side
// needs the same change on the other. The KeepLarger methods compare steel with a small margin, so
// near ties go to the candidate that came first.
void CRebarRecord::ClearGroups2And4() {
  for (int32_t i = LEFT_TOP_DIAMETER; i <= LEFT_TOP_ROWS; ++i) m_values[static_cast<size_t>(i)] = 0;
  for (int32_t i = RIGHT_TOP_DIAMETER; i <= RIGHT_TOP_ROWS; ++i) m_values[static_cast<size_t>(i)] = 0;
}

bool CRebarRecord::Read(CBinaryFile& stream) {
  // All 88 bytes must be there before the first integer is read, so a record cut short fails here
  // and not halfway through.
  if (stream.GetRemaining() < SIZE) {
    stream.FailRead();
    return false;
  }
  std::array<int32_t, INT_COUNT> values{};
  for (int32_t& value : values)
    if (!stream.ReadInt(&value)) return false;
  m_values = values;
  return true;
}

void CRebarRecord::Write(CBinaryFile& stream) const {
  for (int32_t value : m_values) stream.WriteInt(value);
}

bool CStripRebarRecord::Read(CBinaryFile& stream) {
  // 136 bytes: 88 for the bars, 40 for the five doubles, 8 for the flange pair. The nested bars
  // read tests its own 88 again.
  if (stream.GetRemaining() < SIZE) {
    stream.FailRead();
    return false;
  }
  CStripRebarRecord record;
  if (!record.m_bars.Read(stream)) return false;
  for (double& value : record.m_design)
    if (!stream.ReadDouble(&value)) return false;
  if (!stream.ReadInt(&record.m_flangeDiameter) || !stream.ReadInt(&record.m_flangeSpacing)) return false;
  *this = record;
  return true;
}

void CStripRebarRecord::Write(CBinaryFile& stream) const {
  m_bars.Write(stream);
  for (double value : m_design) stream.WriteDouble(value);
  stream.WriteInt(m_flangeDiameter);
  stream.WriteInt(m_flangeSpacing);
}

void CDesignEntry::KeepLarger(const CDesignEntry& other) {
  // The margin at 20 cm2 is 21e-7; the + 1 keeps it at 1e-7 when the stored steel is 0. A
  // candidate without steel therefore never replaces an empty entry, whose combination stays -1.
  if (other.m_steel > m_steel + (std::fabs(m_steel) + 1) * 1e-7) *this = other;
}

void CDesignEnvelope::Reset() {
  for (CDesignEntry& slot : m_slots) slot.Reset();
}

void CDesignEnvelope::UpdateIfLarger(int32_t location, const CDesignEntry& top, const CDesignEntry& bottom) {
  if (location < 1 || location > 3) return;
  // Tops fill slots 0 to 2 and bottoms 3 to 5: location 3 goes to slots 2 and 5.
  m_slots[static_cast<size_t>(location - 1)].KeepLarger(top);
  m_slots[static_cast<size_t>(location + 2)].KeepLarger(bottom);
}

bool CDesignEnvelope::Read(CBinaryFile& stream) {
  if (stream.GetRemaining() < STORED_SIZE) {
    stream.FailRead();
    return false;
  }
  // Six slots of 28 bytes, 168 in all. Going field by field keeps the padding of the struct out of
  // the file.
  std::array<CDesignEntry, SLOT_COUNT> slots{};
  for (CDesignEntry& slot : slots)
    if (!stream.ReadDouble(&slot.m_steel) || !stream.ReadDouble(&slot.m_companion) ||
        !stream.ReadDouble(&slot.m_moment) || !stream.ReadInt(&slot.m_combination))
      return false;
  m_slots = slots;
  return true;
}

void CDesignEnvelope::Write(CBinaryFile& stream) const {
  for (const CDesignEntry& slot : m_slots) {
    stream.WriteDouble(slot.m_steel);
    stream.WriteDouble(slot.m_companion);
    stream.WriteDouble(slot.m_moment);
    stream.WriteInt(slot.m_combination);
  }
}

void CColumnDesignRecord::KeepLarger(const CColumnDesignRecord& other) {
  // From the empty -999999 the margin is 0.1, so even a design of zero steel is taken. Without
  // fabs the margin would turn negative there and an equal record would win. The negated test also
  // rejects a NaN.
  if (!(other.m_requiredSteel > m_requiredSteel + (std::fabs(m_requiredSteel) + 1) * 1e-7)) return;
  m_requiredSteel = other.m_requiredSteel;
  m_moment1 = other.m_moment1;
  m_moment2 = other.m_moment2;
  m_axialForce = other.m_axialForce;
  m_combination = other.m_combination;
  m_end = other.m_end;
}

bool CColumnDesignRecord::Read(CBinaryFile& stream) {
  // There is no length test up front: the first read that fails ends the chain.
  CColumnDesignRecord read;
  if (!stream.ReadDouble(&read.m_requiredSteel) || !stream.ReadDouble(&read.m_moment1) ||
      !stream.ReadDouble(&read.m_moment2) || !stream.ReadDouble(&read.m_axialForce) ||
      !stream.ReadInt(&read.m_combination) || !stream.ReadInt(&read.m_end) ||
      !stream.ReadDouble(&read.m_capacityShear1) || !stream.ReadDouble(&read.m_capacityShear2))
    return false;
  *this = read;
  return true;
}

void CColumnDesignRecord::Write(CBinaryFile& stream) const {
  stream.WriteDouble(m_requiredSteel);
  stream.WriteDouble(m_moment1);
  stream.WriteDouble(m_moment2);
  stream.WriteDouble(m_axialForce);
  stream.WriteInt(m_combination);
  stream.WriteInt(m_end);
  stream.WriteDouble(m_capacityShear1);
  stream.WriteDouble(m_capacityShear2);
}

bool CColumnRebarRecord::Read(CBinaryFile& stream) {
  std::array<int32_t, FIELD_COUNT> read{};
  for (int32_t& value : read)
    if (!stream.ReadInt(&value)) return false;
  m_values = read;
  return true;
}

void CColumnRebarRecord::Write(CBinaryFile& stream) const {
  for (int32_t value : m_values) stream.WriteInt(value);
}

bool CFootingRebarRecord::Read(CBinaryFile& stream) {
  if (stream.GetRemaining() < SIZE) {
    stream.FailRead();
    return false;
  }
  CFootingRebarRecord read;
  // The order inside these braces is the file order: four doubles, then eight integers.
  for (double* value : {&read.m_mainMoment, &read.m_perpendicularMoment, &read.m_mainSteel, &read.m_perpendicularSteel})
    if (!stream.ReadDouble(value)) return false;
  for (int32_t* value :
       {&read.m_mainCombination, &read.m_perpendicularCombination, &read.m_mainSide, &read.m_perpendicularSide,
        &read.m_mainBarDiameter, &read.m_mainBarCount, &read.m_perpendicularBarDiameter, &read.m_perpendicularBarCount})
    if (!stream.ReadInt(value)) return false;
  *this = read;
  return true;
}

void CFootingRebarRecord::Write(CBinaryFile& stream) const {
  for (double value : {m_mainMoment, m_perpendicularMoment, m_mainSteel, m_perpendicularSteel})
    stream.WriteDouble(value);
  for (int32_t value : {m_mainCombination, m_perpendicularCombination, m_mainSide, m_perpendicularSide,
                        m_mainBarDiameter, m_mainBarCount, m_perpendicularBarDiameter, m_perpendicularBarCount})
    stream.WriteInt(value);
}
