// The stair sheet's "Alanlar" page: the stair areas one at a time, their step sizes and options, winder balancing,
// tread numbers and section line, and the slope and step rules of the current area.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "architecture/StairDefinition.h"
#include "architecture/StairEditSheet.h"
#include "architecture/StairFlight.h"
#include "resources/architecture.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"

namespace {

// A value the area gives itself, rather than leaving it to be computed from the others.
constexpr double kGivenTolerance = 1e-7;
// A step parameter of zero means "not given". StoreArea and ChooseStepParameter write 0.0 into the
// parameters that are not chosen, and Update and ShowArea use this test to tell the two kinds
// apart.
bool IsGiven(double value) { return std::fabs(value) > kGivenTolerance; }

const char kCount[] = "0123456789";

// OnInitDialog hands row n to m_edits[n], so that array needs at least as many elements as the
// table has rows.
struct EditChars {
  int item;
  const char* chars;
};
const EditChars kEdits[] = {
    {IDC_STAIR_COUNT, kCount},
    {IDC_STAIR_RISE, UNSIGNED_NUMBER_CHARS},
    {IDC_STAIR_TREAD, UNSIGNED_NUMBER_CHARS},
    {IDC_STAIR_SKEW_BEGIN, UNSIGNED_NUMBER_CHARS},
    {IDC_STAIR_SKEW_END, UNSIGNED_NUMBER_CHARS},
    {IDC_STAIR_MIN_TREAD, UNSIGNED_NUMBER_CHARS},
    {IDC_STAIR_NUMBER_X, SIGNED_NUMBER_CHARS},
    {IDC_STAIR_NUMBER_Y, SIGNED_NUMBER_CHARS},
    {IDC_STAIR_NUMBER_ANGLE, SIGNED_NUMBER_CHARS},
    {IDC_STAIR_NUMBER_HEIGHT, UNSIGNED_NUMBER_CHARS},
    {IDC_STAIR_BREAK_RATIO, UNSIGNED_NUMBER_CHARS},
    {IDC_STAIR_BREAK_EXTENSION, SIGNED_NUMBER_CHARS},
    {IDC_STAIR_BREAK_ANGLE, SIGNED_NUMBER_CHARS},
    {IDC_STAIR_BREAK_DELTA, UNSIGNED_NUMBER_CHARS},
};

// The three step parameters: riser count, riser height and tread width, each with its radio and edit.
enum Step { STEP_COUNT = 0, STEP_RISE = 1, STEP_TREAD = 2 };
// Both arrays are indexed by Step, so their order must follow the enum.
const int kStepRadios[3] = {IDC_STAIR_BY_COUNT, IDC_STAIR_BY_RISE, IDC_STAIR_BY_TREAD};
const int kStepEdits[3] = {IDC_STAIR_COUNT, IDC_STAIR_RISE, IDC_STAIR_TREAD};

// Returns a reference so that callers can both read an edit straight into the field and clear it.
// Any step other than 0 and 1 gives the tread.
double& StepField(CStairFlight& area, int step) {
  return step == STEP_COUNT ? area.riserCount : step == STEP_RISE ? area.rise : area.tread;
}

// The position in the array is the value stored in skewMethod, and for the next array in
// numberSide. Reordering either would change the meaning of stored stairs.
const int kSkewRadios[3] = {IDC_STAIR_SKEW_CONSTANT, IDC_STAIR_SKEW_LINEAR, IDC_STAIR_SKEW_NONLINEAR};
const int kNumberRadios[3] = {IDC_STAIR_NUMBERS_LEFT, IDC_STAIR_NUMBERS_RIGHT, IDC_STAIR_NUMBERS_ON_WALK};
// These are switched together. The section line check box itself is left out, so it can still be
// clicked to turn them on again.
const int kSectionControls[5] = {IDC_STAIR_BREAK_RATIO, IDC_STAIR_BREAK_EXTENSION, IDC_STAIR_BREAK_ANGLE,
                                 IDC_STAIR_BREAK_DELTA, IDC_STAIR_BREAK_ARROW};

bool Checked(const CWnd* page, int item) { return ::IsDlgButtonChecked(page->m_hWnd, item) == BST_CHECKED; }
BYTE CheckedByte(const CWnd* page, int item) { return Checked(page, item) ? 1 : 0; }
void Check(CWnd* page, int item, bool on) { ::CheckDlgButton(page->m_hWnd, item, on ? BST_CHECKED : BST_UNCHECKED); }

// The index of the checked radio; `fallback` when none is.
int32_t CheckedOf(const CWnd* page, const int (&radios)[3], int32_t fallback) {
  for (int i = 0; i < 3; ++i)
    if (Checked(page, radios[i])) return i;
  // With no radio checked the caller's value is kept. StoreArea passes the area's own field, so a
  // stored value that no radio stands for is not lost.
  return fallback;
}

void CheckOne(CWnd* page, const int (&radios)[3], int32_t chosen) {
  // A value outside 0 to 2 clears all three radios.
  for (int i = 0; i < 3; ++i) Check(page, radios[i], i == chosen);
}

double ReadNumber(CWnd* page, int item) {
  // The result is 0.0 when the call leaves the value untouched.
  double value = 0.0;
  GetDlgItemDouble(page, item, value, 0);
  return value;
}

}  // namespace

