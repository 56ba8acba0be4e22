// The member design parameter dialogs: the column, panel, beam, joist, slab, strip-foundation and tie-beam parts of the
// design settings, edited in place.
#include "design/DesignParamsDlgs.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "model/AnalysisGuard.h"
#include "model/DesignSettings.h"
#include "resources/design.h"
#include "ui/DialogItems.h"
#include "ui/ParamValueCheck.h"

namespace {

// The fields take any number; the rule on OK, not the bounds, keeps out the values a design cannot use.
constexpr double kDesignParamsBound = 1.7e200;

// One numeric field: its edit and the picture that fixes the decimals it shows.
struct DesignParamsField {
  // The control's id in the dialog template. The same id is used to subclass the edit when the
  // dialog opens and to read and check the entry on OK.
  int item;
  // One # after the point stands for one decimal: "#.####" shows four, "##" shows none.
  const char* picture;
};

// Binds edit i to row i of the table. N is deduced from both arrays at once, so a table whose row
// count differs from the dialog's m_fields does not compile. A wrong row order does compile, and
// then puts values under the wrong captions, because each OnInitDialog fills m_fields by fixed
// index.
template <size_t N>
void SubclassDesignParamsFields(CWnd* dialog, CNumericEdit (&edits)[N], const DesignParamsField (&fields)[N]) {
  // The lower bound is the negated upper one, so a negative number can be entered. It is
  // CheckParamValues on OK that turns it away, with a rule chosen for each field.
  for (size_t i = 0; i < N; ++i)
    edits[i].SubclassWithFormat(dialog, fields[i].item, fields[i].picture, -kDesignParamsBound, kDesignParamsBound);
}

// Reads by control id and not through m_fields, so the OnOK handlers do not depend on the order of
// the tables; only the OnInitDialog handlers do.
double DesignParamsValue(CWnd* dialog, int item) { return GetEditDouble(::GetDlgItem(dialog->GetSafeHwnd(), item)); }

// A spacing kept in whole centimetres: the entry truncated toward zero, held within 32 bits.
int32_t DesignParamsWholeCentimetres(double typed) {
  // NaN compares false with both limits below and would reach the cast, where converting it to an
  // integer is undefined. It becomes 0, which a Positive rule then refuses and a NotNegative rule
  // lets through.
  if (std::isnan(typed)) return 0;
  // Casting a double outside the range of int32_t is undefined, so the limits are tested first:
  // 3e9 gives 2147483647. Both limits are exact as doubles, so the comparisons carry no rounding.
  if (typed >= 2147483647.0) return INT32_MAX;
  // The same guard at the lower end: -3e9 gives -2147483648, which stays negative and so still
  // fails a NotNegative rule.
  if (typed <= -2147483648.0) return INT32_MIN;
  // The cast drops the fraction: 12.9 becomes 12 and 0.9 becomes 0. An entry of -0.5 also becomes
  // 0, so the rules on OK see a zero and not a negative number.
  return static_cast<int32_t>(typed);
}

// A flag of any nonzero value shows as checked, while DesignParamsChecked gives back only 1 or 0.
// A flag held as 2 would therefore come back as 1 after OK.
void SetDesignParamsCheck(CWnd* dialog, int item, BYTE flag) {
  ::CheckDlgButton(dialog->GetSafeHwnd(), item, flag ? BST_CHECKED : BST_UNCHECKED);
}
// The inverse of SetDesignParamsCheck, giving the byte the records keep for their flags.
BYTE DesignParamsChecked(CWnd* dialog, int item) {
  // Only BST_CHECKED counts as set; the indeterminate state is stored as 0, the same as unchecked.
  return ::IsDlgButtonChecked(dialog->GetSafeHwnd(), item) == BST_CHECKED ? 1 : 0;
}

// Lengths the record keeps in metres are shown and typed in centimetres.
constexpr double kDesignParamsCmPerMetre = 100.0;

}  // namespace

// Columns

namespace {
// The row order is the index order of m_fields in OnInitDialog: a row inserted in the middle
// shifts the indices after it, and the calls there must move with it. The last two rows are bound
// like the others although the user does not see them, so that their values pass through the
// controls and back.
constexpr DesignParamsField kColumnDesignParamsFields[] = {
    {IDC_COLUMN_PARAMS_COVER, "#.#"},
    {IDC_COLUMN_PARAMS_MIN_RATIO, "#.####"},
    {IDC_COLUMN_PARAMS_MAX_RATIO, "#.####"},
    {IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING, "##"},
    {IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "##"},
    {IDC_COLUMN_PARAMS_MIN_BAR_SPACING, "#.###"},
    {IDC_COLUMN_PARAMS_MAX_BAR_SPACING, "#.###"},
};
}  // namespace

CColumnDesignParamsDlg::CColumnDesignParamsDlg(CWnd* parent) : CBaseDialog(parent, IDD_COLUMN_DESIGN_PARAMS) {}

// Prepares the edits and copies the column record into them. Nothing is written to the record
// here; that waits for OnOK, so closing by another way than OK leaves the settings as they were,
// as far as this class is concerned.
BOOL CColumnDesignParamsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Must come before the SetFormatted calls below, since this is where each edit gets the picture
  // it formats with.
  SubclassDesignParamsFields(this, m_fields, kColumnDesignParamsFields);
  // Without a settings record the edits are still subclassed but receive no values. OnOK makes the
  // same test before it stores, so the dialog can open and close in that state.
  if (!g_designSettings) return TRUE;
  // A reference into the live settings, not a copy; it is const because this handler only reads.
  const CColumnDesignSettings& column = g_designSettings->m_column;
  m_fields[0].SetFormatted(column.m_cover);
  m_fields[1].SetFormatted(column.m_minRatio);
  m_fields[2].SetFormatted(column.m_maxRatio);
  m_fields[3].SetFormatted(column.m_minStirrupSpacing);
  m_fields[4].SetFormatted(column.m_maxStirrupSpacing);
  m_fields[5].SetFormatted(column.m_minBarSpacing);
  m_fields[6].SetFormatted(column.m_maxBarSpacing);
  // The check box is not part of m_fields or the table, so it is filled separately here and read
  // separately in OnOK.
  SetDesignParamsCheck(this, IDC_COLUMN_PARAMS_TORSION, column.m_torsion);
  return TRUE;
}

