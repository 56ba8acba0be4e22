// Work kept until the user lets it go, at an X display: the building drawn and saved, then changed in each of the
// ways a person changes a project (the analysis and design, a design sheet's size and bars, a value of "Proje Genel
// Ayarları", a storey's height in "Kat Genel", a row of "Kolon Bildirim", a column's own sheet). After each, "Çıkış"
// asks to save the project: "İptal" keeps the program, "Evet" saves the change and ends it, and the program started
// again reopens the file and shows the change. Looking at the project, zooming, reporting, taking off, rendering and
// previewing a print change nothing, and the project then goes without a question.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/x11/PlanDayOnX.h"
#include "tests/x11/ProgramOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace {

using namespace std::chrono_literals;
using orv::testing::Values;
using orv::testing::WindowBox;
using orv::testing::XSession;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;

// The project's file, and what the frame's title holds while it is open.
constexpr char kSaveQuestionFile[] = "bina.prj";
constexpr char kSaveQuestionTitlePart[] = "bina.prj - İSİMSİZ PROJE";
// The question's own words, and the project's name it asks about.
constexpr char kSaveQuestionWords[] = "Kaydedilsin mi?";
constexpr char kSaveQuestionProjectName[] = "İSİMSİZ PROJE";
// The check before a report, which lists what it found.
constexpr char kSaveQuestionCheck[] = "Projede hatalar tesbit edildi !";

// The items used, by their places in their menus (the separators above an item counted apart): "P&rojeyi Kapat",
// "&Çizdir", the first recent file straight below it and "Çıkı&ş" below the separator of "&Proje"; "&Proje Genel",
// "&Kat Genel" and "&Kolon Bildirim" of "&Bildirim"; "K&olon Donatıları" of "Be&tonarme"; "K&olon Betonarme" and
// "&Metraj" of "&Rapor"; "&OpenGL Render" (one separator above) and "&Kamera Tanımla" (three) of "&3 Boyut".
constexpr int kSaveQuestionCloseItem = 2;
constexpr int kSaveQuestionPlotItem = 10;
constexpr int kSaveQuestionRecentItem = 11;
constexpr int kSaveQuestionExitItem = 12;
constexpr int kSaveQuestionProjectGeneralItem = 0;
constexpr int kSaveQuestionStoreysItem = 1;
constexpr int kSaveQuestionColumnTableItem = 14;
constexpr int kSaveQuestionColumnSheetItem = 4;
constexpr int kSaveQuestionColumnReportItem = 6;
constexpr int kSaveQuestionTakeOffItem = 24;
constexpr int kSaveQuestionOpenGlItem = 3;
constexpr int kSaveQuestionCameraItem = 10;
// The camera's place in the plan, far off the building, and the point it looks at.
constexpr int kSaveQuestionCameraX = 150, kSaveQuestionCameraY = 700;

