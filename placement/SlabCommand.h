// The slab command: a slab (a raft in the foundation plan) placed by one click inside the members that enclose it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "placement/PlacementCommand.h"

class CNode;
class CSlab;

// "SLAB" and "SLAB SETTINGS": the click inside the region walks round it from member to member; the second click
// places the label, the naming stage follows, and the third click or Enter adds the slab with its members as parents.
class CSlabCommand : public CPlacementCommand {
 public:
  // A walk round a region never takes more steps than this.
  static constexpr int32_t MAX_WALK_STEPS = 1000;
  // A slab's name holds at most this many characters once the user types it.
  static constexpr size_t SLAB_NAME_LENGTH = 38;

  CSlabCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void DrawFeedback() override;

  CSlab* Slab() const;
  // The members round the region, in walking order; a member the walk turned back along stands twice.
  const std::vector<int32_t>& GetBoundary() const { return m_boundary; }
  // The member nearest the click among those that may bound the slab; null when none.
  CDrawObject* FindStartMember() const;
  // The member that follows `current` round the region at the node: the one next to it in the node's angle order on
  // the region's side; `current` itself when it is the node's only member.
  CDrawObject* NextBoundaryMember(CNode* node, const CDrawObject* current) const;
  // 3 when the click lies on the member's left, else 4.
  int32_t RegionSide(const CDrawObject* member) const;

 protected:
  // The label box, from the label point by the label's size.
  void DrawPreviewFigure() override;
  void EraseShownName() override;
  void DrawShownName() override;
  size_t ShortestName() const override { return 0; }
  size_t LongestName() const override { return SLAB_NAME_LENGTH; }

 private:
  void OpenSettings();
  // Whether the member may bound the slab: one of the two bounding kinds and, for a beam, reaching the slab's level.
  bool Bounds(const CDrawObject* member) const;
  // A beam (kind 5) whose depth holds the slab's level.
  bool ReachesLevel(const CDrawObject* beam) const;
  // The walk round the region from the first member; false when it found fewer than two members.
  bool WalkBoundary(CDrawObject* first);
  // The message that no slab could be made; the slab in hand goes and the command finishes.
  void GiveUp();
  // The adding click: the members become the slab's parents and the slab takes its outline from them.
  void AddSlab();
  // Draws the label at the label point once with its colours in the window's background colour.
  void EraseLabel();

  Point2D m_clickPoint = {0, 0};
  int32_t m_boundingKinds[2] = {0, 0};
  std::vector<int32_t> m_boundary;
};
