// A stair described in its own plane: named nodes, contours, walk lines and railings whose sizes are formulas, with
// the plan lines and 3D faces built from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "architecture/KeywordReader.h"
#include "foundation/GeometryRecords.h"
#include "model/TextItem.h"

class CProfile;
class CStairDefinition;
class CStairContour;
class CBinaryFile;
class CStairExpression;
class CStairFlight;
class CStairLot;
class CStairNode;
class CStairRailing;
class CStairTravelLine;
class CStairVariable;
struct LineTypeEntry;

// A plan line of the output, in the definition plane. No line type draws it solid.
struct StairPlanLine {
  Segment2D segment;
  const LineTypeEntry* lineType;
  int32_t colour;
};

// A plan arc of the output: counterclockwise from the start to the end angle, in degrees.
struct StairPlanArc {
  Point2D centre;
  double radius;
  int32_t flag;
  double startAngle;
  double endAngle;
  const LineTypeEntry* lineType;
  int32_t colour;
};

struct StairPlanCircle {
  Point2D centre;
  double radius;
  const LineTypeEntry* lineType;
  int32_t colour;
};

// A plan text of the output with its own copy of the string; a text of fixed angle keeps it when the stair turns.
struct StairPlanText {
  TextItem item;
  std::string text;
  BYTE fixedAngle;
  // The item pointing at the record's own string, ready to draw or measure.
  TextItem Item() const {
    TextItem copy = item;
    copy.text = text.c_str();
    return copy;
  }
};

// Face kinds of the output.
inline constexpr BYTE STAIR_FACE_KIND_FLAT = 0;  // quads, fan triangles and separators
inline constexpr BYTE STAIR_FACE_KIND_POLYGON = 1;

// A 3D face of the output; a face without points is a separator that closes a group of faces.
struct StairFace {
  std::vector<Point3D> points;
  std::vector<BYTE> edgeVisible;  // edge i runs from point i to point i + 1 (the last back to the first)
  int32_t colour;                 // palette index
  BYTE kind;
  std::string texture;
};

// A point an area can pick in the 3D preview: the point, the same point lowered by a height, and its owner.
struct StairPickPoint {
  Point3D point;
  Point3D lowered;
  const void* owner;
  int32_t value;
};

// A face an area can pick in the 3D preview, by its place in the face list.
struct StairPickLink {
  size_t face;
  int32_t value;
  const CStairFlight* area;
};

// A stringer face of an area that the 3D preview can pick to hide that stringer: its place in the face list and
// the index of the stringer flag it answers to.
struct CStairStringerEntry {
  size_t face;
  const CStairFlight* area;
  int32_t flag;
};

// A walking surface of an area: its plan outline, the outline widened by 0.3, and its height or its plane.
struct StairPlanePolygon {
  std::vector<Point2D> outline;
  std::vector<Point2D> widened;
  double z;
  Plane3D plane;
  BYTE horizontal;
  const CStairFlight* area;
};

// Colour slots of the definition.
inline constexpr int32_t STAIR_COLOUR_TREADS = 0;
inline constexpr int32_t STAIR_COLOUR_CONTOURS = 1;
inline constexpr int32_t STAIR_COLOUR_SECTION = 2;
inline constexpr int32_t STAIR_COLOUR_RAILINGS = 3;
inline constexpr int32_t STAIR_COLOUR_WALK_LINE = 4;
inline constexpr int32_t STAIR_COLOUR_TEXTS = 5;

// Line-type slots of the definition.
inline constexpr int32_t STAIR_LINETYPE_CONTOUR_BEFORE = 0;
inline constexpr int32_t STAIR_LINETYPE_CONTOUR_AFTER = 3;
inline constexpr int32_t STAIR_LINETYPE_WALK_BEFORE = 6;
inline constexpr int32_t STAIR_LINETYPE_WALK_AFTER = 7;

// D1METHOD and then D2METHOD: per key a method (1 RATIO, 2 FULL, 0 any other word) and two reals.
void ReadDimensionMethods(STAIR_FILE* reader, CStairDefinition& definition);

// Texture slots of the definition.
inline constexpr int32_t STAIR_TEXTURE_BODY = 0;
inline constexpr int32_t STAIR_TEXTURE_COVERING = 1;
inline constexpr int32_t STAIR_TEXTURE_HANDRAIL = 2;
inline constexpr int32_t STAIR_TEXTURE_BALUSTER = 3;

// Face colours of the railing parts.
inline constexpr int32_t STAIR_FACE_HANDRAIL = 1;
inline constexpr int32_t STAIR_FACE_BALUSTER = 5;

class CStairDefinition {
 public:
  CStairDefinition();
  ~CStairDefinition();
  CStairDefinition(const CStairDefinition&) = delete;
  CStairDefinition& operator=(const CStairDefinition&) = delete;

