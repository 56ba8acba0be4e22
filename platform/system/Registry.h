// The registry: HKEY_CURRENT_USER kept in one text file in the user's configuration folder.
#pragma once

#include <string>

#include "platform/system/LastError.h"
#include "platform/system/WinTypes.h"

struct FILETIME;  // last-write times are not kept; pass null
typedef FILETIME* PFILETIME;
typedef LONG LSTATUS;
typedef DWORD REGSAM;

// Predefined roots.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003u)
#define HKEY_PERFORMANCE_DATA ((HKEY)(ULONG_PTR)0x80000004u)
#define HKEY_CURRENT_CONFIG ((HKEY)(ULONG_PTR)0x80000005u)
#define HKEY_DYN_DATA ((HKEY)(ULONG_PTR)0x80000006u)

// Access rights.
#define DELETE 0x00010000u
#define READ_CONTROL 0x00020000u
#define WRITE_DAC 0x00040000u
#define WRITE_OWNER 0x00080000u
#define SYNCHRONIZE 0x00100000u
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000u
#define MAXIMUM_ALLOWED 0x02000000u
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x00020019u
#define KEY_EXECUTE KEY_READ
#define KEY_WRITE 0x00020006u
#define KEY_ALL_ACCESS 0x000F003Fu

// Value types.
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_LITTLE_ENDIAN 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_LINK 6u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

// Creation options and dispositions.
#define REG_OPTION_NON_VOLATILE 0x00000000u
#define REG_OPTION_VOLATILE 0x00000001u
#define REG_CREATED_NEW_KEY 0x00000001u
#define REG_OPENED_EXISTING_KEY 0x00000002u

// The other roots are empty and read-only. Values of any type are kept as their bytes (the program uses REG_SZ,
// REG_DWORD and REG_BINARY). A key path is a list of names separated by backslashes; empty parts are skipped. A key
// name is at most 255 characters. Security attributes and classes are ignored. Changes to persistent keys reach the
// file, written whole under a temporary name and renamed, when the last open key handle is closed (so a save holding an
// outer key open writes once, at its end), when a key is flushed, when the registry is reset, and at exit; RegCloseKey
// and RegFlushKey return ERROR_CANTWRITE when that write fails (the handle is closed all the same, and the changes stay
// in memory for the next try).
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM desired,
                        const void* securityAttributes, HKEY* result, LPDWORD disposition);
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, HKEY* result);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegFlushKey(HKEY key);
// Deletes a key with no subkeys (ERROR_ACCESS_DENIED otherwise) and its values; handles still open on it then
// answer ERROR_KEY_DELETED.
LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey);
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With null data and a size pointer, gives the size; with a buffer too small, ERROR_MORE_DATA and the size needed.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName);
// Keys and values enumerate in the order they were created.
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR keyClass,
                      LPDWORD classLength, PFILETIME lastWriteTime);
LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameLength, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD size);
// The old calls: all access, and the unnamed value of a subkey as text.
LSTATUS RegCreateKeyA(HKEY key, LPCSTR subKey, HKEY* result);
LSTATUS RegOpenKeyA(HKEY key, LPCSTR subKey, HKEY* result);
LSTATUS RegSetValueA(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size);
LSTATUS RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR data, LPLONG size);

inline LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM desired,
                              const void* securityAttributes, HKEY* result, LPDWORD disposition) {
  return RegCreateKeyExA(key, subKey, reserved, keyClass, options, desired, securityAttributes, result, disposition);
}
inline LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, HKEY* result) {
  return RegOpenKeyExA(key, subKey, options, desired, result);
}
inline LSTATUS RegDeleteKey(HKEY key, LPCSTR subKey) { return RegDeleteKeyA(key, subKey); }
inline LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  return RegSetValueExA(key, valueName, reserved, type, data, size);
}
inline LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
  return RegQueryValueExA(key, valueName, reserved, type, data, size);
}
inline LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName) { return RegDeleteValueA(key, valueName); }
inline LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR keyClass,
                            LPDWORD classLength, PFILETIME lastWriteTime) {
  return RegEnumKeyExA(key, index, name, nameLength, reserved, keyClass, classLength, lastWriteTime);
}
inline LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameLength, LPDWORD reserved,
                            LPDWORD type, LPBYTE data, LPDWORD size) {
  return RegEnumValueA(key, index, valueName, valueNameLength, reserved, type, data, size);
}
inline LSTATUS RegCreateKey(HKEY key, LPCSTR subKey, HKEY* result) { return RegCreateKeyA(key, subKey, result); }
inline LSTATUS RegOpenKey(HKEY key, LPCSTR subKey, HKEY* result) { return RegOpenKeyA(key, subKey, result); }
inline LSTATUS RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size) {
  return RegSetValueA(key, subKey, type, data, size);
}
inline LSTATUS RegQueryValue(HKEY key, LPCSTR subKey, LPSTR data, LPLONG size) {
  return RegQueryValueA(key, subKey, data, size);
}

namespace orv::platform {

// Writes pending changes, then forgets every key and open handle; HKEY_CURRENT_USER is read again, on first use, from
// "registry.txt" in `folder` (ProgramConfigFolder() when empty). Tests call this to simulate a restart or to move to a
// new folder.
void ResetRegistry(const std::string& folder = std::string());
// The file HKEY_CURRENT_USER is kept in.
std::string RegistryFilePath();
// How many handles are open (for tests that check keys are closed).
size_t OpenRegistryHandles();
// How many times the file has been written since the program started (for tests that count the writes).
size_t RegistryFileWrites();

}  // namespace orv::platform
