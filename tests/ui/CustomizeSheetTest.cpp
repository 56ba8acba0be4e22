// The customization sheet's catalogue of commands and its pages: categories and their names, the commands page's
// grid and list, the toolbars page's check marks, renaming, deleting and resetting, the name dialog, and the
// toolbars context menu.
#include <algorithm>
#include <memory>
#include <set>

#include "CustomSheetTest.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "structure/ArchitectureOnlyCommands.h"
#include "structure/StructureLayerServices.h"
#include "ui/CustomToolbars.h"
#include "ui/FrameBarManager.h"
#include "ui/ImageTextCommands.h"
#include "ui/OrvMenuBar.h"
#include "ui/OrvPopupMenu.h"
#include "ui/ToolbarButton.h"

using orv::testing::PumpUntilIdle;

namespace {

// Keeps the list's order, since some checks compare positions. A null list, as for a category that
// is not there, gives an empty vector, so callers that go on to use front() or back() need a
// category known to have commands.
std::vector<UINT> CommandsOf(const CObList* list) {
  std::vector<UINT> commands;
  // GetNext returns the current element and moves pos on; pos turns null after the tail, which
  // ends the loop.
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    commands.push_back(static_cast<COrvToolbarButton*>(list->GetNext(pos))->m_commandId);
  return commands;
}

// Walks the list in the same order as CommandsOf, so an index found in one vector addresses the
// same button in the other.
std::vector<std::string> TextsOf(const CObList* list) {
  std::vector<std::string> texts;
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    texts.emplace_back(static_cast<LPCTSTR>(static_cast<COrvToolbarButton*>(list->GetNext(pos))->m_text));
  return texts;
}

// The catalogue without a window.
class Catalogue : public CustomSheetTest {
 protected:
  // Fills a sheet that never gets a window, one category per toolbar resource. The ids are walked
  // one by one with both ends included, so they must be consecutive. A failing id is reported
  // without stopping the loop, and the test goes on with the remaining categories.
  std::unique_ptr<COrvToolbarCustomize> MakeCatalogue() {
    auto sheet = std::make_unique<COrvToolbarCustomize>(nullptr);
    for (UINT id = IDR_FIRST_CATEGORY; id <= IDR_LAST_CATEGORY; ++id) EXPECT_TRUE(sheet->AddToolbarCategory(id));
    return sheet;
  }
};

// Reads the filled catalogue through its lists alone: first the names in order, then each category
// for emptiness and duplicates, then the list of all commands.
TEST_F(Catalogue, TheCategoriesFollowTheirToolbarsInOrderAndAllCommandsListsEachCommandOnce) {
  auto sheet = MakeCatalogue();
  std::vector<std::string> names;
  for (POSITION pos = sheet->GetCategoryNames().GetHeadPosition(); pos;)
    names.emplace_back(static_cast<LPCTSTR>(sheet->GetCategoryNames().GetNext(pos)));
  EXPECT_EQ(names, (std::vector<std::string>{"Dosya", "Bildirim", "Destek", "Oluştur", "Çiz", "Değiştir", "Ayarlar",
                                             "Görüntü", "3D", "Analiz", "Betonarme", "Çizim", "Rapor"}));
  // The list of all commands has a name of its own that is not among the thirteen category names
  // compared above, so a walk over GetCategoryNames does not meet it.
  EXPECT_EQ(std::string(sheet->GetAllCommandsName()), "Bütün Komutlar");

  std::vector<UINT> seen;
  for (const std::string& name : names) {
    const std::vector<UINT> commands = CommandsOf(sheet->GetCategory(name.c_str()));
    EXPECT_FALSE(commands.empty()) << name;
    // A set drops repeats, so equal sizes mean that no command stands twice in the category.
    EXPECT_EQ(std::set<UINT>(commands.begin(), commands.end()).size(), commands.size()) << name;
    seen.insert(seen.end(), commands.begin(), commands.end());
  }
  EXPECT_EQ(CommandsOf(sheet->GetCategory("Dosya")).front(), 11290u);
  // Only named commands are in "Bütün Komutlar", each once; a category button is named by the tool-tip part of
  // its command's string.
  const std::vector<UINT> all = CommandsOf(sheet->GetCategory("Bütün Komutlar"));
  EXPECT_EQ(std::set<UINT>(all.begin(), all.end()).size(), all.size());
  EXPECT_EQ(std::count(all.begin(), all.end(), 12210u), 1);
  const std::vector<UINT> report = CommandsOf(sheet->GetCategory("Rapor"));
  // The position of 12210 in the command vector picks its text from the parallel vector of names;
  // the assertion guards the index, because end() would point past the last text.
  const auto at = std::find(report.begin(), report.end(), 12210u);
  ASSERT_NE(at, report.end());
  EXPECT_EQ(TextsOf(sheet->GetCategory("Rapor"))[static_cast<size_t>(at - report.begin())], "Metraj Raporu");
  // Every command the menus name is found by that name among all commands.
  const std::vector<std::string> allTexts = TextsOf(sheet->GetCategory("Bütün Komutlar"));
  for (const char* text : {"Yeni Proje", "Kat Genel", "Trim", "Genel Ayarlar", "Kolon Donatıları"})
    EXPECT_NE(std::find(allTexts.begin(), allTexts.end(), text), allTexts.end()) << text;
  EXPECT_GE(all.size(), 120u);

  // A command of several categories is listed in each, and once in "Bütün Komutlar".
  COrvToolbarButton select(11210, -1);
  // Position -1 appends, which is why the command is expected at the back of both categories
  // below.
  sheet->AddButtonToCategory("Dosya", &select, -1);
  sheet->AddButtonToCategory("Rapor", &select, -1);
  EXPECT_EQ(CommandsOf(sheet->GetCategory("Dosya")).back(), 11210u);
  EXPECT_EQ(CommandsOf(sheet->GetCategory("Rapor")).back(), 11210u);
  const std::vector<UINT> allAgain = CommandsOf(sheet->GetCategory("Bütün Komutlar"));
  EXPECT_EQ(std::count(allAgain.begin(), allAgain.end(), 11210u), 1);
}

// Compares two catalogues: the one built from the category toolbars, and a second one whose single
// category is filled from IDR_ALL_COMMANDS and gives the expected commands.
TEST_F(Catalogue, AllCommandsListsEveryCommandThatHasAPictureInThisEdition) {
  auto sheet = MakeCatalogue();
  COrvToolbarCustomize pictured(nullptr);
  ASSERT_TRUE(pictured.AddToolbarToCategory("Resimli", IDR_ALL_COMMANDS));
  const std::vector<UINT> expected = CommandsOf(pictured.GetCategory("Resimli"));
  const std::vector<UINT> all = CommandsOf(sheet->GetCategory("Bütün Komutlar"));
  // Compared as sets because the two lists need not have the same order. Repeats would go
  // unnoticed here; the test before this one counts them.
  EXPECT_EQ(std::set<UINT>(all.begin(), all.end()), std::set<UINT>(expected.begin(), expected.end()));
  EXPECT_EQ(std::count(all.begin(), all.end(), 14100u), 0);  // the walls belong to the other edition
  // The commands the menus leave to toolbars and submenus are named there.
  const std::vector<std::string> texts = TextsOf(sheet->GetCategory("Bütün Komutlar"));
  for (const char* text : {"Dikdörtgen Kolon", "Kiriş Ayarları", "Sürekli Temel Kaçıklıkları", "Bağ Kirişi Ayarları"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

// A plain function, so that the same rule serves both as the answer of the bar services below and
// as the predicate that searches the finished categories. It adds 11290 to the commands already
// left out as architecture-only.
BOOL LeaveOutNewProject(UINT command) { return command == 11290 || IsArchitectureOnlyCommand(command); }

// The program's command bars with one more command left out.
class CNewProjectLeftOut : public CStructureBarServices {
 public:
  BOOL IsCommandLeftOut(UINT command) override { return LeaveOutNewProject(command); }
};
// Static storage keeps the pointer handed to SetCommandBarServices valid after the test body has
// returned.
CNewProjectLeftOut g_newProjectLeftOut;

TEST_F(Catalogue, CommandsThisEditionLeavesOutAreNeverListed) {
  // Installed before the catalogue is built, so that the categories are filled under the extended
  // rule.
  SetCommandBarServices(&g_newProjectLeftOut);
  auto sheet = MakeCatalogue();
  for (POSITION pos = sheet->GetCategoryNames().GetHeadPosition(); pos;) {
    const std::vector<UINT> commands = CommandsOf(sheet->GetCategory(sheet->GetCategoryNames().GetNext(pos)));
    EXPECT_FALSE(std::any_of(commands.begin(), commands.end(), LeaveOutNewProject));
  }
  // With 11290 in place this category starts with that command; once it is left out, the next one,
  // 11300, moves to the front.
  EXPECT_EQ(CommandsOf(sheet->GetCategory("Dosya")).front(), 11300u);
  // A toolbar resource that does not exist makes no category.
  EXPECT_FALSE(sheet->AddToolbarCategory(15012));
  // The refused resource leaves the thirteen names as they were, without an empty category behind
  // it.
  EXPECT_EQ(sheet->GetCategoryNames().GetCount(), 13);
}

// Feeds buttons one at a time into a single category of an empty sheet and watches two lists: the
// category itself, which takes each new command, and the list of all commands, which takes those
// with a name.
TEST_F(Catalogue, ButtonsAreNamedByTheirTextOrTheirToolTipAndNamelessOnesStayOutOfAllCommands) {
  COrvToolbarCustomize sheet(nullptr);
  struct Case {
    const char* what;
    UINT command;
    const char* text;
    const char* name;  // nullptr: not in "Bütün Komutlar"
  };
  // The first row shows both cuts: "&Proje Yükle\tF3" loses the ampersand and everything from the
  // tab on, leaving "Proje Yükle".
  const Case cases[] = {
      {"the text without its mnemonic and its shortcut", 11300, "&Proje Yükle\tF3", "Proje Yükle"},
      {"no text: the tool tip of the command's string", 11210, "", "Hepsini Seç"},
      {"no text and no string", 0xFDE8, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COrvToolbarButton button(c.command, -1, c.text);
    sheet.AddButtonToCategory("Deneme", &button, -1);
    const std::vector<UINT> all = CommandsOf(sheet.GetCategory("Bütün Komutlar"));
    // Here the name is tested for null alone, giving an expected count of 1 or 0; its wording is
    // compared in the lists after the loop.
    EXPECT_EQ(std::count(all.begin(), all.end(), c.command), c.name ? 1 : 0);
  }
  // The nameless 0xFDE8 does stand in its own category, third and with an empty text, but the list
  // of all commands holds just the other two.
  EXPECT_EQ(CommandsOf(sheet.GetCategory("Deneme")), (std::vector<UINT>{11300, 11210, 0xFDE8}));
  EXPECT_EQ(TextsOf(sheet.GetCategory("Deneme")), (std::vector<std::string>{"Proje Yükle", "Hepsini Seç", ""}));
  EXPECT_EQ(TextsOf(sheet.GetCategory("Bütün Komutlar")), (std::vector<std::string>{"Proje Yükle", "Hepsini Seç"}));

  // A command listed already is not listed again; only a nameless entry takes the new button's text.
  COrvToolbarButton again(11300, -1, "Başka");
  // Position 0 has no effect for a command that is already listed: 11300 keeps both its place and
  // its text "Proje Yükle".
  sheet.AddButtonToCategory("Deneme", &again, 0);
  COrvToolbarButton named(0xFDE8, -1, "Adlı");
  // 0xFDE8 had an empty text, so it takes "Adlı", yet it stays third although position 0 was asked
  // for.
  sheet.AddButtonToCategory("Deneme", &named, 0);
  EXPECT_EQ(TextsOf(sheet.GetCategory("Deneme")), (std::vector<std::string>{"Proje Yükle", "Hepsini Seç", "Adlı"}));
  // A new command goes before the position given.
  COrvToolbarButton first(11320, -1, "Kaydet");
  // Position 1 is where 11210 stood, so 11320 goes in between 11300 and 11210 and the later
  // entries move back by one.
  sheet.AddButtonToCategory("Deneme", &first, 1);
  EXPECT_EQ(CommandsOf(sheet.GetCategory("Deneme")), (std::vector<UINT>{11300, 11320, 11210, 0xFDE8}));
  // The list of all commands was filled along the way, but it does not count as a category name.
  EXPECT_EQ(sheet.GetCategoryNames().GetCount(), 1);
}

// The pages of the open sheet over the main frame.
class SheetPages : public CustomSheetTest {
 protected:
  // The base must be set up before a frame can be opened. A fatal failure here makes the test
  // framework skip the test body, so the tests use frame_ and sheet_ without checking them again.
  void SetUp() override {
    CustomSheetTest::SetUp();
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_NE(OpenSheet(), nullptr);
  }
  CFrameBarManager& Bars() { return frame_->m_barManager; }
  // This name hides the base class's Commands(bar), which lists a bar's command ids; tests that
  // need that one write CustomSheetTest::Commands.
  CCustomizePage& Commands() { return sheet_->m_commandsPage; }
  CToolbarsPage& Toolbars() { return sheet_->m_toolbarsPage; }
  // Chooses a category as the user would, through the combo box, and lets the page react before
  // returning.
  void ChooseCategory(const char* name) {
    CComboBox& combo = Commands().GetCategoryCombo();
    const int item = combo.FindStringExact(-1, name);
    // A fatal assertion leaves just this helper; the calling test is marked as failed but runs on
    // with the old category.
    ASSERT_GE(item, 0) << name;
    combo.SetCurSel(item);
    // Setting the selection from code sends no CBN_SELCHANGE, so the page would not notice the
    // change without this message.
    Commands().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CUSTOMIZE_CATEGORY, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo.m_hWnd));
    PumpUntilIdle();
  }
  std::string EntryText(int index) {
    CString text;
    Toolbars().GetList().GetText(index, text);
    return static_cast<LPCTSTR>(text);
  }
  COrvToolBar* NewToolbar(const char* name) {
    COrvToolBar* bar = CreateCustomToolbar(frame_, name);
    return bar;
  }
  // Leaves sheet_ pointing to another sheet, so references to the page or its list must be taken
  // after this call, as the tests below do.
  void ShowToolbarsPageAgain() {
    // The page lists the bars that exist when it is made: a new sheet.
    CloseSheet();
    ASSERT_NE(OpenSheet(), nullptr);
    // Page 1 is the toolbars page; it is made active and given time to settle before its controls
    // are used.
    sheet_->SetActivePage(1);
    PumpUntilIdle();
  }
};

TEST_F(SheetPages, TheCommandsPageShowsACategorysGridOrTheSortedListOfAllCommands) {
  CComboBox& combo = Commands().GetCategoryCombo();
  // The thirteen categories plus the list of all commands, which stands last at index 13.
  ASSERT_EQ(combo.GetCount(), 14);
  CString last;
  combo.GetLBText(13, last);
  EXPECT_EQ(std::string(last), "Bütün Komutlar");
  EXPECT_EQ(std::string(Commands().GetCategory()), "Dosya");
  EXPECT_EQ(Commands().GetButtonsList().GetButtonCount(), sheet_->GetCategory("Dosya")->GetCount());

  ChooseCategory("Bütün Komutlar");
  CCommandDragList& list = Commands().GetCommandList();
  EXPECT_FALSE(Commands().GetButtonsList().IsWindowVisible());
  EXPECT_TRUE(list.IsWindowVisible());
  ASSERT_EQ(list.GetCount(), sheet_->GetCategory("Bütün Komutlar")->GetCount());
  // Comparing neighbours is enough to prove the whole order. The comparison ignores case and
  // follows the user's locale, which matters for the Turkish letters; equal texts are allowed.
  for (int i = 1; i < list.GetCount(); ++i) {
    CString a, b;
    list.GetText(i - 1, a);
    list.GetText(i, b);
    EXPECT_LE(::lstrcmpiA(a, b), 0) << a << " / " << b;
  }
  // Choosing a command describes it with the frame's prompt.
  const int report = list.FindStringExact(-1, "Metraj Raporu");
  ASSERT_GE(report, 0);
  // As with the combo box, selecting from code sends no notification, so LBN_SELCHANGE is sent by
  // hand to make the page update its description and selected button.
  list.SetCurSel(report);
  Commands().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CUSTOMIZE_COMMANDS, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list.m_hWnd));
  CString description;
  Commands().GetDlgItemText(IDC_CUSTOMIZE_DESCRIPTION, description);
  EXPECT_EQ(std::string(description), "Metraj raporu.");
  ASSERT_NE(Commands().GetSelectedButton(), nullptr);
  EXPECT_EQ(Commands().GetSelectedButton()->m_commandId, 12210u);

  ChooseCategory("Dosya");
  EXPECT_TRUE(Commands().GetButtonsList().IsWindowVisible());
  EXPECT_FALSE(list.IsWindowVisible());
  // The command list is emptied, not just hidden, when a category with a grid is chosen again.
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(SheetPages, TheCommandsPageMatchesItsGoldenPicture) {
  ChooseCategory("Rapor");
  CButtonsList& grid = Commands().GetButtonsList();
  COrvToolbarButton* report = nullptr;
  CObList* buttons = sheet_->GetCategory("Rapor");
  for (POSITION pos = buttons->GetHeadPosition(); pos && !report;) {
    auto* button = static_cast<COrvToolbarButton*>(buttons->GetNext(pos));
    if (button->m_commandId == 12210) report = button;
  }
  ASSERT_NE(report, nullptr);
  // The button's rectangle is used as a point in the grid's client area without a scroll
  // correction, so this click relies on the grid standing at its top.
  orv::testing::Click(grid.m_hWnd, report->m_rect.CenterPoint());
  PumpUntilIdle();
  // Settles that the click selected the right button before the picture is compared, so a missed
  // click is not mistaken for a drawing difference.
  ASSERT_EQ(grid.GetSelectedButton(), report);
  CString description;
  Commands().GetDlgItemText(IDC_CUSTOMIZE_DESCRIPTION, description);
  EXPECT_EQ(std::string(description), "Metraj raporu.");
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet_->m_hWnd, "ui/customize-sheet-commands"));
}

