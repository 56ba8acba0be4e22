// The archive's byte format, object graphs with class records and schemas, and its defences against bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/SourceTree.h"

namespace {

// Checks the archive by its exact bytes: Store runs a writer against an archive over a memory file
// and hands back what it wrote, and Load runs a reader over such bytes, turning an archive
// exception into its cause. Tests compare stored bytes with literal ones, read them back, or
// damage them first and expect a certain cause. CShape, CCircle, CDrawing and CLink supply object
// graphs with shared, owned and nested pointers. The shape counters are shared by the whole
// program, so a test takes a baseline or resets a counter before it relies on one.
int g_shapesConstructed = 0;
// Goes up in CShape's constructor and down in its destructor, so circles count too, through their
// base. Tests compare it with a value taken just before the read: equality means that each shape
// made by a failed read was freed once.
int g_shapesAlive = 0;

class CShape : public CObject {
  DECLARE_SERIAL(CShape)
 public:
  CShape() {
    g_shapesConstructed++;
    g_shapesAlive++;
  }
  ~CShape() override { g_shapesAlive--; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_nId << m_strName;
      ar << m_pPeer;
    } else {
      // Kept in a field because CCircle::Serialize has to branch on it after this base part has
      // run.
      m_nLoadedSchema = ar.GetObjectSchema();
      ar >> m_nId >> m_strName;
      CObject* pPeer = NULL;
      ar >> pPeer;
      m_pPeer = static_cast<CShape*>(pPeer);
    }
  }
  int m_nId = 0;
  CString m_strName;
  CShape* m_pPeer = NULL;  // not owned
  UINT m_nLoadedSchema = 0;
};
IMPLEMENT_SERIAL(CShape, CObject, 1)

// Versionable: schema 1 had no radius.
class CCircle : public CShape {
  DECLARE_SERIAL(CCircle)
 public:
  // The base part comes first in both directions, and it is also what sets m_nLoadedSchema for the
  // test below. A circle stored under schema 1 leaves the radius at 0 and consumes no bytes for
  // it; reading it anyway would swallow the next 8 bytes of the input.
  void Serialize(CArchive& ar) override {
    CShape::Serialize(ar);
    if (ar.IsStoring()) {
      ar << m_dRadius;
    } else if (m_nLoadedSchema >= 2) {
      ar >> m_dRadius;
    }
  }
  double m_dRadius = 0;
};
// The versionable bit lets a record with another schema through to Serialize. CShape lacks it, so
// a CShape record with schema 2 is refused with badSchema. The bit itself is not stored: the
// record holds plain 2.
IMPLEMENT_SERIAL(CCircle, CShape, VERSIONABLE_SCHEMA | 2)

class CDrawing : public CObject {
  DECLARE_SERIAL(CDrawing)
 public:
  // The drawing owns its shapes, while their peer pointers own nothing, so a shape that is also
  // some other shape's peer is still deleted once. This holds as long as a shape is in the list
  // only once. GetNext moves pos on before the delete.
  ~CDrawing() override {
    POSITION pos = m_shapes.GetHeadPosition();
    while (pos != NULL) delete m_shapes.GetNext(pos);
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_strTitle;
    else
      ar >> m_strTitle;
    m_shapes.Serialize(ar);
  }
  CString m_strTitle;
  CTypedPtrList<CObList, CShape*> m_shapes;
};
IMPLEMENT_SERIAL(CDrawing, CObject, 1)

// Owns the next link of a chain, which it reads as an object of its own.
class CLink : public CObject {
  DECLARE_SERIAL(CLink)
 public:
  // Deleting the head deletes the whole chain by recursion, one destructor call inside another for
  // each link.
  ~CLink() override { delete m_pNext; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_pNext;
    } else {
      // Reading the next link runs its Serialize inside this one, so the nesting is as deep as the
      // chain is long, until a null link ends it.
      ar >> m_pNext;
    }
  }
  CLink* m_pNext = NULL;
};
IMPLEMENT_SERIAL(CLink, CObject, 1)

class CPlain : public CObject {
  // Gives the class a runtime class that can create it, but no schema, which is why storing one is
  // refused.
  DECLARE_DYNCREATE(CPlain)
};
IMPLEMENT_DYNCREATE(CPlain, CObject)

