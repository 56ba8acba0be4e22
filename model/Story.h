// One storey of the building: name, number, levels, the storey values of the analyses and its plan window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/AnalysisRecords.h"
#include "platform/win32.h"

class CBinaryFile;
class CGpdFile;
struct GpdPendingObject;
class CDrawingWnd;
class CProject;

inline constexpr int32_t STORY_NAME_SIZE = 260;
inline constexpr int32_t STORY_INDEX_TEXT_SIZE = 20;
inline constexpr int32_t STORY_VALUE_COUNT = 21;
inline constexpr int32_t STORY_DISPLACEMENT_CASES = 14;
inline constexpr double STORY_DEFAULT_HEIGHT = 2.8;

// Indices of the storey values the model itself reads.
inline constexpr int32_t STORY_MAX_X = 0;  // the storey's plan extent
inline constexpr int32_t STORY_MAX_Y = 1;
inline constexpr int32_t STORY_MIN_X = 2;
inline constexpr int32_t STORY_MIN_Y = 3;
inline constexpr int32_t STORY_LIVE_LOAD_FACTOR = 4;  // n, "HYK"
inline constexpr int32_t STORY_DEAD_LOAD = 5;         // g
inline constexpr int32_t STORY_LIVE_LOAD = 6;         // q
inline constexpr int32_t STORY_LATERAL_LOAD_X = 7;
inline constexpr int32_t STORY_LATERAL_LOAD_Y = 8;
inline constexpr int32_t STORY_CENTRE_X = 9;  // "XG", "YG"
inline constexpr int32_t STORY_CENTRE_Y = 10;
inline constexpr int32_t STORY_WIND_LOAD_X = 11;
inline constexpr int32_t STORY_WIND_LOAD_Y = 12;
// The four earth-pressure loads of the H cases, each followed by its eccentricity.
inline constexpr int32_t STORY_SOIL_LOAD_FIRST = 13;
inline constexpr int32_t STORY_SOIL_LOAD_STRIDE = 2;

// The irregularity flags of the earthquake code in m_irregularity, in their stored order.
inline constexpr size_t STORY_FLAG_TORSION = 0;        // A1, torsion
inline constexpr size_t STORY_FLAG_SKEW = 1;           // A4, axes not parallel
inline constexpr size_t STORY_FLAG_WEAK = 2;           // B1, weak storey
inline constexpr size_t STORY_FLAG_SOFT = 3;           // B2, soft storey
inline constexpr size_t STORY_FLAG_DISCONTINUITY = 4;  // B3, members standing on beams
inline constexpr size_t STORY_FLAG_DRIFT = 5;          // drift limit exceeded, "Gör.Kat.Öt"
inline constexpr size_t STORY_FLAG_COUNT = 6;

class CStory {
 public:
  // The defaults of a new storey; with window, its plan window (kind 1002, titled with the name) when a window host
  // is registered.
  CStory(LPCSTR name, CProject* project, bool withWindow);
  // Deletes the plan window when the storey owns it.
  ~CStory();
  CStory(const CStory&) = delete;
  CStory& operator=(const CStory&) = delete;

  // The read constructor's work: the storey record's own fields, then the plan window made and read from its
  // record. False, with the stream's read failure set, when any of it is cut short or impossible; the storey then
  // holds what was read and whatever window was made, and is to be deleted.
  bool Load(CBinaryFile& stream, CProject* project);
  // The mirror: the storey record, then the plan window's record.
  void Save(CBinaryFile& stream) const;

  // One storey section of a GPD file: the storey block, the plan window's block of name counters and its object
  // blocks, whose objects are handed back unadded (the project adds them once the whole file is read). False when
  // the file ends first. The highest handle of the section's blocks is kept in highestHandle.
  bool ReadGpd(CGpdFile& stream, std::vector<GpdPendingObject>* objects, int32_t* highestHandle);
  void WriteGpd(CGpdFile& stream) const;

  // What the readers refuse a file's storey for: a level or height "Kat Genel" would not take, in words for the user
  // ("\"Yükseklik\" değeri 0; 0.01 ile 100 arasında olmalı"), or nothing when both hold. A storey of no height stands
  // at the next one's level, with columns of no length between them.
  std::string LevelDamage() const;
  // Where a damage within the storey lies, for the user: "\"ZEMİN KAT\" katındaki".
  std::string DamagePlace() const;

