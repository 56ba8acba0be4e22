// The base of every drawing object: shared data, links by handle, nodes by identifier, drawing through the window.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class C3DScene;
class CBinaryFile;
class CCameraView;
class CDrawingWndModel;
class CFaceList;
class CGpdFile;
class CLayer;
class CLinkedList;
class CNode;
class CObjectSet;
class CPickDrawing;
struct LineTypeEntry;
struct TextItem;

// Status bits (kept in files, never in the GPD block).
inline constexpr uint32_t OBJECT_SELECTED = 0x1;
inline constexpr uint32_t OBJECT_HIDDEN = 0x2;
inline constexpr uint32_t OBJECT_NO_PREVIEW = 0x4;  // DrawPreview draws nothing
// The design's verdicts on a member; the design sheets mark their rows by them.
inline constexpr uint32_t DESIGN_SECTION_INSUFFICIENT = 0x8;  // shear or section ("K")
inline constexpr uint32_t DESIGN_TENSION_RATIO = 0x10;        // beam tension ratio beyond a code limit
inline constexpr uint32_t DESIGN_PUNCHING_UNSAFE = 0x20;      // single-footing punching shear
inline constexpr uint32_t DESIGN_SOIL_STRESS_UNSAFE = 0x40;
inline constexpr uint32_t DESIGN_SLAB_ANALYSIS_FAILED = 0x80;
inline constexpr uint32_t DESIGN_AXIAL_FORCE_LIMIT = 0x100;  // column axial force at 0.5 fck Ac or more ("E")
inline constexpr uint32_t DESIGN_STEEL_ABOVE_MAXIMUM = 0x200;  // required steel above the maximum ("M")
inline constexpr uint32_t DESIGN_QUARTER_RULE = 0x400;  // strip foundation: opposite-face steel by the quarter rule
inline constexpr uint32_t DESIGN_JOINT_SHEAR = 0x800;   // beam-column joint shear exceeded ("B")
inline constexpr uint32_t DESIGN_ON_BEAMS = 0x1000;     // standing on beams only, or the beam carrying such a member
inline constexpr uint32_t DESIGN_WEAK_COLUMN_UPPER_1 = 0x2000;
inline constexpr uint32_t DESIGN_WEAK_COLUMN_LOWER_1 = 0x4000;
inline constexpr uint32_t DESIGN_WEAK_COLUMN_UPPER_2 = 0x8000;
inline constexpr uint32_t DESIGN_WEAK_COLUMN_LOWER_2 = 0x10000;
inline constexpr uint32_t DESIGN_BARS_FIXED = 0x20000;  // the user fixed the bars ("DS"); the design keeps them

// Option bits: design options the base class only stores and carries; their names are the GPD keys.
inline constexpr uint32_t OPTION_SHORTCOL = 1u << 0;
inline constexpr uint32_t OPTION_UPPER_NODE_FREE = 1u << 1;
inline constexpr uint32_t OPTION_LCONSOLE = 1u << 2;  // the left end is a cantilever
inline constexpr uint32_t OPTION_RCONSOLE = 1u << 3;  // the right end is a cantilever
inline constexpr uint32_t OPTION_USERCONSOLE = 1u << 4;
inline constexpr uint32_t OPTION_COL_PX_ENABLED = 1u << 5;
inline constexpr uint32_t OPTION_COL_PY_ENABLED = 1u << 6;
inline constexpr uint32_t OPTION_COL_NX_ENABLED = 1u << 7;
inline constexpr uint32_t OPTION_COL_NY_ENABLED = 1u << 8;
inline constexpr uint32_t OPTION_CIRCLECOLUMN = 1u << 9;
inline constexpr uint32_t OPTION_PLASTER = 1u << 10;
inline constexpr uint32_t OPTION_CIFT_ETRIYE = 1u << 11;
inline constexpr uint32_t OPTION_CIFT_PILYE = 1u << 12;
inline constexpr uint32_t OPTION_LTRIM = 1u << 13;  // the first end is not mitred at its node
inline constexpr uint32_t OPTION_RTRIM = 1u << 14;  // the second end is not mitred at its node
inline constexpr uint32_t OPTION_DUMMY = 1u << 15;
inline constexpr int32_t OPTION_BIT_COUNT = 16;