std::vector<BYTE> Bytes(CMemFile& file) {
  std::vector<BYTE> bytes(file.GetLength());
  // Writing left the position at the end, so a read without this would find nothing.
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

template <typename Fn>
std::vector<BYTE> Store(Fn write) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  // Close pushes the archive's buffer into the file. Bytes would miss whatever was still buffered
  // if it ran before this.
  ar.Close();
  return Bytes(file);
}

// Reads `bytes` through a loading archive that allows the test classes; returns the archive exception cause,
// or none when reading succeeded.
template <typename Fn>
int Load(std::vector<BYTE> bytes, Fn read,
         std::initializer_list<CRuntimeClass*> allowed = {RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle),
                                                          RUNTIME_CLASS(CDrawing)}) {
  CMemFile file(bytes.empty() ? NULL : bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  // Has to come before the read, as classes are checked against this set while their records are
  // read. A test with other classes, such as CLink or CObList, must pass its own list.
  ar.SetAllowedClasses(allowed);
  try {
    read(ar);
  } catch (CArchiveException* e) {
    // The cause is copied out first, because Delete may free the exception. Only archive
    // exceptions are turned into a result; another kind leaves Load and reaches the test.
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return CArchiveException::none;
}

std::vector<BYTE> StoreDrawing() {
  CDrawing drawing;
  drawing.m_strTitle = "Kat planı";
  CShape* pA = new CShape;
  pA->m_nId = 7;
  pA->m_strName = "kolon";
  CCircle* pB = new CCircle;
  pB->m_nId = 8;
  pB->m_strName = "daire";
  pB->m_dRadius = 2.5;
  // Peers point backwards in list order: the circle to the first shape, the third shape to the
  // circle. Each peer has thus been written by the time it is referred to, and is stored as an
  // index instead of a nested object.
  pB->m_pPeer = pA;
  CShape* pC = new CShape;
  pC->m_nId = 9;
  pC->m_pPeer = pB;
  drawing.m_shapes.AddTail(pA);
  drawing.m_shapes.AddTail(pB);
  drawing.m_shapes.AddTail(pC);
  // The bytes are complete before drawing goes out of scope and deletes its three shapes.
  return Store([&](CArchive& ar) { ar << &drawing; });
}

// Three shapes, the third referring to the first, in an array of objects.
std::vector<BYTE> StoreShapeArray() {
  CShape a, b, c;
  a.m_nId = 1;
  b.m_nId = 2;
  c.m_nId = 3;
  c.m_pPeer = &a;
  CTypedPtrArray<CObArray, CShape*> shapes;
  shapes.Add(&a);
  shapes.Add(&b);
  shapes.Add(&c);
  return Store([&](CArchive& ar) { shapes.Serialize(ar); });
}

std::vector<BYTE> InputBytes(const char* name) {
  FILE* f = std::fopen((SourceTreeFolder() + "/tests/platform/framework/inputs/" + name).c_str(), "rb");
  std::vector<BYTE> bytes;
  // A file that can't be opened gives an empty vector, so the caller has to check the size before
  // trusting a comparison.
  if (!f) return bytes;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes.push_back(static_cast<BYTE>(c));
  std::fclose(f);
  return bytes;
}

}  // namespace

// Values and counts

TEST(Archive, ValuesAreWrittenLittleEndianInTheirOwnWidths) {
  std::vector<BYTE> bytes = Store([](CArchive& ar) {
    ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<LONG>(-2)
       << static_cast<DWORD>(0x89ABCDEF) << 1.0f << 1.0 << static_cast<short>(-1) << 'A' << 5u;
  });
  // The widths add up to 1 + 2 + 4 + 4 + 4 + 8 + 2 + 1 + 4 = 30 bytes, with no padding and no type
  // marks between them. A reader therefore has to ask for the same types in the same order.
  std::vector<BYTE> expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB,
                                0x89, 0x00, 0x00, 0x80, 0x3F, 0,    0,    0,    0,    0,
                                0,    0xF0, 0x3F, 0xFF, 0xFF, 'A',  5,    0,    0,    0};
  EXPECT_EQ(bytes, expected);

  BYTE by;
  WORD w;
  LONG l;
  DWORD dw;
  float f;
  double d;
  short s;
  char ch;
  unsigned u;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> by >> w >> l >> dw >> f >> d >> s >> ch >> u; }),
            CArchiveException::none);
  EXPECT_EQ(by, 0x12);
  EXPECT_EQ(w, 0x3456);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(dw, 0x89ABCDEFu);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(ch, 'A');
  EXPECT_EQ(u, 5u);
}

