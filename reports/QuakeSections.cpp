// The calculation report's building-level earthquake sections: the dynamic (or semi-dynamic) analysis with its
// spectrum and modes, the storey data with the equivalent lateral forces, the lateral loads of every load case with
// their eccentricities, and the storey displacements.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/quake/Spectrum.h"
#include "design/CodeChecks.h"
#include "foundation/TextUtils.h"
#include "model/AnalysisRecords.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "reports/SectionComputations.h"
#include "resources/reports.h"
#include "structure/LoadCases.h"

namespace {

// Writes the building-level earthquake sections of the calculation report to the report stream.
// The four section writers share the helpers below, which list the open project's storeys, weigh
// them and pick their X or Y earthquake record. Analysis results are read from the project and its
// storeys; the code here mainly adds sums, ratios, eccentricities and reduced spectral
// accelerations. All four writers return at once when m_selectedOnly is set. Tabs, header items
// and titles are state of the stream, so a table sets its own before printing, and header items
// are removed before the next table adds its own.
constexpr double kQuakeGravity = 9.81;
constexpr double kQuakeTwoPi = 6.2832;  // as the report has always turned ω into a period
// The share of the mass the modes have to exceed for the report to call them enough.
constexpr double kQuakeMassShareChecked = 0.9;
constexpr double kQuakeMassShareSmall = 0.05;
// Matches the four value columns that addModeTabs sets up after the label column; the two have to
// change together.
constexpr int32_t kQuakeModesPerGroup = 4;
// The earthquake methods that have modes to report: mode superposition and the semi-dynamic method.
constexpr int32_t kQuakeModeSuperposition = 1;
constexpr int32_t kQuakeSemiDynamic = 2;

// Gives the storeys in project order, or an empty list without an open project. The pointers still
// belong to the project.
std::vector<CStory*> QuakeStoreys() {
  std::vector<CStory*> storeys;
  if (const CProject* project = GetOpenProject())
    for (int32_t i = 0; i < project->GetStoryCount(); ++i) storeys.push_back(project->GetStory(i));
  return storeys;
}

// Dead load plus the reduced live load: 1000 dead, 400 live and a factor of 0.3 give 1000 + 0.3 x
// 400 = 1120.
double QuakeStoreyWeight(const CStory& story) {
  const auto& v = story.m_values;
  return v[STORY_DEAD_LOAD] + v[STORY_LIVE_LOAD_FACTOR] * v[STORY_LIVE_LOAD];
}

// The basement storey itself is excluded: with 0 set as the rigid basement storey, counting starts
// at number 1. Without design settings the limit is -1, so storey 0 counts too.
bool QuakeAboveBasement(const CStory& story) {
  return story.m_number > (g_designSettings ? g_designSettings->m_project.m_rigidBasementStorey : -1);
}

// Direction 0 is X and any other value Y, the same index the two-element arrays of the dynamic
// section use. The reference points into the storey.
const CStoryQuakeData& QuakeRecord(const CStory& story, int32_t direction) {
  return direction == 0 ? story.m_quakeX : story.m_quakeY;
}

// A value of a storey's record for a mode; 0 for a mode the storey's record does not hold.
double QuakeModeValue(const CStory& story, int32_t direction, int32_t mode, int32_t column) {
  // The storey's record can hold fewer modes than the project's modal results, so the row is
  // checked before it is read.
  const CStoryQuakeData& record = QuakeRecord(story, direction);
  return mode < record.GetRowCount() ? record.At(mode, column) : 0.0;
}

std::string QuakeText(UINT id) {
  char text[256];
  return CopyResString(text, sizeof text, id);
}

// "%d. " and "MOD": a mode's column title.
std::string QuakeModeTitle(int32_t mode) {
  // Modes count from 0 in the code and from 1 in print, so mode 0 is titled with "1. ".
  char number[16];
  std::snprintf(number, sizeof number, "%d. ", mode + 1);
  return number + QuakeText(IDS_RPT_MODE);
}

// The reduction factor of the spectrum at period T: rising from 1.5 to R up to TA, R beyond it.
double QuakeReduction(double T, double ta, double R) { return T > ta ? R : 1.5 + (R - 1.5) * T / ta; }

// The per-storey tables of the modes, by the value each shows: the record's columns in the table's order. The
// storey's greatest acceleration in a mode is its share of the mode, Γ_k·φ_ik, times the mode's spectral
// acceleration Spa(T_k), in m/s² as the modes' table states it.
struct QuakeModeTable {
  // The string resource of the table's sub-title, printed behind the direction letter.
  UINT title;
  int32_t column;
  bool timesSpa;
};
// The order is the print order, and the semi-dynamic method takes entries from the front, so
// moving a row also changes what that method reports.
constexpr QuakeModeTable kQuakeModeTables[] = {
    {IDS_RPT_MODE_VECTORS, QUAKE_SHAPE_TOP, false},         {IDS_RPT_NORMALISED_MODES, QUAKE_SHAPE_MASS, false},
    {IDS_RPT_MAX_ACCELERATIONS, QUAKE_PARTICIPATING, true}, {IDS_RPT_MODAL_MASSES, QUAKE_MASS_SHARE, false},
    {IDS_RPT_ELASTIC_LOADS, QUAKE_UNREDUCED_FORCE, false},  {IDS_RPT_DESIGN_LOADS, QUAKE_REDUCED_FORCE, false},
};
// The semi-dynamic method reports the first two only.
constexpr size_t kQuakeSemiDynamicTables = 2;

// The horizontal load cases of the lateral-load tables, by case number.
constexpr int32_t kLateralCases[] = {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14};

}  // namespace