// "Kolon Donatıları", from its top left corner: the first row and the middles of its "B" and "Kenar" columns; the
// buttons' row and its "Betonarme", "Tamam" and "İptal".
constexpr int kSaveQuestionFirstRowY = 93;
constexpr int kSaveQuestionWidthX = 135;
constexpr int kSaveQuestionEdgeX = 315;
constexpr int kSaveQuestionSheetButtonsY = 408;
constexpr int kSaveQuestionDesignX = 529;
constexpr int kSaveQuestionSheetOkX = 607;
constexpr int kSaveQuestionSheetCancelX = 685;
// "Donatı Edit": the bars' count and "Tamam", in the dialog's units; the count typed for the first column's edge.
constexpr double kSaveQuestionBarCount[] = {32, 29.5};
constexpr double kSaveQuestionBarOk[] = {36, 60};
constexpr char kSaveQuestionEdgeBars[] = "8";
// "Proje Genel Ayarları": its "Yük-Güvenlik" tab and the concrete's unit weight on that page, in the dialog's units.
constexpr double kSaveQuestionLoadsTab[] = {75, 8};
constexpr double kSaveQuestionConcreteWeight[] = {237, 93};
// "Kat Genel Ayarları": the upper storey's row and its height's column, from the dialog's top left corner.
constexpr int kSaveQuestionStoreyRowY = 82;
constexpr int kSaveQuestionHeightX = 336;
// "Kolon Bildirim": the first row, its "X" column, and "OK", from the dialog's top left corner.
constexpr int kSaveQuestionTableRowY = 57;
constexpr int kSaveQuestionTableWidthX = 70;
constexpr int kSaveQuestionTableOkX = 582, kSaveQuestionTableOkY = 39;
// Two clicks on one cell this far apart are two clicks, not a double click.
constexpr int kSaveQuestionClickApart = 6;
// "Kolon Ayarları": the column's name, in the sheet's units (its sizes are the plan's to change, not the sheet's).
constexpr double kSaveQuestionSheetName[] = {102, 147};
// "Render": its "Render" button, from its top left corner. "Çizici Ayarları": "Öngörüntüle ve Bas", in its units;
// the print preview's bar across the frame's top.
constexpr int kSaveQuestionRenderNowX = 238, kSaveQuestionRenderNowY = 335;
constexpr double kSaveQuestionPlotPreview[] = {52, 156};
constexpr WindowBox kSaveQuestionPreviewBar = {0, 20, 700, 60};
// The plan window's drawing, where a zoom shows.
constexpr WindowBox kSaveQuestionPlan = {40, 140, 1100, 580};

// The design settings record's place in a project file, after its header and the object settings (11664 bytes),
// and the concrete's unit weight in it: the project parameters at 1376, the weight at 152 of them.
constexpr size_t kSaveQuestionObjectSettingsBytes = 11664;
constexpr size_t kSaveQuestionConcreteWeightAt = 1376 + 152;
// A project file ends with the three analysis flags and the next section's number (four bytes).
constexpr size_t kSaveQuestionFlagsFromEnd = 7;

std::string SaveQuestionRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where a project file's records start: after its header, which ends in the maker's name and a NUL.
size_t SaveQuestionBody(const std::string& file) {
  const std::string end = "Yaz\xFDl\xFDm\r\n";
  const size_t at = file.find(end);
  return at == std::string::npos ? std::string::npos : at + end.size() + 1;
}

// The concrete's unit weight the file's design settings hold; 0 when the file has none.
double SaveQuestionConcreteWeight(const std::string& file) {
  const size_t at = SaveQuestionBody(file);
  if (at == std::string::npos || file.size() < at + kSaveQuestionObjectSettingsBytes + kSaveQuestionConcreteWeightAt + 8)
    return 0;
  double weight = 0;
  std::memcpy(&weight, file.data() + at + kSaveQuestionObjectSettingsBytes + kSaveQuestionConcreteWeightAt, 8);
  return weight;
}

// Whether the file holds what an analysis found: any of its three flags set.
bool SaveQuestionAnalysed(const std::string& file) {
  if (file.size() < kSaveQuestionFlagsFromEnd) return false;
  for (size_t i = 0; i < 3; ++i)
    if (file[file.size() - kSaveQuestionFlagsFromEnd + i] != 0) return true;
  return false;
}

// How often a value stands among the values of a key in the blocks of one kind of a GPD text.
size_t SaveQuestionCount(const std::string& gpd, const std::string& block, const std::string& key,
                         const std::string& value) {
  size_t count = 0;
  for (const std::string& v : Values(gpd, block, key))
    count += std::fabs(std::strtod(v.c_str(), nullptr) - std::strtod(value.c_str(), nullptr)) < 1e-9;
  return count;
}

class SaveQuestionDay : public orv::testing::PlanDayOnX {
 protected:
  SaveQuestionDay() : PlanDayOnX("save-question-day-") {}

  std::string File() const { return ProgramPath(kSaveQuestionFile); }