TEST(Archive, CountsUseAWordUntil0xFFFFThenAnEscapedDoubleWord) {
  struct Case {
    DWORD count;
    std::vector<BYTE> bytes;
  };
  // The word 0xFFFF is the escape, so it can't also stand for a count. 0xFFFE is the last count to
  // fit in two bytes, and 0xFFFF itself already takes six: the escape, then the count as a double
  // word.
  const Case cases[] = {
      {0, {0, 0}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
      {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes) << c.count;
    DWORD read = 0;
    Load(c.bytes, [&](CArchive& ar) { read = ar.ReadCount(); });
    EXPECT_EQ(read, c.count);
  }
}

TEST(Archive, StringLengthPrefixGrowsFromByteToWordToDoubleWord) {
  struct Case {
    int length;
    std::vector<BYTE> prefix;
  };
  // Each escape stays in the output before the wider length. 255 becomes FF and the word 00FF,
  // while 70000, which is 0x11170, becomes FF, FFFF and then 70 11 01 00. 65534 already takes the
  // double word, although its value would fit in a word.
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    CString text;
    for (int i = 0; i < c.length; i++) text += static_cast<char>('a' + i % 26);
    std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << text; });
    // Also guards the next check, which takes a range as long as the prefix from the bytes.
    ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<size_t>(c.length)) << c.length;
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix)
        << c.length;
    // Starts with text so that a read which appended, or left the string alone for length 0, would
    // show.
    CString read = "old";
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> read; }), CArchiveException::none);
    EXPECT_TRUE(read == text) << c.length;
  }
}

TEST(Archive, TurkishTextTravelsAsCodePageBytes) {
  std::vector<BYTE> bytes = Store([](CArchive& ar) { ar << CString("ıİşŞ"); });
  // The prefix counts code page bytes, one for each of the four letters: in code page 1254 ı is FD
  // and Ş is DE.
  EXPECT_EQ(bytes, (std::vector<BYTE>{4, 0xFD, 0xDD, 0xFE, 0xDE}));
}

TEST(Archive, TextLinesReadBackWithoutTheirLineEnds) {
  std::vector<BYTE> bytes = Store([](CArchive& ar) {
    ar.WriteString("first\r\n");
    ar.WriteString("second\n");
    ar.WriteString("last");
  });
  std::vector<CString> lines;
  Load(bytes, [&](CArchive& ar) {
    // ReadString returns false only when there is nothing left, so the last line counts although
    // no line end follows it.
    CString line;
    while (ar.ReadString(line)) lines.push_back(line);
  });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_STREQ(lines[0], "first");
  EXPECT_STREQ(lines[1], "second");
  EXPECT_STREQ(lines[2], "last");
}

// Objects

TEST(Archive, ObjectsAreWrittenWithClassRecordsThenClassTagsThenReferences) {
  CShape a, b;
  a.m_nId = 5;
  a.m_strName = "ab";
  b.m_nId = 6;
  std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(NULL); });
  // Classes and objects draw their indices from one counter that starts at 1, leaving 0 free for
  // null. CShape takes 1, a takes 2 and b takes 3. The high bit of a tag marks a class: 0x8001
  // means a new object of class 1, while 0x0002 means the object already numbered 2.
  std::vector<BYTE> expected = {
      0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C',  'S',  'h',  'a', 'p', 'e',  // new class: schema 1, name
      0x05, 0x00, 0x00, 0x00, 0x02, 'a',  'b',  0x00, 0x00,                 // a: id, name, no peer
      0x01, 0x80,                                                           // b: class index 1
      0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                             // b: id, name, no peer
      0x02, 0x00,                                                           // a again: object index 2
      0x00, 0x00,                                                           // null
  };
  EXPECT_EQ(bytes, expected);
}

TEST(Archive, GraphRestoresByRuntimeClassWithSharedReferencesAsOneObject) {
  std::vector<BYTE> bytes = StoreDrawing();
  CDrawing* pDrawing = NULL;
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { ar >> pDrawing; }), CArchiveException::none);
  ASSERT_NE(pDrawing, nullptr);
  EXPECT_STREQ(pDrawing->m_strTitle, "Kat planı");
  ASSERT_EQ(pDrawing->m_shapes.GetCount(), 3);
  CShape* pA = pDrawing->m_shapes.GetHead();
  CShape* pB = pDrawing->m_shapes.GetAt(pDrawing->m_shapes.FindIndex(1));
  CShape* pC = pDrawing->m_shapes.GetTail();
  EXPECT_EQ(pA->GetRuntimeClass(), RUNTIME_CLASS(CShape));
  EXPECT_EQ(pB->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
  EXPECT_EQ(pA->m_nId, 7);
  EXPECT_STREQ(pA->m_strName, "kolon");
  EXPECT_EQ(static_cast<CCircle*>(pB)->m_dRadius, 2.5);
  // Compares addresses, not ids: a reader that made a second copy of the peer would give the same
  // id at another address.
  EXPECT_EQ(pB->m_pPeer, pA);
  EXPECT_EQ(pC->m_pPeer, pB);
  EXPECT_EQ(pA->m_nLoadedSchema, 1u);
  EXPECT_EQ(pB->m_nLoadedSchema, 2u);
  delete pDrawing;
}

