// A window test with fresh design settings, as a new program has them, put back as they were afterwards.
#pragma once

#include <gtest/gtest.h>

#include "model/DesignSettings.h"
#include "platform/testing/WindowTest.h"

namespace orv::testing {

class DesignSettingsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    savedSettings_ = g_designSettings;
    g_designSettings = new CDesignSettings;
  }
  void TearDown() override {
    delete g_designSettings;
    g_designSettings = savedSettings_;
    WindowTest::TearDown();
  }

 private:
  CDesignSettings* savedSettings_ = nullptr;
};

}  // namespace orv::testing
