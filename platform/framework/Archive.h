// CArchive: the framework's binary serialization stream, in its documented little-endian byte format.
#pragma once

#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"

class CFile;
class CDocument;

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
  // An archive still open is closed here (a storing one flushed); a failure then is swallowed, so Close
  // explicitly to see it.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  // Attributes
  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  BOOL IsBufferEmpty() const { return m_nBufPos >= m_buffer.size(); }
  CFile* GetFile() const { return m_pFile; }
  // The schema of the object being loaded, once; later calls give (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  CDocument* m_pDocument;

  // Raw bytes. Read returns fewer bytes than asked at the end of the data; the typed reads throw there.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  void Flush();
  void Close();
  // Closes without writing what is buffered and without throwing.
  void Abort();

  // Text lines: WriteString writes the text as it is; ReadString(CString&) reads up to a line feed and drops the
  // CR LF, FALSE at the end; ReadString(buffer) keeps the line feed (but not the CR), NULL at the end.
  void WriteString(LPCTSTR lpsz);
  LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  BOOL ReadString(CString& rString);

  // Values, little-endian. int is stored as LONG and unsigned as DWORD (the same types here), short as WORD,
  // char as BYTE.
  CArchive& operator<<(BYTE by);
  CArchive& operator<<(WORD w);
  CArchive& operator<<(int i);
  CArchive& operator<<(unsigned u);
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);
  CArchive& operator<<(short w) { return *this << static_cast<WORD>(w); }
  CArchive& operator<<(char ch) { return *this << static_cast<BYTE>(ch); }
  CArchive& operator>>(BYTE& by);
  CArchive& operator>>(WORD& w);
  CArchive& operator>>(int& i);
  CArchive& operator>>(unsigned& u);
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);
  CArchive& operator>>(short& w);
  CArchive& operator>>(char& ch);

  // Element counts: a WORD, or 0xFFFF and a DWORD for counts of 0xFFFF and more.
  DWORD ReadCount();
  void WriteCount(DWORD dwCount);

  // Objects and class records
  void WriteObject(const CObject* pOb);
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  void WriteClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL, DWORD* pObTag = NULL);
  void SerializeClass(const CRuntimeClass* pClassRef);
  // Registers an object that is not written (or read) itself, so that later references to it are.
  void MapObject(const CObject* pOb);
  // A mark of the objects read so far, so that a reader of many objects can tell the ones it made from references
  // to objects read before; and whether `pOb` was made after the mark.
  size_t GetLoadMark() const { return m_loadArray.size(); }
  BOOL WasLoadedSince(size_t mark, const CObject* pOb) const;
  // Forgets an object this archive made that its reader frees after a failure, so that no later reference to it
  // hands it out.
  void ForgetLoadedObject(const CObject* pOb);
  void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128);
  void SetLoadParams(UINT nGrowBy = 1024);

  // The classes a loading archive may create or name. None are allowed until the reader lists them: stored data
  // must never make the program create an object of a class its reader did not expect.
  void AllowClass(CRuntimeClass* pClass);
  void SetAllowedClasses(std::initializer_list<CRuntimeClass*> classes);
  CRuntimeClass* const* GetAllowedClasses() const { return m_allowedClasses.data(); }
  int GetAllowedClassCount() const { return static_cast<int>(m_allowedClasses.size()); }

  // Throws endOfFile unless nCount elements of at least nMinBytesEach bytes can still follow; readers call it
  // before sizing anything by a stored count, so a lying count never becomes a huge allocation.
  void CheckCount(ULONGLONG nCount, UINT nMinBytesEach);

 protected:
  struct LoadEntry {
    void* pointer;
    BOOL bIsClass;
    UINT nSchema;
  };

  void FillBuffer(UINT nBytesNeeded);
  void ReadExact(void* lpBuf, UINT nCount);
  ULONGLONG BytesRemaining() const;
  void InitMaps();
  [[noreturn]] void ThrowArchive(int cause) const;

  CFile* m_pFile;
  UINT m_nMode;
  UINT m_nBufSize;
  std::vector<BYTE> m_buffer;  // loading: bytes read ahead; storing: bytes not yet written
  size_t m_nBufPos;            // loading: the next byte to hand out
  UINT m_nObjectSchema;
  UINT m_nReadDepth;  // objects being read inside one another
  BOOL m_bMapsReady;
  DWORD m_nMapCount;
  std::unordered_map<const void*, DWORD> m_storeMap;
  std::vector<LoadEntry> m_loadArray;
  std::vector<CRuntimeClass*> m_allowedClasses;
};

// CString in the archive: the length (BYTE below 255; else 0xFF and a WORD below 0xFFFE; else 0xFF, 0xFFFF and
// a DWORD), then the bytes without a terminator.
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);
// Geometry records, field by field.
CArchive& operator<<(CArchive& ar, POINT point);
CArchive& operator<<(CArchive& ar, SIZE size);
CArchive& operator<<(CArchive& ar, const RECT& rect);
CArchive& operator>>(CArchive& ar, POINT& point);
CArchive& operator>>(CArchive& ar, SIZE& size);
CArchive& operator>>(CArchive& ar, RECT& rect);