TEST(Archive, VersionableClassReadsAnOlderSchema) {
  // A circle stored under schema 1, before it had a radius.
  std::vector<BYTE> bytes = {0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00, 'C',  'C',  'i',  'r',
                             'c',  'l',  'e',  0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  CObject* pOb = NULL;
  // After the name come id 3, an empty name and a null peer, and there the input ends. An attempt
  // to read a radius would give endOfFile.
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { ar >> pOb; }), CArchiveException::none);
  ASSERT_TRUE(pOb != NULL && pOb->IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_EQ(static_cast<CCircle*>(pOb)->m_nLoadedSchema, 1u);
  EXPECT_EQ(static_cast<CCircle*>(pOb)->m_nId, 3);
  delete pOb;
}

TEST(Archive, ManyObjectsSwitchToDoubleWordIndices) {
  CObArray objects;
  for (int i = 0; i < 0x7FFF + 10; i++) {
    CShape* p = new CShape;
    p->m_nId = i;
    objects.Add(p);
  }
  CShape* pLast = static_cast<CShape*>(objects[objects.GetUpperBound()]);
  std::vector<BYTE> bytes = Store([&](CArchive& ar) {
    objects.Serialize(ar);
    ar << pLast;
  });
  // The last object's index: class 1, objects from 2.
  DWORD nIndex = static_cast<DWORD>(objects.GetSize()) + 1;
  // There are 0x7FFF + 10 = 32777 objects, numbered from 2, so the last has index 32778, or
  // 0x800A. In a word its high bit would read as a class tag. The tag is instead the escape 0x7FFF
  // followed by the index as a double word: FF 7F 0A 80 00 00.
  std::vector<BYTE> tail(bytes.end() - 6, bytes.end());
  EXPECT_EQ(tail, (std::vector<BYTE>{0xFF, 0x7F, static_cast<BYTE>(nIndex), static_cast<BYTE>(nIndex >> 8), 0, 0}));

  CObArray loaded;
  CObject* pLoadedLast = NULL;
  ASSERT_EQ(Load(bytes,
                 [&](CArchive& ar) {
                   loaded.Serialize(ar);
                   ar >> pLoadedLast;
                 }),
            CArchiveException::none);
  ASSERT_EQ(loaded.GetSize(), objects.GetSize());
  // The extra read gives back the array's own last object, so the loop below must not be joined by
  // a separate delete.
  EXPECT_EQ(pLoadedLast, loaded[loaded.GetUpperBound()]);
  EXPECT_EQ(static_cast<CShape*>(loaded[1234])->m_nId, 1234);
  for (int i = 0; i < objects.GetSize(); i++) delete objects[i];
  for (int i = 0; i < loaded.GetSize(); i++) delete loaded[i];
}

TEST(Archive, StoringAnObjectWithoutSerialSupportIsRefused) {
  CPlain plain;
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  EXPECT_THROW(
      {
        try {
          ar << &plain;
        } catch (CNotSupportedException* e) {
          // The framework throws pointers that the catcher has to delete. EXPECT_THROW would drop
          // the pointer, so it is deleted here and a plain int is thrown in its place.
          e->Delete();
          throw 1;
        }
      },
      int);
  // Gives the archive up without writing out what it holds, as the store failed part way.
  ar.Abort();
}

