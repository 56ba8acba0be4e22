// A stair described in its own plane: named nodes, contours, walk lines and railings whose sizes are formulas, with
// the plan lines and 3D faces built from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "architecture/KeywordReader.h"
#include "foundation/GeometryRecords.h"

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

// A plan line of the output, in the definition plane.
struct StairPlanLine {
  Segment2D segment;
  int32_t colour;
  std::string lineType;
};

// A plan arc of the output: counterclockwise from the start to the end angle, in degrees.
struct StairPlanArc {
  Point2D centre;
  double radius;
  double startAngle;
  double endAngle;
  int32_t colour;
  std::string lineType;
};

// A 3D face of the output; an empty face of class 0 starts a new face group.
struct StairFace {
  std::vector<Point3D> points;
  std::vector<BYTE> edgeVisible;  // edge i runs from point i to point i + 1 (the last back to the first)
  int32_t faceClass;
  std::string texture;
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

// Face classes of the output.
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

  // Builds the plan output anew from the records, first clearing the kept values when asked; a definition whose
  // reading failed gives none.
  void RebuildPlan(bool resetCaches);
  // Turns the plan output from the old plan angle to the new one and keeps the new one.
  void SetPlanAngle(double degrees);

  // The step parameters as the construction method counts them.
  double GetD1() const { return constructionMethod == 2 || constructionMethod == 3 ? 0.0 : d1; }
  double GetD2() const { return constructionMethod == 2 || constructionMethod == 3 ? 0.0 : d2; }
  double GetD3() const { return constructionMethod == 3 ? 0.0 : d3; }

  // Plan output: a line type named "NULL" adds nothing.
  void AddSegment(double x1, double y1, double x2, double y2, int32_t colour, LPCSTR lineType);
  void AddArc(const Point2D& centre, double radius, double startAngle, double endAngle, int32_t colour,
              LPCSTR lineType);
  // Consecutive points joined by plan lines.
  void AddPolyline(const Point2D* points, int32_t count, int32_t colour, LPCSTR lineType);

  // 3D output: an empty face that starts a new face group.
  void AddFaceBreak();
  // A polygon face with consecutive equal points dropped; one that is not planar is added as a fan of triangles
  // from its first point, each keeping the visibility of the polygon's edges it lies on (its inner edges hidden).
  void AddPolygon3D(const Point3D* points, const BYTE* edgeVisible, int32_t count, int32_t faceClass, LPCSTR texture);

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
  std::vector<StairFace> faces;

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