  // Whether the frame's title names the project's file: it is open.
  bool ProjectOpen() const {
    for (const std::string& title : x_->Titles())
      if (title.find(kSaveQuestionTitlePart) != std::string::npos) return true;
    return false;
  }
  // A message box of the program's over the frame: a window titled as the program is, other than the frame.
  Window MessageBoxUp() const {
    for (Window window : x_->AllTitled(kProgramTitle))
      if (x_->TopLevelOf(window) != frameTop_) return window;
    return 0;
  }
  // The box's text as Ctrl+C copies it to the clipboard, awaited on a clipboard emptied first.
  std::string BoxText() { return Copied([&] { x_->Key(XK_c, {XK_Control_L}); }); }
  std::string Copied(const std::function<void()>& copy) {
    x_->ClearClipboard();
    copy();
    std::string text;
    XSession::WaitUntil([&] { return !(text = x_->ClipboardText()).empty(); }, kCatchingUp);
    return text;
  }
  bool Ended() {
    int status = 0;
    if (!XSession::WaitUntil([&] { return waitpid(program_, &status, WNOHANG) == program_; }, kCatchingUp))
      return false;
    program_ = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program did not end of itself";
    return true;
  }

  bool Launched() {
    Placing();
    if (!LaunchProgram(kProgramTitle)) return false;
    frameTop_ = x_->TopLevelAt(kProgramScreenWidth / 2, kMenuBarY);
    return true;
  }
  // The program started, the project it worked on last reopened as it starts.
  bool Started() {
    if (!Launched()) return false;
    if (!XSession::WaitUntil([&] { return ProjectOpen(); }, kCatchingUp)) {
      ADD_FAILURE() << "the last project did not open; windows:" << Titles();
      return false;
    }
    return true;
  }
  // The building drawn on a new project and saved under its name, unanalysed unless asked.
  bool BuildAndSave(bool analyse) {
    if (!Launched() || !BuildAnalysedBuilding(kProgramTitle, analyse)) return false;
    Menu(XK_p, XK_k);  // "Projeyi &Kaydet" asks for the new project's file
    if (!Up("Farklı Kaydet", "save-as")) return false;
    x_->Type(File());
    x_->Key(XK_Return);
    if (!XSession::WaitUntil([&] { return std::filesystem::exists(File()) && ProjectOpen(); }, kCatchingUp)) {
      ADD_FAILURE() << "the project was not saved; windows:" << Titles();
      return false;
    }
    return true;
  }

  // An item of "&Proje", clicked once the frame has the keyboard again.
  void ProjectItem(int index, int separatorsAbove = 0) {
    WaitForActiveFrame();
    ClickMenu(kProjectMenuX, index, separatorsAbove);
  }
  void Exit() { ProjectItem(kSaveQuestionExitItem, 1); }

  // At "Çıkış" the program asks to save the project: "İptal" keeps the program with the project, and then "Evet"
  // saves it and the program ends.
  void AskedAtTheExitAndSaved(const std::string& step) {
    Exit();
    Window box = 0;
    if (!XSession::WaitUntil([&] { return (box = MessageBoxUp()) != 0 || waitpid(program_, nullptr, WNOHANG); },
                             kCatchingUp) ||
        !box) {
      Shot(step + "-no-question");
      ADD_FAILURE() << step << ": \"Çıkış\" asked nothing; windows:" << Titles();
      // The program ended with the change unsaved, or it is held up: either way it goes, and the day goes on.
      StopProgram();
      return;
    }
    Shot(step + "-question");
    const std::string text = BoxText();
    EXPECT_NE(text.find(kSaveQuestionWords), std::string::npos) << step << ": not the save question: " << text;
    EXPECT_NE(text.find(kSaveQuestionProjectName), std::string::npos) << step << ": not the project's: " << text;
    x_->Key(XK_Escape);
    EXPECT_TRUE(XSession::WaitUntil([&] { return !MessageBoxUp(); }, kCatchingUp))
        << step << ": \"İptal\" leaves the question up";
    EXPECT_EQ(waitpid(program_, nullptr, WNOHANG), 0) << step << ": \"İptal\" ended the program";
    EXPECT_TRUE(ProjectOpen()) << step << ": \"İptal\" closed the project; windows:" << Titles();
    Exit();
    if (!XSession::WaitUntil([&] { return MessageBoxUp() != 0; }, kCatchingUp)) {
      ADD_FAILURE() << step << ": the second \"Çıkış\" asked nothing; windows:" << Titles();
      StopProgram();
      return;
    }
    x_->Key(XK_Return);  // "&Evet"
    if (!Ended()) {
      ADD_FAILURE() << step << ": the program did not end after the save; windows:" << Titles();
      StopProgram();
    }
  }

