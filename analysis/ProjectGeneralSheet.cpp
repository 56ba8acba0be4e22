// "Proje Genel Ayarları": the project's analysis and design parameters on six pages, checked against the 1997
// earthquake code on OK.
#include "analysis/ProjectGeneralSheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/quake/Spectrum.h"
#include "design/Materials.h"
#include "foundation/TextUtils.h"
#include "model/AnalysisGuard.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/SettingsRecord.h"
#include "resources/analysis.h"
#include "ui/DialogItems.h"
#include "ui/ParamValueCheck.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_projectGeneralPage = 0;

// The same string limits what several number edits accept while typing. Range and meaning are
// judged later, in the pages' OnKillActive, so a text such as "1-2" is not stopped by the
// character set alone.
const char kSignedDigits[] = "0123456789.-";
const char kDigits[] = "0123456789.";

// Hands out the live settings by reference, so an assignment through it takes effect for the whole
// program at once. The pages read through it and write into a CProjectGeneralValues instead; Hold
// is the place that writes back.
CProjectParameters& Parameters() { return g_designSettings->m_project; }

// The parameters as the files hold them, to tell two sets apart field by field.
std::array<BYTE, CProjectParameters::SIZE> StoredImage(CProjectParameters parameters) {
  // The parameter is a copy, so Exchange runs on that copy and not on the caller's object. The
  // image starts zeroed, which makes bytes the writer leaves alone equal in any two images.
  std::array<BYTE, CProjectParameters::SIZE> image{};
  CSettingsImageWriter writer(image.data(), static_cast<int32_t>(image.size()));
  parameters.Exchange(writer);
  return image;
}

// The program's tolerance of a comparison with b.
double Tolerance(double b) { return (std::fabs(b) + 1) * 1e-7; }

// Reads the button state, which a disabled button still has. OnMethod relies on this when it moves
// a choice and then greys it out.
bool Checked(CWnd* page, int item) { return ::IsDlgButtonChecked(page->m_hWnd, item) == BST_CHECKED; }

// A double field of the parameters with its item and edit characters.
struct NumberField {
  int item;
  double CProjectParameters::*field;
  const char* chars;
  // Handed on to GetDlgItemDouble: with 1 a typed 0 leaves the target as it was, with 0 a typed 0
  // is stored.
  BYTE keep;
};

// The radios of a choice spaced by ten ids, the first for value `first`.
int RadioOf(int firstItem, int value, int first) { return firstItem + 10 * (value - first); }

// The value of the checked radio of `count` radios spaced by ten ids, or `fallback` when none is checked.
int CheckedRadio(CWnd* page, int firstItem, int count, int first, int fallback) {
  // The inverse of RadioOf, so ids must stay ten apart. For the earthquake zone (first = 1) a
  // check on the third radio, firstItem + 20, gives 1 + 2 = 3.
  for (int i = 0; i < count; ++i)
    if (Checked(page, firstItem + 10 * i)) return first + i;
  return fallback;
}

}  // namespace

// The values

CProjectGeneralValues CProjectGeneralValues::Held() {
  // Parameters come from the program's settings, the other three values from the open project.
  // With no project open those three stay as a new CProjectGeneralValues has them.
  CProjectGeneralValues values;
  values.parameters = Parameters();
  if (const CProject* project = GetOpenProject()) {
    values.method = project->m_analysisMode;
    values.codeEdition = project->m_codeEdition;
    values.ductility = project->m_ductilityLevel;
  }
  return values;
}

// The counterpart of Held. With no project open the parameters are still written, while method,
// code edition and ductility have nowhere to go and are dropped.
void CProjectGeneralValues::Hold() const {
  Parameters() = parameters;
  if (CProject* project = GetOpenProject()) {
    project->m_analysisMode = method;
    project->m_codeEdition = codeEdition;
    project->m_ductilityLevel = ductility;
  }
}

// Compares three states: what the sheet shows now, what it showed when it opened, and what the
// program holds at this moment. A value counts as changed when it differs from both of the others,
// so neither an untouched field nor one that already matches the held value asks for a new
// analysis.
bool CProjectGeneralValues::ChangesFrom(const CProjectGeneralValues& opened, const CProjectGeneralValues& held) const {
  // With before = 1 and kept = 1, a shown 2 is a change. With before = 1 and kept = 2, neither a
  // shown 1 (untouched) nor a shown 2 (already held) is one.
  const auto changed = [](int32_t value, int32_t before, int32_t kept) { return value != before && value != kept; };
  if (changed(method, opened.method, held.method) || changed(codeEdition, opened.codeEdition, held.codeEdition) ||
      changed(ductility, opened.ductility, held.ductility))
    return true;
  // The parameters are compared in their stored form, so a difference that storing does not keep
  // is no change.
  const auto now = StoredImage(parameters), before = StoredImage(opened.parameters),
             kept = StoredImage(held.parameters);
  // Exchange on a default object collects the offset and width of the fields. The images were laid
  // out by the same Exchange, so one list of offsets fits all three.
  CSettingsFieldList fields;
  CProjectParameters listed;
  listed.Exchange(fields);
  // Fields are judged one at a time because the three-way rule holds per field. Comparing whole
  // images would mix a field the user left alone with another that was changed elsewhere while the
  // sheet was open.
  for (const CSettingsFieldList::Field& field : fields.GetFields()) {
    const auto at = [&](const std::array<BYTE, CProjectParameters::SIZE>& image) {
      return std::vector<BYTE>(image.begin() + field.offset, image.begin() + field.offset + field.width);
    };
    if (at(now) != at(before) && at(now) != at(kept)) return true;
  }
  return false;
}

