// One storey of the building: its record in the project file, its levels and the forces the analyses read.
#include "model/Story.h"

#include <cmath>
#include <cstring>

#include "foundation/GeometryRecords.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndHost.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/SettingsRecord.h"
#include "resources/model.h"

// Keeps one storey's record: it reads and writes the fields in a fixed order, moves the floor
// level together with the storey below, and works out lateral and basement forces from the quake
// records or the stored values. Load and Save must list the fields in the same order, with the
// plan window's contents last. The window pointer goes with an ownership flag, and Load, CopyTo
// and the destructor delete a window only when that flag is set. The force methods choose by the
// project's analysis mode and some also by the rigid-basement storey number.
CStory::CStory(LPCSTR name, CProject* project, bool withWindow) : m_project(project) {
  SetName(name);
  m_values[STORY_LIVE_LOAD_FACTOR] = 0.3;
  if (CDrawingWndHost* host = GetDrawingWndHost(); withWindow && host) {
    m_window = host->CreateWindow(this, WINDOW_KIND_PLAN, m_name);
    host->SetChildKind(m_window, 0);
    host->SetLinkRepairWord(m_window, 0);
  }
}

CStory::~CStory() {
  // The member is cleared before the window is deleted, so that whatever the window asks of the
  // storey while it goes finds no window rather than one half destroyed.
  CDrawingWnd* window = m_window;
  m_window = nullptr;
  if (window && m_ownsWindow)
    if (CDrawingWndHost* host = GetDrawingWndHost()) host->DeleteWindow(window);
}

void CStory::SetName(LPCSTR name) { SetSettingsText(m_name, name ? name : ""); }

// The window held until now is not deleted here, so a caller that replaces an owned one has to see
// to it first.
void CStory::SetWindow(CDrawingWnd* window, bool owned) {
  m_window = window;
  m_ownsWindow = owned;
}

// The project file

// Storey record, field by field: name, elevation, height, number, the 21 storey values, the floor displacements
// (per entry the first, second and third array's value), index text, report flag, the four strong-column ratios,
// the six irregularity marks, quake data X and Y; the plan window's record follows.
bool CStory::Load(CBinaryFile& stream, CProject* project) {
  m_project = project;
  // The reads are chained through ok: after the first failure the later ones, loops included, are
  // skipped and the stream is read no further.
  bool ok = stream.ReadString(m_name, STORY_NAME_SIZE) && stream.ReadDouble(&m_elevation) &&
            stream.ReadDouble(&m_height) && stream.ReadInt(&m_number);
  for (double& value : m_values) ok = ok && stream.ReadDouble(&value);
  // The file interleaves the three arrays by load case: the three values of case 0, then the three
  // of case 1, 42 doubles in all. The loop over the cases must therefore stay the outer one.
  for (int32_t i = 0; i < STORY_DISPLACEMENT_CASES; ++i)
    for (auto& array : m_floorDisplacements) ok = ok && stream.ReadDouble(&array[static_cast<size_t>(i)]);
  ok = ok && stream.ReadString(m_indexText, STORY_INDEX_TEXT_SIZE) && stream.ReadByte(&m_reportFlag);
  for (double& ratio : m_strongColumnRatios) ok = ok && stream.ReadDouble(&ratio);
  ok = ok && stream.ReadBytes(m_irregularity.data(), static_cast<int32_t>(m_irregularity.size())) &&
       m_quakeX.Read(stream) && m_quakeY.Read(stream);
  if (!ok) return false;
  // The levels are judged only when the whole record has been read, but before a window is made,
  // so that a refused storey leaves no new window behind.
  if (const std::string damage = LevelDamage(); !damage.empty()) {
    stream.FailRead(damage);
    stream.SetDamagePlace(DamagePlace());
    return false;
  }

  CDrawingWndHost* host = GetDrawingWndHost();
  if (!host) {
    stream.FailRead();  // the window record cannot be read without the shell's windows
    return false;
  }
  // A shared window is merely let go, since another storey owns it; the one made next is this
  // storey's own, whatever the flag said before.
  if (m_window && m_ownsWindow) host->DeleteWindow(m_window);
  m_window = host->CreateWindow(this, WINDOW_KIND_PLAN, m_name);
  m_ownsWindow = true;
  host->SetChildKind(m_window, 0);
  host->SetLinkRepairWord(m_window, 0);
  if (host->LoadContents(m_window, stream) && !stream.HasReadFailed()) return true;
  stream.SetDamagePlace(DamagePlace());
  return false;
}

