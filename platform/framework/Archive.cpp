// CArchive: buffering, values, strings, counts, and objects with their class records.
#include "platform/framework/Archive.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/File.h"

namespace {

// Object and class tags of the stored format. A tag with the class bit names a class record; 0x7FFF announces a
// DWORD tag for indices too large for a WORD, whose top bit then marks a class.
const WORD wNullTag = 0;
// Has the class bit set as well. It cannot clash with a reference to a known class, since the
// largest WORD class reference is 0x8000 | 0x7FFE = 0xFFFE.
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const DWORD dwBigClassTag = 0x80000000;
const WORD wBigObjectTag = 0x7FFF;
// Keeps every index far below 0x80000000, so an index never runs into the class bit of a DWORD
// tag.
const DWORD nMaxMapCount = 0x3FFFFFFE;
// Objects nest in the data only as deep as the program's own structures (menus within menus); data nesting deeper
// is corrupt, and reading on would exhaust the stack.
const UINT nMaxReadDepth = 1024;

// Puts the lowest byte first whatever the host's byte order: the WORD 0x1234 becomes 34 12.
// Widening to ULONGLONG first keeps the shift valid for every T up to eight bytes.
template <typename T>
void StoreLittleEndian(BYTE* p, T value) {
  for (size_t i = 0; i < sizeof(T); i++) p[i] = static_cast<BYTE>(static_cast<ULONGLONG>(value) >> (8 * i));
}

template <typename T>
T LoadLittleEndian(const BYTE* p) {
  ULONGLONG value = 0;
  for (size_t i = 0; i < sizeof(T); i++) value |= static_cast<ULONGLONG>(p[i]) << (8 * i);
  return static_cast<T>(value);
}

}  // namespace

// Construction

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pDocument(NULL),
      m_pFile(pFile),
      m_nMode(nMode),
      m_nBufSize(static_cast<UINT>(std::max(nBufSize, 128))),
      m_nBufPos(0),
      m_nObjectSchema(static_cast<UINT>(-1)),
      m_nReadDepth(0),
      m_bMapsReady(FALSE),
      m_nMapCount(0) {
  ASSERT(pFile != NULL);
}

// Closes the archive unless bNoFlushOnDelete is set; with that flag, data still buffered is
// dropped. An exception must not leave a destructor, so a CException from the last flush ends
// here. Callers that need to hear of a failed write must call Close themselves.
CArchive::~CArchive() {
  if (m_pFile == NULL) return;
  if ((m_nMode & bNoFlushOnDelete) == 0) {
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
    }
  }
  m_pFile = NULL;
}

void CArchive::ThrowArchive(int cause) const {
  CString strName;
  if (m_pFile != NULL) strName = m_pFile->GetFilePath();
  AfxThrowArchiveException(cause, strName);
}

// Hands out the schema once: the value resets to -1 on reading, so a second call for the same
// object gets 0xFFFFFFFF. Serialize must keep the result if it needs it twice.
UINT CArchive::GetObjectSchema() {
  UINT nResult = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return nResult;
}

// Buffering

void CArchive::FillBuffer(UINT nBytesNeeded) {
  // Keep the unread tail, then read on until the request can be met or the file ends.
  m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_nBufPos));
  m_nBufPos = 0;
  while (m_buffer.size() < nBytesNeeded) {
    size_t nHave = m_buffer.size();
    // Asks for a full buffer even when less is needed, so small values do not each cost a file
    // read. The loop goes on after a short read, and only a read of zero bytes counts as the end
    // of the file.
    UINT nWant = std::max<UINT>(m_nBufSize, nBytesNeeded - static_cast<UINT>(nHave));
    m_buffer.resize(nHave + nWant);
    UINT nRead = m_pFile->Read(m_buffer.data() + nHave, nWant);
    m_buffer.resize(nHave + nRead);
    if (nRead == 0) break;
  }
}

