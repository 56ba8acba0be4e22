// Projects of the previous product generation rebuilt from its comma-separated text files: storey levels, axes and
// columns with their polygon outlines.
#include "model/Orv6Import.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/FileUtils.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/DrawingWndHost.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ModelHelpers.h"
#include "model/ModelServices.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/model.h"
#include "resources/shared.h"

namespace {

// Number of vertices a circular column's outline is drawn with, one every 12 degrees.
constexpr int32_t kCirclePointCount = 30;

// Code page 857 byte, then the code page 1254 byte of the same Turkish letter (Ç ü ç ı ö İ Ö Ü Ş ş Ğ ğ).
constexpr unsigned char kDosTurkish[][2] = {{0x80, 0xC7}, {0x81, 0xFC}, {0x87, 0xE7}, {0x8D, 0xFD},
                                            {0x94, 0xF6}, {0x98, 0xDD}, {0x99, 0xD6}, {0x9A, 0xDC},
                                            {0x9E, 0xDE}, {0x9F, 0xFE}, {0xA6, 0xD0}, {0xA7, 0xF0}};

// One line of an import file at a time, its letters already in the program's code page.
class ImportFile {
 public:
  // A file that cannot be opened is reported here, once per object. Callers need no message of
  // their own: they test IsOpen, or simply loop, since Next is false without a file.
  explicit ImportFile(LPCSTR path) : m_file(OpenStdioFile(path, "rt")) {
    if (!m_file) ShowNotFound(path);
  }
  ~ImportFile() {
    if (m_file) std::fclose(m_file);
  }
  // A copy would close the same FILE a second time in its destructor.
  ImportFile(const ImportFile&) = delete;
  ImportFile& operator=(const ImportFile&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  // Moves to the next line; false at the end of the file or when none is open. The letters are
  // converted before any field is read, so names compare equal to the entity ids already stored in
  // the program's code page.
  bool Next() {
    if (!m_file || !ReadTextLine(m_file, m_line)) return false;
    ConvertDosTurkishLetters(m_line);
    return true;
  }
  // The buffer has the size GetCsvField demands of its destination. A field the line does not have
  // comes back as an empty string.
  std::string Text(int32_t field) const {
    char text[TEXT_LINE_SIZE];
    GetCsvField(m_line, text, field);
    return text;
  }
  double Number(int32_t field) const { return AtofC(Text(field).c_str()); }
  // An empty or non-numeric field gives 0, so callers cannot tell a missing number from a zero.
  int32_t Integer(int32_t field) const { return std::atoi(Text(field).c_str()); }
  // A line of blanks only (a DOS file's closing empty line) carries no record.
  bool IsBlank() const { return m_line[std::strspn(m_line, " \t\r\x1a")] == '\0'; }

 private:
  static void ShowNotFound(LPCSTR path) {
    const std::string shown = ShownPath(path);
    std::string text(RES_STRING_SIZE + shown.size(), '\0');
    FormatResString(text.data(), text.size(), IDS_NOT_FOUND, shown.c_str());
    ShowMessageText(text.c_str(), MB_OK | MB_ICONINFORMATION);
  }

  FILE* m_file;
  // Zeroed so that fields asked for before the first Next are empty.
  char m_line[TEXT_LINE_SIZE] = {};
};

// Only tells the user which entry of which storey was left out; the callers then go on with the
// next storey or line. Without a storey the name is shown as empty.
void ShowReadError(const CStory* story, const std::string& name) {
  std::string text(RES_STRING_SIZE + STORY_NAME_SIZE + name.size(), '\0');
  FormatResString(text.data(), text.size(), IDS_IMPORT_READ_ERROR, story ? story->m_name : "", name.c_str());
  ShowMessageText(text.c_str(), MB_OK | MB_ICONWARNING);
}

// Null for a null storey, so callers test one pointer for both a missing storey and a missing
// plan.
CDrawingWndModel* PlanOf(const CStory* story) { return story ? ResolveWindowModel(story->GetWindow()) : nullptr; }

// The first object of the kind with that name in the window.
CDrawObject* FindNamed(CDrawingWndModel* window, int32_t kind, const std::string& name) {
  CObjectSet* table = window ? window->GetObjectTable() : nullptr;
  if (!table) return nullptr;
  CObjectSetNode* node = table->GetFirstNode();
  // The walk is bounded by the table's count as well as by a null link.
  for (int32_t n = table->GetCount(); n > 0 && node; --n, node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    if (object->GetKind() == kind && name == object->m_entityId) return object;
  }
  return nullptr;
}

// An axis's direction turned into the right half-plane: the angle offsets are measured from.
double AxisAngle(const CDrawObject* axis) {
  // Angles above 90 and up to 270 degrees are turned by half a circle: 180 becomes 0, 225 becomes
  // 45 and 270 becomes 90. The small tolerance keeps a vertical axis with rounding noise at 90
  // instead of flipping it to -90. Offsets thus do not depend on which end of the axis was drawn
  // first.
  double angle = LineAngle(axis->m_x[0], axis->m_y[0], axis->m_x[1], axis->m_y[1]);
  if (angle > 90.0000091 && angle <= 270.0000271) angle -= 180.0;
  NormalizeAngle(angle);
  return angle;
}

std::string IntText(int32_t value) {
  // Sixteen bytes hold the longest value, -2147483648, with its terminator.
  char text[16];
  SnprintfC(text, sizeof text, "%d", value);
  return text;
}

// The keys of a block built in memory, with the writers' rule that zero values are left out.
struct BlockBuilder {
  // A reference, so the builder must not outlive the block it fills.
  CGpdFile& block;
  void Double(const std::string& key, double value) {
    const std::string text = CGpdFile::FormatDouble(value);
    if (!text.empty()) block.AddPair(key.c_str(), text.c_str());
  }
  // Conditions are passed here as well: true is written as 1, false leaves the key out.
  void Int(const std::string& key, int32_t value) {
    if (value != 0) block.AddPair(key.c_str(), IntText(value).c_str());
  }
};

// The polygon-column outline of "_pol.txt": the vertices of the column of that name in that storey, in metres.
std::vector<Point2D> ReadPolygonOutline(const std::string& path, const std::string& name, int32_t storey) {
  // Reads the whole file for each column. The vertices keep the order of their lines, which is the
  // order of the outline; a missing file or an unknown name gives an empty list.
  std::vector<Point2D> vertices;
  ImportFile file(path.c_str());
  while (file.Next())
    if (!file.IsBlank() && file.Text(0) == name && file.Integer(1) == storey)
      vertices.push_back({file.Number(2) / 100.0, file.Number(3) / 100.0});
  return vertices;
}

// The last slash is kept so that a file name can be appended directly: "C:\a\_kolon.txt" gives
// "C:\a\". A bare file name or a null path gives an empty string, which leaves the appended name
// relative to the current directory.
std::string FolderOf(LPCSTR path) {
  const std::string text = path ? path : "";
  const size_t slash = text.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

}  // namespace

// Fields and letters

void GetCsvField(LPCSTR line, char* destination, int32_t field) {
  // Set first, so that each early return leaves a valid empty string.
  destination[0] = '\0';
  if (!line) return;
  const char* p = line;
  // Counts commas without regard to quotes, so a comma inside a quoted text also separates fields.
  // For field 2 of "a,b,c" two commas are passed and p stands on "c".
  for (int32_t skipped = 0; skipped < field; ++skipped) {
    p = std::strchr(p, ',');
    if (!p) return;
    ++p;
  }
  size_t length = std::strcspn(p, ",");
  // The cut comes before the quotes are removed and leaves room for the terminator.
  if (length > static_cast<size_t>(TEXT_LINE_SIZE - 1)) length = TEXT_LINE_SIZE - 1;
  // The length is tested again before the closing quote: a field made of a single quote shrinks to
  // 0 here, and p[length - 1] would otherwise read before the field.
  if (length > 0 && p[0] == '"') {
    ++p;
    --length;
  }
  if (length > 0 && p[length - 1] == '"') --length;
  std::memcpy(destination, p, length);
  destination[length] = '\0';
}

// Bytes are compared as unsigned char because a signed char above 0x7F is negative and would match
// no table entry. None of the replacement bytes is itself a DOS byte of the table, so converting a
// text twice changes nothing more.
void ConvertDosTurkishLetters(char* text) {
  for (; *text; ++text)
    for (const auto& pair : kDosTurkish)
      if (static_cast<unsigned char>(*text) == pair[0]) {
        *text = static_cast<char>(pair[1]);
        break;
      }
}

// Storeys

void ImportOrv6Storeys(LPCSTR path) {
  CProject* project = GetOpenProject();
  if (!project) return;
  ImportFile file(path);
  if (!file.IsOpen()) return;
  // Reached only once the file is open, so a missing file leaves the project's storeys as they
  // were. From here on the old storeys are gone, even if the file holds no records.
  project->m_name[0] = '\0';
  while (project->GetStoryCount() > 0) project->RemoveStoryAt(0);

  std::vector<double> levels;
  while (file.Next()) {
    if (file.IsBlank()) continue;
    // Every storey goes in at the front, so the first line's storey is pushed to the end of the
    // list, where the numbering loop below expects it.
    CStory* story = project->InsertStory(0, true);
    char name[32];
    SnprintfC(name, sizeof name, "%d. KAT", static_cast<int>(levels.size()) + 1);
    story->SetName(name);
    if (CDrawingWndHost* host = GetDrawingWndHost(); host && story->GetWindow())
      host->SetTitle(story->GetWindow(), name);
    story->ShowPlanWindow(false);
    levels.push_back(file.Number(0));
    // A level of about zero is only announced; the storey stays and its level takes part in the
    // heights below.
    if (std::fabs(levels.back()) <= GEOM_EPS) {
      char* text = LoadStringAlloc(IDS_ZERO_HEIGHT_STOREY);
      ShowMessageText(text ? text : "", MB_OK | MB_ICONINFORMATION);
      std::free(text);
    }
  }

  // The first line is the lowest storey, the last of the list.
  const auto count = static_cast<int32_t>(levels.size());
  // The levels are cumulative tops, so each storey starts at the level before it. Levels 3, 6 and
  // 9.5 give elevations 0, 3 and 6 and heights 3, 3 and 3.5, numbered 0 to 2 from the lowest up.
  for (int32_t k = 0; k < count; ++k) {
    CStory* story = project->GetStory(count - 1 - k);
    const auto i = static_cast<size_t>(k);
    story->m_number = k;
    story->m_elevation = k == 0 ? 0.0 : levels[i - 1];
    story->m_height = k == 0 ? levels[0] : levels[i] - levels[i - 1];
  }
  // An index into the list, not a storey number: the lowest storey is the last entry.
  project->m_baseStory = count > 0 ? count - 1 : 0;
  project->ToggleWorkingMode();
  project->ToggleWorkingMode();
}

// Axes

void CreateImportAxis(CDrawingWndModel* window, LPCSTR name, double x1, double y1, double x2, double y2) {
  CDrawObject* axis = window ? CreateNewObject(KIND_AXIS, window) : nullptr;
  if (!axis) return;
  // Nodes 0 and 1 are set below, so the object must have two points first.
  if (axis->GetPointCount() < 2) axis->AddNodePoints(2 - axis->GetPointCount());
  axis->AssignHandle();
  axis->SetNodeXY(0, x1, y1);
  axis->SetNodeXY(1, x2, y2);
  axis->SetEntityId(name);
  // A non-zero result means the window did not take the axis, which is then still owned here;
  // otherwise the object table owns it.
  if (AddUnlessDuplicate(axis, window)) delete axis;
}

// The file is read once from top to bottom, so an axis given by reference and offset must follow
// the line of the axis it refers to, unless that axis already stands in the plan. The storeys must
// have been imported before, because every plan receives its own axis.
void ImportOrv6Axes(LPCSTR path) {
  CProject* project = GetOpenProject();
  if (!project) return;
  ImportFile file(path);
  if (!file.IsOpen()) return;
  while (file.Next()) {
    if (file.IsBlank()) continue;
    const std::string name = file.Text(0);
    const std::string reference = file.Text(1);
    const double offset = file.Number(2);
    const int32_t code = file.Integer(3);
    Point2D p1 = {file.Number(5), file.Number(6)};
    Point2D p2 = {file.Number(7), file.Number(8)};
    // Code 1 makes a horizontal axis through the first point's y, code 2 a vertical one through
    // its x, both ten units long. A first point of (3, 4) gives (0, 4)-(10, 4) or (3, 0)-(3, 10).
    // With other codes the two points are used as read.
    if (code == 1) {
      p1 = {0.0, p1.y};
      p2 = {10.0, p1.y};
    } else if (code == 2) {
      p1 = {p1.x, 0.0};
      p2 = {p1.x, 10.0};
    }
    for (int32_t s = 0; s < project->GetStoryCount(); ++s) {
      const CStory* story = project->GetStory(s);
      CDrawingWndModel* window = PlanOf(story);
      if (!window) continue;
      if (reference.empty()) {
        // Two equal points give no direction.
        if (PointsEqual2D(p1, p2))
          ShowReadError(story, name);
        else
          CreateImportAxis(window, name.c_str(), p1.x, p1.y, p2.x, p2.y);
        continue;
      }
      const CDrawObject* base = FindNamed(window, KIND_AXIS, reference);
      // An offset of about zero would put the new axis on top of its reference.
      if (!base || base->GetPointCount() < 2 || std::fabs(offset) <= GEOM_EPS) {
        ShowReadError(story, name);
        continue;
      }
      const double angle = AxisAngle(base);
      // Positive offsets move a horizontal axis up and a vertical axis to the right.
      const double distance = std::fabs(angle - 90.0) < 9.1e-6 ? -offset : offset;
      // The shift runs along the reference's normal, at its angle plus 90 degrees. For a
      // horizontal axis and offset 2 that is (0, 2). For a vertical axis the distance is -2 and
      // the direction 180 degrees, which gives (2, 0).
      const double dx = distance * std::cos((angle + 90.0) * DEG_TO_RAD);
      const double dy = distance * std::sin((angle + 90.0) * DEG_TO_RAD);
      // Both points move by the same vector, so the new axis keeps the length and direction of its
      // reference.
      CreateImportAxis(window, name.c_str(), base->m_x[0] + dx, base->m_y[0] + dy, base->m_x[1] + dx,
                       base->m_y[1] + dy);
    }
  }
  project->RedrawAll(false);
}

// Columns

void ImportOrv6Columns(LPCSTR path) {
  CProject* project = GetOpenProject();
  if (!project) return;
  ImportFile file(path);
  if (!file.IsOpen()) return;
  while (file.Next()) {
    if (file.IsBlank()) continue;
    const std::string name = file.Text(0);
    // A storey number outside the project's storeys names nothing to place the column in.
    const int32_t storeyNumber = file.Integer(4);
    const CStory* story = project->GetStoryFromBottom(storeyNumber);
    CDrawingWndModel* window = PlanOf(story);
    if (!window) continue;

    // A column stands where its two named axes cross, so the axes have to be imported before the
    // columns.
    const CDrawObject* first = FindNamed(window, KIND_AXIS, file.Text(11));
    const CDrawObject* second = FindNamed(window, KIND_AXIS, file.Text(12));
    Line2D line1{}, line2{};
    Point2D at{};
    if (!first || !second || !first->GetLineEquation(line1) || !second->GetLineEquation(line2) ||
        !IntersectLines(line1, line2, at)) {
      ShowReadError(story, name);
      continue;
    }
    // A crossing that already carries a column is refused, which also keeps a second import of the
    // same file from doubling the columns.
    CNode* existing = window->FindNodeAt(at.x, at.y);
    if (existing && existing->GetColumnCount() > 0) {
      ShowReadError(story, name);
      continue;
    }

    const double a = file.Number(1);
    const double b = file.Number(2);
    const double xLength = b / 100.0;
    const double deltaX = file.Number(14) / 100.0;
    const double deltaY = file.Number(13) / 100.0;
    // The two sizes decide the shape: a non-zero field 1 means a rectangle, a zero field 1 with a
    // non-zero field 2 a circle of that diameter, and two zeros a polygon from the outline file.
    const bool rectangular = std::fabs(a) > GEOM_EPS;
    const bool circular = !rectangular && std::fabs(b) > GEOM_EPS;
    std::vector<Point2D> polygon;  // the polygon data, entry 0 belonging to the column's own point
    if (circular) {
      // The circle's centre lies at (r - deltaX, deltaY - r) from the column's point. A diameter
      // of 60 without offsets gives r = 0.3, the centre (0.3, -0.3) and the first vertex (0.6,
      // -0.3).
      const double r = xLength / 2.0;
      for (int32_t i = 0; i < kCirclePointCount; ++i) {
        const double t = 360.0 * i / kCirclePointCount * DEG_TO_RAD;
        polygon.push_back({r - deltaX + r * std::cos(t), deltaY - r + r * std::sin(t)});
      }
    } else if (!rectangular) {
      // Takes entry 0, so the vertices read from the file start at entry 1.
      polygon.push_back({0.0, 0.0});
      for (const Point2D& vertex : ReadPolygonOutline(FolderOf(path) + "_pol.txt", name, storeyNumber))
        polygon.push_back(vertex);
    }
    // 4 for a rectangle, which needs no polygon data, 30 for a circle, and the number of vertices
    // plus one for a polygon.
    const int32_t pointCount = rectangular ? 4 : static_cast<int32_t>(polygon.size());

    // The column is described by the keys of its block, so its class reads it as it reads a stored column.
    CGpdFile block(nullptr, 0);
    block.BeginBlock("COLUMN");
    BlockBuilder keys{block};
    keys.Int("HANDLE", window->TakeNextHandle());
    // Shortened so that the name and its terminator fit an entity id.
    block.AddPair("ENTITYID", name.substr(0, ENTITY_ID_SIZE - 1).c_str());
    keys.Double("ELEVATION", -file.Number(9) / 100.0);
    // The column is turned to the direction of the first named axis, as drawn and not folded into
    // the right half-plane.
    keys.Double("PLANANGLE", LineAngle(first->m_x[0], first->m_y[0], first->m_x[1], first->m_y[1]));
    keys.Int("PCOUNT", pointCount);
    keys.Double("X0", at.x);
    keys.Double("Y0", at.y);
    // These four flags are set by exactly "+"; any other text leaves the key out.
    keys.Int("COL_PY_ENABLED", file.Text(15) == "+");
    keys.Int("COL_NY_ENABLED", file.Text(16) == "+");
    keys.Int("COL_NX_ENABLED", file.Text(17) == "+");
    keys.Int("COL_PX_ENABLED", file.Text(18) == "+");
    keys.Int("UPPER_NODE_FREE", file.Integer(58) == 1);
    keys.Int("CIRCLECOLUMN", circular);
    keys.Int("COLUMNTYPE", rectangular ? 0 : 1);
    keys.Double("DELTAX", deltaX);
    keys.Double("DELTAY", deltaY);
    keys.Double("XLENGTH", xLength);
    keys.Double("YLENGTH", a / 100.0);
    keys.Double("ORIGINX", at.x);
    keys.Double("ORIGINY", at.y);
    keys.Double("UPPERELEV", file.Number(8) / 100.0);
    for (size_t i = 0; i < polygon.size(); ++i) {
      keys.Double("POLDATAX" + IntText(static_cast<int32_t>(i)), polygon[i].x);
      keys.Double("POLDATAY" + IntText(static_cast<int32_t>(i)), polygon[i].y);
    }
    const GpdWordInfo* info = nullptr;
    CDrawObject* column = CreateGpdObject(block, window, &info);
    if (!column) continue;  // no column class yet
    // The column joins the node at the crossing, new or already there. Adding it to the object
    // table at the end hands over its ownership.
    column->AddNode(window->FindOrCreateNode(at.x, at.y), true);
    column->UpdatePoints();
    window->GetObjectTable()->Add(column);
  }
}

// Beams

namespace {

// A member can be placed only once the member it rests on stands. If C rests on B and B on A, but
// the file lists C, B, A, the first pass places A, the second B and the third C. Chains listed
// backwards are thus followed up to ten members deep.
constexpr int32_t kBeamPasses = 10;

// The direction of first -> last runs rightwards (upwards for a vertical line) unless it lies in the left half.
bool RunsLeftwards(const Point2D& first, const Point2D& last) {
  // The same range as in AxisAngle: from (5, 0) to (0, 0) is 180 degrees and true, straight up is
  // 90 and false, straight down is 270 and true.
  const double angle = LineAngle(first.x, first.y, last.x, last.y);
  return angle > 90.0000091 && angle <= 270.0000271;
}

// The crossings of the line with the edges of the closed outline.
std::vector<Point2D> OutlineCrossings(const Line2D& line, const std::vector<Point2D>& outline) {
  std::vector<Point2D> crossings;
  // The index wraps round, so the last vertex is joined to the first. An outline of fewer than two
  // points has no edges and gives no crossings.
  for (size_t i = 0; i < outline.size() && outline.size() > 1; ++i) {
    const Point2D& a = outline[i];
    const Point2D& b = outline[(i + 1) % outline.size()];
    Segment2D edge{};
    edge.Set(a.x, a.y, b.x, b.y);
    Point2D at{};
    if (IntersectLineSegment(line, edge, at)) crossings.push_back(at);
  }
  return crossings;
}

// LineFromPoints and Normalize both report success as 0. The line is usable only when true is
// returned.
bool LineOfSegment(const CDrawObject* member, Line2D& line) {
  Segment2D segment{};
  return member->GetSegment(segment) && LineFromPoints(segment.p1, segment.p2, line) == 0 && line.Normalize() == 0;
}

}  // namespace

bool ResolveImportBeamEnd(CDrawingWndModel* window, const CDrawObject* axis, const std::string& reference,
                          double offset, Point2D* point, Point2D* delta, bool commit, int32_t end) {
  if (!window || !axis || axis->GetPointCount() < 2 || reference.empty()) return false;
  // The member's line is the axis moved along its normal. Unlike in the axis import, the sign is
  // not turned for a vertical axis: there an offset of 0.2 moves the line to x - 0.2.
  const double angle = AxisAngle(axis);
  const double dx = offset * std::cos((angle + 90.0) * DEG_TO_RAD);
  const double dy = offset * std::sin((angle + 90.0) * DEG_TO_RAD);
  Line2D member{};
  if (LineFromPoints({axis->m_x[0] + dx, axis->m_y[0] + dy}, {axis->m_x[1] + dx, axis->m_y[1] + dy}, member) != 0 ||
      member.Normalize() != 0)
    return false;
  *delta = {0.0, 0.0};

  switch (reference[0]) {
    case '*': {
      // The star is only a mark and is cut off: "*A1" looks for the axis "A1".
      const CDrawObject* other = FindNamed(window, KIND_AXIS, reference.substr(1));
      Line2D line{};
      return other && other->GetLineEquation(line) && IntersectLines(member, line, *point);
    }
    case 'K':
    case 'P': {
      // Several beams may carry the same name, for instance the parts of a split one. The first
      // that the member's line really crosses is preferred; failing that, the first of the name is
      // used through its extended line.
      CDrawObject* crossed = nullptr;
      CDrawObject* named = nullptr;
      CObjectSet* table = window->GetObjectTable();
      CObjectSetNode* node = table ? table->GetFirstNode() : nullptr;
      for (int32_t n = table ? table->GetCount() : 0; n > 0 && node; --n, node = node->next) {
        auto* object = static_cast<CDrawObject*>(node->item);
        if (object->GetKind() != KIND_BEAM || reference != object->m_entityId) continue;
        if (!named) named = object;
        Segment2D segment{};
        Point2D at{};
        if (!crossed && object->GetSegment(segment) && IntersectLineSegment(member, segment, at)) crossed = object;
      }
      CDrawObject* other = crossed ? crossed : named;
      Line2D line{};
      if (!other || !LineOfSegment(other, line) || !IntersectLines(member, line, *point)) return false;
      // An end inside the column at either end of the member it rests on has nothing to rest on.
      for (int32_t i = 0; i < static_cast<int32_t>(other->m_nodeIds.size()); ++i) {
        CNode* endNode = other->GetNode(i);
        CDrawObject* column = endNode ? endNode->GetFirstColumn() : nullptr;
        if (!column) continue;
        const std::vector<Point2D> outline = column->GetOutlinePoints();
        if (!outline.empty() && PointInPolygonEx(*point, outline.data(), static_cast<int32_t>(outline.size())))
          return false;
      }
      // The node is found or made on a trial call too; only the split waits for commit.
      CNode* at = window->FindOrCreateNode(point->x, point->y);
      if (commit) other->SplitAt(at, 0);
      return true;
    }
    case 'S': {
      // Column names begin with the "S" themselves.
      const CDrawObject* column = FindNamed(window, KIND_COLUMN, reference);
      if (!column) return false;
      std::vector<Point2D> crossings = OutlineCrossings(member, column->GetOutlinePoints());
      if (crossings.size() < 2) return false;
      // Sorted so that the first and last entries are the outermost crossings; an outline crossed
      // more than twice is treated by its outer faces.
      SortPointsAlongAxis(crossings.data(), static_cast<int32_t>(crossings.size()));
      if (RunsLeftwards(crossings.front(), crossings.back())) std::swap(crossings.front(), crossings.back());
      // A member listed in that direction ends at the column faces that look towards it.
      *point = end == 0 ? crossings.back() : crossings.front();
      const CNode* node = column->GetNode(0);
      // The delta leads from the column's point to its face: with the node at 0.2 and the face at
      // 0.4 it is 0.2. The beam import subtracts it again to find the node.
      const Point2D base = node ? Point2D{node->GetX(), node->GetY()} : column->GetOrigin();
      *delta = {point->x - base.x, point->y - base.y};
      return true;
    }
    default:
      return false;
  }
}

void ImportOrv6Beams(LPCSTR path) {
  CProject* project = GetOpenProject();
  if (!project) return;
  for (int32_t pass = 0; pass < kBeamPasses; ++pass) {
    // Opened anew in each pass, which starts the reading at the first line again. A missing file
    // ends the import in the first pass, so its message appears once.
    ImportFile file(path);
    if (!file.IsOpen()) return;
    while (file.Next()) {
      if (file.IsBlank()) continue;
      const std::string name = file.Text(0);
      // A fractional storey number places the member half a storey down in the storey above.
      double level = file.Number(64);
      // Level 2.5 becomes 3.5 and then storey 3 from the bottom, with the member at minus half
      // that storey's height.
      const bool between = level - std::floor(level) > GEOM_EPS;
      if (between) level += 1.0;
      // Checked before the conversion to an integer, and written as a negated condition so that a
      // value that is not a number is skipped as well.
      if (!(level >= 1.0 && level <= project->GetStoryCount())) continue;  // no such storey
      const CStory* story = project->GetStoryFromBottom(static_cast<int32_t>(std::floor(level)));
      CDrawingWndModel* window = PlanOf(story);
      if (!window) continue;

      const CDrawObject* axis = FindNamed(window, KIND_AXIS, file.Text(1));
      if (!axis) {
        // Axes do not change between the passes, so this failure is final and reported in the
        // first one only.
        if (pass == 0) ShowReadError(story, name);
        continue;
      }
      const std::string start = file.Text(5);
      const std::string far = file.Text(6);
      const double shift = file.Number(2) / 100.0;
      Point2D ends[2]{};
      Point2D deltas[2]{};
      double offset = 0.0;
      // Both ends must succeed with the same offset; the far end is not tried when the start
      // fails.
      auto resolve = [&](double off, bool commit) {
        return ResolveImportBeamEnd(window, axis, start, off, &ends[0], &deltas[0], commit, 0) &&
               ResolveImportBeamEnd(window, axis, far, off, &ends[1], &deltas[1], commit, 1);
      };
      // The axis itself is tried first, then the line moved by the member's shift. The offset that
      // succeeded is kept because DELTA below depends on it.
      if (!resolve(0.0, false)) {
        offset = shift;
        if (!resolve(offset, false)) {
          // Reported in the last pass only, since a member missing now may be placed by a later
          // pass.
          if (pass == kBeamPasses - 1) ShowReadError(story, name);
          continue;
        }
      }
      // Repeats the successful trial, now splitting the members that the ends rest on.
      resolve(offset, true);

      const double width = file.Number(3);
      // A member without width is a slab edge, whatever its name; otherwise a name beginning with
      // "P" makes it a panel.
      const int32_t kind = std::fabs(width) <= GEOM_EPS ? KIND_STRUCT_SLAB_EDGE : KIND_BEAM;
      const int32_t subtype = !name.empty() && name[0] == 'P' ? KIND_PANEL : KIND_BEAM;
      if (FindNamed(window, kind, name)) continue;  // placed in an earlier pass

      // The member is described by the keys of its block, so its class reads it as it reads a stored one.
      CGpdFile block(nullptr, 0);
      block.BeginBlock(kind == KIND_STRUCT_SLAB_EDGE ? "SSEDGE" : subtype == KIND_PANEL ? "PANEL" : "BEAM");
      BlockBuilder keys{block};
      keys.Int("HANDLE", window->TakeNextHandle());
      block.AddPair("ENTITYID", name.substr(0, ENTITY_ID_SIZE - 1).c_str());
      // Dividing the sum by 200 takes the mean of the two values and turns it into metres: 20 and
      // 40 give 0.3.
      keys.Double("ELEVATION", between ? -story->m_height / 2.0 : (file.Number(7) + file.Number(9)) / 200.0);
      keys.Double("THICKNESS", width / 100.0);
      // The shift is added only if the ends were found on the unmoved axis; otherwise they contain
      // it already. Width 30 and shift 10 give 0.25 in the first case and 0.15 in the second.
      keys.Double("DELTA", width / 200.0 + (offset == 0.0 ? shift : 0.0));
      keys.Int("PCOUNT", 2);
      for (int32_t i = 0; i < 2; ++i) {
        // The point keys are appended rather than added: g++ 12 at -O3 warns falsely of `"X" + text`'s copy.
        std::string x = "X", y = "Y";
        keys.Double(x.append(IntText(i)), ends[i].x);
        keys.Double(y.append(IntText(i)), ends[i].y);
        keys.Double("DELTAX" + IntText(i), deltas[i].x);
        keys.Double("DELTAY" + IntText(i), deltas[i].y);
      }
      keys.Int("SUBTYPE", subtype);
      keys.Double("HEIGHT", file.Number(4) / 100.0);
      keys.Double("WALLLOAD", file.Number(11));
      keys.Double("GAMAI", 1.0);
      keys.Double("GAMAJ", 1.0);
      const GpdWordInfo* info = nullptr;
      CDrawObject* member = CreateGpdObject(block, window, &info);
      if (!member) continue;  // no beam class yet

      // A member that names a column must cross it.
      bool crosses = true;
      Line2D line{};
      for (const std::string& reference : {start, far}) {
        const CDrawObject* column = reference[0] == 'S' ? FindNamed(window, KIND_COLUMN, reference) : nullptr;
        // Tested on the finished member's own line, which need not be the axis line the ends were
        // found on. Fewer than two crossings means that it does not pass through the column.
        if (column && (!LineOfSegment(member, line) || OutlineCrossings(line, column->GetOutlinePoints()).size() < 2))
          crosses = false;
      }
      if (!crosses) {
        // The member is not in the object table yet, so it has to be deleted here.
        delete member;
        if (pass == 0) ShowReadError(story, name);
        continue;
      }
      // Taking the delta off leads from the column's face back to the column's point, so the
      // member shares the column's node. For ends on axes or other members the delta is zero.
      for (int32_t i = 0; i < 2; ++i)
        member->AddNode(window->FindOrCreateNode(ends[i].x - deltas[i].x, ends[i].y - deltas[i].y), true);
      // The table owns the member from here on, and later lines and passes can find it by name.
      window->GetObjectTable()->Add(member);
      member->UpdatePoints();
    }
  }
}

// To be called after the other imports, since each storey's building contour is computed here from
// what then stands in its plan.
void ImportOrv6Finish() {
  CProject* project = GetOpenProject();
  if (!project) return;
  project->RedrawAll(false);
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (CDrawingWndModel* window = ResolveWindowModel(project->GetStory(i)->GetWindow()))
      ModelServices().ComputeBuildingContour(window);
}
