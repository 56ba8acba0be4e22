// The names a resource script may use without defining them: styles, virtual keys, menu and language words.
#pragma once

#include <cstdint>
#include <string>

// The documented Windows value of a name, or false when the compiler does not know it.
bool LookupBuiltinName(const std::string& name, uint32_t* value);
