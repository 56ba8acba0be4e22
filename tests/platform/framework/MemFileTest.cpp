// CMemFile and CSharedFile: growth, positions, attached buffers and global memory blocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/framework.h"

// Writes and reads through memory-backed files, first over ordinary heap buffers and then over
// global memory handles. Ownership is the thread between the tests: Detach empties the file and
// leaves the buffer to the caller, who must free it or give it to another file. The last test
// works on global handles directly and ends by resetting them, after which handles still held are
// dead.
TEST(MemFile, GrowsInStepsAndKeepsPositions) {
  CMemFile file(16);
  file.Write("abcdef", 6);
  EXPECT_EQ(file.GetLength(), 6u);
  file.Seek(10, CFile::begin);
  file.Write("Z", 1);  // the gap reads as zeros
  EXPECT_EQ(file.GetLength(), 11u);
  char buffer[16] = {};
  file.SeekToBegin();
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 11u);
  EXPECT_EQ(std::memcmp(buffer, "abcdef\0\0\0\0Z", 11), 0);
  EXPECT_EQ(file.Read(buffer, 4), 0u);
  std::string big(5000, 'q');
  file.Write(big.data(), static_cast<UINT>(big.size()));
  EXPECT_EQ(file.GetLength(), 5011u);
  // Cutting the file below the position pulls the position back too, from 5011 to 4.
  file.SetLength(4);
  EXPECT_EQ(file.GetLength(), 4u);
  EXPECT_EQ(file.GetPosition(), 4u);
  try {
    file.Seek(-1, CFile::begin);
    ADD_FAILURE() << "negative seek accepted";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::badSeek);
    e->Delete();
  }
}

TEST(MemFile, AttachedFixedBufferCannotGrow) {
  BYTE buffer[4] = {1, 2, 3, 4};
  CMemFile file(buffer, sizeof(buffer));
  EXPECT_EQ(file.GetLength(), 4u);
  file.Write("xy", 2);
  EXPECT_EQ(buffer[0], 'x');
  try {
    // The position is 2 after the first write, so 2 + 3 = 5 bytes would be needed where 4 exist.
    file.Write("123", 3);
    ADD_FAILURE() << "fixed buffer grew";
  } catch (CMemoryException* e) {
    e->Delete();
  }
}

TEST(MemFile, DetachHandsTheBufferOver) {
  CMemFile file;
  file.Write("veri", 4);
  BYTE* p = file.Detach();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "veri", 4), 0);
  EXPECT_EQ(file.GetLength(), 0u);
  std::free(p);
  // An attached growable buffer becomes the file's own.
  BYTE* q = static_cast<BYTE*>(std::malloc(2));
  // The step of 8 lets the file reallocate the block, so q may be stale after the write; the
  // pointer from Detach is the one to free.
  file.Attach(q, 2, 8);
  file.Write("uzun metin", 10);
  EXPECT_EQ(file.GetLength(), 10u);
  std::free(file.Detach());
}

TEST(SharedFile, DataTravelsInAGlobalMemoryBlock) {
  HGLOBAL hMem;
  {
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
    CArchive ar(&file, CArchive::store);
    ar << CString("düğme") << static_cast<DWORD>(7);
    // Close flushes the archive into the file, so the length holds only afterwards: 1 count byte +
    // 5 characters + 4 for the DWORD = 10.
    ar.Close();
    EXPECT_EQ(file.GetLength(), 10u);
    hMem = file.Detach();
  }
  ASSERT_NE(hMem, nullptr);
  EXPECT_EQ(GlobalSize(hMem), 4096u);
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(hMem));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 5);
  GlobalUnlock(hMem);

  CSharedFile reader;
  reader.SetHandle(hMem, FALSE);
  CArchive ar(&reader, CArchive::load);
  CString text;
  DWORD dw = 0;
  ar >> text >> dw;
  EXPECT_STREQ(text, "düğme");
  EXPECT_EQ(dw, 7u);
  ar.Close();
  reader.Close();  // frees the block it took over
  EXPECT_EQ(GlobalSize(hMem), 0u);
}

TEST(GlobalMemory, HandlesAreSmallTableIndicesReusedLowestFirst) {
  HGLOBAL a = GlobalAlloc(GHND, 10);
  HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 20);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_LT(reinterpret_cast<uintptr_t>(a), 0x10000u);
  EXPECT_EQ(GlobalSize(b), 20u);
  BYTE* p = static_cast<BYTE*>(GlobalLock(a));
  EXPECT_EQ(p[9], 0);
  EXPECT_TRUE(GlobalLock(a) != NULL);
  // Two locks are held: the first unlock leaves one and returns TRUE, the second reaches zero and
  // returns FALSE.
  EXPECT_TRUE(GlobalUnlock(a));
  EXPECT_FALSE(GlobalUnlock(a));
  EXPECT_EQ(GlobalReAlloc(a, 100, GMEM_MOVEABLE), a);
  EXPECT_EQ(GlobalSize(a), 100u);
  EXPECT_EQ(GlobalFree(a), nullptr);
  EXPECT_EQ(GlobalFree(a), a);  // already freed
  EXPECT_EQ(GlobalLock(a), nullptr);
  HGLOBAL c = GlobalAlloc(GMEM_MOVEABLE, 1);
  // The slot freed by a is lower than b's, so it is handed out next.
  EXPECT_EQ(c, a);
  ResetGlobalMemory();
  EXPECT_EQ(GlobalSize(b), 0u);
  EXPECT_EQ(GlobalSize(c), 0u);
}