inline constexpr int32_t ENTITY_ID_SIZE = 40;  // 39 characters and the NUL
// NOT_ALLOWED_WORKING_MODE of an object allowed in the floor-plan and the ceiling view alike.
inline constexpr int32_t WORKING_MODE_BOTH = 2;

// Kinds the base class itself tells apart.
inline constexpr int32_t KIND_WALL = 2;
inline constexpr int32_t KIND_BEAM = 5;
inline constexpr int32_t KIND_SLAB = 7;

class CDrawObject {
 public:
  // Zeroed points, colour 1, allowed in both working modes, handle 0, an empty outline. The subclass calls SetKind.
  CDrawObject(CDrawingWndModel* window, int32_t pointCount);
  virtual ~CDrawObject();
  CDrawObject(const CDrawObject&) = delete;
  CDrawObject& operator=(const CDrawObject&) = delete;

  // Virtual operations (the base versions do nothing unless said)

  virtual void Detach() {}
  virtual void SelectDependents() {}
  virtual void Draw() {}
  virtual void DrawPreview() {}
  virtual void DrawGrips() {}
  // Every class gives a new object of its own class with a copy of all data (the base part through CopyBaseTo).
  virtual CDrawObject* Clone() const = 0;
  // The duplicate already in the window, or this object after adding it to the window's object table.
  virtual CDrawObject* AddToWindow(CDrawingWndModel* window, int32_t flag);
  virtual void FollowNodes() {}
  // Each writes the snapped point and answers true; the base snaps nowhere.
  virtual bool SnapMidPoint(Point2D& point, bool recordNode);
  virtual bool SnapEndPoint(Point2D& point, bool recordNode);
  virtual bool SnapNearestPoint(Point2D& point, bool recordNode);
  // Adds dx and dy to every node point (Z stays).
  virtual void Move(double dx, double dy, int32_t flag);
  // An object of the window with the same kind and points (in any order); null when none or for the kinds that
  // never have one (lines, arcs, circles, library blocks, blocks). Beams also need the same elevation.
  virtual CDrawObject* FindDuplicate(CDrawingWndModel* window);
  // Counter-clockwise about the centre, every node point; the plan angle is the subclass's business.
  virtual void Rotate(double degrees, const Point2D& centre);
  // Draws the object in the window's background colour.
  virtual void Erase();
  // Erases an object that draws in several colours of its own: draws it once with each of these fields in the
  // window's background colour, then gives the fields their colours back.
  void EraseInColours(std::initializer_list<int32_t*> colours);
  virtual void RebuildGeometry() {}
  virtual void UpdateFromLinks() {}
  virtual void FinishGeometry() {}
  virtual void Connect() {}
  virtual void ConnectNodes() {}
  virtual void ConnectPointNodes() {}
  virtual void ReconnectNodes() {}
  virtual void StoreDefaults() {}
  virtual void LoadDefaults() {}
  virtual void UpdatePoints() {}
  virtual void BuildSectionFaces(CFaceList* list);
  virtual void BuildRenderFaces(C3DScene* scene);
  // The piece split off at the node; null when the node is an end or the object is not a linear member.
  virtual CDrawObject* SplitAt(CNode* node, int32_t flag);
  virtual bool GetSegment(Segment2D& segment) const;
  virtual bool GetLineEquation(Line2D& line) const;
  // What the two-point classes answer for the two above: node point 0 to node point 1, and the normalised line
  // through them; true.
  bool GetTwoPointSegment(Segment2D& segment) const;
  bool GetTwoPointLineEquation(Line2D& line) const;
  // The object's record to whichever streams are given: the base record, then the class's fields.
  virtual void Write(CBinaryFile* binary, CGpdFile* gpd);
  // Makes the window the object's owner; an object that holds others passes it on to them first.
  virtual void SetWindow(CDrawingWndModel* window) { m_window = window; }

