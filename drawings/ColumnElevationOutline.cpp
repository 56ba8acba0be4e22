// The outline of a column elevation segment: the column's name and faces, the stubs of the columns above and below
// cut off by dashed lines, the steps where they are offset, and the stubs of the four framing beams with their break
// lines, names and, at the base, their depth and confinement dimensions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "drawings/RebarShape.h"
#include "foundation/Distances.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"

namespace {

constexpr const char* kOutlineDashes = "HIDDEN2";
constexpr const char* kOutlineFace = "Times New Roman";

bool OutlineAbove(double a, double b) { return a > b + tol(b); }
bool OutlineBelow(double a, double b) { return a < b - tol(b); }

// A beam spans a level when its top lies above it and its bottom below it.
bool OutlineSpans(const CBeam* beam, double top, double bottom, double level) {
  return beam && OutlineAbove(top, level) && OutlineBelow(bottom, level);
}

}  // namespace

// From the clear start of the chain's first span to the clear end of its last.
double ColumnElevationChainClearLength(const CBeam* beam) {
  const CBeam* first = GetFirstSpan(beam);
  const CBeam* last = GetLastSpan(beam);
  if (!first || !last) return 0;
  Segment2D start{};
  Segment2D end{};
  GetClearSpanPoints(first, start);
  GetClearSpanPoints(last, end);
  return PointDistance2D(start.p1, end.p2);
}

// 3 h, or h where the chain is too short to hold two confinement zones and a couple of stirrups between them.
bool ColumnElevationLongStub(const CBeam* beam) {
  const double spacing = beam->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] * 0.01;
  const double least = 4 * beam->m_height + 2 * spacing;
  return ColumnElevationChainClearLength(beam) >= least - tol(least);
}

