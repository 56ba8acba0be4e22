// Work kept until the user lets it go: the designed building saved, then changed through each of the program's own
// commands and sheets in turn (the analysis and design, a design sheet's size and bars, the project's and the
// storeys' parameters, a design parameter, a declaration table, the layers, a member's sheet), each change asked
// about where the project would go, kept by Cancel and saved by Yes, read back from the file; and every way of
// looking at the project, reporting, rendering and printing it, after which nothing is asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ProjectGeneralSheet.h"
#include "analysis/StoryParamsSheet.h"
#include "design/ColumnRebarSheet.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework/PreviewView.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/ModalScript.h"
#include "program/ProgramServices.h"
#include "render/Light.h"
#include "render/RenderFrame.h"
#include "reports/ReportStream.h"
#include "resources/analysis.h"
#include "resources/commands.h"
#include "resources/design.h"
#include "resources/render.h"
#include "resources/reports.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "resources/structure.h"
#include "resources/ui.h"
#include "shell/DrawingWnd.h"
#include "shell/PrintView.h"
#include "shell/StoryTableDlg.h"
#include "structure/Column.h"
#include "structure/ColumnTableDlg.h"
#include "tests/design/RebarSheetFixture.h"
#include "tests/drafting/DialogItems.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/shell/MenuByMouse.h"
#include "tests/structure/AxisFixture.h"

namespace orv::testing {
namespace {

// The commands of no menu item that a bar's button or a key gives: "Katman Ayarları", "Yeniden Oluştur", the zoom
// to the drawing's extents, and a selected member edited in its sheet.
constexpr UINT kSaveQuestionLayers = 13130;
constexpr UINT kSaveQuestionRegenerate = 13100;
constexpr UINT kSaveQuestionZoomExtents = 13030;
constexpr UINT kSaveQuestionObjectEdit = 13470;

class SaveQuestionScenario : public RebarSheetTest<CColumnRebarSheet> {
 protected:
  void SetUp() override {
    // The building as drawn, not yet analysed: the analysis is one of the changes.
    DesignedBuildingTest::SetUp();
    InstallProgramServices();
    SetProgramCommand("orvrpt2", "true");
    // The plot settings' printer is the PDF printer every machine has.
    orv::platform::SetPrinterSource(nullptr);
    g_designSettings->m_project.m_checkBeforeReport = 0;
    frame_->MoveWindow(0, 0, 1000, 700);
    Building();
    project_->m_analysisMode = 0;
    // The camera the render looks through, and a small picture.
    camera_ = AddCamera(Plan(1), {-6, -9, 7}, 52.3, 1);
    g_objectSettings->m_render.m_imageWidth = 60;
    g_objectSettings->m_render.m_imageHeight = 40;
    for (int32_t storey : {0, 1}) LoadsTest::Storey(storey)->ShowPlanWindow(false);
    PumpUntilIdle();
    // As the user opened it from its file.
    path_ = ProgramPath("bina.prj");
    ASSERT_TRUE(project_->Write(path_.c_str()));
    project_->TakeSavedState();
  }
  void TearDown() override {
    for (int32_t i = 0; i < frame_->renderWindows.GetCount(); ++i)
      if (auto* w = dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame_->renderWindows.GetAt(i))))
        w->m_askToSave = 0;
    SetProgramCommand("orvrpt2", nullptr);
    orv::platform::SetPrinterSource(orv::platform::CupsPrinters);
    // The project's windows go with it through the program's window host, before that host goes.
    SetOpenProject(nullptr);
    project_.reset();
    RemoveProgramServices();
    DesignedBuildingTest::TearDown();
  }

