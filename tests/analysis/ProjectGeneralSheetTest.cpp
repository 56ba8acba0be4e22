// "Proje Genel Ayarları" worked through its controls: the defaults of every page, every field stored back, the
// stored epsilon, angle and spacing, the checks of R and of the concrete grades under the 1997 code, the method
// radios' interlocks, the question before results are lost, and the spectrum preview's curve.
#include "analysis/ProjectGeneralSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/analysis.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;

// Fresh design settings and an open project without results for each test, as a new program has them.
class ProjectGeneralSheetTest : public orv::testing::WindowTest {
 protected:
  // The settings are a global pointer that the sheet and the tests both go through, so the running
  // program's object is put aside here and a fresh one takes its place. The open project is a
  // member of the fixture, so it must be closed again before the fixture dies.
  void SetUp() override {
    WindowTest::SetUp();
    savedSettings_ = g_designSettings;
    g_designSettings = new CDesignSettings;
    SetOpenProject(&project_);
  }
  // Closes the project first, while project_ still exists, then frees the test's settings and puts
  // back the saved pointer. Without the last step the global would point at freed memory in the
  // next test.
  void TearDown() override {
    SetOpenProject(nullptr);
    delete g_designSettings;
    g_designSettings = savedSettings_;
    WindowTest::TearDown();
  }
  // Reads through the global on each call, so it yields the settings of the current test.
  // References taken from it see what a later OK stores.
  CProjectParameters& Parameters() { return g_designSettings->m_project; }
  // The parameters as a project file holds them, field by field.
  static std::array<BYTE, CProjectParameters::SIZE> Image(CProjectParameters parameters) {
    // The argument is a copy, so Exchange never works on the caller's object. The buffer starts
    // zeroed, so bytes the writer might not touch compare equal between two images.
    std::array<BYTE, CProjectParameters::SIZE> image{};
    CSettingsImageWriter writer(image.data(), static_cast<int32_t>(image.size()));
    parameters.Exchange(writer);
    return image;
  }

