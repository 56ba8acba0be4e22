// The column application plan: a storey turned into a free drawing of its axes, every column as an enlarged section
// detail with its labels and dimensions, its panels, the equal-column legends, the axis chains and the material note.
#include "drawings/ColumnPlanDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/AxisDimensionChains.h"
#include "drawings/MaterialNote.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "foundation/SaturatedCast.h"
#include "foundation/TextUtils.h"
#include "foundation/TransformMatrix.h"
#include "model/DesignSettings.h"
#include "model/ExplodeDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/drawings.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"

namespace {

// A detail is enlarged about the column's node, so a 0.30 side is drawn 0.75 long. Texts must
// therefore give the unscaled size, or divide a drawn length by the scale again.
constexpr double kColumnPlanDetailScale = 2.5;
// The start value for searches of a smallest or largest coordinate. ColumnPlanShapeLow also
// compares against it exactly, to tell that no point was seen.
constexpr double kColumnPlanFar = 1.7e200;
// Horizontal and vertical codes are separate sets: left and top are both 0, and the argument's
// position decides which is meant.
constexpr int32_t kColumnPlanAlignLeft = 0;
constexpr int32_t kColumnPlanAlignRight = 2;
constexpr int32_t kColumnPlanAlignCentre = 6;
constexpr int32_t kColumnPlanAlignTop = 0;
constexpr int32_t kColumnPlanAlignBaseline = 24;
constexpr char kColumnPlanLengthFace[] = "Times New Roman";
constexpr char kColumnPlanSignFace[] = "Symbol";
constexpr char kColumnPlanScaleText[] = "ÖL:1/50-1/20";
// Texts whose direction points this way would read upside down: they turn half a turn.
constexpr double kColumnPlanUprightLow = 90.0000091;
// The limits sit a hair above 90 and 270, so rounding cannot flip a vertical text: 90 stays 90,
// while 270 is turned and also reads as 90.
constexpr double kColumnPlanUprightHigh = 270.0000271;
// The dimension chains of a detail: their distance from the faces, the overrun past the faces, the half length of a
// tick and the radius of a dot.
constexpr double kColumnPlanChainDistance = 0.18;
constexpr double kColumnPlanChainOverrun = 0.09;
constexpr double kColumnPlanTickHalf = 0.045;
constexpr double kColumnPlanDotRadius = 0.02;
// Legend rows: the gap between legends and between rows, and the margin at the plan's right and bottom limits.
constexpr double kColumnPlanLegendGap = 0.3;
constexpr double kColumnPlanLegendMargin = 0.5;
// A polygon legend's line of names is written out once it is longer than this.
constexpr size_t kColumnPlanNamesPerLine = 100;
constexpr int32_t kColumnPlanNamesPerLegendLine = 4;

// Works on its own copy of the angle and returns it brought back into one turn. A column turned by
// 120 degrees has its width text turned to 300, and its depth text, at 210, turned to 30.
double ColumnPlanUpright(double angle) {
  NormalizeAngle(angle);
  if (angle > kColumnPlanUprightLow && angle <= kColumnPlanUprightHigh) {
    angle += 180;
    NormalizeAngle(angle);
  }
  return angle;
}

// The field is one of the index constants of CColumnRebarRecord and goes straight into the array,
// so the caller must pass a valid one.
int32_t ColumnPlanBar(const CColumn* column, int32_t field) {
  return column->m_rebars.m_values[static_cast<size_t>(field)];
}

// A length in centimetres as the details write it: "%f", trailing zeros off.
std::string ColumnPlanCentimetres(double metres) {
  // 0.3 gives "30" and 0.255 gives "25.5": fractions of a centimetre survive here, unlike in the
  // section size label, which is rounded to whole centimetres.
  char text[64];
  FormatDoubleTrimmed(text, "%f", metres * 100);
  return text;
}

std::string ColumnPlanRebarLength(double metres) {
  char text[REBAR_TEXT_SIZE];
  FormatRebarLength(metres, text);
  return text;
}

// Puts back on every way out what drawing a member as in the storey plan borrows: the project's working mode, the
// member's name and the column-axes switches.
class CColumnPlanBorrowed {
 public:
  // The constructor only saves; the caller makes its changes afterwards. Window and member must
  // not be null and must outlive this object, since the destructor writes to both. The project is
  // remembered by pointer, so the mode goes back to the same project it was read from.
  CColumnPlanBorrowed(CDrawingWnd* window, CDrawObject* member) : m_window(window), m_member(member) {
    if (CProject* project = window->GetProject()) {
      m_project = project;
      m_workingMode = project->m_workingMode;
    }
    // The whole name buffer is copied, not just the text, so the destructor puts back the very
    // same bytes without going through SetEntityId.
    std::memcpy(m_name, member->m_entityId, sizeof m_name);
    m_windowAxes = window->m_columnAxesShown;
    if (g_objectSettings) m_settingsAxes = g_objectSettings->m_drafting.m_drawColumnAxes;
  }
  ~CColumnPlanBorrowed() {
    if (m_project) m_project->m_workingMode = m_workingMode;
    std::memcpy(m_member->m_entityId, m_name, sizeof m_name);
    m_window->m_columnAxesShown = m_windowAxes;
    if (g_objectSettings) g_objectSettings->m_drafting.m_drawColumnAxes = m_settingsAxes;
  }
  // A copy would restore the saved values a second time, at its own end of life, and could
  // overwrite changes made in between.
  CColumnPlanBorrowed(const CColumnPlanBorrowed&) = delete;
  CColumnPlanBorrowed& operator=(const CColumnPlanBorrowed&) = delete;

