// A regular building of s storeys and b × b bays, built through the model as the plan commands leave it, run through
// the analysis and design drivers step by step, then through the stages a user runs on it: a section through the
// whole building as its command makes it (the plans regenerated, the drawing in its own window), the formwork plan of
// every storey, the take-off of formwork, concrete and bars, an 800 × 600 ray-traced picture with shadows under the
// sun, the calculation report's command file and its PDF written by the report viewer; then saved and loaded. Of
// every step its CPU time (of this thread alone, so that no other thread of the process counts), its page faults
// and, for the stages, the process's peak memory while it ran; the ray tracer beside an every-face tracer of the same
// scene; at the end, the growth exponent of every step along storeys (10 → 20 → 40 at 10 × 10 bays) and along bays
// (4 → 10 → 20 at 20 storeys).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/AnalysisDrivers.h"
#include "analysis/AnalysisLayerServices.h"
#include "bench/ProgramFixture.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "drawings/FormworkPlan.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "foundation/ShellServices.h"
#include "model/3DScene.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "platform/graphics/Printers.h"
#include "platform/system/Process.h"
#include "render/RayTracer.h"
#include "render/SceneBuilder.h"
#include "render/SectionGenerator.h"
#include "reports/CalcReport.h"
#include "reports/QuantityReport.h"
#include "reports/ReportStream.h"
#include "reportview/ReportLayout.h"
#include "reportview/ReportView.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"

namespace {

constexpr double kSpan = 5;
constexpr double kHeight = 3;

CBenchProgram& Program() {
  static CBenchProgram* program = [] {
    auto* made = new CBenchProgram(true);
    InstallAnalysisLayerServices();
    // The finished take-off goes to no viewer.
    SetProgramCommand("orvrpt2", "true");
    return made;
  }();
  return *program;
}

// Builders: members placed and joined as the placement commands leave them, the plan regenerated as the window
// regenerates it.
CBeam* AddBeam(CDrawingWndModel* plan, Point2D a, Point2D b) {
  CBeam* beam = AddBenchBeam(plan, a, b);
  beam->m_height = 0.5;
  return beam;
}

void AddSlab(CDrawingWndModel* plan, Point2D low, std::vector<CDrawObject*> parents) {
  auto* slab = new CSlab(plan, SLAB_TYPE_FLOOR);
  slab->RemoveNodePoints(slab->GetPointCount());
  for (const Point2D& p : {low, Point2D{low.x + kSpan, low.y}, Point2D{low.x + kSpan, low.y + kSpan},
                           Point2D{low.x, low.y + kSpan}})
    slab->AppendNodePoint(p.x, p.y, 0);
  slab->AssignHandle();
  slab->m_finiteWidth = 0.5;
  slab->m_thickness = 0.14;
  slab->m_deadLoad = 150;
  slab->m_liveLoad = 200;
  plan->GetObjectTable()->Add(slab);
  for (CDrawObject* parent : parents) slab->LinkParent(parent, true);
  slab->RecomputeExtent();
  slab->ComputeArea();
}

void Storey(CDrawingWndModel* plan, int32_t bays, bool base) {
  std::vector<CColumn*> columns;
  for (int32_t j = 0; j <= bays; ++j)
    for (int32_t i = 0; i <= bays; ++i) columns.push_back(AddBenchColumn(plan, {i * kSpan, j * kSpan}));
  // along[j][i]: from (i, j) to (i + 1, j); across[i][j]: from (i, j) to (i, j + 1).
  std::vector<std::vector<CBeam*>> along(bays + 1), across(bays + 1);
  for (int32_t j = 0; j <= bays; ++j)
    for (int32_t i = 0; i < bays; ++i) along[j].push_back(AddBeam(plan, {i * kSpan, j * kSpan}, {(i + 1) * kSpan, j * kSpan}));
  for (int32_t i = 0; i <= bays; ++i)
    for (int32_t j = 0; j < bays; ++j) across[i].push_back(AddBeam(plan, {i * kSpan, j * kSpan}, {i * kSpan, (j + 1) * kSpan}));
  plan->RegenerateAll();
  for (int32_t j = 0; j < bays; ++j)
    for (int32_t i = 0; i < bays; ++i)
      AddSlab(plan, {i * kSpan, j * kSpan}, {along[j][i], across[i + 1][j], along[j + 1][i], across[i][j]});
  plan->RegenerateAll();
  if (!base) return;
  for (CColumn* column : columns) {
    auto* footing = new CSingleFooting(plan);
    footing->AddNodePoints(3);
    footing->m_width = footing->m_height = 2.0;
    footing->AssignHandle();
    plan->GetObjectTable()->Add(footing);
    footing->LinkParent(column, false);
    footing->Connect();
    footing->FinishGeometry();
  }
  plan->RegenerateAll();
}

CProject* Building(int32_t storeys, int32_t bays) {
  CProject* project = Program().NewProject();
  for (int32_t s = 1; s < storeys; ++s) project->InsertStory(0, true);
  for (int32_t s = 0; s < storeys; ++s) project->GetStory(s)->SetHeight(kHeight);
  project->RecomputeElevations();
  for (int32_t s = 0; s < storeys; ++s) Storey(project->GetStory(s)->GetWindow(), bays, s == storeys - 1);
  project->m_analysisMode = 1;
  g_designSettings->m_project.m_confirmAnalysis = 0;
  return project;
}

// The CPU time of this thread: the process's would count every other thread it has (a library's idle workers
// spinning among them).
double CpuSeconds() { return ThreadCpuSeconds(); }

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const char* key) {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (!file) return 0;
  char line[256];
  double kilobytes = 0;
  const size_t length = std::strlen(key);
  while (std::fgets(line, sizeof line, file))
    if (std::strncmp(line, key, length) == 0 && line[length] == ':') kilobytes = std::atof(line + length + 1);
  std::fclose(file);
  return kilobytes / 1024.0;
}