  // Runs the sheet, lets the script work on it, then presses OK (or Cancel); returns what the sheet returned.
  INT_PTR Run(const std::function<void(CProjectGeneralSheet&)>& script, bool ok = true) {
    // Each run builds a new sheet, so its controls are filled again from the parameters and the
    // project as they stand. What one run stores is what the next one opens with.
    CProjectGeneralSheet sheet(nullptr);
    // Queued before DoModal, which does not return until the sheet closes. The script and the
    // sheet are captured by reference, which holds because both outlive the modal loop.
    ScriptModalDialog([&](HWND) {
      script(sheet);
      // The button is pressed after the script, so a script that expects a message box from this
      // last press must queue its answer before it returns. The window is checked first because
      // the script may already have closed the sheet.
      if (::IsWindow(sheet.m_hWnd)) sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }
  // Needs the page's window to exist. Tests read pages they have never brought to the front, so
  // they also rely on the sheet having created its pages when it opened.
  static HWND Item(CPropertyPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
  static std::string Text(CPropertyPage& page, int id) {
    char text[256] = {};
    ::GetWindowTextA(Item(page, id), text, sizeof text);
    return text;
  }
  static bool Checked(CPropertyPage& page, int id) { return ::IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED; }
  // Asks for the control's own enabled state, which can be read on a page that is not in front.
  static bool Enabled(CPropertyPage& page, int id) { return ::IsWindowEnabled(Item(page, id)) != FALSE; }
  static void Show(CPropertyPage& page) {
    // The page's parent window is the sheet. If the handle does not lead back to a CPropertySheet,
    // the cast gives null and the active page stays as it is.
    if (auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(::GetParent(page.m_hWnd))))
      sheet->SetActivePage(&page);
    // Lets the messages caused by the page change run before the caller touches a control on the
    // page.
    orv::testing::PumpUntilIdle();
  }
  // Types into the item on its page, which comes to the front first.
  static void Type(CPropertyPage& page, int id, const std::string& text) {
    // The order matters: the page has to be in front before a control on it can take the focus,
    // and the old text is cleared before typing, or the keys would be mixed into it. The
    // characters go in as key input and so pass the field's key filter, unlike a text set
    // directly.
    Show(page);
    ::SetWindowTextA(Item(page, id), "");
    ::SetFocus(Item(page, id));
    orv::testing::TypeText(text);
    orv::testing::PumpUntilIdle();
  }
  static void Click(CPropertyPage& page, int id) {
    // BM_CLICK may fail on a button whose dialog is not active, so the page is brought forward
    // first. On a check box a click toggles, so the result depends on the state it had before.
    Show(page);
    ::SendMessageA(Item(page, id), BM_CLICK, 0, 0);
    orv::testing::PumpUntilIdle();
  }
  // Searches the whole list, because of the start index −1, for the first entry that begins with
  // the text. If none does, the selection stays as it was and the result is not looked at here, so
  // a missing grade would show only in the values checked later.
  static void Choose(CPropertyPage& page, int id, const char* text) {
    ::SendMessageA(Item(page, id), CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  }

  // Registered as the open project by address in SetUp. It carries the analysis method, the code
  // edition, the ductility level and the result flags, which are not among the parameters.
  CProject project_;

 private:
  // The settings object that was in force before the test; TearDown hands it back.
  CDesignSettings* savedSettings_ = nullptr;
};

// The position in this array is the index into m_concreteClasses. The grade checks concern
// positions 0, 1 and 6: columns (10270), beams (10280) and panels (10330).
const int kConcreteCombos[7] = {10270, 10280, 10290, 10300, 10310, 10320, 10330};
// The position is the index into m_steelClasses. The ids are not in rising order, 10490 stands
// between 10440 and 10450, so an index cannot be computed from an id.
const int kSteelCombos[16] = {10340, 10350, 10360, 10370, 10380, 10390, 10400, 10410,
                              10420, 10430, 10440, 10490, 10450, 10460, 10470, 10480};

}  // namespace

TEST_F(ProjectGeneralSheetTest, EveryPageShowsTheDefaultsOfANewProject) {
  // The sheet is left with Cancel, so the run also serves the check below that nothing was stored.
  EXPECT_EQ(IDCANCEL,
            Run(
                [&](CProjectGeneralSheet& sheet) {
                  char caption[64] = {};
                  ::GetWindowTextA(sheet.m_hWnd, caption, sizeof caption);
                  EXPECT_STREQ("Proje Genel Ayarları", caption);
                  EXPECT_EQ(6, sheet.GetPageCount());
                  CPropertyPage& quake = sheet.m_earthquake;
                  // The texts are compared as shown, so the formatting is part of the test: whole
                  // numbers appear without decimals, "1" and not "1.0".
                  const std::pair<int, const char*> quakeTexts[] = {
                      {IDC_PG_IMPORTANCE, "1"}, {IDC_PG_KX, "1"},        {IDC_PG_KY, "1"},
                      {IDC_PG_T0, "0.25"},      {IDC_PG_BEHAVIOUR, "8"}, {IDC_PG_RIGID_BASEMENT, "-1"}};
                  for (const auto& [id, text] : quakeTexts) EXPECT_EQ(text, Text(quake, id)) << id;
                  // 10060 to 10090 are the earthquake zone radios; 10080 is the one whose click
                  // stores zone 3 in the next test.
                  for (int id : {10060, IDC_PG_METHOD_MODAL, IDC_PG_CODE_1997, IDC_PG_DUCTILITY_HIGH})
                    EXPECT_TRUE(Checked(quake, id)) << id;
                  for (int id : {10070, 10080, 10090, IDC_PG_METHOD_OLD, IDC_PG_METHOD_SEMI, IDC_PG_CODE_OLD,
                                 IDC_PG_DUCTILITY_NORMAL})
                    EXPECT_FALSE(Checked(quake, id)) << id;
                  // A dynamic method: the old code cannot be chosen.
                  EXPECT_FALSE(Enabled(quake, IDC_PG_CODE_OLD));
                  EXPECT_TRUE(Enabled(quake, IDC_PG_DUCTILITY_NORMAL));

                  CPropertyPage& loads = sheet.m_loads;
                  const std::pair<int, const char*> loadTexts[] = {
                      {IDC_PG_STEEL_SAFETY, "1.15"}, {IDC_PG_CONCRETE_SAFETY, "1.5"}, {IDC_PG_DEAD_FACTOR, "1.4"},
                      {IDC_PG_LIVE_FACTOR, "1.6"},   {IDC_PG_CONCRETE_WEIGHT, "2.5"}, {IDC_PG_SOIL_WEIGHT, "2.1"},
                      {IDC_PG_WALL_WEIGHT, "1.3"},   {IDC_PG_SUBGRADE, "2000"},       {IDC_PG_SOIL_STRESS, "20"}};
                  for (const auto& [id, text] : loadTexts) EXPECT_EQ(text, Text(loads, id)) << id;
                  EXPECT_TRUE(Checked(loads, IDC_PG_AVERAGE_STRESS));
                  EXPECT_FALSE(Checked(loads, IDC_PG_QUAKE_IN_SOIL));
                  EXPECT_FALSE(Checked(loads, IDC_PG_NEGATIVE_STRESS));

                  CPropertyPage& dynamic = sheet.m_dynamic;
                  EXPECT_TRUE(Checked(dynamic, 10180));  // Z4
                  for (int id : {10150, 10160, 10170, IDC_PG_SOIL_DEFINED}) EXPECT_FALSE(Checked(dynamic, id)) << id;
                  EXPECT_EQ("0.1", Text(dynamic, IDC_PG_TA));
                  EXPECT_EQ("0.3", Text(dynamic, IDC_PG_TB));
                  EXPECT_EQ("4", Text(dynamic, IDC_PG_MODE_COUNT));
                  EXPECT_EQ("0.01", Text(dynamic, IDC_PG_EPSILON));
                  // The preview does not follow the two fields above, which show 0.1 and 0.3.
                  // Those belong to the user-defined soil; with Z4 chosen the curve takes that
                  // class's own corner periods, 0.20 and 0.90.
                  EXPECT_EQ(0.20, sheet.m_dynamic.m_preview.m_ta);
                  EXPECT_EQ(0.90, sheet.m_dynamic.m_preview.m_tb);

                  const char* concrete[7] = {"C20", "C20", "C16", "C16", "C20", "C16", "C20"};
                  for (size_t i = 0; i < 7; ++i)
                    EXPECT_EQ(concrete[i], Text(sheet.m_concrete, kConcreteCombos[i])) << i;
                  for (int id : kSteelCombos) EXPECT_EQ("S220", Text(sheet.m_steel, id)) << id;

                  CPropertyPage& other = sheet.m_other;
                  // The spacing is shown in centimetres but kept in metres, so "2.5" stands for a
                  // stored 0.025.
                  const std::pair<int, const char*> otherTexts[] = {{IDC_PG_MIN_SPACING, "2.5"},
                                                                    {IDC_PG_COMBINATION_RANGE, "0"},
                                                                    {IDC_PG_MAX_BARS, "4"},
                                                                    {IDC_PG_MIN_BENT_REMAINDER, "1"},
                                                                    {IDC_PG_CONTINUITY_ANGLE, "0"}};
                  for (const auto& [id, text] : otherTexts) EXPECT_EQ(text, Text(other, id)) << id;
                  for (int id : {IDC_PG_SHEAR_DEFORMATION, IDC_PG_NUMBERING_3, IDC_PG_LOADS_FROM_USER,
                                 IDC_PG_CONFIRM_ANALYSIS, IDC_PG_CHECK_BEFORE_REPORT})
                    EXPECT_TRUE(Checked(other, id)) << id;
                  for (int id : {IDC_PG_HALF_LENGTH, IDC_PG_NUMBERING_4, IDC_PG_LOADS_FROM_WALLS, IDC_PG_DRAW_ELEMENTS,
                                 IDC_PG_SKIP_WEAK_AXIS})
                    EXPECT_FALSE(Checked(other, id)) << id;
                },
                false));
  // Cancel stores nothing.
  const CProjectParameters defaults;
  // Compared with a newly built parameter object instead of literals, so the check follows the
  // defaults if they change. Analysis mode 1 is the modal method.
  EXPECT_EQ(defaults.m_epsilon, Parameters().m_epsilon);
  EXPECT_EQ(defaults.m_minBarClearance, Parameters().m_minBarClearance);
  EXPECT_EQ(1, project_.m_analysisMode);
}

TEST_F(ProjectGeneralSheetTest, EveryFieldIsStoredBackIntoItsParameterOrProjectField) {
  // 1997 code, normal ductility, R 4 and I 1.2: the checks pass with C16 nowhere below the minimum of 16.
  ASSERT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) {
              // The values typed in this test differ from the defaults checked above, so a field
              // that is not stored back shows up as its old value.
              const std::pair<int, const char*> quake[] = {{IDC_PG_IMPORTANCE, "1.2"}, {IDC_PG_KX, "1.5"},
                                                           {IDC_PG_KY, "0.8"},         {IDC_PG_T0, "0.4"},
                                                           {IDC_PG_BEHAVIOUR, "4"},    {IDC_PG_RIGID_BASEMENT, "-2"}};
              for (const auto& [id, text] : quake) Type(sheet.m_earthquake, id, text);
              Click(sheet.m_earthquake, 10080);  // zone 3
              Click(sheet.m_earthquake, IDC_PG_METHOD_SEMI);
              Click(sheet.m_earthquake, IDC_PG_DUCTILITY_NORMAL);
              const std::pair<int, const char*> loads[] = {
                  {IDC_PG_STEEL_SAFETY, "1.2"}, {IDC_PG_CONCRETE_SAFETY, "1.6"}, {IDC_PG_DEAD_FACTOR, "1.35"},
                  {IDC_PG_LIVE_FACTOR, "1.5"},  {IDC_PG_CONCRETE_WEIGHT, "2.4"}, {IDC_PG_SOIL_WEIGHT, "1.9"},
                  {IDC_PG_WALL_WEIGHT, "1.1"},  {IDC_PG_SUBGRADE, "3000"},       {IDC_PG_SOIL_STRESS, "25"}};
              for (const auto& [id, text] : loads) Type(sheet.m_loads, id, text);
              // Each click flips a box from its default: the average stress goes from 1 to 0, the
              // other two from 0 to 1.
              for (int id : {IDC_PG_AVERAGE_STRESS, IDC_PG_QUAKE_IN_SOIL, IDC_PG_NEGATIVE_STRESS})
                Click(sheet.m_loads, id);
              // TA and TB are typed while Z4 is still chosen; the user-defined soil is picked only
              // afterwards. Both periods must reach the parameters, and the soil class must become
              // 5.
              Type(sheet.m_dynamic, IDC_PG_TA, "0.12");
              Type(sheet.m_dynamic, IDC_PG_TB, "0.55");
              Type(sheet.m_dynamic, IDC_PG_MODE_COUNT, "6");
              Type(sheet.m_dynamic, IDC_PG_EPSILON, "0.02");
              Click(sheet.m_dynamic, IDC_PG_SOIL_DEFINED);
              // C14 at position 3 is below the minimum grade of 16 but does not stop OK, because
              // the check looks at columns, beams and panels only. Those get C25, C30 and C45.
              const char* concrete[7] = {"C25", "C30", "C20", "C14", "C35", "C40", "C45"};
              Show(sheet.m_concrete);
              for (size_t i = 0; i < 7; ++i) Choose(sheet.m_concrete, kConcreteCombos[i], concrete[i]);
              Show(sheet.m_steel);
              // Two grades alternate, S500 at even positions and S420 at odd ones, so two
              // neighbouring combos stored in each other's place would be noticed.
              for (size_t i = 0; i < 16; ++i) Choose(sheet.m_steel, kSteelCombos[i], i % 2 ? "S420" : "S500");
              Type(sheet.m_other, IDC_PG_MIN_SPACING, "3");
              Type(sheet.m_other, IDC_PG_COMBINATION_RANGE, "5");
              Type(sheet.m_other, IDC_PG_MAX_BARS, "7");
              Type(sheet.m_other, IDC_PG_MIN_BENT_REMAINDER, "2");
              Type(sheet.m_other, IDC_PG_CONTINUITY_ANGLE, "30");
              for (int id :
                   {IDC_PG_SHEAR_DEFORMATION, IDC_PG_HALF_LENGTH, IDC_PG_NUMBERING_4, IDC_PG_LOADS_FROM_WALLS,
                    IDC_PG_DRAW_ELEMENTS, IDC_PG_SKIP_WEAK_AXIS, IDC_PG_CONFIRM_ANALYSIS, IDC_PG_CHECK_BEFORE_REPORT})
                Click(sheet.m_other, id);
            }));
  // Taken after the run, and refers to the live settings that OK has written. The method, the code
  // edition and the ductility are read from the project instead.
  const CProjectParameters& p = Parameters();
  EXPECT_EQ(1.2, p.m_importance);
  EXPECT_EQ(1.5, p.m_kx);
  EXPECT_EQ(0.8, p.m_ky);
  EXPECT_EQ(0.4, p.m_t0);
  EXPECT_EQ(4.0, p.m_behaviour);
  EXPECT_EQ(1.0, p.m_weakStoreyFactor);  // not on the sheet
  EXPECT_EQ(-2, p.m_rigidBasementStorey);
  EXPECT_EQ(3, p.m_earthquakeZone);
  EXPECT_EQ(2, project_.m_analysisMode);
  EXPECT_EQ(1, project_.m_codeEdition);
  EXPECT_EQ(0, project_.m_ductilityLevel);
  EXPECT_EQ(1.2, p.m_steelSafety);
  EXPECT_EQ(1.6, p.m_concreteSafety);
  EXPECT_EQ(1.35, p.m_deadLoadFactor);
  EXPECT_EQ(1.5, p.m_liveLoadFactor);
  EXPECT_EQ(2.4, p.m_concreteWeight);
  EXPECT_EQ(1.9, p.m_soilWeight);
  EXPECT_EQ(1.1, p.m_wallWeight);
  EXPECT_EQ(3000.0, p.m_subgradeCoefficient);
  EXPECT_EQ(25.0, p.m_allowableSoilStress);
  EXPECT_EQ(0, p.m_averageSoilStress);
  EXPECT_EQ(1, p.m_soilEarthquakeCases);
  EXPECT_EQ(1, p.m_negativeSoilStress);
  EXPECT_EQ(0.12, p.m_ta);
  EXPECT_EQ(0.55, p.m_tb);
  EXPECT_EQ(6, p.m_modeCount);
  EXPECT_EQ(0.02, p.m_epsilon);
  EXPECT_EQ(5, p.m_soilClass);
  // A grade is stored as the number in its name: C25 becomes 25, S420 becomes 420.
  const int32_t concrete[7] = {25, 30, 20, 14, 35, 40, 45};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(concrete[i], p.m_concreteClasses[i]) << i;
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(i % 2 ? 420 : 500, p.m_steelClasses[i]) << i;
  // The typed 3 cm becomes 0.03 m through a conversion, so a difference in the last bits is
  // allowed. The fields stored as typed are compared exactly.
  EXPECT_DOUBLE_EQ(0.03, p.m_minBarClearance);
  EXPECT_EQ(5, p.m_combinationRange);
  EXPECT_EQ(7, p.m_maxAdditionalBars);
  EXPECT_EQ(2.0, p.m_minBottomAfterBentUp);
  EXPECT_EQ(30.0, p.m_continuityAngle);
  // These flags were clicked once each, so they hold the opposite of their defaults. The numbering
  // and the beam loads come from radio pairs instead: choosing the loads from walls turns the
  // user's beam loads off.
  EXPECT_EQ(0, p.m_shearDeformations);
  EXPECT_EQ(1, p.m_halfLengthCheck);
  EXPECT_EQ(4, p.m_numbering);
  EXPECT_EQ(0, p.m_userBeamLoads);
  EXPECT_EQ(1, p.m_drawFiniteElements);
  EXPECT_EQ(1, p.m_skipPanelWeakAxis);
  EXPECT_EQ(0, p.m_confirmAnalysis);
  EXPECT_EQ(0, p.m_checkBeforeReport);
}

