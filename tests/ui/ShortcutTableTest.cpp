// The shortcut table: its commands and defaults, the shortcut texts in the menu bar and tool tips, the keys that
// run commands in the main frame, and what the registry keeps across a restart.
#include <cstring>

#include "ShortcutTest.h"
#include "ui/CommandBarServices.h"

namespace {

// Drives the shortcut table from its command list to the keys pressed in a real frame. The cases
// read the table's entries directly, or look at what it produces: menu bar texts, tool tip texts
// and the commands the frame receives. Those about storage change entries or registry values, then
// reload or restart and compare again. The helpers here turn the table's answers into plain values
// that can be compared in one expectation.
std::vector<UINT> TableCommands(const CShortcutTable& table) {
  std::vector<UINT> commands;
  for (int i = 0; i < table.GetCount(); ++i) commands.push_back(table.GetEntry(i)->command);
  return commands;
}

// FormatShortcut is not told the buffer's size, so the buffer must be long enough for the longest
// modifier and key text.
std::string Format(BOOL ctrl, BOOL alt, BOOL shift, WORD key) {
  char text[300];
  CShortcutTable::FormatShortcut(ctrl, alt, shift, key, text);
  return text;
}

// The buffer starts as "-", so a call that reports success without writing a text shows up as "-"
// and not as an empty string.
std::string ToolTipShortcut(UINT command) {
  char text[64] = "-";
  if (!GetCommandShortcutText(command, text, sizeof text)) return "none";
  return text;
}

}  // namespace

// Then the commands of the other default shortcuts, which the menu does not carry (in the program those of the
// toolbars alone), so that their keys work too.
TEST_F(ShortcutTest, TheMenusCommandsInOrderThenTheThreeWithoutMenuItemsAndNoRecentFilePlaceholders) {
  // The order is depth first: 12490 and 12540 sit in a submenu placed before 11170, so they
  // precede it. The menu's items 11500 and 11510 are the placeholders and do not appear.
  EXPECT_EQ(TableCommands(*table_),
            (std::vector<UINT>{11300, 11320, 11210, 11220, 12490, 12540, 11170, 11360, 11370, 11410, 13100, 13600,
                               13260, 13470, 11380, 13020, 13030, 11760, 11250, 11280, 11260, 11270, 14310, 14320,
                               14270}));
}

TEST_F(ShortcutTest, AnEmptyRegistryLeavesTheDefaultsInForceInMenuBarAndToolTips) {
  const ShortcutEntry* load = table_->FindEntry(11300);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->modifiers, 0);
  EXPECT_EQ(load->key, 0x72);
  EXPECT_EQ(table_->FindEntry(11410)->modifiers, FCONTROL);
  EXPECT_EQ(table_->FindEntry(11410)->key, 'H');
  // A command without a shortcut still has its entry; key 0 marks it as having none.
  EXPECT_EQ(table_->FindEntry(11170)->key, 0);

  EXPECT_EQ(MenuBarText(11300), "&Proje Yükle\t F3");
  EXPECT_EQ(MenuBarText(11210), "&Hepsini seç\t Ctrl+A");
  EXPECT_EQ(MenuBarText(12540), "&Yapıştır\t Shift+INSERT");  // the old text after the tab goes
  EXPECT_EQ(MenuBarText(11170), "Izgaraya &kilitlen");

  EXPECT_EQ(ToolTipShortcut(11210), "Ctrl+A");
  EXPECT_EQ(ToolTipShortcut(11320), "F2");
  EXPECT_EQ(ToolTipShortcut(11170), "none");
  // A command unknown to the table gives the same answer as a known one without a key.
  EXPECT_EQ(ToolTipShortcut(99), "none");
}

TEST_F(ShortcutTest, ShortcutTextsNameModifiersInOrderAndTheirOwnKeyNames) {
  struct Case {
    BOOL ctrl, alt, shift;
    WORD key;
    const char* text;
  };
  // The keys are virtual-key codes, for example 0x28 for the down arrow. With key 0 the modifiers
  // are still written, so Ctrl alone ends in a plus sign, and no modifier with no key gives an
  // empty text.
  const Case cases[] = {
      {TRUE, FALSE, FALSE, 'A', "Ctrl+A"},
      {FALSE, TRUE, FALSE, 0x28, "Alt+DOWN"},
      {FALSE, FALSE, TRUE, 0x2D, "Shift+INSERT"},
      {FALSE, FALSE, FALSE, 0x72, "F3"},
      {TRUE, TRUE, TRUE, 0x2E, "Ctrl+Alt+Shift+DELETE"},
      {FALSE, TRUE, TRUE, 0x24, "Alt+Shift+HOME"},
      {FALSE, FALSE, FALSE, 0x22, "PAGE DOWN"},
      {TRUE, FALSE, FALSE, 0, "Ctrl+"},
      {FALSE, FALSE, FALSE, 0, ""},
      {FALSE, FALSE, FALSE, 0x90, "NUMLOCK"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.ctrl, c.alt, c.shift, c.key), c.text) << c.text;
}

TEST_F(ShortcutTest, MenuTextsLoseAmpersandsAndTheTabPartAndTheExtraCommandsUseTheirStrings) {
  char text[128];
  const std::pair<UINT, const char*> cases[] = {
      {11220, "Hiçbirisini Seçme"},
      {11320, "Projeyi Kaydet"},
      {12540, "Yapıştır"},
      {11410, "Hızlı Çizim Modu"},
      {11360, "Obje Yapıştırırken Koordinat Al"},
      {11370, "Düğüm Noktalarını Göster"},
      {4242, ""},
  };
  for (const auto& [command, expected] : cases) {
    // The filler leaves no terminator in the buffer, so the unknown command 4242 passes only if an
    // empty string is really written.
    std::memset(text, 'x', sizeof text);
    table_->GetCommandMenuText(command, text);
    EXPECT_STREQ(text, expected) << command;
  }
}

