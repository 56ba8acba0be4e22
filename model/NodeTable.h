// The hashed set of a drawing window's nodes, keyed by node identifier; it owns them. Also the node services a
// window gives on it: finding a node at a point, merging nodes that meet and purging the unused ones. A grid of
// square cells over the plan indexes the nodes by position, so that finding a node at a point looks at the few
// nodes near it; every answer is still the one a walk of the whole table in its order would give.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/ObjectSet.h"

class CBinaryFile;
class CDrawingWndModel;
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

  // The nodes of a window record: their count, then each node's record, in the table's order.
  void Write(CBinaryFile& stream) const;
  // Adds the nodes read to the table (for the window given). False, with the stream's read failure set, when the
  // count is impossible or a record is cut short; the nodes read before stay in the table.
  bool Read(CBinaryFile& stream, CDrawingWndModel* window);

  // Called by a node of this table whose position changed.
  void NodeMoved(CNode* node);

 protected:
  void Added(CObjectSetNode* link) override;
  void Removing(CObjectSetNode* link) override;
  void Released() override;

 private:
  void DeleteNode(CNode* node);
  void Place(CObjectSetNode* link, uint64_t cell);
  void Unplace(const CNode* node);
  // A cell keeps each node's position beside its link, so that a look-up compares positions without reaching into
  // the nodes themselves.
  struct CellEntry {
    CObjectSetNode* link;
    double x, y;
  };
  // Calls `visit` with every entry whose cell meets the box, or returns false when the box spans so many cells (or is
  // not finite) that walking the whole table is the cheaper answer.
  template <typename Visit>
  bool VisitIn(double x0, double y0, double x1, double y1, Visit visit) const;

  std::unordered_map<uint64_t, std::vector<CellEntry>> m_cells;
};
