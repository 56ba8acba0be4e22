// The settings sheets of the architectural kinds that the object edit command opens on an existing object.
#pragma once

// Registers the sheets of walls ("Duvar Ayarları") and of doors and windows ("Kapı/Pencere Ayarları") and the dialogs
// of roofs ("Çatı Ayarları") and roof planes ("Çatı Yüzeyi Ayarları"), and the stair's "Merdiven Edit", with the object
// edit command; the architecture layer does so when it installs its services.
void RegisterArchitectureEditSheets();
void UnregisterArchitectureEditSheets();