// The dynamic analysis

void CCalcReport::WriteDynamicAnalysis() {
  // Needs an open project, a building that is not wholly rigid basement, one of the two modal
  // methods and modes in X. After the summary it runs the same tables for X and then Y; the parts
  // under `dynamic` are left out for the semi-dynamic method.
  const CProject* project = GetOpenProject();
  if (!project || m_selectedOnly || IsAllRigidBasement()) return;
  const int32_t method = project->m_analysisMode;
  if (method != kQuakeModeSuperposition && method != kQuakeSemiDynamic) return;
  // The X results alone decide whether there is a section. If Y has no rows, its first period is
  // taken as 0 and its mode tables get no value columns.
  if (project->m_modalX.GetRowCount() == 0) return;
  const bool dynamic = method == kQuakeModeSuperposition;
  CReportStream& s = *m_stream;
  const std::vector<CStory*> storeys = QuakeStoreys();

  BeginSection();
  s.SetTitleRes(dynamic ? IDS_RPT_DYNAMIC_TITLE : IDS_RPT_SEMI_DYNAMIC_TITLE);
  s.NextLine(0);
  s.PrintTitle();
  s.SkipLine(2, 0);

  // The building above the rigid basement and its equivalent earthquake loads.
  double W = 0, Hn = 0;
  for (const CStory* story : storeys)
    if (QuakeAboveBasement(*story)) {
      // Weight and height are summed over the same storeys, so both describe the building from the
      // top of the rigid basement upwards.
      W += QuakeStoreyWeight(*story);
      Hn += story->m_height;
    }
  const CModalResults* modal[2] = {&project->m_modalX, &project->m_modalY};
  double dFN[2] = {}, T1A[2] = {}, Vt[2] = {};
  for (int32_t d = 0; d < 2; ++d) {
    // Row 0 is taken as the fundamental mode, so the modal results have to be in that order.
    const double T1 = modal[d]->GetRowCount() > 0 ? modal[d]->At(0, MODAL_PERIOD) : 0.0;
    CalcEquivalentEarthquakeLoad(&dFN[d], &T1A[d], W, T1, Hn, &Vt[d]);
  }
  s.AddTabs(3, 0, 25, 30);
  s.AddHeaderItem("", 1);
  s.AddHeaderItem("", 2);
  s.AddHeaderItem("", 1);
  // Writes a label, an equals sign and the value to the three tabs, then moves to the next line,
  // so calls can follow each other directly.
  const auto labelRow = [&](const char* label, double value) {
    Cell(label);
    Cell("=");
    CellReal(value, 2);
    s.NextLine(0);
  };
  labelRow("W", W);
  labelRow("T1a", T1A[0]);
  labelRow("Hn", Hn);
  // The literal is split because D and F are hex digits: in one piece, the compiler would read
  // them as part of the \xBF escape. The labels with "b" are split for the same reason.
  labelRow(
      "\xBF"
      "DFn(x)",
      dFN[0]);
  labelRow(
      "\xBF"
      "DFn(y)",
      dFN[1]);
  labelRow("Vt(x)", Vt[0]);
  labelRow("Vt(y)", Vt[1]);
  if (dynamic) {
    // The base shear of the modal analysis, set against the equivalent one. With Vt = 1000, VtB =
    // 800 and beta = 0.9 the ratio prints as 1.25 and the scaled ratio as 1.13.
    const double VtB[2] = {SumStoreyModalShear(0), SumStoreyModalShear(1)};
    const double beta = GetDynamicBaseShearBeta();
    labelRow("VtB(x)", VtB[0]);
    labelRow("VtB(y)", VtB[1]);
    labelRow("Vt(x) / VtB(x)", Vt[0] / VtB[0]);
    labelRow("Vt(y) / VtB(y)", Vt[1] / VtB[1]);
    labelRow(
        "\xBF"
        "b",
        beta);
    labelRow(
        "\xBF"
        "b Vt(x) / VtB(x)",
        beta * Vt[0] / VtB[0]);
    labelRow(
        "\xBF"
        "b Vt(y) / VtB(y)",
        beta * Vt[1] / VtB[1]);
  }
  const double A0 = GetGroundAccelerationA0();
  const double I = g_designSettings ? g_designSettings->m_project.m_importance : 1.0;
  labelRow("Ao", A0);
  // Written cell by cell because labelRow would also end the line; the SkipLine before the
  // spectrum's sub-title does that here.
  Cell("I");
  Cell("=");
  CellReal(I, 2);

  double ta = 0, tb = 0;
  // These two periods feed both the printed spectrum formulas and the reduction factor, so the
  // text and the tabulated values agree.
  GetSpectrumPeriods(&ta, &tb);
  const double R = GetBehaviourFactorR();
  // The old tabs are removed first, since the mass check and the spectrum use other positions.
  const auto addModeTabs = [&] {
    s.RemoveTabs();
    s.AddTabs(5, 0, 90, 120, 150, 180);
  };
  for (int32_t d = 0; d < 2; ++d) {
    const std::string direction = d == 0 ? "X " : "Y ";
    const CModalResults& modes = *modal[d];
    const int32_t n = modes.GetRowCount();
    // The elastic acceleration as a fraction of g. With A0 = 0.4, a spectrum value of 2.5 and I =
    // 1 it is 1.0; `spa` divides that by the reduction, say 8, and multiplies by 9.81 to give
    // 1.226 m/s².
    const auto spectral = [&](int32_t k) { return A0 * modes.At(k, MODAL_SPECTRUM) * I; };
    // For TA = 0.15 and R = 3.5, a period of 0.075 gives 1.5 + 2 x 0.5 = 2.5; at 0.15 the line
    // reaches 3.5, so there is no jump where the constant part begins.
    const auto reduction = [&](int32_t k) { return QuakeReduction(modes.At(k, MODAL_PERIOD), ta, R); };
    const auto spa = [&](int32_t k) { return spectral(k) / reduction(k) * kQuakeGravity; };

    // The spectrum.
    s.SetSubTitleRes(IDS_RPT_SPECTRUM_TITLE);
    s.SkipLine(2, 0);
    s.PrintSubTitle();
    s.NextLine(0);
    s.RemoveTabs();
    s.AddTabs(2, 0, 60);
    s.AddHeaderItem("", 1);
    s.AddHeaderItem("", 2);
    s.NextLine(0);
    char left[96], right[96];
    // Prints whatever `left` and `right` hold at the time, so both have to be formatted before a
    // call.
    const auto spectrumRow = [&] {
      s.NextLine(0);
      Cell(left);
      Cell(right);
    };
    // %.2g keeps two significant digits, not two decimals.
    std::snprintf(left, sizeof left, "S(Tr) = 1 + 1,5 Tr / %.2g", ta);
    std::snprintf(right, sizeof right, "(0 <= Tr <= %.2g)", ta);
    spectrumRow();
    std::snprintf(left, sizeof left, "S(Tr) = 2,5");
    std::snprintf(right, sizeof right, "(%.2g < Tr <= %.2g)", ta, tb);
    spectrumRow();
    std::snprintf(left, sizeof left, "S(Tr) = 2,5 (%.2g / Tr)^(0,8)", tb);
    std::snprintf(right, sizeof right, "(Tr > %.2g)", tb);
    spectrumRow();
    s.SkipLine(2, 0);
    CellRes(IDS_RPT_SPECTRUM_NOTE);
    s.NextLine(0);

    // The modes, four to a group of columns, under the direction alone.
    s.SetSubTitle(direction.c_str());
    s.SkipLine(2, 0);
    s.PrintSubTitle();
    s.RemoveHeaderItems();
    addModeTabs();
    // Adds the header items for modes first to last - 1 and prints them. The caller has to remove
    // them before the next group, or that group's titles would be added behind these.
    const auto modeHeader = [&](int32_t first, int32_t last, UINT firstTitle) {
      s.NextLine(0);
      if (firstTitle)
        s.AddHeaderItemRes(firstTitle, 1);
      else
        s.AddHeaderItem("", 1);
      for (int32_t k = first; k < last; ++k) s.AddHeaderItem(QuakeModeTitle(k).c_str(), 2);
      s.PrintHeader();
    };
    // Ten modes make the groups 0 to 3, 4 to 7 and 8 to 9; std::min cuts the last one short.
    for (int32_t first = 0; first < n; first += kQuakeModesPerGroup) {
      const int32_t last = std::min(n, first + kQuakeModesPerGroup);
      modeHeader(first, last, 0);
      // Takes the value as a function of the mode index, so stored columns and computed values
      // share one row writer.
      const auto modeRow = [&](UINT label, int32_t decimals, auto value) {
        s.NextLine(0);
        CellRes(label);
        for (int32_t k = first; k < last; ++k) CellReal(value(k), decimals);
      };
      // The eigenvalue is ω squared. An eigenvalue of 100 gives ω = 10 and a printed period of
      // 0.62832; the reduction factor uses the stored period instead.
      const auto omega = [&](int32_t k) { return std::sqrt(modes.At(k, MODAL_EIGENVALUE)); };
      modeRow(IDS_RPT_MODE_FREQUENCY, 3, omega);
      modeRow(IDS_RPT_MODE_PERIOD, 6, [&](int32_t k) { return kQuakeTwoPi / omega(k); });
      modeRow(IDS_RPT_MODE_SPECTRUM, 3, [&](int32_t k) { return modes.At(k, MODAL_SPECTRUM); });
      modeRow(IDS_RPT_MODE_ACCELERATION, 3, spectral);
      modeRow(IDS_RPT_MODE_REDUCTION, 3, reduction);
      modeRow(IDS_RPT_MODE_SPECTRAL_ORDINATE, 3, spa);
      modeRow(IDS_RPT_MODE_EFFECTIVE_MASS, 3, [&](int32_t k) {
        // A mode's effective mass is the sum of its storey shares; a storey whose record lacks the
        // mode adds 0.
        double sum = 0;
        for (const CStory* story : storeys) sum += QuakeModeValue(*story, d, k, QUAKE_MASS_SHARE);
        return sum;
      });
      modeRow(IDS_RPT_MODE_C, 3, [&](int32_t k) { return modes.At(k, MODAL_MASS_ROOT); });
      modeRow(IDS_RPT_MODE_PARTICIPATION, 3, [&](int32_t k) { return modes.At(k, MODAL_PARTICIPATION); });
      s.RemoveHeaderItems();
    }

    // Whether the modes carry enough of the mass.
    if (dynamic) {
      s.SetSubTitle((direction + QuakeText(IDS_RPT_MODE_COUNT_TITLE)).c_str());
      s.SkipLine(2, 0);
      s.PrintSubTitle();
      s.NextLine(0);
      s.DrawLine(0, 0);
      s.RemoveHeaderItems();
      s.RemoveTabs();
      s.NextLine(0);
      s.AddTabs(3, 0, 50, 80);
      // Turns weight into mass: W = 9810 gives M = 1000, with 900 and 50 printed as the 90 % and 5
      // % lines.
      const double M = W / kQuakeGravity;
      double participating = 0;
      for (int32_t k = 0; k < n; ++k)
        for (const CStory* story : storeys) participating += QuakeModeValue(*story, d, k, QUAKE_MASS_SHARE);
      const auto massRow = [&](UINT label, double value) {
        s.NextLine(0);
        CellRes(label);
        CellReal(value, 2);
      };
      massRow(IDS_RPT_TOTAL_MASS, M);
      massRow(IDS_RPT_TOTAL_MASS_90, kQuakeMassShareChecked * M);
      massRow(IDS_RPT_TOTAL_MASS_5, kQuakeMassShareSmall * M);
      massRow(IDS_RPT_EFFECTIVE_MASS_TOTAL, participating);
      // Reaching the 90 % mark exactly still counts as not enough, because of the >=.
      CellRes(kQuakeMassShareChecked * M >= participating ? IDS_RPT_MODES_NOT_ENOUGH : IDS_RPT_MODES_ENOUGH);
    }

    // The storeys' values of every mode.
    addModeTabs();
    const size_t tables = dynamic ? std::size(kQuakeModeTables) : kQuakeSemiDynamicTables;
    for (size_t t = 0; t < tables; ++t) {
      s.SetSubTitle((direction + QuakeText(kQuakeModeTables[t].title)).c_str());
      s.SkipLine(2, 0);
      s.PrintSubTitle();
      s.RemoveHeaderItems();
      for (int32_t first = 0; first < n; first += kQuakeModesPerGroup) {
        const int32_t last = std::min(n, first + kQuakeModesPerGroup);
        modeHeader(first, last, IDS_RPT_STOREY_TITLE);
        addModeTabs();
        for (const CStory* story : storeys) {
          s.NextLine(0);
          Cell(StoreyLabel(story).c_str());
          for (int32_t k = first; k < last; ++k) {
            const double value = QuakeModeValue(*story, d, k, kQuakeModeTables[t].column);
            // Only the acceleration table multiplies by the mode's spectral acceleration; the
            // others print the record's value as it is.
            CellReal(kQuakeModeTables[t].timesSpa ? value * spa(k) : value, 3);
          }
        }
        s.RemoveHeaderItems();
      }
      s.SetSubTitle("");
    }

    // The storeys' greatest loads.
    s.RemoveTabs();
    s.AddTabs(5, 0, 60, 90, 120, 150);
    s.SetSubTitle((direction + QuakeText(IDS_RPT_MAX_LOADS_TITLE)).c_str());
    s.SkipLine(2, 0);
    s.PrintSubTitle();
    s.NextLine(0);
    s.RemoveHeaderItems();
    s.AddHeaderItemRes(IDS_RPT_STOREY_TITLE, 1);
    s.AddHeaderItemRes(IDS_RPT_EQUIVALENT, 2);
    s.AddHeaderItemRes(IDS_RPT_DYNAMIC, 2);
    s.PrintHeader();
    s.RemoveTabs();
    s.AddTabs(6, 0, 60, 90, 120, 150, 180);
    double equivalentSum = 0, dynamicSum = 0;
    for (const CStory* story : storeys) {
      // These forces are single values of the storey's record, not rows by mode.
      const CStoryQuakeData& record = QuakeRecord(*story, d);
      s.NextLine(0);
      Cell(StoreyLabel(story).c_str());
      CellReal(record.m_values[QUAKE_EQUIVALENT_FORCE], 3);
      // The semi-dynamic method has no combined forces to show; the empty cell keeps the column in
      // place.
      if (dynamic)
        CellReal(record.m_values[QUAKE_COMBINED_FORCE], 3);
      else
        Cell("");
      equivalentSum += record.m_values[QUAKE_EQUIVALENT_FORCE];
      dynamicSum += record.m_values[QUAKE_COMBINED_FORCE];
    }
    s.NextLine(0);
    CellRes(IDS_RPT_TOTAL);
    CellReal(equivalentSum, 2);
    if (dynamic)
      CellReal(dynamicSum, 2);
    else
      Cell("");
    s.RemoveHeaderItems();
  }
}

