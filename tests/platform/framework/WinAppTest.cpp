// The application object: idle work in the message loop, the profile in the registry or an INI file, the
// recent-file list and the framework's message boxes.
#include <string>
#include <vector>

#include "FrameworkTest.h"

namespace {

// Drives real application objects through the message loop, their settings and their message
// boxes. For the loop, CIdleApp and CTicker write idle counts and timer ticks into one shared log,
// whose order shows when idle work ran; the log outlives a test, so it is cleared before use. The
// tests of stored settings write with one application object, let it go, restart the registry and
// read with a new one. The place for the settings is chosen before the first read or write.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class CIdleApp : public CWinApp {
 public:
  CIdleApp() : CWinApp("Orv") {}
  // TRUE asks for another call with the next count, so counts 0, 1 and 2 are logged and the third
  // call ends the round. The base class does its own idle work, but its answer is ignored.
  BOOL OnIdle(LONG lCount) override {
    Log().push_back(std::to_string(lCount));
    CWinApp::OnIdle(lCount);
    return lCount < 2;
  }
};

// Ticks twice, then ends the loop with an exit code.
class CTicker : public CWnd {
 protected:
  afx_msg void OnTimer(UINT_PTR) {
    Log().push_back("T");
    // The second tick stops the timer and posts the exit code that Run returns.
    if (++ticks_ == 2) {
      KillTimer(1);
      ::PostQuitMessage(7);
    }
  }
  DECLARE_MESSAGE_MAP()

 private:
  int ticks_ = 0;
};

