// The check of the project against the earthquake code before a calculation report is shown, and the section
// adequacy list "Kesit.yet" of the members whose section or reinforcement is insufficient.
#include "reports/PreReportCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "design/CodeChecks.h"
#include "design/Rules.h"
#include "foundation/FileUtils.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/ShellServices.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "ui/BaseDialog.h"

namespace {

// The flags, by their place in the record.
enum : size_t {
  PRECHECK_ALPHA = 0,
  PRECHECK_SECTIONS = 1,
  PRECHECK_WEAK_STOREY = 2,
  PRECHECK_C16_WITHOUT_PANELS = 3,
  PRECHECK_MODE_COUNT = 4,
  PRECHECK_DRIFT = 5,
  PRECHECK_SECOND_ORDER = 6,
  PRECHECK_EQUIVALENT_METHOD = 7,
  PRECHECK_PANELS_WITH_HIGH_R = 8,
  PRECHECK_PANEL_MOMENT_SHARE = 9,
  PRECHECK_BEAM_STEEL = 10,
  PRECHECK_COLUMN_STEEL = 11,
  PRECHECK_STRIP_STEEL = 12,
  PRECHECK_SLAB_STEEL = 13,
  PRECHECK_FOOTING_STEEL = 14,
  PRECHECK_LOADS_NOT_CURRENT = 15,
};

// The limits, each a hair beyond its round value as the code's single-precision constants were.
constexpr double kAlphaLimit = 0.69999983;
constexpr double kWeakStoreyLimit = 0.59999984;
constexpr double kSecondOrderLimit = 0.12;
constexpr double kTorsionLimit = 1.2;
constexpr double kHeightWithSoftStorey = 25.0000026;
constexpr double kHeightInLowZones = 60.0000061;
constexpr double kHeightInHighZones = 75.0000076;
constexpr double kBehaviourLimit = 7.0000008;
constexpr double kBehaviourSeven = 8e-7;
constexpr double kPanelMomentShareLimit = 0.750000175;
// Storey values the analysis never computed are zero.
constexpr double kUncomputed = 1e-7;
constexpr double kInverseGravity = 0.1019367991845056;  // 1 / 9.81
constexpr double kParticipatingShare = 0.9;
// Concrete grade C16, which a high-ductility frame without panels must not use in zones 1 and 2.
constexpr int32_t kGradeC16 = 16;

double StoreyWeightOf(const CStory& story) {
  const auto& v = story.m_values;
  return v[STORY_DEAD_LOAD] + v[STORY_LIVE_LOAD_FACTOR] * v[STORY_LIVE_LOAD];
}

bool IsComputedRatio(double ratio) { return std::fabs(ratio) > kUncomputed; }

std::vector<CDrawObject*> StoreyPlanObjects(const CStory& story) {
  std::vector<CDrawObject*> objects;
  if (CDrawingWnd* window = story.GetWindow())
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) { objects.push_back(object); });
  return objects;
}

// The program that opens the list: the desktop's opener, which shows a text file in the desktop's text viewer.
constexpr char kListOpener[] = "xdg-open";

// Whether this run of the program has said that no program could open the list: reports come one after another,
// and the person who has been told where the list lies once need not be told before each.
bool g_listNotOpenedTold = false;

// The section adequacy list: a line per member, "ADI=name   KATI=storey".
class CAdequacyList {
 public:
  CAdequacyList() : m_path(ShellServices().ProgramFolder() + "\\" + SECTION_ADEQUACY_LIST) {
    m_stream = m_file.Open(m_path.c_str(), "wt");
  }
  void Add(const CDrawObject& member, const CStory& story) {
    m_hasLines = true;
    if (m_stream) std::fprintf(m_stream, "ADI=%s   KATI=%s\n", member.m_entityId, story.m_name);
  }
  // Puts the list in place and opens it in the desktop's text viewer when it has lines.
  void Close() {
    if (m_stream) m_file.Commit();
    m_stream = nullptr;
    if (!m_hasLines) return;
    // Started on its own, not waited for; the list's path is its one argument.
    const std::string folder = ShellServices().ProgramFolder();
    const HINSTANCE opened =
        ::ShellExecuteA(ShellServices().MainFrameWindow(), "open", m_path.c_str(), nullptr, folder.c_str(), SW_SHOW);
    if (reinterpret_cast<INT_PTR>(opened) > 32 || g_listNotOpenedTold) return;
    // Nothing could be started to show it: the user is told where the list is, once.
    g_listNotOpenedTold = true;
    const std::string shown = ShownPath(m_path.c_str());
    std::vector<char> text(RES_STRING_SIZE + shown.size(), '\0');
    FormatResString(text.data(), text.size(), IDS_LIST_NOT_OPENED, kListOpener, shown.c_str());
    ShowMessageText(text.data(), MB_OK | MB_ICONINFORMATION);
  }

