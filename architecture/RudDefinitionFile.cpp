// The door and window library file and the definition body that door and window records embed, read and written
// field by field.
#include <cstdlib>
#include <cstring>

#include "architecture/RudDefinition.h"
#include "architecture/RudPart.h"
#include "foundation/LinkedList.h"
#include "foundation/ShellServices.h"
#include "model/BinaryFile.h"

namespace {

// The fewest bytes each record can take (every counted string as a lone null flag), so that a count larger than the
// rest of the file can hold is known for a lie before anything is made for it.
constexpr int64_t kMinParameterBytes = 4 + 8 + 1 + 1 + 1;
constexpr int64_t kMinMaterialBytes = 4 + 1 + 4 + 1 + 1;
constexpr int64_t kMinPartBytes = 4 + 1 + 4 + 4 + 4 + 4 + 4 + 4 + 4;

// A record count that the rest of the stream can hold; the stream fails otherwise.
bool ReadCount(CBinaryFile& stream, int64_t minRecordBytes, int32_t& count) {
  if (!stream.ReadInt(&count)) return false;
  if (count < 0 || count * minRecordBytes > stream.GetRemaining()) {
    stream.FailRead();
    return false;
  }
  return true;
}

}  // namespace

std::string RudLibraryPath(LPCSTR fileName) {
  return ShellServices().ProgramFolder() + "\\RUD\\" + (fileName ? fileName : "");
}

CRudDefinition* CRudDefinition::Load(LPCSTR path, bool showErrors) {
  auto* definition = new CRudDefinition(LoadTag{});
  CBinaryFile stream(path, ORV_FILE_READ, RUD_FILE_HEADER, showErrors);
  if (stream.GetError()) return definition;
  definition->ReadFrom(stream);
  stream.Close();
  return definition;
}

bool CRudDefinition::Save(LPCSTR path) const {
  if (m_loadFailed) return false;
  CBinaryFile stream(path, ORV_FILE_WRITE, RUD_FILE_HEADER, false);
  if (stream.GetError()) return false;
  Write(stream);
  stream.Close();
  return true;
}

// Body, in file order: the design sizes (depth, width, height), the fixed fields, the description, then the counted
// parameters, materials and parts.
bool CRudDefinition::ReadBody(CBinaryFile& stream) {
  bool ok =
      stream.ReadDouble(&m_designDepth) && stream.ReadDouble(&m_designWidth) && stream.ReadDouble(&m_designHeight);
  for (int32_t& value : m_reservedInts) ok = ok && stream.ReadInt(&value);
  ok = ok && stream.ReadDouble(&m_reservedValue1);
  for (int32_t& value : m_reservedInts2) ok = ok && stream.ReadInt(&value);
  ok = ok && stream.ReadInt(&m_reservedInt3) && stream.ReadByte(&m_form3D);
  for (BYTE& value : m_reservedBytes) ok = ok && stream.ReadByte(&value);
  ok = ok && stream.ReadDouble(&m_reservedValue2) && stream.ReadByte(&m_plasterReturns) &&
       stream.ReadInt(&m_reservedInt4);
  // The description's buffer is its declared length and the NUL; a longer stored text is cut to it.
  int32_t length = 0;
  ok = ok && stream.ReadInt(&length);
  if (ok && (length < 0 || length >= stream.GetRemaining())) {
    stream.FailRead();
    ok = false;
  }
  if (ok) {
    char* text = static_cast<char*>(std::calloc(static_cast<size_t>(length) + 1, 1));
    ok = text && stream.ReadString(text, length + 1);
    std::free(m_description);
    m_description = text;
  }
  int32_t count = 0;
  ok = ok && ReadCount(stream, kMinParameterBytes, count);
  for (int32_t i = 0; ok && i < count; ++i) {
    CRudParameter parameter{};
    ok = stream.ReadInt(&parameter.id) && stream.ReadDouble(&parameter.value) && stream.ReadByte(&parameter.flag1) &&
         stream.ReadByte(&parameter.flag2) && stream.ReadString(parameter.name, sizeof parameter.name);
    if (ok) AddParameter(parameter);
  }
  ok = ok && ReadCount(stream, kMinMaterialBytes, count);
  for (int32_t i = 0; ok && i < count; ++i) {
    CRudMaterial material{};
    ok = stream.ReadInt(&material.id) && stream.ReadString(material.name, sizeof material.name) &&
         stream.ReadInt(&material.colour) && stream.ReadString(material.texture, sizeof material.texture) &&
         stream.ReadByte(&material.transparent);
    if (ok) AddMaterial(material);
  }
  ok = ok && ReadCount(stream, kMinPartBytes, count);
  for (int32_t i = 0; ok && i < count; ++i) {
    int32_t kind = 0;
    ok = stream.ReadInt(&kind);
    if (!ok) break;
    if (kind < RUD_FRAME || kind > RUD_BAR) {
      // A part record has no length, so nothing after an unknown kind can be found: the parts end here, and the
      // stream is spent for whoever reads on.
      stream.FailRead();
      break;
    }
    CRudPart* part = ReadRudPart(this, kind, stream);
    ok = part != nullptr;
    AddPart(part);
  }
  if (!ok) {
    FreeContents();
    m_loadFailed = 1;
  }
  return ok;
}

void CRudDefinition::Write(CBinaryFile& stream) const {
  stream.WriteDouble(m_designDepth);
  stream.WriteDouble(m_designWidth);
  stream.WriteDouble(m_designHeight);
  for (int32_t value : m_reservedInts) stream.WriteInt(value);
  stream.WriteDouble(m_reservedValue1);
  for (int32_t value : m_reservedInts2) stream.WriteInt(value);
  stream.WriteInt(m_reservedInt3);
  stream.WriteByte(m_form3D);
  for (BYTE value : m_reservedBytes) stream.WriteByte(value);
  stream.WriteDouble(m_reservedValue2);
  stream.WriteByte(m_plasterReturns);
  stream.WriteInt(m_reservedInt4);
  const char* description = GetDescription();
  stream.WriteInt(static_cast<int32_t>(std::strlen(description)));
  stream.WriteString(description);
  stream.WriteInt(m_parameters ? m_parameters->GetCount() : 0);
  ForEachListItem<CRudParameter>(m_parameters, [&](CRudParameter* p) {
    stream.WriteInt(p->id);
    stream.WriteDouble(p->value);
    stream.WriteByte(p->flag1);
    stream.WriteByte(p->flag2);
    stream.WriteString(p->name);
  });
  stream.WriteInt(m_materials ? m_materials->GetCount() : 0);
  ForEachListItem<CRudMaterial>(m_materials, [&](CRudMaterial* p) {
    stream.WriteInt(p->id);
    stream.WriteString(p->name);
    stream.WriteInt(p->colour);
    stream.WriteString(p->texture);
    stream.WriteByte(p->transparent);
  });
  stream.WriteInt(m_parts ? m_parts->GetCount() : 0);
  ForEachListItem<CRudPart>(m_parts, [&](CRudPart* p) { p->Write(stream); });
}