// MFC takes the first matching entry, so a control with its own handler reaches that one even if
// its id also lies in a range below. The ranges go by the numeric order of the ids, which
// renumbering the resources could upset.
BEGIN_MESSAGE_MAP(CStairAreasPage, CStairSheetPage)
ON_BN_CLICKED(IDC_STAIR_BY_COUNT, OnByCount)
ON_BN_CLICKED(IDC_STAIR_BY_RISE, OnByRise)
ON_BN_CLICKED(IDC_STAIR_BY_TREAD, OnByTread)
ON_EN_CHANGE(IDC_STAIR_COUNT, OnCountChange)
ON_EN_CHANGE(IDC_STAIR_RISE, OnRiseChange)
ON_EN_CHANGE(IDC_STAIR_TREAD, OnTreadChange)
ON_BN_CLICKED(IDC_STAIR_SKEW_CONSTANT, OnSkewConstant)
ON_BN_CLICKED(IDC_STAIR_SKEW_LINEAR, OnSkewLinear)
ON_BN_CLICKED(IDC_STAIR_SKEW_NONLINEAR, OnSkewNonlinear)
ON_BN_CLICKED(IDC_STAIR_HAS_BREAK, OnHasBreak)
ON_BN_CLICKED(IDC_STAIR_NEXT_AREA, OnNextArea)
ON_BN_CLICKED(IDC_STAIR_PREVIOUS_AREA, OnPreviousArea)
ON_CBN_SELCHANGE(IDC_STAIR_AREA, OnAreaSelected)
// The computed values after 10800 are the page's own output.
ON_CONTROL_RANGE(EN_CHANGE, IDC_STAIR_SKEW_BEGIN, IDC_STAIR_BREAK_DELTA, OnChange)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STAIR_TOP_TREAD, IDC_STAIR_BREAK_DELTA, OnChange)
END_MESSAGE_MAP()

CStairAreasPage::CStairAreasPage(CStairEditSheet* sheet) : CStairSheetPage(IDD_STAIR_AREAS, sheet) {}

namespace {

// The construction method the page 3 radios show, or the definition's before that page exists.
int32_t ShownMethod(CStairEditSheet* sheet) {
  // The radios can be ahead of the definition, whose method changes only when that page's ReadInto
  // runs.
  return sheet->m_construction.IsOpen() ? sheet->m_construction.GetCheckedMethod()
                                        : sheet->GetDefinition().constructionMethod;
}

}  // namespace

