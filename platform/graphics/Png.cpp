// PNG files through libpng: screenshots and test images out, golden images in.
#include "platform/graphics/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/graphics/Bmp.h"

// Converts between a Surface and PNG data through libpng's simplified png_image interface, with
// the whole encoded file held in memory. Writing packs each pixel into three bytes and has libpng
// encode into a buffer for WriteWholeFile; reading runs the other way and replaces the caller's
// surface only once decoding has succeeded. Failures return false with the reason in error.
bool WritePngFile(const std::string& path, const Surface& surface, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.Width());
  image.height = static_cast<png_uint_32>(surface.Height());
  image.format = PNG_FORMAT_BGR;
  std::vector<uint8_t> rows(static_cast<size_t>(surface.Width()) * surface.Height() * 3);
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      uint32_t p = surface.Pixel(x, y);
      uint8_t* out = rows.data() + (static_cast<size_t>(y) * surface.Width() + x) * 3;
      out[0] = static_cast<uint8_t>(p);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p >> 16);
    }
  // The first call has no buffer and only works out the size; the second encodes into a buffer
  // that large.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  // The second call stores the count it really wrote in size, so the buffer is cut to that before
  // it is saved.
  bytes.resize(size);
  return WriteWholeFile(path, bytes, error);
}

bool ReadPngFile(const std::string& path, std::unique_ptr<Surface>& surface, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = path + ": " + image.message;
    return false;
  }
  // The bound comes before the allocation: 16384 x 16384 pixels of four bytes is already 1 GiB.
  // The read has begun, so leaving here must free libpng's state.
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    error = path + ": image size out of range";
    return false;
  }
  // Bytes in B, G, R, A order read as 0xAARRGGBB in a little-endian uint32_t, so the mask below
  // removes just the alpha.
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  surface = std::make_unique<Surface>(static_cast<int>(image.width), static_cast<int>(image.height));
  for (int y = 0; y < surface->Height(); ++y)
    for (int x = 0; x < surface->Width(); ++x)
      surface->SetPixel(x, y, pixels[static_cast<size_t>(y) * image.width + x] & 0x00FFFFFFu);
  return true;
}