std::string CStory::LevelDamage() const {
  // The level is judged first, so a storey with both values out of range reports only its level.
  if (!STOREY_LEVEL_RANGE.Holds(m_elevation)) return SettingsRangeDamage(STOREY_LEVEL_RANGE, m_elevation);
  if (!STOREY_HEIGHT_RANGE.Holds(m_height)) return SettingsRangeDamage(STOREY_HEIGHT_RANGE, m_height);
  return std::string();
}

std::string CStory::DamagePlace() const {
  // The buffer has room for the resource text and a name of full length together.
  char place[RES_STRING_SIZE + STORY_NAME_SIZE] = {};
  FormatResString(place, sizeof place, IDS_DAMAGE_IN_STOREY, m_name);
  return place;
}

void CStory::Save(CBinaryFile& stream) const {
  stream.WriteString(m_name);
  stream.WriteDouble(m_elevation);
  stream.WriteDouble(m_height);
  stream.WriteInt(m_number);
  for (double value : m_values) stream.WriteDouble(value);
  for (int32_t i = 0; i < STORY_DISPLACEMENT_CASES; ++i)
    for (const auto& array : m_floorDisplacements) stream.WriteDouble(array[static_cast<size_t>(i)]);
  stream.WriteString(m_indexText);
  stream.WriteByte(m_reportFlag);
  for (double ratio : m_strongColumnRatios) stream.WriteDouble(ratio);
  stream.WriteBytes(m_irregularity.data(), static_cast<int32_t>(m_irregularity.size()));
  m_quakeX.Write(stream);
  m_quakeY.Write(stream);
  // Load goes on to read a window record in every case, so a storey that is to be read back needs
  // its window and the host when it is saved.
  if (CDrawingWndHost* host = GetDrawingWndHost(); host && m_window) host->SaveContents(m_window, stream);
}

void CStory::CopyTo(CStory* other) const {
  if (!other || other == this) return;
  // When both storeys already show the same window, the other's ownership flag stays as it is: an
  // owner that receives its own copy's data remains the owner.
  if (other->m_window != m_window) {
    if (other->m_window && other->m_ownsWindow)
      if (CDrawingWndHost* host = GetDrawingWndHost()) host->DeleteWindow(other->m_window);
    other->m_window = m_window;
    other->m_ownsWindow = false;
  }
  std::memcpy(other->m_name, m_name, sizeof m_name);
  other->m_elevation = m_elevation;
  other->m_height = m_height;
  other->m_number = m_number;
  other->m_project = m_project;
  other->m_values = m_values;
  other->m_floorDisplacements = m_floorDisplacements;
  std::memcpy(other->m_indexText, m_indexText, sizeof m_indexText);
  other->m_reportFlag = m_reportFlag;
  other->m_strongColumnRatios = m_strongColumnRatios;
  other->m_irregularity = m_irregularity;
  other->m_quakeX = m_quakeX;
  other->m_quakeY = m_quakeY;
}

// Levels

bool CStory::SetHeight(double height) {
  // A height within the tolerance below zero is accepted and stored as it is, not raised to 0.
  if (height < -GEOM_EPS) return false;
  m_height = height;
  return true;
}

bool CStory::SetElevation(double z) {
  // Raising the floor by d takes d from this storey and gives it to the one below, so this
  // storey's top stays put. With level 3 and both heights 3, z = 3.5 leaves 2.5 here and 3.5
  // below; z = -0.5 would leave -0.5 below and is refused.
  const double d = z - m_elevation;
  const int32_t count = m_project ? m_project->GetStoryCount() : 1;
  // The tolerance grows with the distance moved. A project's single storey is not held to this
  // test.
  if (count > 1 && m_height < d - (std::fabs(d) + 1) * GEOM_EPS) return false;
  const double oldHeight = m_height;
  m_height -= d;
  const int32_t index = IndexInProject();
  // Indices run from the top storey down, so index + 1 is the storey below.
  if (CStory* below = index >= 0 && m_project ? m_project->GetStory(index + 1) : nullptr) {
    if (below->m_height + d < -GEOM_EPS) {
      // This height was changed before the lower storey was tested, so it is put back; nothing
      // else has been touched yet.
      m_height = oldHeight;
      return false;
    }
    below->m_height += d;
  }
  m_elevation = z;
  if (m_project) m_project->RecomputeElevations();
  return true;
}

int32_t CStory::IndexInProject() const { return m_project ? m_project->IndexOfStory(this) : -1; }

int32_t CStory::PositionFromBottom() const {
  const int32_t index = IndexInProject();
  // With five storeys, index 0 gives 5 and index 4 gives 1.
  return index < 0 ? 1 : m_project->GetStoryCount() - index;
}

