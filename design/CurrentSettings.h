// The design settings the design reads: the application's records, or their defaults before it has made them.
#pragma once

#include "model/DesignSettings.h"

namespace design {

inline const CDesignSettings& Settings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

}  // namespace design