  // The project closed with "P&rojeyi Kapat": true when it went without its own question. A picture window it leaves
  // asks about its picture, which the person does not keep.
  bool ClosedWithoutQuestion(const std::string& step) {
    ProjectItem(kSaveQuestionCloseItem);
    for (;;) {
      Window box = 0;
      XSession::WaitUntil([&] { return !ProjectOpen() || (box = MessageBoxUp()) != 0; }, kCatchingUp);
      if (!box && !ProjectOpen()) return true;
      if (!box) {
        ADD_FAILURE() << step << ": the project did not close; windows:" << Titles();
        return false;
      }
      const std::string text = BoxText();
      if (text.find(kSaveQuestionProjectName) != std::string::npos) {
        Shot(step + "-asked");
        ADD_FAILURE() << step << ": the unchanged project asked to be saved: " << text;
        x_->Key(XK_h, {XK_Alt_L});  // "&Hayır"
        XSession::WaitUntil([&] { return !ProjectOpen(); }, kCatchingUp);
        return false;
      }
      x_->Key(XK_h, {XK_Alt_L});  // the picture is not kept
      XSession::WaitUntil([&] { return MessageBoxUp() != box; }, kCatchingUp);
    }
  }
  // The project reopened from the recent file of "&Proje".
  bool Reopened(const std::string& step) {
    ProjectItem(kSaveQuestionRecentItem);
    const bool opened = XSession::WaitUntil([&] { return ProjectOpen(); }, kCatchingUp);
    EXPECT_TRUE(opened) << step << ": the recent file did not open; windows:" << Titles();
    return opened;
  }

  // A window of the title's start once it is on top; 0 with a failure.
  Window Up(const std::string& title, const std::string& step, bool prefix = false) {
    return AwaitModal(title, kCatchingUp, std::chrono::seconds(1), step, prefix);
  }
  void ClickIn(Window window, int x, int y) {
    const WindowBox box = x_->BoxOf(window);
    x_->Click(box.x + x, box.y + y);
  }
  void DoubleClickIn(Window window, int x, int y) {
    const WindowBox box = x_->BoxOf(window);
    x_->DoubleClick(box.x + x, box.y + y);
  }
  // A grid's cell edited as a person does: two clicks on it (the first chooses the row and the cell, the second
  // opens its editor, or lands in the editor the first opened on a row already chosen), the text typed over, Enter.
  void EditGridCell(Window dialog, int x, int y, const std::string& text) {
    ClickIn(dialog, x - kSaveQuestionClickApart, y);
    ClickIn(dialog, x + kSaveQuestionClickApart, y);
    Retype(text);
    x_->Key(XK_Return);
  }
  // The focused box's text replaced by the typed one.
  void Retype(const std::string& text) {
    x_->Key(XK_End);
    x_->Key(XK_Home, {XK_Shift_L});
    x_->Type(text);
  }
  // A report's viewer started: the section adequacy list's message and the check before a report, which come first
  // when they have something to say, read and passed.
  bool ViewerStarted() {
    for (;;) {
      Window box = 0;
      const bool came = XSession::WaitUntil(
          [&] {
            return !Viewers().empty() || (box = MessageBoxUp()) != 0 || (box = x_->FindTitled(kSaveQuestionCheck)) != 0;
          },
          kCatchingUp);
      if (!came || !box) return came;
      XSession::WaitUntil([&] { return x_->OnTop(box); }, kCatchingUp);
      x_->Key(XK_Return);
      XSession::WaitUntil([&] { return MessageBoxUp() != box && x_->FindTitled(kSaveQuestionCheck) != box; },
                          kCatchingUp);
    }
  }
  // The first column's edge bars in "Kolon Donatıları", in "Donatı Edit" opened on them: retyped when `count` is
  // given, read otherwise; the count the box held.
  std::string EdgeBars(const std::string& step, const std::string& count = "") {
    std::string held;
    const Window bars = Up("Donatı Edit", step);
    if (!bars) return held;
    ClickDialog(bars, kSaveQuestionBarCount[0], kSaveQuestionBarCount[1]);
    x_->Key(XK_End);
    x_->Key(XK_Home, {XK_Shift_L});
    held = Copied([&] { x_->Key(XK_c, {XK_Control_L}); });
    if (count.empty()) {
      x_->Key(XK_Escape);
    } else {
      x_->Type(count);
      ClickDialog(bars, kSaveQuestionBarOk[0], kSaveQuestionBarOk[1]);
    }
    EXPECT_TRUE(Gone("Donatı Edit")) << step << ": the bar edit stays open";
    return held;
  }
};

