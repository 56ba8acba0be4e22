// The secondary nodes of a stair definition: points placed from primary nodes by a method and one or two formulas.
#pragma once

#include <cstdint>
#include <memory>

#include "architecture/KeywordReader.h"
#include "architecture/StairExpression.h"
#include "foundation/GeometryRecords.h"

class CBinaryFile;
class CStairDefinition;

// Methods of a secondary node.
inline constexpr int32_t STAIR_LOT_NONE = -1;  // a METHOD word the format does not know: the node lies at (DX, DY)
inline constexpr int32_t STAIR_LOT_OFFSET = 0;
inline constexpr int32_t STAIR_LOT_RATIO = 1;
inline constexpr int32_t STAIR_LOT_INTOFFSET = 2;
inline constexpr int32_t STAIR_LOT_FREE = 3;

class CStairLot {
 public:
  explicit CStairLot(CStairDefinition* definition) : m_definition(definition) {}

  // Keys NAME, METHOD, REFNODES (not for FREE), DX and DY; takes the definition's next id.
  void Read(STAIR_FILE* reader);
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  CStairLot* CloneInto(CStairDefinition* target) const;
  void Invalidate();

  // The node's place in the definition plane (its reference nodes mirrored as the plan shows them) plus DX, DY.
  double GetX() const;
  double GetY() const;

  char name[STAIR_NAME_SIZE] = "";
  int32_t method = STAIR_LOT_NONE;
  std::unique_ptr<CStairExpression> first;
  std::unique_ptr<CStairExpression> second;
  int32_t refs[4] = {0, 0, 0, 0};  // primary-node ids
  double dx = 0.0;
  double dy = 0.0;
  int32_t id = 0;

 private:
  Point2D Place() const;
  CStairDefinition* m_definition;
};

// METHOD: the word of field 0 and the formulas of fields 1 (and 2 for INTOFFSET and FREE).
void ReadSecondaryNodeMethod(STAIR_FILE* reader, CStairLot& lot, CStairDefinition& definition);
// REFNODES: the ids of the first two primary nodes named (four for INTOFFSET); an unknown name fails with 25130.
void ReadSecondaryNodeRefs(STAIR_FILE* reader, CStairLot& lot, CStairDefinition& definition);