  // Empties the definition and takes the general data from the stair settings (their defaults without settings).
  void Reset();
  // Reads a definition file of the "STAIR" folder section by section into the definition made anew by Reset. A
  // file that cannot be opened, and a key error (told with its line), leave the definition marked failed with what
  // was read so far; a wrong header or version is told and reading goes on. Then the handrail and baluster
  // profiles that the settings name are read.
  void Load(LPCSTR path);
  // Stores the name, cut to its last path component so that no stored name reaches outside the folder, and reads
  // the profile of that name from the "STAIR" folder; an unreadable one is empty.
  void SetHandrailProfile(const std::string& name);
  void SetBalusterProfile(const std::string& name);

  // The stored form of a stair's definition: every record, the general data and both profiles, so that a project
  // never needs the text file again. A damaged record (a count the rest of the file cannot hold, a stream cut
  // short) fails the stream's read and leaves the definition empty, as Reset makes it.
  bool Read(CBinaryFile& file);
  void Write(CBinaryFile& file) const;

  // A deep copy: every record copied for the copy with its id and formula texts (their values not kept), the
  // general data, the file names and the profiles; no output, and not failed, so a copy of a definition whose
  // reading stopped is built from the records that were read.
  std::unique_ptr<CStairDefinition> Copy() const;

  // Takes the next record number.
  int32_t TakeId() { return nextId++; }

  // Lookups: the first record with the id or the exact name; null when there is none.
  CStairNode* FindNode(int32_t id) const;
  CStairNode* FindNodeByName(LPCSTR name) const;
  CStairLot* FindLot(int32_t id) const;
  CStairLot* FindSecondaryByName(LPCSTR name) const;
  CStairContour* FindContour(int32_t id) const;
  CStairContour* FindContourByName(LPCSTR name) const;
  CStairTravelLine* FindTravelLine(int32_t id) const;
  CStairTravelLine* FindTravelLineByName(LPCSTR name) const;
  CStairRailing* FindRailing(int32_t id) const;
  CStairRailing* FindRailingByName(LPCSTR name) const;
  CStairFlight* FindFlight(int32_t id) const;
  CStairFlight* FindFlightByName(LPCSTR name) const;

  // The value of a name in a formula: a variable, XOF or YOF and a node's name (its x without mirroring, its y), or
  // else a new variable of value 1 after message 24670.
  double LookupVariable(LPCSTR name);
  // Clears the kept values of every formula, so the next evaluation sees changed variables and offsets.
  void ResetCaches();

  // Builds the plan output anew in the definition plane, first clearing the kept values when asked (a definition
  // whose reading failed gives none), and then shifts and turns it into the plan.
  void RebuildPlan(bool resetCaches);
  // The same for the faces and the auxiliary 3D records, raised by the stair's elevation.
  void RebuildFaces(bool resetCaches);
  void FreePlanOutput();
  void FreeFaces();
  // Turns the plan output back by the old plan angle and then by the new one, and keeps the new one.
  void SetPlanAngle(double degrees);
  // Adds (shiftX, shiftY), unless both are about 0.
  void ShiftOutput();
  void ShiftFaces();
  // Turns about the origin by the plan angle, unless it is about 0.
  void RotateOutput();
  void RotateFaces();
  // The box of the plan output: 1.7e200 as the minimum and -1.7e200 as the maximum when there is none.
  Box2D GetPlanExtents() const;

  // The step parameters as the construction method counts them.
  double GetD1() const { return constructionMethod == 2 || constructionMethod == 3 ? 0.0 : d1; }
  double GetD2() const { return constructionMethod == 2 || constructionMethod == 3 ? 0.0 : d2; }
  double GetD3() const { return constructionMethod == 3 ? 0.0 : d3; }

  // Plan output. The line type is a name: "NULL" adds nothing, "CONTINUOUS" and a name the application's list
  // lacks store none. Nothing with a co-ordinate that is not finite (a formula divided by zero) is added.
  void AddLine(double x1, double y1, double x2, double y2, int32_t colour, LPCSTR lineType);
  // With `clip` (and outside the preview) the line is cut by the mask polygons.
  void AddLineChecked(double x1, double y1, double x2, double y2, int32_t colour, LPCSTR lineType, bool clip);
  void AddLineClipped(double x1, double y1, double x2, double y2, LPCSTR lineType, int32_t colour);
  void AddArc(const Point2D& centre, double radius, double startAngle, double endAngle, int32_t colour,
              LPCSTR lineType);
  void AddCircle(const Point2D& centre, double radius, int32_t colour, LPCSTR lineType);
  // A copy of the item with its own string.
  void AddText(const TextItem& item, bool fixedAngle);
  // A polygon that hides the clipped plan lines over it (a railing's footprint).
  void AddMaskPolygon(const Point2D* points, int32_t count);