TEST(Archive, ClassRecordFollowedByARecordRestoresThroughReadClass) {
  // The clipboard form of a button: the class record, then the object's own fields.
  CCircle circle;
  circle.m_nId = 4;
  circle.m_dRadius = 1.5;
  std::vector<BYTE> bytes = Store([&](CArchive& ar) {
    ar.WriteClass(circle.GetRuntimeClass());
    circle.Serialize(ar);
  });
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[2], 2);  // the schema without the versionable bit
  CObject* pOb = NULL;
  ASSERT_EQ(Load(bytes,
                 [&](CArchive& ar) {
                   // CShape is the least that is accepted; a derived class passes, and the class
                   // actually recorded is returned.
                   CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CShape));
                   // A failed assertion leaves only this lambda, not the test. pOb then stays null
                   // and the check after Load stops the test.
                   ASSERT_EQ(pClass, RUNTIME_CLASS(CCircle));
                   pOb = pClass->CreateObject();
                   // Called directly, since no object tag was written. The radius comes back only
                   // if GetObjectSchema still reports the schema that ReadClass took from the
                   // record.
                   pOb->Serialize(ar);
                 }),
            CArchiveException::none);
  ASSERT_NE(pOb, nullptr);
  EXPECT_EQ(static_cast<CCircle*>(pOb)->m_dRadius, 1.5);
  delete pOb;

  // SerializeClass writes and checks the same record.
  std::vector<BYTE> classOnly = Store([](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(CShape)); });
  EXPECT_EQ(Load(classOnly, [](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(CShape)); }), CArchiveException::none);
  // Having CShape as a base is not enough: a CShape record does not satisfy a request for the
  // derived CCircle.
  EXPECT_EQ(Load(classOnly, [](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(CCircle)); }),
            CArchiveException::badClass);
}

TEST(Archive, MappedObjectsAreWrittenAsReferences) {
  CShape outside, inside;
  inside.m_pPeer = &outside;
  std::vector<BYTE> bytes = Store([&](CArchive& ar) {
    ar.MapObject(&outside);
    ar << &inside;
  });
  // outside took index 1, so the class is 2 and inside's peer is a reference to 1.
  EXPECT_EQ(std::vector<BYTE>(bytes.end() - 2, bytes.end()), (std::vector<BYTE>{0x01, 0x00}));
  CShape known;
  CShape* pRead = NULL;
  ASSERT_EQ(Load(bytes,
                 [&](CArchive& ar) {
                   // The reader has to map its own object at the same point as the writer did, or
                   // the indices would no longer agree. Index 1 then leads to known, which lives
                   // on the stack; deleting pRead leaves it alone because peers are not owned.
                   ar.MapObject(&known);
                   ar >> pRead;
                 }),
            CArchiveException::none);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->m_pPeer, &known);
  delete pRead;
}

TEST(Archive, RecordsWithoutArchiveOperatorsAreNotStoredAsRawBytes) {
  struct Plain {
    int a;
    double b;
  };
  CArray<Plain, const Plain&> records;
  records.Add(Plain{1, 2.0});
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  try {
    // The record has no operator<<, and its raw bytes would depend on the compiler's layout, such
    // as a gap between the int and the double.
    records.Serialize(ar);
    ADD_FAILURE() << "a plain record was stored";
  } catch (CNotSupportedException* e) {
    e->Delete();
  }
  ar.Abort();
}

// Defences

TEST(Archive, ClassOutsideTheAllowedSetIsNeverCreated) {
  std::vector<BYTE> bytes = StoreDrawing();
  struct Case {
    const char* what;
    // An initializer_list only points at its elements. Initialising cases with braces keeps those
    // elements alive as long as cases itself.
    std::initializer_list<CRuntimeClass*> allowed;
  };
  const Case cases[] = {
      {"nothing allowed", {}},
      {"only the container", {RUNTIME_CLASS(CDrawing)}},
      {"container and base, not the circle", {RUNTIME_CLASS(CDrawing), RUNTIME_CLASS(CShape)}},
  };
  for (const Case& c : cases) {
    CDrawing* pDrawing = NULL;
    EXPECT_EQ(Load(
                  bytes, [&](CArchive& ar) { ar >> pDrawing; }, c.allowed),
              CArchiveException::badClass)
        << c.what;
    EXPECT_EQ(pDrawing, nullptr);
  }
  // A class the program has but the reader did not list is not even looked at by name.
  g_shapesConstructed = 0;
  // Only a class record, with no fields after it. A reader that went on to create the shape would
  // raise the counter and then report endOfFile instead of badClass.
  std::vector<BYTE> plain = {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'S', 'h', 'a', 'p', 'e'};
  EXPECT_EQ(Load(plain, [](CArchive& ar) { ar.ReadObject(NULL); }, {RUNTIME_CLASS(CCircle)}),
            CArchiveException::badClass);
  EXPECT_EQ(g_shapesConstructed, 0);
}

