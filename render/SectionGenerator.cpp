// The section generator: cuts the building along a section line drawn in plan. The objects of the storeys taken in
// describe their solids as faces, which are turned into section co-ordinates (the section along +x, the viewer
// looking along +y, z up) and clipped at the line; the result goes into a new drawing window "KESİT - name", into a
// block of the copy buffer, or to a render scene seen from a camera.
#include "render/SectionGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "drafting/Block.h"
#include "drafting/Hatch.h"
#include "drafting/Line.h"
#include "foundation/Angles.h"
#include "foundation/Geometry3D.h"
#include "foundation/InterruptibleRun.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PointSort.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/Story.h"
#include "render/CutLoops.h"
#include "render/FaceClipper.h"
#include "render/Light.h"
#include "render/RayTracer.h"
#include "render/RenderSettingsSheet.h"
#include "render/WireView.h"
#include "resources/render.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"
#include "ui/ProgressDlg.h"

namespace {

// Larger than any co-ordinate a run works with, even the 1e50 that stretches the profile.
// Transform compares m_shift.x and m_largestX with it by ==, so a value still exactly at the start
// mark means that no vertex was met.
constexpr double kSectionFar = 1.7e200;

// The tolerance grows with the value: 1e-7 at 0, about 1e-4 at 1000.
double SectionTol(double v) { return (std::fabs(v) + 1) * 1e-7; }

Point2D Turned(const Point2D& p, double degrees) {
  Point2D out{0, 0};
  RotateVector(p, out, degrees);
  return out;
}

// The order is min x, min z, max x, max z, the same as in m_bounds and in the groups' boxes.
void Widen(double* bounds, double x, double z) {
  bounds[0] = std::min(bounds[0], x);
  bounds[1] = std::min(bounds[1], z);
  bounds[2] = std::max(bounds[2], x);
  bounds[3] = std::max(bounds[3], z);
}

// Drops the co-ordinate named by the axis. ComputeFacePlane picks the largest part of the normal,
// so the outline seen this way does not collapse to a line.
Point2D ProjectForAxis(const Point3D& p, int axis) {
  if (axis == 0) return {p.y, p.z};
  if (axis == 1) return {p.x, p.z};
  return {p.x, p.y};
}

// Restores a value lent out for a while, on every way out.
template <typename T>
class CLent {
 public:
  // The value is copied here, so the object has to be made before the place is written to, and the
  // place has to outlive it.
  explicit CLent(T& place) : m_place(place), m_kept(place) {}
  ~CLent() { m_place = m_kept; }
  // A copy would write the kept value back a second time, at the end of its own life.
  CLent(const CLent&) = delete;
  CLent& operator=(const CLent&) = delete;

 private:
  T& m_place;
  T m_kept;
};

}  // namespace

CSectionGenerator::CSectionGenerator(const CSectionDef& section, CDrawingWnd* plan, int32_t mode)
    : m_profile(section.points), m_settings(section.GetSettings()), m_mode(mode), m_plan(plan) {
  // Side 1 looks along the section's angle, any other value from the opposite side: an angle of 30
  // gives 30 or 210.
  m_directionAngle = m_settings.m_side == 1 ? m_settings.m_angle : m_settings.m_angle + 180;
  NormalizeAngle(m_directionAngle);
  // The depth of a plan point is its y once turned by minus the direction angle.
  const double a = m_directionAngle * 3.14159265358979323846 / 180;
  // The unit vector depth is measured along in plan; a direction angle of 0 gives (0, 1), straight
  // up the plan.
  m_viewDirection = {-std::sin(a), std::cos(a)};
  // These segments keep the plan's co-ordinates, as Transform later turns only m_profile. Writing
  // the test as i + 1 < size keeps an empty profile from wrapping round.
  for (size_t i = 0; i + 1 < m_profile.size(); ++i) m_cutSegments.push_back(Segment2D{m_profile[i], m_profile[i + 1]});
  // Doors and windows have no setting of their own and follow the walls, as the tie beams follow
  // the foundations.
  m_switches.walls = m_switches.doorsWindows = m_settings.m_walls;
  m_switches.columns = m_settings.m_columns;
  m_switches.beams = m_settings.m_beams;
  m_switches.archSlabs = m_settings.m_architecturalSlabs;
  m_switches.structSlabs = m_settings.m_structuralSlabs;
  m_switches.raftSlabs = m_settings.m_raftSlabs;
  m_switches.foundations = m_switches.tieBeams = m_settings.m_foundations;
  m_switches.roofs = m_settings.m_roofs;
  m_switches.libraryBlocks = m_settings.m_libraryBlocks;
}