 private:
  CDrawingWnd* m_window;
  CDrawObject* m_member;
  CProject* m_project = nullptr;
  int32_t m_workingMode = 0;
  char m_name[ENTITY_ID_SIZE];
  BYTE m_windowAxes = 0;
  BYTE m_settingsAxes = 0;
};

// Run whenever a block's contents or place have changed. PlaceLegend needs it twice: once to have
// an extent to measure, and again after the block has been moved.
void FinishColumnPlanBlock(CBlock* block) {
  block->RebuildGeometry();
  block->UpdateFromLinks();
  block->FinishGeometry();
  block->RecomputeExtent();
}

// A step of the given length in a direction in degrees, counted counterclockwise from x: from (1,
// 2) at 90 degrees by 0.5 it arrives at (1, 2.5).
Point2D ColumnPlanAlong(const Point2D& p, double degrees, double distance) {
  return {p.x + distance * std::cos(degrees * DEG_TO_RAD), p.y + distance * std::sin(degrees * DEG_TO_RAD)};
}

// The lowest and the leftmost point of a shape.
void ColumnPlanShapeLow(const CDrawObject* shape, double& left, double& bottom) {
  left = kColumnPlanFar;
  bottom = kColumnPlanFar;
  for (int32_t i = 0; i < shape->GetPointCount(); ++i) {
    double x = 0, y = 0;
    shape->GetNodeXY(i, &x, &y);
    left = std::min(left, x);
    bottom = std::min(bottom, y);
  }
  // A shape without points would leave the huge start value in both results and send the legend's
  // texts out of reach; the origin is used instead.
  if (left == kColumnPlanFar) left = bottom = 0;
}

// Registration hands out this object's address, so it has to live as long as the program does and
// cannot be a local.
CWindowFunctionAction g_columnPlanAction(DrawColumnApplicationPlan);

}  // namespace

ColumnPlanSize ColumnPlanSizeOf(const CColumn* column) {
  if (column->HasOption(OPTION_CIRCLECOLUMN)) {
    const double radius = GetMeanRadius(column);
    return {2 * radius, 2 * radius, radius, radius};
  }
  return {column->m_xLength, column->m_yLength, column->m_deltaX, column->m_deltaY};
}

// The record

CColumnPlanDrawing::CColumnPlanDrawing(CDrawingWnd* storeyWindow) : m_storeyWindow(storeyWindow) {
  // Bar signs, colours and the text height are read once here, so the whole plan uses the same
  // ones even if the settings change later.
  std::snprintf(m_barSign, sizeof m_barSign, "%s", BarSign(GetColumnSteelGrade()));
  std::snprintf(m_stirrupSign, sizeof m_stirrupSign, "%s", BarSign(GetColumnStirrupSteelGrade()));
  if (g_designSettings) {
    const CDetailDrawingSettings& settings = g_designSettings->m_detailDrawing;
    m_rebarColor = settings.m_barColor;
    m_textColor = settings.m_textColor;
    m_bodyColor = settings.m_bodyColor;
    m_dimensionColor = settings.m_dimensionColor;
    m_textHeight = settings.m_textEnlargement * 0.1;
  }
  CMainFrame* frame = GetProgramMainFrame();
  CStory* story = storeyWindow ? storeyWindow->GetOwnerStory() : nullptr;
  // Without a main frame or an owning storey no target window is made, and DrawStorey returns at
  // once when it finds none.
  if (!frame || !story) return;
  char title[DRAWING_TITLE_SIZE] = {};
  FormatResString(title, sizeof title, IDS_COLUMN_APPLICATION_PLAN_WINDOW, story->m_name);
  m_targetWindow = frame->NewDrawingWindow(title, true, true);
  if (m_targetWindow) m_targetWindow->m_nodesShown = 0;
}

// The run

void CColumnPlanDrawing::DrawStorey() {
  // One pass over the storey fills the target window, then the axis chains and the note follow.
  // The legend limits and the start of the first row have to be set before that pass, because
  // PlaceLegend reads and advances them with each legend it puts down.
  if (!m_storeyWindow || !m_targetWindow || !m_storeyWindow->GetObjectTable()) return;
  double left = kColumnPlanFar, right = -kColumnPlanFar, bottom = kColumnPlanFar;
  for (const Point2D& p : m_storeyWindow->GetAxisBorder()) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
  }
  // A plan without an axis boundary has its legends start at the origin.
  if (left > right) left = right = bottom = 0;
  const CDetailDrawingSettings* settings = g_designSettings ? &g_designSettings->m_detailDrawing : nullptr;
  m_limitsLeft = left;
  m_limitsRight = right + (settings ? settings->m_borderRight : 0);
  m_limitsBottom = bottom - (settings ? settings->m_borderBottom : 0);
  // Legends keep to the right 30 percent of the width: with limits 0 and 20 the strip starts at
  // 14, and the first legend is set leftwards from 19.5.
  m_legendLeftLimit = m_limitsRight - 0.3 * (m_limitsRight - m_limitsLeft);
  m_legendX = m_limitsRight - kColumnPlanLegendMargin;
  m_legendY = m_limitsBottom + kColumnPlanLegendMargin;
  m_legendRowHeight = 0;

  m_storeyWindow->RegenerateAll();
  m_storeyWindow->BeginDraw();
  // The finished blocks go into the target window's table, so the storey's table being walked here
  // does not grow. m_column is set just for the length of one DrawColumn call, since the drawing
  // methods take their column from it instead of a parameter.
  ForEach<CDrawObject>(m_storeyWindow->GetObjectTable(), [this](CDrawObject* object) {
    switch (object->GetKind()) {
      case KIND_COLUMN:
        m_column = static_cast<CColumn*>(object);
        DrawColumn();
        m_column = nullptr;
        break;
      case KIND_BEAM:
        DrawPanel(static_cast<CBeam*>(object));
        break;
      case KIND_AXIS:
        ExplodeIntoTarget(object);
        break;
      default:
        break;
    }
  });
  DrawAxisDimensionChains(m_storeyWindow, m_targetWindow);
  CStory* story = m_storeyWindow->GetOwnerStory();
  const int32_t concrete = g_designSettings ? g_designSettings->m_project.m_concreteClasses[0] : 0;
  AddMaterialNoteBlock(m_storeyWindow, m_targetWindow, story ? story->m_name : "", IDS_COLUMN_PLAN_NOTE_TITLE,
                       GetColumnSteelGrade(), concrete, kColumnPlanScaleText);
  m_storeyWindow->EndDraw();
  // The target is regenerated after everything has been added and before zooming, so that the zoom
  // works on the complete plan.
  m_targetWindow->RegenerateAll();
  m_targetWindow->ZoomExtents(false, false);
}