// Spectrum preview

// Only the owner-draw message the page hands back.
BEGIN_MESSAGE_MAP(CSpectrumPreview, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

double CSpectrumPreview::Value(double period, double ta, double tb) { return SpectrumCoefficient(period, ta, tb); }

// Maps 3 s onto the full width and S = 3.5 onto the full height, shifted by margins of 25 pixels
// on the left and 15 at the bottom. In a 300 by 210 client, period 2.5 and S 2.5 give x = 250 + 25
// = 275 and y = 210 - 150 - 15 = 45. Pixel y grows downwards, hence the subtraction from the
// height.
POINT CSpectrumPreview::PointOf(double period, double value, int width, int height) {
  return POINT{static_cast<LONG>(std::lround(period * width / 3.0 + 25)),
               static_cast<LONG>(std::lround(height - value * 2.0 * height / 7.0 - 15))};
}

// Paints the whole preview again from m_ta and m_tb, so changing those two and invalidating the
// button is enough to refresh it. The order matters: grid, axes, marks, then the curve on top.
void CSpectrumPreview::DrawItem(LPDRAWITEMSTRUCT item) {
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  // The scale follows the client size, so nothing here depends on the dialog's font or resolution
  // except the fixed margins and label offsets.
  const int w = client.right - client.left, h = client.bottom - client.top;
  // The button's own paint hands its device over; anything else draws on the window.
  HDC dc = item && item->hDC ? item->hDC : ::GetDC(m_hWnd);
  ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  const auto at = [&](double period, double value) { return PointOf(period, value, w, h); };
  const auto line = [&](POINT a, POINT b) {
    ::MoveToEx(dc, a.x, a.y, nullptr);
    ::LineTo(dc, b.x, b.y);
  };

  // The dotted grid every half second and every half unit of S.
  HPEN grid = ::CreatePen(PS_DOT, 1, RGB(128, 128, 128));
  // The first SelectObject returns the device's own pen. The later selections return pens made
  // here, so this is the one to restore before the three are deleted; a pen still selected into a
  // device must not be deleted.
  HGDIOBJ oldPen = ::SelectObject(dc, grid);
  // Six verticals at 0, 0.5 up to 2.5 s, each drawn from S = 0 to S = 3.0.
  for (int i = 0; i <= 5; ++i) line(at(0.5 * i, 0), at(0.5 * i, 3.0));
  // Seven horizontals at S = 0, 0.5 up to 3.0.
  for (int i = 0; i <= 6; ++i) line(at(0, 0.5 * i), at(LAST_PERIOD, 0.5 * i));

  // The axes with their arrow heads.
  HPEN axis = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  ::SelectObject(dc, axis);
  const POINT origin = at(0, 0);
  // The axes end 4 pixels from the edge of the client whatever the scale, so they run past the
  // last grid line.
  const POINT xEnd{w - 4, origin.y}, yEnd{origin.x, 4};
  line(origin, xEnd);
  line(xEnd, POINT{xEnd.x - 5, xEnd.y - 3});
  line(xEnd, POINT{xEnd.x - 5, xEnd.y + 3});
  line(origin, yEnd);
  line(yEnd, POINT{yEnd.x - 3, yEnd.y + 5});
  line(yEnd, POINT{yEnd.x + 3, yEnd.y + 5});

  // The marks: S of the plateau and of zero period, and the two corner periods.
  ::SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  // The alignment decides which point of the text p is: its top right corner for the S labels, its
  // top centre for the period labels.
  const auto mark = [&](const char* text, POINT p, UINT align) {
    ::SetTextAlign(dc, align);
    ::TextOutA(dc, p.x, p.y, text, static_cast<int>(std::strlen(text)));
  };
  const POINT plateau = at(0, 2.5), one = at(0, 1.0);
  mark("2.5", POINT{plateau.x - 3, plateau.y - 6}, TA_RIGHT | TA_TOP);
  mark("1.0", POINT{one.x - 3, one.y - 6}, TA_RIGHT | TA_TOP);
  // The two period labels move with the soil class, as they stand under the corner periods being
  // drawn.
  mark("TA", POINT{at(m_ta, 0).x, origin.y + 2}, TA_CENTER | TA_TOP);
  mark("TB", POINT{at(m_tb, 0).x, origin.y + 2}, TA_CENTER | TA_TOP);
  ::SelectObject(dc, oldFont);

  // The curve, last, over everything else.
  HPEN curve = ::CreatePen(PS_SOLID, 1, CURVE_COLOUR);
  ::SelectObject(dc, curve);
  // Up to TB the spectrum is two straight pieces, a rise from 1.0 at period 0 to 2.5 at TA and
  // then the plateau, so their end points are enough.
  POINT p = at(0, 1.0);
  ::MoveToEx(dc, p.x, p.y, nullptr);
  p = at(m_ta, 2.5);
  ::LineTo(dc, p.x, p.y);
  p = at(m_tb, 2.5);
  ::LineTo(dc, p.x, p.y);
  // Beyond TB the curve bends and is sampled every 0.03 s; for TB = 0.90 the first sample is at
  // 0.93 s. The steps need not land on LAST_PERIOD, so that point is drawn separately after the
  // loop. A TB close to or past the end gives no samples at all.
  for (double period = m_tb + 0.03; period < LAST_PERIOD; period += 0.03) {
    p = at(period, Value(period, m_ta, m_tb));
    ::LineTo(dc, p.x, p.y);
  }
  p = at(LAST_PERIOD, Value(LAST_PERIOD, m_ta, m_tb));
  ::LineTo(dc, p.x, p.y);
  // A line leaves out its last pixel; the curve ends on its point at 2.5 s.
  ::SetPixel(dc, p.x, p.y, CURVE_COLOUR);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(curve);
  ::DeleteObject(axis);
  ::DeleteObject(grid);
  // A device taken with GetDC has to be released here. The one that came with the draw message
  // belongs to the sender and must be left alone.
  if (!item || !item->hDC) ::ReleaseDC(m_hWnd, dc);
}

// Page "Deprem"

namespace {

// One table serves both filling the edits and reading them back, so a field cannot be shown from
// one member and stored into another. The rows use m_edits 0 to 4, and the basement storey has
// slot 5. A further row needs the loop bound in OnInitDialog and the slots adjusted too.
const NumberField kEarthquakeNumbers[5] = {
    {IDC_PG_IMPORTANCE, &CProjectParameters::m_importance, kSignedDigits, 0},
    {IDC_PG_KX, &CProjectParameters::m_kx, kSignedDigits, 0},
    {IDC_PG_KY, &CProjectParameters::m_ky, kSignedDigits, 0},
    {IDC_PG_T0, &CProjectParameters::m_t0, kSignedDigits, 0},
    {IDC_PG_BEHAVIOUR, &CProjectParameters::m_behaviour, kSignedDigits, 0},
};

}  // namespace

// The three method radios share one handler, which looks up the checked one itself.
BEGIN_MESSAGE_MAP(CProjectEarthquakePage, COrvPropertyPage)
ON_BN_CLICKED(IDC_PG_METHOD_OLD, OnMethod)
ON_BN_CLICKED(IDC_PG_METHOD_MODAL, OnMethod)
ON_BN_CLICKED(IDC_PG_METHOD_SEMI, OnMethod)
END_MESSAGE_MAP()

CProjectEarthquakePage::CProjectEarthquakePage() : COrvPropertyPage(IDD_PROJECT_EARTHQUAKE) {}

BOOL CProjectEarthquakePage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (size_t i = 0; i < 5; ++i) {
    m_edits[i].SubclassWithChars(this, kEarthquakeNumbers[i].item, kEarthquakeNumbers[i].chars);
    SetDlgItemDouble(this, kEarthquakeNumbers[i].item, Parameters().*kEarthquakeNumbers[i].field);
  }
  // The basement storey is a whole number, so its edit takes no decimal point.
  m_edits[5].SubclassWithChars(this, IDC_PG_RIGID_BASEMENT, "-0123456789");
  ::SetDlgItemInt(m_hWnd, IDC_PG_RIGID_BASEMENT, static_cast<UINT>(Parameters().m_rigidBasementStorey), TRUE);
  ::CheckRadioButton(m_hWnd, RadioOf(IDC_PG_ZONE1, 1, 1), RadioOf(IDC_PG_ZONE1, 4, 1),
                     RadioOf(IDC_PG_ZONE1, Parameters().m_earthquakeZone, 1));
  const CProject* project = GetOpenProject();
  // With no project open, all three choices show value 1, which is the second radio of each group.
  const int32_t method = project ? project->m_analysisMode : 1;
  const int32_t code = project ? project->m_codeEdition : 1;
  const int32_t ductility = project ? project->m_ductilityLevel : 1;
  ::CheckRadioButton(m_hWnd, IDC_PG_METHOD_OLD, IDC_PG_METHOD_SEMI, RadioOf(IDC_PG_METHOD_OLD, method, 0));
  // Sets the same locks as OnMethod does on a click, because checking a radio from code sends no
  // click message. The old method leaves neither the 1997 code nor a ductility level to choose;
  // the two dynamic methods lock out the old code.
  if (method == 0) {
    for (int item : {IDC_PG_DUCTILITY_NORMAL, IDC_PG_DUCTILITY_HIGH, IDC_PG_CODE_1997}) EnableDlgItem(this, item, 0);
  } else if (method == 1 || method == 2) {
    EnableDlgItem(this, IDC_PG_CODE_OLD, 0);
  }
  ::CheckRadioButton(m_hWnd, IDC_PG_CODE_OLD, IDC_PG_CODE_1997, RadioOf(IDC_PG_CODE_OLD, code, 0));
  ::CheckRadioButton(m_hWnd, IDC_PG_DUCTILITY_NORMAL, IDC_PG_DUCTILITY_HIGH,
                     RadioOf(IDC_PG_DUCTILITY_NORMAL, ductility, 0));
  return TRUE;
}