BOOL CStairAreasPage::OnInitDialog() {
  CStairSheetPage::OnInitDialog();
  // Filling an edit sends EN_CHANGE. While m_ready is 0 the handlers that test it ignore such
  // messages, so filling the page neither marks the sheet dirty nor writes into the area.
  m_ready = 0;
  int edit = 0;
  for (const EditChars& e : kEdits) m_edits[edit++].SubclassWithChars(this, e.item, e.chars);
  m_font.SubclassDlgItem(IDC_STAIR_NUMBER_FONT, this);
  m_areas.clear();
  CWnd* combo = GetDlgItem(IDC_STAIR_AREA);
  for (const auto& area : m_sheet->GetDefinition().areas) {
    // Landings get no entry, so the combo and the next and previous buttons cannot reach them.
    if (area->type == STAIR_AREA_LANDING) continue;
    // These pointers do not own the areas; they hold only as long as the definition keeps the same
    // objects. ShowArea selects by position in this list, so the combo has to keep the same order.
    m_areas.push_back(area.get());
    if (combo) combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(area->name));
  }
  ShowComputedValues();
  if (CStairFlight* area = m_sheet->GetCurrentArea()) ShowArea(*area, true);
  m_ready = 1;
  m_sheet->UpdateDefinitionAndPreviews();
  const int32_t method = ShownMethod(m_sheet);
  if (method == 3) EnableDlgItem(this, IDC_STAIR_TOP_TREAD, 0);
  // ShowArea leaves the two riser boxes alone for methods 2 and 3, so they are disabled here. When
  // the method changes later, the construction page's EnableForMethod does it.
  if (method == 2 || method == 3) {
    EnableDlgItem(this, IDC_STAIR_FIRST_RISER, 0);
    EnableDlgItem(this, IDC_STAIR_LAST_RISER, 0);
  }
  return TRUE;
}

// Storing and showing

void CStairAreasPage::StoreArea(CStairFlight& area) {
  // The old value is restored at the end, since SwitchArea calls this with m_ready already 0 and
  // goes on filling controls afterwards.
  const BYTE ready = m_ready;
  m_ready = 0;
  for (int step = 0; step < 3; ++step) GetDlgItemDouble(this, kStepEdits[step], StepField(area, step), 1);
  // The radio, not the text, decides what is given. With only the rise radio checked and 16, 17.5
  // and 28 in the edits, the area keeps rise 17.5 and zeros for count and tread, which are then
  // computed.
  for (int step = 0; step < 3; ++step)
    if (!Checked(this, kStepRadios[step])) StepField(area, step) = 0.0;
  area.numberSide = CheckedOf(this, kNumberRadios, area.numberSide);
  area.hasBreak = CheckedByte(this, IDC_STAIR_HAS_BREAK);
  area.skewMethod = CheckedOf(this, kSkewRadios, area.skewMethod);
  area.topTread = CheckedByte(this, IDC_STAIR_TOP_TREAD);
  area.firstRiserAdjust = CheckedByte(this, IDC_STAIR_FIRST_RISER);
  area.lastRiserAdjust = CheckedByte(this, IDC_STAIR_LAST_RISER);
  area.skewBegin = GetDlgItemIntOr(this, IDC_STAIR_SKEW_BEGIN, 0);
  area.skewEnd = GetDlgItemIntOr(this, IDC_STAIR_SKEW_END, 0);
  // The unbalanced steps at the two ends leave at least one step to balance.
  const double skewed = static_cast<double>(area.skewBegin) + area.skewEnd;
  // With 3 and 4 unbalanced steps, a count of 7 becomes 8, while 10 stays. A count of zero is not
  // given, so it is left for the area to compute.
  if (skewed >= area.riserCount && area.riserCount != 0.0) {
    area.riserCount = skewed + 1.0;
    // The edit must show the corrected count, or the next StoreArea would read the old one again.
    // With m_ready at 0, OnCountChange ignores this write.
    SetDlgItemDouble(this, IDC_STAIR_COUNT, area.riserCount);
  }
  GetDlgItemDouble(this, IDC_STAIR_MIN_TREAD, area.minTread, 1);
  area.numberOffsetX = ReadNumber(this, IDC_STAIR_NUMBER_X);
  area.numberOffsetY = ReadNumber(this, IDC_STAIR_NUMBER_Y);
  area.numberAngle = ReadNumber(this, IDC_STAIR_NUMBER_ANGLE);
  GetDlgItemDouble(this, IDC_STAIR_NUMBER_HEIGHT, area.numberStyle.height, 1);
  // The font has no text to read back; the control's member holds the choice, and ShowArea fills
  // it the same way.
  area.numberStyle.font = m_font.m_font;
  area.numberAngleGlobal = CheckedByte(this, IDC_STAIR_NUMBER_GLOBAL);
  GetDlgItemDouble(this, IDC_STAIR_BREAK_RATIO, area.breakRatio, 1);
  area.breakAngle = ReadNumber(this, IDC_STAIR_BREAK_ANGLE);
  GetDlgItemDouble(this, IDC_STAIR_BREAK_DELTA, area.breakDelta, 1);
  area.breakExtension = ReadNumber(this, IDC_STAIR_BREAK_EXTENSION);
  area.breakArrow = CheckedByte(this, IDC_STAIR_BREAK_ARROW);
  m_ready = ready;
}

