// Speed of saving and loading objects in the project format and in the GPD text format, beside plain fwrite and
// fread of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/GpdFile.h"

namespace {

// An object as both formats store a beam's worth of it: its kind, handle, layer, colour, two end points, an
// elevation, a height, a width and two node identifiers.
struct Object {
  // The fields are written one at a time, never as a block of memory, so the layout of this struct
  // doesn't affect either format.
  int32_t kind, handle, layer, color;
  double x1, y1, x2, y2, elevation, height, width;
  int32_t node1, node2;
};

Object MakeObject(int32_t i) {
  const double x = 0.25 * (i % 400), y = 0.25 * (i / 400);
  return {3, i + 1, 2, 7, x, y, x + 4.5, y + 0.125, 3.0 * (i % 7), 0.6, 0.3, 2 * i + 1, 2 * i + 2};
}

// The folder is created on the first call, and the name keeps its closing slash because callers
// append a bare file name. Nothing here deletes the files afterwards.
std::string Folder() {
  static const std::string folder = [] {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / "orv-bench-files";
    std::filesystem::create_directories(p);
    return p.string() + "/";
  }();
  return folder;
}

// Writer and reader are given the same header text, so a change here reaches both.
const char kHeader[] = "ORV BENCH\r\n";

// The count goes first, then each object's values without names or separators of their own.
// LoadProject must therefore read the same types in exactly this order.
void SaveProject(const std::string& path, int32_t n) {
  CBinaryFile file(path.c_str(), ORV_FILE_WRITE, kHeader, false);
  file.WriteInt(n);
  for (int32_t i = 0; i < n; ++i) {
    const Object o = MakeObject(i);
    for (int32_t v : {o.kind, o.handle, o.layer, o.color}) file.WriteInt(v);
    for (double v : {o.x1, o.y1, o.x2, o.y2, o.elevation, o.height, o.width}) file.WriteDouble(v);
    file.WriteInt(o.node1);
    file.WriteInt(o.node2);
  }
  file.Close();
}

// The sum makes the result depend on every object loaded, and the benchmark hands it to
// DoNotOptimize. The object of i = 401 adds its handle 402 and x2 cut from 4.75 to 4, together
// 406.
int64_t LoadProject(const std::string& path) {
  CBinaryFile file(path.c_str(), ORV_FILE_READ, kHeader, false);
  int32_t n = 0;
  file.ReadInt(&n);
  int64_t sum = 0;
  for (int32_t i = 0; i < n; ++i) {
    Object o;
    for (int32_t* v : {&o.kind, &o.handle, &o.layer, &o.color}) file.ReadInt(v);
    for (double* v : {&o.x1, &o.y1, &o.x2, &o.y2, &o.elevation, &o.height, &o.width}) file.ReadDouble(v);
    file.ReadInt(&o.node1);
    file.ReadInt(&o.node2);
    sum += o.handle + static_cast<int64_t>(o.x2);
  }
  file.Close();
  return sum;
}

// Unlike the project format, each value carries a name and each object is a block of its own, so
// no count is written. The kind isn't written as a field either.
void SaveGpd(const std::string& path, int32_t n) {
  CGpdFile file(path.c_str(), 1);
  for (int32_t i = 0; i < n; ++i) {
    const Object o = MakeObject(i);
    file.WriteBegin("KIRIS");
    file.WriteInt("HANDLE", o.handle);
    file.WriteInt("LAYER", o.layer);
    file.WriteInt("COLOR", o.color);
    file.WritePoint2("P1", o.x1, o.y1);
    file.WritePoint2("P2", o.x2, o.y2);
    file.WriteDouble("ELEV", o.elevation);
    file.WriteDouble("HEIGHT", o.height);
    file.WriteDouble("WIDTH", o.width);
    // The two nodes share one name and are told apart by the index, which LoadGpd must repeat.
    file.WriteIndexedInt(1, "NODE", o.node1);
    file.WriteIndexedInt(2, "NODE", o.node2);
    file.WriteEnd("KIRIS");
  }
  file.Close();
}

int64_t LoadGpd(const std::string& path) {
  CGpdFile file(path.c_str(), 0);
  int64_t sum = 0;
  // The blocks themselves end the loop, in place of the count that LoadProject reads first.
  while (file.NextBlock()) {
    Object o{};
    Point2D p1, p2;
    file.GetInt("HANDLE", &o.handle);
    file.GetInt("LAYER", &o.layer);
    file.GetInt("COLOR", &o.color);
    file.GetPoint2("P1", &p1);
    file.GetPoint2("P2", &p2);
    file.GetDouble("ELEV", &o.elevation, 0.0);
    file.GetDouble("HEIGHT", &o.height, 0.0);
    file.GetDouble("WIDTH", &o.width, 0.0);
    file.GetIndexedInt(1, "NODE", &o.node1);
    file.GetIndexedInt(2, "NODE", &o.node2);
    // The end points are read into p1 and p2 rather than into o, so p2.x stands for the x2 that
    // LoadProject adds.
    sum += o.handle + static_cast<int64_t>(p2.x);
  }
  file.Close();
  return sum;
}

// A short read gives back an empty vector rather than a partly filled one. A path that doesn't
// exist already throws at file_size.
std::vector<char> Bytes(const std::string& path) {
  std::vector<char> bytes(std::filesystem::file_size(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f) {
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    std::fclose(f);
  }
  return bytes;
}

// The saved file of a format at a size, made once.
const std::string& Saved(bool gpd, int32_t n) {
  static std::string paths[2][6];
  int index = 0;
  // Each division by ten moves one slot on: 1000 gives 0, 10000 gives 1 and 100000 gives 2. Sizes
  // must be powers of ten, since 2000 would share slot 1 with 10000; six slots reach up to
  // 100,000,000.
  for (int32_t k = n; k > 1000; k /= 10) ++index;
  std::string& path = paths[gpd ? 1 : 0][index];
  // An empty path means the file hasn't been made in this run. A file left by an earlier run is
  // written anew, so it always matches the current MakeObject.
  if (path.empty()) {
    path = Folder() + (gpd ? "objects-" : "project-") + std::to_string(n) + (gpd ? ".gpd" : ".prj");
    if (gpd)
      SaveGpd(path, n);
    else
      SaveProject(path, n);
  }
  return path;
}

void BM_ProjectFile_Save(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  // The name differs from those Saved() gives out, so saving never overwrites a file the loading
  // benchmarks read.
  const std::string path = Folder() + "save.prj";
  for (auto _ : state) SaveProject(path, n);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_ProjectFile_Load(benchmark::State& state) {
  // The file is made before the loop, so writing it isn't counted as loading.
  const std::string& path = Saved(false, static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LoadProject(path));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_GpdFile_Save(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  const std::string path = Folder() + "save.gpd";
  for (auto _ : state) SaveGpd(path, n);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_GpdFile_Load(benchmark::State& state) {
  const std::string& path = Saved(true, static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LoadGpd(path));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

// The yardsticks: the same bytes written whole with fwrite (then renamed into place, as the formats do) and read
// whole with fread.
void PlainSave(benchmark::State& state, bool gpd) {
  // The bytes are a real saved file of the same format and size, read before the loop, so the loop
  // measures writing alone.
  const std::vector<char> bytes = Bytes(Saved(gpd, static_cast<int32_t>(state.range(0))));
  const std::string path = Folder() + "plain.bin", temporary = path + ".tmp";
  for (auto _ : state) {
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("write failed");
    // Closing writes out what stdio still buffers, so it has to come before the rename. The rename
    // replaces the file of the previous iteration.
    if (f) std::fclose(f);
    std::filesystem::rename(temporary, path);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void PlainLoad(benchmark::State& state, bool gpd) {
  const std::string& path = Saved(gpd, static_cast<int32_t>(state.range(0)));
  // One buffer of the file's size serves all iterations, so neither allocation nor parsing enters
  // the yardstick's time.
  std::vector<char> bytes(std::filesystem::file_size(path));
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("read failed");
    if (f) std::fclose(f);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_PlainFwrite_ProjectBytes(benchmark::State& state) { PlainSave(state, false); }
void BM_PlainFread_ProjectBytes(benchmark::State& state) { PlainLoad(state, false); }
void BM_PlainFwrite_GpdBytes(benchmark::State& state) { PlainSave(state, true); }
void BM_PlainFread_GpdBytes(benchmark::State& state) { PlainLoad(state, true); }

// Each count arrives as state.range(0). Keep them to powers of ten, as the slots in Saved()
// require.
void ObjectCounts(benchmark::internal::Benchmark* b) {
  for (int64_t n : {1000, 10000, 100000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

// Each format's benchmark is registered just before its yardstick, so the two stand together in
// the report.
BENCHMARK(BM_ProjectFile_Save)->Apply(ObjectCounts);
BENCHMARK(BM_PlainFwrite_ProjectBytes)->Apply(ObjectCounts);
BENCHMARK(BM_ProjectFile_Load)->Apply(ObjectCounts);
BENCHMARK(BM_PlainFread_ProjectBytes)->Apply(ObjectCounts);
BENCHMARK(BM_GpdFile_Save)->Apply(ObjectCounts);
BENCHMARK(BM_PlainFwrite_GpdBytes)->Apply(ObjectCounts);
BENCHMARK(BM_GpdFile_Load)->Apply(ObjectCounts);
BENCHMARK(BM_PlainFread_GpdBytes)->Apply(ObjectCounts);
