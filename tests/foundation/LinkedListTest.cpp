// Tests of the list with a cursor: placement of inserts, the cursor after every kind of removal, walks and release.
#include "foundation/LinkedList.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"

#include <random>
#include <string>
#include <vector>

namespace {

// Items are the addresses of these numbers, so a test can read a list back as numbers.
int g_items[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// The index must lie between 0 and 9. The same number gives the same address each time, so tests
// can compare item pointers directly.
void* Item(int i) { return &g_items[i]; }
// Null reads as -1, a number g_items does not hold, so it can stand for an empty list's cursor, a
// null item or a failed removal. Other items must point to an int.
int Value(void* item) { return item ? *static_cast<int*>(item) : -1; }

// A heap list released at the end of the test, whatever it still holds.
struct ListGuard {
  CLinkedList* list = CLinkedList::Create();
  // Being a destructor, this also runs when an ASSERT leaves the test early.
  ~ListGuard() { list->Destroy(); }
  CLinkedList* operator->() { return list; }
};

// Append makes each new node the cursor, so afterwards the cursor stands on the last value; tests
// that need another start call Seek first.
void Fill(CLinkedList* list, std::initializer_list<int> values) {
  for (int v : values) list->Append(Item(v));
}

// The items in order, walked the way the program walks lists; the walk leaves the cursor where it was.
std::vector<int> Contents(CLinkedList* list) {
  std::vector<int> out;
  for (int32_t i = 0; i < list->GetCount(); ++i) out.push_back(Value(list->GetAt(i)));
  return out;
}

// Walking backwards from the tail checks the previous links as well.
std::vector<int> ContentsBackwards(CLinkedList* list) {
  std::vector<int> out;
  // The backward walk has to move the cursor, so its item is remembered here and looked up again
  // at the end.
  void* keep = list->GetCurrent();
  int32_t n = list->GetCount();
  list->Seek(LIST_TAIL);
  for (int32_t i = 0; i < n; ++i) {
    // Inserting at the front turns the tail-to-head walk back into list order, so the result
    // compares with the same expected vector as Contents.
    out.insert(out.begin(), Value(list->GetCurrent()));
    list->Step(LIST_PREV);
  }
  // Put the cursor back on the item it stood on (items are unique in these tests).
  list->Seek(LIST_HEAD);
  // The limit of n steps ends the search even if the item is not met. With repeated items it would
  // stop on the first copy, which need not be the original node.
  for (int32_t i = 0; i < n && list->GetCurrent() != keep; ++i) list->Next();
  return out;
}

// The cursor is given as the value of its item, not as an index, with -1 for an empty list. It is
// checked last, so it also depends on both walks having put the cursor back.
void ExpectList(CLinkedList* list, const std::vector<int>& expected, int cursor) {
  EXPECT_EQ(list->GetCount(), static_cast<int32_t>(expected.size()));
  EXPECT_EQ(Contents(list), expected);
  EXPECT_EQ(ContentsBackwards(list), expected);
  EXPECT_EQ(Value(list->GetCurrent()), cursor);
}

}  // namespace

// Creation

TEST(LinkedList, CreateAndInitGiveAnEmptyList) {
  ListGuard list;
  ASSERT_NE(list.list, nullptr);
  ExpectList(list.list, {}, -1);

  // This list is a plain object rather than one from Create. RemoveAll comes before Init so that
  // Init meets a list without nodes.
  CLinkedList embedded;
  embedded.Append(Item(1));
  embedded.RemoveAll();
  CLinkedList::Init(&embedded);
  EXPECT_EQ(embedded.GetCount(), 0);
  CLinkedList::Init(nullptr);  // ignored
}

// Inserting

TEST(LinkedList, InsertPlacesTheNodeByCodeAndMakesItTheCursor) {
  struct Case {
    const char* name;
    int cursor;  // index of the cursor before the insert in the list 1, 2, 3
    int where;
    std::vector<int> expected;
  };
  // Relative codes count from the cursor: with index 1 it stands on 2, so LIST_NEXT gives 1, 2, 9,
  // 3 and LIST_PREV gives 1, 9, 2, 3. A code the list does not know appends at the tail.
  const Case cases[] = {
      {"head", 1, LIST_HEAD, {9, 1, 2, 3}},          {"tail", 1, LIST_TAIL, {1, 2, 3, 9}},
      {"after middle", 1, LIST_NEXT, {1, 2, 9, 3}},  {"after tail", 2, LIST_NEXT, {1, 2, 3, 9}},
      {"before middle", 1, LIST_PREV, {1, 9, 2, 3}}, {"before head", 0, LIST_PREV, {9, 1, 2, 3}},
      {"unknown code", 1, 7, {1, 2, 3, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListGuard list;
    Fill(list.list, {1, 2, 3});
    // Fill left the cursor on 3, so it is taken to the head before stepping to the case's index.
    list->Seek(LIST_HEAD);
    for (int i = 0; i < c.cursor; ++i) list->Next();
    // Insert answers the new count, here 3 + 1.
    EXPECT_EQ(list->Insert(c.where, Item(9)), 4);
    ExpectList(list.list, c.expected, 9);
  }
}

TEST(LinkedList, InsertIntoAnEmptyListMakesHeadTailAndCursor) {
  // Without a cursor there is nothing for a relative code to refer to, so all five codes must give
  // the same single node.
  for (int where : {LIST_HEAD, LIST_TAIL, LIST_NEXT, LIST_PREV, LIST_CURRENT}) {
    ListGuard list;
    EXPECT_EQ(list->Insert(where, Item(5)), 1);
    ExpectList(list.list, {5}, 5);
  }
}

TEST(LinkedList, NullAndRepeatedItemsAreKept) {
  ListGuard list;
  list->Append(nullptr);
  list->Append(Item(1));
  list->Append(Item(1));
  EXPECT_EQ(list->GetCount(), 3);
  // GetAt also answers null past the end, so it is the count of 3 that shows the null item has a
  // node of its own.
  EXPECT_EQ(list->GetAt(0), nullptr);
  EXPECT_EQ(list->GetAt(2), Item(1));
}

// Removing: the node chosen and the cursor afterwards

TEST(LinkedList, RemoveMovesTheCursorAsAsked) {
  struct Case {
    const char* name;
    int cursor;  // index in the list 1, 2, 3, 4
    // Picks the node to remove, relative to the cursor as it stands before the removal.
    int where;
    // Applied after the removal. A surviving cursor moves from its own node, while a removed one
    // moves from the gap it left.
    int cursorAfter;
    int removed;  // -1: nothing removed
    std::vector<int> expected;
    int cursorValue;
  };
  // Two rows show the difference: with the cursor on 2, taking tail 4 with LIST_PREV steps back to
  // 1; with the cursor on 4 itself, the same call lands on 3, the node before the gap, and goes no
  // further.
  const Case cases[] = {
      // The combinations the program uses.
      {"current, go on with the next", 1, LIST_CURRENT, LIST_NEXT, 2, {1, 3, 4}, 3},
      {"current at the tail, go on with the head", 3, LIST_CURRENT, LIST_NEXT, 4, {1, 2, 3}, 1},
      {"current, rewind", 2, LIST_CURRENT, LIST_HEAD, 3, {1, 2, 4}, 1},
      {"take the head", 2, LIST_HEAD, LIST_HEAD, 1, {2, 3, 4}, 2},
      {"take the tail", 1, LIST_TAIL, LIST_PREV, 4, {1, 2, 3}, 1},
      {"take the tail from the tail", 3, LIST_TAIL, LIST_PREV, 4, {1, 2, 3}, 3},
      // Every other move of the cursor.
      {"current, go back", 2, LIST_CURRENT, LIST_PREV, 3, {1, 2, 4}, 2},
      {"current at the head, go back to the tail", 0, LIST_CURRENT, LIST_PREV, 1, {2, 3, 4}, 4},
      {"current, go to the tail", 1, LIST_CURRENT, LIST_TAIL, 2, {1, 3, 4}, 4},
      {"next of the cursor, stay", 1, LIST_NEXT, LIST_CURRENT, 3, {1, 2, 4}, 2},
      {"next of the cursor, step on", 1, LIST_NEXT, LIST_NEXT, 3, {1, 2, 4}, 4},
      {"next is the tail, cursor becomes the tail", 2, LIST_NEXT, LIST_CURRENT, 4, {1, 2, 3}, 3},
      {"previous of the cursor, stay", 2, LIST_PREV, LIST_CURRENT, 2, {1, 3, 4}, 3},
      {"previous is the head, cursor becomes the head", 1, LIST_PREV, LIST_CURRENT, 1, {2, 3, 4}, 2},
      {"previous of the cursor, step back", 2, LIST_PREV, LIST_PREV, 2, {1, 3, 4}, 1},
      {"head while elsewhere, stay", 2, LIST_HEAD, LIST_CURRENT, 1, {2, 3, 4}, 3},
      {"tail while elsewhere, stay", 0, LIST_TAIL, LIST_CURRENT, 4, {1, 2, 3}, 1},
      // No such node: nothing changes.
      {"next at the tail", 3, LIST_NEXT, LIST_HEAD, -1, {1, 2, 3, 4}, 4},
      {"previous at the head", 0, LIST_PREV, LIST_TAIL, -1, {1, 2, 3, 4}, 1},
      // A removed cursor with a "stay" code goes on with its follower rather than dangle.
      {"current, unknown cursor code", 1, LIST_CURRENT, 9, 2, {1, 3, 4}, 3},
      {"head under the cursor, unknown cursor code", 0, LIST_HEAD, 9, 1, {2, 3, 4}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListGuard list;
    Fill(list.list, {1, 2, 3, 4});
    list->Seek(LIST_HEAD);
    for (int i = 0; i < c.cursor; ++i) list->Next();
    // Remove answers the item of the removed node, or null when there is no such node, which Value
    // turns into the -1 of the table.
    EXPECT_EQ(Value(list->Remove(c.where, c.cursorAfter)), c.removed);
    ExpectList(list.list, c.expected, c.cursorValue);
  }
}

TEST(LinkedList, RemovingTheOnlyNodeEmptiesTheList) {
  // LIST_NEXT and LIST_PREV are left out because a single node has no neighbours, so they would
  // remove nothing.
  for (int where : {LIST_HEAD, LIST_TAIL, LIST_CURRENT}) {
    for (int after : {LIST_HEAD, LIST_TAIL, LIST_NEXT, LIST_PREV, LIST_CURRENT}) {
      ListGuard list;
      list->Append(Item(7));
      EXPECT_EQ(list->Remove(where, after), Item(7));
      ExpectList(list.list, {}, -1);
    }
  }
}

TEST(LinkedList, RemovingTheTailWithNextMovesCursorToHead) {
  ListGuard list;
  Fill(list.list, {1, 2, 3});
  // The removed node has no follower, so LIST_NEXT wraps round to 1 instead of leaving the cursor
  // on the new tail 2.
  list->Seek(LIST_TAIL);
  list->Remove(LIST_CURRENT, LIST_NEXT);
  ExpectList(list.list, {1, 2}, 1);
}

TEST(LinkedList, RemoveHeadAlwaysPutsTheCursorOnTheNewHead) {
  ListGuard list;
  Fill(list.list, {1, 2, 3});
  // With the cursor on 3, a node that survives, its move to 2 must come from RemoveHead itself and
  // not from losing its node.
  list->Seek(LIST_TAIL);
  EXPECT_EQ(list->RemoveHead(), Item(1));
  ExpectList(list.list, {2, 3}, 2);
  list->Seek(LIST_TAIL);
  EXPECT_EQ(list->RemoveHead(), Item(2));
  ExpectList(list.list, {3}, 3);
  EXPECT_EQ(list->RemoveHead(), Item(3));
  ExpectList(list.list, {}, -1);
}

TEST(LinkedList, EmptyListOperationsDoNothing) {
  ListGuard list;
  EXPECT_EQ(list->Remove(LIST_CURRENT, LIST_NEXT), nullptr);
  EXPECT_EQ(list->Remove(LIST_HEAD, LIST_HEAD), nullptr);
  EXPECT_EQ(list->RemoveHead(), nullptr);
  EXPECT_EQ(list->GetCurrent(), nullptr);
  list->Seek(LIST_HEAD);
  list->Next();
  // An empty list answers 1 for each of these codes, the same number as LIST_TAIL, so the result
  // alone does not tell a caller that the list is empty.
  for (int code : {LIST_HEAD, LIST_TAIL, LIST_NEXT, LIST_PREV, LIST_CURRENT}) EXPECT_EQ(list->Step(code), 1);
  EXPECT_EQ(list->GetAt(0), nullptr);
  ExpectList(list.list, {}, -1);
}

TEST(LinkedList, RemoveItemDropsEveryCopyAndKeepsTheOrder) {
  ListGuard list;
  // One copy is the head and the others lie between kept items, so both the head and the inner
  // links have to be mended; reading both ways checks this.
  Fill(list.list, {5, 1, 5, 2, 5, 3});
  list->RemoveItem(Item(5));
  EXPECT_EQ(Contents(list.list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ContentsBackwards(list.list), (std::vector<int>{1, 2, 3}));
  CLinkedList::RemoveItem(nullptr, Item(5));  // ignored
  // An item that is not in the list leaves the count at 3.
  CLinkedList::RemoveItem(list.list, Item(9));
  EXPECT_EQ(list->GetCount(), 3);
}

TEST(LinkedList, RemoveAllLeavesTheItemsAlone) {
  ListGuard list;
  int* owned = new int(4);
  list->Append(owned);
  // The same pointer goes in twice, so a list that released its items would release this one
  // twice. The caller still owns it and deletes it below.
  list->Append(owned);
  list->RemoveAll();
  ExpectList(list.list, {}, -1);
  EXPECT_EQ(*owned, 4);
  delete owned;
}

// Cursor moves

TEST(LinkedList, StepReportsWhereTheCursorWent) {
  struct Case {
    int from;
    int code;
    // The code of the move really made: a step that wraps answers the end it reached, not the code
    // asked for.
    int result;
    int cursorValue;
  };
  // From index 2, LIST_NEXT wraps from 3 to 1 and answers 0, the head code, instead of 2. The
  // unknown code 11 is handed back and the cursor stays.
  const Case cases[] = {
      {1, LIST_HEAD, 0, 1}, {1, LIST_TAIL, 1, 3}, {0, LIST_NEXT, 2, 2},    {2, LIST_NEXT, 0, 1},
      {2, LIST_PREV, 3, 2}, {0, LIST_PREV, 1, 3}, {1, LIST_CURRENT, 4, 2}, {1, 11, 11, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " code " << c.code);
    ListGuard list;
    Fill(list.list, {1, 2, 3});
    list->Seek(LIST_HEAD);
    for (int i = 0; i < c.from; ++i) list->Next();
    EXPECT_EQ(list->Step(c.code), c.result);
    EXPECT_EQ(Value(list->GetCurrent()), c.cursorValue);
  }
}

TEST(LinkedList, TheUsualWalkVisitsEveryItemAndEndsOnTheHead) {
  ListGuard list;
  Fill(list.list, {1, 2, 3, 4});
  std::vector<int> seen;
  // The cursor does not become null at the end of a list with items, so the walk has to be limited
  // by the count.
  int32_t n = list->GetCount();
  list->Seek(LIST_HEAD);
  for (int32_t i = 0; i < n; ++i) {
    seen.push_back(Value(list->GetCurrent()));
    list->Next();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Value(list->GetCurrent()), 1);
}

TEST(LinkedList, AWalkThatDropsItemsStillVisitsEachOnce) {
  ListGuard list;
  Fill(list.list, {1, 2, 3, 4, 5, 6});
  std::vector<int> seen;
  // The count must be taken before the walk. Tested against the live count, the loop would stop at
  // i = 4, when 2 and 4 are gone and four nodes remain, and would miss 5 and 6.
  int32_t n = list->GetCount();
  list->Seek(LIST_HEAD);
  for (int32_t i = 0; i < n; ++i) {
    int v = Value(list->GetCurrent());
    seen.push_back(v);
    // Each pass must advance just once. Removing with LIST_NEXT already moves to the follower, so
    // a further Next would skip an item.
    if (v % 2 == 0)
      list->Remove(LIST_CURRENT, LIST_NEXT);
    else
      list->Next();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Contents(list.list), (std::vector<int>{1, 3, 5}));
}

// Whole-list reads

TEST(LinkedList, GetAtReadsByIndexWithoutMovingTheCursor) {
  ListGuard list;
  Fill(list.list, {1, 2, 3});
  list->Seek(LIST_NEXT);  // wraps from the tail to the head
  // Moves on from 1 to 2, a middle node, so that a GetAt that disturbed the cursor in either
  // direction would show.
  list->Next();
  struct Case {
    int32_t index;
    int value;
  };
  // Negative indexes read the head, while an index equal to the count or above it gives null, seen
  // here as -1.
  for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{-1, 1}, Case{-50, 1}, Case{3, -1}, Case{100, -1}}) {
    EXPECT_EQ(Value(list->GetAt(c.index)), c.value) << c.index;
    EXPECT_EQ(Value(list->GetCurrent()), 2);
  }
}

TEST(LinkedList, CopyFirstFieldsCopiesEachItemsLeadingPointer) {
  struct Record {
    void* first;
    int other;
  };
  // The list holds the addresses of the records, and the copy must hold what their first fields
  // point to, so Value can read the copy but not the source.
  Record records[3] = {{Item(7), 0}, {Item(8), 0}, {Item(9), 0}};
  ListGuard list;
  for (Record& r : records) list->Append(&r);
  // A null item has no first field to read; it must come through as null and keep its place.
  list->Append(nullptr);
  list->Seek(LIST_TAIL);
  CLinkedList* copy = list->CopyFirstFields();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Contents(copy), (std::vector<int>{7, 8, 9, -1}));
  // The cursor stood on the tail before the call, so copying moves the source's cursor to the
  // head.
  EXPECT_EQ(list->GetCurrent(), &records[0]);
  // The copy is a separate list that the caller has to release.
  copy->Destroy();
}

// Release

TEST(LinkedList, FreeOfAnEmptyListSucceeds) {
  // No guard here: its destructor would call Destroy on a list that Free has already released.
  CLinkedList* list = CLinkedList::Create();
  list->Append(Item(1));
  list->RemoveHead();
  EXPECT_EQ(list->Free(), 0);
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
}

TEST(LinkedList, FreeOfANonEmptyListIsRefusedWithAMessageAndTheListStaysUsable) {
  CLinkedList* list = CLinkedList::Create();
  Fill(list, {1, 2});
  // The box and its answer have to be announced before Free, which shows it.
  orv::testing::ExpectMessageBox(IDOK, "ORVMIMAR Internal debug error 100");
  EXPECT_EQ(list->Free(), LIST_NOT_EMPTY);
  const auto& boxes = orv::testing::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].text, "ORVMIMAR Internal debug error 100");
  EXPECT_EQ(boxes[0].caption, "Unexpected error");
  EXPECT_EQ(boxes[0].type, MB_OK);
  ASSERT_EQ(orv::testing::Headless().Beeps().size(), 1u);
  EXPECT_EQ(orv::testing::Headless().Beeps()[0], MB_ICONEXCLAMATION);
  ExpectList(list, {1, 2}, 2);
  list->Append(Item(3));
  // Unlike Free, Destroy accepts a list that still holds items, here three, and answers 0.
  EXPECT_EQ(list->Destroy(), 0);
}

