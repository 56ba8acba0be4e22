// "Kesit Perspektif": a section and a camera, for the cut building seen in perspective.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/BaseDialog.h"

class CLight;

class CSectionPerspectiveDlg : public CBaseDialog {
 public:
  // Render mode 0 ray traces the picture, 1 draws it as a wire frame.
  CSectionPerspectiveDlg(CWnd* parent, int32_t renderMode);
  ~CSectionPerspectiveDlg() override;

  // Lists the sections and the cameras; with no camera in the project it says that one must be defined and ends.
  BOOL OnInitDialog() override;
  // Closes, then shows the selected section from the selected camera when both are there.
  void OnOK() override;

  // Every camera of every storey plan, storey by storey; grows with the project.
  const std::vector<CLight*>& GetCameras() const { return m_cameras; }

 private:
  int32_t m_renderMode;
  std::vector<CLight*> m_cameras;
};