// Works in a fixed order: read the entries, check them, ask about the analysis, store, close.
// Either early return comes before the first assignment, so a refused entry or a declined question
// leaves the record unchanged and the dialog open for another try.
void CColumnDesignParamsDlg::OnOK() {
  const double cover = DesignParamsValue(this, IDC_COLUMN_PARAMS_COVER);
  const double minRatio = DesignParamsValue(this, IDC_COLUMN_PARAMS_MIN_RATIO);
  const double maxRatio = DesignParamsValue(this, IDC_COLUMN_PARAMS_MAX_RATIO);
  // Truncated before the check and not after it, so the rule tests the very number that will be
  // stored.
  const int32_t minStirrupSpacing =
      DesignParamsWholeCentimetres(DesignParamsValue(this, IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING));
  // This field must be positive after truncation: an entry of 0.9 becomes 0 and is refused, while
  // 1.9 is accepted and stored as 1.
  const int32_t maxStirrupSpacing =
      DesignParamsWholeCentimetres(DesignParamsValue(this, IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING));
  // The two bar spacings have no visible field: the user cannot mend them, so they are not held to the rule.
  const ParamValueField checked[] = {
      {IDC_COLUMN_PARAMS_COVER, cover, ParamValueRule::NotNegative},
      {IDC_COLUMN_PARAMS_MIN_RATIO, minRatio, ParamValueRule::NotNegative},
      {IDC_COLUMN_PARAMS_MAX_RATIO, maxRatio, ParamValueRule::NotNegative},
      {IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING, static_cast<double>(minStirrupSpacing), ParamValueRule::NotNegative},
      {IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, static_cast<double>(maxStirrupSpacing), ParamValueRule::Positive},
  };
  // Comes before the question about the analysis, so the user is not asked to give up results for
  // entries that would then be refused.
  if (!CheckParamValues(this, checked)) return;
  // Called whether or not a value differs from the record, as nothing here compares the two. It
  // has to precede the assignments: once they have run, declining could no longer keep the old
  // settings.
  if (!ConfirmInvalidateAnalysis(m_hWnd)) return;
  // With no record there is nowhere to store, and the dialog just closes with OK.
  if (g_designSettings) {
    CColumnDesignSettings& column = g_designSettings->m_column;
    column.m_cover = cover;
    column.m_minRatio = minRatio;
    column.m_maxRatio = maxRatio;
    column.m_minStirrupSpacing = minStirrupSpacing;
    column.m_maxStirrupSpacing = maxStirrupSpacing;
    // The two bar spacings are read only now, past the check, and go back as their controls hold
    // them. If these controls were dropped from the table or left unfilled in OnInitDialog, OK
    // would overwrite the record with whatever they then read as.
    column.m_minBarSpacing = DesignParamsValue(this, IDC_COLUMN_PARAMS_MIN_BAR_SPACING);
    column.m_maxBarSpacing = DesignParamsValue(this, IDC_COLUMN_PARAMS_MAX_BAR_SPACING);
    column.m_torsion = DesignParamsChecked(this, IDC_COLUMN_PARAMS_TORSION);
  }
  // Last, once the record holds the new values, so a caller that sees the dialog end with OK finds
  // the settings already updated.
  CBaseDialog::OnOK();
}

// Panels

namespace {
// Twelve rows for the twelve edits of m_fields, in the index order used by OnInitDialog. The
// hidden field sits at index 9, between the web ratio and the end share, so it must be counted
// when the rows after it are changed.
constexpr DesignParamsField kPanelParametersFields[] = {
    {IDC_PANEL_PARAMS_COVER, "#.#"},
    {IDC_PANEL_PARAMS_MIN_RATIO, "#.####"},
    {IDC_PANEL_PARAMS_MAX_RATIO, "#.####"},
    {IDC_PANEL_PARAMS_MIN_HORIZONTAL_SPACING, "##"},
    {IDC_PANEL_PARAMS_MAX_HORIZONTAL_SPACING, "##"},
    {IDC_PANEL_PARAMS_MIN_BAR_SPACING, "##"},
    {IDC_PANEL_PARAMS_MAX_BAR_SPACING, "##"},
    {IDC_PANEL_PARAMS_MIN_END_RATIO, "#.####"},
    {IDC_PANEL_PARAMS_MIN_WEB_RATIO, "#.####"},
    {IDC_PANEL_PARAMS_HIDDEN, "###"},
    {IDC_PANEL_PARAMS_END_SHARE, "##"},
    {IDC_PANEL_PARAMS_DIMENSION_RATIO, "#"},
};
}  // namespace

CPanelParametersDlg::CPanelParametersDlg(CWnd* parent) : CBaseDialog(parent, IDD_PANEL_DESIGN_PARAMS) {}

// Follows the same steps as the column dialog: subclass by table, stop if there is no record, then
// fill by index. There is no check box in this dialog.
BOOL CPanelParametersDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SubclassDesignParamsFields(this, m_fields, kPanelParametersFields);
  if (!g_designSettings) return TRUE;
  const CPanelDesignSettings& panel = g_designSettings->m_panel;
  m_fields[0].SetFormatted(panel.m_cover);
  m_fields[1].SetFormatted(panel.m_minRatio);
  m_fields[2].SetFormatted(panel.m_maxRatio);
  // The horizontal spacing controls correspond to the record's stirrup spacing members; OnOK makes
  // the same pairing when it stores.
  m_fields[3].SetFormatted(panel.m_minStirrupSpacing);
  m_fields[4].SetFormatted(panel.m_maxStirrupSpacing);
  m_fields[5].SetFormatted(panel.m_minBarSpacing);
  m_fields[6].SetFormatted(panel.m_maxBarSpacing);
  m_fields[7].SetFormatted(panel.m_minEndZoneRatio);
  m_fields[8].SetFormatted(panel.m_minWebRatio);
  // Shown in its control so that OnOK can read it back; without this line OK would replace the
  // stored number with the content of an unfilled edit.
  m_fields[9].SetFormatted(panel.m_hiddenField);
  m_fields[10].SetFormatted(panel.m_endZoneShare);
  m_fields[11].SetFormatted(panel.m_minDimensionRatio);
  return TRUE;
}

