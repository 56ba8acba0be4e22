// The keys of a stair area that name other records or take words: types, lists of contours, walk lines and
// railings, and the tread-number settings.
#include "architecture/StairAreaKeys.h"

#include <cstdlib>
#include <cstring>

#include "architecture/StairContour.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairLine.h"
#include "architecture/StairRailing.h"

namespace {

// Field 0 of a key's value.
void ReadWord(STAIR_FILE* reader, LPCSTR key, char* word) {
  // The caller's word buffer must hold STAIR_LINE_SIZE characters, because a field can be as long
  // as the whole value.
  char value[STAIR_LINE_SIZE];
  ReadKeyString(reader, key, value, true);
  GetDelimitedField(value, word, 0, '|');
}

}  // namespace

int32_t ReadAreaType(STAIR_FILE* reader) {
  char word[STAIR_LINE_SIZE];
  ReadWord(reader, "TYPE", word);
  // The comparison is exact, so "Landing" matches neither word and ends in the failure below.
  if (std::strcmp(word, "LANDING") == 0) return 1;
  if (std::strcmp(word, "STAIR_AREA") == 0) return 0;
  // No return follows, so the function relies on FailStairLine not coming back.
  FailStairLine(reader, IDS_STAIR_AREA_TYPE, nullptr);
}

std::vector<int32_t> ReadAreaContours(STAIR_FILE* reader, CStairDefinition& definition, int32_t area) {
  std::vector<int32_t> ids;
  char value[STAIR_LINE_SIZE];
  char item[STAIR_LINE_SIZE];
  ReadKeyString(reader, "CONTOURS", value, true);
  // For "A,B" the loop takes items 0 and 1 and ends when there is no field 2.
  for (int32_t i = 0; GetDelimitedField(value, item, i, ','); ++i) {
    // Only contours already in the definition can be found, so they have to be read before the
    // areas that list them.
    CStairContour* contour = definition.FindContourByName(item);
    if (contour == nullptr) FailStairLine(reader, IDS_STAIR_CONTOUR_MISSING, item);
    // This is the link back: a contour line's Draw and IntersectRay look up their owning area by
    // this id. If two areas list the same contour, the one read last owns its lines.
    for (auto& line : contour->lines) line->area = area;
    ids.push_back(contour->id);
  }
  return ids;
}

std::vector<int32_t> ReadAreaLots(STAIR_FILE* reader, CStairDefinition& definition, int32_t area) {
  std::vector<int32_t> ids;
  char value[STAIR_LINE_SIZE];
  char item[STAIR_LINE_SIZE];
  ReadKeyString(reader, "LOTS", value, true);
  for (int32_t i = 0; GetDelimitedField(value, item, i, ','); ++i) {
    // The index still advances past a skipped item, so "NULL,W1" gives one id and positions in the
    // result need not match those in the file.
    if (std::strcmp(item, "NULL") == 0) continue;
    CStairTravelLine* travel = definition.FindTravelLineByName(item);
    if (travel == nullptr) FailStairLine(reader, IDS_STAIR_WALK_LINE_MISSING, item);
    travel->area = area;
    for (auto& line : travel->lines) line->area = area;
    ids.push_back(travel->id);
  }
  return ids;
}

std::vector<int32_t> ReadAreaRailings(STAIR_FILE* reader, CStairDefinition& definition) {
  std::vector<int32_t> ids;
  char value[STAIR_LINE_SIZE];
  char item[STAIR_LINE_SIZE];
  ReadKeyString(reader, "RAILINGS", value, true);
  // An empty item ends the list here instead of failing as an unknown name, so "A,,B" gives only
  // A.
  for (int32_t i = 0; GetDelimitedField(value, item, i, ',') && item[0] != '\0'; ++i) {
    const CStairRailing* railing = definition.FindRailingByName(item);
    if (railing == nullptr) FailStairLine(reader, IDS_STAIR_RAILING_MISSING, item);
    ids.push_back(railing->id);
  }
  return ids;
}

int32_t ReadSkewMethod(STAIR_FILE* reader) {
  char word[STAIR_LINE_SIZE];
  ReadWord(reader, "SKEWMETHOD", word);
  // The numbers are also the positions in kSkewRadios on the areas page, so the two must change
  // together.
  if (std::strcmp(word, "CONSTANT") == 0) return 0;
  return std::strcmp(word, "NONLINEAR") == 0 ? 2 : 1;
}

int32_t ReadTreadNumberSide(STAIR_FILE* reader) {
  char word[STAIR_LINE_SIZE];
  ReadWord(reader, "RT_LOC", word);
  // The numbers follow the order of kNumberRadios on the areas page, where 2 is the walk line.
  if (std::strcmp(word, "LEFT") == 0) return 0;
  return std::strcmp(word, "RIGHT") == 0 ? 1 : 2;
}

void ReadTreadNumberAngle(STAIR_FILE* reader, BYTE* global, double* angle) {
  char value[STAIR_LINE_SIZE];
  char field[STAIR_LINE_SIZE];
  ReadKeyString(reader, "RT_ANGLE", value, true);
  GetDelimitedField(value, field, 0, '|');
  *global = std::strcmp(field, "LOCAL") == 0 ? 0 : 1;
  // The same buffer is used again, so the word has to be compared before this call.
  GetDelimitedField(value, field, 1, '|');
  *angle = std::atof(field);
}

void ReadDoublePair(STAIR_FILE* reader, LPCSTR key, double* first, double* second) {
  char value[STAIR_LINE_SIZE];
  char field[STAIR_LINE_SIZE];
  ReadKeyString(reader, key, value, true);
  // For "10|2.5" the results are 10.0 and 2.5; text that does not begin with a number gives 0.0.
  GetDelimitedField(value, field, 0, '|');
  *first = std::atof(field);
  GetDelimitedField(value, field, 1, '|');
  *second = std::atof(field);
}

void ReadIntPair(STAIR_FILE* reader, LPCSTR key, int32_t* first, int32_t* second) {
  char value[STAIR_LINE_SIZE];
  char field[STAIR_LINE_SIZE];
  ReadKeyString(reader, key, value, true);
  // atoi stops at the first character that is not a digit, so "3.7|2" gives 3 and 2.
  GetDelimitedField(value, field, 0, '|');
  *first = std::atoi(field);
  GetDelimitedField(value, field, 1, '|');
  *second = std::atoi(field);
}
