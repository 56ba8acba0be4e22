/*
 * Draws the columns of a storey, and the panels that act as columns, as elevations framed by the
 * beams at their nodes, and takes off their bars by the same path. BeginRun sets up a hidden
 * window and the neighbouring storeys, and each column gets a block in that window. DrawAtNode
 * pairs the beams at a node; DrawSegment works out faces and levels in a CColumnSegmentRecord, has
 * them drawn and sets the result beside earlier segments. A drawing run lays the blocks out on
 * sheets before EndRun, while a measuring run stops after one segment.
 */
#include "drawings/ColumnElevation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnElevationFaces.h"
#include "drawings/RebarItems.h"
#include "drawings/SheetLayout.h"
#include "foundation/Angles.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"

namespace {

// Without g_designSettings the defaults of the settings class are returned, so callers need no
// test of their own.
const CDetailDrawingSettings& ColumnElevationSettings() {
  static const CDetailDrawingSettings defaults;
  return g_designSettings ? g_designSettings->m_detailDrawing : defaults;
}

// Plan angles are compared as stored numbers: 300 degrees is not the direction of -60.
double ColumnElevationAngleTolerance(double angle) { return (std::fabs(angle) + 1) * 1e-7; }

// Panels share KIND_BEAM with beams, so the subtype has to be tested too. Null gives false.
bool IsFramingBeam(const CDrawObject* member) {
  return member && member->GetKind() == KIND_BEAM && member->GetSubtype() != BEAM_SUBTYPE_PANEL;
}

int32_t ColumnElevationNodeId(const CDrawObject* member, size_t end) {
  return end < member->m_nodeIds.size() ? member->m_nodeIds[end] : 0;
}

bool StartsAtNode(const CDrawObject* member, const CNode* node) {
  return ColumnElevationNodeId(member, 0) == node->GetId();
}

// The continuing beam of the pair runs on from the node: its far end is not the first end of the beam it continues.
bool ContinuesBackwards(const CBeam* beyond, const CBeam* beam) {
  // Take node 2 with A from 1 to 2 and B from 2 to 3. Seen from A, B ends at 3 and not at A's
  // start, so the pair is drawn; seen from B, A ends at 2 where B starts, so DrawAtNode passes
  // over it.
  return ColumnElevationNodeId(beyond, 1) == ColumnElevationNodeId(beam, 0);
}

}  // namespace

// The run

CColumnElevation::CColumnElevation() {
  const CDetailDrawingSettings& drawing = ColumnElevationSettings();
  // The stored covers are in centimetres and the drawing works in metres: 3 becomes 0.03. Without
  // settings the covers keep the values the class starts them with.
  if (g_designSettings) {
    m_columnCover = g_designSettings->m_column.m_cover * 0.01;
    m_beamCover = g_designSettings->m_beam.m_cover * 0.01;
  }
  m_beamSteelRibbed = IsRibbedSteel(GetBeamSteelGrade());
  m_bodyColor = drawing.m_bodyColor;
  m_barColor = drawing.m_barColor;
  m_nameColor = drawing.m_nameColor;
  m_dimensionColor = drawing.m_dimensionColor;
  m_textColor = drawing.m_textColor;
  m_bottomConfinementLb = drawing.m_columnConfinement != 0;
  const double factor = drawing.m_textEnlargement;
  m_columnNameHeight = factor * 0.15;
  m_beamNameHeight = factor * 0.1;
  m_dimensionTextHeight = factor * 0.038;
  m_markTextHeight = factor * 0.038;
}

CColumnElevation::~CColumnElevation() { EndRun(); }

void CColumnElevation::BeginRun(CDrawingWnd* storeyWindow) {
  m_scratch = std::make_unique<CMeasureOnlyWindow>();
  m_storeyWindow = storeyWindow;
  // Regenerating comes before any geometry of the storey is read. CColumnBarTakeOff turns it off
  // for a window it has already regenerated, which saves the work for each further member.
  if (m_regenerateStorey) storeyWindow->RegenerateAll();
  // Storeys are ordered from the top down, so the previous one lies above and the next one below.
  m_windowAbove = storeyWindow->GetPrevStoreyWindow();
  m_windowBelow = storeyWindow->GetNextStoreyWindow();
}

