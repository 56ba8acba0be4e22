// The drawing tables with their standard line types, and line types added to, replaced in and removed from the slots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/DrawingTables.h"

namespace {

// Tables with no line types at all, as the slot operation meets them before the standard types go in.
DrawingTables* CreateEmptyTables() {
  // calloc zero-fills the record, so any member not set below stays null or zero. No constructor
  // runs, so DrawingTables has to stay a plain record.
  auto* tables = static_cast<DrawingTables*>(std::calloc(1, sizeof(DrawingTables)));
  tables->limits = CreateDrawingLimits();
  tables->lineTypes = CLinkedList::Create();
  tables->views = CLinkedList::Create();
  tables->header = CreateDrawingHeader();
  // The header points back to the tables that hold it, the same link the full tables are checked
  // for further down.
  tables->header->tables = tables;
  return tables;
}

// Releases the tables when a test ends, also when an ASSERT leaves it early. A line type that a
// slot operation has accepted goes with them, so a test must not free it too.
struct LineTypeTablesDeleter {
  void operator()(DrawingTables* tables) const { FreeDrawingTables(tables); }
};
using LineTypeTablesPtr = std::unique_ptr<DrawingTables, LineTypeTablesDeleter>;

// A line type of that name with the given stored elements (none: solid).
LineTypeEntry* MakeEntry(const char* name, std::vector<double> dashes = {}) {
  // The caller owns the new entry until a slot operation takes it. An entry that was refused has
  // to be released with FreeLineTypeEntry.
  LineTypeEntry* entry = CreateLineTypeEntry();
  // snprintf cuts a name that is too long and still ends it with a zero, so the fixed-size field
  // cannot overflow.
  std::snprintf(entry->name, LINETYPE_TEXT_SIZE, "%s", name);
  if (!dashes.empty()) {
    // The list is created only when there are elements. A solid line type keeps a null list, which
    // Dashes() reads as an empty pattern.
    entry->dashes = CLinkedList::Create();
    for (double d : dashes) {
      // The list holds pointers, so each element needs its own heap block that outlives this loop.
      // These blocks are released together with the line type.
      auto* value = static_cast<double*>(std::malloc(sizeof(double)));
      *value = d;
      entry->dashes->Append(value);
      // Gaps are negative, so the length adds up absolute values: {0.5, -0.25} gives 0.75. The
      // elements are stored here as given, whereas AddLineType halves them.
      entry->totalLength += std::abs(d);
    }
    entry->dashCount = static_cast<int32_t>(dashes.size());
  }
  return entry;
}

// Copies the pointers in list order. The tables still own the records, so a pointer taken here
// goes stale once its line type is removed or replaced.
std::vector<LineTypeEntry*> ListEntries(const DrawingTables* tables) {
  std::vector<LineTypeEntry*> entries;
  for (int32_t i = 0; i < tables->lineTypes->GetCount(); ++i)
    entries.push_back(static_cast<LineTypeEntry*>(tables->lineTypes->GetAt(i)));
  return entries;
}

std::vector<double> Dashes(const LineTypeEntry* entry) {
  std::vector<double> values;
  if (!entry->dashes) return values;
  for (int32_t i = 0; i < entry->dashes->GetCount(); ++i)
    values.push_back(*static_cast<double*>(entry->dashes->GetAt(i)));
  return values;
}

}  // namespace

// The standard tables

