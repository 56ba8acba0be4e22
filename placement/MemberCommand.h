// The steps the commands of members laid between two nodes share: beams, panels and tie beams, and strip foundations.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "placement/PlacementCommand.h"
#include "structure/TwoNodeMember.h"

// Two clicks per member: the first takes the member in hand with its start tied to the column it lies in, the
// second confirms it (naming stage, or added at once in the fast drawing mode), the third or Enter adds it. Members
// snapped onto at a middle or nearest point are split where the new one meets them. A continuous run starts the
// next member at the end of the one just added; "Lokal Undo" takes the last added one back.
class CMemberCommand : public CPlacementCommand {
 public:
  CMemberCommand(CDrawingWnd* window, LPCSTR name);

  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void LocalUndo() override;

  EdgeAlignment GetSide() const { return m_side; }
  bool IsContinuous() const { return m_continuous != 0; }
  // The first point of every member of this run, the newest last.
  const std::vector<Point2D>& GetStartPoints() const { return m_startPoints; }

 protected:
  // What the twins do each in their own way.

  // A new member of the command's kind for the window, with the defaults and the next name of its kind.
  virtual CDrawObject* MakeMember() = 0;
  // The node at (end point - end offset) becomes the member's node of that end, made when missing.
  virtual void TieEndNode(int32_t end) = 0;
  // The distance from the clicked line to the member's upper face, as drawn; and the settings block's, which the
  // next member of a run starts from.
  virtual double& SideOffset() = 0;
  virtual double& DefaultSideOffset() = 0;
  // The member's band on the drawn side of the clicked line, whichever way the line runs.
  virtual void ApplyDrawingSide() = 0;
  // The confirming click's last steps, once end 1 lies where it is to stay: the final shape of the member.
  virtual void TakeFinalShape() = 0;
  // Whether the member is refused as coinciding with one of the window's; tie beams never are. A refusal that
  // cancels the command leaves nothing in hand.
  virtual bool IsRefusedAsDuplicate();
  // Whether a member snapped onto is split where the new one meets it.
  virtual bool SplitsAtSnap(const CDrawObject* object) const = 0;
  // The window's name counter of the member's kind; -1 for members that take no name.
  virtual int32_t NameCounter() const = 0;
  // Whether the confirming click leads to the naming stage; members that take no name are added by it at once.
  virtual bool NamesMember() const { return true; }
  // The adding's geometry steps after the member joined the window's objects.
  virtual void ShapeAdded() = 0;
  // The prompt of the second point; 0 for none.
  virtual UINT SecondPointPrompt() const = 0;
  // A key at one point given that the command uses itself; false passes it to the letter shortcuts.
  virtual bool OnMemberKey(UINT character);
  // The two text colours that drawing in the background colour removes.
  virtual void NameColours(int32_t*& a, int32_t*& b) = 0;

  void DrawPreviewFigure() override;
  void EraseShownName() override;
  // Ties the end to the column whose outline holds it (keeping the end's offset from the column's node) and to the
  // node there; the id of the column's node, 0 without a column.
  int32_t TieToColumn(int32_t end);
  // Space: upper face, axis, lower face, upper face again; a user-defined offset goes to the other face's side.
  void CycleSide();
  // Splits the members remembered from the snapped clicks at their nodes, pushing the records; the number of splits.
  int32_t SplitSnappedMembers();
  // Whether the object is still one of the window's.
  bool InWindow(const CDrawObject* object) const;

  EdgeAlignment m_side = EDGE_ALIGN_UPPER;
  BYTE m_continuous = 0;
  // Space cycles the side only while the preview is shown.
  BYTE m_spaceNeedsPreview = 0;
  // While the end follows the mouse, the point is snapped again.
  BYTE m_resnapWhileTracking = 0;
  std::vector<Point2D> m_startPoints;
};
