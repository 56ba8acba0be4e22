// The project file: header, settings records, layer table, the project's own fields, storeys with their plan
// windows, free windows, modal results and analysis state, read with every value checked and written atomically.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndHost.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/StoredNumbers.h"
#include "model/Story.h"
#include "resources/model.h"

namespace {

// The two 32-bit words of the object settings record that the project file carries once more on their own, right
// after the storey counts: the record's bytes 2124 and 2132, whichever fields or padding hold them.
constexpr int32_t kCarriedWordOffsets[2] = {2124, 2132};

void GetCarriedWords(const CObjectSettings& settings, int32_t words[2]) {
  const std::vector<BYTE> image = WriteSettingsImage(settings);
  for (int w = 0; w < 2; ++w) {
    uint32_t value = 0;
    if (!image.empty())
      for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(image[kCarriedWordOffsets[w] + i]) << (8 * i);
    words[w] = static_cast<int32_t>(value);
  }
}

void SetCarriedWords(CObjectSettings& settings, const int32_t words[2]) {
  std::vector<BYTE> image = WriteSettingsImage(settings);
  if (image.empty()) return;
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < 4; ++i)
      image[kCarriedWordOffsets[w] + i] = static_cast<BYTE>(static_cast<uint32_t>(words[w]) >> (8 * i));
  ReadSettingsImage(image.data(), static_cast<int32_t>(image.size()), settings);
}

// The fewest bytes a storey record can take (empty texts, no quake rows) and a window record (no texts, contour,
// layers, nodes or objects): bounds that tell a lying count from one the file can hold.
constexpr int64_t kMinStoryRecordBytes = 1 + 8 + 8 + 4 + 8 * 21 + 8 * 42 + 1 + 1 + 8 * 4 + 6 + 2 * (4 + 16);
constexpr int64_t kMinWindowRecordBytes = 200;
constexpr int64_t kSectionSettingsBytes = CSectionSettings::SIZE;

bool CountFits(CBinaryFile& stream, int32_t count, int64_t minimumBytes) {
  if (count >= 0 && count <= stream.GetRemaining() / minimumBytes) return true;
  stream.FailRead();
  return false;
}

// The stretches of the settings records that hold how the project was last put out, not what it is: the options
// the render, section and print dialogs take each time they run (the object settings' render and section records
// at 6768 to 7992, the plot dialog's filled fonts at 295 of the drafting record at 11048, and its print page at 11536
// to its end) and the calculation report's and take-off's choices (the design settings' last two records, 1880 to
// its end). By the records' stored offsets, in order.
struct OutputStretch {
  int32_t begin, end;
};
constexpr OutputStretch kObjectSettingsOutput[] = {
    {6768, 7992}, {11048 + 295, 11048 + 296}, {11536, CObjectSettings::SIZE}};
constexpr OutputStretch kDesignSettingsOutput[] = {{1880, CDesignSettings::SIZE}};

// A settings record as its stored image, the bytes its writer writes, with its output stretches written as view
// state.
template <typename Record, size_t N>
void WriteSettingsRecordMarked(CBinaryFile& stream, const Record& record, const OutputStretch (&output)[N]) {
  const std::vector<BYTE> image = WriteSettingsImage(record);
  if (image.empty()) {
    record.Save(stream);  // a layout no image can hold; the stream's writer fails the same way
    return;
  }
  int32_t at = 0;
  for (const OutputStretch& stretch : output) {
    stream.WriteBytes(image.data() + at, stretch.begin - at);
    const CViewStateBytes viewState(stream);
    stream.WriteBytes(image.data() + stretch.begin, stretch.end - stretch.begin);
    at = stretch.end;
  }
  stream.WriteBytes(image.data() + at, static_cast<int32_t>(image.size()) - at);
}

}  // namespace

// Reading

