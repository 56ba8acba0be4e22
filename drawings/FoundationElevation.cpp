/*
 * Unrolls lines of strip foundations that run on from one another into elevation blocks, and goes
 * through the same steps without the cross-section when only bar quantities are wanted. DrawStorey
 * picks the starts of open lines and then of closed rings; DrawLineFrom walks the chains, and
 * DrawChain places each support and chain at m_runningX while the records gather in m_parts. The
 * dimension chains and the bars are placed afterwards from the lengths in that list, so a line's
 * chains must be complete before its dimensions, section and bars are drawn.
 */
#include "drawings/FoundationElevation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "drafting/Block.h"
#include "drawings/FoundationBeamBars.h"
#include "drawings/RebarItems.h"
#include "drawings/StoreyDetailRun.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/framework.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/StripFoundation.h"

namespace {

// Falls back on one set of defaults while g_designSettings is null. The set is static, so the
// returned reference stays valid after the call.
const CDesignSettings& FoundationElevationSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

constexpr double kFoundationElevationRadians = M_PI / 180;
// A line that comes back to a chain it has drawn stops there, and no line runs on for ever.
constexpr int32_t kFoundationElevationMostChains = 10000;

// The reference to an array of 12 makes sizeof give the whole buffer. A longer sign is cut to 11
// characters and still ends in a zero.
void CopyFoundationElevationSign(char (&sign)[12], int32_t grade) {
  std::snprintf(sign, sizeof sign, "%s", BarSign(grade));
}

}  // namespace

CFoundationElevationDrawing::CFoundationElevationDrawing(CLinkedList* results)
    : m_results(results), m_measureOnly(results != nullptr) {
  const CDesignSettings& settings = FoundationElevationSettings();
  const CDetailDrawingSettings& drawing = settings.m_detailDrawing;
  // The covers are set in centimetres and kept in metres: 5 becomes 0.05.
  m_foundationCover = settings.m_foundation.m_cover * 0.01;
  m_columnCover = settings.m_column.m_cover * 0.01;
  CopyFoundationElevationSign(m_longitudinalSign, GetStripFootingSteelGrade());
  CopyFoundationElevationSign(m_stirrupSign, GetStripFootingStirrupSteelGrade());
  CopyFoundationElevationSign(m_flangeSign, GetFootingFlangeSteelGrade());
  m_nameColor = drawing.m_nameColor;
  m_bodyColor = drawing.m_bodyColor;
  m_dimensionColor = drawing.m_dimensionColor;
  m_axisColor = drawing.m_axisColor;
  m_axisNameColor = drawing.m_axisNameColor;
  m_barColor = drawing.m_barColor;
  m_textColor = drawing.m_textColor;
  m_totalColor = drawing.m_totalLengthColor;
  m_textHeight = drawing.m_textEnlargement * 0.1;
  m_smallTextHeight = drawing.m_textEnlargement * 0.038;
  m_target = std::make_unique<CMeasureOnlyWindow>();
}

// The blocks the sheets did not take go with the hidden window.
CFoundationElevationDrawing::~CFoundationElevationDrawing() {
  // The list does not own the blocks, so it is emptied before the window that holds them is
  // destroyed.
  m_blocks.RemoveAll();
  m_target.reset();
}

CDrawingWndModel* CFoundationElevationDrawing::TargetWindow() const { return m_target ? m_target->Window() : nullptr; }

// Projects the point on the direction of the line's first chain, so any offset across the line
// drops out. With the line at 90 degrees from (2, 3) and m_lineStartX 0.4, the point (2, 7) gives
// 4 + 0.4 = 4.4.
double CFoundationElevationDrawing::Abscissa(const Point2D& point) const {
  const double a = m_lineAngle * kFoundationElevationRadians;
  return (point.x - m_lineOrigin.x) * std::cos(a) + (point.y - m_lineOrigin.y) * std::sin(a) + m_lineStartX;
}

