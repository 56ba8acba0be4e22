// CSharedFile: a memory file in a global memory block, as the clipboard and drag-and-drop data need.
#pragma once

#include "platform/framework/MemFile.h"
#include "platform/windowing/GlobalMemory.h"

class CSharedFile : public CMemFile {
  DECLARE_DYNAMIC(CSharedFile)
 public:
  explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
  ~CSharedFile() override;

  // Hands the block to the caller (unlocked) and leaves the file empty.
  HGLOBAL Detach();
  // Reads (and, when allowed, grows) an existing block; the file takes it over.
  void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

 protected:
  BYTE* Alloc(DWORD nBytes) override;
  BYTE* Realloc(BYTE* lpMem, DWORD nBytes) override;
  void Free(BYTE* lpMem) override;

  UINT m_nAllocFlags;
  HGLOBAL m_hGlobalMemory;
  BOOL m_bAllowGrow;
};
