// What the preview tests share: the application's settings records made fresh, the shell's drawing windows and the
// preview's window operations and pictures installed, and small projects written by the model's own writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drafting/Dib.h"
#include "drafting/DraftingLayerServices.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndHost.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "platform/testing/WindowTest.h"
#include "shell/DrawingWnd.h"
#include "shell/PreviewFileDlg.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/model/ProjectGlobals.h"
#include "ui/ProjectPreview.h"

namespace orv::testing {

using PreviewBytes = std::vector<uint8_t>;

class PreviewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    orv::testing::MakeProjectGlobals();
    // The program's own wiring: the drafting layer's pictures and everything below them. The test's lines stand in
    // for the drafting layer's own.
    InstallDraftingLayerServices();
    RegisterObjectReader(KIND_LINE, CTestObject::Read);
  }

  void TearDown() override {
    RemoveDraftingLayerServices();
    orv::testing::DropProjectGlobals();
    WindowTest::TearDown();
  }

  // A one-storey project named `name` whose plan holds two crossing lines from (100, 200) to (110, 205), saved
  // with its plan as the active window.
  std::string WriteProject(const std::string& file, const char* name) {
    CProject project;
    project.InitNew(name);
    SetOpenProject(&project);
    auto* window = static_cast<CDrawingWnd*>(project.GetWindow(0));
    AddLine(window, {100, 200}, {110, 205});
    AddLine(window, {100, 205}, {110, 200});
    project.m_activeWindowIndex = 0;
    const std::string path = ProgramPath(file);
    EXPECT_TRUE(project.Write(path.c_str()));
    SetOpenProject(nullptr);
    return path;
  }

  std::string WriteFile(const std::string& file, const PreviewBytes& bytes) {
    const std::string path = ProgramPath(file);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }

  static PreviewBytes ReadFile(const std::string& path) {
    PreviewBytes bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    for (int c; f && (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    if (f) std::fclose(f);
    return bytes;
  }

  // Everything of the global settings a browse could touch, as bytes.
  static PreviewBytes SettingsState() {
    PreviewBytes state = WriteSettingsImage(*g_objectSettings);
    const PreviewBytes design = WriteSettingsImage(*g_designSettings);
    state.insert(state.end(), design.begin(), design.end());
    state.push_back(static_cast<uint8_t>(g_penWidths[0] * 100));
    state.push_back(static_cast<uint8_t>(g_layerTable->GetCount()));
    return state;
  }

  // A 24-bit BMP of one colour (0xRRGGBB).
  static PreviewBytes SolidBmp(int width, int height, uint32_t colour) {
    PreviewBytes out = {'B', 'M'};
    auto put32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint32_t v) {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const size_t stride = (static_cast<size_t>(width) * 24 + 31) / 32 * 4;
    put32(static_cast<uint32_t>(14 + 40 + stride * height));
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i) put32(0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        out.push_back(static_cast<uint8_t>(colour));
        out.push_back(static_cast<uint8_t>(colour >> 8));
        out.push_back(static_cast<uint8_t>(colour >> 16));
      }
      for (size_t pad = static_cast<size_t>(width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
  }

  // A block file holding lines between the points given (pairs), written as the block writer writes it: the header,
  // the leading byte, the object list with the layer names (none here).
  std::string WriteBlock(const std::string& file, const std::vector<Point2D>& ends) {
    CDrawingWndHost* host = GetDrawingWndHost();
    CDrawingWnd* window = host->CreateWindow(nullptr, WINDOW_KIND_FREE, "");
    for (size_t i = 0; i + 1 < ends.size(); i += 2) AddLine(window, ends[i], ends[i + 1]);
    const std::string path = ProgramPath(file);
    {
      CBinaryFile stream(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
      stream.WriteByte(1);
      WriteObjectList(window->GetObjectTable(), nullptr, stream, true);
      stream.Close();
    }
    host->DeleteWindow(window);
    return path;
  }

 private:
  static void AddLine(CDrawingWnd* window, Point2D from, Point2D to) {
    auto* line = new CTestObject(window, KIND_LINE, 2);
    line->SetNodeXY(0, from.x, from.y);
    line->SetNodeXY(1, to.x, to.y);
    line->AssignHandle();
    window->GetObjectTable()->Add(line);
  }
};

}  // namespace orv::testing