CSectionGenerator::~CSectionGenerator() = default;

// Escape

bool CSectionGenerator::PollEscape() {
  // A stop is remembered in m_abort until the next run clears it; an answer of no leaves the byte
  // as it was.
  if (!CInterruptibleRun::AskedToStop()) return false;
  m_abort = 1;
  return true;
}

// Collecting

void CSectionGenerator::CollectFaces() {
  CProject* project = GetOpenProject();
  if (!project) return;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CStory* storey = project->GetStory(i);
    if (!storey) continue;
    // Has to be set before the storey's plan is walked, because CollectWindowFaces takes it as the
    // base every object of that plan starts from.
    m_baseZ = storey->m_elevation;
    CDrawingWnd* window = storey->GetWindow();
    if (!window) continue;
    // Unless the whole project is asked for, only the plan the run started from.
    if (m_settings.m_wholeProject == 0 && window != m_plan) continue;
    CollectWindowFaces(window);
  }
}

void CSectionGenerator::CollectWindowFaces(CDrawingWnd* window) {
  if (!window) return;
  window->RegenerateAll();
  // An object may change m_baseZ while it describes itself, so the storey's value is kept here and
  // put back after each object. Without that a change would carry over to the next one.
  const double base = m_baseZ;
  const bool selectedOnly = m_settings.m_onlySelected != 0;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (!object || (selectedOnly && !object->HasStatus(OBJECT_SELECTED))) return;
    if (!object->IsLayerOn() || !window->m_displayFlags.IsVisible(object)) return;
    object->BuildSectionFaces(this);
    m_baseZ = base;
  });
  m_current = nullptr;
}

// Groups and faces are both held by unique_ptr, so the owner pointer and the returned face stay
// valid when either list grows.
CFacePolygon* CSectionGenerator::AddFaceToGroup(CFaceGroup& group, std::unique_ptr<CFacePolygon> face) {
  face->m_owner = &group;
  group.m_faces.push_back(std::move(face));
  return group.m_faces.back().get();
}

// Section co-ordinates

