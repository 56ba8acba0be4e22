// CSharedFile: the memory file's allocations routed to one global memory block.
#include "platform/framework/SharedFile.h"

// Keeps the buffer of a memory file in a block from GlobalAlloc, held locked while the file has
// it, so m_lpBuffer is the locked address of m_hGlobalMemory. Alloc, Realloc and Free supply the
// storage; SetHandle takes a block in and Detach gives it out. The handle and the pointer must
// change together.
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(NULL), m_bAllowGrow(TRUE) {}

CSharedFile::~CSharedFile() {
  // Freed here, while Free still means GlobalFree.
  if (m_lpBuffer != NULL && m_bAutoDelete) Free(m_lpBuffer);
  // Leaves the base destructor no buffer to free.
  m_lpBuffer = NULL;
}

HGLOBAL CSharedFile::Detach() {
  HGLOBAL hMem = m_hGlobalMemory;
  if (hMem != NULL) GlobalUnlock(hMem);
  m_hGlobalMemory = NULL;
  m_lpBuffer = NULL;
  m_nBufferSize = 0;
  m_nFileSize = 0;
  m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
  if (m_lpBuffer != NULL && m_bAutoDelete) Free(m_lpBuffer);
  m_hGlobalMemory = hGlobalMemory;
  m_lpBuffer = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
  // GlobalSize may exceed the size first asked for, and all of it counts as file content.
  SIZE_T nSize = m_lpBuffer != NULL ? GlobalSize(hGlobalMemory) : 0;
  m_nBufferSize = m_nFileSize = static_cast<DWORD>(nSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : nSize);
  m_nPosition = 0;
  m_bAllowGrow = bAllowGrow;
  m_bAutoDelete = TRUE;
}

BYTE* CSharedFile::Alloc(DWORD nBytes) {
  m_hGlobalMemory = GlobalAlloc(m_nAllocFlags, nBytes);
  if (m_hGlobalMemory == NULL) return NULL;
  return static_cast<BYTE*>(GlobalLock(m_hGlobalMemory));
}

BYTE* CSharedFile::Realloc(BYTE*, DWORD nBytes) {
  if (!m_bAllowGrow || m_hGlobalMemory == NULL) return NULL;
  // A locked block cannot be moved, so it is unlocked for resizing; the new lock may give another
  // address.
  GlobalUnlock(m_hGlobalMemory);
  HGLOBAL hNew = GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags);
  if (hNew == NULL) {
    // The old block is intact and stays the file's, locked as before.
    GlobalLock(m_hGlobalMemory);
    return NULL;
  }
  m_hGlobalMemory = hNew;
  return static_cast<BYTE*>(GlobalLock(m_hGlobalMemory));
}

void CSharedFile::Free(BYTE*) {
  if (m_hGlobalMemory == NULL) return;
  GlobalUnlock(m_hGlobalMemory);
  GlobalFree(m_hGlobalMemory);
  m_hGlobalMemory = NULL;
}
