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
class CStairContour;
class CStairContourLine;
class CStairDefinition;
class CStairTravelLine;

// Types of an area.
inline constexpr int32_t STAIR_AREA_FLIGHT = 0;
inline constexpr int32_t STAIR_AREA_LANDING = 1;

// Where the tread numbers stand.
inline constexpr int32_t STAIR_NUMBERS_LEFT = 0;
inline constexpr int32_t STAIR_NUMBERS_RIGHT = 1;
inline constexpr int32_t STAIR_NUMBERS_ON_WALK_LINE = 2;

// The message of a flight that gives neither a riser count, a rise nor a tread.
inline constexpr UINT IDS_STAIR_AREA_STEPS = 24770;
// The message of an area without a contour marked INSIDE.
inline constexpr UINT IDS_STAIR_NO_INNER_CONTOUR = 24680;

// Skew methods of the winders.
inline constexpr int32_t STAIR_SKEW_CONSTANT = 0;
inline constexpr int32_t STAIR_SKEW_LINEAR = 1;
inline constexpr int32_t STAIR_SKEW_NONLINEAR = 2;

// The tread lines of a flight, i = 0 .. n: the fraction of the walk line and the inner, walk and outer points; line
// i runs from the inner point through the walk point to the outer one.
struct StairTreadLines {
  std::vector<double> fractions;
  std::vector<Point2D> inner;
  std::vector<Point2D> walk;
  std::vector<Point2D> outer;
  int32_t Count() const { return fractions.empty() ? 0 : static_cast<int32_t>(fractions.size()) - 1; }
};

// The steps of a flight as its faces are built: the tread lines, the level of every line (L(0) the elevation,
// L(i + 1) = L(i) + r(i)), the riser of every step, the body's thickness and the neighbours along PREV and NEXT.
struct StairFlightSteps {
  StairTreadLines lines;
  std::vector<double> levels;
  std::vector<double> risers;
  double thickness = 0.0;
  const CStairFlight* previous = nullptr;
  const CStairFlight* next = nullptr;
  int32_t Count() const { return lines.Count(); }
};

// The widths of the m balanced treads of a winder run that share the length `rest` between treads of depth
// `tread`: equal (CONSTANT), narrowing by equal steps towards the middle (linear) or along the cumulative sums of
// NonlinearSteps down to `minTread` (NONLINEAR; without a minimum tread or with fewer than two treads a half
// it falls back to linear). Symmetric, adding up to `rest`; empty for m below 1.
std::vector<double> BalancedTreadWidths(int32_t method, int32_t m, double tread, double rest, double minTread);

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

  // The steps of the area: the number of tread divisions of its walk line (0 for a landing, and for a given
  // count below 1), the height of one riser and the depth of one tread along the walk line.
  int32_t RiserCount() const;
  double Riser() const;
  double Tread() const;
  // The area's first walk line; null when it names none.
  const CStairTravelLine* FindWalkLine() const;
  // The shortest of the contours marked INSIDE along which the winders are balanced; without one, message 24680
  // (when `tell`) and the first contour. Null for an area without contours.
  const CStairContour* FindInnerContour(bool tell = true) const;

  // For i = 0 .. n the fraction i / n of the walk line, its point there and the inner end of tread line i, placed
  // on the inner contour by the skew method; sets the side flag when n > 1. n, or 0 with the arrays empty for an
  // area of no steps or without a walk line.
  int32_t ComputeTreadPoints(std::vector<Point2D>& inner, std::vector<Point2D>& walk, std::vector<double>& fractions);
  // C(0) .. C(n) by the three skew methods, with the treads of the area.
  void SkewConstant(std::vector<Point2D>& inner) const;
  void SkewLinear(std::vector<Point2D>& inner) const;
  void SkewNonlinear(std::vector<Point2D>& inner) const;
  // The whole tread lines with their outer ends on the other inside contours.
  StairTreadLines TreadLines();
  // The nearest point ahead of `a` on the line through `a` and `b`: on the inner contour (mode 0) or on the other
  // inside contours (mode 1). `p` is untouched when the line meets none.
  void ExtendToContour(const Point2D& a, const Point2D& b, Point2D& p, int32_t mode) const;
  // The tread line moved by `distance` towards the start of the flight, its ends found again on the contours.
  void OffsetTreadLine(const Point2D& c, const Point2D& w, const Point2D& o, Point2D& c2, Point2D& w2, Point2D& o2,
                       double distance) const;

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

  // The passes of the plan and of the 3D faces that the definition's rebuild calls for every area in order: first
  // the section lines and railings of every area, then their steps, contours and walk lines; then the faces of
  // every area and then their railings.
  void DrawBreakAndRailings();
  void DrawPlan();
  void Build3D();
  void BuildRailings3D();
  // The two section lines of a flight with a break, worked out from the break values and drawn; a flight without a
  // walk line loses its break.
  void BuildBreakLines();
  // Tread line i as the covering method draws it (2 whole, 1 pieces at its ends in proportion, 0 pieces of fixed
  // length), split at the section band; nothing for a riser the area leaves out.
  void DrawTreadLine(int32_t i, const Point2D& inner, const Point2D& outer, double fraction, LPCSTR before,
                     LPCSTR after, int32_t method, double par1, double par2) const;
  void DrawTreadNumbers();
  // The corners of the area's straight contour lines that lie between tread lines i and i + 1 on the inner and on
  // the outer side: an end shared by the contour segment that carries the point of line i and the one that carries
  // the point of line i + 1, unless it lies on the straight way between them.
  void FindTreadCorners(const Point2D& innerI, const Point2D& outerI, const Point2D& innerJ, const Point2D& outerJ,
                        Point2D& innerCorner, bool& hasInner, Point2D& outerCorner, bool& hasOuter) const;
  // Whether both points are points of the segments of the area's contours.
  bool HasContourPoints(const Point2D& p, const Point2D& q) const;
  // The number of the area's first step: one more than the steps of the flights below it along PREV.
  int32_t FirstStepNumber() const;
  // The neighbours named by PREV and NEXT; null when the name is empty or names no area.
  CStairFlight* PreviousArea() const;
  CStairFlight* NextArea() const;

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
  // The faces of a flight by its construction method, over its steps (StairFlightFaces.cpp).
  void BuildSlopedBody(const StairFlightSteps& steps, bool recordOnly);
  void BuildSolidBody(const StairFlightSteps& steps);
  void BuildFoldedPlate(const StairFlightSteps& steps);
  void BuildSeparateTread(const StairFlightSteps& steps, int32_t i);
  void BuildCoverings(const StairFlightSteps& steps);
  void BuildLanding3D();
  // The length of the area's first walk line; 0 without one.
  double WalkLength() const;
  // The number of section lines in the areas below this one.
  int32_t BreaksBelow() const;
  // The line type of the slot before the cut or of the one after it.
  LPCSTR LineTypeBefore(int32_t before, int32_t after) const;
  LPCSTR LineTypeAfter(int32_t before, int32_t after) const;
  CStairDefinition* m_definition;
};
