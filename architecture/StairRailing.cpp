// The railings of a stair definition: chains of lines through secondary nodes with a band thickness, a handrail
// height and the balusters of each line.
#include "architecture/StairRailing.h"

#include <cstdlib>
#include <cstring>

#include "architecture/StairDefinition.h"
#include "model/BinaryFile.h"
#include "model/SettingsRanges.h"

namespace {

// Text of `size` characters or more is cut to size - 1 so that the NUL still fits: a neighbour
// name of 130 characters keeps its first 125. The size must be at least 1, because size - 1 would
// wrap round for 0.
void CopyRailingText(char* destination, LPCSTR source, size_t size) {
  size_t n = std::strlen(source);
  if (n >= size) n = size - 1;
  std::memcpy(destination, source, n);
  destination[n] = '\0';
}

}  // namespace

// Railing lines

void CStairRailingLine::Read(STAIR_FILE* reader) {
  char value[STAIR_LINE_SIZE];
  ReadLine(reader, *m_definition, false, value);
  char field[STAIR_LINE_SIZE];
  // ReadLine has to come first, because the shape decides which field holds the count.
  GetDelimitedField(value, field, shape == STAIR_LINE_CURVE ? 4 : 2, '|');
  int32_t count = std::atoi(field);
  // A count beyond what one line of text could mean is taken as none rather than as a request for memory.
  if (count < 0 || count > 10000) count = 0;
  balusterShifts.assign(static_cast<size_t>(count), 0.0);
  shown = 1;
}

bool CStairRailingLine::Load(CBinaryFile& file) {
  int32_t count = 0;
  if (!LoadShape(file) || !file.ReadByte(&shown) || !file.ReadInt(&count)) return false;
  // Each shift takes 8 bytes, so with 80 bytes left a count of 11 is refused before any memory is
  // asked for.
  if (count < 0 || count > file.GetRemaining() / 8) {
    file.FailRead();
    return false;
  }
  balusterShifts.assign(static_cast<size_t>(count), 0.0);
  for (double& shift : balusterShifts) {
    if (!file.ReadDouble(&shift)) return false;
    // A baluster is moved only as far as the preview lets it be dragged.
    if (!BALUSTER_SHIFT_RANGE.Holds(shift)) {
      file.FailRead();
      return false;
    }
  }
  return true;
}

// Load reads these values back in the same order, so a change here needs the same change there.
void CStairRailingLine::Write(CBinaryFile& file) const {
  WriteShape(file);
  file.WriteByte(shown);
  file.WriteInt(GetBalusterCount());
  for (double shift : balusterShifts) file.WriteDouble(shift);
}

CStairRailingLine* CStairRailingLine::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairRailingLine(target);
  *copy = *this;
  // The assignment has also copied the source's definition; without this line the copy would look
  // for its nodes and its railing there.
  copy->m_definition = target;
  return copy;
}

// Railings

void CStairRailing::Read(STAIR_FILE* reader) {
  ReadKeyName(reader, "NAME", name);
  int32_t count = 0;
  ReadKeyInt(reader, "LINECOUNT", &count);
  // The records are appended to the lines the railing already has; a count of 0 or less adds none.
  for (int32_t i = 0; i < count; ++i) {
    lines.push_back(std::make_unique<CStairRailingLine>(m_definition));
    lines.back()->Read(reader);
  }
  thickness = std::make_unique<CStairExpression>(m_definition);
  thickness->ReadText(reader, "THICKNESS", 0);
  height = std::make_unique<CStairExpression>(m_definition);
  height->ReadText(reader, "HEIGHT", 0);
  char value[STAIR_LINE_SIZE];
  ReadKeyString(reader, "PREV", value, true);
  CopyRailingText(previous, value, sizeof previous);
  ReadKeyString(reader, "NEXT", value, true);
  CopyRailingText(next, value, sizeof next);
  id = m_definition->TakeId();
}

bool CStairRailing::Load(CBinaryFile& file) {
  if (!LoadNamedLines(file, m_definition, name, sizeof name, &id, lines)) return false;
  thickness.reset(ReadOptionalExpression(m_definition, file));
  height.reset(ReadOptionalExpression(m_definition, file));
  // The expressions come back as pointers without a success flag, so the file is asked about a
  // failed read before the names are read.
  return !file.HasReadFailed() && file.ReadString(previous, sizeof previous) && file.ReadString(next, sizeof next);
}

void CStairRailing::Write(CBinaryFile& file) const {
  WriteNamedLines(file, name, id, lines);
  WriteOptionalExpression(file, thickness.get());
  WriteOptionalExpression(file, height.get());
  file.WriteString(previous);
  file.WriteString(next);
}

// The caller owns the copy. Neighbours are kept as names, so they are looked up among the target's
// railings, and the id is carried over rather than taken anew.
CStairRailing* CStairRailing::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairRailing(target);
  std::memcpy(copy->name, name, sizeof name);
  for (const auto& line : lines) copy->lines.emplace_back(line->CloneInto(target));
  if (thickness) copy->thickness.reset(thickness->Copy(target));
  if (height) copy->height.reset(height->Copy(target));
  std::memcpy(copy->previous, previous, sizeof previous);
  std::memcpy(copy->next, next, sizeof next);
  copy->id = id;
  return copy;
}

// Either formula may be null, as when the railing was made without one.
void CStairRailing::Invalidate() {
  if (thickness) thickness->Invalidate();
  if (height) height->Invalidate();
}
