// The object settings record: the defaults of every new drawing object and the options of the object settings pages.
#include "model/ObjectSettings.h"

#include <cmath>

#include "model/SettingsRanges.h"

CObjectSettings* g_objectSettings = nullptr;

// Stored layouts. Each Exchange lists its fields by their offsets from the start of its sub-record, in offset order;
// the offsets are those of the record's 32-bit layout, which the settings file and the project file keep. The bytes
// between fields carry no value here: the whole record keeps them as read (zeros in a new record), a sub-record
// stored alone writes them as zeros.

void CAxisSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_labelRadius);                          // LABELRAD
  io.Font(12, m_labelFont);                             // label font
  io.Color(76, m_labelTextColor);                       // label text colour
  io.Color(84, m_labelCircleColor);                     // label circle colour
  io.Switch(95, m_leftLabel);                           // left label
  io.Switch(103, m_rightLabel);                         // right label
  io.Double(104, m_leftX);                              // LEFTX
  io.Double(112, m_leftY);                              // LEFTY
  io.Double(120, m_rightX);                             // RIGHTX
  io.Double(128, m_rightY);                             // RIGHTY
  io.Switch(143, m_infoText);                           // info text
  io.Font(148, m_infoFont);                             // info font
  io.Double(208, m_infoTextHeight);                     // info text height
  io.Double(216, m_infoDistance);                       // info distance
  io.Color(228, m_infoTextColor);                       // info text colour
  io.Text(232, m_lineIn);                               // LINEIN, 48 bytes
  io.Text(280, m_lineOut);                              // LINEOUT, 48 bytes
  io.Color(332, m_colorIn);                             // COLORIN
  io.Color(340, m_colorOut);                            // COLOROUT
  io.Switch(351, m_innerLine);                          // inner line
  io.Switch(359, m_horizontalLabelText);                // horizontal label text
  io.Byte(367, m_placementFlag, AXIS_DIRECTION_RANGE);  // used by the axis placement command
  io.Switch(375, m_extendToBoundary);                   // extend to boundary
  io.Double(376, m_leftDelta);                          // LEFTDELTA
  io.Double(384, m_rightDelta);                         // RIGHTDELTA
  io.Switch(399, m_infoUnitCm);                         // info unit cm
  io.Switch(407, m_automaticLabelHeight);               // automatic label height
  io.Double(408, m_labelTextHeight);                    // label text height
}

void CColumnSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_elevation);                                     // ELEVATION
  io.Double(8, m_upperElevation);                                // UPPERELEV
  io.Color(20, m_outlineColor);                                  // outline colour
  io.Font(28, m_nameFont);                                       // name text font
  io.Double(88, m_nameTextHeight);                               // name text height
  io.Color(100, m_nameTextColor);                                // name text colour
  io.Font(108, m_sizeFont);                                      // size text font
  io.Double(168, m_sizeTextHeight);                              // size text height
  io.Color(180, m_sizeTextColor);                                // size text colour
  io.Double(184, m_xLength, COLUMN_X_LENGTH_RANGE);              // XLENGTH
  io.Double(192, m_yLength, COLUMN_Y_LENGTH_RANGE);              // YLENGTH
  io.Double(200, m_deltaX);                                      // DELTAX
  io.Double(208, m_deltaY);                                      // DELTAY
  io.Double(216, m_nameOffsetX);                                 // name text offset x
  io.Double(224, m_nameOffsetY);                                 // name text offset y
  io.Double(232, m_sizeOffsetX);                                 // size text offset x
  io.Double(240, m_sizeOffsetY);                                 // size text offset y
  io.Switch(255, m_pxEnabled);                                   // COL_PX_ENABLED
  io.Switch(263, m_pyEnabled);                                   // COL_PY_ENABLED
  io.Switch(271, m_nxEnabled);                                   // COL_NX_ENABLED
  io.Switch(279, m_nyEnabled);                                   // COL_NY_ENABLED
  io.Int(284, m_fillPattern, FILL_PATTERN_RANGE);                // fill pattern
  io.Color(292, m_hatchForeColor);                               // hatch foreground colour
  io.Color(300, m_hatchBackColor);                               // hatch background colour
  io.Text(304, m_polygonFile);                                   // polygon-column file, 24 bytes
  io.Text(328, m_polygonSection);                                // polygon section name, up to the plaster flag
  io.Switch(399, m_plaster);                                     // PLASTER
  io.Double(400, m_plasterThickness);                            // PLASTERTHICK
  io.Color(412, m_plasterColor);                                 // plaster colour
  io.Int(420, m_circleVertexCount, CIRCLE_COLUMN_VERTEX_RANGE);  // points of a circular column
}