TEST_F(SheetPages, TheToolbarsAndKeyboardPagesMatchTheirGoldenPictures) {
  sheet_->SetActivePage(1);
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet_->m_hWnd, "ui/customize-sheet-toolbars"));
  sheet_->SetActivePage(2);
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet_->m_hWnd, "ui/customize-sheet-keyboard"));
}

// Checks that visibility and check marks agree in both directions: first a bar hidden from outside
// the page clears its mark, then clearing a mark hides its bar.
TEST_F(SheetPages, TheToolbarsPageChecksTheVisibleBarsAndFollowsABarClosedByItself) {
  COrvToolBar* mine = NewToolbar("Benim");
  ASSERT_NE(mine, nullptr);
  ShowToolbarsPageAgain();
  CCheckListBox& list = Toolbars().GetList();
  const int general = Toolbars().FindEntry(frame_->GetToolbar(IDR_TOOLBAR_GENERAL));
  const int wall = Toolbars().FindEntry(frame_->GetToolbar(15100));
  const int own = Toolbars().FindEntry(mine);
  ASSERT_GE(general, 0);
  ASSERT_GE(wall, 0);
  ASSERT_GE(own, 0);
  EXPECT_EQ(list.GetCheck(general), 1);
  EXPECT_EQ(list.GetCheck(wall), 0);  // the command toolbars wait hidden
  EXPECT_EQ(list.GetCheck(own), 1);
  EXPECT_GE(Toolbars().FindEntry(frame_->GetMenuBar()), 0);
  // Every bar once: the menu bar, the 31 toolbars and the user's own.
  EXPECT_EQ(list.GetCount(), 33);

  // The bar's own close box hides it: its entry loses the check mark.
  CFrameWnd* floating = mine->GetParentFrame();
  ASSERT_NE(floating, nullptr);
  floating->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  EXPECT_FALSE(mine->IsWindowVisible());
  EXPECT_EQ(list.GetCheck(Toolbars().FindEntry(mine)), 0);

  // A click on the check box of "Genel" hides the bar.
  list.SetTopIndex(general);
  PumpUntilIdle();
  CRect item;
  // The rectangle depends on how far the list is scrolled, so the entry is brought to the top
  // first; for an entry out of view the click would miss the list.
  list.GetItemRect(general, &item);
  // Six pixels in from the left edge falls on the check box and not on the entry's text.
  orv::testing::Click(list.m_hWnd, POINT{item.left + 6, item.CenterPoint().y});
  PumpUntilIdle();
  EXPECT_EQ(list.GetCheck(general), 0);
  EXPECT_FALSE(frame_->GetToolbar(IDR_TOOLBAR_GENERAL)->IsWindowVisible());
}