// Returns fewer than nMax bytes at the end of the file, and 0 once the archive is detached from
// its file. A short result is no error here; ReadExact turns it into endOfFile.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (m_pFile == NULL) return 0;
  if (IsStoring()) ThrowArchive(CArchiveException::writeOnly);
  BYTE* pDest = static_cast<BYTE*>(lpBuf);
  UINT nDone = 0;
  while (nDone < nMax) {
    if (m_nBufPos >= m_buffer.size()) {
      FillBuffer(std::min<UINT>(nMax - nDone, m_nBufSize));
      // The buffer was used up before the refill, so an empty one now means that the file has no
      // more data.
      if (m_buffer.empty()) break;
    }
    UINT nChunk = std::min<UINT>(nMax - nDone, static_cast<UINT>(m_buffer.size() - m_nBufPos));
    std::memcpy(pDest + nDone, m_buffer.data() + m_nBufPos, nChunk);
    m_nBufPos += nChunk;
    nDone += nChunk;
  }
  return nDone;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount) ThrowArchive(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (m_pFile == NULL) return;
  if (IsLoading()) ThrowArchive(CArchiveException::readOnly);
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  m_buffer.insert(m_buffer.end(), p, p + nMax);
  // The data is appended whole before this test, so one large write goes out in a single piece.
  // With a buffer size of 128, 100 bytes stay buffered and 40 more send all 140 to the file.
  if (m_buffer.size() >= m_nBufSize) Flush();
}

// When storing, empties the buffer into the file. When loading, moves the file position back over
// the unread bytes: with 128 buffered and 10 used, it seeks by -118.
void CArchive::Flush() {
  if (m_pFile == NULL) return;
  if (IsStoring()) {
    if (!m_buffer.empty()) {
      // Cleared first: a failed write must not be retried from a destructor.
      std::vector<BYTE> pending;
      pending.swap(m_buffer);
      m_pFile->Write(pending.data(), static_cast<UINT>(pending.size()));
    }
    m_pFile->Flush();
  } else if (m_nBufPos < m_buffer.size()) {
    // Give back what was read ahead, so the file stands just after the last byte used.
    LONG nUnused = static_cast<LONG>(m_buffer.size() - m_nBufPos);
    m_buffer.clear();
    m_nBufPos = 0;
    m_pFile->Seek(-nUnused, CFile::current);
  }
}

// Detaches from the file but does not close the file itself. A second call does nothing, and later
// reads return 0 bytes while later writes are ignored.
void CArchive::Close() {
  if (m_pFile == NULL) return;
  Flush();
  m_pFile = NULL;
}

// Drops the buffer without writing it or moving the file position back. With m_pFile null, the
// destructor has nothing left to do.
void CArchive::Abort() {
  m_buffer.clear();
  m_nBufPos = 0;
  m_pFile = NULL;
}

ULONGLONG CArchive::BytesRemaining() const {
  ULONGLONG nBuffered = m_buffer.size() - m_nBufPos;
  if (m_pFile == NULL) return nBuffered;
  DWORD nLength = m_pFile->GetLength();
  DWORD nPosition = m_pFile->GetPosition();
  // The file position already lies behind the buffered bytes, so the two parts never overlap. A
  // position past the end adds 0 rather than wrapping round.
  return nBuffered + (nLength > nPosition ? nLength - nPosition : 0);
}

// Refuses a count that the remaining data cannot hold, so that callers can check before they
// allocate. 1000 elements of at least 4 bytes need 4000 bytes left. Dividing the bytes left,
// instead of multiplying the count, avoids overflow.
void CArchive::CheckCount(ULONGLONG nCount, UINT nMinBytesEach) {
  if (!IsLoading()) return;
  if (nMinBytesEach == 0) nMinBytesEach = 1;
  // Most counts fit in what is already buffered; only larger ones ask the file for its length.
  if (nCount <= (m_buffer.size() - m_nBufPos) / nMinBytesEach) return;
  if (nCount > BytesRemaining() / nMinBytesEach) ThrowArchive(CArchiveException::endOfFile);
}

