// The design settings record: analysis, reinforced-concrete design, detail-drawing and report settings of a project.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "model/SettingsRecord.h"
#include "platform/win32.h"

class CBinaryFile;

// A bar-diameter row: flag i set means bars of diameter i millimetres may be chosen for that use. The pages offer
// the even diameters 8 to 22 and touch only those indices.
constexpr int32_t BAR_ROW_SIZE = 23;

struct CBarRow {
  BYTE m_flags[BAR_ROW_SIZE] = {};

  bool Allows(int32_t diameter) const { return diameter >= 0 && diameter < BAR_ROW_SIZE && m_flags[diameter] != 0; }
  // Clears the row and sets the diameters listed.
  void SetOnly(std::initializer_list<int32_t> diameters);
};

// Each sub-record is a plain record whose stored form is fixed: SIZE bytes, every field at the offset its Exchange
// names (offsets of the record's 32-bit layout, from the start of the sub-record). Lengths are in centimetres
// unless a comment says metres ("m"): those are shown in centimetres by their dialogs.

// Beams; tie beams and joists share the layout and start from the beam defaults.
struct CBeamDesignSettings {
  static constexpr int32_t SIZE = 192;
  CBeamDesignSettings();
  void Exchange(CSettingsTransfer& io);

  double m_cover = 3.0;
  double m_minTensionRatio = 0.003;  // in the span
  double m_minTotalRatio = 0.0063;   // in the span
  double m_webBarMinHeight = 0.6;    // m, least section height that gets web bars
  double m_minStirrupSpacing = 5.0;
  double m_maxStirrupSpacing = 10.0;  // a whole number of centimetres
  double m_maxRatio = 0.02;
  double m_doubleStirrupMinWidth = 0.4;  // m
  double m_maxAssemblySpacing = 25.0;
  int32_t m_webBarDiameter = 12;  // mm; beams only
  BYTE m_torsion = 1;             // take the torsional rigidity into account; beams only
  CBarRow m_assemblyBars;
  CBarRow m_straightBars;
  CBarRow m_bentUpBars;
  CBarRow m_additionalBars;
  CBarRow m_stirrups;
};

struct CTieBeamDesignSettings : CBeamDesignSettings {
  CTieBeamDesignSettings();
};

struct CJoistDesignSettings : CBeamDesignSettings {
  CJoistDesignSettings();
};

// Slabs, and in a second instance raft slabs.
struct CSlabDesignSettings {
  static constexpr int32_t SIZE = 80;
  CSlabDesignSettings();
  void Exchange(CSettingsTransfer& io);

  double m_cover = 1.5;
  double m_minMainRatio = 0.0025;        // least main tension steel ratio
  double m_minSecondaryRatio = 0.0025;   // least secondary tension steel ratio
  double m_minJoistRatio = 0.0025;       // "Mi&n. hurdi pursantajı :"
  double m_minJoistOtherRatio = 0.0005;  // "Min. &hurdi diğer pursantajı :"
  int32_t m_minBarSpacing = 10;
  int32_t m_maxBarSpacing = 20;
  double m_maxSpacingByDepth = 1.5;  // greatest bar spacing as a multiple of the slab depth
  CBarRow m_bars;
};

// Columns; panels start from it.
struct CColumnDesignSettings {
  static constexpr int32_t SIZE = 120;
  CColumnDesignSettings();
  void Exchange(CSettingsTransfer& io);

  double m_cover = 2.5;
  double m_minRatio = 0.01;
  double m_maxRatio = 0.03;
  int32_t m_minStirrupSpacing = 10;
  int32_t m_maxStirrupSpacing = 20;
  double m_minBarSpacing = 0.0;    // its dialog field is hidden
  double m_maxBarSpacing = 100.0;  // its dialog field is hidden
  BYTE m_torsion = 1;              // take the torsional rigidity into account
  CBarRow m_cornerBars;
  CBarRow m_edgeBars;
  CBarRow m_stirrups;
};

// Panels (shear walls): the column layout with the panel's meanings (horizontal bar spacing in place of the
// stirrup spacing), then the panel's own fields.
struct CPanelDesignSettings : CColumnDesignSettings {
  static constexpr int32_t SIZE = 200;
  CPanelDesignSettings();
  void Exchange(CSettingsTransfer& io);

  double m_minEndZoneRatio = 0.001;
  double m_minWebRatio = 0.0025;
  int32_t m_hiddenField = 0;        // value of a hidden dialog field
  int32_t m_endZoneShare = 50;      // end-zone bars as a share of all bars, per cent
  int32_t m_minDimensionRatio = 7;  // least ratio of the section's dimensions for a panel
  CBarRow m_longitudinalBars;
  CBarRow m_endBars;
};

// Strip foundations.
struct CFoundationDesignSettings {
  static constexpr int32_t SIZE = 264;
  CFoundationDesignSettings();
  void Exchange(CSettingsTransfer& io);

