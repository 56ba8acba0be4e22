// Dragged data without a drag: the source's cache, the receiving data object, archived records in shared files,
// and the rules of registering drop targets.
#include "DragDropTest.h"

namespace dragdrop_test {
namespace {

// Checks how data passes from a source's cache to a receiving data object with no drag running,
// and how drop targets bind to windows. The data tests cache blocks in a COleDataSource, attach a
// COleDataObject to its GetDragData and read back what a receiver would get. The source must
// outlive that reading, as it holds the blocks, while what the receiver is given is freed by the
// test. The last two tests register CRecordingTarget objects directly.
class DragDataTest : public DragDropTest {};

TEST_F(DragDataTest, CachingAFormatAgainReplacesAndFreesItsOldBlock) {
  COleDataSource source;
  HGLOBAL first = BlockOf("eski");
  source.CacheGlobalData(TestFormat(), first);
  // Caching hands the block to the source, so the test frees neither one; the second call has to
  // release `first` itself.
  source.CacheGlobalData(TestFormat(), BlockOf("yeni"));
  EXPECT_EQ(::GlobalSize(first), 0u);  // no longer a live block

  COleDataObject data;
  data.Attach(source.GetDragData());
  HGLOBAL copy = data.GetGlobalData(TestFormat());
  EXPECT_EQ(BytesOf(copy), "yeni");
  ::GlobalFree(copy);
}

TEST_F(DragDataTest, TheReceiverGetsItsOwnCopyOfEachFormat) {
  COleDataSource source;
  source.CacheGlobalData(TestFormat(), BlockOf("kiriş"));
  source.CacheGlobalData(OtherFormat(), BlockOf("döşeme"));
  COleDataObject data;
  data.Attach(source.GetDragData());

  HGLOBAL copy = data.GetGlobalData(TestFormat());
  ASSERT_NE(copy, nullptr);
  // Spoils the receiver's copy, which is then freed. Had the source handed out its own block, the
  // second read would find the X or a dead handle.
  static_cast<char*>(::GlobalLock(copy))[0] = 'X';
  ::GlobalUnlock(copy);
  ::GlobalFree(copy);
  HGLOBAL again = data.GetGlobalData(TestFormat());
  EXPECT_EQ(BytesOf(again), "kiriş");
  ::GlobalFree(again);
  HGLOBAL other = data.GetGlobalData(OtherFormat());
  EXPECT_EQ(BytesOf(other), "döşeme");
  ::GlobalFree(other);
}

TEST_F(DragDataTest, AFormatNotOfferedGivesNothing) {
  COleDataSource source;
  source.CacheGlobalData(TestFormat(), BlockOf("perde"));
  COleDataObject data;
  data.Attach(source.GetDragData());
  const CLIPFORMAT missing = static_cast<CLIPFORMAT>(::RegisterClipboardFormat("OrvNeverOffered"));
  EXPECT_FALSE(data.IsDataAvailable(missing));
  EXPECT_EQ(data.GetGlobalData(missing), nullptr);
  EXPECT_EQ(data.GetFileData(missing), nullptr);
  EXPECT_TRUE(data.IsDataAvailable(TestFormat()));

  // `data` stays attached and looks into the source's live cache, so emptying the source shows at
  // once.
  source.Empty();
  EXPECT_FALSE(data.IsDataAvailable(TestFormat()));
  COleDataObject unattached;
  EXPECT_FALSE(unattached.IsDataAvailable(TestFormat()));
  EXPECT_EQ(unattached.GetFileData(TestFormat()), nullptr);
}

TEST_F(DragDataTest, AnArchivedRecordTravelsInASharedFileAndReadsBackAsAFile) {
  COleDataSource source;
  {
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
    CArchive ar(&file, CArchive::store);
    ar << static_cast<DWORD>(32787) << static_cast<int>(-1) << CString("&Sil");
    // Closing flushes the archive's buffer into the file; detaching the memory first would lose
    // those bytes.
    ar.Close();
    // Detach gives the block up, so the file's destructor at the end of this scope does not free
    // what the source now owns.
    source.CacheGlobalData(TestFormat(), file.Detach());
  }
  COleDataObject data;
  data.Attach(source.GetDragData());
  CFile* file = data.GetFileData(TestFormat());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetPosition(), 0u);
  DWORD command = 0;
  int image = 0;
  CString text;
  {
    CArchive ar(file, CArchive::load, 4096);
    // The archive stores no field names, so the load must follow the order of the store: DWORD,
    // int, string.
    ar >> command >> image >> text;
    ar.Close();
  }
  file->Close();
  delete file;
  EXPECT_EQ(command, 32787u);
  EXPECT_EQ(image, -1);
  EXPECT_EQ(text, CString("&Sil"));
}

TEST_F(DragDataTest, AWindowTakesOneTargetAndATargetOneWindow) {
  CWnd first, second;
  ASSERT_TRUE(first.CreateEx(0, nullptr, "Bir", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  ASSERT_TRUE(second.CreateEx(0, nullptr, "İki", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50, nullptr, nullptr));
  CRecordingTarget a, b;
  EXPECT_TRUE(a.Register(&first));
  EXPECT_FALSE(a.Register(&second));  // already registered elsewhere
  EXPECT_FALSE(b.Register(&first));   // the window has a target
  EXPECT_EQ(a.m_hWnd, first.m_hWnd);
  // A refused registration leaves the target unbound, so b can still take the window once a lets
  // go.
  EXPECT_EQ(b.m_hWnd, nullptr);
  a.Revoke();
  EXPECT_EQ(a.m_hWnd, nullptr);
  EXPECT_TRUE(b.Register(&first));
  {
    CRecordingTarget scoped;
    EXPECT_TRUE(scoped.Register(&second));
  }
  // The target gone with its scope left the window free.
  EXPECT_TRUE(a.Register(&second));

  CWnd unborn;
  CRecordingTarget c;
  EXPECT_FALSE(c.Register(&unborn));
  EXPECT_FALSE(c.Register(nullptr));
}

TEST_F(DragDataTest, ADestroyedWindowTakesItsRegistrationWithIt) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Bir", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  CRecordingTarget target;
  ASSERT_TRUE(target.Register(&wnd));
  // DestroyWindow clears m_hWnd, so the handle is kept for the lookup after it.
  const HWND old = wnd.m_hWnd;
  wnd.DestroyWindow();
  EXPECT_EQ(orv::platform::DropTargetOf(old), nullptr);

  // A new window may reuse the handle; revoking the old registration leaves the newcomer's alone.
  CWnd newcomer;
  ASSERT_TRUE(newcomer.CreateEx(0, nullptr, "Yeni", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  CRecordingTarget other;
  ASSERT_TRUE(other.Register(&newcomer));
  target.Revoke();
  EXPECT_NE(orv::platform::DropTargetOf(newcomer.m_hWnd), nullptr);
  CRecordingTarget third;
  EXPECT_FALSE(third.Register(&newcomer));
}

}  // namespace
}  // namespace dragdrop_test
