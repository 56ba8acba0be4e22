// The concrete and steel grades of the project turned into the strengths the design formulas use, one accessor per
// member family and value, and the combo boxes that show and edit the grades.
#include "design/Materials.h"

#include <cstring>

#include "model/DesignSettings.h"
#include "platform/framework.h"

namespace {

// Grade tables: the code is the characteristic strength in N/mm2 (steel: fyk / 10); strengths are kg/cm2, so fck is
// ten times the code. k1 falls by 0.03 for every 5 N/mm2 above C25.
struct ConcreteGrade {
  // This is the key that the project's grade fields store and the lookups and combo boxes search
  // by.
  int32_t code;
  const char* text;
  // Characteristic tensile strength in kg/cm2. It is tabulated, so a new grade needs its own value
  // here as well as its code.
  double fctk;
  double k1;
};
// The order matters: FillCombo lists the grades as they stand here, and ParseCombo falls back on
// the first entry. Each code must appear once, because ConcreteGradeProperties would take the last
// of two equal codes and SelectCombo the first.
constexpr ConcreteGrade kConcreteGrades[] = {
    {14, "C14", 13, 0.85}, {16, "C16", 14, 0.85}, {20, "C20", 16, 0.85}, {25, "C25", 18, 0.85}, {30, "C30", 19, 0.82},
    {35, "C35", 21, 0.79}, {40, "C40", 22, 0.76}, {45, "C45", 23, 0.73}, {50, "C50", 25, 0.70},
};

// The code and text members must keep the same names as in ConcreteGrade, since the combo
// templates below use both tables through them.
struct SteelGrade {
  int32_t code;
  const char* text;
};
// 220 is the plain bar; 420 and 500 are ribbed.
constexpr SteelGrade kSteelGrades[] = {{220, "S220"}, {420, "S420"}, {500, "S500"}};

// The grade fields of the project parameters, in their stored order.
enum ConcreteField : int32_t {
  // The enumerators index m_concreteClasses directly, from 0 for columns to 6 for panels.
  // Inserting or reordering one makes the accessors after it read another family's stored grade.
  CONCRETE_COLUMN,
  CONCRETE_BEAM,
  CONCRETE_STRIP_FOOTING,
  CONCRETE_SINGLE_FOOTING,
  CONCRETE_SLAB,
  CONCRETE_RAFT,
  CONCRETE_PANEL,
};
// Indexes m_steelClasses in the same way, from 0 to 15. The stirrup fields are not next to their
// bars: beam bars are 1 and beam stirrups 8, so neither can be computed from the other.
enum SteelField : int32_t {
  STEEL_COLUMN,
  STEEL_BEAM,
  STEEL_STRIP_FOOTING,
  STEEL_SINGLE_FOOTING,
  STEEL_SLAB,
  STEEL_RIB,
  STEEL_WAFFLE_RIB,
  STEEL_COLUMN_STIRRUP,
  STEEL_BEAM_STIRRUP,
  STEEL_RIB_STIRRUP,
  STEEL_WAFFLE_RIB_STIRRUP,
  STEEL_STRIP_FOOTING_STIRRUP,
  STEEL_RAFT,
  STEEL_PANEL,
  STEEL_PANEL_STIRRUP,
  STEEL_FOOTING_FLANGE,
};

// The current project's parameters; before the application has made its settings, the defaults.
const CProjectParameters& Parameters() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const CProjectParameters defaults;
  // The choice is made again at every call, so the defaults stop being used as soon as the
  // settings exist. Callers here read what they need at once and do not keep the reference.
  return g_designSettings ? g_designSettings->m_project : defaults;
}

// Computes the whole set of strengths for a family's grade, from which each accessor below picks
// one member.
CConcreteProperties Concrete(ConcreteField field) {
  return ConcreteGradeProperties(Parameters().m_concreteClasses[field]);
}
CSteelProperties Steel(SteelField field) { return SteelGradeProperties(Parameters().m_steelClasses[field]); }

// The slab systems that own ribs: 1 ribbed, 2 waffle.
constexpr int32_t RIBBED_SLAB = 1;
constexpr int32_t WAFFLE_SLAB = 2;

