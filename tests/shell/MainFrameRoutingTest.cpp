// The main frame's routing table: every command identifier of its menus and toolbars reaches its family's handler,
// and the commands whose state follows the open project alone are enabled by it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/Project.h"
#include "platform/framework.h"
#include "platform/testing/WindowTest.h"
#include "resources/shell.h"
#include "shell/MainFrame.h"
#include "shell/StructCommand.h"

namespace {

// Every structural item provided, so that the enabling rules alone decide their states.
class AllStructuralItemsProvided {
 public:
  AllStructuralItemsProvided() {
    for (UINT id : Ids()) RegisterStructuralAction(id, &action_);
  }
  ~AllStructuralItemsProvided() {
    for (UINT id : Ids()) UnregisterStructuralAction(id);
  }

 private:
  static std::vector<UINT> Ids() {
    std::vector<UINT> ids;
    for (UINT id = 11710; id <= 12460; id += 10) ids.push_back(id);
    for (UINT id = 14365; id <= 14371; ++id) ids.push_back(id);
    for (UINT id = 40013; id <= 40015; ++id) ids.push_back(id);
    return ids;
  }
  CStructuralAction action_;
};

std::vector<std::pair<std::string, UINT>> g_reached;  // family and identifier, in order

// The frame with every family's handler recording what reached it, and doing nothing else.
class CRoutingFrame : public CMainFrame {
 public:
  BOOL RunModelCommand(UINT id) override { return Reach("model", id); }
  BOOL RunStructuralCommand(UINT id) override { return Reach("structural", id); }
  BOOL OnToggleMode(UINT id) override { return Reach("toggle", id); }
  BOOL OnLocalCoordinate(UINT id) override { return Reach("local coordinate", id); }
  BOOL OnProjectCommand(UINT id) override { return Reach("project", id); }
  BOOL OnStoreyTable(UINT id) override { return Reach("storey table", id); }
  BOOL OnProjectGeneral(UINT id) override { return Reach("project general", id); }
  BOOL OnRender(UINT id) override { return Reach("render", id); }
  BOOL OnSectionView(UINT id) override { return Reach("section", id); }
  BOOL OnLoadBitmap(UINT id) override { return Reach("bitmap", id); }
  void OnFormworkMode() override { Reach("formwork", 0); }
  void OnShowPrintPlacement() override { Reach("print placement", 0); }
  void OnToggleBar(UINT id) override { Reach("toggle bar", id); }
  void OnActivateChild(UINT id) override { Reach("activate child", id); }
  void OnActivateStoreyWindow(UINT id) override { Reach("activate storey window", id); }
  void OnNextWindow() override { Reach("next window", 0); }
  void OnPreviousWindow() override { Reach("previous window", 0); }
  void OnCloseAllWindows() override { Reach("close all", 0); }
  void OnOpenAllWindows() override { Reach("open all", 0); }
  void OnNewDrawingWindow() override { Reach("new drawing", 0); }
  void OnProjectDrawings() override { Reach("project drawings", 0); }
  void OnCustomize() override { Reach("customize", 0); }
  void OnCustomToolbar(UINT id) override { Reach("user toolbar", id); }