// The process's peak memory while a stage runs, what the machine must hold for it: the memory freed before is given
// back to the system and the resident peak set back to the resident size, so that the peaks of earlier stages do not
// count.
class StagePeak {
 public:
  StagePeak() {
    malloc_trim(0);
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", file);
      std::fclose(file);
    }
  }
  double Megabytes() const { return StatusMegabytes("VmHWM"); }
};

// The pages the process has taken from the system so far (its minor faults): a step's count shows how much fresh
// memory it takes.
double PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt);
}

// The steps in the order "Analiz+Betonarme" runs them.
const std::vector<std::pair<std::string, bool (*)()>>& Steps() {
  static const std::vector<std::pair<std::string, bool (*)()>> steps = {
      {"load", [] { return RunLoadAnalysis(false, false, false); }},
      {"quake", [] { return RunEarthquakeAnalysis(false, false, false); }},
      {"frame", [] { return Run3DFrameAnalysis(false, false, false); }},
      {"foundation", [] { return RunFoundationAnalysis(false); }},
  };
  return steps;
}

// The stages after the analysis

// A section through the whole building that steps back halfway: along the middle of the first row of bays, then of
// the second; run as its command runs it, from the regeneration of the plans to the drawing in its own window.
size_t SectionThroughBuilding(CProject* project, int32_t storeys, int32_t bays, size_t& visible) {
  const double side = bays * kSpan;
  CSectionDef record;
  record.points = {
      {-1, kSpan / 2}, {side / 2 + 0.3, kSpan / 2}, {side / 2 + 0.3, 1.5 * kSpan}, {side + 1, 1.5 * kSpan}};
  CSectionSettings settings;
  record.SetSettings(settings);
  CSectionGenerator generator(record, project->GetStory(storeys - 1)->GetWindow(), SECTION_MODE_DRAWING);
  generator.Run();
  visible = 0;
  size_t segments = 0;
  for (const auto& segment : generator.Segments()) {
    segments += segment ? 1 : 0;
    visible += segment && segment->m_visible ? 1 : 0;
  }
  return segments;
}

