// Global memory blocks kept in one table; a handle is the block's index plus one.
#include "platform/windowing/GlobalMemory.h"

#include <memory>
#include <vector>

#include "platform/system/LastError.h"

namespace {

struct GlobalBlock {
  std::vector<BYTE> bytes;
  UINT flags = 0;
  UINT lockCount = 0;
};

// Freed slots are reused lowest first, so handles stay small and repeat from run to run.
std::vector<std::unique_ptr<GlobalBlock>>& Blocks() {
  static std::vector<std::unique_ptr<GlobalBlock>> s_blocks;
  return s_blocks;
}

GlobalBlock* FindBlock(HGLOBAL hMem) {
  uint32_t index = IndexFromHandle(hMem);
  std::vector<std::unique_ptr<GlobalBlock>>& blocks = Blocks();
  if (index == 0 || index > blocks.size() || !blocks[index - 1]) {
    SetLastError(ERROR_INVALID_HANDLE);
    return NULL;
  }
  return blocks[index - 1].get();
}

// A request beyond this is refused as Windows refuses it: no block of the program comes near it.
const SIZE_T kMaxBlockSize = 0x7FFFFFFF;

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  if (dwBytes > kMaxBlockSize) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return NULL;
  }
  auto block = std::make_unique<GlobalBlock>();
  block->bytes.assign(dwBytes, 0);  // zeroed whatever the flags: reading fresh memory is never undefined here
  block->flags = uFlags;
  std::vector<std::unique_ptr<GlobalBlock>>& blocks = Blocks();
  size_t slot = 0;
  while (slot < blocks.size() && blocks[slot]) slot++;
  if (slot == blocks.size()) blocks.emplace_back();
  blocks[slot] = std::move(block);
  return HandleFromIndex<HGLOBAL>(static_cast<uint32_t>(slot + 1));
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  GlobalBlock* block = FindBlock(hMem);
  if (block == NULL) return NULL;
  if (uFlags & GMEM_MODIFY) {
    block->flags = (block->flags & ~static_cast<UINT>(GMEM_DISCARDABLE)) | (uFlags & GMEM_DISCARDABLE);
    return hMem;
  }
  if (dwBytes > kMaxBlockSize) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return NULL;
  }
  block->bytes.resize(dwBytes, 0);
  return hMem;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (hMem == NULL) return NULL;
  if (FindBlock(hMem) == NULL) return hMem;
  Blocks()[IndexFromHandle(hMem) - 1].reset();
  return NULL;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  GlobalBlock* block = FindBlock(hMem);
  if (block == NULL) return NULL;
  block->lockCount++;
  // An empty block still has an address to lock; callers only use it with a size of zero.
  if (block->bytes.empty()) block->bytes.reserve(1);
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  GlobalBlock* block = FindBlock(hMem);
  if (block == NULL) return FALSE;
  if (block->lockCount > 0) block->lockCount--;
  if (block->lockCount == 0) SetLastError(NO_ERROR);
  return block->lockCount > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  GlobalBlock* block = FindBlock(hMem);
  return block == NULL ? 0 : block->bytes.size();
}

UINT GlobalFlags(HGLOBAL hMem) {
  GlobalBlock* block = FindBlock(hMem);
  return block == NULL ? 0 : (block->lockCount & 0xFF) | (block->flags & GMEM_DISCARDABLE);
}

void ResetGlobalMemory() { Blocks().clear(); }
