// What the tests of lines, arcs and circles share: a drawing window that keeps the snap node and draws onto a
// bitmap, the application's line types and drafting defaults made fresh, the drafting classes registered, and a
// project whose files carry them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drafting/DraftingLayerServices.h"
#include "model/DrawingTables.h"
#include "model/GdiDevice.h"
#include "model/GpdProject.h"
#include "model/ModelServices.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "shell/DrawingWnd.h"
#include "shell/ShellLayerServices.h"
#include "tests/model/DeviceCanvas.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ModelTestServices.h"
#include "tests/model/ModelTestWindow.h"
#include "tests/model/ProjectTestFixture.h"

namespace orv::testing {

// The model test window with the node a recording snap leaves, and its grip markers kept.
class SnapTestWindow : public ModelTestWindow {
 public:
  void SetSnapNode(CNode* node) override { snapNode = node; }
  void DrawMarker(double x, double y) override {
    markers.push_back({x, y});
    // A square of the marker size about the point, as the drawing window draws it.
    if (CGraphicsDevice* device = GetDevice()) {
      double px = 0, py = 0;
      WorldToDevice(x, y, &px, &py);
      const auto half = GetMarkerSize();
      const POINT square[5] = {{static_cast<LONG>(px) - half, static_cast<LONG>(py) - half},
                               {static_cast<LONG>(px) + half, static_cast<LONG>(py) - half},
                               {static_cast<LONG>(px) + half, static_cast<LONG>(py) + half},
                               {static_cast<LONG>(px) - half, static_cast<LONG>(py) + half},
                               {static_cast<LONG>(px) - half, static_cast<LONG>(py) - half}};
      device->RawPolyline(square, 5);
    }
  }
  CNode* snapNode = nullptr;
  std::vector<Point2D> markers;
};

// A window and the application's records for one test of the drafting classes.
class DraftingTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    g_objectSettings = new CObjectSettings;
    lineTypes = CreateDrawingTables();
    services.lineTypes = lineTypes;
    SetModelServices(&services);
    RegisterDraftingClasses(true);
  }
  void TearDown() override {
    window.reset();
    RegisterDraftingClasses(false);
    SetModelServices(nullptr);
    FreeDrawingTables(lineTypes);
    delete g_objectSettings;
    g_objectSettings = nullptr;
    PlatformTest::TearDown();
  }

  // The application's line type of that name, or null.
  const LineTypeEntry* Type(const char* name) const {
    const LineTypeEntry* entry = FindLineTypeIn(lineTypes, name);
    return entry && std::string(entry->name) == name ? entry : nullptr;
  }

  // Draws onto a white 600 x 400 bitmap (a metre is 100 pixels, y up from the bottom row) while it lives.
  struct Painting {
    explicit Painting(ModelTestWindow& w) : window(w), device(&w, canvas.dc()) { window.SetDevice(&device); }
    ~Painting() { window.SetDevice(&window.m_device); }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    ModelTestWindow& window;
    OutputStateGuard state;
    Canvas canvas;
    CBitmapDevice device;
  };

  DrawingTables* lineTypes = nullptr;
  CTestModelServices services;
  std::unique_ptr<SnapTestWindow> window = std::make_unique<SnapTestWindow>();
};

// The shell's model services with the test's application line types in place of the application object's.
class CProjectLineTypeServices : public CShellModelServices {
 public:
  DrawingTables* ApplicationLineTypes() override { return lineTypes; }
  DrawingTables* lineTypes = nullptr;
};

// A project of one storey whose plan takes drafting objects, saved to and read back from project and GPD files.
class DraftingProjectTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    lineTypes = CreateDrawingTables();
    services.lineTypes = lineTypes;
    SetModelServices(&services);
    RegisterDraftingClasses(true);
    project = std::make_unique<CProject>();
    project->InitNew("Çizim");
    SetOpenProject(project.get());
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    project.reset();
    RegisterDraftingClasses(false);
    ProjectTest::TearDown();
    FreeDrawingTables(lineTypes);
  }

  static CDrawingWnd* Plan(const CProject& p) { return static_cast<CDrawingWnd*>(p.GetStory(0)->GetWindow()); }
  std::string Path(const char* name) const { return ProgramPath(name); }

  // Adds a new object of the kind to the plan with a fresh handle and the points given, connected to its nodes as
  // the commands leave it.
  template <typename T>
  T* Add(std::initializer_list<Point2D> points) {
    auto* object = new T(Plan(*project));
    int32_t i = 0;
    for (const Point2D& p : points) object->SetNodeXY(i++, p.x, p.y);
    object->AssignHandle();
    Plan(*project)->GetObjectTable()->Add(object);
    object->Connect();
    object->FollowNodes();
    return object;
  }

  // The project saved, read back into a new project, and saved again: both files' bytes must be equal.
  std::unique_ptr<CProject> RoundTripProjectFile() {
    // As the program keeps every window: regenerated, its nodes and extents made from its objects.
    Plan(*project)->RegenerateAll();
    const std::string first = Path("birinci.prj");
    EXPECT_TRUE(project->Write(first.c_str()));
    auto loaded = std::make_unique<CProject>(true, first.c_str());
    const std::string second = Path("ikinci.prj");
    EXPECT_TRUE(loaded->Write(second.c_str()));
    EXPECT_EQ(FileBytes(second), FileBytes(first));
    return loaded;
  }

  // The project saved as a GPD file, read into a new open project and saved again; the texts must be equal. The
  // read project is the open one afterwards.
  std::unique_ptr<CProject> RoundTripGpdFile() {
    Plan(*project)->RegenerateAll();
    const std::string first = Path("birinci.gpd");
    EXPECT_TRUE(SaveGpdFile(first.c_str()));
    auto loaded = std::make_unique<CProject>();
    loaded->InitNew("Okunan");
    SetOpenProject(loaded.get());
    EXPECT_TRUE(LoadGpdFile(first.c_str()));
    const std::string second = Path("ikinci.gpd");
    EXPECT_TRUE(SaveGpdFile(second.c_str()));
    EXPECT_EQ(FileBytes(second), FileBytes(first));
    return loaded;
  }

  CProjectLineTypeServices services;
  DrawingTables* lineTypes = nullptr;
  std::unique_ptr<CProject> project;
};

// The low `bytes` bytes of `v`, lowest first, as the files keep their numbers.
inline void PutLittleEndian(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A 24-bit BMP file of one colour (blue, green, red bytes as the file keeps them).
inline std::vector<unsigned char> SolidBmp(int width, int height, unsigned char red, unsigned char green,
                                           unsigned char blue) {
  const int row = (width * 3 + 3) / 4 * 4;
  std::vector<unsigned char> out{'B', 'M'};
  PutLittleEndian(out, static_cast<uint32_t>(54 + row * height), 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 54, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<uint32_t>(width), 4);
  PutLittleEndian(out, static_cast<uint32_t>(height), 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  for (int i = 0; i < 6; ++i) PutLittleEndian(out, 0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out.insert(out.end(), {blue, green, red});
    for (int p = width * 3; p < row; ++p) out.push_back(0);
  }
  return out;
}

}  // namespace orv::testing
