// The font dialog "Yazı Tipi Ayarları": face, bold, italic, underline and strike-out of a font, with a live sample.
#pragma once

#include <string>
#include <vector>

#include "ui/BaseDialog.h"

class CFontDlg;

// The dialog's sample: the sample text in the edited font, a third of the sample's height tall.
class CFontSampleButton : public CButton {
 public:
  explicit CFontSampleButton(CFontDlg& dialog) : m_dialog(dialog) {}
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CFontDlg& m_dialog;
};

class CFontDlg : public CBaseDialog {
 public:
  static constexpr int MAX_FACES = 256;
  static constexpr int MAX_SAMPLE = 31;

  // Edits a copy of `font`; the caller takes it with GetLogFont after OK.
  CFontDlg(CWnd* parent, const LOGFONT& font);
  ~CFontDlg() override;

  BOOL OnInitDialog() override;
  void GetLogFont(LOGFONT& font) const { font = m_font; }
  const char* GetSampleText() const { return m_sampleText; }
  // The face names of the screen's TrueType fonts, as the list got them.
  const std::vector<std::string>& GetFaceNames() const { return m_faces; }

  // Runs the dialog as the font sample buttons open it (ui/DraftingServices.h).
  static bool Run(CWnd* parent, LOGFONT& font);

 protected:
  afx_msg void OnEffectClicked();
  afx_msg void OnSampleTextChange();
  afx_msg void OnFaceChange();
  DECLARE_MESSAGE_MAP()

 private:
  friend class CFontSampleButton;
  static int CALLBACK CollectFace(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD type, LPARAM data);
  void RepaintSample();

  LOGFONT m_font;
  char m_sampleText[MAX_SAMPLE + 1];
  std::vector<std::string> m_faces;
  CFontSampleButton m_sample;
};
