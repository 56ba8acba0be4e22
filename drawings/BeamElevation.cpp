/*
 * Walks the beams of a storey's plan window, joins those that follow each other into lines and
 * unrolls each line into one block. A run opens a hidden scratch window, sets the storey window
 * and the one above, then calls DrawWindowLines, which finds where lines start and hands each to
 * DrawLineFrom. DrawSpan moves the cursor m_x along the line and appends pieces to m_segments; the
 * dimension chains and the bars are drawn after that walk, since a span's bars need the pieces on
 * both sides of it. Finished blocks gather in m_blocks until they are laid out on sheets or, in a
 * measuring run, deleted storey by storey. The scratch window has to stay open until then.
 */
#include "drawings/BeamElevation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/RebarItems.h"
#include "drawings/SheetLayout.h"
#include "foundation/Angles.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/framework.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"

namespace {

// Falls back to default-constructed settings while no global ones exist, so callers need no null
// check.
const CDesignSettings& BeamElevationSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

// Taking the array by reference keeps its size known to sizeof; a sign longer than 11 characters
// is cut and still terminated.
void BeamElevationCopySign(char (&sign)[12], int32_t grade) { std::snprintf(sign, sizeof sign, "%s", BarSign(grade)); }

}  // namespace

// Construction

CBeamElevation::CBeamElevation(int32_t memberKind) : m_memberKind(memberKind) {
  const CDesignSettings& settings = BeamElevationSettings();
  // The cover settings are scaled by 0.01 into metres: a setting of 3 becomes 0.03.
  m_beamCover = (memberKind == KIND_TIE_BEAM ? settings.m_tieBeam.m_cover : settings.m_beam.m_cover) * 0.01;
  m_columnCover = settings.m_column.m_cover * 0.01;
  BeamElevationCopySign(m_barSign, GetBeamSteelGrade());
  BeamElevationCopySign(m_stirrupSign, GetBeamStirrupSteelGrade());
  const CDetailDrawingSettings& detail = settings.m_detailDrawing;
  m_nameColor = detail.m_nameColor;
  m_bodyColor = detail.m_bodyColor;
  m_dimensionColor = detail.m_dimensionColor;
  m_axisColor = detail.m_axisColor;
  m_axisNameColor = detail.m_axisNameColor;
  m_barColor = detail.m_barColor;
  m_textColor = detail.m_textColor;
  m_totalLengthColor = detail.m_totalLengthColor;
  m_labelHeight = detail.m_textEnlargement * 0.1;
  m_smallTextHeight = detail.m_textEnlargement * 0.038;
}

CBeamElevation::~CBeamElevation() { CloseScratchWindow(); }

// Closing first drops the blocks and raw pointers of an earlier window, so opening twice in a row
// leaves nothing pointing into the old one.
void CBeamElevation::OpenScratchWindow() {
  CloseScratchWindow();
  m_scratch = std::make_unique<CMeasureOnlyWindow>();
  m_scratchWindow = m_scratch->Window();
}

// Whatever the sheets did not take goes with the window.
void CBeamElevation::CloseScratchWindow() {
  // The list and the raw pointers are cleared before the window they refer to is destroyed. The
  // list does not own its blocks, so emptying it deletes none.
  m_blocks.RemoveAll();
  m_outlineBlock = m_lineBlock = nullptr;
  m_scratchWindow = nullptr;
  m_scratch.reset();
}

// Storeys are indexed from the top down, so the one above has the index one lower. The top storey
// (index 0) and a negative index both give null.
CDrawingWnd* CBeamElevation::UpperWindowOf(const CDrawingWnd* window) {
  const CProject* project = GetOpenProject();
  if (!project || !window || !window->GetOwnerStory()) return nullptr;
  const int32_t index = project->IndexOfStory(window->GetOwnerStory());
  const CStory* above = index > 0 ? project->GetStory(index - 1) : nullptr;
  return above ? above->GetWindow() : nullptr;
}

void CBeamElevation::DeleteBlocks() {
  while (auto* block = static_cast<CBlock*>(m_blocks.RemoveHead())) {
    // The block leaves the window's object table before it is deleted, since its handle is needed
    // for that and the table would otherwise keep a dangling entry.
    if (m_scratchWindow) m_scratchWindow->GetObjectTable()->Remove(block->GetHandle());
    delete block;
  }
  m_outlineBlock = m_lineBlock = nullptr;
}

// Runs