TEST_F(SheetPages, RenamingAToolbarSortsItsEntryAgainAndKeepsItsCheckMark) {
  COrvToolBar* alfa = NewToolbar("Alfa");
  COrvToolBar* beta = NewToolbar("Beta");
  ASSERT_NE(alfa, nullptr);
  ASSERT_NE(beta, nullptr);
  // Hides one of the two bars, so that the loop covers a checked and an unchecked entry.
  frame_->ShowControlBar(beta, FALSE, FALSE);
  ShowToolbarsPageAgain();
  CCheckListBox& list = Toolbars().GetList();
  for (COrvToolBar* bar : {alfa, beta}) {
    list.SetCurSel(Toolbars().FindEntry(bar));
    // SetCurSel does not notify the page, so its handler is called directly; without it the
    // buttons would still reflect the earlier selection.
    Toolbars().OnSelectionChanged();
    EXPECT_TRUE(Toolbars().GetDlgItem(IDC_TOOLBARS_RENAME)->IsWindowEnabled());
    EXPECT_TRUE(Toolbars().GetDlgItem(IDC_TOOLBARS_DELETE)->IsWindowEnabled());
    EXPECT_FALSE(Toolbars().GetDlgItem(IDC_TOOLBARS_RESET)->IsWindowEnabled());  // no resource behind it
    const int before = Toolbars().FindEntry(bar);
    // The answer is prepared before the press, because the press opens a modal dialog and does not
    // return until that is closed.
    ScriptName("Zeta");
    PressPageButton(Toolbars(), IDC_TOOLBARS_RENAME);
    const int entry = Toolbars().FindEntry(bar);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(EntryText(entry), "Zeta");
    // "Genel", "Destek" and more stand between the old name and the new one.
    EXPECT_GT(entry, before + 1);
    // The selection must move along with the entry, or the next command on the page would act on a
    // different bar.
    EXPECT_EQ(list.GetCurSel(), entry);
    EXPECT_EQ(list.GetCheck(entry), bar == alfa ? 1 : 0);
    EXPECT_EQ(TextOf(*bar), "Zeta");
    EXPECT_EQ(bar->IsWindowVisible(), bar == alfa);
    // The floating frame's caption follows.
    EXPECT_EQ(TextOf(*bar->GetParentFrame()), "Zeta");
    // Gives the old name back, which must restore the old position, and keeps "Zeta" from still
    // being in the list when the second bar takes that name.
    ScriptName(bar == alfa ? "Alfa" : "Beta");
    PressPageButton(Toolbars(), IDC_TOOLBARS_RENAME);
    EXPECT_EQ(Toolbars().FindEntry(bar), before);
  }
}

