// The secondary nodes of a stair definition: points placed from primary nodes by a method and one or two formulas.
#include "architecture/StairLot.h"

#include <cmath>
#include <cstring>

#include "architecture/StairDefinition.h"
#include "architecture/StairNode.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PlanSegments.h"
#include "model/BinaryFile.h"

namespace {

// A zero distance or ratio would put the node onto its reference node, where the walk line's direction is lost.
double NotZero(double value) { return std::fabs(value) <= 1e-7 ? 0.0001 : value; }

// Mirror is on for x, so in a mirrored definition a secondary node is placed among the mirrored
// primary nodes; y has no mirror. An id that no node carries gives the origin instead of failing,
// so Place can work on with any refs.
Point2D NodePoint(const CStairDefinition* definition, int32_t id) {
  const CStairNode* node = definition->FindNode(id);
  if (node == nullptr) return Point2D{0.0, 0.0};
  return Point2D{CStairMeasure::Value(*node, true), CStairOffset::Value(*node)};
}

}  // namespace

void ReadSecondaryNodeMethod(STAIR_FILE* reader, CStairLot& lot, CStairDefinition& definition) {
  char value[STAIR_LINE_SIZE];
  char word[STAIR_LINE_SIZE];
  ReadKeyString(reader, "METHOD", value, true);
  GetDelimitedField(value, word, 0, '|');
  static const char* const words[] = {"OFFSET", "RATIO", "INTOFFSET", "FREE"};
  // A word outside the list leaves this value standing: both formulas stay empty and Place answers
  // the origin, to which GetX and GetY add the shifts.
  lot.method = STAIR_LOT_NONE;
  // The index in the word list is the method value itself, so the words must stay in the order of
  // the STAIR_LOT constants, OFFSET at 0 to FREE at 3.
  for (int32_t i = 0; i < 4; ++i)
    if (std::strcmp(word, words[i]) == 0) lot.method = i;
  // Both formulas go before the early return, so reading METHOD again cannot leave a formula of
  // the earlier method behind.
  lot.first.reset();
  lot.second.reset();
  if (lot.method == STAIR_LOT_NONE) return;
  lot.first = std::make_unique<CStairExpression>(&definition);
  lot.first->InitFromField(value, 1);
  if (lot.method == STAIR_LOT_INTOFFSET || lot.method == STAIR_LOT_FREE) {
    lot.second = std::make_unique<CStairExpression>(&definition);
    lot.second->InitFromField(value, 2);
  }
}

void ReadSecondaryNodeRefs(STAIR_FILE* reader, CStairLot& lot, CStairDefinition& definition) {
  char value[STAIR_LINE_SIZE];
  char item[STAIR_LINE_SIZE];
  ReadKeyString(reader, "REFNODES", value, true);
  // The count depends on the method, so METHOD must be read first. Two lines need four nodes; with
  // two names, refs 2 and 3 keep what they held.
  int32_t count = lot.method == STAIR_LOT_INTOFFSET ? 4 : 2;
  for (int32_t i = 0; i < count; ++i) {
    GetDelimitedField(value, item, i, ',');
    const CStairNode* node = definition.FindNodeByName(item);
    if (node == nullptr) FailStairLine(reader, IDS_STAIR_NODE_MISSING, item);
    lot.refs[i] = node->id;
  }
}

void CStairLot::Read(STAIR_FILE* reader) {
  ReadKeyName(reader, "NAME", name);
  ReadSecondaryNodeMethod(reader, *this, *m_definition);
  if (method != STAIR_LOT_FREE) ReadSecondaryNodeRefs(reader, *this, *m_definition);
  ReadKeyDouble(reader, "DX", &dx);
  ReadKeyDouble(reader, "DY", &dy);
  id = m_definition->TakeId();
}

// The order of reads must match Write. All four refs are stored whatever the method, so the layout
// does not vary with it.
bool CStairLot::Load(CBinaryFile& file) {
  if (!file.ReadString(name, sizeof name) || !file.ReadInt(&id) || !file.ReadInt(&method)) return false;
  first.reset(ReadOptionalExpression(m_definition, file));
  second.reset(ReadOptionalExpression(m_definition, file));
  for (int32_t& ref : refs)
    if (!file.ReadInt(&ref)) return false;
  return file.ReadDouble(&dx) && file.ReadDouble(&dy);
}

void CStairLot::Write(CBinaryFile& file) const {
  file.WriteString(name);
  file.WriteInt(id);
  file.WriteInt(method);
  WriteOptionalExpression(file, first.get());
  WriteOptionalExpression(file, second.get());
  for (int32_t ref : refs) file.WriteInt(ref);
  file.WriteDouble(dx);
  file.WriteDouble(dy);
}

// The id is kept rather than taken anew, and refs are ids, not pointers: they find their nodes in
// the target as long as its primary nodes kept their ids too. The formulas are copied for the
// target, and the caller owns the result.
CStairLot* CStairLot::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairLot(target);
  std::memcpy(copy->name, name, sizeof name);
  copy->method = method;
  if (first) copy->first.reset(first->Copy(target));
  if (second) copy->second.reset(second->Copy(target));
  std::memcpy(copy->refs, refs, sizeof refs);
  copy->dx = dx;
  copy->dy = dy;
  copy->id = id;
  return copy;
}

// The place itself is not stored but worked out at each call of GetX and GetY, so the formulas are
// all there is to invalidate.
void CStairLot::Invalidate() {
  if (first) first->Invalidate();
  if (second) second->Invalidate();
}

Point2D CStairLot::Place() const {
  double e1 = first ? first->Evaluate() : 0.0;
  double e2 = second ? second->Evaluate() : 0.0;
  Point2D a = NodePoint(m_definition, refs[0]);
  Point2D b = NodePoint(m_definition, refs[1]);
  // LineAngle answers in degrees, while cos and sin below take radians.
  double theta = LineAngle(a.x, a.y, b.x, b.y) * M_PI / 180.0;
  switch (method) {
    case STAIR_LOT_OFFSET:
      e1 = NotZero(e1);
      return Point2D{a.x + e1 * std::cos(theta), a.y + e1 * std::sin(theta)};
    // The formula is a share of the distance from a to b: 0.25 between (0, 0) and (200, 0) gives a
    // step of 50 and the point (50, 0). A negative share lies behind a.
    case STAIR_LOT_RATIO: {
      double step = NotZero(e1) * PointDistance2D(a, b);
      return Point2D{a.x + step * std::cos(theta), a.y + step * std::sin(theta)};
    }
    // Both reference lines move sideways by the same distance, and the node is where the moved
    // lines, taken as unbounded, meet.
    case STAIR_LOT_INTOFFSET: {
      e1 = NotZero(e1);
      Segment2D ab{a, b};
      Segment2D cd{NodePoint(m_definition, refs[2]), NodePoint(m_definition, refs[3])};
      OffsetSideways(ab, e1);
      OffsetSideways(cd, e1);
      Line2D l1, l2;
      Point2D meet;
      NormalizedLineFromSegment(ab, l1);
      NormalizedLineFromSegment(cd, l2);
      // Parallel lines have no single meeting point; the start of the moved second line stands in
      // for it.
      if (IntersectLines(l1, l2, meet) == 0) return cd.p1;
      return meet;
    }
    case STAIR_LOT_FREE:
      // The formulas are the co-ordinates themselves, and no mirror is applied to them.
      return Point2D{e1, e2};
    default:
      return Point2D{0.0, 0.0};
  }
}

double CStairLot::GetX() const { return Place().x + dx; }
double CStairLot::GetY() const { return Place().y + dy; }