// The axis distance and the two column flags keep their defaults here; the caller fills them in on
// the last record, before another part is added.
void CFoundationElevationDrawing::AddPart(int32_t kind, double length, double value, double elevation,
                                          CStripFoundation* member, bool flag) {
  FoundationElevationPart part;
  part.kind = kind;
  part.length = length;
  part.height = value;
  part.elevation = elevation;
  part.member = member;
  part.freeEnd = flag;
  m_parts.push_back(part);
}

// Runs

void CFoundationElevationDrawing::DrawStorey(CDrawingWnd* source) {
  if (!source || !TargetWindow()) return;
  m_source = source;
  m_drawnChains.clear();
  std::vector<CStripFoundation*> strips, starts;
  ForEach<CDrawObject>(source->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_STRIP_FOUNDATION) return;
    auto* strip = static_cast<CStripFoundation*>(object);
    strips.push_back(strip);
    // This list may also hold later spans of a chain; DrawFoundationLine turns away those that are
    // not first spans.
    if (!GetFoundationBeyondChainEnd(0, strip)) starts.push_back(strip);
  });
  for (CStripFoundation* strip : starts) {
    m_parts.clear();
    DrawFoundationLine(strip);
  }
  // A closed ring of aligned chains has none with nothing before it: each ring no line above has reached is drawn
  // once, from its first span of the lowest handle.
  for (CStripFoundation* strip : strips) {
    if (StoreyHasChain(strip)) continue;
    std::vector<CStripFoundation*> ring;
    if (!FindRing(strip, ring)) continue;
    CStripFoundation* start = *std::min_element(
        ring.begin(), ring.end(), [](const auto* a, const auto* b) { return a->GetHandle() < b->GetHandle(); });
    // Each chain of a ring finds the same ring, only rotated, so one of them has to be agreed on.
    // With handles 7, 3 and 9 visited in that order, 7 is passed over, 3 draws the ring, and 9 is
    // then found among the drawn chains.
    if (start != strip) continue;
    // Drawing only the selected members, a ring is drawn when any of its chains is chosen: it has no first one.
    const bool chosen =
        std::any_of(ring.begin(), ring.end(), [](const auto* m) { return m->HasStatus(OBJECT_SELECTED); });
    if (FoundationElevationSettings().m_detailDrawing.m_selectedOnly != 0 && !chosen && !m_measureOnly) continue;
    m_parts.clear();
    DrawLineFrom(start);
  }
}

// Walks from chain to chain until it is back at the start, which alone counts as a ring. An open
// line runs out to null and gives false, so a line skipped above as not selected is not drawn here
// after all. On false the vector still holds the chains walked.
bool CFoundationElevationDrawing::FindRing(CStripFoundation* strip, std::vector<CStripFoundation*>& ring) const {
  ring.clear();
  for (CStripFoundation* r = strip; r && static_cast<int32_t>(ring.size()) < kFoundationElevationMostChains;
       r = GetFoundationBeyondChainEnd(1, r)) {
    if (r == strip && !ring.empty()) return true;
    // A line that runs into a ring it started outside of is no ring of this chain's.
    if (std::find(ring.begin(), ring.end(), r) != ring.end()) return false;
    ring.push_back(r);
  }
  return false;
}

bool CFoundationElevationDrawing::StoreyHasChain(const CStripFoundation* chain) const {
  return std::find(m_drawnChains.begin(), m_drawnChains.end(), chain) != m_drawnChains.end();
}

void CFoundationElevationDrawing::MeasureAllStoreys() {
  // The blocks of a storey are deleted before the next one is measured, so the pointers to the
  // last line must not outlive the callback.
  MeasureEveryStorey(m_blocks, TargetWindow(), true, [this](CDrawingWnd* window) {
    DrawStorey(window);
    m_lineBlock = m_lineContainer = nullptr;
  });
}

// A line

void CFoundationElevationDrawing::DrawFoundationLine(CStripFoundation* first) {
  if (!first || !IsFirstFoundationSpan(first)) return;
  const bool selectedOnly = FoundationElevationSettings().m_detailDrawing.m_selectedOnly != 0;
  if (selectedOnly && !m_measureOnly && !first->HasStatus(OBJECT_SELECTED)) return;
  DrawLineFrom(first);
}

