// The program as a person meets it on an X display: the real orvstatik on a virtual server of the test's own, driven
// only through the server with real key and mouse events, its windows found by their titles and its screen read
// back. Run on a bare server and under a window manager, since people use both and the bare one shows stacking
// faults. Each step leaves a screenshot in the build folder; they are removed when every step passed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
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

// A screen taller and wider than the frame's first size on a small one.
constexpr char kProjectTitle[] = "orvSTATİK WPX 99 - İSİMSİZ PROJE";
// The same project's title once it is saved under its name, and whenever it is opened from that file.
constexpr char kSavedTitle[] = "orvSTATİK WPX 99 - iki.prj - İSİMSİZ PROJE";
// A point inside the floating coordinate box at its first place.
constexpr int kCoordinateBoxX = 270;
constexpr int kCoordinateBoxY = 262;
// A point of the maximised frame's caption, past its title.
constexpr int kCaptionX = 700;
// The main bar's buttons, on the frame's first bar row: "Kalıp Planı Modu", undo, redo and "Analiz+Betonarme".
constexpr int kMainRowY = 60;
constexpr int kFormworkModeX = 115;
constexpr int kUndoX = 146;
constexpr int kRedoX = 168;
constexpr int kAnalysisAndDesignX = 782;
// The drawing bar's buttons of "Aks", "Dikdörtgen Kolon", "Sürekli kiriş" and "Döşeme", on the second row.
constexpr int kButtonRowY = 88;
constexpr int kAxisButtonX = 20;
constexpr int kColumnButtonX = 42;
constexpr int kBeamButtonX = 63;
constexpr int kSlabButtonX = 106;
// The plan of the ground storey: the first axis crossing and the bay, on the screen, clear of the floating bars.
constexpr int kPlanLeft = 550;
constexpr int kPlanTop = 350;
constexpr int kBay = 120;
// A point inside the column placed at a crossing (its corner is at the crossing).
constexpr int kInColumnX = 6;
constexpr int kInColumnY = 2;
// The part of the screen showing the plan's three bays each way, with a margin.
constexpr orv::testing::WindowBox kPlanBox = {kPlanLeft - 60, kPlanTop - 60, 2 * kBay + 120, 2 * kBay + 120};
// Round the middle of the last beam drawn, between the crossings (2, 1) and (2, 2), off the columns.
constexpr orv::testing::WindowBox kLastBeamBox = {kPlanLeft + 2 * kBay - 12, kPlanTop + kBay + 30, 24, kBay - 60};
// The storey sheet's "Tamam" button, from the sheet's top left corner.
constexpr int kStoreyOkX = 447;
constexpr int kStoreyOkY = 42;
// In the file dialog "Proje Yükle", from its top left corner: the fourth entry of the file list (after "[..]" and the
// program's folders "[RUD]" and "[STAIR]", the project), and the inside of the preview pane.
constexpr int kFileListX = 30;
constexpr int kFourthFileY = 101;
constexpr int kPreviewX = 440;
constexpr int kPreviewY = 60;
constexpr int kPreviewWidth = 250;
constexpr int kPreviewHeight = 170;
// A modal window must show this soon after the input that opened it, and be on top this soon after it shows.
constexpr auto kModalShowsWithin = std::chrono::milliseconds(30s);
constexpr auto kModalOnTopWithin = std::chrono::milliseconds(1s);
// The small screen every dialog must fit, less a task bar.
constexpr int kSmallScreenWidth = 1024;
constexpr int kSmallScreenHeight = 768 - 28;
// The time a person takes between two events.
constexpr auto kPersonPace = std::chrono::milliseconds(200ms);

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The export with every number written to nine significant digits: a project saved and read again may differ in
// the last bit of a co-ordinate.
std::string Rounded(const std::string& text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    const size_t equals = line.find('=');
    if (equals != std::string::npos) {
      const std::string value = line.substr(equals + 1);
      char* stop = nullptr;
      const double number = std::strtod(value.c_str(), &stop);
      if (stop != value.c_str() && (*stop == '\r' || *stop == '\0')) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.9g", number);
        line = line.substr(0, equals + 1) + shown + "\r";
      }
    }
    out += line + "\n";
    at = end + 1;
  }
  return out;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

struct Setting {
  const char* name;
  bool windowManager;
  // The placement step driven at a person's pace (200 ms between events); the rest goes at xdotool's pace.
  const char* personPaced;
};

