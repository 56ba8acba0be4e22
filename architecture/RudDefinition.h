// A door or window type as the library holds it, and the builder of its plan symbol, 3D lines and face contours.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CBinaryFile;
class CContour;
class CLinkedList;
class CRudPart;

// The header of a door and window library file (its NUL is stored after it).
#define RUD_FILE_HEADER "ORVDIO FILE 1.0 SUBVER 39"

// The path of a library file in the "RUD" folder of the program folder (names are found whatever their case).
std::string RudLibraryPath(LPCSTR fileName);

// The option bytes of a CContour as a definition stamps them. Their order gives the contour's defaults (1, 1, 0, 1)
// the meaning plan on, 3D on, opaque, in sections.
inline constexpr int RUD_CONTOUR_PLAN = 0;
inline constexpr int RUD_CONTOUR_3D = 1;
inline constexpr int RUD_CONTOUR_TRANSPARENT = 2;
inline constexpr int RUD_CONTOUR_SECTION = 3;

// Field sizes of the records below, which are also the bounds of their counted strings in files.
inline constexpr int32_t RUD_PARAMETER_NAME_SIZE = 256;
inline constexpr int32_t RUD_MATERIAL_NAME_SIZE = 64;
inline constexpr int32_t RUD_TEXTURE_NAME_SIZE = 256;

// A named value that part lengths refer to by id.
struct CRudParameter {
  char name[RUD_PARAMETER_NAME_SIZE];
  double value;
  int32_t id;
  BYTE flag1;  // kept and written
  BYTE flag2;  // kept and written
};

// A material that parts refer to by id: the colour of their lines and faces, the texture and transparency of faces.
struct CRudMaterial {
  char name[RUD_MATERIAL_NAME_SIZE];
  char texture[RUD_MATERIAL_NAME_SIZE];
  int32_t id;
  int32_t colour;
  BYTE transparent;
};

// A line of the plan symbol, in the definition frame at the built size.
struct CRudSegment2D {
  double x1, y1, x2, y2;
  int32_t colour;
};

// A line of the 3D symbol.
struct CRudSegment3D {
  double x1, y1, z1, x2, y2, z2;
  int32_t colour;
};

// The definition frame: x along the wall from the opening's start edge, y across it (0 on the wall axis, positive to
// the left of the wall's direction), z up from the sill. Parts are drawn in metres at the design size; a build
// stretches them to the size asked for. Lists are CLinkedLists of heap records that the definition owns; a
// definition whose load failed holds no lists at all.
class CRudDefinition {
 public:
  // A new definition: empty, dirty, plaster returns on; the caller sets the design sizes and the 3D form.
  CRudDefinition();
  // Reads the body from a stream already past its header (the copy inside a door or window record). A body that
  // cannot be read whole leaves the definition failed (IsLoadFailed) and empty.
  explicit CRudDefinition(CBinaryFile& stream);
  ~CRudDefinition();
  CRudDefinition(const CRudDefinition&) = delete;
  CRudDefinition& operator=(const CRudDefinition&) = delete;

  // Reads a library file; never null. A file that cannot be opened, has another header (the stream tells the user
  // when showErrors is set) or whose body cannot be read gives a failed definition, which the caller deletes.
  static CRudDefinition* Load(LPCSTR path, bool showErrors = true);
  // Writes a library file (header and body) through a temporary file renamed into place; false, with the old file
  // untouched, when the file cannot be made. A short write raises ORV_FILE.
  bool Save(LPCSTR path) const;

