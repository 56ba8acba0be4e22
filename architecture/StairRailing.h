// The railings of a stair definition, as the other records name them.
#pragma once

#include <cstdint>

#include "architecture/KeywordReader.h"

class CStairDefinition;

class CStairRailing {
 public:
  explicit CStairRailing(CStairDefinition* definition) : m_definition(definition) {}
  CStairDefinition* GetDefinition() const { return m_definition; }

  char name[STAIR_NAME_SIZE] = "";
  int32_t id = 0;

 private:
  CStairDefinition* m_definition;
};
