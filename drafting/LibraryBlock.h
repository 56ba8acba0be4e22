// A library element placed in a plan: its own copy of the element, scaled, moved to its reference point, turned,
// raised, coloured and textured, drawn in plan and given render and section faces.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drafting/LibraryElement.h"
#include "model/DrawObject.h"

inline constexpr int32_t LIBRARY_TEXTURE_SIZE = 67;  // the texture name, its NUL included
inline constexpr char LIBRARY_DEFAULT_TEXTURE[] = "zz.bmp";

// Node point 0 is the insertion point; the element copy is relative to it.
class CLibraryBlock : public CDrawObject {
 public:
  // Kind 14 from the library settings: the settings' element of the application's cache, copied and moved to its
  // reference point, scaled and turned. Without such an element, element missing is set and the block has none.
  explicit CLibraryBlock(CDrawingWndModel* window);
  ~CLibraryBlock() override;

  // The class in the factories: its binary reader (null when the body is cut short or holds a count the rest of the
  // file cannot hold; the library is not consulted) and its maker.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // The plan outline moved by the insertion point; without one the block's extents rectangle counterclockwise from
  // its lower-left corner.
  std::vector<Point2D> GetOutlineContour() const;
  // The element the block shows, null when it has none.
  CLibraryElement* GetElement() const { return m_element.get(); }
  // Takes the element (null: none).
  void SetElement(std::unique_ptr<CLibraryElement> element);
  bool IsElementMissing() const { return m_elementMissing; }
  LPCSTR GetTexture() const { return m_texture; }
  void SetTexture(LPCSTR name);

  void Detach() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  // The source's element as the library holds it now, scaled, moved and turned as the source; when the library no
  // longer has it, the source's own copy as it stands.
  CDrawObject* Clone() const override;
  void Connect() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene* scene) override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  // A source that is no library block, or either without an element, leaves the element as it is.
  void ScaleElementFrom(const CDrawObject& source, double factor) override;
  void MirrorElementFrom(const CDrawObject& source, double degrees) override;

  bool m_closedObject = false;  // "Kapalı Obje"
  double m_angle = 0;           // degrees
  int32_t m_referenceMode = 0;  // 0 to 8 (LibraryElementRefPoint)
  double m_scaleX = 1, m_scaleY = 1, m_scaleZ = 1;

 private:
  struct Unconstructed {};
  // A block without element or defaults, for the reader and the clone.
  CLibraryBlock(CDrawingWndModel* window, Unconstructed);
  // The settings' reference point, scales, angle, closed object, colour, elevation and texture applied to a private
  // copy of the library's element, which the block then shows.
  void TakeFromSettings(const CLibraryElement& cached);
  bool ReadBody(CBinaryFile& stream);
  void DrawElement();

  std::unique_ptr<CLibraryElement> m_element;
  char m_texture[LIBRARY_TEXTURE_SIZE] = {};
  bool m_elementMissing = false;
};
