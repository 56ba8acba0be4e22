// The camera animation dialog "Kamera Animasyonu Görüntüle": a camera path played as a wire-frame preview, or
// ray-traced frame by frame into numbered BMP files.
#pragma once

#include <cstdint>
#include <string>

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CCameraMotion;
class CCameraPath;
class CDrawObject;
class CDrawingWnd;
class CRenderFrame;

// The frame count, the start frame and the frames per second are kept in the render settings. Both the preview and
// the recording fly a temporary camera along the path, which the result window follows; Escape stops either.
class CCameraAnimDlg : public CBaseDialog {
 public:
  // The path must be a camera path of the window.
  CCameraAnimDlg(CDrawingWnd* window, CDrawObject* path);
  ~CCameraAnimDlg() override;

  BOOL OnInitDialog() override;
  // Records: asks for the file the frames are numbered after, then closes the dialog.
  void OnOK() override;
  // Closes the last result window, then the dialog.
  void OnCancel() override;

  // The preview in the last result window, or in a new one.
  void Preview();
  // Closes the last result window and ray-traces every frame from the start frame on into a numbered BMP file beside
  // the chosen path. A path without a folder is refused with a message; a frame that cannot be written stops the
  // recording with a message, and so does a ray trace the person stopped (that frame is not written).
  void Record(const std::string& chosenPath);

  // The window of the last preview or recording; null when there is none or it was closed.
  CRenderFrame* GetResultWindow() const { return m_resultWindow; }

 protected:
  afx_msg void OnPreview();
  afx_msg void OnSettings();
  DECLARE_MESSAGE_MAP()

 private:
  // The values of the three edits; the start frame as the 1-based first frame shown.
  struct Inputs {
    int32_t frameCount = 0;
    int32_t startFrame = 1;
    int32_t framesPerSecond = 0;
  };
  Inputs ReadInputs() const;
  void SetResultWindow(CRenderFrame* window);

  CDrawingWnd* m_window;      // not owned
  CCameraPath* m_path;        // not owned
  CRenderFrame* m_resultWindow = nullptr;  // not owned; the window clears this link when it goes
  CNumericEdit m_frameCount;
  CNumericEdit m_startFrame;
  CNumericEdit m_framesPerSecond;
};
