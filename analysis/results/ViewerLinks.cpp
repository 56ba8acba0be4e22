// The viewers' link files: the frame model for the structural-system viewer, a beam's loads for the beam viewer.
#include "analysis/results/ViewerLinks.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/frame/FrameModel.h"
#include "design/CodeChecks.h"
#include "foundation/FileUtils.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/ShellServices.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/analysis.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"

// The link file

CViewerLinkFile::CViewerLinkFile(const char* name) {
  const std::string path = ShellServices().ProgramFolder() + "\\" + name;
  // When the file cannot be opened the stream is null and every writer does nothing, so callers
  // need to test IsOpen only once, before the first value.
  m_stream = m_file.Open(path.c_str(), "wt");
}

bool StartResultViewer(const char* program, const char* arguments, const char* linkFile) {
  if (StartExternalProgram(program, arguments, true)) return true;
  const std::string path = ShownPath((ShellServices().ProgramFolder() + "\\" + linkFile).c_str());
  // Sized for the longest resource string plus both inserted texts, so a long folder path is not
  // cut off in the message.
  std::vector<char> text(RES_STRING_SIZE + std::strlen(program) + path.size(), '\0');
  FormatResString(text.data(), text.size(), IDS_VIEWER_NOT_STARTED, program, path.c_str());
  ShowMessageText(text.data(), MB_OK | MB_ICONINFORMATION);
  return false;
}

void CViewerLinkFile::Int(int32_t value) {
  if (m_stream) std::fprintf(m_stream, "%d\n", static_cast<int>(value));
}

void CViewerLinkFile::Real(double value) {
  if (!m_stream) return;
  // to_chars ignores the locale: a decimal comma would make the viewers read other numbers.
  char text[400];
  // Fixed notation of the largest double needs 309 digits, a point, six decimals and a sign, 317
  // characters in all, so the buffer always suffices. to_chars writes no terminator; the byte held
  // back is for it. 2.5 becomes "2.500000".
  const auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
  *result.ptr = '\0';
  std::fprintf(m_stream, "%s\n", text);
}

void CViewerLinkFile::Text(const char* text) {
  if (m_stream) std::fprintf(m_stream, "%s\n", text);
}

bool CViewerLinkFile::Commit() {
  // The stream belongs to m_file. Clearing the pointer first turns any later write into a no-op
  // instead of a use of a closed stream.
  m_stream = nullptr;
  return m_file.Commit();
}

namespace {

// The storey whose plan holds the object; null for none.
const CStory* StoreyOf(const CDrawObject* object) {
  // An object knows its window but not its storey, so the storeys are searched for the one showing
  // that window. The cast brings both pointers to the same base type before they are compared.
  const CProject* project = GetOpenProject();
  if (!project || !object) return nullptr;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    if (story && story->GetWindow() && static_cast<const CDrawingWndModel*>(story->GetWindow()) == object->GetWindow())
      return story;
  }
  return nullptr;
}

// The record types the beam viewer knows: 0 dead, 1 live.
int32_t LoadType(const BeamPointLoad& load) { return load.kind == 0 ? 0 : 1; }

// The beam viewer's self-weight and wall-load records: fifty points spread evenly over the clear span, each carrying
// a fiftieth of the load.
constexpr int32_t kSpreadRecords = 50;
// Must stay 1 / kSpreadRecords (50 × 0.02 = 1), or the records no longer add up to the whole load.
constexpr double kSpreadShare = 0.02;

// The frame viewer's section of the columns' outlines.
constexpr char kColumnData[] = "COLUMNDATA";

}  // namespace

// The frame model

void ShowStructuralSystem3D() {
  CFrameModel model(0);
  WriteFrameModel(model);
}