// Resets the line's state, draws its chains into m_lineBlock, and only then wraps that block in a
// named container, which is what the window's table and m_blocks receive. The section needs the
// container to exist, as it is added there beside the elevation.
void CFoundationElevationDrawing::DrawLineFrom(CStripFoundation* first) {
  CDrawingWndModel* window = TargetWindow();
  if (!window) return;
  Segment2D extent{};
  GetFoundationChainExtent(first, extent);
  m_lineOrigin = extent.p1;
  m_lineAngle = first->m_planAngle;
  m_lineStartX = 0;
  m_runningX = 0;
  m_parts.clear();
  m_lineBlock = new CBlock(window);
  m_lineBlock->AssignHandle();

  m_lineChains.clear();
  for (CStripFoundation* chain = first;
       chain && static_cast<int32_t>(m_lineChains.size()) < kFoundationElevationMostChains;
       chain = GetFoundationBeyondChainEnd(1, chain)) {
    if (LineHasChain(chain)) break;
    m_lineChains.push_back(chain);
    m_drawnChains.push_back(chain);
    DrawChain(chain, chain == first);
  }

  m_lineContainer = new CBlock(window);
  std::string name;
  GetMemberDisplayName(first, name);
  m_lineContainer->SetEntityId(name.c_str());
  m_lineContainer->AssignHandle();
  window->GetObjectTable()->Add(m_lineContainer);
  m_lineContainer->AddObject(m_lineBlock);
  m_blocks.Append(m_lineContainer);

  // The dimension chains take their level from what the line block holds at this moment, so they
  // come after the last chain.
  DrawDimensionChains();
  if (!m_measureOnly) DrawCrossSection(first);

  // The abscissa is summed afresh because m_runningX has moved past the line's end once a section
  // is drawn. Odd indices are chains: with parts of 0.4, 5.0 and 0.3, the bars of the first chain
  // start at 0.4 and those of a next one at 5.7.
  double x = 0;
  for (size_t i = 0; i < m_parts.size(); ++i) {
    if (i % 2 == 1) {
      CFoundationBeamBars::DrawSpanBars(*this, x, static_cast<int32_t>(i));
      CFoundationBeamBars::AddStirrupQuantity(*this, m_parts[i].member);
    }
    x += m_parts[i].length;
  }
}

// A chain

bool CFoundationElevationDrawing::LineHasChain(const CStripFoundation* chain) const {
  return std::find(m_lineChains.begin(), m_lineChains.end(), chain) != m_lineChains.end();
}

