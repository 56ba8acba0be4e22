// "Temel Bildirim": every strip foundation of a storey with its name, offset and section, edited in one table and
// written back as one undo step.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "structure/ShownCells.h"
#include "ui/GridCtrl.h"

class CDrawingWnd;

// One row per strip foundation in the window's object set order. OK writes the editable cells of every row back
// (an untouched length keeps its exact value); a width change keeps a centred or flush foundation so unless its
// offset was typed too.
class CStripFoundationTableDlg : public CBaseDialog {
 public:
  explicit CStripFoundationTableDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGridCtrl m_grid;

 private:
  CDrawingWnd* m_window;
  // The offset and section cells as each row showed them.
  CShownCells m_shown;
};
