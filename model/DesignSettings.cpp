// The design settings record: analysis, reinforced-concrete design, detail-drawing and report settings of a project.
#include "model/DesignSettings.h"

#include <cmath>
#include <cstring>

#include "model/SettingsRanges.h"

CDesignSettings* g_designSettings = nullptr;

void CBarRow::SetOnly(std::initializer_list<int32_t> diameters) {
  std::memset(m_flags, 0, sizeof m_flags);
  for (int32_t diameter : diameters)
    if (diameter >= 0 && diameter < BAR_ROW_SIZE) m_flags[diameter] = 1;
}

namespace {
// A row of check boxes, one for each diameter.
void ExchangeRow(CSettingsTransfer& io, int32_t offset, CBarRow& row) {
  io.Switches(offset, row.m_flags, BAR_ROW_SIZE);
}
}  // namespace

// Defaults that are more than one value

CBeamDesignSettings::CBeamDesignSettings() {
  m_assemblyBars.SetOnly({12, 14, 16, 18});
  m_straightBars.SetOnly({12, 14, 16, 18});
  m_bentUpBars.SetOnly({12, 14, 16, 18});
  m_additionalBars.SetOnly({12, 14, 16, 18});
  m_stirrups.SetOnly({8, 10, 12});
}

CTieBeamDesignSettings::CTieBeamDesignSettings() {
  m_minStirrupSpacing = 10.0;
  m_maxStirrupSpacing = 20.0;
  // Every index but 8 and 10, small and odd ones included; the page shows only the even diameters 12 to 22.
  CBarRow row;
  std::memset(row.m_flags, 1, sizeof row.m_flags);
  row.m_flags[8] = row.m_flags[10] = 0;
  m_assemblyBars = m_straightBars = m_bentUpBars = m_additionalBars = row;
}

CJoistDesignSettings::CJoistDesignSettings() {
  m_cover = 1.5;
  m_minStirrupSpacing = 10.0;
  m_maxStirrupSpacing = 20.0;
  for (CBarRow* row : {&m_assemblyBars, &m_straightBars, &m_bentUpBars, &m_additionalBars})
    row->SetOnly({10, 12, 14, 16, 18});
}

CSlabDesignSettings::CSlabDesignSettings() { m_bars.SetOnly({8, 10, 12, 14, 16, 18}); }

CColumnDesignSettings::CColumnDesignSettings() {
  m_cornerBars.SetOnly({16, 18});
  m_edgeBars.SetOnly({16, 18});
  m_stirrups.SetOnly({8, 10, 12, 14, 16, 18});
}

CPanelDesignSettings::CPanelDesignSettings() {
  m_minRatio = 0.0025;
  m_maxStirrupSpacing = 25;
  m_minBarSpacing = 10.0;
  m_maxBarSpacing = 25.0;
  m_longitudinalBars.SetOnly({10, 12, 14, 16, 18});
  m_endBars.SetOnly({14, 16, 18});
}

CFoundationDesignSettings::CFoundationDesignSettings() {
  m_assemblyBars.SetOnly({12, 14, 16, 18});
  m_straightBars.SetOnly({16, 18});
  m_bentUpBars.SetOnly({16, 18});
  m_webBars.SetOnly({10, 12, 14, 16, 18});
  m_additionalBars.SetOnly({12, 14, 16, 18});
  m_stirrups.SetOnly({8, 10, 12});
  m_flangeBars.SetOnly({8, 10, 12, 14, 16, 18});
}

CFootingDesignSettings::CFootingDesignSettings() { m_bars.SetOnly({16, 18}); }

CCalcReportSettings::CCalcReportSettings() { std::memset(m_sections, 1, sizeof m_sections); }

CQuantityReportSettings::CQuantityReportSettings() { std::memset(m_memberTypes, 1, sizeof m_memberTypes); }

// Stored layouts, by offsets from the start of each sub-record (the record's 32-bit layout). The bytes between
// fields carry no value here: the whole record keeps them as read (zeros in a new record).

void CBeamDesignSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_cover, COVER_RANGE);                                  // concrete cover, cm
  io.Double(8, m_minTensionRatio, BEAM_MIN_TENSION_RATIO_RANGE);       // least tension ratio in the span
  io.Double(16, m_minTotalRatio, BEAM_MIN_TOTAL_RATIO_RANGE);          // least total ratio in the span
  io.Double(24, m_webBarMinHeight, BEAM_WEB_BAR_HEIGHT_RANGE);         // least height with web bars, m
  io.Double(32, m_minStirrupSpacing, BEAM_MIN_STIRRUP_SPACING_RANGE);  // least stirrup spacing, cm
  io.Double(40, m_maxStirrupSpacing, BEAM_MAX_STIRRUP_SPACING_RANGE);  // greatest stirrup spacing, cm
  io.Double(48, m_maxRatio, BEAM_MAX_RATIO_RANGE);                     // greatest steel ratio
  io.Double(56, m_doubleStirrupMinWidth, DOUBLE_STIRRUP_WIDTH_RANGE);  // least width, double stirrups, m
  io.Double(64, m_maxAssemblySpacing, MAX_ASSEMBLY_SPACING_RANGE);     // greatest assembly spacing, cm
  io.Int(72, m_webBarDiameter, WEB_BAR_DIAMETER_RANGE);                // web bar diameter, mm
  io.Switch(76, m_torsion);                                            // torsional rigidity
  ExchangeRow(io, 77, m_assemblyBars);                                 // assembly bars
  ExchangeRow(io, 100, m_straightBars);                                // straight bars
  ExchangeRow(io, 123, m_bentUpBars);                                  // bent-up bars
  ExchangeRow(io, 146, m_additionalBars);                              // additional bars
  ExchangeRow(io, 169, m_stirrups);                                    // stirrups
}

void CSlabDesignSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_cover, COVER_RANGE);                                     // concrete cover, cm
  io.Double(8, m_minMainRatio, SLAB_MIN_MAIN_RATIO_RANGE);                // least main tension steel ratio
  io.Double(16, m_minSecondaryRatio, SLAB_MIN_OTHER_RATIO_RANGE);         // least secondary tension steel ratio
  io.Double(24, m_minJoistRatio, SLAB_MIN_JOIST_RATIO_RANGE);             // least joist ratio
  io.Double(32, m_minJoistOtherRatio, SLAB_MIN_JOIST_OTHER_RATIO_RANGE);  // least other joist ratio
  io.Int(40, m_minBarSpacing, MIN_BAR_SPACING_RANGE);                     // least bar spacing, cm
  io.Int(44, m_maxBarSpacing, MAX_BAR_SPACING_RANGE);                     // greatest bar spacing, cm
  io.Double(48, m_maxSpacingByDepth, SLAB_MAX_SPACING_BY_DEPTH_RANGE);    // greatest spacing over the depth
  ExchangeRow(io, 56, m_bars);                                            // slab or raft bars
}

void CColumnDesignSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_cover, COVER_RANGE);                           // concrete cover, cm
  io.Double(8, m_minRatio, COLUMN_MIN_RATIO_RANGE);             // least steel ratio
  io.Double(16, m_maxRatio, COLUMN_MAX_RATIO_RANGE);            // greatest steel ratio
  io.Int(24, m_minStirrupSpacing, MIN_STIRRUP_SPACING_RANGE);   // least stirrup spacing, cm
  io.Int(28, m_maxStirrupSpacing, MAX_STIRRUP_SPACING_RANGE);   // greatest stirrup spacing, cm
  io.Double(32, m_minBarSpacing, PANEL_MIN_BAR_SPACING_RANGE);  // least bar spacing, cm (panels)
  io.Double(40, m_maxBarSpacing, PANEL_MAX_BAR_SPACING_RANGE);  // greatest bar spacing, cm (panels)
  io.Switch(48, m_torsion);                                     // torsional rigidity
  ExchangeRow(io, 49, m_cornerBars);                            // corner bars
  ExchangeRow(io, 72, m_edgeBars);                              // edge bars
  ExchangeRow(io, 95, m_stirrups);                              // stirrups
}

void CPanelDesignSettings::Exchange(CSettingsTransfer& io) {
  CColumnDesignSettings::Exchange(io);                           // 0 to 117
  io.Double(120, m_minEndZoneRatio, PANEL_MIN_END_RATIO_RANGE);  // least steel ratio of the end zones
  io.Double(128, m_minWebRatio, PANEL_MIN_WEB_RATIO_RANGE);      // least steel ratio of the web
  io.Int(136, m_hiddenField);                                    // hidden dialog field
  io.Int(140, m_endZoneShare, END_BAR_SHARE_RANGE);              // end-zone bars, per cent
  io.Int(144, m_minDimensionRatio, DIMENSION_RATIO_RANGE);       // least ratio of the section's dimensions
  ExchangeRow(io, 148, m_longitudinalBars);                      // longitudinal bars
  ExchangeRow(io, 171, m_endBars);                               // end (head) bars
}

void CFoundationDesignSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_cover, COVER_RANGE);                                             // concrete cover, cm
  io.Double(8, m_minTensionRatio, STRIP_MIN_TENSION_RATIO_RANGE);                 // least tension steel ratio
  io.Double(16, m_minTotalRatio, STRIP_MIN_TOTAL_RATIO_RANGE);                    // least total steel ratio
  io.Int(24, m_minStirrupSpacing, MIN_STIRRUP_SPACING_RANGE);                     // least stirrup spacing, cm
  io.Int(28, m_maxStirrupSpacing, MAX_STIRRUP_SPACING_RANGE);                     // greatest stirrup spacing, cm
  io.Double(32, m_webRatio, STRIP_WEB_RATIO_RANGE);                               // web steel ratio
  io.Double(40, m_webBarMinHeight, STRIP_WEB_BAR_HEIGHT_RANGE);                   // least height with web bars, m
  io.Double(48, m_doubleStirrupMinWidth, DOUBLE_STIRRUP_WIDTH_RANGE);             // least width with double stirrups, m
  io.Double(56, m_minFlangeRatio, STRIP_MIN_FLANGE_RATIO_RANGE);                  // least steel ratio of the flange
  io.Int(64, m_minFlangeSpacing, MIN_FLANGE_SPACING_RANGE);                       // least flange bar spacing, cm
  io.Int(68, m_maxFlangeSpacing, MAX_FLANGE_SPACING_RANGE);                       // greatest flange bar spacing, cm
  io.Double(72, m_maxDistributionSpacing, STRIP_MAX_DISTRIBUTION_SPACING_RANGE);  // of distribution bars, cm
  io.Int(80, m_sectionCount, STRIP_SECTION_COUNT_RANGE);                          // sections of the analysis
  io.Switch(84, m_earthquakeCases);                                               // earthquake load cases
  io.Double(88, m_maxAssemblySpacing, MAX_ASSEMBLY_SPACING_RANGE);  // greatest spacing of assembly bars, cm
  ExchangeRow(io, 96, m_assemblyBars);                              // assembly bars
  ExchangeRow(io, 119, m_straightBars);                             // straight bars
  ExchangeRow(io, 142, m_bentUpBars);                               // bent-up bars
  ExchangeRow(io, 165, m_webBars);                                  // web bars
  ExchangeRow(io, 188, m_additionalBars);                           // additional bars
  ExchangeRow(io, 211, m_stirrups);                                 // stirrups
  ExchangeRow(io, 234, m_flangeBars);                               // footing flange bars
}

void CFootingDesignSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_cover, COVER_RANGE);                  // concrete cover, cm
  io.Double(8, m_minRatio, FOOTING_MIN_RATIO_RANGE);   // least steel ratio
  io.Int(16, m_maxBarSpacing, MAX_BAR_SPACING_RANGE);  // greatest bar spacing, cm
  io.Int(20, m_minBarSpacing, MIN_BAR_SPACING_RANGE);  // least bar spacing, cm
  io.Switch(24, m_columnMoments);                      // column moments
  io.Switch(25, m_earthquakeNormals);                  // earthquake normal forces
  ExchangeRow(io, 26, m_bars);                         // footing bars
}