void CColumnElevation::EndRun() {
  // The list is emptied first because its blocks belong to the hidden window, which the next line
  // releases. A second call finds nothing left to do, so the destructor may follow a finished run.
  m_blocks.RemoveAll();
  m_scratch.reset();
}

CDrawingWndModel* CColumnElevation::BlockWindow() {
  if (!m_scratch) m_scratch = std::make_unique<CMeasureOnlyWindow>();
  return m_scratch->Window();
}

// Held by the hidden window until the layout moves it into a sheet, so a block no sheet takes goes with that window.
CBlock* CColumnElevation::NewColumnBlock(const CColumn* column) {
  CDrawingWndModel* window = BlockWindow();
  auto* block = new CBlock(window);
  std::string name;
  GetMemberDisplayName(column, name);
  block->SetEntityId(name.c_str());
  block->AssignHandle();
  window->GetObjectTable()->Add(block);
  m_blocks.Append(block);
  return block;
}

void CColumnElevation::DrawStorey(CDrawingWnd* storeyWindow) {
  if (!storeyWindow) return;
  BeginRun(storeyWindow);
  const bool selectedOnly = ColumnElevationSettings().m_selectedOnly != 0;
  ForEach<CDrawObject>(storeyWindow->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_COLUMN) {
      auto* column = static_cast<CColumn*>(object);
      if (column->ActsAsPanel() || (selectedOnly && !column->HasStatus(OBJECT_SELECTED))) return;
      CNode* node = storeyWindow->FindNode(ColumnElevationNodeId(column, 0));
      CBlock* block = NewColumnBlock(column);
      if (node) DrawAtNode(column, node, block);
      return;
    }
    if (object->GetKind() != KIND_BEAM || object->GetSubtype() != BEAM_SUBTYPE_PANEL) return;
    auto* panel = static_cast<CBeam*>(object);
    // A chain of panels gives one block: its later spans are passed over and the whole chain is
    // drawn from the first.
    if (!IsFirstSpan(panel) || !panel->PanelActsAsColumn()) return;
    const auto column = std::make_unique<CColumn>(storeyWindow);
    MakeColumnFromPanel(panel, column.get());
    if (selectedOnly && !column->HasStatus(OBJECT_SELECTED)) return;
    CBlock* block = NewColumnBlock(column.get());
    // The chain is seen from both of its ends, the start of the first span and the end of the
    // last, and both segments go into the same block.
    const CBeam* last = GetChainEnd(1, panel);
    CNode* first = panel->GetNode(0);
    CNode* second = last ? last->GetNode(1) : nullptr;
    if (first) DrawAtNode(column.get(), first, block);
    if (second) DrawAtNode(column.get(), second, block);
  });
  const CStory* story = storeyWindow->GetOwnerStory();
  // The layout moves blocks out of the hidden window, so EndRun has to wait until it is done.
  LayoutBlocksOnSheets(m_blocks, IDS_COLUMN_ELEVATIONS_TITLE, story ? story->m_name : nullptr);
  EndRun();
}

// Measures one column, or one panel chain given by its first span. A later span of a chain or a
// member of another kind adds no item.
void CColumnElevation::MeasureMember(CDrawObject* member) {
  auto* storeyWindow = member ? dynamic_cast<CDrawingWnd*>(member->GetWindow()) : nullptr;
  if (!storeyWindow) return;
  BeginRun(storeyWindow);
  // The sheet's first segment of the member, framed by the beams the sheet draws it with: the bars and stirrups
  // taken off are those the sheet draws. The segments beside it show the same bars from other sides.
  if (member->GetKind() == KIND_COLUMN) {
    auto* column = static_cast<CColumn*>(member);
    CBlock* block = NewColumnBlock(column);
    if (CNode* node = column->GetNode(0)) DrawAtNode(column, node, block);
  } else if (member->GetKind() == KIND_BEAM && member->GetSubtype() == BEAM_SUBTYPE_PANEL &&
             IsFirstSpan(static_cast<CBeam*>(member))) {
    auto* panel = static_cast<CBeam*>(member);
    const auto column = std::make_unique<CColumn>(storeyWindow);
    MakeColumnFromPanel(panel, column.get());
    CBlock* block = NewColumnBlock(column.get());
    if (CNode* node = panel->GetNode(0)) DrawAtNode(column.get(), node, block);
  }
  // The segment's block stays with the run's window until the state goes, so its drawing can be looked at.
}

