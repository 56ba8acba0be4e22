// The load analysis's storey values: dead weight, live load, the centre of the vertical members and the plan extents,
// and the cantilever ends of beams and strip foundations.
#include "analysis/loads/StoreyWeights.h"

#include <cmath>
#include <cstring>

#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ElementMeasures.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"

namespace {

// Works out what a storey weighs, where its columns and panels centre, how far its plan reaches,
// and which beam and strip foundation ends hang free. The weights are returned for the caller to
// store, the centre and extents go straight into the storey's m_values, and the cantilever results
// become option flags on the objects. RunLoadTakeDown asks for weights, centre and flags on every
// storey before it transfers loads, and for the extents after the frame run. The earthquake
// analysis builds its storey masses from the stored dead and live loads.
constexpr double kKilogramsToTonnes = 0.001;
// The extents start beyond any co-ordinate, so that the first member sets them.
constexpr double kFarValue = 1.7e200;

// TransferStoreyLoads makes the same choice, and the two must agree: otherwise the storey weight
// would count walls that the beams do not carry, or the reverse. Without settings the drawn walls
// count.
bool UserBeamLoadsChosen() { return g_designSettings && g_designSettings->m_project.m_userBeamLoads != 0; }

// A column or a panel standing at the node holds a chain end there.
bool IsNodeSupported(const CNode* node) {
  // An end without a node counts as free.
  if (!node) return false;
  if (node->GetColumnCount() > 0) return true;
  // Panels sit in the node's beam list as KIND_BEAM and differ by subtype, so a plain beam meeting
  // the node is no support.
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
    if (member && member->GetKind() == KIND_BEAM && member->GetSubtype() == BEAM_SUBTYPE_PANEL) return true;
  }
  return false;
}

// Widens the limit by the value unless the value lies within the comparison tolerance of it.
void Widen(double& limit, double value, bool larger) {
  if (NearlyEqual(value, limit, 1e-7)) return;
  if (larger ? value > limit : value < limit) limit = value;
}

}  // namespace

CStory* FindStoreyAbove(const CStory& storey) {
  const CProject* project = storey.m_project;
  if (!project) return nullptr;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CStory* other = project->GetStory(i);
    // Storeys match by number, not by their place in the project, so a gap in the numbering gives
    // null. A match without a plan window ends the search too.
    if (other && other != &storey && other->m_number == storey.m_number + 1)
      return other->GetWindow() ? other : nullptr;
  }
  return nullptr;
}

double ComputeDeadWeight(CDrawingWndModel* window, CDrawingWndModel* above) {
  if (!window) return 0;
  double weight = 0;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    const int32_t kind = object->GetKind();
    // A wall drawn here is weighed with the storey below, through that call's `above`; adding it
    // here would count it twice.
    if (kind != KIND_WALL && kind != KIND_STRIP_FOUNDATION) weight += ElementDeadLoad(object);
  });
  // The two wall sources exclude each other, because the beams' own wall loads stand in for the
  // drawn walls.
  if (UserBeamLoadsChosen()) {
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      if (GetDesignKind(object) != KIND_BEAM) return;
      const auto* beam = static_cast<const CBeam*>(object);
      Segment2D span{};
      GetClearSpanPoints(beam, span);
      // A clear span of 4 with a wall load of 500 adds 4 × 500 × 0.001 = 2 t.
      weight += PointDistance2D(span.p1, span.p2) * beam->m_wallLoad * kKilogramsToTonnes;
    });
  } else if (above) {
    // Walls are drawn in the plan they stand in: those of the storey above stand on this floor.
    ForEach<CDrawObject>(above->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == KIND_WALL) weight += ElementDeadLoad(object);
    });
  }
  return weight;
}

double ComputeStoreyDeadWeight(const CStory& storey) {
  const CStory* above = FindStoreyAbove(storey);
  return ComputeDeadWeight(storey.GetWindow(), above ? above->GetWindow() : nullptr);
}

double ComputeLiveLoad(CDrawingWndModel* window) {
  if (!window) return 0;
  double load = 0;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) { load += ElementLiveLoad(object); });
  return load;
}

void ComputeStoreyRigidityCentre(CStory& storey) {
  double sum = 0, sumX = 0, sumY = 0;
  if (CDrawingWndModel* window = storey.GetWindow()) {
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      const int32_t kind = GetDesignKind(object);
      if (kind != KIND_COLUMN && kind != KIND_PANEL) return;
      // Concrete volume is the weighting: volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 /
      // 4 = 3.
      const double w = ElementConcreteVolume(object);
      double x = 0, y = 0;
      if (kind == KIND_COLUMN) {
        ObjectCentroid(object, &x, &y);
      } else {
        Segment2D line{};
        MemberCentreLine(object, line);
        x = (line.p1.x + line.p2.x) / 2;
        y = (line.p1.y + line.p2.y) / 2;
      }
      sum += w;
      sumX += w * x;
      sumY += w * y;
    });
  }
  // Keeps a plan without columns or panels, or without a window, from dividing by zero.
  const bool weighed = std::fabs(sum) > 1e-7;
  storey.m_values[STORY_CENTRE_X] = weighed ? sumX / sum : 0;
  storey.m_values[STORY_CENTRE_Y] = weighed ? sumY / sum : 0;
}

