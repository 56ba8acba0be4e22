// Start-up: the pinned system version, the command line in code page 1254, and the library calls that just succeed.
#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"

// Checks what the program can read about its surroundings at start: the system version, its
// arguments and the results of library initialisation. InitPlatform fills the process-wide __argc,
// __argv and command line, and a later call replaces them, so the checks must follow the call they
// belong to.
TEST(Startup, VersionIsWindowsNt4) {
  EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 4);  // the program's new-look test: major version 4 or later
  EXPECT_EQ(HIBYTE(LOWORD(GetVersion())), 0);
  EXPECT_EQ(GetVersion() & 0x80000000u, 0u);  // NT
  OSVERSIONINFOA info{};
  // The size field is still zero here, so the call fails; it must be set before the structure can
  // be filled.
  EXPECT_FALSE(GetVersionExA(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwMajorVersion, 4u);
  EXPECT_EQ(info.dwBuildNumber, HIWORD(GetVersion()));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
}

TEST(Startup, ArgumentsArriveInTheCodePageAndTheCommandLineQuotesThem) {
  // UTF-8 as Linux hands it over: "Proje Ş.prj" and "İnşaat".
  char program[] = "/opt/orv/orvstatik";
  char project[] = "/home/a/Proje \xC5\x9E.prj";
  char plain[] =
      "\xC4\xB0n\xC5\x9F"
      "aat";
  char tricky[] = "a\\\"b\\";
  char empty[] = "";
  char* argv[] = {program, project, plain, tricky, empty, nullptr};
  orv::platform::InitPlatform(5, argv);
  ASSERT_EQ(__argc, 5);
  EXPECT_STREQ(__argv[1], "/home/a/Proje Ş.prj");
  EXPECT_STREQ(__argv[2], "İnşaat");
  EXPECT_EQ(__argv[5], nullptr);
  EXPECT_STREQ(GetCommandLineA(), "/opt/orv/orvstatik \"/home/a/Proje Ş.prj\" İnşaat \"a\\\\\\\"b\\\\\" \"\"");
  EXPECT_STREQ(orv::platform::CommandLineArguments(), "\"/home/a/Proje Ş.prj\" İnşaat \"a\\\\\\\"b\\\\\" \"\"");
  EXPECT_EQ(orv::platform::InitialShowCommand(), SW_SHOWNORMAL);
  orv::platform::InitPlatform(0, nullptr);
  EXPECT_EQ(__argc, 0);
  EXPECT_STREQ(GetCommandLineA(), "");
}

TEST(Startup, LibraryStartUpCallsSucceed) {
  EXPECT_TRUE(AfxOleInit());
  AfxEnableControlContainer();
  EXPECT_TRUE(Enable3dControls());
  EXPECT_TRUE(AfxInitRichEdit());
  InitCommonControls();
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_COOL_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&init));
  // A size of 4 is less than the structure's two 32-bit fields take, so the call refuses it.
  init.dwSize = 4;
  EXPECT_FALSE(InitCommonControlsEx(&init));
  EXPECT_EQ(SW_SHOWMAXIMIZED, 3);
  EXPECT_EQ(SW_SHOWMINNOACTIVE, 7);
}
