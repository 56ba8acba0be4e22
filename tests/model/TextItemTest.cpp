// Text items: the bubble centring of a short name.
#include "model/TextItem.h"

#include <gtest/gtest.h>

namespace {

TEST(TextItem, CentringSharesThreeHalvesOfTheHeightAndLowersTheBaseline) {
  struct Case {
    const char* text;
    int32_t length;
    double angle;
    double height, x, y;
  };
  // "12" at height 1: three halves over two characters; the baseline 1/2.15 of the new height below the centre.
  const Case cases[] = {
      {"12", -1, 0, 0.75, 0, -0.75 / 2.15},
      {"A", -1, 0, 1.5, 0, -1.5 / 2.15},
      {"ABC", 2, 0, 0.75, 0, -0.75 / 2.15},  // the length field counts, not the text
      {"12", -1, 90, 0.75, 0.375, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextItem item;
    InitTextItem(item);
    item.text = c.text;
    item.length = c.length;
    item.angle = c.angle;
    item.height = 1;
    CenterTextItem(item);
    EXPECT_DOUBLE_EQ(item.height, c.height);
    EXPECT_EQ(item.horizontalAlign, TEXT_ALIGN_CENTRE);
    EXPECT_EQ(item.verticalAlign, TEXT_ALIGN_BASELINE);
    EXPECT_NEAR(item.x, c.x, 1e-9);
    EXPECT_NEAR(item.y, c.y, 1e-9);
  }
}

}  // namespace
