// The section command: a stepped section line drawn across the plan and its viewing side, stored with its section
// settings or generated at once as a formwork-plan or foundation-plan section on the object clipboard.
#include "placement/SectionCommand.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "commands/ControlChars.h"
#include "commands/RenderServices.h"
#include "commands/TransformSteps.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "model/BinaryFile.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"

namespace {

constexpr int32_t kSectionPointsCursor = 24310;
constexpr int32_t kSectionSideCursor = 24320;
constexpr int32_t kSectionToolbar = 15115;
constexpr UINT kSectionFinishButton = 13360;  // "Yapılan işi bitirir.\nTamam"
constexpr double kSectionDegrees = 3.14159265358979323846 / 180;
// Far enough beyond any plan for the test of the viewing side.
constexpr double kSectionSideReach = 10000;
// The moving point before the first mouse move, off the click so that the line has a direction.
constexpr Point2D kSectionFirstOffset = {1, 1};

Point2D SectionStep(const Point2D& from, double degrees, double length) {
  return {from.x + length * std::cos(degrees * kSectionDegrees), from.y + length * std::sin(degrees * kSectionDegrees)};
}

}  // namespace

CSectionCommand::CSectionCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kSectionPointsCursor;
  m_ownToolbarId = kSectionToolbar;
  m_polarInput = 1;
}

CSectionCommand::~CSectionCommand() = default;

// The start

void CSectionCommand::Start() {
  m_variant = VARIANT_STORED;
  const std::string word = GetNameWord(1);
  if (word == "ST")
    m_variant = VARIANT_FORMWORK;
  else if (word == "FND")
    m_variant = VARIANT_FOUNDATION;
  m_directionStep = 0;
  m_pointCount = 0;
  m_feedbackHidden = 1;
  m_section = std::make_unique<CSectionDef>();
  CSectionSettings settings = g_objectSettings ? g_objectSettings->m_section : CSectionSettings{};
  settings.m_side = 1;
  m_section->SetSettings(settings);
  m_requiredDirection = 0;
  ShowPrompt();
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SECTION_POINTS);
}

void CSectionCommand::ShowPrompt() {
  m_cursorId = m_directionStep ? kSectionSideCursor : kSectionPointsCursor;
  CCommand::ShowPrompt();
}

// The points

void CSectionCommand::OnFirstPoint() {
  if (!m_section || m_directionStep) return;
  m_firstPoint = m_currentPoint;
  m_feedbackHidden = 1;
  m_pointCount = 1;
  m_section->points = {m_currentPoint,
                       {m_currentPoint.x + kSectionFirstOffset.x, m_currentPoint.y + kSectionFirstOffset.y}};
}

void CSectionCommand::KeepRightAngle(Point2D& point) const {
  const std::vector<Point2D>& p = m_section->points;
  if (p.size() < 3) return;
  const Point2D& a = p[p.size() - 3];
  const Point2D& b = p[p.size() - 2];
  if (PointsEqual2D(a, b)) return;
  Line2D line{};
  if (LineFromPoints(a, b, line) != STATUS_DONE || line.Normalize() != STATUS_DONE) return;
  const double d = std::fabs(LineValue(point, line));
  // Every other segment runs along the section in the direction it must take; the ones between cross it.
  if (m_pointCount > 2 && m_pointCount % 2 == 1) {
    point = SectionStep(b, m_requiredDirection, d);
    return;
  }
  const double along = LineAngle(a.x, a.y, b.x, b.y);
  double left = along + 90, right = along - 90;
  NormalizeAngle(left);
  NormalizeAngle(right);
  const Point2D toLeft = SectionStep(b, left, d), toRight = SectionStep(b, right, d);
  const double leftDistance = PointDistance2D(toLeft, point), rightDistance = PointDistance2D(toRight, point);
  point = leftDistance < rightDistance - (std::fabs(rightDistance) + 1) * 1e-7 ? toLeft : toRight;
}