// Keeps code edition and ductility consistent with the method. Each choice that becomes
// unavailable is first moved to a permitted radio, since Store reads the checked radio whether or
// not it is enabled.
void CProjectEarthquakePage::OnMethod() {
  const bool old = Checked(this, IDC_PG_METHOD_OLD);
  if (old) {
    ::CheckRadioButton(m_hWnd, IDC_PG_DUCTILITY_NORMAL, IDC_PG_DUCTILITY_HIGH, IDC_PG_DUCTILITY_NORMAL);
    ::CheckRadioButton(m_hWnd, IDC_PG_CODE_OLD, IDC_PG_CODE_1997, IDC_PG_CODE_OLD);
  }
  // Going back from the old method enables the ductility radios but does not bring back an earlier
  // choice; normal stays checked until the user picks another.
  EnableDlgItem(this, IDC_PG_DUCTILITY_NORMAL, old ? 0 : 1);
  EnableDlgItem(this, IDC_PG_DUCTILITY_HIGH, old ? 0 : 1);
  // The dynamic methods exist only under the 1997 code.
  if (!old) ::CheckRadioButton(m_hWnd, IDC_PG_CODE_OLD, IDC_PG_CODE_1997, IDC_PG_CODE_1997);
  EnableDlgItem(this, IDC_PG_CODE_1997, old ? 0 : 1);
  EnableDlgItem(this, IDC_PG_CODE_OLD, old ? 1 : 0);
}