// The file is positional: the two counts, the member blocks, the node blocks, then the column
// outlines. A value added, dropped or moved shifts everything that follows it.
bool WriteFrameModel(CFrameModel& model) {
  if (!CheckProjectForAnalysis()) return false;
  model.Build();
  // Tested before the link file is opened, so an empty model leaves the earlier frame.3d alone.
  if (model.GetNodes().empty()) return false;
  CViewerLinkFile file("frame.3d");
  if (!file.IsOpen()) return false;

  // A member whose ends found no nodes is no part of the frame: the viewer gets the connected ones.
  std::vector<const FrameMember*> members;
  for (const auto& member : model.GetMembers())
    if (member->IsConnected()) members.push_back(member.get());
  // Counts only the connected members, since exactly these are written below; the model's own
  // total could be larger.
  file.Int(static_cast<int32_t>(members.size()));
  file.Int(static_cast<int32_t>(model.GetNodes().size()));

  int32_t number = 0;
  for (const FrameMember* member : members) {
    const FrameNode& start = *model.GetNode(member->startNode);
    const FrameNode& end = *model.GetNode(member->endNode);
    const bool horizontal = member->type == FRAME_MEMBER_HORIZONTAL;
    file.Text(horizontal ? "beam" : "column");
    // Numbered from 1 without gaps over the connected members, so this number is not an index into
    // the model's member list.
    file.Int(++number);
    file.Int(start.role == FRAME_NODE_FREE ? 1 : 0);
    file.Real(member->startDx);
    file.Real(member->startDy);
    file.Real(member->endDx);
    file.Real(member->endDy);
    // The nodes' heights hold unless the member is an ordinary beam with a known storey. A storey
    // at 3 with a height of 3 and a beam at −0.5 puts both ends at 5.5.
    double startZ = start.z, endZ = end.z;
    // Gives null for a missing object as well as for one of another kind, hence the tests on beam
    // below.
    const auto* beam = dynamic_cast<const CBeam*>(member->object);
    const CStory* storey = StoreyOf(member->object);
    const bool wallBeam = member->code == FRAME_CODE_WALL_BEAM;
    // A beam's ends stand at its own level, which may lie below the floor its nodes are on.
    if (horizontal && !wallBeam && beam && storey)
      startZ = endZ = storey->m_elevation + storey->m_height + beam->m_elevation;
    file.Real(start.x + start.dx);
    file.Real(start.y + start.dy);
    file.Real(startZ);
    file.Real(end.x + end.dx);
    file.Real(end.y + end.dy);
    file.Real(endZ);
    // The flag tells the reader whether two more values follow: only a wall beam's block carries a
    // level and a height.
    file.Int(wallBeam ? 1 : 0);
    if (wallBeam) {
      // Unlike an ordinary beam's level above, this one leaves out the storey's height.
      file.Real((storey ? storey->m_elevation : 0.0) + (beam ? beam->m_elevation : 0.0));
      file.Real(beam ? beam->m_height : 0.0);
    }
  }

  for (const auto& node : model.GetNodes()) {
    // Node numbers in the file are one higher than the model's ids.
    file.Int(node->id + 1);
    file.Int(node->ownHorizontal ? 1 : 0);
    file.Real(node->x);
    file.Real(node->y);
    file.Real(node->z);
    file.Real(node->dx);
    file.Real(node->dy);
  }

  // These sections are not counted at the top of the file; each one announces itself with its
  // keyword and then gives its number of points.
  for (const FrameMember* member : members) {
    if (member->type != FRAME_MEMBER_VERTICAL || !member->object || member->object->GetKind() != KIND_COLUMN) continue;
    const std::vector<Point2D> outline = member->object->GetOutlinePoints();
    file.Text(kColumnData);
    file.Int(static_cast<int32_t>(outline.size()));
    file.Real(model.GetNode(member->endNode)->z);
    for (const Point2D& p : outline) {
      file.Real(p.x);
      file.Real(p.y);
    }
  }
  // The file has to be in place before the viewer starts, otherwise the viewer would read the old
  // one or none.
  if (!file.Commit()) return false;
  return StartResultViewer("frame.exe", "frame.3d", "frame.3d");
}

// A beam's loads

void ShowBeamLoads(CDrawingWndModel* window) {
  const CBeam* selected = nullptr;
  ForEach<CDrawObject>(window ? window->GetObjectTable() : nullptr, [&](CDrawObject* object) {
    // The walk visits the remaining objects too; testing selected first is what keeps the first
    // match.
    if (!selected && object->GetKind() == KIND_BEAM && object->HasStatus(OBJECT_SELECTED))
      selected = dynamic_cast<const CBeam*>(object);
  });
  if (!selected) {
    ShowMessageById(IDS_NO_SELECTED_BEAM, MB_ICONWARNING);
    return;
  }
  WriteBeamLink(*selected);
}

