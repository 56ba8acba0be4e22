// The command bars' registry key wrapper: create, open, write and read values, delete keys.
#include "ui/RegistryKey.h"

#include <cstdlib>
#include <cstring>

namespace {

// A key the program opened itself, as opposed to one of the predefined roots.
bool IsOwnKey(HKEY key) { return key && reinterpret_cast<ULONG_PTR>(key) < 0x80000000u; }

}  // namespace

CRegistryKey::CRegistryKey() = default;

CRegistryKey::~CRegistryKey() {
  if (IsOwnKey(m_key)) RegCloseKey(m_key);
}

void CRegistryKey::Replace(HKEY key) {
  if (IsOwnKey(m_key) && m_key != key) RegCloseKey(m_key);
  m_key = key;
}

BOOL CRegistryKey::Create(LPCSTR subKey) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // Persistent keys: the bars' contents are the user's customization and must outlive a restart of the system.
  m_lastStatus =
      RegCreateKeyEx(m_key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition);
  m_lastType = 0;
  if (m_lastStatus != ERROR_SUCCESS) return FALSE;
  Replace(key);
  return TRUE;
}

BOOL CRegistryKey::Open(LPCSTR subKey) {
  m_path = subKey ? subKey : "";
  HKEY key = nullptr;
  m_lastStatus = RegOpenKeyEx(m_key, subKey, 0, KEY_ALL_ACCESS, &key);
  m_lastType = 0;
  if (m_lastStatus != ERROR_SUCCESS) return FALSE;
  Replace(key);
  return TRUE;
}

BOOL CRegistryKey::WriteString(LPCSTR valueName, LPCSTR text) {
  if (!text) text = "";
  const DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
  m_lastType = REG_SZ;
  m_lastSize = static_cast<LONG>(size);
  m_lastStatus = RegSetValueEx(m_key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size);
  return m_lastStatus == ERROR_SUCCESS;
}

BOOL CRegistryKey::WriteBinary(LPCSTR valueName, const void* data, DWORD size) {
  m_lastType = REG_BINARY;
  m_lastSize = static_cast<LONG>(size);
  m_lastStatus = RegSetValueEx(m_key, valueName, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
  return m_lastStatus == ERROR_SUCCESS;
}

BOOL CRegistryKey::Read(LPCSTR valueName, BYTE** data, DWORD* size) {
  if (!data || !size) return FALSE;
  *data = nullptr;
  *size = 0;
  m_lastType = REG_BINARY;
  m_lastSize = 0;
  DWORD type = 0;
  DWORD needed = 0;
  m_lastStatus = RegQueryValueEx(m_key, valueName, nullptr, &type, nullptr, &needed);
  if (m_lastStatus != ERROR_SUCCESS) return FALSE;
  // An empty value still gets a block of its own, so a successful read always hands back something to free.
  BYTE* block = static_cast<BYTE*>(std::malloc(needed ? needed : 1));
  if (!block) {
    m_lastStatus = ERROR_NOT_ENOUGH_MEMORY;
    return FALSE;
  }
  DWORD got = needed;
  m_lastStatus = RegQueryValueEx(m_key, valueName, nullptr, &type, block, &got);
  if (m_lastStatus != ERROR_SUCCESS) {
    std::free(block);
    return FALSE;
  }
  *data = block;
  *size = got;
  m_lastSize = static_cast<LONG>(got);
  return TRUE;
}

BOOL CRegistryKey::DeleteKey(LPCSTR subKey) {
  m_lastType = 0;
  m_lastStatus = RegDeleteKey(HKEY_CURRENT_USER, subKey);
  return m_lastStatus == ERROR_SUCCESS;
}
