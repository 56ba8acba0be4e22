// The layer table: default layers, look-ups, the default layer of each kind, ordering, cloning and its stored form.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/BinaryFile.h"
#include "model/LayerTable.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

namespace {

class LayerTable : public orv::testing::PlatformTest {
 protected:
  std::string Path(const char* name) const { return ProgramPath(name); }

  void SaveTable(const CLayerTable& table, const char* name) {
    CBinaryFile file(Path(name).c_str(), ORV_FILE_WRITE, "", false);
    // A failed ASSERT leaves only this helper and not the test that called it; the test goes on
    // and fails at its own checks.
    ASSERT_FALSE(file.GetError());
    table.Save(file);
    file.Close();
  }
};

// Keeps the order of the table, so comparing two results checks the sorting as well as the names.
std::vector<std::string> Names(const CLayerTable& table) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < table.GetCount(); ++i) names.push_back(table.GetLayer(i)->m_name);
  return names;
}

// Little-endian int for hand-built records.
void PutInt(Bytes& bytes, int32_t value) {
  // The cast to unsigned comes first so that negative values shift cleanly: 39 gives the bytes 39,
  // 0, 0, 0 and -5 gives 251, 255, 255, 255.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i)));
}

}  // namespace

// The default table

TEST_F(LayerTable, NewTableHoldsTheStandardSketchAndEveryKindLayerSortedByName) {
  CLayerTable table;
  const std::vector<std::string> expected = {"Standart",     "Eskiz",          "Aks",
                                             "Bağ Kirişi",   "Bitmap",         "Çatı",
                                             "Çatı Yüzeyi",  "Çizgi",          "Daire",
                                             "Döşeme",       "Döşeme Boşluğu", "Duvar",
                                             "Eğri",         "Etiket",         "Işık",
                                             "Kamera Yolu",  "Kapı/Pencere",   "Kesit Kot",
                                             "Kiriş",        "Kolon",          "Kot",
                                             "Kütüphane",    "Merdiven",       "Mimari Döşeme Kenarı",
                                             "Ölçülendirme", "Panel",          "Radye Döşeme Kenarı",
                                             "Radye Temel",  "Serbest Çizgi",  "Statik Döşeme Kenarı",
                                             "Tarama",       "Tekil Temel",    "Temel",
                                             "Yay",          "Yazı",           "Yük"};
  // Standart and Eskiz stay in front. The rest follow the Turkish alphabet, so Çatı comes after
  // Bitmap and before Daire, not behind all plain letters.
  EXPECT_EQ(Names(table), expected);
  // One slot for each id from 1 to 36; slot 0 stays unused. The range checks in the loop must be
  // ASSERTs because the id is used as an index right after them.
  std::vector<bool> seen(37, false);
  for (int32_t i = 0; i < table.GetCount(); ++i) {
    const CLayer* layer = table.GetLayer(i);
    ASSERT_GE(layer->m_id, 1);
    ASSERT_LE(layer->m_id, 36);
    EXPECT_FALSE(seen[layer->m_id]) << "id " << layer->m_id << " twice";
    seen[layer->m_id] = true;
    // Position 1 is the sketch layer, which starts switched off while the others start switched
    // on.
    EXPECT_EQ(layer->m_on, i == 1 ? 0 : 1) << layer->m_name;
    EXPECT_EQ(layer->m_grey, 0);
    EXPECT_EQ(layer->m_locked, 0);
  }
  // The ids 1 to 36 are taken once each, so the counter stands at the first free one.
  EXPECT_EQ(table.GetNextId(), 37);
  EXPECT_EQ(table.GetFirstLayer()->m_id, 1);
  EXPECT_EQ(table.GetSketchLayerId(), 2);
}