// The object is drawn by its own Draw, but into a device that turns the output into objects of the
// target window. Push and pop must stay paired around the call, or later drawing on the storey
// window would still go to that device.
void CColumnPlanDrawing::ExplodeIntoTarget(CDrawObject* object) {
  m_storeyWindow->PushDevice(new CExplodeDevice(m_storeyWindow, m_targetWindow));
  object->Draw();
  m_storeyWindow->PopDevice();
}

// Draws a member as the storey plan shows it, under its display name and in the ceiling working
// mode. The guard must be built before the first change, because it saves what it finds. It
// restores everything when the method ends, which is after the member has been drawn.
void CColumnPlanDrawing::DrawAsPlanOutline(CDrawObject* member, bool hideColumnAxes) {
  CColumnPlanBorrowed borrowed(m_storeyWindow, member);
  if (CProject* project = m_storeyWindow->GetProject()) project->m_workingMode = WORKING_MODE_CEILING;
  std::string name;
  GetMemberDisplayName(member, name);
  member->SetEntityId(name.c_str());
  if (hideColumnAxes) {
    m_storeyWindow->m_columnAxesShown = 0;
    if (g_objectSettings) g_objectSettings->m_drafting.m_drawColumnAxes = 0;
  }
  ExplodeIntoTarget(member);
}

// Beams other than panels are ignored. A panel that does not act as a column keeps its plan
// outline; one that does is turned into a temporary column and gets a full detail like a real one.
void CColumnPlanDrawing::DrawPanel(CBeam* panel) {
  if (!panel || panel->GetSubtype() != BEAM_SUBTYPE_PANEL) return;
  if (!panel->PanelActsAsColumn()) {
    DrawAsPlanOutline(panel, false);
    return;
  }
  // Spans after the first are skipped, so a panel of several spans gives one detail and not one
  // per span.
  if (!IsFirstSpan(panel)) return;
  auto column = std::make_unique<CColumn>(m_storeyWindow);
  MakeColumnFromPanel(panel, column.get());
  // The previous column is put back before the temporary one is destroyed at the end of the
  // method, so m_column does not point at a deleted object.
  CColumn* drawn = m_column;
  m_column = column.get();
  DrawColumn();
  m_column = drawn;
}

// A detail

