// The command "ENDEDIT": one end of a wall, beam, panel, tie beam or strip foundation moves to a new point, onto a
// column's node or a node of its own, splitting the members of its kind that it lands on.
#pragma once

#include "commands/Command.h"

class CEndEditCommand : public CCommand {
 public:
  CEndEditCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  // Takes the member under the click by its nearer end.
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  // Space cycles the member's offset: from the top, the middle, the bottom.
  void OnChar(UINT character) override;
  // The end and the offset as they were.
  void Cancel() override;
  void DrawFeedback() override;
  // The member in hand is never the object under the cursor, so that its end does not snap to itself.
  void UpdateHover() override;

  CDrawObject* GetMember() const { return m_member; }
  int32_t GetEnd() const { return m_end; }

 private:
  CDrawObject* m_member = nullptr;  // not owned
  int32_t m_end = 0;
  Point2D m_oldEnd = {0.0, 0.0};
  Point2D m_oldNode = {0.0, 0.0};  // where the end's node was
  double m_oldDelta = 0.0;
  // 0 another offset, 1 none (from the top), 2 the whole width (from the bottom), 3 half the width (the middle).
  int32_t m_offsetClass = 0;
};
