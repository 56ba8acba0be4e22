// The general options of the application: sheet pages, start-up, file preview, backups, autosave, right button.
#pragma once

#include <array>
#include <cstdint>

#include "model/SettingsRecord.h"
#include "platform/win32.h"

class CBinaryFile;

// Stored as 16 bytes, each field at the offset its Exchange names.
class CGeneralOptions {
 public:
  static constexpr int32_t SIZE = 16;
  void Exchange(CSettingsTransfer& io);

  bool Load(CBinaryFile& stream) { return ReadSettingsRecord(stream, *this); }
  void Save(CBinaryFile& stream) const { WriteSettingsRecord(stream, *this); }
  bool IsSane(std::string* damage = nullptr) const { return IsSaneSettingsRecord(*this, damage); }

  // The general settings dialog stores the autosave switch and interval together: an interval below one minute
  // leaves autosave off. Returns whether autosave is on afterwards.
  bool SetAutosave(bool on, int32_t minutes);

  BYTE m_rememberSheetPage = 1;  // "So&n kullanılan sekmeyi hatırla"
  BYTE m_openLastProject = 1;    // "Açılışta son çalışılan projeyi aç."
  BYTE m_filePreview = 1;        // the project file dialog's preview
  BYTE m_keepBackup = 1;         // "&Proje kaydederken yedek al(*.bak)"
  BYTE m_autosave = 0;           // "&Aktif"
  int32_t m_autosaveMinutes = 4;
  BYTE m_rightButtonMenu = 1;  // "Sağ tuş ile menü göster"; with Ctrl the right and middle buttons swap

  // The stored bytes that no field names (padding, and values that only other parts of the program know the use
  // of), by their offset in the record: kept as read, so that a record loaded and saved again keeps them.
  std::array<BYTE, SIZE> m_unlisted{};
};

// Made by the application object after the design settings, replaced by a loaded settings file or project.
extern CGeneralOptions* g_generalOptions;