// Shows the values the area works with, given or computed. The caller excepts the edit being typed
// in, so the user's text is not rewritten under the cursor; -1 excepts none.
void CStairAreasPage::ShowEffectiveSteps(const CStairFlight& area, int except) {
  if (except != STEP_COUNT) SetDlgItemDouble(this, IDC_STAIR_COUNT, area.RiserCount());
  if (except != STEP_RISE) SetDlgItemDouble(this, IDC_STAIR_RISE, area.Riser());
  if (except != STEP_TREAD) SetDlgItemDouble(this, IDC_STAIR_TREAD, area.Tread());
}

void CStairAreasPage::ShowArea(CStairFlight& area, bool selectInCombo) {
  if (selectInCombo) {
    // An area missing from the list, such as a landing, gives index -1, which makes CB_SETCURSEL
    // clear the selection.
    const auto found = std::find(m_areas.begin(), m_areas.end(), &area);
    const WPARAM index =
        found == m_areas.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found - m_areas.begin());
    ::SendDlgItemMessageA(m_hWnd, IDC_STAIR_AREA, CB_SETCURSEL, index, 0);
  }
  ShowEffectiveSteps(area, -1);
  for (int step = 0; step < 3; ++step) {
    // A computed parameter still shows its value, but its edit is disabled until its radio is
    // clicked.
    const bool given = IsGiven(StepField(area, step));
    EnableDlgItem(this, kStepEdits[step], given ? 1 : 0);
    Check(this, kStepRadios[step], given);
  }
  Check(this, IDC_STAIR_TOP_TREAD, area.topTread != 0);
  Check(this, IDC_STAIR_FIRST_RISER, area.firstRiserAdjust != 0);
  Check(this, IDC_STAIR_LAST_RISER, area.lastRiserAdjust != 0);
  ::SetDlgItemInt(m_hWnd, IDC_STAIR_SKEW_BEGIN, static_cast<UINT>(area.skewBegin), TRUE);
  ::SetDlgItemInt(m_hWnd, IDC_STAIR_SKEW_END, static_cast<UINT>(area.skewEnd), TRUE);
  CheckOne(this, kSkewRadios, area.skewMethod);
  SetDlgItemDouble(this, IDC_STAIR_MIN_TREAD, area.minTread);
  CheckOne(this, kNumberRadios, area.numberSide);
  SetDlgItemDouble(this, IDC_STAIR_NUMBER_X, area.numberOffsetX);
  SetDlgItemDouble(this, IDC_STAIR_NUMBER_Y, area.numberOffsetY);
  SetDlgItemDouble(this, IDC_STAIR_NUMBER_ANGLE, area.numberAngle);
  SetDlgItemDouble(this, IDC_STAIR_NUMBER_HEIGHT, area.numberStyle.height);
  Check(this, IDC_STAIR_NUMBER_GLOBAL, area.numberAngleGlobal != 0);
  m_font.m_font = area.numberStyle.font;
  // Setting the member sends no message, so the control has to be told to repaint, which needs an
  // existing window.
  if (m_font.m_hWnd) m_font.Invalidate();
  Check(this, IDC_STAIR_HAS_BREAK, area.hasBreak != 0);
  SetDlgItemDouble(this, IDC_STAIR_BREAK_RATIO, area.breakRatio);
  SetDlgItemDouble(this, IDC_STAIR_BREAK_EXTENSION, area.breakExtension);
  SetDlgItemDouble(this, IDC_STAIR_BREAK_ANGLE, area.breakAngle);
  SetDlgItemDouble(this, IDC_STAIR_BREAK_DELTA, area.breakDelta);
  Check(this, IDC_STAIR_BREAK_ARROW, area.breakArrow != 0);
  // The minimum tread can be edited only with nonlinear balancing, in step with ChooseSkewMethod.
  EnableDlgItem(this, IDC_STAIR_MIN_TREAD, area.skewMethod == STAIR_SKEW_NONLINEAR ? 1 : 0);
  EnableSectionControls(area.hasBreak != 0 && area.type != STAIR_AREA_LANDING);
  const int32_t method = ShownMethod(m_sheet);
  // The area and the construction method must both allow it: an editable top tread is still
  // disabled for method 3.
  EnableDlgItem(this, IDC_STAIR_TOP_TREAD, area.topTreadEditable != 0 && method != 3 ? 1 : 0);
  if (method == 0 || method == 1) {
    EnableDlgItem(this, IDC_STAIR_FIRST_RISER, area.firstRiserAdjustEditable);
    EnableDlgItem(this, IDC_STAIR_LAST_RISER, area.lastRiserAdjustEditable);
  }
}

