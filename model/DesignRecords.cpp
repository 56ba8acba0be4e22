// The design records the members carry: what the reinforced-concrete design chose and the file keeps with them.
#include "model/DesignRecords.h"

#include "model/BinaryFile.h"

// The fields are read into a local record and copied over only once the last one has succeeded, so
// a partial read never mixes old and new values. The order must match Write.
bool CColumnDesignRecord::Read(CBinaryFile& stream) {
  CColumnDesignRecord read;
  if (!stream.ReadDouble(&read.m_requiredSteel) || !stream.ReadDouble(&read.m_moment1) ||
      !stream.ReadDouble(&read.m_moment2) || !stream.ReadDouble(&read.m_axialForce) ||
      !stream.ReadInt(&read.m_combination) || !stream.ReadInt(&read.m_end) ||
      !stream.ReadDouble(&read.m_capacityShear1) || !stream.ReadDouble(&read.m_capacityShear2))
    return false;
  *this = read;
  return true;
}

// Field order and widths are the file layout: four doubles, two ints at bytes 32 and 36, then two
// doubles, 56 bytes in all.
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
  // Reached only with all eight values read; a failure at the fifth, say, leaves the old bars
  // whole.
  m_values = read;
  return true;
}

// Values go out in Field order, so reordering or inserting an enumerator changes the file layout.
void CColumnRebarRecord::Write(CBinaryFile& stream) const {
  for (int32_t value : m_values) stream.WriteInt(value);
}
