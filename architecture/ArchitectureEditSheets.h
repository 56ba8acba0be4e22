// The settings sheets of the architectural kinds that the object edit command opens on an existing object.
#pragma once

// Registers the sheet of doors and windows ("Kapı/Pencere Ayarları") with the object edit command; the architecture
// layer does so when it installs its services.
void RegisterArchitectureEditSheets();
void UnregisterArchitectureEditSheets();