// Each step applies one random operation to the list and to the model, then compares the answer,
// the count and the item under the cursor. The fixed seed repeats the same sequence on every run,
// so a reported step number can be reached again.
TEST(LinkedList, RandomOperationsAgreeWithAModelOfItemsAndCursor) {
  // The model: the items in order and the cursor's index (-1 when empty).
  std::vector<int> model;
  int cursor = -1;
  static int values[64];
  for (int i = 0; i < 64; ++i) values[i] = 100 + i;
  ListGuard list;
  std::mt19937 random(7);
  for (int step = 0; step < 3000; ++step) {
    int n = static_cast<int>(model.size());
    int op = static_cast<int>(random() % 4);
    int a = static_cast<int>(random() % 6);  // codes 0-3 and two others
    int b = static_cast<int>(random() % 6);
    // Below two items every operation becomes an insert, so removals and steps start with at least
    // two nodes and a valid cursor.
    if (op == 0 || n < 2) {
      int* item = &values[random() % 64];
      list->Insert(a, item);
      // LIST_PREV takes the cursor's own index and pushes that item back: with the cursor at 1 of
      // three items the new one gets index 1 and the old one 2. Codes other than the first four
      // append at n.
      int at = n == 0 ? 0 : a == LIST_HEAD ? 0 : a == LIST_NEXT ? cursor + 1 : a == LIST_PREV ? cursor : n;
      model.insert(model.begin() + at, *item);
      cursor = at;
    } else if (op == 1) {
      // May come out as -1 or n when the cursor is at an end, which means that there is no such
      // node.
      int r = a == LIST_HEAD   ? 0
              : a == LIST_TAIL ? n - 1
              : a == LIST_NEXT ? cursor + 1
              : a == LIST_PREV ? cursor - 1
                               : cursor;
      void* removed = list->Remove(a, b);
      // The model stays as it is, so a list that changed here anyway would disagree with it at a
      // later comparison.
      if (r < 0 || r >= n) {
        ASSERT_EQ(removed, nullptr);
        continue;
      }
      ASSERT_EQ(Value(removed), model[r]);
      model.erase(model.begin() + r);
      int m = n - 1;
      bool removedCursor = cursor == r;
      int kept = cursor > r ? cursor - 1 : cursor;  // the cursor's index when it survived
      if (m == 0) {
        cursor = -1;
      } else if (b == LIST_HEAD) {
        cursor = 0;
      } else if (b == LIST_TAIL) {
        cursor = m - 1;
      } else if (b == LIST_NEXT) {
        // After the erase the follower has slid into index r. Removing index 1 of four under the
        // cursor leaves it at 1; removing index 3 gives r = m = 3, which wraps to 0.
        cursor = removedCursor ? (r < m ? r : 0) : (kept + 1 < m ? kept + 1 : 0);
      } else if (b == LIST_PREV) {
        // A removed cursor goes to r - 1, or to the new tail m - 1 if it was the head; a surviving
        // one steps back from its adjusted index.
        cursor = removedCursor ? (r - 1 >= 0 ? r - 1 : m - 1) : (kept - 1 >= 0 ? kept - 1 : m - 1);
      } else {
        // LIST_CURRENT and the unknown code 5 both end here: a survivor stays, and a removed
        // cursor passes to its follower, or to the head after the tail.
        cursor = removedCursor ? (r < m ? r : 0) : kept;
      }
    } else if (op == 2) {
      ASSERT_EQ(Value(list->RemoveHead()), model.front());
      model.erase(model.begin());
      cursor = model.empty() ? -1 : 0;
    } else {
      int result = list->Step(a);
      // Step answers its own code unless LIST_NEXT or LIST_PREV wraps.
      int expected = a;
      if (a == LIST_HEAD) cursor = 0;
      if (a == LIST_TAIL) cursor = n - 1;
      if (a == LIST_NEXT) {
        // Worked out before the cursor changes, since both lines test the old index; the same
        // order holds for LIST_PREV below.
        expected = cursor + 1 < n ? LIST_NEXT : LIST_HEAD;
        cursor = cursor + 1 < n ? cursor + 1 : 0;
      }
      if (a == LIST_PREV) {
        expected = cursor > 0 ? LIST_PREV : LIST_TAIL;
        cursor = cursor > 0 ? cursor - 1 : n - 1;
      }
      ASSERT_EQ(result, expected);
    }
    ASSERT_EQ(list->GetCount(), static_cast<int32_t>(model.size()));
    ASSERT_EQ(Value(list->GetCurrent()), cursor < 0 ? -1 : model[cursor]) << "step " << step;
    if (step % 25 == 0) {
      ASSERT_EQ(Contents(list.list), model);
      // Read backwards through the previous links, then put the cursor back on its index.
      std::vector<int> backwards;
      list->Seek(LIST_TAIL);
      for (size_t i = 0; i < model.size(); ++i) {
        backwards.insert(backwards.begin(), Value(list->GetCurrent()));
        list->Step(LIST_PREV);
      }
      ASSERT_EQ(backwards, model);
      // Values can repeat in this list, so the node is found by index and not by item. Without
      // this the next relative operation would start from the tail, where the backward reading
      // ended.
      list->Seek(LIST_HEAD);
      for (int i = 0; i < cursor; ++i) list->Next();
    }
  }
}

