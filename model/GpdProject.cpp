// The project as a GPD text file: the layout check, the reader that replaces the open project's storeys only once
// the whole file is read, and the writer.
#include "model/GpdProject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingWndHost.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/StoredNumbers.h"
#include "model/Story.h"
#include "resources/shared.h"

namespace {

constexpr char kFirstLine[] = "GPD2";
constexpr char kEndWord[] = "DUMMY";

// The window block's keys, in the window's own order of its name counters.
constexpr LPCSTR kCounterKeys[] = {"COLUMN_COUNTER",  "WINDOW_COUNTER", "SFOUND_COUNTER",
                                   "CONBEAM_COUNTER", "BEAM_COUNTER",   "PANEL_COUNTER",
                                   "FOUND_COUNTER",   "SLAB_COUNTER",   "FOUNDSLAB_COUNTER"};

bool ReadsFirstLine(CGpdFile& stream) {
  char line[GPD_MAX_LINE + 1];
  return stream.IsOpen() && stream.ReadLine(line, sizeof line) && std::strcmp(line, kFirstLine) == 0;
}

bool SoundCounts(int32_t storyCount, int32_t baseStory) {
  return storyCount >= 1 && baseStory >= 0 && baseStory < storyCount;
}

// A counter of the next handle that leaves room for new objects.
bool SoundHandle(int32_t nextHandle) { return nextHandle >= 0 && nextHandle < OBJECT_HANDLE_LIMIT; }

// The objects of one window, sorted by handle so that a file is written the same way every time.
std::vector<CDrawObject*> ObjectsOf(CDrawingWnd* window) {
  std::vector<CDrawObject*> objects;
  CDrawingWndModel* model = ResolveWindowModel(window);
  CObjectSet* table = model ? model->GetObjectTable() : nullptr;
  if (!table) return objects;
  CObjectSetNode* node = table->GetFirstNode();
  for (int32_t n = table->GetCount(); n > 0 && node; --n, node = node->next)
    objects.push_back(static_cast<CDrawObject*>(node->item));
  std::sort(objects.begin(), objects.end(),
            [](const CDrawObject* a, const CDrawObject* b) { return a->m_handle < b->m_handle; });
  return objects;
}

void DeletePending(std::vector<std::vector<GpdPendingObject>>& pending) {
  for (auto& objects : pending)
    for (GpdPendingObject& entry : objects) delete entry.object;
  pending.clear();
}

}  // namespace

// The check

bool CheckGpdFile(LPCSTR path, bool report, GpdFileSummary* summary) {
  GpdFileSummary found;
  bool sound = false;
  {
    CGpdFile stream(path, 0);
    if (ReadsFirstLine(stream) && stream.NextBlock()) {
      stream.GetInt("STORY_COUNT", &found.storyCount);
      stream.GetInt("BASE_STORY", &found.baseStory);
      stream.GetInt("NEXT_HANDLE", &found.nextHandle);
      sound = SoundCounts(found.storyCount, found.baseStory) && SoundHandle(found.nextHandle);
      for (int32_t i = 0; sound && i < found.storyCount; ++i) {
        sound = stream.NextBlock() && stream.NextBlock();  // the storey block and the window block
        while (sound) {
          sound = stream.NextBlock();
          if (!sound || std::strcmp(stream.GetBlockType(), kEndWord) == 0) break;
          int32_t handle = 0;
          stream.GetInt("HANDLE", &handle);
          // A handle at the limit would leave the counter of the next one no room.
          sound = handle < OBJECT_HANDLE_LIMIT;
          found.highestHandle = std::max(found.highestHandle, handle);
        }
      }
    }
    stream.Close();
  }
  if (!sound) {
    if (report) ShowUnknownFileFormat(path ? path : "");
    return false;
  }
  if (summary) *summary = found;
  return true;
}

// Reading

