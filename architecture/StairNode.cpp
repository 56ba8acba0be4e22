// The primary nodes of a stair definition: named points whose co-ordinates are formulas.
#include "architecture/StairNode.h"

#include <cstring>

#include "architecture/StairDefinition.h"
#include "model/BinaryFile.h"

// Both formulas are made for this definition before their text is read, so a node read from text
// has both, while a loaded one may lack either.
void CStairNode::Read(STAIR_FILE* reader) {
  ReadKeyName(reader, "NAME", name);
  x = std::make_unique<CStairExpression>(m_definition);
  x->ReadText(reader, "X", 0);
  y = std::make_unique<CStairExpression>(m_definition);
  y->ReadText(reader, "Y", 0);
  xOffset = 0.0;
  yOffset = 0.0;
  active = 1;
  id = m_definition->TakeId();
}

// The active flag is not part of the stored form, so each loaded node starts active. The formulas
// come back as pointers, so a failed read is asked of the file before the offsets are read.
bool CStairNode::Load(CBinaryFile& file) {
  active = 1;
  if (!file.ReadString(name, sizeof name) || !file.ReadInt(&id)) return false;
  x.reset(ReadOptionalExpression(m_definition, file));
  y.reset(ReadOptionalExpression(m_definition, file));
  return !file.HasReadFailed() && file.ReadDouble(&xOffset) && file.ReadDouble(&yOffset);
}

void CStairNode::Write(CBinaryFile& file) const {
  file.WriteString(name);
  file.WriteInt(id);
  WriteOptionalExpression(file, x.get());
  WriteOptionalExpression(file, y.get());
  file.WriteDouble(xOffset);
  file.WriteDouble(yOffset);
}

// The id is kept because secondary nodes refer to primary nodes by id. The active flag is not
// carried over; the copy starts active.
CStairNode* CStairNode::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairNode(target);
  std::memcpy(copy->name, name, sizeof name);
  if (x) copy->x.reset(x->Copy(target));
  if (y) copy->y.reset(y->Copy(target));
  copy->xOffset = xOffset;
  copy->yOffset = yOffset;
  copy->id = id;
  return copy;
}

void CStairNode::Invalidate() {
  if (x) x->Invalidate();
  if (y) y->Invalidate();
}

// A stored node without a formula (never written by the program) counts its formula as 0.
double CStairMeasure::Value(const CStairNode& node, bool mirror) {
  double value = node.x ? node.x->Evaluate() : 0.0;
  // The sign changes before the offset is added: a formula of 120 with an offset of 5 gives -115
  // when mirrored, not -125.
  if (mirror && node.GetDefinition() != nullptr && node.GetDefinition()->mirrored != 0) value = -value;
  return value + node.xOffset;
}

double CStairOffset::Value(const CStairNode& node) { return (node.y ? node.y->Evaluate() : 0.0) + node.yOffset; }
