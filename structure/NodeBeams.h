// The beams that meet at a node, as the joint drawings count them.
#pragma once

#include <cstdint>

class CBeam;
class CDrawObject;
class CNode;

// A beam of the node's beam list that is a beam (kind 5) and not a panel.
bool IsJointBeam(const CDrawObject* member);
// The number of such beams in the node's beam list; 0 without a node.
int32_t CountListMatches(const CNode* node);