constexpr int32_t kPictureWidth = 800, kPictureHeight = 600;

// The camera before the building's front, a little above its middle, the sun the one light, shadows on.
void AimAtBuilding(int32_t storeys, int32_t bays) {
  const double side = bays * kSpan, height = storeys * kHeight;
  CRenderSettings& s = g_objectSettings->m_render;
  s.m_imageWidth = kPictureWidth;
  s.m_imageHeight = kPictureHeight;
  s.m_cameraX = side / 2;
  s.m_cameraY = -1.4 * std::max(side, height);
  s.m_cameraZ = height * 0.6 + 2;
  s.m_angleAboutX = -12;
  s.m_angleAboutY = 0;
  s.m_angleAboutZ = 0;
  s.m_shadows = 1;
  s.m_approximateShadows = 0;
  s.m_antiAlias = 1;
  s.m_fog = 0;
  s.m_night = 0;
  s.m_fastRender = 0;
}

// The every-face tracer: the nearest of every face for the primary ray, then every face for the sun's shadow ray.
bool EveryFaceOnFace(const C3DScene& scene, const C3DFace& face, const Point3D& p) {
  Point2D q{0, 0};
  ProjectPoint(face.m_dropAxis, p, q);
  return scene.PointOnFace(q, face);
}

double EveryFaceRay(const C3DScene& scene, const Point3D& d) {
  double nearest = 1.5e200;
  const C3DFace* hit = nullptr;
  for (const auto& storey : scene.GetStoreys())
    for (const auto& group : storey->m_groups)
      for (const C3DFace* face : group->m_frontFaces) {
        if (face->IsDisabled()) continue;
        const double k = face->m_plane[0] * d.x + face->m_plane[1] * d.y + face->m_plane[2] * d.z;
        if (std::fabs(k) < 1e-5) continue;
        const double t = -face->m_plane[3] / k;
        if (t < 0 || !(t < nearest) || !EveryFaceOnFace(scene, *face, Point3D{t * d.x, t * d.y, t * d.z})) continue;
        nearest = t;
        hit = face;
      }
  if (!hit || scene.GetLights().empty()) return nearest;
  const C3DLight& sun = *scene.GetLights()[0];
  const Point3D p{nearest * d.x, nearest * d.y, nearest * d.z};
  Ray3D ray{};
  if (Ray3DFromPoints(sun.m_position, p, ray) != STATUS_DONE || ray.Normalize() != STATUS_DONE) return nearest;
  const Point3D& D = ray.direction;
  const double reach = Point3D{p.x - sun.m_position.x, p.y - sun.m_position.y, p.z - sun.m_position.z}.Length();
  for (const auto& storey : scene.GetStoreys())
    for (const auto& group : storey->m_groups)
      for (const C3DFace* face : group->m_shadowFaces) {
        if (face->IsDisabled() || face == hit) continue;
        const double k = face->m_plane[0] * D.x + face->m_plane[1] * D.y + face->m_plane[2] * D.z;
        if (std::fabs(k) < 1e-5 || static_cast<size_t>(sun.m_id) >= face->m_lightValues.size()) continue;
        const double t = face->m_lightValues[static_cast<size_t>(sun.m_id)] / k;
        if (t < 0 || t > reach) continue;
        const Point3D at{sun.m_position.x + t * D.x, sun.m_position.y + t * D.y, sun.m_position.z + t * D.z};
        if (EveryFaceOnFace(scene, *face, at)) return -nearest;
      }
  return nearest;
}

struct PictureFigures {
  double faces = 0;
  double everyFaceRatio = 0;
};

