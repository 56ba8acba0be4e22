// The report as a user meets it: the designed two-storey building in the program's own main frame, the report of
// selected sections made from "Seçme&li Raporlar", and the viewer itself writing its pages, read back with poppler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "analysis/FoundationChecks.h"
#include "analysis/frame/FrameModel.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "reports/PreReportCheck.h"
#include "reports/ReportStream.h"
#include "reports/ReportsLayerServices.h"
#include "reports/SectionComputations.h"
#include "resources/analysis.h"
#include "resources/reports.h"
#include "resources/shell.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/reports/DesignedBuildingReportFixture.h"
#include "tests/platform/framework/Tools.h"

namespace {

// The viewer run to write its pages into the PDF file instead of showing them; built by appending, which g++ 12 at
// -O3 does not mistake for an overflow as it does a literal joined to a temporary string.
std::string ReportsViewerCommand(const std::string& pdf) {
  std::string command = "\"";
  command += ORV_VIEWER_PATH;
  command += "\" --pdf \"";
  command += pdf;
  command += "\"";
  return command;
}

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
    SetProgramCommand("xdg-open", nullptr);
    RegisterReportActions(false);
    DesignedBuildingTest::TearDown();
  }
  // The text of the PDF the viewer writes for the report of the menu item, run with the storey plan active; empty
  // when no PDF came.
  std::string ReportText(UINT item, const std::string& name) {
    const std::string pdf = ProgramPath(name + ".pdf");
    SetProgramCommand("orvrpt2", ReportsViewerCommand(pdf).c_str());
    frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
    frame_->SendMessage(WM_COMMAND, item, 0);
    for (int i = 0; i < 3000 && access(pdf.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (access(pdf.c_str(), F_OK) != 0) return "";
    return Utf8ToCp1254(RunTool({"pdftotext", pdf, "-"}).value_or(""));
  }
  std::string ReadCommandFile() const {
    std::ifstream in(ProgramPath(REPORT_COMMAND_FILE), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string Fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
};

TEST_F(ReportsAsUser, TheBuildingsSectionsReachTheViewerFromTheMenu) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  // The designed building, analysed by mode superposition.
  Building();
  project_->m_analysisMode = 1;
  frame_->activeDrawingWindow = LoadsTest::Storey(1)->GetWindow();
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  ASSERT_GT(project_->m_modalX.GetRowCount(), 0);
  SetProgramCommand("xdg-open", "true");
  g_designSettings->m_project.m_checkBeforeReport = 0;

  // The weight and the base shear of X, worked from the storeys and the code's formulas.
  double W = 0, Hn = 0;
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
    const auto& v = LoadsTest::Storey(i)->m_values;
    W += v[STORY_DEAD_LOAD] + v[STORY_LIVE_LOAD_FACTOR] * v[STORY_LIVE_LOAD];
    Hn += LoadsTest::Storey(i)->m_height;
  }
  double dFN = 0, T1A = 0, Vt = 0;
  CalcEquivalentEarthquakeLoad(&dFN, &T1A, W, project_->m_modalX.At(0, MODAL_PERIOD), Hn, &Vt);
  const std::string dynamic = ReportText(ID_REPORT_DYNAMIC_ANALYSIS, "dinamik");
  EXPECT_NE(std::string::npos, dynamic.find("DİNAMİK HESAP")) << dynamic;
  EXPECT_NE(std::string::npos, dynamic.find(Fixed(W))) << dynamic;
  EXPECT_NE(std::string::npos, dynamic.find(Fixed(Vt))) << dynamic;
  // The labels of the top force and of beta in Greek letters (pdftotext's own UTF-8).
  const std::string greek = RunTool({"pdftotext", ProgramPath("dinamik.pdf"), "-"}).value_or("");
  EXPECT_NE(std::string::npos, greek.find(std::string("\xCE\x94") + "Fn(x)")) << greek;
  EXPECT_NE(std::string::npos, greek.find(std::string("\xCE\xB2") + " Vt(x) / VtB(x)")) << greek;

  // The top storey's weight w = G + HYK Q.
  const auto& top = LoadsTest::Storey(0)->m_values;
  const std::string storeys = ReportText(ID_REPORT_STOREY_INFO, "katlar");
  EXPECT_NE(std::string::npos, storeys.find("KAT EŞDEĞER YATAY KUVVETLERİ VE GENEL BİLGİLERİ")) << storeys;
  EXPECT_NE(std::string::npos,
            storeys.find(Fixed(top[STORY_DEAD_LOAD] + top[STORY_LIVE_LOAD_FACTOR] * top[STORY_LIVE_LOAD])))
      << storeys;

  // The dead-load moment at the start of the top storey's first beam.
  const CBeam* beam = nullptr;
  ForEach<CDrawObject>(LoadsTest::Storey(0)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
    if (!beam && object->GetKind() == KIND_BEAM && std::strcmp(object->m_entityId, "K3") == 0)
      beam = dynamic_cast<const CBeam*>(object);
  });
  ASSERT_NE(nullptr, beam);
  const std::string forces = ReportText(ID_REPORT_END_FORCES, "uc");
  EXPECT_NE(std::string::npos, forces.find("ELEMANLARIN UÇ KUVVETLERİ")) << forces;
  EXPECT_NE(std::string::npos, forces.find("Yükleme 5 G DÜŞEY")) << forces;
  EXPECT_NE(std::string::npos, forces.find(Fixed(beam->GetResultValue(4, LOAD_CASE_G)))) << forces;
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportsAsUser, TheBarsOfTheSelectedBeamAndEverySlabStripReachTheViewer) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  ASSERT_TRUE(DesignBuilding());
  SetProgramCommand("xdg-open", "true");
  g_designSettings->m_project.m_checkBeforeReport = 0;
  // One beam selected: the first span of K1 in the top storey.
  std::vector<std::string> beams, slabs;
  int32_t strips = 0;
  CBeam* selected = nullptr;
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
    ForEach<CDrawObject>(LoadsTest::Storey(i)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      std::string name;
      GetMemberDisplayName(object, name);
      auto* beam = dynamic_cast<CBeam*>(object);
      if (beam && object->GetKind() == KIND_BEAM && beam->m_subtype == BEAM_SUBTYPE_BEAM &&
          GetFirstSpan(beam) == beam) {
        beams.push_back(name);
        if (!selected && i == 0 && std::strcmp(object->m_entityId, "K1") == 0) selected = beam;
      }
      auto* slab = dynamic_cast<CSlab*>(object);
      if (slab && slab->m_type == SLAB_TYPE_FLOOR && !slab->m_strips.empty()) {
        slabs.push_back(name);
        strips += static_cast<int32_t>(slab->m_strips.size());
      }
    });
  ASSERT_NE(nullptr, selected);
  selected->SetStatusFlags(OBJECT_SELECTED, true);
  std::string selectedName;
  GetMemberDisplayName(selected, selectedName);
  const std::string bars = ReportText(ID_REPORT_BEAM_BARS, "kiris");
  EXPECT_NE(std::string::npos, bars.find("Kirişlerin Donatıları")) << bars;
  EXPECT_NE(std::string::npos, bars.find(selectedName)) << bars;
  EXPECT_NE(std::string::npos, bars.find("\xD8")) << bars;
  for (const std::string& name : beams) {
    if (name == selectedName) continue;
    EXPECT_EQ(std::string::npos, bars.find(name + " ")) << name << "\n" << bars;
  }

  // Nothing selected: every strip of every floor slab.
  selected->SetStatusFlags(OBJECT_SELECTED, false);
  const std::string text = ReportText(ID_REPORT_SLABS, "doseme");
  EXPECT_NE(std::string::npos, text.find("DÖŞEMELER")) << text << ReadCommandFile();
  for (const std::string& name : slabs) EXPECT_NE(std::string::npos, text.find(name)) << name << "\n" << text;
  int32_t rows = 0;
  for (size_t at = text.find("Aks"); at != std::string::npos; at = text.find("Aks", at + 1))
    if (at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]))) ++rows;
  EXPECT_EQ(strips, rows) << text;
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportsAsUser, TheSelectedReportReachesTheViewerWithThePageHeader) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  ASSERT_TRUE(DesignBuilding());
  // The viewer writes its pages to a PDF file instead of showing them; the check before the report has its own
  // tests and stays out of the way here.
  const std::string pdf = ProgramPath("rapor.pdf");
  SetProgramCommand("orvrpt2", ReportsViewerCommand(pdf).c_str());
  SetProgramCommand("xdg-open", "true");
  g_designSettings->m_project.m_checkBeforeReport = 0;

  ScriptModalDialog([](HWND dialog) {
    ::SendMessageA(::GetDlgItem(dialog, IDC_RS_SELECT_NONE), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(dialog, IDC_RS_NEW_PAGE), BM_CLICK, 0, 0);
    ::SetDlgItemTextA(dialog, IDC_RS_DESIGNER, "İnş. Müh. Gülşen Ağaoğlu");
    ::SendMessageA(::GetDlgItem(dialog, IDC_RS_CREATE_REPORT), BM_CLICK, 0, 0);
  });
  frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
  // An Escape pressed before the report (one that ended a command, say) asks nothing.
  orv::testing::KeyDown(VK_ESCAPE);
  orv::testing::KeyUp(VK_ESCAPE);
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

