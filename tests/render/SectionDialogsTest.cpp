// The section dialogs driven as the user drives them: "Kesit Al" edits copies that only OK gives the project, deletes
// and runs sections; the sheet "Kesit" keeps the previous number for a 0 where one is needed, leaves a fill style it
// does not know alone, lists the pattern files whatever their case and takes a swatch from the hatch options; and
// "Kesit Perspektif" lists the cameras alone and shows the cut building from the one chosen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "render/Light.h"
#include "render/SectionSheet.h"
#include "resources/drafting.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/WindowMenuServices.h"
#include "tests/drafting/DialogItems.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/render/SectionFixture.h"

namespace {

using orv::testing::Press;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;
using orv::testing::SheetPageHolding;
using sectiontest::CSectionTestBox;
using sectiontest::Section;
using SectionDialogBytes = std::vector<unsigned char>;

std::string SectionDialogListText(HWND dialog, int item, int index) {
  char text[256] = {};
  SendDlgItemMessageA(dialog, item, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

int SectionDialogListCount(HWND dialog, int item) {
  return static_cast<int>(SendDlgItemMessageA(dialog, item, LB_GETCOUNT, 0, 0));
}

class SectionDialogsTest : public orv::testing::ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    PumpUntilIdle();
    project_ = GetOpenProject();
    ASSERT_NE(project_, nullptr);
    plan_ = project_->GetStory(0)->GetWindow();
    ASSERT_NE(plan_, nullptr);
    auto* box = new CSectionTestBox(plan_);
    box->AssignHandle();
    plan_->GetObjectTable()->Add(box);
    for (const char* name : {"A-A", "B-B"}) {
      CSectionSettings settings;
      std::snprintf(settings.m_name, sizeof settings.m_name, "%s", name);
      project_->m_sections.push_back(std::make_unique<CSectionDef>(Section({{-1, 0.5}, {3, 0.5}}, 0, 1, settings)));
    }
  }

  // The project's sections as they are stored: their points and settings bytes.
  std::vector<SectionDialogBytes> StoredSections() const {
    std::vector<SectionDialogBytes> stored;
    for (const auto& section : project_->m_sections) {
      SectionDialogBytes bytes(section->settings.begin(), section->settings.end());
      for (const Point2D& p : section->points)
        for (double v : {p.x, p.y}) {
          const auto* raw = reinterpret_cast<const unsigned char*>(&v);
          bytes.insert(bytes.end(), raw, raw + sizeof v);
        }
      stored.push_back(bytes);
    }
    return stored;
  }

  static SectionDialogBytes Defaults() { return WriteSettingsImage(g_objectSettings->m_section); }

  // Runs the sheet on the default settings with the script, which gets the sheet's window.
  static INT_PTR RunSheet(std::function<void(HWND)> script) {
    CSectionSheet sheet(nullptr);
    ScriptModalDialog(script);
    return sheet.DoModal();
  }

  // The section list of the plan's "Kesit" item, worked by the script.
  void RunList(std::function<void(HWND)> script) {
    ScriptModalDialog(script);
    plan_->SendMessage(WM_COMMAND, ID_SECTION, 0);
    PumpUntilIdle();
  }

  // Renames the first section in the sheet that "&Değiştir" opens, closing it with the button given.
  static void EditFirst(HWND list, const char* name, int closeWith) {
    SendDlgItemMessageA(list, IDC_SECTION_LIST, LB_SETCURSEL, 0, 0);
    ScriptModalDialog([name, closeWith](HWND sheet) {
      SetDlgItemTextA(SheetPageHolding(sheet, IDC_SECTION_NAME), IDC_SECTION_NAME, name);
      Press(sheet, closeWith);
    });
    Press(list, IDC_SECTION_EDIT);
  }

  CProject* project_ = nullptr;
  CDrawingWnd* plan_ = nullptr;
};

// Edited copies go with "İptal": the project's sections and the default settings are as they were.
TEST_F(SectionDialogsTest, CancelLeavesTheSectionsAndTheDefaultsAsTheyWere) {
  ASSERT_TRUE(WindowMenuServices().Provides(ID_SECTION));
  const auto sections = StoredSections();
  const auto defaults = Defaults();
  std::vector<std::string> listed;
  RunList([&](HWND list) {
    EXPECT_EQ(SectionDialogListCount(list, IDC_SECTION_LIST), 2);
    EditFirst(list, "C-C", IDOK);
    listed = {SectionDialogListText(list, IDC_SECTION_LIST, 0), SectionDialogListText(list, IDC_SECTION_LIST, 1)};
    Press(list, IDCANCEL);
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"C-C", "B-B"}));
  EXPECT_EQ(StoredSections(), sections);
  EXPECT_EQ(Defaults(), defaults);
}