// A node

void CColumnElevation::DrawAtNode(CColumn* column, CNode* node, CBlock* columnBlock) {
  if (!column || !node || !columnBlock) return;
  const double major = column->GetPrincipalAngle();
  const double tolerance = ColumnElevationAngleTolerance(major);
  const bool majorOnly = ColumnElevationSettings().m_columnMajorAxisOnly != 0;
  const CDrawObject* closest = nullptr;
  double closestDifference = 180;
  bool drawn = false;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
    if (!member) continue;
    // When the major axis alone is asked for, members at other angles are passed over, but the
    // nearest one is remembered in case nothing fits. Panels compete here too, and if one is
    // nearest the column is drawn without beams.
    if (majorOnly && std::fabs(member->m_planAngle - major) > tolerance) {
      const double difference = AngleDifference(member->m_planAngle, major);
      if (difference < closestDifference - tolerance) {
        closestDifference = difference;
        closest = member;
      }
      continue;
    }
    if (!IsFramingBeam(member)) continue;
    auto* beam = static_cast<CBeam*>(member);
    CBeam* beyond = FindBeamBeyondChainEnd(node, beam);
    // The pair is drawn once, when the beam that ends at the node is visited.
    if (beyond && ContinuesBackwards(beyond, beam)) continue;
    // A beam that starts at the node stands on the right and one that ends there on the left, so a
    // pair goes in as beam, then beyond.
    if (beyond)
      DrawSegment(column, node, beam, beyond, columnBlock);
    else if (StartsAtNode(beam, node))
      DrawSegment(column, node, nullptr, beam, columnBlock);
    else
      DrawSegment(column, node, beam, nullptr, columnBlock);
    drawn = true;
  }
  if (drawn) return;
  if (IsFramingBeam(closest)) {
    auto* beam = const_cast<CBeam*>(static_cast<const CBeam*>(closest));
    CBeam* beyond = FindBeamBeyondChainEnd(node, beam);
    // Drawn whichever way the pair runs; the beam that ends at the node stands on the left.
    if (beyond && ContinuesBackwards(beyond, beam))
      DrawSegment(column, node, beyond, beam, columnBlock);
    else if (beyond)
      DrawSegment(column, node, beam, beyond, columnBlock);
    else if (StartsAtNode(beam, node))
      DrawSegment(column, node, nullptr, beam, columnBlock);
    else
      DrawSegment(column, node, beam, nullptr, columnBlock);
    return;
  }
  DrawSegment(column, node, nullptr, nullptr, columnBlock);
}

// A segment

void CColumnElevation::FindBaseBeams(const Point2D& point, double direction, double storeyHeight,
                                     CColumnSegmentRecord& s) const {
  // Returns with the record untouched when the storey below has no node at this point, and
  // otherwise writes only the sides where it finds a beam, so the caller has to fill in the base
  // levels first.
  CNode* node = m_windowBelow ? m_windowBelow->FindNodeAt(point.x, point.y) : nullptr;
  if (!node) return;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
    if (!IsFramingBeam(member)) continue;
    if (std::fabs(member->m_planAngle - direction) > ColumnElevationAngleTolerance(member->m_planAngle)) continue;
    auto* beam = static_cast<CBeam*>(member);
    CBeam* beyond = FindBeamBeyondChainEnd(node, beam);
    if (beyond && ContinuesBackwards(beyond, beam)) continue;
    if (beyond) {
      s.m_baseLeftBeam = beam;
      s.m_baseRightBeam = beyond;
    } else if (StartsAtNode(beam, node)) {
      s.m_baseRightBeam = beam;
    } else {
      s.m_baseLeftBeam = beam;
    }
    break;
  }
  if (const CBeam* beam = s.m_baseLeftBeam) {
    // Taking off the storey height brings levels of the storey below into this one: a beam at 0
    // and 0.5 deep, under a 3 m storey, lies from -3 to -3.5.
    s.m_baseLeftTop = beam->m_elevation - storeyHeight;
    s.m_baseLeftBottom = s.m_baseLeftTop - beam->m_height;
  }
  if (const CBeam* beam = s.m_baseRightBeam) {
    s.m_baseRightTop = beam->m_elevation - storeyHeight;
    s.m_baseRightBottom = s.m_baseRightTop - beam->m_height;
  }
}