// Reads everything that is to be checked into locals first, so that the check sees all entries
// together and the record is not touched until both the check and the question have passed.
void CPanelParametersDlg::OnOK() {
  const double cover = DesignParamsValue(this, IDC_PANEL_PARAMS_COVER);
  const double minRatio = DesignParamsValue(this, IDC_PANEL_PARAMS_MIN_RATIO);
  const double maxRatio = DesignParamsValue(this, IDC_PANEL_PARAMS_MAX_RATIO);
  // The whole-number fields are read as numbers and truncated.
  const int32_t minHorizontal =
      DesignParamsWholeCentimetres(DesignParamsValue(this, IDC_PANEL_PARAMS_MIN_HORIZONTAL_SPACING));
  // Truncated first, then held to the Positive rule, so 0.5 counts as 0 and is refused.
  const int32_t maxHorizontal =
      DesignParamsWholeCentimetres(DesignParamsValue(this, IDC_PANEL_PARAMS_MAX_HORIZONTAL_SPACING));
  // The two bar spacings stay doubles here, unlike the horizontal ones: an entry of 12.5 is
  // checked as 12.5, where a horizontal spacing of 12.5 is checked as 12.
  const double minBarSpacing = DesignParamsValue(this, IDC_PANEL_PARAMS_MIN_BAR_SPACING);
  const double maxBarSpacing = DesignParamsValue(this, IDC_PANEL_PARAMS_MAX_BAR_SPACING);
  const double minEndRatio = DesignParamsValue(this, IDC_PANEL_PARAMS_MIN_END_RATIO);
  const double minWebRatio = DesignParamsValue(this, IDC_PANEL_PARAMS_MIN_WEB_RATIO);
  // A share and not a length; the centimetre helper is used only for its truncation and its 32-bit
  // limits. An entry of 10.7 is kept as 10.
  const int32_t endShare = DesignParamsWholeCentimetres(DesignParamsValue(this, IDC_PANEL_PARAMS_END_SHARE));
  // Truncated by the same helper, though it is a ratio: 4.8 becomes 4. Zero is accepted, since its
  // rule below is NotNegative.
  const int32_t dimensionRatio =
      DesignParamsWholeCentimetres(DesignParamsValue(this, IDC_PANEL_PARAMS_DIMENSION_RATIO));
  // The wall bar selection lays its bars at these spacings and divides by the greatest; the hidden field cannot be
  // mended by the user, so it is not held to the rule.
  const ParamValueField checked[] = {
      {IDC_PANEL_PARAMS_COVER, cover, ParamValueRule::NotNegative},
      {IDC_PANEL_PARAMS_MIN_RATIO, minRatio, ParamValueRule::NotNegative},
      {IDC_PANEL_PARAMS_MAX_RATIO, maxRatio, ParamValueRule::NotNegative},
      {IDC_PANEL_PARAMS_MIN_HORIZONTAL_SPACING, static_cast<double>(minHorizontal), ParamValueRule::NotNegative},
      {IDC_PANEL_PARAMS_MAX_HORIZONTAL_SPACING, static_cast<double>(maxHorizontal), ParamValueRule::Positive},
      {IDC_PANEL_PARAMS_MIN_BAR_SPACING, minBarSpacing, ParamValueRule::NotNegative},
      {IDC_PANEL_PARAMS_MAX_BAR_SPACING, maxBarSpacing, ParamValueRule::Positive},
      {IDC_PANEL_PARAMS_MIN_END_RATIO, minEndRatio, ParamValueRule::NotNegative},
      {IDC_PANEL_PARAMS_MIN_WEB_RATIO, minWebRatio, ParamValueRule::NotNegative},
      {IDC_PANEL_PARAMS_END_SHARE, static_cast<double>(endShare), ParamValueRule::NotNegative},
      {IDC_PANEL_PARAMS_DIMENSION_RATIO, static_cast<double>(dimensionRatio), ParamValueRule::NotNegative},
  };
  // A refusal leaves the dialog open with the entries as typed and the record unchanged.
  if (!CheckParamValues(this, checked)) return;
  // Changing panel settings can make stored analysis results stale, so consent is sought before
  // the first assignment below.
  if (!ConfirmInvalidateAnalysis(m_hWnd)) return;
  if (g_designSettings) {
    CPanelDesignSettings& panel = g_designSettings->m_panel;
    panel.m_cover = cover;
    panel.m_minRatio = minRatio;
    panel.m_maxRatio = maxRatio;
    panel.m_minStirrupSpacing = minHorizontal;
    panel.m_maxStirrupSpacing = maxHorizontal;
    panel.m_minBarSpacing = minBarSpacing;
    panel.m_maxBarSpacing = maxBarSpacing;
    panel.m_minEndZoneRatio = minEndRatio;
    panel.m_minWebRatio = minWebRatio;
    // Read here and not with the others because it is not checked. The helper still turns NaN into
    // 0 and holds the number within 32 bits, so the conversion itself is well defined.
    panel.m_hiddenField = DesignParamsWholeCentimetres(DesignParamsValue(this, IDC_PANEL_PARAMS_HIDDEN));
    panel.m_endZoneShare = endShare;
    panel.m_minDimensionRatio = dimensionRatio;
  }
  CBaseDialog::OnOK();
}

// Beams

namespace {
// Ten rows in the index order of m_fields. Rows 4 and 5, the double stirrup width and the web bar
// height, show centimetres for members kept in metres; moving them means moving the factor in
// OnInitDialog too.
constexpr DesignParamsField kBeamDesignParamsFields[] = {
    {IDC_BEAM_PARAMS_COVER, "#.#"},
    {IDC_BEAM_PARAMS_MIN_TENSION_RATIO, "#.####"},
    {IDC_BEAM_PARAMS_MIN_TOTAL_RATIO, "#.####"},
    {IDC_BEAM_PARAMS_MAX_RATIO, "#.####"},
    {IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH, "###"},
    {IDC_BEAM_PARAMS_WEB_BAR_HEIGHT, "##"},
    {IDC_BEAM_PARAMS_MIN_STIRRUP_SPACING, "##"},
    {IDC_BEAM_PARAMS_MAX_STIRRUP_SPACING, "##"},
    {IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "###"},
    {IDC_BEAM_PARAMS_WEB_BAR_DIAMETER, "##"},
};
}  // namespace

CBeamDesignParamsDlg::CBeamDesignParamsDlg(CWnd* parent) : CBaseDialog(parent, IDD_BEAM_DESIGN_PARAMS) {}