// The storey data

void CCalcReport::WriteStoreyInfo() {
  if (m_selectedOnly) return;
  CReportStream& s = *m_stream;
  BeginSection();
  s.RemoveTabs();
  // One tab for each of the eleven cells of a row, the storey label included.
  s.AddTabs(11, 0, 25, 38, 51, 64, 77, 90, 103, 116, 129, 142);
  s.NextLine(0);
  s.SetTitleRes(IDS_RPT_STOREY_INFO_TITLE);
  s.PrintTitle();
  s.NextLine(0);
  // The column titles are taken by counting up resource ids, so they have to stay consecutive and
  // in column order.
  for (UINT id = IDS_RPT_STOREY_INFO_COLUMNS; id <= IDS_RPT_STOREY_INFO_COLUMNS_LAST; ++id)
    s.AddHeaderItemRes(id, id == IDS_RPT_STOREY_INFO_COLUMNS ? 1 : 2);
  s.PrintHeader();
  for (const CStory* story : QuakeStoreys()) {
    const auto& v = story->m_values;
    const double w = QuakeStoreyWeight(*story);
    s.NextLine(0);
    Cell(StoreyLabel(story).c_str());
    CellReal(v[STORY_DEAD_LOAD], 2);
    CellReal(v[STORY_LIVE_LOAD], 2);
    CellReal(v[STORY_LIVE_LOAD_FACTOR], 2);
    CellReal(w, 2);
    if (QuakeAboveBasement(*story)) {
      // The product of weight and level is printed next to its factors: 1120 at level 6 gives
      // 6720. Storeys in the rigid basement get two empty cells instead, which keeps the force and
      // centre columns aligned.
      const double Hi = story->TopLevel(true);
      CellReal(Hi, 2);
      CellReal(w * Hi, 2);
    } else {
      Cell("");
      Cell("");
    }
    CellReal(story->LateralForceX(), 2);
    CellReal(story->LateralForceY(), 2);
    CellReal(v[STORY_CENTRE_X], 2);
    CellReal(v[STORY_CENTRE_Y], 2);
  }
}

