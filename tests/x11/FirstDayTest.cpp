// What a new user meets on the first day at an X display, each in a run of the real program of its own: a report
// asked for from the "&Rapor" menu opens in the report viewer's window, and a damaged project file is refused with
// a message, the open project and the program's settings left as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "platform/testing/SystemTools.h"
#include "tests/x11/ProgramOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace {

using namespace std::chrono_literals;
using orv::testing::XSession;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;

constexpr int kFirstDayScreenWidth = 1280;
constexpr char kFirstDayViewerTitle[] = "orvSTATİK Rapor";
// A point of the maximised frame's caption, past its title.
constexpr int kFirstDayCaptionX = 600;
// The bytes just after a project file's header that a damaged copy has inverted.
constexpr size_t kFirstDayDamagedBytes = 300;

// Where a file's records start: after its header, which ends in the maker's name and a NUL.
size_t FirstDayBody(const std::string& file) {
  const std::string end = "Yaz\xFDl\xFDm\r\n";
  const size_t at = file.find(end);
  return at == std::string::npos ? std::string::npos : at + end.size() + 1;
}

// A settings file's records after the working folder it starts with (a NUL marker, a length and the folder).
std::string FirstDaySettingsRecords(const std::string& file) {
  const size_t body = FirstDayBody(file);
  if (body == std::string::npos || file.size() < body + 5) return "";
  uint32_t length = 0;
  std::memcpy(&length, file.data() + body + 1, 4);
  return body + 5 + length <= file.size() ? file.substr(body + 5 + length) : "";
}

std::string FirstDayRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct FirstDaySetting {
  const char* name;
  bool windowManager;
};

class FirstDay : public orv::testing::ProgramOnX, public ::testing::WithParamInterface<FirstDaySetting> {
 protected:
  FirstDay() : ProgramOnX(kFirstDayScreenWidth, kProgramScreenHeight, kFirstDayCaptionX) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    StartServer(GetParam().windowManager, "first-day-" + TestName());
  }
  void TearDown() override {
    StopProgram();
    StopViewers();
    StopServer();
    ProgramOnX::TearDown();
  }

  // The program started, its frame up and the splash picture gone.
  void StartProgram() { ASSERT_TRUE(LaunchProgram(kProgramTitle)); }

  // The modal window with the title, once it is viewable and on top; 0 when it does not come.
  Window ExpectModal(const std::string& title) { return AwaitModal(title, 30s, 1s, "modal"); }
  void ChooseFile(const std::string& dialogTitle, const std::string& path) {
    if (!ExpectModal(dialogTitle)) return;
    x_->Type(path);
    x_->Key(XK_Return);
  }
  std::string WrittenBy(unsigned long item, const std::string& dialogTitle, const std::string& name) {
    const std::string path = ProgramPath(name);
    Menu(XK_p, item);
    ChooseFile(dialogTitle, path);
    EXPECT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(path); }, 20s))
        << name << " was not written; windows:" << Titles();
    std::this_thread::sleep_for(300ms);
    return FirstDayRead(path);
  }
};

TEST_P(FirstDay, AReportFromTheReportMenuOpensInTheViewersWindow) {
  StartProgram();
  Menu(XK_p, XK_y);  // "&Yeni Proje"
  ASSERT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - ", 10s, true), 0u) << "windows:" << Titles();
  // "Kat &Genel Bilgileri": the storeys' data, which a project has before any analysis.
  Menu(XK_r, XK_g);
  // The check before a report lists the analyses a new project has not had; the person reads it and goes on.
  if (ExpectModal("Projede hatalar tesbit edildi !")) x_->Key(XK_Return);
  const Window viewer = x_->WaitTitled(kFirstDayViewerTitle, 60s, true);
  Shot("report");
  ASSERT_NE(viewer, 0u) << "the report viewer's window did not come; windows:" << Titles();
  EXPECT_EQ(x_->FindTitled(kProgramTitle), 0u) << "a message came with the report; windows:" << Titles();
  EXPECT_FALSE(Viewers().empty()) << "no viewer runs from the program's folder";
  const std::string report = FirstDayRead(ProgramPath("orvrpt.tmp"));
  EXPECT_NE(report.find("ORV_CMD_END_REPORT"), std::string::npos) << "the report file is not whole";
}

