// The settings dialogs of the drafting kinds that the object edit command opens on an existing object.
#pragma once

// Registers the dialogs of hatches ("Tarama Ayarları"), library blocks ("Kütüphane Ayarları"), bitmap objects
// ("Bitmap Ayarları") and the sheet of dimensions ("Ölçülendirme Ayarları") with the object edit command; the drafting layer does so when it installs its services.
void RegisterDraftingEditSheets();
void UnregisterDraftingEditSheets();