BOOL CProjectEarthquakePage::OnKillActive() {
  const NumberRangeField numbers[] = {SettingsRangeField(IDC_PG_IMPORTANCE, IMPORTANCE_RANGE),
                                      SettingsRangeField(IDC_PG_KX, STRUCTURE_TYPE_X_RANGE),
                                      SettingsRangeField(IDC_PG_KY, STRUCTURE_TYPE_Y_RANGE),
                                      SettingsRangeField(IDC_PG_T0, SOIL_PERIOD_RANGE),
                                      SettingsRangeField(IDC_PG_BEHAVIOUR, BEHAVIOUR_RANGE),
                                      SettingsRangeField(IDC_PG_RIGID_BASEMENT, RIGID_BASEMENT_RANGE)};
  // The base class is reached only when the ranges pass. A refused value returns FALSE, which
  // keeps the page in front; the sheet's ConfirmOK calls this same method before OK goes on.
  return CheckNumberRanges(this, numbers) && COrvPropertyPage::OnKillActive();
}

// Writes into the values it is given and not into the settings, so it can be called at any time to
// learn what the page shows. CProjectGeneralSheet::Shown passes the held values, which serve as
// the fallbacks below.
void CProjectEarthquakePage::Store(CProjectGeneralValues& values) {
  CProjectParameters& p = values.parameters;
  for (const NumberField& number : kEarthquakeNumbers)
    GetDlgItemDouble(this, number.item, p.*number.field, number.keep);
  p.m_rigidBasementStorey = GetDlgItemIntOr(this, IDC_PG_RIGID_BASEMENT, p.m_rigidBasementStorey);
  p.m_earthquakeZone = CheckedRadio(this, IDC_PG_ZONE1, 4, 1, p.m_earthquakeZone);
  // If no radio of a group is checked, the value that came in stays.
  values.method = CheckedRadio(this, IDC_PG_METHOD_OLD, 3, 0, values.method);
  values.codeEdition = CheckedRadio(this, IDC_PG_CODE_OLD, 2, 0, values.codeEdition);
  values.ductility = CheckedRadio(this, IDC_PG_DUCTILITY_NORMAL, 2, 0, values.ductility);
}

// Page "Yük-Güvenlik"

namespace {

// The last two rows carry keep = 1, matching the fields that OnKillActive allows to be typed as 0.
// The two places have to agree.
const NumberField kLoadNumbers[9] = {
    {IDC_PG_STEEL_SAFETY, &CProjectParameters::m_steelSafety, kSignedDigits, 0},
    {IDC_PG_CONCRETE_SAFETY, &CProjectParameters::m_concreteSafety, kSignedDigits, 0},
    {IDC_PG_DEAD_FACTOR, &CProjectParameters::m_deadLoadFactor, kSignedDigits, 0},
    {IDC_PG_LIVE_FACTOR, &CProjectParameters::m_liveLoadFactor, kSignedDigits, 0},
    {IDC_PG_CONCRETE_WEIGHT, &CProjectParameters::m_concreteWeight, kSignedDigits, 0},
    {IDC_PG_SOIL_WEIGHT, &CProjectParameters::m_soilWeight, kSignedDigits, 0},
    {IDC_PG_WALL_WEIGHT, &CProjectParameters::m_wallWeight, kSignedDigits, 0},
    {IDC_PG_SUBGRADE, &CProjectParameters::m_subgradeCoefficient, kSignedDigits, 1},
    {IDC_PG_SOIL_STRESS, &CProjectParameters::m_allowableSoilStress, kDigits, 1},
};

// The order ties box i to m_checks[i], and OnInitDialog and Store name the parameters in this same
// order.
const int kLoadChecks[3] = {IDC_PG_AVERAGE_STRESS, IDC_PG_QUAKE_IN_SOIL, IDC_PG_NEGATIVE_STRESS};

}  // namespace

CProjectLoadsPage::CProjectLoadsPage() : COrvPropertyPage(IDD_PROJECT_LOADS) {}

void CProjectLoadsPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  for (size_t i = 0; i < 3; ++i) DDXCheckByte(pDX, kLoadChecks[i], m_checks[i]);
}

BOOL CProjectLoadsPage::OnInitDialog() {
  // Has to come before the base call, which runs the data exchange and ticks the boxes from
  // m_checks.
  m_checks = {Parameters().m_averageSoilStress, Parameters().m_soilEarthquakeCases, Parameters().m_negativeSoilStress};
  COrvPropertyPage::OnInitDialog();
  for (size_t i = 0; i < 9; ++i) {
    m_edits[i].SubclassWithChars(this, kLoadNumbers[i].item, kLoadNumbers[i].chars);
    SetDlgItemDouble(this, kLoadNumbers[i].item, Parameters().*kLoadNumbers[i].field);
  }
  return TRUE;
}