  // Copies everything into the other storey, which then shows the same plan window without owning it: deleting the
  // copy leaves the window alone. The other storey's own window is deleted first unless it is this very window.
  void CopyTo(CStory* other) const;

  // False (and the height kept) for a height below -1e-7.
  bool SetHeight(double height);
  // Moves the floor level to z by changing this storey's height and the one below; false when refused.
  bool SetElevation(double z);
  void SetName(LPCSTR name);
  // 1-based from the lowest storey; 1 when the storey is not in its project.
  int32_t PositionFromBottom() const;
  double TopLevel(bool fromBaseLevel) const;
  // The storey's lateral loads as the load cases and the frame take them: with method 1 or 2 the earthquake record's
  // value of the method (GetQuakeRecordValue) for every storey, basements included; with method 0 the stored values.
  double LateralLoadX() const { return LateralLoad(0); }
  double LateralLoadY() const { return LateralLoad(1); }
  // The storey's lateral forces as the storey data states them: with method 1 or 2 the record's equivalent force for
  // a storey above the rigid basement and the basement force for one within it; with method 0 the stored values.
  // Unlike LateralLoadX/Y, the basement rule, and always the equivalent force.
  double LateralForceX() const { return LateralForce(0); }
  double LateralForceY() const { return LateralForce(1); }
  double EquivalentForceX() const { return EquivalentForce(0); }
  double EquivalentForceY() const { return EquivalentForce(1); }
  // (2/3) A0 f (q n + g): the force of the storeys at or below the design settings' base storey.
  double BasementForce() const;
  // That force for a storey at or below the rigid-basement storey number, 0 above it: the frame's cases 15 to 18.
  double RigidBasementForce() const;
  // The second quake value in analysis mode 1, else the first.
  double GetQuakeRecordValue(int32_t direction) const;
  // The floor's displacement at (x, y) in load case 0 to 13, from its translations u, v and rotation theta as the
  // frame analysis left them: (u - theta y, v + theta x) and theta, in metres and radians. A storey not analysed
  // gives zeros.
  void GetPointDisplacement(int32_t loadCase, double x, double y, double* dx, double* dy, double* rotation) const;
  // Opens the plan window's frame unless it is open already.
  void ShowPlanWindow(bool maximised);

  CDrawingWnd* GetWindow() const { return m_window; }
  // The plan window, owned (the storey's own) or shared (a copy's).
  void SetWindow(CDrawingWnd* window, bool owned);
  bool OwnsWindow() const { return m_ownsWindow; }
  // For the window's destructor: the storey forgets it without deleting it.
  void ForgetWindow() { m_window = nullptr; }

  CDrawingWnd* m_window = nullptr;
  int32_t m_number = 0;
  CProject* m_project;
  char m_name[STORY_NAME_SIZE] = {};
  double m_elevation = 0.0;
  double m_height = STORY_DEFAULT_HEIGHT;
  std::array<double, STORY_VALUE_COUNT> m_values{};
  // The floor's displacements ux, uy and rz (m, rad) under the frame's load cases 1 to 14 (indices 0 to 13), as the
  // last frame analysis left them; zeros for a new storey.
  std::array<std::array<double, STORY_DISPLACEMENT_CASES>, 3> m_floorDisplacements{};
  char m_indexText[STORY_INDEX_TEXT_SIZE] = {};
  BYTE m_reportFlag = 1;
  std::array<double, 4> m_strongColumnRatios = {1.0, 1.0, 1.0, 1.0};
  std::array<BYTE, STORY_FLAG_COUNT> m_irregularity{};
  CStoryQuakeData m_quakeX;
  CStoryQuakeData m_quakeY;

 private:
  const CStoryQuakeData& Quake(int32_t direction) const { return direction == 0 ? m_quakeX : m_quakeY; }
  double LateralLoad(int32_t direction) const;
  double LateralForce(int32_t direction) const;
  double EquivalentForce(int32_t direction) const;
  int32_t IndexInProject() const;

  bool m_ownsWindow = true;
};

// The effective ground acceleration coefficient of the design settings' seismic zone.
double GetGroundAccelerationA0();
// The old code's zone coefficient C0 of the design settings' seismic zone.
double GetZoneCoefficientC0();
