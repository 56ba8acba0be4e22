// Pages for the sheet tests: in-memory page templates and a page that counts what its sheet asked of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"

namespace sheets_test {

// A page template of 212 x 114 dialog units with a label, an edit (id 100), a check box (id 101) and a group box.
inline std::unique_ptr<orv::platform::DialogTemplateWriter> PageTemplate(const std::string& title, int variant) {
  // The caption is there to supply the tab's text.
  auto t = std::make_unique<orv::platform::DialogTemplateWriter>(WS_CHILD | WS_CAPTION, 0, 0, 0, 212, 114, title);
  t->Item("Button", "Ölçüler", 0xFFFF, BS_GROUPBOX | WS_VISIBLE, 7, 7, 198, 60);
  // The label must come directly before the edit, because its mnemonic moves the focus to the next
  // control that can take it. Even variants use Y and P as mnemonics, odd ones G and K.
  t->Item("Static", variant % 2 ? "&Genişlik (cm) :" : "&Yükseklik (cm) :", 0xFFFF, SS_LEFT | WS_VISIBLE, 16, 24, 70,
          8);
  // Variants 0, 1 and 2 start with 25, 30 and 35.
  t->Item("Edit", std::to_string(25 + 5 * variant), 100, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 90, 22,
          60, 12);
  t->Item("Button", variant % 2 ? "&Kiriş çizilsin" : "&Perde çizilsin", 101, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
          16, 44, 120, 10);
  t->Item("Static", "Sayfa " + std::to_string(variant + 1), 0xFFFF, SS_LEFT | WS_VISIBLE, 7, 80, 100, 8);
  return t;
}

struct PageLog {
  int init = 0, setActive = 0, killActive = 0, ok = 0, cancel = 0, apply = 0, help = 0;
};

class CCountingPage : public CPropertyPage {
 public:
  // The page owns the template, since pResource only points into it and the sheet reads it later,
  // when the page is first shown.
  CCountingPage(const std::string& title, int variant) : template_(PageTemplate(title, variant)) {
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.pResource = template_->Get();
  }
  BOOL OnInitDialog() override {
    ++log.init;
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    ++log.setActive;
    // The cast relies on the page's parent being the sheet. Zero leaves the buttons alone.
    if (wizardButtons) static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(wizardButtons);
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    ++log.killActive;
    // A refused attempt is counted too.
    return refuseToLeave ? FALSE : CPropertyPage::OnKillActive();
  }
  void OnOK() override { ++log.ok; }
  void OnCancel() override { ++log.cancel; }
  // The base calls OnOK, so ok rises along with apply.
  BOOL OnApply() override {
    ++log.apply;
    return CPropertyPage::OnApply();
  }
  // Returning -1 keeps the wizard on this page.
  LRESULT OnWizardNext() override { return refuseNext ? -1 : CPropertyPage::OnWizardNext(); }
  void OnHelp() { ++log.help; }

  PageLog log;
  DWORD wizardButtons = 0;
  bool refuseToLeave = false;
  bool refuseNext = false;

 private:
  std::unique_ptr<orv::platform::DialogTemplateWriter> template_;
  DECLARE_MESSAGE_MAP()
};

}  // namespace sheets_test