TEST_F(ProjectGeneralSheetTest, TheStoredValuesFollowTheirRules) {
  // Each case gives the stored value beforehand, the text typed and the value expected after OK.
  // An epsilon of 0 becomes 0.00001 and one of 0.7 becomes 0.001, while 0.3 is taken as it is. For
  // the subgrade, soil stress, bent-up remainder and spacing a typed 0 means "keep". Their earlier
  // values are not the defaults, for example 17 where a new project has 20, so keeping can be told
  // from falling back to the default.
  const struct {
    int page;  // 1 loads, 2 dynamic, 5 other
    int id;
    const char* typed;
    // A pointer to member lets one loop set and read a different parameter for each case.
    double CProjectParameters::*field;
    double before;
    double stored;
  } cases[] = {
      {2, IDC_PG_EPSILON, "0", &CProjectParameters::m_epsilon, 0.01, 0.00001},
      {2, IDC_PG_EPSILON, "0.7", &CProjectParameters::m_epsilon, 0.01, 0.001},
      {2, IDC_PG_EPSILON, "0.3", &CProjectParameters::m_epsilon, 0.01, 0.3},
      {1, IDC_PG_SUBGRADE, "0", &CProjectParameters::m_subgradeCoefficient, 2500, 2500},
      {1, IDC_PG_SOIL_STRESS, "0", &CProjectParameters::m_allowableSoilStress, 17, 17},
      {5, IDC_PG_MIN_BENT_REMAINDER, "0", &CProjectParameters::m_minBottomAfterBentUp, 1.5, 1.5},
      {5, IDC_PG_MIN_SPACING, "0", &CProjectParameters::m_minBarClearance, 0.02, 0.02},
      {5, IDC_PG_MIN_SPACING, "2.5", &CProjectParameters::m_minBarClearance, 0.02, 0.025},
      {5, IDC_PG_CONTINUITY_ANGLE, "45", &CProjectParameters::m_continuityAngle, 0, 45},
      {5, IDC_PG_CONTINUITY_ANGLE, "12.5", &CProjectParameters::m_continuityAngle, 0, 12.5},
  };
  for (const auto& c : cases) {
    // The cases share one settings object, so the field is given its starting value before the
    // sheet opens and reads it. Changes stored by earlier cases stay in place.
    Parameters().*c.field = c.before;
    ASSERT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) {
                CPropertyPage& page = c.page == 1   ? static_cast<CPropertyPage&>(sheet.m_loads)
                                      : c.page == 2 ? static_cast<CPropertyPage&>(sheet.m_dynamic)
                                                    : static_cast<CPropertyPage&>(sheet.m_other);
                Type(page, c.id, c.typed);
              }))
        << c.id << " " << c.typed;
    EXPECT_DOUBLE_EQ(c.stored, Parameters().*c.field) << c.id << " " << c.typed;
  }
}

