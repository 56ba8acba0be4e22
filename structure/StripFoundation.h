// The strip foundation: an inverted-T footing along an axis of the foundation storey, and the raft-slab edge.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/AnalysisRecords.h"
#include "model/DrawObject.h"
#include "model/MemberRecords.h"
#include "structure/Beam.h"

class CLinkedList;
struct CStripShearReport;

// Foundation result table rows: shears, moments and torsions at the two ends, and the smallest section moment.
inline constexpr int32_t FOUNDATION_RESULT_ROWS = 7;

class CStripFoundation : public CDrawObject {
 public:
  // A new foundation (kind 12) with the settings block's values and the window's next name, or a raft-slab edge
  // (kind 45), which has no width and no name.
  CStripFoundation(CDrawingWndModel* window, int32_t kind);
  // The read constructor: the base record, then the foundation record. A damaged record sets the stream's read
  // failure and leaves a consistent foundation.
  CStripFoundation(CBinaryFile& stream, CDrawingWndModel* window, int32_t kind);
  ~CStripFoundation() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  // The readers and makers of kinds 12 and 45.
  static void Register();
  static void Unregister();

  // Overridden virtual operations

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
  void UpdateFromLinks() override;
  void FinishGeometry() override { PlaceTexts(); }
  void Connect() override;
  void ConnectNodes() override { Connect(); }
  void ReconnectNodes() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void UpdatePoints() override;
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene*) override {}
  CDrawObject* SplitAt(CNode* node, int32_t flag) override;
  bool GetSegment(Segment2D& segment) const override;
  bool GetLineEquation(Line2D& line) const override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  // Pass 0 joins the stems, pass 1 the flanges.
  void JoinFaceAtNode(CDrawObject* other, int32_t face, int32_t otherFace, CNode* node, int32_t pass) override;
  CLinkedList* GetSecondOutline() const override { return m_flangeOutline; }
  double GetMeasureField(LPCSTR key) const override;
  void AddSlopeLines() override;

  // Geometry

  // Turns the foundation to run left to right (unless its direction is reversed on purpose) and sets PLANANGLE.
  void MakeLeftToRight();
  // Keeps the section on the side of the drawn line that the settings chose, whichever way it was drawn.
  void ApplyDrawingSide();
  // Sets the node identifier of end 0 or 1 to the node at (end point - end pair); does not attach.
  void UpdateAxisPoint(int32_t end);
  // Both outline lists and the four face and edge segments from the points, without joints.
  void BuildOutline();
  // Type 0 start-left, 1 start-right, 3 end-left, 4 end-right corner of the stem outline; 2 and 5 the axis ends.
  void GetCornerPoint(int32_t type, Point2D& point) const;
  bool GetBandCorner(int32_t code, Point2D& point) const override;
  // The same corners of the flange outline; false when it has none there.
  bool GetFlangeCornerPoint(int32_t type, Point2D& point) const;
  // The normalised line of a side of the stem band, or of the whole footing band: 0 the start, 1 the right side,
  // 2 the far end, 3 the left side.
  void GetFaceLine(int32_t side, bool wholeFooting, Line2D& line) const;

  // Texts

  // Builds the size and the combined text; the width of the text that is drawn.
  double FormatTexts();
  void PlaceTexts();
  const std::string& GetSizeText() const { return m_sizeText; }
  const std::string& GetCombinedText() const { return m_combinedText; }
  // Texts set for one drawing of the footing (a plan drawing shows a chain's texts once); the next FormatTexts makes
  // them again.
  void SetSectionTexts(std::string size, std::string combined) {
    m_sizeText = std::move(size);
    m_combinedText = std::move(combined);
  }

  // Analysis data

  double GetResult(int32_t row, int32_t loadCase) const { return m_results.Get(row, loadCase); }
  void SetResult(int32_t row, int32_t loadCase, double value) { m_results.Set(row, loadCase, value); }
  const std::vector<BeamPointLoad>& GetPointLoads() const { return m_pointLoads; }
  std::vector<BeamPointLoad>& PointLoads() { return m_pointLoads; }
  // A slab's support force at (x, y), delivered by the slab with the key (its handle) as dead (type 0) or live load:
  // added to the record of the same position along the axis, key and type, or appended. The position is the
  // distance of the point's foot from the axis's first point, beyond either end as it falls. False, the list as it
  // was, when the list cannot grow.
  bool AddSlabPointLoad(double x, double y, double value, int32_t key, BYTE type);

  // Whether a panel's chain runs along the whole foundation: a panel span starts at its start node and the chain's
  // last span ends at its end node.
  bool HasPanelOnTop() const;
  // Whether the chain may take bent-up bars (the design's rule, defined with the other bar lengths).
  bool CanUseBentBars() const;
  // The first span of a chain whose bars provide less than the envelope asks somewhere. The design defines it.
  bool IsUnderReinforced() const;

  // The design of the span and its bars (design/, run by the strip foundation and raft analyses in this order).

  // On the first span of a chain: the larger envelope values of all spans, and the last span's end bars.
  void UnifyChainEnvelope();
  void DesignSpan();
  void SelectSpanBars();
  void SelectSpanBarsOtherFace();
  void SelectStartSupportBars();
  void SelectEndSupportBars();
  // With a report record, the record is filled instead of the member.
  void DesignShear(CStripShearReport* report = nullptr);

  // The foundation GPD keys, after the base keys.
  bool ReadKeys(const CGpdFile& stream);

  // Own data

  Segment2D m_stemLeft = {};      // the stem's left face, start to end, after joints
  Segment2D m_stemRight = {};     // the stem's right face
  Segment2D m_footingLeft = {};   // the outer left edge of the whole footing
  Segment2D m_footingRight = {};  // the outer right edge
  double m_enteredDelta = 0;      // DELTA, UNDERTHICKNESS and UPPERTHICKNESS as entered for a left-to-right member
  double m_enteredUnderThickness = 0;
  double m_enteredUpperThickness = 0;
  int32_t m_innerColor = 1;  // the stem outline
  int32_t m_outerColor = 1;  // the flange outline
  double m_upperH1 = 0;      // the left flange's height at its outer edge
  double m_upperH2 = 0;      // and at the stem face
  double m_underH1 = 0;      // the right flange's
  double m_underH2 = 0;
  double m_upperThickness = 0;  // width of the left flange
  double m_underThickness = 0;  // width of the right flange
  double m_height = 0;          // of the stem
  double m_bentUpAngle = 0;     // degrees
  double m_bentUpShareMin = 0;
  double m_bentUpShareMax = 0;
  CFoundationResultTable m_settlements;
  CDesignEnvelope m_envelope;
  CStripRebarRecord m_rebars;
  int32_t m_combinedPosition = 0;  // 0 start-left, 1 start-right, 2 end-left, 3 end-right
  CMemberResultTable<FOUNDATION_RESULT_ROWS> m_results;
  LOGFONTA m_nameFont = {};
  double m_nameTextHeight = 0;
  int32_t m_nameTextColor = 0;
  LOGFONTA m_sizeFont = {};
  double m_sizeTextHeight = 0;
  int32_t m_sizeTextColor = 0;
  double m_nameOffset[2] = {};  // along and across the foundation
  double m_sizeOffset[2] = {};
  BYTE m_nameOnLeft = 0;
  BYTE m_sizeOnLeft = 0;
  BYTE m_combined = 0;
  Point2D m_namePosition = {};
  Point2D m_sizePosition = {};

 private:
  void CopyFoundationTo(CStripFoundation* target) const;
  bool ReadFoundation(CBinaryFile& stream);
  // Whether the section's sizes lie within what the foundation's sheet allows; a stream gets the words that refuse
  // them.
  template <typename Stream>
  bool HoldsSizes(Stream& stream) const;
  void WriteFoundation(CBinaryFile& stream) const;
  void Reverse();
  // The list of the stem (flange off) or of the flanges.
  CLinkedList* OutlineOf(bool flange) const { return flange ? m_flangeOutline : m_outline; }
  bool FindCorner(const CLinkedList* list, int32_t type, Point2D& point) const;
  bool ShowsTexts() const;
  void DrawText(const char* text, const Point2D& at, const LOGFONTA& font, double height, int32_t color);

  // Frees every record of a list.
  static void ClearRecords(CLinkedList* list);

  CLinkedList* m_flangeOutline;  // owned TaggedSegment records: flange edges and slope lines
  std::vector<BeamPointLoad> m_pointLoads;
  // Counted in memory: the combined text of a long name is longer than the record's fixed field ever was.
  std::string m_sizeText;
  std::string m_combinedText;
};
