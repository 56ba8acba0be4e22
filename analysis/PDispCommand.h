// "PDISP": the displacements and rotation of a clicked plan point under every lateral load case of the last frame
// analysis, from the floor's rigid-body displacements.
#pragma once

#include "commands/Command.h"
#include "platform/framework.h"
#include "ui/BaseDialog.h"

class CStory;

// The point's table: one row per lateral case (the dead and live cases have no lateral displacement), titled with
// the point.
class CPointDisplacementDlg : public CBaseDialog {
 public:
  CPointDisplacementDlg(CWnd* parent, const CStory* story, double x, double y);

  BOOL OnInitDialog() override;

  // The cases shown, numbered 1 to 14 as the frame numbers them.
  static bool IsCaseShown(int32_t caseNumber) { return caseNumber != 5 && caseNumber != 6; }

  CListCtrl m_list;

 private:
  const CStory* m_story;
  double m_x;
  double m_y;
};

// Every click shows the table for its point; the command runs until it is ended the usual ways.
class CPDispCommand : public CCommand {
 public:
  CPDispCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnNextPoint() override;
};