void CSectionCommand::TrackPoint() {
  if (!m_section || m_directionStep || m_section->points.empty()) return;
  HideLine();
  Point2D point = m_currentPoint;
  if (!PointsEqual2D(point, m_firstPoint)) KeepRightAngle(point);
  m_section->points.back() = point;
  ShowLine();
}

bool CSectionCommand::RefusesClick() const {
  const std::vector<Point2D>& p = m_section->points;
  return PointsEqual2D(m_currentPoint, m_firstPoint) ||
         (p.size() >= 2 && PointsEqual2D(p[p.size() - 1], p[p.size() - 2]));
}

void CSectionCommand::OnNextPoint() {
  if (!m_section || !m_window) return;
  if (RefusesClick()) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  if (m_directionStep) {
    FinishSection();
    return;
  }
  HideLine();
  std::vector<Point2D>& p = m_section->points;
  Point2D point = m_currentPoint;
  KeepRightAngle(point);
  p.back() = point;
  const Point2D& before = p[p.size() - 2];
  if (m_pointCount == 1) {
    // A length or angle typed for the first segment does not hold for the square ones after it.
    m_window->m_coordLocks[COORD_LENGTH] = 0;
    m_window->m_coordLocks[COORD_ANGLE] = 0;
    m_window->m_parallelReference = m_window->m_perpendicularReference = 0;
    m_firstDirection = LineAngle(before.x, before.y, point.x, point.y);
    CSectionSettings settings = m_section->GetSettings();
    settings.m_angle = m_firstDirection;
    m_section->SetSettings(settings);
  } else if (m_pointCount == 2) {
    m_secondDirection = LineAngle(before.x, before.y, point.x, point.y);
    m_requiredDirection = m_firstDirection;
  }
  if (m_pointCount > 2) {
    if (m_requiredDirection != m_firstDirection) {
      if (m_requiredDirection == m_secondDirection) m_requiredDirection = m_firstDirection;
    } else {
      m_requiredDirection = m_secondDirection;
    }
  }
  m_firstPoint = m_secondPoint = m_currentPoint = point;
  p.push_back(point);
  ++m_pointCount;
  ShowLine();
}

void CSectionCommand::EndPointInput() {
  if (!m_section || m_directionStep || m_section->points.size() < 3) return;
  HideLine();
  std::vector<Point2D>& p = m_section->points;
  p.pop_back();
  // A line ends along the section: a last segment across it is dropped.
  if (m_requiredDirection == m_firstDirection && m_pointCount >= 3) p.pop_back();
  ShowLine();
  m_directionStep = 1;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SECTION_SIDE);
  ShowPrompt();
  m_orthoAllowed = 0;
  m_xFree = m_yFree = 0;
}

// The viewing side and what is made of the line

void CSectionCommand::FinishSection() {
  HideLine();
  CSectionSettings kept = m_section->GetSettings();
  // The viewer stands on the side from which the ray across the section's direction does not meet the line.
  int32_t side = 1;
  const Segment2D ray{m_currentPoint, SectionStep(m_currentPoint, kept.m_angle + 90, kSectionSideReach)};
  const std::vector<Point2D>& p = m_section->points;
  for (size_t i = 0; i + 1 < p.size() && side == 1; ++i) {
    Point2D crossing{};
    if (IntersectSegments(ray, Segment2D{p[i], p[i + 1]}, crossing)) side = 0;
  }
  CSectionSettings settings = g_objectSettings ? g_objectSettings->m_section : kept;
  settings.m_angle = kept.m_angle;
  settings.m_side = side;
  m_section->SetSettings(settings);
  if (m_variant == VARIANT_STORED)
    StoreWithSheet();
  else
    GenerateOnClipboard();
}