void ComputeStoreyExtents(CStory& storey) {
  double maxX = -kFarValue, maxY = -kFarValue, minX = kFarValue, minY = kFarValue;
  if (CDrawingWndModel* window = storey.GetWindow()) {
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      const int32_t kind = object->GetKind();
      // This is the plain kind, so panels, which are stored as KIND_BEAM, widen the extents as
      // well.
      if (kind != KIND_COLUMN && kind != KIND_BEAM && kind != KIND_STRUCT_SLAB_EDGE) return;
      const Box2D& box = object->m_extents;
      Widen(maxX, box.maxX, true);
      Widen(maxY, box.maxY, true);
      Widen(minX, box.minX, false);
      Widen(minY, box.minY, false);
    });
  }
  storey.m_values[STORY_MAX_X] = maxX;
  storey.m_values[STORY_MAX_Y] = maxY;
  storey.m_values[STORY_MIN_X] = minX;
  storey.m_values[STORY_MIN_Y] = minY;
}

bool HasSameNamedMemberAtEnd(const CDrawObject* member, int32_t end) {
  const CNode* node = member ? member->GetNode(end) : nullptr;
  if (!node) return false;
  const int32_t list = member->GetKind() == KIND_BEAM ? NODE_LIST_BEAMS : NODE_LIST_FOUNDATIONS;
  const int32_t count = node->GetMemberCount(list);
  for (int32_t i = 0; i < count; ++i) {
    const CDrawObject* a = node->MemberAt(list, i);
    // Any pair at the node counts, so the two matching members need not include `member` itself.
    if (!a || a->GetKind() != member->GetKind()) continue;
    for (int32_t j = i + 1; j < count; ++j) {
      const CDrawObject* b = node->MemberAt(list, j);
      // The identity test keeps an object listed twice at the node from matching its own name.
      if (b && b != a && b->GetKind() == member->GetKind() && std::strcmp(a->m_entityId, b->m_entityId) == 0)
        return true;
    }
  }
  return false;
}

void MarkCantileverEnds(CDrawingWndModel* window) {
  if (!window) return;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    const int32_t kind = object->GetKind();
    if (kind != KIND_BEAM && kind != KIND_STRIP_FOUNDATION) return;
    // The user's choice skips the whole derivation, but the check for both flags below still
    // applies.
    if (!object->HasOption(OPTION_USERCONSOLE)) {
      // Clearing first lets a repeated run drop flags that a changed model no longer earns.
      object->SetOptionFlags(OPTION_LCONSOLE | OPTION_RCONSOLE, false);
      const bool isBeam = kind == KIND_BEAM;
      const auto* beam = isBeam ? static_cast<const CBeam*>(object) : nullptr;
      const auto* footing = isBeam ? nullptr : static_cast<const CStripFoundation*>(object);
      // Support is judged at the two ends of the whole chain, not at this span's own ends.
      const CDrawObject* first = isBeam ? static_cast<const CDrawObject*>(GetFirstSpan(beam))
                                        : static_cast<const CDrawObject*>(GetFirstFoundationSpan(footing));
      const CDrawObject* last = isBeam ? static_cast<const CDrawObject*>(GetLastSpan(beam))
                                       : static_cast<const CDrawObject*>(GetLastFoundationSpan(footing));
      const bool startHeld = IsNodeSupported(first ? first->GetNode(0) : nullptr);
      const bool endHeld = IsNodeSupported(last ? last->GetNode(1) : nullptr);
      // With both ends held or both free, neither branch runs and the flags stay cleared.
      if (!startHeld && endHeld) {
        const bool carriedOn = isBeam ? GetChainStartAlignedMember20(beam) != nullptr
                                      : GetFoundationChainStartAligned20(footing) != nullptr;
        if (!carriedOn) object->SetOptionFlags(OPTION_LCONSOLE, true);
        // This looks at the object's own start node, unlike the chain test above. If two spans
        // named alike meet there, the chain runs on through the node, so the inner span loses the
        // flag and the outermost one keeps it.
        if (HasSameNamedMemberAtEnd(object, 0)) object->SetOptionFlags(OPTION_LCONSOLE, false);
      }
      if (!endHeld && startHeld) {
        const bool carriedOn =
            isBeam ? GetChainEndAlignedMember20(beam) != nullptr : GetFoundationChainEndAligned20(footing) != nullptr;
        if (!carriedOn) object->SetOptionFlags(OPTION_RCONSOLE, true);
        if (HasSameNamedMemberAtEnd(object, 1)) object->SetOptionFlags(OPTION_RCONSOLE, false);
      }
      // For foundations the separate cantilever tests can only take a flag away, never set one.
      if (footing) {
        if (!IsFoundationLeftCantilever(footing)) object->SetOptionFlags(OPTION_LCONSOLE, false);
        if (!IsFoundationRightCantilever(footing)) object->SetOptionFlags(OPTION_RCONSOLE, false);
      }
    }
    // A member free at both ends is no cantilever, whoever set the flags.
    if (object->HasOption(OPTION_LCONSOLE) && object->HasOption(OPTION_RCONSOLE))
      object->SetOptionFlags(OPTION_LCONSOLE | OPTION_RCONSOLE, false);
  });
}
