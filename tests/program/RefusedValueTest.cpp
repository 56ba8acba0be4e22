// A value a dialog or sheet refuses goes back to its field, as a person meets it in the running program: the dialog
// opened by its command, the value typed and Enter pressed, the message answered; then what is typed next goes into
// the refused field, selected for it (on its page brought to the front), and every other field keeps its text.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "analysis/ProjectGeneralSheet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "resources/analysis.h"
#include "resources/commands.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "resources/structure.h"
#include "structure/Column.h"
#include "tests/program/ProgramFixture.h"
#include "tests/render/ResultWindowFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::PressKey;
using orv::testing::PumpModalDialog;
using orv::testing::ScriptModalDialog;
using orv::testing::TypeText;

// "&Genel Ayarlar", the member commands' own settings, and "Obje Çoğalt".
constexpr UINT kGeneralSettings = 12600;
constexpr UINT kColumnSettings = 12890;
constexpr UINT kBeamSettings = 12920;
constexpr UINT kSlabSettings = 13120;
constexpr UINT kArrayCopy = 13090;

std::string RefusedText(HWND window) {
  char text[512] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// The texts of every edit of a dialog and its pages, by window.
std::map<HWND, std::string> RefusedEditTexts(HWND dialog) {
  std::map<HWND, std::string> texts;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) -> BOOL {
        char cls[32] = {};
        ::GetClassNameA(child, cls, sizeof cls);
        if (std::string(cls) == "Edit")
          (*reinterpret_cast<std::map<HWND, std::string>*>(data))[child] = RefusedText(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

CPropertySheet* RefusedSheet(HWND dialog) { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(dialog)); }

// The page of the sheet in front, made when it is first shown; the dialog itself when it is no sheet.
HWND RefusedPage(HWND dialog, int page) {
  CPropertySheet* sheet = RefusedSheet(dialog);
  if (!sheet || page < 0) return dialog;
  sheet->SetActivePage(page);
  CPropertyPage* shown = sheet->GetActivePage();
  return shown ? shown->m_hWnd : nullptr;
}

struct RefusalCase {
  const char* name;
  UINT command;
  int page;  // of a sheet, -1 for a dialog
  int item;
  const char* refused;
  const char* message;  // part of the refusal's text
  const char* typedAgain;
  // The page a person has gone on to before pressing Enter, -1 for none.
  int leftFor = -1;
  // What the person chose before typing, for the refusal to apply.
  std::function<void(HWND page)> before = nullptr;
  // What the command needs before it opens the dialog.
  std::function<void()> prepare = nullptr;
};

class RefusedValue : public orv::testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    Pump();
    ASSERT_NE(GetOpenProject(), nullptr);
  }

  void Run(const RefusalCase& c) {
    SCOPED_TRACE(c.name);
    if (c.prepare) c.prepare();
    bool ran = false;
    ScriptModalDialog([&](HWND dialog) {
      ran = true;
      const HWND page = RefusedPage(dialog, c.page);
      ASSERT_NE(page, nullptr);
      if (c.before) c.before(page);
      const HWND field = ::GetDlgItem(page, c.item);
      ASSERT_NE(field, nullptr);
      // The person goes into the field as Tab takes them there: its text selected.
      ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
      PumpModalDialog(dialog);
      TypeText(c.refused);
      PumpModalDialog(dialog);
      ASSERT_EQ(RefusedText(field), c.refused);
      if (c.leftFor >= 0) RefusedPage(dialog, c.leftFor);
      std::map<HWND, std::string> others = RefusedEditTexts(dialog);
      others.erase(field);
      ExpectMessageBox(IDOK, c.message);
      PressKey(VK_RETURN);
      PumpModalDialog(dialog);
      EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << "no refusal";
      ASSERT_TRUE(::IsWindowVisible(dialog)) << "the refused value closed it";
      if (CPropertySheet* sheet = RefusedSheet(dialog); sheet && c.page >= 0) {
        EXPECT_EQ(sheet->GetActiveIndex(), c.page) << "the refused field's page is not in front";
      }
      TypeText(c.typedAgain);
      PumpModalDialog(dialog);
      EXPECT_EQ(RefusedText(field), c.typedAgain) << "what was typed next went elsewhere";
      for (const auto& [edit, text] : others) {
        char id[16];
        std::snprintf(id, sizeof id, "%d", ::GetDlgCtrlID(edit));
        EXPECT_EQ(RefusedText(edit), text) << "field " << id << " changed";
      }
      PressKey(VK_RETURN);
      PumpModalDialog(dialog);
      EXPECT_FALSE(::IsWindowVisible(dialog)) << "the value typed again is refused too";
      if (::IsWindowVisible(dialog)) ::EndDialog(dialog, IDCANCEL);
    });
    frame_->SendMessage(WM_COMMAND, c.command, 0);
    Pump();
    EXPECT_TRUE(ran) << "no dialog opened";
    EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  }
};

