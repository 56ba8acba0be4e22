// The linear member: beams, tie beams, panels (shear walls) and slab edge supports, drawn as bands between two nodes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/AnalysisRecords.h"
#include "model/DrawObject.h"
#include "model/MemberRecords.h"

struct CBeamSettings;
struct TaggedSegment;
class CObjectSettings;

// SUBTYPE values: an ordinary beam or tie beam, a panel, a slab edge support.
inline constexpr int32_t BEAM_SUBTYPE_BEAM = 5;
inline constexpr int32_t BEAM_SUBTYPE_PANEL = 17;
inline constexpr int32_t BEAM_SUBTYPE_SLAB_EDGE = 44;

// Set by the object-direction command: the member keeps the direction it was drawn in. Travels only in the binary
// option word; no GPD key.
inline constexpr uint32_t OPTION_REVERSED = 0x10000;

// Outline sides: the start end line, the right face, the far end line, the left face.
inline constexpr int32_t BEAM_SIDE_START = 0;
inline constexpr int32_t BEAM_SIDE_RIGHT = 1;
inline constexpr int32_t BEAM_SIDE_END = 2;
inline constexpr int32_t BEAM_SIDE_LEFT = 3;

inline constexpr int32_t BEAM_RESULT_COMPONENTS = 12;
inline constexpr int32_t BEAM_LOAD_CASES = 14;
inline constexpr int32_t BEAM_TEXTURE_NAME_SIZE = 64;
// The pattern that means no hatch.
inline constexpr int32_t BEAM_BLANK_PATTERN = 25000;

class CBeam : public CDrawObject {
 public:
  // A new member with the defaults of its kind's settings block and the window's next name of its kind.
  CBeam(CDrawingWndModel* window, int32_t kind, int32_t subtype);
  // The read constructor: the base record, then the member record; no defaults. A damaged record sets the stream's
  // read failure and leaves a consistent member.
  CBeam(CBinaryFile& stream, CDrawingWndModel* window, int32_t kind);
  ~CBeam() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  // The readers and makers of kinds 5, 15 and 44.
  static void Register();
  static void Unregister();

  // Overridden virtual operations

