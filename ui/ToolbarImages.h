// The one image strip of all command bars: every button image side by side, drawn plain, embossed or dithered.
#pragma once

#include "platform/framework.h"

// What PrepareDrawImage selected, for EndDrawImage to put back.
struct CToolbarDrawState {
  HGDIOBJ oldImageBitmap = nullptr;
  HBITMAP maskBitmap = nullptr;
  HGDIOBJ oldMaskBitmap = nullptr;
};

class CToolbarImages : public CObject {
  DECLARE_DYNAMIC(CToolbarImages)

 public:
  CToolbarImages();
  ~CToolbarImages() override;

  // Appends the bitmap's images to the strip (the caller keeps the bitmap); the index of the last image in the
  // store, or -1 with the store unchanged.
  int AddBitmap(HBITMAP bitmap);
  // Empties the store. The strip only grows, by the all-commands bitmap each time a main frame is made, so a
  // process that makes main frames again and again (the customization tests) starts it afresh.
  void RemoveAll();
  // Every paint of images is bracketed by these two.
  BOOL PrepareDrawImage(CToolbarDrawState& state);
  void EndDrawImage(CToolbarDrawState& state);
  // Draws image `image` at (x + offsetX, y + offsetY); FALSE for an index outside the store.
  BOOL Draw(CDC* pDC, int x, int y, int offsetX, int offsetY, int image, BOOL checked, BOOL disabled,
            BOOL indeterminate);
  // The background of a checked button: the checkerboard of face and highlight colours.
  void FillDitheredRect(CDC* pDC, const CRect& rect);

  int GetCount() const { return m_count; }
  CSize GetImageSize() const { return m_imageSize; }
  CSize GetButtonSize() const { return m_buttonSize; }
  HBITMAP GetBitmap() const { return m_bitmap; }

  CSize m_imageSize{16, 15};
  CSize m_buttonSize{24, 22};

 private:
  void MakeMask(int image, int offsetX, int offsetY, BOOL faceAndHighlight, BOOL shadowOffset);

  HBITMAP m_bitmap = nullptr;
  int m_count = 0;
};

// The shared store, built before the application object.
extern CToolbarImages g_toolbarImages;