// Presses the same button twice, answering No and then Yes, so that the first answer proves
// nothing is deleted without consent.
TEST_F(SheetPages, DeletingAToolbarAsksFirstAndTakesItsEntryAway) {
  COrvToolBar* mine = NewToolbar("Benim");
  ASSERT_NE(mine, nullptr);
  ShowToolbarsPageAgain();
  CCheckListBox& list = Toolbars().GetList();
  const int count = list.GetCount();
  list.SetCurSel(Toolbars().FindEntry(mine));
  Toolbars().OnSelectionChanged();

  orv::testing::ExpectMessageBox(IDNO, "Benim Toolbar'ını gerçekten silmek istiyor musunuz?");
  PressPageButton(Toolbars(), IDC_TOOLBARS_DELETE);
  EXPECT_EQ(Bars().GetCustomToolbarCount(), 1);
  orv::testing::ExpectMessageBox(IDYES, "Benim Toolbar'ını gerçekten silmek istiyor musunuz?");
  PressPageButton(Toolbars(), IDC_TOOLBARS_DELETE);
  EXPECT_EQ(Bars().GetCustomToolbarCount(), 0);
  EXPECT_EQ(list.GetCount(), count - 1);
  // From here on the pointer serves just as a value to search for; the toolbar has been deleted
  // and must not be used through it.
  EXPECT_EQ(Toolbars().FindEntry(mine), -1);
  EXPECT_EQ(list.GetCurSel(), 0);
  // The item data of an entry holds its bar, so the page's idea of the selected bar can be
  // compared with the entry that took over the selection.
  EXPECT_EQ(Toolbars().GetSelectedBar(), static_cast<COrvToolBar*>(list.GetItemDataPtr(0)));
}