  // Off the member lists of its two end nodes.
  void Detach() override;
  void SelectDependents() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  CDrawObject* AddToWindow(CDrawingWndModel* window, int32_t flag) override;
  void FollowNodes() override;
  bool SnapMidPoint(Point2D& point, bool recordNode) override;
  bool SnapNearestPoint(Point2D& point, bool recordNode) override;
  void Erase() override;
  void RebuildGeometry() override;
  void FinishGeometry() override;
  void Connect() override;
  void ConnectNodes() override { Connect(); }
  void ReconnectNodes() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void UpdatePoints() override;
  CDrawObject* SplitAt(CNode* node, int32_t flag) override;
  bool GetSegment(Segment2D& segment) const override;
  // The left and right faces as last trimmed.
  bool GetSideFaces(Segment2D& left, Segment2D& right) const override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  // The four sides and, in the scene modes that fill solids, the bottom and top of the trimmed band; slab edges have
  // none. Both store the corners they used as the face points.
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene* scene) override;
  int32_t GetSubtype() const override { return m_subtype; }
  void JoinFaceAtNode(CDrawObject* other, int32_t face, int32_t otherFace, CNode* node, int32_t pass) override;
  double GetMeasureField(LPCSTR key) const override;
  // Between the faces of the columns (or panels) the span and its chain frame into.
  bool GetClearSpanPoints(Point2D& a, Point2D& b) const override;
  bool GetChainClearSpanPoints(Point2D& a, Point2D& b) const override;
  // The width in m of the flange the slabs beside the beam make with it over its span; the beam's own width when
  // there is none.
  double GetFlangeWidth() const;

  // Geometry

  // Turns the member to run left to right (unless its direction is reversed on purpose) and sets PLANANGLE.
  void MakeLeftToRight();
  // Keeps the band on the side of the drawn line that the settings chose, whichever way it was drawn.
  void ApplyDrawingSide();
  void BuildOutline();
  // Type 0 start-left, 1 start-right, 3 end-left, 4 end-right corner of the trimmed outline; 2 and 5 the axis ends.
  void GetCornerPoint(int32_t type, Point2D& point) const;
  bool GetBandCorner(int32_t code, Point2D& point) const override;
  // The trimmed band's corners in order round it, stored as the face points, and the member's bottom and top over
  // the storey base; false for a member that has no solid.
  bool PrepareFaces(std::array<Point2D, 4>& band, double& bottom, double& top);
  // The normalised line of a side of the untrimmed band: 0 the start, 1 the right face, 2 the end, 3 the left face.
  void GetFaceLine(int32_t type, Line2D& line) const;
  void GetLeftFaceLine(Line2D& line) const;
  void GetRightFaceLine(Line2D& line) const;
  // Sets the node identifier of end 0 or 1 to the node at (end point - end pair); does not attach.
  void SnapEndNode(int32_t end);

  // Texts

  // Builds the size and the combined text; the width of the text that is drawn at the member's end.
  double FormatSectionLabel();
  void PlaceTexts();
  const std::string& GetSizeText() const { return m_sizeText; }
  const std::string& GetCombinedText() const { return m_combinedText; }
  // Texts set for one drawing of the member (a plan drawing shows a chain's texts once); the next FormatSectionLabel
  // makes them again.
  void SetSectionTexts(std::string size, std::string combined) {
    m_sizeText = std::move(size);
    m_combinedText = std::move(combined);
  }

  // Analysis data

  // Adds (x, y)'s load to the record of the same position, case and kind, or appends one. False, the list as it
  // was, when the list cannot grow.
  bool AddPointLoad(double x, double y, const Segment2D& segment, double value, int32_t loadCase, BYTE kind);
  const std::vector<BeamPointLoad>& GetPointLoads() const { return m_pointLoads; }
  // The load analysis empties the list before it fills it again, and gives a beam the list built from its identical
  // twin's.
  void ClearPointLoads() { m_pointLoads.clear(); }
  void SetPointLoads(std::vector<BeamPointLoad> loads) { m_pointLoads = std::move(loads); }
  double GetResultValue(int32_t component, int32_t loadCase) const { return m_results.Get(component, loadCase); }
  void SetResultValue(int32_t component, int32_t loadCase, double value) { m_results.Set(component, loadCase, value); }
  // A short panel designed as a column: its chain is shorter than the panels' side ratio times its thickness, and
  // not so short that the thickness is that ratio times the length.
  bool PanelActsAsColumn() const;
  // Whether the chain may take bent-up bars: only its first span answers yes, when the bends leave enough straight
  // bar between them (the design's rule, defined with the other bar lengths).
  bool CanUseBentBars() const;
  // The first span of a chain whose bars provide less than the envelope asks somewhere; false for any later span.
  // The design defines it.
  bool IsUnderReinforced() const;

  // Design values with places of their own in the member record (read and written only through these, so that the
  // design, the conversions between panels and columns, the sheets and the drawings agree on one layout)

  // A panel's design in the column record's shape: required steel, moments 1 and 2, combination in envelope slot 0
  // (as its steel, companion, moment and combination), the axial force and the end in slot 1 (as its steel and
  // combination), the two design shears in the two design values.
  CColumnDesignRecord GetPanelDesign() const;
  void SetPanelDesign(const CColumnDesignRecord& design);
  // A panel's eight wall bar fields in the column record's order: web bars (diameter, count), end-zone bars
  // (diameter, count), horizontal bars (diameter, spacing) and two more, at the rebar integers 0, 1, 2, 3, 5, 6, 9
  // and 12.
  CColumnRebarRecord GetWallBars() const;
  void SetWallBars(const CColumnRebarRecord& bars);
  // A beam's span values: the largest span moment (t m) and its position (m) in the two design values, the
  // zero-moment distances from the start and from the end (m) in the last two load-analysis values.
  double GetMaxSpanMoment() const { return m_designValues[0]; }
  double GetMaxSpanMomentPosition() const { return m_designValues[1]; }
  double GetZeroMomentFromStart() const { return m_loadValues[8]; }
  double GetZeroMomentFromEnd() const { return m_loadValues[9]; }
  void SetSpanMoments(double maxMoment, double position, double zeroFromStart, double zeroFromEnd);

  // The member GPD keys, after the base keys.
  bool ReadKeys(const CGpdFile& stream);

  // Own data, in the record's order

  double m_height = 0;
  Point2D m_leftFace[2] = {};   // start and end of the left face as last trimmed
  Point2D m_rightFace[2] = {};  // start and end of the right face
  double m_defaultDelta = 0;    // the settings block's DELTA, for ApplyDrawingSide
  int32_t m_subtype = BEAM_SUBTYPE_BEAM;
  double m_wallLoad = 0;  // kg/m
  double m_bentUpAngle = 0;
  double m_bentUpRatioMin = 0;
  double m_bentUpRatioMax = 0;
  double m_gamaI = 0;
  double m_gamaJ = 0;
  double m_loadValues[10] = {};  // fixed-end moments and shears of the point loads, and the analysis's two more
  double m_designValues[2] = {};
  CDesignEnvelope m_envelope;
  CRebarRecord m_rebars;
  int32_t m_hatchPattern = BEAM_BLANK_PATTERN;
  int32_t m_hatchLineColor = 0;
  int32_t m_hatchBackColor = 0;
  int32_t m_combinedPlacement = 0;  // 0 start-left, 1 start-right, 2 end-left, 3 end-right
  double m_nameTextHeight = 0;
  CMemberResultTable<BEAM_RESULT_COMPONENTS> m_results;
  char m_textureName[BEAM_TEXTURE_NAME_SIZE] = {};
  LOGFONTA m_nameFont = {};
  int32_t m_nameTextColor = 0;
  LOGFONTA m_sizeFont = {};
  double m_sizeTextHeight = 0;
  int32_t m_sizeTextColor = 0;
  double m_nameOffset[2] = {};  // along and across the member
  double m_sizeOffset[2] = {};
  BYTE m_nameOnLeft = 0;
  BYTE m_sizeOnLeft = 0;
  BYTE m_together = 0;
  Point2D m_namePosition = {};
  Point2D m_sizePosition = {};

 private:
  void CopyMemberTo(CBeam* target) const;
  bool ReadMember(CBinaryFile& stream);
  void WriteMember(CBinaryFile& stream) const;
  void Corners(Point2D corners[4]) const;
  void ClipEndAtColumn(CDrawObject* column, int32_t end);
  void AppendSegment(const Point2D& a, const Point2D& b, int32_t side, bool visible);
  TaggedSegment* FindSide(int32_t side) const;
  void RemoveSide(int32_t side);
  bool ShowsDetails() const;
  bool IsNameShown() const;
  bool IsSizeShown() const;
  bool IsHatchShown() const;
  void DrawHatch();
  void DrawText(const char* text, const Point2D& at, const LOGFONTA& font, double height, int32_t color);
  // The name and size together in the name's place, font and colour; the name alone; the size alone.
  void DrawCombinedText();
  void DrawNameText();
  void DrawSizeText();
  // Exchanges the two ends: points, nodes and end pairs.
  void Reverse();

  std::vector<BeamPointLoad> m_pointLoads;
  std::string m_sizeText;
  std::string m_combinedText;
};

// The settings block of the member's kind inside a g_objectSettings-shaped record: panels (SUBTYPE 17), tie beams
// (kind 15), else beams.
CBeamSettings& GetMemberSettingsBlock(const CBeam* member, CObjectSettings& settings);
