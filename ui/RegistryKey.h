// One registry key of the current user, as the command bars use it to keep their buttons between runs.
#pragma once

#include <string>

#include "platform/win32.h"

// Every operation records the status of its registry call, the type of the value it touched and the bytes written
// or read, so a caller can tell after a failure what went wrong.
class CRegistryKey {
 public:
  CRegistryKey();
  virtual ~CRegistryKey();
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  // Creates (or opens) the subkey below the current key with all access; it becomes the current key.
  BOOL Create(LPCSTR subKey);
  // Opens the subkey below the current key with all access; it becomes the current key.
  BOOL Open(LPCSTR subKey);
  // A REG_SZ value of the text and its terminator.
  BOOL WriteString(LPCSTR valueName, LPCSTR text);
  BOOL WriteBinary(LPCSTR valueName, const void* data, DWORD size);
  // The value in a new block from malloc, which the caller frees; on failure the block is null and the size 0.
  BOOL Read(LPCSTR valueName, BYTE** data, DWORD* size);
  // Deletes the subkey below HKEY_CURRENT_USER, wherever the wrapper stands.
  BOOL DeleteKey(LPCSTR subKey);

  LONG GetLastStatus() const { return m_lastStatus; }
  LONG GetLastType() const { return m_lastType; }
  LONG GetLastSize() const { return m_lastSize; }
  HKEY GetKey() const { return m_key; }
  const std::string& GetPath() const { return m_path; }

 private:
  // Makes `key` the current one. The key it replaces is closed: an open handle would otherwise be kept for the
  // whole run, and the registry writes a key's changes when it is closed.
  void Replace(HKEY key);

  LONG m_lastStatus = 0;
  LONG m_lastType = 0;
  LONG m_lastSize = 0;
  HKEY m_key = HKEY_CURRENT_USER;
  std::string m_path;
};