// The picture from the model: the scene built and prepared, every row traced. The every-face tracer's time is taken
// on every 20th pixel each way, apart.
PictureFigures RayTracedPicture(CProject* project, int32_t storeys, int32_t bays, double& seconds) {
  PictureFigures figures;
  AimAtBuilding(storeys, bays);
  const double start = CpuSeconds();
  C3DScene scene(0, "HIZ");
  BuildFromModel(scene, project);
  scene.Prepare();
  CRayTracer tracer(scene);
  std::vector<COLORREF> row;
  for (int32_t r = 0; r < kPictureHeight; ++r) tracer.TraceRow(r, row);
  seconds = CpuSeconds() - start;
  for (const auto& storey : scene.GetStoreys())
    for (const auto& group : storey->m_groups) figures.faces += static_cast<double>(group->m_faces.size());
  const double everyStart = CpuSeconds();
  double sum = 0, rays = 0;
  for (int32_t r = 0; r < kPictureHeight; r += 20)
    for (int32_t c = 0; c < kPictureWidth; c += 20) {
      sum += EveryFaceRay(scene, tracer.PixelDirection(c, r));
      rays += 1;
    }
  benchmark::DoNotOptimize(sum);
  const double everySeconds = CpuSeconds() - everyStart;
  const double pixels = static_cast<double>(kPictureWidth) * kPictureHeight;
  figures.everyFaceRatio = (everySeconds / rays) / (seconds / pixels);
  return figures;
}

// The formwork plan of every storey, each in its own window, as the user asks for them one after another.
void FormworkPlans(CProject* project) {
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CFormworkPlanGenerator generator(false);
    generator.DrawStorey(project->GetStory(i)->GetWindow());
  }
}

// The take-off of formwork, concrete and bars by storey and member, its command file given to no viewer.
void TakeOff() {
  CQuantityReportSettings& settings = g_designSettings->m_quantityReport;
  settings.m_detail = QUANTITY_BY_STOREY_AND_ELEMENT;
  settings.m_formwork = settings.m_concrete = settings.m_reinforcement = 1;
  CQuantityReport report;
  report.Run();
}

// The calculation report of the selected sections into its command file, given up before the viewer would start.
std::string ReportCommandFile() {
  {
    CCalcReport report(nullptr);
    report.WriteSelectedSections();
    report.Abandon();
  }
  return ShellServices().ProgramFolder() + "\\" + REPORT_COMMAND_FILE;
}

// Step name → (storeys, bays) → CPU seconds, for the exponents printed at the end. Repetitions
// (--benchmark_repetitions) keep the fastest run of each size, the one least disturbed by the rest of the machine.
using GrowthPoints = std::map<std::pair<int32_t, int32_t>, double>;
std::map<std::string, GrowthPoints>& Growth() {
  static std::map<std::string, GrowthPoints> growth;
  return growth;
}

void KeepFastest(GrowthPoints& points, int32_t storeys, int32_t bays, double seconds) {
  const auto [at, added] = points.emplace(std::make_pair(storeys, bays), seconds);
  if (!added) at->second = std::min(at->second, seconds);
}

// The sizes the growth is measured along: storeys at a fixed plan, bays at a fixed storey count.
constexpr int32_t kGrowthBays = 10, kGrowthStoreys = 20;
constexpr int32_t kStoreySteps[] = {10, 20, 40};
constexpr int32_t kBaySteps[] = {4, 10, 20};

// The frame's equations of a building: six freedoms a joint; the floors' three go with the storey.
double Equations(int32_t storeys, int32_t bays) { return 6.0 * storeys * (bays + 1) * (bays + 1); }