TEST(DrawingTables, HoldTheTwentyTwoStandardLineTypesInOrderInListAndSlots) {
  struct Expected {
    const char* name;
    const char* description;
    double totalLength;
    int32_t dashCount;
  };
  // The row number is also the slot index, so DASHED sits in slot 10, which the replacing test
  // relies on. Each length is an expected value of its own and does not follow from the row above:
  // BORDER2 has 0.4525, while half of BORDER's 0.875 would be 0.4375.
  const Expected expected[] = {
      {"CONTINUOUS", "Solid Line", 0, 0},   {"BORDER", "Border", 0.875, 6},   {"BORDER2", "Border 2", 0.4525, 6},
      {"BORDER4", "Border 4", 0.22625, 6},  {"CENTER", "Center", 1.0, 4},     {"CENTER2", "Center 2", 0.5625, 4},
      {"CENTER4", "Center 4", 0.28125, 4},  {"DASHDOT", "DashDot", 0.515, 4}, {"DASHDOT2", "DashDot 2", 0.265, 4},
      {"DASHDOT4", "DashDot 4", 0.1325, 4}, {"DASHED", "Dashed", 0.375, 2},   {"DASHED2", "Dashed 2", 0.1875, 2},
      {"DASHED4", "Dashed 4", 0.09375, 2},  {"DOT", "Dot", 0.14, 2},          {"DOT2", "Dot 2", 0.0775, 2},
      {"DOT4", "Dot 4", 0.03875, 2},        {"HIDDEN", "Hidden", 0.1875, 2},  {"HIDDEN2", "Hidden 2", 0.09375, 2},
      {"HIDDEN4", "Hidden 4", 0.046875, 2}, {"PHANTOM", "Phantom", 1.25, 6},  {"PHANTOM2", "Phantom 2", 0.625, 6},
      {"PHANTOM4", "Phantom 4", 0.3125, 6},
  };
  LineTypeTablesPtr tables(CreateDrawingTables());
  ASSERT_TRUE(tables);
  const std::vector<LineTypeEntry*> list = ListEntries(tables.get());
  // Stops the test on a wrong count, because the loop below uses the list index to read expected[]
  // and would run past its end.
  ASSERT_EQ(list.size(), std::size(expected));
  EXPECT_EQ(tables->header->lineTypeCount, 22);
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_STREQ(list[i]->name, expected[i].name);
    EXPECT_STREQ(list[i]->description, expected[i].description);
    // The lengths are sums of decimal fractions that binary cannot hold exactly, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(list[i]->totalLength, expected[i].totalLength, 1e-12);
    EXPECT_EQ(list[i]->dashCount, expected[i].dashCount);
    EXPECT_EQ(list[i]->flags, 64);
    EXPECT_EQ(list[i]->alignment, 65);
    EXPECT_EQ(tables->header->lineTypeSlots[i], list[i]);
  }
  // Unused slots must be null, since null is what marks a slot as empty.
  for (int32_t i = 22; i < LINETYPE_SLOTS; ++i) EXPECT_EQ(tables->header->lineTypeSlots[i], nullptr);
}

TEST(DrawingTables, StoreHalfOfEveryGivenElement) {
  LineTypeTablesPtr tables(CreateDrawingTables());
  ASSERT_TRUE(tables);
  // Halves, quarters and eighths are exact in binary, so the vectors can be compared without a
  // tolerance. The absolute values also add up to the table's length: 0.25 + 0.125 = 0.375.
  EXPECT_EQ(Dashes(FindLineTypeIn(tables.get(), "DASHED")), (std::vector<double>{0.25, -0.125}));
  EXPECT_EQ(Dashes(FindLineTypeIn(tables.get(), "BORDER")),
            (std::vector<double>{0.25, -0.125, 0.25, -0.125, 0, -0.125}));
  // A solid line has no element list at all rather than an empty one, so code that walks the
  // dashes has to test for null first.
  const LineTypeEntry* continuous = FindLineTypeIn(tables.get(), "CONTINUOUS");
  EXPECT_EQ(continuous->dashes, nullptr);
  EXPECT_EQ(continuous->totalLength, 0);
}

