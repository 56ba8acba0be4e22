// The two dimension chains under a beam line's elevation: the confinement zones and the axes inside the supports on
// the first, the whole spans and supports on the second; and the level under them where the bar shapes stand.
#include <cmath>
#include <vector>

#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "foundation/GeometryRecords.h"
#include "foundation/TextUtils.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"

namespace {

constexpr double kBeamChainDotRadius = 0.01;

// A length in centimetres as the chains print it: one decimal, none when it is whole, "." whatever the locale.
void BeamChainLengthText(char* text, double metres) { FormatDoubleTrimmed(text, "%6.1f", metres * 100); }

}  // namespace

void CBeamElevation::DrawDimensionChains() {
  if (!m_outlineBlock) return;
  CBlock& outline = *m_outlineBlock;
  outline.SetNodeXY(0, 0, 0);
  outline.RecomputeExtent();
  const double lowest = outline.m_extents.minY;
  if (m_mode == ELEVATION_MODE_LINES) {
    double x0 = 0;
    for (const ElevationSegment& segment : m_segments) {
      if (!segment.noSupport) DrawChainPiece(segment, x0, lowest);
      x0 += segment.length;
    }
  }
  m_levelBelow = lowest - 0.2 - 0.05 - 0.18;
}

// Chain 1 stands 0.1 and chain 2 0.2 under the lowest point of the elevation.
void CBeamElevation::DrawChainPiece(const ElevationSegment& segment, double x0, double lowest) {
  CBlock& block = *m_outlineBlock;
  const double length = segment.length, x1 = x0 + length;
  const double y1 = lowest - 0.1, y2 = lowest - 0.2;
  const bool span = segment.kind == ELEVATION_SEGMENT_SPAN;

  // A beam is confined over 2h at each supported end, when the span leaves at least 0.6 between the zones.
  const double h = segment.height;
  bool zoneAtStart = false, zoneAtEnd = false;
  if (span && m_memberKind == KIND_BEAM && segment.member && !IsLeftCantilever(segment.member) &&
      !IsRightCantilever(segment.member)) {
    zoneAtStart = segment.supportAtStart;
    zoneAtEnd = segment.supportAtEnd;
    const double needed = 2 * h * (zoneAtStart + zoneAtEnd) + 0.6;
    if (length < needed - tol(needed)) zoneAtStart = zoneAtEnd = false;
  }
  const double zones = 2 * h * (zoneAtStart + zoneAtEnd);

  // The axis mark of a support, when it stands inside the support, splits its piece of chain 1.
  const double axis = span || segment.axisOffset < -1e-7 ? 0 : segment.axisOffset;
  const bool axisInside = !span && axis > 1e-7 && length - axis > 1e-7 && std::fabs(length - axis) > tol(axis);

  block.AddLine(x0, y1, x1, y1, m_dimensionColor);
  block.AddLine(x0, y2, x1, y2, m_dimensionColor);
  for (double x : {x0, x1})
    for (double y : {y1, y2}) block.AddCircleIfNew(x, y, kBeamChainDotRadius, m_dimensionColor);
  std::vector<double> inner;
  if (zoneAtStart) inner.push_back(x0 + 2 * h);
  if (zoneAtEnd) inner.push_back(x1 - 2 * h);
  if (axisInside) inner.push_back(x0 + axis);
  for (double x : inner) block.AddCircle(x, y1, kBeamChainDotRadius, m_dimensionColor);
  for (double x : {x0, x1}) block.AddLineIfNew(x, lowest - 0.05, x, lowest - 0.25, m_dimensionColor);
  for (double x : inner) block.AddLine(x, lowest - 0.05, x, lowest - 0.15, m_dimensionColor);

  const auto text = [&](double metres, double x, double y) {
    char number[64];
    BeamChainLengthText(number, metres);
    block.AddText(number, x, y + 0.01, m_smallTextHeight, "Times New Roman", 0, m_textColor, TEXT_ALIGN_CENTRE,
                  TEXT_ALIGN_BASELINE);
  };
  const double middle = (x0 + x1) / 2;
  text(length, middle, y2);
  if (axisInside) {
    text(axis, x0 + axis / 2, y1);
    text(length - axis, x0 + axis + (length - axis) / 2, y1);
    return;
  }
  if (zoneAtStart) text(2 * h, x0 + h, y1);
  if (zoneAtEnd) text(2 * h, x1 - h, y1);
  text(length - zones, middle, y1);
}
