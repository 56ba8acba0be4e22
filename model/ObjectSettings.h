// The object settings record: the defaults of every new drawing object and the options of the object settings pages.
#pragma once

#include <array>
#include <cstdint>

#include "model/SettingsRecord.h"
#include "platform/win32.h"

// Each sub-record below is a plain record whose stored form is fixed: SIZE bytes, every field at the offset its
// Exchange names (offsets of the record's 32-bit layout, from the start of the sub-record). Colours are indices
// into the 501-entry palette; fill patterns are the pattern identifiers 25000 to 25061; line types are names of
// the application's line-type list. Fields named after their offset are options of the owning family's settings
// page, whose meaning that page gives; they keep their defaults and positions here. A GPD key in a comment names
// the object value that the family's LoadDefaults fills from the field.

struct CAxisSettings {
  static constexpr int32_t SIZE = 416;
  void Exchange(CSettingsTransfer& io);

  double m_labelRadius = 0.2;  // LABELRAD
  LOGFONTA m_labelFont = DefaultSettingsFont();
  int32_t m_labelTextColor = 235;
  int32_t m_labelCircleColor = 1;
  BYTE m_leftLabel = 1;
  BYTE m_rightLabel = 1;
  double m_leftX = -0.2;  // LEFTX
  double m_leftY = 0.0;   // LEFTY
  double m_rightX = 0.2;  // RIGHTX
  double m_rightY = 0.0;  // RIGHTY
  BYTE m_infoText = 1;
  LOGFONTA m_infoFont = DefaultSettingsFont();
  double m_infoTextHeight = 0.1;
  double m_infoDistance = 0.15;
  int32_t m_infoTextColor = 235;
  char m_lineIn[48] = "HIDDEN2";      // LINEIN
  char m_lineOut[48] = "CONTINUOUS";  // LINEOUT
  int32_t m_colorIn = 233;            // COLORIN
  int32_t m_colorOut = 234;           // COLOROUT
  BYTE m_innerLine = 1;
  BYTE m_horizontalLabelText = 1;
  BYTE m_placementFlag = 0;
  BYTE m_extendToBoundary = 1;
  double m_leftDelta = 0.0;   // LEFTDELTA
  double m_rightDelta = 0.0;  // RIGHTDELTA
  BYTE m_infoUnitCm = 1;
  BYTE m_automaticLabelHeight = 1;
  double m_labelTextHeight = 0.2;
};

struct CColumnSettings {
  static constexpr int32_t SIZE = 424;
  void Exchange(CSettingsTransfer& io);

  // The PLASTERTHICK a new column takes: the stored thickness while the plaster flag is set, else none.
  double NewColumnPlasterThickness() const { return m_plaster ? m_plasterThickness : 0.0; }

  double m_elevation = 0.0;       // ELEVATION
  double m_upperElevation = 0.0;  // UPPERELEV
  int32_t m_outlineColor = 176;
  LOGFONTA m_nameFont = DefaultSettingsFont();
  double m_nameTextHeight = 0.125;
  int32_t m_nameTextColor = 235;
  LOGFONTA m_sizeFont = DefaultSettingsFont();
  double m_sizeTextHeight = 0.125;
  int32_t m_sizeTextColor = 235;
  double m_xLength = 0.5;   // XLENGTH
  double m_yLength = 0.25;  // YLENGTH
  double m_deltaX = 0.0;    // DELTAX
  double m_deltaY = 0.0;    // DELTAY
  double m_nameOffsetX = 0.4;
  double m_nameOffsetY = 0.05;
  double m_sizeOffsetX = 0.05;
  double m_sizeOffsetY = 0.05;
  BYTE m_pxEnabled = 1;  // option flag COL_PX_ENABLED
  BYTE m_pyEnabled = 0;  // COL_PY_ENABLED
  BYTE m_nxEnabled = 0;  // COL_NX_ENABLED
  BYTE m_nyEnabled = 1;  // COL_NY_ENABLED
  int32_t m_fillPattern = 25047;
  int32_t m_hatchForeColor = 2;
  int32_t m_hatchBackColor = 7;
  char m_polygonFile[24] = "orv.pol";
  char m_polygonSection[71] = "";     // copied into the new column
  BYTE m_plaster = 1;                 // option flag PLASTER
  double m_plasterThickness = 0.025;  // PLASTERTHICK, taken only while m_plaster is set
  int32_t m_plasterColor = 230;
  int32_t m_circleVertexCount = 40;
};

