// The railings of a stair definition: chains of lines through secondary nodes with a band thickness, a handrail
// height and the balusters of each line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "architecture/KeywordReader.h"
#include "architecture/StairExpression.h"
#include "architecture/StairLine.h"

class CBinaryFile;
class CStairDefinition;
class CStairFlight;
class CStairRailing;

// PREV and NEXT name neighbouring railings in 125 characters and their NUL.
inline constexpr int32_t STAIR_NEIGHBOUR_SIZE = 126;

// A LINE of a railing: its shape through secondary nodes and its balusters, each shifted along the line by the
// user (0 as read from text).
class CStairRailingLine : public StairLineRecord {
 public:
  explicit CStairRailingLine(CStairDefinition* definition) : m_definition(definition) {}

  // Key LINE: the nodes, the shape and then the baluster count (field 2, or field 4 after a curve's order and
  // pieces); the balusters start unshifted and the line shown.
  void Read(STAIR_FILE* reader);
  // The shape, the shown flag, the baluster count and the shifts. A count the rest of the file cannot hold is
  // refused.
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  CStairRailingLine* CloneInto(CStairDefinition* target) const;
  int32_t GetBalusterCount() const { return static_cast<int32_t>(balusterShifts.size()); }
  // The node points, as the secondary nodes lie now.
  StairLinePath Path() const { return LotPath(*m_definition); }
  // The railing that holds the line; null for a line of none.
  const CStairRailing* GetRailing() const;
  // The shown line that comes before (after) this one: in its railing, or the last (first) line of the railing named
  // PREV (NEXT); null when there is none or it is not shown.
  const CStairRailingLine* GetPrevious() const;
  const CStairRailingLine* GetNext() const;
  // The direction (degrees) of the neighbour where it meets this line, turned round when it runs the other way.
  double PreviousDirection(const CStairRailingLine& previous) const;
  double NextDirection(const CStairRailingLine& next) const;
  // The angles (degrees) of the cuts through the line's start and end that mitre it with its neighbours.
  void MitreAngles(double& start, double& end) const;
  // The handrail swept along the line from height z0 at its start to z1 at its end, and its balusters standing on
  // the area's walking surface, each recorded as a pick point (its top, lowered to its foot, the line, its index).
  // Nothing for a hidden line or without a handrail profile; no balusters without a baluster profile.
  void Build3D(double z0, double z1, const CStairFlight& area) const;

  BYTE shown = 1;  // a line not shown is neither drawn nor built and is nobody's neighbour
  std::vector<double> balusterShifts;

 private:
  CStairDefinition* m_definition;
};

class CStairRailing {
 public:
  explicit CStairRailing(CStairDefinition* definition) : m_definition(definition) {}

  // Keys NAME, LINECOUNT, the LINE records, THICKNESS, HEIGHT (field 0 each), PREV and NEXT; takes the
  // definition's next id.
  void Read(STAIR_FILE* reader);
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  // The same name, lines, formula texts, neighbours and id, for the target definition.
  CStairRailing* CloneInto(CStairDefinition* target) const;
  void Invalidate();
  CStairDefinition* GetDefinition() const { return m_definition; }

  // The plan band and the 3D handrail and balusters, for the area that lists the railing. They add nothing until
  // the railing geometry is built.
  void Draw(const CStairFlight& area) const;
  void Build3D(const CStairFlight& area) const;
  // The handrail heights: the walking surface under the first node of every line plus HEIGHT, and the same under
  // the last node of the last line; line i runs from height i to height i + 1.
  std::vector<double> GetHeights(const CStairFlight& area) const;
  // The walking surface under the plan point among the surfaces of the area and of its PREV and NEXT areas: the
  // last whose outline holds the point, else the last whose widened outline does; 0 under none.
  double GetSurfaceHeight(const Point2D& point, const CStairFlight& area) const;

  char name[STAIR_NAME_SIZE] = "";
  std::vector<std::unique_ptr<CStairRailingLine>> lines;
  std::unique_ptr<CStairExpression> thickness;
  std::unique_ptr<CStairExpression> height;
  char previous[STAIR_NEIGHBOUR_SIZE] = "";
  char next[STAIR_NEIGHBOUR_SIZE] = "";
  int32_t id = 0;

 private:
  CStairDefinition* m_definition;
};
