// The areas of a stair definition: flights of steps and landings, with their contours, walk lines, railings, step
// sizes, winder balancing, section line, tread numbers and neighbours.
#include "architecture/StairFlight.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "architecture/StairAreaKeys.h"
#include "architecture/StairContour.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairLine.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"

namespace {

// Reads, stores, copies and queries one area of a stair. Read takes it from the keys of a text
// definition, while Load and Write handle the binary form and must agree field by field. Contours,
// railings and walk lines are held as ids and looked up through the owning definition, and
// neighbours are held as names. The queries at the end use those links: they test the ends of
// inside contours, and follow the PREV names to count section lines, which decides the line type
// an area is drawn with.
void StairFlightCopyBounded(char* destination, LPCSTR source, size_t size) {
  size_t n = std::strlen(source);
  if (n >= size) n = size - 1;
  std::memcpy(destination, source, n);
  destination[n] = '\0';
}

// The value is read into a buffer of full line size and then cut to the neighbour size, so `name`
// must hold STAIR_NEIGHBOUR_SIZE characters. An overlong name is shortened, not refused.
void ReadNeighbour(STAIR_FILE* reader, LPCSTR key, char* name) {
  char value[STAIR_LINE_SIZE];
  ReadKeyString(reader, key, value, true);
  StairFlightCopyBounded(name, value, STAIR_NEIGHBOUR_SIZE);
}

// The expression is made before its text is read, so after a successful Read all three formulas
// exist, whereas Load may leave them null.
void ReadExpression(STAIR_FILE* reader, CStairDefinition* definition, LPCSTR key,
                    std::unique_ptr<CStairExpression>& expression) {
  expression = std::make_unique<CStairExpression>(definition);
  expression->ReadText(reader, key, 0);
}

// A count, then that many ids; a count the rest of the file cannot hold fails the read.
bool LoadIds(CBinaryFile& file, std::vector<int32_t>& ids) {
  int32_t count = 0;
  if (!file.ReadInt(&count)) return false;
  // An id takes four bytes, so 40 remaining bytes allow at most 10 ids. The test stands before the
  // list is sized, or a damaged count could ask for a huge allocation.
  if (count < 0 || count > file.GetRemaining() / 4) {
    file.FailRead();
    return false;
  }
  ids.assign(static_cast<size_t>(count), 0);
  for (int32_t& id : ids)
    if (!file.ReadInt(&id)) return false;
  return true;
}

void WriteIds(CBinaryFile& file, const std::vector<int32_t>& ids) {
  file.WriteInt(static_cast<int32_t>(ids.size()));
  for (int32_t id : ids) file.WriteInt(id);
}

// Values within 1e-7 of zero count as zero, so 0.00000005 does and 0.001 does not.
bool IsZero(double value) { return std::fabs(value) <= 1e-7; }

}  // namespace

