// Font handles: the logical font behind an HFONT, the stock fonts, and the realised font of a device context.
#include "platform/graphics/FontObject.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/Gdi.h"
#include "platform/system/LastError.h"

namespace {

LOGFONTA MakeLogFont(LONG height, LONG weight, BYTE charSet, BYTE pitchFamily, const char* face) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charSet;
  lf.lfPitchAndFamily = pitchFamily;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// The stock fonts as the system of the program's time had them: the bold 16-pixel System font, the 8-point MS Sans
// Serif of dialogs, and the fixed fonts. Their text is the program's code page, Turkish.
LOGFONTA StockLogFont(int index) {
  switch (index) {
    case DEFAULT_GUI_FONT:
      return MakeLogFont(-11, FW_NORMAL, TURKISH_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case ANSI_VAR_FONT:
      return MakeLogFont(12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case ANSI_FIXED_FONT:
      return MakeLogFont(12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier");
    case OEM_FIXED_FONT:
      return MakeLogFont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal");
    case SYSTEM_FIXED_FONT:
      return MakeLogFont(16, FW_NORMAL, TURKISH_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    default:
      return MakeLogFont(16, FW_BOLD, TURKISH_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
  }
}

}  // namespace

int FontObject::Describe(int size, void* buffer) const {
  if (buffer == nullptr) return static_cast<int>(sizeof(LOGFONTA));
  int n = std::min(size, static_cast<int>(sizeof(LOGFONTA)));
  if (n <= 0) return 0;
  std::memcpy(buffer, &logFont, static_cast<size_t>(n));
  return n;
}

std::unique_ptr<GdiObject> CreateStockFontObject(int index) {
  auto font = std::make_unique<FontObject>();
  font->logFont = StockLogFont(index);
  font->stock = true;
  return font;
}

const LOGFONTA* LookupLogFont(HFONT handle) {
  GdiObject* object = LookupGdiObject(handle);
  if (object == nullptr || object->Kind() != GdiKind::Font) return nullptr;
  if (auto* font = dynamic_cast<FontObject*>(object)) return &font->logFont;
  return nullptr;
}

std::shared_ptr<CFontRealization> RealiseDcFont(DeviceContext& dc) {
  // Only the MM_TEXT mapping exists, so logical font heights are device pixels.
  const LOGFONTA* logFont = LookupLogFont(dc.state.font);
  if (logFont == nullptr) logFont = LookupLogFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  if (logFont != nullptr) {
    if (auto font = CFontRealization::For(*logFont)) return font;
  }
  return CFontRealization::For(StockLogFont(SYSTEM_FONT));
}

// Creating fonts

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  if (logFont == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GetStockObject(SYSTEM_FONT);  // the stock objects take the first handles
  auto font = std::make_unique<FontObject>();
  font->logFont = *logFont;
  // The face name ends within its 32 bytes, whatever the caller left after it.
  size_t length = strnlen(font->logFont.lfFaceName, LF_FACESIZE);
  if (length == LF_FACESIZE) length = LF_FACESIZE - 1;
  std::memset(font->logFont.lfFaceName + length, 0, LF_FACESIZE - length);
  return static_cast<HFONT>(AddGdiObject(std::move(font)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName != nullptr) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}