BOOL CProjectLoadsPage::OnKillActive() {
  // The bed coefficient and the soil stress keep their values when typed as 0.
  const NumberRangeField numbers[] = {SettingsRangeField(IDC_PG_STEEL_SAFETY, STEEL_SAFETY_RANGE),
                                      SettingsRangeField(IDC_PG_CONCRETE_SAFETY, CONCRETE_SAFETY_RANGE),
                                      SettingsRangeField(IDC_PG_DEAD_FACTOR, DEAD_LOAD_FACTOR_RANGE),
                                      SettingsRangeField(IDC_PG_LIVE_FACTOR, LIVE_LOAD_FACTOR_RANGE),
                                      SettingsRangeField(IDC_PG_CONCRETE_WEIGHT, CONCRETE_WEIGHT_RANGE),
                                      SettingsRangeField(IDC_PG_SOIL_WEIGHT, SOIL_WEIGHT_RANGE),
                                      SettingsRangeField(IDC_PG_WALL_WEIGHT, WALL_WEIGHT_RANGE),
                                      SettingsRangeField(IDC_PG_SUBGRADE, SUBGRADE_COEFFICIENT_RANGE, true),
                                      SettingsRangeField(IDC_PG_SOIL_STRESS, ALLOWABLE_SOIL_STRESS_RANGE, true)};
  return CheckNumberRanges(this, numbers) && COrvPropertyPage::OnKillActive();
}

void CProjectLoadsPage::Store(CProjectGeneralValues& values) {
  CProjectParameters& p = values.parameters;
  for (const NumberField& number : kLoadNumbers) GetDlgItemDouble(this, number.item, p.*number.field, number.keep);
  // Brings the ticks from the boxes into m_checks. Without it the lines below would store the
  // values from the last exchange.
  UpdateData(TRUE);
  p.m_averageSoilStress = m_checks[0];
  p.m_soilEarthquakeCases = m_checks[1];
  p.m_negativeSoilStress = m_checks[2];
}

// Page "Dinamik Analiz"

namespace {

// The corner periods TA and TB of the soil classes Z1 to Z4.
constexpr double kSoilPeriods[4][2] = {{0.10, 0.30}, {0.15, 0.40}, {0.15, 0.60}, {0.20, 0.90}};
// The soil class whose corner periods are the user's own TA and TB rather than a row of
// kSoilPeriods.
constexpr int32_t kDefinedSoil = 5;

int SoilRadio(int32_t soilClass) {
  // CheckedRadio is later called with five radios from IDC_PG_SOIL_Z1, so the id of the defined
  // class also has to be IDC_PG_SOIL_Z1 + 40 for reading to match what is set here.
  return soilClass == kDefinedSoil ? IDC_PG_SOIL_DEFINED : RadioOf(IDC_PG_SOIL_Z1, soilClass, 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CProjectDynamicPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_PG_SOIL_Z1, OnSoilClass)
ON_BN_CLICKED(IDC_PG_SOIL_Z1 + 10, OnSoilClass)
ON_BN_CLICKED(IDC_PG_SOIL_Z1 + 20, OnSoilClass)
ON_BN_CLICKED(IDC_PG_SOIL_Z1 + 30, OnSoilClass)
ON_BN_CLICKED(IDC_PG_SOIL_DEFINED, OnSoilClass)
END_MESSAGE_MAP()

CProjectDynamicPage::CProjectDynamicPage() : COrvPropertyPage(IDD_PROJECT_DYNAMIC) {}

BOOL CProjectDynamicPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_preview.SubclassDlgItem(IDC_PG_SPECTRUM, this);
  const int items[4] = {IDC_PG_TA, IDC_PG_TB, IDC_PG_MODE_COUNT, IDC_PG_EPSILON};
  for (size_t i = 0; i < 4; ++i) m_edits[i].SubclassWithChars(this, items[i], kSignedDigits);
  // The edits show the stored TA and TB for any soil class, while the preview takes the periods of
  // the class itself unless it is the defined one.
  SetDlgItemDouble(this, IDC_PG_TA, Parameters().m_ta);
  SetDlgItemDouble(this, IDC_PG_TB, Parameters().m_tb);
  ::SetDlgItemInt(m_hWnd, IDC_PG_MODE_COUNT, static_cast<UINT>(Parameters().m_modeCount), TRUE);
  SetDlgItemDouble(this, IDC_PG_EPSILON, Parameters().m_epsilon);
  const int32_t soilClass = Parameters().m_soilClass;
  // A class outside 1 to 5 checks no radio and leaves the preview with the periods it was created
  // with. The test also guards the table index.
  if (soilClass >= 1 && soilClass <= kDefinedSoil) {
    ::CheckRadioButton(m_hWnd, IDC_PG_SOIL_Z1, IDC_PG_SOIL_DEFINED, SoilRadio(soilClass));
    if (soilClass == kDefinedSoil) {
      m_preview.m_ta = Parameters().m_ta;
      m_preview.m_tb = Parameters().m_tb;
    } else {
      // Classes count from 1 and rows from 0: class 3 reads row 2, TA = 0.15 and TB = 0.60.
      m_preview.m_ta = kSoilPeriods[soilClass - 1][0];
      m_preview.m_tb = kSoilPeriods[soilClass - 1][1];
    }
  }
  return TRUE;
}

void CProjectDynamicPage::OnSoilClass() {
  // The fallback 0 matches neither branch below, so with no radio checked the preview keeps its
  // periods.
  const int32_t soilClass = CheckedRadio(this, IDC_PG_SOIL_Z1, kDefinedSoil, 1, 0);
  if (soilClass >= 1 && soilClass < kDefinedSoil) {
    m_preview.m_ta = kSoilPeriods[soilClass - 1][0];
    m_preview.m_tb = kSoilPeriods[soilClass - 1][1];
  } else if (soilClass == kDefinedSoil) {
    // The typed periods are taken over when the defined class is clicked, into the preview alone.
    // The parameters get them in Store.
    GetDlgItemDouble(this, IDC_PG_TA, m_preview.m_ta, 0);
    GetDlgItemDouble(this, IDC_PG_TB, m_preview.m_tb, 0);
  }
  if (m_preview.m_hWnd) m_preview.Invalidate();
}

BOOL CProjectDynamicPage::OnKillActive() {
  const NumberRangeField numbers[] = {
      SettingsRangeField(IDC_PG_TA, CORNER_PERIOD_A_RANGE), SettingsRangeField(IDC_PG_TB, CORNER_PERIOD_B_RANGE),
      SettingsRangeField(IDC_PG_MODE_COUNT, MODE_COUNT_RANGE), SettingsRangeField(IDC_PG_EPSILON, EPSILON_RANGE)};
  return CheckNumberRanges(this, numbers) && COrvPropertyPage::OnKillActive();
}

void CProjectDynamicPage::Store(CProjectGeneralValues& values) {
  CProjectParameters& p = values.parameters;
  // TA and TB are stored as typed for any soil class; the periods of Z1 to Z4 are not copied into
  // them.
  GetDlgItemDouble(this, IDC_PG_TA, p.m_ta, 0);
  GetDlgItemDouble(this, IDC_PG_TB, p.m_tb, 0);
  // The fallback is 0 here, not the held count, unlike the basement storey on the first page.
  p.m_modeCount = GetDlgItemIntOr(this, IDC_PG_MODE_COUNT, 0);
  // A tolerance typed as 0 is kept as 0 here, so that it becomes the smallest tolerance rather than the old one.
  double epsilon = 0;
  GetDlgItemDouble(this, IDC_PG_EPSILON, epsilon, 1);
  p.m_epsilon = StoredEpsilon(epsilon);
  p.m_soilClass = CheckedRadio(this, IDC_PG_SOIL_Z1, kDefinedSoil, 1, p.m_soilClass);
}

// Page "Beton Sınıfları"

namespace {

constexpr int kConcreteCombos = 7;
// Family numbers index both the combos and m_concreteClasses. ConfirmOK uses 0 for columns, 1 for
// beams and 6 for panels.
int ConcreteCombo(int32_t family) { return IDC_PG_COLUMN_CONCRETE + 10 * family; }

// The steel combos in the order of the grades they store.
constexpr int kSteelCombos[16] = {10340, 10350, 10360, 10370, 10380, 10390, 10400, 10410,
                                  10420, 10430, 10440, 10490, 10450, 10460, 10470, 10480};

}  // namespace

CProjectConcretePage::CProjectConcretePage() : COrvPropertyPage(IDD_PROJECT_CONCRETE) {}

BOOL CProjectConcretePage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (int32_t family = 0; family < kConcreteCombos; ++family) {
    CComboBox& combo = m_combos[static_cast<size_t>(family)];
    combo.SubclassDlgItem(static_cast<UINT>(ConcreteCombo(family)), this);
    FillConcreteGradeCombo(combo);
    SelectConcreteGradeCombo(combo, Parameters().m_concreteClasses[family]);
  }
  return TRUE;
}