void CColumnElevation::DrawOutline(CColumnSegmentRecord& s) {
  CBlock* block = s.m_block;
  if (!block || !s.m_column) return;
  const double top = s.m_columnTop;
  const double bottom = s.m_columnBottom;
  const double ax = s.m_faceA.x;
  const double bx = s.m_faceB.x;

  std::string name;
  GetMemberDisplayName(s.m_column, name);
  block->AddText(name.c_str(), ax - 0.3, (top + bottom) / 2, m_columnNameHeight, kOutlineFace, 0, m_nameColor,
                 TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE);

  // Each face runs between the beams that frame the joints on its side.
  const auto face = [&](double x, const CBeam* beam, double beamBottom, const CBeam* base, double baseTop) {
    const double from = beam && OutlineBelow(beamBottom, top) ? beamBottom : top;
    const double to = base && OutlineAbove(baseTop, bottom) ? baseTop : bottom;
    AddOutlineLine(x, from, x, to, s);
  };
  face(ax, s.m_leftBeam, s.m_leftBottom, s.m_baseLeftBeam, s.m_baseLeftTop);
  face(bx, s.m_rightBeam, s.m_rightBottom, s.m_baseRightBeam, s.m_baseRightTop);

  // The columns above and below, cut off 0.3 beyond their joints.
  if (std::fabs(s.m_aboveFaceA.x - s.m_aboveFaceB.x) > tol(s.m_aboveFaceB.x)) {
    double jointTop = top;
    if (s.m_leftBeam) jointTop = std::max(jointTop, s.m_leftTop);
    if (s.m_rightBeam) jointTop = std::max(jointTop, s.m_rightTop);
    const double cut = jointTop + 0.3;
    AddOutlineLine(s.m_aboveFaceA.x, jointTop, s.m_aboveFaceA.x, cut, s);
    AddOutlineLine(s.m_aboveFaceB.x, jointTop, s.m_aboveFaceB.x, cut, s);
    block->AddLineEntity(s.m_aboveFaceA.x - 0.1, cut, s.m_aboveFaceB.x + 0.1, cut, m_bodyColor, kOutlineDashes);
    s.m_stubTop = cut;
  }
  if (std::fabs(s.m_belowFaceA.x - s.m_belowFaceB.x) > tol(s.m_belowFaceB.x)) {
    double jointBottom = bottom;
    if (s.m_baseLeftBeam) jointBottom = std::min(jointBottom, s.m_baseLeftBottom);
    if (s.m_baseRightBeam) jointBottom = std::min(jointBottom, s.m_baseRightBottom);
    const double cut = jointBottom - 0.3;
    AddOutlineLine(s.m_belowFaceA.x, jointBottom, s.m_belowFaceA.x, cut, s);
    AddOutlineLine(s.m_belowFaceB.x, jointBottom, s.m_belowFaceB.x, cut, s);
    // A base beam that hangs below the column's foot leaves the face of the column below open up to it.
    if (s.m_baseLeftBeam && OutlineBelow(s.m_baseLeftTop, bottom))
      AddOutlineLine(s.m_belowFaceA.x, s.m_baseLeftTop, s.m_belowFaceA.x, bottom, s);
    if (s.m_baseRightBeam && OutlineBelow(s.m_baseRightTop, bottom))
      AddOutlineLine(s.m_belowFaceB.x, s.m_baseRightTop, s.m_belowFaceB.x, bottom, s);
    block->AddLineEntity(s.m_belowFaceA.x - 0.1, cut, s.m_belowFaceB.x + 0.1, cut, m_bodyColor, kOutlineDashes);
  }

  // The steps to the neighbouring columns, where no beam covers them (a step of no length is not added).
  if (!OutlineSpans(s.m_leftBeam, s.m_leftTop, s.m_leftBottom, top))
    block->AddLine(s.m_aboveFaceA.x, top, ax, top, m_bodyColor);
  if (!OutlineSpans(s.m_rightBeam, s.m_rightTop, s.m_rightBottom, top))
    block->AddLine(s.m_aboveFaceB.x, top, bx, top, m_bodyColor);
  if (!OutlineSpans(s.m_baseLeftBeam, s.m_baseLeftTop, s.m_baseLeftBottom, bottom))
    block->AddLine(ax, bottom, s.m_belowFaceA.x, bottom, m_bodyColor);
  if (!OutlineSpans(s.m_baseRightBeam, s.m_baseRightTop, s.m_baseRightBottom, bottom))
    block->AddLine(bx, bottom, s.m_belowFaceB.x, bottom, m_bodyColor);

  DrawBeamStub(s.m_leftBeam, BEAM_STUB_LEFT, s);
  DrawBeamStub(s.m_rightBeam, BEAM_STUB_RIGHT, s);
  DrawBeamStub(s.m_baseLeftBeam, BEAM_STUB_BASE_LEFT, s);
  DrawBeamStub(s.m_baseRightBeam, BEAM_STUB_BASE_RIGHT, s);

  m_stirrupLevels.clear();
  m_measuredLength = 0;
  DrawLongitudinalBars(s);
  DrawBaseBeamStirrups(s);
  DrawBaseBeamBars(s);
  DrawBarShapes(s);
  DrawFaceOffsetMarks(s);
  s.m_barLength = m_measuredLength;
  m_drawnSegments.push_back(s);
}

void CColumnElevation::AddOutlineLine(double x1, double y1, double x2, double y2, CColumnSegmentRecord& s) {
  s.m_block->AddLine(x1, y1, x2, y2, m_bodyColor);
  s.m_outlineLines.Append(x1, y1, x2, y2);
}