// "&Sil" drops a copy and OK gives the project the list; the sheet's Cancel keeps a copy's settings, its OK takes
// them, and the defaults stay either way.
TEST_F(SectionDialogsTest, DeletedAndEditedCopiesReplaceTheSectionsOnOk) {
  const auto defaults = Defaults();
  const std::vector<Point2D> points = project_->m_sections[0]->points;
  RunList([&](HWND list) {
    EditFirst(list, "X-X", IDCANCEL);
    EXPECT_EQ(SectionDialogListText(list, IDC_SECTION_LIST, 0), "A-A");
    EditFirst(list, "C-C", IDOK);
    SendDlgItemMessageA(list, IDC_SECTION_LIST, LB_SETCURSEL, 1, 0);
    Press(list, IDC_SECTION_DELETE);
    EXPECT_EQ(SectionDialogListCount(list, IDC_SECTION_LIST), 1);
    Press(list, IDOK);
  });
  ASSERT_EQ(project_->m_sections.size(), 1u);
  EXPECT_STREQ(project_->m_sections[0]->GetSettings().m_name, "C-C");
  EXPECT_EQ(project_->m_sections[0]->points.size(), points.size());
  EXPECT_EQ(Defaults(), defaults);
}

// "&Görüntüle" gives the project the list and cuts the selected section into its window.
TEST_F(SectionDialogsTest, ShowCutsTheSelectedSectionIntoItsWindow) {
  RunList([&](HWND list) {
    SendDlgItemMessageA(list, IDC_SECTION_LIST, LB_SETCURSEL, 1, 0);
    Press(list, IDC_SECTION_SHOW);
  });
  int32_t shown = 0;
  for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i)
    if (std::string(project_->GetFreeWindow(i)->GetTitle()) == "KESİT - B-B") ++shown;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(project_->m_sections.size(), 2u);
}

// A 0 keeps the marker text height and the far distance, but is stored as the text level.
TEST_F(SectionDialogsTest, ZeroKeepsTheTextHeightAndTheFarDistanceButIsStoredAsTheTextLevel) {
  CSectionSettings& s = g_objectSettings->m_section;
  s.m_textHeight = 0.25;
  s.m_farDistance = 12;
  s.m_textLevel = 0.5;
  ASSERT_EQ(RunSheet([](HWND sheet) {
              for (int item : {IDC_SECTION_TEXT_HEIGHT, IDC_SECTION_TEXT_LEVEL, IDC_SECTION_FAR_DISTANCE})
                SetDlgItemTextA(SheetPageHolding(sheet, item), item, "0");
              SetDlgItemTextA(SheetPageHolding(sheet, IDC_SECTION_ARROW_SIZE), IDC_SECTION_ARROW_SIZE, "0.3");
              Press(sheet, IDOK);
            }),
            IDOK);
  EXPECT_EQ(s.m_textHeight, 0.25);
  EXPECT_EQ(s.m_farDistance, 12);
  EXPECT_EQ(s.m_textLevel, 0);
  EXPECT_EQ(s.m_arrowSize, 0.3);
}