// Fills the edits from the beam record, changing metres to centimetres for two of them. Each
// conversion here has its reverse in OnOK, and the two must change together or the value would
// shift by a factor of 100 each time the dialog is accepted.
BOOL CBeamDesignParamsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SubclassDesignParamsFields(this, m_fields, kBeamDesignParamsFields);
  if (!g_designSettings) return TRUE;
  const CBeamDesignSettings& beam = g_designSettings->m_beam;
  m_fields[0].SetFormatted(beam.m_cover);
  m_fields[1].SetFormatted(beam.m_minTensionRatio);
  m_fields[2].SetFormatted(beam.m_minTotalRatio);
  m_fields[3].SetFormatted(beam.m_maxRatio);
  // A stored width of 0.4 m appears as 40.
  m_fields[4].SetFormatted(beam.m_doubleStirrupMinWidth * kDesignParamsCmPerMetre);
  m_fields[5].SetFormatted(beam.m_webBarMinHeight * kDesignParamsCmPerMetre);
  m_fields[6].SetFormatted(beam.m_minStirrupSpacing);
  m_fields[7].SetFormatted(beam.m_maxStirrupSpacing);
  m_fields[8].SetFormatted(beam.m_maxAssemblySpacing);
  m_fields[9].SetFormatted(beam.m_webBarDiameter);
  SetDesignParamsCheck(this, IDC_BEAM_PARAMS_TORSION, beam.m_torsion);
  return TRUE;
}

// Takes the entries in the units shown, checks them in those units, and converts only while
// storing. As in the column dialog, the record stays untouched if the check fails or the question
// is declined.
void CBeamDesignParamsDlg::OnOK() {
  const double cover = DesignParamsValue(this, IDC_BEAM_PARAMS_COVER);
  const double minTensionRatio = DesignParamsValue(this, IDC_BEAM_PARAMS_MIN_TENSION_RATIO);
  const double minTotalRatio = DesignParamsValue(this, IDC_BEAM_PARAMS_MIN_TOTAL_RATIO);
  const double maxRatio = DesignParamsValue(this, IDC_BEAM_PARAMS_MAX_RATIO);
  // Still in centimetres here, as is the web bar height on the next line; the division by 100
  // comes at the assignment.
  const double doubleStirrupMinWidth = DesignParamsValue(this, IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH);
  const double webBarMinHeight = DesignParamsValue(this, IDC_BEAM_PARAMS_WEB_BAR_HEIGHT);
  const double minStirrupSpacing = DesignParamsValue(this, IDC_BEAM_PARAMS_MIN_STIRRUP_SPACING);
  // Read as an integer, with 0 as the fallback. The rule for this field is Positive, so the
  // fallback is refused like a typed 0 and cannot reach the record as a spacing.
  const int maxStirrupSpacing = GetDlgItemIntOr(this, IDC_BEAM_PARAMS_MAX_STIRRUP_SPACING, 0);
  const double maxAssemblySpacing = DesignParamsValue(this, IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING);
  const double webBarDiameter = DesignParamsValue(this, IDC_BEAM_PARAMS_WEB_BAR_DIAMETER);
  // The rules look only at the sign or at zero, so it makes no difference that two of the lengths
  // are still in centimetres at this point.
  const ParamValueField checked[] = {
      {IDC_BEAM_PARAMS_COVER, cover, ParamValueRule::NotNegative},
      {IDC_BEAM_PARAMS_MIN_TENSION_RATIO, minTensionRatio, ParamValueRule::NotNegative},
      {IDC_BEAM_PARAMS_MIN_TOTAL_RATIO, minTotalRatio, ParamValueRule::NotNegative},
      {IDC_BEAM_PARAMS_MAX_RATIO, maxRatio, ParamValueRule::NotNegative},
      {IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH, doubleStirrupMinWidth, ParamValueRule::NotNegative},
      {IDC_BEAM_PARAMS_WEB_BAR_HEIGHT, webBarMinHeight, ParamValueRule::NotNegative},
      {IDC_BEAM_PARAMS_MIN_STIRRUP_SPACING, minStirrupSpacing, ParamValueRule::NotNegative},
      {IDC_BEAM_PARAMS_MAX_STIRRUP_SPACING, static_cast<double>(maxStirrupSpacing), ParamValueRule::Positive},
      {IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, maxAssemblySpacing, ParamValueRule::Positive},
      {IDC_BEAM_PARAMS_WEB_BAR_DIAMETER, webBarDiameter, ParamValueRule::NotNegative},
  };
  if (!CheckParamValues(this, checked)) return;
  // Asked only once all entries have passed, and before the record changes.
  if (!ConfirmInvalidateAnalysis(m_hWnd)) return;
  if (g_designSettings) {
    CBeamDesignSettings& beam = g_designSettings->m_beam;
    beam.m_cover = cover;
    beam.m_minTensionRatio = minTensionRatio;
    beam.m_minTotalRatio = minTotalRatio;
    beam.m_maxRatio = maxRatio;
    // The reverse of the factor in OnInitDialog: an entry of 40 is stored as 0.4.
    beam.m_doubleStirrupMinWidth = doubleStirrupMinWidth / kDesignParamsCmPerMetre;
    beam.m_webBarMinHeight = webBarMinHeight / kDesignParamsCmPerMetre;
    beam.m_minStirrupSpacing = minStirrupSpacing;
    beam.m_maxStirrupSpacing = maxStirrupSpacing;
    beam.m_maxAssemblySpacing = maxAssemblySpacing;
    // Unlike the other entries, this one passes through StoredWebBarDiameter on its way to the
    // record, while OnInitDialog shows the member as it is.
    beam.m_webBarDiameter = StoredWebBarDiameter(webBarDiameter);
    beam.m_torsion = DesignParamsChecked(this, IDC_BEAM_PARAMS_TORSION);
  }
  CBaseDialog::OnOK();
}

// Joists

namespace {
// Eight rows in the index order of m_fields. The order differs from the beam table: the double
// stirrup width comes last, at index 7, and the web bar height is at index 4, so indices cannot be
// copied from one dialog to the other.
constexpr DesignParamsField kJoistDesignParamsFields[] = {
    {IDC_JOIST_PARAMS_COVER, "#.#"},
    {IDC_JOIST_PARAMS_MIN_TENSION_RATIO, "#.###"},
    {IDC_JOIST_PARAMS_MIN_TOTAL_RATIO, "#.####"},
    {IDC_JOIST_PARAMS_MAX_RATIO, "#.####"},
    {IDC_JOIST_PARAMS_WEB_BAR_HEIGHT, "##"},
    {IDC_JOIST_PARAMS_MIN_STIRRUP_SPACING, "##"},
    {IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING, "##"},
    {IDC_JOIST_PARAMS_DOUBLE_STIRRUP_WIDTH, "###"},
};
}  // namespace