// Window texts are read into a buffer of this size: 255 characters and the terminator.
constexpr int kMaxComboText = 256;

}  // namespace

// With a concrete factor of 1.5, code 20 gives fck 200, fctk 16 and k1 0.85, hence fcd 133.3,
// k1fcd 113.3 and fctd 10.7. The factor must not be zero, as it divides both strengths.
CConcreteProperties ConcreteGradeProperties(int32_t code) {
  CConcreteProperties properties;
  // No early exit is needed because the codes are unique. Without a match the members keep their
  // initial zeros, which carry through to the design values.
  for (const ConcreteGrade& grade : kConcreteGrades)
    if (grade.code == code) {
      properties.m_fck = grade.code * 10.0;
      properties.m_fctk = grade.fctk;
      properties.m_k1 = grade.k1;
    }
  const double gammaC = Parameters().m_concreteSafety;
  properties.m_fcd = properties.m_fck / gammaC;
  // Uses the fcd set just above, so the safety factor is already included and must not be applied
  // again.
  properties.m_k1fcd = properties.m_k1 * properties.m_fcd;
  properties.m_fctd = properties.m_fctk / gammaC;
  return properties;
}

// With a steel factor of 1.15, code 420 gives fyk 4200 and fyd about 3652. The steel factor is
// separate from the concrete one and must not be zero either.
CSteelProperties SteelGradeProperties(int32_t code) {
  CSteelProperties properties;
  for (const SteelGrade& grade : kSteelGrades)
    if (grade.code == code) properties.m_fyk = grade.code * 10.0;
  properties.m_fyd = properties.m_fyk / Parameters().m_steelSafety;
  return properties;
}

// The grade accessors return the stored code without checking it against the table. An unknown
// code therefore comes back unchanged here, while the strength accessors give zero for it.
int32_t GetColumnSteelGrade() { return Parameters().m_steelClasses[STEEL_COLUMN]; }
int32_t GetBeamSteelGrade() { return Parameters().m_steelClasses[STEEL_BEAM]; }
int32_t GetBeamStirrupSteelGrade() { return Parameters().m_steelClasses[STEEL_BEAM_STIRRUP]; }
int32_t GetStripFootingSteelGrade() { return Parameters().m_steelClasses[STEEL_STRIP_FOOTING]; }
int32_t GetSingleFootingSteelGrade() { return Parameters().m_steelClasses[STEEL_SINGLE_FOOTING]; }
int32_t GetSlabSteelGrade() { return Parameters().m_steelClasses[STEEL_SLAB]; }
int32_t GetRaftSteelGrade() { return Parameters().m_steelClasses[STEEL_RAFT]; }
int32_t GetSlabConcreteGrade() { return Parameters().m_concreteClasses[CONCRETE_SLAB]; }
int32_t GetStripFootingConcreteGrade() { return Parameters().m_concreteClasses[CONCRETE_STRIP_FOOTING]; }
int32_t GetColumnStirrupSteelGrade() { return Parameters().m_steelClasses[STEEL_COLUMN_STIRRUP]; }
int32_t GetStripFootingStirrupSteelGrade() { return Parameters().m_steelClasses[STEEL_STRIP_FOOTING_STIRRUP]; }
int32_t GetFootingFlangeSteelGrade() { return Parameters().m_steelClasses[STEEL_FOOTING_FLANGE]; }
int32_t GetPanelSteelGrade() { return Parameters().m_steelClasses[STEEL_PANEL]; }
int32_t GetPanelStirrupSteelGrade() { return Parameters().m_steelClasses[STEEL_PANEL_STIRRUP]; }

// Columns
double GetColumnFck() { return Concrete(CONCRETE_COLUMN).m_fck; }
double GetColumnFcd() { return Concrete(CONCRETE_COLUMN).m_fcd; }
double GetColumnFctd() { return Concrete(CONCRETE_COLUMN).m_fctd; }
// k1 comes straight from the table, so the safety factor does not affect it; C40 gives 0.76.
double GetColumnK1() { return Concrete(CONCRETE_COLUMN).m_k1; }
double GetColumnSteelFyk() { return Steel(STEEL_COLUMN).m_fyk; }
double GetColumnSteelFyd() { return Steel(STEEL_COLUMN).m_fyd; }
// Stirrups have their own grade field, so this can differ from the strength of the longitudinal
// bars.
double GetColumnStirrupFyk() { return Steel(STEEL_COLUMN_STIRRUP).m_fyk; }
double GetColumnStirrupFyd() { return Steel(STEEL_COLUMN_STIRRUP).m_fyd; }