void CSectionGenerator::Transform() {
  // Works in two passes, since the smallest x and y are known only after everything has been
  // turned. The first pass turns by minus the direction angle, the second subtracts those minima.
  // Heights are left alone. With turned x running from 250 to 900, the faces end up between 0 and
  // 650 and m_largestX is 650.
  m_bounds[0] = m_bounds[1] = kSectionFar;
  m_bounds[2] = m_bounds[3] = -kSectionFar;
  m_shift = {kSectionFar, kSectionFar};
  const double turn = -m_directionAngle;
  for (Point2D& p : m_profile) p = Turned(p, turn);
  // Looked at from the other side, the profile comes out running right to left. IsUnderProfile
  // needs the left end of a stretch first, so it is reversed.
  if (m_profile.size() >= 2 && m_profile[0].x > m_profile[1].x + SectionTol(m_profile[1].x))
    std::reverse(m_profile.begin(), m_profile.end());
  auto turn3 = [&](Point3D& p) {
    const Point2D t = Turned({p.x, p.y}, turn);
    p.x = t.x;
    p.y = t.y;
  };
  for (auto& group : m_groups)
    for (auto& face : group->m_faces) {
      for (Point3D& v : face->m_vertices) {
        turn3(v);
        // The face vertices alone decide the shift; holes, face lines and loose segments just
        // follow it.
        m_shift.x = std::min(m_shift.x, v.x);
        m_shift.y = std::min(m_shift.y, v.y);
      }
      for (auto& hole : face->m_holes)
        for (Point3D& p : hole->m_points) turn3(p);
      for (Segment3D& s : face->m_lines) {
        turn3(s.p1);
        turn3(s.p2);
      }
    }
  for (Segment3D& s : m_segments) {
    turn3(s.p1);
    turn3(s.p2);
  }
  // No face: nothing moves.
  if (m_shift.x == kSectionFar) m_shift = {0, 0};
  m_largestX = -kSectionFar;
  auto shift = [&](Point3D& p) {
    p.x -= m_shift.x;
    p.y -= m_shift.y;
  };
  for (auto& group : m_groups)
    for (auto& face : group->m_faces) {
      for (Point3D& v : face->m_vertices) {
        shift(v);
        m_largestX = std::max(m_largestX, v.x);
        Widen(m_bounds, v.x, v.z);
      }
      for (auto& hole : face->m_holes)
        for (Point3D& p : hole->m_points) {
          shift(p);
          m_largestX = std::max(m_largestX, p.x);
          Widen(m_bounds, p.x, p.z);
        }
      for (Segment3D& s : face->m_lines) {
        shift(s.p1);
        shift(s.p2);
      }
    }
  // Without a vertex the start mark would otherwise go into the length of the ground line.
  if (m_largestX == -kSectionFar) m_largestX = 0;
  for (Segment3D& s : m_segments) {
    shift(s.p1);
    shift(s.p2);
    // A millimetre towards the viewer, so that a loose line on a face is not hidden by it.
    s.p1.y -= 0.001;
    s.p2.y -= 0.001;
    Widen(m_bounds, s.p1.x, s.p1.z);
    Widen(m_bounds, s.p2.x, s.p2.z);
  }
  // The profile takes the same shift as the faces, or the two would no longer lie in one frame.
  for (Point2D& p : m_profile) {
    p.x -= m_shift.x;
    p.y -= m_shift.y;
  }
  if (!m_profile.empty()) {
    // The first and last stretch are drawn out sideways so that points beyond the drawn ends of
    // the line still fall under one of them. The planes are computed after this, from the
    // stretched points.
    m_profile.front().x -= 1e50;
    m_profile.back().x += 1e50;
  }
  ComputeProfilePlanes();
  if (m_mode == SECTION_MODE_DRAWING) {
    // The ground line sticks out a third of the building's width on both sides: a largest x of 12
    // gives -4 to 16 and a length of 20.
    const double x1 = -m_largestX / 3, x2 = 4 * m_largestX / 3;
    auto ground = CSectionSegment::Make(x1, 0, x2, 0);
    // At a depth of 30000 the ground lies behind the building, so nearer faces hide the part of it
    // that runs behind them.
    ground->m_depthLine = Segment3D{{x1, 30000, 0}, {x2, 30000, 0}};
    ground->m_start = {x1, 0};
    ground->m_length = x2 - x1;
    ground->m_colour = m_settings.m_visibleColor;
    // The bucket grid is laid over m_bounds, so the ends that stick out have to be counted in.
    Widen(m_bounds, x1, 0);
    Widen(m_bounds, x2, 0);
    m_sectionSegments.push_back(std::move(ground));
  }
}

// Plane i belongs to the stretch from profile point i to i + 1, so there is one plane fewer than
// points. The third point sits 100 above the middle of the stretch, which makes the plane
// vertical.
void CSectionGenerator::ComputeProfilePlanes() {
  m_profilePlanes.clear();
  for (size_t i = 0; i + 1 < m_profile.size(); ++i) {
    const Point3D a{m_profile[i].x, m_profile[i].y, 0}, b{m_profile[i + 1].x, m_profile[i + 1].y, 0};
    const Point3D top{(a.x + b.x) / 2, (a.y + b.y) / 2, 100};
    Plane3D plane{0, 0, 0, 0};
    PlaneFromThreePoints(a, b, top, plane);
    plane.Normalize();
    m_profilePlanes.push_back(plane);
  }
}