CJoistDesignParamsDlg::CJoistDesignParamsDlg(CWnd* parent) : CBaseDialog(parent, IDD_JOIST_DESIGN_PARAMS) {}

// Fills the edits from the joist record; indices 4 and 7 are the two lengths shown in centimetres.
BOOL CJoistDesignParamsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SubclassDesignParamsFields(this, m_fields, kJoistDesignParamsFields);
  if (!g_designSettings) return TRUE;
  const CJoistDesignSettings& joist = g_designSettings->m_joist;
  m_fields[0].SetFormatted(joist.m_cover);
  m_fields[1].SetFormatted(joist.m_minTensionRatio);
  m_fields[2].SetFormatted(joist.m_minTotalRatio);
  m_fields[3].SetFormatted(joist.m_maxRatio);
  // A height of 0.6 m appears as 60; OnOK divides by the same constant.
  m_fields[4].SetFormatted(joist.m_webBarMinHeight * kDesignParamsCmPerMetre);
  m_fields[5].SetFormatted(joist.m_minStirrupSpacing);
  m_fields[6].SetFormatted(joist.m_maxStirrupSpacing);
  m_fields[7].SetFormatted(joist.m_doubleStirrupMinWidth * kDesignParamsCmPerMetre);
  return TRUE;
}

// Reads, checks and stores in one pass. The only early return is the failed check, since no
// question about the analysis stands between the check and the assignments here.
void CJoistDesignParamsDlg::OnOK() {
  const double cover = DesignParamsValue(this, IDC_JOIST_PARAMS_COVER);
  const double minTensionRatio = DesignParamsValue(this, IDC_JOIST_PARAMS_MIN_TENSION_RATIO);
  const double minTotalRatio = DesignParamsValue(this, IDC_JOIST_PARAMS_MIN_TOTAL_RATIO);
  const double maxRatio = DesignParamsValue(this, IDC_JOIST_PARAMS_MAX_RATIO);
  const double webBarMinHeight = DesignParamsValue(this, IDC_JOIST_PARAMS_WEB_BAR_HEIGHT);
  const double minStirrupSpacing = DesignParamsValue(this, IDC_JOIST_PARAMS_MIN_STIRRUP_SPACING);
  // The fallback of 0 is caught by the Positive rule below, so a field that yields no number is
  // refused and not stored as a zero spacing.
  const int maxStirrupSpacing = GetDlgItemIntOr(this, IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING, 0);
  const double doubleStirrupMinWidth = DesignParamsValue(this, IDC_JOIST_PARAMS_DOUBLE_STIRRUP_WIDTH);
  const ParamValueField checked[] = {
      {IDC_JOIST_PARAMS_COVER, cover, ParamValueRule::NotNegative},
      {IDC_JOIST_PARAMS_MIN_TENSION_RATIO, minTensionRatio, ParamValueRule::NotNegative},
      {IDC_JOIST_PARAMS_MIN_TOTAL_RATIO, minTotalRatio, ParamValueRule::NotNegative},
      {IDC_JOIST_PARAMS_MAX_RATIO, maxRatio, ParamValueRule::NotNegative},
      {IDC_JOIST_PARAMS_WEB_BAR_HEIGHT, webBarMinHeight, ParamValueRule::NotNegative},
      {IDC_JOIST_PARAMS_MIN_STIRRUP_SPACING, minStirrupSpacing, ParamValueRule::NotNegative},
      {IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING, static_cast<double>(maxStirrupSpacing), ParamValueRule::Positive},
      {IDC_JOIST_PARAMS_DOUBLE_STIRRUP_WIDTH, doubleStirrupMinWidth, ParamValueRule::NotNegative},
  };
  if (!CheckParamValues(this, checked)) return;
  if (g_designSettings) {
    CJoistDesignSettings& joist = g_designSettings->m_joist;
    joist.m_cover = cover;
    joist.m_minTensionRatio = minTensionRatio;
    joist.m_minTotalRatio = minTotalRatio;
    joist.m_maxRatio = maxRatio;
    // Back to metres after the check: 60 is stored as 0.6. The double stirrup width below is
    // treated alike.
    joist.m_webBarMinHeight = webBarMinHeight / kDesignParamsCmPerMetre;
    joist.m_minStirrupSpacing = minStirrupSpacing;
    joist.m_maxStirrupSpacing = maxStirrupSpacing;
    joist.m_doubleStirrupMinWidth = doubleStirrupMinWidth / kDesignParamsCmPerMetre;
  }
  CBaseDialog::OnOK();
}

// Slabs

namespace {
// Eight rows in the index order of m_fields. No row needs the metre factor: the slab values are
// shown and stored in the same unit.
constexpr DesignParamsField kSlabParametersFields[] = {
    {IDC_SLAB_PARAMS_COVER, "#.#"},
    {IDC_SLAB_PARAMS_MIN_MAIN_RATIO, "#.####"},
    {IDC_SLAB_PARAMS_MIN_OTHER_RATIO, "#.####"},
    {IDC_SLAB_PARAMS_MIN_JOIST_RATIO, "#.####"},
    {IDC_SLAB_PARAMS_MIN_JOIST_OTHER_RATIO, "#.####"},
    {IDC_SLAB_PARAMS_MIN_BAR_SPACING, "##"},
    {IDC_SLAB_PARAMS_MAX_BAR_SPACING, "##"},
    {IDC_SLAB_PARAMS_MAX_SPACING_BY_DEPTH, "#.#"},
};
}  // namespace

CSlabParametersDlg::CSlabParametersDlg(CWnd* parent) : CBaseDialog(parent, IDD_SLAB_DESIGN_PARAMS) {}

// Fills the eight edits straight from the slab record, or leaves them unfilled when there is none.
BOOL CSlabParametersDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SubclassDesignParamsFields(this, m_fields, kSlabParametersFields);
  if (!g_designSettings) return TRUE;
  const CSlabDesignSettings& slab = g_designSettings->m_slab;
  m_fields[0].SetFormatted(slab.m_cover);
  m_fields[1].SetFormatted(slab.m_minMainRatio);
  // The control named for the "other" ratio belongs to the record's secondary ratio; OnOK stores
  // it under the same pairing.
  m_fields[2].SetFormatted(slab.m_minSecondaryRatio);
  m_fields[3].SetFormatted(slab.m_minJoistRatio);
  m_fields[4].SetFormatted(slab.m_minJoistOtherRatio);
  m_fields[5].SetFormatted(slab.m_minBarSpacing);
  m_fields[6].SetFormatted(slab.m_maxBarSpacing);
  m_fields[7].SetFormatted(slab.m_maxSpacingByDepth);
  return TRUE;
}

