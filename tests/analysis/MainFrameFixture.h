// The load fixture with a main frame and the analysis layer's services: the structural menu's analyses run from it
// as the user starts them.
#pragma once

#include <gtest/gtest.h>

#include "analysis/AnalysisLayerServices.h"
#include "model/DesignSettings.h"
#include "shell/MainFrame.h"
#include "tests/analysis/LoadsFixture.h"

namespace orv::testing {

class MainFrameAnalysisTest : public LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    InstallAnalysisLayerServices();
    frame_ = new CMainFrame;
    ASSERT_TRUE(frame_->Create(nullptr, "orvSTATİK", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700)));
    app_->m_pMainWnd = frame_;
    app_->mainFrame = frame_;
    g_designSettings->m_project.m_confirmAnalysis = 0;
    g_designSettings->m_project.m_subgradeCoefficient = 2000;
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    project_.reset();
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    app_->m_pMainWnd = nullptr;
    app_->mainFrame = nullptr;
    RemoveAnalysisLayerServices();
    LoadsTest::TearDown();
  }

  CMainFrame* frame_ = nullptr;
};

}  // namespace orv::testing
