// The general options of the application: sheet pages, start-up, file preview, backups, autosave, right button.
#include "model/GeneralOptions.h"

#include "model/SettingsRanges.h"

CGeneralOptions* g_generalOptions = nullptr;

// Stored layout; the bytes between the fields are kept as read (zeros in a new record).
void CGeneralOptions::Exchange(CSettingsTransfer& io) {
  io.Switch(0, m_rememberSheetPage);                     // reopen the last page of each sheet
  io.Switch(1, m_openLastProject);                       // open the last project at start-up
  io.Switch(2, m_filePreview);                           // file dialog preview
  io.Switch(3, m_keepBackup);                            // keep a ".bak" when saving
  io.Switch(4, m_autosave);                              // autosave on
  io.Int(8, m_autosaveMinutes, AUTOSAVE_MINUTES_RANGE);  // autosave interval, minutes
  io.Switch(12, m_rightButtonMenu);                      // right button opens the context menu
}

bool CGeneralOptions::SetAutosave(bool on, int32_t minutes) {
  m_autosaveMinutes = minutes;
  m_autosave = on && minutes >= 1 ? 1 : 0;
  return m_autosave != 0;
}