TEST_F(LayerTable, EveryKindTakesItsOwnDefaultLayer) {
  CLayerTable table;
  const struct {
    int32_t kind;
    const char* layer;
  } cases[] = {
      {2, "Duvar"},
      {3, "Yazı"},
      {4, "Kolon"},
      {5, "Kiriş"},
      {6, "Aks"},
      {7, "Döşeme"},
      {8, "Çizgi"},
      {9, "Yay"},
      {10, "Daire"},
      {11, "Tarama"},
      {12, "Temel"},
      {13, "Döşeme Boşluğu"},
      {14, "Kütüphane"},
      {15, "Bağ Kirişi"},
      {16, "Radye Temel"},
      {17, "Panel"},
      {18, "Kapı/Pencere"},
      {19, "Çatı"},
      {20, "Ölçülendirme"},
      {21, "Ölçülendirme"},
      {22, "Ölçülendirme"},
      {23, "Kesit Kot"},
      {24, "Kot"},
      {28, "Tekil Temel"},
      {29, "Işık"},
      {30, "Kamera Yolu"},
      {31, "Etiket"},
      {32, "Çatı Yüzeyi"},
      {33, "Bitmap"},
      {36, "Yük"},
      {40, "Merdiven"},
      {41, "Eğri"},
      {42, "Serbest Çizgi"},
      {43, "Mimari Döşeme Kenarı"},
      {44, "Statik Döşeme Kenarı"},
      {45, "Radye Döşeme Kenarı"},
      // Kinds without an entry take the first layer.
      {0, "Standart"},
      {1, "Standart"},
      {25, "Standart"},
      {34, "Standart"},
      {35, "Standart"},
      {37, "Standart"},
      {46, "Standart"},
      {-1, "Standart"},
  };
  for (const auto& c : cases) {
    char name[LAYER_NAME_SIZE];
    table.GetKindLayerName(false, c.kind, name);
    EXPECT_STREQ(name, c.layer) << "kind " << c.kind;
    // A null slot marks a kind without an entry of its own. Its name lookup still succeeds by way
    // of the first layer, so callers that want the slot have to test for null and callers that
    // want the name don't.
    EXPECT_EQ(table.GetKindLayerSlot(false, c.kind) == nullptr, std::string(c.layer) == "Standart")
        << "kind " << c.kind;
  }
  // With a shared slot, giving one dimension kind another layer moves kinds 20, 21 and 22
  // together.
  EXPECT_EQ(table.GetKindLayerSlot(false, 20), table.GetKindLayerSlot(false, 22)) << "dimensions share one entry";
}

TEST_F(LayerTable, InSketchModeEveryKindTakesTheSketchLayer) {
  CLayerTable table;
  // The list includes 34, 0 and 99, which have no entry outside sketch mode; here they get a slot
  // too.
  for (int32_t kind : {4, 20, 34, 35, 45, 0, 99}) {
    char name[LAYER_NAME_SIZE];
    table.GetKindLayerName(true, kind, name);
    EXPECT_STREQ(name, "Eskiz") << "kind " << kind;
    ASSERT_NE(table.GetKindLayerSlot(true, kind), nullptr);
    // A slot holds the layer's id, not its position, so sorting the table doesn't disturb it.
    EXPECT_EQ(*table.GetKindLayerSlot(true, kind), table.GetSketchLayerId());
  }
}

TEST_F(LayerTable, KindLayerChangesOnlyToAnExistingName) {
  CLayerTable table;
  table.SetKindLayerByName(false, 4, "Kiriş");
  char name[LAYER_NAME_SIZE];
  table.GetKindLayerName(false, 4, name);
  // The unknown spelling below must leave this choice as it is and not send the kind back to the
  // first layer.
  EXPECT_STREQ(name, "Kiriş");
  table.SetKindLayerByName(false, 4, "kiriş");  // no layer has that exact name
  table.GetKindLayerName(false, 4, name);
  EXPECT_STREQ(name, "Kiriş");
  table.SetKindLayerByName(false, 34, "Kolon");  // the kind has no entry
  table.GetKindLayerName(false, 34, name);
  EXPECT_STREQ(name, "Standart");
  // A kind whose layer is gone falls back to the first layer.
  table.RemoveLayer(table.FindByName("Kiriş", false)->m_id);
  // The entry for kind 4 still names the removed layer's id. The fallback happens at lookup, so a
  // missing layer never leaves the caller without a name.
  table.GetKindLayerName(false, 4, name);
  EXPECT_STREQ(name, "Standart");
}