TEST(Archive, EveryTruncationThrowsEndOfFile) {
  std::vector<BYTE> bytes = StoreDrawing();
  // Keeps the loop from passing with hardly any input to cut.
  ASSERT_GT(bytes.size(), 40u);
  // Covers a cut at each byte, from no input at all to one byte short, so inside tags, names,
  // lengths and numbers alike. None may be taken for a bad class or index.
  for (size_t length = 0; length < bytes.size(); length++) {
    std::vector<BYTE> truncated(bytes.begin(), bytes.begin() + static_cast<long>(length));
    CDrawing* pDrawing = NULL;
    EXPECT_EQ(Load(truncated, [&](CArchive& ar) { ar >> pDrawing; }), CArchiveException::endOfFile)
        << "truncated at " << length;
    EXPECT_EQ(pDrawing, nullptr);
  }
}

TEST(Archive, BadTagsSchemasAndClassesThrowTheirCause) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    int cause;
  };
  // Where a table index matters, CShape is entry 1 and the shape being read is entry 2, so a peer
  // tag of 0x0001 names a class and 0x8002 names an object. The overlong name claims 0xC8 = 200
  // characters and none follow: badClass rather than endOfFile shows that the length alone is
  // refused.
  const Case cases[] = {
      {"class index never defined", {0x01, 0x80}, CArchiveException::badIndex},
      {"object index never defined", {0x05, 0x00}, CArchiveException::badIndex},
      {"big object index never defined", {0xFF, 0x7F, 0x00, 0x10, 0x00, 0x00}, CArchiveException::badIndex},
      {"big class index never defined", {0xFF, 0x7F, 0x03, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
      {"empty class name", {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, CArchiveException::badClass},
      {"overlong class name", {0xFF, 0xFF, 0x01, 0x00, 0xC8, 0x00}, CArchiveException::badClass},
      {"unknown class name", {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'B', 'a', 'd'}, CArchiveException::badClass},
      {"non-versionable schema mismatch",
       {0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00, 'C', 'S', 'h', 'a', 'p', 'e'},
       CArchiveException::badSchema},
      {"reference to a class entry as an object",
       {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'S', 'h', 'a', 'p', 'e', 0x01, 0, 0, 0, 0x00, 0x01, 0x00},
       CArchiveException::badIndex},
      {"reference to an object entry as a class",
       {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'S', 'h', 'a', 'p', 'e', 0x01, 0, 0, 0, 0x00, 0x02, 0x80},
       CArchiveException::badIndex},
      {"wrong class for the requested type",
       {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'S', 'h', 'a', 'p', 'e', 0x01, 0, 0, 0, 0x00, 0x00, 0x00},
       CArchiveException::badClass},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.bytes,
                   [&](CArchive& ar) {
                     // Matched by its label, so the two texts have to stay the same. Read without
                     // a required class, this input is a valid shape and would give none.
                     if (std::string(c.what) == "wrong class for the requested type") {
                       ar.ReadObject(RUNTIME_CLASS(CCircle));
                     } else {
                       // The first object may hold (and so own) the second through its peer field.
                       CObject* pOb = ar.ReadObject(NULL);
                       delete pOb;
                     }
                   }),
              c.cause)
        << c.what;
  }
}

