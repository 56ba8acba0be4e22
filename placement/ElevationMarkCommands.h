// The elevation mark commands: a plan level mark at a clicked point, and a section level mark whose layout the
// keyboard steps before the confirming click.
#pragma once

#include "commands/Command.h"

class CSectionElevationMark;

// "LDIM" places an elevation mark at the one click, attached to the node there; "LDIM SETTINGS" edits the
// elevation mark settings first.
class CLDimCommand : public CCommand {
 public:
  CLDimCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
};

// "SELEV" creates the mark at the first click, lets Space step its layout and "S" mirror it, and adds it at the
// second click; "SELEV SETTINGS" edits the section elevation settings first. The mark is the command's own until
// it is added.
class CSElevCommand : public CCommand {
 public:
  CSElevCommand(CDrawingWnd* window, LPCSTR name);
  ~CSElevCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void DrawFeedback() override;

  CSectionElevationMark* GetMarkInHand() const { return m_mark; }

 private:
  CSectionElevationMark* m_mark = nullptr;
};