// Beams, panels (members of subtype 17) and tie beams (kind 15) share this layout; the panel and tie-beam
// records start from the beam defaults.
struct CBeamSettings {
  static constexpr int32_t SIZE = 424;
  void Exchange(CSettingsTransfer& io);
  // The layout with the ranges of the width and the depth that the record's own dialog names.
  void ExchangeSized(CSettingsTransfer& io, const CSettingsRange& width, const CSettingsRange& depth);

  double m_thickness = 0.25;  // THICKNESS (width)
  double m_elevation = 0.0;   // ELEVATION
  double m_delta = 0.0;       // DELTA (eccentricity)
  double m_height = 0.5;      // HEIGHT
  int32_t m_color = 233;      // COLOR
  LOGFONTA m_nameFont = DefaultSettingsFont();
  double m_nameTextHeight = 0.125;
  int32_t m_nameTextColor = 235;
  LOGFONTA m_sizeFont = DefaultSettingsFont();
  double m_sizeTextHeight = 0.125;
  int32_t m_sizeTextColor = 235;
  double m_nameOffsetX = 0.02;
  double m_nameOffsetY = 0.025;
  double m_sizeOffsetX = 0.02;
  double m_sizeOffsetY = 0.025;
  BYTE m_nameOnLeft = 0;
  BYTE m_sizeOnLeft = 0;
  BYTE m_combined = 1;             // name and size as one text
  int32_t m_combinedPosition = 1;  // 0 start left, 1 start right, 2 end left, 3 end right
  int32_t m_fillPattern = 25004;
  int32_t m_hatchForeColor = 4;
  int32_t m_hatchBackColor = 7;
  double m_wallLoad = 325.0;  // WALLLOAD
  char m_texture[64] = "";    // surface texture name
  double m_bentUpAngle = 45.0;
  double m_bentUpShareMin = 0.3;
  double m_bentUpShareMax = 0.5;
  BYTE m_doubleBentUp = 0;   // CIFT_PILYE
  BYTE m_doubleStirrup = 0;  // CIFT_ETRIYE
  double m_gamaI = 1.0;      // GAMAI
  double m_gamaJ = 1.0;      // GAMAJ
  BYTE m_dummy = 0;          // DUMMY: a constructive member
};

struct CPanelSettings : CBeamSettings {
  CPanelSettings();
  void Exchange(CSettingsTransfer& io);
};

struct CTieBeamSettings : CBeamSettings {
  CTieBeamSettings();
  void Exchange(CSettingsTransfer& io);
};

// The defaults of new lights or cameras; the record holds two, m_light1 for the three light subtypes and m_light2
// for cameras.
struct CLightSettings {
  static constexpr int32_t SIZE = 104;
  void Exchange(CSettingsTransfer& io);

  double m_intensity = 7.0;
  int32_t m_number = 1;   // the next light's or camera's number
  double m_height = 2.5;  // above the storey's base, metres
  double m_attenuation = 3.5;
  double m_coneOpening = 45.0;     // degrees
  double m_upwardLookAngle = 0.0;  // degrees above the horizontal
  double m_direction = 90.0;       // the plan angle, degrees
  int32_t m_lightColor = 7;        // palette indices
  int32_t m_drawingColor = 1;
  int32_t m_textColor = 235;
  double m_leanAngle = 0.0;  // degrees
  BYTE m_activeByDay = 0;    // the light shines in day-time scenes too
};

struct CRoofSettings {
  static constexpr int32_t SIZE = 200;
  void Exchange(CSettingsTransfer& io);

  double m_elevation = 2.8;      // ELEVATION
  double m_thickness = 10.0;     // THICKNESS
  int32_t m_color = 1;           // COLOR
  double m_offset = 0.0;         // OFFSET
  double m_gutterHeight = 10.0;  // GUTTERHEIGHT
  double m_gutterThick = 10.0;   // GUTTERTHICK
  int32_t m_gutterColor = 5;     // GUTTERCOLOR
  // A slope in percent kept with the roof's settings; the roof itself reads no slope from them.
  double m_slope = 33.0;
  char m_roofTexture[64] = "";    // "Çatı Dokusu"
  char m_gutterTexture[71] = "";  // "Oluk Dokusu"; the record gives it the bytes up to the gutter flag
  BYTE m_gutter = 1;              // GUTTER
};

struct CRoofPlaneSettings {
  static constexpr int32_t SIZE = 104;
  void Exchange(CSettingsTransfer& io);

  double m_elevation = 2.8;   // ELEVATION
  double m_thickness = 10.0;  // THICKNESS
  int32_t m_color = 1;        // COLOR
  BYTE m_showReference = 1;   // "Referans çizgisini göster"
  double m_slope = 33.0;      // SLOPE
  char m_texture[64] = "";
};

