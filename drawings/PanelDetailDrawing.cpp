/*
 * Draws the reinforcement details of a storey's panel walls: a horizontal section with bars, ties
 * and dimensions, the hoops and horizontal bars developed below it and, if the settings ask for
 * it, a vertical section above. DrawStorey picks the walls, making a temporary one from a column
 * that acts as a panel, and DrawPanel loads sizes and bar data into members that the later steps
 * read. The horizontal section must come first, because it fills the bar positions from which the
 * vertical section draws. Both go into one container block per wall. Given a results list, the
 * same drawing steps also record bar items for it.
 */
#include "drawings/PanelDetailDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "drawings/StoreyDetailRun.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "foundation/SaturatedCast.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/framework.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"

namespace {

// Falls back to a default-constructed set when no settings are loaded, so callers can use the
// reference without a check.
const CDesignSettings& PanelDetailSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

constexpr char kPanelDetailFace[] = "Times New Roman";
// Texts that carry a bar sign are set wholly in this face, digits included; names and plain
// numbers use the other one.
constexpr char kPanelDetailSignFace[] = "Symbol";
// Serves as both cosine and sine, so a hook of length h at 45 degrees runs h times this along x
// and along y.
constexpr double kPanelDetailCos45 = 0.70710678118654752;
// The chains under the section, their ticks and dots.
constexpr double kPanelDetailUpperChain = -0.2;
constexpr double kPanelDetailLowerChain = -0.3;
constexpr double kPanelDetailDotRadius = 0.01;
// A tie's hooks, and the length of a spacing mark's run-out and ticks.
constexpr double kPanelDetailTieHook = 0.04;
constexpr double kPanelDetailMarkReach = 0.05;
// No wall a file brings is long or high enough for more ties or hoops than this; a longer one draws this many.
constexpr int32_t kPanelDetailMostTies = 100000;
// The developed horizontal bars: the second U stands this far left of and above the first.
constexpr double kPanelDetailSecondU = 0.06;

// A length in centimetres as "%f" with the trailing zeros off.
std::string PanelDetailTrimmed(double metres) {
  // A length of 2.5 m becomes "250".
  char text[64];
  FormatDoubleTrimmed(text, "%f", metres * 100);
  return text;
}

std::string PanelDetailNumber(int32_t value) {
  char text[32];
  SnprintfC(text, sizeof text, "%d", value);
  return text;
}

// The array reference fixes the buffer at 12 characters, so a longer sign is cut to 11 and stays
// terminated.
void CopyPanelDetailSign(char (&sign)[12], int32_t grade) { std::snprintf(sign, sizeof sign, "%s", BarSign(grade)); }

}  // namespace

// A results list also switches on m_measureOnly, which makes DrawPanel take in walls that are not
// selected.
CPanelDetailDrawing::CPanelDetailDrawing(CLinkedList* results)
    : m_results(results), m_measureOnly(results != nullptr) {
  const CDesignSettings& settings = PanelDetailSettings();
  const CDetailDrawingSettings& drawing = settings.m_detailDrawing;
  // The setting is in centimetres and the drawing in metres: 2.5 becomes 0.025.
  m_cover = settings.m_panel.m_cover * 0.01;
  CopyPanelDetailSign(m_barSign, GetPanelSteelGrade());
  CopyPanelDetailSign(m_stirrupSign, GetPanelStirrupSteelGrade());
  m_bodyColor = drawing.m_bodyColor;
  m_barColor = drawing.m_barColor;
  m_nameColor = drawing.m_nameColor;
  m_dimensionColor = drawing.m_dimensionColor;
  m_textColor = drawing.m_textColor;
  m_titleHeight = drawing.m_textEnlargement * 0.08;
  m_smallTextHeight = drawing.m_textEnlargement * 0.038;
  m_dimensionTextHeight = drawing.m_textEnlargement * 0.038;
  // Made in both modes, because the blocks are always built in this window and not in the storey's
  // own.
  m_target = std::make_unique<CMeasureOnlyWindow>();
}

CPanelDetailDrawing::~CPanelDetailDrawing() {
  // The list holds the same containers as the target window's object table, so it is emptied while
  // that window still exists.
  m_blocks.RemoveAll();
  m_target.reset();
}

CDrawingWndModel* CPanelDetailDrawing::TargetWindow() const { return m_target ? m_target->Window() : nullptr; }

// The storeys

void CPanelDetailDrawing::MeasureAllStoreys() {
  // After each storey the callback drops the pointers to its last container and section, so the
  // next storey cannot draw into them.
  MeasureEveryStorey(m_blocks, TargetWindow(), true, [this](CDrawingWnd* window) {
    DrawStorey(window);
    m_container = m_sectionBlock = nullptr;
  });
}