void CStairFlight::Read(STAIR_FILE* reader) {
  id = m_definition->TakeId();
  ReadKeyName(reader, "NAME", name);
  type = ReadAreaType(reader);
  contours = ReadAreaContours(reader, *m_definition, id);
  // Contours start with their flag set to 1, one flag for each, in the order of the ids.
  stringerShown.assign(contours.size(), 1);
  travelLines = ReadAreaLots(reader, *m_definition, id);
  ReadKeyFlag(reader, "HASBREAK", &hasBreak);
  ReadKeyDouble(reader, "BREAK_RATIO", &breakRatio);
  ReadKeyDouble(reader, "BREAK_ANGLE", &breakAngle);
  ReadKeyDouble(reader, "BREAK_DELTA", &breakDelta);
  ReadKeyDouble(reader, "BREAK_EXTENSION", &breakExtension);
  ReadKeyFlag(reader, "BREAK_DRAW_ARROW", &breakArrow);
  // The two locals serve three keys in turn; the first number is the option, the second tells
  // whether it is editable.
  int32_t first = 0, second = 0;
  ReadIntPair(reader, "TOPTREAD", &first, &second);
  topTread = static_cast<BYTE>(first);
  topTreadEditable = static_cast<BYTE>(second);
  ReadIntPair(reader, "FIRST_RISER_OPT", &first, &second);
  firstRiserAdjust = static_cast<BYTE>(first);
  firstRiserAdjustEditable = static_cast<BYTE>(second);
  ReadIntPair(reader, "LAST_RISER_OPT", &first, &second);
  lastRiserAdjust = static_cast<BYTE>(first);
  lastRiserAdjustEditable = static_cast<BYTE>(second);
  side = 0;
  ReadKeyFlag(reader, "DRAW_FIRST_RISER", &drawFirstRiser);
  ReadKeyFlag(reader, "DRAW_LAST_RISER", &drawLastRiser);
  ReadExpression(reader, m_definition, "TOTALRISE", totalRise);
  ReadExpression(reader, m_definition, "ELEVATION", elevation);
  ReadKeyDouble(reader, "RISERCOUNT", &riserCount);
  // Written as a negated comparison so that a value that is not a number fails too.
  if (!(std::fabs(riserCount) <= STAIR_MAX_RISERS)) FailStairLine(reader, IDS_STAIR_RISER_COUNT, name);
  ReadKeyDouble(reader, "RISE", &rise);
  ReadKeyDouble(reader, "TREAD", &tread);
  // One of the three values is enough: a flight with only TREAD given passes. A landing needs
  // none.
  if (type != STAIR_AREA_LANDING && IsZero(riserCount) && IsZero(rise) && IsZero(tread)) {
    // Nothing decides the steps of such a flight; its message names the area, not the line.
    char message[512];
    FormatResString(message, sizeof message, IDS_STAIR_AREA_STEPS, name);
    ShowMessageText(message, MB_OK | MB_ICONINFORMATION);
    // The user has already seen the message; the throw abandons the area half read, and whoever
    // catches it must expect a STAIR_FILE pointer.
    throw reader;
  }
  ReadKeyInt(reader, "SKEWBEGIN", &skewBegin);
  ReadKeyInt(reader, "SKEWEND", &skewEnd);
  // The riser count passed above, so this catches the two skew counts, under the same message.
  if (!HasPossibleSteps()) FailStairLine(reader, IDS_STAIR_RISER_COUNT, name);
  skewMethod = ReadSkewMethod(reader);
  ReadKeyDouble(reader, "MINTREAD", &minTread);
  railings = ReadAreaRailings(reader, *m_definition);
  ReadNeighbour(reader, "PREV", previous);
  ReadNeighbour(reader, "NEXT", next);
  ReadTreadNumberAngle(reader, &numberAngleGlobal, &numberAngle);
  ReadDoublePair(reader, "RT_OFFSET", &numberOffsetX, &numberOffsetY);
  numberSide = ReadTreadNumberSide(reader);
  ReadFontKey(reader, "RT_FONT", &numberStyle);
  ReadExpression(reader, m_definition, "THICKNESS", thickness);
}

// The limit shared by Read and Load, so neither source can bring in counts beyond
// STAIR_MAX_RISERS. The riser count may be negative within the limit, the skew counts may not. A
// riser count that is not a number fails the comparison.
bool CStairFlight::HasPossibleSteps() const {
  return std::fabs(riserCount) <= STAIR_MAX_RISERS && skewBegin >= 0 && skewBegin <= STAIR_MAX_RISERS &&
         skewEnd >= 0 && skewEnd <= STAIR_MAX_RISERS;
}

