// The settings dialogs of the drafting kinds that the object edit command opens on an existing object.
#pragma once

// Registers the dialogs of hatches ("Tarama Ayarları"), library blocks ("Kütüphane Ayarları"), bitmap objects
// ("Bitmap Ayarları"), the sheet of dimensions ("Ölçülendirme Ayarları"), and the dialogs of elevation marks ("Kot
// Ayarları") and section elevation marks ("Kesit Kot Ayarları") with the object edit command; the drafting layer does
// so when it installs its services.
void RegisterDraftingEditSheets();
void UnregisterDraftingEditSheets();