// Text

void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz != NULL) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

// Reads one line of at most nMax - 1 characters plus the terminator. Every '\r' is dropped and the
// '\n' is kept, so an empty line gives "\n" and NULL means that nothing was stored.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == NULL || nMax == 0) return NULL;
  UINT nDone = 0;
  char ch = 0;
  while (nDone + 1 < nMax && Read(&ch, 1) == 1) {
    if (ch == '\r') continue;
    lpsz[nDone++] = ch;
    if (ch == '\n') break;
  }
  lpsz[nDone] = '\0';
  return nDone == 0 ? NULL : lpsz;
}

// Unlike the buffer version, drops the '\n' and removes only a '\r' at the end of the line. An
// empty line returns TRUE with an empty string; FALSE means there was no more data.
BOOL CArchive::ReadString(CString& rString) {
  rString.Empty();
  std::string line;
  char ch = 0;
  BOOL bAny = FALSE;
  while (Read(&ch, 1) == 1) {
    bAny = TRUE;
    if (ch == '\n') break;
    line += ch;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  rString = CString(line.data(), static_cast<int>(line.size()));
  return bAny;
}

// Values

CArchive& CArchive::operator<<(BYTE by) {
  Write(&by, 1);
  return *this;
}

CArchive& CArchive::operator<<(WORD w) {
  BYTE bytes[2];
  StoreLittleEndian(bytes, w);
  Write(bytes, sizeof(bytes));
  return *this;
}

CArchive& CArchive::operator<<(int i) {
  BYTE bytes[4];
  StoreLittleEndian(bytes, static_cast<DWORD>(i));
  Write(bytes, sizeof(bytes));
  return *this;
}

CArchive& CArchive::operator<<(unsigned u) {
  BYTE bytes[4];
  StoreLittleEndian(bytes, static_cast<DWORD>(u));
  Write(bytes, sizeof(bytes));
  return *this;
}

CArchive& CArchive::operator<<(float f) {
  static_assert(sizeof(float) == 4, "IEEE single");
  DWORD bits;
  // Copies the bit pattern rather than converting the value, so the float goes out through the
  // DWORD operator unchanged.
  std::memcpy(&bits, &f, sizeof(bits));
  return *this << bits;
}

CArchive& CArchive::operator<<(double d) {
  static_assert(sizeof(double) == 8, "IEEE double");
  ULONGLONG bits;
  std::memcpy(&bits, &d, sizeof(bits));
  BYTE bytes[8];
  StoreLittleEndian(bytes, bits);
  Write(bytes, sizeof(bytes));
  return *this;
}

CArchive& CArchive::operator>>(BYTE& by) {
  ReadExact(&by, 1);
  return *this;
}

CArchive& CArchive::operator>>(WORD& w) {
  BYTE bytes[2];
  ReadExact(bytes, sizeof(bytes));
  w = LoadLittleEndian<WORD>(bytes);
  return *this;
}

CArchive& CArchive::operator>>(int& i) {
  BYTE bytes[4];
  ReadExact(bytes, sizeof(bytes));
  i = static_cast<int>(LoadLittleEndian<DWORD>(bytes));
  return *this;
}

CArchive& CArchive::operator>>(unsigned& u) {
  BYTE bytes[4];
  ReadExact(bytes, sizeof(bytes));
  u = LoadLittleEndian<DWORD>(bytes);
  return *this;
}

CArchive& CArchive::operator>>(float& f) {
  DWORD bits;
  *this >> bits;
  std::memcpy(&f, &bits, sizeof(f));
  return *this;
}

CArchive& CArchive::operator>>(double& d) {
  BYTE bytes[8];
  ReadExact(bytes, sizeof(bytes));
  ULONGLONG bits = LoadLittleEndian<ULONGLONG>(bytes);
  std::memcpy(&d, &bits, sizeof(d));
  return *this;
}

CArchive& CArchive::operator>>(short& w) {
  WORD value;
  *this >> value;
  // The WORD carries the sign in its top bit: 0xFFFF comes back as -1.
  w = static_cast<short>(value);
  return *this;
}

CArchive& CArchive::operator>>(char& ch) {
  BYTE value;
  *this >> value;
  ch = static_cast<char>(value);
  return *this;
}

DWORD CArchive::ReadCount() {
  WORD wCount;
  *this >> wCount;
  if (wCount != 0xFFFF) return wCount;
  DWORD dwCount;
  *this >> dwCount;
  return dwCount;
}

// 0xFFFF is the mark for a DWORD count, so it cannot stand for itself: 65534 takes one WORD, while
// 65535 is written as 0xFFFF followed by the DWORD 65535. ReadCount follows the same rule.
void CArchive::WriteCount(DWORD dwCount) {
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
  } else {
    *this << static_cast<WORD>(0xFFFF);
    *this << dwCount;
  }
}