struct CWallSettings {
  static constexpr int32_t SIZE = 192;
  void Exchange(CSettingsTransfer& io);

  double m_thickness = 0.2;  // THICKNESS
  double m_elevation = 0.0;  // ELEVATION
  double m_delta = 0.0;      // DELTA
  double m_weight = 1300.0;  // WEIGHT
  BYTE m_plaster = 1;
  double m_plasterThickness = 0.025;  // PLASTERTHICK
  double m_height = 2.3;              // HEIGHT
  int32_t m_color = 235;              // COLOR
  int32_t m_plasterColor = 230;       // PLASTERCOLOR
  int32_t m_fillPattern = 25035;
  int32_t m_hatchColor = 3;        // the pattern's foreground
  int32_t m_hatchBackColor = 7;    // the pattern's background
  double m_leftElevation1 = 0.0;   // LEFTELEV1
  double m_rightElevation1 = 0.0;  // RIGHTELEV1
  double m_leftElevation2 = 0.0;   // LEFTELEV2
  double m_rightElevation2 = 0.0;  // RIGHTELEV2
  char m_texture[64] = "";
};

// The slab object's own defaults.
struct CRoomSlabSettings {
  static constexpr int32_t SIZE = 400;
  void Exchange(CSettingsTransfer& io);

  int32_t m_color = 5;        // COLOR
  double m_thickness = 0.12;  // THICKNESS
  double m_elevation = 0.0;   // ELEVATION
  LOGFONTA m_nameFont = DefaultSettingsFont();
  double m_nameHeight = 0.2;  // NAMEH
  int32_t m_nameColor = 235;
  LOGFONTA m_areaFont = DefaultSettingsFont();
  double m_areaHeight = 0.15;  // AREAH
  int32_t m_areaColor = 235;
  double m_nameAreaDistance = 0.05;  // NAME_AREA_DIST
  BYTE m_drawText = 1;               // DRAWTEXT
  char m_text[64] = "";              // copied into the slab
  char m_material[135] = "";         // MATERIAL
  BYTE m_subtractPlaster = 0;        // SUBTRACTPLASTER
};

// The defaults of new floor slabs and raft slabs.
struct CSlabSettings {
  static constexpr int32_t SIZE = 392;
  void Exchange(CSettingsTransfer& io);

  int32_t m_color = 233;
  double m_thickness = 0.12;   // THICKNESS
  double m_elevation = 0.0;    // ELEVATION (drop)
  int32_t m_finishLoad = 150;  // EXTRADEADLOAD
  int32_t m_liveLoad = 200;    // LIVELOAD
  int32_t m_circleColor = 5;
  LOGFONTA m_nameFont = DefaultSettingsFont();
  double m_circleDiameter = 0.5;  // CIRCLEDIAMETER
  int32_t m_nameColor = 1;
  int32_t m_parameterColor = 235;
  char m_texture[64] = "";
  // NERVURD1, NERVURD2, NERVURW, NERVURH
  double m_rib[4] = {0.6, 0.5, 0.1, 0.5};
  // CASETTED1A, CASETTED1B, CASETTED2A, CASETTED2B, CASETTEWA, CASETTEWB, CASETTEH
  double m_waffle[7] = {0.6, 0.6, 0.5, 0.5, 0.1, 0.1, 0.5};
  int32_t m_ribColor = 28;
  int32_t m_waffleColor = 28;
  int32_t m_typicalRib1 = 3;          // TYPICALNERVUR1
  int32_t m_typicalRib2 = -1;         // TYPICALNERVUR2
  int32_t m_typicalWaffleX = -3;      // TYPICALCASETTEX
  int32_t m_typicalWaffleY = 3;       // TYPICALCASETTEY
  int32_t m_ribTypical1Count = 1;     // NERTYP1C
  int32_t m_ribTypical2Count = 1;     // NERTYP2C
  int32_t m_waffleTypical1Count = 1;  // CASTYP1C
  int32_t m_waffleTypical2Count = 1;  // CASTYP2C
  double m_finiteWidth = 0.35;        // FINITEW
  BYTE m_drawStrips = 1;
  BYTE m_drawText = 1;  // DRAWTEXT
};

struct CLibrarySettings {
  static constexpr int32_t SIZE = 384;
  void Exchange(CSettingsTransfer& io);

  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  double m_scaleZ = 1.0;
  double m_angle = 0.0;         // degrees
  double m_elevation = 0.0;     // metres
  int32_t m_referenceMode = 0;  // which point of the element lies at the insertion point, 0 to 8
  int32_t m_color = 235;
  BYTE m_closedObject = 0;                 // "&Kapalı Obje"
  char m_elementFile[128] = "3DDOL3.OVK";  // the element file of the "KTP" folder
  char m_groupFile[128] = "3DMOBLY.KTP";   // the index file it was chosen from
  char m_texture[64] = "";
};

