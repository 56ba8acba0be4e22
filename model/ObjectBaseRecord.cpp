// The part of every stored object that the drawing-object base holds, in its binary record and its GPD keys.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/GpdFile.h"
#include "model/StoredNumbers.h"

// GPD keys of the option bits in the order the block lists them: bits 1 to 15, then bit 0.
const OptionKey g_optionKeys[OPTION_BIT_COUNT] = {
    {OPTION_UPPER_NODE_FREE, "UPPER_NODE_FREE"},
    {OPTION_LCONSOLE, "LCONSOLE"},
    {OPTION_RCONSOLE, "RCONSOLE"},
    {OPTION_USERCONSOLE, "USERCONSOLE"},
    {OPTION_COL_PX_ENABLED, "COL_PX_ENABLED"},
    {OPTION_COL_PY_ENABLED, "COL_PY_ENABLED"},
    {OPTION_COL_NX_ENABLED, "COL_NX_ENABLED"},
    {OPTION_COL_NY_ENABLED, "COL_NY_ENABLED"},
    {OPTION_CIRCLECOLUMN, "CIRCLECOLUMN"},
    {OPTION_PLASTER, "PLASTER"},
    {OPTION_CIFT_ETRIYE, "CIFT_ETRIYE"},
    {OPTION_CIFT_PILYE, "CIFT_PILYE"},
    {OPTION_LTRIM, "LTRIM"},
    {OPTION_RTRIM, "RTRIM"},
    {OPTION_DUMMY, "DUMMY"},
    {OPTION_SHORTCOL, "SHORTCOL"},
};

namespace {
// A GPD block lists a point only by the coordinates that are not zero, so its count cannot be checked against the
// block's lines; a count beyond this is taken as a damaged block rather than allocated and searched.
constexpr int32_t kMaxGpdCount = 4096;

// The binary record's variable arrays: count (int), then the items; the vector is replaced only when the whole
// array was read.
bool ReadIntVector(CBinaryFile& stream, std::vector<int32_t>* items) {
  int32_t* array = nullptr;
  int32_t count = 0;
  if (!stream.ReadIntArray(&array, &count)) return false;
  items->assign(array, array + count);
  std::free(array);
  return true;
}

void WriteIntVector(CBinaryFile& stream, const std::vector<int32_t>& items) {
  stream.WriteIntArray(items.data(), static_cast<int32_t>(items.size()));
}

}  // namespace

// Binary base record, field by field (int = 32-bit, double = 64-bit, little-endian; n points, k node identifiers,
// c children, p parents): n, n x (X, Y, Z), HANDLE, ELEVATION, THICKNESS, COLOR, k, k node ids, PLANANGLE, c,
// c handles, p, p handles, DELTA, NOT_ALLOWED_WORKING_MODE, extents (min x, min y, max x, max y), ENTITYID as a
// counted string, draw pass, status flags, option flags, layer id. No kind and no length: the kind precedes the
// record in its list and the class's fields follow it.

void CDrawObject::WriteBase(CBinaryFile& stream) const {
  stream.WriteInt(m_pointCount);
  for (int32_t i = 0; i < m_pointCount; ++i) {
    const auto k = static_cast<size_t>(i);
    stream.WriteDouble(m_x[k]);
    stream.WriteDouble(m_y[k]);
    stream.WriteDouble(m_z[k]);
  }
  stream.WriteInt(m_handle);
  stream.WriteDouble(m_elevation);
  stream.WriteDouble(m_thickness);
  stream.WriteInt(m_color);
  WriteIntVector(stream, m_nodeIds);
  stream.WriteDouble(m_planAngle);
  WriteIntVector(stream, m_children);
  WriteIntVector(stream, m_parents);
  stream.WriteDouble(m_delta);
  stream.WriteInt(m_notAllowedWorkingMode);
  stream.WriteRect(m_extents);
  stream.WriteString(m_entityId);
  stream.WriteInt(m_drawPass);
  stream.WriteInt(static_cast<int32_t>(m_statusFlags));
  stream.WriteInt(static_cast<int32_t>(m_optionFlags));
  stream.WriteInt(m_layer);
}

