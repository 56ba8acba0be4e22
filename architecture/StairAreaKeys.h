// The keys of a stair area that name other records or take words: types, lists of contours, walk lines and
// railings, and the tread-number settings.
#pragma once

#include <cstdint>
#include <vector>

#include "architecture/KeywordReader.h"

class CStairDefinition;

// TYPE: 1 for LANDING, 0 for STAIR_AREA; any other word fails with 25100.
int32_t ReadAreaType(STAIR_FILE* reader);
// CONTOURS: the ids of the contours named; every line of each records the area. An unknown name (an empty item
// too) fails with 25190.
std::vector<int32_t> ReadAreaContours(STAIR_FILE* reader, CStairDefinition& definition, int32_t area);
// LOTS: the ids of the walk lines named, "NULL" skipped; each walk line and each of its lines records the area. An
// unknown name fails with 25120.
std::vector<int32_t> ReadAreaLots(STAIR_FILE* reader, CStairDefinition& definition, int32_t area);
// RAILINGS: the ids of the railings named, up to the first empty item. An unknown name fails with 25180.
std::vector<int32_t> ReadAreaRailings(STAIR_FILE* reader, CStairDefinition& definition);
// SKEWMETHOD: 0 for CONSTANT, 2 for NONLINEAR, 1 for any other word.
int32_t ReadSkewMethod(STAIR_FILE* reader);
// RT_LOC: 0 for LEFT, 1 for RIGHT, 2 for any other word.
int32_t ReadTreadNumberSide(STAIR_FILE* reader);
// RT_ANGLE: false exactly for the word LOCAL, and the angle.
void ReadTreadNumberAngle(STAIR_FILE* reader, BYTE* global, double* angle);
// Two reals (RT_OFFSET) or two integers (TOPTREAD, FIRST_RISER_OPT, LAST_RISER_OPT) of fields 0 and 1.
void ReadDoublePair(STAIR_FILE* reader, LPCSTR key, double* first, double* second);
void ReadIntPair(STAIR_FILE* reader, LPCSTR key, int32_t* first, int32_t* second);