bool LoadGpdFile(LPCSTR path) {
  CProject* project = GetOpenProject();
  if (!project || !CheckGpdFile(path, true)) return false;
  CGpdFile stream(path, 0);
  // The file was sound a moment ago; one that changed since is refused all the same, with the project unchanged.
  const bool read = ReadsFirstLine(stream) && project->ReadGpd(stream);
  stream.Close();
  if (!read) ShowDamagedFile(path, stream.GetDamagePlace(), stream.GetDamage());
  return read;
}

bool ReadGpdObjects(CGpdFile& stream, CDrawingWnd* window, std::vector<GpdPendingObject>* objects,
                    int32_t* highestHandle) {
  CDrawingWndModel* model = ResolveWindowModel(window);
  // An object's numbers lie within their reach, as in the binary records; a block with one beyond it is damaged,
  // and the file is refused.
  CStoredNumberScope numbers(stream);
  bool sound = false;
  for (int32_t place = 1; stream.NextBlock(); ++place) {
    if (std::strcmp(stream.GetBlockType(), kEndWord) == 0) {
      sound = true;
      break;
    }
    int32_t handle = 0;
    stream.GetInt("HANDLE", &handle);
    // The counter of the next handle goes above every handle read: one at the limit would leave it no room.
    if (handle >= OBJECT_HANDLE_LIMIT) break;
    *highestHandle = std::max(*highestHandle, handle);
    const GpdWordInfo* info = nullptr;
    if (CDrawObject* object = model ? CreateGpdObject(stream, model, &info) : nullptr)
      objects->push_back({object, info});
    if (numbers.HasFault()) {
      // A number beyond reach tells no words of its own: the record is named by its handle and kind.
      if (numbers.GetDamage().empty())
        stream.TellDamage(DamagedObjectWords(handle, info ? info->effectiveKind : 0, place));
      else
        stream.TellDamage(numbers.GetDamage());
      break;
    }
  }
  return sound;
}

bool CStory::ReadGpd(CGpdFile& stream, std::vector<GpdPendingObject>* objects, int32_t* highestHandle) {
  if (!stream.NextBlock()) return false;
  char name[STORY_NAME_SIZE] = {};
  stream.GetString("STORY_NAME", name, STORY_NAME_SIZE);
  SetName(name);
  stream.GetInt("STORY_NUMBER", &m_number);
  stream.GetDouble("ELEVATION", &m_elevation, 0.0);
  stream.GetDouble("HEIGHT", &m_height, 0.0);
  if (const std::string damage = LevelDamage(); !damage.empty()) {
    stream.TellDamage(damage);
    stream.SetDamagePlace(DamagePlace());
    return false;
  }

  if (!stream.NextBlock()) return false;
  if (CDrawingWndHost* host = GetDrawingWndHost(); host && m_window)
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kCounterKeys)); ++i) {
      int32_t value = 0;
      stream.GetInt(kCounterKeys[i], &value);
      host->SetNameCounter(m_window, i, value);
    }
  if (ReadGpdObjects(stream, m_window, objects, highestHandle)) return true;
  if (!stream.GetDamage().empty()) stream.SetDamagePlace(DamagePlace());
  return false;
}