void CColumnPlanDrawing::DrawColumn() {
  // Builds the detail in a fixed order: DrawOutline sets the centre and returns the enlarged
  // corners, the corners give the place of the labels and go on to DrawReinforcement, and the
  // texts are then stacked downwards. The scale has to be chosen first, since these steps depend
  // on it.
  CColumn* column = m_column;
  if (!column || !m_targetWindow || !m_targetWindow->GetObjectTable()) return;
  // A selected column is drawn at its true size, any other 2.5 times enlarged.
  m_scale = column->HasStatus(OBJECT_SELECTED) ? 1.0 : kColumnPlanDetailScale;
  if (column->ActsAsPanel()) {
    DrawAsPlanOutline(column, true);
    return;
  }
  // The detail block ends up inside the outer one. Until release the two unique_ptrs own them,
  // while m_outerBlock and m_detailBlock merely lend them to the drawing methods.
  auto outer = std::make_unique<CBlock>(m_targetWindow);
  auto detail = std::make_unique<CBlock>(m_targetWindow);
  m_outerBlock = outer.get();
  m_detailBlock = detail.get();

  std::vector<double> xs, ys;
  DrawOutline(xs, ys);
  // The labels stand above the upper left corner of the two highest.
  Point2D corner = m_centre;
  if (!xs.empty()) {
    // The tolerance lets the earlier of two level corners win. For corners (0,0), (1,0), (1,1),
    // (0,1) the highest is index 2 and the second highest index 3. The more leftward of these is
    // index 3, so the labels start from (0,1).
    size_t first = 0;
    for (size_t i = 1; i < ys.size(); ++i)
      if (ys[i] > ys[first] + tol(ys[first])) first = i;
    size_t second = first == 0 ? 1 : 0;
    for (size_t i = 0; i < ys.size(); ++i)
      if (i != first && second < ys.size() && ys[i] > ys[second] + tol(ys[second])) second = i;
    // With a single corner the second index lies outside the list and the first is taken. When
    // both stand above one another the second is taken.
    const size_t chosen =
        second >= xs.size() || xs[first] < xs[second] - tol(xs[second]) ? first : second;
    corner = {xs[chosen], ys[chosen]};
  }
  // The offsets and the 0.3 are distances in the drawing and are not enlarged with the section.
  const double x0 = corner.x - (column->m_nameOffsetX + 0.3);
  const double y0 = corner.y + column->m_nameOffsetY + 0.3;

  DrawReinforcement(xs, ys);

  const double h1 = column->m_nameHeight;
  const double h2 = column->m_sizeHeight;
  // A circular column is stored by its outline, as a polygon is, but is sized and dimensioned as a rectangle is.
  const bool rectangular =
      column->m_columnType == COLUMN_TYPE_RECTANGLE || column->HasOption(OPTION_CIRCLECOLUMN);
  const ColumnPlanSize section = ColumnPlanSizeOf(column);
  std::string name;
  GetMemberDisplayName(column, name);
  // The radius is the real one, not the enlarged one: 0.25 appends "R=25".
  if (column->HasOption(OPTION_CIRCLECOLUMN)) name += "    R=" + ColumnPlanCentimetres(GetMeanRadius(column));
  AddLabel(m_detailBlock, name.c_str(), x0, y0, h1, column->m_nameFont.lfFaceName);
  if (rectangular) {
    char size[32];
    SnprintfC(size, sizeof size, "%d/%d", static_cast<int32_t>(std::lround(section.width * 100)),
              static_cast<int32_t>(std::lround(section.depth * 100)));
    AddLabel(m_detailBlock, size, x0, y0 - (h1 + 0.01), h2, column->m_sizeFont.lfFaceName);
    DrawSectionDimensions(section);
  }
  // A polygon has no size line, so its bars move up into that place. With a name height of 0.1 the
  // bars stand 0.27 below the name where there is a size line, and 0.11 below it where there is
  // none.
  const double y1 = rectangular ? y0 - (h1 + 0.01) - (h1 + 0.06) : y0 - (h1 + 0.01);
  char bars[64];
  SnprintfC(bars, sizeof bars, "%d%s%d", ColumnPlanBar(column, CColumnRebarRecord::CORNER_COUNT), m_barSign,
            ColumnPlanBar(column, CColumnRebarRecord::CORNER_DIAMETER));
  AddLabel(m_detailBlock, bars, x0, y1, h2, kColumnPlanSignFace);
  const double y2 = y1 - (h1 + 0.01);
  const int32_t sideCount = ColumnPlanBar(column, CColumnRebarRecord::SIDE_COUNT);
  const int32_t sideDiameter = ColumnPlanBar(column, CColumnRebarRecord::SIDE_DIAMETER);
  // Missing side bars leave their line blank; the stirrup label below keeps its distance, as y2 is
  // fixed beforehand.
  if (sideCount != 0 && sideDiameter != 0) {
    SnprintfC(bars, sizeof bars, "%d%s%d", sideCount, m_barSign, sideDiameter);
    AddLabel(m_detailBlock, bars, x0, y2, h2, kColumnPlanSignFace);
  }
  AddLabel(m_detailBlock, StirrupLabel(column).c_str(), x0, y2 - (h2 + 0.01), h2 * 2 / 3, kColumnPlanSignFace);

  // The inner block is handed to the outer one before the outer one goes into the table. The
  // borrowed pointers are cleared on the way, so that no later call draws into a block this method
  // has given up.
  detail->AssignHandle();
  outer->AddObject(detail.release());
  m_detailBlock = nullptr;
  CBlock* block = outer.release();
  m_outerBlock = nullptr;
  block->AssignHandle();
  m_targetWindow->GetObjectTable()->Add(block);
  FinishColumnPlanBlock(block);
}

