// The ranges the settings dialogs hold their numbers to, in one place: the dialogs refuse a value typed outside, and
// the readers of project and settings files refuse a file that brings one, naming the dialog's label.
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

// The earthquake page of "Proje Genel Ayarları".
inline constexpr CSettingsRange IMPORTANCE_RANGE = {"Yapı önem katsayısı  (I)", 1.0, 2.0};
inline constexpr CSettingsRange SOIL_PERIOD_RANGE = {"Zemin hakim periyodu   [sn] (T0)", 0.01, 10.0};
inline constexpr CSettingsRange BEHAVIOUR_RANGE = {"Taşıyıcı sist. davranış katsayısı    (R)", 1.0, 10.0};
// The zone's four radio buttons.
inline constexpr CSettingsRange EARTHQUAKE_ZONE_RANGE = {"Deprem Bölgesi", 1, 4};