TEST_P(FirstDay, ADamagedProjectIsRefusedAndLeavesTheOpenProjectAndTheSettingsAsTheyWere) {
  StartProgram();
  Menu(XK_p, XK_y);  // "&Yeni Proje"
  ASSERT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - ", 10s, true), 0u) << "windows:" << Titles();
  const std::string saved = ProgramPath("dogru.prj");
  Menu(XK_p, XK_k);  // "Projeyi &Kaydet": a new project asks for its name
  ChooseFile("Farklı Kaydet", saved);
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(saved); }, 20s)) << "windows:" << Titles();
  const std::string title = std::string(kProgramTitle) + " - dogru.prj - İSİMSİZ PROJE";
  ASSERT_NE(x_->WaitTitled(title, 10s), 0u) << "windows:" << Titles();
  const std::string before = WrittenBy(XK_t, "Farklı Kaydet", "once.gpd");
  const std::string settingsBefore = WrittenBy(XK_l, "Ayar Yükle", "once.set");

  // A copy of the project with the bytes after its header inverted.
  std::string damaged = FirstDayRead(saved);
  const std::string header = "ORV BUILDING DESIGNER PROJECT FILE";
  ASSERT_EQ(damaged.compare(0, header.size(), header), 0);
  const size_t body = FirstDayBody(damaged);
  ASSERT_NE(body, std::string::npos);
  ASSERT_GT(damaged.size(), body + kFirstDayDamagedBytes);
  for (size_t i = body; i < body + kFirstDayDamagedBytes; ++i) damaged[i] = static_cast<char>(~damaged[i]);
  const std::string bad = ProgramPath("bozuk.prj");
  {
    std::ofstream out(bad, std::ios::binary);
    out << damaged;
  }

  WaitForActiveFrame();
  x_->Key(XK_F3);
  ChooseFile("Proje Yükle", bad);
  // The refusal's message, answered.
  if (ExpectModal(kProgramTitle)) x_->Key(XK_Return);
  EXPECT_TRUE(XSession::WaitUntil([&] { return !x_->FindTitled(kProgramTitle); }, 5s)) << "windows:" << Titles();
  EXPECT_NE(x_->WaitTitled(title, 5s), 0u) << "the open project is gone; windows:" << Titles();
  Shot("refused");
  EXPECT_TRUE(WrittenBy(XK_t, "Farklı Kaydet", "sonra.gpd") == before) << "the open project changed";
  EXPECT_TRUE(FirstDaySettingsRecords(WrittenBy(XK_l, "Ayar Yükle", "sonra.set")) ==
              FirstDaySettingsRecords(settingsBefore))
      << "the program's settings changed";

  // At the end the settings file gets the program's own settings, not the damaged file's.
  WaitForActiveFrame();
  x_->Key(XK_F4, {XK_Alt_L});
  int status = 0;
  // Nothing was changed, so the program ends without a question.
  const bool ended = XSession::WaitUntil([&] { return waitpid(program_, &status, WNOHANG) == program_; }, 30s);
  ASSERT_TRUE(ended) << "the program did not end; windows:" << Titles();
  program_ = 0;
  const std::string records = FirstDaySettingsRecords(FirstDayRead(ProgramPath("stwpx.set")));
  ASSERT_FALSE(records.empty()) << "no settings file was written at the end";
  EXPECT_TRUE(records == FirstDaySettingsRecords(settingsBefore))
      << "the settings file took the damaged file's settings";
}

INSTANTIATE_TEST_SUITE_P(X11, FirstDay,
                         ::testing::Values(FirstDaySetting{"bare", false}, FirstDaySetting{"openbox", true}),
                         [](const ::testing::TestParamInfo<FirstDaySetting>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