void CBeamElevation::RunStorey(CDrawingWnd* window) {
  if (!window) return;
  m_mode = ELEVATION_MODE_LINES;
  OpenScratchWindow();
  m_storeyWindow = window;
  window->RegenerateAll();
  m_upperWindow = UpperWindowOf(window);
  DrawWindowLines();
  const CStory* story = window->GetOwnerStory();
  // The layout has to come before CloseScratchWindow, which empties m_blocks and destroys the
  // window the blocks were made in.
  LayoutBlocksOnSheets(m_blocks, IDS_BEAM_ELEVATIONS_TITLE, story ? story->m_name : nullptr);
  CloseScratchWindow();
}

void CBeamElevation::RunSupportDetails() {
  const CProject* project = GetOpenProject();
  if (!project) return;
  m_mode = ELEVATION_MODE_SUPPORT_DETAILS;
  // This scales the generator's own field, so a second run on the same object would shrink the
  // labels again (0.1, 0.07, 0.049); the entry creates a new generator per command.
  m_labelHeight *= 0.7;
  OpenScratchWindow();
  // Counting down goes from the lowest storey to the top. With three storeys, index 2 is drawn
  // with storey 1 above it and index 0 with none. The blocks of every storey collect in one list
  // and are laid out together after the loop.
  for (int32_t i = project->GetStoryCount() - 1; i >= 0; --i) {
    m_storeyWindow = project->GetStory(i)->GetWindow();
    if (!m_storeyWindow) continue;
    m_storeyWindow->RegenerateAll();
    m_upperWindow = i > 0 ? project->GetStory(i - 1)->GetWindow() : nullptr;
    DrawWindowLines();
  }
  char prefix[SHORT_STRING_SIZE];
  LoadStringTo(IDS_ALL_STOREYS_PREFIX, prefix);
  LayoutBlocksOnSheets(m_blocks, IDS_BEAM_SUPPORT_DETAILS_TITLE, prefix);
  CloseScratchWindow();
}

void CBeamElevation::RunMeasureOnly() {
  const CProject* project = GetOpenProject();
  if (!project) return;
  // This mode is needed for a full measurement: in any other, DrawSpanBars stops after the top and
  // bottom bars and the web bars, bent bars and stirrups would be missed.
  m_mode = ELEVATION_MODE_LINES;
  OpenScratchWindow();
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    m_storeyWindow = project->GetStory(i)->GetWindow();
    if (!m_storeyWindow) continue;
    m_upperWindow = i > 0 ? project->GetStory(i - 1)->GetWindow() : nullptr;
    DrawWindowLines();
    // The measured items are already in m_result, so the storey's blocks can go before the next
    // storey is drawn.
    DeleteBlocks();
  }
  CloseScratchWindow();
}

// Lines and spans

void CBeamElevation::DrawWindowLines() {
  if (!m_storeyWindow) return;
  m_drawnSpans.clear();
  std::vector<const CBeam*> members;
  ForEach<CDrawObject>(m_storeyWindow->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != m_memberKind || object->GetSubtype() != BEAM_SUBTYPE_BEAM) return;
    const auto* member = dynamic_cast<const CBeam*>(object);
    if (!member) return;
    // Collected before the test for a preceding beam, because the members of a closed ring all
    // fail that test and must still reach the second pass.
    members.push_back(member);
    if (GetBeamBeyondChainEnd(0, member)) return;
    // The caller empties the pieces, as DrawLineFrom does not. Leftovers would shift the indexes
    // by which it tells spans from supports.
    m_segments.clear();
    DrawBeamLine(member);
  });
  // A closed ring of aligned members has none with nothing before it: each ring no line above has reached is drawn
  // once, from its first span of the lowest handle.
  for (const CBeam* member : members) {
    if (WindowHasSpan(member)) continue;
    std::vector<const CBeam*> ring;
    // An open line that the selection filter skipped is also missing from m_drawnSpans, but its
    // walk runs out at a null, so it is not mistaken for a ring.
    if (!FindRing(member, ring)) continue;
    const CBeam* start = *std::min_element(
        ring.begin(), ring.end(), [](const CBeam* a, const CBeam* b) { return a->GetHandle() < b->GetHandle(); });
    // Each member of a ring finds the same ring, so the lowest handle settles which one draws it:
    // of 12, 7 and 30, the ring waits for 7, whatever order the table lists them in.
    if (start != member) continue;
    // Drawing only the selected members, a ring is drawn when any of its spans is chosen: it has no first one.
    const bool chosen =
        std::any_of(ring.begin(), ring.end(), [](const CBeam* m) { return m->HasStatus(OBJECT_SELECTED); });
    if (BeamElevationSettings().m_detailDrawing.m_selectedOnly && !chosen && !m_measureOnly) continue;
    m_segments.clear();
    // Goes past DrawBeamLine, which would test the selection of the start member alone and drop a
    // ring chosen by another span.
    DrawLineFrom(start);
  }
}