struct CElevationMarkSettings {
  static constexpr int32_t SIZE = 144;
  void Exchange(CSettingsTransfer& io);

  LOGFONTA m_font = DefaultSettingsFont();
  int32_t m_textHeightMm = 200;
  BYTE m_boxed = 0;
  BYTE m_signed = 1;
  int32_t m_planAngle = 0;       // whole degrees
  int32_t m_symbolSizeMm = 200;  // twice the symbol radius
  int32_t m_symbolType = 1;
  int32_t m_textColor = 235;
  int32_t m_symbolColor = 1;
  double m_textOffsetX = 0.0;  // metres
  double m_textOffsetY = 0.0;
};

struct CDimensionSettings {
  static constexpr int32_t SIZE = 256;
  void Exchange(CSettingsTransfer& io);

  LOGFONTA m_font = DefaultSettingsFont();
  int32_t m_textColor = 9;
  int32_t m_lineColor = 233;
  int32_t m_terminatorColor = 233;
  double m_textHeight = 0.15;
  double m_terminatorSize = 0.075;
  double m_extensionLength = 0.25;
  double m_lineExtension = 0.1;
  double m_overshoot = 0.2;
  int32_t m_textPosition = 1;
  int32_t m_extensionMode = 3;
  int32_t m_terminatorStyle = 29016;
  int32_t m_decimals = 2;
  // Rows 1 to 4 enabled, the offset option and consider columns, at 167, 175, 183, 191, 199 and 207.
  BYTE m_rowEnabled[4] = {1, 1, 1, 1};
  BYTE m_offsetOption = 1;
  BYTE m_considerColumns = 1;
  BYTE m_considerPlaster = 0;
  double m_offsetDistance = 2.0;
  double m_rowSpacing = 0.4;
  double m_textOffset = 0.01;
  double m_textGapOutside = 300.0;  // millimetres
  BYTE m_unitCm = 0;
};

// The rows of CDimensionSettings::m_rowEnabled that switch the detail chain (through every point) and the total chain
// (end to end, further out).
inline constexpr int DIMENSION_DETAIL_ROW = 0;
inline constexpr int DIMENSION_TOTAL_ROW = 3;

struct CSectionElevSettings {
  static constexpr int32_t SIZE = 176;
  void Exchange(CSettingsTransfer& io);

  LOGFONTA m_font = DefaultSettingsFont();
  // Lengths in millimetres, but the text offsets in metres.
  double m_textHeightMm = 200.0;
  int32_t m_textColor = 5;
  int32_t m_lineColor = 5;
  int32_t m_symbolColor = 5;
  int32_t m_type = 5;
  int32_t m_sizeFactor = 1;
  int32_t m_direction = 1;  // 1 the triangle above the height line, 2 below
  int32_t m_fill = 1;       // 1 outline only, 2 filled
  double m_sizeUnitMm = 400.0;
  double m_firstOffsetMm = 2000.0;
  double m_secondOffsetMm = 200.0;
  int32_t m_decimals = 2;
  double m_textOffsetX = 0.1;
  double m_textOffsetY = 0.1;
};

struct CDoorWindowSettings {
  static constexpr int32_t SIZE = 1232;
  void Exchange(CSettingsTransfer& io);

  int32_t m_anchor = 0;
  double m_offset = 0.5;
  double m_width = 1.5;
  double m_height = 1.0;
  double m_thickness = 0.2;
  double m_delta = 0.0;
  double m_elevation = 0.5;
  BYTE m_thicknessFollowsWall = 1;
  char m_fileName[1024] = {};  // the library file of new doors and windows, kept byte for byte
  double m_bubbleDiameter = 0.3;
  double m_leaderBackLength = 0.6;
  double m_leaderFrontLength = 0.7;
  int32_t m_labelColor = 235;
  BYTE m_labelOn = 1;
  LOGFONTA m_font = DefaultSettingsFont();
  double m_sizeTextHeight = 0.15;
  double m_sizeTextDistance = 0.1;
  BYTE m_labelFlipped = 0;
  double m_sizeTextOffset = 0.05;
  int32_t m_measuringSide = 0;
};

struct CStripFoundationSettings {
  static constexpr int32_t SIZE = 360;
  void Exchange(CSettingsTransfer& io);

