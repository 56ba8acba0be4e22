// Rib spans laid out by hand for the rib design and the rib-span services: ribbed slabs side by side between beams,
// one rib span across each, and the list of spans the services walk.
#pragma once

#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "foundation/LinkedList.h"
#include "tests/analysis/SlabFixture.h"

namespace orv::testing {

class RibSpanTest : public SlabTest {
 protected:
  // Beams at x = 0, 5, 10 ... along y from 0 to 4, the slabs between them, and a rib span 0.12 wide and 0.30 deep
  // across each slab at y = 2.
  void LayOut(int32_t count, int32_t construction = SLAB_RIBBED) {
    for (int32_t i = 0; i <= count; ++i) beams_.push_back(AddBeam({5.0 * i, 0}, {5.0 * i, 4}));
    spans_.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const auto at = static_cast<size_t>(i);
      CSlab* slab = AddRectangle(5.0 * i, 0, 5.0 * (i + 1), 4, {beams_[at], beams_[at + 1]});
      slab->m_construction = construction;
      CRibSpan span;
      span.m_slab = slab;
      span.m_rib = Segment2D{{5.0 * i, 2}, {5.0 * (i + 1), 2}};
      span.m_start = span.m_rib.p1;
      span.m_end = span.m_rib.p2;
      span.m_height = 0.30;
      span.m_width = 0.12;
      spans_.push_back(span);
    }
    Regenerate();
    for (CRibSpan& span : spans_) list_.Append(&span);
  }
  void TearDown() override {
    list_.RemoveAll();
    SlabTest::TearDown();
  }
  std::vector<CBeam*> beams_;
  std::vector<CRibSpan> spans_;
  CLinkedList list_;
};

}  // namespace orv::testing