// A fill style that is neither vector (22) nor bitmap (23) checks neither radio of its row, and OK keeps it.
TEST_F(SectionDialogsTest, AnUnknownFillStyleChecksNeitherRadioAndStays) {
  CSectionSettings& s = g_objectSettings->m_section;
  s.m_fillStyles[CSectionSettings::HATCH_CONCRETE] = 7;
  s.m_fillStyles[CSectionSettings::HATCH_WALLS] = CSectionSettings::FILL_VECTOR;
  bool checked[4] = {};
  ASSERT_EQ(RunSheet([&](HWND sheet) {
              HWND page = SheetPageHolding(sheet, IDC_SECTION_CONCRETE_BITMAP);
              checked[0] = orv::testing::Checked(page, IDC_SECTION_CONCRETE_BITMAP);
              checked[1] = orv::testing::Checked(page, IDC_SECTION_CONCRETE_VECTOR);
              checked[2] = orv::testing::Checked(page, IDC_SECTION_WALL_VECTOR);
              checked[3] = orv::testing::Checked(page, IDC_SECTION_ROOF_BITMAP);
              Press(sheet, IDOK);
            }),
            IDOK);
  EXPECT_FALSE(checked[0]);
  EXPECT_FALSE(checked[1]);
  EXPECT_TRUE(checked[2]);
  EXPECT_TRUE(checked[3]);
  EXPECT_EQ(s.m_fillStyles[CSectionSettings::HATCH_CONCRETE], 7);
  EXPECT_EQ(s.m_fillStyles[CSectionSettings::HATCH_WALLS], CSectionSettings::FILL_VECTOR);
}

// The pattern combos list the "HATCH" folder's files whatever the case of their names, and the default names select
// them; a swatch button opens the hatch options on its pattern in the page's two colours and takes the choice.
TEST_F(SectionDialogsTest, PatternFilesAreFoundWhateverTheirCaseAndASwatchTakesTheOptionsChoice) {
  std::filesystem::create_directory(ProgramPath("HATCH"));
  for (const char* name : {"bk1.sty", "dk1.sty", "Ck1.Sty"}) std::ofstream(ProgramPath(std::string("HATCH/") + name));
  std::string selected;
  int32_t seenPattern = 0, seenForeground = 0, seenBackground = 0;
  std::string caption;
  ASSERT_EQ(RunSheet([&](HWND sheet) {
              HWND page = SheetPageHolding(sheet, IDC_SECTION_CONCRETE_SWATCH);
              EXPECT_EQ(SendDlgItemMessageA(page, IDC_SECTION_CONCRETE_PATTERN, CB_GETCOUNT, 0, 0), 3);
              selected = orv::testing::ItemText(page, IDC_SECTION_CONCRETE_PATTERN);
              auto* button =
                  dynamic_cast<CHatchButton*>(CWnd::FromHandlePermanent(GetDlgItem(page, IDC_SECTION_CONCRETE_SWATCH)));
              ASSERT_NE(button, nullptr);
              seenPattern = button->m_bitmapId;
              seenForeground = button->m_foreground;
              seenBackground = button->m_background;
              ScriptModalDialog([&](HWND options) {
                char text[64] = {};
                GetWindowTextA(options, text, sizeof text);
                caption = text;
                orv::testing::Click(GetDlgItem(options, 25033), POINT{5, 5});
                Press(options, IDOK);
              });
              // The page is not the one shown: its button's click reaches it as the button sends it.
              HWND swatch = GetDlgItem(page, IDC_SECTION_CONCRETE_SWATCH);
              SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SECTION_CONCRETE_SWATCH, BN_CLICKED),
                           reinterpret_cast<LPARAM>(swatch));
              EXPECT_EQ(button->m_bitmapId, 25033);
              Press(sheet, IDOK);
            }),
            IDOK);
  EXPECT_EQ(selected, "bk1.sty");
  EXPECT_EQ(seenPattern, 25050);
  EXPECT_EQ(seenForeground, 500);
  EXPECT_EQ(seenBackground, 7);
  EXPECT_EQ(caption, "Tarama Seçenekleri");
  const CSectionSettings& s = g_objectSettings->m_section;
  EXPECT_EQ(s.m_fillPatterns[CSectionSettings::HATCH_CONCRETE], 25033);
  EXPECT_STREQ(s.m_patternFile1, "bk1.sty");
}