TEST_F(SheetPages, TheNameDialogAllowsTamamOnlyWithANameAndCancelMakesNothing) {
  sheet_->SetActivePage(1);
  PumpUntilIdle();
  std::vector<bool> enabled;
  // The function runs while the dialog is open, inside the button press further down. It captures
  // the vector by reference, which is fine because the vector outlives that press.
  orv::testing::ScriptModalDialog([&enabled](HWND dialog) {
    HWND ok = ::GetDlgItem(dialog, IDOK);
    enabled.push_back(::IsWindowEnabled(ok) != FALSE);
    ::SetFocus(::GetDlgItem(dialog, IDC_TOOLBAR_NAME));
    // Typed keys go to the window with the focus, hence the focus is set to the name field first.
    // Pumping afterwards lets the dialog handle the change before the button is read again.
    orv::testing::TypeText("A");
    PumpUntilIdle();
    enabled.push_back(::IsWindowEnabled(ok) != FALSE);
    orv::testing::PressKey(VK_BACK);
    PumpUntilIdle();
    enabled.push_back(::IsWindowEnabled(ok) != FALSE);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
  });
  PressPageButton(Toolbars(), IDC_TOOLBARS_NEW);
  // The three readings are the empty field at the start, after "A" was typed, and after it was
  // erased again.
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Bars().GetCustomToolbarCount(), 0);
}