void CBeamSettings::Exchange(CSettingsTransfer& io) { ExchangeSized(io, MEMBER_WIDTH_RANGE, MEMBER_DEPTH_RANGE); }

void CPanelSettings::Exchange(CSettingsTransfer& io) { ExchangeSized(io, PANEL_WIDTH_RANGE, PANEL_DEPTH_RANGE); }

void CTieBeamSettings::Exchange(CSettingsTransfer& io) {
  ExchangeSized(io, TIE_BEAM_WIDTH_RANGE, TIE_BEAM_DEPTH_RANGE);
}

void CBeamSettings::ExchangeSized(CSettingsTransfer& io, const CSettingsRange& width, const CSettingsRange& depth) {
  io.Double(0, m_thickness, width);                             // THICKNESS
  io.Double(8, m_elevation);                                    // ELEVATION
  io.Double(16, m_delta);                                       // DELTA
  io.Double(24, m_height, depth);                               // HEIGHT
  io.Color(36, m_color);                                        // COLOR
  io.Font(44, m_nameFont);                                      // name text font
  io.Double(104, m_nameTextHeight);                             // name text height
  io.Color(116, m_nameTextColor);                               // name text colour
  io.Font(124, m_sizeFont);                                     // second text font
  io.Double(184, m_sizeTextHeight);                             // second text height
  io.Color(196, m_sizeTextColor);                               // second text colour
  io.Double(200, m_nameOffsetX);                                // name text offset x
  io.Double(208, m_nameOffsetY);                                // name text offset y
  io.Double(216, m_sizeOffsetX);                                // size text offset x
  io.Double(224, m_sizeOffsetY);                                // size text offset y
  io.Switch(239, m_nameOnLeft);                                 // name text on the left side
  io.Switch(247, m_sizeOnLeft);                                 // size text on the left side
  io.Switch(255, m_combined);                                   // name and size as one text
  io.Int(260, m_combinedPosition, COMBINED_TEXT_CORNER_RANGE);  // corner of the combined text
  io.Int(268, m_fillPattern, FILL_PATTERN_RANGE);               // fill pattern
  io.Color(276, m_hatchForeColor);                              // hatch colour
  io.Color(284, m_hatchBackColor);                              // hatch background colour
  io.Double(288, m_wallLoad, WALL_LOAD_RANGE);                  // WALLLOAD
  io.Text(296, m_texture);                                      // surface texture name, 64 bytes
  io.Double(360, m_bentUpAngle, BENT_UP_ANGLE_RANGE);           // angle of bent-up bars
  io.Double(368, m_bentUpShareMin, BENT_UP_MIN_RANGE);          // least share of bent-up bars
  io.Double(376, m_bentUpShareMax, BENT_UP_MAX_RANGE);          // greatest share of bent-up bars
  io.Switch(391, m_doubleBentUp);                               // CIFT_PILYE
  io.Switch(399, m_doubleStirrup);                              // CIFT_ETRIYE
  io.Double(400, m_gamaI);                                      // GAMAI
  io.Double(408, m_gamaJ);                                      // GAMAJ
  io.Switch(423, m_dummy);                                      // DUMMY
}

CPanelSettings::CPanelSettings() {
  m_height = 2.8;
  m_fillPattern = 25000;
  m_hatchForeColor = 235;
  m_hatchBackColor = 7;
}

CTieBeamSettings::CTieBeamSettings() { m_fillPattern = 25000; }

void CLightSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_intensity);
  io.Int(12, m_number, LIGHT_NUMBER_RANGE);
  io.Double(24, m_height);
  io.Double(32, m_attenuation);
  io.Double(40, m_coneOpening);
  io.Double(48, m_upwardLookAngle);
  io.Double(56, m_direction);
  io.Color(68, m_lightColor);
  io.Color(76, m_drawingColor);
  io.Color(84, m_textColor);
  io.Double(88, m_leanAngle);
  io.Switch(103, m_activeByDay);
}

void CRoofSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_elevation);      // ELEVATION
  io.Double(8, m_thickness);      // THICKNESS
  io.Color(20, m_color);          // COLOR
  io.Double(24, m_offset);        // OFFSET
  io.Double(32, m_gutterHeight);  // GUTTERHEIGHT
  io.Double(40, m_gutterThick);   // GUTTERTHICK
  io.Color(52, m_gutterColor);    // GUTTERCOLOR
  io.Double(56, m_slope);
  io.Text(64, m_roofTexture);     // 64 bytes
  io.Text(128, m_gutterTexture);  // up to the gutter flag
  io.Switch(199, m_gutter);       // GUTTER
}

void CRoofPlaneSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_elevation);       // ELEVATION
  io.Double(8, m_thickness);       // THICKNESS
  io.Color(20, m_color);           // COLOR
  io.Switch(31, m_showReference);  // "Referans çizgisini göster"
  io.Double(32, m_slope);          // SLOPE
  io.Text(40, m_texture);          // texture, to the end of the record
}

void CWallSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_thickness);                      // THICKNESS
  io.Double(8, m_elevation);                      // ELEVATION
  io.Double(16, m_delta);                         // DELTA
  io.Double(24, m_weight);                        // WEIGHT
  io.Switch(39, m_plaster);                       // plaster on
  io.Double(40, m_plasterThickness);              // PLASTERTHICK
  io.Double(48, m_height);                        // HEIGHT
  io.Color(60, m_color);                          // COLOR
  io.Color(68, m_plasterColor);                   // PLASTERCOLOR
  io.Int(76, m_fillPattern, FILL_PATTERN_RANGE);  // fill pattern
  io.Color(84, m_hatchColor);
  io.Color(92, m_hatchBackColor);
  io.Double(96, m_leftElevation1);    // LEFTELEV1
  io.Double(104, m_rightElevation1);  // RIGHTELEV1
  io.Double(112, m_leftElevation2);   // LEFTELEV2
  io.Double(120, m_rightElevation2);  // RIGHTELEV2
  io.Text(128, m_texture);            // texture, 64 bytes
}

void CRoomSlabSettings::Exchange(CSettingsTransfer& io) {
  io.Color(4, m_color);                // COLOR
  io.Double(8, m_thickness);           // THICKNESS
  io.Double(16, m_elevation);          // ELEVATION
  io.Font(28, m_nameFont);             // name font
  io.Double(88, m_nameHeight);         // NAMEH
  io.Color(100, m_nameColor);          // name colour
  io.Font(108, m_areaFont);            // area font
  io.Double(168, m_areaHeight);        // AREAH
  io.Color(180, m_areaColor);          // area colour
  io.Double(184, m_nameAreaDistance);  // NAME_AREA_DIST
  io.Switch(199, m_drawText);          // DRAWTEXT
  io.Text(200, m_text);                // text copied into the slab, 64 bytes
  io.Text(264, m_material);            // MATERIAL, up to the plaster flag
  io.Switch(399, m_subtractPlaster);   // SUBTRACTPLASTER
}

void CSlabSettings::Exchange(CSettingsTransfer& io) {
  io.Color(4, m_color);
  io.Double(8, m_thickness, SLAB_THICKNESS_RANGE);
  io.Double(16, m_elevation);
  io.Int(28, m_finishLoad, SLAB_FINISH_LOAD_RANGE);  // EXTRADEADLOAD
  io.Int(36, m_liveLoad, SLAB_LIVE_LOAD_RANGE);      // LIVELOAD
  io.Color(44, m_circleColor);
  io.Font(52, m_nameFont);
  io.Double(112, m_circleDiameter);
  io.Color(124, m_nameColor);
  io.Color(132, m_parameterColor);
  io.Text(136, m_texture);                                          // 64 bytes
  for (int i = 0; i < 4; ++i) io.Double(200 + 8 * i, m_rib[i]);     // 200 to 224
  for (int i = 0; i < 7; ++i) io.Double(232 + 8 * i, m_waffle[i]);  // 232 to 280
  io.Color(292, m_ribColor);
  io.Color(300, m_waffleColor);
  io.Int(308, m_typicalRib1);
  io.Int(316, m_typicalRib2);
  io.Int(324, m_typicalWaffleX);
  io.Int(332, m_typicalWaffleY);
  io.Int(340, m_ribTypical1Count, RIB_TYPICAL_1_COUNT_RANGE);
  io.Int(348, m_ribTypical2Count, RIB_TYPICAL_2_COUNT_RANGE);
  io.Int(356, m_waffleTypical1Count, WAFFLE_TYPICAL_1_COUNT_RANGE);
  io.Int(364, m_waffleTypical2Count, WAFFLE_TYPICAL_2_COUNT_RANGE);
  io.Double(368, m_finiteWidth);
  io.Switch(383, m_drawStrips);
  io.Switch(391, m_drawText);
}

void CLibrarySettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_scaleX);
  io.Double(8, m_scaleY);
  io.Double(16, m_scaleZ);
  io.Double(24, m_angle);
  io.Double(32, m_elevation);
  io.Int(44, m_referenceMode, LIBRARY_REFERENCE_RANGE);
  io.Color(52, m_color);
  io.Switch(63, m_closedObject);
  io.Text(64, m_elementFile);  // 128 bytes
  io.Text(192, m_groupFile);   // 128 bytes
  io.Text(320, m_texture);     // to the end of the record
}

void CElevationMarkSettings::Exchange(CSettingsTransfer& io) {
  io.Font(4, m_font);
  io.Int(68, m_textHeightMm, ELEVATION_SIZE_MM_RANGE);
  io.Switch(79, m_boxed);
  io.Switch(87, m_signed);
  io.Int(92, m_planAngle);
  io.Int(100, m_symbolSizeMm, ELEVATION_SIZE_MM_RANGE);
  io.Int(108, m_symbolType, ELEVATION_SYMBOL_RANGE);
  io.Color(116, m_textColor);
  io.Color(124, m_symbolColor);
  io.Double(128, m_textOffsetX);
  io.Double(136, m_textOffsetY);
}

void CDimensionSettings::Exchange(CSettingsTransfer& io) {
  io.Font(4, m_font);
  io.Color(68, m_textColor);
  io.Color(76, m_lineColor);
  io.Color(84, m_terminatorColor);
  io.Double(88, m_textHeight);
  io.Double(96, m_terminatorSize);
  io.Double(104, m_extensionLength);
  io.Double(112, m_lineExtension);
  io.Double(120, m_overshoot);
  io.Int(132, m_textPosition, DIMENSION_TEXT_PLACE_RANGE);
  io.Int(140, m_extensionMode, DIMENSION_EXTENSION_RANGE);
  io.Int(148, m_terminatorStyle, DIMENSION_MARK_RANGE);
  io.Int(156, m_decimals, DIMENSION_DECIMALS_RANGE);
  for (int i = 0; i < 4; ++i) io.Switch(167 + 8 * i, m_rowEnabled[i]);  // 167 to 191
  io.Switch(199, m_offsetOption);
  io.Switch(207, m_considerColumns);
  io.Switch(215, m_considerPlaster);
  io.Double(216, m_offsetDistance);
  io.Double(224, m_rowSpacing);
  io.Double(232, m_textOffset);
  io.Double(240, m_textGapOutside);
  io.Switch(255, m_unitCm);
}

void CSectionElevSettings::Exchange(CSettingsTransfer& io) {
  io.Font(4, m_font);
  io.Double(64, m_textHeightMm);
  io.Color(76, m_textColor);
  io.Color(84, m_lineColor);
  io.Color(92, m_symbolColor);
  io.Int(100, m_type, SECTION_MARK_TYPE_RANGE);
  io.Int(108, m_sizeFactor, SECTION_MARK_SIZE_RANGE);
  io.Int(116, m_direction, SECTION_MARK_TWO_WAY_RANGE);
  io.Int(124, m_fill, SECTION_MARK_TWO_WAY_RANGE);
  io.Double(128, m_sizeUnitMm);
  io.Double(136, m_firstOffsetMm);
  io.Double(144, m_secondOffsetMm);
  io.Int(156, m_decimals, SECTION_MARK_DECIMALS_RANGE);
  io.Double(160, m_textOffsetX);
  io.Double(168, m_textOffsetY);
}

