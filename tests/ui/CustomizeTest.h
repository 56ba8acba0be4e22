// The fixture of the customization tests: the tests' own resources, a frame with two bars loaded from the test
// toolbar, and helpers that read a bar's buttons and drag between screen points.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "CustomizeResources.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "ui/CommandBarMaps.h"
#include "ui/OrvToolBar.h"

extern const ResourceModule g_customizeTestResources;

// Stored or dragged data must never bring one of these to life: each made counts here.
extern int g_foreignObjects;

// A class of the same name length as the toolbar button, so its name can replace that one in stored bytes.
class CEvilToolbarThing : public CObject {
  DECLARE_SERIAL(CEvilToolbarThing)

 public:
  CEvilToolbarThing() { ++g_foreignObjects; }
  void Serialize(CArchive&) override {}
};

class CustomizeTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown frame of 500 x 300 with docking on every side; the test closes it.
  CFrameWnd* MakeFrame();
  // A bar docked in the frame (on the top, or on the left when `left`), loaded from the test toolbar.
  static bool MakeBar(CFrameWnd* frame, COrvToolBar& bar, UINT id, bool left = false);

  // The bar's buttons as command identifiers (0 for a separator).
  static std::vector<UINT> Commands(const COrvToolBar& bar);
  static std::vector<UINT> ResourceCommands() {
    return {ID_CU_OPEN, ID_CU_SAVE, 0, ID_CU_WALL, ID_CU_GRID, ID_CU_TEXT};
  }
  // A point of a button (the middle, moved by dx across the bar) on the screen.
  static POINT ButtonPoint(const COrvToolBar& bar, int index, int dx = 0);
  static POINT ScreenOf(const CWnd& wnd, POINT client);
  // A press at `from`, moves in four steps to `to` and, unless told not to, the release there.
  static void QueueDrag(POINT from, POINT to, bool release = true);

  std::vector<HWND> frames_;
};