TEST_F(ProjectGeneralSheetTest, UnderThe1997CodeRAboveTheLimitOfTheDuctilityKeepsTheSheetOpen) {
  EXPECT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) {
              // Normal ductility refuses 4.5 here, while the R of 4 in the storing test passed; 8
              // is accepted again once high ductility is chosen.
              Click(sheet.m_earthquake, IDC_PG_DUCTILITY_NORMAL);
              Type(sheet.m_earthquake, IDC_PG_BEHAVIOUR, "4.5");
              // The answer must be queued before OK is pressed, because the box is modal and
              // PressButton would otherwise wait in it.
              ExpectMessageBox(IDOK, "Taşıyıcı sistem davranış katsayısı hatalı.");
              sheet.PressButton(PSBTN_OK);
              orv::testing::PumpUntilIdle();
              // A failed ASSERT inside the script leaves only the lambda; Run still goes on to
              // press the button if the window is there.
              ASSERT_TRUE(::IsWindow(sheet.m_hWnd));
              EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), MessageBoxes().back().type & MB_ICONMASK);
              EXPECT_EQ(8.0, Parameters().m_behaviour);  // nothing stored yet
              // R 8 is allowed with high ductility.
              Click(sheet.m_earthquake, IDC_PG_DUCTILITY_HIGH);
              Type(sheet.m_earthquake, IDC_PG_BEHAVIOUR, "8");
            }));
  // One box in total: the OK that Run presses after the script must pass without a further
  // message.
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_EQ(8.0, Parameters().m_behaviour);
  EXPECT_EQ(1, project_.m_ductilityLevel);
  // Under the old code R is not judged.
  project_.m_codeEdition = 0;
  // The method is set together with the code because the sheet pairs them: the old code goes with
  // the old method, and a dynamic method takes the 1997 code.
  project_.m_analysisMode = 0;
  EXPECT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) { Type(sheet.m_earthquake, IDC_PG_BEHAVIOUR, "9"); }));
  EXPECT_EQ(9.0, Parameters().m_behaviour);
}