// Stretches 0-1, 2-3 and so on run along the section, the ones between them are the jogs. For a
// profile (0,2), (5,2), (5,6), (9,6) the point (7,5) falls under the third point's stretch and
// lies before the line, as 5 < 6.
bool CSectionGenerator::IsUnderProfile(const Point2D& p) const {
  const size_t m = m_profile.size();
  for (size_t i = 0; i + 1 < m; i += 2) {
    const Point2D& a = m_profile[i];
    const Point2D& b = m_profile[i + 1];
    if (p.x > a.x + SectionTol(a.x) && p.x < b.x - SectionTol(b.x)) return p.y >= a.y - SectionTol(a.y);
  }
  // At the x of a bend the nearer of the two neighbouring depths counts. In the same profile (5,3)
  // is compared with min(2, 6) = 2 and is taken as beyond the line.
  for (size_t i = 1; i + 1 < m; ++i) {
    const Point2D& at = m_profile[i];
    if (std::fabs(p.x - at.x) > SectionTol(at.x)) continue;
    const double b = std::min({kSectionFar, m_profile[i - 1].y, m_profile[i + 1].y});
    return p.y >= b - SectionTol(b);
  }
  return false;
}

// Faces

void CSectionGenerator::ComputeFacePlane(CFacePolygon& face) {
  // Tries the triangles of the first two vertices with each later one and keeps the plane with the
  // largest coefficients, so that nearly collinear vertices do not set the normal. With fewer than
  // three vertices the face keeps the plane and axis it had.
  const std::vector<Point3D>& v = face.m_vertices;
  if (v.size() < 3) return;
  Plane3D best{0, 0, 0, 0};
  double bestSize = -1;
  for (size_t k = 2; k < v.size(); ++k) {
    Plane3D candidate{0, 0, 0, 0};
    if (PlaneFromThreePoints(v[0], v[1], v[k], candidate) != STATUS_DONE) continue;
    const double size = candidate.a * candidate.a + candidate.b * candidate.b + candidate.c * candidate.c +
                        candidate.d * candidate.d;
    if (size > bestSize) {
      bestSize = size;
      best = candidate;
    }
  }
  // A very small face has tiny coefficients, which are scaled up before they are normalized. A
  // size of 1e-10 becomes 1e6 and is kept; when no triangle gave a plane the size stays 0.
  if (bestSize < 1e-6) {
    best = {best.a * 1e8, best.b * 1e8, best.c * 1e8, best.d * 1e8};
    const double size = best.a * best.a + best.b * best.b + best.c * best.c + best.d * best.d;
    if (!(size > 1e-7)) {
      // The number -1 marks a face as dropped. It stays in its group, and clipping, edge building
      // and the hiding test pass over it.
      face.m_number = -1;
      return;
    }
  }
  // Unit length makes the limit of 1e-7 on b in the edge-on tests mean the same for large and
  // small faces.
  best.Normalize();
  face.m_plane = best;
  const double a = std::fabs(best.a), b = std::fabs(best.b), c = std::fabs(best.c);
  // A component has to win by more than the tolerance: the normal (0.7, 0.7, 0) gives axis 0,
  // (0.6, 0, 0.8) gives axis 2.
  auto beats = [](double u, double w) { return u > w + SectionTol(w); };
  // On a tie x wins over y and z, and z over y.
  if (!beats(b, a) && !beats(c, a))
    face.m_projectionAxis = 0;
  else if (!beats(b, c))
    face.m_projectionAxis = 2;
  else
    face.m_projectionAxis = 1;
}