bool CProject::Load(bool takeSettings, LPCSTR path, bool showErrors) {
  Clear();
  ResetFields();
  CBinaryFile stream(path, ORV_FILE_READ, ORV_PROJECT_FILE_HEADER, showErrors);
  if (stream.GetError()) return false;  // the stream has shown message 22940 when asked to

  const auto refuse = [&](bool damagedSettings, const std::string& damage) {
    stream.Close();
    Clear();
    ResetFields();
    if (!showErrors) return false;
    if (damagedSettings)
      ShowDamagedSettings(path, damage);
    else
      ShowDamagedRecord(path, stream);
    return false;
  };

  // The settings records, pen widths and layer table are read aside and checked, every value against what the
  // program could have written and what its dialogs allow, before any of them reaches the program.
  auto objectSettings = std::make_unique<CObjectSettings>(g_objectSettings ? *g_objectSettings : CObjectSettings());
  auto designSettings = std::make_unique<CDesignSettings>(g_designSettings ? *g_designSettings : CDesignSettings());
  auto penWidths = std::make_unique<std::array<double, PEN_WIDTH_COUNT>>();
  bool ok = objectSettings->Load(stream) && designSettings->Load(stream);
  for (double& width : *penWidths) ok = ok && stream.ReadDouble(&width);
  std::unique_ptr<CLayerTable> layers;
  if (ok) layers = std::make_unique<CLayerTable>(stream);
  if (!ok || stream.HasReadFailed()) return refuse(false, "");
  std::string damage;
  bool sane = objectSettings->IsSane(&damage) && designSettings->IsSane(&damage);
  for (double width : *penWidths) sane = sane && IsSanePenWidth(width);
  if (!sane) return refuse(true, damage);

  // The body is read under the settings it was written with, as the windows it builds and the objects it regenerates
  // take their defaults, limits and weights from them; the program's own come back when the file is refused.
  struct Kept {
    std::unique_ptr<CObjectSettings> objectSettings;
    std::unique_ptr<CDesignSettings> designSettings;
    std::unique_ptr<std::array<double, PEN_WIDTH_COUNT>> penWidths;
    CLayerTable* layers = nullptr;
  } kept;
  const bool installed = takeSettings && g_objectSettings && g_designSettings;
  if (installed) {
    kept.objectSettings = std::make_unique<CObjectSettings>(*g_objectSettings);
    kept.designSettings = std::make_unique<CDesignSettings>(*g_designSettings);
    kept.penWidths = std::make_unique<std::array<double, PEN_WIDTH_COUNT>>(g_penWidths);
    kept.layers = g_layerTable;
    *g_objectSettings = *objectSettings;
    *g_designSettings = *designSettings;
    g_penWidths = *penWidths;
    g_layerTable = layers.release();
  }
  const auto restore = [&] {
    if (!installed) return;
    *g_objectSettings = *kept.objectSettings;
    *g_designSettings = *kept.designSettings;
    g_penWidths = *kept.penWidths;
    delete g_layerTable;
    g_layerTable = kept.layers;
  };

  int32_t carriedWords[2] = {0, 0};
  ok = ReadBody(stream, carriedWords) && !stream.HasReadFailed();
  if (!ok) {
    Clear();  // the windows go while the settings they were built under still stand
    restore();
    return refuse(false, "");
  }

  // The words the file carries on their own, put into the settings the project leaves standing, are checked too.
  auto carried =
      std::make_unique<CObjectSettings>(takeSettings || !g_objectSettings ? *objectSettings : *g_objectSettings);
  SetCarriedWords(*carried, carriedWords);
  if (!carried->IsSane(&damage)) {
    Clear();
    restore();
    return refuse(true, damage);
  }
  stream.Close();

  if (takeSettings && !installed) {
    if (!g_objectSettings) g_objectSettings = new CObjectSettings;
    if (!g_designSettings) g_designSettings = new CDesignSettings;
    *g_designSettings = *designSettings;
    g_penWidths = *penWidths;
    delete g_layerTable;
    g_layerTable = layers.release();
  }
  if (installed) delete kept.layers;
  if (g_objectSettings) *g_objectSettings = *carried;
  SetSettingsText(m_path, path);
  return true;
}

