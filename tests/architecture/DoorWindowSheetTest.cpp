// "Kapı/Pencere Ayarları": the library tree, the parameter edit written back on the next selection, the material
// slots, Cancel restoring the defaults but not the files, a file that cannot be replaced, and the object edit's
// round of StoreDefaults, the sheet (as the object edit command finds it) and LoadDefaults.
#include "architecture/DoorWindowSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "architecture/ArchitectureEditSheets.h"
#include "architecture/DoorWindow.h"
#include "architecture/RudDefinition.h"
#include "commands/ObjectEditSheets.h"
#include "foundation/LinkedList.h"
#include "model/ObjectSettings.h"
#include "resources/architecture.h"
#include "tests/architecture/DoorWindowTestSupport.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/SettingsSheetFixture.h"

using orv::testing::FileBytes;

namespace {

// "M3", "doku3.bmp": built by appending, which g++ 12 at -O3 does not mistake for an overflow as it does a literal
// joined to a temporary string.
std::string DoorWindowSheetName(const char* prefix, int number, const char* suffix = "") {
  std::string name = prefix;
  name += std::to_string(number);
  name += suffix;
  return name;
}

// Each test writes its library files first and then hands Run a script that works on the open
// sheet. What the sheet did is judged from three places: its members while it shows,
// g_objectSettings after it closes, and the files loaded afresh from disk.
class DoorWindowSheetTest : public orv::testing::SettingsSheetTest {
 protected:
  void SetUp() override {
    SettingsSheetTest::SetUp();
    // Creating the nested folder creates RUD with it, so library files can be saved at both
    // levels.
    std::filesystem::create_directories(ProgramPath("RUD/Kapilar"));
  }
  // A library file with a parameter "EN" and the number of materials asked for.
  std::string WriteLibraryFile(const std::string& name, double value, int materials = 2) {
    std::unique_ptr<CRudDefinition> d(orv::testing::NewDoorDefinition());
    d->AddParameter(Parameter(1, value, "EN"));
    d->AddParameter(Parameter(2, 0.05, "KASA"));
    for (int i = 1; i <= materials; ++i) {
      CRudMaterial m{};
      std::snprintf(m.name, sizeof m.name, "M%d", i);
      std::snprintf(m.texture, sizeof m.texture, "doku%d.bmp", i);
      m.id = i;
      // The colours follow the number: material 1 has 11, material 6 has 16 and material 8 has 18.
      // A material that ends up in the wrong slot therefore shows by its colour as well as by its
      // name.
      m.colour = 10 + i;
      d->AddMaterial(m);
    }
    // The description repeats the name passed in, which lets a test tell from the description
    // field which file the sheet is showing.
    d->SetDescription(name.c_str());
    const std::string path = ProgramPath("RUD/" + name);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(d->Save(path.c_str()));
    return path;
  }
  static CRudParameter Parameter(int32_t id, double value, const char* name) {
    CRudParameter p{};
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.id = id;
    p.value = value;
    return p;
  }
  // The tree item with the text, searched depth first.
  static HTREEITEM FindItem(CPathTreeCtrl& tree, HTREEITEM from, const std::string& text) {
    // An item is compared before its children, and its children before its next sibling, so the
    // first match in that order wins. A childless item passes null down, which ends the recursion
    // with null.
    for (HTREEITEM item = from; item; item = tree.GetNextSiblingItem(item)) {
      if (std::string(tree.GetItemText(item)) == text) return item;
      if (HTREEITEM inner = FindItem(tree, tree.GetChildItem(item), text)) return inner;
    }
    return nullptr;
  }
  static void Select(CDoorWindowSheet& sheet, const std::string& text) {
    HTREEITEM item = FindItem(sheet.m_library.m_tree, sheet.m_library.m_tree.GetRootItem(), text);
    // A failed ASSERT leaves only this helper, not the calling test. It keeps a null item from
    // being selected, but the script goes on with whatever was shown before.
    ASSERT_NE(nullptr, item) << text;
    sheet.m_library.m_tree.SelectItem(item);
  }
  // What the grid tells the page when the user commits the value of the selected row.
  static LRESULT EditValue(CDoorWindowSheet& sheet, const char* value) {
    CGridCtrl& grid = sheet.m_library.m_grid;
    // The text has to be in the cell before the page is notified, because the notification built
    // here carries only a code and a control id, not the new value. Column 1 holds the values, and
    // a row must already be selected.
    grid.SetCellText(grid.GetSelectedRow(), 1, value);
    CGridNotify notify;
    notify.m_code = CGridNotify::CELL_CHANGED;
    notify.m_controlId = IDC_RUD_PARAMETERS;
    return sheet.m_library.OnParameterEdited(0, reinterpret_cast<LPARAM>(&notify));
  }
  static double ParameterOf(const std::string& path, const char* name) {
    // Loading a fresh copy shows what is on disk, apart from the definition the sheet holds in
    // memory. A missing parameter gives -1, a value that no test writes.
    std::unique_ptr<CRudDefinition> d(CRudDefinition::Load(path.c_str(), false));
    const CRudParameter* p = d->FindParameterByName(name);
    return p ? p->value : -1;
  }
  // With ok false the sheet is closed by Cancel instead of OK.
  INT_PTR Run(const std::function<void(CDoorWindowSheet&)>& script, bool ok = true) {
    CDoorWindowSheet sheet(plan_);
    return RunSheet(sheet, script, ok);
  }
};

TEST_F(DoorWindowSheetTest, ATreeItemWithoutAPathChangesNothing) {
  const std::string a = WriteLibraryFile("a.rud", 0.9);
  WriteLibraryFile("Kapilar/b.rud", 1.0);
  const auto before = FileBytes(a);
  Run([&](CDoorWindowSheet& sheet) {
    Select(sheet, "a.rud");
    ASSERT_NE(nullptr, sheet.m_definition);
    // The address is kept, not a copy of the contents: the same pointer after the folder is
    // selected shows that the definition was neither dropped nor replaced.
    const CRudDefinition* shown = sheet.m_definition.get();
    Select(sheet, "Kapilar");
    EXPECT_EQ(shown, sheet.m_definition.get());
    EXPECT_EQ(RudLibraryPath("a.rud"), sheet.m_path);
    EXPECT_EQ("a.rud", Text(sheet.m_library, IDC_RUD_DESCRIPTION));
  });
  EXPECT_EQ(before, FileBytes(a));
}

TEST_F(DoorWindowSheetTest, AnEditedParameterIsWrittenIntoItsFileBeforeAnotherFileIsShown) {
  const std::string a = WriteLibraryFile("a.rud", 0.9);
  WriteLibraryFile("b.rud", 1.0);
  Run(
      [&](CDoorWindowSheet& sheet) {
        Select(sheet, "a.rud");
        EXPECT_EQ(2, sheet.m_library.m_grid.GetRowCount());
        // EditValue writes to the selected row, so the edit below reaches "EN" only because the
        // first row is selected as soon as a file is shown.
        EXPECT_EQ(0, sheet.m_library.m_grid.GetSelectedRow());
        EXPECT_EQ(1, EditValue(sheet, "2.5"));
        EXPECT_EQ(2.5, sheet.m_definition->FindParameterByName("EN")->value);
        EXPECT_TRUE(sheet.m_definition->IsDirty());
        EXPECT_EQ(0.9, ParameterOf(a, "EN"));  // not yet written
        Select(sheet, "b.rud");
        EXPECT_EQ(2.5, ParameterOf(a, "EN"));
        EXPECT_EQ("b.rud", Text(sheet.m_library, IDC_RUD_DESCRIPTION));
        // Both files have a parameter "EN"; 1.0 here shows that the 2.5 typed for a.rud did not
        // carry over.
        EXPECT_EQ(1.0, sheet.m_definition->FindParameterByName("EN")->value);
      },
      false);
  // Cancel leaves the file written on the selection change as it is.
  EXPECT_EQ(2.5, ParameterOf(a, "EN"));
}

TEST_F(DoorWindowSheetTest, EightMaterialsShowSixAndKeepTheLastTwo) {
  const std::string path = WriteLibraryFile("sekiz.rud", 0.9, 8);
  WriteLibraryFile("iki.rud", 0.9, 2);
  Run([&](CDoorWindowSheet& sheet) {
    Select(sheet, "iki.rud");
    CPropertyPage& page = sheet.m_placement;
    // The controls of neighbouring slots are 10 ids apart: + 10 is the second slot, the last one
    // this file fills, and + 20 the third, which stays empty.
    EXPECT_EQ("M2", Text(page, IDC_RUD_MATERIAL_NAME + 10));
    EXPECT_EQ("Mevcut Değil", Text(page, IDC_RUD_MATERIAL_NAME + 20));
    EXPECT_EQ(500, sheet.m_placement.m_colors[2].GetColorIndex());
    EXPECT_FALSE(::IsWindowEnabled(Item(page, IDC_RUD_MATERIAL_COLOR + 20)));
    Select(sheet, "sekiz.rud");
    for (int slot = 0; slot < 6; ++slot)
      EXPECT_EQ(DoorWindowSheetName("M", slot + 1), Text(page, IDC_RUD_MATERIAL_NAME + 10 * slot));
    EXPECT_EQ(16, sheet.m_placement.m_colors[5].GetColorIndex());
    // The first slot renamed and recoloured.
    Set(page, IDC_RUD_MATERIAL_NAME, "Ahşap");
    sheet.m_placement.m_colors[0].SetColorIndex(40);
  });
  std::unique_ptr<CRudDefinition> d(CRudDefinition::Load(path.c_str(), false));
  ASSERT_EQ(8, d->m_materials->GetCount());
  const auto* first = static_cast<const CRudMaterial*>(d->m_materials->GetAt(0));
  EXPECT_STREQ("Ahşap", first->name);
  EXPECT_EQ(40, first->colour);
  // The index counts from 0, so i = 6 is the seventh material: "M7", colour 11 + 6 = 17,
  // "doku7.bmp". No slot shows these two, so saving must carry them over from the loaded
  // definition.
  for (int i = 6; i < 8; ++i) {
    const auto* m = static_cast<const CRudMaterial*>(d->m_materials->GetAt(i));
    EXPECT_STREQ(DoorWindowSheetName("M", i + 1).c_str(), m->name);
    EXPECT_EQ(11 + i, m->colour);
    EXPECT_STREQ(DoorWindowSheetName("doku", i + 1, ".bmp").c_str(), m->texture);
  }
}

TEST_F(DoorWindowSheetTest, CancelRestoresEveryDefaultButLeavesWrittenFiles) {
  const std::string a = WriteLibraryFile("a.rud", 0.9);
  WriteLibraryFile("b.rud", 1.0);
  const CDoorWindowSettings before = g_objectSettings->m_doorWindow;
  // Set before the sheet is opened, since Cancel goes back to the values found at that moment.
  g_objectSettings->m_wall.m_height = 2.75;
  Run(
      [&](CDoorWindowSheet& sheet) {
        Select(sheet, "a.rud");
        EditValue(sheet, "1.2");
        // This selection, not the closing of the sheet, is what writes 1.2 into a.rud.
        Select(sheet, "b.rud");
        Set(sheet.m_placement, IDC_RUD_WIDTH, "2.2");
        Set(sheet.m_label, IDC_RUD_BUBBLE_DIAMETER, "0.5");
        // Another record changed while the sheet shows comes back too.
        g_objectSettings->m_wall.m_height = 3.5;
      },
      false);
  EXPECT_EQ(before.m_width, g_objectSettings->m_doorWindow.m_width);
  EXPECT_EQ(before.m_bubbleDiameter, g_objectSettings->m_doorWindow.m_bubbleDiameter);
  EXPECT_EQ(2.75, g_objectSettings->m_wall.m_height);
  EXPECT_EQ(1.2, ParameterOf(a, "EN"));
}

TEST_F(DoorWindowSheetTest, AFileThatCannotBeReplacedStaysAsItWasAndReadable) {
  const std::string a = WriteLibraryFile("a.rud", 0.9);
  const auto before = FileBytes(a);
  ASSERT_TRUE(::SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_READONLY));
  Run([&](CDoorWindowSheet& sheet) {
    Select(sheet, "a.rud");
    EditValue(sheet, "3.0");
  });
  ::SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Equal bytes rule out a partly written file as well as a changed value.
  EXPECT_EQ(before, FileBytes(a));
  EXPECT_EQ(0.9, ParameterOf(a, "EN"));
}