TEST(DrawingTables, HoldTheActiveViewEmptyExtentsAndDefaultLimits) {
  LineTypeTablesPtr tables(CreateDrawingTables());
  ASSERT_TRUE(tables);
  const DrawingHeader* header = tables->header;
  EXPECT_EQ(header->tables, tables.get());
  EXPECT_EQ(header->viewCount, 1);
  // Checked with ASSERT because the next lines read element 0 of the list and the name behind the
  // first slot.
  ASSERT_EQ(tables->views->GetCount(), 1);
  EXPECT_EQ(header->viewSlots[0], tables->views->GetAt(0));
  EXPECT_STREQ(header->viewSlots[0]->name, "*ACTIVE");
  EXPECT_EQ(header->viewSlots[1], nullptr);
  EXPECT_EQ(header->currentLineType, 0);
  EXPECT_EQ(header->patternCount, 0);
  EXPECT_EQ(header->patternLength, 0);
  EXPECT_EQ(header->modeWord, 64);
  EXPECT_EQ(header->limitsMax.x, 12);
  EXPECT_EQ(header->limitsMax.y, 9);
  // The minimum lies above the maximum, which marks extents that hold nothing yet. Taking minima
  // and maxima with a first ordinary point then replaces both ends.
  EXPECT_EQ(header->extentsMin.x, 1e20);
  EXPECT_EQ(header->extentsMax.z, -1e20);
  // The limits record carries its own extents and limits beside those of the header, and both must
  // start with the same values.
  EXPECT_EQ(tables->limits->extentsMax.y, -1e20);
  EXPECT_EQ(tables->limits->extentsMin.z, 1e20);
  EXPECT_EQ(tables->limits->limitsMax.x, 12);
  EXPECT_EQ(tables->limits->limitsMin.y, 0);
}

TEST(DrawingTables, LookUpNamesExactlyAndFallBackToTheFirstLineType) {
  LineTypeTablesPtr tables(CreateDrawingTables());
  ASSERT_TRUE(tables);
  EXPECT_STREQ(FindLineTypeIn(tables.get(), "HIDDEN2")->name, "HIDDEN2");
  // The comparison is case-sensitive, so "dashed" does not find DASHED. An unknown name and a null
  // name end at the first line type in the same way.
  EXPECT_STREQ(FindLineTypeIn(tables.get(), "dashed")->name, "CONTINUOUS");
  EXPECT_STREQ(FindLineTypeIn(tables.get(), "NONE")->name, "CONTINUOUS");
  EXPECT_STREQ(FindLineTypeIn(tables.get(), nullptr)->name, "CONTINUOUS");
  // Without any line type there is nothing to fall back to and the lookup gives null, so a caller
  // may rely on a result only when the tables are filled.
  LineTypeTablesPtr empty(CreateEmptyTables());
  EXPECT_EQ(FindLineTypeIn(empty.get(), "CONTINUOUS"), nullptr);
}

TEST(DrawingTables, AddedLineTypesKeepTenCharactersOfTheirTexts) {
  LineTypeTablesPtr tables(CreateEmptyTables());
  const double pattern[] = {1.0, -0.5, 0};
  // Halving gives 0.5, -0.25 and 0, with a total length of 0.75. The zero element is kept as an
  // element though it adds no length.
  EXPECT_EQ(AddLineType(tables.get(), "LONGNAME_12345", "A long description", pattern, 3), 1);
  const LineTypeEntry* entry = ListEntries(tables.get()).at(0);
  EXPECT_STREQ(entry->name, "LONGNAME_1");
  EXPECT_STREQ(entry->description, "A long des");
  EXPECT_EQ(Dashes(entry), (std::vector<double>{0.5, -0.25, 0}));
  EXPECT_EQ(entry->totalLength, 0.75);
}

// Slots

TEST(LinetypeSlots, AddingGivesTheRunningCountAndAppendsInOrder) {
  LineTypeTablesPtr tables(CreateEmptyTables());
  LineTypeEntry* a = MakeEntry("A");
  LineTypeEntry* b = MakeEntry("B", {0.5, -0.25});
  LineTypeEntry* c = MakeEntry("C");
  // Adding ignores the index: 7 is passed each time, yet the entries land in slots 0, 1 and 2. The
  // result is the new count, so it is one more than the slot used.
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_ADD, 7, a), 1);
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_ADD, 7, b), 2);
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_ADD, 7, c), 3);
  EXPECT_EQ(ListEntries(tables.get()), (std::vector<LineTypeEntry*>{a, b, c}));
  EXPECT_EQ(tables->header->lineTypeSlots[0], a);
  EXPECT_EQ(tables->header->lineTypeSlots[1], b);
  EXPECT_EQ(tables->header->lineTypeSlots[2], c);
}

