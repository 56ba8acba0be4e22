// "Çizici Ayarları": what of a drawing window is printed (its screen, extents, limits or the print window), at which
// scale or fitted to the paper, where on the paper, with filled or hollow texts, and the way to the print preview.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CDrawingWnd;
struct CPrintSettings;

class CPlotSettingsDlg : public CBaseDialog {
 public:
  // Ends with IDOK, IDCANCEL or RESULT_PICK_WINDOW (the user picks the print window in the drawing).
  static constexpr int RESULT_PICK_WINDOW = 25106;

  explicit CPlotSettingsDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  // Stores the text fill, the origins, the scale (one that reads as zero keeps the old) and the area.
  void OnOK() override;

  // Set before the dialog runs when the user has just picked a print window: the print window dialog opens first.
  BYTE m_windowPicked = 0;
  // After IDOK: the user asked for the print preview.
  bool PreviewRequested() const { return m_previewRequested; }

 protected:
  afx_msg void OnFitToPaper();
  afx_msg void OnPickWindow();
  afx_msg void OnPenWidths();
  afx_msg void OnPreview();
  afx_msg void OnPrintSetup();
  DECLARE_MESSAGE_MAP()

 private:
  // The areas that exist are enabled; a chosen area that does not exist falls back to the screen.
  void EnableAreas();
  // False (with the dialog ended) when the automatic print window dialog was cancelled.
  bool RunPrintWindowDialog();

  CDrawingWnd* m_window;    // not owned
  CPrintSettings* m_print;  // of the object settings
  double m_scale = 100.0;   // the N shown while fitting
  bool m_previewRequested = false;
  CNumericEdit m_scaleEdit;
  CNumericEdit m_originXEdit;
  CNumericEdit m_originYEdit;
};
