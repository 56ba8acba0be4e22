// Hostile numbers in the kinds that the layers above the architecture read: lights and cameras, camera paths, rebar
// shapes and blocks with their contents. Each stored double of each made a number no drawing can show is refused, or
// draws and saves soundly; and a plan holding one of each, placed as the commands place objects, saves, reopens and
// saves again to the bytes of its first save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/StoredNumbers.h"
#include "model/Story.h"
#include "platform/testing/WindowTest.h"
#include "render/CameraPath.h"
#include "render/Light.h"
#include "render/RenderLayerServices.h"
#include "shell/DrawingWnd.h"
#include "tests/model/BlockFiles.h"
#include "tests/model/ModelTestFiles.h"
#include "ui/ProjectPreview.h"

namespace {

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

class HostileKinds : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_objectSettings = new CObjectSettings;
    g_designSettings = new CDesignSettings;
    g_generalOptions = new CGeneralOptions;
    g_layerTable = new CLayerTable;
    g_penWidths.fill(0.5);
    InstallRenderLayerServices();
    project_ = std::make_unique<CProject>();
    project_->InitNew("Türler");
    SetOpenProject(project_.get());
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    project_.reset();
    RemoveRenderLayerServices();
    ClearObjectReaders();
    delete g_layerTable;
    g_layerTable = nullptr;
    delete g_generalOptions;
    g_generalOptions = nullptr;
    delete g_designSettings;
    g_designSettings = nullptr;
    delete g_objectSettings;
    g_objectSettings = nullptr;
    WindowTest::TearDown();
  }

  CDrawingWnd* Plan() const { return static_cast<CDrawingWnd*>(project_->GetStory(0)->GetWindow()); }

  // The object in the plan, as a command adds what it made: a handle, the table, its nodes.
  CDrawObject* Place(CDrawObject* object) {
    object->AssignHandle();
    Plan()->GetObjectTable()->Add(object);
    object->ReconnectNodes();
    return object;
  }

  // A point light, a camera, a camera path of three key frames, a rebar shape of two legs and a block holding line,
  // circle and text records and a line object; the plan then regenerated, as after a command.
  std::vector<CDrawObject*> PlaceEveryKind() {
    CDrawingWnd* plan = Plan();
    std::vector<CDrawObject*> objects;
    for (int32_t subtype : {LIGHT_SUBTYPE_POINT, LIGHT_SUBTYPE_CAMERA}) {
      auto* light = new CLight(plan, subtype);
      light->SetNodeXY(0, 2.5, 1.25);
      light->SetLightPosition({2.5, 1.25, 1.75}, 10, 0);
      objects.push_back(Place(light));
    }
    auto* path = new CCameraPath(plan);
    path->AddKeyframe(0, 0, 1.5, 0, 90, 0);
    path->AddKeyframe(6, 2, 1.5, 5, 45, 0);
    path->AddKeyframe(8, 9, 3.5, 0, 0, 2);
    objects.push_back(Place(path));
    auto* shape = new CRebarShape(plan, 3);
    shape->SetNodeXY(0, 1, 1);
    shape->SetNodeXY(1, 4, 1);
    shape->SetNodeXY(2, 4, 1.5);
    const double lengths[2] = {3, 0.5};
    shape->SetSegmentLengths(lengths);
    objects.push_back(Place(shape));
    auto* block = new CBlock(plan);
    block->AddLine(0, 0, 2, 0, 3);
    block->AddCircle(1, 1, 0.5, 4);
    block->AddText("A-A", 0.5, 0.25, 0.2, "Arial", 0, 5, 0, 24);
    CDrawObject* line = CreateNewObject(KIND_LINE, plan);
    EXPECT_NE(nullptr, line);
    if (line) {
      line->SetNodeXY(0, 0, 2);
      line->SetNodeXY(1, 2, 2);
      line->AssignHandle();
      block->AddObject(line);
    }
    block->MoveTo(6, 3);
    objects.push_back(Place(block));
    plan->RegenerateAll();
    return objects;
  }

  std::vector<int64_t> WriteBlock(CDrawObject* object, const std::string& path) {
    return orv::testing::WriteBlockFile(object, path);
  }
  bool ReadBlock(const std::string& path, CLinkedList* read) { return orv::testing::ReadBlockFile(path, read, Plan()); }

  // Opens the project as the program does (read with no project open, then regenerated with its settings) and saves
  // it under another name; false when it was refused.
  bool OpenAndSave(const std::string& path, const std::string& saved) {
    bool read = false;
    {
      CProject opened;
      SetOpenProject(nullptr);
      read = opened.Load(true, path.c_str(), false);
      if (read) {
        SetOpenProject(&opened);
        opened.RedrawAll(true);
        EXPECT_TRUE(opened.Write(saved.c_str()));
      }
      SetOpenProject(nullptr);
    }
    SetOpenProject(project_.get());
    return read;
  }

  std::unique_ptr<CProject> project_;
};