 private:
  static BOOL Reach(const char* family, UINT id) {
    g_reached.emplace_back(family, id);
    return TRUE;
  }
};

// Identifiers "first to last by step".
std::vector<UINT> Every(UINT first, UINT last, UINT step = 10) {
  std::vector<UINT> ids;
  for (UINT id = first; id <= last; id += step) ids.push_back(id);
  return ids;
}

std::vector<UINT> Join(std::initializer_list<std::vector<UINT>> parts) {
  std::vector<UINT> ids;
  for (const auto& part : parts) ids.insert(ids.end(), part.begin(), part.end());
  return ids;
}

// The command factory's identifiers and the command toolbars' buttons that the running command interprets.
const std::vector<UINT> kModelIds = Join({
    {11600, 12480, 12490, 12500, 12510, 12520, 12530, 12540, 12550, 12560,
     12570, 12580, 12590, 12600, 12610, 12620, 12630, 12640, 12650, 12660},
    Every(12680, 12760),
    {12780, 12790, 12810},
    Every(12820, 13080),
    {13090, 13100, 13110, 13120, 13130, 13140, 13150, 13170, 13180, 13190, 13200, 13210, 13220, 13230, 13260},
    Every(13270, 13350),
    {13380, 13390, 13400, 13410, 13420, 13430, 13440, 13450, 13460, 13470, 13480, 13490,
     13500, 13510, 13520, 13540, 13550, 13560, 13570, 13580, 13590, 13600, 13610},
    Every(13650, 13820),
    Every(13930, 14040),
    {14150, 14160, 14170, 14180, 14190, 14200, 14210, 14220, 14230, 14240, 14250,
     14260, 14290, 14300, 14330, 14350, 14360, 14362, 14363, 14364, 40010, 40012},
    // Without a factory entry: the running command interprets them.
    {12670, 12770, 12800, 13160, 13360, 13370, 13530, 13620, 13630, 13640, 14361},
    Every(13830, 13920),
    Every(14050, 14080),
    Every(14100, 14140),
});

struct FamilyCase {
  const char* family;
  std::vector<UINT> ids;
  bool recordsId;  // the handler takes the identifier
};

const FamilyCase kFamilies[] = {
    {"model", kModelIds, true},
    {"structural", Join({Every(11710, 12460), Every(14365, 14371, 1), {40013, 40014, 40015}}), true},
    {"toggle", {11160, 11170, 11180, 11340, 11350, 11360, 11370, 11410}, true},
    {"local coordinate", {11520, 11530}, true},
    {"toggle bar", {15000, 15001, 15002, 15003}, true},
    {"user toolbar", Every(4501, 4510, 1), true},
    {"customize", {11700}, false},
    {"activate child", {3000, 3001, 3250, 3500}, true},
    {"activate storey window", {4000, 4001, 4250, 4500}, true},
    {"next window", {14310}, false},
    {"previous window", {14320}, false},
    {"close all", {12470}, false},
    {"open all", {11430}, false},
    {"project", Join({{11290, 11300, 11310, 11320, 11330, 11470, 11480, 11650, 11660, 11680}, Every(4611, 4614, 1)}),
     true},
    {"new drawing", {11630}, false},
    {"project drawings", {11150}, false},
    {"storey table", {11240}, true},
    {"project general", {11420}, true},
    {"render", {11390, 11400, 11670}, true},
    {"section", {11570, 11580}, true},
    {"formwork", {11380}, false},
    {"bitmap", {11450}, true},
    {"print placement", {11030}, false},
};

// A command state that remembers what the update asked for.
class CRecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    CCmdUI::Enable(on);
  }
  void SetCheck(int check) override { checked = check; }
  bool enabled = false;
  int checked = -1;
};

