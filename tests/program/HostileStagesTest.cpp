// A project that opens is safe in every later stage: a small building with one number a colleague's file could hold
// (a beam set off by ten thousand kilometres, a column as far away, a slab cut into cells of a tenth of a millimetre)
// is opened and taken through "Analiz+Betonarme", the take-offs, a section and a small ray-traced picture. Each stage
// runs under a watch that ends the program, naming the stage, when it has not finished in its time: a stage that
// hangs fails here, not in CI's last minute.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "program/ProgramServices.h"
#include "render/Light.h"
#include "render/RenderFrame.h"
#include "render/SectionGenerator.h"
#include "reports/QuantityReport.h"
#include "resources/analysis.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/Slab.h"
#include "tests/drafting/DialogItems.h"
#include "tests/render/ResultWindowFixture.h"

namespace {

using orv::testing::AddSquareColumn;
using orv::testing::PumpUntilIdle;

// Ends the program when the stage it watches runs past its time: a hang would otherwise wait for the test runner's
// own limit, without a word of where.
class HostileStageWatch {
 public:
  HostileStageWatch(std::string stage, int seconds) : m_stage(std::move(stage)) {
    m_thread = std::thread([this, seconds] {
      std::unique_lock<std::mutex> lock(m_mutex);
      if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; })) {
        std::fprintf(stderr, "The stage \"%s\" did not end within %d s.\n", m_stage.c_str(), seconds);
        std::fflush(stderr);
        std::abort();
      }
    });
  }
  ~HostileStageWatch() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
  }
  HostileStageWatch(const HostileStageWatch&) = delete;
  HostileStageWatch& operator=(const HostileStageWatch&) = delete;

 private:
  std::string m_stage;
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_finished = false;
  std::thread m_thread;
};

// The stage under its watch, and the processor time it took, which a busy machine does not stretch.
double HostileStage(const std::string& stage, const std::function<void()>& run) {
  const HostileStageWatch watch(stage, 120);
  const std::clock_t start = std::clock();
  run();
  PumpUntilIdle();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

class HostileStages : public orv::testing::ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    InstallProgramServices();
    // The take-offs start no viewer here: their command files are what is measured.
    SetProgramCommand("orvrpt2", "true");
    CRenderSettings& s = g_objectSettings->m_render;
    s.m_imageWidth = 40;
    s.m_imageHeight = 30;
    s.m_shadows = 0;
    s.m_antiAlias = 0;
  }
  void TearDown() override {
    SetProgramCommand("orvrpt2", nullptr);
    ResultWindowTest::TearDown();
  }

  // One storey of 3 m: columns at the corners of 5 x 4 m (the third at `far`), beams between them, a slab over them
  // and a section across; the damage done, then written to a file.
  std::string Write(Point2D far, const std::function<void(CDrawingWnd*)>& damage) {
    g_objectSettings->m_beam.m_thickness = 0.25;
    g_objectSettings->m_beam.m_delta = 0.125;
    g_objectSettings->m_beam.m_height = 0.5;
    CProject project;
    project.InitNew("Bina");
    project.GetStory(0)->SetHeight(3);
    project.RecomputeElevations();
    CDrawingWnd* plan = project.GetStory(0)->GetWindow();
    const Point2D corners[] = {{0, 0}, {5, 0}, far, {0, 4}};
    for (const Point2D& p : corners) AddSquareColumn(plan, p);
    for (size_t i = 0; i < 4; ++i) {
      auto* beam = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_BEAM);
      beam->SetNodeXY(0, corners[i].x, corners[i].y);
      beam->SetNodeXY(1, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
      beam->AssignHandle();
      beam->MakeLeftToRight();
      beam->AddToWindow(plan, 0);
    }
    auto* slab = new CSlab(plan, SLAB_TYPE_FLOOR);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : corners) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    plan->GetObjectTable()->Add(slab);
    slab->RecomputeExtent();
    damage(plan);
    plan->RegenerateAll();
    // The camera the ray trace looks through: in front of the building, looking down at it.
    auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
    camera->m_position = {-6, -9, 7};
    camera->m_planAngle = 52.3;
    camera->m_upwardLookAngle = -16;
    camera->m_number = 1;
    camera->AssignHandle();
    plan->GetObjectTable()->Add(camera);
    camera->RecomputeExtent();
    auto section = std::make_unique<CSectionDef>();
    section->points = {{-1, 2}, {6, 2}};
    CSectionSettings settings;
    std::snprintf(settings.m_name, sizeof settings.m_name, "%s", "A-A");
    section->SetSettings(settings);
    project.m_sections.push_back(std::move(section));
    project.m_nextSectionNumber = 2;
    const std::string path = ProgramPath("bina.prj");
    EXPECT_TRUE(project.Write(path.c_str()));
    return path;
  }

  template <typename T>
  static T* First(CDrawingWnd* plan) {
    T* found = nullptr;
    ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
      if (!found) found = dynamic_cast<T*>(object);
    });
    return found;
  }
};

}  // namespace