// The lateral loads

void CCalcReport::WriteStoreyLateralLoads() {
  if (m_selectedOnly) return;
  CReportStream& s = *m_stream;
  BeginSection();
  s.RemoveTabs();
  s.AddTabs(6, 0, 30, 60, 90, 120, 150);
  s.NextLine(0);
  s.SetTitleRes(IDS_RPT_LATERAL_LOADS_TITLE);
  s.PrintTitle();
  const std::vector<CStory*> storeys = QuakeStoreys();
  for (int32_t c : kLateralCases) {
    if (!LoadCaseHasLoads(c)) continue;
    // The sub-title ids are two consecutive runs: case 3 takes the E1 id plus 2, case 8 the W1 id
    // plus 1 and case 14 the W1 id plus 7.
    s.SetSubTitleRes(c <= 4 ? IDS_RPT_LATERAL_CASE_E1 + (c - 1) : IDS_RPT_LATERAL_CASE_W1 + (c - 7));
    s.SkipLine(2, 0);
    s.PrintSubTitle();
    s.NextLine(0);
    for (UINT id = IDS_RPT_LATERAL_COLUMNS; id <= IDS_RPT_LATERAL_COLUMNS_LAST; ++id)
      s.AddHeaderItemRes(id, id == IDS_RPT_LATERAL_COLUMNS ? 1 : 2);
    s.PrintHeader();
    for (const CStory* story : storeys) {
      const auto& v = story->m_values;
      const double sign = c % 2 == 1 ? 1.0 : -1.0;  // + for 1, 3, 7, 9 (the H cases take no sign)
      // The storey's extents give the accidental eccentricity of 5 %, measured across the force:
      // with a Y extent of 20, an X force in case 1 acts at ey = +1 and in case 2 at -1.
      const double spanX = v[STORY_MAX_X] - v[STORY_MIN_X], spanY = v[STORY_MAX_Y] - v[STORY_MIN_Y];
      double fx = 0, fy = 0, ex = 0, ey = 0;
      if (c == 1 || c == 2) {
        fx = story->EquivalentForceX();
        ey = sign * 0.05 * spanY;
      } else if (c == 3 || c == 4) {
        fy = story->EquivalentForceY();
        ex = sign * 0.05 * spanX;
      } else if (c == 7 || c == 8) {
        fx = v[STORY_WIND_LOAD_X];
        ey = sign * 0.05 * spanY;
      } else if (c == 9 || c == 10) {
        fy = v[STORY_WIND_LOAD_Y];
        ex = sign * 0.05 * spanX;
      } else {
        // Each soil case has its own stride of storey values: case 11 starts at the first slot and
        // case 13 two strides on. The slot holds the force and the next one the coordinate it acts
        // at, from which the eccentricity to the storey centre follows.
        const size_t slot = static_cast<size_t>(STORY_SOIL_LOAD_FIRST + STORY_SOIL_LOAD_STRIDE * (c - 11));
        if (c <= 12) {
          fx = v[slot];
          ey = v[STORY_CENTRE_Y] - v[slot + 1];
        } else {
          fy = v[slot];
          ex = v[STORY_CENTRE_X] - v[slot + 1];
        }
      }
      s.NextLine(0);
      Cell(StoreyLabel(story).c_str());
      CellReal(ex, 2);
      CellReal(ey, 2);
      CellReal(fx, 2);
      CellReal(fy, 2);
      // The torsional moment. A case has a force in one direction only, so one of the products is
      // 0: fx = 200 with ey = -1 gives -200.
      CellReal(fx * ey + fy * ex, 2);
    }
    s.RemoveHeaderItems();
    s.SetSubTitle("");
  }
}