TEST_F(ReportsAsUser, TheColumnsAndTheSingleFootingsReachTheViewerFromTheMenu) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  ASSERT_TRUE(DesignBuilding());
  SetProgramCommand("xdg-open", "true");
  g_designSettings->m_project.m_checkBeforeReport = 0;
  project_->m_codeEdition = 1;
  // The columns that stand as columns in both storeys, the footings with the names of their columns.
  std::vector<std::string> columns, footings;
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
    ForEach<CDrawObject>(LoadsTest::Storey(i)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      std::string name;
      GetMemberDisplayName(object, name);
      const auto* column = dynamic_cast<const CColumn*>(object);
      if (column && object->GetKind() == KIND_COLUMN && !column->ActsAsPanel()) columns.push_back(name);
      if (object->GetKind() != KIND_SINGLE_FOOTING) return;
      std::string carrier;
      GetMemberDisplayName(object->GetParent(0), carrier);
      carrier += '(';
      carrier += name;
      carrier += ')';
      footings.push_back(carrier);
      footings.push_back(name);
    });
  ASSERT_EQ(12u, columns.size());
  ASSERT_EQ(4u, footings.size());

  // Every column is 40 by 40: Ac fck = 1600 cm2 times fck (ten times the grade's number) in tonnes.
  const double acfck = 0.4 * 0.4 * 10000 * (10.0 * g_designSettings->m_project.m_concreteClasses[0]) / 1000;
  const std::string text = ReportText(ID_REPORT_COLUMNS, "kolonlar");
  EXPECT_NE(std::string::npos, text.find("KOLONLAR")) << text;
  EXPECT_NE(std::string::npos, text.find("Kolonların Betonarme Hesap Sonuçları")) << text;
  EXPECT_NE(std::string::npos, text.find(Fixed(acfck))) << text;
  for (const std::string& name : columns) EXPECT_NE(std::string::npos, text.find(name)) << name << "\n" << text;

  // The footings are 1.80 square under columns of 40, 50 cm deep unless the design deepened them.
  const std::string footingText = ReportText(ID_REPORT_SINGLE_FOOTINGS, "tekil");
  EXPECT_NE(std::string::npos, footingText.find("TEKİL TEMELLER")) << footingText;
  EXPECT_NE(std::string::npos, footingText.find("Tekil Temel Statik-Betonarme")) << footingText;
  EXPECT_NE(std::string::npos, footingText.find("1.80")) << footingText;
  EXPECT_NE(std::string::npos, footingText.find("0.40")) << footingText;
  for (const std::string& name : footings)
    EXPECT_NE(std::string::npos, footingText.find(name)) << name << "\n" << footingText;
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportsAsUser, TheCodeChecksOfTheStoreysAndTheJointsReachTheViewerFromTheMenu) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  // The designed building, analysed by mode superposition under the 1997 code with high ductility.
  Building();
  project_->m_analysisMode = 1;
  project_->m_codeEdition = 1;
  project_->m_ductilityLevel = 1;
  frame_->activeDrawingWindow = LoadsTest::Storey(1)->GetWindow();
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  SetProgramCommand("xdg-open", "true");
  g_designSettings->m_project.m_checkBeforeReport = 0;

  // The top storey's drift ratio under E1, from its floor's stored displacements and those of the storey below at
  // the four corners of its plan extent: u - theta y along x.
  const CStory* top = LoadsTest::Storey(0);
  const CStory* below = LoadsTest::Storey(1);
  double largest = -1e300;
  for (double y : {top->m_values[STORY_MAX_Y], top->m_values[STORY_MIN_Y]}) {
    const double own = top->m_floorDisplacements[0][0] - top->m_floorDisplacements[2][0] * y;
    const double under = below->m_floorDisplacements[0][0] - below->m_floorDisplacements[2][0] * y;
    largest = std::max(largest, own - under);
  }
  char ratio[64];
  std::snprintf(ratio, sizeof ratio, "%.2E", largest / top->m_height);
  const std::string general = ReportText(ID_REPORT_CODE_GENERAL, "yonetmelik");
  EXPECT_NE(std::string::npos, general.find("GÖRELİ KAT ÖTELEMELERİNİN SINIRLANDIRILMASI")) << general;
  EXPECT_NE(std::string::npos, general.find(ratio)) << ratio << "\n" << general;

  // Every joint of a column with a beam, with its verdict.
  const std::vector<std::string> columns = StandingColumnNames();
  const std::string joints = ReportText(ID_REPORT_JOINT_SHEAR, "birlesim");
  EXPECT_NE(std::string::npos, joints.find("KOLON KİRİŞ BİRLEŞİM BÖLGELERİNİN KESME GÜVENLİĞİ")) << joints;
  for (const std::string& name : columns) EXPECT_NE(std::string::npos, joints.find(name)) << name << "\n" << joints;
  const bool verdict = joints.find("KUŞATILMIŞ") != std::string::npos ||
                       joints.find("Kuşatılmamış") != std::string::npos ||
                       joints.find("GÜVENSİZ !") != std::string::npos;
  EXPECT_TRUE(verdict) << joints;
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportsAsUser, TheA2A3CheckOfTheUpperStoreyReachesTheViewerFromTheMenu) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  ASSERT_TRUE(DesignBuilding());
  SetProgramCommand("xdg-open", "true");
  g_designSettings->m_project.m_checkBeforeReport = 0;
  // On the upper storey's plan: the axis y = 2 along x, selected, and a line across the first slab at x = 2.5.
  CDrawingWnd* plan = LoadsTest::Storey(0)->GetWindow();
  orv::testing::SelectA2A3AxisAndCut(plan);

  // "Üst" with delta 0 takes the columns along y = 4 (2 above the axis) and the panel on it (its middle at y = 2);
  // the top storey has nothing above, so each hands over V = -Vu. Square columns keep their rotation 0: Vu = ty;
  // the panel along +y turns 180 against the axis: Vu = -ty. Only the columns have a lever arm.
  double sumV = 0, sumM = 0;
  std::vector<std::string> names;
  CSlab* slab = nullptr;
  double beamWidth = 0;
  ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
    // The id read before the casts: g++ 12 at -O2 takes the object's array for one of no size after them.
    const std::string id = object->m_entityId;
    std::string name;
    GetMemberDisplayName(object, name);
    if (auto* column = dynamic_cast<CColumn*>(object); column && column->m_origin.y == 4) {
      names.push_back(name);
      sumV -= column->GetResultValue(6, 0);
      sumM -= 2 * column->GetResultValue(6, 0);
    }
    auto* beam = dynamic_cast<CBeam*>(object);
    if (beam && beam->m_subtype == BEAM_SUBTYPE_PANEL && GetFirstSpan(beam) == beam) {
      names.push_back(name);
      sumV += beam->GetResultValue(6, 0);
    }
    if (beam && id == "K1") beamWidth = beam->m_thickness;
    if (id == "D1") slab = dynamic_cast<CSlab*>(object);
  });
  ASSERT_EQ(4u, names.size());
  ASSERT_NE(nullptr, slab);
  // The cut runs from the outer face of K1 to that of K2 (beams of one width): 4 m and one width; W = D B^2 / 6.
  const double B = 4 + beamWidth;
  const double W = slab->m_thickness * B * B / 6;
  const double sigma = std::fabs(sumM / W / 10);

  ScriptModalDialog([](HWND dialog) {
    ::SendMessageA(::GetDlgItem(dialog, IDC_A2A3_TOP), BM_CLICK, 0, 0);
    ::SetDlgItemTextA(dialog, IDC_A2A3_DELTA, "0");
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  const std::string text = ReportText(40015, "a2a3");
  EXPECT_NE(std::string::npos, text.find("A2 - A3 DÜZENSİZLİĞİ KONTROLÜ")) << text;
  for (const std::string& name : names) EXPECT_NE(std::string::npos, text.find(name)) << name << "\n" << text;
  EXPECT_NE(std::string::npos, text.find(Fixed(sumV))) << sumV << "\n" << text;
  EXPECT_NE(std::string::npos, text.find(Fixed(B))) << B << "\n" << text;
  const size_t at = text.find("sigma :");
  ASSERT_NE(std::string::npos, at) << text;
  EXPECT_NE(std::string::npos, text.find(Fixed(sigma), at)) << sigma << "\n" << text;
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

}  // namespace

namespace {

// The building a new user draws with the program's own sizes: two storeys, three axes each way 5 m apart, a 50/25
// column at every crossing, 25/50 beams along the axes, a 12 cm slab in each bay and a 1.5 m square footing under
// every ground column, named T1 to T9 row by row, placed by the rule given (0 centred, 3 at the column's corner as
// the plain footing command leaves it with the default offsets); analysed from the menu.
class NewUserBuilding : public ReportsAsUser {
 protected:
  static constexpr double kBay = 5.0;
  static constexpr double kFootingSide = 1.5;

  std::vector<CSingleFooting*> BuildAndAnalyse(int32_t placement) {
    AddStorey("1. KAT");
    project_->RecomputeElevations();
    g_designSettings->m_project.m_userBeamLoads = 1;
    const double bay = kBay;
    std::vector<CSingleFooting*> footings;
    for (int32_t s = 0; s < 2; ++s) {
      CDrawingWnd* plan = LoadsTest::Storey(s)->GetWindow();
      CColumn* columns[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) columns[i][j] = AddColumn(plan, {bay * j, bay * i}, 0.5, 0.25);
      CBeam* along[3][2];
      CBeam* across[3][2];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
          along[i][j] = AddBeam(plan, {bay * j, bay * i}, {bay * (j + 1), bay * i});
          across[i][j] = AddBeam(plan, {bay * i, bay * j}, {bay * i, bay * (j + 1)});
        }
      Regenerate(plan);
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
          AddSlab(
              plan,
              {{bay * j, bay * i}, {bay * (j + 1), bay * i}, {bay * (j + 1), bay * (i + 1)}, {bay * j, bay * (i + 1)}},
              {along[i][j], across[j + 1][i], along[i + 1][j], across[j][i]})
              ->m_deadLoad = 0;  // the slab's own weight and its finish, as the plan works them out
      Regenerate(plan);
      if (s == 1)
        for (auto& row : columns)
          for (CColumn* column : row) {
            footings.push_back(orv::testing::AddFootingUnder(plan, column, kFootingSide, kFootingSide, placement));
            footings.back()->SetEntityId(("T" + std::to_string(footings.size())).c_str());
          }
      Regenerate(plan);
    }
    frame_->activeDrawingWindow = LoadsTest::Storey(1)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
    for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
    SetProgramCommand("xdg-open", "true");
    return footings;
  }
  // The axial force the footing's column brings down under G + Q, t.
  static double ServiceLoad(const CSingleFooting* footing) {
    const auto* above = dynamic_cast<const CColumn*>(footing->GetParent(0));
    return above ? ColumnFootAction(*above, LOAD_CASE_G).n + ColumnFootAction(*above, LOAD_CASE_Q).n : 0;
  }
  std::string AdequacyList() const {
    std::ifstream list(ProgramPath(SECTION_ADEQUACY_LIST));
    return std::string((std::istreambuf_iterator<char>(list)), {});
  }
};

}  // namespace