double CStory::TopLevel(bool fromBaseLevel) const {
  // With the lowest storey at -3 and 3 high, a storey at level 3 and 3 high has its top at 6: that
  // is 9 above the lowest floor, but 6 when the lowest is also the base storey, whose top is at 0.
  // If no base storey is found, the lowest floor serves.
  const double top = m_elevation + m_height;
  if (!m_project) return top;
  if (fromBaseLevel)
    if (const CStory* base = m_project->FindStoryAtBaseLevel()) return top - (base->m_elevation + base->m_height);
  if (const CStory* lowest = m_project->GetStoryFromBottom(1)) return top - lowest->m_elevation;
  return top;
}

// Forces

double GetGroundAccelerationA0() {
  switch (g_designSettings ? g_designSettings->m_project.m_earthquakeZone : 0) {
    case 1:
      return 0.4;
    case 2:
      return 0.3;
    case 3:
      return 0.2;
    default:
      return 0.1;
  }
}

double GetZoneCoefficientC0() {
  switch (g_designSettings ? g_designSettings->m_project.m_earthquakeZone : 0) {
    case 1:
      return 0.10;
    case 2:
      return 0.08;
    case 3:
      return 0.06;
    default:
      return 0.03;
  }
}

double CStory::GetQuakeRecordValue(int32_t direction) const {
  // Mode 2 takes the first value, so above the rigid basement LateralLoad and LateralForce can
  // differ only in mode 1.
  const CStoryQuakeData& quake = Quake(direction);
  return m_project && m_project->m_analysisMode == 1 ? quake.m_values[1] : quake.m_values[0];
}

void CStory::GetPointDisplacement(int32_t loadCase, double x, double y, double* dx, double* dy,
                                  double* rotation) const {
  // The frame analysis keeps the floor's ux, uy and rz per load case in these three arrays.
  const size_t c = static_cast<size_t>(loadCase);
  // loadCase is not checked and must be 0 to 13. The rotation is taken as small: u = 0.01, v = 0
  // and theta = 0.002 at (5, 10) give dx = -0.01 and dy = 0.01.
  const double u = m_floorDisplacements[0][c], v = m_floorDisplacements[1][c], theta = m_floorDisplacements[2][c];
  *dx = u - theta * y;
  *dy = v + theta * x;
  *rotation = theta;
}

double CStory::LateralLoad(int32_t direction) const {
  const int32_t mode = m_project ? m_project->m_analysisMode : 0;
  if (mode == 1 || mode == 2) return GetQuakeRecordValue(direction);
  return m_values[static_cast<size_t>(direction == 0 ? STORY_LATERAL_LOAD_X : STORY_LATERAL_LOAD_Y)];
}

double CStory::BasementForce() const {
  // Without design settings the factor is 1 and A0 is 0.1. In zone 1 with f = 1, q = 100, n = 0.3
  // and g = 500 the force is 2/3 * 0.4 * 530, about 141.3.
  const double f = g_designSettings ? g_designSettings->m_project.m_importance : 1.0;
  const double n = m_values[STORY_LIVE_LOAD_FACTOR];
  return 2.0 / 3.0 * GetGroundAccelerationA0() * f * (m_values[STORY_LIVE_LOAD] * n + m_values[STORY_DEAD_LOAD]);
}

namespace {
bool AboveBaseNumber(int32_t number) {
  // The storey with the base number itself counts as basement. Without settings the base is -1, so
  // storeys numbered from 0 up are above it.
  return number > (g_designSettings ? g_designSettings->m_project.m_rigidBasementStorey : -1);
}
}  // namespace

double CStory::RigidBasementForce() const { return AboveBaseNumber(m_number) ? 0.0 : BasementForce(); }

double CStory::LateralForce(int32_t direction) const {
  const int32_t mode = m_project ? m_project->m_analysisMode : 0;
  if (mode == 1 || mode == 2) return AboveBaseNumber(m_number) ? Quake(direction).m_values[0] : BasementForce();
  return m_values[static_cast<size_t>(direction == 0 ? STORY_LATERAL_LOAD_X : STORY_LATERAL_LOAD_Y)];
}

double CStory::EquivalentForce(int32_t direction) const {
  const int32_t mode = m_project ? m_project->m_analysisMode : 0;
  // The basement rule comes before the mode here, unlike in LateralForce, so a basement storey
  // gives its basement force even when the stored values are in use.
  if (!AboveBaseNumber(m_number)) return BasementForce();
  if (mode == 1 || mode == 2) return GetQuakeRecordValue(direction);
  return m_values[static_cast<size_t>(direction == 0 ? STORY_LATERAL_LOAD_X : STORY_LATERAL_LOAD_Y)];
}

// Windows

void CStory::ShowPlanWindow(bool maximised) {
  CDrawingWndHost* host = GetDrawingWndHost();
  if (!host || !m_window || host->IsOpen(m_window)) return;
  host->ShowFrame(m_window, maximised);
}