TEST_F(ProjectGeneralSheetTest, TheConcreteGradesOfColumnsBeamsAndPanelsAreCheckedInThatOrderAgainstTheImportance) {
  EXPECT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) {
              // An importance of 1.5 raises the minimum grade for the three members to C20, so the
              // C16 chosen next fails for each of them.
              Type(sheet.m_earthquake, IDC_PG_IMPORTANCE, "1.5");
              Show(sheet.m_concrete);
              for (int id : {10270, 10280, 10330}) Choose(sheet.m_concrete, id, "C16");
              const struct {
                int combo;
                const char* message;
              } steps[] = {{10270, "Kolon beton kalitesi yeterli değil."},
                           {10280, "Kiriş beton kalitesi yeterli değil."},
                           {10330, "Perde beton kalitesi yeterli değil."}};
              // A press of OK reports the first failing grade and stops. Each step therefore
              // corrects the member just named, which brings the next one to light; after the
              // third correction Run's own OK goes through.
              for (const auto& step : steps) {
                ExpectMessageBox(IDOK, step.message);
                sheet.PressButton(PSBTN_OK);
                orv::testing::PumpUntilIdle();
                ASSERT_TRUE(::IsWindow(sheet.m_hWnd)) << step.message;
                Choose(sheet.m_concrete, step.combo, "C20");
              }
            }));
  // The list of boxes grows over the whole test. It still holds three after the second run, which
  // shows that C16 raised no message at an importance of 1.3.
  EXPECT_EQ(3u, MessageBoxes().size());
  EXPECT_EQ(1.5, Parameters().m_importance);
  // Below an importance of 1.4 grade 16 is enough.
  EXPECT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) {
              Type(sheet.m_earthquake, IDC_PG_IMPORTANCE, "1.3");
              Show(sheet.m_concrete);
              for (int id : {10270, 10280, 10330}) Choose(sheet.m_concrete, id, "C16");
            }));
  EXPECT_EQ(3u, MessageBoxes().size());
  EXPECT_EQ(16, Parameters().m_concreteClasses[0]);
  EXPECT_EQ(16, Parameters().m_concreteClasses[6]);
}

TEST_F(ProjectGeneralSheetTest, TheOldMethodTakesTheOldCodeWithNormalDuctilityAndADynamicMethodThe1997Code) {
  EXPECT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) {
              CPropertyPage& page = sheet.m_earthquake;
              // Choosing the old method must move the code and the ductility radios by itself and
              // grey out what no longer applies. Going back to the modal method must reverse the
              // lock on the code.
              Click(page, IDC_PG_METHOD_OLD);
              EXPECT_TRUE(Checked(page, IDC_PG_DUCTILITY_NORMAL));
              EXPECT_TRUE(Checked(page, IDC_PG_CODE_OLD));
              EXPECT_FALSE(Checked(page, IDC_PG_DUCTILITY_HIGH));
              EXPECT_FALSE(Checked(page, IDC_PG_CODE_1997));
              for (int id : {IDC_PG_DUCTILITY_NORMAL, IDC_PG_DUCTILITY_HIGH, IDC_PG_CODE_1997})
                EXPECT_FALSE(Enabled(page, id));
              EXPECT_TRUE(Enabled(page, IDC_PG_CODE_OLD));
              Click(page, IDC_PG_METHOD_MODAL);
              EXPECT_TRUE(Checked(page, IDC_PG_CODE_1997));
              EXPECT_TRUE(Enabled(page, IDC_PG_CODE_1997));
              EXPECT_FALSE(Checked(page, IDC_PG_CODE_OLD));
              EXPECT_FALSE(Enabled(page, IDC_PG_CODE_OLD));
              EXPECT_TRUE(Enabled(page, IDC_PG_DUCTILITY_HIGH));
              // Ends on the old method so that OK stores the combination forced by the lock, the
              // three zeros checked below.
              Click(page, IDC_PG_METHOD_OLD);
            }));
  EXPECT_EQ(0, project_.m_analysisMode);
  EXPECT_EQ(0, project_.m_codeEdition);
  EXPECT_EQ(0, project_.m_ductilityLevel);
  // Opened again on the old method, the ductility radios and the 1997 code stay grey.
  EXPECT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) {
              for (int id : {IDC_PG_DUCTILITY_NORMAL, IDC_PG_DUCTILITY_HIGH, IDC_PG_CODE_1997})
                EXPECT_FALSE(Enabled(sheet.m_earthquake, id)) << id;
              // The semi-dynamic method has to be clicked first: the ductility radios are grey
              // while the old method is chosen.
              Click(sheet.m_earthquake, IDC_PG_METHOD_SEMI);
              Click(sheet.m_earthquake, IDC_PG_DUCTILITY_HIGH);
            }));
  EXPECT_EQ(2, project_.m_analysisMode);
  EXPECT_EQ(1, project_.m_codeEdition);
  EXPECT_EQ(1, project_.m_ductilityLevel);
}