// Sends a vertical line through each inner point of the profile and collects where it meets the
// group's faces. Neighbouring hits become the cut segments that close the cut areas at the bend.
// It needs the planes of ComputeFacePlane and the faces still unclipped.
void CSectionGenerator::AddBendCuts(CFaceGroup& group) {
  // One outline for every face: the faces are many and small, and a list of its own for each would cost more than
  // the test it serves.
  std::vector<Point2D>& outline = m_outlineBuffer;
  for (size_t i = 1; i + 1 < m_profile.size(); ++i) {
    const Ray3D vertical{{m_profile[i].x, m_profile[i].y, 0}, {0, 0, 1}};
    std::vector<Point3D> hits;
    for (const auto& face : group.m_faces) {
      // Axis 3 stands for a face that got no plane, so there is nothing to meet.
      if (face->m_projectionAxis == 3) continue;
      Point3D hit{};
      if (!IntersectRayPlane(vertical, face->m_plane, hit)) continue;
      outline.clear();
      for (const Point3D& v : face->m_vertices) outline.push_back(ProjectForAxis(v, face->m_projectionAxis));
      if (!PointInPolygonEx(ProjectForAxis(hit, face->m_projectionAxis), outline.data(),
                            static_cast<int32_t>(outline.size())))
        continue;
      hits.push_back(hit);
    }
    if (hits.size() % 2 == 1) hits.pop_back();
    SortPointsByDistance(Point3D{m_profile[i].x, m_profile[i].y, -1e-10}, hits.data(),
                         static_cast<int32_t>(hits.size()));
    // The hits are taken as entry and exit in turn: heights 0, 0.3, 3 and 3.3 give the pieces 0 to
    // 0.3 and 3 to 3.3, and the space between them stays uncut.
    for (size_t k = 0; k + 1 < hits.size(); k += 2) group.m_cutSegments.push_back(Segment3D{hits[k], hits[k + 1]});
  }
}

// One vertex on or beyond the line is enough to keep a face; the part of it before the line is
// left to the clipper.
void CSectionGenerator::RemoveFacesBeforeLine() {
  for (auto& group : m_groups)
    for (auto& face : group->m_faces) {
      bool beyond = false;
      for (const Point3D& v : face->m_vertices)
        if (IsUnderProfile({v.x, v.y})) {
          beyond = true;
          break;
        }
      if (!beyond) face->m_number = -1;
    }
}

// A plane with b near 0 contains the direction of view, so the face shows as a mere line and has
// no single depth at a point. It cannot hide anything and is left out of the group boxes.
void CSectionGenerator::MarkEdgeOnFaces() {
  for (auto& group : m_groups)
    for (auto& face : group->m_faces)
      if (face->m_projectionAxis != 3 && std::fabs(face->m_plane.b) <= 1e-7) face->m_edgeOn = 1;
}

// On a stop the groups not yet reached are still whole, so the callers must end without output
// when this returns false.
bool CSectionGenerator::ClipFaces() {
  // The perspective run opens no dialog, so the pointer can be null here.
  if (m_progress) {
    m_progress->SetTextRes(IDS_SECTION_CLIPPING, 1);
    m_progress->SetRange(static_cast<int32_t>(m_groups.size()));
  }
  for (size_t g = 0; g < m_groups.size(); ++g) {
    if (m_progress) m_progress->SetPos(static_cast<int32_t>(g));
    if (PollEscape()) return false;
    CFaceGroup& group = *m_groups[g];
    // The pieces are appended to the group as they are made; only the faces it had are clipped.
    const size_t count = group.m_faces.size();
    for (size_t f = 0; f < count; ++f) {
      // The reference holds while the clipper appends pieces, because the list moves the owning
      // pointers and not the faces.
      CFacePolygon& face = *group.m_faces[f];
      if (face.m_number == -1 || face.m_projectionAxis == 3) continue;
      CFaceClipper clipper(face, group, *this);
      clipper.Run();
    }
  }
  // Loose segments are clipped into a new list, which replaces the old one; those with nothing
  // left beyond the line drop out.
  std::vector<Segment3D> kept;
  for (const Segment3D& s : m_segments) {
    Segment3D clipped{};
    if (ClipLooseSegment(s, *this, clipped)) kept.push_back(clipped);
  }
  m_segments = std::move(kept);
  return true;
}

// The run

void CSectionGenerator::Run() {
  // A list that cannot grow ends the run as Escape does, without output.
  try {
    RunSteps();
  } catch (const std::bad_alloc&) {
    // By now the block owned inside RunSteps has been destroyed by the unwinding, so m_block must
    // not go on pointing at it.
    m_abort = 1;
    m_block = nullptr;
  }
}