std::string FirstDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return "the saves differ from byte " + std::to_string(at) + " of " + std::to_string(a.size());
}

}  // namespace

TEST_F(HostileKinds, EveryStoredDoubleBeyondAnyDrawingIsRefusedOrDrawsAndSavesSoundly) {
  const double hostile[] = {1e300, -1e300, NAN, INFINITY};
  const std::vector<CDrawObject*> objects = PlaceEveryKind();
  ASSERT_EQ(5u, objects.size());
  const std::string base = ProgramPath("base.blk"), changed = ProgramPath("changed.blk"),
                    again = ProgramPath("again.blk");
  for (CDrawObject* object : objects) {
    SCOPED_TRACE("kind " + std::to_string(object->GetKind()));
    const std::vector<int64_t> offsets = WriteBlock(object, base);
    EXPECT_FALSE(offsets.empty());
    const std::vector<unsigned char> bytes = FileBytes(base);
    {
      // Unchanged, the object reads back.
      CLinkedList* read = CLinkedList::Create();
      EXPECT_TRUE(ReadBlock(base, read));
      FreeNamedObjects(read);
      read->Free();
    }
    for (int64_t offset : offsets)
      for (double value : hostile) {
        SCOPED_TRACE("the double at byte " + std::to_string(offset) + " made " + std::to_string(value));
        std::vector<unsigned char> damaged = bytes;
        std::memcpy(&damaged[static_cast<size_t>(offset)], &value, sizeof value);
        WriteFileBytes(changed, damaged);
        // Processor time, which a busy machine does not stretch.
        const std::clock_t start = std::clock();
        CLinkedList* read = CLinkedList::Create();
        HGLOBAL picture = nullptr;
        if (ReadBlock(changed, read)) {
          if (RenderBlockFilePreview(changed.c_str(), &picture, 80, 60)) GlobalFree(picture);
          {
            CBinaryFile stream(again.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
            stream.WriteByte(0);
            WriteObjectList(nullptr, read, stream, true);
            stream.Close();
          }
          CLinkedList* reread = CLinkedList::Create();
          EXPECT_TRUE(ReadBlock(again, reread)) << "a saved block the reader refuses";
          FreeNamedObjects(reread);
          reread->Free();
        } else {
          EXPECT_FALSE(RenderBlockFilePreview(changed.c_str(), &picture, 80, 60));
        }
        FreeNamedObjects(read);
        read->Free();
        EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 1.0);
      }
  }
}

TEST_F(HostileKinds, APlanOfEveryKindSavesReopensAndSavesAgainToTheBytesOfItsFirstSave) {
  const std::vector<CDrawObject*> objects = PlaceEveryKind();
  ASSERT_EQ(5u, objects.size());
  const std::string first = ProgramPath("first.prj"), second = ProgramPath("second.prj"),
                    third = ProgramPath("third.prj");
  ASSERT_TRUE(project_->Write(first.c_str()));
  ASSERT_TRUE(OpenAndSave(first, second));
  ASSERT_TRUE(OpenAndSave(second, third));
  const std::vector<unsigned char> bytes = FileBytes(first), again = FileBytes(second), third_ = FileBytes(third);
  EXPECT_TRUE(bytes == again) << FirstDifference(bytes, again);
  EXPECT_TRUE(again == third_) << FirstDifference(again, third_);
  // Every kind came back, the block with its contents.
  CProject reopened;
  SetOpenProject(nullptr);
  ASSERT_TRUE(reopened.Load(true, second.c_str(), false));
  std::vector<int32_t> kinds;
  ForEach<CDrawObject>(static_cast<CDrawingWnd*>(reopened.GetStory(0)->GetWindow())->GetObjectTable(),
                       [&](CDrawObject* object) {
                         kinds.push_back(object->GetKind());
                         if (const auto* block = dynamic_cast<const CBlock*>(object)) {
                           EXPECT_EQ(1, block->GetLineCount());
                           EXPECT_EQ(1, block->GetCircleCount());
                           EXPECT_EQ(1, block->GetTextCount());
                           EXPECT_EQ(1, block->GetObjectCount());
                         }
                       });
  SetOpenProject(project_.get());
  for (int32_t kind : {KIND_LS, KIND_CAMPATH, KIND_REBAR_SHAPE, KIND_BLOCK})
    EXPECT_NE(kinds.end(), std::find(kinds.begin(), kinds.end(), kind)) << kind;
}
