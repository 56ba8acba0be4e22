// Runtime class records: names, schemas and factories behind RUNTIME_CLASS, IsKindOf and archive class records.
#pragma once

#include "platform/system/WinTypes.h"

class CObject;
class CArchive;

// Set in a schema to accept older stored schemas and let Serialize ask GetObjectSchema which one it reads.
#define VERSIONABLE_SCHEMA (0x80000000)

// One record per class; an aggregate so that every record is constant-initialised before any code runs.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF for classes that cannot be serialized
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;

  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Writes the class record body: schema, name length, name (the tag before it is the archive's).
  void Store(CArchive& ar) const;
  // Reads a class record body and finds the class among those the archive allows; NULL when not allowed.
  static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
  // Finds a class by name among the given ones only; there is deliberately no search over every class, so
  // stored data can never name its way into a class the reader did not expect.
  static CRuntimeClass* FromName(LPCSTR lpszClassName, CRuntimeClass* const* pAllowed, int nAllowed);
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)       \
 public:                                  \
  static CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                           \
  CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name),       wSchema, \
                                                 pfnNew,      RUNTIME_CLASS(base_class_name), NULL};   \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                           \
  CObject* class_name::CreateObject() { return new class_name; }                         \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {                \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));            \
    return ar;                                                                           \
  }
