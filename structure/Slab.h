// The slab: a room slab, a structural floor slab or a raft slab bounded by its members, with its openings as children.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"

class CBinaryFile;
class CGpdFile;
struct CSlabDesignSettings;

// TYPE: fixed when the slab is made.
inline constexpr int32_t SLAB_TYPE_ROOM = 0;
inline constexpr int32_t SLAB_TYPE_FLOOR = 1;
inline constexpr int32_t SLAB_TYPE_RAFT = 2;
// CONSTRUCTION.
inline constexpr int32_t SLAB_PLAIN = 0;
inline constexpr int32_t SLAB_RIBBED = 1;
inline constexpr int32_t SLAB_WAFFLE = 2;
// REFP1 and REFP2 while no member gives the reference line.
inline constexpr int32_t SLAB_NO_REFERENCE = 15000000;
inline constexpr int32_t SLAB_TEXTURE_SIZE = 64;
inline constexpr int32_t SLAB_MATERIAL_SIZE = 128;
// The analysis result of one joist, kept and copied as it was made.
inline constexpr int32_t SLAB_JOIST_RECORD_SIZE = 464;
// The stored part of a design strip; its points follow it in files.
inline constexpr int32_t SLAB_STRIP_RECORD_SIZE = 176;

// A design strip laid over the slab: the record bytes the strip command and the slab design own, and its points.
// Bytes 8-31 are the strip's line, 32-63 its segment inside the slab, 64-67 the point count and 68-71 the place a
// point array was once referred to from, which files carry as zeros.
struct CSlabStrip {
  std::array<BYTE, SLAB_STRIP_RECORD_SIZE> record{};
  std::vector<Point3D> points;

  Line2D GetLine() const;
  void SetLine(const Line2D& line);
  Segment2D GetSegment() const;
  void SetSegment(const Segment2D& segment);

  // The fields the slab design run and the bar selection fill. Places along the strip: 0 the start, 1 the end,
  // 2 the span. Each sample of `points` is the moment (x), the position along the strip from its start (y) and the
  // distance of the sampled cell centre from the strip's line (z).
  int32_t GetBarType() const;  // 0 straight and bent-up, 1 bottom straight, 2 cantilever, 3 top straight
  void SetBarType(int32_t type);
  int32_t GetWorkingShape() const;
  void SetWorkingShape(int32_t shape);
  double GetMoment(int32_t place) const;  // t m per metre
  void SetMoment(int32_t place, double moment);
  double GetSteel(int32_t place) const;  // required steel, cm2 per metre, as the analysis computed it
  void SetSteel(int32_t place, double steel);
  // The steel the bars must provide, cm2 per metre: the computed steel through the minimum rules.
  double GetRequiredSteel(int32_t place) const;
  void SetRequiredSteel(int32_t place, double steel);
  int32_t GetBarField(int32_t index) const;  // the six bar fields, 0 to 5
  void SetBarField(int32_t index, int32_t value);
  double GetValidWidth() const;  // m
  void SetValidWidth(double width);
};

// One generated joist line of a ribbed or waffle slab (never stored).
struct SlabJoistLine {
  Segment2D segment;
  BYTE typical;
  int32_t number;
};

class CSlab;

// The span class of a design strip over the slab, from the strip's length and the slab's width across its middle:
// 0 when its line misses the outline; 2 when the width is more than twice the length and 4 when the length is more
// than twice the width (one-way spans); else 3 when the strip is the longer, 1 when not (two-way spans).
int32_t ClassifySlabStrip(const CSlab& slab, const CSlabStrip& strip);
// The normalised line of the member's side face nearer the point (the first face on a tie); false for a member
// without side faces.
bool NearerMemberFaceLine(const CDrawObject* member, const Point2D& point, Line2D& line);

class CSlab : public CDrawObject {
 public:
  // A new slab of the type with the defaults of its settings record; a floor slab is named "D%d" and a raft "RD%d"
  // after the window's counters, which the command that adds the slab advances.
  CSlab(CDrawingWndModel* window, int32_t type);
  // The load constructor: the base record, then the slab's body. A damaged body sets the stream's read failure and
  // leaves a consistent slab with what was read.
  CSlab(CBinaryFile& stream, CDrawingWndModel* window);
  ~CSlab() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // The subtype is the block's TYPE, or 2 for a block written under the raft word.
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static void Register();
  static void Unregister();

