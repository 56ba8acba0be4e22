// Library element files and KTP index files written by the tests byte by byte, as the element file's layout gives
// them, and an application whose element cache reads them from the test's "KTP" folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "drafting/DraftingLayerServices.h"
#include "foundation/GeometryRecords.h"
#include "model/ObjectSettings.h"
#include "shell/OrvApp.h"
#include "ui/DraftingServices.h"

namespace orv::testing {

// One record of an element file: its type byte and its numbers (a face: 12 corner co-ordinates and the edge bits).
struct ElementRecord {
  int type;
  std::vector<double> values;
  int edges = 0;
};

inline ElementRecord FaceRecord(Point3D a, Point3D b, Point3D c, Point3D d, int edges = 0) {
  return {0, {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y, d.z}, edges};
}
inline ElementRecord LineRecord(Point3D a, Point3D b) { return {1, {a.x, a.y, a.z, b.x, b.y, b.z}}; }
inline ElementRecord CircleRecord3(Point3D c, double r) { return {2, {c.x, c.y, c.z, r}}; }
inline ElementRecord ArcRecord3(Point3D c, double r, double start, double end) {
  return {3, {c.x, c.y, c.z, r, start, end}};
}

// What an element file holds; the counts follow the records unless the test gives its own.
struct ElementContents {
  std::string title = "Masa";
  int titleLength = -1;                  // -1: the title's own length
  double box[6] = {2, 1, 0, 0, 0.8, 0};  // max x, max y, min x, min y, max z, min z
  std::vector<ElementRecord> records;
  int total = -1;                    // -1: the number of records
  int counts[4] = {-1, -1, -1, -1};  // faces, lines, circles, arcs; -1: counted from the records
  bool outlineMark = true;
  std::vector<Point2D> outline;
};

inline void PutShort(std::vector<unsigned char>& out, int v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

inline void PutDouble(std::vector<unsigned char>& out, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

inline std::vector<unsigned char> ElementFileBytes(const ElementContents& c) {
  std::vector<unsigned char> out;
  const std::string tag = "OrvMimari Library File V2.00";
  out.insert(out.end(), tag.begin(), tag.end());
  const int n = c.titleLength >= 0 ? c.titleLength : static_cast<int>(c.title.size());
  PutShort(out, n);
  std::string title = c.title;
  title.resize(static_cast<size_t>(n), ' ');
  out.insert(out.end(), title.begin(), title.end());
  out.push_back(0);
  for (double v : c.box) PutDouble(out, v);
  int counted[4] = {0, 0, 0, 0};
  for (const ElementRecord& r : c.records) ++counted[r.type & 3];
  const auto count = [&](int type) { return c.counts[type] >= 0 ? c.counts[type] : counted[type]; };
  PutShort(out, c.total >= 0 ? c.total : static_cast<int>(c.records.size()));
  PutShort(out, count(3));
  PutShort(out, count(0));
  PutShort(out, count(1));
  PutShort(out, count(2));
  for (const ElementRecord& r : c.records) {
    out.push_back(static_cast<unsigned char>(r.type));
    for (double v : r.values) PutDouble(out, v);
    if (r.type == 0) PutShort(out, r.edges);
  }
  if (c.outlineMark) {
    out.push_back(4);
    PutShort(out, static_cast<int>(c.outline.size()));
    for (const Point2D& p : c.outline) {
      PutDouble(out, p.x);
      PutDouble(out, p.y);
    }
  } else {
    out.push_back(0);
  }
  return out;
}

inline void WriteHostFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A table of 2 x 1 x 0.8 standing on the floor: its top face, one leg line, a circle and a quarter arc.
inline ElementContents TableContents() {
  ElementContents c;
  c.records = {FaceRecord({0, 0, 0.8}, {2, 0, 0.8}, {2, 1, 0.8}, {0, 1, 0.8}, 1), LineRecord({0, 0, 0}, {0, 0, 0.8}),
               CircleRecord3({1, 0.5, 0.8}, 0.25), ArcRecord3({1, 0.5, 0.8}, 0.5, 0, 90)};
  return c;
}

// A closed box of x by y by z: its six faces.
inline ElementContents BoxContents(double x, double y, double z) {
  ElementContents c;
  c.title = "Kutu";
  c.box[0] = x;
  c.box[1] = y;
  c.box[4] = z;
  const Point3D p[8] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
  c.records = {FaceRecord(p[0], p[3], p[2], p[1]), FaceRecord(p[4], p[5], p[6], p[7]),
               FaceRecord(p[0], p[1], p[5], p[4]), FaceRecord(p[1], p[2], p[6], p[5]),
               FaceRecord(p[2], p[3], p[7], p[6]), FaceRecord(p[3], p[0], p[4], p[7])};
  return c;
}

// The program's application object over the test's program folder (which holds "RUD", "STAIR" and "KTP"), with
// the drafting layer's element reader in place; the settings records are the application's while it lives.
class LibraryApp {
 public:
  explicit LibraryApp(const std::string& programFolder) : m_folder(programFolder) {
    for (const char* name : {"RUD", "STAIR", "KTP"}) std::filesystem::create_directories(m_folder + "/" + name);
    SetDraftingServices(&m_services);
    delete g_objectSettings;
    g_objectSettings = nullptr;
    m_app = std::make_unique<COrvApp>();
  }
  ~LibraryApp() {
    m_app.reset();
    SetDraftingServices(nullptr);
    // The fixture deletes its records at its end.
    g_objectSettings = new CObjectSettings;
  }
  LibraryApp(const LibraryApp&) = delete;
  LibraryApp& operator=(const LibraryApp&) = delete;

  COrvApp& App() { return *m_app; }
  std::string KtpPath(const std::string& name) const { return m_folder + "/KTP/" + name; }
  void WriteElement(const std::string& name, const ElementContents& contents) {
    WriteHostFile(KtpPath(name), ElementFileBytes(contents));
  }
  // The settings choose the element and its group.
  static void Choose(const char* element, const char* group) {
    std::snprintf(g_objectSettings->m_library.m_elementFile, sizeof g_objectSettings->m_library.m_elementFile, "%s",
                  element);
    std::snprintf(g_objectSettings->m_library.m_groupFile, sizeof g_objectSettings->m_library.m_groupFile, "%s", group);
  }

 private:
  std::string m_folder;
  CDraftingLayerServices m_services;
  std::unique_ptr<COrvApp> m_app;
};

}  // namespace orv::testing
