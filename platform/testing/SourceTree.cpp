// The paths come from the build as definitions on this one file only: were they on every test's command line, no
// test object built in one checkout could be reused from the compiler cache by another.
#include "platform/testing/SourceTree.h"

std::string SourceTreeFolder() { return ORV_SOURCE_DIR; }

// Appended rather than concatenated with operator+: g++ 12 at -O2 bounds that operator's copy of the literal by the
// size of the other string and warns of an overread that cannot happen.
std::string GoldenFolder() {
  std::string folder = ORV_SOURCE_DIR;
  folder += "/tests/golden";
  return folder;
}