  double m_delta = 0.3;           // DELTA
  double m_upperH1 = 0.4;         // UPPERH1
  double m_upperH2 = 0.4;         // UPPERH2
  double m_underH1 = 0.4;         // UNDERH1
  double m_underH2 = 0.4;         // UNDERH2
  double m_thickness = 0.6;       // THICKNESS
  double m_upperThickness = 0.4;  // UPPERTHICKNESS
  double m_underThickness = 0.4;  // UNDERTHICKNESS
  double m_height = 0.8;          // HEIGHT
  int32_t m_innerColor = 6;
  int32_t m_outerColor = 235;
  LOGFONTA m_nameFont = DefaultSettingsFont();
  double m_nameTextHeight = 0.125;
  int32_t m_nameTextColor = 8;
  LOGFONTA m_sizeFont = DefaultSettingsFont();
  double m_sizeTextHeight = 0.125;
  int32_t m_sizeTextColor = 8;
  double m_nameOffsetX = 0.6;
  double m_nameOffsetY = 0.025;
  double m_sizeOffsetX = 0.6;
  double m_sizeOffsetY = 0.025;
  BYTE m_nameOnLeft = 0;  // copied into the foundation, as the next two
  BYTE m_sizeOnLeft = 0;
  BYTE m_combined = 1;
  int32_t m_combinedPosition = 1;
  double m_elevation = 0.0;  // ELEVATION
  double m_bentUpAngle = 60.0;
  double m_bentUpShareMin = 0.375;
  double m_bentUpShareMax = 0.5;
  BYTE m_doubleBentUp = 0;  // CIFT_PILYE
};

struct CSingleFootingSettings {
  static constexpr int32_t SIZE = 296;
  void Exchange(CSettingsTransfer& io);

  int32_t m_color = 1;  // COLOR
  LOGFONTA m_nameFont = DefaultSettingsFont();
  double m_nameTextHeight = 0.125;
  int32_t m_nameTextColor = 9;
  LOGFONTA m_sizeFont = DefaultSettingsFont();
  double m_sizeTextHeight = 0.125;
  int32_t m_sizeTextColor = 8;
  double m_width = 1.5;                  // WIDTH
  double m_height = 1.5;                 // HEIGHT
  double m_deltaX = 0.0;                 // DELTAX
  double m_deltaY = 0.0;                 // DELTAY
  double m_nameOffset[2] = {0.3, 0.05};  // from the upper-left corner
  double m_sizeOffset[2] = {0.0, 0.05};  // from the upper-right corner
  int32_t m_lineColor = 235;             // LINECOLOR
  int32_t m_inColor = 235;               // INCOLOR
  BYTE m_drawIn = 1;                     // DRAWIN
  double m_inOffset = 0.05;              // INOFFSET
  double m_heightByColumn = 0.4;         // HEIGHTBYCOLUMN
  double m_heightBySide = 0.3;           // HEIGHTBYSIDE
  double m_unusedDouble280 = 0.05;       // kept in the record; the footing never reads it
  double m_elevation = 0.0;              // ELEVATION
};

struct CHatchSettings {
  static constexpr int32_t SIZE = 200;
  void Exchange(CSettingsTransfer& io);

  double m_familyAngle = 90.0;  // degrees, the second line family against the first
  double m_spacingX = 0.4;
  double m_spacingY = 0.4;
  int32_t m_color = 134;
  int32_t m_backgroundColor = 7;  // of bitmap hatches
  double m_angle = 0.0;
  double m_ratio = 1.0;
  char m_patternFile[132] = "HATCH.STY";
  int32_t m_fillPattern = 25005;
  double m_offset = 0.0;
};

struct CLabelSettings {
  static constexpr int32_t SIZE = 112;
  void Exchange(CSettingsTransfer& io);

  LOGFONTA m_font = DefaultSettingsFont();
  double m_textHeight = 0.35;
  int32_t m_textColor = 5;
  int32_t m_lineColor = 5;    // the leader and its end mark
  int32_t m_endType = 4;      // 1 cross, 2 open, 3 filled, 4 closed arrowhead
  double m_markLength = 0.4;  // arm of the cross, length of the arrowhead along the leader
  double m_markHalfWidth = 0.15;
};

// 3D views, rendering and camera paths; the 3D previews use it alone too.
struct CRenderSettings {
  static constexpr int32_t SIZE = 560;
  void Exchange(CSettingsTransfer& io);

