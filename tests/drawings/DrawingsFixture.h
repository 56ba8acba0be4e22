// What the tests of the detail-drawing objects share: the drafting test window with the detail-drawing classes
// registered, a device that keeps what it is asked to draw, and the project whose files carry the objects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawings/DrawingsLayerServices.h"
#include "model/GraphicsDevice.h"
#include "model/TextItem.h"
#include "tests/drafting/DraftingFixture.h"

namespace orv::testing {

// Keeps every line, circle and text it is given, each with the pen colour of the moment.
class ShapeRecordingDevice : public CGraphicsDevice {
 public:
  struct DrawnLine {
    Segment2D segment;
    int32_t color;
  };
  struct DrawnCircle {
    double cx, cy, radius;
    int32_t color;
  };
  struct DrawnText {
    TextItem item;  // its text pointer is not kept; see text
    std::string text;
    std::string face;
  };
  explicit ShapeRecordingDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  void Line(double x1, double y1, double x2, double y2) override {
    lines.push_back({{{x1, y1}, {x2, y2}}, GetPenColor()});
  }
  void Circle(double cx, double cy, double radius) override { circles.push_back({cx, cy, radius, GetPenColor()}); }
  void Text(TextItem& item) override {
    texts.push_back({item, item.text ? item.text : "", item.font.lfFaceName});
    texts.back().item.text = nullptr;
  }
  std::vector<DrawnLine> lines;
  std::vector<DrawnCircle> circles;
  std::vector<DrawnText> texts;
};

// The drafting window with the detail-drawing classes in the factories.
class DrawingsTest : public DraftingTest {
 protected:
  void SetUp() override {
    DraftingTest::SetUp();
    RegisterDrawingsClasses(true);
  }
  void TearDown() override {
    RegisterDrawingsClasses(false);
    DraftingTest::TearDown();
  }

  // Records what the drawing calls ask of the window's device while it lives.
  struct Recording {
    explicit Recording(ModelTestWindow& w) : window(w), device(&w) { window.SetDevice(&device); }
    ~Recording() { window.SetDevice(&window.m_device); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    ModelTestWindow& window;
    ShapeRecordingDevice device;
  };
};

// A project of one storey whose plan takes detail-drawing objects, saved to and read back from project files.
class DrawingsProjectTest : public DraftingProjectTest {
 protected:
  void SetUp() override {
    DraftingProjectTest::SetUp();
    RegisterDrawingsClasses(true);
  }
  void TearDown() override {
    RegisterDrawingsClasses(false);
    DraftingProjectTest::TearDown();
  }
};

}  // namespace orv::testing