void CDoorWindowSettings::Exchange(CSettingsTransfer& io) {
  io.Int(4, m_anchor, DOOR_ANCHOR_RANGE);
  io.Double(8, m_offset);
  io.Double(16, m_width);
  io.Double(24, m_height);
  io.Double(32, m_thickness);
  io.Double(40, m_delta);
  io.Double(48, m_elevation);
  io.Switch(63, m_thicknessFollowsWall);
  io.Bytes(64, reinterpret_cast<BYTE*>(m_fileName), sizeof m_fileName);  // 64 to 1087, kept byte for byte
  io.Double(1088, m_bubbleDiameter);
  io.Double(1096, m_leaderBackLength);
  io.Double(1104, m_leaderFrontLength);
  io.Color(1116, m_labelColor);
  io.Switch(1127, m_labelOn);
  io.Font(1132, m_font);
  io.Double(1192, m_sizeTextHeight);
  io.Double(1200, m_sizeTextDistance);
  io.Switch(1215, m_labelFlipped);
  io.Double(1216, m_sizeTextOffset);
  io.Int(1228, m_measuringSide, DOOR_MEASURE_RANGE);
}

void CStripFoundationSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_delta);                                        // DELTA
  io.Double(8, m_upperH1, STRIP_UPPER_H1_RANGE);                // UPPERH1
  io.Double(16, m_upperH2, STRIP_UPPER_H2_RANGE);               // UPPERH2
  io.Double(24, m_underH1, STRIP_UNDER_H1_RANGE);               // UNDERH1
  io.Double(32, m_underH2, STRIP_UNDER_H2_RANGE);               // UNDERH2
  io.Double(40, m_thickness, STRIP_STEM_WIDTH_RANGE);           // THICKNESS
  io.Double(48, m_upperThickness, STRIP_UPPER_FLANGE_RANGE);    // UPPERTHICKNESS
  io.Double(56, m_underThickness, STRIP_UNDER_FLANGE_RANGE);    // UNDERTHICKNESS
  io.Double(64, m_height, STRIP_HEIGHT_RANGE);                  // HEIGHT
  io.Color(76, m_innerColor);                                   // inner colour
  io.Color(84, m_outerColor);                                   // outer colour
  io.Font(92, m_nameFont);                                      // name text font
  io.Double(160, m_nameTextHeight);                             // name text height
  io.Color(172, m_nameTextColor);                               // name text colour
  io.Font(180, m_sizeFont);                                     // second text font
  io.Double(240, m_sizeTextHeight);                             // second text height
  io.Color(252, m_sizeTextColor);                               // second text colour
  io.Double(256, m_nameOffsetX);                                // name text offset x
  io.Double(264, m_nameOffsetY);                                // name text offset y
  io.Double(272, m_sizeOffsetX);                                // size text offset x
  io.Double(280, m_sizeOffsetY);                                // size text offset y
  io.Switch(295, m_nameOnLeft);                                 // name on the left
  io.Switch(303, m_sizeOnLeft);                                 // size on the left
  io.Switch(311, m_combined);                                   // combined texts
  io.Int(316, m_combinedPosition, COMBINED_TEXT_CORNER_RANGE);  // combined text position
  io.Double(320, m_elevation, STRIP_LEVEL_RANGE);               // ELEVATION
  io.Double(328, m_bentUpAngle, BENT_UP_ANGLE_RANGE);           // angle of bent-up bars
  io.Double(336, m_bentUpShareMin, BENT_UP_MIN_RANGE);          // least share of bent-up bars
  io.Double(344, m_bentUpShareMax, BENT_UP_MAX_RANGE);          // greatest share of bent-up bars
  io.Switch(359, m_doubleBentUp);                               // CIFT_PILYE
}

void CSingleFootingSettings::Exchange(CSettingsTransfer& io) {
  io.Color(4, m_color);     // COLOR
  io.Font(12, m_nameFont);  // first font
  io.Double(72, m_nameTextHeight);
  io.Color(84, m_nameTextColor);
  io.Font(92, m_sizeFont);  // second font
  io.Double(152, m_sizeTextHeight);
  io.Color(164, m_sizeTextColor);
  io.Double(168, m_width, FOOTING_X_RANGE);   // WIDTH
  io.Double(176, m_height, FOOTING_Y_RANGE);  // HEIGHT
  io.Double(184, m_deltaX);                   // DELTAX
  io.Double(192, m_deltaY);                   // DELTAY
  for (int i = 0; i < 2; ++i) io.Double(200 + 8 * i, m_nameOffset[i]);
  for (int i = 0; i < 2; ++i) io.Double(216 + 8 * i, m_sizeOffset[i]);
  io.Color(236, m_lineColor);  // LINECOLOR
  io.Color(244, m_inColor);    // INCOLOR
  io.Switch(255, m_drawIn);    // DRAWIN
  io.Double(256, m_inOffset);  // INOFFSET
  io.Double(264, m_heightByColumn, FOOTING_HEIGHT_AT_COLUMN_RANGE);
  io.Double(272, m_heightBySide, FOOTING_HEIGHT_AT_EDGE_RANGE);  // HEIGHTBYSIDE
  io.Double(280, m_unusedDouble280);
  io.Double(288, m_elevation);  // ELEVATION
}

void CHatchSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_familyAngle);
  io.Double(8, m_spacingX);   // horizontal hatch spacing
  io.Double(16, m_spacingY);  // vertical hatch spacing
  io.Color(28, m_color);
  io.Color(36, m_backgroundColor);
  io.Double(40, m_angle);                          // hatch angle
  io.Double(48, m_ratio);                          // ratio
  io.Text(56, m_patternFile);                      // hatch pattern file, 132 bytes
  io.Int(188, m_fillPattern, FILL_PATTERN_RANGE);  // fill pattern
  io.Double(192, m_offset);                        // offset distance
}

void CLabelSettings::Exchange(CSettingsTransfer& io) {
  io.Font(4, m_font);
  io.Double(64, m_textHeight);
  io.Color(76, m_textColor);
  io.Color(84, m_lineColor);
  io.Int(92, m_endType, LABEL_END_RANGE);
  io.Double(96, m_markLength);
  io.Double(104, m_markHalfWidth);  // half the width of the arrowhead
}

void CRenderSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_cameraX);
  io.Double(8, m_cameraY);
  io.Double(16, m_cameraZ);
  io.Double(24, m_angleAboutY);
  io.Double(32, m_angleAboutX);
  io.Double(40, m_angleAboutZ);
  io.Switch(55, m_shadows);
  io.Switch(63, m_approximateShadows);
  io.Switch(71, m_fog);
  io.Switch(79, m_antiAlias);
  io.Switch(87, m_night);
  io.Double(88, m_fogMin);  // least fog distance
  io.Double(96, m_fogMax);  // greatest fog distance
  io.Double(104, m_sunAzimuth);
  io.Double(112, m_sunElevation);
  io.Int(124, m_imageWidth, RENDER_WIDTH_RANGE);
  io.Int(132, m_imageHeight, RENDER_HEIGHT_RANGE);
  io.Color(140, m_fogColor);
  io.Text(144, m_groundTexture);
  io.Int(180, m_cameraIndex, RENDER_CAMERA_RANGE);
  io.Int(188, m_frameCount, FRAME_COUNT_RANGE);
  io.Int(196, m_startFrame, START_FRAME_RANGE);
  io.Int(204, m_framesPerSecond, FRAMES_PER_SECOND_RANGE);
  io.Switch(215, m_fastRender);
  io.Double(216, m_brightness);  // brightness
  io.Text(224, m_skyBitmapPath);
  io.Switch(487, m_skyIsBitmap);
  io.Switch(495, m_selectedOnly);
  io.Double(496, m_groundLevel);  // ground level
  io.Int(508, m_openGLTextureMode, OPENGL_TEXTURE_RANGE);
  io.Int(516, m_openGLShading, OPENGL_SHADING_RANGE);
  io.Int(524, m_openGLDrawMode, OPENGL_DRAWING_RANGE);
  io.Int(532, m_largestTexturePower, OPENGL_TEXTURE_POWER_RANGE);
  io.Int(540, m_quickCameraMove, SETTINGS_SWITCH);
  io.Double(544, m_openGLNear);
  io.Double(552, m_openGLFar);
}