// Look-ups

TEST_F(LayerTable, LookupsMatchExactlyAndFallBackToTheStandardLayerWhenAsked) {
  CLayerTable table;
  // The second argument chooses what a miss gives: false returns null, true returns the first
  // layer.
  EXPECT_STREQ(table.FindByName("Kolon", false)->m_name, "Kolon");
  EXPECT_EQ(table.FindByName("kolon", false), nullptr);
  // One trailing space is enough to miss; names are compared as they stand, without trimming or
  // folding case.
  EXPECT_EQ(table.FindByName("Kolon ", false), nullptr);
  EXPECT_STREQ(table.FindByName("kolon", true)->m_name, "Standart");
  EXPECT_EQ(table.FindById(999, false), nullptr);
  EXPECT_STREQ(table.FindById(999, true)->m_name, "Standart");
  EXPECT_STREQ(table.FindById(2, false)->m_name, "Eskiz");
}

TEST_F(LayerTable, AddedLayersTakeTheNextIdAndRemovingClosesTheGap) {
  CLayerTable table;
  CLayer* added = table.AddLayer("Yeni Katman");
  EXPECT_EQ(added->m_id, 37);
  EXPECT_EQ(added->m_on, 1);
  EXPECT_EQ(table.GetNextId(), 38);
  // A new layer goes to the end, position 36 after the 36 default ones. It finds its alphabetical
  // place only when SortByName is called.
  EXPECT_EQ(table.GetLayer(36), added);
  auto* appended = new CLayer(nullptr, "Dış");
  // A layer made outside the table brings its own id, and AppendLayer keeps it instead of handing
  // out the next one.
  appended->m_id = 500;
  EXPECT_EQ(table.AppendLayer(appended), 38);
  EXPECT_EQ(table.FindById(500, false), appended);

  const int32_t kolon = table.FindByName("Kolon", false)->m_id;
  table.RemoveLayer(kolon);
  // There were 36 default layers and two were added, so removing one leaves 37.
  EXPECT_EQ(table.GetCount(), 37);
  EXPECT_EQ(table.FindById(kolon, false), nullptr);
  // An unknown id is ignored.
  table.RemoveLayer(12345);
  EXPECT_EQ(table.GetCount(), 37);
  // The standard and sketch layers stay.
  table.RemoveLayer(1);
  table.RemoveLayer(2);
  EXPECT_EQ(table.GetCount(), 37);
  EXPECT_STREQ(table.GetFirstLayer()->m_name, "Standart");

  // A name longer than the record holds is cut to 127 characters.
  CLayer* longName = table.AddLayer(std::string(300, 'x').c_str());
  EXPECT_EQ(std::string(longName->m_name), std::string(127, 'x'));
}

TEST_F(LayerTable, SortingKeepsTheFirstTwoAndOrdersTheRestWhateverTheirFirstLetter) {
  CLayerTable table;
  // Starts from an empty table, so the first two names added take the places that sorting leaves
  // alone.
  table.Clear();
  for (const char* name : {"Standart", "Eskiz", "Zemin", "üst", "Ara", "Şev", "tavan", "İç", "ılık", "Çatı", "b",
                           "Ölçü", "Ön", "Vana", "ara"})
    table.AddLayer(name);
  table.SortByName();
  // Case doesn't split the list: tavan stands between Şev and üst and not after the capitals. The
  // dotless ı comes before İ, and Ölçü before Ön because l precedes n.
  const std::vector<std::string> expected = {"Standart", "Eskiz", "Ara", "ara",   "b",   "Çatı", "ılık", "İç",
                                             "Ölçü",     "Ön",    "Şev", "tavan", "üst", "Vana", "Zemin"};
  EXPECT_EQ(Names(table), expected);
}