// The order is fixed: planes need the turned vertices, clipping needs the planes, and the hiding
// steps need the edges and cut lines. Window and block are made after the last step that can be
// stopped without output, so Escape before that leaves nothing behind.
void CSectionGenerator::RunSteps() {
  // Each plan the cut takes is regenerated as its faces are collected: the others are not the cut's.
  CWaitCursor wait;
  CProgressHolder progress(2);
  m_progress = progress.Dialog();
  // The dialog is the holder's: the pointer goes with it on every way out.
  struct Forget {
    CProgressDlg*& progress;
    ~Forget() { progress = nullptr; }
  } forget{m_progress};
  if (m_progress) m_progress->SetTextRes(IDS_SECTION_RUNNING, 0);
  const CInterruptibleRun run;
  m_abort = 0;
  CollectFaces();
  CreateGrid();
  if (m_groups.empty()) return;
  Transform();
  for (auto& group : m_groups)
    for (auto& face : group->m_faces) ComputeFacePlane(*face);
  for (auto& group : m_groups) AddBendCuts(*group);
  RemoveFacesBeforeLine();
  MarkEdgeOnFaces();
  if (!ClipFaces()) return;
  // The block modes build no edges and no group boxes, so just the cut outlines and hatches reach
  // the block, and the hiding steps find nothing to remove there.
  if (m_mode == SECTION_MODE_DRAWING) {
    if (!BuildEdges()) return;
    ComputeGroupBoxes();
  }
  BuildCutPolygons();
  // The cut lines have to be in the list before the crossings are split, since they too divide the
  // edges running behind them.
  BuildCutLines();
  if (!SplitAtCrossings() || !RemoveHidden() || !HideInsideCutAreas()) return;
  if (m_mode == SECTION_MODE_DRAWING) {
    m_outputWindow = nullptr;
    char* format = LoadStringAlloc(IDS_SECTION_WINDOW_TITLE);
    std::string title;
    if (format) {
      const char* at = std::strstr(format, "%s");
      // The name is put in by hand in place of "%s", so a percent sign in it does no harm; a text
      // without the mark is used as it is.
      title = at ? std::string(format, static_cast<size_t>(at - format)) + m_settings.m_name + (at + 2) : format;
      std::free(format);
    }
    if (g_app && g_app->mainFrame) m_outputWindow = g_app->mainFrame->NewDrawingWindow(title.c_str(), true, true);
    if (!m_outputWindow) return;
  }
  // The block is the run's until the copy buffer takes it.
  std::unique_ptr<CBlock> block;
  if (m_mode != SECTION_MODE_DRAWING) {
    block = std::make_unique<CBlock>(m_plan);
    // A borrowed pointer for AddHatch and WriteLine, which choose the block over the window
    // whenever it is set.
    m_block = block.get();
    m_block->AssignHandle();
    m_block->m_notAllowedWorkingMode = m_mode == SECTION_MODE_FORMWORK ? 0 : 1;
  }
  for (const CCutLoop& loop : m_merged) AddHatch(loop);
  WriteOutput();
  if (m_block) {
    m_block->RecomputeExtent();
    // The block's lower-left corner goes to the origin, and the block turns as the section line runs in plan.
    const Box2D extent = m_block->m_extents;
    // The extent was copied before this, so moving the block does not alter the numbers it is
    // moved by. Turning comes second, about the corner that now lies at the origin.
    m_block->Move(-extent.minX, -extent.minY, 0);
    m_block->Rotate(m_settings.m_angle + (m_settings.m_side == 0 ? 180 : 0), Point2D{0, 0});
    auto* item = g_app && g_app->copyBuffer ? static_cast<CNamedObject*>(std::malloc(sizeof(CNamedObject))) : nullptr;
    if (!item) {
      // The local owner deletes the block on this return, so the member is cleared first.
      m_block = nullptr;
      return;
    }
    const CLayer* layer = g_layerTable ? g_layerTable->GetLayer(m_block->m_layer) : nullptr;
    // From here the copy buffer's item holds the block; m_block stays set so that OutputBlock can
    // still hand it out.
    item->object = block.release();
    item->text = strdup(layer ? layer->m_name : "");
    g_app->copyBuffer->Append(item);
  }
  if (m_outputWindow) m_outputWindow->RegenerateAll();
}