void CSectionSettings::Exchange(CSettingsTransfer& io) {
  io.Font(4, m_font);
  io.Text(64, m_name);          // 56 bytes
  io.Text(120, m_description);  // 56 bytes
  io.Double(176, m_textHeight);
  BYTE* flags[9] = {&m_walls,     &m_columns,     &m_beams, &m_architecturalSlabs, &m_structuralSlabs,
                    &m_raftSlabs, &m_foundations, &m_roofs, &m_drawSectionLine};
  for (int i = 0; i < 9; ++i) io.Switch(191 + 8 * i, *flags[i]);  // 191 to 255
  io.Double(256, m_arrowSize);
  io.Switch(271, m_wholeProject);
  io.Color(276, m_cutColor);
  io.Color(284, m_visibleColor);
  io.Int(292, m_side, SECTION_SIDE_RANGE);
  io.Double(296, m_angle);
  io.Color(308, m_farColor);
  io.Double(312, m_farDistance);
  for (int i = 0; i < 3; ++i) io.Switch(327 + 8 * i, m_hatchOn[i]);                             // 327, 335, 343
  io.Text(344, m_patternFile1);                                                                 // 56 bytes
  io.Text(400, m_patternFile2);                                                                 // 56 bytes
  io.Text(456, m_patternFile3);                                                                 // 60 bytes
  for (int i = 0; i < 3; ++i) io.Color(516 + 8 * i, m_hatchColors[i]);                          // 516, 524, 532
  for (int i = 0; i < 3; ++i) io.Byte(543 + 8 * i, m_fillStyles[i], SECTION_FILL_STYLE_RANGE);  // 543 to 559
  for (int i = 0; i < 3; ++i) io.Int(564 + 8 * i, m_fillPatterns[i], FILL_PATTERN_RANGE);       // 564 to 580
  io.Switch(591, m_onlySelected);
  io.Int(596, m_markerStyle, SECTION_MARKER_RANGE);
  io.Color(604, m_markerColor);
  io.Color(612, m_markerTextColor);
  io.Switch(623, m_libraryBlocks);
  io.Text(624, m_lineType);  // 32 bytes
  io.Double(656, m_textLevel);
}

void CBitmapSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_width);
  io.Double(8, m_height);
  io.Text(16, m_path);  // 1031 bytes
  io.Switch(1047, m_keepRatio);
}

void CLoadSettings::Exchange(CSettingsTransfer& io) {
  io.Double(0, m_pointLoadG);  // LOADG, load type 0
  io.Double(8, m_pointLoadQ);  // LOADQ, load type 0
  io.Double(16, m_lineLoadG);  // LOADG, load type 1
  io.Double(24, m_lineLoadQ);  // LOADQ, load type 1
  io.Color(36, m_color);       // COLOR
  io.Switch(47, m_flag47);     // copied into the load
}

void CStairSettings::Exchange(CSettingsTransfer& io) {
  io.Text(0, m_text0);                                                      // 1024 bytes
  io.Text(1024, m_handrailFile);                                            // 96 bytes
  io.Text(1120, m_balusterFile);                                            // 96 bytes
  for (int i = 0; i < 4; ++i) io.Text(1216 + 32 * i, m_textures[i], 32);    // 1216 to 1343
  for (int i = 0; i < 10; ++i) io.Text(1344 + 48 * i, m_lineTypes[i], 48);  // line types, 1344 to 1823
  for (int i = 0; i < 6; ++i) io.Color(1828 + 8 * i, m_colors[i]);          // colours, 1828 to 1868
  io.Int(1876, m_constructionMethod, STAIR_CONSTRUCTION_RANGE);
  io.Double(1880, m_d1);         // D1
  io.Double(1888, m_d2);         // D2
  io.Double(1896, m_d3);         // D3
  io.Double(1904, m_thickness);  // thickness
  io.Double(1912, m_lk1);        // LK1
  io.Double(1920, m_lk2);        // LK2
  io.Int(1932, m_railingSurfaces, RAILING_SURFACES_RANGE);
  io.Double(1936, m_level);  // stair level
  io.Int(1948, m_noNumbersFromStep);
  io.Switch(1959, m_drawSectionLine);
}