bool WriteBeamLink(const CBeam& beam) {
  CViewerLinkFile file("beam.lnk");
  if (!file.IsOpen()) return false;
  const CProjectParameters& parameters = g_designSettings->m_project;
  const bool wallLoads = parameters.m_userBeamLoads != 0;

  char text[RES_STRING_SIZE + ENTITY_ID_SIZE];
  FormatResString(text, sizeof text, IDS_BEAM_LOADS_TITLE, beam.m_entityId);
  file.Text(text);
  FormatResString(text, sizeof text, IDS_BEAM_LOADS_DEAD);
  file.Text(text);
  FormatResString(text, sizeof text, IDS_BEAM_LOADS_LIVE);
  file.Text(text);

  Point2D a{}, b{};
  beam.GetClearSpanPoints(a, b);
  file.Real(beam.m_thickness);
  file.Real(beam.m_height);
  // The straight distance between the clear span's end points, so a sloping beam in plan gets its
  // true length.
  file.Real(std::hypot(b.x - a.x, b.y - a.y));
  file.Real(beam.m_delta);

  FormatResString(text, sizeof text, IDS_BEAM_LOADS_OWN);
  file.Text(text);
  // The number after each load title is its key. The beam's own handle marks its weight and 0 the
  // wall load, and the spread records below repeat the same keys.
  file.Int(beam.GetHandle());
  FormatResString(text, sizeof text, IDS_BEAM_LOADS_WALL);
  file.Text(text);
  file.Int(0);

  // The viewer shows the slabs on the beam's two sides: the first two slab children, or "--" for a side without.
  int32_t slabs = 0;
  for (int32_t i = 0; i < beam.GetChildCount() && slabs < 2; ++i) {
    const CDrawObject* child = beam.GetChild(i);
    if (!child || child->GetKind() != KIND_SLAB) continue;
    file.Text(child->m_entityId);
    file.Int(child->GetHandle());
    ++slabs;
  }
  // Pads to exactly two sides, since the reader expects a name and a key for each; −1 stands where
  // a slab's handle would be.
  for (; slabs < 2; ++slabs) {
    file.Text("--");
    file.Int(-1);
  }

  const std::vector<BeamPointLoad>& loads = beam.GetPointLoads();
  // Must match the number of records written below: 12 point loads make 62 records with the own
  // weight alone and 112 with the wall load.
  file.Int(static_cast<int32_t>(loads.size()) + (wallLoads ? 2 : 1) * kSpreadRecords);
  for (const BeamPointLoad& load : loads) {
    file.Int(load.loadCase);
    file.Real(load.position);
    file.Real(load.value);
    file.Int(LoadType(load));
  }
  const double L = GetClearSpanLength(&beam);
  // Dividing by 49 puts the first point at 0 and the last at L: a span of 4.9 gets a point every
  // 0.1. A total of 10 gives 0.2 a point. The closing 0 marks each record as dead load.
  const auto spread = [&](int32_t key, double total) {
    for (int32_t k = 0; k < kSpreadRecords; ++k) {
      file.Int(key);
      file.Real(k * L / (kSpreadRecords - 1));
      file.Real(total * kSpreadShare);
      file.Int(0);
    }
  };
  // The total over the clear span: 2.5 × 0.3 × 0.5 × 4 = 1.5, or 0.03 a record.
  spread(beam.GetHandle(), parameters.m_concreteWeight * beam.m_thickness * beam.m_height * L);
  // The wall load is kept in kg/m.
  if (wallLoads) spread(0, beam.m_wallLoad * 0.001 * L);
  if (!file.Commit()) return false;

  char arguments[64];
  std::snprintf(arguments, sizeof arguments, "%s beam.lnk", VIEWER_TOKEN);
  return StartResultViewer("beam.exe", arguments, "beam.lnk");
}

// The structural menu's items

namespace {

// One object serves both menu items and tells them apart by the item's id; any other id is
// ignored.
class CViewerActions : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override {
    if (call.item->id == ID_STRUCT_STRUCTURAL_SYSTEM)
      ShowStructuralSystem3D();
    else if (call.item->id == ID_STRUCT_BEAM_LOADS)
      ShowBeamLoads(call.window);
  }
};
// Registered by address, so it has static lifetime and outlasts every call made through the menu.
CViewerActions g_viewerActions;

}  // namespace

void RegisterViewerActions() {
  RegisterStructuralAction(ID_STRUCT_STRUCTURAL_SYSTEM, &g_viewerActions);
  RegisterStructuralAction(ID_STRUCT_BEAM_LOADS, &g_viewerActions);
}

void UnregisterViewerActions() {
  UnregisterStructuralAction(ID_STRUCT_STRUCTURAL_SYSTEM);
  UnregisterStructuralAction(ID_STRUCT_BEAM_LOADS);
}