TEST_F(DoorWindowSheetTest, TheObjectEditRoundTakesThePagesValuesAndTheLastShownDefinition) {
  WriteLibraryFile("a.rud", 0.9);
  CDoorWindow door(plan_);
  door.m_width = 1.1;
  door.m_measuringSide = 0;
  // The sheet works on the defaults and not on the door, so the door's values must be stored there
  // first and fetched back with LoadDefaults afterwards.
  door.StoreDefaults();
  Run([&](CDoorWindowSheet& sheet) {
    EXPECT_EQ("1.1", Text(sheet.m_placement, IDC_RUD_WIDTH));
    Select(sheet, "a.rud");
    // Choosing a definition shows its design sizes as the new sizes.
    EXPECT_EQ("1", Text(sheet.m_placement, IDC_RUD_WIDTH));
    // Typed after the selection, which would otherwise overwrite it: the field goes from 1.1 to 1
    // and then to 0.85.
    Set(sheet.m_placement, IDC_RUD_WIDTH, "0.85");
    sheet.SetActivePage(&sheet.m_placement);
    Press(sheet.m_placement, IDC_RUD_MEASURE_AXIS);
    sheet.SetActivePage(&sheet.m_label);
    Press(sheet.m_label, IDC_RUD_LABEL_ON);
  });
  door.LoadDefaults();
  EXPECT_EQ(0.85, door.m_width);
  EXPECT_EQ(DOOR_MEASURE_AXIS, door.m_measuringSide);
  EXPECT_EQ(0, door.m_labelOn);
  ASSERT_NE(nullptr, door.m_definition);
  EXPECT_STREQ("a.rud", door.m_definition->GetDescription());
  EXPECT_STREQ(RudLibraryPath("a.rud").c_str(), door.m_fileName);
}

