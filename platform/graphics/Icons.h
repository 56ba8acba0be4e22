// Icons as two images, an AND mask and an XOR colour image, from icon files, resources or bitmaps.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Surface.h"

struct IconImage {
  std::shared_ptr<Surface> mask;   // monochrome: white keeps the destination, black takes the colour image
  std::shared_ptr<Surface> color;  // XORed onto what the mask leaves
  bool icon = true;
  POINT hotspot{0, 0};
};

// Picks the image of an .ico or .cur file nearest to the size asked (0: the first image's own size), preferring
// more colours, and decodes it. PNG-compressed images are refused.
bool DecodeIconFile(const uint8_t* data, size_t size, int width, int height, IconImage& image, std::string& error);
// One icon image: a BITMAPINFOHEADER whose height counts both images, colour table, XOR rows, AND rows.
bool DecodeIconImage(const uint8_t* data, size_t size, IconImage& image, std::string& error);

// The image of any icon handle (created here or loaded by LoadIconA) at the size asked.
bool GetIconImage(HICON icon, int width, int height, IconImage& image);