TEST(Archive, NestingBeyondAnyRealStructureIsRefusedBeforeTheStackRunsOut) {
  // A chain of links, each holding the next: the first a class record, the others class tags.
  auto chain = [](int nLinks) {
    // The record makes CLink class 1, so each 0x8001 after it opens one more link inside the
    // previous one, and the closing 0 is the last link's null pointer. chain(3) is the record, two
    // tags and the null.
    std::vector<BYTE> bytes = {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C', 'L', 'i', 'n', 'k'};
    for (int i = 1; i < nLinks; i++) {
      bytes.push_back(0x01);
      bytes.push_back(0x80);
    }
    bytes.push_back(0x00);
    bytes.push_back(0x00);
    return bytes;
  };
  auto read = [](CArchive& ar) {
    CLink* pLink = NULL;
    ar >> pLink;
    delete pLink;
  };
  EXPECT_EQ(Load(chain(500), read, {RUNTIME_CLASS(CLink)}), CArchiveException::none);
  // Every tag in this input is valid; the depth alone causes the refusal. The chain of 500 above
  // shows that moderate nesting still loads.
  EXPECT_EQ(Load(chain(100000), read, {RUNTIME_CLASS(CLink)}), CArchiveException::generic);
}

TEST(Archive, LyingCountsFailBeforeAnyLargeAllocation) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  const Case cases[] = {
      {"string of four gigabytes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
      {"string of 65000 bytes with three present", {0xFF, 0xE8, 0xFD, 'a', 'b', 'c'}},
  };
  for (const Case& c : cases) {
    CString s;
    EXPECT_EQ(Load(c.bytes, [&](CArchive& ar) { ar >> s; }), CArchiveException::endOfFile) << c.what;
  }
  // The escape, then a count of 0x7FFFFFFF with three bytes behind it. For double words that
  // claims about 8 GB, a size that no longer fits in 32 bits. The expected endOfFile means the
  // count is held against the input, not tried as an allocation.
  std::vector<BYTE> hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
  CByteArray bytes;
  EXPECT_EQ(Load(hugeCount, [&](CArchive& ar) { bytes.Serialize(ar); }), CArchiveException::endOfFile);
  CStringArray strings;
  EXPECT_EQ(Load(hugeCount, [&](CArchive& ar) { strings.Serialize(ar); }), CArchiveException::endOfFile);
  CDWordArray dwords;
  EXPECT_EQ(Load(hugeCount, [&](CArchive& ar) { dwords.Serialize(ar); }), CArchiveException::endOfFile);
  CObList obs;
  EXPECT_EQ(Load(hugeCount, [&](CArchive& ar) { obs.Serialize(ar); }), CArchiveException::endOfFile);
  CMapStringToString map;
  EXPECT_EQ(Load(hugeCount, [&](CArchive& ar) { map.Serialize(ar); }), CArchiveException::endOfFile);
}

TEST(Archive, WritingToALoadingArchiveAndReadingFromAStoringOneAreRefused) {
  // The cause describes the archive, not the attempt: a loading archive is readOnly to a writer,
  // and a storing one is writeOnly to a reader.
  EXPECT_EQ(Load({1, 2, 3, 4}, [](CArchive& ar) { ar << 5; }), CArchiveException::readOnly);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  int value = 0;
  try {
    ar >> value;
    ADD_FAILURE() << "reading a storing archive succeeded";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
    e->Delete();
  }
}

TEST(Archive, ClosingALoadingArchiveLeavesTheFileAfterTheLastByteUsed) {
  std::vector<BYTE> bytes = {1, 0, 2, 0, 3, 0};
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  {
    CArchive ar(&file, CArchive::load);
    WORD w;
    ar >> w;
    ar.Close();
  }
  // The archive may have buffered all six bytes. Close has to move the file back to just after the
  // word that was used, or whoever reads the file next would miss the rest.
  EXPECT_EQ(file.GetPosition(), 2u);
}

TEST(Archive, AnOpenStoringArchiveIsFlushedWhenDestroyed) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // No Close follows; the end of the scope has to write the buffer out before the length is
    // checked.
    ar << static_cast<DWORD>(0x01020304);
  }
  EXPECT_EQ(file.GetLength(), 4u);
}

TEST(Archive, ACollectionCutShortFreesTheObjectsItHadRead) {
  // The input is the array of StoreShapeArray cut inside its third shape: two shapes are made before the read
  // fails, and nobody but the collection knows of them.
  const std::vector<BYTE> input = InputBytes("cut-shape-array.bin");
  const std::vector<BYTE> whole = StoreShapeArray();
  ASSERT_GT(input.size(), 0u);
  // Also keeps the comparison below from running past the end of whole.
  ASSERT_LT(input.size(), whole.size());
  ASSERT_TRUE(std::equal(input.begin(), input.end(), whole.begin()));
  const int alive = g_shapesAlive;
  {
    CTypedPtrArray<CObArray, CShape*> shapes;
    EXPECT_EQ(Load(input, [&](CArchive& ar) { shapes.Serialize(ar); }), CArchiveException::endOfFile);
    EXPECT_EQ(g_shapesAlive, alive);
    // The array may keep the size it was given, but its slots must not point at the freed shapes.
    for (int i = 0; i < shapes.GetSize(); i++) EXPECT_EQ(shapes[i], nullptr) << i;
  }
  {
    CTypedPtrList<CObList, CShape*> shapes;
    // The array's bytes serve for the list as well, since both store a count followed by the
    // objects.
    EXPECT_EQ(Load(input, [&](CArchive& ar) { shapes.Serialize(ar); }), CArchiveException::endOfFile);
    EXPECT_EQ(g_shapesAlive, alive);
    EXPECT_EQ(shapes.GetCount(), 0);
  }
  // Whole, the array holds its three shapes, the third's peer the first itself.
  CTypedPtrArray<CObArray, CShape*> shapes;
  EXPECT_EQ(Load(whole, [&](CArchive& ar) { shapes.Serialize(ar); }), CArchiveException::none);
  ASSERT_EQ(shapes.GetSize(), 3);
  EXPECT_EQ(shapes[2]->m_pPeer, shapes[0]);
  for (int i = 0; i < shapes.GetSize(); i++) delete shapes[i];
  EXPECT_EQ(g_shapesAlive, alive);
}

