// A junction point of a drawing window: where members meet and columns stand; it keeps its members by kind group,
// moves them when it moves, mitres their joints and cuts them at its columns.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"

class CBinaryFile;
class CDrawObject;
class CDrawingWndModel;
class CNodeTable;

// Member list numbers: the kind groups a node keeps apart.
inline constexpr int32_t NODE_LIST_WALLS = 0;        // walls, architectural slab edges; sorted by angle
inline constexpr int32_t NODE_LIST_COLUMNS = 1;      // in order of attachment
inline constexpr int32_t NODE_LIST_BEAMS = 2;        // beams, structural slab edges; sorted by angle
inline constexpr int32_t NODE_LIST_AXES = 3;         // in order of attachment
inline constexpr int32_t NODE_LIST_OTHERS = 4;       // every other kind, in order of attachment
inline constexpr int32_t NODE_LIST_FOUNDATIONS = 5;  // strip foundations, raft slab edges; sorted by angle
inline constexpr int32_t NODE_LIST_COUNT = 6;

// Node flag bits; a new node is active and not selected.
inline constexpr int32_t NODE_SELECTED = 0x1;
inline constexpr int32_t NODE_ACTIVE = 0x2;

// Walls thinner than this take no part in the plaster clipping of a plastered column.
inline constexpr double NODE_MIN_PLASTER_WALL_THICKNESS = 0.00009989999;

// The list number of an object kind.
int32_t NodeListOfKind(int32_t kind);

class CNode {
 public:
  // Six empty lists, active, no saved position, identifier 0 until AssignId. The axes are the two objects whose
  // crossing defines the node (null for none).
  CNode(CDrawingWndModel* window, double x, double y, const CDrawObject* axisA = nullptr,
        const CDrawObject* axisB = nullptr);
  ~CNode();
  CNode(const CNode&) = delete;
  CNode& operator=(const CNode&) = delete;

  // The node record of the project file. Null, with the stream's read failure set, when the record is cut short
  // or holds an impossible count.
  static CNode* Read(CBinaryFile& stream, CDrawingWndModel* window);
  // The mirror of Read.
  void Write(CBinaryFile& stream) const;

  // Life cycle

  // The project's next node identifier.
  void AssignId();
  // The same identifier, window, axes, position, flags, saved position and copies of the lists.
  CNode* Clone() const;
  // Frees every handle cell, empties the lists and forgets the saved position.
  void ClearLists();
  void SetPosition(double x, double y);
  void SavePosition();
  // Puts the saved position back and forgets it; nothing when none is saved.
  void RestorePosition();
  void ClearDefiningAxes() { m_axisA = m_axisB = 0; }
  void SetFlags(int32_t bits, bool on);
  bool HasFlags(int32_t bits) const { return (m_flags & bits) != 0; }

  int32_t GetId() const { return m_id; }
  void SetId(int32_t id) { m_id = id; }
  double GetX() const { return m_x; }
  double GetY() const { return m_y; }
  int32_t GetFlags() const { return m_flags; }
  int32_t GetAxisA() const { return m_axisA; }
  int32_t GetAxisB() const { return m_axisB; }
  void SetDefiningAxes(int32_t axisA, int32_t axisB) {
    m_axisA = axisA;
    m_axisB = axisB;
  }
  const Point2D* GetSavedPosition() const { return m_savedPosition.get(); }
  CDrawingWndModel* GetWindow() const { return m_window; }

  // Members