 private:
  std::string m_path;
  CReplacingFile m_file;
  FILE* m_stream = nullptr;
  bool m_hasLines = false;
};

}  // namespace

bool CProjectErrorRecord::Any() const {
  return std::any_of(m_flags.begin(), m_flags.end(), [](BYTE flag) { return flag != 0; });
}

bool CProjectErrorRecord::WriteSectionAdequacyList() {
  m_flags.fill(0);
  CProject* project = GetOpenProject();
  if (!project || !g_designSettings || project->m_codeEdition == 0) return false;
  const CProjectParameters& parameters = g_designSettings->m_project;
  const int32_t storeys = project->GetStoryCount();
  auto each = [&](auto work) {
    for (int32_t i = 0; i < storeys; ++i)
      if (CStory* story = project->GetStory(i)) work(i, *story);
  };

  // The alpha ratios of the strong-column rule.
  each([&](int32_t, CStory& story) {
    for (double ratio : story.m_strongColumnRatios)
      if (!(ratio >= kAlphaLimit)) m_flags[PRECHECK_ALPHA] = 1;
  });

  // Members with design warnings; a chain of spans is judged by its first span.
  CAdequacyList list;
  each([&](int32_t, CStory& story) {
    for (CDrawObject* object : StoreyPlanObjects(story)) {
      if (object->GetKind() == KIND_BEAM) {
        const auto* beam = dynamic_cast<const CBeam*>(object);
        if (beam && !IsFirstSpan(beam)) continue;
      }
      if (!object->HasDesignProblem()) continue;
      list.Add(*object, story);
      m_flags[PRECHECK_SECTIONS] = 1;
    }
  });

  // Weak storeys.
  each([&](int32_t i, CStory&) {
    CWeakStoreyReport report;
    report.storey = i;
    CheckWeakStoreyB1(&report);
    for (const CWeakStoreyDirection& direction : report.directions)
      if (IsComputedRatio(direction.ratio) && !(direction.ratio >= kWeakStoreyLimit)) m_flags[PRECHECK_WEAK_STOREY] = 1;
  });

  // C16 in a high-ductility frame of the two strongest zones, in a storey without panels.
  const int32_t zone = parameters.m_earthquakeZone;
  if (project->m_ductilityLevel == 1 && (zone == 1 || zone == 2)) {
    const auto& grades = parameters.m_concreteClasses;
    const bool c16 = grades[0] == kGradeC16 || grades[1] == kGradeC16 || grades[6] == kGradeC16;
    each([&](int32_t, CStory& story) {
      const std::vector<CDrawObject*> objects = StoreyPlanObjects(story);
      const bool panels = std::any_of(objects.begin(), objects.end(),
                                      [](const CDrawObject* o) { return GetEffectiveKind(o) == KIND_PANEL; });
      if (!panels && c16) m_flags[PRECHECK_C16_WITHOUT_PANELS] = 1;
    });
  }

  // The modes of the mode superposition must carry 90 % of the mass above the basement.
  if (project->m_analysisMode == 1) {
    for (int32_t direction = 0; direction < 2; ++direction) {
      double mass = 0, participating = 0;
      each([&](int32_t, CStory& story) {
        if (story.m_number > parameters.m_rigidBasementStorey) mass += StoreyWeightOf(story) * kInverseGravity;
        const CStoryQuakeData& quake = direction == 0 ? story.m_quakeX : story.m_quakeY;
        for (int32_t mode = 0; mode < quake.GetRowCount(); ++mode) participating += quake.At(mode, QUAKE_MASS_SHARE);
      });
      if (kParticipatingShare * mass > participating) m_flags[PRECHECK_MODE_COUNT] = 1;
    }
  }

  // Drift beyond its limit.
  each([&](int32_t, CStory& story) {
    if (story.m_irregularity[STORY_FLAG_DRIFT]) m_flags[PRECHECK_DRIFT] = 1;
  });

  // The second-order indicator of every storey and drift case, and the torsion ratios for the equivalent method.
  std::array<double, 2> equivalent{}, dynamic{};
  SumStoreyQuakeForces(equivalent, dynamic);
  const double beta = GetDynamicBaseShearBeta();
  double torsion = 0;
  each([&](int32_t i, CStory& story) {
    CStoreyDriftReport report;
    report.storey = i;
    CheckStoreyDriftAndTorsion(&report);
    for (int32_t j = 0; j < 4; ++j) {
      const CStoreyDriftCase& drift = report.cases[static_cast<size_t>(j)];
      torsion = std::max(torsion, drift.torsionRatio);
      const size_t d = j < 2 ? 0 : 1;
      const double a = equivalent[d], b = dynamic[d];
      double k = 1;
      if (beta * a > b) {
        // Without dynamic forces there is no scale to take: nothing to judge.
        if (b == 0 || !std::isfinite(b)) continue;
        k = beta * a / b;
      }
      const double divisor = k * SumStoreyEquivalentForces(i, j) * story.m_height;
      if (divisor == 0 || !std::isfinite(divisor)) continue;
      const double theta = SumStoreyWeightsAbove(i) * drift.largest / divisor;
      if (theta > kSecondOrderLimit) m_flags[PRECHECK_SECOND_ORDER] = 1;
    }
  });

  // Where the equivalent method may not be used.
  if (project->m_analysisMode == 2) {
    double height = 0;
    bool torsional = false, soft = false;
    each([&](int32_t, CStory& story) {
      height += story.m_height;
      torsional = torsional || story.m_irregularity[STORY_FLAG_TORSION] != 0;
      soft = soft || story.m_irregularity[STORY_FLAG_SOFT] != 0;
    });
    bool refused = torsion > kTorsionLimit;
    if (zone == 1 || zone == 2)
      refused = refused || torsional || height > (soft ? kHeightWithSoftStorey : kHeightInLowZones);
    else if (zone == 3 || zone == 4)
      refused = refused || height > kHeightInHighZones;
    if (refused) m_flags[PRECHECK_EQUIVALENT_METHOD] = 1;
  }

  // Panels above the basement and the behaviour factor.
  const double R = GetBehaviourFactorR();
  if (CountProjectPanels(false) > 0 && R > kBehaviourLimit) m_flags[PRECHECK_PANELS_WITH_HIGH_R] = 1;
  if (std::fabs(R - 7) <= kBehaviourSeven)
    each([&](int32_t, CStory& story) {
      for (int32_t loadCase = 0; loadCase < 4; ++loadCase) {
        CStoreyColumnForces forces;
        SumStoreyColumnForces(&story, loadCase, forces);
        for (double share : {forces.m_wallShareX, forces.m_wallShareY})
          if (IsComputedRatio(share) && share > kPanelMomentShareLimit) m_flags[PRECHECK_PANEL_MOMENT_SHARE] = 1;
      }
    });

  // Members whose provided steel is less than required.
  each([&](int32_t, CStory& story) {
    for (CDrawObject* object : StoreyPlanObjects(story)) {
      auto missing = [&](size_t flag) {
        list.Add(*object, story);
        m_flags[flag] = 1;
      };
      const int32_t kind = GetDesignKind(object);
      if (kind == KIND_BEAM) {
        const auto* beam = dynamic_cast<const CBeam*>(object);
        if (beam && beam->IsUnderReinforced()) missing(PRECHECK_BEAM_STEEL);
      }
      if (kind == KIND_STRIP_FOUNDATION) {
        const auto* strip = dynamic_cast<const CStripFoundation*>(object);
        if (strip && strip->IsUnderReinforced()) missing(PRECHECK_STRIP_STEEL);
      }
      if (object->GetKind() == KIND_SLAB) {
        const auto* slab = dynamic_cast<const CSlab*>(object);
        if (slab && slab->HasUnderReinforcedStrip()) missing(PRECHECK_SLAB_STEEL);
      }
      if (object->GetKind() == KIND_SINGLE_FOOTING) {
        const auto* footing = dynamic_cast<const CSingleFooting*>(object);
        if (footing && footing->IsUnderReinforced()) missing(PRECHECK_FOOTING_STEEL);
      }
      // A column, or a short panel taken as the column it stands for on the first span of its chain.
      const bool columnLike = object->GetKind() == KIND_COLUMN || kind == KIND_PANEL;
      if (columnLike && HasUnderReinforcedMember(object)) missing(PRECHECK_COLUMN_STEEL);
    }
  });
  list.Close();

  // Analyses that are not current.
  for (size_t i = 0; i < project->m_analysisDone.size(); ++i)
    if (!project->m_analysisDone[i]) m_flags[PRECHECK_LOADS_NOT_CURRENT + i] = 1;
  return Any();
}

void ForgetSectionAdequacyListNotice() { g_listNotOpenedTold = false; }

bool RunPreReportCheck() {
  if (!g_designSettings || !g_designSettings->m_project.m_checkBeforeReport) return true;
  CProjectErrorRecord record;
  if (!record.WriteSectionAdequacyList()) return false;
  CProjectErrorsDlg dialog(CWnd::FromHandle(ShellServices().MainFrameWindow()), record.m_flags);
  DoModalRefocus(dialog);
  return true;
}