// Draws the column as cut along one beam direction and adds the result to columnBlock. Either beam
// may be null, and with both null the column's own plan angle is used; when both are given, the
// left one sets the cut.
void CColumnElevation::DrawSegment(CColumn* column, CNode* node, CBeam* left, CBeam* right, CBlock* columnBlock) {
  if (!column || !node || !columnBlock) return;
  // A measuring run takes the member's bars once, from the first segment drawn.
  if (m_measureOnly && m_segmentMeasured) return;
  CColumnSegmentRecord s;
  s.m_column = column;
  const Point2D nodePoint{node->GetX(), node->GetY()};
  Point2D point = nodePoint;
  const CBeam* reference = left ? left : right;
  // The cut follows the beam's centre line rather than the node, as a beam can lie to one side of
  // its node. If that line misses the section, the node itself is tried next.
  if (reference) {
    Segment2D centre{};
    MemberCentreLine(reference, centre);
    point = StartsAtNode(reference, node) ? centre.p1 : centre.p2;
  }
  const double direction = reference ? reference->m_planAngle : column->m_planAngle;
  if (!SectionExtentAlongLine(column, point, direction, s.m_faceA, s.m_faceB)) {
    point = nodePoint;
    // Nothing sound can be drawn of a section the line never meets.
    if (!SectionExtentAlongLine(column, point, direction, s.m_faceA, s.m_faceB)) return;
  }
  SectionExtentAtPoint(m_windowAbove, point, direction, s.m_aboveFaceA, s.m_aboveFaceB);
  SectionExtentAtPoint(m_windowBelow, point, direction, s.m_belowFaceA, s.m_belowFaceB);

  const CDrawingWndModel* window = column->GetWindow();
  const double storeyHeight = window ? window->GetStoreyHeight() : 0;
  s.m_columnTop = column->m_upperElevation;
  s.m_columnBottom = column->m_elevation - storeyHeight;
  // A beam whose top lies below the column's top (a dropped beam under a taller column) does not frame it.
  const double lowest = column->m_upperElevation - tol(column->m_upperElevation);
  s.m_leftBeam = left && left->m_elevation >= lowest ? left : nullptr;
  s.m_rightBeam = right && right->m_elevation >= lowest ? right : nullptr;
  // A side without a beam keeps top and bottom both at the column's top, which amounts to a beam
  // of zero depth.
  s.m_leftTop = s.m_leftBottom = s.m_rightTop = s.m_rightBottom = s.m_columnTop;
  if (s.m_leftBeam) {
    s.m_leftTop = s.m_leftBeam->m_elevation;
    s.m_leftBottom = s.m_leftTop - s.m_leftBeam->m_height;
  }
  if (s.m_rightBeam) {
    s.m_rightTop = s.m_rightBeam->m_elevation;
    s.m_rightBottom = s.m_rightTop - s.m_rightBeam->m_height;
  }
  s.m_baseLeftTop = s.m_baseLeftBottom = s.m_baseRightTop = s.m_baseRightBottom = s.m_columnBottom;
  FindBaseBeams(point, direction, storeyHeight, s);
  // The base beams are held to the column's stored top as well.
  if (s.m_baseLeftBeam && s.m_baseLeftBeam->m_elevation < lowest) {
    s.m_baseLeftBeam = nullptr;
    s.m_baseLeftTop = s.m_baseLeftBottom = s.m_columnBottom;
  }
  if (s.m_baseRightBeam && s.m_baseRightBeam->m_elevation < lowest) {
    s.m_baseRightBeam = nullptr;
    s.m_baseRightTop = s.m_baseRightBottom = s.m_columnBottom;
  }
  s.m_baseLeftFace = s.m_baseLeftEnd = s.m_faceA.x;
  s.m_baseRightFace = s.m_baseRightEnd = s.m_faceB.x;

  auto* block = new CBlock(columnBlock->GetWindow());
  block->AssignHandle();
  s.m_block = block;
  DrawOutline(s);

  // Segments of one column stand side by side in drawing order, 0.25 m apart.
  if (columnBlock->GetObjectCount() > 0) {
    for (CBlock* b : {columnBlock, block}) {
      b->RebuildGeometry();
      b->UpdateFromLinks();
      b->FinishGeometry();
      b->RecomputeExtent();
    }
    const Box2D& held = columnBlock->m_extents;
    const Box2D& added = block->m_extents;
    // A block with empty or unbounded extents is not moved. If the held block ends at 0.5 and the
    // new one starts at -0.2, the move is 0.95, which puts the new left edge at 0.75.
    if (std::isfinite(held.maxX) && std::isfinite(added.minX) && held.minX <= held.maxX && added.minX <= added.maxX)
      block->Move(held.maxX - added.minX + 0.25, 0, 0);
  }
  columnBlock->AddObject(block);

  if (m_measureOnly) {
    m_segmentMeasured = true;
    AddStirrupItem(column, s.m_stirrups);
  }
}

