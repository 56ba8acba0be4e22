// The check of the project against the earthquake code before a calculation report is shown, and the section
// adequacy list "Kesit.yet" of the members whose section or reinforcement is insufficient.
#pragma once

#include "analysis/ProjectErrorsDlg.h"

// The list's name in the program folder.
inline constexpr char SECTION_ADEQUACY_LIST[] = "Kesit.yet";

// What the check found: one flag per problem, in the order of dialog 13690's record.
struct CProjectErrorRecord {
  ProjectErrorFlags m_flags{};

  // Runs every check and sets its flags (none under the old earthquake code, which is not checked and writes no
  // list), writes the list and opens it in the desktop's text viewer when it has lines; when none can be started it
  // says where the list lies, the first time in a run of the program. True when any flag is set.
  bool WriteSectionAdequacyList();
  bool Any() const;
};

// A new run of the program: the next list no program can open is said to be where it lies again.
void ForgetSectionAdequacyListNotice();

// With the project option off, true. Otherwise runs the check; when it finds anything, shows the flags in dialog
// 13690 and answers true; else false. The answer is whether the viewer is started with "view".
bool RunPreReportCheck();
