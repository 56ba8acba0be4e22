// The command "CLONE": sets of copies of the selected objects placed again and again, each set one undo step;
// a copy that would stand on an object of its kind is left out.
#pragma once

#include <vector>

#include "commands/Command.h"

class CCloneCommand : public CCommand {
 public:
  CCloneCommand(CDrawingWnd* window, LPCSTR name);
  ~CCloneCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;
  void OnSelectionDone() override;

  std::vector<CDrawObject*> m_copies;  // the set that follows the mouse, the command's own
  Point2D m_basePoint = UNSET_POINT;
  BYTE m_baseSet = 0;

 private:
  void DeletePending();
};