  // What nodes ask of their members (the member classes answer; the base has no outline of its own)

  // The points of the object's outline polygon; for a column the outline of its section. The base gives its node
  // points.
  virtual std::vector<Point2D> GetOutlinePoints() const;
  // The closed outline through the node points: segment i runs from point i to point i + 1, the last back to the
  // first.
  std::vector<Segment2D> GetOutlineSegments() const;
  // Where the object's first node stands, or the centroid of its outline when that node is gone.
  Point2D GetFirstNodePoint() const;
  // A beam's subtype (5 a beam, 17 a panel), a slab's type (2 a raft slab) or a light's (4 a camera); 0 for the
  // other classes.
  virtual int32_t GetSubtype() const { return 0; }
  // Trims this member's outline against another member meeting it at the node; the codes are the facing edge codes
  // (1 or 3) of this member and of the other. Walls and strip foundations work in two passes (0 and 1).
  virtual void JoinFaceAtNode(CDrawObject* other, int32_t ownCode, int32_t otherCode, CNode* node, int32_t pass);
  // Adds the plan lines of sloped flanges once the nodes have made their joints (strip foundations); nothing for the
  // other classes.
  virtual void AddSlopeLines() {}
  // The second outline list (walls and columns: the plaster outline; strip foundations: the second outline), or
  // null for a class without one.
  virtual CLinkedList* GetSecondOutline() const { return nullptr; }
  // A plastered column's plaster polygon; empty for other classes.
  virtual std::vector<Point2D> GetPlasterPolygon() const { return {}; }
  // A wall's plaster polygon of side 1 or 2; empty for other classes.
  virtual std::vector<Point2D> GetPlasterSidePolygon(int32_t side) const;
  // A corner of a member's band after its joints were made, by the code walls, beams and strip foundations share:
  // 0 start-left, 1 start-right, 3 end-left, 4 end-right (the left face is side 3, the right side 4). False, the
  // point untouched, for a class without a band or another code.
  virtual bool GetBandCorner(int32_t, Point2D&) const { return false; }

  // Fields of the drafting classes (lines, arcs, circles, texts, hatches) and of slabs that the model's creators
  // and intersections fill or read; the base has none of them, ignores the setters and answers false.