class MainFrameRouting : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    frame_ = new CRoutingFrame;
    ASSERT_TRUE(frame_->Create(nullptr, "orvSTATİK", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
  }
  void TearDown() override {
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    SetOpenProject(nullptr);
    g_reached.clear();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  // The state the frame gives the command, as a menu asks it (disabled when nothing handles it).
  CRecordingCmdUI State(UINT id) {
    CRecordingCmdUI state;
    state.m_nID = id;
    state.DoUpdate(frame_, TRUE);
    return state;
  }

  CRoutingFrame* frame_ = nullptr;
};

TEST_F(MainFrameRouting, EveryIdentifierReachesItsFamilysHandler) {
  std::set<UINT> seen;
  size_t commands = 0;
  for (const FamilyCase& family : kFamilies) {
    for (UINT id : family.ids) {
      SCOPED_TRACE(std::string(family.family) + " " + std::to_string(id));
      EXPECT_TRUE(seen.insert(id).second) << "listed twice";
      g_reached.clear();
      // Routed as a command is once its state lets it run (a disabled command does not).
      frame_->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
      ASSERT_EQ(g_reached.size(), 1u);
      EXPECT_EQ(g_reached[0].first, family.family);
      if (family.recordsId) {
        EXPECT_EQ(g_reached[0].second, id);
      }
      ++commands;
    }
  }
  EXPECT_EQ(kModelIds.size(), 188u);
  EXPECT_EQ(kFamilies[1].ids.size(), 86u);
  // Identifiers next to the families reach none of them.
  for (UINT id : {11590u, 11610u, 12475u, 12465u, 14372u, 40011u, 40016u, 13165u}) {
    g_reached.clear();
    frame_->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(g_reached.empty()) << id;
  }
  EXPECT_GT(commands, 300u);
}

TEST_F(MainFrameRouting, AMenuCommandRunsOnlyWhileItsStateLetsIt) {
  // A command toolbar's button without an update rule is always enabled; a drawing command needs its window.
  g_reached.clear();
  frame_->SendMessage(WM_COMMAND, 12670, 0);
  frame_->SendMessage(WM_COMMAND, 12480, 0);
  ASSERT_EQ(g_reached.size(), 1u);
  EXPECT_EQ(g_reached[0], std::make_pair(std::string("model"), 12670u));
}

TEST_F(MainFrameRouting, TheFrameworksWindowCommandsHaveTheirHandlers) {
  for (UINT id : {57649u, 57650u, 57652u}) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    EXPECT_TRUE(frame_->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) << id;
  }
}

TEST_F(MainFrameRouting, TheCommandsOfTheOpenProjectFollowItAlone) {
  AllStructuralItemsProvided provided;
  const std::vector<UINT> projectIds =
      Join({{11150, 11240, 11310, 11320, 11330, 11420, 11430, 11520, 11530, 11630, 11660},
            Every(11710, 11790),
            {11830, 11920},
            Every(12030, 12360),
            {13410, 13570, 13980}});
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "with a project" : "without a project");
    CProject project;
    SetOpenProject(open ? &project : nullptr);
    for (UINT id : projectIds) EXPECT_EQ(State(id).enabled, open) << id;
    // The recent files are always there.
    for (UINT id : Every(4611, 4614, 1)) EXPECT_TRUE(State(id).enabled) << id;
    // The formwork switch: enabled with a project, checked in the formwork plan mode.
    EXPECT_EQ(State(11380).enabled, open);
    EXPECT_EQ(State(11380).checked, 0);
    if (open) {
      project.m_workingMode = WORKING_MODE_CEILING;
      EXPECT_EQ(State(11380).checked, 1);
    }
    // The render, section and bitmap windows are not built yet.
    for (UINT id : {11390u, 11400u, 11670u, 11570u, 11580u, 11450u}) EXPECT_FALSE(State(id).enabled) << id;
    // A handler without an update rule leaves its command enabled.
    for (UINT id : {12670u, 14100u, 11290u, 11300u, 11470u, 11480u, 11650u, 11680u, 11030u, 11700u})
      EXPECT_TRUE(State(id).enabled) << id;
    // The commands of the active child's kind need a child as well.
    for (UINT id : {11160u, 12540u, 13090u, 13230u, 11800u, 11810u, 11820u}) EXPECT_FALSE(State(id).enabled) << id;
    SetOpenProject(nullptr);
  }
}

TEST_F(MainFrameRouting, ThePrintPlacementIsToldLeftBottomRightTopAndThePaper) {
  auto* frame = new CMainFrame;
  ASSERT_TRUE(frame->Create(nullptr, "orvSTATİK", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
  const int placement[6] = {10, 200, 280, 15, 210, 297};  // left, right, top, bottom, paper width and height
  std::copy(std::begin(placement), std::end(placement), frame->printPlacement);
  orv::testing::ExpectMessageBox(IDOK, "Sol=10, alt = 15\nSağ=200, üst = 280\nKağıt eni = 210\nKağıt boyu = 297 (mm.)");
  frame->SendMessage(WM_COMMAND, ID_PRINT_PLACEMENT, 0);
  frame->DestroyWindow();
}

}  // namespace