// Follows the members beyond end 1. A to B to C to A gives true with A, B, C in the ring; A to B
// to C to B gives false at the second B, and so does a walk that ends. After false the list holds
// a partial walk and is of no use.
bool CBeamElevation::FindRing(const CBeam* member, std::vector<const CBeam*>& ring) const {
  ring.clear();
  for (const CBeam* r = member; r; r = GetBeamBeyondChainEnd(1, r)) {
    if (r == member && !ring.empty()) return true;
    // A line that runs into a ring it started outside of is no ring of this member's.
    if (std::find(ring.begin(), ring.end(), r) != ring.end()) return false;
    ring.push_back(r);
  }
  return false;
}

bool CBeamElevation::WindowHasSpan(const CBeam* member) const {
  return std::find(m_drawnSpans.begin(), m_drawnSpans.end(), member) != m_drawnSpans.end();
}

void CBeamElevation::DrawBeamLine(const CBeam* member) {
  if (!member || !IsFirstSpan(member)) return;
  // The first span decides for the whole line: selecting just a later span does not draw it.
  // Measuring runs ignore the selection.
  if (BeamElevationSettings().m_detailDrawing.m_selectedOnly && !member->HasStatus(OBJECT_SELECTED) && !m_measureOnly)
    return;
  DrawLineFrom(member);
}

void CBeamElevation::DrawLineFrom(const CBeam* member) {
  if (!m_scratchWindow) return;
  Segment2D clear{};
  GetChainClearSpan(member, clear);
  m_lineOrigin = clear.p1;
  m_lineAngle = member->m_planAngle;
  // Owned here until the line block takes it over below. m_outlineBlock stays set after that,
  // because the bars are still drawn into it.
  auto outline = std::make_unique<CBlock>(m_scratchWindow);
  m_outlineBlock = outline.get();
  m_x = 0;
  // Members that lead back to one already drawn (a ring of aligned beams) end the line.
  m_lineSpans.clear();
  for (const CBeam* r = member; r && !LineHasSpan(r); r = GetBeamBeyondChainEnd(1, r)) {
    // Recorded before drawing, because DrawSpan asks LineHasSpan about the following member; a
    // beam that leads back to itself must already be found there.
    m_lineSpans.push_back(r);
    m_drawnSpans.push_back(r);
    DrawSpan(r, r == member);
  }

  auto* line = new CBlock(m_scratchWindow);
  std::string name;
  GetMemberDisplayName(member, name);
  line->SetEntityId(name.c_str());
  line->AddObject(outline.release());
  line->AssignHandle();
  m_scratchWindow->GetObjectTable()->Add(line);
  m_lineBlock = line;
  m_blocks.Append(line);

  DrawDimensionChains();
  if (m_mode == ELEVATION_MODE_LINES) DrawSection(member);
  double x0 = 0;
  for (size_t i = 0; i < m_segments.size(); ++i) {
    // Supports have even indexes and spans odd ones. With pieces of 0.3, 4.0, 0.3 and 5.0 m, the
    // spans start at x0 = 0.3 and 4.6.
    if (i % 2 == 1) DrawSpanBars(x0, static_cast<int32_t>(i));
    x0 += m_segments[i].length;
  }
}

bool CBeamElevation::LineHasSpan(const CBeam* member) const {
  return std::find(m_lineSpans.begin(), m_lineSpans.end(), member) != m_lineSpans.end();
}