TEST(LinetypeSlots, RemovingLeavesAnEmptySlotAndTheCountAndFreesTheLineType) {
  LineTypeTablesPtr tables(CreateEmptyTables());
  LineTypeEntry* a = MakeEntry("A");
  LineTypeEntry* b = MakeEntry("B", {0.5, -0.25, 0});  // its dashes are freed with it (the leak check says so)
  LineTypeEntry* c = MakeEntry("C");
  for (LineTypeEntry* entry : {a, b, c}) SetLinetypeSlot(tables.get(), SLOT_ADD, 0, entry);

  // Removing returns the slot index. The count stays at 3 because it covers the slots handed out,
  // not the line types still present, while the list closes up and puts c at position 1.
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_REMOVE, 1, nullptr), 1);
  EXPECT_EQ(tables->header->lineTypeCount, 3);
  EXPECT_EQ(tables->header->lineTypeSlots[1], nullptr);
  EXPECT_EQ(ListEntries(tables.get()), (std::vector<LineTypeEntry*>{a, c}));

  // Removing from a slot that is already empty changes nothing and gives the same result as
  // before.
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_REMOVE, 1, nullptr), 1);
  EXPECT_EQ(tables->header->lineTypeCount, 3);
  EXPECT_EQ(ListEntries(tables.get()), (std::vector<LineTypeEntry*>{a, c}));
}

TEST(LinetypeSlots, ReplacingFreesTheOldLineTypeAndAppendsTheNewOne) {
  LineTypeTablesPtr tables(CreateDrawingTables());
  ASSERT_TRUE(tables);
  LineTypeEntry* replacement = MakeEntry("DASHED", {0.1, -0.1});
  // Slot 10 holds the standard DASHED. The replacement is stored in that same slot, so the count
  // stays at 22.
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_REPLACE, 10, replacement), 10);
  EXPECT_EQ(tables->header->lineTypeSlots[10], replacement);
  EXPECT_EQ(tables->header->lineTypeCount, 22);
  const std::vector<LineTypeEntry*> list = ListEntries(tables.get());
  ASSERT_EQ(list.size(), 22u);
  // After a replacement the list no longer follows slot order: the new entry is last, at position
  // 21, and DASHED2 has moved up from 11 to 10.
  EXPECT_EQ(list.back(), replacement);
  EXPECT_STREQ(list[9]->name, "DASHDOT4");
  EXPECT_STREQ(list[10]->name, "DASHED2");
}

TEST(LinetypeSlots, ReplacingALineTypeMissingFromTheListOnlyStoresAndAppends) {
  LineTypeTablesPtr tables(CreateEmptyTables());
  LineTypeEntry* stray = MakeEntry("A");
  LineTypeEntry* other = MakeEntry("B");
  SetLinetypeSlot(tables.get(), SLOT_ADD, 0, stray);
  // Takes the record out of the list without freeing it while slot 0 still points to it, so that
  // slot and list disagree when the replacement comes.
  tables->lineTypes->RemoveItem(stray);
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_REPLACE, 0, other), 0);
  EXPECT_EQ(tables->header->lineTypeSlots[0], other);
  EXPECT_EQ(ListEntries(tables.get()), (std::vector<LineTypeEntry*>{other}));
  EXPECT_STREQ(stray->name, "A");  // not freed: the list did not hold it
  FreeLineTypeEntry(stray);
}

TEST(LinetypeSlots, ReplacingASlotWithItsOwnRecordKeepsIt) {
  LineTypeTablesPtr tables(CreateEmptyTables());
  LineTypeEntry* a = MakeEntry("A");
  SetLinetypeSlot(tables.get(), SLOT_ADD, 0, a);
  // The old and the new record are the same one here. Freeing the old one first would leave the
  // slot pointing at released memory, and the record must still be listed just once.
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_REPLACE, 0, a), 0);
  EXPECT_EQ(tables->header->lineTypeSlots[0], a);
  EXPECT_EQ(ListEntries(tables.get()), (std::vector<LineTypeEntry*>{a}));
  EXPECT_STREQ(a->name, "A");
}

