// Where the checkout that built the tests lies, for the committed inputs and golden images the tests read.
#pragma once

#include <string>

// The checkout's root folder, without a trailing slash.
std::string SourceTreeFolder();
// The folder of the golden images (tests/golden below the root).
std::string GoldenFolder();
