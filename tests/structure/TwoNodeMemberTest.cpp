// The edge alignments of a member's offset against its width: how an offset is classified, and the offset a width
// change gives a member that keeps its alignment.
#include "structure/TwoNodeMember.h"

#include <gtest/gtest.h>

namespace {

TEST(TwoNodeMember, AnOffsetIsClassifiedByTheFirstFaceOrMiddleItMatches) {
  struct Case {
    double delta, width;
    EdgeAlignment expected;
  };
  const Case cases[] = {
      {0.0, 0.3, EDGE_ALIGN_UPPER},   {5e-8, 0.3, EDGE_ALIGN_UPPER},
      {0.3, 0.3, EDGE_ALIGN_UNDER},   {0.3 + 1e-8, 0.3, EDGE_ALIGN_UNDER},
      {0.15, 0.3, EDGE_ALIGN_MIDDLE}, {0.15 - 1e-8, 0.3, EDGE_ALIGN_MIDDLE},
      {0.1, 0.3, EDGE_ALIGN_DEFINED}, {0.15 + 1e-6, 0.3, EDGE_ALIGN_DEFINED},
      {0.0, 0.0, EDGE_ALIGN_UPPER},  // a member without width is on its line whatever it is called
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, ClassifyEdgeAlignment(c.delta, c.width)) << c.delta;
}

TEST(TwoNodeMember, AWidthChangeKeepsTheAlignmentTheOffsetHad) {
  struct Case {
    double oldDelta, oldWidth, delta, width, expected;
  };
  const Case cases[] = {
      {0.0, 0.3, 0.12, 0.4, 0.0},   // on the left face
      {0.3, 0.3, 0.12, 0.4, 0.4},   // flush with the right face
      {0.15, 0.3, 0.12, 0.4, 0.2},  // centred
      {0.1, 0.3, 0.12, 0.4, 0.12},  // none: the new offset stands
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(c.expected, KeepEdgeAlignment(c.oldDelta, c.oldWidth, c.delta, c.width)) << c.oldDelta;
}

}  // namespace