void CDraftingSettings::Exchange(CSettingsTransfer& io) {
  io.Font(4, m_textFont);       // font of new texts
  io.Double(64, m_textHeight);  // HEIGHT of new texts
  io.Byte(79, m_flag79);
  io.Switch(87, m_pasteTakesCoordinates);       // take co-ordinates when pasting
  io.Switch(88, m_mirrorDeletesSources);        // mirroring deletes the source objects
  io.Int(92, m_nodeRadius, NODE_RADIUS_RANGE);  // node marker radius
  io.Color(100, m_nodeColor);                   // node marker colour
  io.Switch(111, m_nodesShown);
  io.Double(112, m_nodeSkipFactor);                    // node skip factor
  io.Switch(127, m_drawColumnAxes);                    // draw column axes
  io.Color(132, m_columnAxisColor);                    // column axis colour
  io.Color(140, m_backgroundColor);                    // background colour
  io.Color(148, m_selectedColor);                      // colour of selected objects
  io.Color(156, m_gridColor);                          // grid colour
  io.Color(164, m_axisBorderColor);                    // axis border colour
  io.Int(172, m_pickDistance, PICK_DISTANCE_RANGE);    // pick distance in pixels
  io.Color(180, m_color);                              // COLOR of new lines, arcs, circles and texts
  io.Text(184, m_lineType);                            // line type of new lines, 27 bytes
  io.Int(220, m_lineThickness, LINE_THICKNESS_RANGE);  // pen width of new lines, arcs and circles
  io.Switch(231, m_fastDrawing);                       // fast drawing mode
  io.Switch(239, m_turkishTextFiles);                  // Turkish characters in text files
  io.Double(240, m_textLineSpacing);                   // LINESPACE of new texts
  io.Byte(255, m_flag255);
  io.Switch(263, m_arrayStepBetween);
  io.Int(268, m_arrayCount, ARRAY_COUNT_RANGE);
  io.Double(272, m_arrayStepX);
  io.Double(280, m_arrayStepY);
  io.Switch(295, m_filledPrintFonts);
  io.Double(296, m_offsetDistance);
  for (int i = 0; i < 5; ++i) io.Byte(311 + 8 * i, m_flags311[i]);  // 311 to 343
  io.Switch(351, m_limitsToAllWindows);
  io.Double(352, m_chamferDistance1);
  io.Double(360, m_chamferDistance2);
  io.Double(368, m_filletRadius);
  io.Int(380, m_int380);
  io.Int(388, m_int388);
  io.Switch(399, m_axisBorderShown);
  io.Switch(407, m_ortho);
  io.Switch(415, m_contourShown);
  io.Switch(423, m_gridSnap);
  io.Byte(431, m_flag431);
  io.Switch(439, m_gridShown);
  io.Double(440, m_gridSpacingX);                                   // grid spacing in x
  io.Double(448, m_gridSpacingY);                                   // grid spacing in y
  for (int i = 0; i < 4; ++i) io.Double(456 + 8 * i, m_limits[i]);  // drawing limits, 456 to 487
}

void CPrintSettings::Exchange(CSettingsTransfer& io) {
  io.Switch(7, m_fitToPaper);  // fit to paper
  io.Double(16, m_offsetX);
  io.Double(24, m_offsetY);
  io.Double(32, m_originX);
  io.Double(40, m_originY);
  io.Double(64, m_scaleX);
  io.Double(72, m_scaleY);
  io.Double(80, m_scale);                                          // N of 1 / N
  io.Int(92, m_area, PRINT_AREA_RANGE);                            // printed area
  for (int i = 0; i < 4; ++i) io.Double(96 + 8 * i, m_window[i]);  // print window corners, 96 to 127
}

bool CObjectSettings::IsSane(std::string* damage) const {
  return IsSaneSettingsRecord(*this, damage) && HasSaneLimits();
}

bool CObjectSettings::HasSaneLimits() const {
  for (double v : m_drafting.m_limits)
    if (!(std::fabs(v) <= OBJECT_SETTINGS_LIMIT_RANGE)) return false;  // NaN too
  return true;
}

// The sub-records at their offsets, in the order the application builds them.
void CObjectSettings::Exchange(CSettingsTransfer& io) {
  io.Record(0, m_axis);
  io.Record(416, m_column);
  io.Record(840, m_beam);
  io.Record(1264, m_panel);
  io.Record(1688, m_tieBeam);
  io.Record(2112, m_light1);
  io.Record(2216, m_light2);
  io.Record(2320, m_roof);
  io.Record(2520, m_roofPlane);
  io.Record(2624, m_wall);
  io.Record(2816, m_roomSlab);
  io.Record(3216, m_slab);
  io.Record(3608, m_library);
  io.Record(3992, m_elevationMark);
  io.Record(4136, m_dimension);
  io.Record(4392, m_sectionElev);
  io.Record(4568, m_doorWindow);
  io.Record(5800, m_stripFoundation);
  io.Record(6160, m_singleFooting);
  io.Record(6456, m_hatch);
  io.Record(6656, m_label);
  io.Record(6768, m_render);
  io.Record(7328, m_section);
  io.Record(7992, m_bitmap);
  io.Record(9040, m_load);
  io.Record(9088, m_stair);
  io.Record(11048, m_drafting);
  io.Record(11536, m_print);
}
