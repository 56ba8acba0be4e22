// libFuzzer entry for the program's readers of files that come from other people: the first byte of an input
// chooses the reader, the rest is the file after its header (block, project) or the whole file (GPD, stair text,
// report command file, member filter lines, texture bitmap, texture table value). A file that is read is drawn as its
// preview and written again, and what was written must read back; a report command file is laid out on the PDF
// printer's pages. Run it without $DISPLAY: the program's display choice is then the headless one.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "architecture/StairDefinition.h"
#include "design/FilterCondition.h"
#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/GeneralOptions.h"
#include "model/GpdProject.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "render/RenderLayerServices.h"
#include "render/Texture.h"
#include "render/TextureTable.h"
#include "reportview/ReportDocument.h"
#include "reportview/ReportLayout.h"
#include "shell/DrawingWnd.h"
#include "ui/ProjectPreview.h"

namespace {

std::string g_folder;
std::unique_ptr<CProject> g_project;

std::string PathOf(const char* name) { return g_folder + "/" + name; }

bool WriteInput(const std::string& path, const char* header, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  if (header) std::fwrite(header, 1, std::strlen(header) + 1, file);
  if (size) std::fwrite(data, 1, size, file);
  return std::fclose(file) == 0;
}

bool ReadBlock(const std::string& path, CLinkedList* read) {
  CBinaryFile stream(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  if (stream.GetError()) return false;
  BYTE freeWindow = 0;
  CDrawingWnd* plan = static_cast<CDrawingWnd*>(g_project->GetStory(0)->GetWindow());
  const bool whole =
      stream.ReadByte(&freeWindow) && ReadObjectList(nullptr, read, stream, plan, true) && !stream.HasReadFailed();
  if (!whole) FreeNamedObjects(read);
  return whole;
}

void FuzzBlock(const uint8_t* data, size_t size) {
  const std::string path = PathOf("input.blk"), again = PathOf("again.blk");
  if (!WriteInput(path, ORV_BLOCK_FILE_HEADER, data, size)) return;
  CLinkedList* read = CLinkedList::Create();
  if (ReadBlock(path, read)) {
    HGLOBAL picture = nullptr;
    if (RenderBlockFilePreview(path.c_str(), &picture, 80, 60)) GlobalFree(picture);
    {
      CBinaryFile stream(again.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
      stream.WriteByte(0);
      WriteObjectList(nullptr, read, stream, true);
      stream.Close();
    }
    CLinkedList* reread = CLinkedList::Create();
    if (!ReadBlock(again, reread)) std::abort();  // written, then refused
    FreeNamedObjects(reread);
    reread->Free();
  }
  FreeNamedObjects(read);
  read->Free();
}

void FuzzProject(const uint8_t* data, size_t size) {
  const std::string path = PathOf("input.prj"), again = PathOf("again.prj");
  if (!WriteInput(path, ORV_PROJECT_FILE_HEADER, data, size)) return;
  ProjectPreviewRecord record{};
  if (RenderProjectPreview(path.c_str(), record, 80, 60) && record.picture) GlobalFree(record.picture);
  CProject project;
  if (!project.Load(false, path.c_str(), false)) return;
  if (project.Write(again.c_str())) {
    CProject reread;
    if (!reread.Load(false, again.c_str(), false)) std::abort();
  }
}

void FuzzGpd(const uint8_t* data, size_t size) {
  const std::string path = PathOf("input.gpd"), again = PathOf("again.gpd");
  if (!WriteInput(path, nullptr, data, size)) return;
  if (!LoadGpdFile(path.c_str())) return;
  if (SaveGpdFile(again.c_str()) && !LoadGpdFile(again.c_str())) std::abort();
}

void FuzzStairText(const uint8_t* data, size_t size) {
  const std::string path = PathOf("input.txt");
  if (!WriteInput(path, nullptr, data, size)) return;
  CStairDefinition definition;
  definition.Load(path.c_str());
}

// The file's lines without their line ends, as the viewer reads them.
std::vector<std::string> InputLines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

void FuzzReport(const uint8_t* data, size_t size) {
  const ReportDocument document = ParseReportLines(InputLines(data, size));
  CDC printer;
  if (!printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr)) return;
  {
    const CReportLayout layout(document, printer.GetSafeHdc());
    if (layout.PageCount() < 1) std::abort();  // a report always has a page
  }
  printer.DeleteDC();
}

void FuzzFilter(const uint8_t* data, size_t size) {
  for (const std::string& line : InputLines(data, size)) {
    CFilterCondition condition;
    ParseFilterLine(line.c_str(), condition);
  }
}

void FuzzTexture(const uint8_t* data, size_t size) {
  const std::string path = PathOf("input.bmp");
  if (!WriteInput(path, nullptr, data, size)) return;
  CTexture texture;
  texture.LoadFile(path.c_str());
}

void FuzzTextureValue(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  bool seeThrough = false;
  const double width = TextureWidthOfValue(value.c_str(), seeThrough);
  if (!std::isfinite(width)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/orv-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  g_folder = pattern;
  std::filesystem::create_directories(g_folder + "/config");
  setenv("XDG_CONFIG_HOME", (g_folder + "/config").c_str(), 1);
  if (chdir(g_folder.c_str()) != 0) std::abort();
  g_objectSettings = new CObjectSettings;
  g_designSettings = new CDesignSettings;
  g_generalOptions = new CGeneralOptions;
  g_layerTable = new CLayerTable;
  g_penWidths.fill(0.5);
  // Every layer's readers, so that a project or block holds every kind the program reads: lights and cameras,
  // camera paths and rebar shapes among them.
  InstallRenderLayerServices();
  g_project = std::make_unique<CProject>();
  g_project->InitNew("Fuzz");
  SetOpenProject(g_project.get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 8) {
    case 0:
      FuzzBlock(data + 1, size - 1);
      break;
    case 1:
      FuzzProject(data + 1, size - 1);
      break;
    case 2:
      FuzzGpd(data + 1, size - 1);
      break;
    case 3:
      FuzzStairText(data + 1, size - 1);
      break;
    case 4:
      FuzzReport(data + 1, size - 1);
      break;
    case 5:
      FuzzFilter(data + 1, size - 1);
      break;
    case 6:
      FuzzTexture(data + 1, size - 1);
      break;
    default:
      FuzzTextureValue(data + 1, size - 1);
      break;
  }
  return 0;
}