void BM_BuildingRun(benchmark::State& state) {
  const auto storeys = static_cast<int32_t>(state.range(0));
  const auto bays = static_cast<int32_t>(state.range(1));
  const double equations = Equations(storeys, bays);
  std::map<std::string, double> seconds, faults, peaks;
  bool ran = true;
  CProject* project = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    project = Building(storeys, bays);
    state.ResumeTiming();
    const StagePeak analysisPeak;
    for (const auto& [name, step] : Steps()) {
      const double start = CpuSeconds(), faultsBefore = PageFaults();
      ran = step() && ran;
      seconds[name] += CpuSeconds() - start;
      faults[name] += PageFaults() - faultsBefore;
    }
    peaks["analysis"] = std::max(peaks["analysis"], analysisPeak.Megabytes());
    state.PauseTiming();
    {
      const StagePeak peak;
      const double start = CpuSeconds();
      size_t visible = 0;
      const size_t segments = SectionThroughBuilding(project, storeys, bays, visible);
      seconds["section"] += CpuSeconds() - start;
      peaks["section"] = std::max(peaks["section"], peak.Megabytes());
      state.counters["section_segments"] = static_cast<double>(segments);
      state.counters["section_visible"] = static_cast<double>(visible);
    }
    {
      const StagePeak peak;
      const double start = CpuSeconds();
      FormworkPlans(project);
      seconds["formwork"] += CpuSeconds() - start;
      peaks["formwork"] = std::max(peaks["formwork"], peak.Megabytes());
    }
    {
      const StagePeak peak;
      const double start = CpuSeconds();
      TakeOff();
      seconds["takeoff"] += CpuSeconds() - start;
      peaks["takeoff"] = std::max(peaks["takeoff"], peak.Megabytes());
    }
    {
      const StagePeak peak;
      double picture = 0;
      const PictureFigures figures = RayTracedPicture(project, storeys, bays, picture);
      seconds["raytrace"] += picture;
      peaks["raytrace"] = std::max(peaks["raytrace"], peak.Megabytes());
      state.counters["raytrace_faces"] = figures.faces;
      state.counters["raytrace_x_every_face"] = figures.everyFaceRatio;
    }
    std::string commandFile;
    {
      const StagePeak peak;
      const double start = CpuSeconds();
      commandFile = ReportCommandFile();
      seconds["report"] += CpuSeconds() - start;
      peaks["report"] = std::max(peaks["report"], peak.Megabytes());
    }
    {
      const std::string pdf = ShellServices().ProgramFolder() + "\\orv-bench-rapor.pdf";
      const StagePeak peak;
      const double start = CpuSeconds();
      if (WriteReportPdf(commandFile.c_str(), pdf.c_str()) != 0) state.SkipWithError("the viewer wrote no PDF");
      seconds["report_pdf"] += CpuSeconds() - start;
      peaks["report_pdf"] = std::max(peaks["report_pdf"], peak.Megabytes());
      CDC printer;
      if (printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr)) {
        ReportDocument document;
        ReadReportDocument(commandFile.c_str(), document);
        state.counters["report_pages"] = CReportLayout(document, printer.GetSafeHdc()).PageCount();
        printer.DeleteDC();
      }
      ::DeleteFileA(pdf.c_str());
    }
    state.ResumeTiming();
  }
  // The analysed projects kept for a byte comparison of two versions of the program.
  if (const char* folder = std::getenv("ORV_BENCH_SAVE_DIR"); folder && project) {
    const std::string path = std::string(folder) + "/building-" + std::to_string(storeys) + "x" +
                             std::to_string(bays) + ".prj";
    if (!project->Write(path.c_str())) state.SkipWithError("the analysed project could not be written");
  }
  if (!ran) state.SkipWithError("a step of the analysis stopped");
  const auto iterations = static_cast<double>(state.iterations());
  double total = 0;
  for (auto& [name, value] : seconds) {
    value /= iterations;
    // The total is the analysis's, the steps "Analiz+Betonarme" runs.
    if (faults.count(name)) total += value;
    state.counters[name + "_s"] = value;
    if (faults.count(name)) state.counters[name + "_faults"] = faults[name] / iterations;
    if (peaks.count(name)) state.counters[name + "_peak_MB"] = peaks[name];
    KeepFastest(Growth()[name], storeys, bays, value);
  }
  KeepFastest(Growth()["total"], storeys, bays, total);
  state.counters["analysis_s"] = total;
  state.counters["analysis_peak_MB"] = peaks["analysis"];
  state.counters["equations"] = equations;
  // Each stage sets the process's peak back as it starts: the run's peak is the largest of theirs.
  double peak = 0;
  for (const auto& [name, megabytes] : peaks) peak = std::max(peak, megabytes);
  state.counters["peak_MB"] = peak;
}