// Objects

void CArchive::InitMaps() {
  if (m_bMapsReady) return;
  m_bMapsReady = TRUE;
  // Index 0 is the null object in both directions.
  m_nMapCount = 1;
  if (IsLoading()) m_loadArray.push_back(LoadEntry{NULL, FALSE, 0});
}

void CArchive::SetStoreParams(UINT, UINT) {}

void CArchive::SetLoadParams(UINT) {}

// Null and classes already listed are ignored, so repeated calls do no harm.
void CArchive::AllowClass(CRuntimeClass* pClass) {
  if (pClass != NULL && std::find(m_allowedClasses.begin(), m_allowedClasses.end(), pClass) == m_allowedClasses.end())
    m_allowedClasses.push_back(pClass);
}

// Replaces the earlier list; AllowClass adds to it.
void CArchive::SetAllowedClasses(std::initializer_list<CRuntimeClass*> classes) {
  m_allowedClasses.clear();
  for (CRuntimeClass* pClass : classes) AllowClass(pClass);
}

// Gives an object the next index without writing or reading anything, so that later references to
// it can be resolved. Loading must call this at the same point in the sequence as storing did, or
// every later index is off by one.
void CArchive::MapObject(const CObject* pOb) {
  InitMaps();
  if (pOb == NULL) return;
  if (m_nMapCount >= nMaxMapCount) ThrowArchive(CArchiveException::badIndex);
  if (IsStoring()) {
    m_storeMap[pOb] = m_nMapCount++;
  } else {
    m_loadArray.push_back(LoadEntry{const_cast<CObject*>(pOb), FALSE, 0});
    m_nMapCount++;
  }
}

// Writes the full class record once and a reference afterwards. Classes and objects share one
// numbering: for a first object A of a new class, the class gets 1 and A gets 2. A second object B
// of that class is written as 0x8001 plus its data and gets 3.
void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  ASSERT(pClassRef != NULL);
  if (IsLoading()) ThrowArchive(CArchiveException::readOnly);
  // A class with schema 0xFFFF cannot be stored; ReadClass rejects the same value.
  if (pClassRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();
  InitMaps();
  auto it = m_storeMap.find(pClassRef);
  if (it != m_storeMap.end()) {
    DWORD nClassIndex = it->second;
    if (nClassIndex < wBigObjectTag) {
      *this << static_cast<WORD>(wClassTag | nClassIndex);
    } else {
      *this << wBigObjectTag;
      *this << (dwBigClassTag | nClassIndex);
    }
    return;
  }
  *this << wNewClassTag;
  pClassRef->Store(*this);
  if (m_nMapCount >= nMaxMapCount) ThrowArchive(CArchiveException::badIndex);
  m_storeMap[pClassRef] = m_nMapCount++;
}