// Every dialog and sheet holding a field to a range or a rule: the field's own refusal when Enter leaves it, and a
// sheet's own check of a value on a page the person has left.
TEST_F(RefusedValue, WhatIsTypedAfterARefusalGoesIntoTheRefusedField) {
  const auto check = [](int item) {
    return [item](HWND page) { ::SendMessageA(::GetDlgItem(page, item), BM_CLICK, 0, 0); };
  };
  const RefusalCase cases[] = {
      {"project importance", ID_STRUCT_PROJECT_GENERAL, 0, IDC_PG_IMPORTANCE, "9", "(I) alanındaki değer geçersiz.",
       "1.2"},
      {"project behaviour factor on a page left", ID_STRUCT_PROJECT_GENERAL, 0, IDC_PG_BEHAVIOUR, "6",
       "Taşıyıcı sistem davranış katsayısı hatalı.", "4", 4,
       [&](HWND page) {
         check(IDC_PG_CODE_1997)(page);
         check(IDC_PG_DUCTILITY_NORMAL)(page);
       }},
      {"column parameters", ID_STRUCT_COLUMN_PARAMETERS, -1, IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "0",
       "Max etriye aralığı alanındaki", "20"},
      {"general settings", kGeneralSettings, -1, IDC_GENERAL_PICK_DISTANCE, "99999", " alanındaki değer geçersiz.",
       "5"},
      {"column sheet", kColumnSettings, 0, IDC_COLUMN_X_LENGTH, "99", " alanındaki değer geçersiz.", "0.4"},
      {"beam sheet", kBeamSettings, 0, IDC_BEAM_WIDTH, "99", " alanındaki değer geçersiz.", "0.3"},
      {"slab sheet", kSlabSettings, 0, IDC_SLAB_HEIGHT, "99", " alanındaki değer geçersiz.", "0.15"},
      {"array copy", kArrayCopy, -1, IDC_ARRAY_COUNT, "0", "Çoğaltma Sayısı Hatalı.", "3", -1, nullptr,
       [] {
         // The objects to copy are chosen first.
         CDrawingWnd* plan = GetOpenProject()->GetStory(0)->GetWindow();
         orv::testing::AddSquareColumn(plan, {1, 1});
         ForEach<CDrawObject>(plan->GetObjectTable(), [](CDrawObject* object) { object->Select(); });
       }},
  };
  for (const RefusalCase& c : cases) Run(c);
}