// Keeps the edits of the area being left before the page shows another. A null area is allowed and
// leaves the controls as they are. selectInCombo is false when the combo itself started the move.
void CStairAreasPage::SwitchArea(CStairFlight* area, bool selectInCombo) {
  CStairFlight* current = m_sheet->GetCurrentArea();
  if (area == current) return;
  m_ready = 0;
  // This has to come before ShowArea, which overwrites the controls it reads.
  if (current) StoreArea(*current);
  m_sheet->SetCurrentArea(area);
  if (area) ShowArea(*area, selectInCombo);
  m_ready = 1;
}

void CStairAreasPage::Update() {
  CStairFlight* area = m_sheet->GetCurrentArea();
  if (!area) {
    ShowComputedValues();
    return;
  }
  // Storing first zeroes the parameters whose radios are off, and the IsGiven tests below depend
  // on that. Only computed edits are then refilled; given ones keep the user's text.
  StoreArea(*area);
  m_ready = 0;
  if (!IsGiven(area->riserCount)) SetDlgItemDouble(this, IDC_STAIR_COUNT, area->RiserCount());
  if (!IsGiven(area->rise)) SetDlgItemDouble(this, IDC_STAIR_RISE, area->Riser());
  if (!IsGiven(area->tread)) SetDlgItemDouble(this, IDC_STAIR_TREAD, area->Tread());
  m_ready = 1;
  ShowComputedValues();
}

void CStairAreasPage::ShowComputedValues() {
  const CStairFlight* area = m_sheet->GetCurrentArea();
  if (!area) return;
  const double r = area->Riser();
  const double b = area->Tread();
  // A tread of practically zero leaves the slope blank instead of dividing by it.
  if (std::fabs(b) > kGivenTolerance)
    SetDlgItemDouble(this, IDC_STAIR_SLOPE, r / b);
  else
    SetDlgItemString(this, IDC_STAIR_SLOPE, "");
  SetDlgItemDouble(this, IDC_STAIR_B_PLUS_2R, b + 2.0 * r);
  SetDlgItemDouble(this, IDC_STAIR_B_MINUS_R, b - r);
  SetDlgItemDouble(this, IDC_STAIR_B_PLUS_R, b + r);
}

void CStairAreasPage::EnableSectionControls(bool enable) {
  for (int item : kSectionControls) EnableDlgItem(this, item, enable ? 1 : 0);
}

// The step parameters

void CStairAreasPage::ChooseStepParameter(int step) {
  // Exactly one edit stays open, matching the one parameter that remains given below.
  for (int i = 0; i < 3; ++i) EnableDlgItem(this, kStepEdits[i], i == step ? 1 : 0);
  if (CStairFlight* area = m_sheet->GetCurrentArea()) {
    // The number already shown, often a computed one, becomes the given value, and the other two
    // are zeroed so that they follow from it. Choosing the tread while 28 is shown fixes 28 as the
    // tread.
    GetDlgItemDouble(this, kStepEdits[step], StepField(*area, step), 1);
    for (int i = 0; i < 3; ++i)
      if (i != step) StepField(*area, i) = 0.0;
  }
  m_sheet->MarkDirty();
}

void CStairAreasPage::OnByCount() { ChooseStepParameter(STEP_COUNT); }
void CStairAreasPage::OnByRise() { ChooseStepParameter(STEP_RISE); }
void CStairAreasPage::OnByTread() { ChooseStepParameter(STEP_TREAD); }