  // The command from the menu bar (or, for one on no menu, as its button sends it) with the plan in front.
  void Choose(UINT command, int32_t storey = 0, bool byMenu = true) {
    CDrawingWnd* plan = Plan(storey);
    if (byMenu && MenuTitleOf(frame_, command) >= 0) {
      EXPECT_TRUE(ChooseForWindow(frame_, plan, command)) << command;
    } else {
      frame_->MDIActivate(plan);
      PumpUntilIdle();
      frame_->activeDrawingWindow = plan;
      frame_->SendMessage(WM_COMMAND, command, 0);
    }
    PumpUntilIdle();
  }
  template <class Dialog>
  static Dialog* Opened(HWND window) {
    return dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(window));
  }

  // Where the project would go, the question: Cancel keeps the project and the change, Yes saves it; the saved
  // project then asks nothing.
  void ExpectAskedKeptAndSaved() {
    ExpectMessageBox(IDCANCEL, "Deneme \n Kaydedilsin mi?");
    EXPECT_FALSE(frame_->ConfirmDiscardProject()) << "Cancel lets the project go";
    EXPECT_TRUE(project_->HasUnsavedChanges());
    ExpectMessageBox(IDYES, "Deneme \n Kaydedilsin mi?");
    EXPECT_TRUE(frame_->ConfirmDiscardProject()) << "the save failed";
    EXPECT_EQ(PendingMessageBoxAnswers(), 0u) << "nothing was asked";
    ExpectNothingAsked();
  }
  void ExpectNothingAsked() {
    const size_t shown = MessageBoxes().size();
    EXPECT_TRUE(frame_->ConfirmDiscardProject());
    EXPECT_EQ(MessageBoxes().size(), shown) << "asked: " << MessageBoxes().back().text;
  }

  // The saved file as the program reads one before it opens it: the project read aside (the open one and the
  // program's settings untouched), and the design settings it carries.
  struct Saved {
    CProject project;
    CDesignSettings design;
  };
  std::unique_ptr<Saved> ReadSaved() const {
    auto saved = std::make_unique<Saved>();
    const CObjectSettings kept = *g_objectSettings;
    EXPECT_TRUE(saved->project.Load(false, path_.c_str(), false));
    *g_objectSettings = kept;
    CBinaryFile stream(path_.c_str(), ORV_FILE_READ, ORV_PROJECT_FILE_HEADER, false);
    CObjectSettings objects;
    EXPECT_TRUE(objects.Load(stream) && saved->design.Load(stream));
    return saved;
  }
  template <class Member>
  static const Member* SavedMember(const Saved& saved, const CDrawObject* member) {
    return dynamic_cast<const Member*>(saved.project.FindObjectByHandle(member->GetHandle()));
  }
  CColumn* FirstColumn(int32_t storey) const {
    for (CDrawObject* object : Objects(storey))
      if (auto* column = dynamic_cast<CColumn*>(object)) return column;
    return nullptr;
  }

  std::string path_;
  CLight* camera_ = nullptr;
};

}  // namespace