  // Adds the object's handle to the list of its kind unless it is already there; the walls, beams and strip
  // foundations stand sorted by the angle of their far end to the node.
  void Attach(CDrawObject* object);
  void Detach(CDrawObject* object);
  // The list by number; any other number gives list 0.
  CLinkedList* GetMemberList(int32_t list);
  // The object of the handle at the list's cursor; null without a cursor or for an unknown handle.
  CDrawObject* ObjectAt(CLinkedList* list) const;
  // The object of the i-th handle of a list; null out of range or for an unknown handle.
  CDrawObject* MemberAt(int32_t list, int32_t i) const;
  int32_t GetMemberCount(int32_t list) const;
  bool HasMember(const CDrawObject* object) const;
  int32_t GetColumnCount() const { return m_lists[NODE_LIST_COLUMNS].GetCount(); }
  int32_t GetAxisCount() const { return m_lists[NODE_LIST_AXES].GetCount(); }
  int32_t GetFoundationCount() const { return m_lists[NODE_LIST_FOUNDATIONS].GetCount(); }
  CDrawObject* GetFirstColumn() const { return MemberAt(NODE_LIST_COLUMNS, 0); }
  // Sorts the walls, beams and strip foundations again by attaching them anew in their present order; handles
  // that name no object go.
  void ResortMembers();
  void RebuildMemberLists() { ResortMembers(); }
  // Drops from every list the handles that no longer name an object of the window.
  void PruneMembers();
  // True when the node no longer has both defining axes and no list but the axes' holds an existing object.
  bool IsUnused() const;
  // Every member but the axes follows its nodes (FollowNodes).
  void UpdateMembers();
  // Sets or clears the hidden status bit of every member.
  void SetMemberStatusFlags(bool on);
  // Previews each member not yet previewed in this pass and marks it, so that a member on several moving nodes is
  // drawn once: walls, strip foundations, beams, columns, others.
  void PreviewMembers();
  void EraseMembers();
  // Moves the members that cannot be edited now (working mode, layer locked or off, kind hidden) to a new node at
  // the same position; the editable ones stay.
  void DetachHiddenMembers();

  // Geometry

  // Moves the node to the crossing of its two defining axes; forgets an axis that is gone.
  void UpdateFromAxes();
  // Mitres the outlines of the walls, beams and strip foundations meeting here.
  void UpdateJoints();
  // Cuts the member outlines at the node's columns and joins the edges of members whose ends are not mitred.
  void ClipMembersAtColumns();
  // Whether the node's present place leaves its members sound: no member duplicating another, no wall, beam or
  // strip foundation without length, no other member attached twice at this place (NodePlacement.cpp).
  bool IsPlacementValid() const;
  // FAR_VALUE when the node is not active.
  double DistanceTo(double x, double y) const;
  // The facing edge codes of two members meeting at the node (the tags of their outline sides).
  void GetFacingEdgeCodes(const CDrawObject* first, const CDrawObject* last, int32_t* firstCode,
                          int32_t* lastCode) const;
  // Whether the object keeps its end at this node unmitred (LTRIM at its first node, RTRIM at its second).
  bool IsEndUnmitred(const CDrawObject* object) const;

  // Drawing

  void Draw();
  void DrawMarker();
  void Erase();
  void Select();
  void Deselect();
  bool IsMemberShown(const CDrawObject* object) const;
  bool HasVisibleMember() const;

 private:
  double MemberAngle(const CDrawObject* object) const;
  bool ListHolds(int32_t list, int32_t handle) const;
  void AttachTo(int32_t list, CDrawObject* object);
  void FreeList(int32_t list);
  // Draws the marker when the node is active, not printing and a member is shown, in the given colours.
  void DrawIn(int32_t markerColor, int32_t selectedColor);
  // Cuts the crossing side edges of two members' outline lists at their crossing point.
  void JoinEdges(CLinkedList* first, int32_t firstCode, CLinkedList* last, int32_t lastCode) const;
  bool IsEditable(const CDrawObject* object) const;

  int32_t m_id = 0;
  int32_t m_axisA = 0;
  int32_t m_axisB = 0;
  CLinkedList m_lists[NODE_LIST_COUNT];  // heap int32_t cells, one object handle each
  CDrawingWndModel* m_window;
  double m_x;
  double m_y;
  int32_t m_flags = NODE_ACTIVE;
  std::unique_ptr<Point2D> m_savedPosition;
  // The table holding the node, told of every move so that its position index stays right, and the index cell the
  // node stands in there.
  friend class CNodeTable;
  CNodeTable* m_table = nullptr;
  uint64_t m_cell = 0;
};
