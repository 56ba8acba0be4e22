// The report as a user meets it: the designed two-storey building in the program's own main frame, the report of
// selected sections made from "Seçme&li Raporlar", and the viewer itself writing its pages, read back with poppler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "reports/ReportsLayerServices.h"
#include "resources/reports.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/platform/framework/Tools.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;
using printing_test::FindProgram;
using printing_test::MissingTool;
using printing_test::RunTool;

class ReportsAsUser : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    RegisterReportActions(true);
  }
  void TearDown() override {
    SetProgramCommand("orvrpt2", nullptr);
    SetProgramCommand("notepad", nullptr);
    RegisterReportActions(false);
    DesignedBuildingTest::TearDown();
  }
};

TEST_F(ReportsAsUser, TheSelectedReportReachesTheViewerWithThePageHeader) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  ASSERT_TRUE(DesignBuilding());
  // The viewer writes its pages to a PDF file instead of showing them; the check before the report has its own
  // tests and stays out of the way here.
  const std::string pdf = ProgramPath("rapor.pdf");
  SetProgramCommand("orvrpt2", ("\"" + std::string(ORV_VIEWER_PATH) + "\" --pdf \"" + pdf + "\"").c_str());
  SetProgramCommand("notepad", "true");
  g_designSettings->m_project.m_checkBeforeReport = 0;

  ScriptModalDialog([](HWND dialog) {
    ::SendMessageA(::GetDlgItem(dialog, IDC_RS_SELECT_NONE), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(dialog, IDC_RS_NEW_PAGE), BM_CLICK, 0, 0);
    ::SetDlgItemTextA(dialog, IDC_RS_DESIGNER, "İnş. Müh. Gülşen Ağaoğlu");
    ::SendMessageA(::GetDlgItem(dialog, IDC_RS_CREATE_REPORT), BM_CLICK, 0, 0);
  });
  frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
  frame_->SendMessage(WM_COMMAND, ID_REPORT_SELECTED_SECTIONS, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;

  for (int i = 0; i < 3000 && access(pdf.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(0, access(pdf.c_str(), F_OK)) << "the viewer wrote no pages";
  const std::string text = Utf8ToCp1254(RunTool({"pdftotext", pdf, "-"}).value_or(""));
  EXPECT_NE(std::string::npos, text.find("orvSTATİK WPX 99")) << text;
  EXPECT_NE(std::string::npos, text.find("İnş. Müh. Gülşen Ağaoğlu")) << text;
  EXPECT_NE(std::string::npos, text.find("Sayfa 1")) << text;
}

}  // namespace
