// The strip-foundation eccentricity command: the ends of the selected strip foundations set onto a drawn line
// through their end offsets, the nodes and columns staying where they are.
#pragma once

#include "commands/Command.h"

// Picking of strip foundations (a click takes the whole chain, Ctrl one span), then the line's first point and a
// second point that gives its direction; the second point edits every strip foundation picked in one undo step.
class CFndDspCommand : public CCommand {
 public:
  CFndDspCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;
  void OnSelectionDone() override;

  // The end offsets that put the foundation's ends on the line through `first` in the direction of `second`: each
  // node's point projected square onto the line, less the point. Four values: x and y of end 0, then of end 1.
  static void ProjectEnds(const Point2D node[2], const Point2D& first, const Point2D& second, double offsets[4]);

 private:
  // Whether every selected strip foundation's ends, set onto the line through the first point and `second`, stay
  // within an end offset's range of their nodes.
  bool OffsetsWithinReach(const Point2D& second);
  void EditSelection();
};