// Escape is polled at every tenth segment, at 9, 19 and so on, and the dialog's range is counted
// in tens to match.
void CSectionGenerator::WriteOutput() {
  if (m_progress) {
    m_progress->SetTextRes(IDS_SECTION_WRITING, 1);
    m_progress->SetRange(static_cast<int32_t>(m_sectionSegments.size() / 10));
  }
  for (size_t i = 0; i < m_sectionSegments.size(); ++i) {
    if (i % 10 == 9) {
      if (m_progress) m_progress->SetPos(static_cast<int32_t>(i / 10));
      // What was written stays.
      if (PollEscape()) return;
    }
    // A null entry was removed by an earlier step, while m_visible 0 marks a segment kept in the
    // list but not drawn.
    if (m_sectionSegments[i] && m_sectionSegments[i]->m_visible) WriteLine(*m_sectionSegments[i]);
  }
}

void CSectionGenerator::WriteLine(const CSectionSegment& segment) {
  if (m_block) {
    m_block->AddLine(segment.m_x1, segment.m_z1, segment.m_x2, segment.m_z2, segment.m_colour);
    return;
  }
  if (!m_outputWindow) return;
  auto* line = new CLine(m_outputWindow);
  // Section x becomes the drawing's x and the height its y.
  line->SetNodeXY(0, segment.m_x1, segment.m_z1);
  line->SetNodeXY(1, segment.m_x2, segment.m_z2);
  line->AssignHandle();
  line->AttachNode(0);
  line->AttachNode(1);
  line->UpdatePoints();
  m_outputWindow->GetObjectTable()->Add(line);
  line->m_color = segment.m_colour;
  line->RecomputeExtent();
}

// Works for both outputs. A loop whose class is none of the three below gets no hatch, and neither
// does one whose switch is off.
void CSectionGenerator::AddHatch(const CCutLoop& loop) {
  if (loop.m_points.size() < 3) return;
  // Concrete, walls and roofs each have their switch, pattern, colour, fill style and swatch.
  int index = -1;
  if (loop.m_class == 10) index = CSectionSettings::HATCH_CONCRETE;
  if (loop.m_class == 20) index = CSectionSettings::HATCH_WALLS;
  if (loop.m_class == 21) index = CSectionSettings::HATCH_ROOFS;
  if (index < 0 || !m_settings.m_hatchOn[index]) return;
  const BYTE style = m_settings.m_fillStyles[index];
  const int32_t swatch = m_settings.m_fillPatterns[index];
  // The empty swatch of the bitmap fills is no hatch at all.
  if (style == HATCH_TYPE_BITMAP && swatch == 25000) return;
  const char* patterns[3] = {m_settings.m_patternFile1, m_settings.m_patternFile2, m_settings.m_patternFile3};
  // In the block modes there is no output window, so the hatch is made for the plan the run
  // started from.
  CDrawingWnd* owner = m_mode == SECTION_MODE_DRAWING ? m_outputWindow : m_plan;
  if (!owner) return;
  auto* hatch = new CHatch(owner);
  hatch->m_type = style;
  hatch->m_bitmapId = swatch;
  hatch->m_color = m_settings.m_hatchColors[index];
  hatch->m_angle = 0;
  hatch->m_scale = 1;
  hatch->SetPatternFileName(patterns[index]);
  std::snprintf(hatch->m_pattern.m_fileName, sizeof hatch->m_pattern.m_fileName, "%s", patterns[index]);
  hatch->m_pattern.Load();
  hatch->TransformPattern();
  // The nodes have to exist before their co-ordinates are set one by one.
  hatch->AddNodePoints(static_cast<int32_t>(loop.m_points.size()));
  for (size_t k = 0; k < loop.m_points.size(); ++k)
    hatch->SetNodeXY(static_cast<int32_t>(k), loop.m_points[k].x, loop.m_points[k].y);
  hatch->AssignHandle();
  if (m_block) {
    m_block->AddObject(hatch);
  } else {
    owner->GetObjectTable()->Add(hatch);
    hatch->RecomputeExtent();
  }
}