  double m_cover = 5.0;
  double m_minTensionRatio = 0.003;
  double m_minTotalRatio = 0.063;  // so, and not 0.0063
  int32_t m_minStirrupSpacing = 10;
  int32_t m_maxStirrupSpacing = 20;
  double m_webRatio = 0.08;
  double m_webBarMinHeight = 0.6;        // m
  double m_doubleStirrupMinWidth = 0.4;  // m
  double m_minFlangeRatio = 0.002;
  int32_t m_minFlangeSpacing = 10;
  int32_t m_maxFlangeSpacing = 25;
  double m_maxDistributionSpacing = 20.0;
  int32_t m_sectionCount = 6;
  BYTE m_earthquakeCases = 1;  // use the earthquake load cases in the calculation
  double m_maxAssemblySpacing = 25.0;
  CBarRow m_assemblyBars;
  CBarRow m_straightBars;
  CBarRow m_bentUpBars;
  CBarRow m_webBars;
  CBarRow m_additionalBars;
  CBarRow m_stirrups;
  CBarRow m_flangeBars;
};

// Single footings.
struct CFootingDesignSettings {
  static constexpr int32_t SIZE = 56;
  CFootingDesignSettings();
  void Exchange(CSettingsTransfer& io);

  double m_cover = 5.0;
  double m_minRatio = 0.002;
  int32_t m_maxBarSpacing = 25;
  int32_t m_minBarSpacing = 10;
  BYTE m_columnMoments = 1;      // use the column moments in the calculation
  BYTE m_earthquakeNormals = 1;  // use the earthquake normal forces in the calculation
  CBarRow m_bars;
};

// Concrete classes are the numbers 14 to 50 of "C14" to "C50"; steel classes 220, 420 or 500 of "S220" to "S500".
struct CProjectParameters {
  static constexpr int32_t SIZE = 320;
  void Exchange(CSettingsTransfer& io);

  // Columns, beams, strip foundations, single footings, slabs with ribs and waffles, raft slabs, panels.
  int32_t m_concreteClasses[7] = {20, 20, 16, 16, 20, 16, 20};
  // Column, beam, strip-foundation, single-footing, slab, rib and waffle bars; column, beam, rib, waffle and
  // strip-foundation stirrups; raft bars, panel bars, panel stirrups, footing-flange bars.
  int32_t m_steelClasses[16] = {220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220};
  double m_kx = 1.0;   // structure type coefficient in x
  double m_ky = 1.0;   // structure type coefficient in y
  double m_t0 = 0.25;  // dominant period of the soil, s
  double m_steelSafety = 1.15;
  double m_concreteSafety = 1.5;
  double m_deadLoadFactor = 1.4;
  double m_liveLoadFactor = 1.6;
  double m_concreteWeight = 2.5;          // t/m3
  double m_soilWeight = 2.1;              // t/m3
  double m_wallWeight = 1.3;              // t/m3, for the masses
  double m_importance = 1.0;              // I
  double m_behaviour = 8.0;               // R
  double m_weakStoreyFactor = 1.0;        // of R, set by the weak-storey check: 1.25 times the smallest ratio, or 1
  int32_t m_earthquakeZone = 1;           // 1 to 4
  int32_t m_soilClass = 4;                // 1 to 4 for Z1 to Z4, 5 for periods given by the user
  double m_ta = 0.1;                      // spectrum characteristic period TA, s
  double m_tb = 0.3;                      // TB, s
  int32_t m_modeCount = 4;                // modes of the dynamic analysis
  double m_epsilon = 0.01;                // of the dynamic analysis
  double m_subgradeCoefficient = 2000.0;  // t/m3
  double m_minBarClearance = 0.025;       // m
  int32_t m_combinationRange = 0;         // load combinations allowed for the bar selection
  int32_t m_maxAdditionalBars = 4;
  BYTE m_userBeamLoads = 1;  // 1 the user's distributed loads, 0 the walls of the architectural model
  BYTE m_shearDeformations = 1;
  double m_minBottomAfterBentUp = 1.0;
  double m_allowableSoilStress = 20.0;
  BYTE m_soilCombinationOne = 0;       // combination 1 in the soil stress checks (no page edits it)
  BYTE m_soilEarthquakeCases = 0;      // earthquake load cases in the soil stress check
  BYTE m_negativeSoilStress = 0;       // check for negative soil stress
  BYTE m_averageSoilStress = 1;        // check against the average stress
  BYTE m_skipPanelWeakAxis = 0;        // leave out the weak-axis inertia of panels with an S index
  BYTE m_halfLengthCheck = 0;          // "L/&2 Kontrolü"
  int32_t m_numbering = 3;             // 3 names like "K101", 4 like "K1001"
  int32_t m_drawFiniteElements = 0;    // a flag kept in a 32-bit word
  int32_t m_rigidBasementStorey = -1;  // upper rigid basement storey; -1 none
  BYTE m_confirmAnalysis = 1;
  BYTE m_checkBeforeReport = 1;
  double m_continuityAngle = 0.0;  // degrees; beams meeting at a smaller angle are continuous
};

