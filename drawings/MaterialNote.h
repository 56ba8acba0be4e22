// The material note of a plan drawing generated from a storey: a frame round the storey's axis boundary and one line
// naming the storey, the drawing, its scale, the grades of its members and the project's earthquake data.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32.h"

class CDrawingWnd;

// The note's text of a steel grade (220, 420 or 500); null for any other grade.
LPCSTR SteelGradeNoteText(int32_t grade);
// The note's text of a concrete grade; empty for a grade the program does not have.
LPCSTR ConcreteGradeNoteText(int32_t grade);
// The note's line with the project's earthquake data; the soil class is left out unless it is one of 1 to 4. Empty
// for a steel grade SteelGradeNoteText does not know.
std::string MaterialNoteLine(LPCSTR storeyName, LPCSTR title, LPCSTR scaleText, int32_t steelGrade,
                             int32_t concreteGrade);
// Adds the note to `drawing` as one block: the frame round the plan window's axis boundary widened by the detail
// drawings' border margins, and the line in its lower right corner. Nothing for a steel grade other than 220, 420
// and 500, or for a plan without an axis boundary.
void AddMaterialNoteBlock(CDrawingWnd* plan, CDrawingWnd* drawing, LPCSTR storeyName, UINT titleId,
                          int32_t steelGrade, int32_t concreteGrade, LPCSTR scaleText);
