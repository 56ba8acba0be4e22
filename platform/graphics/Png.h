// PNG files through libpng: screenshots and test images out, golden images in.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Surface.h"

// Writes the surface as an 8-bit RGB PNG, under a temporary name renamed into place.
bool WritePngFile(const std::string& path, const Surface& surface, std::string& error);
// Reads any PNG into a colour surface (alpha dropped).
bool ReadPngFile(const std::string& path, std::unique_ptr<Surface>& surface, std::string& error);
