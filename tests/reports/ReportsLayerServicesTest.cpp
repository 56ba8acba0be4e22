// The report layer's wiring: the report items it provides to the structural menu, and the viewer found beside the
// running program unless the environment names another.
#include "reports/ReportsLayerServices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "reports/CalcReport.h"
#include "resources/reports.h"
#include "shell/StructCommand.h"

namespace {

class ReportsLayerServices : public orv::testing::PlatformTest {
 protected:
  void TearDown() override {
    MapReportViewer(false);
    unsetenv("ORV_PROGRAM_ORVRPT2");
    PlatformTest::TearDown();
  }
  static std::string Real(const std::string& path) {
    char real[4096];
    return realpath(path.c_str(), real) ? real : path;
  }
};

TEST_F(ReportsLayerServices, TheViewerIsTheOneBuiltBesideTheProgram) {
  MapReportViewer(true);
  const std::vector<std::string> words = SplitCommandLine(ProgramCommand("orvrpt2").c_str());
  ASSERT_EQ(1u, words.size());
  // The command is started as it stands, so it names the viewer's disk path.
  EXPECT_EQ(Real(ORV_VIEWER_PATH), Real(words[0]));
  // The report stream starts the viewer by its Windows name: that start finds the viewer (which, without a file,
  // says how it is called and ends).
  std::string line = "orvrpt2.exe";
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &process))
      << GetLastError();
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  MapReportViewer(false);
  EXPECT_EQ("", ProgramCommand("orvrpt2"));
}

TEST_F(ReportsLayerServices, TheEnvironmentNamesAnotherViewer) {
  setenv("ORV_PROGRAM_ORVRPT2", "/opt/orv/orvrpt2", 1);
  MapReportViewer(true);
  EXPECT_EQ("/opt/orv/orvrpt2", ProgramCommand("orvrpt2"));
}

TEST_F(ReportsLayerServices, OnlyItemsWhoseSectionCanBeWrittenAreProvided) {
  RegisterReportActions(true);
  EXPECT_TRUE(CStructCommand::IsProvided(ID_REPORT_SELECTED_SECTIONS));
  for (UINT id :
       {12100u, 12130u, 12140u, 40014u, 12110u, 12120u, 12160u, 12150u, 12180u, 12190u, 12200u, 12170u, 12030u,
        12040u, 12050u, 12060u, 12070u, 12080u, 12090u, 12220u, 40015u, 12230u, 12240u, 12260u, 12250u}) {
    const int32_t section = CReportStructuralActions::SectionOfItem(id);
    ASSERT_GE(section, 0) << id;
    EXPECT_EQ(CCalcReport::HasSectionWriter(section), CStructCommand::IsProvided(id)) << id;
  }
  EXPECT_EQ(-1, CReportStructuralActions::SectionOfItem(12210));
  RegisterReportActions(false);
  EXPECT_FALSE(CStructCommand::IsProvided(ID_REPORT_SELECTED_SECTIONS));
}

}  // namespace
