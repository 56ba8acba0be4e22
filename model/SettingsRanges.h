// The ranges the settings dialogs hold their numbers to, in one place: the dialogs refuse a value typed outside, and
// the readers of project and settings files refuse a file that brings one for the settings they check, naming the
// dialog's label.
#pragma once

#include "model/SettingsRecord.h"

// A member's width, depth and column side in metres ("Kiriş kalınlığı", "Boy X" and the like): a member of no size
// has no section to design, and one larger than any building has steps the capacity walks would take for ever.
inline constexpr CSettingsRange MEMBER_WIDTH_RANGE = {"Kiriş kalınlığı", 0.01, 10.0};
inline constexpr CSettingsRange MEMBER_DEPTH_RANGE = {"Kiriş yüksekliği", 0.01, 10.0};
inline constexpr CSettingsRange PANEL_WIDTH_RANGE = {"Panel kalınlığı", 0.01, 10.0};
inline constexpr CSettingsRange PANEL_DEPTH_RANGE = {"Panel yüksekliği", 0.01, 10.0};
inline constexpr CSettingsRange TIE_BEAM_WIDTH_RANGE = {"Bağ kirişi kalınlığı", 0.01, 10.0};
inline constexpr CSettingsRange TIE_BEAM_DEPTH_RANGE = {"Bağ kirişi yüksekliği", 0.01, 10.0};
inline constexpr CSettingsRange COLUMN_X_LENGTH_RANGE = {"Boy X", 0.01, 10.0};
inline constexpr CSettingsRange COLUMN_Y_LENGTH_RANGE = {"Boy Y", 0.01, 10.0};
// The vertices a circular column's outline takes.
inline constexpr CSettingsRange CIRCLE_COLUMN_VERTEX_RANGE = {"Daire kolon nokta sayısı", 10, 120};

// The earthquake page of "Proje Genel Ayarları". The old code's structure type coefficients are held well beyond its
// table, and the rigid basement to any storey's number.
inline constexpr CSettingsRange IMPORTANCE_RANGE = {"Yapı önem katsayısı  (I)", 1.0, 2.0};
inline constexpr CSettingsRange STRUCTURE_TYPE_X_RANGE = {"Yapı tipi katsayısı X   (Kx)", 0.1, 10.0};
inline constexpr CSettingsRange STRUCTURE_TYPE_Y_RANGE = {"Yapı tipi katsayısı Y   (Ky)", 0.1, 10.0};
inline constexpr CSettingsRange SOIL_PERIOD_RANGE = {"Zemin hakim periyodu   [sn] (T0)", 0.01, 10.0};
inline constexpr CSettingsRange BEHAVIOUR_RANGE = {"Taşıyıcı sist. davranış katsayısı    (R)", 1.0, 10.0};
inline constexpr CSettingsRange RIGID_BASEMENT_RANGE = {"Madde 6.7.2 için üst rijit bodrum katı numarası", -99, 99};
// Its loads page: material and load factors as the codes give them; the unit weights (t/m3) of concrete and soil,
// and of infill walls, whose 0 leaves the walls out of the storeys' shear areas; a bed coefficient (t/m3) and an
// allowable stress (t/m2) from the softest soil to rock.
inline constexpr CSettingsRange STEEL_SAFETY_RANGE = {"Çelik güvenlik katsayısı", 1.0, 2.0};
inline constexpr CSettingsRange CONCRETE_SAFETY_RANGE = {"Beton güvenlik katsayısı", 1.0, 2.0};
inline constexpr CSettingsRange DEAD_LOAD_FACTOR_RANGE = {"Zati yük faktörü", 1.0, 2.0};
inline constexpr CSettingsRange LIVE_LOAD_FACTOR_RANGE = {"Hareketli yük faktörü", 1.0, 2.0};
inline constexpr CSettingsRange CONCRETE_WEIGHT_RANGE = {"Beton birim ağırlığı  (t / m3)", 1.0, 5.0};
inline constexpr CSettingsRange SOIL_WEIGHT_RANGE = {"Toprak birim ağırlığı  (t / m3)", 1.0, 5.0};
inline constexpr CSettingsRange WALL_WEIGHT_RANGE = {"Ak hesabı için duvar ağırlığı (t / m3)", 0.0, 5.0};
inline constexpr CSettingsRange SUBGRADE_COEFFICIENT_RANGE = {"Yatak katsayısı (t/m3)", 1.0, 100000.0};
inline constexpr CSettingsRange ALLOWABLE_SOIL_STRESS_RANGE = {"Zemin emniyet gerilmesi", 1.0, 1000.0};
// Its dynamic page: corner periods (s) of any soil, the modes of any building, and an eigen tolerance of which 0 and
// anything from 0.5 on are taken as their own rules say.
inline constexpr CSettingsRange CORNER_PERIOD_A_RANGE = {"TA", 0.01, 5.0};
inline constexpr CSettingsRange CORNER_PERIOD_B_RANGE = {"TB", 0.01, 5.0};
inline constexpr CSettingsRange MODE_COUNT_RANGE = {"Mod sayısı", 1, 100};
inline constexpr CSettingsRange EPSILON_RANGE = {"Epsilon", 0.0, 1.0};
// Its other page: the least clear spacing of bars (m, shown in cm), steps between bar diameters and added bars as
// many as a section takes, the least bottom length after a bent-up bar (m), and the angle up to which two beams
// meeting at a node run on as one: beyond 45 a beam branching off square would compete with the one running straight
// on for the chain's continuation.
inline constexpr CSettingsRange MIN_BAR_CLEARANCE_RANGE = {"İki donatı arası minimum mesafe", 0.01, 0.1};
inline constexpr CSettingsRange COMBINATION_RANGE_RANGE = {"Donatı seçimi için izin verilen kombinasyon aralığı", 0,
                                                           20};
