// The hashed set of a drawing window's objects, keyed by handle; it owns them.
#include "model/ObjectTable.h"

#include "model/DrawObject.h"

// A window's tables are made with a thousand buckets: handles grow through the project, so they spread evenly.
CObjectTable::CObjectTable() : CObjectSet(1000) {}

CObjectTable::~CObjectTable() { DeleteAll(); }

int32_t CObjectTable::GetKey(void* item) const { return static_cast<CDrawObject*>(item)->m_handle; }

void CObjectTable::DeleteItem(void* item) { delete static_cast<CDrawObject*>(item); }

CDrawObject* CObjectTable::FindObject(int32_t handle) const {
  return handle ? static_cast<CDrawObject*>(Find(handle)) : nullptr;
}