// Writes an object's data only the first time it is met; later it writes just the index, so shared
// objects stay shared after loading.
void CArchive::WriteObject(const CObject* pOb) {
  if (IsLoading()) ThrowArchive(CArchiveException::readOnly);
  InitMaps();
  if (pOb == NULL) {
    *this << wNullTag;
    return;
  }
  auto it = m_storeMap.find(pOb);
  if (it != m_storeMap.end()) {
    DWORD nObIndex = it->second;
    if (nObIndex < wBigObjectTag) {
      *this << static_cast<WORD>(nObIndex);
    } else {
      *this << wBigObjectTag;
      *this << nObIndex;
    }
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  if (m_nMapCount >= nMaxMapCount) ThrowArchive(CArchiveException::badIndex);
  // The object is entered before Serialize runs, so a pointer back to it from its own members
  // becomes a reference instead of endless recursion. ReadObject enters it at the same point,
  // which keeps the indices equal.
  m_storeMap[pOb] = m_nMapCount++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class for a class tag. For an object tag it returns NULL and passes the index out
// through pObTag; a caller that gives no pObTag accepts classes only.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (IsStoring()) ThrowArchive(CArchiveException::writeOnly);
  InitMaps();
  WORD wTag;
  *this >> wTag;
  DWORD obTag;
  if (wTag == wBigObjectTag)
    *this >> obTag;
  else
    obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

  if ((obTag & dwBigClassTag) == 0) {
    // An object reference, not a class record.
    if (pObTag == NULL) ThrowArchive(CArchiveException::badIndex);
    *pObTag = obTag;
    return NULL;
  }

  CRuntimeClass* pClassRef;
  UINT nSchema;
  if (wTag == wNewClassTag) {
    pClassRef = CRuntimeClass::Load(*this, &nSchema);
    if (pClassRef == NULL || pClassRef->m_wSchema == 0xFFFF) ThrowArchive(CArchiveException::badClass);
    // A stored schema that differs from the program's is accepted only for classes marked
    // VERSIONABLE_SCHEMA, whose Serialize can ask GetObjectSchema which one it is reading.
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && (pClassRef->m_wSchema & VERSIONABLE_SCHEMA) == 0)
      ThrowArchive(CArchiveException::badSchema);
    if (m_nMapCount >= nMaxMapCount) ThrowArchive(CArchiveException::badIndex);
    m_loadArray.push_back(LoadEntry{pClassRef, TRUE, nSchema});
    m_nMapCount++;
  } else {
    DWORD nClassIndex = obTag & ~dwBigClassTag;
    // The index comes from the data, so it must lie in the table and name a class entry; an object
    // entry's pointer must not be cast to a class.
    if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].bIsClass)
      ThrowArchive(CArchiveException::badIndex);
    pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].pointer);
    nSchema = m_loadArray[nClassIndex].nSchema;
  }

  if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
    ThrowArchive(CArchiveException::badClass);
  if (pSchema != NULL)
    *pSchema = nSchema;
  else
    m_nObjectSchema = nSchema;
  return pClassRef;
}

// Loading passes no pSchema, so the stored schema is left in m_nObjectSchema for GetObjectSchema.
void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring())
    WriteClass(pClassRef);
  else
    ReadClass(pClassRef);
}

