// The primary nodes of a stair definition: named points whose co-ordinates are formulas.
#pragma once

#include <cstdint>
#include <memory>

#include "architecture/KeywordReader.h"
#include "architecture/StairExpression.h"

class CBinaryFile;
class CStairDefinition;

class CStairNode {
 public:
  explicit CStairNode(CStairDefinition* definition) : m_definition(definition) {}

  // Keys NAME, X and Y (field 0 of each); takes the definition's next id; offsets 0.
  void Read(STAIR_FILE* reader);
  // The stored form: name, id, both formulas, both offsets. False when the stream ran short.
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  // The same name, id, offsets and formula texts, for the target definition.
  CStairNode* CloneInto(CStairDefinition* target) const;
  void Invalidate();
  CStairDefinition* GetDefinition() const { return m_definition; }

  double xOffset = 0.0;
  double yOffset = 0.0;
  char name[STAIR_NAME_SIZE] = "";
  std::unique_ptr<CStairExpression> x;
  std::unique_ptr<CStairExpression> y;
  int32_t active = 1;  // only active nodes are offered for snapping
  int32_t id = 0;

 private:
  CStairDefinition* m_definition;
};

// The x of a node: its formula, negated in a mirrored definition when the caller places it in the plan, and then
// its offset, which a mirror leaves as it is.
struct CStairMeasure {
  static double Value(const CStairNode& node, bool mirror);
};
// The y of a node: its formula and its offset; a mirror never changes y.
struct CStairOffset {
  static double Value(const CStairNode& node);
};