bool CDrawObject::ReadBase(CBinaryFile& stream) {
  ResizePoints(0);
  int32_t count;
  if (!stream.ReadInt(&count)) return false;
  if (count < 0 || count > stream.GetRemaining() / 24) {
    stream.FailRead();
    return false;
  }
  std::vector<double> xs(static_cast<size_t>(count)), ys(xs.size()), zs(xs.size());
  for (size_t i = 0; i < xs.size(); ++i)
    if (!stream.ReadDouble(&xs[i]) || !stream.ReadDouble(&ys[i]) || !stream.ReadDouble(&zs[i])) return false;
  m_x = std::move(xs);
  m_y = std::move(ys);
  m_z = std::move(zs);
  m_pointCount = count;

  int32_t drawPass, status, options;
  char entityId[ENTITY_ID_SIZE] = {};
  if (!stream.ReadInt(&m_handle) || !stream.ReadDouble(&m_elevation) || !stream.ReadDouble(&m_thickness) ||
      !stream.ReadInt(&m_color) || !ReadIntVector(stream, &m_nodeIds) || !stream.ReadDouble(&m_planAngle) ||
      !ReadIntVector(stream, &m_children) || !ReadIntVector(stream, &m_parents) || !stream.ReadDouble(&m_delta) ||
      !stream.ReadInt(&m_notAllowedWorkingMode) || !stream.ReadRect(&m_extents) ||
      !stream.ReadString(entityId, ENTITY_ID_SIZE) || !stream.ReadInt(&drawPass) || !stream.ReadInt(&status) ||
      !stream.ReadInt(&options) || !stream.ReadInt(&m_layer))
    return false;
  // Handles key the window's object table, which refuses a negative key and would leave such an object unowned, and
  // one beyond the handle limit would overflow the counter of the next: the record is damaged, and the object keeps
  // no handle.
  if (m_handle < 0 || m_handle >= OBJECT_HANDLE_LIMIT) {
    m_handle = 0;
    stream.FailRead();
    return false;
  }
  std::memcpy(m_entityId, entityId, sizeof m_entityId);
  // The window draws passes 0 to 2 only; an object stored with another pass would never be drawn.
  if (drawPass >= 0 && drawPass <= 2) m_drawPass = drawPass;
  m_statusFlags = static_cast<uint32_t>(status);
  m_optionFlags = static_cast<uint32_t>(options);
  return true;
}

// GPD base keys in their written order. A value that is zero (or a double within 1e-7 of it) is not written, and
// an absent key reads as zero; ENTITYID is always written. Node identifiers, draw pass, status flags, layer and
// extents stay out of the block.

void CDrawObject::WriteKeys(CGpdFile& stream) const {
  stream.WriteInt("HANDLE", m_handle);
  stream.WriteString("ENTITYID", m_entityId);
  stream.WriteInt("NOT_ALLOWED_WORKING_MODE", m_notAllowedWorkingMode);
  stream.WriteDouble("ELEVATION", m_elevation);
  stream.WriteDouble("THICKNESS", m_thickness);
  stream.WriteDouble("DELTA", m_delta);
  stream.WriteInt("COLOR", m_color);
  stream.WriteDouble("PLANANGLE", m_planAngle);
  stream.WriteInt("PCOUNT", m_pointCount);
  for (int32_t i = 0; i < m_pointCount; ++i) {
    const auto k = static_cast<size_t>(i);
    stream.WriteIndexedDouble(i, "X", m_x[k]);
    stream.WriteIndexedDouble(i, "Y", m_y[k]);
    stream.WriteIndexedDouble(i, "Z", m_z[k]);
  }
  stream.WriteInt("PARENTCOUNT", GetParentCount());
  for (int32_t i = 0; i < GetParentCount(); ++i) stream.WriteIndexedInt(i, "PARENT", m_parents[static_cast<size_t>(i)]);
  stream.WriteInt("CHILDCOUNT", GetChildCount());
  for (int32_t i = 0; i < GetChildCount(); ++i) stream.WriteIndexedInt(i, "CHILD", m_children[static_cast<size_t>(i)]);
  for (const OptionKey& option : g_optionKeys)
    if (m_optionFlags & option.bit) stream.WriteFlag(option.key, 1);
}

bool CDrawObject::ReadKeys(const CGpdFile& stream) {
  bool sound = true;
  // A negative or absurd count is read as none.
  const auto readCount = [&](LPCSTR key) {
    int32_t count = 0;
    stream.GetInt(key, &count);
    if (count >= 0 && count <= kMaxGpdCount) return count;
    sound = false;
    return 0;
  };

  stream.GetInt("HANDLE", &m_handle);
  char entityId[ENTITY_ID_SIZE] = {};
  stream.GetString("ENTITYID", entityId, ENTITY_ID_SIZE);
  std::memcpy(m_entityId, entityId, sizeof m_entityId);
  stream.GetInt("NOT_ALLOWED_WORKING_MODE", &m_notAllowedWorkingMode);
  stream.GetDouble("ELEVATION", &m_elevation, 0);
  stream.GetDouble("THICKNESS", &m_thickness, 0);
  stream.GetDouble("DELTA", &m_delta, 0);
  stream.GetInt("COLOR", &m_color);
  stream.GetDouble("PLANANGLE", &m_planAngle, 0);

  const int32_t points = readCount("PCOUNT");
  ResizePoints(0);
  ResizePoints(points);
  for (int32_t i = 0; i < points; ++i) {
    const auto k = static_cast<size_t>(i);
    stream.GetIndexedDouble(i, "X", &m_x[k]);
    stream.GetIndexedDouble(i, "Y", &m_y[k]);
    stream.GetIndexedDouble(i, "Z", &m_z[k]);
  }
  m_parents.assign(static_cast<size_t>(readCount("PARENTCOUNT")), 0);
  for (size_t i = 0; i < m_parents.size(); ++i) stream.GetIndexedInt(static_cast<int32_t>(i), "PARENT", &m_parents[i]);
  m_children.assign(static_cast<size_t>(readCount("CHILDCOUNT")), 0);
  for (size_t i = 0; i < m_children.size(); ++i) stream.GetIndexedInt(static_cast<int32_t>(i), "CHILD", &m_children[i]);

  for (const OptionKey& option : g_optionKeys) {
    int32_t value = 0;
    stream.GetInt(option.key, &value);
    SetOptionFlags(option.bit, value != 0);
  }
  return sound;
}
