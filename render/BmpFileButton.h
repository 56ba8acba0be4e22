// A button that shows a BMP file scaled to fit: the sky bitmap of the render settings.
#pragma once

#include <memory>
#include <string>

#include "platform/framework.h"

class CDib;

class CBmpFileButton : public CButton {
 public:
  CBmpFileButton();
  ~CBmpFileButton() override;

  // Keeps the path and shows its picture when the file exists and reads; otherwise the button is empty.
  void SetFile(LPCSTR path);
  const std::string& GetFile() const { return m_path; }
  // The picture shown, or null.
  const CDib* GetPreview() const { return m_preview.get(); }

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CDib> m_preview;
  std::string m_path;
};