  double m_cameraX = 10.0;
  double m_cameraY = -15.0;
  double m_cameraZ = 2.0;
  double m_angleAboutY = 0.0;
  double m_angleAboutX = 0.0;
  double m_angleAboutZ = 0.0;
  BYTE m_shadows = 1;
  BYTE m_approximateShadows = 0;
  BYTE m_fog = 0;
  BYTE m_antiAlias = 1;
  BYTE m_night = 0;
  double m_fogMin = 5.0;
  double m_fogMax = 20.0;
  double m_sunAzimuth = 300.0;   // the sun's angle with the x axis, degrees
  double m_sunElevation = 45.0;  // the sun's angle with the horizontal, degrees
  int32_t m_imageWidth = 640;
  int32_t m_imageHeight = 480;
  int32_t m_fogColor = 7;
  char m_groundTexture[32] = "";  // the ray tracer's ground texture
  int32_t m_cameraIndex = 0;
  int32_t m_frameCount = 50;
  int32_t m_startFrame = 1;
  int32_t m_framesPerSecond = 30;
  BYTE m_fastRender = 0;
  double m_brightness = 0.0;  // 0 is normal
  char m_skyBitmapPath[256] = "";
  BYTE m_skyIsBitmap = 0;
  BYTE m_selectedOnly = 0;
  double m_groundLevel = 0.0;
  int32_t m_openGLTextureMode = 2;  // 0 none, 1 nearest, 2 linear
  int32_t m_openGLShading = 0;      // 0 flat, 1 smooth
  int32_t m_openGLDrawMode = 2;     // 0 wire frame, 1 hidden lines, 2 shaded
  int32_t m_largestTexturePower = 7;
  int32_t m_quickCameraMove = 1;
  double m_openGLNear = 0.2;
  double m_openGLFar = 200.0;
};

// Architectural sections; a saved section keeps its own copy of these 664 bytes.
struct CSectionSettings {
  static constexpr int32_t SIZE = 664;
  void Exchange(CSettingsTransfer& io);

  // The three hatch classes of the cut areas, as the per-class fields below index them.
  enum HatchClass { HATCH_CONCRETE = 0, HATCH_WALLS = 1, HATCH_ROOFS = 2 };
  static constexpr BYTE FILL_VECTOR = 22;
  static constexpr BYTE FILL_BITMAP = 23;

  LOGFONTA m_font = DefaultSettingsFont();  // of the plan symbol's labels
  char m_name[56] = "";
  char m_description[56] = "";  // the plan symbol's label
  double m_textHeight = 0.1;    // of the labels
  // The object kinds the section takes in, and whether the plans show its line.
  BYTE m_walls = 1;
  BYTE m_columns = 1;
  BYTE m_beams = 1;
  BYTE m_architecturalSlabs = 1;
  BYTE m_structuralSlabs = 1;
  BYTE m_raftSlabs = 1;
  BYTE m_foundations = 1;
  BYTE m_roofs = 1;
  BYTE m_drawSectionLine = 1;
  double m_arrowSize = 0.1;  // of the plan symbol's arrows and ticks
  BYTE m_wholeProject = 1;   // every storey, else only the plan the section is run from
  int32_t m_cutColor = 1;
  int32_t m_visibleColor = 235;
  int32_t m_side = 1;    // 1: the section is looked at from its left, 0: from its right
  double m_angle = 0.0;  // degrees, the direction of the first segment
  int32_t m_farColor = 8;
  double m_farDistance = 10.0;                 // metres behind the line from which visible lines take the far colour
  BYTE m_hatchOn[3] = {1, 1, 1};               // at 327, 335 and 343
  char m_patternFile1[56] = "BK1.STY";         // concrete
  char m_patternFile2[56] = "DK1.STY";         // walls
  char m_patternFile3[60] = "CK1.STY";         // roofs
  int32_t m_hatchColors[3] = {235, 235, 235};  // at 516, 524 and 532
  BYTE m_fillStyles[3] = {23, 23, 23};         // at 543, 551 and 559: FILL_VECTOR or FILL_BITMAP
  int32_t m_fillPatterns[3] = {25050, 25000, 25000};  // bitmap swatches at 564, 572 and 580; 25000 is none
  BYTE m_onlySelected = 0;
  int32_t m_markerStyle = 1;  // 0 ticks, 1 open arrows, 2 filled arrows
  int32_t m_markerColor = 5;
  int32_t m_markerTextColor = 5;
  BYTE m_libraryBlocks = 1;
  char m_lineType[32] = "HIDDEN";  // of the plan symbol's line
  double m_textLevel = 0.05;       // the labels' distance from the line, across it
};

struct CBitmapSettings {
  static constexpr int32_t SIZE = 1048;
  void Exchange(CSettingsTransfer& io);

