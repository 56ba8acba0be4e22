// Reinforcement sketches around bar circles, each kept as one block: "ETRIYE" draws a stirrup round the circles
// picked in order, closed on the first with two hooks; "STIRRUP" draws a cross-tie between two circles.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/Command.h"
#include "foundation/GeometryRecords.h"

class CBlock;

// The length of a hook (m).
inline constexpr double STIRRUP_HOOK_LENGTH = 0.08;

class CEtriyeCommand : public CCommand {
 public:
  CEtriyeCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;
  void LocalUndo() override;

  // The outer tangent legs between consecutive circles, then the hook at the first circle and, for a closed
  // stirrup, at the last leg.
  void BuildSegments();

  CDrawObject* m_firstCircle = nullptr;  // not owned
  std::vector<Segment2D> m_segments;
  std::vector<CDrawObject*> m_circles;  // in picking order; not owned

 private:
  CDrawObject* PickCircle() const;
  void DeselectCircles();
};

class CStirrupCommand : public CCommand {
 public:
  CStirrupCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void DrawFeedback() override;

  // The next common tangent of the two circles as the tie, with a hook at each end; false when the circles have
  // none.
  bool BuildTie();

  Segment2D m_segments[3] = {};  // the tie, the first hook, the second hook
  CDrawObject* m_firstCircle = nullptr;   // not owned
  CDrawObject* m_secondCircle = nullptr;  // not owned
  int32_t m_choice = 0;

 private:
  CDrawObject* PickCircle() const;
};

// A new block of the window holding the segments as lines, added with its undo record.
CBlock* AddSegmentBlock(CDrawingWnd* window, const std::vector<Segment2D>& segments);