// Sets m_centre, the fixed point of the enlargement and the origin of the section dimensions, and
// must therefore run before DrawSectionDimensions. A corner 0.2 to the right of the centre lands
// 0.5 to the right of it at scale 2.5.
void CColumnPlanDrawing::DrawOutline(std::vector<double>& xs, std::vector<double>& ys) {
  const CColumn* column = m_column;
  xs.clear();
  ys.clear();
  const int32_t n = column->GetPointCount();
  if (const CNode* node = column->GetNode(0)) {
    m_centre = {node->GetX(), node->GetY()};
  } else {
    // A column without a first node is enlarged about the mean of its corners. With no corners the
    // loop does not run, nothing is divided by zero, and the centre stays at the origin.
    m_centre = {0, 0};
    for (int32_t i = 0; i < n; ++i) {
      double x = 0, y = 0;
      column->GetNodeXY(i, &x, &y);
      m_centre.x += x / n;
      m_centre.y += y / n;
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    Point2D p{};
    column->GetNodeXY(i, &p.x, &p.y);
    Point2D scaled{};
    ScalePointAbout(m_centre, p, m_scale, m_scale, scaled);
    xs.push_back(scaled.x);
    ys.push_back(scaled.y);
  }
  // The corners are returned even when there is no block to draw them into.
  if (!m_detailBlock) return;
  for (size_t i = 0; i < xs.size(); ++i) {
    const size_t next = (i + 1) % xs.size();
    m_detailBlock->AddLine(xs[i], ys[i], xs[next], ys[next], m_bodyColor);
  }
}

// Lays out both chains in an upright frame with the node at the origin, then turns every point by
// the plan angle. With a width of 0.5, a deltaX of 0.2 and a scale of 2.5, the left face is at
// -0.5 and the right one at 0.75. Chain distances and ticks are not enlarged.
void CColumnPlanDrawing::DrawSectionDimensions(const ColumnPlanSize& section) {
  const CColumn* column = m_column;
  if (!column || !m_detailBlock) return;
  const double f = m_scale;
  const double angle = column->m_planAngle;
  const double left = -f * section.deltaX;
  const double right = f * (section.width - section.deltaX);
  const double top = f * section.deltaY;
  const double bottom = -f * (section.depth - section.deltaY);
  // Every line, dot and text below passes through here, so the layout can ignore the column's
  // rotation. Texts need their direction turned separately.
  const auto at = [this, angle](double x, double y) {
    Point2D out{};
    RotatePoint(m_centre, {m_centre.x + x, m_centre.y + y}, angle, out);
    return out;
  };
  const auto line = [&](double x1, double y1, double x2, double y2) {
    const Point2D a = at(x1, y1), b = at(x2, y2);
    m_detailBlock->AddLine(a.x, a.y, b.x, b.y, m_dimensionColor);
  };
  const auto dot = [&](double x, double y) {
    const Point2D c = at(x, y);
    m_detailBlock->AddCircle(c.x, c.y, kColumnPlanDotRadius, m_dimensionColor);
  };
  LPCSTR face = column->m_sizeFont.lfFaceName;
  // Takes the true length for the words but an enlarged position for the place; passing a drawn
  // length would print it 2.5 times too large.
  const auto text = [&](double metres, double x, double y, double textAngle) {
    const Point2D p = at(x, y);
    m_detailBlock->AddText(ColumnPlanCentimetres(metres).c_str(), p.x, p.y, m_textHeight, face, textAngle,
                           m_textColor, kColumnPlanAlignCentre, kColumnPlanAlignBaseline);
  };
  // False when the node lies on one of the two faces: one part would then be zero, and the chain
  // shows the full length once instead of two parts.
  const auto divided = [](double delta, double length) {
    return std::fabs(delta) > GEOM_EPS && std::fabs(delta - length) > tol(length);
  };

  // The depth, beside the right face.
  const double depthX = right + kColumnPlanChainDistance;
  const double depthAngle = ColumnPlanUpright(angle + 90);
  line(depthX, bottom - kColumnPlanChainOverrun, depthX, top + kColumnPlanChainOverrun);
  if (divided(section.deltaY, section.depth)) {
    dot(depthX, 0);
    line(depthX - kColumnPlanTickHalf, 0, depthX + kColumnPlanTickHalf, 0);
    // The lower part runs from the bottom face to the node and the upper from the node to the top:
    // a depth of 0.6 with a deltaY of 0.2 writes 40 below and 20 above.
    text(section.depth - section.deltaY, depthX, bottom / 2, depthAngle);
    text(section.deltaY, depthX, top / 2, depthAngle);
  } else {
    text(section.depth, depthX, (bottom + top) / 2, depthAngle);
  }
  // The width, below the bottom face.
  const double widthY = bottom - kColumnPlanChainDistance;
  const double widthAngle = ColumnPlanUpright(angle);
  line(left - kColumnPlanChainOverrun, widthY, right + kColumnPlanChainOverrun, widthY);
  if (divided(section.deltaX, section.width)) {
    dot(0, widthY);
    line(0, widthY - kColumnPlanTickHalf, 0, widthY + kColumnPlanTickHalf);
    text(section.deltaX, left / 2, widthY, widthAngle);
    text(section.width - section.deltaX, right / 2, widthY, widthAngle);
  } else {
    text(section.width, (left + right) / 2, widthY, widthAngle);
  }
  // The faces where the chains cross them.
  for (double y : {bottom, top}) {
    line(depthX - kColumnPlanTickHalf, y, depthX + kColumnPlanTickHalf, y);
    dot(depthX, y);
  }
  for (double x : {left, right}) {
    line(x, widthY - kColumnPlanTickHalf, x, widthY + kColumnPlanTickHalf);
    dot(x, widthY);
  }
}

// Labels are written horizontally from x, with their baseline at y, whatever the column's plan
// angle; the section dimensions, in contrast, turn with the column.
void CColumnPlanDrawing::AddLabel(CBlock* block, const char* text, double x, double y, double height,
                                  const char* face) {
  block->AddText(text, x, y, height, face, 0, m_textColor, kColumnPlanAlignLeft, kColumnPlanAlignBaseline);
}

// Diameter first, then three spacings in centimetres, such as 8/20/10/15 after the sign. In the
// column elevation the first spacing fills the middle zone, the second the confinement zones and
// the third the overlap of the beams at the joint, so the order here matters to the reader.
std::string CColumnPlanDrawing::StirrupLabel(const CColumn* column) const {
  char label[96];
  SnprintfC(label, sizeof label, "%s%d/%d/%d/%d", m_stirrupSign, ColumnPlanBar(column, CColumnRebarRecord::TIE_DIAMETER),
            ColumnPlanBar(column, CColumnRebarRecord::TIE_SPACING),
            ColumnPlanBar(column, CColumnRebarRecord::TIE_CONFINEMENT_SPACING),
            ColumnPlanBar(column, CColumnRebarRecord::TIE_MIDDLE_SPACING));
  return label;
}

// Legends

void CColumnPlanDrawing::AddEqualColumnsLegend() {
  // A group gets one legend. Display names already listed end the call here, because an earlier
  // column of the same group has entered all its members.
  const CColumn* column = m_column;
  if (!column || !m_targetWindow || !m_storeyWindow) return;
  std::string own;
  GetMemberDisplayName(column, own);
  if (std::find(m_legendNames.begin(), m_legendNames.end(), own) != m_legendNames.end()) return;

  // The group: every column of the same size and bars, the stirrups aside.
  const auto same = [](double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * GEOM_EPS; };
  std::vector<std::string> names;
  ForEach<CDrawObject>(m_storeyWindow->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_COLUMN) return;
    const auto* other = static_cast<const CColumn*>(object);
    if (!same(other->m_xLength, column->m_xLength) || !same(other->m_yLength, column->m_yLength)) return;
    for (int32_t field : {CColumnRebarRecord::CORNER_COUNT, CColumnRebarRecord::CORNER_DIAMETER,
                          CColumnRebarRecord::SIDE_COUNT, CColumnRebarRecord::SIDE_DIAMETER})
      if (ColumnPlanBar(other, field) != ColumnPlanBar(column, field)) return;
    std::string name;
    GetMemberDisplayName(other, name);
    names.push_back(name);
  });
  // A column made from a panel is no object of the storey, but it heads its own group all the same.
  if (std::find(names.begin(), names.end(), own) == names.end()) names.insert(names.begin(), own);
  // Entering the whole group, not just this column, is what makes later calls for the other
  // members return early.
  m_legendNames.insert(m_legendNames.end(), names.begin(), names.end());

  const double f = m_scale;
  // The setting is in centimetres. Without settings the cover counts as 0 and the stirrup follows
  // the section's full size.
  const double cover = (g_designSettings ? g_designSettings->m_column.m_cover : 0) * 0.01;
  const int32_t stirrup = ColumnPlanBar(column, CColumnRebarRecord::TIE_DIAMETER);
  const double hook = StirrupHookLength(8, GetColumnStirrupSteelGrade());
  // The drawn sides lie between the covers and are enlarged: a side of 0.30 with a cover of 3
  // leaves 0.24, drawn as 0.6 at scale 2.5.
  const double width = f * (column->m_xLength - 2 * cover);
  const double depth = f * (column->m_yLength - 2 * cover);
  const double h1 = column->m_nameHeight;
  LPCSTR nameFace = column->m_nameFont.lfFaceName;

  auto legend = std::make_unique<CBlock>(m_targetWindow);
  double left = 0, bottom = 0;
  // Without a stirrup diameter there is no stirrup to draw and no length to give.
  if (stirrup != 0) {
    CRebarShape* shape = CreateRebarShapeByType(m_targetWindow, 8, 3, 0, 0, 0, 15.0, 1, 90.0);
    shape->m_color = m_rebarColor;
    shape->m_textHeight = m_textHeight;
    // In the order of the shape's segments: a hook, the four sides, the other hook. The segment
    // numbers passed to the texts below count from 1.
    const double lengths[6] = {hook * f, width, depth, width, depth, hook * f};
    shape->SetSegmentLengths(lengths);
    const auto segmentText = [&](const std::string& text, int32_t segment, double fraction, int32_t horizontal,
                                 int32_t vertical, double across) {
      shape->AddSegmentText(text.c_str(), kColumnPlanLengthFace, segment, fraction, horizontal, vertical, m_textColor,
                            -90, across, 0);
    };
    // Each hook is labelled with twice its length, and the total below counts it the same way, so
    // the written figures add up. Hooks of no length get no text.
    if (2 * hook > GEOM_EPS) {
      segmentText(ColumnPlanRebarLength(2 * hook), 1, 0.4, kColumnPlanAlignLeft, kColumnPlanAlignTop, 0);
      segmentText(ColumnPlanRebarLength(2 * hook), 6, 0.7, kColumnPlanAlignCentre, kColumnPlanAlignBaseline, 0.04);
    }
    // Dividing by the scale turns the drawn side back into its real length.
    segmentText(ColumnPlanRebarLength(width / f), 2, 0.5, kColumnPlanAlignCentre, kColumnPlanAlignBaseline,
                m_textHeight / 2);
    segmentText(ColumnPlanRebarLength(depth / f), 3, 0.5, kColumnPlanAlignRight, kColumnPlanAlignBaseline, 0);
    segmentText(ColumnPlanRebarLength(width / f), 4, 0.5, kColumnPlanAlignLeft, kColumnPlanAlignBaseline, 0);
    segmentText(ColumnPlanRebarLength(depth / f), 5, 0.5, kColumnPlanAlignLeft, kColumnPlanAlignBaseline, 0);
    shape->UpdateFromLinks();
    // The texts are lined up under the lower left of the finished shape, so it has to be updated
    // before it is measured. With no shape both values stay 0.
    ColumnPlanShapeLow(shape, left, bottom);
    legend->AddObject(shape);
  }

  double y = bottom - (h1 + 0.15);
  std::string line;
  for (size_t i = 0; i < names.size(); ++i) {
    line += names[i];
    const bool lastOfAll = i + 1 == names.size();
    // Four names to a line, joined by hyphens and with none at a line's end: five names A to E
    // give "A-B-C-D" and then "E".
    if (!lastOfAll && (i + 1) % kColumnPlanNamesPerLegendLine != 0) line += "-";
    if (lastOfAll || (i + 1) % kColumnPlanNamesPerLegendLine == 0) {
      AddLabel(legend.get(), line.c_str(), left, y, h1, nameFace);
      line.clear();
      if (!lastOfAll) y -= 2 * h1;
    }
  }
  y -= 2 * h1;
  if (stirrup != 0) {
    const double widthCm = column->m_xLength * 100 - 2 * cover * 100;
    const double depthCm = column->m_yLength * 100 - 2 * cover * 100;
    char total[32];
    // With sides of 24 and 54 between the covers and a hook of 8, this is 2 * (54 + 24 + 16) =
    // 188, the sum of the six segment texts. The saturated cast keeps an oversized result within
    // the integer range.
    SnprintfC(total, sizeof total, "L=%d",
              SaturatedCast<int32_t>(std::round(2 * (depthCm + widthCm + 2 * hook * 100))));
    AddLabel(legend.get(), total, left, y, m_textHeight, kColumnPlanLengthFace);
  }
  // Written even when there is no diameter and the total is left out; it keeps its own place five
  // text heights to the right.
  AddLabel(legend.get(), StirrupLabel(column).c_str(), left + 5 * m_textHeight, y, m_textHeight,
           kColumnPlanSignFace);
  PlaceLegend(legend.release());
}

