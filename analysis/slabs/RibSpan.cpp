// The rib span record of ribbed and waffle slabs and its 464-byte stored form.
#include "analysis/slabs/RibSpan.h"

#include <cstring>

namespace {

// The stored form, every value little-endian; a reader of the slab's raw blocks reads it here.
//
//   offset  size  field
//        0    16  start shear, dead and live (doubles)
//       16    16  start moment, dead and live
//       32    16  end shear, dead and live
//       48    16  end moment, dead and live
//       64    16  span moment, dead and live
//       80     8  position along the rib line
//       88     8  length
//       96    32  rib line: start x, y, end x, y
//      128    32  start point x, y, end point x, y (on the beam axes)
//      160    16  slab line load, dead and live
//      176     1  direction; 177-179 zero
//      180     4  the slab's place in memory once: written as zeros, ignored on reading
//      184   168  design envelope: six slots of steel, companion, moment (doubles) and combination (int32)
//      352    88  bars: the 22 integers of the rebar record
//      440    16  rib width and height
//      456     8  zero
class Writer {
 public:
  explicit Writer(std::array<BYTE, CRibSpan::STORED_SIZE>& bytes) : m_bytes(bytes) { m_bytes.fill(0); }
  void Double(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 8; ++b) m_bytes[m_at++] = static_cast<BYTE>(bits >> (8 * b));
  }
  void Int(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int b = 0; b < 4; ++b) m_bytes[m_at++] = static_cast<BYTE>(bits >> (8 * b));
  }
  void Byte(BYTE value) { m_bytes[m_at++] = value; }
  void Skip(size_t n) { m_at += n; }
  void Pair(const std::array<double, 2>& pair) {
    Double(pair[0]);
    Double(pair[1]);
  }
  void Point(const Point2D& p) {
    Double(p.x);
    Double(p.y);
  }

 private:
  std::array<BYTE, CRibSpan::STORED_SIZE>& m_bytes;
  size_t m_at = 0;
};

class Reader {
 public:
  explicit Reader(const std::array<BYTE, CRibSpan::STORED_SIZE>& bytes) : m_bytes(bytes) {}
  double Double() {
    uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(m_bytes[m_at++]) << (8 * b);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  int32_t Int() {
    uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(m_bytes[m_at++]) << (8 * b);
    return static_cast<int32_t>(bits);
  }
  BYTE Byte() { return m_bytes[m_at++]; }
  void Skip(size_t n) { m_at += n; }
  void Pair(std::array<double, 2>& pair) {
    pair[0] = Double();
    pair[1] = Double();
  }
  void Point(Point2D& p) {
    p.x = Double();
    p.y = Double();
  }

 private:
  const std::array<BYTE, CRibSpan::STORED_SIZE>& m_bytes;
  size_t m_at = 0;
};

}  // namespace

std::array<BYTE, CRibSpan::STORED_SIZE> CRibSpan::ToBytes() const {
  std::array<BYTE, STORED_SIZE> bytes{};
  Writer w(bytes);
  for (const auto* pair : {&m_startShear, &m_startMoment, &m_endShear, &m_endMoment, &m_spanMoment}) w.Pair(*pair);
  w.Double(m_position);
  w.Double(m_length);
  w.Point(m_rib.p1);
  w.Point(m_rib.p2);
  w.Point(m_start);
  w.Point(m_end);
  w.Pair(m_lineLoad);
  w.Byte(m_direction);
  w.Skip(3);
  w.Skip(4);  // the slab reference
  for (const CDesignEntry& slot : m_envelope.m_slots) {
    w.Double(slot.m_steel);
    w.Double(slot.m_companion);
    w.Double(slot.m_moment);
    w.Int(slot.m_combination);
  }
  for (int32_t value : m_bars.m_values) w.Int(value);
  w.Double(m_width);
  w.Double(m_height);
  return bytes;
}

CRibSpan CRibSpan::FromBytes(const std::array<BYTE, STORED_SIZE>& bytes) {
  CRibSpan span;
  Reader r(bytes);
  for (auto* pair : {&span.m_startShear, &span.m_startMoment, &span.m_endShear, &span.m_endMoment, &span.m_spanMoment})
    r.Pair(*pair);
  span.m_position = r.Double();
  span.m_length = r.Double();
  r.Point(span.m_rib.p1);
  r.Point(span.m_rib.p2);
  r.Point(span.m_start);
  r.Point(span.m_end);
  r.Pair(span.m_lineLoad);
  span.m_direction = r.Byte();
  r.Skip(3);
  r.Skip(4);
  for (CDesignEntry& slot : span.m_envelope.m_slots) {
    slot.m_steel = r.Double();
    slot.m_companion = r.Double();
    slot.m_moment = r.Double();
    slot.m_combination = r.Int();
  }
  for (int32_t& value : span.m_bars.m_values) value = r.Int();
  span.m_width = r.Double();
  span.m_height = r.Double();
  return span;
}
