// The parts of a door or window definition: their common fields, length expressions and profiles, and the reader
// that makes a part of the kind a file names.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CBinaryFile;
class CRudDefinition;

// Part kinds as files number them.
inline constexpr int32_t RUD_FRAME = 1;
inline constexpr int32_t RUD_VALUE_PAIR = 2;
inline constexpr int32_t RUD_POLYLINE = 3;
inline constexpr int32_t RUD_SURFACE = 4;
inline constexpr int32_t RUD_SWEEP = 5;
inline constexpr int32_t RUD_OPENING = 6;
inline constexpr int32_t RUD_SWING = 7;
inline constexpr int32_t RUD_LINE = 8;
inline constexpr int32_t RUD_CIRCLE = 9;
inline constexpr int32_t RUD_PANEL_HOLE = 10;
inline constexpr int32_t RUD_BAR = 11;

// Part flag bits: what the part's lines and contours go to.
inline constexpr int32_t RUD_FLAG_3D = 1;
inline constexpr int32_t RUD_FLAG_PLAN = 2;
inline constexpr int32_t RUD_FLAG_SECTION_CUT = 4;   // a line drawn on the cut face of plain sections
inline constexpr int32_t RUD_FLAG_OPENING_FACE = 8;  // a line drawn on the opening faces of plain sections

inline constexpr int32_t RUD_PART_NAME_SIZE = 48;
inline constexpr int32_t RUD_PROFILE_NAME_SIZE = 256;

// A length that is a constant or a definition parameter, times a factor (24 bytes in a file).
struct CRudLength {
  int32_t type = 0;  // 0 constant, 1 parameter
  int32_t parameterId = 0;
  double value = 1.0;
  double factor = 1.0;
  CRudDefinition* definition = nullptr;

  // A missing parameter gives 0, an unknown type 1.
  double Evaluate() const;
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;
};

// A closed 2D profile: the cross-section of a frame or of a swept part.
struct CRudProfile {
  CRudProfile() = default;
  ~CRudProfile();
  CRudProfile(const CRudProfile&) = delete;
  CRudProfile& operator=(const CRudProfile&) = delete;

  // False (stream failed) when the record cannot be read whole.
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;
  CRudProfile* Clone() const;
  // Minimum and maximum x and y of the points; FAR_VALUE and -FAR_VALUE without points.
  void GetBounds(double& minX, double& minY, double& maxX, double& maxY) const;

  Point2D* points = nullptr;  // malloc'ed
  int32_t pointCount = 0;
  char firstName[RUD_PROFILE_NAME_SIZE] = {};   // kept and written
  char secondName[RUD_PROFILE_NAME_SIZE] = {};  // kept and written
  double value = 0;                             // kept and written
};

// The base of every part. Arrays are malloc'ed and owned.
class CRudPart {
 public:
  // An empty part of the kind: no name, points, references or hidden edges; id, material and flags 0.
  CRudPart(CRudDefinition* definition, int32_t kind);
  virtual ~CRudPart();
  CRudPart(const CRudPart&) = delete;
  CRudPart& operator=(const CRudPart&) = delete;

  // Adds the part's geometry to its definition at the definition's current size; the definition has set the build
  // flags, the material and the hidden edges first.
  virtual void Build();
  // A new part of the same kind with a copy of everything, belonging to the definition.
  virtual CRudPart* Clone(CRudDefinition* definition) const = 0;
  // The kind, the common body, then the kind's own fields.
  virtual void Write(CBinaryFile& stream) const;

  // The common body (after the kind). False, with the stream failed, when it cannot be read whole or a count is
  // larger than the rest of the file.
  bool Load(CBinaryFile& stream, int32_t kind);
  void CopyTo(CRudPart& other) const;

  int32_t GetKind() const { return m_kind; }
  int32_t GetPointCount() const { return m_pointCount; }
  void GetPoint(int32_t index, double& x, double& y, double& z) const;
  // The part named by the index-th frame or hole reference; null when there is no such reference or part.
  CRudPart* GetFramePart(int32_t index) const;
  CRudPart* GetHolePart(int32_t index) const;
  void SetFlag(int32_t bit, bool on);
  // Replaces the points with a copy of the array.
  void SetPoints(const Point3D* points, int32_t count);
  void SetFrameReferences(const int32_t* ids, int32_t count);
  void SetHoleReferences(const int32_t* ids, int32_t count);
  void SetHiddenEdges(const int32_t* edges, int32_t count);

  char m_name[RUD_PART_NAME_SIZE] = {};
  int32_t m_materialId = 0;
  CRudDefinition* m_definition;
  int32_t m_flags = 0;
  int32_t* m_frameReferences = nullptr;
  int32_t* m_holeReferences = nullptr;
  int32_t m_holeReferenceCount = 0;
  int32_t m_frameReferenceCount = 0;
  int32_t m_kind;
  int32_t m_id = 0;
  Point3D* m_points = nullptr;
  int32_t m_pointCount = 0;
  int32_t* m_hiddenEdges = nullptr;
  int32_t m_hiddenEdgeCount = 0;
};

// A new part of the kind read from the stream (the kind already read); null when the kind is not one of 1 to 11 or
// the part cannot be read whole (the stream is then failed).
CRudPart* ReadRudPart(CRudDefinition* definition, int32_t kind, CBinaryFile& stream);
// A new part of the kind with its defaults; null for an unknown kind.
CRudPart* NewRudPart(CRudDefinition* definition, int32_t kind);