TEST_F(NewUserBuilding, JustAnalysedItStaysCurrentThroughItsSheetsAndItsCheckFindsOnlyTheOverloadedFooting) {
  const std::vector<CSingleFooting*> footings = BuildAndAnalyse(0);
  const double bay = kBay;
  ASSERT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_->m_analysisDone);

  // The user looks the project's sheets over and closes them with OK, and types a value "Proje Genel Ayarları"
  // refuses before closing it with Cancel: nothing changed, nothing is asked, the results stay current.
  const auto run = [&](UINT command, const std::function<void(HWND)>& script) {
    ScriptModalDialog(script);
    frame_->SendMessage(WM_COMMAND, command, 0);
    orv::testing::PumpUntilIdle();
  };
  const auto press = [](HWND window, int button) {
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, button)));
    orv::testing::PumpUntilIdle();
  };
  const auto everyPageThen = [&](int button) {
    return [&, button](HWND window) {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(window));
      ASSERT_NE(nullptr, sheet);
      for (int page = 0; page < sheet->GetPageCount(); ++page) sheet->SetActivePage(page);
      orv::testing::PumpUntilIdle();
      press(window, button);
    };
  };
  run(ID_STRUCT_PROJECT_GENERAL, everyPageThen(IDOK));
  run(ID_STRUCT_STOREY_PARAMETERS, everyPageThen(IDOK));
  run(ID_STOREY_TABLE, [&](HWND window) { press(window, IDOK); });
  run(ID_STRUCT_PROJECT_GENERAL, [&](HWND window) {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(nullptr, sheet);
    sheet->SetActivePage(1);  // "Yük-Güvenlik"
    orv::testing::PumpUntilIdle();
    const HWND page = sheet->GetActivePage()->m_hWnd;
    ::SetDlgItemTextA(page, IDC_PG_DEAD_FACTOR, "-1.4");
    orv::testing::ExpectMessageBox(IDOK, "Zati yük faktörü alanındaki değer geçersiz.");
    press(window, IDOK);
    press(window, IDCANCEL);
  });
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers());
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_->m_analysisDone);

  CProjectErrorRecord record;
  EXPECT_TRUE(record.WriteSectionAdequacyList());
  // Only the section box: the middle footing carries more than the soil allows.
  std::array<BYTE, 18> expected{};
  expected[1] = 1;
  EXPECT_EQ(expected, record.m_flags);
  EXPECT_EQ("ADI=T5   KATI=ZEMİN KAT\r\n", AdequacyList());

  // The footings carry the building: its dead load, the slabs' inside the beams' faces, the beams' and their walls'
  // over their clear spans, the columns' over the storeys' height; its live load on the slabs.
  const double h = LoadsTest::Storey(0)->m_height;
  const double slab = std::pow(bay - 0.25, 2), clearX = bay - 0.5, clearY = bay - 0.25;
  const double beamLine = 0.25 * 0.5 * 2.5 + 0.325;           // own weight and the wall load, t/m
  const double slabDead = 2.5 * 0.12 + 0.15, slabLive = 0.2;  // t/m2
  const double column = 0.5 * 0.25 * h * 2.5;
  const double dead = 2 * (4 * slab * slabDead + 6 * (clearX + clearY) * beamLine + 9 * column);
  const double live = 2 * 4 * slab * slabLive;
  double sumG = 0, sumQ = 0;
  for (CSingleFooting* footing : footings) {
    const auto* above = dynamic_cast<const CColumn*>(footing->GetParent(0));
    ASSERT_NE(nullptr, above);
    sumG += ColumnFootAction(*above, LOAD_CASE_G).n;
    sumQ += ColumnFootAction(*above, LOAD_CASE_Q).n;
  }
  EXPECT_NEAR(dead, sumG, dead * 1e-3);
  EXPECT_NEAR(live, sumQ, live * 1e-3);
  // The middle column takes its quarter of four bays and half of four beams, and more as the two-span beams and slabs
  // run on over it (their middle support takes up to five quarters of the simple share): 1.5 m by 1.5 m of soil at
  // 20 t/m2 carries less. Every other footing carries less than the soil allows.
  const double share = 2 * (slab * slabDead + (clearX + clearY) * beamLine + column) + 2 * slab * slabLive;
  for (CSingleFooting* footing : footings) {
    SCOPED_TRACE(footing->m_entityId);
    const double n = ServiceLoad(footing);
    double least = 0, most = 0;
    CheckFootingSoilStress(*footing, &least, &most);
    const bool middle = std::strcmp(footing->m_entityId, "T5") == 0;
    if (middle) {
      EXPECT_GT(n, share);
      EXPECT_LT(n, 1.25 * share);
    }
    EXPECT_EQ(middle, n / (kFootingSide * kFootingSide) > 20) << n / (kFootingSide * kFootingSide);
    EXPECT_EQ(middle, most > 20) << most;
    EXPECT_EQ(middle, footing->HasDesignProblem());
  }
}