// Reads the fields in exactly the order Write puts them out; a field added to one must go to the
// same place in the other, or everything after it is misread. Reading stops at the first failure,
// and the area is then only partly filled.
bool CStairFlight::Load(CBinaryFile& file) {
  if (!file.ReadString(name, sizeof name) || !file.ReadInt(&id) || !file.ReadInt(&type) || !LoadIds(file, contours))
    return false;
  // The file holds no count for these flags, so the list takes its size from the contours just
  // read.
  stringerShown.assign(contours.size(), 1);
  for (BYTE& shown : stringerShown)
    if (!file.ReadByte(&shown)) return false;
  if (!LoadIds(file, railings) || !LoadIds(file, travelLines)) return false;
  bool ok = file.ReadDouble(&riserCount) && file.ReadDouble(&rise) && file.ReadDouble(&tread) &&
            file.ReadInt(&skewBegin) && file.ReadInt(&skewEnd) && file.ReadInt(&skewMethod) &&
            file.ReadDouble(&minTread) && file.ReadByte(&hasBreak) && file.ReadDouble(&breakRatio) &&
            file.ReadDouble(&breakAngle) && file.ReadDouble(&breakDelta) && file.ReadDouble(&breakExtension) &&
            file.ReadByte(&breakArrow);
  if (!ok) return false;
  // Checked as soon as the counts are in, before any formula is made.
  if (!HasPossibleSteps()) {
    file.FailRead();
    return false;
  }
  totalRise.reset(ReadOptionalExpression(m_definition, file));
  elevation.reset(ReadOptionalExpression(m_definition, file));
  // A missing formula is legitimate, so a null result proves nothing; the file itself is asked
  // whether the reads failed.
  ok = !file.HasReadFailed() && file.ReadByte(&topTread) && file.ReadByte(&firstRiserAdjust) &&
       file.ReadByte(&lastRiserAdjust) && file.ReadByte(&topTreadEditable) &&
       file.ReadByte(&firstRiserAdjustEditable) && file.ReadByte(&lastRiserAdjustEditable) && file.ReadByte(&side) &&
       file.ReadByte(&drawFirstRiser) && file.ReadByte(&drawLastRiser) && file.ReadString(previous, sizeof previous) &&
       file.ReadString(next, sizeof next) && file.ReadByte(&numberAngleGlobal) && file.ReadDouble(&numberAngle) &&
       file.ReadDouble(&numberOffsetX) && file.ReadDouble(&numberOffsetY) && file.ReadInt(&numberSide) &&
       ReadTextStyle(file, &numberStyle);
  if (!ok) return false;
  // A stored face name may fill the whole array, so its last character is forced to be the
  // terminator.
  numberStyle.font.lfFaceName[sizeof numberStyle.font.lfFaceName - 1] = '\0';
  thickness.reset(ReadOptionalExpression(m_definition, file));
  return !file.HasReadFailed();
}

void CStairFlight::Write(CBinaryFile& file) const {
  file.WriteString(name);
  file.WriteInt(id);
  file.WriteInt(type);
  WriteIds(file, contours);
  // Load expects one flag per contour, so a short list is filled up with 1: three contours with
  // two flags write a third flag of 1.
  for (size_t i = 0; i < contours.size(); ++i) file.WriteByte(i < stringerShown.size() ? stringerShown[i] : 1);
  WriteIds(file, railings);
  WriteIds(file, travelLines);
  file.WriteDouble(riserCount);
  file.WriteDouble(rise);
  file.WriteDouble(tread);
  file.WriteInt(skewBegin);
  file.WriteInt(skewEnd);
  file.WriteInt(skewMethod);
  file.WriteDouble(minTread);
  file.WriteByte(hasBreak);
  file.WriteDouble(breakRatio);
  file.WriteDouble(breakAngle);
  file.WriteDouble(breakDelta);
  file.WriteDouble(breakExtension);
  file.WriteByte(breakArrow);
  WriteOptionalExpression(file, totalRise.get());
  WriteOptionalExpression(file, elevation.get());
  // The three options come first and their editable flags after them, not in pairs as in the text
  // keys. Load reads the nine bytes in this order.
  for (BYTE option : {topTread, firstRiserAdjust, lastRiserAdjust, topTreadEditable, firstRiserAdjustEditable,
                      lastRiserAdjustEditable, side, drawFirstRiser, drawLastRiser})
    file.WriteByte(option);
  file.WriteString(previous);
  file.WriteString(next);
  file.WriteByte(numberAngleGlobal);
  file.WriteDouble(numberAngle);
  file.WriteDouble(numberOffsetX);
  file.WriteDouble(numberOffsetY);
  file.WriteInt(numberSide);
  WriteTextStyle(file, numberStyle);
  WriteOptionalExpression(file, thickness.get());
}

