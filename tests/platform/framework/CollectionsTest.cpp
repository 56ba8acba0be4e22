// Arrays, lists and maps: growth and positions, the maps' repeatable iteration order, and their stored form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"

namespace {

// Returns the file's whole content whatever its position was, and leaves the position at the end,
// so a caller that reads again must seek first.
std::vector<BYTE> Bytes(CMemFile& file) {
  std::vector<BYTE> bytes(file.GetLength());
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Stores `source`, checks the bytes when given, and loads them into `target`.
void RoundTrip(CObject& source, CObject& target, const std::vector<BYTE>* expected = NULL) {
  CMemFile file;
  {
    // The storing archive is closed before anything reads the file, since an archive buffers its
    // output and the last bytes might not be there yet.
    CArchive ar(&file, CArchive::store);
    source.Serialize(ar);
    ar.Close();
  }
  if (expected != NULL) {
    EXPECT_EQ(Bytes(file), *expected);
  }
  // Storing, and Bytes when it ran, leave the position at the end; loading has to start at the
  // first byte.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  target.Serialize(ar);
}

// Lists the keys in iteration order. GetNextAssoc advances the position and sets it to NULL after
// the last pair; an empty map starts at NULL and gives an empty vector.
std::vector<std::string> Keys(const CMapStringToString& map) {
  std::vector<std::string> keys;
  POSITION pos = map.GetStartPosition();
  while (pos != NULL) {
    CString key, value;
    map.GetNextAssoc(pos, key, value);
    keys.push_back(static_cast<LPCTSTR>(key));
  }
  return keys;
}

// The order of these keys matters: within a bucket the later key comes out first, so rearranging
// them changes the orders the map test expects.
const char* const kKeys[] = {"kolon", "kiriş", "döşeme", "perde", "temel", "merdiven", "çatı", "a", "b", "q"};

}  // namespace

// Arrays

TEST(Arrays, GrowInsertAndRemove) {
  CDWordArray a;
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(a.GetUpperBound(), -1);
  // Add returns the index of the new element.
  EXPECT_EQ(a.Add(10), 0);
  EXPECT_EQ(a.Add(20), 1);
  a.InsertAt(1, 15);
  a.InsertAt(0, 5, 2);
  EXPECT_EQ(a.GetSize(), 5);  // 5 5 10 15 20
  a.SetAtGrow(7, 99);         // 5 5 10 15 20 0 0 99
  EXPECT_EQ(a.GetSize(), 8);
  EXPECT_EQ(a[5], 0u);
  a.RemoveAt(0, 2);
  // Six elements are left (10 15 20 0 0 99), so indexes 6 to 9 are filled with zeros and 7 lands
  // at index 10, giving 11 elements.
  a.InsertAt(10, 7);  // past the end: grows with zeros first
  const DWORD expected[] = {10, 15, 20, 0, 0, 99, 0, 0, 0, 0, 7};
  ASSERT_EQ(a.GetSize(), 11);
  for (int i = 0; i < a.GetSize(); i++) EXPECT_EQ(a.GetAt(i), expected[i]) << i;
  a.ElementAt(0) = 11;
  a[1] = 16;
  EXPECT_EQ(a.GetData()[0], 11u);
  EXPECT_EQ(a.GetAt(1), 16u);
  a.SetSize(2);
  CDWordArray b;
  b.Add(1);
  // Append returns the index of the first element it added. After this b is 1 11 16.
  EXPECT_EQ(b.Append(a), 1);
  // Appending an array to itself must read the old three elements while growing: the result is 1
  // 11 16 1 11 16, so index 5 holds 16.
  EXPECT_EQ(b.Append(b), 3);
  EXPECT_EQ(b.GetSize(), 6);
  CDWordArray c;
  c.Copy(b);
  EXPECT_EQ(c.GetSize(), 6);
  EXPECT_EQ(c[5], 16u);
  c.RemoveAll();
  EXPECT_EQ(c.GetSize(), 0);
}

TEST(Arrays, StoredAsCountAndElementsInTheirWidths) {
  CWordArray words;
  words.Add(0x0102);
  words.Add(0xFFFF);
  CWordArray wordsBack;
  // The count takes two bytes, low byte first, and so does each WORD: 0x0102 becomes 02 01.
  std::vector<BYTE> wordBytes = {2, 0, 0x02, 0x01, 0xFF, 0xFF};
  RoundTrip(words, wordsBack, &wordBytes);
  EXPECT_EQ(wordsBack.GetSize(), 2);
  EXPECT_EQ(wordsBack[1], 0xFFFF);

  CStringArray strings;
  strings.Add("bir");
  strings.Add(CString());
  strings.Add("üç");
  CStringArray stringsBack;
  // Loading must replace what the target held, so this element may not show up among the three
  // loaded ones.
  stringsBack.Add("stale");
  // Each string is a length byte and its characters, one byte each; the empty string is just the
  // 0.
  std::vector<BYTE> stringBytes = {3, 0, 3, 'b', 'i', 'r', 0, 2, 0xFC, 0xE7};
  RoundTrip(strings, stringsBack, &stringBytes);
  ASSERT_EQ(stringsBack.GetSize(), 3);
  EXPECT_STREQ(stringsBack[2], "üç");

  CArray<CPoint, CPoint> points;
  points.Add(CPoint(1, -1));
  CArray<CPoint, CPoint> pointsBack;
  // After the two-byte count, x and y take four bytes each, so -1 is four 0xFF bytes.
  std::vector<BYTE> pointBytes = {1, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  RoundTrip(points, pointsBack, &pointBytes);
  EXPECT_TRUE(pointsBack[0] == CPoint(1, -1));
}

TEST(Arrays, TypedPointerArrayHandsOutTheCallersType) {
  CString one("1"), two("2");
  CTypedPtrArray<CPtrArray, CString*> a;
  a.Add(&one);
  a.InsertAt(0, &two);
  EXPECT_EQ(a[0], &two);
  EXPECT_STREQ(*a.GetAt(1), "1");
  // ElementAt gives a reference, so the assignment changes the stored pointer itself.
  a.ElementAt(1) = &two;
  EXPECT_EQ(a[1], &two);
}

// Lists

TEST(Lists, PositionsWalkBothWaysAndSurviveInsertions) {
  CStringList list;
  list.AddTail("b");
  list.AddHead("a");
  // This position is kept through the insertions and removals of other nodes below and must go on
  // naming the same node.
  POSITION posC = list.AddTail("c");
  list.InsertBefore(posC, "b2");
  list.InsertAfter(posC, "d");
  // Without a position, InsertBefore adds at the head and InsertAfter at the tail.
  list.InsertBefore(NULL, "start");
  list.InsertAfter(NULL, "end");
  const char* forward[] = {"start", "a", "b", "b2", "c", "d", "end"};
  ASSERT_EQ(list.GetCount(), 7);
  POSITION pos = list.GetHeadPosition();
  // GetNext returns the element at pos and then advances pos, which becomes NULL after the last
  // one.
  for (const char* expected : forward) EXPECT_STREQ(list.GetNext(pos), expected);
  EXPECT_EQ(pos, nullptr);
  pos = list.GetTailPosition();
  for (int i = 6; i >= 0; i--) EXPECT_STREQ(list.GetPrev(pos), forward[i]);

  EXPECT_EQ(list.Find("c"), posC);
  // The search begins after posC, and "a" lies before it.
  EXPECT_EQ(list.Find("a", posC), nullptr);
  EXPECT_EQ(list.FindIndex(4), posC);
  EXPECT_EQ(list.FindIndex(7), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  list.SetAt(posC, "C");
  list.RemoveAt(list.Find("b2"));
  EXPECT_STREQ(list.RemoveHead(), "start");
  EXPECT_STREQ(list.RemoveTail(), "end");
  EXPECT_STREQ(list.GetHead(), "a");
  EXPECT_STREQ(list.GetTail(), "d");
  // With "start", "b2" and "end" gone the list is a b C d, so index 2 is the changed node.
  EXPECT_STREQ(list.GetAt(list.FindIndex(2)), "C");

  CStringList copy;
  copy.AddTail("x");
  // A whole list is put in front in its own order, giving a b C d x a b C d: nine elements with
  // "x" at index 4.
  copy.AddHead(&list);
  copy.AddTail(&list);
  EXPECT_EQ(copy.GetCount(), 9);
  EXPECT_STREQ(copy.GetHead(), "a");
  EXPECT_STREQ(copy.GetAt(copy.FindIndex(4)), "x");
}

TEST(Lists, StoredAsCountAndElements) {
  CList<int, int> numbers;
  numbers.AddTail(1);
  numbers.AddTail(-1);
  CList<int, int> back;
  std::vector<BYTE> expected = {2, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  RoundTrip(numbers, back, &expected);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetTail(), -1);
}

// Maps

TEST(Maps, LookupSetRemove) {
  CMapStringToString map;
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  map.SetAt("kiriş", "beam");
  map["kolon"] = "column";
  // The index operator adds a missing key but overwrites an existing one, so the count stays at
  // two.
  map["kolon"] = "pillar";
  CString value;
  EXPECT_TRUE(map.Lookup("kolon", value));
  EXPECT_STREQ(value, "pillar");
  EXPECT_FALSE(map.Lookup("KOLON", value));
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_TRUE(map.RemoveKey("kiriş"));
  EXPECT_FALSE(map.RemoveKey("kiriş"));
  EXPECT_EQ(map.GetCount(), 1);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(Maps, StringKeysIterateByBucketThenNewestFirst) {
  // Buckets are hash % table size with hash = hash * 33 + signed character; a bucket's newest key comes first.
  CMapStringToString map;
  for (const char* key : kKeys) map[key] = key;
  // "a" and "temel" share bucket 12 of 17 (97 % 17 = 12); "a" was added later and so comes first.
  std::vector<std::string> expected17 = {"kolon", "döşeme", "çatı", "perde", "merdiven",
                                         "kiriş", "q",      "a",    "temel", "b"};
  EXPECT_EQ(Keys(map), expected17);

  CMapStringToString small;
  // The size is set while the map is still empty. With 7 buckets "b" (98 % 7 = 0) moves to the
  // front and "a" (97 % 7 = 6) to the end.
  small.InitHashTable(7);
  for (const char* key : kKeys) small[key] = key;
  std::vector<std::string> expected7 = {"b",     "çatı",  "merdiven", "q",     "döşeme",
                                        "kiriş", "kolon", "temel",    "perde", "a"};
  EXPECT_EQ(Keys(small), expected7);
}

TEST(Maps, WordKeysIterateByTheirShiftedValue) {
  CMapWordToPtr map;
  // The bucket comes from the key shifted right by four bits: 17 >> 4 = 1 and 40 >> 4 = 2.
  const WORD keys[] = {40, 1, 2, 16, 17, 0};
  for (WORD key : keys) map[key] = NULL;
  // 0..15 share bucket 0 (newest first), 16 and 17 bucket 1, 40 bucket 2.
  const WORD expected[] = {0, 2, 1, 17, 16, 40};
  POSITION pos = map.GetStartPosition();
  for (WORD want : expected) {
    // Stops the test before GetNextAssoc could be called with a NULL position.
    ASSERT_NE(pos, nullptr);
    WORD key;
    void* value;
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(key, want);
  }
  EXPECT_EQ(pos, nullptr);
}

TEST(Maps, PointerKeysIterateInInsertionOrderWhereverTheyLie) {
  // Two runs with the same keys allocated in opposite orders (so their addresses sort oppositely).
  for (int run = 0; run < 2; run++) {
    std::vector<std::unique_ptr<int>> storage(40);
    for (int i = 0; i < 40; i++) {
      // Run 0 allocates slot 0 first and run 1 slot 39 first, but storage[i] holds the number i in
      // both, so key and value can be compared below.
      int slot = run == 0 ? i : 39 - i;
      storage[static_cast<size_t>(slot)] = std::make_unique<int>(slot);
    }
    CMapPtrToWord map;
    for (int i = 0; i < 40; i++) map[storage[static_cast<size_t>(i)].get()] = static_cast<WORD>(i);
    map.RemoveKey(storage[3].get());
    map[storage[3].get()] = 3;  // a removed and re-added key goes last
    std::vector<WORD> order;
    POSITION pos = map.GetStartPosition();
    while (pos != NULL) {
      void* key;
      WORD value;
      map.GetNextAssoc(pos, key, value);
      EXPECT_EQ(*static_cast<int*>(key), value);
      order.push_back(value);
    }
    // Both runs must give 0 1 2 4 ... 39 and then 3.
    std::vector<WORD> expected;
    for (WORD i = 0; i < 40; i++)
      if (i != 3) expected.push_back(i);
    expected.push_back(3);
    EXPECT_EQ(order, expected) << "run " << run;
  }
}

TEST(Maps, StoredAsCountAndPairsInIterationOrder) {
  CMapStringToString map;
  // Added first yet stored second, because the stored order follows the buckets and not the
  // insertions.
  map["a"] = "1";
  map["q"] = "22";
  CMapStringToString back;
  // "q" (bucket 11) comes before "a" (bucket 12).
  std::vector<BYTE> expected = {2, 0, 1, 'q', 2, '2', '2', 1, 'a', 1, '1'};
  RoundTrip(map, back, &expected);
  EXPECT_EQ(back.GetCount(), 2);
  CString value;
  EXPECT_TRUE(back.Lookup("q", value));
  EXPECT_STREQ(value, "22");
}

TEST(Maps, TypedPointerMapHandsOutTheCallersType) {
  CString first("first");
  CTypedPtrMap<CMapStringToPtr, CString, CString*> map;
  map.SetAt("k", &first);
  CString* found = NULL;
  // Lookup fills a CString* directly; the caller needs no cast from the void* the base map holds.
  EXPECT_TRUE(map.Lookup("k", found));
  EXPECT_EQ(found, &first);
  EXPECT_EQ(map["k"], &first);
  POSITION pos = map.GetStartPosition();
  CString key;
  map.GetNextAssoc(pos, key, found);
  EXPECT_STREQ(key, "k");
  EXPECT_TRUE(map.RemoveKey("k"));
}

TEST(Maps, TemplateMapWithNumberKeys) {
  CMap<int, int, CString, LPCTSTR> map;
  map[5] = "beş";
  map[-1] = "eksi";
  CString value;
  EXPECT_TRUE(map.Lookup(-1, value));
  EXPECT_STREQ(value, "eksi");
  CMap<int, int, CString, LPCTSTR> back;
  // No bytes are passed for comparison, so only the content has to survive, not a particular
  // order.
  RoundTrip(map, back);
  EXPECT_TRUE(back.Lookup(5, value));
  EXPECT_STREQ(value, "beş");
}

// Object collections hold pointers only; their owner deletes the objects.
TEST(Collections, ObjectCollectionsDoNotOwnTheirElements) {
  CObList list;
  CObArray array;
  CMapWordToOb map;
  CStringArray* pStrings = new CStringArray;
  list.AddTail(pStrings);
  array.Add(pStrings);
  map[1] = pStrings;
  list.RemoveAll();
  array.RemoveAll();
  map.RemoveAll();
  // Had a collection deleted its element, this would use a freed object and the delete below would
  // be a second one.
  EXPECT_TRUE(pStrings->IsKindOf(RUNTIME_CLASS(CStringArray)));
  delete pStrings;
}