// Reads the objects of the source window and draws into the target window. For each wall it sets
// m_panel, m_member and m_columnFlag before calling DrawPanel, and clears the two pointers
// afterwards.
void CPanelDetailDrawing::DrawStorey(CDrawingWnd* source) {
  m_source = source;
  if (!source || !source->GetObjectTable() || !TargetWindow()) return;
  ForEach<CDrawObject>(source->GetObjectTable(), [this, source](CDrawObject* object) {
    if (object->GetKind() == KIND_BEAM) {
      auto* panel = static_cast<CBeam*>(object);
      // A wall of several spans is drawn once, through its first span; panels that act as columns
      // are passed over.
      if (panel->GetSubtype() != BEAM_SUBTYPE_PANEL || panel->PanelActsAsColumn() || GetFirstSpan(panel) != panel)
        return;
      // For a real panel both pointers name the same object. For a column, m_panel is the
      // temporary wall with the geometry and bars, while m_member stays the column that supplies
      // the name, handle and selection.
      m_panel = panel;
      m_member = panel;
      m_columnFlag = false;
      DrawPanel();
    } else if (object->GetKind() == KIND_COLUMN) {
      auto* column = static_cast<CColumn*>(object);
      if (!column->ActsAsPanel()) return;
      // The wall made from the column is the run's own; it goes on every way out.
      auto panel = std::make_unique<CBeam>(source, KIND_BEAM, BEAM_SUBTYPE_PANEL);
      MakePanelFromColumn(column, panel.get(), false);
      // The larger side runs along x.
      if (column->m_yLength > column->m_xLength) {
        panel->m_thickness = column->m_xLength;
        panel->SetNodeXY(0, 0, 0);
        panel->SetNodeXY(1, column->m_yLength, 0);
      }
      m_panel = panel.get();
      m_member = column;
      m_columnFlag = true;
      DrawPanel();
    }
    // The temporary wall has already been destroyed at the end of its branch, so m_panel must not
    // outlive this point.
    m_panel = nullptr;
    m_member = nullptr;
  });
}

// A panel

void CPanelDetailDrawing::DrawPanel() {
  CBeam* panel = m_panel;
  if (!panel || !m_member) return;
  const CDesignSettings& settings = PanelDetailSettings();
  // The selection only limits drawing, not measuring. It is read from m_member, so a selected
  // column counts although the wall being drawn is a temporary one.
  if (settings.m_detailDrawing.m_selectedOnly && !m_measureOnly && !m_member->HasStatus(OBJECT_SELECTED)) return;
  if (m_columnFlag) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    panel->GetNodeXY(0, &x0, &y0);
    panel->GetNodeXY(1, &x1, &y1);
    m_length = std::hypot(x1 - x0, y1 - y0);
  } else {
    m_length = GetMemberAxisLength(panel);
  }
  m_thickness = panel->m_thickness;
  m_endZone = CalcWallEndZoneLength(m_member, m_length, m_thickness);
  // Written as a negated comparison so that a NaN also becomes 0. Later steps take a zero length
  // to mean a wall without end zones.
  if (!(m_endZone > GEOM_EPS)) m_endZone = 0;

  const CColumnRebarRecord bars = panel->GetWallBars();
  const auto field = [&bars](int32_t f) { return bars.m_values[static_cast<size_t>(f)]; };
  m_webDiameter = field(CColumnRebarRecord::WALL_WEB_DIAMETER);
  m_webCount = field(CColumnRebarRecord::WALL_WEB_COUNT);
  m_endDiameter = field(CColumnRebarRecord::WALL_END_DIAMETER);
  m_endCount = field(CColumnRebarRecord::WALL_END_COUNT);
  m_horizontalDiameter = field(CColumnRebarRecord::WALL_HORIZONTAL_DIAMETER);
  m_horizontalSpacing = field(CColumnRebarRecord::WALL_HORIZONTAL_SPACING);
  // Diameters are in millimetres and radii in metres: a 14 mm bar gives 0.007.
  m_webRadius = (m_webDiameter / 2) * 0.001;
  m_endRadius = (m_endDiameter / 2) * 0.001;
  // The web bars stand in pairs on the two faces, so an odd count is rounded up: 7 becomes 8, four
  // on each face.
  const int32_t even = m_webCount % 2 != 0 ? m_webCount + 1 : m_webCount;
  m_webPerFace = std::max(0, even / 2);
  // A group without a diameter or a count has no bars.
  if (m_webDiameter <= 0) m_webPerFace = 0;
  // The same object draws one wall after another, so positions left from the wall before must go.
  m_webPositions.clear();
  m_zonePositions[0].clear();
  m_zonePositions[1].clear();

  CDrawingWndModel* window = TargetWindow();
  m_container = new CBlock(window);
  m_container->SetEntityId(panel->m_entityId);
  m_container->AssignHandle();
  // The container is in the window's table before its contents exist; the sections are added to it
  // afterwards, and m_blocks then receives the same pointer.
  window->GetObjectTable()->Add(m_container);
  DrawPlanSection();
  if (settings.m_detailDrawing.m_panelVerticalSection) DrawVerticalSection();
  m_blocks.Append(m_container);
}