// Only cameras are listed, storey by storey; OK shows the chosen section from the chosen camera, ray traced for
// "Kesit Render" and as a wire frame for "Kesit Perspektif", and the render settings' eye is the same afterwards.
TEST_F(SectionDialogsTest, ThePerspectiveListsOnlyCamerasAndShowsTheCutBuildingFromOne) {
  for (int32_t subtype : {LIGHT_SUBTYPE_POINT, LIGHT_SUBTYPE_CAMERA}) {
    auto* light = new CLight(plan_, subtype);
    light->m_number = 3;
    light->m_position = {1, 6, 1.5};
    light->m_planAngle = 270;
    light->AssignHandle();
    plan_->GetObjectTable()->Add(light);
  }
  CRenderSettings& render = g_objectSettings->m_render;
  render.m_imageWidth = 40;
  render.m_imageHeight = 30;
  render.m_cameraX = 11;
  render.m_cameraY = 12;
  render.m_cameraZ = 13;
  for (UINT command : {ID_SECTION_RENDER, ID_SECTION_PERSPECTIVE}) {
    SCOPED_TRACE(command);
    std::vector<std::string> sections, cameras;
    ScriptModalDialog([&](HWND dialog) {
      for (int i = 0; i < SectionDialogListCount(dialog, IDC_SECTION_PERSPECTIVE_SECTIONS); ++i)
        sections.push_back(SectionDialogListText(dialog, IDC_SECTION_PERSPECTIVE_SECTIONS, i));
      for (int i = 0; i < SectionDialogListCount(dialog, IDC_SECTION_PERSPECTIVE_CAMERAS); ++i)
        cameras.push_back(SectionDialogListText(dialog, IDC_SECTION_PERSPECTIVE_CAMERAS, i));
      Press(dialog, IDOK);
    });
    const int32_t windows = app_->mainFrame->renderWindows.GetCount();
    app_->mainFrame->SendMessage(WM_COMMAND, command, 0);
    PumpUntilIdle();
    EXPECT_EQ(sections, (std::vector<std::string>{"A-A", "B-B"}));
    EXPECT_EQ(cameras, (std::vector<std::string>{"3 - " + std::string(project_->GetStory(0)->m_name)}));
    EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows + 1);
    EXPECT_EQ(render.m_cameraX, 11);
    EXPECT_EQ(render.m_cameraY, 12);
    EXPECT_EQ(render.m_cameraZ, 13);
  }
}

// With no camera in the project "Kesit Render" and "Kesit Perspektif" say that one must be defined first, as the
// render commands do, and show neither their dialog nor a picture.
TEST_F(SectionDialogsTest, WithoutACameraThePerspectiveSaysThatOneMustBeDefinedFirst) {
  auto* light = new CLight(plan_, LIGHT_SUBTYPE_POINT);
  light->AssignHandle();
  plan_->GetObjectTable()->Add(light);
  for (UINT command : {ID_SECTION_RENDER, ID_SECTION_PERSPECTIVE}) {
    SCOPED_TRACE(command);
    const int32_t windows = app_->mainFrame->renderWindows.GetCount();
    orv::testing::ExpectMessageBox(IDOK, "Perspektif görüntü almak için \n En az bir kamera tanımlamalısınız !");
    app_->mainFrame->SendMessage(WM_COMMAND, command, 0);
    PumpUntilIdle();
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << "nothing was said";
    EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
    EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows);
  }
}

}  // namespace