  // The body in its file order. ReadBody is false when the body cannot be read whole (the definition is then failed
  // and empty); a part of an unknown kind ends the parts, keeps those before it and leaves the stream failed, since
  // nothing after it can be found.
  bool ReadBody(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;

  // A copy of everything but the built geometry; the copy is dirty.
  CRudDefinition* Clone() const;

  bool IsLoadFailed() const { return m_loadFailed; }
  // What the definition is an opening of, kept in its first reserved integer: 2 and 3 are doors.
  int32_t GetOpeningType() const { return m_reservedInts[0]; }
  LPCSTR GetDescription() const { return m_description ? m_description : ""; }
  // Copies the text (null is taken as empty).
  void SetDescription(LPCSTR text);

  // Lookups

  CRudPart* FindPart(int32_t id) const;
  CRudParameter* FindParameter(int32_t id) const;
  // Exact, case-sensitive.
  CRudParameter* FindParameterByName(LPCSTR name) const;
  // The material with the id; else the default material when asked for, else null.
  CRudMaterial* FindMaterial(int32_t id, bool defaultWanted) const;
  const CRudMaterial* GetDefaultMaterial() const { return m_defaultMaterial; }

  // Building

  // Builds the geometry at the size when the definition is dirty or the depth changed.
  void Regenerate(double width, double height, double depth);
  // Frees the 3D segments and the contours and their lists (they become null).
  void ClearGeometry();
  // Built size over design size; a design size of 0 gives 1.
  double ScaleX() const;
  double ScaleY() const;
  double ScaleZ() const;
  // The box of the 3D lines and of every contour flagged 3D: minimum x, y, z into min, maximum into max. With
  // nothing built the minima are FAR_VALUE and the maxima -FAR_VALUE.
  void GetBounds3D(Point3D& min, Point3D& max) const;
  // A new list (the caller frees the contours and the list) with the opening outline of every kind 6 part, in part
  // order, x and z stretched to the built size.
  CLinkedList* GetOpeningContours() const;
  void SetDirty() { m_dirty = 1; }
  bool IsDirty() const { return m_dirty != 0; }

  // Services for the parts while they build

  void SetColour(int32_t colour) { m_currentColour = colour; }
  void SetTextureName(LPCSTR text);
  // Adds a stamped copy of the contour (the caller keeps the original) and returns it; a contour without points is
  // ignored (null).
  CContour* AddContour(const CContour& contour);
  // Appends an empty contour, which starts a new group of faces.
  void AddEmptyContour();
  // A line of the plan symbol (z dropped) when build 2D is on, and of the 3D symbol when build 3D is on.
  void AddSymbolSegment(double x1, double y1, double z1, double x2, double y2, double z2);
  void BuildPart(CRudPart& part);
  // Appends a part, which the definition owns from now on.
  void AddPart(CRudPart* part);
  void AddParameter(const CRudParameter& parameter);
  void AddMaterial(const CRudMaterial& material);

  // The built geometry (null lists until the first build, the 2D list always there in a good definition).
  CLinkedList* m_segments3D = nullptr;  // CRudSegment3D
  CLinkedList* m_contours = nullptr;    // CContour, holes as children; empty contours separate groups
  CLinkedList* m_segments2D = nullptr;  // CRudSegment2D
  BYTE m_loadFailed = 0;
  double m_currentWidth = 0;
  double m_currentHeight = 0;
  double m_currentDepth = 0;
  BYTE m_dirty = 1;
  BYTE m_form3D = 0;  // sections use the built 3D faces rather than the plain opening faces
  double m_designDepth = 0;
  double m_designWidth = 0;
  double m_designHeight = 0;
  int32_t m_reservedInts[10] = {};
  double m_reservedValue1 = 0.6;
  int32_t m_reservedInts2[3] = {};
  double m_reservedValue2 = 0.6;
  BYTE m_plasterReturns = 1;
  int32_t m_reservedInt3 = 0;
  int32_t m_reservedInt4 = 0;
  char* m_description = nullptr;        // malloc'ed
  CLinkedList* m_parameters = nullptr;  // CRudParameter
  CLinkedList* m_materials = nullptr;   // CRudMaterial
  int32_t m_partCounter = 0;            // parts built so far in this build: the group number of their contours
  BYTE m_build2D = 1;
  BYTE m_build3D = 1;
  BYTE m_buildSection = 1;
  BYTE m_buildTransparent = 0;
  const int32_t* m_hiddenEdges = nullptr;  // the building part's, not owned
  int32_t m_hiddenEdgeCount = 0;
  int32_t m_edgeRunningTotal = 0;  // edges the building part has added so far
  BYTE m_hiddenEdgesActive = 0;
  CLinkedList* m_parts = nullptr;  // CRudPart, in file order
  BYTE m_reservedBytes[3] = {};
  CRudMaterial* m_defaultMaterial = nullptr;
  int32_t m_currentColour = 1;
  char m_currentTexture[RUD_TEXTURE_NAME_SIZE] = {};

 private:
  struct LoadTag {};
  explicit CRudDefinition(LoadTag);
  // The body after a good header: the lists made, the fields of a file's definition, then the body.
  void ReadFrom(CBinaryFile& stream);
  void CreateLists();
  void SetNewState();
  void FreeContents();
  void ClearSegments2D();
};