// The project's own fields behind the layer table, field by field.
bool CProject::ReadBody(CBinaryFile& stream, int32_t carriedWords[2]) {
  int32_t storyCount = 0;
  bool ok = stream.ReadString(m_name, PROJECT_NAME_SIZE) && stream.ReadInt(&m_baseStory) &&
            stream.ReadInt(&storyCount) && stream.ReadInt(&m_workingMode) && stream.ReadInt(&m_nextHandle) &&
            stream.ReadInt(&m_nextNodeId);
  for (auto& text : m_texts) ok = ok && stream.ReadString(text, PROJECT_TEXT_SIZE);
  for (double& area : m_areas) ok = ok && stream.ReadDouble(&area);
  for (int32_t& count : m_storeyCounts) ok = ok && stream.ReadInt(&count);
  ok = ok && stream.ReadInt(&carriedWords[0]) && stream.ReadInt(&carriedWords[1]);
  if (!ok) return false;
  // A project has at least one storey, and its base storey is one of them; its counters leave room for new objects
  // and nodes.
  if (m_nextHandle < 0 || m_nextHandle >= OBJECT_HANDLE_LIMIT || m_nextNodeId < 0 ||
      m_nextNodeId >= OBJECT_HANDLE_LIMIT || storyCount < 1 || !CountFits(stream, storyCount, kMinStoryRecordBytes) ||
      m_baseStory < 0 || m_baseStory >= storyCount) {
    stream.FailRead();
    return false;
  }

  int32_t sectionCount = 0;
  if (!stream.ReadInt(&sectionCount) || !CountFits(stream, sectionCount, 4 + kSectionSettingsBytes)) return false;
  for (int32_t i = 0; i < sectionCount; ++i) {
    auto section = std::make_unique<CSectionDef>();
    int32_t pointCount = 0;
    if (!stream.ReadInt(&pointCount) || !CountFits(stream, pointCount, 16)) return false;
    section->points.resize(static_cast<size_t>(pointCount));
    for (Point2D& point : section->points)
      if (!stream.ReadPoint2(&point)) return false;
    if (!stream.ReadBytes(section->settings.data(), static_cast<int32_t>(section->settings.size()))) return false;
    m_sections.push_back(std::move(section));
  }

  for (int32_t i = 0; i < storyCount; ++i) {
    auto* story = new CStory("", this, false);
    m_stories.push_back(story);
    if (!story->Load(stream, this)) return false;
  }

  int32_t freeCount = 0;
  if (!stream.ReadInt(&freeCount) || !CountFits(stream, freeCount, kMinWindowRecordBytes)) return false;
  CDrawingWndHost* host = GetDrawingWndHost();
  if (freeCount > 0 && !host) {
    stream.FailRead();
    return false;
  }
  for (int32_t i = 0; i < freeCount; ++i) {
    CDrawingWnd* window = host->CreateWindow(nullptr, WINDOW_KIND_FREE, "");
    host->SetLinkRepairWord(window, 0);
    m_freeWindows.push_back(window);
    if (!host->LoadContents(window, stream)) {
      char place[RES_STRING_SIZE] = {};
      FormatResString(place, sizeof place, IDS_DAMAGE_IN_FREE_WINDOW, i + 1);
      stream.SetDamagePlace(place);
      return false;
    }
  }

  ok = stream.ReadInt(&m_activeWindowIndex) && m_modalX.Read(stream) && m_modalY.Read(stream) &&
       stream.ReadInt(&m_analysisMode);
  ok = ok && stream.ReadInt(&m_codeEdition) && stream.ReadInt(&m_ductilityLevel);
  return ok && stream.ReadBytes(m_analysisDone.data(), static_cast<int32_t>(m_analysisDone.size())) &&
         stream.ReadInt(&m_nextSectionNumber);
}

// Writing