// Writes the project and gives the size of its file in bytes; false when it could not be written.
bool WriteProject(CProject& project, const std::string& path, double* bytes) {
  if (!project.Write(path.c_str())) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  *bytes = error ? 0 : static_cast<double>(size);
  return true;
}

void BM_BuildingSaveAndLoad(benchmark::State& state) {
  const auto storeys = static_cast<int32_t>(state.range(0));
  const auto bays = static_cast<int32_t>(state.range(1));
  CProject* project = Building(storeys, bays);
  const std::string path = "/tmp/orv-bench-building.prj";
  double bytes = 0;
  if (!WriteProject(*project, path, &bytes)) {
    state.SkipWithError("the project could not be written");
    return;
  }
  double saveSeconds = 0, fingerprintSeconds = 0;
  // The first load takes its memory fresh from the system; the later ones find the pages the one before gave back.
  std::vector<double> loadSeconds, loadFaults;
  for (auto _ : state) {
    const double loadStart = CpuSeconds(), faultsBefore = PageFaults();
    CProject reopened(true, path.c_str());
    benchmark::DoNotOptimize(reopened.GetStoryCount());
    loadSeconds.push_back(CpuSeconds() - loadStart);
    loadFaults.push_back(PageFaults() - faultsBefore);
    state.PauseTiming();
    double start = CpuSeconds();
    reopened.Write(path.c_str());
    saveSeconds += CpuSeconds() - start;
    // What opening and every question before the project goes add: the fingerprint of what a save would write.
    start = CpuSeconds();
    benchmark::DoNotOptimize(reopened.Fingerprint());
    fingerprintSeconds += CpuSeconds() - start;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["save_s"] = saveSeconds / static_cast<double>(state.iterations());
  state.counters["fingerprint_s"] = fingerprintSeconds / static_cast<double>(state.iterations());
  if (!loadSeconds.empty()) {
    state.counters["first_MBps"] = bytes / 1e6 / loadSeconds.front();
    state.counters["first_faults"] = loadFaults.front();
  }
  if (loadSeconds.size() > 1) {
    double later = 0, laterFaults = 0;
    for (size_t i = 1; i < loadSeconds.size(); ++i) {
      later += loadSeconds[i];
      laterFaults += loadFaults[i];
    }
    const auto count = static_cast<double>(loadSeconds.size() - 1);
    state.counters["later_MBps"] = bytes / 1e6 * count / later;
    state.counters["later_faults"] = laterFaults / count;
  }
  std::remove(path.c_str());
}

// Loads of the analysed project in a program just started, as a user opens one: the first load takes every page of
// its memory fresh from the system, the later ones reuse what the one before gave back. Each load prints its CPU
// seconds (the faults' time in the system included) and page faults on a line.
constexpr char kColdLoadOption[] = "--orv-cold-load=";
constexpr int kLoadsPerProgram = 3;

int LoadInFreshProgram(const char* path) {
  Program();
  for (int i = 0; i < kLoadsPerProgram; ++i) {
    const double start = CpuSeconds(), faultsBefore = PageFaults();
    auto reopened = std::make_unique<CProject>();
    const bool loaded = reopened->Load(true, path, false);
    const double seconds = CpuSeconds() - start, faults = PageFaults() - faultsBefore;
    benchmark::DoNotOptimize(reopened->GetStoryCount());
    // The project as loaded, saved again for a byte comparison with the file it came from.
    if (const char* folder = std::getenv("ORV_BENCH_SAVE_DIR"); folder && loaded && i == 0) {
      const std::string again = std::string(folder) + "/reloaded.prj";
      if (!reopened->Write(again.c_str())) return 1;
    }
    reopened.reset();
    if (!loaded) return 1;
    std::printf("%.9f %.0f\n", seconds, faults);
  }
  return 0;
}

// The analysed 20-storey project saved once, then loaded by fresh copies of this program, one per iteration.
void BM_AnalysedProjectLoad(benchmark::State& state) {
  const auto storeys = static_cast<int32_t>(state.range(0));
  const auto bays = static_cast<int32_t>(state.range(1));
  CProject* project = Building(storeys, bays);
  for (const auto& step : Steps())
    if (!step.second()) {
      state.SkipWithError("a step of the analysis stopped");
      return;
    }
  const std::string path = "/tmp/orv-bench-analysed-" + std::to_string(getpid()) + ".prj";
  double bytes = 0;
  if (!WriteProject(*project, path, &bytes)) {
    state.SkipWithError("the project could not be written");
    return;
  }
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
    state.SkipWithError("the program's own path is unknown");
    return;
  }
  const std::string command = std::string("'") + self + "' " + kColdLoadOption + path;
  std::vector<double> first, later, firstFaults, laterFaults;
  for (auto _ : state) {
    std::FILE* child = popen(command.c_str(), "r");
    double seconds = 0, faults = 0;
    for (int i = 0; child && std::fscanf(child, "%lf %lf", &seconds, &faults) == 2; ++i) {
      (i == 0 ? first : later).push_back(seconds);
      (i == 0 ? firstFaults : laterFaults).push_back(faults);
      if (i == 0) state.SetIterationTime(seconds);
    }
    if (!child || pclose(child) != 0) state.SkipWithError("the fresh program could not load the project");
  }
  std::remove(path.c_str());
  auto mean = [](const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
  };
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["file_MB"] = bytes / 1e6;
  if (!first.empty()) {
    state.counters["first_MBps"] = bytes / 1e6 / mean(first);
    state.counters["first_MBps_best"] = bytes / 1e6 / *std::min_element(first.begin(), first.end());
    state.counters["first_faults"] = mean(firstFaults);
  }
  if (!later.empty()) {
    state.counters["later_MBps"] = bytes / 1e6 / mean(later);
    state.counters["later_faults"] = mean(laterFaults);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int32_t storeys : kStoreySteps) b->Args({storeys, kGrowthBays});
  for (int32_t bays : kBaySteps)
    if (bays != kGrowthBays) b->Args({kGrowthStoreys, bays});
}

