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
// many as a section takes, the least bottom length after a bent-up bar (m), and an angle between two beams, of which
// anything above 45 is taken as 45.
inline constexpr CSettingsRange MIN_BAR_CLEARANCE_RANGE = {"İki donatı arası minimum mesafe", 0.01, 0.1};
inline constexpr CSettingsRange COMBINATION_RANGE_RANGE = {"Donatı seçimi için izin verilen kombinasyon aralığı", 0,
                                                           20};
inline constexpr CSettingsRange MAX_ADDITIONAL_BARS_RANGE = {"Maksimum ilave donatı sayısı", 0, 20};
inline constexpr CSettingsRange MIN_BENT_REMAINDER_RANGE = {"Min. pilye alt kalan", 0.01, 10.0};
inline constexpr CSettingsRange CONTINUITY_ANGLE_RANGE = {"Arasındaki açı", 0.0, 180.0};
// The zone's four radio buttons.
inline constexpr CSettingsRange EARTHQUAKE_ZONE_RANGE = {"Deprem Bölgesi", 1, 4};

// "Sürekli Temel Ayarları", in metres: the flanges' heights at their edges (H1) and at the stem (H2) and their widths,
// a flange of width 0 being none; the stem's width and the whole height; the level. The bent-up bars' angle in
// degrees, a bar bent by nothing or upright being none, and their least and largest share of the whole.
inline constexpr CSettingsRange STRIP_UPPER_H1_RANGE = {"Üst H1", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_UPPER_H2_RANGE = {"Üst H2", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_UPPER_FLANGE_RANGE = {"Üst ampatman", 0.0, 10.0};
inline constexpr CSettingsRange STRIP_UNDER_H1_RANGE = {"Alt H1", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_UNDER_H2_RANGE = {"Alt H2", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_UNDER_FLANGE_RANGE = {"Alt ampatman", 0.0, 10.0};
inline constexpr CSettingsRange STRIP_STEM_WIDTH_RANGE = {"Kalınlık", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_HEIGHT_RANGE = {"Yükseklik", 0.01, 10.0};
inline constexpr CSettingsRange STRIP_LEVEL_RANGE = {"Kot", -100.0, 100.0};
inline constexpr CSettingsRange STRIP_BENT_UP_ANGLE_RANGE = {"Pilye açısı", 1.0, 89.0};
inline constexpr CSettingsRange STRIP_BENT_UP_MIN_RANGE = {"Pilye/Toplam min", 0.0, 1.0};
inline constexpr CSettingsRange STRIP_BENT_UP_MAX_RANGE = {"Pilye/Toplam max", 0.0, 1.0};