// Cloning and the stored form

TEST_F(LayerTable, CloneCopiesEverythingAndStandsAlone) {
  CLayerTable table;
  table.AddLayer("Ek")->m_locked = 1;
  table.FindByName("Aks", false)->m_grey = 1;
  // Set through kind 20 and read back through 21 below, which also shows that the copy keeps the
  // shared dimension entry.
  table.SetKindLayerByName(false, 20, "Ek");
  // Clone hands over a new table that the caller must delete, hence the unique_ptr.
  std::unique_ptr<CLayerTable> copy(table.Clone());
  EXPECT_EQ(Names(*copy), Names(table));
  for (int32_t i = 0; i < table.GetCount(); ++i) {
    const CLayer* a = table.GetLayer(i);
    const CLayer* b = copy->GetLayer(i);
    EXPECT_NE(a, b);
    // Each copied layer has to point to its new table. A pointer kept from the original would
    // dangle once that table is gone.
    EXPECT_EQ(b->m_table, copy.get());
    EXPECT_EQ(a->m_id, b->m_id);
    EXPECT_EQ(a->m_on, b->m_on);
    EXPECT_EQ(a->m_grey, b->m_grey);
    EXPECT_EQ(a->m_locked, b->m_locked);
  }
  EXPECT_EQ(copy->GetNextId(), table.GetNextId());
  char name[LAYER_NAME_SIZE];
  copy->GetKindLayerName(false, 21, name);
  EXPECT_STREQ(name, "Ek");
  // Renames the layer in the copy. If the two tables shared their layers, the original would no
  // longer find Ek.
  copy->FindByName("Ek", false)->SetName("Değişti");
  EXPECT_NE(table.FindByName("Ek", false), nullptr);
}

TEST_F(LayerTable, StoredFormIsCountNextIdLayersThenTheKindSketchAndEdgeEntries) {
  CLayerTable table;
  table.Clear();
  // Clear removes the layers but keeps the counter, so the first new id is 37 and not 1.
  CLayer* standard = table.AddLayer("S");  // id 37
  table.AddLayer("Ab")->m_locked = 1;      // id 38
  standard->m_grey = 1;
  SaveTable(table, "small.set");

  Bytes expected = {0};                                                    // the empty header's NUL
  PutInt(expected, 2);                                                     // count
  PutInt(expected, 39);                                                    // next id
  // The length is stored as a 4-byte int and counts the closing NUL: 2 for "S" and 3 for "Ab". The
  // id follows the three switches.
  expected.insert(expected.end(), {0, 2, 0, 0, 0, 'S', 0, 1, 1, 0});       // name "S", on, grey, not locked
  PutInt(expected, 37);                                                    // id
  expected.insert(expected.end(), {0, 3, 0, 0, 0, 'A', 'b', 0, 1, 0, 1});  // name "Ab", on, not grey, locked
  PutInt(expected, 38);
  CLayerTable defaults;
  // Kinds 21 and 22 are missing because they share the entry of 20, and 43 to 45 because their
  // entries come after the sketch id. That leaves 31 ints here.
  for (int32_t kind : {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                       18, 19, 20, 23, 24, 28, 29, 30, 31, 32, 33, 36, 40, 41, 42})
    PutInt(expected, *defaults.GetKindLayerSlot(false, kind));  // the kind entries still name the default ids
  PutInt(expected, 2);                                          // sketch layer id
  PutInt(expected, 34);                                         // edge layers of kinds 43, 44, 45
  PutInt(expected, 35);
  PutInt(expected, 36);
  EXPECT_EQ(FileBytes(Path("small.set")), expected);
  // The standard and sketch layers take ids 1 and 2, so the first kind layer gets 3 and the three
  // edge layers end at 34, 35 and 36. Sorting by name changes the positions, not these ids.
  EXPECT_EQ(*defaults.GetKindLayerSlot(false, 2), 3) << "entries name the layers in the order they were made";
}

