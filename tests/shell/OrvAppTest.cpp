// The application object: finding the program folder, the settings file's layout, reading it back, refusing damaged
// files whole, the library-element cache and the services it gives the layers below.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "foundation/ColourPalette.h"
#include "foundation/ShellServices.h"
#include "model/DesignSettings.h"
#include "model/DrawingTables.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "model/Project.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/FileTargets.h"
#include "tests/shell/AppFixture.h"

namespace {

using orv::testing::Bytes;
using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ReadBytes;
using orv::testing::StreamBytes;
using orv::testing::WriteBytes;

// The application keeps its state in globals that its constructor fills and its destructor clears,
// so a test needs a live `COrvApp` before it touches them. The helpers turn records into bytes
// with their own `Save`, which lets a whole record be compared at once, with itself or with a
// stretch of the settings file.
class OrvApp : public orv::testing::AppTest {
 protected:
  Bytes ObjectSettingsBytes(const CObjectSettings& record) {
    return StreamBytes(ProgramFolder(), [&](CBinaryFile& s) { record.Save(s); });
  }
  Bytes DesignSettingsBytes(const CDesignSettings& record) {
    return StreamBytes(ProgramFolder(), [&](CBinaryFile& s) { record.Save(s); });
  }
  Bytes GeneralOptionsBytes(const CGeneralOptions& record) {
    return StreamBytes(ProgramFolder(), [&](CBinaryFile& s) { record.Save(s); });
  }
  Bytes LayerTableBytes(const CLayerTable& table) {
    return StreamBytes(ProgramFolder(), [&](CBinaryFile& s) { table.Save(s); });
  }

  // The application state a settings file replaces, against the defaults of a program that read none.
  void ExpectDefaults(const COrvApp& app) {
    // Built on first use and kept for the rest of the test, from freshly constructed records
    // rather than from the globals under test.
    if (defaults_.empty()) {
      defaults_ = ObjectSettingsBytes(CObjectSettings()) + DesignSettingsBytes(CDesignSettings()) +
                  GeneralOptionsBytes(CGeneralOptions());
    }
    EXPECT_STREQ(app.workingFolder, "");
    // The three records are joined in the order the settings file stores them, and one comparison
    // covers all their fields.
    EXPECT_EQ(ObjectSettingsBytes(*g_objectSettings) + DesignSettingsBytes(*g_designSettings) +
                  GeneralOptionsBytes(*g_generalOptions),
              defaults_);
    // ASSERT leaves at the first wrong width instead of reporting up to 501 of them.
    for (double width : g_penWidths) ASSERT_EQ(width, 0.5);
    EXPECT_EQ(g_layerTable, nullptr);
  }

  // Writes a settings file with changed records, pen widths and an extra layer, from an application that ends.
  Bytes WriteChangedSettings() {
    // Constructed first because it creates the records changed below. The returned bytes are read
    // while it is still alive; after that its destructor clears the globals, so the caller starts
    // clean.
    COrvApp app;
    g_generalOptions->m_autosave = 1;
    g_generalOptions->m_autosaveMinutes = 7;
    g_designSettings->m_project.m_deadLoadFactor = 1.35;
    g_penWidths[7] = 0.35;
    // There is no layer table until a file brings one or it is made here; the application's end
    // takes it away again.
    g_layerTable = new CLayerTable;
    g_layerTable->AddLayer("DENEME");
    // A bare name goes with true and lands in the program folder; tests that pass a full path give
    // false.
    app.SaveSettingsFile(SETTINGS_FILE_NAME, true, true);
    return ReadBytes(SettingsPath());
  }

