// A device-independent bitmap held in a movable global block: read from a BMP file or taken over from memory, and
// drawn at its own size, stretched, fitted with its proportions kept, or tiled.
#pragma once

#include <memory>

#include "platform/framework.h"
#include "platform/win32.h"

class CPreviewPicture;

class CDib {
 public:
  // An empty record: no bitmap, so every draw operation does nothing.
  CDib() = default;
  // Loads the BMP file; IsLoadFailed() tells whether it worked.
  explicit CDib(LPCSTR path);
  // The block is the record's own, so the record frees it.
  ~CDib() { Free(); }
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // Reads a BMP file: everything after its 14-byte file header (the info header, the colour table and the pixel
  // rows) becomes the block. A block already held is freed first. False, with no block, for an empty path, a file
  // that does not open, is shorter than 14 bytes, does not start with "BM" or cannot be read whole; nothing is
  // shown to the user.
  bool Load(LPCSTR path);
  // Takes over a packed bitmap already in memory (header, colour table, rows); the record frees it from now on.
  // A null block or one too small for a header leaves the record empty (and is not taken).
  void Attach(HGLOBAL block);
  // Releases the block; the record is empty afterwards.
  void Free();

  bool IsLoadFailed() const { return m_loadFailed; }
  HGLOBAL GetHandle() const { return m_dib; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

  // Drawing: nothing for an empty record, or for a block whose rows are not all there.
  void Draw(HDC dc, int x, int y) const;
  void DrawStretched(HDC dc, int x, int y, int w, int h) const;
  // As large as fits into the rectangle with the proportions kept, centred across the spare direction.
  void DrawFit(HDC dc, int x, int y, int w, int h) const;
  // Copies as wide as the rectangle one below the other, or as high as it side by side, to fill it.
  void DrawTiled(HDC dc, int x, int y, int w, int h) const;
  // A new device-dependent bitmap of the picture, owned by the caller; null for an empty record.
  CBitmap* CreateBitmap() const;

 private:
  bool m_loadFailed = true;
  HGLOBAL m_dib = nullptr;
  int m_width = 0;
  int m_height = 0;
};

// Builds the logical palette of the colour table of a packed bitmap into `palette`: FALSE for bitmaps without a
// colour table (more than 8 bits a pixel and no colours-used count) and for a block that is too small.
BOOL CreateDibPalette(HGLOBAL block, CPalette* palette);

// A picture of the file dialog's preview control (user-interface layer) held as a CDib record.
std::unique_ptr<CPreviewPicture> MakeDibPreviewPicture();
