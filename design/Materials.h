// The concrete and steel grades of the project turned into the strengths the design formulas use, one accessor per
// member family and value, and the combo boxes that show and edit the grades.
#pragma once

#include <cstdint>

class CComboBox;

// Strengths in kg/cm2. An unknown grade code gives all six zero.
struct CConcreteProperties {
  double m_fck = 0;    // characteristic strength: the grade code times 10
  double m_fctk = 0;   // characteristic tensile strength
  double m_fcd = 0;    // fck / gamma_c
  double m_k1fcd = 0;  // k1 * fcd
  double m_fctd = 0;   // fctk / gamma_c
  double m_k1 = 0;     // depth factor of the equivalent stress block
};

// Strengths in kg/cm2. An unknown grade code gives both zero.
struct CSteelProperties {
  double m_fyk = 0;
  double m_fyd = 0;  // fyk / gamma_s
};

// The lookups read the material factors of the current project at every call, so that a changed factor takes effect
// at the next design step.
CConcreteProperties ConcreteGradeProperties(int32_t code);
CSteelProperties SteelGradeProperties(int32_t code);

// Per-family accessors: each reads its family's grade of the current project at every call (nothing is cached).
// The grade codes of the longitudinal bars of the families whose bar lengths depend on the kind of steel.
int32_t GetColumnSteelGrade();
int32_t GetBeamSteelGrade();
// The grade of the beam stirrups.
int32_t GetBeamStirrupSteelGrade();
int32_t GetStripFootingSteelGrade();
// The grade of the single footings' bars, which their hooks and diameter signs depend on.
int32_t GetSingleFootingSteelGrade();
// The grades of the slab and the raft bars, which the plan drawings' hooks and diameter signs depend on.
int32_t GetSlabSteelGrade();
int32_t GetRaftSteelGrade();
// The concrete grade codes ("C20" is 20) of the slabs and of the strip foundations, which the plan drawings'
// material notes name.
int32_t GetSlabConcreteGrade();
int32_t GetStripFootingConcreteGrade();
// The grade code of the columns' stirrups, which their hook lengths depend on.
int32_t GetColumnStirrupSteelGrade();
// The grades of the strip foundations' stirrups and of the footings' flange bars.
int32_t GetStripFootingStirrupSteelGrade();
int32_t GetFootingFlangeSteelGrade();
// The grades of the panels' vertical bars and of their hoops and horizontal bars.
int32_t GetPanelSteelGrade();
int32_t GetPanelStirrupSteelGrade();
// Columns
double GetColumnFck();
double GetColumnFcd();
double GetColumnFctd();
double GetColumnK1();
double GetColumnSteelFyk();
double GetColumnSteelFyd();
double GetColumnStirrupFyk();
double GetColumnStirrupFyd();
// Beams and tie beams
double GetBeamFck();
double GetBeamFcd();
double GetBeamFctd();
double GetBeamK1();
double GetBeamSteelFyk();
double GetBeamSteelFyd();
double GetBeamStirrupFyd();
// Strip foundations
double GetStripFootingFck();
double GetStripFootingFcd();
double GetStripFootingFctd();
double GetStripFootingSteelFyk();
double GetStripFootingSteelFyd();
double GetStripFootingStirrupFyk();
double GetStripFootingStirrupFyd();
// Single footings
double GetSingleFootingFck();
double GetSingleFootingFcd();
double GetSingleFootingFctd();
double GetSingleFootingSteelFyk();
double GetSingleFootingSteelFyd();
// Slabs, ribbed and waffle slabs
double GetSlabFck();
double GetSlabFcd();
double GetSlabFctd();
double GetSlabSteelFyk();
double GetSlabSteelFyd();
// Raft slabs
double GetRaftFck();
double GetRaftFcd();
double GetRaftFctd();
double GetRaftSteelFyk();
double GetRaftSteelFyd();
// Panels
double GetPanelFck();
double GetPanelFcd();
double GetPanelFctd();
double GetPanelSteelFyk();
double GetPanelSteelFyd();
double GetPanelStirrupFyd();
// Ribs: the grade of the owning slab's system, 1 ribbed or 2 waffle; any other system gives 0 without reading a
// grade.
int32_t GetRibSteelGrade(int32_t slabSystem);
int32_t GetRibStirrupSteelGrade(int32_t slabSystem);
double GetRibSteelFyk(int32_t slabSystem);
double GetRibSteelFyd(int32_t slabSystem);
double GetRibStirrupFyd(int32_t slabSystem);

// Grade combo boxes
// The fill appends "C14" to "C50" (or "S220" to "S500") in ascending order. The select leaves the selection as it is
// for a code without a text. The parse compares the window text (at most 255 characters) exactly, case included,
// and answers 14 (or 220) when no text matches, so that the stored grade is always one the program knows.
void FillConcreteGradeCombo(CComboBox& combo);
void SelectConcreteGradeCombo(CComboBox& combo, int32_t code);
int32_t ParseConcreteGradeCombo(const CComboBox& combo);
void FillSteelGradeCombo(CComboBox& combo);
void SelectSteelGradeCombo(CComboBox& combo, int32_t code);
int32_t ParseSteelGradeCombo(const CComboBox& combo);
