// Font handles: the logical font behind an HFONT, the stock fonts, and the realised font of a device context.
#pragma once

#include <memory>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontRealization.h"
#include "platform/graphics/GdiObjects.h"

class FontObject : public GdiObject {
 public:
  FontObject() : GdiObject(GdiKind::Font) {}
  // GetObjectA on a font: its LOGFONTA.
  int Describe(int size, void* buffer) const override;
  LOGFONTA logFont{};
};

// The object of a stock font, by its GetStockObject index (SYSTEM_FONT, DEFAULT_GUI_FONT ...).
std::unique_ptr<GdiObject> CreateStockFontObject(int index);

// The logical font of a font handle; null for anything else.
const LOGFONTA* LookupLogFont(HFONT font);

// The font selected into a DC, realised at the DC's device size (the system font when none is usable).
std::shared_ptr<CFontRealization> RealiseDcFont(DeviceContext& dc);