  // The design settings record of the slab's type: rafts have their own.
  static const CSlabDesignSettings& GetDesignSettings(const CDrawObject* slab);
  // The object is a floor slab (kind 7 of TYPE 1).
  static bool IsTypeOne(const CDrawObject* object);
  // One of the design strips' bars provides less than its required steel. The design defines it.
  bool HasUnderReinforcedStrip() const;

  // Overridden virtual operations

  void Detach() override;
  void SelectDependents() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void Erase() override;
  void UpdateFromLinks() override;
  void Connect() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene* scene) override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  int32_t GetSubtype() const override { return m_type; }
  bool GetDirectionLine(int32_t which, Line2D& line) const override;
  double GetMeasureField(LPCSTR key) const override;
  double ComputeArea() override;
  double GetNetArea() const override { return m_area; }
  // The area inside the axes of the bounding members (a raft's foundation beams): the polygon of their node points
  // met walking the parents in order, each point once. Stored as the slab's area, which the net area replaces the
  // next time it is computed.
  double ComputeAxisArea();

  // The base keys, then the slab's keys of the stream's current block.
  bool ReadKeys(const CGpdFile& stream);

  // Labels

  // Nothing while the label is off; a room slab's room label, else the slab label. With a point the label stands
  // there instead of at its own place.
  void DrawLabel(const Point2D* at = nullptr);
  void DrawRoomLabel(const Point2D* at = nullptr);
  void DrawSlabLabel(const Point2D* at = nullptr);
  void GetLabelExtents(double* width, double* height) const;
  // The centroid of the outline; false for a slab without outline points.
  bool GetCentroid(double* x, double* y) const;
  // The label point: the centroid moved by TEXTLOC; false without outline points.
  bool GetLabelPoint(Point2D& point) const;
  // The texts of the slab label.
  void FormatThickness(char* text, size_t size) const;

  // Loads

  // A floor slab's G: the concrete of its thickness (the project's unit weight, t/m3) plus the finish load, in
  // kg/m2, cut to a whole number. Other types keep theirs. Returns DEADLOAD.
  int32_t UpdateDeadLoad();
  // Runs the slab's own analysis through the analysis layer's services (nothing for a room slab).
  void Analyse();

  // The regeneration's steps (UpdateFromLinks runs them in this order)

  // With parent 0's end node on neither end of parent 1 the chain runs the other way: the parents are reversed and
  // REFSIDE goes to the other side.
  void NormalizeBoundingChain();
  // The last bounding member lies nearer parent 0's end than its start.
  bool IsLastMemberAtEnd() const;
  // The member's band corner at its start (end 0) or end (1) on side 3 or 4, drawn back along its face to the outline
  // of the column at that end when the joint put it inside the column; false, the point untouched, for a member of
  // a kind that bounds no slab.
  bool GetMemberCorner(const CDrawObject* member, int32_t end, int32_t side, Point2D& corner) const;
  // Adds the way from one point to the other round the outline of the column at the node, in the outline's turning
  // sense; nothing without a column there.
  void WalkJointOutline(int32_t nodeId, const Point2D& from, const Point2D& to);
  // Moves the point onto the closed outline: onto the nearest edge line where that foot lies on the outline, else
  // onto the nearest vertex.
  static void SnapToJointOutline(Point2D& point, const Point2D* outline, int32_t n);
  // Appends an outline point unless the outline already has it.
  void AddOutlinePoint(double x, double y);
  // Drops every vertex whose neighbour lies back on its edge: spikes and repeated points.
  void RemoveFoldBacks();
  // Cuts the strips of one joist direction (width W every W + D2 from D1 on both sides of its reference line) out
  // of the segments.
  void CutByJoistStrips(int32_t direction, double first, double spacing, double width,
                        std::vector<SlabJoistLine>& segments) const;
  // Cuts the strip between the two parallel lines out of every segment.
  static void CutSegmentsByStrip(const Line2D& line1, const Line2D& line2, std::vector<SlabJoistLine>& segments);

  // The section faces of the slab's ribs of one direction, below its bottom.
  void AddJoistFaces(CFaceList* list, int32_t direction, double first, double spacing, double width,
                     double depth) const;

  // Own data, in the order of the object's record

  int32_t m_type;
  int32_t m_construction = SLAB_PLAIN;
  double m_area = 0;
  char m_texture[SLAB_TEXTURE_SIZE] = "zz.bmp";
  Point2D m_textLocation = {0, 0};
  int32_t m_referenceSide = 3;
  int32_t m_nameColor = 1;
  LOGFONTA m_nameFont = {};
  double m_nameHeight = 0;
  double m_areaHeight = 0;
  double m_nameAreaDistance = 0;
  LOGFONTA m_areaFont = {};
  int32_t m_areaColor = 1;
  char m_material[SLAB_MATERIAL_SIZE] = "";
  BYTE m_subtractPlaster = 0;
  int32_t m_ribTypicalCount[2] = {0, 0};     // NERTYP1C, NERTYP2C
  int32_t m_waffleTypicalCount[2] = {0, 0};  // CASTYP1C, CASTYP2C
  int32_t m_deadLoad = 0;                    // G, kg/m2; -1 not given
  int32_t m_liveLoad = 0;                    // Q, kg/m2; -1 not given
  int32_t m_finishLoad = 0;                  // EXTRADEADLOAD, kg/m2
  int32_t m_circleColor = 1;
  int32_t m_parameterColor = 1;
  int32_t m_ribColor = 1;
  int32_t m_waffleColor = 1;
  int32_t m_typicalRib[2] = {0, 0};            // TYPICALNERVUR1, TYPICALNERVUR2
  int32_t m_typicalWaffleX = 0;                // TYPICALCASETTEX: direction 2
  int32_t m_typicalWaffleY = 0;                // TYPICALCASETTEY: direction 1
  double m_rib[4] = {0, 0, 0, 0};              // NERVURD1, NERVURD2, NERVURW, NERVURH
  double m_waffle[7] = {0, 0, 0, 0, 0, 0, 0};  // CASETTED1A, D1B, D2A, D2B, WA, WB, H
  double m_finiteWidth = 0;                    // FINITEW
  double m_drawStrips = 0;                     // 1.0 draws the design strips
  double m_circleDiameter = 0;
  std::vector<std::array<BYTE, SLAB_JOIST_RECORD_SIZE>> m_joistRecords;
  std::vector<CSlabStrip> m_strips;
  Line2D m_referenceLine[2] = {{1, 0, 0}, {1, 0, 0}};                     // REFL1, REFL2
  int32_t m_referenceMember[2] = {SLAB_NO_REFERENCE, SLAB_NO_REFERENCE};  // REFP1, REFP2
  std::vector<SlabJoistLine> m_joistLines[2];                             // directions 1 and 2, rebuilt by regeneration
  std::vector<Segment2D> m_outlineSegments;  // ribbed and waffle outline with gaps, rebuilt by regeneration
  BYTE m_drawText = 1;

 private:
  // The outline from the bounding members; false, the outline and its drawn segments kept, with fewer than two or
  // with members that give no area.
  bool RebuildOutline();
  // REFL1 or REFL2 from the side face of its reference member that is nearer the outline's centroid.
  void UpdateReferenceLine(int32_t direction);
  // The joist lines of a direction; none while a step of D2 + W does not move forward.
  void LayJoistLines(int32_t direction, double first, double spacing, double width, int32_t typical1,
                     int32_t typical2);
  void CopySlabTo(CSlab* target) const;
  bool ReadBody(CBinaryFile& stream);
  // Whether the thickness and the loads lie within what the slab's sheet allows; a stream gets the words that refuse
  // them.
  template <typename Stream>
  bool HoldsSheetValues(Stream& stream) const;
  void WriteBody(CBinaryFile& stream) const;
  void WriteGpd(CGpdFile& gpd) const;
  void DrawJoistLines();
  void DrawStrips();
  // The outline closed by its first point.
  std::vector<Point2D> ClosedOutline() const;
  // The level of the top face: ELEVATION, above the storey's height for a floor slab.
  double TopLevel() const;
};
