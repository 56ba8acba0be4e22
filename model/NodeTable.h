// The hashed set of a drawing window's nodes, keyed by node identifier; it owns them. Also the node services a
// window gives on it: finding a node at a point, merging nodes that meet and purging the unused ones.
#pragma once

#include <cstdint>

#include "foundation/ObjectSet.h"

class CNode;

class CNodeTable : public CObjectSet {
 public:
  CNodeTable();
  // Deletes every node still in the table.
  ~CNodeTable() override;

  int32_t GetKey(void* item) const override;
  void DeleteItem(void* item) override;

  CNode* FindNode(int32_t id) const;
  // The first node (table order) whose position equals the point within the relative tolerance in each coordinate.
  CNode* FindAt(double x, double y) const;
  // The nearest active node within the tolerance; a later node at an equal distance wins. Null when none.
  CNode* FindNear(double x, double y, double tolerance) const;

  // Moves the members of `other` onto `node`: each member's identifiers of `other` become the node's, and the
  // member is attached to the node; the node takes over the other's defining axes.
  static void MoveMembers(CNode* node, CNode* other);
  // Every other node at the node's position gives its members to it and is deleted. Returns how many went.
  int32_t MergeAt(CNode* node);
  // Deletes (after erasing its marker) every node that no object uses. Returns how many went.
  int32_t PurgeUnused();

 private:
  void DeleteNode(CNode* node);
};