TEST_F(DoorWindowSheetTest, TheObjectEditCommandFindsTheSheetOfDoorsAndWindows) {
  CDoorWindow door(plan_);
  EXPECT_EQ(nullptr, FindObjectEditSheet(&door));
  RegisterArchitectureEditSheets();
  CObjectEditSheet* sheet = FindObjectEditSheet(&door);
  ASSERT_NE(nullptr, sheet);
  door.m_width = 1.1;
  door.StoreDefaults();
  // The script is queued before Run is called, because Run returns only once the dialog has
  // closed. It works through the window handle alone, as the test has no access to the sheet's
  // pages here.
  orv::testing::ScriptModalDialog([](HWND window) {
    char caption[64] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ("Kapı/Pencere Ayarları", caption);
    ::SendMessageA(window, PSM_SETCURSEL, 1, 0);
    // Lets the page change finish before the current page's handle is asked for.
    orv::testing::PumpUntilIdle();
    HWND placement = reinterpret_cast<HWND>(::SendMessageA(window, PSM_GETCURRENTPAGEHWND, 0, 0));
    char width[32] = {};
    ::GetDlgItemTextA(placement, IDC_RUD_WIDTH, width, sizeof width);
    EXPECT_STREQ("1.1", width);
    ::SetDlgItemTextA(placement, IDC_RUD_WIDTH, "0.85");
    ::SendMessageA(window, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  EXPECT_EQ(IDOK, sheet->Run(plan_, &door));
  door.LoadDefaults();
  EXPECT_EQ(0.85, door.m_width);
  // Cancel leaves the record as the object left it.
  door.m_width = 1.2;
  door.StoreDefaults();
  orv::testing::ScriptModalDialog([](HWND window) { ::SendMessageA(window, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); });
  EXPECT_EQ(IDCANCEL, sheet->Run(plan_, &door));
  EXPECT_EQ(1.2, g_objectSettings->m_doorWindow.m_width);
  // The registration outlasts the test's own objects, so it is undone here; the lookup at the
  // start of this test relies on finding nothing registered.
  UnregisterArchitectureEditSheets();
  EXPECT_EQ(nullptr, FindObjectEditSheet(&door));
}

}  // namespace