// The caller receives a newly allocated area and owns it. The lists are copied as plain ids, so
// they find their contours only if the target holds contours with the same ids.
CStairFlight* CStairFlight::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairFlight(target);
  // Only the step of the counter is wanted; the number itself is dropped, since the copy takes
  // this area's id at the end.
  target->TakeId();
  std::memcpy(copy->name, name, sizeof name);
  copy->contours = contours;
  copy->stringerShown = stringerShown;
  copy->railings = railings;
  copy->travelLines = travelLines;
  copy->type = type;
  copy->riserCount = riserCount;
  copy->rise = rise;
  copy->tread = tread;
  copy->skewBegin = skewBegin;
  copy->skewEnd = skewEnd;
  copy->skewMethod = skewMethod;
  copy->minTread = minTread;
  copy->hasBreak = hasBreak;
  copy->breakRatio = breakRatio;
  copy->breakAngle = breakAngle;
  copy->breakDelta = breakDelta;
  copy->breakExtension = breakExtension;
  copy->breakArrow = breakArrow;
  // The section lines are not part of the stored form, but a copy carries them along.
  copy->firstSectionLine = firstSectionLine;
  copy->secondSectionLine = secondSectionLine;
  // A formula belongs to one definition, so it is copied for the target instead of shared; an
  // absent one stays absent.
  if (totalRise) copy->totalRise.reset(totalRise->Copy(target));
  if (elevation) copy->elevation.reset(elevation->Copy(target));
  copy->topTread = topTread;
  copy->firstRiserAdjust = firstRiserAdjust;
  copy->lastRiserAdjust = lastRiserAdjust;
  copy->topTreadEditable = topTreadEditable;
  copy->firstRiserAdjustEditable = firstRiserAdjustEditable;
  copy->lastRiserAdjustEditable = lastRiserAdjustEditable;
  copy->side = side;
  copy->drawFirstRiser = drawFirstRiser;
  copy->drawLastRiser = drawLastRiser;
  std::memcpy(copy->previous, previous, sizeof previous);
  std::memcpy(copy->next, next, sizeof next);
  copy->numberAngleGlobal = numberAngleGlobal;
  copy->numberAngle = numberAngle;
  copy->numberOffsetX = numberOffsetX;
  copy->numberOffsetY = numberOffsetY;
  copy->numberSide = numberSide;
  copy->numberStyle = numberStyle;
  if (thickness) copy->thickness.reset(thickness->Copy(target));
  copy->id = id;
  return copy;
}

// Passes the call on to the formulas that exist; after Load any of them may be null.
void CStairFlight::Invalidate() {
  if (totalRise) totalRise->Invalidate();
  if (elevation) elevation->Invalidate();
  if (thickness) thickness->Invalidate();
}

bool CStairFlight::HasTopTread() const { return m_definition->constructionMethod == 3 || topTread != 0; }

bool CStairFlight::HasInsideLineAtStart(const CStairContourLine* line) const {
  for (int32_t contourId : contours) {
    const CStairContour* contour = m_definition->FindContour(contourId);
    // An id that finds no contour is skipped, and one matching inside contour is enough.
    if (contour != nullptr && contour->inside != 0 && contour->IsFirstLine(line)) return true;
  }
  return false;
}

bool CStairFlight::HasInsideLineAtFinish(const CStairContourLine* line) const {
  for (int32_t contourId : contours) {
    const CStairContour* contour = m_definition->FindContour(contourId);
    if (contour != nullptr && contour->inside != 0 && contour->IsLastLine(line)) return true;
  }
  return false;
}

bool CStairFlight::HasInsideLineAtEnd(const CStairContourLine* line) const {
  return HasInsideLineAtStart(line) || HasInsideLineAtFinish(line);
}

int32_t CStairFlight::BreaksBelow() const {
  int32_t breaks = 0;
  // A chain of PREV names that loops back is followed no further than there are areas.
  size_t steps = m_definition->areas.size();
  // An empty PREV names no area, not an area whose own name is empty.
  auto below = [this](const char* name) { return name[0] == '\0' ? nullptr : m_definition->FindFlightByName(name); };
  // The walk starts at the area below, so this area's own break is not counted unless the chain
  // loops back. With two areas that name each other, it visits the other one, then this one, and
  // stops because the two steps are used up.
  for (const CStairFlight* area = below(previous); area != nullptr && steps > 0; area = below(area->previous), --steps)
    if (area->hasBreak != 0) ++breaks;
  return breaks;
}

LPCSTR CStairFlight::LineTypeBefore(int32_t before, int32_t after) const {
  // Each section line below switches sides, so only an odd number matters: one break below selects
  // the `after` slot, two lead back to `before`. With the section line switched off the `before`
  // slot is used.
  bool beyond = m_definition->drawSectionLine != 0 && BreaksBelow() % 2 == 1;
  return m_definition->lineTypes[beyond ? after : before];
}

LPCSTR CStairFlight::LineTypeAfter(int32_t before, int32_t after) const {
  bool odd = BreaksBelow() % 2 == 1;
  // This area's own break adds one more switch. With none below, a break here selects the `after`
  // slot; with one below, the two cancel out and `before` is used.
  bool beyond = odd != (hasBreak != 0);
  return m_definition->lineTypes[beyond ? after : before];
}