  virtual void SetLinetype(const LineTypeEntry*) {}
  // LINETHICKNESS of lines, THICKNESS of arcs and circles.
  virtual void SetLineWidth(int32_t) {}
  // RADIUS, and for arcs STARTANGLE and ENDANGLE (degrees).
  virtual void SetArcValues(double, double, double) {}
  // An arc as a record: centre node point 3, its radius, unit degrees, its start and end angles.
  virtual bool GetArc(ArcRecord&) const { return false; }
  // A circle as a record: centre node point 0 and its radius.
  virtual bool GetCircle(CircleRecord&) const { return false; }
  // The line type's name, which the replacements and copies the editing commands make carry over; null for a kind
  // drawn without one.
  virtual LPCSTR GetLineTypeName() const { return nullptr; }
  // A text's font record, a copy of its text, its height and colour from the item; its other options cleared.
  virtual void SetTextValues(const TextItem&) {}
  // A hatch's style value and its two attribute values; its name fields cleared.
  virtual void SetHatchValues(int32_t, int32_t, int32_t) {}
  // An arc's centre, radius and angles anew from its three node points, after they were moved one by one.
  virtual void UpdateFromPoints() {}
  // A text as the devices draw it: its insertion point, font, characters (not owned), height and angle; false for
  // every kind but texts.
  virtual bool GetTextItem(TextItem&) const { return false; }
  // A text's height; the other kinds have none.
  virtual void SetTextHeight(double) {}
  // A SCALE or MIRROR copy's own geometry from the source's, scaled by the factor or reflected at the angle (degrees):
  // a library block's element about its origin, a free dimension's measured points; the other kinds have neither.
  virtual void ScaleElementFrom(const CDrawObject&, double) {}
  virtual void MirrorElementFrom(const CDrawObject&, double) {}
  // The reference point a column is placed by (ORIGIN); the base gives node point 0, or (0, 0) without points.
  // Cameras exchange their eye point and their two view values with the ones given; false for every other kind.
  virtual bool ExchangeCameraView(Point3D&, double&, double&) { return false; }
  // Lights and cameras (kind 29; GetSubtype gives 4 for a camera): the position (z above the storey's elevation,
  // metres), the tilt and roll angles (degrees); the plan angle is the base's. False for every other kind.
  virtual bool GetLightPosition(Point3D&, double&, double&) const { return false; }
  virtual bool SetLightPosition(const Point3D&, double, double) { return false; }
  // The render window that follows a camera, or null; a camera told of a window (null: none) knows it from then on.
  virtual CCameraView* GetRenderWindow() const { return nullptr; }
  virtual bool SetRenderWindow(CCameraView*) { return false; }
  // Camera paths (kind 30): appends a key frame (a position in metres, z above the storey's elevation, and the
  // upward-look angle, the direction and the lean angle in degrees). False for other kinds.
  virtual bool AddKeyframe(double, double, double, double, double, double) { return false; }
  // The smooth path through the key frames: `count` is the number of points wanted on entry and the number made on
  // return, and `points` holds them; with fewer than two key frames, or for other kinds, count is 0 and there are
  // none.
  virtual void SamplePath(int32_t& count, std::vector<Point3D>& points) const {
    count = 0;
    points.clear();
  }
  // A camera path keeps the points as the path it draws in the plan; false for other kinds.
  virtual bool SetPathPoints(const std::vector<Point3D>&) { return false; }
  virtual Point2D GetOrigin() const { return m_pointCount > 0 ? Point2D{m_x[0], m_y[0]} : Point2D{0, 0}; }
  // A slab's direction line 0 or 1, along which its line families run.
  virtual bool GetDirectionLine(int32_t, Line2D&) const { return false; }
  // A band member's two side faces in plan: a beam's or panel's left and right faces as last trimmed, a wall's left
  // and right sides. False for every other kind.
  virtual bool GetSideFaces(Segment2D&, Segment2D&) const { return false; }

  // What the element measures read of the member classes (the base has none of these fields)

  // A numeric field by its GPD key (HEIGHT, WEIGHT, NERVURW, LOADG ...); 0 for a key the class does not keep, as an
  // absent key reads.
  virtual double GetMeasureField(LPCSTR) const { return 0; }
  // Sets a section size kept under its GPD key (a column's XLENGTH, YLENGTH, DELTAX, DELTAY); false for a key the
  // class does not let be set so. The caller recomputes the points afterwards.
  virtual bool SetMeasureField(LPCSTR, double) { return false; }
  // A slab recomputes its net area and answers it; the base has no area.
  virtual double ComputeArea() { return 0; }
  // A slab's net area as last computed.
  virtual double GetNetArea() const { return 0; }
  // A single footing's top rectangle x1, y1, x2, y2.
  virtual bool GetTopRectangle(double[4]) const { return false; }
  // A column's height: the storey height plus its upper elevation offset minus its ELEVATION.
  virtual double GetHeight() const { return 0; }
  // The end points of a linear member's span between its support faces; the base gives node points 0 and 1.
  virtual bool GetClearSpanPoints(Point2D& a, Point2D& b) const;
  // The same for the whole chain of spans the member belongs to; the base gives its own span.
  virtual bool GetChainClearSpanPoints(Point2D& a, Point2D& b) const { return GetClearSpanPoints(a, b); }

  // Construction and identity