TEST_F(HostileStages, AnOpenedProjectWithAnAbsurdNumberGoesThroughEveryStageInItsTime) {
  // The slab analysis refuses each damaged slab, once, in its own words; the other stages go through in silence.
  const std::string unsupported =
      "ZEMİN KAT katındaki D1 döşemesinin mesnetlenmemiş bir kısmı var (mekanizma), döşeme çözülemedi.\n"
      "Lütfen döşemenin mesnetlerini kontrol edin.\nAnaliz durduruldu.";
  const std::string unmeshed =
      "ZEMİN KAT D1 döşemesi için mesh oluşturulamadı !\nLütfen bölünme parametrelerini değiştirip tekrar deneyin.";
  const struct {
    const char* name;
    Point2D far;
    std::function<void(CDrawingWnd*)> damage;
    std::string said;
  } cases[] = {
      {"a beam set off by ten thousand kilometres", {5, 4},
       [](CDrawingWnd* plan) { First<CBeam>(plan)->m_delta = 1e7; }, unsupported},
      {"a column ten thousand kilometres away", {9999999.5, 4}, [](CDrawingWnd*) {}, unmeshed},
      {"a slab of cells a tenth of a millimetre", {5, 4},
       [](CDrawingWnd* plan) { First<CSlab>(plan)->m_finiteWidth = 1e-4; }, unmeshed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.far, c.damage);
    CMainFrame* frame = app_->mainFrame;
    ASSERT_TRUE(frame->OpenProjectFile(path.c_str(), true));
    PumpUntilIdle();
    CProject* project = GetOpenProject();
    ASSERT_NE(project, nullptr);
    CDrawingWnd* plan = project->GetStory(0)->GetWindow();
    frame->activeDrawingWindow = plan;
    g_designSettings->m_project.m_confirmAnalysis = 0;
    // What a stage refuses it says in a message box, answered as the user would dismiss it; the stages are judged by
    // their ending, in their time.
    orv::testing::Headless().Clear();
    orv::testing::Headless().SetFailureReporter(nullptr);

    EXPECT_LT(HostileStage(std::string(c.name) + ": Analiz+Betonarme",
                           [&] { frame->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0); }),
              30.0);
    EXPECT_LT(HostileStage(std::string(c.name) + ": the take-offs",
                           [&] {
                             CQuantityReport report;
                             report.Run();
                             report.WriteByStorey(QUANTITY_CONCRETE);
                             report.WriteByElement(QUANTITY_FORMWORK);
                             report.WriteRebarByElement();
                           }),
              30.0);
    ASSERT_EQ(project->m_sections.size(), 1u);
    EXPECT_LT(HostileStage(std::string(c.name) + ": the section",
                           [&] {
                             CSectionGenerator generator(*project->m_sections[0], plan, SECTION_MODE_DRAWING);
                             generator.Run();
                           }),
              30.0);
    EXPECT_LT(HostileStage(std::string(c.name) + ": the ray-traced picture",
                           [&] {
                             orv::testing::ScriptModalDialog(
                                 [](HWND sheet) { orv::testing::Press(sheet, IDC_RENDER_NOW); });
                             frame->SendMessage(WM_COMMAND, ID_RENDER);
                           }),
              30.0);
    // The project is still open, whatever the stages refused.
    EXPECT_EQ(GetOpenProject(), project);
    std::vector<std::string> said;
    for (const auto& box : orv::testing::MessageBoxes()) said.push_back(box.text);
    EXPECT_EQ(said, std::vector<std::string>{c.said});
    orv::testing::Headless().SetFailureReporter([](const std::string& description) { ADD_FAILURE() << description; });
    // Closed as the next "Proje Yükle" closes it, with the windows the stages opened; the picture is not kept.
    orv::testing::ExpectMessageBox(IDNO, "Kaydedilsin mi?");
    EXPECT_TRUE(frame->ReplaceProject());
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    PumpUntilIdle();
  }
}
