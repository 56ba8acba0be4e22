// The bytes a bar stores under its registry key, read and written directly so that tests can damage them.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/framework.h"
#include "ui/RegistryKey.h"

inline std::string ReadStored(const CString& key) {
  CRegistryKey reg;
  if (!reg.Open(key)) return {};
  BYTE* data = nullptr;
  DWORD size = 0;
  if (!reg.Read("Buttons", &data, &size)) return {};
  std::string bytes(reinterpret_cast<char*>(data), size);
  std::free(data);
  return bytes;
}

inline bool WriteStored(const CString& key, const std::string& bytes) {
  CRegistryKey reg;
  return reg.Create(key) && reg.WriteBinary("Buttons", bytes.data(), static_cast<DWORD>(bytes.size()));
}
