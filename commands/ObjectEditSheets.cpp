// The settings sheets the object edit command opens on an existing object, one per object kind, registered by the
// layers that build them.
#include "commands/ObjectEditSheets.h"

#include <map>

#include "model/ModelHelpers.h"

namespace {

std::map<int32_t, CObjectEditSheet*>& Sheets() {
  static std::map<int32_t, CObjectEditSheet*> sheets;
  return sheets;
}

}  // namespace

void RegisterObjectEditSheet(int32_t designKind, CObjectEditSheet* sheet) {
  if (sheet)
    Sheets()[designKind] = sheet;
  else
    Sheets().erase(designKind);
}

void UnregisterObjectEditSheet(int32_t designKind) { Sheets().erase(designKind); }

CObjectEditSheet* FindObjectEditSheet(const CDrawObject* object) {
  if (!object) return nullptr;
  const auto found = Sheets().find(GetDesignKind(object));
  return found != Sheets().end() && found->second->Opens(object) ? found->second : nullptr;
}