TEST_F(ProjectGeneralSheetTest, WithResultsOnlyAChangeAsksAndNoKeepsTheSheetOpenAndTheResults) {
  // Marks the three analyses as done. With these flags set, storing a changed value discards
  // results, and that is what the question is about.
  project_.m_analysisDone = {1, 1, 1};
  EXPECT_EQ(IDOK, Run([&](CProjectGeneralSheet& sheet) {
              Type(sheet.m_earthquake, IDC_PG_KX, "1.2");
              // Answering No must cancel the whole OK: the sheet stays open, the flags stay set
              // and the typed 1.2 has not reached the parameters.
              ExpectMessageBox(IDNO, "Bunu yapmak istediğinizden emin misiniz ?");
              sheet.PressButton(PSBTN_OK);
              orv::testing::PumpUntilIdle();
              ASSERT_TRUE(::IsWindow(sheet.m_hWnd));
              EXPECT_EQ(1u, MessageBoxes().size());
              EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone);
              EXPECT_EQ(1.0, Parameters().m_kx);  // nothing stored yet
              // This answer is for the OK that Run presses once the script has returned. The
              // question comes again because the change is still in the field.
              ExpectMessageBox(IDYES, "Bunu yapmak istediğinizden emin misiniz ?");
            }));
  EXPECT_EQ(2u, MessageBoxes().size());
  // Yes stores the value and clears the three flags together, although just one coefficient was
  // changed.
  EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_.m_analysisDone);
  EXPECT_EQ(1.2, Parameters().m_kx);
}

TEST_F(ProjectGeneralSheetTest, OKOnValuesLeftAsTheyWereKeepsTheResultsAndEveryValueAsItWas) {
  // A value no field shows to its last digit, and a ten-thousandth the field rounds away.
  Parameters().m_kx = 1.23456789012345;
  // Read back from its field as text this would become 2000. If OK wrote back the displayed text,
  // the parameter would change without the user having touched it, and the results would be lost.
  Parameters().m_subgradeCoefficient = 2000.00000000001;
  project_.m_analysisDone = {1, 1, 1};
  // A copy, not a reference: it has to keep the state from before the runs.
  const CProjectParameters before = Parameters();
  // Four ways of pressing OK without a real change. The third types the same values in another
  // form, "1.150" for 1.15 and "0.010" for 0.01, and a 0 that keeps the old subgrade value. The
  // last ends on the method it started from.
  const struct {
    const char* what;
    std::function<void(CProjectGeneralSheet&)> script;
  } runs[] = {
      {"opened and closed", [](CProjectGeneralSheet&) {}},
      {"every page seen",
       [](CProjectGeneralSheet& sheet) {
         for (CPropertyPage* page :
              {static_cast<CPropertyPage*>(&sheet.m_loads), static_cast<CPropertyPage*>(&sheet.m_other),
               static_cast<CPropertyPage*>(&sheet.m_earthquake)})
           Show(*page);
       }},
      {"the same numbers typed again",
       [](CProjectGeneralSheet& sheet) {
         Type(sheet.m_loads, IDC_PG_STEEL_SAFETY, "1.150");
         Type(sheet.m_loads, IDC_PG_SUBGRADE, "0");  // kept
         Type(sheet.m_dynamic, IDC_PG_EPSILON, "0.010");
       }},
      {"a method clicked and clicked back",
       [](CProjectGeneralSheet& sheet) {
         Click(sheet.m_earthquake, IDC_PG_METHOD_SEMI);
         Click(sheet.m_earthquake, IDC_PG_METHOD_MODAL);
       }},
  };
  // The runs share one project and one set of parameters, so a run that altered something would
  // make the later ones fail too; the trace names the run.
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    EXPECT_EQ(IDOK, Run(run.script));
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone);
    // Compares the images byte by byte, so a change in the last digits of a number counts as a
    // difference.
    EXPECT_EQ(Image(before), Image(Parameters()));
    EXPECT_EQ(1, project_.m_analysisMode);
  }
}

TEST_F(ProjectGeneralSheetTest, ARefusedValueIsToldBeforeAnyQuestionAndAsksNothingMore) {
  // Results exist, so an accepted change would bring up the question. Both refusals must come
  // before it, which the box counts in the script confirm.
  project_.m_analysisDone = {1, 1, 1};
  EXPECT_EQ(IDCANCEL, Run(
                          [&](CProjectGeneralSheet& sheet) {
                            // A value out of its range, on the page in front.
                            Type(sheet.m_loads, IDC_PG_DEAD_FACTOR, "14");
                            ExpectMessageBox(IDOK,
                                             "Zati yük faktörü alanındaki değer geçersiz.\nDeğer 1 ile 2 arasında bir "
                                             "sayı olmalı.");
                            sheet.PressButton(PSBTN_OK);
                            orv::testing::PumpUntilIdle();
                            ASSERT_TRUE(::IsWindow(sheet.m_hWnd));
                            EXPECT_EQ(1u, MessageBoxes().size());
                            // Puts the allowed value back, or the next OK would stop at this field
                            // again and never reach the check of R.
                            Type(sheet.m_loads, IDC_PG_DEAD_FACTOR, "1.4");
                            // R beyond what normal ductility allows under the 1997 code.
                            Click(sheet.m_earthquake, IDC_PG_DUCTILITY_NORMAL);
                            // 6 lies within the field's own range of 1 to 10, so the range check
                            // lets it through and the rule for normal ductility is what refuses
                            // it.
                            Type(sheet.m_earthquake, IDC_PG_BEHAVIOUR, "6");
                            ExpectMessageBox(IDOK, "Taşıyıcı sistem davranış katsayısı hatalı.");
                            sheet.PressButton(PSBTN_OK);
                            orv::testing::PumpUntilIdle();
                            ASSERT_TRUE(::IsWindow(sheet.m_hWnd));
                            EXPECT_EQ(2u, MessageBoxes().size());
                            EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers());
                          },
                          false));
  // After two refusals and a Cancel the flags, the load factor, R and the ductility are as they
  // were at the start.
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone);
  EXPECT_EQ(1.4, Parameters().m_deadLoadFactor);
  EXPECT_EQ(8.0, Parameters().m_behaviour);
  EXPECT_EQ(1, project_.m_ductilityLevel);
}