  double m_width = 3.0;   // of a new bitmap object, metres
  double m_height = 2.0;  // metres
  // Path of the BMP file; the field is longer than an object's path, which keeps the first 1023 characters.
  char m_path[1031] = "";
  BYTE m_keepRatio = 1;  // the dialog's height follows the width at the picture's proportions
};

struct CLoadSettings {
  static constexpr int32_t SIZE = 48;
  void Exchange(CSettingsTransfer& io);

  double m_pointLoadG = 500.0;  // LOADG of a load of load type 0
  double m_pointLoadQ = 0.0;    // LOADQ of load type 0
  double m_lineLoadG = 1000.0;  // LOADG of load type 1
  double m_lineLoadQ = 0.0;     // LOADQ of load type 1
  int32_t m_color = 1;          // COLOR
  BYTE m_flag47 = 0;            // copied into the load
};

struct CStairSettings {
  static constexpr int32_t SIZE = 1960;
  void Exchange(CSettingsTransfer& io);

  char m_text0[1024] = "";
  char m_handrailFile[96] = "";  // profile files of the "STAIR" folder
  char m_balusterFile[96] = "";
  char m_textures[4][32] = {"", "", "", ""};  // body, covering, handrail, balusters
  char m_lineTypes[10][48] = {"CONTINUOUS", "DOT4",       "DOT4",    "DASHED2",    "CONTINUOUS",
                              "CONTINUOUS", "CONTINUOUS", "DASHED2", "CONTINUOUS", "DASHED2"};  // 1344 to 1776
  int32_t m_colors[6] = {235, 235, 235, 235, 235, 235};  // at 1828 to 1868, 8 apart
  int32_t m_constructionMethod = 0;
  double m_d1 = 0.02;
  double m_d2 = 0.02;
  double m_d3 = 0.02;
  double m_thickness = 0.03;
  double m_lk1 = 0.1;
  double m_lk2 = 0.3;
  int32_t m_railingSurfaces = 4;
  double m_level = 0.0;
  int32_t m_noNumbersFromStep = 200;
  BYTE m_drawSectionLine = 1;
};

// Lines, arcs, circles, texts, curves and freehand lines, and the drawing-window options of the general settings
// dialog.
struct CDraftingSettings {
  static constexpr int32_t SIZE = 488;
  void Exchange(CSettingsTransfer& io);

  LOGFONTA m_textFont = DefaultSettingsFont();
  double m_textHeight = 0.5;  // HEIGHT of new texts
  BYTE m_flag79 = 1;
  BYTE m_pasteTakesCoordinates = 1;
  BYTE m_mirrorDeletesSources = 0;  // MIRROR removes the objects it mirrors (command 14361)
  int32_t m_nodeRadius = 1;
  int32_t m_nodeColor = 1;
  BYTE m_nodesShown = 1;  // new plan windows show their nodes
  double m_nodeSkipFactor = 4.0;
  BYTE m_drawColumnAxes = 0;
  int32_t m_columnAxisColor = 1;
  int32_t m_backgroundColor = 7;
  int32_t m_selectedColor = 5;
  int32_t m_gridColor = 28;
  int32_t m_axisBorderColor = 8;
  int32_t m_pickDistance = 5;  // pixels
  int32_t m_color = 1;         // COLOR of new lines, arcs, circles and texts
  char m_lineType[27] = "CONTINUOUS";
  int32_t m_lineThickness = 1;  // pen width of new lines, arcs and circles
  BYTE m_fastDrawing = 1;
  BYTE m_turkishTextFiles = 1;     // convert characters to the Turkish code page when reading text files
  double m_textLineSpacing = 0.2;  // LINESPACE of new texts
  BYTE m_flag255 = 1;
  // The array copy: 1 when the step lies between neighbouring copies, 0 when it reaches the last copy; the number of
  // copies and the steps in x and y.
  BYTE m_arrayStepBetween = 1;
  int32_t m_arrayCount = 1;
  double m_arrayStepX = 1.0;
  double m_arrayStepY = 1.0;
  BYTE m_filledPrintFonts = 1;    // printed TrueType texts are filled, else hollow glyph outlines
  double m_offsetDistance = 0.5;  // OFFSET; 0 is not kept, the command's through-point mode stands for it
  // The fast copy between storeys: delete the targets' old objects, take only the objects of the current working mode,
  // copy the contour, take only the selected objects; then a flag of its own. At 311, 319, 327, 335 and 343.
  BYTE m_flags311[5] = {1, 1, 1, 1, 1};
  BYTE m_limitsToAllWindows = 0;     // the limits dialog sets every drawing window of the project
  double m_chamferDistance1 = 0.25;  // cut back along the first line picked
  double m_chamferDistance2 = 0.25;  // along the second
  double m_filletRadius = 0.25;
  int32_t m_int380 = 300;
  int32_t m_int388 = 300;
  // The drawing aids new windows start with (the drawing aids dialog sets them with its own window's).
  BYTE m_axisBorderShown = 1;
  BYTE m_ortho = 0;
  BYTE m_contourShown = 1;
  BYTE m_gridSnap = 0;
  BYTE m_flag431 = 1;
  BYTE m_gridShown = 0;
  double m_gridSpacingX = 2.0;
  double m_gridSpacingY = 2.0;
  // The drawing limits: the view window a new drawing window opens on and the limits dialog sets (lower-left x, y,
  // upper-right x, y).
  double m_limits[4] = {-4.0, -5.0, 26.0, 21.0};
};

