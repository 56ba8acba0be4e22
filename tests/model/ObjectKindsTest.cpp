// The kind table (GPD words, display names, default layers) and the factory that reads object lists by kind code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/ObjectKinds.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestServices.h"
#include "tests/model/ObjectTestWindow.h"

using orv::testing::CTestObject;
using orv::testing::ObjectTestWindow;

namespace {

// The tests here check the kind table against literal expectations, then write a list of two
// objects to disk and read it back through readers registered by kind code. The fixture builds a
// window and installs the model services and the object factory before a test body runs, because
// objects are created against all three. Services, factory and registered readers are shared state
// outside the fixture, so TearDown clears them while the window and services_ still exist. Objects
// made in a test hold a pointer to the window and must be gone before TearDown resets it.
class ObjectKinds : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ObjectTestWindow>();
    SetModelServices(&services_);
    InstallObjectFactory();
  }
  void TearDown() override {
    // Readers registered by one test would otherwise still be there for the next, which could then
    // pass without registering its own.
    ClearObjectReaders();
    SetObjectFactory(nullptr);
    SetModelServices(nullptr);
    window.reset();
    PlatformTest::TearDown();
  }
  orv::testing::CTestModelServices services_{true};
  // The static_cast goes to the model base first because reinterpret_cast does not adjust the
  // address. The read test relies on this when it compares an object's GetWindow() with
  // window.get().
  CDrawingWnd* Wnd() { return reinterpret_cast<CDrawingWnd*>(static_cast<CDrawingWndModel*>(window.get())); }

  std::unique_ptr<ObjectTestWindow> window;
};

std::string KindName(int32_t kind) {
  // The text belongs to the caller and is released with free, so it is copied into a string first.
  // A null result becomes an empty name, which a comparison reports as a plain mismatch.
  char* text = LoadKindName(kind);
  std::string name = text ? text : "";
  std::free(text);
  return name;
}