TEST(LinkedList, ListNextWalksFromTheHeadAndEndsWhereItWraps) {
  ListGuard list;
  EXPECT_EQ(ListNext(list.list), nullptr);
  EXPECT_EQ(ListNext(nullptr), nullptr);
  Fill(list.list, {4, 5, 6});
  list->Seek(LIST_HEAD);
  std::vector<int> seen;
  // The walk needs the cursor on the head first. The step from 6 wraps to 4 and answers null,
  // which ends the loop; a null item in the list would end it too.
  for (void* item = list->GetCurrent(); item; item = ListNext(list.list)) seen.push_back(Value(item));
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(Value(list->GetCurrent()), 4);  // the wrapping step left the cursor on the head
}

TEST(LinkedList, ForEachListItemNestsWithoutMovingTheCursor) {
  ListGuard list;
  Fill(list.list, {1, 2, 3});
  list->Seek(LIST_TAIL);
  int pairs = 0;
  // The sum over all pairs is (1 + 2 + 3) * (1 + 2 + 3) = 36, reached only if the inner walk
  // leaves the outer one's place alone.
  ForEachListItem<int>(list.list, [&](int* a) { ForEachListItem<int>(list.list, [&](int* b) { pairs += *a * *b; }); });
  EXPECT_EQ(pairs, 36);
  EXPECT_EQ(Value(list->GetCurrent()), 3);
}