// Beams and tie beams
double GetBeamFck() { return Concrete(CONCRETE_BEAM).m_fck; }
double GetBeamFcd() { return Concrete(CONCRETE_BEAM).m_fcd; }
double GetBeamFctd() { return Concrete(CONCRETE_BEAM).m_fctd; }
double GetBeamK1() { return Concrete(CONCRETE_BEAM).m_k1; }
double GetBeamSteelFyk() { return Steel(STEEL_BEAM).m_fyk; }
double GetBeamSteelFyd() { return Steel(STEEL_BEAM).m_fyd; }
double GetBeamStirrupFyd() { return Steel(STEEL_BEAM_STIRRUP).m_fyd; }

// Strip foundations
double GetStripFootingFck() { return Concrete(CONCRETE_STRIP_FOOTING).m_fck; }
double GetStripFootingFcd() { return Concrete(CONCRETE_STRIP_FOOTING).m_fcd; }
double GetStripFootingFctd() { return Concrete(CONCRETE_STRIP_FOOTING).m_fctd; }
double GetStripFootingSteelFyk() { return Steel(STEEL_STRIP_FOOTING).m_fyk; }
double GetStripFootingSteelFyd() { return Steel(STEEL_STRIP_FOOTING).m_fyd; }
double GetStripFootingStirrupFyk() { return Steel(STEEL_STRIP_FOOTING_STIRRUP).m_fyk; }
double GetStripFootingStirrupFyd() { return Steel(STEEL_STRIP_FOOTING_STIRRUP).m_fyd; }

// Single footings
double GetSingleFootingFck() { return Concrete(CONCRETE_SINGLE_FOOTING).m_fck; }
double GetSingleFootingFcd() { return Concrete(CONCRETE_SINGLE_FOOTING).m_fcd; }
double GetSingleFootingFctd() { return Concrete(CONCRETE_SINGLE_FOOTING).m_fctd; }
double GetSingleFootingSteelFyk() { return Steel(STEEL_SINGLE_FOOTING).m_fyk; }
double GetSingleFootingSteelFyd() { return Steel(STEEL_SINGLE_FOOTING).m_fyd; }

// Slabs
double GetSlabFck() { return Concrete(CONCRETE_SLAB).m_fck; }
double GetSlabFcd() { return Concrete(CONCRETE_SLAB).m_fcd; }
double GetSlabFctd() { return Concrete(CONCRETE_SLAB).m_fctd; }
double GetSlabSteelFyk() { return Steel(STEEL_SLAB).m_fyk; }
double GetSlabSteelFyd() { return Steel(STEEL_SLAB).m_fyd; }

// Raft slabs
double GetRaftFck() { return Concrete(CONCRETE_RAFT).m_fck; }
double GetRaftFcd() { return Concrete(CONCRETE_RAFT).m_fcd; }
double GetRaftFctd() { return Concrete(CONCRETE_RAFT).m_fctd; }
double GetRaftSteelFyk() { return Steel(STEEL_RAFT).m_fyk; }
double GetRaftSteelFyd() { return Steel(STEEL_RAFT).m_fyd; }

// Panels
double GetPanelFck() { return Concrete(CONCRETE_PANEL).m_fck; }
double GetPanelFcd() { return Concrete(CONCRETE_PANEL).m_fcd; }
double GetPanelFctd() { return Concrete(CONCRETE_PANEL).m_fctd; }
double GetPanelSteelFyk() { return Steel(STEEL_PANEL).m_fyk; }
double GetPanelSteelFyd() { return Steel(STEEL_PANEL).m_fyd; }
double GetPanelStirrupFyd() { return Steel(STEEL_PANEL_STIRRUP).m_fyd; }