struct CDetailDrawingSettings {
  static constexpr int32_t SIZE = 184;
  void Exchange(CSettingsTransfer& io);

  int32_t m_nameColor = 1;
  int32_t m_bodyColor = 5;
  int32_t m_dimensionColor = 10;
  int32_t m_axisColor = 6;
  int32_t m_axisNameColor = 1;
  int32_t m_barColor = 500;
  int32_t m_textColor = 5;
  int32_t m_totalLengthColor = 5;
  double m_sheetWidth = 1189.0;  // mm
  double m_sheetHeight = 841.0;  // mm
  double m_scale = 20.0;         // 1/X
  double m_topMargin = 2.0;      // mm
  double m_bottomMargin = 2.0;
  double m_blockDistance = 4.0;
  double m_leftMargin = 2.0;
  double m_rightMargin = 2.0;
  double m_rowDistance = 5.0;
  double m_rowHeightDifference = 50.0;
  BYTE m_sortByName = 0;
  BYTE m_fromMomentZero = 1;
  BYTE m_selectedOnly = 0;
  double m_borderTop = 1.0;
  double m_borderBottom = 1.0;
  double m_borderLeft = 1.0;
  double m_borderRight = 1.0;
  int32_t m_borderTextColor = 1;
  int32_t m_borderFrameColor = 500;
  double m_axisChainDistance = 1.0;  // of the axis chains from the contour of a generated plan
  double m_textEnlargement = 1.0;
  BYTE m_panelVerticalSection = 1;
  BYTE m_columnMajorAxisOnly = 1;
  BYTE m_anchorageQuarter = 1;  // anchorage length L/4 in elevations
  BYTE m_bendFoundationTopBars = 1;
  BYTE m_columnConfinement = 1;  // column bottom confinement zone of 1.5 lb
};

struct CCalcReportSettings {
  static constexpr int32_t SIZE = 144;
  CCalcReportSettings();
  void Exchange(CSettingsTransfer& io);

  BYTE m_sections[24];  // report sections to print, by index
  BYTE m_newPage = 0;   // start every report on a new page
  BYTE m_activeStoreyOnly = 0;
  BYTE m_selectedOnly = 0;  // neither: the whole project
  BYTE m_largeFont = 1;
  char m_designer[50] = " ";
  char m_checker[50] = " ";
  double m_irregularityDelta = 0.0;  // A2-A3 irregularity check
  BYTE m_irregularityAxis = 0;       // 0 top, 1 bottom
};

struct CQuantityReportSettings {
  static constexpr int32_t SIZE = 24;
  CQuantityReportSettings();
  void Exchange(CSettingsTransfer& io);

  int32_t m_detail = 994;  // 991 detailed, 992 by storey, 993 by member, 994 storey and member, 995 member and storey
  BYTE m_formwork = 1;
  BYTE m_concrete = 1;
  BYTE m_reinforcement = 1;
  BYTE m_itemList = 1;
  // Slabs, ribs, waffles, beams, panels, columns, rafts, strip foundations, single footings, tie beams.
  BYTE m_memberTypes[10];
  BYTE m_newPage = 1;
  BYTE m_largeFont = 1;
};

// The whole record, 2048 bytes stored; a settings file or a project replaces it whole.
class CDesignSettings {
 public:
  static constexpr int32_t SIZE = 2048;
  void Exchange(CSettingsTransfer& io);

  bool Load(CBinaryFile& stream) { return ReadSettingsRecord(stream, *this); }
  void Save(CBinaryFile& stream) const { WriteSettingsRecord(stream, *this); }
  // Whether every field holds a value the program can use: readers of projects and settings files take no record
  // without it.
  bool IsSane(std::string* damage = nullptr) const { return IsSaneSettingsRecord(*this, damage); }

  CBeamDesignSettings m_beam;
  CTieBeamDesignSettings m_tieBeam;
  CSlabDesignSettings m_slab;
  CJoistDesignSettings m_joist;
  CSlabDesignSettings m_raft;
  CColumnDesignSettings m_column;
  CPanelDesignSettings m_panel;
  CFoundationDesignSettings m_foundation;
  CFootingDesignSettings m_footing;
  CProjectParameters m_project;
  CDetailDrawingSettings m_detailDrawing;
  CCalcReportSettings m_calcReport;
  CQuantityReportSettings m_quantityReport;

  // The stored bytes that no field names (padding, and values that only other parts of the program know the use
  // of), by their offset in the record: kept as read, so that a record loaded and saved again keeps them.
  std::array<BYTE, SIZE> m_unlisted{};
};

// The values the editing dialogs store, so that the record always satisfies them.
// A web bar diameter: whole millimetres, even, at least 10.
int32_t StoredWebBarDiameter(double typed);
// The epsilon of the dynamic analysis: 1e-5 for a value of magnitude at most 1e-7, 0.001 from 0.49999985 on.
double StoredEpsilon(double typed);

// Made by the application object right after the object settings, replaced by a loaded settings file or project.
extern CDesignSettings* g_designSettings;