TEST_F(ShortcutTest, KeysFindTheirEntryOnlyWithExactlyTheirModifiers) {
  EXPECT_EQ(table_->FindByKey(TRUE, FALSE, FALSE, 'A'), table_->FindEntry(11210));
  // An additional Shift is enough to miss the entry for Ctrl+A, just as leaving out Ctrl is in the
  // next check.
  EXPECT_EQ(table_->FindByKey(TRUE, FALSE, TRUE, 'A'), nullptr);
  EXPECT_EQ(table_->FindByKey(FALSE, FALSE, FALSE, 'A'), nullptr);
  EXPECT_EQ(table_->FindByKey(FALSE, FALSE, TRUE, 0x2D), table_->FindEntry(12540));
  EXPECT_EQ(table_->SetShortcut(4242, TRUE, FALSE, FALSE, 'Q'), nullptr);
}

TEST_F(ShortcutTest, PressingAShortcutInTheMainFrameRunsItsCommand) {
  // The injected keys go to the window with the focus, so the frame needs it before the first
  // press.
  frame_->SetFocus();
  orv::testing::PressKeys({VK_CONTROL}, 'A');
  orv::testing::PressKey(VK_F3);
  orv::testing::PressKeys({VK_SHIFT}, VK_INSERT);
  orv::testing::PressKey('A');  // no shortcut
  // Defaults whose commands no menu item carries.
  orv::testing::PressKey(VK_DELETE);
  orv::testing::PressKeys({VK_CONTROL}, 'E');
  orv::testing::PressKey(VK_TAB);
  Pump();
  // The plain A leaves no trace between 12540 and 13260, which shows that it ran no command.
  EXPECT_EQ(frame_->commands, (std::vector<UINT>{11210, 11300, 12540, 13260, 13470, 11380}));
}

TEST_F(ShortcutTest, ChangedAndRemovedShortcutsSurviveARestart) {
  ASSERT_NE(table_->SetShortcut(11170, TRUE, FALSE, TRUE, 'G'), nullptr);
  table_->ClearShortcut(11300);
  // The entries are changed first and applied together; the menu bar texts are compared after this
  // call.
  table_->ApplyAccelerators();
  EXPECT_EQ(MenuBarText(11170), "Izgaraya &kilitlen\t Ctrl+Shift+G");
  EXPECT_EQ(MenuBarText(11300), "&Proje Yükle");

  Restart();
  EXPECT_EQ(table_->FindEntry(11170)->modifiers, FCONTROL | FSHIFT);
  EXPECT_EQ(table_->FindEntry(11170)->key, 'G');
  // The removal itself has to be stored. If the entry were merely left out of the registry,
  // loading would bring back the default F3.
  EXPECT_EQ(table_->FindEntry(11300)->key, 0);
  EXPECT_EQ(table_->FindEntry(11210)->key, 'A');
  EXPECT_EQ(MenuBarText(11170), "Izgaraya &kilitlen\t Ctrl+Shift+G");
  EXPECT_EQ(MenuBarText(11300), "&Proje Yükle");

  frame_->SetFocus();
  orv::testing::PressKeys({VK_CONTROL, VK_SHIFT}, 'G');
  orv::testing::PressKey(VK_F3);
  Pump();
  // F3 was pressed as well, so a list with 11170 alone shows that the removed shortcut stays dead
  // after the restart.
  EXPECT_EQ(frame_->commands, std::vector<UINT>{11170});
}

TEST_F(ShortcutTest, StoredValuesKeepOnlyModifierBits) {
  // The value names are the command number with a suffix. Of the bits in 0xFF just Ctrl, Alt and
  // Shift (0x1C together) may reach the entry.
  app_.WriteProfileInt("Accelerators", "11170_fVirt", 0xFF);
  app_.WriteProfileInt("Accelerators", "11170_key", 'K');
  table_->LoadFromRegistry();
  EXPECT_EQ(table_->FindEntry(11170)->modifiers, FCONTROL | FALT | FSHIFT);
  EXPECT_EQ(MenuBarText(11170), "Izgaraya &kilitlen\t Ctrl+Alt+Shift+K");
}

TEST_F(ShortcutTest, WithoutAMainFrameTheTableStillLoadsAndNoAcceleratorIsLeftBehind) {
  app_.m_pMainWnd = nullptr;
  table_->LoadFromRegistry();
  EXPECT_EQ(table_->FindEntry(11300)->key, 0x72);
  // Put back before the test ends, because TearDown destroys the table while the application still
  // has its main window.
  app_.m_pMainWnd = frame_;
}

TEST_F(ShortcutTest, SavingTheTableWritesTheRegistryFileOnce) {
  ASSERT_NE(table_->SetShortcut(11170, TRUE, FALSE, TRUE, 'G'), nullptr);
  // The counter also includes writes made before this point, so the difference is what counts.
  const size_t before = orv::platform::RegistryFileWrites();
  table_->SaveToRegistry();
  EXPECT_EQ(orv::platform::RegistryFileWrites() - before, 1u) << "for " << table_->GetCount() << " shortcuts";
  EXPECT_EQ(orv::platform::OpenRegistryHandles(), 0u);
  // What was written is the whole table: a restart reads it back from the file.
  Restart();
  EXPECT_EQ(table_->FindEntry(11170)->modifiers, FCONTROL | FSHIFT);
  EXPECT_EQ(table_->FindEntry(11170)->key, 'G');
}
