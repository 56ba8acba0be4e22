// The structural-menu items that draw the beam elevations: "K&iriş Açılımları", "Ba&ğ Kirişi Açılımları" and
// "Kiri&ş Mesnet Detayları".
#pragma once

// Registers their provider with the structural-menu dispatcher, or takes it away.
void RegisterBeamElevationActions(bool on);