// Measuring

void CColumnElevation::AddStirrupItem(const CColumn* column, int32_t count) {
  if (!m_results) return;
  const CColumnRebarRecord& bars = column->m_rebars;
  const int32_t diameter = bars.m_values[CColumnRebarRecord::TIE_DIAMETER];
  // An empty diameter row leaves 0, a spacing never designed or typed as 0 or less places nothing: no stirrups to
  // count, no item.
  if (diameter <= 0) return;
  bool spaced = false;
  for (int32_t field : {CColumnRebarRecord::TIE_SPACING, CColumnRebarRecord::TIE_CONFINEMENT_SPACING,
                        CColumnRebarRecord::TIE_MIDDLE_SPACING})
    spaced = spaced || bars.m_values[static_cast<size_t>(field)] > 0;
  if (!spaced) return;
  std::vector<Point2D> inset = column->GetOutlinePoints();
  if (inset.size() < 3) return;
  // The negative offset shrinks the outline by the cover. It works in place, on a copy, so the
  // column's own outline stays as it is.
  OffsetPolygon(inset.data(), static_cast<int32_t>(inset.size()), -m_columnCover);
  double length = PolylineLength(inset.data(), static_cast<int32_t>(inset.size()));
  // The hook is doubled here and counted at both ends below, so a hook length of 0.1 adds 0.4 to
  // the stirrup.
  const double hook = 2 * StirrupHookLength(diameter, GetColumnStirrupSteelGrade());
  const bool hooked = hook > 1e-7;
  if (hooked) length += 2 * hook;
  const double width = column->m_xLength - 2 * m_columnCover;
  const double depth = column->m_yLength - 2 * m_columnCover;
  const RebarSegments sides = {width, depth, hooked ? hook : -1, hooked ? hook : -1, -1};
  AddRebarItem(*m_results, column->GetHandle(), IDS_COLUMN_STIRRUP_ITEM, length, diameter, count, width,
               depth, sides);
}

// Entries

namespace {


}  // namespace

void RunColumnElevations(CDrawingWnd* window) {
  CWaitCursor wait;
  CColumnElevation elevation;
  elevation.DrawStorey(window);
}

namespace {

// A fresh CColumnElevation for each member starts with no segment measured, which lets DrawSegment
// take one. The fields have to be set before MeasureMember, which reads them.
double MeasureColumnBarsOnce(CDrawObject* member, CLinkedList& items, bool regenerate) {
  CColumnElevation elevation;
  elevation.m_measureOnly = true;
  elevation.m_results = &items;
  elevation.m_regenerateStorey = regenerate;
  elevation.MeasureMember(member);
  return elevation.m_measuredLength;
}

}  // namespace

double MeasureColumnBars(CDrawObject* member, CLinkedList& items) {
  return MeasureColumnBarsOnce(member, items, true);
}

// Regenerates a storey window the first time one of its members comes up and not again, so changes
// made to the storey between calls on the same object are not regenerated here. A member without a
// window adds nothing.
double CColumnBarTakeOff::Measure(CDrawObject* member, CLinkedList& items) {
  const CDrawingWndModel* window = member ? member->GetWindow() : nullptr;
  const bool seen = std::find(m_regenerated.begin(), m_regenerated.end(), window) != m_regenerated.end();
  if (!seen && window) m_regenerated.push_back(window);
  return MeasureColumnBarsOnce(member, items, !seen);
}

// The action is made on the first call and shared by later ones. Being static, it outlives the
// call, so the returned reference can be kept.
CStructuralAction& ColumnElevationAction() {
  static CWindowFunctionAction action(RunColumnElevations);
  return action;
}