class Scenario : public orv::testing::ProgramOnX, public ::testing::WithParamInterface<Setting> {
 protected:
  Scenario() : ProgramOnX(kProgramScreenWidth, kProgramScreenHeight, kCaptionX) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    StartServer(GetParam().windowManager, GetParam().name);
    if (IsSkipped() || HasFailure()) return;
    // The program's temp folder is one of the test's own, so that what it leaves there can be seen; outside the
    // program's folder, whose listing the file dialog step counts on.
    temp_ = std::filesystem::canonical(orv::testing::MakeTemporaryFolder("orvx11tmp")).string();
    if (const char* saved = std::getenv("TMPDIR")) savedTemp_ = saved;
    setenv("TMPDIR", temp_.c_str(), 1);
  }

  void TearDown() override {
    StopProgram();
    if (!temp_.empty()) {
      if (savedTemp_.empty())
        unsetenv("TMPDIR");
      else
        setenv("TMPDIR", savedTemp_.c_str(), 1);
      orv::testing::RemoveFolderTree(temp_);
    }
    StopServer();
    ProgramOnX::TearDown();
  }

  // The modal window with the title: once it is viewable it must be on top within a second. Its coming is waited
  // for longer, since a program built with the sanitizers among other tests can take more than a second to build a
  // dialog; a window that shows behind the frame is what a person cannot get past.
  Window ExpectModal(const std::string& title) {
    const Window window =
        AwaitModal(title, kModalShowsWithin, kModalOnTopWithin, "modal-" + std::to_string(shot_ + 1));
    if (!window) return 0;
    // Every window the person meets fits the small screen the program is made for, task bar aside.
    const orv::testing::WindowBox box = x_->BoxOf(window);
    EXPECT_LE(box.width, kSmallScreenWidth) << "\"" << title << "\" is wider than a small screen";
    EXPECT_LE(box.height, kSmallScreenHeight) << "\"" << title << "\" is taller than a small screen";
    return window;
  }

  // A person's pace for the setting's step, xdotool's for the others: the beams go in at a person's pace in one
  // setting and the slabs in the other, and the test stays short.
  void PaceFor(const std::string& step) {
    x_->SetPace(step == GetParam().personPaced ? kPersonPace : std::chrono::milliseconds(0));
  }

  std::vector<uint32_t> SettledPixels(const orv::testing::WindowBox& box) {
    return ProgramOnX::SettledPixels(box, 200ms);
  }

  // Waits for the main frame's title to become `title`.
  bool FrameTitled(const std::string& title, std::chrono::milliseconds within = 10s) {
    return x_->WaitTitled(title, within) != 0;
  }

  // Adds storeys above the current one in "Kat Genel Ayarları" and closes it with "Tamam". The button keeps the
  // keyboard after its mnemonic, as on the desktop the program was written for, so Enter would add one more: the
  // person clicks "Tamam".
  // When the project holds analysis results, the sheet asks as it closes whether to give them up, and the person
  // says yes.
  void AddStoreys(int count, bool analysed = false) {
    MenuAt(XK_b, 1);  // "&Kat Genel"
    const Window sheet = ExpectModal("Kat Genel Ayarları");
    if (!sheet) return;
    for (int i = 0; i < count; ++i) x_->Key(XK_u, {XK_Alt_L});
    Shot("storeys-added");
    const orv::testing::WindowBox box = x_->BoxOf(sheet);
    x_->Click(box.x + kStoreyOkX, box.y + kStoreyOkY);
    if (analysed) {
      // "… Tekrar analiz yapmadan rapor alamazsınız. Bunu yapmak istediğinizden emin misiniz ?"
      if (ExpectModal(kProgramTitle)) x_->Key(XK_Return);
    }
    EXPECT_TRUE(XSession::WaitUntil([&] { return !x_->FindTitled("Kat Genel Ayarları"); }, 5s))
        << "the storey sheet stays open; windows:" << Titles();
  }

  // Answers a file dialog with a path.
  void ChooseFile(const std::string& dialogTitle, const std::string& path) {
    if (!ExpectModal(dialogTitle)) return;
    x_->Type(path);
    x_->Key(XK_Return);
  }

  std::string GpdExport(const std::string& name) {
    const std::string path = ProgramPath(name);
    Menu(XK_p, XK_t);
    ChooseFile("Farklı Kaydet", path);
    XSession::WaitUntil([&] { return std::filesystem::exists(path); }, 20s);
    return ReadFile(path);
  }

  // The menu-state files ("ORV….tmp") of the temp folder, and those the program holds open whose names are gone.
  int TempFilesLeft() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp_)) {
      const std::string name = entry.path().filename().string();
      count += name.rfind("ORV", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp";
    }
    return count;
  }
  int TempFilesHeldNameless() const {
    int count = 0;
    const std::string fds = "/proc/" + std::to_string(program_) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
      count += target.rfind(temp_ + "/ORV", 0) == 0 && target.find(".tmp (deleted)") != std::string::npos;
    }
    return count;
  }

  std::string temp_, savedTemp_;
};