void CSectionCommand::GenerateOnClipboard() {
  if (g_app) FreeNamedObjects(g_app->copyBuffer);
  // The run takes the active storey's structural objects of its plan only; the defaults stay as they are, since
  // only the line's own copy of the settings is changed.
  CSectionSettings settings = m_section->GetSettings();
  settings.m_wholeProject = 0;
  settings.m_onlySelected = 0;
  settings.m_roofs = settings.m_libraryBlocks = 0;
  settings.m_walls = settings.m_columns = settings.m_beams = 0;
  settings.m_architecturalSlabs = settings.m_structuralSlabs = settings.m_raftSlabs = settings.m_foundations = 0;
  if (m_variant == VARIANT_FORMWORK)
    settings.m_beams = settings.m_structuralSlabs = 1;
  else
    settings.m_foundations = settings.m_raftSlabs = 1;
  m_section->SetSettings(settings);
  RenderServices().GenerateSectionBlock(m_window, *m_section, m_variant);
  // The block belongs to no storey: "PASTE" takes it into a free drawing as well as into a plan.
  if (g_app) g_app->copyFromFreeWindow = 1;
  Cancel();
}

void CSectionCommand::StoreWithSheet() {
  CProject* project = m_window ? m_window->GetProject() : nullptr;
  if (!project || !g_objectSettings) {
    Cancel();
    return;
  }
  CSectionSettings& defaults = g_objectSettings->m_section;
  char storeys[16] = "";
  std::snprintf(storeys, sizeof storeys, "%d", project->GetStoryCount());
  std::snprintf(defaults.m_name, sizeof defaults.m_name, "%s", storeys);
  std::snprintf(defaults.m_description, sizeof defaults.m_description, "%s", storeys);
  ++project->m_nextSectionNumber;
  if (RenderServices().RunSectionSheet(m_window) != IDOK) {
    Cancel();
    return;
  }
  const CSectionSettings kept = m_section->GetSettings();
  CSectionSettings settings = defaults;
  settings.m_angle = kept.m_angle;
  settings.m_side = kept.m_side;
  m_section->SetSettings(settings);
  project->m_sections.push_back(std::move(m_section));
  // No undo step records the new section: the project is marked here, so that closing it asks to save it.
  project->m_modified = 1;
  m_pointCount = 0;
  m_finished = 1;
  // Every storey plan shows the new section's symbol.
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (CStory* storey = project->GetStory(i))
      if (CDrawingWnd* plan = storey->GetWindow(); plan && plan->HasSystemWindow()) plan->Invalidate();
}

// Keys, the toolbar and cancel

void CSectionCommand::OnChar(UINT character) {
  if (character == CHAR_CTRL_C || character == VK_ESCAPE) {
    Cancel();
    m_finished = 1;
    return;
  }
  if (character == VK_RETURN) {
    EndPointInput();
    return;
  }
  OnShortcutKey(character);
}

void CSectionCommand::OnCommandInput(UINT command, LPCSTR text) {
  if (command == kSectionFinishButton) {
    EndPointInput();
    return;
  }
  CCommand::OnCommandInput(command, text);
}

void CSectionCommand::Cancel() {
  if (!m_section) return;
  HideLine();
  m_section.reset();
  m_pointCount = 0;
  m_finished = 1;
}

// The line in the plans

void CSectionCommand::ShowLine() {
  if (!m_feedbackHidden || !m_section || m_pointCount == 0) return;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CSectionCommand::HideLine() {
  if (m_feedbackHidden || !m_section || m_pointCount == 0) return;
  DrawFeedback();
  m_feedbackHidden = 1;
}

void CSectionCommand::DrawFeedback() {
  CProject* project = m_window ? m_window->GetProject() : nullptr;
  if (!m_section || !project) return;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CStory* storey = project->GetStory(i);
    CDrawingWnd* plan = storey ? storey->GetWindow() : nullptr;
    if (plan) DrawInPlan(plan);
  }
}

void CSectionCommand::RedrawAfterPaint() {
  if (!m_feedbackHidden && m_section && m_pointCount > 0 && m_window) DrawInPlan(m_window);
}

void CSectionCommand::DrawInPlan(CDrawingWnd* plan) {
  if (!plan->HasSystemWindow()) return;
  DrawInverted(plan, [this, plan](CGraphicsDevice* device) {
    device->SetPen(1, DEVICE_PEN_SOLID, 1);
    RenderServices().DrawSectionProfile(plan, *m_section);
  });
}
