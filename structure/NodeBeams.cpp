/*
 * Counts the beams of a node that are not panels, walking the node's beam list and testing each
 * entry with a null-safe predicate.
 */
#include "structure/NodeBeams.h"

#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"

bool IsJointBeam(const CDrawObject* member) {
  return member && member->GetKind() == KIND_BEAM && member->GetSubtype() != BEAM_SUBTYPE_PANEL;
}

int32_t CountListMatches(const CNode* node) {
  if (!node) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i)
    if (IsJointBeam(node->MemberAt(NODE_LIST_BEAMS, i))) ++count;
  return count;
}