// Checks all entries before storing the first, so the slab record takes either the whole new set
// or none of it.
void CSlabParametersDlg::OnOK() {
  const double cover = DesignParamsValue(this, IDC_SLAB_PARAMS_COVER);
  const double mainRatio = DesignParamsValue(this, IDC_SLAB_PARAMS_MIN_MAIN_RATIO);
  const double otherRatio = DesignParamsValue(this, IDC_SLAB_PARAMS_MIN_OTHER_RATIO);
  const double joistRatio = DesignParamsValue(this, IDC_SLAB_PARAMS_MIN_JOIST_RATIO);
  const double joistOtherRatio = DesignParamsValue(this, IDC_SLAB_PARAMS_MIN_JOIST_OTHER_RATIO);
  // The spacings are whole centimetres, read as integers.
  const int minSpacing = GetDlgItemIntOr(this, IDC_SLAB_PARAMS_MIN_BAR_SPACING, 0);
  const int maxSpacing = GetDlgItemIntOr(this, IDC_SLAB_PARAMS_MAX_BAR_SPACING, 0);
  // Read as a double, so a factor such as 1.5 keeps its fraction. Zero is accepted here, unlike
  // for the greatest bar spacing.
  const double byDepth = DesignParamsValue(this, IDC_SLAB_PARAMS_MAX_SPACING_BY_DEPTH);
  // The slab design lays bars at these spacings and divides by the greatest: none may be negative, and the greatest
  // not zero.
  const ParamValueField checked[] = {
      {IDC_SLAB_PARAMS_COVER, cover, ParamValueRule::NotNegative},
      {IDC_SLAB_PARAMS_MIN_MAIN_RATIO, mainRatio, ParamValueRule::NotNegative},
      {IDC_SLAB_PARAMS_MIN_OTHER_RATIO, otherRatio, ParamValueRule::NotNegative},
      {IDC_SLAB_PARAMS_MIN_JOIST_RATIO, joistRatio, ParamValueRule::NotNegative},
      {IDC_SLAB_PARAMS_MIN_JOIST_OTHER_RATIO, joistOtherRatio, ParamValueRule::NotNegative},
      {IDC_SLAB_PARAMS_MIN_BAR_SPACING, static_cast<double>(minSpacing), ParamValueRule::NotNegative},
      {IDC_SLAB_PARAMS_MAX_BAR_SPACING, static_cast<double>(maxSpacing), ParamValueRule::Positive},
      {IDC_SLAB_PARAMS_MAX_SPACING_BY_DEPTH, byDepth, ParamValueRule::NotNegative},
  };
  if (!CheckParamValues(this, checked)) return;
  if (g_designSettings) {
    CSlabDesignSettings& slab = g_designSettings->m_slab;
    slab.m_cover = cover;
    slab.m_minMainRatio = mainRatio;
    slab.m_minSecondaryRatio = otherRatio;
    slab.m_minJoistRatio = joistRatio;
    slab.m_minJoistOtherRatio = joistOtherRatio;
    slab.m_minBarSpacing = minSpacing;
    slab.m_maxBarSpacing = maxSpacing;
    slab.m_maxSpacingByDepth = byDepth;
  }
  // Ends the dialog directly and not through CBaseDialog::OnOK, so whatever is added to the base
  // handler does not run for this dialog. The strip-foundation and tie-beam dialogs close the same
  // way.
  EndDialog(IDOK);
}

// Strip foundations

namespace {
// Thirteen rows in the index order of m_fields. Indices 6 and 7 are the lengths kept in metres;
// the check box for the earthquake cases lies outside the table.
constexpr DesignParamsField kStripParametersFields[] = {
    {IDC_STRIP_PARAMS_COVER, "#.#"},
    {IDC_STRIP_PARAMS_MIN_TENSION_RATIO, "#.####"},
    {IDC_STRIP_PARAMS_MIN_TOTAL_RATIO, "#.####"},
    {IDC_STRIP_PARAMS_MIN_STIRRUP_SPACING, "##"},
    {IDC_STRIP_PARAMS_MAX_STIRRUP_SPACING, "##"},
    {IDC_STRIP_PARAMS_WEB_RATIO, "#.##"},
    {IDC_STRIP_PARAMS_WEB_BAR_HEIGHT, "##"},
    {IDC_STRIP_PARAMS_DOUBLE_STIRRUP_WIDTH, "###"},
    {IDC_STRIP_PARAMS_MIN_FLANGE_RATIO, "#.####"},
    {IDC_STRIP_PARAMS_MIN_FLANGE_SPACING, "##"},
    {IDC_STRIP_PARAMS_MAX_FLANGE_SPACING, "##"},
    {IDC_STRIP_PARAMS_MAX_DISTRIBUTION_SPACING, "##"},
    {IDC_STRIP_PARAMS_MAX_ASSEMBLY_SPACING, "###"},
};

// An entry within 1e-7 of zero keeps the value the field had.
double KeptUnlessZero(double typed, double old) { return std::fabs(typed) <= 1e-7 ? old : typed; }
}  // namespace

CStripFoundationParametersDlg::CStripFoundationParametersDlg(CWnd* parent)
    : CBaseDialog(parent, IDD_STRIP_DESIGN_PARAMS) {}

