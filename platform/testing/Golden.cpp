// Golden images for tests: a surface compared pixel for pixel with a committed PNG under tests/golden/.
#include "platform/testing/Golden.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Png.h"
#include "platform/testing/SourceTree.h"

namespace {

std::string GoldenPath(const std::string& name, const char* suffix) {
  std::string path = GoldenFolder();
  path += '/';
  path += name;
  path += suffix;
  return path;
}

// The actual picture of a test whose folder has no golden image yet goes into a new folder of its own.
void MakeFolderOf(const std::string& path) {
  // A failure here is dropped because the caller is already reporting a failed test.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
}

// Pixels that differ in pure red; equal ones as a faded grey of the golden pixel, so the shapes stay readable.
std::unique_ptr<Surface> Difference(const Surface& golden, const Surface& actual) {
  // Covers the larger extent in each direction, so that an area only one of the pictures has shows
  // up in red.
  int width = std::max(golden.Width(), actual.Width()), height = std::max(golden.Height(), actual.Height());
  auto diff = std::make_unique<Surface>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool inGolden = golden.Contains(x, y), inActual = actual.Contains(x, y);
      if (inGolden && inActual && golden.Pixel(x, y) == actual.Pixel(x, y)) {
        uint32_t p = golden.Pixel(x, y);
        // The average of the three channels is squeezed into 192 to 255. For 0x336699 it is (51 +
        // 102 + 153) / 3 = 102, then 192 + 25 = 217, and the multiplication copies that into all
        // three channels as 0xD9D9D9.
        uint32_t grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
        grey = 192 + grey / 4;
        diff->SetPixel(x, y, grey * 0x010101u);
      } else {
        diff->SetPixel(x, y, 0x00FF0000u);
      }
    }
  return diff;
}

}  // namespace

bool SaveSurfacePng(const Surface& surface, const std::string& path) {
  std::string error;
  return WritePngFile(path, surface, error);
}

::testing::AssertionResult MatchesGolden(const Surface& surface, const std::string& name) {
  std::string goldenPath = GoldenPath(name, ".png");
  std::string actualPath = GoldenPath(name, ".actual.png");
  std::string diffPath = GoldenPath(name, ".diff.png");
  std::unique_ptr<Surface> golden;
  std::string error;
  // A golden image that is missing or unreadable fails the test; the new picture is only written
  // beside it, never taken as golden by itself.
  if (!ReadPngFile(goldenPath, golden, error)) {
    MakeFolderOf(actualPath);
    SaveSurfacePng(surface, actualPath);
    return ::testing::AssertionFailure() << "no golden image " << goldenPath << " (" << error << "); wrote "
                                         << actualPath << ", accept it with scripts/accept-golden.sh " << name;
  }
  // Stays 0 when the sizes differ, as no pixels are compared then; the message at the end uses
  // that to tell the two failures apart.
  int differing = 0;
  if (golden->Width() == surface.Width() && golden->Height() == surface.Height()) {
    // The top byte is masked off, so 0xFF123456 and 0x00123456 count as equal.
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x)
        if ((golden->Pixel(x, y) & 0x00FFFFFFu) != (surface.Pixel(x, y) & 0x00FFFFFFu)) ++differing;
    if (differing == 0) {
      // Clears the pictures an earlier failing run may have left, so that those present belong to
      // a failure.
      std::remove(actualPath.c_str());
      std::remove(diffPath.c_str());
      return ::testing::AssertionSuccess();
    }
  }
  SaveSurfacePng(surface, actualPath);
  SaveSurfacePng(*Difference(*golden, surface), diffPath);
  auto failure = ::testing::AssertionFailure();
  // Getting here with no differing pixel means the sizes did not match, since equal sizes without
  // differences have already returned success.
  if (differing == 0)
    failure << "size " << surface.Width() << "x" << surface.Height() << " differs from the golden " << golden->Width()
            << "x" << golden->Height();
  else
    failure << differing << " pixels differ from " << goldenPath;
  return failure << "; wrote " << actualPath << " and " << diffPath;
}

::testing::AssertionResult MatchesGolden(HDC dc, const std::string& name) {
  // An unknown handle or a context without a surface becomes a test failure instead of a null
  // dereference.
  DeviceContext* context = LookupDC(dc);
  if (!context || !context->surface) return ::testing::AssertionFailure() << "not a device context";
  return MatchesGolden(*context->surface, name);
}