// Draws one legend per stirrup piece, all with the same list of names. Groups are remembered by
// column pointer, not by name as in AddEqualColumnsLegend, and a column already in the list ends
// the call.
void CColumnPlanDrawing::AddPolygonLegend(const std::vector<ColumnStirrupPiece>& pieces) {
  const CColumn* column = m_column;
  if (!column || !m_targetWindow || !m_storeyWindow) return;
  if (std::find(m_polygonLegendColumns.begin(), m_polygonLegendColumns.end(), column) !=
      m_polygonLegendColumns.end())
    return;
  // The group: the other polygon columns of the same outline about their nodes, then the column itself.
  std::vector<std::string> names;
  const auto count = static_cast<int32_t>(column->m_polygon.size());
  ForEach<CDrawObject>(m_storeyWindow->GetObjectTable(), [&](CDrawObject* object) {
    if (object == column || object->GetKind() != KIND_COLUMN) return;
    const auto* other = static_cast<const CColumn*>(object);
    if (other->m_columnType != COLUMN_TYPE_POLYGON || static_cast<int32_t>(other->m_polygon.size()) != count ||
        !PolygonsEqual(other->m_polygon.data(), column->m_polygon.data(), count))
      return;
    // Recorded during the walk, so that a later call for this member finds it and draws nothing
    // more.
    m_polygonLegendColumns.push_back(other);
    std::string name;
    GetMemberDisplayName(other, name);
    names.push_back(name);
  });
  m_polygonLegendColumns.push_back(column);
  std::string own;
  GetMemberDisplayName(column, own);
  names.push_back(own);

  // The names in lines of a hundred characters or a little more, each further name after ", ".
  std::vector<std::string> nameLines;
  if (names.size() == 1) {
    nameLines.push_back(own);
  } else {
    std::string line;
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) line += ", ";
      line += names[i];
      if (line.size() > kColumnPlanNamesPerLine) {
        nameLines.push_back(line);
        line.clear();
      }
    }
    if (!line.empty()) nameLines.push_back(line);
  }

  const double f = m_scale;
  const int32_t stirrup = ColumnPlanBar(column, CColumnRebarRecord::TIE_DIAMETER);
  // The hook is enlarged here because the piece's points already are; the texts divide by the
  // scale again.
  const double hook = StirrupHookLength(stirrup, GetColumnStirrupSteelGrade()) * f;
  const double h1 = column->m_nameHeight;
  LPCSTR nameFace = column->m_nameFont.lfFaceName;
  const std::string label = StirrupLabel(column);
  for (const ColumnStirrupPiece& piece : pieces) {
    const auto n = static_cast<int32_t>(piece.size());
    // At least two points are needed, since the directions of the first and last sides are taken
    // from the neighbours of the first point.
    if (n < 2) continue;
    // The stirrup: the first hook, the corners, the closing side slanted by 20 degrees, the second hook.
    std::vector<Point2D> points(static_cast<size_t>(n) + 3);
    const Point2D& p0 = piece.front();
    const double towardsNext = LineAngle(p0.x, p0.y, piece[1].x, piece[1].y);
    const double towardsLast = LineAngle(p0.x, p0.y, piece.back().x, piece.back().y);
    const double corner = AngleDifference(towardsNext, towardsLast);
    // The first hook leaves the first corner at half the corner's angle from the first side; the
    // second hook uses the same half angle at the slanted end.
    double a = towardsNext - corner / 2;
    NormalizeAngle(a);
    points[0] = ColumnPlanAlong(p0, a, hook);
    // Shifted by one place, because index 0 holds the free end of the first hook.
    for (int32_t i = 0; i < n; ++i) points[static_cast<size_t>(i) + 1] = piece[static_cast<size_t>(i)];
    Point2D closing = p0;
    RotatePointInPlace(piece.back(), closing, 20);
    // Turning a copy of the first corner about the last one keeps the closing side's true length
    // but moves its end off the start, so the two hooks do not lie on each other.
    points[static_cast<size_t>(n) + 1] = closing;
    const Point2D& back = points[static_cast<size_t>(n)];
    double b = LineAngle(closing.x, closing.y, back.x, back.y) + corner / 2;
    NormalizeAngle(b);
    points[static_cast<size_t>(n) + 2] = ColumnPlanAlong(closing, b, hook);

    // Subtracting the smallest coordinates puts the shape's lower left at the origin, and the
    // texts can start just below zero.
    double minX = kColumnPlanFar, minY = kColumnPlanFar;
    for (const Point2D& p : points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
    }
    // The n + 3 points make n + 2 segments: four corners give seven points and six segments,
    // namely a hook, three sides, the closing side and a hook.
    const int32_t segments = n + 2;
    std::vector<double> lengths(static_cast<size_t>(segments)), angles(static_cast<size_t>(segments));
    double total = 0;
    for (int32_t i = 0; i < segments; ++i) {
      const Point2D& from = points[static_cast<size_t>(i)];
      const Point2D& to = points[static_cast<size_t>(i) + 1];
      lengths[static_cast<size_t>(i)] = PointDistance2D(from, to);
      angles[static_cast<size_t>(i)] = LineAngle(from.x, from.y, to.x, to.y);
      total += lengths[static_cast<size_t>(i)];
    }
    CRebarShape* shape =
        CreateRebarShape(m_targetWindow, n + 3, points[0].x - minX, points[0].y - minY, 0, 0, 0.0);
    shape->m_color = m_rebarColor;
    shape->m_textHeight = m_textHeight;
    // The shape was created from its first point alone; lengths and angles fix the rest, so both
    // arrays must hold one value per segment.
    shape->SetSegmentLengths(lengths.data());
    shape->SetSegmentAngles(angles.data());
    const auto segmentText = [&](double metres, int32_t segment, double fraction, int32_t horizontal,
                                 int32_t vertical, double angle) {
      shape->AddSegmentText(ColumnPlanRebarLength(metres).c_str(), kColumnPlanLengthFace, segment, fraction,
                            horizontal, vertical, m_textColor, angle, 0, 0);
    };
    const Point2D& hookEnd = points[0];
    const Point2D& hookStart = points[1];
    // The text stands at the hook's free end and runs away from the corner: right-aligned when the
    // end lies to the left, hung from its top when the end lies below.
    segmentText(lengths[0] / f * 2, 1, 0,
                hookEnd.x < hookStart.x - tol(hookStart.x) ? kColumnPlanAlignRight : kColumnPlanAlignLeft,
                hookEnd.y < hookStart.y - tol(hookStart.y) ? kColumnPlanAlignTop : kColumnPlanAlignBaseline, 0);
    // Covers the sides, the closing one included. The arrays count from 0 and the segments from 1,
    // hence i for the length and i + 1 for the segment. Angles are turned so the texts can be
    // read.
    for (int32_t i = 1; i <= n; ++i) {
      double angle = angles[static_cast<size_t>(i)];
      UprightAngle(angle);
      segmentText(lengths[static_cast<size_t>(i)] / f, i + 1, 0.5, kColumnPlanAlignCentre, kColumnPlanAlignBaseline,
                  angle);
    }
    const Point2D& lastStart = points[static_cast<size_t>(n) + 1];
    const Point2D& lastEnd = points[static_cast<size_t>(n) + 2];
    // Here the free end is the segment's second point, so the comparison runs the other way round
    // from the first hook for the same effect.
    segmentText(lengths[static_cast<size_t>(segments) - 1] / f * 2, segments, 1,
                lastStart.x < lastEnd.x - tol(lastEnd.x) ? kColumnPlanAlignLeft : kColumnPlanAlignRight,
                lastStart.y < lastEnd.y - tol(lastEnd.y) ? kColumnPlanAlignBaseline : kColumnPlanAlignTop, 0);
    shape->UpdateFromLinks();

    auto legend = std::make_unique<CBlock>(m_targetWindow);
    legend->AddObject(shape);
    double y = -h1;
    for (const std::string& line : nameLines) {
      legend->AddText(line.c_str(), 0, y, h1, nameFace, 0, m_textColor, kColumnPlanAlignLeft, kColumnPlanAlignTop);
      y -= 2 * h1;
    }
    char length[32];
    // The sum was taken from enlarged lengths and is brought back to real size before rounding.
    SnprintfC(length, sizeof length, "L = %d ", RoundedCentimetres(total / f));
    legend->AddText(length, 0, y, m_textHeight, kColumnPlanLengthFace, 0, m_textColor, kColumnPlanAlignLeft,
                    kColumnPlanAlignTop);
    legend->AddText(label.c_str(), 5 * m_textHeight, y, m_textHeight, kColumnPlanSignFace, 0, m_textColor,
                    kColumnPlanAlignLeft, kColumnPlanAlignTop);
    PlaceLegend(legend.release());
  }
}