// Fills the edits from the foundation part of the settings, with the web bar height and the double
// stirrup width turned into centimetres, then sets the check box.
BOOL CStripFoundationParametersDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SubclassDesignParamsFields(this, m_fields, kStripParametersFields);
  if (!g_designSettings) return TRUE;
  const CFoundationDesignSettings& strip = g_designSettings->m_foundation;
  m_fields[0].SetFormatted(strip.m_cover);
  m_fields[1].SetFormatted(strip.m_minTensionRatio);
  m_fields[2].SetFormatted(strip.m_minTotalRatio);
  m_fields[3].SetFormatted(strip.m_minStirrupSpacing);
  m_fields[4].SetFormatted(strip.m_maxStirrupSpacing);
  m_fields[5].SetFormatted(strip.m_webRatio);
  m_fields[6].SetFormatted(strip.m_webBarMinHeight * kDesignParamsCmPerMetre);
  m_fields[7].SetFormatted(strip.m_doubleStirrupMinWidth * kDesignParamsCmPerMetre);
  m_fields[8].SetFormatted(strip.m_minFlangeRatio);
  m_fields[9].SetFormatted(strip.m_minFlangeSpacing);
  m_fields[10].SetFormatted(strip.m_maxFlangeSpacing);
  m_fields[11].SetFormatted(strip.m_maxDistributionSpacing);
  m_fields[12].SetFormatted(strip.m_maxAssemblySpacing);
  SetDesignParamsCheck(this, IDC_STRIP_PARAMS_EARTHQUAKE_CASES, strip.m_earthquakeCases);
  return TRUE;
}

// Differs from the other dialogs in how it stores: the first three entries go through
// KeptUnlessZero, the rest are taken as typed. The check still runs first, so a negative cover is
// refused and does not fall back to the old value.
void CStripFoundationParametersDlg::OnOK() {
  const double cover = DesignParamsValue(this, IDC_STRIP_PARAMS_COVER);
  const double minTensionRatio = DesignParamsValue(this, IDC_STRIP_PARAMS_MIN_TENSION_RATIO);
  const double minTotalRatio = DesignParamsValue(this, IDC_STRIP_PARAMS_MIN_TOTAL_RATIO);
  // The spacings the record keeps as integers are whole centimetres, read as signed integers.
  const int minStirrupSpacing = GetDlgItemIntOr(this, IDC_STRIP_PARAMS_MIN_STIRRUP_SPACING, 0);
  // The fallback of 0 fails this field's Positive rule, whereas the least stirrup spacing accepts
  // 0.
  const int maxStirrupSpacing = GetDlgItemIntOr(this, IDC_STRIP_PARAMS_MAX_STIRRUP_SPACING, 0);
  const double webRatio = DesignParamsValue(this, IDC_STRIP_PARAMS_WEB_RATIO);
  const double webBarMinHeight = DesignParamsValue(this, IDC_STRIP_PARAMS_WEB_BAR_HEIGHT);
  const double doubleStirrupMinWidth = DesignParamsValue(this, IDC_STRIP_PARAMS_DOUBLE_STIRRUP_WIDTH);
  const double minFlangeRatio = DesignParamsValue(this, IDC_STRIP_PARAMS_MIN_FLANGE_RATIO);
  const int minFlangeSpacing = GetDlgItemIntOr(this, IDC_STRIP_PARAMS_MIN_FLANGE_SPACING, 0);
  const int maxFlangeSpacing = GetDlgItemIntOr(this, IDC_STRIP_PARAMS_MAX_FLANGE_SPACING, 0);
  // This and the assembly spacing are read as doubles, so a fraction is not cut off before the
  // check, unlike the integer flange spacings above.
  const double maxDistributionSpacing = DesignParamsValue(this, IDC_STRIP_PARAMS_MAX_DISTRIBUTION_SPACING);
  const double maxAssemblySpacing = DesignParamsValue(this, IDC_STRIP_PARAMS_MAX_ASSEMBLY_SPACING);
  // The strip design lays bars at these spacings and steps by the greatest: none may be negative, and no greatest
  // spacing zero.
  const ParamValueField checked[] = {
      {IDC_STRIP_PARAMS_COVER, cover, ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_MIN_TENSION_RATIO, minTensionRatio, ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_MIN_TOTAL_RATIO, minTotalRatio, ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_MIN_STIRRUP_SPACING, static_cast<double>(minStirrupSpacing), ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_MAX_STIRRUP_SPACING, static_cast<double>(maxStirrupSpacing), ParamValueRule::Positive},
      {IDC_STRIP_PARAMS_WEB_RATIO, webRatio, ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_WEB_BAR_HEIGHT, webBarMinHeight, ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_DOUBLE_STIRRUP_WIDTH, doubleStirrupMinWidth, ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_MIN_FLANGE_RATIO, minFlangeRatio, ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_MIN_FLANGE_SPACING, static_cast<double>(minFlangeSpacing), ParamValueRule::NotNegative},
      {IDC_STRIP_PARAMS_MAX_FLANGE_SPACING, static_cast<double>(maxFlangeSpacing), ParamValueRule::Positive},
      {IDC_STRIP_PARAMS_MAX_DISTRIBUTION_SPACING, maxDistributionSpacing, ParamValueRule::Positive},
      {IDC_STRIP_PARAMS_MAX_ASSEMBLY_SPACING, maxAssemblySpacing, ParamValueRule::Positive},
  };
  // A zero cover or least ratio passes here, because the rule is NotNegative; it is at the
  // assignment below that zero comes to mean no change.
  if (!CheckParamValues(this, checked)) return;
  if (g_designSettings) {
    CFoundationDesignSettings& strip = g_designSettings->m_foundation;
    // The old value is read from the record before the assignment replaces it. With 5 stored, an
    // entry of 0 leaves 5, and an entry of 4 stores 4. Zero therefore cannot be set for these
    // three members through this dialog.
    strip.m_cover = KeptUnlessZero(cover, strip.m_cover);
    strip.m_minTensionRatio = KeptUnlessZero(minTensionRatio, strip.m_minTensionRatio);
    strip.m_minTotalRatio = KeptUnlessZero(minTotalRatio, strip.m_minTotalRatio);
    // From here on a zero that passed the check is stored as zero; the keep-on-zero rule covers
    // only the three assignments above.
    strip.m_minStirrupSpacing = minStirrupSpacing;
    strip.m_maxStirrupSpacing = maxStirrupSpacing;
    strip.m_webRatio = webRatio;
    // An entry of 50 is stored as 0.5, the reverse of the factor used when the field was filled.
    strip.m_webBarMinHeight = webBarMinHeight / kDesignParamsCmPerMetre;
    strip.m_doubleStirrupMinWidth = doubleStirrupMinWidth / kDesignParamsCmPerMetre;
    strip.m_minFlangeRatio = minFlangeRatio;
    strip.m_minFlangeSpacing = minFlangeSpacing;
    strip.m_maxFlangeSpacing = maxFlangeSpacing;
    strip.m_maxDistributionSpacing = maxDistributionSpacing;
    strip.m_maxAssemblySpacing = maxAssemblySpacing;
    strip.m_earthquakeCases = DesignParamsChecked(this, IDC_STRIP_PARAMS_EARTHQUAKE_CASES);
  }
  EndDialog(IDOK);
}

