// The areas of a stair definition: flights of steps and landings, with their contours, walk lines, railings, step
// sizes, winder balancing, section line, tread numbers and neighbours.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "architecture/KeywordReader.h"
#include "architecture/StairExpression.h"
#include "architecture/StairRailing.h"

class CBinaryFile;
class CStairContourLine;
class CStairDefinition;

// Types of an area.
inline constexpr int32_t STAIR_AREA_FLIGHT = 0;
inline constexpr int32_t STAIR_AREA_LANDING = 1;

// Where the tread numbers stand.
inline constexpr int32_t STAIR_NUMBERS_LEFT = 0;
inline constexpr int32_t STAIR_NUMBERS_RIGHT = 1;
inline constexpr int32_t STAIR_NUMBERS_ON_WALK_LINE = 2;

// The message of a flight that gives neither a riser count, a rise nor a tread.
inline constexpr UINT IDS_STAIR_AREA_STEPS = 24770;

class CStairFlight {
 public:
  explicit CStairFlight(CStairDefinition* definition) : m_definition(definition) {}

  // The keys of an area in their order, from NAME to THICKNESS. The id is taken before the first key, so that the
  // contours and walk lines named record it; a flight whose RISERCOUNT, RISE and TREAD are all zero fails with
  // 24770 after the TREAD key.
  void Read(STAIR_FILE* reader);
  // The stored form. A count the rest of the file cannot hold is refused before anything is made.
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  // Every field, the lists as new lists and the formulas for the target, keeping this area's id; the target's id
  // counter moves on by one as if the area had been read there.
  CStairFlight* CloneInto(CStairDefinition* target) const;
  void Invalidate();
  CStairDefinition* GetDefinition() const { return m_definition; }

  // The effective step of the area: 0 for a landing; the area's own riser count, rise or tread when given;
  // otherwise the count from the height over the rise or the first walk line's length over the tread, rounded and
  // at least the winders plus one (3 when neither is given), the rise as the height over the count and the tread
  // as the walk line's length over the count.
  double RiserCount() const;
  double Riser() const;
  double Tread() const;

  // The top tread option: always for construction method 3, whose slab has no steps to leave out.
  bool HasTopTread() const;
  // Whether one of the area's contours marked INSIDE begins (ends, either) with the line.
  bool HasInsideLineAtStart(const CStairContourLine* line) const;
  bool HasInsideLineAtFinish(const CStairContourLine* line) const;
  bool HasInsideLineAtEnd(const CStairContourLine* line) const;

  // The line types of contours and treads, walk lines and railings before this area's section line and after it.
  // Every section line of the areas below (along PREV) turns the drawing over to the far side of the cut.
  LPCSTR GetContourLineTypeName() const { return LineTypeBefore(0, 3); }
  LPCSTR GetContourLineTypeNameAlt() const { return LineTypeAfter(0, 3); }
  LPCSTR GetLineTypeName() const { return LineTypeBefore(6, 7); }
  LPCSTR GetLineTypeNameAlt() const { return LineTypeAfter(6, 7); }
  LPCSTR GetRailingLineTypeName() const { return LineTypeBefore(8, 9); }
  LPCSTR GetRailingLineTypeNameAlt() const { return LineTypeAfter(8, 9); }

  // The passes of the plan and of the 3D faces that the definition's rebuild calls for every area in order. They
  // add nothing until the flight geometry is built.
  void DrawPlan() const;
  void DrawPlanSecond() const;
  void BuildFaces() const;
  void BuildRailingFaces() const;

  char name[STAIR_NAME_SIZE] = "";
  std::vector<int32_t> contours;
  std::vector<BYTE> stringerShown;  // one per contour
  std::vector<int32_t> railings;
  std::vector<int32_t> travelLines;
  int32_t type = STAIR_AREA_FLIGHT;
  double riserCount = 0.0;
  double rise = 0.0;
  double tread = 0.0;
  int32_t skewBegin = 0;
  int32_t skewEnd = 0;
  int32_t skewMethod = 1;
  double minTread = 0.0;
  BYTE hasBreak = 0;
  double breakRatio = 0.0;
  double breakAngle = 0.0;
  double breakDelta = 0.0;
  double breakExtension = 0.0;
  BYTE breakArrow = 0;
  Segment2D firstSectionLine{};  // worked out by every plan drawing; never stored
  Segment2D secondSectionLine{};
  std::unique_ptr<CStairExpression> totalRise;
  std::unique_ptr<CStairExpression> elevation;
  BYTE topTread = 0;
  BYTE firstRiserAdjust = 0;
  BYTE lastRiserAdjust = 0;
  BYTE topTreadEditable = 0;
  BYTE firstRiserAdjustEditable = 0;
  BYTE lastRiserAdjustEditable = 0;
  BYTE side = 0;  // worked out by the flight geometry; stored and copied
  BYTE drawFirstRiser = 0;
  BYTE drawLastRiser = 0;
  char previous[STAIR_NEIGHBOUR_SIZE] = "";
  char next[STAIR_NEIGHBOUR_SIZE] = "";
  BYTE numberAngleGlobal = 1;
  double numberAngle = 0.0;
  double numberOffsetX = 0.0;
  double numberOffsetY = 0.0;
  int32_t numberSide = STAIR_NUMBERS_ON_WALK_LINE;
  CStairTextStyle numberStyle{};
  std::unique_ptr<CStairExpression> thickness;
  int32_t id = 0;

 private:
  // The length of the area's first walk line; 0 without one.
  double WalkLength() const;
  // The number of section lines in the areas below this one.
  int32_t BreaksBelow() const;
  // The line type of the slot before the cut or of the one after it.
  LPCSTR LineTypeBefore(int32_t before, int32_t after) const;
  LPCSTR LineTypeAfter(int32_t before, int32_t after) const;
  CStairDefinition* m_definition;
};