// Returns a new object filled from the data, or the one already read when the tag is a reference.
// Index 0 gives NULL, as does an entry cleared by ForgetLoadedObject.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
  if (pClassRef == NULL) {
    // A reference to an object read earlier (or the null object).
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].bIsClass) ThrowArchive(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].pointer);
    if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
      ThrowArchive(CArchiveException::badClass);
    return pOb;
  }

  if (pClassRef->m_pfnCreateObject == NULL) ThrowArchive(CArchiveException::badClass);
  if (m_nReadDepth >= nMaxReadDepth) ThrowArchive(CArchiveException::generic);
  CObject* pOb = pClassRef->CreateObject();
  if (pOb == NULL) AfxThrowMemoryException();
  if (m_nMapCount >= nMaxMapCount) {
    delete pOb;
    ThrowArchive(CArchiveException::badIndex);
  }
  // Remembered as an index, not a pointer or iterator, because nested reads append to m_loadArray
  // and may move its entries.
  size_t nEntry = m_loadArray.size();
  m_loadArray.push_back(LoadEntry{pOb, FALSE, 0});
  m_nMapCount++;
  // Nested objects set their own schema, so the outer value is put back afterwards on both the
  // normal and the failing path.
  UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  m_nReadDepth++;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // Nobody holds the half-read object yet, so it is freed here; what it already took over goes with it.
    m_nReadDepth--;
    // The entry stays in place to keep later indices right, but no longer points to the object
    // about to be freed.
    m_loadArray[nEntry].pointer = NULL;
    m_nObjectSchema = nSchemaSave;
    delete pOb;
    throw;
  }
  m_nReadDepth--;
  m_nObjectSchema = nSchemaSave;
  return pOb;
}

// Searches the load table from index mark onwards, skipping class entries.
BOOL CArchive::WasLoadedSince(size_t mark, const CObject* pOb) const {
  for (size_t i = mark; i < m_loadArray.size(); ++i)
    if (!m_loadArray[i].bIsClass && m_loadArray[i].pointer == pOb) return TRUE;
  return FALSE;
}

// Clears the pointer but keeps the slot, so other indices stay valid and later references to this
// object read as null.
void CArchive::ForgetLoadedObject(const CObject* pOb) {
  for (LoadEntry& entry : m_loadArray)
    if (!entry.bIsClass && entry.pointer == pOb) entry.pointer = NULL;
}

// Strings and geometry

CArchive& operator<<(CArchive& ar, const CString& string) {
  DWORD nLength = static_cast<DWORD>(string.GetLength());
  if (nLength < 255) {
    ar << static_cast<BYTE>(nLength);
  } else if (nLength < 0xFFFE) {
    ar << static_cast<BYTE>(0xFF);
    ar << static_cast<WORD>(nLength);
  } else {
    ar << static_cast<BYTE>(0xFF);
    ar << static_cast<WORD>(0xFFFF);
    ar << nLength;
  }
  ar.Write(static_cast<LPCTSTR>(string), nLength);
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
  BYTE bLength;
  ar >> bLength;
  DWORD nLength = bLength;
  if (bLength == 0xFF) {
    WORD wLength;
    ar >> wLength;
    nLength = wLength;
    if (wLength == 0xFFFF) ar >> nLength;
  }
  // Checked before the buffer is allocated, so a corrupt length fails here instead of asking for
  // up to 4 GB.
  ar.CheckCount(nLength, 1);
  if (nLength > 0x7FFFFFFF) AfxThrowArchiveException(CArchiveException::badIndex);
  CString result;
  LPTSTR pBuffer = result.GetBufferSetLength(static_cast<int>(nLength));
  if (ar.Read(pBuffer, nLength) != nLength) AfxThrowArchiveException(CArchiveException::endOfFile);
  // The target changes only after the whole text has been read; on an exception it keeps its old
  // value.
  string = std::move(result);
  return ar;
}

CArchive& operator<<(CArchive& ar, POINT point) { return ar << point.x << point.y; }

CArchive& operator<<(CArchive& ar, SIZE size) { return ar << size.cx << size.cy; }

// The order left, top, right, bottom is part of the stored format and must match the reading
// operator.
CArchive& operator<<(CArchive& ar, const RECT& rect) {
  return ar << rect.left << rect.top << rect.right << rect.bottom;
}

CArchive& operator>>(CArchive& ar, POINT& point) { return ar >> point.x >> point.y; }

CArchive& operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }

CArchive& operator>>(CArchive& ar, RECT& rect) { return ar >> rect.left >> rect.top >> rect.right >> rect.bottom; }
