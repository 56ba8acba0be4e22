// The shortcut tests' fixture.
#include "ShortcutTest.h"

#include "ui/CommandBarServices.h"

// Sets up a small application around the shortcut table and takes it down again. The frame's
// message map sends the commands from 11000 to 14999 to one handler that notes them, and a
// services object hands out the test's menu bar. SetUp builds the frame, the bar and the services
// before the table, and TearDown releases the table first. Restart replaces the table and the
// registry in memory but keeps the windows, so bar texts from before it remain until the new table
// rewrites them.
BEGIN_MESSAGE_MAP(CShortcutFrame, CFrameWnd)
ON_COMMAND_RANGE(11000, 14999, OnMenuCommand)
END_MESSAGE_MAP()

namespace {

// Set by SetUp and cleared by TearDown, since the services object outlives the fixture that owns
// the bar.
COrvToolBar* g_testMenuBar = nullptr;

class CTestMenuBarServices : public CCommandBarServices {
 public:
  COrvToolBar* FrameMenuBar(CFrameWnd*) override { return g_testMenuBar; }
};
CTestMenuBarServices g_menuBarServices;

// The commands of the menu bar, each with its menu text.
struct BarItem {
  UINT command;
  const char* text;
};
// SetUp gives text i to button i, so the order here is the order of the buttons. The last text
// carries an old part after the tab, which the table has to replace.
const BarItem kBarItems[] = {
    {11300, "&Proje Yükle"},       {11320, "Projeyi &Kaydet"},    {11210, "&Hepsini seç"},
    {11220, "H&içbirisini Seçme"}, {11170, "Izgaraya &kilitlen"}, {12540, "&Yapıştır\tEski"},
};

}  // namespace

void ShortcutTest::SetUp() {
  WindowTest::SetUp();
  // Needed before any profile access: without a registry key the framework keeps the profile in an
  // INI file.
  app_.SetRegistryKey("Orv Yazılım");
  // Not deleted anywhere here, because a CFrameWnd deletes itself when its window is destroyed.
  frame_ = new CShortcutFrame;
  ASSERT_TRUE(frame_->Create(nullptr, "Ana Pencere", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
  frame_->ShowWindow(SW_SHOW);
  app_.m_pMainWnd = frame_;
  ASSERT_TRUE(menuBar_.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE81A));
  std::vector<UINT> commands;
  for (const BarItem& item : kBarItems) commands.push_back(item.command);
  ASSERT_TRUE(menuBar_.SetButtons(commands.data(), static_cast<int>(commands.size()), FALSE));
  for (int i = 0; i < menuBar_.GetButtonCount(); ++i) menuBar_.GetButton(i)->m_text = kBarItems[i].text;
  g_testMenuBar = &menuBar_;
  SetCommandBarServices(&g_menuBarServices);
  table_ = StartTable();
}

void ShortcutTest::TearDown() {
  // The table goes first, while the bar, the services and the frame it works with still exist.
  table_.reset();
  SetCommandBarServices(nullptr);
  g_testMenuBar = nullptr;
  // TearDown also runs when an assertion stopped SetUp early, so there may be no frame yet.
  if (frame_ && ::IsWindow(frame_->m_hWnd)) {
    if (frame_->m_hAccelTable) ::DestroyAcceleratorTable(frame_->m_hAccelTable);
    frame_->m_hAccelTable = nullptr;
    menuBar_.DestroyWindow();
    frame_->DestroyWindow();
  }
  app_.m_pMainWnd = nullptr;
  AfxDeleteTempMaps();
  WindowTest::TearDown();
}

HMENU ShortcutTest::MakeMainMenu() {
  HMENU menu = ::CreateMenu();
  HMENU project = ::CreatePopupMenu();
  ::AppendMenuA(project, MF_STRING, 11300, "&Proje Yükle");
  ::AppendMenuA(project, MF_STRING, 11320, "Projeyi &Kaydet\tF2");
  ::AppendMenuA(project, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(project, MF_STRING, 11500, "1");
  ::AppendMenuA(project, MF_STRING, 11510, "");
  ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(project), "&Proje");
  HMENU edit = ::CreatePopupMenu();
  ::AppendMenuA(edit, MF_STRING, 11210, "&Hepsini seç");
  ::AppendMenuA(edit, MF_STRING, 11220, "H&içbirisini Seçme");
  HMENU clipboard = ::CreatePopupMenu();
  ::AppendMenuA(clipboard, MF_STRING, 12490, "&Kopyala");
  ::AppendMenuA(clipboard, MF_STRING, 12540, "&Yapıştır");
  ::AppendMenuA(edit, MF_POPUP, reinterpret_cast<UINT_PTR>(clipboard), "&Pano");
  ::AppendMenuA(edit, MF_STRING, 11170, "Izgaraya &kilitlen");
  ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Düzen");
  return menu;
}

std::unique_ptr<CShortcutTable> ShortcutTest::StartTable() {
  auto table = std::make_unique<CShortcutTable>(MakeMainMenu());
  table->LoadFromRegistry();
  return table;
}

void ShortcutTest::Restart() {
  // Destroying the table saves it, so this has to come before the registry is dropped from memory
  // and read again.
  table_.reset();
  RestartRegistry();
  table_ = StartTable();
}

void ShortcutTest::Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A key that matches an accelerator is consumed here and must not be dispatched as well.
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string ShortcutTest::MenuBarText(UINT command) const {
  // A question mark stands for a command that is not on the bar, which keeps it apart from a
  // button with an empty text.
  const int index = menuBar_.CommandToIndex(command);
  return index < 0 ? std::string("?") : std::string(menuBar_.GetButton(index)->m_text);
}