// In "Proje Genel Ayarları" a column concrete grade below what the importance of the building asks for is refused
// when Enter is pressed on another page: its page comes to the front with its combo taking the keys.
TEST_F(RefusedValue, AConcreteGradeTooLowComesToTheFrontWithItsComboTakingTheKeys) {
  constexpr int kEarthquakePage = 0, kConcretePage = 3, kOtherPage = 5;
  ScriptModalDialog([&](HWND dialog) {
    CPropertySheet* sheet = RefusedSheet(dialog);
    ASSERT_NE(sheet, nullptr);
    const HWND earthquake = RefusedPage(dialog, kEarthquakePage);
    ::SendMessageA(::GetDlgItem(earthquake, IDC_PG_CODE_1997), BM_CLICK, 0, 0);
    ::SetDlgItemTextA(earthquake, IDC_PG_IMPORTANCE, "1.5");
    const HWND concrete = RefusedPage(dialog, kConcretePage);
    const HWND columns = ::GetDlgItem(concrete, IDC_PG_COLUMN_CONCRETE);
    ASSERT_NE(columns, nullptr);
    ::SendMessageA(columns, CB_SETCURSEL, 1, 0);  // "C16"
    RefusedPage(dialog, kOtherPage);
    ExpectMessageBox(IDOK, "Kolon beton kalitesi yeterli değil.");
    PressKey(VK_RETURN);
    PumpModalDialog(dialog);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << "no refusal";
    ASSERT_TRUE(::IsWindowVisible(dialog));
    EXPECT_EQ(sheet->GetActiveIndex(), kConcretePage) << "the grade's page is not in front";
    EXPECT_EQ(::GetFocus(), columns) << "the grade's combo does not take the keys";
    PressKey(VK_DOWN);
    PumpModalDialog(dialog);
    EXPECT_EQ(RefusedText(columns), "C20");
    PressKey(VK_ESCAPE);
    PumpModalDialog(dialog);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_PROJECT_GENERAL, 0);
  Pump();
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
}

// In "Kat Genel Ayarları" a height refused as Enter leaves its cell opens the cell again holding what was typed,
// selected: the height typed next is the storey's, and the project's name and the other cells stay as they were.
TEST_F(RefusedValue, AHeightTypedAfterARefusalGoesIntoTheRefusedCell) {
  std::string name;
  ScriptModalDialog([&](HWND dialog) {
    const HWND grid = ::GetDlgItem(dialog, IDC_STOREY_GRID);
    const HWND projectName = ::GetDlgItem(dialog, IDC_STOREY_PROJECT_NAME);
    ASSERT_NE(grid, nullptr);
    name = RefusedText(projectName);
    // From the project's name into the grid, to the height and into its cell.
    for (int key : {VK_TAB, VK_RIGHT, VK_RIGHT, VK_RETURN}) {
      PressKey(key);
      PumpModalDialog(dialog);
    }
    TypeText("1e308");
    PumpModalDialog(dialog);
    ExpectMessageBox(IDOK, "Yükseklik alanındaki değer geçersiz.");
    PressKey(VK_RETURN);
    PumpModalDialog(dialog);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << "no refusal";
    const HWND editor = ::GetFocus();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(::GetParent(editor), grid) << "the refused cell is not open again";
    EXPECT_EQ(RefusedText(editor), "1e308");
    TypeText("3.5");
    PressKey(VK_RETURN);
    PumpModalDialog(dialog);
    EXPECT_EQ(RefusedText(projectName), name) << "what was typed next went into the project's name";
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    PumpModalDialog(dialog);
  });
  frame_->SendMessage(WM_COMMAND, ID_STOREY_TABLE, 0);
  Pump();
  CProject* project = GetOpenProject();
  ASSERT_EQ(project->GetStoryCount(), 1);
  EXPECT_DOUBLE_EQ(project->GetStory(0)->m_height, 3.5);
  EXPECT_STREQ(project->m_name, name.c_str());
}

// In "Kolon Bildirim" a column's side refused on OK opens its cell again holding it, selected: the side typed next is
// the column's, and its other side stays as it was.
TEST_F(RefusedValue, AColumnSideTypedAfterARefusalOnOkGoesIntoTheRefusedCell) {
  CDrawingWnd* plan = GetOpenProject()->GetStory(0)->GetWindow();
  ASSERT_NE(plan, nullptr);
  orv::testing::AddSquareColumn(plan, {2, 2});
  ScriptModalDialog([&](HWND dialog) {
    const HWND grid = ::GetDlgItem(dialog, IDC_COLUMN_TABLE_GRID);
    ASSERT_NE(grid, nullptr);
    ::SetFocus(grid);
    // From the name to the side along x and into its cell.
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    PumpModalDialog(dialog);
    TypeText("1001");
    PressKey(VK_RETURN);
    PumpModalDialog(dialog);
    ExpectMessageBox(IDOK, "alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı.");
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    PumpModalDialog(dialog);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << "no refusal";
    ASSERT_TRUE(::IsWindowVisible(dialog));
    const HWND editor = ::GetFocus();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(::GetParent(editor), grid) << "the refused cell is not open again";
    EXPECT_EQ(RefusedText(editor), "1001");
    TypeText("60");
    PressKey(VK_RETURN);
    PumpModalDialog(dialog);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    PumpModalDialog(dialog);
    EXPECT_FALSE(::IsWindowVisible(dialog)) << "the side typed again is refused too";
  });
  frame_->SendMessage(WM_COMMAND, ID_COLUMN_TABLE, 0);
  Pump();
  CColumn* column = nullptr;
  ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
    if (auto* found = dynamic_cast<CColumn*>(object)) column = found;
  });
  ASSERT_NE(column, nullptr);
  EXPECT_DOUBLE_EQ(column->m_xLength, 0.6);
  EXPECT_DOUBLE_EQ(column->m_yLength, 0.4);
}

}  // namespace
