// A stair described in its own plane: named nodes, contours, walk lines and railings whose sizes are formulas, with
// the plan lines and 3D faces built from them.
#include "architecture/StairDefinition.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "architecture/Profile.h"
#include "architecture/StairContour.h"
#include "architecture/StairExpression.h"
#include "architecture/StairLine.h"
#include "architecture/StairLot.h"
#include "architecture/StairNode.h"
#include "architecture/StairRailing.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"

namespace {

// The message id of a name a formula uses that nothing defines.
constexpr UINT IDS_STAIR_VARIABLE_MISSING = 24670;
constexpr UINT IDS_STAIR_BAD_HEADER = 24600;
constexpr UINT IDS_STAIR_BAD_VERSION = 24610;

std::string StairFilePath(const std::string& name) { return ShellServices().ProgramFolder() + "\\STAIR\\" + name; }

template <typename Record>
Record* FindById(const std::vector<std::unique_ptr<Record>>& records, int32_t id) {
  for (const auto& record : records)
    if (record->id == id) return record.get();
  return nullptr;
}

template <typename Record>
Record* FindByName(const std::vector<std::unique_ptr<Record>>& records, LPCSTR name) {
  for (const auto& record : records)
    if (std::strcmp(record->name, name) == 0) return record.get();
  return nullptr;
}

// Whether the polygon's points lie in the plane of its first three non-collinear ones.
bool IsPlanar(const std::vector<Point3D>& p) {
  if (p.size() <= 3) return true;
  Point3D normal{0.0, 0.0, 0.0};
  // Newell's normal is sound for any simple polygon, whatever its first corners.
  for (size_t i = 0; i < p.size(); ++i) {
    const Point3D& a = p[i];
    const Point3D& b = p[(i + 1) % p.size()];
    normal.x += (a.y - b.y) * (a.z + b.z);
    normal.y += (a.z - b.z) * (a.x + b.x);
    normal.z += (a.x - b.x) * (a.y + b.y);
  }
  double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
  if (length <= 1e-12) return false;
  for (const Point3D& q : p) {
    double distance = ((q.x - p[0].x) * normal.x + (q.y - p[0].y) * normal.y + (q.z - p[0].z) * normal.z) / length;
    if (std::fabs(distance) > 1e-7) return false;
  }
  return true;
}

}  // namespace

CStairDefinition::CStairDefinition() = default;
CStairDefinition::~CStairDefinition() = default;

CStairNode* CStairDefinition::FindNode(int32_t id) const { return FindById(nodes, id); }
CStairNode* CStairDefinition::FindNodeByName(LPCSTR name) const { return FindByName(nodes, name); }
CStairLot* CStairDefinition::FindLot(int32_t id) const { return FindById(secondaryNodes, id); }
CStairLot* CStairDefinition::FindSecondaryByName(LPCSTR name) const { return FindByName(secondaryNodes, name); }
CStairContour* CStairDefinition::FindContour(int32_t id) const { return FindById(contours, id); }
CStairContour* CStairDefinition::FindContourByName(LPCSTR name) const { return FindByName(contours, name); }
CStairTravelLine* CStairDefinition::FindTravelLine(int32_t id) const { return FindById(travelLines, id); }
CStairTravelLine* CStairDefinition::FindTravelLineByName(LPCSTR name) const { return FindByName(travelLines, name); }
CStairRailing* CStairDefinition::FindRailing(int32_t id) const { return FindById(railings, id); }
CStairRailing* CStairDefinition::FindRailingByName(LPCSTR name) const { return FindByName(railings, name); }

double CStairDefinition::LookupVariable(LPCSTR name) {
  for (const auto& variable : variables)
    if (std::strcmp(variable->name, name) == 0) return variable->Value();
  bool isX = std::strncmp(name, "XOF", 3) == 0;
  bool isY = std::strncmp(name, "YOF", 3) == 0;
  LPCSTR shown = name;
  if (isX || isY) {
    shown = name + 3;
    if (const CStairNode* node = FindNodeByName(shown))
      return isX ? CStairMeasure::Value(*node, false) : CStairOffset::Value(*node);
    if (const CStairLot* lot = FindSecondaryByName(shown)) return isX ? lot->GetX() : lot->GetY();
  }
  char message[512];
  FormatResString(message, sizeof message, IDS_STAIR_VARIABLE_MISSING, shown);
  ShowMessageText(message, MB_OK | MB_ICONINFORMATION);
  // Remembered as a variable of value 1, so the user is told once and the stair still takes a shape.
  auto variable = std::make_unique<CStairVariable>(this);
  std::strncpy(variable->name, name, sizeof variable->name - 1);
  std::strncpy(variable->definitionText, name, sizeof variable->definitionText - 1);
  variable->value = 1.0;
  variables.push_back(std::move(variable));
  return 1.0;
}