TEST_F(LayerTable, StoreAndLoadRoundTrip) {
  CLayerTable table;
  table.AddLayer("Ek Katman")->m_grey = 1;
  table.FindByName("Kolon", false)->m_on = 0;
  table.SetKindLayerByName(false, 4, "Ek Katman");
  table.SortByName();
  SaveTable(table, "table.set");

  // The header must be the same empty one SaveTable wrote, or the record would not start where the
  // table expects it.
  CBinaryFile file(Path("table.set").c_str(), ORV_FILE_READ, "", false);
  CLayerTable loaded(file);
  EXPECT_FALSE(file.HasReadFailed());
  // Nothing may be left over: the reader has to consume exactly what Save wrote, since anything
  // stored after the table would otherwise be read from the wrong place.
  EXPECT_EQ(file.GetRemaining(), 0);
  EXPECT_EQ(Names(loaded), Names(table));
  for (int32_t i = 0; i < table.GetCount(); ++i) {
    EXPECT_EQ(loaded.GetLayer(i)->m_id, table.GetLayer(i)->m_id);
    EXPECT_EQ(loaded.GetLayer(i)->m_on, table.GetLayer(i)->m_on);
    EXPECT_EQ(loaded.GetLayer(i)->m_grey, table.GetLayer(i)->m_grey);
    EXPECT_EQ(loaded.GetLayer(i)->m_table, &loaded);
  }
  EXPECT_EQ(loaded.GetNextId(), table.GetNextId());
  // Runs over kinds without an entry as well, where both tables must fall back to the same first
  // layer.
  for (int32_t kind = 0; kind < 50; ++kind) {
    char a[LAYER_NAME_SIZE], b[LAYER_NAME_SIZE];
    table.GetKindLayerName(false, kind, a);
    loaded.GetKindLayerName(false, kind, b);
    EXPECT_STREQ(a, b) << "kind " << kind;
  }
  // The counter is stored with the table, so a reloaded table goes on numbering where the saved
  // one stopped.
  EXPECT_EQ(loaded.AddLayer("x")->m_id, table.GetNextId());
}

TEST_F(LayerTable, DamagedRecordLeavesTheTableAsItWas) {
  CLayerTable table;
  SaveTable(table, "full.set");
  // The record ends with 31 kind entries, the sketch id and three edge entries, 35 ints or 140
  // bytes. Cutting 140 bytes thus keeps the layers and drops every entry, and cutting 13 stops
  // inside the sketch id.
  const Bytes full = FileBytes(Path("full.set"));
  // Cuts in the count, in a layer's name, id and switches, in the kind entries and in the last edge entry.
  for (size_t cut : {size_t{3}, size_t{7}, size_t{10}, size_t{16}, size_t{22}, full.size() - 140, full.size() - 13,
                     full.size() - 1}) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    WriteFileBytes(Path("cut.set"), Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    CBinaryFile file(Path("cut.set").c_str(), ORV_FILE_READ, "", false);
    CLayerTable target;
    // The extra layer tells an untouched table from one reset to the defaults: 37 layers with Mine
    // against 36 without it.
    target.AddLayer("Mine");
    // Load must read the whole record before it replaces anything, because the last cuts fail only
    // after all layers have been read.
    EXPECT_FALSE(target.Load(file));
    EXPECT_TRUE(file.HasReadFailed());
    EXPECT_EQ(target.GetCount(), 37);
    EXPECT_NE(target.FindByName("Mine", false), nullptr);
  }
  const struct {
    const char* name;
    int32_t count;
  } counts[] = {{"no layers", 0}, {"negative count", -5}, {"count beyond the file", 1 << 28}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.name);
    Bytes bytes = {0};
    PutInt(bytes, c.count);
    PutInt(bytes, 1);
    // The zeros leave room for the 140 bytes of entries, so a count of 0 can't fail merely because
    // the file ends; the count itself has to be refused.
    bytes.resize(bytes.size() + 200, 0);
    WriteFileBytes(Path("bad.set"), bytes);
    CBinaryFile file(Path("bad.set").c_str(), ORV_FILE_READ, "", false);
    CLayerTable loaded(file);
    EXPECT_TRUE(file.HasReadFailed());
    // Unlike Load, the constructor has no earlier table to keep, so a failed read leaves the 36
    // default layers and the caller learns of it from the file's flag.
    EXPECT_EQ(loaded.GetCount(), 36) << "a table that cannot be read is the default table";
    EXPECT_STREQ(loaded.GetFirstLayer()->m_name, "Standart");
  }
}

