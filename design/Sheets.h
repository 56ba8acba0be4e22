// The design settings sheets the placement and design commands open.
#pragma once

#include "platform/framework.h"

// "Panel Ayarları": the panel defaults, with the name text for its first page.
class CPanelSettingsSheet {
 public:
  CPanelSettingsSheet(CWnd* parent, LPCSTR nameText);
  // IDOK when the user kept the changes.
  INT_PTR DoModal();

 private:
  CWnd* m_parent;
  LPCSTR m_nameText;
};