TEST(LinetypeSlots, RemovingFreesOnlyTheSlotsOwnRecordWhenNamesRepeat) {
  LineTypeTablesPtr tables(CreateEmptyTables());
  LineTypeEntry* first = MakeEntry("SAME");
  LineTypeEntry* second = MakeEntry("SAME");
  SetLinetypeSlot(tables.get(), SLOT_ADD, 0, first);
  SetLinetypeSlot(tables.get(), SLOT_ADD, 0, second);
  // Both names are equal, so a removal that searched by name could free the first record instead.
  // The record has to be found by the pointer in the slot.
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_REMOVE, 1, nullptr), 1);
  EXPECT_EQ(tables->header->lineTypeSlots[0], first);
  EXPECT_EQ(ListEntries(tables.get()), (std::vector<LineTypeEntry*>{first}));
  EXPECT_STREQ(first->name, "SAME");
}

TEST(LinetypeSlots, ARecordInTwoSlotsLeavesBothEmptyWhenReleased) {
  LineTypeTablesPtr tables(CreateEmptyTables());
  LineTypeEntry* shared = MakeEntry("A");
  SetLinetypeSlot(tables.get(), SLOT_ADD, 0, shared);
  SetLinetypeSlot(tables.get(), SLOT_ADD, 0, shared);
  // The result 0 is the slot index here, but a refusal also gives 0, so the checks below are what
  // show that the removal took place. Clearing slot 0 alone would leave slot 1 pointing at freed
  // memory.
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_REMOVE, 0, nullptr), 0);
  EXPECT_EQ(tables->header->lineTypeSlots[0], nullptr);
  EXPECT_EQ(tables->header->lineTypeSlots[1], nullptr);
  EXPECT_EQ(tables->lineTypes->GetCount(), 0);
}

TEST(LinetypeSlots, RefuseWhatTheTableCannotHold) {
  struct Case {
    const char* what;
    int32_t action;
    int32_t index;
  };
  // LINETYPE_SLOTS is the first index past the end. The two rows with a bad action use index 0,
  // which is a valid slot, so it must be the action that gets them refused.
  const Case cases[] = {
      {"unknown action", 5, 0},
      {"negative action", -1, 0},
      {"replace below the slots", SLOT_REPLACE, -1},
      {"replace past the slots", SLOT_REPLACE, LINETYPE_SLOTS},
      {"remove past the slots", SLOT_REMOVE, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh tables for each case, so a change made by one case cannot hide in the counts of the
    // next.
    LineTypeTablesPtr tables(CreateDrawingTables());
    ASSERT_TRUE(tables);
    LineTypeEntry* entry = MakeEntry("X");
    EXPECT_EQ(SetLinetypeSlot(tables.get(), c.action, c.index, entry), 0);
    EXPECT_EQ(tables->header->lineTypeCount, 22);
    EXPECT_EQ(tables->lineTypes->GetCount(), 22);
    // A refused entry still belongs to the caller. Had the tables kept it, this would free it
    // twice.
    FreeLineTypeEntry(entry);
  }
  LineTypeEntry* entry = MakeEntry("X");
  EXPECT_EQ(SetLinetypeSlot(nullptr, SLOT_ADD, 0, entry), 0);
  FreeLineTypeEntry(entry);
}

TEST(LinetypeSlots, AFullTableTakesNoMoreLineTypes) {
  LineTypeTablesPtr tables(CreateEmptyTables());
  const double pattern[] = {0.5, -0.25};
  // Counts from 1 so that i equals the running count returned by each addition. ASSERT stops at
  // the first addition that fails.
  for (int32_t i = 1; i <= LINETYPE_SLOTS; ++i) {
    char name[LINETYPE_TEXT_SIZE];
    std::snprintf(name, sizeof(name), "T%d", static_cast<int>(i));
    ASSERT_EQ(AddLineType(tables.get(), name, "", pattern, 2), i);
  }
  // AddLineType builds its own entry, so the test has nothing to release after this refusal. The
  // entry passed to SetLinetypeSlot below does come back to the test.
  EXPECT_EQ(AddLineType(tables.get(), "MORE", "", pattern, 2), 0);
  LineTypeEntry* entry = MakeEntry("MORE");
  EXPECT_EQ(SetLinetypeSlot(tables.get(), SLOT_ADD, 0, entry), 0);
  EXPECT_EQ(tables->header->lineTypeCount, LINETYPE_SLOTS);
  EXPECT_EQ(tables->lineTypes->GetCount(), LINETYPE_SLOTS);
  FreeLineTypeEntry(entry);
}