TEST_P(SaveQuestionDay, EachChangeIsAskedAboutAtTheExitAndSavedByYes) {
  ASSERT_TRUE(BuildAndSave(false));
  ASSERT_FALSE(SaveQuestionAnalysed(SaveQuestionRead(File()))) << "the building was saved analysed";

  // "Analiz+Betonarme", its question answered.
  x_->Click(kAnalysisAndDesignX, kMainBarY);
  if (Up(kProgramTitle, "analysis-confirm")) x_->Key(XK_Return);
  ASSERT_TRUE(ProgramCaughtUp(kAnalysisTakes) && !MessageBoxUp()) << "the analysis did not end; windows:" << Titles();
  AskedAtTheExitAndSaved("analysis");
  EXPECT_TRUE(SaveQuestionAnalysed(SaveQuestionRead(File()))) << "the results were not saved";

  // "Kolon Donatıları": the first column's B from 50 to 30, "Betonarme" again, its edge bars retyped, "Tamam".
  ASSERT_TRUE(Started());
  ClickMenu(kDesignMenuX, kSaveQuestionColumnSheetItem);
  if (const Window sheet = Up("Kolon Donatıları", "column-sheet", true)) {
    SettledPixels(x_->BoxOf(sheet), std::chrono::milliseconds(300));
    DoubleClickIn(sheet, kSaveQuestionWidthX, kSaveQuestionFirstRowY);
    if (Up(kProgramTitle, "column-width")) {
      Retype("30");
      x_->Key(XK_Return);
    }
    EXPECT_TRUE(XSession::WaitUntil([&] { return !MessageBoxUp(); }, kCatchingUp));
    // The design runs before the double click after it is taken.
    ClickIn(sheet, kSaveQuestionDesignX, kSaveQuestionSheetButtonsY);
    DoubleClickIn(sheet, kSaveQuestionEdgeX, kSaveQuestionFirstRowY);
    EXPECT_NE(EdgeBars("edge-bars", kSaveQuestionEdgeBars), kSaveQuestionEdgeBars) << "the bars were already so";
    ClickIn(sheet, kSaveQuestionSheetOkX, kSaveQuestionSheetButtonsY);
    EXPECT_TRUE(Gone("Kolon Donatıları")) << "the column sheet stays open";
  }
  AskedAtTheExitAndSaved("column-sheet");
  ASSERT_TRUE(Started());
  std::string gpd = Model("after-column-sheet");
  EXPECT_EQ(SaveQuestionCount(gpd, "COLUMN", "XLENGTH", "0.3"), 1u) << "the column's new B was not saved";
  ClickMenu(kDesignMenuX, kSaveQuestionColumnSheetItem);
  if (const Window sheet = Up("Kolon Donatıları", "column-sheet-again", true)) {
    SettledPixels(x_->BoxOf(sheet), std::chrono::milliseconds(300));
    DoubleClickIn(sheet, kSaveQuestionEdgeX, kSaveQuestionFirstRowY);
    EXPECT_EQ(EdgeBars("edge-bars-again"), kSaveQuestionEdgeBars) << "the edge bars typed were not saved";
    ClickIn(sheet, kSaveQuestionSheetCancelX, kSaveQuestionSheetButtonsY);
    EXPECT_TRUE(Gone("Kolon Donatıları")) << "the column sheet stays open";
  }

  // "Proje Genel Ayarları": the concrete's unit weight from 2.5 to 2.4 on "Yük-Güvenlik".
  ClickMenu(kDeclarationsMenuX, kSaveQuestionProjectGeneralItem);
  if (const Window general = Up("Proje Genel Ayarları", "project-general")) {
    ClickDialog(general, kSaveQuestionLoadsTab[0], kSaveQuestionLoadsTab[1]);
    ClickDialog(general, kSaveQuestionConcreteWeight[0], kSaveQuestionConcreteWeight[1]);
    Retype("2.4");
    x_->Key(XK_Return);
    // What the analysis found goes with the change: the program asks first.
    if (Up(kProgramTitle, "project-general-results")) x_->Key(XK_Return);
    EXPECT_TRUE(Gone("Proje Genel Ayarları")) << "the sheet stays open";
  }
  AskedAtTheExitAndSaved("project-general");
  EXPECT_DOUBLE_EQ(SaveQuestionConcreteWeight(SaveQuestionRead(File())), 2.4) << "the weight was not saved";

  // "Kat Genel": the upper storey's height from 2.8 to 3.2.
  ASSERT_TRUE(Started());
  ClickMenu(kDeclarationsMenuX, kSaveQuestionStoreysItem);
  if (const Window storeys = Up("Kat Genel Ayarları", "storeys")) {
    EditGridCell(storeys, kSaveQuestionHeightX, kSaveQuestionStoreyRowY, "3.2");
    ClickIn(storeys, kStoreysOkX, kStoreysOkY);
    EXPECT_TRUE(Gone("Kat Genel Ayarları")) << "the sheet stays open";
  }
  AskedAtTheExitAndSaved("storeys");
  ASSERT_TRUE(Started());
  gpd = Model("after-storeys");
  EXPECT_EQ(SaveQuestionCount(gpd, "STORY", "HEIGHT", "3.2"), 1u) << "the storey's height was not saved";

  // "Kolon Bildirim": the first column's B typed in its row.
  ClickMenu(kDeclarationsMenuX, kSaveQuestionColumnTableItem);
  if (const Window table = Up("Kolon Bildirim", "column-table")) {
    EditGridCell(table, kSaveQuestionTableWidthX, kSaveQuestionTableRowY, "35");
    ClickIn(table, kSaveQuestionTableOkX, kSaveQuestionTableOkY);
    EXPECT_TRUE(Gone("Kolon Bildirim")) << "the table stays open";
  }
  AskedAtTheExitAndSaved("column-table");
  ASSERT_TRUE(Started());
  gpd = Model("after-column-table");
  EXPECT_EQ(SaveQuestionCount(gpd, "COLUMN", "XLENGTH", "0.35"), 1u) << "the row typed was not saved";

  // A column's own sheet, from "Özellikler", the last item of the menu the right button brings over it: its name.
  WaitForActiveFrame();
  x_->Click(BuildingX(2) + kInColumnX, BuildingY(2) + kInColumnY, 3);
  x_->Key(XK_Up);
  x_->Key(XK_Return);
  if (const Window sheet = Up("Kolon Ayarları", "column-settings")) {
    ClickDialog(sheet, kSaveQuestionSheetName[0], kSaveQuestionSheetName[1]);
    Retype("S99");
    x_->Key(XK_Return);
    EXPECT_TRUE(Gone("Kolon Ayarları")) << "the sheet stays open";
  }
  AskedAtTheExitAndSaved("column-settings");
  ASSERT_TRUE(Started());
  gpd = Model("after-column-settings");
  const std::vector<std::string> names = Values(gpd, "COLUMN", "ENTITYID");
  EXPECT_EQ(std::count(names.begin(), names.end(), "S99"), 1) << "the column's name was not saved";
  // Nothing changed since it was opened: the program ends without a question.
  Exit();
  EXPECT_TRUE(Ended()) << "the unchanged project held the program; windows:" << Titles();
}