TEST_F(LayerTable, LoadedCounterNeverHandsOutATakenId) {
  Bytes bytes = {0};
  PutInt(bytes, 1);  // count
  PutInt(bytes, 3);  // next id, damaged: below the stored layer's id
  bytes.insert(bytes.end(), {0, 2, 0, 0, 0, 'S', 0, 1, 0, 0});
  PutInt(bytes, 9);
  // Zeros for all entries after the layers, so the record is complete and only the counter is
  // wrong.
  bytes.resize(bytes.size() + 4 * (LAYER_KIND_ENTRIES + 1 + LAYER_EDGE_ENTRIES), 0);
  WriteFileBytes(Path("low.set"), bytes);
  CBinaryFile file(Path("low.set").c_str(), ORV_FILE_READ, "", false);
  CLayerTable loaded(file);
  ASSERT_FALSE(file.HasReadFailed());
  // The counter is raised above the highest stored id: with 3 stored and a layer at 9, the next id
  // is 10. Left at 3 it would in time hand out 9 again.
  EXPECT_EQ(loaded.AddLayer("new")->m_id, 10);
}

TEST_F(LayerTable, IdsNoUseCouldHaveReachedAreRefused) {
  // A layer's id and the counter: from 0 up to the reach of the objects' handles; beyond it the next id overflows.
  const struct {
    const char* name;
    int32_t nextId;
    int32_t id;
    bool read;
  } cases[] = {
      {"a layer at the last int", 1, INT32_MAX, false},      {"a layer below nothing", 1, -4, false},
      {"a counter at the last int", INT32_MAX, 9, false},    {"a counter below nothing", -1, 9, false},
      {"a layer just within reach", 1, (1 << 30) - 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each record is well formed and of full length, so the id or the counter is the only thing
    // that can decide the result.
    Bytes bytes = {0};
    PutInt(bytes, 1);
    PutInt(bytes, c.nextId);
    bytes.insert(bytes.end(), {0, 2, 0, 0, 0, 'S', 0, 1, 0, 0});
    PutInt(bytes, c.id);
    bytes.resize(bytes.size() + 4 * (LAYER_KIND_ENTRIES + 1 + LAYER_EDGE_ENTRIES), 0);
    WriteFileBytes(Path("ids.set"), bytes);
    CBinaryFile file(Path("ids.set").c_str(), ORV_FILE_READ, "", false);
    CLayerTable target;
    target.AddLayer("Mine");
    EXPECT_EQ(target.Load(file), c.read);
    // A refused value is reported like a short file, through both the return value and the file's
    // flag.
    EXPECT_EQ(file.HasReadFailed(), !c.read);
    if (c.read) {
      // The stored counter is 1, so it is lifted to one past the layer's id: (1 << 30) - 1 gives 1
      // << 30, which still fits an int32_t.
      EXPECT_EQ(target.AddLayer("new")->m_id, 1 << 30);
    } else {
      EXPECT_EQ(target.GetCount(), 37);
      EXPECT_NE(target.FindByName("Mine", false), nullptr);
    }
  }
}