// Ribs
int32_t GetRibSteelGrade(int32_t slabSystem) {
  if (slabSystem == RIBBED_SLAB) return Parameters().m_steelClasses[STEEL_RIB];
  if (slabSystem == WAFFLE_SLAB) return Parameters().m_steelClasses[STEEL_WAFFLE_RIB];
  // 0 is not a code in the steel table, so looking it up gives zero strengths and selecting it
  // leaves a combo box unchanged.
  return 0;
}

int32_t GetRibStirrupSteelGrade(int32_t slabSystem) {
  if (slabSystem == RIBBED_SLAB) return Parameters().m_steelClasses[STEEL_RIB_STIRRUP];
  if (slabSystem == WAFFLE_SLAB) return Parameters().m_steelClasses[STEEL_WAFFLE_RIB_STIRRUP];
  return 0;
}

// Follows the same choice of field as GetRibSteelGrade; a new rib system has to be added to all
// five rib functions.
double GetRibSteelFyk(int32_t slabSystem) {
  if (slabSystem == RIBBED_SLAB) return Steel(STEEL_RIB).m_fyk;
  if (slabSystem == WAFFLE_SLAB) return Steel(STEEL_WAFFLE_RIB).m_fyk;
  return 0;
}

double GetRibSteelFyd(int32_t slabSystem) {
  if (slabSystem == RIBBED_SLAB) return Steel(STEEL_RIB).m_fyd;
  if (slabSystem == WAFFLE_SLAB) return Steel(STEEL_WAFFLE_RIB).m_fyd;
  return 0;
}

double GetRibStirrupFyd(int32_t slabSystem) {
  if (slabSystem == RIBBED_SLAB) return Steel(STEEL_RIB_STIRRUP).m_fyd;
  if (slabSystem == WAFFLE_SLAB) return Steel(STEEL_WAFFLE_RIB_STIRRUP).m_fyd;
  return 0;
}

// Grade combo boxes

namespace {

// N is deduced from the array, so one body serves both tables. Items are appended without clearing
// the box, so filling it twice lists every grade twice.
template <typename Grade, size_t N>
void FillCombo(CComboBox& combo, const Grade (&grades)[N]) {
  for (const Grade& grade : grades) combo.AddString(grade.text);
}

// Finds the item by its text, not its table position, so it still works if the box holds its items
// in another order.
template <typename Grade, size_t N>
void SelectCombo(CComboBox& combo, const Grade (&grades)[N], int32_t code) {
  for (const Grade& grade : grades)
    if (grade.code == code) {
      // The -1 starts the search at the first item, and the whole text must match.
      const int index = combo.FindStringExact(-1, grade.text);
      // A negative index means the text is not in the list; passing -1 to SetCurSel would clear
      // the current selection.
      if (index >= 0) combo.SetCurSel(index);
      return;
    }
}

template <typename Grade, size_t N>
int32_t ParseCombo(const CComboBox& combo, const Grade (&grades)[N]) {
  // Zero-filled, so the text is empty if nothing is copied into it.
  char text[kMaxComboText] = {};
  combo.GetWindowText(text, kMaxComboText);
  // The whole text has to match: "C20" gives 20, while "c20", "C20 " or an empty text falls
  // through to the first grade.
  for (const Grade& grade : grades)
    if (std::strcmp(text, grade.text) == 0) return grade.code;
  return grades[0].code;
}

}  // namespace

// These wrappers tie the templates to their tables, which stay private to this file.
void FillConcreteGradeCombo(CComboBox& combo) { FillCombo(combo, kConcreteGrades); }
void SelectConcreteGradeCombo(CComboBox& combo, int32_t code) { SelectCombo(combo, kConcreteGrades, code); }
int32_t ParseConcreteGradeCombo(const CComboBox& combo) { return ParseCombo(combo, kConcreteGrades); }
void FillSteelGradeCombo(CComboBox& combo) { FillCombo(combo, kSteelGrades); }
void SelectSteelGradeCombo(CComboBox& combo, int32_t code) { SelectCombo(combo, kSteelGrades, code); }
int32_t ParseSteelGradeCombo(const CComboBox& combo) { return ParseCombo(combo, kSteelGrades); }
