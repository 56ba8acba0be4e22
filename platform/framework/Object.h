// CObject: the root of the framework's classes, with runtime class information and serialization.
#pragma once

#include "platform/framework/Debug.h"
#include "platform/framework/RuntimeClass.h"

class CObject {
 public:
  static CRuntimeClass classCObject;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject();

  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;

  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

 protected:
  CObject() = default;
};

// ASSERT_VALID's worker: checks the pointer and lets the object check itself (debug builds only).
void AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);

// Object pointers through an archive; the typed extractors come from DECLARE_SERIAL.
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