TEST_P(Scenario, APersonBuildsSavesReopensAndQuits) {
  program_ = x_->Spawn({ORV_PROGRAM_PATH}, shots_ + "/program.log");
  ASSERT_GT(program_, 0);

  // The start: the main frame fills the screen, maximised (its borders off the screen's edges), once the splash
  // picture in the screen's middle has gone.
  const Window frame = x_->WaitTitled(kProgramTitle, 30s);
  ASSERT_NE(frame, 0u) << "the main frame did not show; windows:" << Titles();
  const Window frameTop = x_->TopLevelOf(frame);
  // The splash picture takes the keys while it shows: a person waits for it to come and go.
  const auto splashUp = [&] {
    const Window top = x_->TopLevelAt(kProgramScreenWidth / 2, kProgramScreenHeight / 2, true);
    return top && top != frameTop;
  };
  ASSERT_TRUE(XSession::WaitUntil(splashUp, 30s)) << "no splash picture showed; windows:" << Titles();
  ASSERT_TRUE(XSession::WaitUntil([&] { return !splashUp(); }, 30s)) << "the splash picture stays over the frame";
  Shot("started");
  const orv::testing::WindowBox box = x_->BoxOf(frame);
  constexpr int kBorder = 8;
  EXPECT_GE(box.x, -kBorder);
  EXPECT_GE(box.y, -kBorder);
  EXPECT_LE(box.x + box.width, kProgramScreenWidth + kBorder);
  EXPECT_LE(box.y + box.height, kProgramScreenHeight + kBorder);
  EXPECT_GE(box.width, kProgramScreenWidth * 9 / 10) << "the frame does not fill the screen's width";
  EXPECT_GE(box.height, kProgramScreenHeight * 9 / 10) << "the frame does not fill the screen's height";
  // The coordinate box floats in front of the frame near the screen's top left corner.
  const Window coordinateBox = x_->TopLevelAt(kCoordinateBoxX, kCoordinateBoxY, true);
  EXPECT_NE(coordinateBox, 0u);
  EXPECT_NE(coordinateBox, frameTop) << "no coordinate box shows in front of the frame";

  // A new project, and two storeys more through "Kat Genel".
  Menu(XK_p, XK_y);
  ASSERT_TRUE(FrameTitled(kProjectTitle)) << "windows:" << Titles();
  Shot("new-project");
  // The menu bar keeps the menus it has shown in temporary files it holds open. Each lost its name as it was opened,
  // so that nothing stays behind in the temp folder whatever ends the program, a kill or a crash.
  EXPECT_GT(TempFilesHeldNameless(), 0) << "the program holds no menu-state file";
  EXPECT_EQ(TempFilesLeft(), 0) << "menu-state files are left in the temp folder by their names";
  // Help says why it cannot be shown here rather than nothing: its file is not installed. The person copies the
  // message with Ctrl+C and pastes it elsewhere.
  WaitForActiveFrame();
  x_->Key(XK_F1);
  if (ExpectModal(kProgramTitle)) {
    x_->Key(XK_c, {XK_Control_L});
    std::string told;
    EXPECT_TRUE(XSession::WaitUntil(
        [&] { return (told = x_->ClipboardText()).find("Yardım dosyası") != std::string::npos; }, 10s))
        << "the help message cannot be copied";
    EXPECT_NE(told.find("orvyapi.hlp\nbu sistemde kurulu değil."), std::string::npos) << told;
    x_->Key(XK_Return);
  }
  EXPECT_TRUE(XSession::WaitUntil([&] { return !x_->FindTitled(kProgramTitle); }, 5s)) << "windows:" << Titles();

  // Three axes each way with "Aks", and a rectangular column at every crossing, placed with the crossing snap: each
  // command from its button of the drawing bar, each point a click in the plan of the ground storey.
  WaitForActiveFrame();
  for (int i = 0; i < 3; ++i) {
    x_->Click(kAxisButtonX, kButtonRowY);
    x_->Click(kPlanLeft - 30, kPlanTop + kBay * i);
    x_->Click(kPlanLeft + 2 * kBay + 30, kPlanTop + kBay * i);
  }
  for (int i = 0; i < 3; ++i) {
    x_->Click(kAxisButtonX, kButtonRowY);
    x_->Click(kPlanLeft + kBay * i, kPlanTop - 30);
    x_->Click(kPlanLeft + kBay * i, kPlanTop + 2 * kBay + 30);
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      x_->Click(kColumnButtonX, kButtonRowY);
      // The first click places the column, the second one fixes it as it stands.
      x_->Click(kPlanLeft + kBay * j, kPlanTop + kBay * i);
      x_->Click(kPlanLeft + kBay * j, kPlanTop + kBay * i);
    }
  }
  Shot("axes-and-columns");

  // Beams between the columns, one continuous run along each axis, ended with Escape.
  PaceFor("beams");
  for (int i = 0; i < 3; ++i) {
    x_->Click(kBeamButtonX, kButtonRowY);
    for (int j = 0; j < 3; ++j) x_->Click(kPlanLeft + kBay * j, kPlanTop + kBay * i);
    x_->Key(XK_Escape);
  }
  for (int j = 0; j < 3; ++j) {
    x_->Click(kBeamButtonX, kButtonRowY);
    for (int i = 0; i < 3; ++i) x_->Click(kPlanLeft + kBay * j, kPlanTop + kBay * i);
    x_->Key(XK_Escape);
  }
  Shot("beams");
  // Undo takes the last beam away and redo brings it back as it was drawn.
  const std::vector<uint32_t> withBeam = SettledPixels(kLastBeamBox);
  x_->Click(kUndoX, kMainRowY);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kLastBeamBox) != withBeam; }, 10s))
      << "undo did not take the last beam away";
  Shot("beam-undone");
  x_->Click(kRedoX, kMainRowY);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kLastBeamBox) == withBeam; }, 10s))
      << "redo did not bring the last beam back as it was";

  // A slab in each bay: a click inside it, a second one places its label and adds it.
  PaceFor("slabs");
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      x_->Click(kSlabButtonX, kButtonRowY);
      x_->Click(kPlanLeft + kBay * j + kBay / 2, kPlanTop + kBay * i + kBay / 2);
      x_->Click(kPlanLeft + kBay * j + kBay / 2 - 10, kPlanTop + kBay * i + kBay / 2 - 10);
    }
  }
  Shot("slabs");

  // A footing under each column, in the storey's floor plan: the column, the click that fixes the footing, Enter on
  // the name offered. The command waits for the next column until Escape.
  PaceFor("footings");
  x_->Click(kFormworkModeX, kMainRowY);
  MenuAt(XK_z, 2);  // "Tekil Temel Çiz"
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int x = kPlanLeft + kBay * j + kInColumnX, y = kPlanTop + kBay * i + kInColumnY;
      x_->Click(x, y);
      x_->Click(x, y);
      x_->Key(XK_Return);
    }
  }
  x_->Key(XK_Escape);
  PaceFor("");
  Shot("footings");

  // Zoom in and out with the keypad's keys: each redraws the plan at another scale.
  std::vector<uint32_t> plan = SettledPixels(kPlanBox);
  x_->Key(XK_KP_Add);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kPlanBox) != plan; }, 10s)) << "zooming in changed nothing";
  Shot("zoomed-in");
  plan = SettledPixels(kPlanBox);
  x_->Key(XK_KP_Subtract);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kPlanBox) != plan; }, 10s)) << "zooming out changed nothing";
  Shot("zoomed-out");

  // "Analiz+Betonarme" from its button: the question before the analysis, then the run to its end with no message.
  x_->Click(kAnalysisAndDesignX, kMainRowY);
  if (ExpectModal(kProgramTitle)) x_->Key(XK_Return);  // "Analiz yapmak istiyor musunuz ?"
  // The run has ended, without a message, once the program answers the pointer again.
  const bool analysed = ProgramCaughtUp(kAnalysisTakes) && !x_->FindTitled(kProgramTitle);
  Shot("analysed");
  EXPECT_TRUE(analysed) << "the analysis did not end; windows:" << Titles();
  EXPECT_EQ(x_->FindTitled(kProgramTitle), 0u) << "a message came at the end of the analysis";

  // Two storeys more through "Kat Genel": the project holds what the analysis found, so the sheet asks before it
  // gives that up.
  AddStoreys(2, true);

  // Saved under a name, exported, closed and reopened: the same objects.
  const std::string project = ProgramPath("iki.prj");
  Menu(XK_p, XK_k);
  ChooseFile("Farklı Kaydet", project);
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(project); }, 20s)) << "windows:" << Titles();
  ASSERT_TRUE(FrameTitled(kSavedTitle)) << "windows:" << Titles();
  const std::string before = GpdExport("once.gpd");
  Shot("saved");
  EXPECT_NE(before.find("STORY_COUNT=3"), std::string::npos) << "the two storeys added are not in the project";
  EXPECT_EQ(Count(before, "@BEGIN AXIS\r\n"), 6u) << "the axes drawn are not all in the project";
  EXPECT_EQ(Count(before, "@BEGIN COLUMN\r\n"), 9u) << "the columns placed are not all in the project";
  EXPECT_EQ(Count(before, "@BEGIN BEAM\r\n"), 12u) << "the beams drawn are not all in the project";
  EXPECT_EQ(Count(before, "@BEGIN SLAB2\r\n"), 4u) << "the slabs placed are not all in the project";
  EXPECT_EQ(Count(before, "@BEGIN SFOUND\r\n"), 9u) << "the footings placed are not all in the project";
  Menu(XK_p, XK_r);
  ASSERT_TRUE(FrameTitled(kProgramTitle)) << "windows:" << Titles();
  Shot("closed");
  WaitForActiveFrame();
  x_->Key(XK_F3);
  // The person picks the file in the list, sees its plan in the preview and opens it with Enter.
  if (const Window open = ExpectModal("Proje Yükle")) {
    const orv::testing::WindowBox box = x_->BoxOf(open);
    const orv::testing::WindowBox pane = {box.x + kPreviewX, box.y + kPreviewY, kPreviewWidth, kPreviewHeight};
    const std::vector<uint32_t> empty = SettledPixels(pane);
    x_->Click(box.x + kFileListX, box.y + kFourthFileY);
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(pane) != empty; }, 10s))
        << "the preview shows nothing of the project";
    Shot("preview");
    x_->Key(XK_Return);
  }
  // An opened project's title names its file, as it did once the project was saved.
  ASSERT_TRUE(FrameTitled(kSavedTitle)) << "windows:" << Titles();
  Shot("reopened");
  EXPECT_EQ(Rounded(GpdExport("sonra.gpd")), Rounded(before));

  // A copy cut short is refused with its message, and the reopened project stays open.
  const std::string whole = ReadFile(project);
  const std::string cut = ProgramPath("kisa.prj");
  {
    std::ofstream out(cut, std::ios::binary);
    out << whole.substr(0, whole.size() / 2);
  }
  WaitForActiveFrame();
  x_->Key(XK_F3);
  ChooseFile("Proje Yükle", cut);
  if (ExpectModal(kProgramTitle)) x_->Key(XK_Return);
  EXPECT_TRUE(XSession::WaitUntil([&] { return !x_->FindTitled(kProgramTitle); }, 5s)) << "windows:" << Titles();
  EXPECT_TRUE(FrameTitled(kSavedTitle, 2s)) << "windows:" << Titles();
  Shot("refused");
  EXPECT_EQ(Rounded(GpdExport("kisadan-sonra.gpd")), Rounded(before));

  // A change, then the end: the program asks to save it, saves on Yes and ends.
  AddStoreys(1);
  WaitForActiveFrame();
  x_->Key(XK_F4, {XK_Alt_L});
  if (ExpectModal(kProgramTitle)) x_->Key(XK_Return);
  int status = 0;
  const bool ended = XSession::WaitUntil([&] { return waitpid(program_, &status, WNOHANG) == program_; }, 30s);
  EXPECT_TRUE(ended) << "the program did not end; windows:" << Titles();
  if (ended) {
    program_ = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_NE(ReadFile(project), whole) << "the change was not saved on the way out";
}

INSTANTIATE_TEST_SUITE_P(X11, Scenario,
                         ::testing::Values(Setting{"bare", false, "slabs"}, Setting{"openbox", true, "beams"}),
                         [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

}  // namespace