  Bytes defaults_;  // the three default records as stored
};

TEST_F(OrvApp, TheProgramFolderIsTheCurrentFolderWhenItHoldsRudAndStair) {
  orv::testing::ExecutableFolderLock lock;
  COrvApp app;
  EXPECT_EQ(app.programFolder, WindowsProgramFolder());
  EXPECT_EQ(ShellServices().ProgramFolder(), WindowsProgramFolder());
}

TEST_F(OrvApp, WithoutStairInTheCurrentFolderTheExecutablesFolderHoldingBothIsTheProgramFolder) {
  // The executable's folder is shared by every running copy of this test program, so the lock is
  // taken before the folders are made and released after they are removed.
  orv::testing::ExecutableFolderLock lock;
  std::filesystem::remove(ProgramPath("STAIR"));
  // On Linux this link leads to the running executable, wherever the test was started from.
  const std::filesystem::path executableFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // The test program's folder holds both for this test only.
  const bool madeRud = std::filesystem::create_directory(executableFolder / "RUD");
  // `create_directory` returns false when the folder already exists, so the clean-up removes only
  // what this test made.
  const bool madeStair = std::filesystem::create_directory(executableFolder / "STAIR");
  std::string found;
  {
    // The answer is copied out and the application ended before the folders go; the check comes
    // last, so a failure cannot leave them behind.
    COrvApp app;
    found = app.programFolder;
  }
  if (madeRud) std::filesystem::remove(executableFolder / "RUD");
  if (madeStair) std::filesystem::remove(executableFolder / "STAIR");
  EXPECT_EQ(found, WindowsPathFromHost(executableFolder.string()));
}

TEST_F(OrvApp, WhenNeitherFolderHoldsBothTheCurrentFolderIsTheProgramFolderAllTheSame) {
  orv::testing::ExecutableFolderLock lock;
  // With STAIR gone from the current folder, and the executable's folder not holding both, the
  // search has no match and falls back to the current folder.
  std::filesystem::remove(ProgramPath("STAIR"));
  COrvApp app;
  EXPECT_EQ(app.programFolder, WindowsProgramFolder());
}

TEST_F(OrvApp, ConstructionMakesTheDefaultRecordsTheColourTableAndPenWidthsAndInstallsItsServices) {
  COrvApp app;
  EXPECT_EQ(g_app, &app);
  ASSERT_NE(g_objectSettings, nullptr);
  ASSERT_NE(g_designSettings, nullptr);
  ASSERT_NE(g_generalOptions, nullptr);
  ExpectDefaults(app);
  EXPECT_EQ(g_generalOptions->m_openLastProject, 1);
  EXPECT_EQ(g_generalOptions->m_autosave, 0);
  EXPECT_EQ(g_generalOptions->m_autosaveMinutes, 4);
  // Colour 1 is red, 500 black: red | green << 8 | blue << 16.
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    BYTE r, g, b;
    ColorIndexToRGB(i, r, g, b);
    // Red 255, green 0, blue 0 gives 0x0000FF: the red byte is the lowest. The shifts bind tighter
    // than the bitwise or, so no brackets are needed.
    ASSERT_EQ(g_screenColours[i], static_cast<COLORREF>(r | g << 8 | b << 16)) << i;
  }
  // One table, not two: the services answer from the application's own array.
  EXPECT_EQ(ShellServices().ColourTable(), g_screenColours.data());
  EXPECT_EQ(GetApplicationLineTypes(), app.drawingTables);
  EXPECT_EQ(GetOpenProject(), nullptr);
  EXPECT_EQ(AfxGetApp(), &app);
  CString name = AfxGetAppName();
  EXPECT_STREQ(name, "orvSTATİK WPX 99");
}

TEST_F(OrvApp, TheEndOfTheApplicationLeavesNoRecordAndPutsTheDefaultServicesBack) {
  { COrvApp app; }
  EXPECT_EQ(g_app, nullptr);
  EXPECT_EQ(g_objectSettings, nullptr);
  EXPECT_EQ(g_designSettings, nullptr);
  EXPECT_EQ(g_generalOptions, nullptr);
  EXPECT_EQ(g_layerTable, nullptr);
  EXPECT_EQ(GetApplicationLineTypes(), nullptr);
  // The colour array is a global that outlives the application, so the check is that the services
  // no longer point at it, not that it is gone.
  EXPECT_NE(ShellServices().ColourTable(), g_screenColours.data());
}