// Draws the support before the span, then the span itself; the support after it is drawn here just
// for the last span of the line, since an inner one is the next span's start support.
void CBeamElevation::DrawSpan(const CBeam* member, bool first) {
  const double top = member->m_elevation, height = member->m_height, bottom = top - height;
  m_bubbleLevelStart = m_bubbleLevelEnd = top;

  const BeamEndSupport start = GetBeamEndSupport(member, 0);
  // The line's first span has nothing before it in the drawing, even where it closes a ring.
  const CBeam* before = first ? nullptr : GetBeamBeyondChainEnd(0, member);
  DrawSupport(start.member, before, member, member, start.panel);
  if (first) m_lineStartX = m_x;
  DrawAxisBubble(member, 0, m_bubbleLevelStart);

  // The clear span along the member, measured square to the line it is drawn on.
  Segment2D clear{};
  GetChainClearSpan(member, clear);
  Point2D pivot{};
  member->GetNodeXY(0, &pivot.x, &pivot.y);
  Point2D a{}, b{};
  // Turning both ends back by the plan angle lays the member along x, so the length is a plain
  // difference: a member at 90 degrees with a clear span from (2, 0) to (2, 5) gives 5.
  RotatePoint(pivot, clear.p1, -member->m_planAngle, a);
  RotatePoint(pivot, clear.p2, -member->m_planAngle, b);
  const double length = std::fabs(b.x - a.x);

  const BeamEndSupport end = GetBeamEndSupport(member, 1);
  // A ring of aligned beams ends where it leads back to a span of the line: that span is not drawn again, and this
  // one closes the line with its end support.
  const CBeam* after = GetBeamBeyondChainEnd(1, member);
  if (after && LineHasSpan(after)) after = nullptr;
  AddSegment(ELEVATION_SEGMENT_SPAN, length, height, top, member, false);
  // Set straight after AddSegment, while the span is still the last piece; the end support below
  // may append another.
  m_segments.back().supportAtStart = start.member != nullptr;
  m_segments.back().supportAtEnd = end.member != nullptr;

  CBlock& block = *m_outlineBlock;
  const double x = m_x;
  // Without a support, the span gets a closing edge where the line begins or a beam crosses; where
  // it simply continues from its neighbour the outline stays open.
  if (!start.member && (!before || FindCrossingBeamAtChainEnd(member, 0)))
    block.AddLine(x, bottom, x, top, m_bodyColor);
  block.AddLine(x, top, x + length, top, m_bodyColor);
  block.AddLine(x, bottom, x + length, bottom, m_bodyColor);

  std::string name;
  GetMemberDisplayName(member, name);
  char label[128];
  // Width and height are printed in centimetres, 0.25 by 0.5 m as 25/50. Rounding matters, as 0.29
  // * 100 falls just below 29 and would be cut to 28.
  std::snprintf(label, sizeof label, "%s %ld/%ld", name.c_str(), std::lround(member->m_thickness * 100),
                std::lround(height * 100));
  block.AddText(label, x + 0.16, top + 0.06, m_labelHeight, "Times New Roman", 0, m_nameColor, TEXT_ALIGN_LEFT,
                TEXT_ALIGN_BASELINE);

  // The section mark: where the cross-section beside the elevation is cut.
  if (first && m_mode == ELEVATION_MODE_LINES) {
    // The cut stands at 35 % of the clear span, 1.4 m into one of 4 m. It is drawn under the same
    // conditions as the section itself: first span, line mode.
    const double xs = x + 0.35 * length;
    block.AddLineEntity(xs, bottom - 0.05, xs, top + 0.05, m_bodyColor, "HIDDEN2");
    for (double y : {bottom - 0.05, top + 0.05}) block.AddLine(xs - 0.025, y, xs - 0.125, y, m_bodyColor);
  }
  m_x = x + length;

  if (!after) {
    DrawSupport(end.member, member, nullptr, member, end.panel);
    DrawAxisBubble(member, 1, m_bubbleLevelEnd);
  }
  if (!end.member && (!after || FindCrossingBeamAtChainEnd(member, 1)))
    block.AddLine(m_x, bottom, m_x, top, m_bodyColor);
}

void CBeamElevation::AddSegment(int32_t kind, double length, double height, double level, const CBeam* member,
                                bool noSupport) {
  // Fields not passed in keep their defaults; the support flags of a span are filled in afterwards
  // by DrawSpan.
  ElevationSegment segment;
  segment.kind = kind;
  segment.length = length;
  segment.height = height;
  segment.level = level;
  segment.member = member;
  segment.noSupport = noSupport;
  m_segments.push_back(segment);
}

// Entries

void DrawBeamElevations(CDrawingWnd* window) { DrawBeamElevations(window, nullptr); }

// With a list given, each bar group is recorded in it as it is drawn; with null, AddRebarItem does
// nothing.
void DrawBeamElevations(CDrawingWnd* window, CLinkedList* drawn) {
  CWaitCursor wait;
  CBeamElevation elevation(KIND_BEAM);
  elevation.m_result = drawn;
  elevation.RunStorey(window);
}

void DrawTieBeamElevations(CDrawingWnd* window) { DrawTieBeamElevations(window, nullptr); }

void DrawTieBeamElevations(CDrawingWnd* window, CLinkedList* drawn) {
  CWaitCursor wait;
  CBeamElevation elevation(KIND_TIE_BEAM);
  elevation.m_result = drawn;
  elevation.RunStorey(window);
}

void DrawBeamSupportDetails() {
  CWaitCursor wait;
  CBeamElevation elevation(KIND_BEAM);
  elevation.RunSupportDetails();
}

// Returns null if the list cannot be created. With no project open the run ends at once and the
// caller gets the list empty.
CLinkedList* CollectBeamDetailRebars(int32_t kind) {
  CLinkedList* result = CLinkedList::Create();
  if (!result) return nullptr;
  CBeamElevation elevation(kind);
  elevation.m_result = result;
  // Has to be set before the run: it lifts the selected-only filter and makes AddStraightShape
  // stop once the item is recorded, without creating a shape.
  elevation.m_measureOnly = true;
  elevation.RunMeasureOnly();
  return result;
}