void CProjectParameters::Exchange(CSettingsTransfer& io) {
  for (int i = 0; i < 7; ++i) io.Int(4 * i, m_concreteClasses[i], CONCRETE_CLASS_RANGE);  // concrete classes, 0 to 24
  for (int i = 0; i < 16; ++i) io.Int(28 + 4 * i, m_steelClasses[i], STEEL_CLASS_RANGE);  // steel classes, 28 to 88
  io.Double(96, m_kx, STRUCTURE_TYPE_X_RANGE);                                            // Kx
  io.Double(104, m_ky, STRUCTURE_TYPE_Y_RANGE);                                           // Ky
  io.Double(112, m_t0, SOIL_PERIOD_RANGE);                                                // T0
  io.Double(120, m_steelSafety, STEEL_SAFETY_RANGE);                                      // safety factor of steel
  io.Double(128, m_concreteSafety, CONCRETE_SAFETY_RANGE);                                // safety factor of concrete
  io.Double(136, m_deadLoadFactor, DEAD_LOAD_FACTOR_RANGE);                               // dead load factor
  io.Double(144, m_liveLoadFactor, LIVE_LOAD_FACTOR_RANGE);                               // live load factor
  io.Double(152, m_concreteWeight, CONCRETE_WEIGHT_RANGE);                                // unit weight of concrete
  io.Double(160, m_soilWeight, SOIL_WEIGHT_RANGE);                                        // unit weight of soil
  io.Double(168, m_wallWeight, WALL_WEIGHT_RANGE);                                        // wall weight for the masses
  io.Double(176, m_importance, IMPORTANCE_RANGE);                                         // I
  io.Double(184, m_behaviour, BEHAVIOUR_RANGE);                                           // R
  io.Double(192, m_weakStoreyFactor);
  io.Int(200, m_earthquakeZone, EARTHQUAKE_ZONE_RANGE);                // earthquake zone
  io.Int(204, m_soilClass, SOIL_CLASS_RANGE);                          // local soil class
  io.Double(208, m_ta, CORNER_PERIOD_A_RANGE);                         // TA
  io.Double(216, m_tb, CORNER_PERIOD_B_RANGE);                         // TB
  io.Int(224, m_modeCount, MODE_COUNT_RANGE);                          // number of modes
  io.Double(232, m_epsilon, EPSILON_RANGE);                            // epsilon of the dynamic analysis
  io.Double(240, m_subgradeCoefficient, SUBGRADE_COEFFICIENT_RANGE);   // subgrade coefficient
  io.Double(248, m_minBarClearance, MIN_BAR_CLEARANCE_RANGE);          // least clear distance between bars, m
  io.Int(256, m_combinationRange, COMBINATION_RANGE_RANGE);            // load combinations for the bar selection
  io.Int(260, m_maxAdditionalBars, MAX_ADDITIONAL_BARS_RANGE);         // greatest number of additional bars
  io.Switch(264, m_userBeamLoads);                                     // source of the beam loads
  io.Switch(265, m_shearDeformations);                                 // shear deformations
  io.Double(272, m_minBottomAfterBentUp, MIN_BENT_REMAINDER_RANGE);    // least bottom steel after bending up
  io.Double(280, m_allowableSoilStress, ALLOWABLE_SOIL_STRESS_RANGE);  // allowable soil stress
  io.Switch(288, m_soilCombinationOne);
  io.Switch(289, m_soilEarthquakeCases);                      // earthquake cases in the soil check
  io.Switch(290, m_negativeSoilStress);                       // negative soil stress check
  io.Switch(291, m_averageSoilStress);                        // average soil stress check
  io.Switch(292, m_skipPanelWeakAxis);                        // panels' weak-axis inertia
  io.Switch(293, m_halfLengthCheck);                          // L/2 check
  io.Int(296, m_numbering, NUMBERING_RANGE);                  // member numbering
  io.Int(300, m_drawFiniteElements, SETTINGS_SWITCH);         // draw the finite elements
  io.Int(304, m_rigidBasementStorey, RIGID_BASEMENT_RANGE);   // upper rigid basement storey
  io.Switch(308, m_confirmAnalysis);                          // confirm before the analysis
  io.Switch(309, m_checkBeforeReport);                        // check before a report
  io.Double(312, m_continuityAngle, CONTINUITY_ANGLE_RANGE);  // continuity angle
}