TEST_F(OrvApp, TheSettingsFileIsLaidOutFieldByField) {
  const Bytes file = WriteChangedSettings();
  // The expected records start from defaults and get the same changes `WriteChangedSettings`
  // makes; the two must be kept in step.
  CDesignSettings design;
  design.m_project.m_deadLoadFactor = 1.35;
  CGeneralOptions general;
  general.m_autosave = 1;
  general.m_autosaveMinutes = 7;

  const std::string header(ORV_SETTINGS_FILE_HEADER, sizeof ORV_SETTINGS_FILE_HEADER);  // with its NUL
  ASSERT_GE(file.size(), header.size());
  EXPECT_EQ(file.substr(0, header.size()), header);
  EXPECT_EQ(header.substr(0, 35), "ORV BUILDING DESIGNER SETTINGS FILE");
  EXPECT_EQ(header.back(), '\0');
  // `at` is the running offset: each block is checked where the previous one ended, so a block of
  // the wrong size also fails those after it.
  size_t at = header.size();

  // The counted working folder: a 0 marker, the length with the NUL, the text and its NUL.
  const std::string folder = WindowsProgramFolder();
  EXPECT_EQ(file[at], '\0');
  int32_t length;
  std::memcpy(&length, file.data() + at + 1, 4);  // little-endian on this machine as in the file
  EXPECT_EQ(length, static_cast<int32_t>(folder.size() + 1));
  EXPECT_EQ(file.substr(at + 5, length), folder + '\0');
  // One byte of marker, four of length, then the text with its NUL. A folder of 10 characters
  // stores length 11 and takes 16 bytes.
  at += 5 + length;

  const Bytes objectSettings = ObjectSettingsBytes(CObjectSettings());
  const Bytes designSettings = DesignSettingsBytes(design);
  const Bytes generalOptions = GeneralOptionsBytes(general);
  // The sizes are fixed by the file format, and the offsets below rely on them; ASSERT stops here
  // if a record has grown or shrunk.
  ASSERT_EQ(objectSettings.size(), 11664u);
  ASSERT_EQ(designSettings.size(), 2048u);
  ASSERT_EQ(generalOptions.size(), 16u);
  EXPECT_EQ(file.substr(at, 11664), objectSettings);
  at += 11664;
  EXPECT_EQ(file.substr(at, 2048), designSettings);
  at += 2048;
  EXPECT_EQ(file.substr(at, 16), generalOptions);
  at += 16;

  // 501 little-endian doubles, colour 0 first.
  for (int i = 0; i < PEN_WIDTH_COUNT; ++i) {
    const double expected = i == 7 ? 0.35 : 0.5;
    unsigned char bytes[8];
    std::memcpy(bytes, &expected, 8);
    ASSERT_EQ(file.substr(at + 8 * i, 8), std::string(reinterpret_cast<char*>(bytes), 8)) << i;
  }
  // 501 widths of 8 bytes each make 4008.
  at += 4008;

  CLayerTable layers;
  layers.AddLayer("DENEME");
  // Compares everything up to the end of the file, so the layer table must come last with nothing
  // behind it.
  EXPECT_EQ(file.substr(at), LayerTableBytes(layers));
}

TEST_F(OrvApp, TheNextStartReadsTheFileBackAndTakesItsLayerTable) {
  WriteChangedSettings();
  // Loading happens inside the constructor; no call to `LoadSettingsFile` is needed at start.
  COrvApp app;
  EXPECT_EQ(app.workingFolder, WindowsProgramFolder());
  EXPECT_EQ(g_generalOptions->m_autosave, 1);
  EXPECT_EQ(g_generalOptions->m_autosaveMinutes, 7);
  EXPECT_EQ(g_designSettings->m_project.m_deadLoadFactor, 1.35);
  EXPECT_EQ(g_penWidths[7], 0.35);
  // The neighbour of the changed width keeps its default, so the array was not read one place off.
  EXPECT_EQ(g_penWidths[8], 0.5);
  ASSERT_NE(g_layerTable, nullptr);
  EXPECT_NE(g_layerTable->FindByName("DENEME", false), nullptr);

  // Saved again, the file is the same byte for byte.
  const Bytes first = ReadBytes(SettingsPath());
  app.SaveSettingsFile(SETTINGS_FILE_NAME, true, true);
  EXPECT_EQ(ReadBytes(SettingsPath()), first);
}

// The ways a settings file is refused; each leaves every default in place.
struct Damage {
  const char* name;
  // Gets the bytes of a valid file and returns a damaged copy; the original is used again for the
  // next case.
  Bytes (*make)(const Bytes& good);
};

const Damage kDamages[] = {
    {"a header changed in one byte",
     [](const Bytes& good) {
       // Index 10 is the N of BUILDING; flipping bit 0x20 turns it into a small n. The length
       // stays the same, so the text comparison alone must refuse it.
       Bytes bad = good;
       bad[10] ^= 0x20;
       return bad;
     }},
    {"a file that ends after the header",
     [](const Bytes& good) { return good.substr(0, sizeof ORV_SETTINGS_FILE_HEADER); }},
    {"a working-folder length of 261",
     [](const Bytes& good) {
       Bytes bad = good;
       // Only the four length bytes after the marker are overwritten; the folder's text and all
       // that follows stay as they were.
       const int32_t length = 261;
       std::memcpy(bad.data() + sizeof ORV_SETTINGS_FILE_HEADER + 1, &length, 4);
       return bad;
     }},
    {"a null working folder",
     [](const Bytes& good) {
       Bytes bad = good;
       // The marker is the first byte after the header: 0 says that a text follows, 1 stands for a
       // null one.
       bad[sizeof ORV_SETTINGS_FILE_HEADER] = 1;
       return bad;
     }},
};

