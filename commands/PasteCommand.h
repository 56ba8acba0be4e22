// The commands "PASTE", "PASTE FILE" and "PASTE CONTOUR": copies of the copy buffer (read first from a block file)
// placed in a drawing with new handles and their links, or the copied contour given to another storey.
#pragma once

#include <utility>
#include <vector>

#include "commands/Command.h"

class CPasteCommand : public CCommand {
 public:
  CPasteCommand(CDrawingWnd* window, LPCSTR name);
  ~CPasteCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;

  std::vector<CDrawObject*> m_pasted;  // the window's
  // Copies that stood on an object already there (the command's, deleted with it), with that object.
  std::vector<std::pair<CDrawObject*, CDrawObject*>> m_rejected;
  Point2D m_lastTracked = UNSET_POINT;
  BYTE m_contourMode = 0;
  std::vector<Point2D> m_contour;
  Point2D m_offset = {0, 0};  // how far the buffer's objects have been moved from their base point

 private:
  // The buffer's objects moved along, the offset kept.
  void MoveBuffer(double dx, double dy);
  void PasteObjects();
  void PasteContour();
  void DropRejected();
};