void CStairDefinition::ResetCaches() {
  for (const auto& node : nodes) node->Invalidate();
  for (const auto& lot : secondaryNodes) lot->Invalidate();
  for (const auto& line : travelLines) line->Invalidate();
}

template <typename Record>
void CloneRecords(const std::vector<std::unique_ptr<Record>>& from, std::vector<std::unique_ptr<Record>>& to,
                  CStairDefinition* target) {
  for (const auto& record : from) to.emplace_back(record->CloneInto(target));
}

std::unique_ptr<CStairDefinition> CStairDefinition::Copy() const {
  auto copy = std::make_unique<CStairDefinition>();
  CStairDefinition* target = copy.get();
  copy->mirrored = mirrored;
  std::memcpy(copy->definitionName, definitionName, sizeof definitionName);
  for (const auto& variable : variables) copy->variables.emplace_back(variable->Copy(target));
  CloneRecords(nodes, copy->nodes, target);
  CloneRecords(contours, copy->contours, target);
  CloneRecords(secondaryNodes, copy->secondaryNodes, target);
  CloneRecords(travelLines, copy->travelLines, target);
  CloneRecords(railings, copy->railings, target);
  copy->constructionMethod = constructionMethod;
  copy->nextId = nextId;
  std::memcpy(copy->lineTypes, lineTypes, sizeof lineTypes);
  std::memcpy(copy->colours, colours, sizeof colours);
  std::memcpy(copy->textures, textures, sizeof textures);
  copy->d1 = d1;
  copy->d2 = d2;
  copy->d3 = d3;
  copy->covering1Method = covering1Method;
  copy->covering1Par1 = covering1Par1;
  copy->covering1Par2 = covering1Par2;
  copy->covering2Method = covering2Method;
  copy->covering2Par1 = covering2Par1;
  copy->covering2Par2 = covering2Par2;
  copy->handrailFile = handrailFile;
  copy->balusterFile = balusterFile;
  if (handrailProfile) copy->handrailProfile = handrailProfile->Clone();
  if (balusterProfile) copy->balusterProfile = balusterProfile->Clone();
  return copy;
}

// Plan output

void CStairDefinition::AddSegment(double x1, double y1, double x2, double y2, int32_t colour, LPCSTR lineType) {
  if (std::strcmp(lineType, "NULL") == 0) return;
  StairPlanLine line;
  line.segment.Set(x1, y1, x2, y2);
  line.colour = colour;
  line.lineType = lineType;
  lines.push_back(std::move(line));
}

void CStairDefinition::AddArc(const Point2D& centre, double radius, double startAngle, double endAngle, int32_t colour,
                              LPCSTR lineType) {
  if (std::strcmp(lineType, "NULL") == 0) return;
  arcs.push_back(StairPlanArc{centre, radius, startAngle, endAngle, colour, lineType});
}

void CStairDefinition::AddPolyline(const Point2D* points, int32_t count, int32_t colour, LPCSTR lineType) {
  for (int32_t i = 1; i < count; ++i)
    AddSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour, lineType);
}

// 3D output

void CStairDefinition::AddFaceBreak() { faces.push_back(StairFace{{}, {}, 0, ""}); }

void CStairDefinition::AddPolygon3D(const Point3D* points, const BYTE* edgeVisible, int32_t count, int32_t faceClass,
                                    LPCSTR texture) {
  StairFace face{{}, {}, faceClass, texture};
  for (int32_t i = 0; i < count; ++i) {
    if (!face.points.empty() && PointsEqual3D(face.points.back(), points[i])) {
      face.edgeVisible.back() = static_cast<BYTE>(face.edgeVisible.back() | edgeVisible[i]);
      continue;
    }
    face.points.push_back(points[i]);
    face.edgeVisible.push_back(edgeVisible[i]);
  }
  while (face.points.size() > 1 && PointsEqual3D(face.points.back(), face.points.front())) {
    face.points.pop_back();
    face.edgeVisible.pop_back();
  }
  if (face.points.size() < 3) return;
  if (IsPlanar(face.points)) {
    faces.push_back(std::move(face));
    return;
  }
  // A fan from the first point: each triangle shows the outline edges it carries and hides its inner ones.
  size_t n = face.points.size();
  for (size_t i = 1; i + 1 < n; ++i) {
    StairFace triangle{
        {face.points[0], face.points[i], face.points[i + 1]}, {0, face.edgeVisible[i], 0}, faceClass, texture};
    if (i == 1) triangle.edgeVisible[0] = face.edgeVisible[0];
    if (i + 2 == n) triangle.edgeVisible[2] = face.edgeVisible[n - 1];
    faces.push_back(std::move(triangle));
  }
}