void CColumnElevation::DrawBeamStub(const CBeam* beam, int32_t place, CColumnSegmentRecord& s) {
  if (!beam) return;
  CBlock* block = s.m_block;
  const bool base = place == BEAM_STUB_BASE_LEFT || place == BEAM_STUB_BASE_RIGHT;
  const bool left = place == BEAM_STUB_LEFT || place == BEAM_STUB_BASE_LEFT;
  const double h = beam->m_height;
  const bool longStub = ColumnElevationLongStub(beam);
  const double length = longStub ? 3 * h : h;
  double top = 0;
  double bottom = 0;
  double x0 = 0;
  switch (place) {
    case BEAM_STUB_LEFT:
      top = s.m_leftTop, bottom = s.m_leftBottom;
      x0 = OutlineAbove(top, s.m_columnTop) ? s.m_aboveFaceA.x : s.m_faceA.x;
      break;
    case BEAM_STUB_RIGHT:
      top = s.m_rightTop, bottom = s.m_rightBottom;
      x0 = OutlineAbove(top, s.m_columnTop) ? s.m_aboveFaceB.x : s.m_faceB.x;
      break;
    case BEAM_STUB_BASE_LEFT:
      top = s.m_baseLeftTop, bottom = s.m_baseLeftBottom;
      x0 = OutlineAbove(top, s.m_columnBottom) ? s.m_faceA.x : s.m_belowFaceA.x;
      break;
    default:
      top = s.m_baseRightTop, bottom = s.m_baseRightBottom;
      x0 = OutlineAbove(top, s.m_columnBottom) ? s.m_faceB.x : s.m_belowFaceB.x;
      break;
  }
  const double xe = left ? std::min(x0, s.m_faceA.x) : std::max(x0, s.m_faceB.x);
  const double end = left ? xe - length : xe + length;
  block->AddLine(end, top, x0, top, m_bodyColor);
  block->AddLine(x0, bottom, end, bottom, m_bodyColor);
  block->AddLineEntity(end, top + 0.1, end, bottom - 0.1, m_bodyColor, kOutlineDashes);

  std::string name;
  GetMemberDisplayName(beam, name);
  const double nameX = left ? end + 0.08 : end - 0.08;
  const double nameY = base ? top + 0.08 : bottom - 0.08;
  block->AddText(name.c_str(), nameX, nameY, m_beamNameHeight, kOutlineFace, 0, m_nameColor,
                 left ? TEXT_ALIGN_LEFT : TEXT_ALIGN_RIGHT, base ? TEXT_ALIGN_BASELINE : TEXT_ALIGN_TOP);
  if (!base) return;

  (left ? s.m_baseLeftFace : s.m_baseRightFace) = xe;
  (left ? s.m_baseLeftEnd : s.m_baseRightEnd) = end;
  char text[32];
  if (longStub) {
    // The beam's confinement zone, 2 h from the column face, under the stub.
    const double y = bottom - 0.2;
    const double zoneEnd = left ? xe - 2 * h : xe + 2 * h;
    block->AddLine(std::min(xe, zoneEnd) - 0.04, y, std::max(xe, zoneEnd) + 0.04, y, m_dimensionColor);
    for (double x : {xe, zoneEnd}) {
      block->AddLine(x, y - 0.04, x, y + 0.04, m_dimensionColor);
      block->AddCircle(x, y, 0.01, m_dimensionColor);
    }
    std::snprintf(text, sizeof text, "%d", RoundedCentimetres(2 * h));
    block->AddText(text, (xe + zoneEnd) / 2, y, m_dimensionTextHeight, kOutlineFace, 0, m_textColor,
                   TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
  }
  // The beam's depth, outside the stub's far end.
  const double x = left ? end - 0.2 : end + 0.2;
  block->AddLine(x, bottom - 0.04, x, top + 0.04, m_dimensionColor);
  for (double y : {bottom, top}) {
    block->AddLine(x - 0.04, y, x + 0.04, y, m_dimensionColor);
    block->AddCircle(x, y, 0.01, m_dimensionColor);
  }
  std::snprintf(text, sizeof text, "%d", RoundedCentimetres(h));
  block->AddText(text, left ? x - 0.02 : x + 0.02, (top + bottom) / 2, m_dimensionTextHeight, kOutlineFace, 0,
                 m_textColor, left ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
}