BOOL CProjectConcretePage::OnSetActive() {
  // Records that the user has had this page in front. A window alone does not tell that, so
  // ConfirmOK asks for both before it judges the grades.
  m_opened = true;
  return COrvPropertyPage::OnSetActive();
}

// Answers from the combo once it exists and from the held parameters before that, so callers need
// not know whether the page was created.
int32_t CProjectConcretePage::ShownGrade(int32_t family) const {
  const CComboBox& combo = m_combos[static_cast<size_t>(family)];
  return combo.m_hWnd ? ParseConcreteGradeCombo(combo) : Parameters().m_concreteClasses[family];
}

void CProjectConcretePage::Store(CProjectGeneralValues& values) const {
  for (int32_t family = 0; family < kConcreteCombos; ++family)
    values.parameters.m_concreteClasses[family] = ShownGrade(family);
}

// Page "Çelik Sınıfları"

CProjectSteelPage::CProjectSteelPage() : COrvPropertyPage(IDD_PROJECT_STEEL) {}

BOOL CProjectSteelPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (size_t i = 0; i < 16; ++i) {
    // Slot i of the table is also the index of the stored grade. The ids do not run in step with
    // it: slot 11 is 10490 and slot 12 is 10450, so the id cannot be computed from i.
    m_combos[i].SubclassDlgItem(static_cast<UINT>(kSteelCombos[i]), this);
    FillSteelGradeCombo(m_combos[i]);
    SelectSteelGradeCombo(m_combos[i], Parameters().m_steelClasses[i]);
  }
  return TRUE;
}

void CProjectSteelPage::Store(CProjectGeneralValues& values) const {
  // A combo without a window leaves the grade that came in untouched.
  for (size_t i = 0; i < 16; ++i)
    if (m_combos[i].m_hWnd) values.parameters.m_steelClasses[i] = ParseSteelGradeCombo(m_combos[i]);
}

// Page "Diğer"

