// What a new user meets on the first day at an X display, each in a run of the real program of its own: a report
// asked for from the "&Rapor" menu opens in the report viewer's window, and a damaged project file is refused with
// a message, the open project and the program's settings left as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
// Axes across the storey plans that "Hepsini Aç" cascades: inside the client area of the one in front, whichever it is.
constexpr int kFirstDayAxisLeft = 300;
constexpr int kFirstDayAxisRight = 800;
constexpr int kFirstDayAxisY = 450;
constexpr int kFirstDayAxisStep = 100;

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

// A project opened with "Proje Yükle" while the splash picture shows, the last project remembered: the project opened
// stays, with exactly its own windows (the last one does not open over it when the splash goes), and what is drawn in
// each of them is in the project it saves.
TEST_P(FirstDay, AProjectOpenedWhileTheSplashShowsKeepsItsWindowsAndTheLastOneStaysShut) {
  // The first run: "acilan.prj" of two storeys with both plans open, then "son.prj" of one storey in the floor's
  // working mode, saved last, which the program remembers as the last project; and the program ends.
  StartProgram();
  const std::string opened = ProgramPath("acilan.prj"), last = ProgramPath("son.prj");
  // The frame's title with the project opened, and as it names the window in front first.
  const std::string projectPart = std::string(kProgramTitle) + " - acilan.prj - İSİMSİZ PROJE";
  const std::string openedTitle = " - " + projectPart;
  Menu(XK_p, XK_y);  // "&Yeni Proje"
  ASSERT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - ", 10s, true), 0u) << "windows:" << Titles();
  MenuAt(XK_b, 1);  // "&Kat Genel": a storey above, and "&Hepsini Aç"
  ASSERT_NE(ExpectModal("Kat Genel Ayarları"), 0u);
  x_->Key(XK_u, {XK_Alt_L});
  x_->Key(XK_h, {XK_Alt_L});
  ASSERT_TRUE(XSession::WaitUntil([&] { return !x_->FindTitled("Kat Genel Ayarları"); }, 10s)) << Titles();
  Menu(XK_p, XK_k);  // "Projeyi &Kaydet" asks for the new project's file
  ChooseFile("Farklı Kaydet", opened);
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(opened); }, 20s)) << "windows:" << Titles();
  Menu(XK_p, XK_y);
  ASSERT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - İSİMSİZ PROJE", 10s), 0u) << "windows:" << Titles();
  WaitForActiveFrame();
  x_->Click(kFormworkModeX, kMainBarY);
  Menu(XK_p, XK_k);
  ChooseFile("Farklı Kaydet", last);
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(last); }, 20s)) << "windows:" << Titles();
  ASSERT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - son.prj - İSİMSİZ PROJE", 10s), 0u) << Titles();
  WaitForActiveFrame();
  x_->Key(XK_F4, {XK_Alt_L});
  ASSERT_TRUE(XSession::WaitUntil([&] { return waitpid(program_, nullptr, WNOHANG) == program_; }, 30s))
      << "the program did not end; windows:" << Titles();
  program_ = 0;

  // The second run: "Proje Yükle" with F3 as soon as the splash picture shows.
  program_ = x_->Spawn({ORV_PROGRAM_PATH}, shots_ + "/program.log");
  const Window frame = x_->WaitTitled(kProgramTitle, 30s);
  ASSERT_NE(frame, 0u) << "the main frame did not show; windows:" << Titles();
  const Window frameTop = x_->TopLevelOf(frame);
  const auto splashUp = [&] {
    const Window top = x_->TopLevelAt(kFirstDayScreenWidth / 2, kProgramScreenHeight / 2, true);
    return top && top != frameTop;
  };
  ASSERT_TRUE(XSession::WaitUntil(splashUp, 30s)) << "no splash picture showed";
  x_->Key(XK_F3);
  ChooseFile("Proje Yükle", opened);
  Shot("opened-while-splash");
  ASSERT_TRUE(XSession::WaitUntil([&] { return !splashUp(); }, 30s)) << "the splash picture stays";
  // The splash has gone, and with it the moment the last project would have opened: what follows comes after it.
  const auto projectTitle = [&] {
    for (const std::string& t : x_->Titles())
      if (t.size() >= openedTitle.size() && t.compare(t.size() - openedTitle.size(), openedTitle.size(), openedTitle) == 0)
        return t;
    return std::string();
  };
  // The windows there are, each brought forward in turn ("Sonraki Pencere"), the frame's title naming it first; an
  // axis drawn across the first two met.
  std::vector<std::string> windows;
  std::string shown;
  for (int turn = 0; turn < 4; ++turn) {
    WaitForActiveFrame();
    const std::string before = shown;
    x_->Key(XK_Down, {XK_Alt_L});
    ASSERT_TRUE(XSession::WaitUntil([&] { return !(shown = projectTitle()).empty() && shown != before; }, 10s))
        << "no other window of acilan.prj came forward (" << turn << "); windows:" << Titles();
    const std::string window = shown.substr(0, shown.size() - openedTitle.size());
    if (std::find(windows.begin(), windows.end(), window) == windows.end()) windows.push_back(window);
    if (turn < 2) {
      x_->Click(kAxisButtonX, kDrawingBarY);
      x_->Click(kFirstDayAxisLeft, kFirstDayAxisY + kFirstDayAxisStep * turn);
      x_->Click(kFirstDayAxisRight, kFirstDayAxisY + kFirstDayAxisStep * turn);
    }
  }
  Shot("windows");
  ASSERT_EQ(windows.size(), 2u) << "not the project's two storey windows alone:" << [&] {
    std::string all;
    for (const std::string& w : windows) all += " \"" + w + "\"";
    return all;
  }();
  for (const std::string& w : windows) EXPECT_NE(w.find("TAVANI"), std::string::npos) << "\"" << w << "\" is not the project's";
  // Saved with F2 and opened again: an axis in each storey.
  WaitForActiveFrame();
  const auto savedAt = std::filesystem::last_write_time(opened);
  x_->Key(XK_F2);
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::last_write_time(opened) != savedAt; }, 20s))
      << "F2 did not save the project";
  Menu(XK_p, XK_r);  // "P&rojeyi Kapat"
  ASSERT_NE(x_->WaitTitled(kProgramTitle, 10s), 0u) << "windows:" << Titles();
  WaitForActiveFrame();
  x_->Key(XK_F3);
  ChooseFile("Proje Yükle", opened);
  ASSERT_TRUE(XSession::WaitUntil([&] { return !projectTitle().empty() || x_->FindTitled(projectPart); }, 20s))
      << "the project did not open again; windows:" << Titles();
  const std::string gpd = WrittenBy(XK_t, "Farklı Kaydet", "acilan.gpd");
  EXPECT_NE(gpd.find("STORY_COUNT=2"), std::string::npos) << "not the project opened";
  size_t axes = 0;
  for (size_t at = gpd.find("@BEGIN AXIS\r\n"); at != std::string::npos; at = gpd.find("@BEGIN AXIS\r\n", at + 1)) ++axes;
  EXPECT_EQ(axes, 2u) << "an axis drawn is not in the saved project";
}

INSTANTIATE_TEST_SUITE_P(X11, FirstDay,
                         ::testing::Values(FirstDaySetting{"bare", false}, FirstDaySetting{"openbox", true}),
                         [](const ::testing::TestParamInfo<FirstDaySetting>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