// Reading a definition file

void ReadDimensionMethods(STAIR_FILE* reader, CStairDefinition& definition) {
  int32_t* methods[2] = {&definition.covering1Method, &definition.covering2Method};
  double* first[2] = {&definition.covering1Par1, &definition.covering2Par1};
  double* second[2] = {&definition.covering1Par2, &definition.covering2Par2};
  static const char* const keys[2] = {"D1METHOD", "D2METHOD"};
  for (int k = 0; k < 2; ++k) {
    char value[STAIR_LINE_SIZE];
    char field[STAIR_LINE_SIZE];
    ReadKeyString(reader, keys[k], value, true);
    GetDelimitedField(value, field, 0, '|');
    *methods[k] = std::strcmp(field, "RATIO") == 0 ? 1 : std::strcmp(field, "FULL") == 0 ? 2 : 0;
    GetDelimitedField(value, field, 1, '|');
    *first[k] = std::atof(field);
    GetDelimitedField(value, field, 2, '|');
    *second[k] = std::atof(field);
  }
}

void CStairDefinition::Load(LPCSTR path) {
  STAIR_FILE* reader = OpenStairFile(path, "rt");
  if (reader == nullptr) {
    loadFailed = 1;
    return;
  }
  char line[STAIR_LINE_SIZE];
  if (ReadKeywordLine(reader, line, true) && std::strcmp(line, "TREADWORKER") != 0)
    ShowMessageById(IDS_STAIR_BAD_HEADER, MB_OK | MB_ICONINFORMATION);
  if (ReadKeywordLine(reader, line, true) && std::strcmp(line, "1") != 0)
    ShowMessageById(IDS_STAIR_BAD_VERSION, MB_OK | MB_ICONINFORMATION);
  bool unreadable = false;
  try {
    while (!unreadable && ReadKeywordLine(reader, line, true)) {
      if (std::strcmp(line, "@DEFINITION") == 0) {
        char text[STAIR_LINE_SIZE];
        ReadKeyString(reader, "DEFINITION", text, false);
        std::strncpy(definitionName, text, sizeof definitionName - 1);
      } else if (std::strcmp(line, "@VARIABLE") == 0) {
        variables.push_back(std::make_unique<CStairVariable>(this));
        variables.back()->ReadText(reader);
      } else if (std::strcmp(line, "@MIRROR") == 0) {
        int32_t value = 0;
        ReadKeyInt(reader, "MIRRORED", &value);
        mirrored = value != 0 ? 1 : 0;
      } else if (std::strcmp(line, "@PRIMARY_NODE") == 0) {
        nodes.push_back(std::make_unique<CStairNode>(this));
        nodes.back()->Read(reader);
      } else if (std::strcmp(line, "@CONTOUR") == 0) {
        contours.push_back(std::make_unique<CStairContour>(this));
        contours.back()->Read(reader);
      } else if (std::strcmp(line, "@SECONDARY_NODE") == 0) {
        secondaryNodes.push_back(std::make_unique<CStairLot>(this));
        secondaryNodes.back()->Read(reader);
      } else if (std::strcmp(line, "@LOT") == 0) {
        travelLines.push_back(std::make_unique<CStairTravelLine>(this));
        travelLines.back()->Read(reader);
      } else if (std::strcmp(line, "@GENERAL") == 0) {
        ReadDimensionMethods(reader, *this);
      } else if (std::strcmp(line, "@RAILING") == 0 || std::strcmp(line, "@AREA") == 0) {
        // Railings and areas are read by their own records; until those exist such a file cannot be read whole,
        // and a definition read in part must not be drawn as if it were complete.
        unreadable = true;
      }
    }
  } catch (STAIR_FILE* failed) {
    CloseStairFile(failed);
    loadFailed = 1;
    return;
  }
  CloseStairFile(reader);
  if (unreadable) {
    loadFailed = 1;
    return;
  }
  SetHandrailProfile(handrailFile);
  SetBalusterProfile(balusterFile);
}

void CStairDefinition::SetHandrailProfile(const std::string& name) {
  handrailFile = name;
  handrailProfile = CProfile::LoadHandrail(name.empty() ? "" : StairFilePath(name).c_str());
}

void CStairDefinition::SetBalusterProfile(const std::string& name) {
  balusterFile = name;
  balusterProfile = CProfile::LoadBaluster(name.empty() ? "" : StairFilePath(name).c_str());
}