TEST_F(ObjectKinds, EveryKindHasItsWordNameAndDefaultLayer) {
  // kind, GPD word (null: none), display name, default layer of a new object
  struct Case {
    int32_t kind;
    const char* word;
    const char* name;
    // The layer is listed apart from the name because the two can differ: kind 10 is shown as
    // "Çember" but goes to "Daire", and kinds 20 to 22 share "Ölçülendirme".
    const char* layer;
  } cases[] = {
      {2, "WALL", "Duvar", "Duvar"},
      {3, "TEXT", "Yazı", "Yazı"},
      {4, "COLUMN", "Kolon", "Kolon"},
      {5, "BEAM", "Kiriş", "Kiriş"},
      {6, "AXIS", "Aks", "Aks"},
      {7, "SLAB2", "Döşeme", "Döşeme"},
      {8, "LINE", "Çizgi", "Çizgi"},
      {9, "ARC", "Yay", "Yay"},
      {10, "CIRCLE", "Çember", "Daire"},
      {11, nullptr, "Tarama", "Tarama"},
      {12, "FOUNDATION", "S. Temel", "Temel"},
      {13, "SHOLE", "Döşeme Boşluğu", "Döşeme Boşluğu"},
      {14, nullptr, "Kütüphane", "Kütüphane"},
      {15, "CONBEAM", "Bağ Kirişi", "Bağ Kirişi"},
      {16, "FOUNDSLAB", "Radye Döşeme", "Radye Temel"},
      {17, "PANEL", "Panel", "Panel"},
      {18, nullptr, "Kapı/Pencere", "Kapı/Pencere"},
      {19, "ROOF", "Çatı", "Çatı"},
      {20, nullptr, "İç Ölçü", "Ölçülendirme"},
      {21, nullptr, "Dış Ölçü", "Ölçülendirme"},
      {22, nullptr, "Serbest Ölçü", "Ölçülendirme"},
      {23, nullptr, "Kesit Kot", "Kesit Kot"},
      {24, nullptr, "Kot", "Kot"},
      {28, "SFOUND", "Tekil Temel", "Tekil Temel"},
      {29, nullptr, "Işık / Kamera", "Işık"},
      {30, nullptr, "Kamera Yolu", "Kamera Yolu"},
      {31, nullptr, "Etiket", "Etiket"},
      {32, "ROOFPLANE", "Çatı Yüzeyi", "Çatı Yüzeyi"},
      {33, nullptr, "Bitmap", "Bitmap"},
      {34, nullptr, "Donatı", "Standart"},
      {35, nullptr, "Blok", "Standart"},
      {36, "LOAD", "Yük", "Yük"},
      {40, nullptr, "Merdiven", "Merdiven"},
      {41, nullptr, "Eğri", "Eğri"},
      {42, nullptr, "Serbest Çizgi", "Serbest Çizgi"},
      {43, "ASEDGE", "Mimari Döşeme Kenarı", "Mimari Döşeme Kenarı"},
      {44, "SSEDGE", "Statik Döşeme Kenarı", "Statik Döşeme Kenarı"},
      {45, "FSEDGE", "Radye Döşeme Kenarı", "Radye Döşeme Kenarı"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    const char* word = GetKindGpdWord(c.kind);
    if (c.word) {
      ASSERT_NE(word, nullptr);
      EXPECT_STREQ(word, c.word);
      // The lookup must also work backwards, so two kinds cannot share a word.
      EXPECT_EQ(GetKindByGpdWord(c.word), c.kind);
    } else {
      EXPECT_EQ(word, nullptr);
    }
    // Name ids follow the code, so kind 2 has id 10002.
    EXPECT_EQ(GetKindNameId(c.kind), 10000u + static_cast<UINT>(c.kind));
    EXPECT_EQ(KindName(c.kind), c.name);
    CTestObject object(window.get(), c.kind, 0);
    EXPECT_STREQ(object.GetLayer()->m_name, c.layer);
  }
  // Kinds 0 and 1 have a display name although the next test shows that neither can be stored.
  EXPECT_EQ(KindName(0), "BOŞ");
  EXPECT_EQ(KindName(1), "D.N.");
}

TEST_F(ObjectKinds, OnlyKindsWithAClassAreStored) {
  // Kind 16 has a word, a name and a layer, yet no stored class. The others are 0 and 1, gaps in
  // the numbering, or codes outside the table such as -1 and 46.
  for (int32_t kind : {0, 1, 16, 25, 26, 27, 37, 38, 39, -1, 46, 1000}) {
    EXPECT_FALSE(IsStoredKind(kind)) << kind;
    EXPECT_FALSE(RegisterObjectReader(kind, CTestObject::Read)) << kind;
  }
  for (int32_t kind : {2, 3, 4, 5, 15, 17, 20, 21, 22, 28, 35, 36, 40, 42, 43, 44, 45}) EXPECT_TRUE(IsStoredKind(kind));
  // A class may serve several kinds: a panel is stored as a beam, and kind 45 as a strip
  // foundation.
  EXPECT_STREQ(FindObjectKind(17)->className, "CBeam");
  EXPECT_STREQ(FindObjectKind(45)->className, "CStripFoundation");
  EXPECT_EQ(FindObjectKind(46), nullptr);
}

TEST_F(ObjectKinds, GpdWordsMatchExactly) {
  EXPECT_EQ(GetKindByGpdWord("COLUMN"), KIND_COLUMN);
  EXPECT_EQ(GetKindByGpdWord("column"), KIND_NONE);
  // "SLAB" is only the beginning of the real word "SLAB2", so a prefix must not match.
  EXPECT_EQ(GetKindByGpdWord("SLAB"), KIND_NONE);
  EXPECT_EQ(GetKindByGpdWord(nullptr), KIND_NONE);
}

TEST_F(ObjectKinds, AnObjectListIsReadBackByKindThroughTheRegisteredClasses) {
  ASSERT_TRUE(RegisterObjectReader(KIND_COLUMN, CTestObject::Read));
  ASSERT_TRUE(RegisterObjectReader(KIND_PANEL, CTestObject::Read));
  // The panel needs two points so that index 1 is valid in SetNodeXY below.
  CTestObject column(window.get(), KIND_COLUMN, 1), panel(window.get(), KIND_PANEL, 2);
  column.m_own = 11;
  panel.m_own = 22;
  panel.SetNodeXY(1, 3, 4);
  CLinkedList written;
  written.Append(&column);
  written.Append(&panel);
  const std::string path = ProgramPath("objects.bin");
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    WriteObjectList(nullptr, &written, file, false);
    file.Close();
  }
  // The column and panel live on the stack, so the list only lets go of them here and must not
  // free them.
  written.RemoveAll();

  CLinkedList read;
  {
    CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
    ASSERT_FALSE(file.GetError());
    EXPECT_TRUE(ReadObjectList(nullptr, &read, file, Wnd(), false));
  }
  ASSERT_EQ(read.GetCount(), 2);
  auto* first = static_cast<CTestObject*>(read.GetAt(0));
  auto* second = static_cast<CTestObject*>(read.GetAt(1));
  EXPECT_EQ(first->GetKind(), KIND_COLUMN);
  EXPECT_EQ(first->m_own, 11);
  EXPECT_EQ(second->GetKind(), KIND_PANEL);  // a multi-kind class keeps the code it was given
  EXPECT_EQ(second->m_own, 22);
  EXPECT_EQ(second->m_y[1], 4);
  EXPECT_EQ(second->GetWindow(), window.get());
  // These objects came from new in CTestObject::Read, so the test deletes them. RemoveAll then
  // drops the dangling pointers, and the last check can start from an empty list.
  delete first;
  delete second;
  read.RemoveAll();

  // Without a class for the kind the list cannot go on.
  ClearObjectReaders();
  CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
  EXPECT_FALSE(ReadObjectList(nullptr, &read, file, Wnd(), false));
  EXPECT_TRUE(file.HasReadFailed());
  EXPECT_EQ(read.GetCount(), 0);
}

}  // namespace