// The perspective

void CSectionGenerator::RunPerspective(CDrawObject* camera, int32_t renderMode) {
  // When memory runs out, the render settings lent to the camera are given back as the stack
  // unwinds, before the abort byte is set here.
  try {
    RunPerspectiveSteps(camera, renderMode);
  } catch (const std::bad_alloc&) {
    m_abort = 1;
  }
}

// Goes the same way as a section as far as the clipping but leaves out the bend cuts and the
// edge-on marks, because it makes no cut outlines and tests no hidden lines.
void CSectionGenerator::RunPerspectiveSteps(CDrawObject* camera, int32_t renderMode) {
  // The cast gives null for a null camera as well as for an object of another type, and both end
  // here.
  auto* view = dynamic_cast<CLight*>(camera);
  if (!view || !g_objectSettings) return;
  // Only Escape pressed from here on, while the faces are cut or the picture traced, asks whether to stop.
  const CInterruptibleRun run;
  m_abort = 0;
  CollectFaces();
  if (m_groups.empty()) return;
  Transform();
  for (auto& group : m_groups)
    for (auto& face : group->m_faces) ComputeFacePlane(*face);
  RemoveFacesBeforeLine();
  if (!ClipFaces()) return;
  // The cut building goes back to where it stands in the plans, so that the camera sees it as a render from it
  // does: from the camera's place, along its angles, under the sun and the lights of the storeys taken.
  ReturnToPlan();
  auto* plan = dynamic_cast<CDrawingWnd*>(view->GetWindow());
  const CStory* storey = plan ? plan->GetOwnerStory() : nullptr;
  CRenderSettings& render = g_objectSettings->m_render;
  // These have to come before AimAtCameraView, which overwrites the settings, and last until the
  // picture is done.
  CLent<double> x(render.m_cameraX), y(render.m_cameraY), z(render.m_cameraZ);
  CLent<double> aboutX(render.m_angleAboutX), aboutY(render.m_angleAboutY), aboutZ(render.m_angleAboutZ);
  AimAtCameraView(render, *view, storey ? storey->m_elevation : 0);
  const std::string title = CameraViewTitle(renderMode != 0, *view, storey ? storey->m_name : "");
  C3DScene scene(0, title.c_str());
  scene.BuildFromFaceList(*this);
  AddLights(scene);
  if (renderMode == 0)
    Raytrace(scene);
  else
    DrawWireFaces(scene);
}

// Undoes Transform in reverse order, adding the shift first and then turning back. With direction
// 90 and shift (2, -7) the plan point (3, 5) had become (3, 4); adding the shift gives (5, -3),
// and turning gives (3, 5) again.
void CSectionGenerator::ReturnToPlan() {
  auto back = [&](Point3D& p) {
    const Point2D t = Turned({p.x + m_shift.x, p.y + m_shift.y}, m_directionAngle);
    p.x = t.x;
    p.y = t.y;
  };
  for (auto& group : m_groups)
    for (auto& face : group->m_faces) {
      if (face->m_number == -1) continue;
      for (Point3D& v : face->m_vertices) back(v);
      for (auto& hole : face->m_holes)
        for (Point3D& p : hole->m_points) back(p);
    }
}

// Takes the same storeys as CollectFaces but does not ask for the selection, so a light counts
// even when just selected objects are cut.
void CSectionGenerator::AddLights(C3DScene& scene) const {
  CProject* project = GetOpenProject();
  if (!project) return;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CStory* storey = project->GetStory(i);
    CDrawingWnd* window = storey ? storey->GetWindow() : nullptr;
    if (!window || (m_settings.m_wholeProject == 0 && window != m_plan)) continue;
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      if (!object || object->GetKind() != KIND_LS) return;
      if (!object->IsLayerOn() || !window->m_displayFlags.IsVisible(object)) return;
      // The lift is lent to the light so that it stands at its storey's elevation, and is put back
      // before the next object.
      const double lift = scene.m_lift;
      scene.m_lift = storey->m_elevation;
      object->BuildRenderFaces(&scene);
      scene.m_lift = lift;
    });
  }
}