TEST_P(SaveQuestionDay, LookingReportingRenderingAndPrintingAskNothing) {
  ASSERT_TRUE(BuildAndSave(true));
  // A camera for the render, placed and saved before the day's looking starts.
  std::string saved = SaveQuestionRead(File());
  ClickMenu(k3dMenuX, kSaveQuestionCameraItem, 3);
  x_->Click(kSaveQuestionCameraX, kSaveQuestionCameraY);
  x_->Move(BuildingX(1), BuildingY(1) + 100);
  x_->Click(BuildingX(1), BuildingY(1));
  Menu(XK_p, XK_k);
  ASSERT_TRUE(XSession::WaitUntil([&] { return SaveQuestionRead(File()) != saved; }, kCatchingUp))
      << "the camera was not saved";
  saved = SaveQuestionRead(File());
  ASSERT_TRUE(ClosedWithoutQuestion("saved"));
  const auto changed = [&](const WindowBox& box, const std::function<void()>& act) {
    const std::vector<uint32_t> before = x_->PixelsIn(box);
    act();
    return XSession::WaitUntil([&] { return x_->PixelsIn(box) != before; }, kCatchingUp);
  };
  const struct {
    const char* step;
    std::function<void()> look;
  } views[] = {
      {"open", [] {}},
      {"zoom",
       [&] {
         WaitForActiveFrame();
         EXPECT_TRUE(changed(kSaveQuestionPlan, [&] {
           x_->Key(XK_KP_Add);
           x_->Key(XK_KP_Add);
           x_->Key(XK_KP_Subtract);
         })) << "no zoom";
       }},
      {"column-report",
       [&] {
         ClickMenu(kReportMenuX, kSaveQuestionColumnReportItem);
         EXPECT_TRUE(ViewerStarted()) << "no viewer started; windows:" << Titles();
         StopViewers();
       }},
      {"take-off",
       [&] {
         ClickMenu(kReportMenuX, kSaveQuestionTakeOffItem);
         if (Up("Metraj Rapor Ayarları", "take-off-settings")) {
           x_->Key(XK_e, {XK_Alt_L});  // "&Elemanlara Göre Metraj"
           x_->Key(XK_o, {XK_Alt_L});  // "Metraj &Oluştur"
         }
         EXPECT_TRUE(ViewerStarted()) << "no viewer started; windows:" << Titles();
         StopViewers();
       }},
      {"opengl-render",
       [&] {
         ClickMenu(k3dMenuX, kSaveQuestionOpenGlItem, 1);
         if (const Window sheet = Up("Render", "render-sheet"))
           ClickIn(sheet, kSaveQuestionRenderNowX, kSaveQuestionRenderNowY);
         EXPECT_NE(x_->WaitTitled("RENDER, KAMERA 1, ", kCatchingUp, true), 0u)
             << "no render window; windows:" << Titles();
       }},
      {"print-preview",
       [&] {
         ClickMenu(kProjectMenuX, kSaveQuestionPlotItem);
         if (const Window plot = Up("Çizici Ayarları", "plot")) {
           EXPECT_TRUE(changed(kSaveQuestionPreviewBar, [&] {
             ClickDialog(plot, kSaveQuestionPlotPreview[0], kSaveQuestionPlotPreview[1]);
           })) << "no preview";
           Shot("preview");
           // The end of the preview brings the plot dialog back, which the person closes.
           x_->Key(XK_Escape);
           if (Up("Çizici Ayarları", "plot-again")) x_->Key(XK_Escape);
           EXPECT_TRUE(Gone("Çizici Ayarları")) << "the plot dialog stays open";
         }
       }},
  };
  for (const auto& view : views) {
    SCOPED_TRACE(view.step);
    if (!Reopened(view.step)) break;
    view.look();
    Shot(view.step);
    EXPECT_TRUE(ClosedWithoutQuestion(view.step));
  }
  EXPECT_EQ(SaveQuestionRead(File()), saved) << "looking at the project wrote its file";
  // Opened once more and left as it was: "Çıkış" ends the program without a question.
  ASSERT_TRUE(Reopened("last"));
  Exit();
  EXPECT_TRUE(Ended()) << "the unchanged project held the program; windows:" << Titles();
}

INSTANTIATE_TEST_SUITE_P(X11, SaveQuestionDay, orv::testing::PlanDayRuns(), orv::testing::PlanDayName);

}  // namespace