TEST(Archive, ACollectionCutShortFreesTheElementsOfTheCollectionsItHadRead) {
  // An array of a list of two shapes, the list's first shape again, and a shape the read is cut inside: the list
  // holds its shapes without owning them, so the array's failed read frees them with the list, each once.
  std::vector<BYTE> whole;
  {
    CShape a, b, c;
    a.m_nId = 1;
    b.m_nId = 2;
    c.m_nId = 3;
    c.m_strName = "kesik";
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    CObArray array;
    array.Add(&list);
    array.Add(&a);
    array.Add(&c);
    whole = Store([&](CArchive& ar) { array.Serialize(ar); });
    list.RemoveAll();
  }
  // The last shape ends with its name, a length of 5 and five letters, and a two-byte null peer.
  // Dropping three bytes takes the peer and the final letter, so the input runs out inside the
  // name.
  const std::vector<BYTE> cut(whole.begin(), whole.end() - 3);
  const std::initializer_list<CRuntimeClass*> allowed = {RUNTIME_CLASS(CShape), RUNTIME_CLASS(CObList)};
  const int alive = g_shapesAlive;
  {
    CObArray array;
    EXPECT_EQ(Load(cut, [&](CArchive& ar) { array.Serialize(ar); }, allowed), CArchiveException::endOfFile);
    EXPECT_EQ(g_shapesAlive, alive);
    for (int i = 0; i < array.GetSize(); i++) EXPECT_EQ(array[i], nullptr) << i;
  }
  {
    CObList list;
    EXPECT_EQ(Load(cut, [&](CArchive& ar) { list.Serialize(ar); }, allowed), CArchiveException::endOfFile);
    EXPECT_EQ(g_shapesAlive, alive);
    EXPECT_EQ(list.GetCount(), 0);
  }
  // Whole, the array holds the list and the list's first shape itself.
  CObArray array;
  ASSERT_EQ(Load(whole, [&](CArchive& ar) { array.Serialize(ar); }, allowed), CArchiveException::none);
  ASSERT_EQ(array.GetSize(), 3);
  auto* list = dynamic_cast<CObList*>(array[0]);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetHead(), array[1]);
  // The head is also array[1], so that slot gets no delete of its own. The list does not free its
  // elements, so they are deleted separately from it.
  delete list->GetHead();
  delete list->GetTail();
  delete list;
  delete array[2];
  EXPECT_EQ(g_shapesAlive, alive);
}

TEST(Archive, AStoredMapWithARepeatedKeyIsDamagedAndFreesWhatItRead) {
  std::vector<BYTE> bytes;
  {
    CShape a, b;
    a.m_nId = 5;
    b.m_nId = 6;
    CMapWordToOb map;
    map[1] = &a;
    map[0x11] = &b;
    bytes = Store([&](CArchive& ar) { map.Serialize(ar); });
  }
  // The second key becomes the first one.
  const BYTE second[] = {0x11, 0x00};
  // The key 0x0011 is stored as 11 00. Searching for it avoids relying on the order in which the
  // map writes its pairs; changing the low byte to 01 makes both keys 1 in either order.
  const auto at = std::find_end(bytes.begin(), bytes.end(), std::begin(second), std::end(second));
  ASSERT_NE(at, bytes.end());
  *at = 0x01;
  const int alive = g_shapesAlive;
  CMapWordToOb map;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { map.Serialize(ar); }), CArchiveException::generic);
  EXPECT_EQ(g_shapesAlive, alive);
  // A value that is neither null nor a real object, so a lookup that finds the key has to have
  // stored null over it for the check to pass. The key may stay in the map, but not with a freed
  // shape.
  CObject* value = reinterpret_cast<CObject*>(1);
  if (map.Lookup(1, value)) {
    EXPECT_EQ(value, nullptr);
  }
}
