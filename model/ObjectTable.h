// The hashed set of a drawing window's objects, keyed by handle; it owns them.
#pragma once

#include <cstdint>

#include "foundation/ObjectSet.h"

class CDrawObject;

class CObjectTable : public CObjectSet {
 public:
  CObjectTable();
  // Deletes every object still in the table.
  ~CObjectTable() override;

  int32_t GetKey(void* item) const override;
  void DeleteItem(void* item) override;

  // Null for handle 0 or an unknown handle.
  CDrawObject* FindObject(int32_t handle) const;
};
