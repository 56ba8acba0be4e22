// CObject, the runtime class records and the diagnostic workers.
#include "platform/framework/Object.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/framework/Archive.h"
#include "platform/framework/Exceptions.h"

// Diagnostics

void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression) {
  std::fprintf(stderr, "%s(%d): assertion failed: %s\n", lpszFileName, nLine, lpszExpression);
  std::abort();
}

void AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine) {
#ifndef NDEBUG
  // AfxAssertFailedLine aborts, so the call below is not reached with NULL.
  if (pOb == NULL) AfxAssertFailedLine(lpszFileName, nLine, "object pointer is NULL");
  pOb->AssertValid();
#else
  UNUSED(pOb);
  UNUSED(lpszFileName);
  UNUSED(nLine);
#endif
}

// Runtime classes

CObject* CRuntimeClass::CreateObject() {
  // Without a creation function, as in CObject's own record, the class cannot be instantiated and
  // the caller gets NULL.
  if (m_pfnCreateObject == NULL) return NULL;
  return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at this record, so a class counts as derived from itself; a NULL pBaseClass
  // matches nothing.
  for (const CRuntimeClass* pClass = this; pClass != NULL; pClass = pClass->m_pBaseClass)
    if (pClass == pBaseClass) return TRUE;
  return FALSE;
}

// Writes schema, name length and the name without its terminator, the order Load reads back.
// CObject's record gives 0xFFFF, 7 and seven characters.
void CRuntimeClass::Store(CArchive& ar) const {
  WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
  ar << static_cast<WORD>(m_wSchema);
  ar << nLen;
  ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  // Class names are identifiers; anything longer than this is not one of ours.
  const WORD nMaxClassName = 64;
  WORD wSchema = 0;
  WORD nLen = 0;
  ar >> wSchema;
  ar >> nLen;
  // The length is checked before the name is read because it bounds the write into szClassName: 64
  // characters plus the terminator just fill its 65 bytes.
  if (nLen == 0 || nLen > nMaxClassName) return NULL;
  char szClassName[nMaxClassName + 1];
  // A short read throws, while a bad length or an unlisted class returns NULL, so callers must
  // expect both outcomes.
  if (ar.Read(szClassName, nLen) != nLen) AfxThrowArchiveException(CArchiveException::endOfFile);
  szClassName[nLen] = '\0';
  if (pwSchemaNum != NULL) *pwSchemaNum = wSchema;
  return FromName(szClassName, ar.GetAllowedClasses(), ar.GetAllowedClassCount());
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName, CRuntimeClass* const* pAllowed, int nAllowed) {
  if (lpszClassName == NULL) return NULL;
  // Only classes in the given list can be found, by exact name; an empty list finds none.
  for (int i = 0; i < nAllowed; i++)
    if (pAllowed[i] != NULL && std::strcmp(pAllowed[i]->m_lpszClassName, lpszClassName) == 0) return pAllowed[i];
  return NULL;
}

// CObject

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, NULL, NULL, NULL};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

CObject::~CObject() = default;

// A schema of 0xFFFF marks a class as not serializable, as in CObject's own record.
BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  pOb = ar.ReadObject(NULL);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(NULL);
  return ar;
}