// Carries each keystroke in a step edit into the area, then refreshes the other two edits and the
// computed values.
void CStairAreasPage::StepEdited(int step) {
  if (!m_ready) return;
  // Writing the other edits sends their own EN_CHANGE; without this they would come back here and
  // overwrite fields that are meant to be computed.
  m_ready = 0;
  if (CStairFlight* area = m_sheet->GetCurrentArea()) {
    GetDlgItemDouble(this, kStepEdits[step], StepField(*area, step), 1);
    ShowEffectiveSteps(*area, step);
  }
  m_ready = 1;
  m_sheet->MarkDirty();
  ShowComputedValues();
}

void CStairAreasPage::OnCountChange() { StepEdited(STEP_COUNT); }
void CStairAreasPage::OnRiseChange() { StepEdited(STEP_RISE); }
void CStairAreasPage::OnTreadChange() { StepEdited(STEP_TREAD); }

// Balancing, section line and the other controls

void CStairAreasPage::ChooseSkewMethod(bool minTreadUsed) {
  // Only the dependent edit and the dirty mark are handled here. The method itself is taken from
  // the radios by StoreArea.
  if (!m_ready) return;
  EnableDlgItem(this, IDC_STAIR_MIN_TREAD, minTreadUsed ? 1 : 0);
  m_sheet->MarkDirty();
}

void CStairAreasPage::OnSkewConstant() { ChooseSkewMethod(false); }
void CStairAreasPage::OnSkewLinear() { ChooseSkewMethod(false); }
void CStairAreasPage::OnSkewNonlinear() { ChooseSkewMethod(true); }

void CStairAreasPage::OnHasBreak() {
  if (!m_ready) return;
  m_sheet->MarkDirty();
  // Reads the check box rather than the area's hasBreak, which still has the old value until
  // StoreArea runs.
  if (m_sheet->GetCurrentArea()) EnableSectionControls(Checked(this, IDC_STAIR_HAS_BREAK));
}

void CStairAreasPage::OnChange(UINT) {
  // The new value is not read here; it stays in the control until StoreArea collects it.
  if (m_ready) m_sheet->MarkDirty();
}

// Moving between the areas

void CStairAreasPage::OnNextArea() {
  const auto found = std::find(m_areas.begin(), m_areas.end(), m_sheet->GetCurrentArea());
  // This also covers an empty list, so front() below always has an element. From the last area the
  // step wraps to the first: with A, B and C, C leads to A.
  if (found == m_areas.end()) return;
  CStairFlight* next = found + 1 == m_areas.end() ? m_areas.front() : *(found + 1);
  SwitchArea(next, true);
  ShowComputedValues();
}

void CStairAreasPage::OnPreviousArea() {
  // back() needs at least one element. Unlike OnNextArea, a current area that is not in the list
  // leads to the last one instead of doing nothing.
  if (m_areas.empty()) return;
  const auto found = std::find(m_areas.begin(), m_areas.end(), m_sheet->GetCurrentArea());
  CStairFlight* previous = found == m_areas.end() || found == m_areas.begin() ? m_areas.back() : *(found - 1);
  SwitchArea(previous, true);
  ShowComputedValues();
}

void CStairAreasPage::OnAreaSelected() {
  if (!m_ready) return;
  const LRESULT selected = ::SendDlgItemMessageA(m_hWnd, IDC_STAIR_AREA, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL returns the negative CB_ERR when nothing is selected.
  if (selected < 0) return;
  char name[STAIR_NAME_SIZE + 1] = {};
  const LRESULT length =
      ::SendDlgItemMessageA(m_hWnd, IDC_STAIR_AREA, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  // The reported length leaves out the terminating null, so a length equal to the buffer size
  // would already be one character too many.
  if (length < 0 || length >= static_cast<LRESULT>(sizeof name)) return;
  ::SendDlgItemMessageA(m_hWnd, IDC_STAIR_AREA, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                        reinterpret_cast<LPARAM>(name));
  // The area is found by its name, not by its position, and the first match wins.
  for (CStairFlight* area : m_areas) {
    if (std::strcmp(area->name, name) != 0) continue;
    // The combo already shows this entry, so it is not selected again.
    SwitchArea(area, false);
    break;
  }
  ShowComputedValues();
}