// Tie beams

namespace {
// Nine rows in the index order of m_fields. They follow the first nine beam rows, without the web
// bar diameter; the least tension ratio shows three decimals here and four there.
constexpr DesignParamsField kTieBeamParametersFields[] = {
    {IDC_TIE_BEAM_PARAMS_COVER, "#.#"},
    {IDC_TIE_BEAM_PARAMS_MIN_TENSION_RATIO, "#.###"},
    {IDC_TIE_BEAM_PARAMS_MIN_TOTAL_RATIO, "#.####"},
    {IDC_TIE_BEAM_PARAMS_MAX_RATIO, "#.####"},
    {IDC_TIE_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH, "###"},
    {IDC_TIE_BEAM_PARAMS_WEB_BAR_HEIGHT, "##"},
    {IDC_TIE_BEAM_PARAMS_MIN_STIRRUP_SPACING, "##"},
    {IDC_TIE_BEAM_PARAMS_MAX_STIRRUP_SPACING, "##"},
    {IDC_TIE_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "###"},
};
}  // namespace

CTieBeamParametersDlg::CTieBeamParametersDlg(CWnd* parent) : CBaseDialog(parent, IDD_TIE_BEAM_DESIGN_PARAMS) {}

// Fills the edits from the tie-beam record. Indices 4 and 5 are multiplied by 100 for display and
// divided again in OnOK.
BOOL CTieBeamParametersDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SubclassDesignParamsFields(this, m_fields, kTieBeamParametersFields);
  if (!g_designSettings) return TRUE;
  const CTieBeamDesignSettings& tie = g_designSettings->m_tieBeam;
  m_fields[0].SetFormatted(tie.m_cover);
  m_fields[1].SetFormatted(tie.m_minTensionRatio);
  m_fields[2].SetFormatted(tie.m_minTotalRatio);
  m_fields[3].SetFormatted(tie.m_maxRatio);
  m_fields[4].SetFormatted(tie.m_doubleStirrupMinWidth * kDesignParamsCmPerMetre);
  m_fields[5].SetFormatted(tie.m_webBarMinHeight * kDesignParamsCmPerMetre);
  m_fields[6].SetFormatted(tie.m_minStirrupSpacing);
  m_fields[7].SetFormatted(tie.m_maxStirrupSpacing);
  m_fields[8].SetFormatted(tie.m_maxAssemblySpacing);
  return TRUE;
}

// Follows the joist handler's order: read, check, store. A failed check returns before the first
// assignment and keeps the dialog open.
void CTieBeamParametersDlg::OnOK() {
  const double cover = DesignParamsValue(this, IDC_TIE_BEAM_PARAMS_COVER);
  const double minTensionRatio = DesignParamsValue(this, IDC_TIE_BEAM_PARAMS_MIN_TENSION_RATIO);
  const double minTotalRatio = DesignParamsValue(this, IDC_TIE_BEAM_PARAMS_MIN_TOTAL_RATIO);
  const double maxRatio = DesignParamsValue(this, IDC_TIE_BEAM_PARAMS_MAX_RATIO);
  // In centimetres until stored, as is the web bar height below, so the check runs on the numbers
  // the user sees.
  const double doubleStirrupMinWidth = DesignParamsValue(this, IDC_TIE_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH);
  const double webBarMinHeight = DesignParamsValue(this, IDC_TIE_BEAM_PARAMS_WEB_BAR_HEIGHT);
  const double minStirrupSpacing = DesignParamsValue(this, IDC_TIE_BEAM_PARAMS_MIN_STIRRUP_SPACING);
  // Whole centimetres, read as a signed integer as the beam and joist dialogs read theirs: a negative entry is
  // refused below, never taken for a huge spacing.
  const int maxStirrupSpacing = GetDlgItemIntOr(this, IDC_TIE_BEAM_PARAMS_MAX_STIRRUP_SPACING, 0);
  const double maxAssemblySpacing = DesignParamsValue(this, IDC_TIE_BEAM_PARAMS_MAX_ASSEMBLY_SPACING);
  const ParamValueField checked[] = {
      {IDC_TIE_BEAM_PARAMS_COVER, cover, ParamValueRule::NotNegative},
      {IDC_TIE_BEAM_PARAMS_MIN_TENSION_RATIO, minTensionRatio, ParamValueRule::NotNegative},
      {IDC_TIE_BEAM_PARAMS_MIN_TOTAL_RATIO, minTotalRatio, ParamValueRule::NotNegative},
      {IDC_TIE_BEAM_PARAMS_MAX_RATIO, maxRatio, ParamValueRule::NotNegative},
      {IDC_TIE_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH, doubleStirrupMinWidth, ParamValueRule::NotNegative},
      {IDC_TIE_BEAM_PARAMS_WEB_BAR_HEIGHT, webBarMinHeight, ParamValueRule::NotNegative},
      {IDC_TIE_BEAM_PARAMS_MIN_STIRRUP_SPACING, minStirrupSpacing, ParamValueRule::NotNegative},
      {IDC_TIE_BEAM_PARAMS_MAX_STIRRUP_SPACING, static_cast<double>(maxStirrupSpacing), ParamValueRule::Positive},
      {IDC_TIE_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, maxAssemblySpacing, ParamValueRule::Positive},
  };
  // Past this line the greatest stirrup and assembly spacings are above zero and the other entries
  // are not negative.
  if (!CheckParamValues(this, checked)) return;
  if (g_designSettings) {
    CTieBeamDesignSettings& tie = g_designSettings->m_tieBeam;
    tie.m_cover = cover;
    tie.m_minTensionRatio = minTensionRatio;
    tie.m_minTotalRatio = minTotalRatio;
    tie.m_maxRatio = maxRatio;
    // Converted back to metres only now: 40 is stored as 0.4.
    tie.m_doubleStirrupMinWidth = doubleStirrupMinWidth / kDesignParamsCmPerMetre;
    tie.m_webBarMinHeight = webBarMinHeight / kDesignParamsCmPerMetre;
    tie.m_minStirrupSpacing = minStirrupSpacing;
    tie.m_maxStirrupSpacing = maxStirrupSpacing;
    tie.m_maxAssemblySpacing = maxAssemblySpacing;
  }
  EndDialog(IDOK);
}
