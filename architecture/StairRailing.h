// The railings of a stair definition, as the other records name them.
#pragma once

#include <cstdint>
#include <cstring>

#include "architecture/KeywordReader.h"

class CStairDefinition;

class CStairRailing {
 public:
  explicit CStairRailing(CStairDefinition* definition) : m_definition(definition) {}
  CStairDefinition* GetDefinition() const { return m_definition; }
  CStairRailing* CloneInto(CStairDefinition* target) const {
    auto* copy = new CStairRailing(target);
    std::memcpy(copy->name, name, sizeof name);
    copy->id = id;
    return copy;
  }

  char name[STAIR_NAME_SIZE] = "";
  int32_t id = 0;

 private:
  CStairDefinition* m_definition;
};