void CDetailDrawingSettings::Exchange(CSettingsTransfer& io) {
  io.Color(0, m_nameColor);               // object names
  io.Color(4, m_bodyColor);               // object bodies
  io.Color(8, m_dimensionColor);          // dimensions
  io.Color(12, m_axisColor);              // axes
  io.Color(16, m_axisNameColor);          // axis names
  io.Color(20, m_barColor);               // bars
  io.Color(24, m_textColor);              // texts
  io.Color(28, m_totalLengthColor);       // total bar length
  io.Double(32, m_sheetWidth);            // sheet width, mm
  io.Double(40, m_sheetHeight);           // sheet height, mm
  io.Double(48, m_scale);                 // scale 1/X
  io.Double(56, m_topMargin);             // top margin, mm
  io.Double(64, m_bottomMargin);          // bottom margin
  io.Double(72, m_blockDistance);         // least distance between blocks
  io.Double(80, m_leftMargin);            // left margin
  io.Double(88, m_rightMargin);           // right margin
  io.Double(96, m_rowDistance);           // distance between rows of blocks
  io.Double(104, m_rowHeightDifference);  // greatest height difference in a row
  io.Switch(112, m_sortByName);           // arrange the blocks by name
  io.Switch(113, m_fromMomentZero);       // from the moment-zero point
  io.Switch(114, m_selectedOnly);         // only the selected objects
  io.Double(120, m_borderTop);            // sheet border margins
  io.Double(128, m_borderBottom);
  io.Double(136, m_borderLeft);
  io.Double(144, m_borderRight);
  io.Color(152, m_borderTextColor);         // sheet border texts
  io.Color(156, m_borderFrameColor);        // sheet border frame
  io.Double(160, m_axisChainDistance);      // axis chains of plans from the contour
  io.Double(168, m_textEnlargement);        // text enlargement factor
  io.Switch(176, m_panelVerticalSection);   // vertical section in panel elevations
  io.Switch(177, m_columnMajorAxisOnly);    // only the major axis in column elevations
  io.Switch(178, m_anchorageQuarter);       // anchorage length L/4
  io.Switch(179, m_bendFoundationTopBars);  // bend the top bars in foundation elevations
  io.Switch(180, m_columnConfinement);      // column bottom confinement zone
}

void CCalcReportSettings::Exchange(CSettingsTransfer& io) {
  io.Switches(0, m_sections, sizeof m_sections);  // sections to print, 0 to 23
  io.Switch(24, m_newPage);                       // every report on a new page
  io.Switch(25, m_activeStoreyOnly);              // only the active storey
  io.Switch(26, m_selectedOnly);                  // only the selected members
  io.Switch(27, m_largeFont);                     // large report font
  io.Text(28, m_designer);                        // designer, 50 bytes
  io.Text(78, m_checker);                         // checker, 50 bytes
  io.Double(128, m_irregularityDelta);            // delta of the A2-A3 check
  io.Switch(136, m_irregularityAxis);             // axis direction of that check
}

void CQuantityReportSettings::Exchange(CSettingsTransfer& io) {
  io.Int(0, m_detail, TAKE_OFF_DETAIL_RANGE);           // detail of the take-off
  io.Switch(4, m_formwork);                             // formwork quantities
  io.Switch(5, m_concrete);                             // concrete quantities
  io.Switch(6, m_reinforcement);                        // reinforcement quantities
  io.Switch(7, m_itemList);                             // item list
  io.Switches(8, m_memberTypes, sizeof m_memberTypes);  // member types, 8 to 17
  io.Switch(18, m_newPage);                             // every report on a new page
  io.Switch(19, m_largeFont);                           // large report font
}

// The sub-records at their offsets, in the order the application builds them.
void CDesignSettings::Exchange(CSettingsTransfer& io) {
  io.Record(0, m_beam);
  io.Record(192, m_tieBeam);
  io.Record(384, m_slab);
  io.Record(464, m_joist);
  io.Record(656, m_raft);
  io.Record(736, m_column);
  io.Record(856, m_panel);
  io.Record(1056, m_foundation);
  io.Record(1320, m_footing);
  io.Record(1376, m_project);
  io.Record(1696, m_detailDrawing);
  io.Record(1880, m_calcReport);
  io.Record(2024, m_quantityReport);
}

// Value rules of the editing dialogs

int32_t StoredWebBarDiameter(double typed) {
  // Outside the range of bar diameters only the lower bound matters; clamping first keeps the conversion defined.
  if (!(typed >= 0.0)) return 10;
  if (typed > 1000.0) typed = 1000.0;
  int32_t diameter = static_cast<int32_t>(typed);
  if (diameter % 2) ++diameter;
  return diameter < 10 ? 10 : diameter;
}

double StoredEpsilon(double typed) {
  if (std::fabs(typed) <= 1e-7) return 1e-5;
  if (typed >= 0.49999985) return 0.001;
  return typed;
}

