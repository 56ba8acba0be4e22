// CMemFile: reading, writing and growing the memory block.
#include "platform/framework/MemFile.h"

#include <cstdlib>
#include <cstring>

// Keeps a file's bytes in one contiguous heap block, with a position, a length and a capacity that
// Read, Write, Seek and SetLength share. The length stays within the capacity, while the position
// may lie beyond the length until a write fills the gap. Write and SetLength pass through GrowFile
// before touching bytes past the capacity. The block is the object's own or, after Attach, the
// caller's, and m_bAutoDelete tells which.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes),
      m_nPosition(0),
      m_nBufferSize(0),
      m_nFileSize(0),
      m_lpBuffer(NULL),
      m_bAutoDelete(TRUE) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
  // The derived class may already be gone, so its Free cannot run here; a derived file closes itself first.
  if (m_lpBuffer != NULL && m_bAutoDelete) std::free(m_lpBuffer);
  m_lpBuffer = NULL;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  if (m_lpBuffer != NULL && m_bAutoDelete) Free(m_lpBuffer);
  m_nGrowBytes = nGrowBytes;
  m_nPosition = 0;
  m_nBufferSize = nBufferSize;
  // With no growth step the buffer's present contents are the file, so 100 attached bytes can be
  // read at once. With a step the file starts empty and the buffer is only room to write into.
  m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
  m_lpBuffer = lpBuffer;
  m_bAutoDelete = FALSE;
}

// Ownership passes to the caller, who must take GetLength first because the length is reset here.
// The growth step stays, so a later write starts a fresh block that the object owns.
BYTE* CMemFile::Detach() {
  BYTE* lpBuffer = m_lpBuffer;
  m_lpBuffer = NULL;
  m_nFileSize = 0;
  m_nBufferSize = 0;
  m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return lpBuffer;
}

BYTE* CMemFile::Alloc(DWORD nBytes) { return static_cast<BYTE*>(std::malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, DWORD nBytes) { return static_cast<BYTE*>(std::realloc(lpMem, nBytes)); }

void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

void CMemFile::GrowFile(DWORD dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // Whole growth steps, as many as needed at once.
  ULONGLONG nSteps = (static_cast<ULONGLONG>(dwNewLen) - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
  // With a step of 1024 and no block yet, a length of 1500 takes two steps and gives 2048 bytes. A
  // rounded size beyond 32 bits falls back to the exact length.
  ULONGLONG nNewSize = m_nBufferSize + nSteps * m_nGrowBytes;
  if (nNewSize > 0xFFFFFFFFu) nNewSize = dwNewLen;
  BYTE* lpNew =
      m_lpBuffer == NULL ? Alloc(static_cast<DWORD>(nNewSize)) : Realloc(m_lpBuffer, static_cast<DWORD>(nNewSize));
  if (lpNew == NULL) AfxThrowMemoryException();
  // Stored only after success, since a failed realloc leaves the old block valid and still in use.
  m_lpBuffer = lpNew;
  m_nBufferSize = static_cast<DWORD>(nNewSize);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  UINT nRead = m_nFileSize - m_nPosition < nCount ? m_nFileSize - m_nPosition : nCount;
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
  m_nPosition += nRead;
  return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  // Summed in 64 bits, so that the 32-bit sums below cannot wrap.
  if (static_cast<ULONGLONG>(m_nPosition) + nCount > 0xFFFFFFFFu)
    AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
  if (m_nPosition + nCount > m_nBufferSize) GrowFile(m_nPosition + nCount);
  // A write after a seek beyond the end leaves zeros in the gap, never stale bytes.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition += nCount;
  if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

LONG CMemFile::Seek(LONG lOff, UINT nFrom) {
  LONGLONG lNewPos;
  if (nFrom == begin)
    lNewPos = lOff;
  else if (nFrom == current)
    lNewPos = static_cast<LONGLONG>(m_nPosition) + lOff;
  else if (nFrom == end)
    lNewPos = static_cast<LONGLONG>(m_nFileSize) + lOff;
  else
    AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  // The upper bound keeps the position within the LONG returned. A failed seek leaves the position
  // as it was.
  if (lNewPos < 0 || lNewPos > 0x7FFFFFFF) AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  m_nPosition = static_cast<DWORD>(lNewPos);
  return static_cast<LONG>(m_nPosition);
}

DWORD CMemFile::GetPosition() const { return m_nPosition; }

DWORD CMemFile::GetLength() const { return m_nFileSize; }

void CMemFile::SetLength(DWORD dwNewLen) {
  if (dwNewLen > m_nBufferSize) GrowFile(dwNewLen);
  // Bytes past the old length may be left from before a shrink, which keeps the block.
  if (dwNewLen > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
  if (dwNewLen < m_nPosition) m_nPosition = dwNewLen;
  m_nFileSize = dwNewLen;
}

void CMemFile::Flush() {}

void CMemFile::Close() {
  m_nGrowBytes = 0;
  m_nPosition = 0;
  m_nBufferSize = 0;
  m_nFileSize = 0;
  if (m_lpBuffer != NULL && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = NULL;
}

void CMemFile::Abort() { Close(); }

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError) {
  if (pError != NULL) pError->m_cause = CFileException::generic;
  AfxThrowNotSupportedException();
}