inline constexpr CSettingsRange MAX_ADDITIONAL_BARS_RANGE = {"Maksimum ilave donatı sayısı", 0, 20};
inline constexpr CSettingsRange MIN_BENT_REMAINDER_RANGE = {"Min. pilye alt kalan", 0.01, 10.0};
inline constexpr CSettingsRange CONTINUITY_ANGLE_RANGE = {"Arasındaki açı", 0.0, 45.0};
// The zone's four radio buttons.
inline constexpr CSettingsRange EARTHQUAKE_ZONE_RANGE = {"Deprem Bölgesi", 1, 4};

// "Sürekli Temel Ayarları", in metres: the flanges' heights at their edges (H1) and at the stem (H2) and their widths,
// a flange of width 0 being none; the stem's width and the whole height; the level.
inline constexpr CSettingsRange STRIP_UPPER_H1_RANGE = {"Üst H1", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_UPPER_H2_RANGE = {"Üst H2", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_UPPER_FLANGE_RANGE = {"Üst ampatman", 0.0, 10.0};
inline constexpr CSettingsRange STRIP_UNDER_H1_RANGE = {"Alt H1", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_UNDER_H2_RANGE = {"Alt H2", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_UNDER_FLANGE_RANGE = {"Alt ampatman", 0.0, 10.0};
inline constexpr CSettingsRange STRIP_STEM_WIDTH_RANGE = {"Kalınlık", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_HEIGHT_RANGE = {"Yükseklik", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_LEVEL_RANGE = {"Kot", -100.0, 100.0};

// The static pages of beams and strip foundations: the bent-up bars' angle in degrees, a bar bent by nothing or
// upright being none, and their least and largest share of the whole. A beam's wall load in kg/m, up to a wall of
// concrete a metre thick and forty metres high.
inline constexpr CSettingsRange BENT_UP_ANGLE_RANGE = {"Pilye açısı", 1.0, 89.0};
inline constexpr CSettingsRange BENT_UP_MIN_RANGE = {"Pilye/Toplam min", 0.0, 1.0};
inline constexpr CSettingsRange BENT_UP_MAX_RANGE = {"Pilye/Toplam max", 0.0, 1.0};
inline constexpr CSettingsRange WALL_LOAD_RANGE = {"Duvar yükü", 0.0, 100000.0};

// "Döşeme Ayarları": the finish and the live load of a slab in kg/m2, up to ten tonnes a square metre, which no floor
// carries.
inline constexpr CSettingsRange SLAB_FINISH_LOAD_RANGE = {"Kaplama G", 0, 10000};
inline constexpr CSettingsRange SLAB_LIVE_LOAD_RANGE = {"Q", 0, 10000};

// The offsets (m) of a member's ends from the nodes that carry them, which no sheet shows and the file names by their
// keys: an end stands within the column on its node, or on the line the eccentricity command draws beside the
// member, never further off than a building reaches.
inline constexpr CSettingsRange END_OFFSET_X0_RANGE = {"DELTAX0", -100.0, 100.0};
inline constexpr CSettingsRange END_OFFSET_Y0_RANGE = {"DELTAY0", -100.0, 100.0};
inline constexpr CSettingsRange END_OFFSET_X1_RANGE = {"DELTAX1", -100.0, 100.0};
inline constexpr CSettingsRange END_OFFSET_Y1_RANGE = {"DELTAY1", -100.0, 100.0};

// Whole numbers the dialogs take as typed: a field of digits alone holds anything from 0 up, a signed one anything
// a 32-bit number holds. The file holds such a setting to the same, and only where the program cannot use every such
// number (a count that sizes memory or a loop, a minute count multiplied into ticks) do the dialog and the file both
// hold it to what the program can use.
inline constexpr double SETTINGS_INT_MOST = 2147483647.0;

// The fill patterns of the hatch dialog: its pattern bitmaps 25000 to 25061.
inline constexpr CSettingsRange FILL_PATTERN_RANGE = {"Aktif tarama", 25000, 25061};
// The four corners of a beam's or a strip foundation's combined name and size text.
inline constexpr CSettingsRange COMBINED_TEXT_CORNER_RANGE = {"İsim ve boyut birlikte", 0, 3};
// The direction the axis command last took (free, horizontal, vertical), which no dialog shows.
inline constexpr CSettingsRange AXIS_DIRECTION_RANGE = {nullptr, 0, 2};

// Lights, slabs, library blocks.
inline constexpr CSettingsRange LIGHT_NUMBER_RANGE = {"Kaynak numarası", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange RIB_TYPICAL_1_COUNT_RANGE = {"Tipik Nervür 1 Sayısı", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange RIB_TYPICAL_2_COUNT_RANGE = {"Tipik Nervür 2 Sayısı", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange WAFFLE_TYPICAL_1_COUNT_RANGE = {"Tipik Kaset 1 Sayısı", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange WAFFLE_TYPICAL_2_COUNT_RANGE = {"Tipik Kaset 2 Sayısı", 0, SETTINGS_INT_MOST};
// The nine reference points the library command steps through.
inline constexpr CSettingsRange LIBRARY_REFERENCE_RANGE = {nullptr, 0, 8};

// Elevation marks: their five symbols and their sizes in whole millimetres.
inline constexpr CSettingsRange ELEVATION_SYMBOL_RANGE = {nullptr, 1, 5};
inline constexpr CSettingsRange ELEVATION_SIZE_MM_RANGE = {nullptr, 0, SETTINGS_INT_MOST};
// Dimensions: text above, centred or below; extension lines none, tick, fixed or to the object; the marks at the
// points (circle and cross, dot, circle, slash); the decimals.
inline constexpr CSettingsRange DIMENSION_TEXT_PLACE_RANGE = {nullptr, 1, 3};
inline constexpr CSettingsRange DIMENSION_EXTENSION_RANGE = {nullptr, 0, 3};
inline constexpr CSettingsRange DIMENSION_MARK_RANGE = {"Ayıraç", 29014, 29017};
inline constexpr CSettingsRange DIMENSION_DECIMALS_RANGE = {"Hane sayısı", 0, SETTINGS_INT_MOST};
// Section elevation marks: five symbols, three sizes, above or below, outlined or filled, and the decimals the mark
// shows.
inline constexpr CSettingsRange SECTION_MARK_TYPE_RANGE = {nullptr, 1, 5};
inline constexpr CSettingsRange SECTION_MARK_SIZE_RANGE = {nullptr, 1, 3};
inline constexpr CSettingsRange SECTION_MARK_TWO_WAY_RANGE = {nullptr, 1, 2};
inline constexpr CSettingsRange SECTION_MARK_DECIMALS_RANGE = {"Virgülden sonraki hane sayısı", 0, 20};
// Doors and windows: measured from the wall's start, end or middle, and from its face, axis or other face.
inline constexpr CSettingsRange DOOR_ANCHOR_RANGE = {nullptr, 0, 2};
inline constexpr CSettingsRange DOOR_MEASURE_RANGE = {nullptr, 0, 2};
// Labels: their four line ends.
inline constexpr CSettingsRange LABEL_END_RANGE = {nullptr, 1, 4};

// 3D views: the image in pixels, which the renderers allocate whole (0 stands for their smallest); the camera chosen
// in the list; the animation's frames; the OpenGL texture filter (none, nearest, linear), shading (flat, smooth),
// drawing (wire frame, hidden lines, solid) and largest texture as a power of two.
inline constexpr CSettingsRange RENDER_WIDTH_RANGE = {"Genişlik", 0, 10000};
inline constexpr CSettingsRange RENDER_HEIGHT_RANGE = {"Yükseklik", 0, 10000};
inline constexpr CSettingsRange RENDER_CAMERA_RANGE = {nullptr, 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange FRAME_COUNT_RANGE = {"Kare sayısı", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange START_FRAME_RANGE = {"Başlangıç", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange FRAMES_PER_SECOND_RANGE = {"FPS", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange OPENGL_TEXTURE_RANGE = {"Doku", 0, 2};
inline constexpr CSettingsRange OPENGL_SHADING_RANGE = {"Gölgelendirme", 0, 1};
inline constexpr CSettingsRange OPENGL_DRAWING_RANGE = {"Çizim", 0, 2};
inline constexpr CSettingsRange OPENGL_TEXTURE_POWER_RANGE = {"En büyük boyut (2^n)", 3, 12};
// Sections: the side the cut looks to, vector or bitmap hatches (22, 23), the cut mark's ticks or arrows.
inline constexpr CSettingsRange SECTION_SIDE_RANGE = {nullptr, 0, 1};
inline constexpr CSettingsRange SECTION_FILL_STYLE_RANGE = {nullptr, 22, 23};
inline constexpr CSettingsRange SECTION_MARKER_RANGE = {"İmleç", 0, 2};

// Stairs: the four constructions, and the faces round a baluster, which the 3D model builds one by one. A baluster
// moved along its railing in metres ("Korkuluk taşı"), by as much as any stair's railing is long: one set far off
// draws its railing as far.
inline constexpr CSettingsRange STAIR_CONSTRUCTION_RANGE = {nullptr, 0, 3};
inline constexpr CSettingsRange RAILING_SURFACES_RANGE = {"Korkuluk yüzeyi sayısı", 3, 360};
inline constexpr CSettingsRange BALUSTER_SHIFT_RANGE = {"Korkuluk taşı", -100.0, 100.0};

// "Genel Ayarlar": node markers and the pick distance in pixels, which every plan draws and searches round each
// node; the autosave interval in minutes, counted in tenths of a second; the thickness of primitive objects from
// its combo of 1 to 30, or 0 when none was chosen; the copies of an array.
inline constexpr CSettingsRange NODE_RADIUS_RANGE = {"Yarıçap", 0, 1000};
inline constexpr CSettingsRange PICK_DISTANCE_RANGE = {"Seçme uzaklığı", 0, 1000};
inline constexpr CSettingsRange AUTOSAVE_MINUTES_RANGE = {"Otomatik kayıt", 0, 10000};
inline constexpr CSettingsRange LINE_THICKNESS_RANGE = {"Çizgi Kalınlığı", 0, 30};
inline constexpr CSettingsRange ARRAY_COUNT_RANGE = {"Obje sayısı", 1, SETTINGS_INT_MOST};
// The print page's area: screen, extents, limits, window.
inline constexpr CSettingsRange PRINT_AREA_RANGE = {"Çizim Alanı", 0, 3};

// The member design parameters: a least spacing is never negative, a greatest one more than nothing, as their
// dialogs hold them (in whole centimetres); a beam's web bars as its dialog stores them.
inline constexpr CSettingsRange WEB_BAR_DIAMETER_RANGE = {"Gövde çapı", 10, 1000};
inline constexpr CSettingsRange MIN_STIRRUP_SPACING_RANGE = {"Min. etriye aralığı", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange MAX_STIRRUP_SPACING_RANGE = {"Max etriye aralığı", 1, SETTINGS_INT_MOST};
inline constexpr CSettingsRange MIN_BAR_SPACING_RANGE = {"Donatı min. aralığı", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange MAX_BAR_SPACING_RANGE = {"Donatı max. aralığı", 1, SETTINGS_INT_MOST};
inline constexpr CSettingsRange MIN_FLANGE_SPACING_RANGE = {"Ampatman min. donatı aralığı", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange MAX_FLANGE_SPACING_RANGE = {"Ampatman max. donatı aralığı", 1, SETTINGS_INT_MOST};
inline constexpr CSettingsRange END_BAR_SHARE_RANGE = {"Uç donatısı / Toplam donatı", 0, SETTINGS_INT_MOST};
inline constexpr CSettingsRange DIMENSION_RATIO_RANGE = {"Min. boyut oranı", 0, SETTINGS_INT_MOST};
// The sections a strip foundation is cut into for its analysis, which no dialog shows: each is an element of the
// grid, so that a damaged count would fill memory.
inline constexpr CSettingsRange STRIP_SECTION_COUNT_RANGE = {nullptr, 1, 100};

// The classes the project's combos offer: concrete C14 to C50 and steel S220, S420, S500.
inline constexpr double CONCRETE_CLASSES[] = {14, 16, 20, 25, 30, 35, 40, 45, 50};
inline constexpr double STEEL_CLASSES[] = {220, 420, 500};
inline constexpr CSettingsRange CONCRETE_CLASS_RANGE = {"Beton Sınıfları", 14, 50, CONCRETE_CLASSES, 9};
inline constexpr CSettingsRange STEEL_CLASS_RANGE = {"Çelik Sınıfları", 220, 500, STEEL_CLASSES, 3};
// The soil classes Z1 to Z4, and 5 for periods the user gives; member names of three or four digits.
inline constexpr CSettingsRange SOIL_CLASS_RANGE = {"Yerel Zemin Sınıfı", 1, 5};
inline constexpr CSettingsRange NUMBERING_RANGE = {"Eleman Numaralama", 3, 4};
// The quantity take-off's five kinds of detail, 991 to 995.
inline constexpr CSettingsRange TAKE_OFF_DETAIL_RANGE = {nullptr, 991, 995};

// The design parameter dialogs' numbers that are no whole numbers: covers, steel ratios, least sizes and least
// spacings are never negative, and greatest spacings more than nothing, as the dialogs hold them; beyond that as
// far as any setting reaches. Records that two dialogs share (beams, tie beams and joists; slabs and rafts; columns
// and panels) name the field as the first of them does.
constexpr CSettingsRange NotNegativeParam(LPCSTR label) { return {label, 0.0, SETTINGS_VALUE_RANGE}; }
constexpr CSettingsRange PositiveParam(LPCSTR label) { return {label, 0.0, SETTINGS_VALUE_RANGE, nullptr, 0, true}; }
inline constexpr CSettingsRange COVER_RANGE = NotNegativeParam("Paspayı");
inline constexpr CSettingsRange BEAM_MIN_TENSION_RATIO_RANGE = NotNegativeParam("Min. açk. çekme purs.");
inline constexpr CSettingsRange BEAM_MIN_TOTAL_RATIO_RANGE = NotNegativeParam("Min. açk. toplam purs.");
inline constexpr CSettingsRange BEAM_WEB_BAR_HEIGHT_RANGE = NotNegativeParam("Gövde demiri için H");
inline constexpr CSettingsRange BEAM_MIN_STIRRUP_SPACING_RANGE = NotNegativeParam("Etriye min aralığı");
inline constexpr CSettingsRange BEAM_MAX_STIRRUP_SPACING_RANGE = PositiveParam("Etriye max. aralığı");
inline constexpr CSettingsRange BEAM_MAX_RATIO_RANGE = NotNegativeParam("Maximum pursantaj");
inline constexpr CSettingsRange DOUBLE_STIRRUP_WIDTH_RANGE = NotNegativeParam("Çift etriye için min. B");
inline constexpr CSettingsRange MAX_ASSEMBLY_SPACING_RANGE = PositiveParam("Montaj max. aralığı");
inline constexpr CSettingsRange SLAB_MIN_MAIN_RATIO_RANGE = NotNegativeParam("Min. asal çekme pursantajı");
inline constexpr CSettingsRange SLAB_MIN_OTHER_RATIO_RANGE = NotNegativeParam("Min. diğer çekme pursantajı");
inline constexpr CSettingsRange SLAB_MIN_JOIST_RATIO_RANGE = NotNegativeParam("Min. hurdi pursantajı");
inline constexpr CSettingsRange SLAB_MIN_JOIST_OTHER_RATIO_RANGE = NotNegativeParam("Min. hurdi diğer pursantajı");
inline constexpr CSettingsRange SLAB_MAX_SPACING_BY_DEPTH_RANGE = NotNegativeParam("Donatı max aralığı      x*d");
inline constexpr CSettingsRange COLUMN_MIN_RATIO_RANGE = NotNegativeParam("Min.  pursantaj");
inline constexpr CSettingsRange COLUMN_MAX_RATIO_RANGE = NotNegativeParam("Max. pursantaj");
inline constexpr CSettingsRange PANEL_MIN_BAR_SPACING_RANGE = NotNegativeParam("Donatı min aralığı");
inline constexpr CSettingsRange PANEL_MAX_BAR_SPACING_RANGE = PositiveParam("Donatı max aralığı");
inline constexpr CSettingsRange PANEL_MIN_END_RATIO_RANGE = NotNegativeParam("Min uç pursantajı");
inline constexpr CSettingsRange PANEL_MIN_WEB_RATIO_RANGE = NotNegativeParam("Min gövde pursantajı");
inline constexpr CSettingsRange STRIP_MIN_TENSION_RATIO_RANGE = NotNegativeParam("Min. çekme pursantajı");
inline constexpr CSettingsRange STRIP_MIN_TOTAL_RATIO_RANGE = NotNegativeParam("Min. toplam pursantaj");
inline constexpr CSettingsRange STRIP_WEB_RATIO_RANGE = NotNegativeParam("Gövde oranı");
inline constexpr CSettingsRange STRIP_WEB_BAR_HEIGHT_RANGE = NotNegativeParam("Gövde demiri için min. H");
inline constexpr CSettingsRange STRIP_MIN_FLANGE_RATIO_RANGE = NotNegativeParam("Ampatman min. donatı oranı");
inline constexpr CSettingsRange STRIP_MAX_DISTRIBUTION_SPACING_RANGE = PositiveParam("Max. tevzi aralığı");
inline constexpr CSettingsRange FOOTING_MIN_RATIO_RANGE = NotNegativeParam("Min. pursantaj");

// A storey's level and height in metres, as "Kat Genel" holds them: a storey of no height would stand at the level of
// the next one, with columns of no length between them.
inline constexpr CSettingsRange STOREY_LEVEL_RANGE = {"Kot", -1000.0, 1000.0};
inline constexpr CSettingsRange STOREY_HEIGHT_RANGE = {"Yükseklik", 0.01, 100.0};

// Member sizes in metres, as the settings sheets and the design lists hold them: a single footing's sides and its
// heights at the column and at its edge (where it may run out to nothing, an empty field's 0), a structural slab's
// thickness.
inline constexpr CSettingsRange FOOTING_X_RANGE = {"Boy X", 0.01, 10.0};
inline constexpr CSettingsRange FOOTING_Y_RANGE = {"Boy Y", 0.01, 10.0};
inline constexpr CSettingsRange FOOTING_HEIGHT_AT_COLUMN_RANGE = {"Kolon hizasında yükseklik", 0.01, 10.0};
inline constexpr CSettingsRange FOOTING_HEIGHT_AT_EDGE_RANGE = {"Kenarda yükseklik", 0.0, 10.0};
inline constexpr CSettingsRange SLAB_THICKNESS_RANGE = {"Yükseklik", 0.01, 10.0};
