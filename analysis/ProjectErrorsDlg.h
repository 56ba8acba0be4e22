// "Projede hatalar tesbit edildi !": the problems the check before a calculation report found, as ticked boxes.
#pragma once

#include <array>

#include "platform/framework.h"
#include "ui/BaseDialog.h"

// One flag per problem of the check, in the check's order (alpha ratio, sections, weak storey, C16 without panels,
// mode count, drift, second order, equivalent method, panels with R above 7, R 7 panel moments, beam, column, strip
// foundation, slab and single footing reinforcement, then the load, earthquake and frame analyses not run).
inline constexpr int PROJECT_ERROR_COUNT = 18;
using ProjectErrorFlags = std::array<BYTE, PROJECT_ERROR_COUNT>;

// Shows a copy of the caller's flags; "Tamam" closes it.
class CProjectErrorsDlg : public CBaseDialog {
 public:
  CProjectErrorsDlg(CWnd* parent, const ProjectErrorFlags& flags);

  BOOL OnInitDialog() override;

  // The check box that shows each flag: the slab line stands above the beam line in the dialog, not in the record.
  static constexpr std::array<int, PROJECT_ERROR_COUNT> BOXES = {10000, 10010, 10020, 10030, 10040, 10050,
                                                                  10060, 10070, 10080, 10090, 10100, 10110,
                                                                  10120, 10160, 10170, 10130, 10140, 10150};

 private:
  ProjectErrorFlags m_flags;
};