  // The kind and its default layer; THICKNESS, DELTA, ELEVATION 0 and colour 1 unless it already had this kind.
  void SetKind(int32_t kind);
  // The kind's default layer of the window's layer table (the sketch layer in sketch mode), else the first layer.
  void SetDefaultLayer(int32_t kind);
  // A fresh handle from the project's counter.
  void AssignHandle();
  // Cut to 39 characters; null clears it.
  void SetEntityId(LPCSTR text);
  void SetPlanAngle(double degrees) { m_planAngle = degrees; }
  void SetStatusFlags(uint32_t bits, bool on);
  void SetOptionFlags(uint32_t bits, bool on);
  bool HasStatus(uint32_t bits) const { return (m_statusFlags & bits) != 0; }
  bool HasOption(uint32_t bits) const { return (m_optionFlags & bits) != 0; }
  // A failed section, footing, soil, slab analysis, axial force or maximum steel; the tension-ratio, quarter-rule
  // and beams-only bits are notes, not problems.
  bool HasDesignProblem() const {
    return HasStatus(DESIGN_SECTION_INSUFFICIENT | DESIGN_SLAB_ANALYSIS_FAILED | DESIGN_PUNCHING_UNSAFE |
                     DESIGN_SOIL_STRESS_UNSAFE | DESIGN_AXIAL_FORCE_LIMIT | DESIGN_STEEL_ABOVE_MAXIMUM);
  }
  // Everything but the draw pass and the outline; the target's selected bit is cleared. The copy keeps the handle.
  void CopyBaseTo(CDrawObject* target) const;

  int32_t GetKind() const { return m_kind; }
  int32_t GetHandle() const { return m_handle; }
  int32_t GetPointCount() const { return m_pointCount; }
  CDrawingWndModel* GetWindow() const { return m_window; }

  // Node points and nodes

  // The caller keeps i below the point count.
  void SetNodeXYZ(int32_t i, double x, double y, double z);
  void SetNodeXY(int32_t i, double x, double y);
  void GetNodeXY(int32_t i, double* x, double* y) const;
  void AddNodePoints(int32_t n);
  // Drops the last n points (all of them when n reaches the count).
  void RemoveNodePoints(int32_t n);
  void AppendNodePoint(double x, double y, double z);
  void AddNodeIds(int32_t n);
  // Lists the node unless already listed (false then), in the first empty slot (identifier 0) or after the others;
  // with attach the node lists this object too.
  bool AddNode(CNode* node, bool attach);
  // The node of the i-th identifier; null when it no longer exists or i is out of range.
  CNode* GetNode(int32_t i) const;
  void PruneNodeIds();

  // Links

  int32_t AddChild(const CDrawObject* object);
  void RemoveChild(const CDrawObject* object);
  void RemoveParent(const CDrawObject* object);
  // Appends the parent's handle (a slab may list a parent more than once; others return the index of the entry
  // they have); with mirror the parent lists this object as a child too.
  int32_t LinkParent(CDrawObject* parent, bool mirror);
  CDrawObject* GetChild(int32_t i) const;
  CDrawObject* GetParent(int32_t i) const;
  // The object whose handle the list's cursor item points to.
  CDrawObject* ObjectAt(CLinkedList* list) const;
  // Keep the handles of objects in the list (of objects) that belong to this window.
  void PruneChildren(CLinkedList* objects);
  void PruneParents(CLinkedList* objects);
  // Keep the handles the set knows.
  void PruneChildrenBySet(CObjectSet* set);
  void PruneParentsBySet(CObjectSet* set);
  // Drops the zero entries; `n` is the number the caller counted (the true count wins when they differ).
  void CompactChildren(int32_t n);
  void DedupChildren();
  void DedupParents();
  void ClearChildren() { m_children.clear(); }
  void ClearParents() { m_parents.clear(); }
  int32_t GetChildCount() const { return static_cast<int32_t>(m_children.size()); }
  int32_t GetParentCount() const { return static_cast<int32_t>(m_parents.size()); }