// Takes over the legend and fills rows from right to left, stacking new rows upwards. With limits
// 0 and 20, legends 2 wide go to 17.2 and 14.9; the third would reach 12.6, left of the limit at
// 14, so it opens a row at 17.5. That row is raised by the tallest legend so far plus 0.3.
void CColumnPlanDrawing::PlaceLegend(CBlock* legend) {
  FinishColumnPlanBlock(legend);
  const Box2D& e = legend->m_extents;
  double w = e.maxX - e.minX;
  double h = e.maxY - e.minY;
  // An extent that is not finite or is inverted counts as size 0, so it cannot spoil the running
  // position of later legends.
  if (!std::isfinite(w) || w < 0) w = 0;
  if (!std::isfinite(h) || h < 0) h = 0;
  double x = m_legendX - (w + kColumnPlanLegendGap);
  if (x >= m_legendLeftLimit - tol(m_legendLeftLimit)) {
    m_legendRowHeight = std::max(m_legendRowHeight, h);
  } else {
    // The first legend of a new row is not checked against the left limit, so one wider than the
    // strip is still placed.
    x = m_limitsRight - kColumnPlanLegendMargin - w;
    m_legendY += m_legendRowHeight + kColumnPlanLegendGap;
    m_legendRowHeight = h;
  }
  m_legendX = x;
  // The contents are brought to the origin before the block is moved, so that differing origins of
  // the legends do not shift them off the row. The extent measured above is out of date
  // afterwards, hence the second finish.
  legend->ShiftContentsTo(0, 0);
  legend->MoveTo(m_legendX, m_legendY);
  legend->AssignHandle();
  m_targetWindow->GetObjectTable()->Add(legend);
  FinishColumnPlanBlock(legend);
}

// The command

void DrawColumnApplicationPlan(CDrawingWnd* storeyWindow) {
  // The record lives for this one call; what it drew stays behind in the target window.
  if (!storeyWindow) return;
  CColumnPlanDrawing drawing(storeyWindow);
  drawing.DrawStorey();
}

// Ties the menu command to the action while on, and removes it by its command number when off.
void RegisterColumnApplicationPlanAction(bool on) {
  if (on)
    RegisterStructuralAction(ID_STRUCT_COLUMN_APPLICATION_PLAN, &g_columnPlanAction);
  else
    UnregisterStructuralAction(ID_STRUCT_COLUMN_APPLICATION_PLAN);
}