TEST_F(ProjectGeneralSheetTest, EveryNumberFieldRefusesWhatTheAnalysisCannotUseNamingItsRange) {
  struct Field {
    int page;  // 0 earthquake, 1 loads, 2 dynamic, 5 other
    int id;
    const char* label;
    const char* range;
    // Decides whether "0" is tried as a bad value. It is true both where 0 lies in the range, as
    // for the wall weight, and where it means keeping the old value although the range in the
    // message starts above it, as for the subgrade.
    bool zeroTaken;  // 0 is a value of the field, or keeps the one it had
    const char* negative;
    const char* beyond = nullptr;  // a number just past the range's top, where the field has one of its own
  };
  // The labels are part of the expected message, so they must match the sheet's wording down to
  // the double spaces. The rigid basement accepts negative storeys down to −99, so its bad
  // negative value is −150.
  const Field fields[] = {
      {0, IDC_PG_IMPORTANCE, "Yapı önem katsayısı  (I)", "1 ile 2", false, "-1"},
      {0, IDC_PG_KX, "Yapı tipi katsayısı X   (Kx)", "0.1 ile 10", false, "-0.5"},
      {0, IDC_PG_KY, "Yapı tipi katsayısı Y   (Ky)", "0.1 ile 10", false, "-0.5"},
      {0, IDC_PG_T0, "Zemin hakim periyodu   [sn] (T0)", "0.01 ile 10", false, "-0.25"},
      {0, IDC_PG_BEHAVIOUR, "Taşıyıcı sist. davranış katsayısı    (R)", "1 ile 10", false, "-8"},
      {0, IDC_PG_RIGID_BASEMENT, "Madde 6.7.2 için üst rijit bodrum katı numarası", "-99 ile 99", true, "-150"},
      {1, IDC_PG_STEEL_SAFETY, "Çelik güvenlik katsayısı", "1 ile 2", false, "-1.15"},
      {1, IDC_PG_CONCRETE_SAFETY, "Beton güvenlik katsayısı", "1 ile 2", false, "-1.5"},
      {1, IDC_PG_DEAD_FACTOR, "Zati yük faktörü", "1 ile 2", false, "-1.4"},
      {1, IDC_PG_LIVE_FACTOR, "Hareketli yük faktörü", "1 ile 2", false, "-1.6"},
      {1, IDC_PG_CONCRETE_WEIGHT, "Beton birim ağırlığı  (t / m3)", "1 ile 5", false, "-2.5"},
      {1, IDC_PG_SOIL_WEIGHT, "Toprak birim ağırlığı  (t / m3)", "1 ile 5", false, "-2.1"},
      {1, IDC_PG_WALL_WEIGHT, "Ak hesabı için duvar ağırlığı (t / m3)", "0 ile 5", true, "-1.3"},
      {1, IDC_PG_SUBGRADE, "Yatak katsayısı (t/m3)", "1 ile 100000", true, "-2000"},
      {1, IDC_PG_SOIL_STRESS, "Zemin emniyet gerilmesi", "1 ile 1000", true, "-20"},
      {2, IDC_PG_TA, "TA", "0.01 ile 5", false, "-0.1"},
      {2, IDC_PG_TB, "TB", "0.01 ile 5", false, "-0.3"},
      {2, IDC_PG_MODE_COUNT, "Mod sayısı", "1 ile 100", false, "-4"},
      {2, IDC_PG_EPSILON, "Epsilon", "0 ile 1", true, "-0.01"},
      {5, IDC_PG_MIN_SPACING, "İki donatı arası minimum mesafe", "1 ile 10", true, "-2.5"},
      {5, IDC_PG_COMBINATION_RANGE, "Donatı seçimi için izin verilen kombinasyon aralığı", "0 ile 20", true, "-1"},
      {5, IDC_PG_MAX_BARS, "Maksimum ilave donatı sayısı", "0 ile 20", true, "-4"},
      {5, IDC_PG_MIN_BENT_REMAINDER, "Min. pilye alt kalan", "0.01 ile 10", true, "-1"},
      {5, IDC_PG_CONTINUITY_ANGLE, "Arasındaki açı", "0 ile 45", true, "-30", "60"},
  };
  // Results are there: a refused value must not ask about them, nor lose them.
  project_.m_analysisDone = {1, 1, 1};
  const CProjectParameters before = Parameters();
  // One sheet per page number. The two pages not listed hold the concrete and steel grade combos,
  // which are not typed numbers.
  for (int pageNumber : {0, 1, 2, 5}) {
    SCOPED_TRACE(pageNumber);
    EXPECT_EQ(IDCANCEL, Run(
                            [&](CProjectGeneralSheet& sheet) {
                              CPropertyPage& page = pageNumber == 0   ? static_cast<CPropertyPage&>(sheet.m_earthquake)
                                                    : pageNumber == 1 ? static_cast<CPropertyPage&>(sheet.m_loads)
                                                    : pageNumber == 2 ? static_cast<CPropertyPage&>(sheet.m_dynamic)
                                                                      : static_cast<CPropertyPage&>(sheet.m_other);
                              Show(page);
                              for (const Field& field : fields) {
                                if (field.page != pageNumber) continue;
                                // Kept so that the field can be given back its own text after its
                                // bad values. Otherwise OK would go on stopping at it while the
                                // next field is tried.
                                const std::string shown = Text(page, field.id);
                                // Besides the negative value: a number that is finite but huge, a
                                // word, and a text that starts as a number and goes on. A parser
                                // that stopped at the first odd character would read the last one
                                // as 0.2, which some of the ranges allow. The importance field
                                // thus gets five tries, these four and "0".
                                std::vector<const char*> typed = {field.negative, "1e308", "iki", "0.2-1"};
                                if (!field.zeroTaken) typed.push_back("0");
                                if (field.beyond) typed.push_back(field.beyond);
                                for (const char* text : typed) {
                                  SCOPED_TRACE(std::string(field.label) + ": " + text);
                                  // Set as a paste would set it: the field's key filter lets no letter in.
                                  ::SetWindowTextA(Item(page, field.id), text);
                                  // The count before the press, so that exactly one new box can be
                                  // required for each bad text: the message, with no question
                                  // about the results after it.
                                  const size_t boxes = MessageBoxes().size();
                                  ExpectMessageBox(IDOK, std::string(field.label) +
                                                             " alanındaki değer geçersiz.\nDeğer " + field.range +
                                                             " arasında bir sayı olmalı.");
                                  sheet.PressButton(PSBTN_OK);
                                  orv::testing::PumpUntilIdle();
                                  ASSERT_TRUE(::IsWindow(sheet.m_hWnd));
                                  EXPECT_EQ(boxes + 1, MessageBoxes().size());
                                  EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers());
                                  // After the message the focus must be on the refused field, so
                                  // that the user can correct it at once.
                                  EXPECT_EQ(Item(page, field.id), ::GetFocus());
                                }
                                ::SetWindowTextA(Item(page, field.id), shown.c_str());
                              }
                            },
                            false));
  }
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone);
  // The sheet was cancelled on each page, and the refused presses of OK before that must not have
  // stored anything, not even the fields that were in order.
  EXPECT_EQ(Image(before), Image(Parameters()));
}

