// The settings sheets the object edit command opens on an existing object, one per object kind, registered by the
// layers that build them.
#include "commands/ObjectEditSheets.h"

#include <algorithm>
#include <map>
#include <vector>

#include "model/ModelHelpers.h"

namespace {

std::map<int32_t, std::vector<CObjectEditSheet*>>& Sheets() {
  static std::map<int32_t, std::vector<CObjectEditSheet*>> sheets;
  return sheets;
}

}  // namespace

void RegisterObjectEditSheet(int32_t designKind, CObjectEditSheet* sheet) {
  if (!sheet) return;
  std::vector<CObjectEditSheet*>& sheets = Sheets()[designKind];
  if (std::find(sheets.begin(), sheets.end(), sheet) == sheets.end()) sheets.push_back(sheet);
}

void UnregisterObjectEditSheet(int32_t designKind) { Sheets().erase(designKind); }

CObjectEditSheet* FindObjectEditSheet(const CDrawObject* object) {
  if (!object) return nullptr;
  const auto found = Sheets().find(GetDesignKind(object));
  if (found == Sheets().end()) return nullptr;
  for (CObjectEditSheet* sheet : found->second)
    if (sheet->Opens(object)) return sheet;
  return nullptr;
}
