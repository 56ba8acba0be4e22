// The zoom commands: "@ZOOM WINDOW", "@ZOOM EXTENTS", "@ZOOM PREVIOUS" and "@ZOOM ALL" on top of any command, and
// "ZOOM SELECTION"; each records its view change for undo.
#pragma once

#include <string>

#include "commands/Command.h"

class CZoomCommand : public CCommand {
 public:
  CZoomCommand(CDrawingWnd* window, LPCSTR name);

  // The variants other than WINDOW do their work here and finish.
  void Start() override;
  // The two corners of the window (and the two ends of a pan's drag).
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;

 protected:
  // Both co-ordinates of the two points agree within the relative tolerance.
  bool PointsCoincide() const;

 private:
  void ZoomAll();
  void ZoomPrevious();
  void ZoomExtents();
  void ZoomSelection();

  std::string m_variant;  // the second word of the name
};