  // 3D output. Edge flag i shows the edge from point i to point i + 1; a face with a co-ordinate that is not
  // finite is not added.
  // The vertical quad (p1, z1), (p2, z2), (p2, z2 + h2), (p1, z1 + h1).
  void AddVerticalQuad(const Point2D& p1, const Point2D& p2, const BYTE flags[4], double z1, double z2, double h1,
                       double h2, int32_t colour, LPCSTR texture);
  void AddVerticalQuadEven(const Point2D& p1, const Point2D& p2, const BYTE flags[4], double z, double h,
                           int32_t colour, LPCSTR texture);
  // Horizontal faces at the height: a point equal to the next (cyclic) is dropped with its edge flag.
  void AddHorizontalPolygon(const Point2D* points, int32_t count, const BYTE* flags, double z, int32_t colour,
                            LPCSTR texture);
  void AddHorizontalQuad(const Point2D points[4], const BYTE flags[4], double z, int32_t colour, LPCSTR texture);
  void AddHorizontalTriangle(const Point2D points[3], const BYTE flags[3], double z, int32_t colour, LPCSTR texture);
  // A polygon face of 3D points, repeats dropped as for the horizontal faces; null when fewer than three remain.
  StairFace* AddPolygon3D(const Point3D* points, const BYTE* flags, int32_t count, int32_t colour, LPCSTR texture);
  // A planar polygon as one face; another as a fan of triangles (v0, v(i+1), v(i+2)) that show the polygon's
  // outline edges and hide the inner ones. The number of faces made.
  int32_t AddPolygonOrFan(const Point3D* points, const BYTE* flags, int32_t count, int32_t colour, LPCSTR texture);
  // A planar polygon as AddPolygon3D makes it; another is kept whole as one polygon face.
  void AddPolygonFace(const Point3D* points, const BYTE* flags, int32_t count, int32_t colour, LPCSTR texture);
  void AddFaceSeparator();

  // Auxiliary 3D records of the areas and the 3D preview.
  void AddEdgePoint(const Point3D& point, double height, const void* owner, int32_t value);
  void AddFaceLink(size_t face, int32_t value, const CStairFlight* area);
  // The face at that place as the stringer of the area's flag `flag`; nothing when there is no such face (it was
  // not added).
  void AddStringerPick(size_t face, const CStairFlight* area, int32_t flag);
  // A horizontal walking surface at z.
  void AddFacePolygon(const Point2D* points, int32_t count, double z, const CStairFlight* area);
  // A sloped one: as one plane when planar, else as the fan triangles (v0, v(k-1), v(k)).
  void AddFaceFan(const Point3D* points, int32_t count, const CStairFlight* area);
  // Repeats dropped (cyclic), with the plane through the first three points.
  void AddFace(const Point3D* points, int32_t count, const CStairFlight* area);

  // The records, in the order read.
  BYTE mirrored = 0;
  std::vector<std::unique_ptr<CStairVariable>> variables;
  std::vector<std::unique_ptr<CStairNode>> nodes;
  std::vector<std::unique_ptr<CStairContour>> contours;
  std::vector<std::unique_ptr<CStairLot>> secondaryNodes;
  std::vector<std::unique_ptr<CStairTravelLine>> travelLines;
  std::vector<std::unique_ptr<CStairRailing>> railings;
  std::vector<std::unique_ptr<CStairFlight>> areas;

  // The output.
  std::vector<StairPlanLine> lines;
  std::vector<StairPlanArc> arcs;
  std::vector<StairPlanCircle> circles;
  std::vector<StairPlanText> texts;
  std::vector<std::vector<Point2D>> maskPolygons;  // emptied at every plan rebuild
  std::vector<StairFace> faces;
  std::vector<StairPickPoint> pickPoints;
  std::vector<StairPickLink> pickLinks;
  std::vector<CStairStringerEntry> stringerEntries;
  std::vector<StairPlanePolygon> planePolygons;

  char definitionName[259] = "XXX";
  BYTE loadFailed = 0;
  double planAngle = 0.0;  // degrees about the definition's origin, after the shift
  double shiftX = 0.0;
  double shiftY = 0.0;
  int32_t constructionMethod = 0;
  int32_t noNumbersFromStep = 200;  // tread numbers stop at this step
  int32_t nextId = 1;
  char lineTypes[10][48] = {"CONTINUOUS", "DOT4",       "DOT4",    "DASHED2",    "CONTINUOUS",
                            "CONTINUOUS", "CONTINUOUS", "DASHED2", "CONTINUOUS", "DASHED2"};
  int32_t colours[6] = {235, 235, 235, 235, 235, 235};
  char textures[4][16] = {"", "", "", ""};
  double d1 = 0.02;
  double d2 = 0.02;
  double d3 = 0.02;
  // The covering lines of the steps: method (0 fixed, 1 RATIO, 2 FULL) and two parameters each.
  int32_t covering1Method = 0;
  double covering1Par1 = 0.0;
  double covering1Par2 = 0.0;
  int32_t covering2Method = 0;
  double covering2Par1 = 0.0;
  double covering2Par2 = 0.0;
  BYTE drawSectionLine = 1;
  // The covering thickness and the two dimensions of the step section picture.
  double thickness = 0.03;
  double lk1 = 0.1;
  double lk2 = 0.3;
  double stairElevation = 0.0;  // added to the z of every face
  int32_t railingSurfaces = 4;  // faces round a baluster
  BYTE previewMode = 0;         // set by the stair sheet around its own rebuild
  std::string handrailFile;
  std::string balusterFile;
  std::unique_ptr<CProfile> handrailProfile;
  std::unique_ptr<CProfile> balusterProfile;
};