TEST_F(OrvApp, ARefusedSettingsFileChangesNothingAtStartAndIsReportedWhenAsked) {
  const Bytes good = WriteChangedSettings();
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    WriteBytes(SettingsPath(), damage.make(good));
    COrvApp app;  // no message at start: an unscripted one fails the test
    // Checked twice, once after the silent refusal at start and once after the reported one, since
    // both paths must leave the defaults untouched.
    ExpectDefaults(app);
    ExpectMessageBox(IDOK, "tanınamayan bir formatta");
    EXPECT_FALSE(app.LoadSettingsFile(WindowsPathFromHost(SettingsPath()).c_str(), false, true));
    ExpectDefaults(app);
  }
}

TEST_F(OrvApp, SettingsNoProgramCouldHaveWrittenAreNotTakenAndSoNeverWrittenBack) {
  const Bytes good = WriteChangedSettings();
  // The offsets of the records depend on the length of the program folder, which differs from run
  // to run, so it is read from the file itself.
  int32_t folderLength = 0;
  std::memcpy(&folderLength, good.data() + sizeof ORV_SETTINGS_FILE_HEADER + 1, 4);
  const size_t objects = sizeof ORV_SETTINGS_FILE_HEADER + 5 + static_cast<size_t>(folderLength);
  // The pen widths follow the three records, so their start is the sum of those sizes.
  const size_t pens = objects + 11664 + 2048 + static_cast<size_t>(CGeneralOptions::SIZE);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The values are raw little-endian bytes. Their lengths are given explicitly because a NUL would
  // otherwise end the string early: four FF bytes are the integer -1, and six zeros followed by F0
  // BF are the double -1.0.
  const struct {
    const char* name;
    size_t offset;
    std::string value;
  } cases[] = {
      {"an axis label radius that is no number", objects, std::string(reinterpret_cast<const char*>(&nan), 8)},
      {"a colour before the palette", objects + 76, std::string("\xFF\xFF\xFF\xFF", 4)},
      {"a pen width of -1", pens, std::string("\0\0\0\0\0\0\xF0\xBF", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad = good;
    // Replaces as many bytes as it inserts, so the file keeps its size and only the value can be
    // the reason for refusal.
    bad.replace(c.offset, c.value.size(), c.value);
    WriteBytes(SettingsPath(), bad);
    {
      COrvApp app;  // no message at start: an unscripted one fails the test
      ExpectDefaults(app);
      ExpectMessageBox(IDOK, "bozuk: ayar değerleri geçersiz, açılmadı.");
      EXPECT_FALSE(app.LoadSettingsFile(WindowsPathFromHost(SettingsPath()).c_str(), false, true));
      ExpectDefaults(app);
      // What the program writes back is its own settings, not the damaged file's.
      app.SaveSettingsFile(SETTINGS_FILE_NAME, true, true);
    }
    // Starts on the file the previous application wrote on top of the damaged one. No message box
    // is scripted here, and the defaults must come back.
    COrvApp next;
    EXPECT_EQ(ObjectSettingsBytes(*g_objectSettings), ObjectSettingsBytes(CObjectSettings()));
    for (double width : g_penWidths) ASSERT_EQ(width, 0.5);
  }
}

TEST_F(OrvApp, WholeNumbersOutsideWhatTheirDialogsAllowAreNamedAndNotTaken) {
  const Bytes good = WriteChangedSettings();
  int32_t folderLength = 0;
  std::memcpy(&folderLength, good.data() + sizeof ORV_SETTINGS_FILE_HEADER + 1, 4);
  const size_t objects = sizeof ORV_SETTINGS_FILE_HEADER + 5 + static_cast<size_t>(folderLength);
  // The design record begins 11664 bytes after the object settings and the general options 2048
  // bytes after that; the cases add the field's offset within its record.
  const size_t design = objects + 11664, general = design + 2048;
  const auto put = [](Bytes& bytes, size_t offset, int32_t value) { std::memcpy(bytes.data() + offset, &value, 4); };
  // Each value lies outside what its setting allows: 10001 is one above the limit of 10000, -5 is
  // below 0, and 18 falls between the listed classes 16 and 20. `words` is the part of the message
  // that names the setting, the value and the allowed range.
  const struct {
    const char* name;
    size_t offset;
    int32_t value;
    const char* words;
  } cases[] = {
      {"an autosave every 10001 minutes", general + 8, 10001,
       "\"Otomatik kayıt\" değeri 10001; 0 ile 10000 arasında olmalı"},
      {"a pick distance below nothing", objects + 11048 + 172, -5,
       "\"Seçme uzaklığı\" değeri -5; 0 ile 1000 arasında olmalı"},
      {"a concrete class of C18", design + 1376 + 8, 18,
       "\"Beton Sınıfları\" değeri 18; 14, 16, 20, 25, 30, 35, 40, 45, 50 değerlerinden biri olmalı"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad = good;
    put(bad, c.offset, c.value);
    WriteBytes(SettingsPath(), bad);
    COrvApp app;  // no message at start: an unscripted one fails the test
    ExpectDefaults(app);
    const std::string path = WindowsPathFromHost(SettingsPath());
    ExpectMessageBox(IDOK, std::string("bozuk: ayarlardaki ") + c.words + ", açılmadı.");
    EXPECT_FALSE(app.LoadSettingsFile(path.c_str(), false, true));
    ExpectDefaults(app);
    // Refusing the file must not rewrite it: the user's file is still there byte for byte.
    EXPECT_EQ(ReadBytes(SettingsPath()), bad);
  }
}

TEST_F(OrvApp, AFileCutAtEvery97thByteIsRefusedWhole) {
  const Bytes good = WriteChangedSettings();
  // The loop stops short of the full size, so the whole file is never among the cuts. As 97 leaves
  // 1 when divided by 8, successive cuts fall at different places within the 8-byte numbers as
  // well as between fields.
  for (size_t cut = 97; cut < good.size(); cut += 97) {
    SCOPED_TRACE(cut);
    WriteBytes(SettingsPath(), good.substr(0, cut));
    COrvApp app;
    ExpectDefaults(app);
    ExpectMessageBox(IDOK, "tanınamayan bir formatta");
    EXPECT_FALSE(app.LoadSettingsFile(SETTINGS_FILE_NAME, true, true));
    ExpectDefaults(app);
    // One bad cut is enough to know; without this, well over a hundred more could report the same
    // failure.
    if (HasFailure()) break;
  }
}

TEST_F(OrvApp, AMissingSettingsFileIsNotReported) {
  COrvApp app;
  // Called with the same arguments that report a damaged file elsewhere, so the silence comes from
  // the file being absent.
  EXPECT_FALSE(app.LoadSettingsFile("yok.set", true, true));
  EXPECT_TRUE(MessageBoxes().empty());
  ExpectDefaults(app);
}

TEST_F(OrvApp, ASettingsFileReadByNameReplacesWhatTheProgramHeld) {
  WriteChangedSettings();
  // Renamed so that the next start finds no settings file and begins with defaults; the values
  // checked below can then only come from the explicit load.
  std::filesystem::rename(SettingsPath(), ProgramPath("diger.set"));
  COrvApp app;
  ExpectDefaults(app);
  EXPECT_TRUE(app.LoadSettingsFile(WindowsPathFromHost(ProgramPath("diger.set")).c_str(), false, true));
  EXPECT_EQ(g_generalOptions->m_autosaveMinutes, 7);
  EXPECT_EQ(g_penWidths[7], 0.35);
  ASSERT_NE(g_layerTable, nullptr);
  EXPECT_NE(g_layerTable->FindByName("DENEME", false), nullptr);
}

TEST_F(OrvApp, AFailedSettingsWriteKeepsTheOldFileWholeAndIsReported) {
  const Bytes old = WriteChangedSettings();
  COrvApp app;
  // Makes the new content differ from the old, so a write that did go through would show in the
  // comparison.
  g_penWidths[9] = 0.7;
  ExpectMessageBox(IDOK, "yazılamadı");
  {
    // The file is more than 17,700 bytes long, so the limit breaks the write off partway. The
    // limit ends with this block, before the files are checked.
    orv::testing::FileSizeLimit limit(8192);
    app.SaveSettingsFile(SETTINGS_FILE_NAME, true, true);
  }
  EXPECT_EQ(ReadBytes(SettingsPath()), old);
  // No temporary file is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
    EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "stwpx.set") << entry.path();
}

// The settings file saved through links goes to the file they lead to, the links kept; into a FIFO being read, in
// place; a FIFO nobody reads and a folder are refused, never replaced, and, as a file that cannot be created, without
// a message.
TEST_F(OrvApp, TheSettingsFileGoesWhereItsNameLeadsAndNeverReplacesAFifo) {
  COrvApp app;
  for (const auto kind : orv::testing::AllFileTargetKinds()) {
    SCOPED_TRACE(orv::testing::FileTargetName(kind));
    // Each kind of target gets a folder of its own, so nothing left by one can affect the next.
    const std::string folder = orv::testing::MakeTemporaryFolder("orv-set");
    {
      // The inner block ends the target before its folder is removed.
      orv::testing::FileTarget target(kind, folder, "ayar.set");
      app.SaveSettingsFile(target.Path().c_str(), false, true);
      EXPECT_TRUE(target.Check(target.Writable()));
      // `rfind` from position 0 finds the header only at the very start, so 0 means the file
      // begins with it. Targets that cannot be written have no contents to check.
      if (target.Writable()) {
        EXPECT_EQ(0, target.Contents().rfind(ORV_SETTINGS_FILE_HEADER, 0));
      }
    }
    orv::testing::RemoveFolderTree(folder);
  }
  EXPECT_TRUE(MessageBoxes().empty());
}

// A library-element reader that counts its reads, standing in for the element files.
class CCountingApp : public COrvApp {
 public:
  // Counts before it looks at the name, so failed reads count too. The result is really an int in
  // disguise: it serves only as a distinct pointer and must never be used as an element.
  CLibraryElement* LoadLibraryBlock(LPCSTR name, LPCSTR) override {
    ++reads;
    if (std::strcmp(name, "yok.ktp") == 0) return nullptr;
    return reinterpret_cast<CLibraryElement*>(new int(reads));
  }
  void FreeLibraryBlock(CLibraryElement* element) override {
    ++frees;
    // Cast back to int so that the delete matches the new in `LoadLibraryBlock`.
    delete reinterpret_cast<int*>(element);
  }
  // The cache must be emptied here. Once the base destructor runs, virtual calls no longer reach
  // this class, and the disguised ints would go to the base's `FreeLibraryBlock`.
  ~CCountingApp() override { ClearLibraryBlocks(); }
  int reads = 0;
  int frees = 0;
};

TEST_F(OrvApp, ALibraryElementIsReadOnceAndOneThatCannotBeReadIsNotCached) {
  CCountingApp app;
  CLibraryElement* chair = app.GetLibraryBlock("sandalye.ktp", "Sandalye");
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(app.GetLibraryBlock("sandalye.ktp", "Sandalye"), chair);
  EXPECT_EQ(app.reads, 1);
  // Names are compared exactly.
  EXPECT_NE(app.GetLibraryBlock("SANDALYE.ktp", "Sandalye"), chair);
  EXPECT_EQ(app.reads, 2);
  EXPECT_EQ(app.GetLibraryBlock("yok.ktp", "Yok"), nullptr);
  EXPECT_EQ(app.GetLibraryBlock("yok.ktp", "Yok"), nullptr);
  // One read for each spelling of the chair and one for each of the two failed requests: 1 + 1 +
  // 2. A failure is not remembered, so a file that turns up later can still be loaded.
  EXPECT_EQ(app.reads, 4);
  EXPECT_EQ(app.libraryBlocks->GetCount(), 2);
  app.ClearLibraryBlocks();
  EXPECT_EQ(app.frees, 2);
  EXPECT_EQ(app.libraryBlocks->GetCount(), 0);
}

TEST_F(OrvApp, WithoutTheElementReaderNoLibraryElementLoads) {
  COrvApp app;
  EXPECT_EQ(app.GetLibraryBlock("sandalye.ktp", "Sandalye"), nullptr);
  // The null result must not be stored either, or the cache would count an element that does not
  // exist.
  EXPECT_EQ(app.libraryBlocks->GetCount(), 0);
}

TEST_F(OrvApp, ClearingTheBitmapCacheDeletesEveryBitmap) {
  COrvApp app;
  auto* first = new CBitmap;
  auto* second = new CBitmap;
  // Only the first object holds a real bitmap; the second stays empty, and the cache must cope
  // with both.
  ASSERT_TRUE(first->CreateBitmap(4, 4, 1, 1, nullptr));
  // From here on the cache owns the objects, so the test does not delete them itself.
  app.bitmapCache->Append(first);
  app.bitmapCache->Append(second);
  ClearBitmapCache();  // the sanitizers see that both went
  EXPECT_EQ(app.bitmapCache->GetCount(), 0);
}

}  // namespace