namespace {

// The design spectrum of the soil's corner periods and its place in the preview, written out here on their own.
double Spectrum(double t, double ta, double tb) {
  // Rises in a straight line from 1.0 at T = 0 to 2.5 at TA, stays flat up to TB, then falls with
  // the power 0.8 but not below 0.7. At T = 2.5 the periods 0.20 and 0.90 give about 1.10; with
  // 0.10 and 0.30 the power alone would give about 0.46, so the floor of 0.7 applies. TA must not
  // be 0.
  if (t <= ta) return 1.0 + 1.5 * t / ta;
  if (t <= tb) return 2.5;
  return std::max(2.5 * std::pow(tb / t, 0.8), 0.7);
}
POINT Place(double t, double s, int w, int h) {
  // A width of w pixels stands for 3 seconds and a height of h for 3.5 units of the spectrum, with
  // the origin 25 pixels from the left and 15 from the bottom. In a 300 by 210 area, T = 1 and S =
  // 2.5 fall on x = 125, y = 210 − 150 − 15 = 45.
  return POINT{static_cast<LONG>(std::lround(t * w / 3.0 + 25)),
               static_cast<LONG>(std::lround(h - s * 2.0 * h / 7.0 - 15))};
}

}  // namespace

TEST_F(ProjectGeneralSheetTest, ThePreviewDrawsTheSpectrumOfEachSoilClassWhereTheMappingPlacesIt) {
  Run(
      [&](CProjectGeneralSheet& sheet) {
        CProjectDynamicPage& page = sheet.m_dynamic;
        // Typed before the classes are walked through, because the user-defined soil at the end of
        // the list draws its curve from these two fields. The other classes must ignore them.
        Type(page, IDC_PG_TA, "0.25");
        Type(page, IDC_PG_TB, "0.7");
        const struct {
          int radio;
          double ta, tb;
        } classes[] = {{10150, 0.10, 0.30},
                       {10160, 0.15, 0.40},
                       {10170, 0.15, 0.60},
                       {10180, 0.20, 0.90},
                       {IDC_PG_SOIL_DEFINED, 0.25, 0.70}};
        HWND preview = Item(page, IDC_PG_SPECTRUM);
        RECT client;
        ::GetClientRect(preview, &client);
        const int w = client.right, h = client.bottom;
        // Stops the script if the preview has no proper size; the points to be checked would
        // otherwise crowd together or fall outside it.
        ASSERT_GT(w, 100);
        for (const auto& c : classes) {
          Click(page, c.radio);
          ::UpdateWindow(preview);
          orv::testing::PumpUntilIdle();
          // The start of the curve, its two corners and a point on the falling part or, for the
          // first two classes, on the floor. Wrong corner periods would shift the line away from
          // these pixels.
          for (double t : {0.0, c.ta, c.tb, 2.5}) {
            // The pixel is computed from the formulas above and not asked from the preview, so an
            // error in its drawing cannot hide in the expected place.
            const POINT at = Place(t, Spectrum(t, c.ta, c.tb), w, h);
            EXPECT_EQ(0xFF0000u, orv::testing::ClientPixelAt(preview, at) & 0xFFFFFF)
                << c.radio << " T " << t << " at " << at.x << "," << at.y;
          }
          // Off the curve, inside the plot: the background.
          const POINT off = Place(2.0, 2.9, w, h);
          // 2.9 lies above the plateau of 2.5, so no class's curve passes there. Without this
          // check an area filled with the line's colour would pass the points above.
          EXPECT_NE(0xFF0000u, orv::testing::ClientPixelAt(preview, off) & 0xFFFFFF);
        }
      },
      false);
}