  // Drawing, selection and picking

  // The one entry by which windows and devices draw the object; false when it was not drawn.
  bool Render(bool force);
  bool IsVisible() const;
  bool IsLayerOn() const;
  bool IsOnEditableLayer() const;
  CLayer* GetLayer() const;
  void Select();
  void Deselect(bool redraw);
  bool HitTest(double x, double y);
  double PickDistance(double x, double y, bool force);
  // What the object gives a pick device, kept for its distance from many points: each as PickDistance measures it.
  void RecordPickDrawing(CPickDrawing& drawing, bool force);
  // `region` is the four edges of the region.
  bool MeetsRegion(const Segment2D* region);
  void PickAreaOfSegment(double extraLeft, double extraRight);
  void PickAreaOfPolygon();
  void DrawPolygonGrips(const double* xs, const double* ys, int32_t n);

  // Extents

  void RecomputeExtent();
  void AddToWindowExtents() const;
  bool ExtentsOverlapBox(const Box2D& box) const;

  // Clips every segment (TaggedSegment) of the outline list against the polygon; pieces split off go after their
  // segment and are not clipped again. For beams and walls with keepLonger a shorter second piece is dropped.
  void ClipOutlineByPolygon(const Point2D* polygon, int32_t n, CLinkedList* outline, bool keepLonger) const;

  // Stored form: the binary base record and the GPD base keys

  void WriteBase(CBinaryFile& stream) const;
  // False (the stream's read failure set) when the record is cut short or holds an impossible count; the object
  // then keeps a consistent state: the points and arrays read so far, the rest empty.
  bool ReadBase(CBinaryFile& stream);
  void WriteKeys(CGpdFile& stream) const;
  // False when a count in the block is negative or absurd (read as none); the object is usable all the same.
  bool ReadKeys(const CGpdFile& stream);

  // Data, in the order of the object's own record

  CDrawingWndModel* m_window;
  std::vector<int32_t> m_nodeIds;
  int32_t m_notAllowedWorkingMode = WORKING_MODE_BOTH;
  std::vector<int32_t> m_children;  // handles of the objects that depend on this one
  std::vector<int32_t> m_parents;   // handles of the objects this one depends on
  int32_t m_handle = 0;
  int32_t m_color = 1;
  // 0, 1 or 2: the window draws pass 0 first, so later passes lie on top.
  int32_t m_drawPass = 0;
  int32_t m_layer = 0;
  double m_thickness = 0;  // width across the axis of a linear member (m)
  double m_delta = 0;      // offset of the left edge from the axis line (m)
  double m_elevation = 0;
  char m_entityId[ENTITY_ID_SIZE] = {};
  CLinkedList* m_outline;  // owned TaggedSegment records
  uint32_t m_statusFlags = 0;
  uint32_t m_optionFlags = 0;
  int32_t m_kind = 0;
  int32_t m_pointCount;
  std::vector<double> m_x;
  std::vector<double> m_y;
  std::vector<double> m_z;
  double m_planAngle = 0;
  Box2D m_extents = {0, 0, 0, 0};
  // The end pairs of the linear kinds: per end 0 and 1 the offset (dx, dy) from the end's node to the end point.
  // Their classes store them after the base record (DELTAX0, DELTAY0, DELTAX1, DELTAY1); the base never does.
  double m_endDelta[2][2] = {{0, 0}, {0, 0}};
  // A value an explode pass hands to the objects it makes, for its caller to recognise them by; never stored.
  int32_t m_reserved = 0;

 private:
  // Highlighted, then the grips in the colour of selected objects.
  void DrawSelected();
  void ResizePoints(int32_t count);
  void FreeOutline();
};

// The GPD key of each option bit, in the order the block lists them (bit 1 to 15, then bit 0).
struct OptionKey {
  uint32_t bit;
  LPCSTR key;
};
extern const OptionKey g_optionKeys[OPTION_BIT_COUNT];
