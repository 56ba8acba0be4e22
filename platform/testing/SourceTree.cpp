// The paths come from the build as definitions on this one file only: were they on every test's command line, no
// test object built in one checkout could be reused from the compiler cache by another.
#include "platform/testing/SourceTree.h"

std::string SourceTreeFolder() { return ORV_SOURCE_DIR; }

std::string GoldenFolder() { return std::string(ORV_SOURCE_DIR) + "/tests/golden"; }