namespace {

// The same order is used by m_checks, by its initialiser in OnInitDialog and by the assignments in
// Store. Moving one entry means moving it in all of them.
const int kOtherChecks[6] = {IDC_PG_SHEAR_DEFORMATION, IDC_PG_HALF_LENGTH,      IDC_PG_DRAW_ELEMENTS,
                             IDC_PG_SKIP_WEAK_AXIS,    IDC_PG_CONFIRM_ANALYSIS, IDC_PG_CHECK_BEFORE_REPORT};

}  // namespace

CProjectOtherPage::CProjectOtherPage() : COrvPropertyPage(IDD_PROJECT_OTHER) {}

void CProjectOtherPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  for (size_t i = 0; i < 6; ++i) DDXCheckByte(pDX, kOtherChecks[i], m_checks[i]);
}

BOOL CProjectOtherPage::OnInitDialog() {
  const CProjectParameters& p = Parameters();
  // Filled before the base call, whose data exchange ticks the boxes. The finite element setting
  // is reduced to 0 or 1, the two states the box shows.
  m_checks = {p.m_shearDeformations, p.m_halfLengthCheck, static_cast<BYTE>(p.m_drawFiniteElements ? 1 : 0),
              p.m_skipPanelWeakAxis, p.m_confirmAnalysis, p.m_checkBeforeReport};
  COrvPropertyPage::OnInitDialog();
  m_edits[0].SubclassWithChars(this, IDC_PG_MIN_SPACING, kDigits);
  m_edits[1].SubclassWithChars(this, IDC_PG_COMBINATION_RANGE, "0123456789");
  m_edits[2].SubclassWithChars(this, IDC_PG_MIN_BENT_REMAINDER, kDigits);
  m_edits[3].SubclassWithChars(this, IDC_PG_CONTINUITY_ANGLE, kDigits);
  // The spacing is kept in metres and shown in centimetres.
  SetDlgItemDouble(this, IDC_PG_MIN_SPACING, p.m_minBarClearance * 100);
  ::SetDlgItemInt(m_hWnd, IDC_PG_COMBINATION_RANGE, static_cast<UINT>(p.m_combinationRange), TRUE);
  ::SetDlgItemInt(m_hWnd, IDC_PG_MAX_BARS, static_cast<UINT>(p.m_maxAdditionalBars), TRUE);
  SetDlgItemDouble(this, IDC_PG_MIN_BENT_REMAINDER, p.m_minBottomAfterBentUp);
  SetDlgItemDouble(this, IDC_PG_CONTINUITY_ANGLE, p.m_continuityAngle);
  ::CheckRadioButton(m_hWnd, IDC_PG_NUMBERING_3, IDC_PG_NUMBERING_4,
                     p.m_numbering == 3 ? IDC_PG_NUMBERING_3 : IDC_PG_NUMBERING_4);
  ::CheckRadioButton(m_hWnd, IDC_PG_LOADS_FROM_WALLS, IDC_PG_LOADS_FROM_USER,
                     p.m_userBeamLoads ? IDC_PG_LOADS_FROM_USER : IDC_PG_LOADS_FROM_WALLS);
  return TRUE;
}

BOOL CProjectOtherPage::OnKillActive() {
  // The spacing, kept in metres, is shown in centimetres; it and the bent-up remainder keep their values when typed
  // as 0.
  const NumberRangeField numbers[] = {SettingsRangeField(IDC_PG_MIN_SPACING, MIN_BAR_CLEARANCE_RANGE, true, 100),
                                      SettingsRangeField(IDC_PG_COMBINATION_RANGE, COMBINATION_RANGE_RANGE),
                                      SettingsRangeField(IDC_PG_MAX_BARS, MAX_ADDITIONAL_BARS_RANGE),
                                      SettingsRangeField(IDC_PG_MIN_BENT_REMAINDER, MIN_BENT_REMAINDER_RANGE, true),
                                      SettingsRangeField(IDC_PG_CONTINUITY_ANGLE, CONTINUITY_ANGLE_RANGE)};
  return CheckNumberRanges(this, numbers) && COrvPropertyPage::OnKillActive();
}

void CProjectOtherPage::Store(CProjectGeneralValues& values) {
  CProjectParameters& p = values.parameters;
  GetDlgItemDouble(this, IDC_PG_MIN_BENT_REMAINDER, p.m_minBottomAfterBentUp, 1);
  GetDlgItemDouble(this, IDC_PG_CONTINUITY_ANGLE, p.m_continuityAngle, 0);
  // Starts from the held clearance in centimetres, so that a typed 0 leaves it in place. A held
  // 0.025 m becomes 2.5 here and 0.025 again below.
  double spacing = p.m_minBarClearance * 100;
  GetDlgItemDouble(this, IDC_PG_MIN_SPACING, spacing, 1);
  p.m_minBarClearance = spacing * 0.01;
  p.m_combinationRange = GetDlgItemIntOr(this, IDC_PG_COMBINATION_RANGE, 0);
  p.m_maxAdditionalBars = GetDlgItemIntOr(this, IDC_PG_MAX_BARS, 0);
  // A held numbering other than 3 is shown as 4 and therefore also read back as 4.
  p.m_numbering = Checked(this, IDC_PG_NUMBERING_3) ? 3 : 4;
  p.m_userBeamLoads = Checked(this, IDC_PG_LOADS_FROM_USER) ? 1 : 0;
  // Needed before m_checks is read, as on the loads page.
  UpdateData(TRUE);
  p.m_shearDeformations = m_checks[0];
  p.m_halfLengthCheck = m_checks[1];
  p.m_drawFiniteElements = m_checks[2];
  p.m_skipPanelWeakAxis = m_checks[3];
  p.m_confirmAnalysis = m_checks[4];
  p.m_checkBeforeReport = m_checks[5];
}