// The section's lower left corner is the origin, with the length along x and the thickness along
// y. Dimension chains and developed bars lie at negative y, and the vertical section starts above
// the thickness.
void CPanelDetailDrawing::DrawPlanSection() {
  CDrawingWndModel* window = TargetWindow();
  const double lw = m_length, bw = m_thickness, ez = m_endZone, c = m_cover;
  // The bar's diameter in metres serves as the radius of its circle, and the centre is set that
  // far inside the cover line so that the circle touches it.
  const double r = m_webRadius * 2;
  const double sth = m_smallTextHeight;
  auto section = std::make_unique<CBlock>(window);
  // The helpers draw through this pointer and return without drawing while it is null, so it is
  // set before the first of them is called. Ownership stays with the unique_ptr until the release
  // at the end.
  m_sectionBlock = section.get();
  CBlock& block = *section;

  // The outline, the chains and the horizontal bar at the cover.
  block.AddLine(0, 0, lw, 0, m_bodyColor);
  block.AddLine(lw, 0, lw, bw, m_bodyColor);
  block.AddLine(lw, bw, 0, bw, m_bodyColor);
  block.AddLine(0, bw, 0, 0, m_bodyColor);
  DrawSectionDimensions();
  block.AddLine(c, c, lw - c, c, m_barColor);
  block.AddLine(lw - c, c, lw - c, bw - c, m_barColor);
  block.AddLine(lw - c, bw - c, c, bw - c, m_barColor);
  block.AddLine(c, bw - c, c, c, m_barColor);

  if (ez > 0) {
    DrawEndZone(0);
    DrawEndZone(1);
  }

  // The web bars on both faces: between the end zones, or from cover to cover; a single one at the first place.
  const int32_t n = m_webPerFace;
  // With a length of 3.0, end zones of 0.6 and 5 bars per face, the spacing is 1.8 / 6 = 0.3 and
  // the bars run from 0.9 to 2.1, one spacing clear of each zone. Without end zones the outer bars
  // touch the cover, and a single bar needs the zero spacing because n - 1 would be 0.
  double spacing = 0, first = 0;
  if (ez > 0) {
    spacing = (lw - 2 * ez) / (n + 1);
    first = ez + spacing;
  } else {
    spacing = n > 1 ? (lw - 2 * (r + c)) / (n - 1) : 0;
    first = r + c;
  }
  for (int32_t i = 0; i < n; ++i) {
    const double x = first + i * spacing;
    block.AddCircle(x, c + r, r, m_barColor);
    block.AddCircle(x, bw - c - r, r, m_barColor);
    // Stored once for the two faces and in ascending order; the ties and the vertical section rely
    // on these values.
    m_webPositions.push_back(x);
  }
  if (n > 0)
    AddRebarItem(IDS_PANEL_WEB_ITEM, m_webCount, m_webDiameter, 0, 0,
                 {m_panel->m_height + 1.5 * AnchorageLengthColumn(m_webDiameter), -1, -1, -1, -1});

  // The web ties, at least three, more below the wall stack's critical height.
  if (!m_webPositions.empty()) {
    // For a length of 3.0, end zones of 0.5 and a thickness of 0.25 the area is 0.5, giving 0.5 *
    // 10 + 1 = 6 ties below the critical height and 0.5 * 4 + 1 = 3 above it. The lower limit of
    // three also keeps the divisor of the step from being zero.
    const double area = (lw - 2 * ez) * bw;
    const double perArea = IsBelowWallCriticalHeight(m_member) ? 10 : 4;
    const int32_t ties = std::clamp(SaturatedCast<int32_t>(area * perArea + 1), 3, kPanelDetailMostTies);
    const double step = (lw - 2 * (ez + spacing)) / (ties - 1);
    // The places are only wanted ones: DrawWebTie moves each tie to the nearest web bar, so
    // closely set ties can land on the same bar.
    for (int32_t i = 0; i < ties; ++i) DrawWebTie(ez + spacing + i * step, m_webRadius);
  }

  // The title, the web label and the end-zone labels.
  std::string name;
  GetMemberDisplayName(m_columnFlag ? m_member : m_panel, name);
  char text[160];
  SnprintfC(text, sizeof text, "%s(%d/%d)", name.c_str(), RoundedCentimetres(lw), RoundedCentimetres(bw));
  block.AddText(text, lw / 2, bw + 0.05, m_titleHeight, kPanelDetailFace, 0, m_nameColor, TEXT_ALIGN_CENTRE,
                TEXT_ALIGN_BASELINE);
  if (m_webCount != 0 && m_webDiameter != 0) {
    // The spacing of the label counts web count / 2 - 1 divisions; with fewer than four bars there is none to give.
    const int32_t divisions = m_webCount / 2 - 1;
    if (divisions > 0)
      SnprintfC(text, sizeof text, "%d%s%d/%d", m_webCount, m_barSign, m_webDiameter,
                SaturatedCast<int32_t>(std::round((lw - 2 * ez) * 100 / divisions)));
    else
      SnprintfC(text, sizeof text, "%d%s%d", m_webCount, m_barSign, m_webDiameter);
    block.AddText(text, lw / 2, bw / 2 - sth / 2, sth, kPanelDetailSignFace, 0, m_textColor, TEXT_ALIGN_CENTRE,
                  TEXT_ALIGN_BASELINE);
  }
  if (m_endCount != 0 && m_endDiameter != 0) {
    SnprintfC(text, sizeof text, "%d%s%d", m_endCount, m_barSign, m_endDiameter);
    // The middle of each zone between its boundary line and the cover at the wall's end.
    for (double x : {c + (ez - c) / 2, lw - ez + (ez - c) / 2})
      block.AddText(text, x, bw / 2 - sth / 2, sth, kPanelDetailSignFace, 0, m_textColor, TEXT_ALIGN_CENTRE,
                    TEXT_ALIGN_BASELINE);
  }

  // The horizontal bar developed below the section: two U bars, the second turned over.
  if (m_horizontalDiameter > 0) {
    // The lines get a block of their own in the container, while their labels go into the
    // section's block.
    auto shapes = std::make_unique<CBlock>(window);
    CBlock& developed = *shapes;
    // Deep enough to clear the end zones' hoops: with zones of 0.6 and a thickness of 0.25 this is
    // -1.4, while DrawEndZone places its hoops at -0.85.
    const double y0 = -0.3 - ez - 2 * bw;
    const double y1 = y0 + bw - 2 * c;
    const double hk = HookExtensionS220(m_horizontalDiameter, GetPanelStirrupSteelGrade());
    // Hooks are drawn only for plain steel; ribbed bars end straight.
    const bool hooks = !IsRibbedSteel(GetPanelSteelGrade());
    const double g = hk * kPanelDetailCos45;
    developed.AddLine(c, y0, lw - c, y0, m_barColor);
    developed.AddLine(c, y0, c, y1, m_barColor);
    developed.AddLine(lw - c, y0, lw - c, y1, m_barColor);
    const double o = kPanelDetailSecondU;
    // The second U opens downwards where the first opens upwards; the offset keeps their lines
    // from covering each other.
    developed.AddLine(c - o, y1 + o, lw - c - o, y1 + o, m_barColor);
    developed.AddLine(c - o, y1 + o, c - o, y0 + o, m_barColor);
    developed.AddLine(lw - c - o, y1 + o, lw - c - o, y0 + o, m_barColor);
    if (hooks) {
      // Each hook turns inwards at 45 degrees from the free end of a leg: down from the first U,
      // up from the second.
      developed.AddLine(c, y1, c + g, y1 - g, m_barColor);
      developed.AddLine(lw - c, y1, lw - c - g, y1 - g, m_barColor);
      developed.AddLine(c - o, y0 + o, c - o + g, y0 + o + g, m_barColor);
      developed.AddLine(lw - c - o, y0 + o, lw - c - o - g, y0 + o + g, m_barColor);
      block.AddText(PanelDetailNumber(RoundedCentimetres(2 * hk)).c_str(), c + hk, y1, sth, kPanelDetailFace, 0,
                    m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    }
    block.AddText(PanelDetailNumber(RoundedCentimetres(lw - 2 * c)).c_str(), lw / 2, y0 - 0.01, sth,
                  kPanelDetailFace, 0, m_textColor, TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    // Hooks of 0.1, legs of 0.2 and a back of 2.95 give 0.4 + 0.4 + 2.95 = 3.75. AddRebarItem adds
    // up the same parts for the recorded item, so the two sums must be kept in step.
    SnprintfC(text, sizeof text, "L=%d", RoundedCentimetres(4 * hk + 2 * (bw - 2 * c) + (lw - 2 * c)));
    block.AddText(text, 0.7 * lw, y0 - 0.01, sth, kPanelDetailFace, 0, m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    block.AddText(PanelDetailNumber(RoundedCentimetres(bw - 2 * c)).c_str(), c, (y0 + y1) / 2, sth,
                  kPanelDetailFace, 0, m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    SnprintfC(text, sizeof text, "%s%d/%d", m_stirrupSign, m_horizontalDiameter, m_horizontalSpacing);
    block.AddText(text, 0.02 * lw + 6 * sth + c, y0 - 0.01, sth, kPanelDetailSignFace, 0, m_textColor,
                  TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    // Bars at no spacing are no bars to count.
    if (m_horizontalSpacing > 0)
      AddRebarItem(IDS_PANEL_MIDDLE_STIRRUP_ITEM,
                   SaturatedCast<int32_t>(std::round(m_panel->m_height * 100 / m_horizontalSpacing)),
                   m_horizontalDiameter, hk, hk, {bw - 2 * c, lw - 2 * c, bw - 2 * c, -1, -1});
    shapes->AssignHandle();
    m_container->AddObject(shapes.release());
  }

  section->AssignHandle();
  // The container takes the section over here, after all helpers have drawn into it.
  m_container->AddObject(section.release());
}

// Draws one tie across the thickness at the web bar nearest to x. It slants from one side of the
// lower bar to the other side of the upper one, with a 45 degree hook turned inwards at each end.
// Of two equally near bars the earlier in the list wins.
void CPanelDetailDrawing::DrawWebTie(double x, double radius) {
  if (m_webPositions.empty() || !m_sectionBlock) return;
  double nearest = m_webPositions.front();
  for (double p : m_webPositions)
    if (std::fabs(p - x) < std::fabs(nearest - x)) nearest = p;
  const double d = 2 * radius, c = m_cover, bw = m_thickness;
  const double g = kPanelDetailTieHook * kPanelDetailCos45;
  CBlock& block = *m_sectionBlock;
  block.AddLine(nearest - d, c + d, nearest + d, bw - c - d, m_barColor);
  const Point2D low{nearest - d + 1.4 * radius, c + radius};
  const Point2D high{nearest + d - 1.4 * radius, bw - c - radius};
  block.AddLine(low.x, low.y, low.x + g, low.y + g, m_barColor);
  block.AddLine(high.x, high.y, high.x - g, high.y - g, m_barColor);
}

// Like DrawWebTie, but only for the bars between the zone's corners, which the hoop already holds.
// It expects the positions sorted, since it skips the first and last; with fewer than three there
// is no inner bar and no tie.
void CPanelDetailDrawing::DrawEndZoneTie(double x, double radius, const std::vector<double>& positions) {
  if (positions.size() < 3 || !m_sectionBlock) return;
  double nearest = positions[1];
  for (size_t i = 1; i + 1 < positions.size(); ++i)
    if (std::fabs(positions[i] - x) < std::fabs(nearest - x)) nearest = positions[i];
  const double d = 2 * radius, c = m_cover, bw = m_thickness;
  const double g = kPanelDetailTieHook * kPanelDetailCos45;
  CBlock& block = *m_sectionBlock;
  block.AddLine(nearest - d, c + d, nearest + d, bw - c - d, m_barColor);
  const Point2D low{nearest - d + 1.4 * radius, c + radius};
  const Point2D high{nearest + d - 1.4 * radius, bw - c - radius};
  block.AddLine(low.x, low.y, low.x + g, low.y + g, m_barColor);
  block.AddLine(high.x, high.y, high.x - g, high.y - g, m_barColor);
}

// Draws the left zone for end 0 and the right one for end 1; the value also indexes
// m_zonePositions, so no other is allowed. It draws the zone's boundary, the developed hoop, the
// bars and then the ties, which need the bar positions.
void CPanelDetailDrawing::DrawEndZone(int32_t end) {
  if (!m_sectionBlock) return;
  CBlock& block = *m_sectionBlock;
  const double lw = m_length, bw = m_thickness, ez = m_endZone, c = m_cover;
  // The zone's inner span between cover and boundary: for a length of 3.0, zones of 0.6 and a
  // cover of 0.025 it is 0.025 to 0.6 on the left and 2.4 to 2.975 on the right.
  const double xa = end == 0 ? c : lw - ez;
  const double xb = end == 0 ? ez : lw - c;
  const double sth = m_smallTextHeight;
  const double boundary = end == 0 ? ez : lw - ez;
  block.AddLine(boundary, c, boundary, bw - c, m_barColor);

  // The hoop, developed below the section.
  int32_t diameter = 0, spacing = 0;
  RebarDefaults(m_member, diameter, spacing);
  if (diameter > 0) {
    const double hook = StirrupHookLength(diameter, GetPanelStirrupSteelGrade());
    const double x = end == 0 ? 0 : lw - ez;
    const double y = -0.3 - ez / 2 - bw;
    const int32_t ribbed = IsRibbedSteel(GetPanelSteelGrade()) ? 1 : 0;
    m_container->AddObject(CreateStirrupShape(TargetWindow(), 0, x, y, ez - c, bw - 2 * c, hook, m_barColor,
                                              m_textColor, sth, ribbed, 1));
    char text[64];
    SnprintfC(text, sizeof text, "%s%d/%d", m_stirrupSign, diameter, spacing);
    block.AddText(text, x + 0.1 * ez + 5 * sth, y - 0.01, sth, kPanelDetailSignFace, 0, m_textColor,
                  TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    // Guards the division that turns the wall's height into a number of hoops.
    if (spacing > 0)
      AddRebarItem(end == 0 ? IDS_PANEL_LEFT_STIRRUP_ITEM : IDS_PANEL_RIGHT_STIRRUP_ITEM,
                   SaturatedCast<int32_t>(std::round(m_panel->m_height * 100 / spacing)), diameter, hook, hook,
                   {ez - c, bw - 2 * c, ez - c, bw - 2 * c, -1});
  }

  // The bars: the corners in their order while bars remain, then the long sides and the short side at the end.
  std::vector<double>& positions = m_zonePositions[end];
  const int32_t m = m_endDiameter > 0 ? std::max(0, m_endCount) : 0;
  const double d = 2 * m_endRadius;
  // Lower pair first, then the upper pair, so three bars fill the lower corners and the upper left
  // one.
  const Point2D corners[4] = {{xa + d, c + d}, {xb - d, c + d}, {xa + d, bw - c - d}, {xb - d, bw - c - d}};
  for (int32_t i = 0; i < 4 && i < m; ++i) {
    block.AddCircle(corners[i].x, corners[i].y, d, m_barColor);
    // The upper corners repeat the x of the lower ones, so only the first two are stored.
    if (i < 2) positions.push_back(corners[i].x);
  }
  if (m > 4) {
    const double q = xb - xa, p = bw - 2 * c;
    const int32_t rest = m - 4;
    // Shares the remaining bars over two long sides and one short side by length. With q = 0.575,
    // p = 0.2 and 12 bars, 8 remain, each for 1.35 / 8 = 0.169 of edge; 0.575 / 0.169 rounds to 3
    // per long side and leaves 2 for the short one.
    const int32_t side = static_cast<int32_t>(std::lround(q / ((2 * q + p) / rest)));
    for (int32_t k = 1; k <= side; ++k) {
      const double x = xa + d + k * (q - 2 * d) / (side + 1);
      block.AddCircle(x, c + d, d, m_barColor);
      block.AddCircle(x, bw - c - d, d, m_barColor);
      positions.push_back(x);
    }
    // Rounding up can give the long sides more than the remaining bars, hence the floor at zero.
    const int32_t across = std::max(0, rest - 2 * side);
    // The short side with bars is the one at the wall's end; the side towards the web gets none.
    const double x = end == 0 ? c + d : lw - c - d;
    for (int32_t k = 1; k <= across; ++k) block.AddCircle(x, c + d + k * (p - 2 * d) / (across + 1), d, m_barColor);
  }
  if (m > 0)
    AddRebarItem(end == 0 ? IDS_PANEL_LEFT_ITEM : IDS_PANEL_RIGHT_ITEM, m_endCount, m_endDiameter, 0, 0,
                 {m_panel->m_height + 1.5 * AnchorageLengthColumn(m_endDiameter), -1, -1, -1, -1});

  // The ties across the zone, about thirty hoop diameters apart.
  if (!positions.empty()) SortDoubles(positions.data(), static_cast<int32_t>(positions.size()));
  if (diameter > 0) {
    // A zone of 0.6 with 10 mm hoops gives 0.6 / 0.3 + 1 = 3 ties, set at the quarter points of
    // the inner span before each moves to its nearest bar.
    const int32_t ties = std::min(SaturatedCast<int32_t>(ez / (30 * diameter * 0.001) + 1), kPanelDetailMostTies);
    for (int32_t k = 1; k <= ties; ++k) DrawEndZoneTie(xa + k * (ez - c) / (ties + 1), m_endRadius, positions);
  }
}

// The upper chain carries the end zones and the web, the lower one the whole length; the thickness
// has its own line to the right of the section.
void CPanelDetailDrawing::DrawSectionDimensions() {
  if (!m_sectionBlock) return;
  CBlock& block = *m_sectionBlock;
  const double lw = m_length, bw = m_thickness, ez = m_endZone;
  const double h = m_dimensionTextHeight;
  const int32_t lines = m_dimensionColor;
  for (double y : {kPanelDetailUpperChain, kPanelDetailLowerChain}) block.AddLine(-0.05, y, lw + 0.05, y, lines);
  for (double x : {0.0, lw}) {
    // Ticks at the wall's ends cross both chains, whereas those at the zone boundaries stop at
    // -0.25 and cross only the upper one.
    block.AddLine(x, -0.15, x, -0.35, lines);
    block.AddCircle(x, kPanelDetailUpperChain, kPanelDetailDotRadius, lines);
    block.AddCircle(x, kPanelDetailLowerChain, kPanelDetailDotRadius, lines);
  }
  block.AddText(PanelDetailTrimmed(lw).c_str(), lw / 2, -0.294, h, kPanelDetailFace, 0, m_textColor,
                TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
  // The end zones on the upper chain, the web between them.
  const int32_t zone = RoundedCentimetres(ez);
  if (ez > 0) {
    for (double x : {ez, lw - ez}) {
      block.AddLine(x, -0.15, x, -0.25, lines);
      block.AddCircle(x, kPanelDetailUpperChain, kPanelDetailDotRadius, lines);
    }
    // A zone under half a centimetre rounds to 0 and keeps its ticks but gets no number.
    if (zone != 0) {
      for (double x : {ez / 2, lw - ez / 2})
        block.AddText(PanelDetailNumber(zone).c_str(), x, -0.194, h, kPanelDetailFace, 0, m_textColor,
                      TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
    }
  }
  // Taken from the rounded zone length so that the printed figures add up: a wall of 300 with
  // zones of 60.4 shows 60, 180 and 60.
  const int32_t web = SaturatedCast<int32_t>(lw * 100 - 2.0 * zone);
  block.AddText(PanelDetailNumber(web).c_str(), lw / 2, -0.194, h, kPanelDetailFace, 0, m_textColor,
                TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
  // The thickness beside the section.
  const double x = lw + 0.2;
  block.AddLine(x, -0.05, x, bw + 0.05, lines);
  for (double y : {0.0, bw}) {
    block.AddLine(lw + 0.15, y, lw + 0.25, y, lines);
    block.AddCircle(x, y, kPanelDetailDotRadius, lines);
  }
  block.AddText(PanelDetailTrimmed(bw).c_str(), x - 0.006, bw / 2, h, kPanelDetailFace, 90, m_textColor,
                TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
}

// Draws the wall's elevation above the horizontal section, using the web and zone positions stored
// by DrawPlanSection for the same wall.
void CPanelDetailDrawing::DrawVerticalSection() {
  CDrawingWndModel* window = TargetWindow();
  const double lw = m_length, bw = m_thickness, ez = m_endZone, c = m_cover;
  // The wall's foot, raised above the section's top edge to leave room for the titles.
  const double f = bw + 0.25;
  const double height = m_panel->m_height;
  const double sth = m_smallTextHeight;
  auto section = std::make_unique<CBlock>(window);
  CBlock& block = *section;
  const auto label = [&](int32_t value, double x, double y, int32_t align) {
    block.AddText(PanelDetailNumber(value).c_str(), x, y, sth, kPanelDetailFace, 0, m_textColor, align,
                  TEXT_ALIGN_BASELINE);
  };
  // The level two thirds up the wall, in whole metres.
  const double markLevel = f + std::round(2.0 / 3.0 * height);

  block.AddLineEntity(0, f, lw, f, m_bodyColor, "HIDDEN2");
  block.AddLineEntity(0, f + height, lw, f + height, m_bodyColor, "HIDDEN2");
  block.AddLine(0, f, 0, f + height, m_bodyColor);
  block.AddLine(lw, f, lw, f + height, m_bodyColor);

  if (ez > 0) {
    const double d = 2 * m_endRadius;
    // The corner bars of both zones, at the same x as in the horizontal section.
    if (m_endCount > 0 && m_endDiameter > 0)
      for (double x : {d + c, ez - d, lw - c - d, lw - ez + d}) block.AddLine(x, f, x, f + height, m_barColor);
    // The hoops; none at no spacing.
    int32_t diameter = 0, spacing = 0;
    RebarDefaults(m_member, diameter, spacing);
    if (diameter > 0 && spacing > 0) {
      const double s = spacing * 0.01;
      // A height of 2.9 with a spacing of 20 cm gives 14 hoops spanning 13 * 0.2 = 2.6, so 0.15 is
      // left free at both the foot and the top.
      const int32_t count = std::min(SaturatedCast<int32_t>(std::floor(height / s)), kPanelDetailMostTies);
      const double first = f + (height - (count - 1) * s) / 2;
      for (int32_t i = 0; i < count; ++i) {
        const double y = first + i * s;
        block.AddLine(c, y, ez, y, m_barColor);
        block.AddLine(lw - ez, y, lw - c, y, m_barColor);
      }
      // Picks a hoop about two thirds up: with 14 hoops the mark lies between those at index 8 and
      // 9. With three hoops the index is 2, there is no next hoop, and the mark is left out.
      const int32_t at = 2 * (count / 3);
      if (at + 1 < count) {
        const double y = first + at * s;
        for (double x : {ez / 4, lw - ez / 4}) {
          DrawSpacingMark(&block, m_dimensionColor, {x, y}, {x, y + s});
          label(spacing, x + kPanelDetailMarkReach, y + s / 2, TEXT_ALIGN_LEFT);
        }
      }
    }
    // The long sides' other bars in both zones, with the spacing of two of them.
    if (m_endCount > 0 && m_endDiameter > 0) {
      for (const std::vector<double>& positions : m_zonePositions) {
        // Skips the first and last positions, which are the corner bars drawn above. Adding to i
        // instead of subtracting from the size keeps an empty list from wrapping round.
        for (size_t i = 1; i + 1 < positions.size(); ++i)
          block.AddLine(positions[i], f, positions[i], f + height, m_barColor);
        const size_t at = positions.size() / 3;
        if (at + 1 < positions.size()) {
          const double a = positions[at], b = positions[at + 1];
          DrawSpacingMark(&block, m_dimensionColor, {a, markLevel}, {b, markLevel});
          label(RoundedCentimetres(b - a), (a + b) / 2, markLevel + kPanelDetailMarkReach, TEXT_ALIGN_LEFT);
        }
      }
    }
  }

  // The web bars and their spacing.
  for (double x : m_webPositions) block.AddLine(x, f, x, f + height, m_barColor);
  // The same divisions and formula as in the web label of the horizontal section, so that both
  // views show one figure.
  const int32_t divisions = m_webCount / 2 - 1;
  const auto third = static_cast<size_t>(m_webPerFace / 3);
  if (divisions > 0 && third + 1 < m_webPositions.size()) {
    const double a = m_webPositions[third], b = m_webPositions[third + 1];
    DrawSpacingMark(&block, m_dimensionColor, {a, markLevel}, {b, markLevel});
    label(SaturatedCast<int32_t>(std::round((lw - 2 * ez) * 100 / divisions)), (a + b) / 2, markLevel - 1.5 * sth,
          TEXT_ALIGN_CENTRE);
  }

  // The horizontal bars; none at no spacing.
  if (m_horizontalDiameter > 0 && m_horizontalSpacing > 0) {
    const double s = m_horizontalSpacing * 0.01;
    // Spread like the hoops: whole spacings only, with the remainder halved between foot and top.
    const int32_t count = std::min(SaturatedCast<int32_t>(std::floor(height / s)), kPanelDetailMostTies);
    const double first = f + (height - (count - 1) * s) / 2;
    for (int32_t i = 0; i < count; ++i) block.AddLine(c, first + i * s, lw - c, first + i * s, m_barColor);
    const int32_t at = 2 * (count / 3);
    // Stands at the bar a quarter along the web, while the web bars' own mark starts at a third;
    // with 12 bars per face these are index 3 and 4.
    const auto quarter = static_cast<size_t>(m_webPerFace / 4);
    if (at + 1 < count && quarter < m_webPositions.size()) {
      const double x = m_webPositions[quarter], y = first + at * s;
      DrawSpacingMark(&block, m_dimensionColor, {x, y}, {x, y + s});
      label(m_horizontalSpacing, x + kPanelDetailMarkReach, y + s / 2, TEXT_ALIGN_LEFT);
    }
  }

  // The cut a-a and its caption over the horizontal section.
  const double cut = height / 2 + f + 0.1;
  block.AddLineEntity(-0.2, cut, lw + 0.2, cut, m_bodyColor, "DASHED");
  block.AddText("a", -0.2, cut, 0.1, kPanelDetailFace, 0, m_textColor, TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE);
  block.AddText("a", lw + 0.2, cut, 0.1, kPanelDetailFace, 0, m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  // The caption names the horizontal section but belongs to this block, so it appears only when
  // the vertical section is drawn.
  block.AddText("a-a kesidi", 0, bw + 0.125, m_titleHeight, kPanelDetailFace, 0, m_textColor, TEXT_ALIGN_LEFT,
                TEXT_ALIGN_BASELINE);
  section->AssignHandle();
  m_container->AddObject(section.release());
}

// Records one bar group when there is a results list and otherwise does nothing, so the drawing
// steps call it without asking which mode they are in.
void CPanelDetailDrawing::AddRebarItem(int32_t barKind, int32_t count, int32_t diameter, double hook1, double hook2,
                                       const RebarSegments& segments) {
  if (!m_results) return;
  // Both hooks twice, then the segments the kind has: three for the middle hoop, four for the end hoops, one for
  // the vertical bars.
  const size_t used = barKind == IDS_PANEL_MIDDLE_STIRRUP_ITEM                                     ? 3
                      : barKind == IDS_PANEL_LEFT_STIRRUP_ITEM || barKind == IDS_PANEL_RIGHT_STIRRUP_ITEM ? 4
                                                                                                   : 1;
  double length = 2 * hook1 + 2 * hook2;
  // Unused places in the segments hold -1, so only the kind's own ones may be summed; a new kind
  // with more than one segment needs its count above.
  for (size_t i = 0; i < used; ++i) length += segments[i];
  // Taken from m_member, so bars of a wall made from a column are booked under the column. The
  // call below needs its leading colons, as this method hides the free function of the same name.
  const int32_t member = m_member ? m_member->GetHandle() : 0;
  ::AddRebarItem(*m_results, member, barKind, length, diameter, count, hook1, hook2, segments);
}

// Marks the distance from p to q with a dot and a cross tick at each point and a line that runs on
// past both. It works in any direction, since it is built from the unit vector between them.
void DrawSpacingMark(CBlock* block, int32_t color, const Point2D& p, const Point2D& q) {
  if (!block) return;
  const double length = std::hypot(q.x - p.x, q.y - p.y);
  // Coinciding points have no direction, and dividing by their distance would spoil the
  // coordinates.
  if (!(length > GEOM_EPS)) return;
  const double ux = (q.x - p.x) / length, uy = (q.y - p.y) / length;
  const double e = kPanelDetailMarkReach;
  block->AddCircle(p.x, p.y, kPanelDetailDotRadius, color);
  block->AddCircle(q.x, q.y, kPanelDetailDotRadius, color);
  block->AddLine(p.x - e * ux, p.y - e * uy, q.x + e * ux, q.y + e * uy, color);
  // The ticks run along the direction turned by 90 degrees: for a horizontal mark from 0.05 above
  // the line to 0.05 below it.
  for (const Point2D& at : {p, q}) block->AddLine(at.x - e * uy, at.y + e * ux, at.x + e * uy, at.y - e * ux, color);
}

// Entries

void DrawPanelDetails(CDrawingWnd* window) { DrawPanelDetails(window, nullptr); }

// The sheets are made by the shared storey run, with this class as the drawer; the entry without a
// list passes null for drawn.
void DrawPanelDetails(CDrawingWnd* window, CLinkedList* drawn) {
  DrawStoreyDetailSheets<CPanelDetailDrawing>(window, IDS_PANEL_ELEVATIONS_TITLE, drawn);
}

// Uses the same class through the measuring run, so the collected bars come from the code that
// draws them.
CLinkedList* CollectPanelDetailRebars() { return MeasureStoreyDetailRebars<CPanelDetailDrawing>(); }

CStructuralAction& PanelDetailAction() {
  // Created on the first call and kept until the program ends, so the returned reference stays
  // valid and is the same one each time.
  static CWindowFunctionAction action(DrawPanelDetails);
  return action;
}