bool CProject::Write(LPCSTR path, Sha256Digest* written) {
  CDrawingWndHost* host = GetDrawingWndHost();
  if (!host && GetWindowCount() > 0) return false;  // the windows' records cannot be written without the shell
  CBinaryFile stream(path, ORV_FILE_WRITE, ORV_PROJECT_FILE_HEADER, false);
  if (stream.GetError()) return false;
  CSha256 digest;
  // The fingerprint is taken from the bytes as they go to the file: no second pass over the project.
  stream.SetDigest(&digest);
  try {
    WriteContents(stream);
    // The previous file is kept as the backup just before the new one replaces it; a write that fails before this
    // point leaves both as they were.
    if ((!g_generalOptions || g_generalOptions->m_keepBackup) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
      CopyFileA(path, BackupPathOf(path).c_str(), FALSE);
    stream.Close();
  } catch (const ORV_FILE&) {
    return false;  // the stream has thrown its partial file away; the target is untouched
  }
  SetSettingsText(m_path, path);
  if (written) *written = digest.Finish();
  return true;
}

void CProject::WriteContents(CBinaryFile& stream) const {
  WriteSettingsRecordMarked(stream, g_objectSettings ? *g_objectSettings : CObjectSettings(), kObjectSettingsOutput);
  WriteSettingsRecordMarked(stream, g_designSettings ? *g_designSettings : CDesignSettings(), kDesignSettingsOutput);
  for (double width : g_penWidths) stream.WriteDouble(width);
  if (g_layerTable)
    g_layerTable->Save(stream);
  else
    CLayerTable().Save(stream);
  WriteBody(stream);
}

void CProject::WriteBody(CBinaryFile& stream) const {
  stream.WriteString(m_name);
  stream.WriteInt(m_baseStory);
  stream.WriteInt(GetStoryCount());
  {
    const CViewStateBytes viewState(stream);
    stream.WriteInt(m_workingMode);
  }
  {
    // The next free handle and node number move on their own (a take-off numbers the members it builds for a
    // while from them): a counter moving alone holds no work to lose.
    const CViewStateBytes viewState(stream);
    stream.WriteInt(m_nextHandle);
    stream.WriteInt(m_nextNodeId);
  }
  for (const auto& text : m_texts) stream.WriteString(text);
  for (double area : m_areas) stream.WriteDouble(area);
  for (int32_t count : m_storeyCounts) stream.WriteInt(count);
  int32_t carriedWords[2] = {0, 0};
  GetCarriedWords(g_objectSettings ? *g_objectSettings : CObjectSettings(), carriedWords);
  stream.WriteInt(carriedWords[0]);
  stream.WriteInt(carriedWords[1]);

  stream.WriteInt(static_cast<int32_t>(m_sections.size()));
  for (const auto& section : m_sections) {
    stream.WriteInt(static_cast<int32_t>(section->points.size()));
    for (const Point2D& point : section->points) stream.WritePoint2(point);
    stream.WriteBytes(section->settings.data(), static_cast<int32_t>(section->settings.size()));
  }
  for (const CStory* story : m_stories) story->Save(stream);

  CDrawingWndHost* host = GetDrawingWndHost();
  stream.WriteInt(GetFreeWindowCount());
  for (CDrawingWnd* window : m_freeWindows) host->SaveContents(window, stream);

  {
    const CViewStateBytes viewState(stream);
    stream.WriteInt(m_activeWindowIndex);
  }
  m_modalX.Write(stream);
  m_modalY.Write(stream);
  stream.WriteInt(m_analysisMode);
  stream.WriteInt(m_codeEdition);
  stream.WriteInt(m_ductilityLevel);
  stream.WriteBytes(m_analysisDone.data(), static_cast<int32_t>(m_analysisDone.size()));
  stream.WriteInt(m_nextSectionNumber);
}

// Unsaved work

Sha256Digest CProject::Fingerprint() const {
  if (!GetDrawingWndHost() && GetWindowCount() > 0) return {};  // as Write: no windows' records without the shell
  CSha256 digest;
  try {
    CBinaryFile stream(&digest);
    WriteContents(stream);
  } catch (const ORV_FILE&) {
    return {};  // a stream that writes no file does not fail; were it to, the project counts as changed
  }
  return digest.Finish();
}

void CProject::TakeSavedState() { TakeSavedState(Fingerprint()); }

void CProject::TakeSavedState(const Sha256Digest& saved) {
  m_savedState = saved;
  m_modified = 0;
}

bool CProject::HasUnsavedChanges() const {
  if (m_modified) return true;
  return m_savedState && Fingerprint() != *m_savedState;
}