// The storey displacements

void CCalcReport::WriteStoreyDisplacements() {
  if (m_selectedOnly) return;
  CReportStream& s = *m_stream;
  BeginSection();
  s.RemoveTabs();
  s.AddTabs(4, 0, 30, 60, 90);
  s.NextLine(0);
  s.SetTitleRes(IDS_RPT_DISPLACEMENTS_TITLE);
  s.PrintTitle();
  const std::vector<CStory*> storeys = QuakeStoreys();
  for (int32_t c = 1; c <= LOAD_CASE_COUNT; ++c) {
    // Load cases count from 1 here. The case right after G and the one right after Q are passed
    // over, as are cases without loads.
    if (c == LOAD_CASE_G + 1 || c == LOAD_CASE_Q + 1 || !LoadCaseHasLoads(c)) continue;
    // The cases' sub-titles are empty texts in the string table.
    s.SetSubTitle("");
    s.SkipLine(2, 0);
    s.PrintSubTitle();
    s.NextLine(0);
    for (UINT id = IDS_RPT_DISPLACEMENT_COLUMNS; id <= IDS_RPT_DISPLACEMENT_COLUMNS_LAST; ++id)
      s.AddHeaderItemRes(id, id == IDS_RPT_DISPLACEMENT_COLUMNS ? 1 : 2);
    s.PrintHeader();
    for (const CStory* story : storeys) {
      const auto& v = story->m_values;
      double dx = 0, dy = 0, rotation = 0;
      // Load cases count from 0 in this call, hence c - 1. The displacements are those of the
      // storey's centre, the same point the storey data section prints.
      story->GetPointDisplacement(c - 1, v[STORY_CENTRE_X], v[STORY_CENTRE_Y], &dx, &dy, &rotation);
      s.NextLine(0);
      Cell(StoreyLabel(story).c_str());
      CellReal(dx, 6);
      CellReal(dy, 6);
      CellReal(rotation, 6);
    }
    s.RemoveHeaderItems();
    s.SetSubTitle("");
  }
}