TEST_F(SaveQuestionScenario, EveryChangeIsAskedAboutKeptByCancelAndSavedByYes) {
  ExpectNothingAsked();
  CColumn* column = FirstColumn(0);
  ASSERT_NE(column, nullptr);
  using CR = CColumnRebarRecord;
  const struct {
    const char* what;
    std::function<void()> change;
    std::function<void(const Saved&)> saved;
  } changes[] = {
      {"Analiz+Betonarme", [&] { Choose(ID_STRUCT_ANALYSIS_AND_DESIGN, 1); },
       [&](const Saved& saved) {
         const CColumn* read = SavedMember<CColumn>(saved, column);
         ASSERT_NE(read, nullptr);
         EXPECT_GT(column->m_rebars.m_values[CR::CORNER_COUNT], 0);
         EXPECT_EQ(read->m_rebars, column->m_rebars);
         EXPECT_EQ(read->m_design, column->m_design);
       }},
      {"a design sheet's size and bars",
       [&] {
         ScriptModalDialog([&](HWND window) {
           auto* sheet = Opened<CColumnRebarSheet>(window);
           ASSERT_NE(sheet, nullptr);
           ASSERT_EQ(sheet->GetMembers().front(), column);
           // The square column now has a longer side: the sheet says the analysis should be run again.
           ExpectMessageBox(IDOK, "Kolon majör aks açısı değişti, yeniden analiz yapmanız tavsiye edilir !");
           ScriptNumber("50");
           DoubleClickCell(*sheet, 0, COLUMN_CELL_B);
           Press(*sheet, IDC_SHEET_DESIGN);
           ScriptBars({"4", "22"});
           DoubleClickCell(*sheet, 0, COLUMN_CELL_CORNER);
           sheet->PressButton(PSBTN_OK);
         });
         Choose(ID_STRUCT_COLUMN_DESIGN);
         EXPECT_DOUBLE_EQ(column->m_xLength, 0.5);
       },
       [&](const Saved& saved) {
         const CColumn* read = SavedMember<CColumn>(saved, column);
         ASSERT_NE(read, nullptr);
         EXPECT_DOUBLE_EQ(read->m_xLength, 0.5);
         EXPECT_EQ(read->m_rebars.m_values[CR::CORNER_DIAMETER], 22);
       }},
      {"a value of \"Proje Genel Ayarları\"",
       [&] {
         ScriptModalDialog([&](HWND window) {
           auto* sheet = Opened<CProjectGeneralSheet>(window);
           ASSERT_NE(sheet, nullptr);
           sheet->SetActivePage(&sheet->m_loads);
           PumpUntilIdle();
           ::SetDlgItemTextA(sheet->m_loads.m_hWnd, IDC_PG_CONCRETE_WEIGHT, "2.4");
           sheet->PressButton(PSBTN_OK);
         });
         Choose(ID_STRUCT_PROJECT_GENERAL);
       },
       [&](const Saved& saved) { EXPECT_DOUBLE_EQ(saved.design.m_project.m_concreteWeight, 2.4); }},
      {"a storey's height in \"Kat Genel\"",
       [&] {
         ScriptModalDialog([&](HWND window) {
           auto* dialog = Opened<CStoryTableDlg>(window);
           ASSERT_NE(dialog, nullptr);
           EditCell(window, dialog->m_grid, 0, 3, "3.2");
           ::SendMessageA(window, WM_COMMAND, IDOK, 0);
         });
         Choose(ID_STOREY_TABLE);
         EXPECT_DOUBLE_EQ(LoadsTest::Storey(0)->m_height, 3.2);
       },
       [&](const Saved& saved) { EXPECT_DOUBLE_EQ(saved.project.GetStory(0)->m_height, 3.2); }},
      {"a storey's load in \"Kat Parametreleri\"",
       [&] {
         ScriptModalDialog([&](HWND window) {
           auto* sheet = Opened<CStoryParamsSheet>(window);
           ASSERT_NE(sheet, nullptr);
           sheet->SetActivePage(&sheet->m_values);
           PumpUntilIdle();
           EditCell(sheet->m_hWnd, sheet->m_values.m_grid, 0, 6, "123.5");
           sheet->PressButton(PSBTN_OK);
         });
         Choose(ID_STRUCT_STOREY_PARAMETERS);
         EXPECT_DOUBLE_EQ(LoadsTest::Storey(0)->m_values[STORY_DEAD_LOAD], 123.5);
       },
       [&](const Saved& saved) { EXPECT_DOUBLE_EQ(saved.project.GetStory(0)->m_values[STORY_DEAD_LOAD], 123.5); }},
      {"a design parameter",
       [&] {
         ScriptModalDialog([](HWND window) {
           ::SetDlgItemTextA(window, IDC_COLUMN_PARAMS_COVER, "3");
           ::SendMessageA(window, WM_COMMAND, IDOK, 0);
         });
         Choose(ID_STRUCT_COLUMN_PARAMETERS);
       },
       [&](const Saved& saved) { EXPECT_DOUBLE_EQ(saved.design.m_column.m_cover, 3); }},
      {"a row of \"Kolon Bildirim\"",
       [&] {
         ScriptModalDialog([&](HWND window) {
           auto* dialog = Opened<CColumnTableDlg>(window);
           ASSERT_NE(dialog, nullptr);
           EditCell(window, dialog->m_grid, 0, 2, "45");
           ::SendMessageA(window, WM_COMMAND, IDOK, 0);
         });
         Choose(ID_COLUMN_TABLE);
         EXPECT_DOUBLE_EQ(column->m_yLength, 0.45);
       },
       [&](const Saved& saved) {
         const CColumn* read = SavedMember<CColumn>(saved, column);
         ASSERT_NE(read, nullptr);
         EXPECT_DOUBLE_EQ(read->m_yLength, 0.45);
       }},
      {"a new layer",
       [&] {
         ScriptModalDialog([](HWND window) {
           ::orv::testing::Press(window, IDC_LAYER_NEW);
           ::orv::testing::Press(window, IDOK);
         });
         Choose(kSaveQuestionLayers);
       },
       [&](const Saved& saved) {
         EXPECT_EQ(saved.project.GetStory(0)->GetWindow()->GetLayerTable()->GetCount(),
                   Plan(0)->GetLayerTable()->GetCount());
       }},
      {"a member's own sheet",
       [&] {
         column->SetStatusFlags(OBJECT_SELECTED, true);
         ScriptModalDialog([](HWND sheet) {
           const auto page = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
           ::SetDlgItemTextA(page, IDC_COLUMN_X_LENGTH, "0.55");
           ::orv::testing::Press(sheet, IDOK);
         });
         Choose(kSaveQuestionObjectEdit);
         column->SetStatusFlags(OBJECT_SELECTED, false);
         EXPECT_DOUBLE_EQ(column->m_xLength, 0.55);
       },
       [&](const Saved& saved) {
         const CColumn* read = SavedMember<CColumn>(saved, column);
         ASSERT_NE(read, nullptr);
         EXPECT_DOUBLE_EQ(read->m_xLength, 0.55);
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(PendingModalScripts(), 0u) << "the command opened no dialog";
    ExpectAskedKeptAndSaved();
    c.saved(*ReadSaved());
  }
}

TEST_F(SaveQuestionScenario, LookingReportingRenderingAndPrintingAskNothing) {
  Choose(ID_STRUCT_ANALYSIS_AND_DESIGN, 1);
  ExpectAskedKeptAndSaved();
  const auto takeOff = [&](UINT formwork, UINT bars) {
    ScriptModalDialog([=](HWND dialog) {
      ::CheckDlgButton(dialog, IDC_QR_FORMWORK, formwork);
      ::CheckDlgButton(dialog, IDC_QR_CONCRETE, BST_CHECKED);
      ::CheckDlgButton(dialog, IDC_QR_REBAR, bars);
      ::SendMessageA(::GetDlgItem(dialog, IDC_QR_SELECT_ALL), BM_CLICK, 0, 0);
      ::SendMessageA(::GetDlgItem(dialog, IDC_QR_CREATE_REPORT), BM_CLICK, 0, 0);
    });
    std::filesystem::remove(ProgramPath(REPORT_COMMAND_FILE));
    Choose(ID_REPORT_QUANTITIES);
    EXPECT_TRUE(std::filesystem::exists(ProgramPath(REPORT_COMMAND_FILE))) << "no take-off written";
  };
  const struct {
    const char* what;
    std::function<void()> look;
  } views[] = {
      {"a zoom to the extents",
       [&] {
         const int32_t zooms = Plan(0)->GetZoomHistoryCount();
         Choose(kSaveQuestionZoomExtents);
         EXPECT_GT(Plan(0)->GetZoomHistoryCount(), zooms) << "no zoom";
       }},
      {"the plans drawn again", [&] { Choose(kSaveQuestionRegenerate); }},
      {"the column report",
       [&] {
         std::filesystem::remove(ProgramPath(REPORT_COMMAND_FILE));
         Choose(ID_REPORT_COLUMNS);
         EXPECT_TRUE(std::filesystem::exists(ProgramPath(REPORT_COMMAND_FILE))) << "no report written";
       }},
      {"a take-off of other choices", [&] { takeOff(BST_UNCHECKED, BST_UNCHECKED); }},
      // The bars' and the formwork's take-off number the members they build for a while from the project's counters.
      {"the take-off of formwork, concrete and bars", [&] { takeOff(BST_CHECKED, BST_CHECKED); }},
      {"the plot settings of another print",
       [&] {
         ScriptModalDialog([](HWND dialog) {
           ::orv::testing::Press(dialog, IDC_PLOT_FILLED);
           ::SetDlgItemTextA(dialog, IDC_PLOT_SCALE, "50");
           ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
         });
         // As the main bar's button sends it.
         Choose(ID_PLOT, 0, false);
       }},
      {"a print preview",
       [&] {
         ScriptModalDialog([](HWND dialog) { ::orv::testing::Press(dialog, IDC_PLOT_PREVIEW); });
         Choose(ID_PLOT, 0, false);
         ASSERT_TRUE(GetPrintView().IsPreviewing());
         // Its end brings the plot dialog back, which the person closes.
         ScriptModalDialog([](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
         const HWND pane = ::GetDlgItem(frame_->m_hWnd, AFX_IDW_PANE_FIRST);
         ::SendMessageA(::GetDlgItem(pane, AFX_ID_PREVIEW_CLOSE), BM_CLICK, 0, 0);
         PumpUntilIdle();
         EXPECT_FALSE(GetPrintView().IsPreviewing());
       }},
      {"an OpenGL render",
       [&] {
         const int32_t windows = frame_->renderWindows.GetCount();
         ScriptModalDialog([](HWND sheet) { ::orv::testing::Press(sheet, IDC_RENDER_NOW); });
         Choose(ID_OPENGL_RENDER, 1);
         EXPECT_EQ(frame_->renderWindows.GetCount(), windows + 1) << "no picture";
       }},
      {"the perspective",
       [&] {
         const int32_t windows = frame_->renderWindows.GetCount();
         ScriptModalDialog([](HWND sheet) { ::orv::testing::Press(sheet, IDC_RENDER_NOW); });
         Choose(ID_PERSPECTIVE, 1);
         EXPECT_EQ(frame_->renderWindows.GetCount(), windows + 1) << "no picture";
       }},
      {"the open dialog cancelled",
       [&] {
         ScriptModalDialog([&](HWND dialog) {
           ::SetDlgItemTextA(dialog, 1152, path_.c_str());
           ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
         });
         Choose(ID_OPEN_PROJECT);
       }},
  };
  for (const auto& v : views) {
    SCOPED_TRACE(v.what);
    v.look();
    EXPECT_EQ(PendingModalScripts(), 0u) << "the command opened no dialog";
    ExpectNothingAsked();
  }
}

}  // namespace orv::testing
