// Display names, the sorted orders of member lists and the panel counts.
#include "structure/MemberNames.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/MemberChains.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

namespace {

// The largest name number the sorts look at; names with larger numbers keep their order after these.
constexpr int32_t kNoNumber = 2147483000;

std::string UpperName(const CDrawObject* member) {
  char name[ENTITY_ID_SIZE] = {};
  static_assert(sizeof name == sizeof member->m_entityId);
  std::memcpy(name, member->m_entityId, sizeof name - 1);
  CharUpperA(name);
  return name;
}

const char* StoreyIndexOf(const CDrawObject* member) {
  const auto* window = dynamic_cast<const CDrawingWnd*>(member->GetWindow());
  const CStory* storey = window ? window->GetOwnerStory() : nullptr;
  return storey ? storey->m_indexText : "";
}

int32_t NamingDigits() { return g_designSettings ? g_designSettings->m_project.m_numbering : 3; }

bool BeginsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Names compare byte by byte as unsigned characters, as strcmp does.
bool NameBelow(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// Selection by name from position `from`: the smallest remaining name is looked for from the first remaining one,
// so that names beginning with the highest bytes ("ş", "ÿ") take their places too. Only members `eligible` accepts
// take part; false when none does.
template <typename T, typename Eligible>
bool SwapSmallestNameTo(T** members, int32_t from, int32_t n, Eligible eligible) {
  bool found = false;
  for (int32_t j = from; j < n; ++j) {
    if (!eligible(members[j])) continue;
    if (!found || NameBelow(members[j]->m_entityId, members[from]->m_entityId)) std::swap(members[from], members[j]);
    found = true;
  }
  return found;
}

// Selection by the number in the name, among the eligible members with a nonzero one.
template <typename T, typename Eligible>
bool SwapSmallestNumberTo(T** members, int32_t from, int32_t n, Eligible eligible) {
  bool found = false;
  int32_t best = kNoNumber;
  for (int32_t j = from; j < n; ++j) {
    const int32_t number = GetNameNumber(members[j]->m_entityId);
    if (number == 0 || number >= best || !eligible(members[j])) continue;
    best = number;
    std::swap(members[from], members[j]);
    found = true;
  }
  return found;
}

// The line sort over either kind of member: `beyond` (end, member) is the member beyond that end of its chain.
template <typename T, typename Beyond>
void SortLines(T** members, int32_t n, Beyond beyond) {
  if (!members || n <= 1) return;
  const auto beginsLine = [&](const T* member) { return beyond(0, member) == nullptr; };
  int32_t f = 0;
  while (f < n) {
    if (!SwapSmallestNumberTo(members, f, n, beginsLine) && !SwapSmallestNameTo(members, f, n, beginsLine)) return;
    int32_t last = f;
    for (const T* follower = beyond(1, members[f]); follower && last + 1 < n; follower = beyond(1, members[last])) {
      int32_t at = -1;
      for (int32_t k = 0; k < n; ++k)
        if (members[k] == follower) at = k;
      // A follower already placed closes a ring of lines: the line ends there.
      if (at <= last) break;
      std::swap(members[last + 1], members[at]);
      ++last;
    }
    f = last + 1;
  }
}

}  // namespace

void NormalizeNamePrefix(const CDrawObject* member, const char* upperName, const char* prefix, std::string& out,
                         int32_t prefixLength) {
  if (!member || !upperName || !prefix) return;
  const size_t length = std::strlen(upperName);
  const char* rest = upperName + std::min(length, static_cast<size_t>(prefixLength < 0 ? 0 : prefixLength));
  if (std::strtol(rest, nullptr, 10) == 0) {
    out = member->m_entityId;
    return;
  }
  const int32_t zeros = NamingDigits() - static_cast<int32_t>(std::strlen(rest));
  if (zeros < 0) {
    out = member->m_entityId;
    return;
  }
  out = prefix;
  out += StoreyIndexOf(member);
  if (zeros > 1) out.append(static_cast<size_t>(zeros - 1), '0');
  out += rest;
}

void GetMemberDisplayName(const CDrawObject* member, std::string& out) {
  if (!member) return;
  const std::string upper = UpperName(member);
  const char* tested = nullptr;
  const char* written = nullptr;
  bool ribbed = false;
  switch (member->GetKind()) {
    case KIND_BEAM:
      tested = written = member->GetSubtype() == BEAM_SUBTYPE_PANEL ? "P" : "K";
      break;
    case KIND_TIE_BEAM:
      tested = written = "BK";
      break;
    case KIND_STRIP_FOUNDATION:
      tested = written = "TK";
      break;
    case KIND_SINGLE_FOOTING:
      tested = written = "T";
      break;
    case KIND_COLUMN: {
      const auto* column = dynamic_cast<const CColumn*>(member);
      tested = "S";
      written = column && column->ActsAsPanel() ? "P" : "S";
      break;
    }
    case KIND_SLAB: {
      const auto* slab = dynamic_cast<const CSlab*>(member);
      const bool raft = slab && slab->m_type == SLAB_TYPE_RAFT;
      tested = written = raft ? "RD" : "D";
      ribbed = !raft && slab && slab->m_construction == SLAB_RIBBED;
      break;
    }
    default:
      return;
  }
  if (!BeginsWith(upper, tested)) {
    out = member->m_entityId;
    return;
  }
  NormalizeNamePrefix(member, upper.c_str(), written, out, static_cast<int32_t>(std::strlen(tested)));
  // A ribbed slab is a joist floor: "N" in place of the "D" of a slab, also on a name kept as stored.
  if (ribbed && !out.empty()) out[0] = 'N';
}

void GetSlabStripDisplayName(const CDrawObject* slab, int32_t direction, std::string& out) {
  if (!slab) return;
  const std::string upper = UpperName(slab);
  if (!BeginsWith(upper, "D")) {
    out = slab->m_entityId;
    return;
  }
  const auto* floor = dynamic_cast<const CSlab*>(slab);
  NormalizeNamePrefix(slab, upper.c_str(), floor && floor->m_construction == SLAB_RIBBED ? "N" : "D", out, 1);
  if (direction == 1) out += 'A';
}

int32_t GetNameNumber(const char* name) {
  if (!name) return 0;
  while (*name && (*name < '0' || *name > '9')) ++name;
  if (!*name) return 0;
  const long value = std::strtol(name, nullptr, 10);
  return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

void SortMembersByName(CDrawObject** members, int32_t n) {
  if (!members || n <= 1) return;
  const auto any = [](const CDrawObject*) { return true; };
  int32_t i = 0;
  while (i < n && SwapSmallestNumberTo(members, i, n, any)) ++i;
  for (; i < n; ++i) SwapSmallestNameTo(members, i, n, any);
}

void SortBeamLines(CBeam** members, int32_t n) {
  SortLines(members, n, [](int32_t end, const CBeam* member) { return GetBeamBeyondChainEnd(end, member); });
}

void SortFoundationLines(CStripFoundation** footings, int32_t n) {
  SortLines(footings, n,
            [](int32_t end, const CStripFoundation* footing) { return GetFoundationBeyondChainEnd(end, footing); });
}

int32_t CountPanelsAtNode(const CNode* node) {
  if (!node) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
    if (member && member->GetSubtype() == BEAM_SUBTYPE_PANEL) ++count;
  }
  return count;
}

int32_t CountWindowPanels(CDrawingWndModel* window) {
  if (!window) return 0;
  int32_t count = 0;
  ForEach<CDrawObject>(window->GetObjectTable(), [&count](CDrawObject* object) {
    if (GetEffectiveKind(object) == KIND_PANEL) ++count;
  });
  return count;
}

int32_t CountProjectPanels(bool includeAll) {
  const CProject* project = GetOpenProject();
  if (!project) return 0;
  const int32_t basement = g_designSettings ? g_designSettings->m_project.m_rigidBasementStorey : -1;
  int32_t count = 0;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* storey = project->GetStory(i);
    if (!storey || (!includeAll && storey->m_number <= basement)) continue;
    count += CountWindowPanels(storey->GetWindow());
  }
  return count;
}
