// "Tekil Temel Ayarları": the defaults of new single footings, or one footing being edited, and the window's
// single-footing counter.
#pragma once

#include <cstdint>

#include "platform/framework.h"
#include "structure/MemberTextPages.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"

class CDrawingWnd;
class CSingleFooting;

// Sizes, eccentricities, depths, level, frame distance, the three colours, the inner frame switch and the name.
// While the footing is placed by a rule (placement other than 3) the eccentricities follow the sizes typed: the
// timer recomputes them on its second tick after the last keystroke, so that typing is not interrupted.
class CSingleFootingPage : public COrvPropertyPage {
 public:
  // Which of the two sizes a keystroke changed.
  enum SizeState : int { SIZE_IDLE = 0, SIZE_CHANGED = 1, SIZE_DUE = 2 };

  CSingleFootingPage(CDrawingWnd* window, char* footingName);

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The placement rule on the working copies with the page's column size; placement 3 and unknown positions change
  // nothing.
  void RecomputeEccentricities();

  // The edited footing's rule and its column's size; the defaults leave them at 3 and 0.
  int32_t m_placement = 3;
  int32_t m_position = 0;
  double m_columnWidth = 0;
  double m_columnHeight = 0;
  // The working copies the eccentricities are computed on.
  double m_width = 0;
  double m_height = 0;
  double m_eccentricityX = 0;
  double m_eccentricityY = 0;
  BYTE m_automatic = 0;
  int m_widthState = SIZE_IDLE;
  int m_heightState = SIZE_IDLE;

 protected:
  afx_msg void OnWidthChange();
  afx_msg void OnHeightChange();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  // One size's hand-shake step: a change becomes due, a due change is applied.
  void StepSize(int& state, bool alongX);
  // Reads the size, recomputes and shows the eccentricity along it.
  void ApplySize(bool alongX);

  CDrawingWnd* m_window;
  char* m_footingName;  // the edited footing's ENTITYID; null for the defaults
  CNumericEdit m_edits[8];
  CNumericEdit m_nameEdit;  // the counter's number, while the defaults are edited
  CColorButton m_color;
  CColorButton m_inColor;
  CColorButton m_lineColor;
  BYTE m_drawIn = 0;   // the check box between opening and OK
  BYTE m_holding = 0;  // the page is writing its own fields: their changes are not the user's
  BYTE m_timing = 0;   // the timer runs
};

// The name and size texts: heights, colours, fonts and offsets.
class CSingleFootingTextPage : public CMemberTextsPage {
 public:
  CSingleFootingTextPage();

 protected:
  CTextStyleFields StyleFields() override;
};

// Edits the single-footing block of the object settings in place: each page's OK writes its controls back, Cancel
// nothing.
class CSingleFootingSettingsSheet : public CBaseSheet {
 public:
  // `footingName` is the name of the footing being edited (renamed on OK), null for the defaults; the footing gives
  // the page its placement, position and column size.
  CSingleFootingSettingsSheet(CDrawingWnd* window, char* footingName, const CSingleFooting* footing = nullptr);

  CSingleFootingPage m_general;
  CSingleFootingTextPage m_texts;
};