// The sheet

CProjectGeneralSheet::CProjectGeneralSheet(CWnd* parent)
    : CBaseSheet(IDS_PROJECT_GENERAL, &g_projectGeneralPage, parent) {
  // The sheet keeps pointers to the pages, which are its own members and so live as long as it
  // does. The order of these calls is the tab order, and the page index remembered in
  // g_projectGeneralPage counts in it.
  AddPage(&m_earthquake);
  AddPage(&m_loads);
  AddPage(&m_dynamic);
  AddPage(&m_concrete);
  AddPage(&m_steel);
  AddPage(&m_other);
}

BOOL CProjectGeneralSheet::OnInitDialog() {
  // The base call comes first because the snapshot below reads the pages' controls. Taking it
  // through Store puts the rounding of the displayed text and of the centimetre conversion on both
  // sides of the later comparison, so it does not look like an edit.
  const BOOL result = CBaseSheet::OnInitDialog();
  // Every page has shown its values by now; read back as OK reads them, they are what "no change" means.
  m_opened = Shown();
  return result;
}

BOOL CProjectGeneralSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // OK is caught before the base class sees it. Returning TRUE marks the click as handled, so a
  // refused OK leaves the sheet open; otherwise the base class carries on as usual.
  if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && !ConfirmOK()) return TRUE;
  return CBaseSheet::OnCommand(wParam, lParam);
}

CProjectGeneralValues CProjectGeneralSheet::Shown() {
  // Starting from the held values gives a page without a window its present values in the result.
  // The pages store into separate fields, so the order of the calls below does not matter.
  CProjectGeneralValues values = CProjectGeneralValues::Held();
  if (m_earthquake.m_hWnd) m_earthquake.Store(values);
  if (m_loads.m_hWnd) m_loads.Store(values);
  if (m_dynamic.m_hWnd) m_dynamic.Store(values);
  if (m_concrete.m_hWnd) m_concrete.Store(values);
  if (m_steel.m_hWnd) m_steel.Store(values);
  if (m_other.m_hWnd) m_other.Store(values);
  return values;
}

bool CProjectGeneralSheet::ConfirmOK() {
  // A value the page in front refuses is told first, and nothing more is asked.
  if (auto* page = GetActivePage(); page && page->m_hWnd && !page->OnKillActive()) return false;
  // The limits below belong to the 1997 code and are skipped for the old one. The edits and radios
  // are read directly, as nothing has been stored yet.
  if (m_earthquake.m_hWnd && Checked(&m_earthquake, IDC_PG_CODE_1997)) {
    double r = 0;
    GetDlgItemDouble(&m_earthquake, IDC_PG_BEHAVIOUR, r, 0);
    // High ductility allows R up to 8, normal up to 4. The tolerance at 4 is (4 + 1) * 1e-7 =
    // 5e-7, so 4.0 passes and 4.1 is refused. With neither ductility radio checked, R is not
    // judged.
    const double limit = Checked(&m_earthquake, IDC_PG_DUCTILITY_HIGH) ? 8.0 : 4.0;
    const bool judged =
        Checked(&m_earthquake, IDC_PG_DUCTILITY_HIGH) || Checked(&m_earthquake, IDC_PG_DUCTILITY_NORMAL);
    if (judged && r > limit + Tolerance(limit)) {
      ShowMessageById(IDS_BAD_BEHAVIOUR_FACTOR, MB_ICONINFORMATION);
      FocusRefusedItem(&m_earthquake, IDC_PG_BEHAVIOUR);
      return false;
    }
    // Grades the user has not looked at in this sheet do not hold up OK.
    if (m_concrete.m_opened && m_concrete.m_hWnd) {
      double importance = 0;
      GetDlgItemDouble(&m_earthquake, IDC_PG_IMPORTANCE, importance, 0);
      // An importance factor of 1.5 asks for at least grade 20 and one of 1.2 for at least 16. The
      // tolerance is taken off the limit so that 1.4 itself counts as reached despite rounding.
      const int32_t minimum = importance >= 1.4 - Tolerance(1.4) ? 20 : 16;
      // Columns, beams and panels, in this order; the first too weak one is told.
      const struct {
        int32_t family;
        UINT message;
      } checks[] = {{0, IDS_COLUMN_CONCRETE_LOW}, {1, IDS_BEAM_CONCRETE_LOW}, {6, IDS_PANEL_CONCRETE_LOW}};
      for (const auto& check : checks)
        if (m_concrete.ShownGrade(check.family) < minimum) {
          ShowMessageById(check.message, MB_ICONINFORMATION);
          FocusRefusedItem(&m_concrete, ConcreteCombo(check.family));
          return false;
        }
    }
  }
  // Values left as they were change nothing: the stored results stay valid and nothing is asked or stored.
  const CProjectGeneralValues shown = Shown();
  // The held values are read afresh rather than remembered from opening, as they may have changed
  // meanwhile. Returning true here still lets the sheet close.
  if (!shown.ChangesFrom(m_opened, CProjectGeneralValues::Held())) return true;
  // Changed parameters make the stored results stale: the user decides first.
  if (!ConfirmInvalidateAnalysis(m_hWnd)) return false;
  // Reached only after the user has agreed, so a refusal above leaves the settings and the project
  // as they were and the sheet open.
  shown.Hold();
  return true;
}
