// The command "TRIM": lines, arcs and circles cut back to chosen cutters, one click or one fence line at a time;
// one undo step takes back every trim of a run.
#pragma once

#include <cstdint>

#include "commands/Command.h"

class CTrimCommand : public CCommand {
 public:
  CTrimCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnSelectionDone() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;

  // Each replaces the object by what is left of it once the stretch between cutter crossings that holds the point
  // is cut away; false (nothing changed) when no such stretch exists.
  bool TrimLine(CDrawObject* line, const Point2D& point);
  bool TrimArc(CDrawObject* arc, const Point2D& point);
  bool TrimCircle(CDrawObject* circle, const Point2D& point);

  BYTE m_trimmingStarted = 0;
  int32_t m_recordsPushed = 0;

 private:
  bool TrimObject(CDrawObject* object, const Point2D& point);
  // The object goes, out of the cutters too, into its deletion record.
  bool Remove(CDrawObject* object);
  void AddPiece(CDrawObject* piece);
  void TrimAlongFence(const Segment2D& fence);
};