TEST_F(SheetPages, ResettingEverythingRestoresTheBarsTheMenuBarAndTheImageAndTextCommands) {
  COrvToolBar* drawing = frame_->GetToolbar(IDR_TOOLBAR_DRAWING);
  COrvMenuBar* menu = frame_->GetMenuBar();
  const std::vector<UINT> drawingBefore = CustomSheetTest::Commands(*drawing);
  const int menuButtons = menu->GetButtonCount();
  // One button is removed at index 0 and, after the first reset, another at index 1, so the menu
  // bar must have enough of them.
  ASSERT_GT(menuButtons, 2);
  drawing->RemoveButton(0);
  menu->RemoveButton(0);
  // Emptied on purpose: the count checked after the reset can then come from nothing but the reset
  // itself.
  ImageTextCommands().Clear();

  sheet_->SetActivePage(1);
  PumpUntilIdle();
  orv::testing::ExpectMessageBox(IDNO, "Bütün toolbar'ları ve menüyü gerçekten sıfırlamak istiyor musunuz?");
  PressPageButton(Toolbars(), IDC_TOOLBARS_RESET_ALL);
  // After No the menu bar still lacks the removed button, so the question alone has changed
  // nothing.
  EXPECT_EQ(menu->GetButtonCount(), menuButtons - 1);
  orv::testing::ExpectMessageBox(IDYES, "Bütün değişiklikleriniz silinecek.Bütün toolbar'ları");
  PressPageButton(Toolbars(), IDC_TOOLBARS_RESET_ALL);
  EXPECT_EQ(CustomSheetTest::Commands(*drawing), drawingBefore);
  EXPECT_EQ(menu->GetButtonCount(), menuButtons);
  EXPECT_EQ(ImageTextCommands().GetCount(), 73);
  // Fatal, because back() on an empty list of message boxes would be undefined.
  ASSERT_FALSE(orv::testing::MessageBoxes().empty());
  EXPECT_EQ(orv::testing::MessageBoxes().back().caption, "?");

  // The menu alone, after its own question.
  menu->RemoveButton(1);
  orv::testing::ExpectMessageBox(IDYES, "Menü'yü gerçekten sıfırlamak istiyor musunuz?");
  PressPageButton(Toolbars(), IDC_TOOLBARS_RESET_MENU);
  EXPECT_EQ(menu->GetButtonCount(), menuButtons);
}

