// What the scenarios that place and edit things on a storey plan share: a run bare at a person's pace and one under
// the window manager at xdotool's, the model read back through the GPD text the program writes, the GPD text's
// blocks and keys, and the commands on no bar of the frame put on the main bar from the customisation sheet.
#pragma once

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/x11/ProgramOnX.h"
#include "tests/x11/XSession.h"

namespace orv::testing {

// How often a text holds another.
inline size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// The blocks of one kind of a GPD text, whole, in the order written.
inline std::vector<std::string> Blocks(const std::string& text, const std::string& block) {
  std::vector<std::string> blocks;
  const std::string begin = "@BEGIN " + block + "\r\n";
  for (size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at + begin.size()))
    blocks.push_back(text.substr(at, text.find("@END " + block, at) - at));
  return blocks;
}

// The values of a key in the blocks of one kind, in order; a block that leaves the key out (a zero) gives none.
inline std::vector<std::string> Values(const std::string& text, const std::string& block, const std::string& key) {
  std::vector<std::string> values;
  for (const std::string& b : Blocks(text, block)) {
    const size_t line = b.find("\n" + key + "=");
    if (line == std::string::npos) continue;
    const size_t start = line + key.size() + 2;
    values.push_back(b.substr(start, b.find('\r', start) - start));
  }
  return values;
}

// A run of a plan scenario: its name, whether under the window manager, and whether at a person's pace.
struct PlanDaySetting {
  const char* name;
  bool windowManager;
  bool personPaced;
};

inline std::string PlanDayName(const ::testing::TestParamInfo<PlanDaySetting>& info) { return info.param.name; }

// The two runs every plan scenario makes.
inline auto PlanDayRuns() {
  return ::testing::Values(PlanDaySetting{"bare", false, true}, PlanDaySetting{"openbox", true, false});
}

class PlanDayOnX : public ProgramOnX, public ::testing::WithParamInterface<PlanDaySetting> {
 protected:
  // `shotsPrefix` names the scenario's screenshot folders ("placement-day-" and the test's name).
  explicit PlanDayOnX(std::string shotsPrefix)
      : ProgramOnX(kProgramScreenWidth, kProgramScreenHeight, kCaptionX), shotsPrefix_(std::move(shotsPrefix)) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    StartServer(GetParam().windowManager, shotsPrefix_ + TestName());
  }
  void TearDown() override {
    StopServer();
    ProgramOnX::TearDown();
  }

  // The run's pace for what the person does, none for the test's own reading of the model.
  void Placing() { x_->SetPace(GetParam().personPaced ? kPersonPace : std::chrono::milliseconds(0)); }
  void Reading() { x_->SetPace(std::chrono::milliseconds(0)); }

  bool Gone(const std::string& title) {
    return XSession::WaitUntil([&] { return !x_->FindTitled(title); }, std::chrono::seconds(10));
  }

  // The model as the program writes it to a GPD file through "GPD Kaydet", a file of its own for each step.
  std::string Model(const std::string& step) {
    using namespace std::chrono_literals;
    Reading();
    const std::string path = ProgramPath(step + ".gpd");
    WaitForActiveFrame();
    ClickMenu(kProjectMenuX, kGpdSaveItem);
    if (!AwaitModal("Farklı Kaydet", 30s, 1s, "")) {
      ADD_FAILURE() << step << ": no file dialog for the GPD file";
      return "";
    }
    x_->Type(path);
    x_->Key(XK_Return);
    std::string text;
    // The file is whole once its last block has ended.
    XSession::WaitUntil(
        [&] {
          std::ifstream in(path, std::ios::binary);
          text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
          return text.find("@END ") != std::string::npos && Gone("Farklı Kaydet");
        },
        20s);
    EXPECT_FALSE(text.empty()) << step << ": no GPD file was written; windows:" << Titles();
    WaitForActiveFrame();
    Placing();
    return text;
  }

  // A command's button from the customisation sheet's category put on the main bar, and clicked there; `scroll`
  // clicks on the grid's lower arrow first reach the rows below its first five.
  void FromCustomisedBar(int category, const int (&button)[2], const std::string& step, int scroll = 0) {
    using namespace std::chrono_literals;
    WaitForActiveFrame();
    ClickMenu(kSettingsMenuX, kCustomiseItem, 1);
    const Window customise = AwaitModal("Özelleştir", 30s, 1s, "");
    if (!customise) {
      ADD_FAILURE() << step << ": no customisation sheet";
      return;
    }
    const WindowBox sheet = x_->BoxOf(customise);
    x_->Click(sheet.x + kCategoryBoxX, sheet.y + kCategoryBoxY);
    x_->Click(sheet.x + kCategoryX, sheet.y + kFirstCategoryY + category * kCategoryPitchTenths / 10);
    for (int i = 0; i < scroll; ++i) x_->Click(sheet.x + kGridDownX, sheet.y + kGridDownY);
    x_->Drag(sheet.x + button[0], sheet.y + button[1], kDropX, kMainBarY);
    Shot(step + "-customised");
    x_->Click(sheet.x + kCustomiseCloseX, sheet.y + kCustomiseCloseY);
    EXPECT_TRUE(Gone("Özelleştir")) << step << ": the customisation sheet stays open; windows:" << Titles();
    WaitForActiveFrame();
    x_->Click(kDroppedX, kMainBarY);
  }

  // A button of a running command's own bar, once the bar has come up with the command.
  void OwnBarButton(int x, const std::string& step) {
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->TopLevelAt(x, kOwnBarY, true) != frameTop_; }, kCatchingUp))
        << step << ": the command's own bar did not come; windows:" << Titles();
    x_->Click(x, kOwnBarY);
  }

  static constexpr auto kPersonPace = std::chrono::milliseconds(200);
  // A point of the maximised frame's caption, past its title.
  static constexpr int kCaptionX = 700;
  static constexpr int kGpdSaveItem = 6;  // "GPD Kayde&t"
  // A running command's own bar floats at one place: its buttons' row.
  static constexpr int kOwnBarY = 230;
  // The customisation sheet, "&Özelleştir" of "&Ayarlar": from the sheet's top left corner, the category box, its
  // first line and the lines' pitch in tenths of a pixel, the categories' places, the grid's lower arrow and
  // "Kapat"; where a button is dropped on the main bar and where it then stands.
  static constexpr int kSettingsMenuX = 281;
  static constexpr int kCustomiseItem = 5;
  static constexpr int kCategoryBoxX = 83, kCategoryBoxY = 138;
  static constexpr int kCategoryX = 45, kFirstCategoryY = 155, kCategoryPitchTenths = 119;
  static constexpr int kDrawCategory = 4;    // "Çiz"
  static constexpr int kChangeCategory = 5;  // "Değiştir"
  static constexpr int kGridDownX = 368, kGridDownY = 253;
  static constexpr int kCustomiseCloseX = 352, kCustomiseCloseY = 369;
  static constexpr int kDropX = 740, kDroppedX = 757;

  // The frame's top-level window, once the program is up.
  Window frameTop_ = 0;

 private:
  std::string shotsPrefix_;
};

}  // namespace orv::testing