TEST_F(NewUserBuilding, FootingsLeftAtTheirColumnsCornerAreAllListedForTheSoilUnderThatCorner) {
  const std::vector<CSingleFooting*> footings = BuildAndAnalyse(3);
  CProjectErrorRecord record;
  EXPECT_TRUE(record.WriteSectionAdequacyList());
  std::array<BYTE, 18> expected{};
  expected[1] = 1;
  EXPECT_EQ(expected, record.m_flags);
  std::string lines;
  for (int i = 1; i <= 9; ++i) lines += "ADI=T" + std::to_string(i) + "   KATI=ZEMİN KAT\r\n";
  EXPECT_EQ(lines, AdequacyList());
  // The column stands in the footing's corner, its centre 0.5 m off the footing's middle across x (and 0.625 m
  // across y): the load lies outside the middle third, the far side lifts, and even by x alone a rigid footing would
  // press its near edge with 2N / (3 B (B/2 - e)).
  const double e = kFootingSide / 2 - 0.5 / 2;
  for (CSingleFooting* footing : footings) {
    SCOPED_TRACE(footing->m_entityId);
    ASSERT_EQ(3, footing->m_placement);
    const double n = ServiceLoad(footing);
    double least = 0, most = 0;
    CheckFootingSoilStress(*footing, &least, &most);
    const double edge = 2 * n / (3 * kFootingSide * (kFootingSide / 2 - e));
    EXPECT_GT(edge, 20);
    EXPECT_GT(most, edge);
    EXPECT_LT(least, 0);
    EXPECT_TRUE(footing->HasStatus(DESIGN_SOIL_STRESS_UNSAFE));
  }
}