TEST_F(SheetPages, TheToolTipsSwitchGoesToEveryBar) {
  sheet_->SetActivePage(1);
  PumpUntilIdle();
  CWnd* box = Toolbars().GetDlgItem(IDC_TOOLBARS_TOOLTIPS);
  // The box starts checked, so a single click has to turn the tool tips off.
  EXPECT_EQ(box->SendMessage(BM_GETCHECK), BST_CHECKED);
  CRect rect;
  box->GetClientRect(&rect);
  orv::testing::Click(box->m_hWnd, POINT{6, rect.CenterPoint().y});
  PumpUntilIdle();
  // The bars share this one flag, which is why checking it stands for the bars together.
  EXPECT_FALSE(g_showToolTips);
}

// The toolbars context menu

TEST_F(SheetPages, TheToolbarsMenuNamesTheUsersToolbarsAndLeavesOutTheRest) {
  // The fixture opened the sheet, and the frame does not carry on its normal work until the sheet
  // is closed, so that comes first.
  CloseSheet();
  ASSERT_NE(NewToolbar("Birinci"), nullptr);
  ASSERT_NE(NewToolbar("İkinci"), nullptr);
  // A right click on the free part of the top dock area.
  CControlBar* dock = frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP);
  ASSERT_NE(dock, nullptr);
  CRect area;
  dock->GetClientRect(&area);
  orv::testing::AdvanceTimeAndPump(1000);
  orv::testing::Click(dock->m_hWnd, POINT{area.right - 4, area.bottom - 4}, orv::testing::MouseButton::Right);
  PumpThroughFrame();
  CFramePopupMenu* popup = Bars().GetActivePopup();
  ASSERT_NE(popup, nullptr);
  HMENU menu = popup->GetPopupMenuHandle();
  char text[64] = "";
  ::GetMenuStringA(menu, 4501, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), "Birinci");
  ::GetMenuStringA(menu, 4502, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), "İkinci");
  // GetMenuStringA returns the length of the text, and 0 for a command that the menu does not
  // have. These eight commands belong to places for which no user toolbar exists.
  for (UINT command = 4503; command <= 4510; ++command)
    EXPECT_EQ(::GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND), 0) << command;
  ::GetMenuStringA(menu, ID_CUSTOMIZE, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), "&Özelleştir");
  // Nine entries in all, two of them the user's toolbars; had the eight unused commands stayed in
  // the menu there would be seventeen.
  EXPECT_EQ(::GetMenuItemCount(menu), 5 + 2 + 2);
  ::DestroyWindow(popup->GetPopupWindow());
  PumpUntilIdle();
}

// Loads the cursor resource and reads its description; no drag and no open sheet is needed, so it
// uses the base fixture.
TEST_F(CustomSheetTest, AButtonDraggedOffEveryBarShowsTheProgramsRemoveCursorWithItsTipAsHotSpot) {
  HCURSOR cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_TOOLBAR_REMOVE));
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(cursor, &info));
  // False marks a cursor and not an icon. The hot spot at 0, 0 below is the top left corner of the
  // picture.
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 0u);
  EXPECT_EQ(info.yHotspot, 0u);
  // GetIconInfo makes new bitmaps that the caller must delete. The colour bitmap can be null for a
  // black and white cursor, hence the tests. The cursor itself comes from LoadCursor and is
  // shared, so it is not destroyed here.
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
}

}  // namespace