BEGIN_MESSAGE_MAP(CTicker, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

using WinAppTest = FrameworkTest;
using Strings = std::vector<std::string>;

TEST_F(WinAppTest, IdleRunsWhenTheQueueEmptiesStopsOnFalseAndRestartsAfterAMessage) {
  Log().clear();
  CIdleApp app;
  CTicker ticker;
  ASSERT_TRUE(ticker.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  app.m_pMainWnd = &ticker;
  // The interval leaves time for a full idle round before the first tick, which the expected log
  // relies on.
  ticker.SetTimer(1, 100);
  EXPECT_EQ(app.Run(), 7);
  // The first tick starts the idle count again from 0. After the second, the quit message is
  // already waiting, so no further round follows.
  EXPECT_EQ(Log(), (Strings{"0", "1", "2", "T", "0", "1", "2", "T"}));
  // The ticker is declared after the application and destroyed before it, so the application must
  // not keep its address.
  app.m_pMainWnd = nullptr;
}

TEST_F(WinAppTest, IdleDeletesTemporaryWrappersAndDestroyingTheMainWindowEndsTheLoop) {
  CWinApp app("Orv");
  struct CSelfDeleting : CWnd {
    // The last call a window object receives, so it may delete itself here. Such an object has to
    // come from new.
    void PostNcDestroy() override { delete this; }
  };
  auto* frame = new CSelfDeleting;
  ASSERT_TRUE(frame->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  app.m_pMainWnd = frame;

  // Made through the plain API, so no C++ object belongs to it and FromHandle has to supply a
  // temporary one.
  HWND foreign = ::CreateWindowExA(0, AFX_WND_CLASS, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  CWnd* temporary = CWnd::FromHandle(foreign);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
  EXPECT_EQ(CWnd::FromHandle(foreign), temporary);  // the same wrapper until idle
  app.OnIdle(0);
  // FALSE means no idle work is left. The temporary wrapper may be gone by now, so its pointer is
  // not used again.
  EXPECT_FALSE(app.OnIdle(1));
  EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);

  frame->DestroyWindow();  // deletes itself, and the quit message ends the loop
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  // The quit message was queued before Run began, so the loop ends at once with code 0.
  EXPECT_EQ(app.Run(), 0);
  ::DestroyWindow(foreign);
}

TEST_F(WinAppTest, TheExitCommandClosesTheMainWindowUnlessItRefuses) {
  CWinApp app("Orv");
  struct CClosing : CWnd {
    void PostNcDestroy() override { delete this; }
    // Sees each message before the map does. Returning 0 for WM_CLOSE skips the default handling,
    // which would destroy the window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_CLOSE) {
        ++closes;
        if (refuse) return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
    bool refuse = true;
    int closes = 0;
  };
  auto* frame = new CClosing;
  ASSERT_TRUE(frame->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  app.m_pMainWnd = frame;
  // Menus reach the application after the windows: the command has a handler there, so its item is enabled.
  AFX_CMDHANDLERINFO info{nullptr, nullptr};
  // With an info structure the call only looks for a handler and does not run it, which is why
  // closes is 1, not 2, after the next call.
  EXPECT_TRUE(app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, &info));
  app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(frame->closes, 1);
  ASSERT_EQ(app.m_pMainWnd, frame);
  // Once the window accepts, the next command deletes the object, so frame is not touched after
  // that.
  frame->refuse = false;
  app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(app.m_pMainWnd, nullptr);  // closed, and deleted itself
  MSG msg;
  // Removes the quit message left by closing the main window, which would otherwise end the loop
  // of a later test.
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST_F(WinAppTest, ProfileValuesComeBackAfterTheApplicationIsMadeAnew) {
  // Holds a zero byte at the end, which storage as text would lose.
  const BYTE bytes[] = {0x01, 0x2F, 0xFF, 0x00};
  {
    CWinApp app("Orv Statik");
    app.SetRegistryKey("Orv Yazılım");
    EXPECT_TRUE(app.WriteProfileInt("Ayarlar", "Sayı", -42));
    EXPECT_TRUE(app.WriteProfileString("Ayarlar", "Ad", "Çizim Şeması"));
    EXPECT_TRUE(app.WriteProfileBinary("Ayarlar", "Veri", const_cast<LPBYTE>(bytes), sizeof(bytes)));
    EXPECT_TRUE(app.WriteProfileString("Silinecek", "X", "1"));
    // A null entry name removes the whole section, not one value.
    EXPECT_TRUE(app.WriteProfileString("Silinecek", nullptr, nullptr));
  }
  RestartRegistry();
  CWinApp app("Orv Statik");
  app.SetRegistryKey("Orv Yazılım");
  // The value is returned unsigned, so the cast is needed to get -42 back.
  EXPECT_EQ(static_cast<int>(app.GetProfileInt("Ayarlar", "Sayı", 0)), -42);
  EXPECT_EQ(app.GetProfileInt("Ayarlar", "Yok", 9), 9u);
  EXPECT_EQ(app.GetProfileString("Ayarlar", "Ad"), "Çizim Şeması");
  EXPECT_EQ(app.GetProfileString("Ayarlar", "Yok", "varsayılan"), "varsayılan");
  EXPECT_EQ(app.GetProfileString("Silinecek", "X", "gitti"), "gitti");
  LPBYTE data = nullptr;
  UINT size = 0;
  // On success the caller owns the array and frees it with delete[].
  ASSERT_TRUE(app.GetProfileBinary("Ayarlar", "Veri", &data, &size));
  EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(bytes, bytes + sizeof(bytes)));
  delete[] data;
  EXPECT_FALSE(app.GetProfileBinary("Ayarlar", "Ad", &data, &size));  // a text is not binary
  // The failed read resets the pointer, which still held the address of the array freed above.
  EXPECT_EQ(data, nullptr);

  // Where the framework keeps them, and as what.
  HKEY key = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orv Yazılım\\Orv Statik\\Ayarlar", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD type = 0, length = 0;
  // Passing no data buffer asks only for the type and size.
  ASSERT_EQ(::RegQueryValueExA(key, "Veri", nullptr, &type, nullptr, &length), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  ASSERT_EQ(::RegQueryValueExA(key, "Sayı", nullptr, &type, nullptr, &length), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  ::RegCloseKey(key);
}

TEST_F(WinAppTest, WithoutARegistryKeyTheProfileIsAnIniFile) {
  const std::string ini = ProgramPath("ayar.ini");
  CWinApp app("Orv");
  app.m_pszProfileName = ini.c_str();
  const BYTE bytes[] = {0x01, 0x2F};
  EXPECT_TRUE(app.WriteProfileInt("Bölüm", "N", 12));
  EXPECT_TRUE(app.WriteProfileBinary("Bölüm", "B", const_cast<LPBYTE>(bytes), sizeof(bytes)));
  char text[32];
  ::GetPrivateProfileStringA("Bölüm", "B", "", text, sizeof(text), ini.c_str());
  // 0x01 gives 'B' for 1 and 'A' for 0; 0x2F gives 'P' for 15 and 'C' for 2.
  EXPECT_STREQ(text, "BAPC");  // 'A' + nibble, low nibble first
  EXPECT_EQ(app.GetProfileInt("Bölüm", "N", 0), 12u);
  LPBYTE data = nullptr;
  UINT size = 0;
  ASSERT_TRUE(app.GetProfileBinary("Bölüm", "B", &data, &size));
  EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(bytes, bytes + 2));
  delete[] data;
  // The characters belong to ini, so the application must not still hold them when it is
  // destroyed.
  app.m_pszProfileName = nullptr;
}

TEST_F(WinAppTest, RecentFilesAreKeptInTheFrameworksSectionAndComeBack) {
  // The list stores full paths, so the expected names are expanded in the same way.
  auto full = [](const char* name) {
    char buffer[MAX_PATH * 4];
    ::GetFullPathNameA(name, sizeof(buffer), buffer, nullptr);
    return std::string(buffer);
  };
  {
    CWinApp app("Orv");
    app.SetRegistryKey("Orv Yazılım");
    app.LoadStdProfileSettings(3);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    // With room for three, d.orv pushes out a.orv and leaves d, c, b. B.ORV then matches b.orv and
    // moves to the front: B, d, c.
    for (const char* name : {"a.orv", "b.orv", "c.orv", "d.orv", "B.ORV"}) app.AddToRecentFileList(name);
    // Leaving the application is what writes the list to the profile.
    EXPECT_EQ(app.ExitInstance(), 0);
  }
  RestartRegistry();
  CWinApp app("Orv");
  app.SetRegistryKey("Orv Yazılım");
  // Read straight from the profile, before the new application loads its list.
  EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), full("B.ORV").c_str());
  app.LoadStdProfileSettings(3);
  CRecentFileList& list = *app.m_pRecentFileList;
  EXPECT_EQ(list[0], full("B.ORV").c_str());  // an entry listed again moves up, whatever its case
  EXPECT_EQ(list[1], full("d.orv").c_str());
  EXPECT_EQ(list[2], full("c.orv").c_str());

  // The menu shows them numbered in place of the placeholder.
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 100, "Aç");
  menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Son Dosya");
  menu.AppendMenu(MF_STRING, 101, "Çık");
  AfxUpdateMenuCmdUI(&menu, &app, TRUE);
  // Three files take the place of one placeholder: 3 - 1 + 3 = 5 items.
  ASSERT_EQ(menu.GetMenuItemCount(), 5u);
  CString text;
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(text, "&1 B.ORV");
  EXPECT_EQ(menu.GetMenuItemID(3), static_cast<UINT>(ID_FILE_MRU_FILE1 + 2));
  // The item after the placeholder moves from position 2 to 4 and keeps its command.
  EXPECT_EQ(menu.GetMenuItemID(4), 101u);
}

TEST_F(WinAppTest, MessageBoxesAreCaptionedWithTheApplicationsTitle) {
  CWinApp app("orvSTATİK");
  // The answer has to be scripted before the box is shown, because AfxMessageBox returns it
  // directly.
  orv::testing::ExpectMessageBox(IDYES, "Devam");
  EXPECT_EQ(AfxMessageBox("Devam edilsin mi?", MB_YESNO | MB_ICONQUESTION), IDYES);
  orv::testing::ScriptMessageBoxAnswer(IDOK);
  // A number instead of a text names an entry of the string table, whose text is checked below.
  EXPECT_EQ(AfxMessageBox(20250u), IDOK);
  ASSERT_EQ(orv::testing::MessageBoxes().size(), 2u);
  EXPECT_EQ(orv::testing::MessageBoxes()[0].caption, "orvSTATİK");
  EXPECT_EQ(orv::testing::MessageBoxes()[1].text, "Dosya formatı tanınamadı.");
  EXPECT_EQ(orv::testing::MessageBoxes()[1].caption, "orvSTATİK");
}

TEST_F(WinAppTest, WaitCursorsNestAndRestoreTheCursor) {
  HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
  ::SetCursor(arrow);
  {
    CWaitCursor outer;
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
    { CWaitCursor inner; }
    // The inner object is gone but the outer one still lives, so the arrow must not be back yet.
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
  }
  EXPECT_EQ(::GetCursor(), arrow);
}

}  // namespace