bool CProject::ReadGpd(CGpdFile& stream) {
  if (!stream.NextBlock()) return false;
  char name[PROJECT_NAME_SIZE] = {};
  int32_t storyCount = 0;
  int32_t baseStory = 0;
  int32_t nextHandle = 0;
  stream.GetString("PROJECT_NAME", name, PROJECT_NAME_SIZE);
  stream.GetInt("STORY_COUNT", &storyCount);
  stream.GetInt("BASE_STORY", &baseStory);
  stream.GetInt("NEXT_HANDLE", &nextHandle);
  if (!SoundCounts(storyCount, baseStory) || !SoundHandle(nextHandle)) return false;

  // The new storeys and their objects are built aside; the project is touched only once all of them are read.
  std::vector<std::unique_ptr<CStory>> stories;
  std::vector<std::vector<GpdPendingObject>> pending;
  int32_t highest = 0;
  for (int32_t i = 0; i < storyCount; ++i) {
    stories.push_back(std::make_unique<CStory>("", this, true));
    pending.emplace_back();
    if (!stories.back()->ReadGpd(stream, &pending.back(), &highest)) {
      DeletePending(pending);
      return false;
    }
  }

  for (CStory* story : m_stories) delete story;
  m_stories.clear();
  for (auto& story : stories) m_stories.push_back(story.release());
  SetSettingsText(m_name, name);
  m_baseStory = baseStory;

  // Handles are unique in the project: the counter goes above every handle read (whatever the file says), and an
  // object with no usable handle takes a fresh one, so a reference by handle never finds two objects.
  m_nextHandle = std::max(nextHandle, highest + 1);
  std::set<int32_t> used;
  for (auto& objects : pending)
    for (GpdPendingObject& entry : objects)
      if (entry.object->m_handle <= 0 || !used.insert(entry.object->m_handle).second)
        entry.object->m_handle = TakeNextHandle();

  CDrawingWndHost* host = GetDrawingWndHost();
  for (size_t i = 0; i < m_stories.size(); ++i) {
    CStory* story = m_stories[i];
    CDrawingWnd* window = story->GetWindow();
    CDrawingWndModel* model = ResolveWindowModel(window);
    for (GpdPendingObject& entry : pending[i]) {
      CObjectSet* table = model ? model->GetObjectTable() : nullptr;
      if (!table) {
        delete entry.object;
        continue;
      }
      table->Add(entry.object);
      RunGpdFollowUp(entry.object, entry.info);
    }
    pending[i].clear();
    story->ShowPlanWindow(false);
    if (host && window) {
      host->ValidateLinks(window);
      host->RegenerateAll(window);
      if (m_workingMode == WORKING_MODE_CEILING) {
        char title[RES_STRING_SIZE + STORY_NAME_SIZE];
        FormatResString(title, sizeof title, IDS_CEILING_TITLE, story->m_name, story->m_elevation + story->m_height);
        host->SetTitle(window, title);
      } else {
        host->SetTitle(window, story->m_name);
      }
    }
  }
  return true;
}

// Writing

bool SaveGpdFile(LPCSTR path) {
  const CProject* project = GetOpenProject();
  if (!project) return false;
  try {
    CGpdFile stream(path, 1);
    if (!stream.IsOpen()) return false;
    stream.WriteLine(kFirstLine);
    project->WriteGpd(stream);
    stream.Close();
  } catch (const GPD_FILE&) {
    return false;  // the stream has thrown its partial file away; the target is untouched
  }
  return true;
}

void CProject::WriteGpd(CGpdFile& stream) const {
  stream.WriteBegin("PROJECT");
  stream.WriteString("PROJECT_NAME", m_name);
  stream.WriteInt("STORY_COUNT", GetStoryCount());
  stream.WriteInt("BASE_STORY", m_baseStory);
  stream.WriteInt("NEXT_HANDLE", m_nextHandle);
  stream.WriteEnd("PROJECT");
  for (const CStory* story : m_stories) story->WriteGpd(stream);
}

void CStory::WriteGpd(CGpdFile& stream) const {
  stream.WriteBegin("STORY");
  stream.WriteString("STORY_NAME", m_name);
  stream.WriteInt("STORY_NUMBER", m_number);
  stream.WriteDouble("ELEVATION", m_elevation);
  stream.WriteDouble("HEIGHT", m_height);
  stream.WriteEnd("STORY");

  CDrawingWndHost* host = GetDrawingWndHost();
  stream.WriteBegin("WINDOW");
  if (host && m_window)
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kCounterKeys)); ++i)
      stream.WriteInt(kCounterKeys[i], host->GetNameCounter(m_window, i));
  stream.WriteEnd("WINDOW");

  {
    const CStoredNumberScope numbers(stream);
    for (CDrawObject* object : ObjectsOf(m_window)) object->Write(nullptr, &stream);
  }
  stream.WriteBegin(kEndWord);
  stream.WriteEnd(kEndWord);
}