// The print page of a drawing window.
struct CPrintSettings {
  static constexpr int32_t SIZE = 128;
  void Exchange(CSettingsTransfer& io);

  BYTE m_fitToPaper = 0;
  // The page mapping the print view computes for each page: offsets in printer pixels and printer pixels per world
  // unit.
  double m_offsetX = 0.0;
  double m_offsetY = 0.0;
  // Where the area's lower-left corner lands, in mm from the paper's left and bottom edges.
  double m_originX = 0.0;
  double m_originY = 0.0;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  double m_scale = 100.0;  // N of 1 / N
  int32_t m_area = 2;
  double m_window[4] = {};  // at 96 to 127
  // Computed with the mapping and never stored: the origins in printer pixels and the page height in pixels.
  double m_originXPixels = 0.0;
  double m_originYPixels = 0.0;
  int32_t m_pageHeight = 0;
};

// The largest coordinate of a sane drawing limit, in metres: far beyond any building, far within a device's reach.
inline constexpr double OBJECT_SETTINGS_LIMIT_RANGE = 1e7;

// The whole record, 11664 bytes stored; a settings file or a project replaces it whole.
class CObjectSettings {
 public:
  static constexpr int32_t SIZE = 11664;
  void Exchange(CSettingsTransfer& io);

  // The stored form, field by field; Load replaces the record only when all of it was read.
  bool Load(CBinaryFile& stream) { return ReadSettingsRecord(stream, *this); }
  void Save(CBinaryFile& stream) const { WriteSettingsRecord(stream, *this); }
  // Whether the drawing limits are finite and within OBJECT_SETTINGS_LIMIT_RANGE of the origin: a view of them must
  // map to device coordinates. Readers of projects and settings files refuse a record without them.
  bool HasSaneLimits() const;
  // Whether every field holds a value the program can use (IsSaneSettingsRecord) and the limits are sane: readers of
  // projects and settings files take no record without it.
  bool IsSane(std::string* damage = nullptr) const;

  CAxisSettings m_axis;
  CColumnSettings m_column;
  CBeamSettings m_beam;
  CPanelSettings m_panel;
  CTieBeamSettings m_tieBeam;
  CLightSettings m_light1;
  CLightSettings m_light2;
  CRoofSettings m_roof;
  CRoofPlaneSettings m_roofPlane;
  CWallSettings m_wall;
  CRoomSlabSettings m_roomSlab;
  CSlabSettings m_slab;
  CLibrarySettings m_library;
  CElevationMarkSettings m_elevationMark;
  CDimensionSettings m_dimension;
  CSectionElevSettings m_sectionElev;
  CDoorWindowSettings m_doorWindow;
  CStripFoundationSettings m_stripFoundation;
  CSingleFootingSettings m_singleFooting;
  CHatchSettings m_hatch;
  CLabelSettings m_label;
  CRenderSettings m_render;
  CSectionSettings m_section;
  CBitmapSettings m_bitmap;
  CLoadSettings m_load;
  CStairSettings m_stair;
  CDraftingSettings m_drafting;
  CPrintSettings m_print;

  // The stored bytes that no field names (padding, and values that only other parts of the program know the use
  // of), by their offset in the record: kept as read, so that a record loaded and saved again keeps them.
  std::array<BYTE, SIZE> m_unlisted{};

  // Where the find dialog was closed last (screen left and top), so that it reopens there; the stored record has
  // no place for it, so it lasts the session. Until the first close the dialog opens centred.
  bool m_findDialogPlaced = false;
  int32_t m_findDialogLeft = 0;
  int32_t m_findDialogTop = 0;
};

// Made by the application object at start-up with the defaults, replaced by a loaded settings file or project,
// and deleted and made anew when every setting is reset.
extern CObjectSettings* g_objectSettings;