BENCHMARK(BM_BuildingRun)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildingSaveAndLoad)->Args({20, 10})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnalysedProjectLoad)->Args({20, 10})->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kColdLoadOption, sizeof kColdLoadOption - 1) == 0)
    return LoadInFreshProgram(argv[1] + sizeof kColdLoadOption - 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Between consecutive sizes, smallest first: log(time ratio) / log(equation ratio), n the building's size.
  const auto exponents = [](const GrowthPoints& points, const std::vector<std::pair<int32_t, int32_t>>& sizes) {
    for (size_t i = 1; i < sizes.size(); ++i) {
      const auto earlier = points.find(sizes[i - 1]), later = points.find(sizes[i]);
      if (earlier == points.end() || later == points.end() || earlier->second <= 0 || later->second <= 0) {
        std::printf("   -   ");
        continue;
      }
      const double n0 = Equations(sizes[i - 1].first, sizes[i - 1].second);
      const double n1 = Equations(sizes[i].first, sizes[i].second);
      std::printf(" n^%.2f", std::log(later->second / earlier->second) / std::log(n1 / n0));
    }
  };
  std::vector<std::pair<int32_t, int32_t>> alongStoreys, alongBays;
  for (int32_t storeys : kStoreySteps) alongStoreys.emplace_back(storeys, kGrowthBays);
  for (int32_t bays : kBaySteps) alongBays.emplace_back(kGrowthStoreys, bays);
  for (auto& [name, points] : Growth()) {
    std::printf("growth of %-10s  storeys 10-20-40 at %d bays:", name.c_str(), kGrowthBays);
    exponents(points, alongStoreys);
    std::printf("   bays 4-10-20 at %d storeys:", kGrowthStoreys);
    exponents(points, alongBays);
    std::printf("\n");
  }
  return 0;
}
