// Golden images for tests: a surface compared pixel for pixel with a committed PNG under tests/golden/.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Surface.h"
#include "platform/win32.h"

// Compares the surface with tests/golden/<name>.png, the name being the owning test's folder below tests/ and the
// picture's kebab-case name ("ui/layer-dialog" for a test in tests/ui). On a mismatch (or when the golden image is
// missing) writes <name>.actual.png and <name>.diff.png beside it (differing pixels red over a faded copy of the
// golden image); after a person has looked at them, scripts/accept-golden.sh makes the actual image the golden one.
::testing::AssertionResult MatchesGolden(const Surface& surface, const std::string& name);
// The same for what a DC's surface holds.
::testing::AssertionResult MatchesGolden(HDC dc, const std::string& name);

// Writes a surface or a DC's surface as a PNG file (for looking at a test's output).
bool SaveSurfacePng(const Surface& surface, const std::string& path);