// Draws the support before the chain, then the chain; the support after it is left to the next
// chain, which draws it as its own start. Only a chain with nothing to follow draws its end
// support, so a shared support appears once.
void CFoundationElevationDrawing::DrawChain(CStripFoundation* chain, bool first) {
  if (!chain || !m_lineBlock) return;
  const double z = chain->m_elevation, h = chain->m_height;
  CBlock& block = *m_lineBlock;
  // Both levels start at the chain's top, so the axis marks have one even where a support sets no
  // other.
  m_stubTopAtStart = m_stubTopAtEnd = z;

  // The line's first chain has nothing before it in the drawing, even where it closes a ring.
  CStripFoundation* before = first ? nullptr : GetFoundationBeyondChainEnd(0, chain);
  auto* startColumn = dynamic_cast<CColumn*>(GetFoundationChainEndNodeObject(chain, 0));
  if (startColumn)
    DrawColumnSupport(startColumn, before, chain, chain);
  else
    DrawCrossingSupport(before, chain, chain);
  // Taken after the first support, so that the chain's start point, and not the support's outer
  // face, has this abscissa.
  if (first) m_lineStartX = m_runningX;
  m_chainStartX = m_runningX;
  DrawAxisMark(chain, 0, m_stubTopAtStart);

  Segment2D extent{};
  GetFoundationChainExtent(chain, extent);
  // Along the chain itself: a line that turns, as a ring does, unrolls each chain at its own length.
  const double a = chain->m_planAngle * kFoundationElevationRadians;
  // The extent is projected on the chain's own direction: from (0, 0) to (3, 4) at 53.13 degrees
  // it is 3 * 0.6 + 4 * 0.8 = 5. The absolute value keeps it positive when the extent runs against
  // the angle.
  const double length =
      std::fabs((extent.p2.x - extent.p1.x) * std::cos(a) + (extent.p2.y - extent.p1.y) * std::sin(a));
  m_chainEndX = m_runningX + length;
  AddPart(FOUNDATION_PART_CHAIN, length, h, z, chain, false);
  auto* endColumn = dynamic_cast<CColumn*>(GetFoundationChainEndNodeObject(chain, 1));
  m_parts.back().columnAtStart = startColumn != nullptr;
  m_parts.back().columnAtEnd = endColumn != nullptr;

  const double x = m_runningX;
  // An end face is drawn where the line begins or a crossing foundation separates the chains.
  // Where the previous chain runs straight on, a line here would show a joint in continuous
  // concrete; the end of the chain follows the same rule.
  if (!startColumn && (!before || FindCrossingFoundation(chain, 0))) block.AddLine(x, z - h, x, z, m_bodyColor);
  block.AddLine(x, z, x + length, z, m_bodyColor);
  block.AddLine(x, z - h, x + length, z - h, m_bodyColor);

  std::string name;
  GetMemberDisplayName(chain, name);
  char text[160];
  // Width and height are written in centimetres, so 0.3 by 0.6 m reads 30/60. Rounding matters
  // because a product such as 0.29 * 100 may fall just under 29.
  std::snprintf(text, sizeof text, "%s %ld/%ld", name.c_str(), std::lround(chain->m_thickness * 100),
                std::lround(h * 100));
  block.AddText(text, x + 0.16, z + 0.06, m_textHeight, "Times New Roman", 0, m_nameColor, TEXT_ALIGN_LEFT,
                TEXT_ALIGN_BASELINE);

  // The cutting line marks the section, which is made of the line's first chain only. It stands at
  // 35% of the length, at 1.75 in a chain of 5.0, with its end strokes pointing left.
  if (first) {
    const double cut = x + 0.35 * length;
    block.AddLineEntity(cut, z - h - 0.05, cut, z + 0.05, m_bodyColor, "HIDDEN2");
    block.AddLine(cut - 0.025, z - h - 0.05, cut - 0.125, z - h - 0.05, m_bodyColor);
    block.AddLine(cut - 0.025, z + 0.05, cut - 0.125, z + 0.05, m_bodyColor);
  }
  // Moved on before the end support, which starts where the chain stops.
  m_runningX += length;

  // A ring of aligned chains ends where it leads back to a chain of the line: that chain is not drawn again, and
  // this one closes the line with its end support.
  CStripFoundation* after = GetFoundationBeyondChainEnd(1, chain);
  if (after && LineHasChain(after)) after = nullptr;
  if (!after) {
    if (endColumn)
      DrawColumnSupport(endColumn, chain, nullptr, chain);
    else
      DrawCrossingSupport(chain, nullptr, chain);
    DrawAxisMark(chain, 1, m_stubTopAtEnd);
  }
  const bool continuesThrough = after && !FindCrossingFoundation(chain, 1);
  if (!endColumn && !continuesThrough) block.AddLine(m_runningX, z - h, m_runningX, z, m_bodyColor);
}

// Entries

void DrawFoundationElevations(CDrawingWnd* window) { DrawFoundationElevations(window, nullptr); }

void DrawFoundationElevations(CDrawingWnd* window, CLinkedList* drawn) {
  DrawStoreyDetailSheets<CFoundationElevationDrawing>(window, IDS_FOUNDATION_ELEVATIONS_TITLE, drawn);
}

CLinkedList* CollectFoundationElevationRebars() { return MeasureStoreyDetailRebars<CFoundationElevationDrawing>(); }

CStructuralAction& FoundationElevationAction() {
  static CWindowFunctionAction action(DrawFoundationElevations);
  return action;
}
