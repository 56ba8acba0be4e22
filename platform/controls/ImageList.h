// Image lists: rows of equal-sized images, each with an optional transparency mask, that the list, tree and tab
// controls draw their icons from.
#pragma once

#include "platform/controls/CommonControls.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/system/WinTypes.h"

// ImageList_Create flags. Images are kept at 32 bits whatever colour depth is asked.
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILC_PALETTE 0x00000800

// ImageList_Draw styles. The overlay image's number (1 to 15) sits in bits 8 to 11.
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_BLEND25 0x00000002
#define ILD_BLEND50 0x00000004
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_ROP 0x00000040
#define ILD_OVERLAYMASK 0x00000F00
#define ILD_SELECTED ILD_BLEND50
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND ILD_BLEND50
#define INDEXTOOVERLAYMASK(i) ((i) << 8)

struct IMAGEINFO {
  HBITMAP hbmImage;  // all images side by side, owned by the list and valid until it next changes
  HBITMAP hbmMask;   // monochrome, white where transparent; null for a list without masks
  int Unused1;
  int Unused2;
  RECT rcImage;  // the image's place in the two bitmaps
};
typedef IMAGEINFO* LPIMAGEINFO;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
// Grows with blank (black, transparent) images or cuts the list to `count`.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the image size and removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);

// Adds as many images as the bitmap is wide (its width divided by the image width, at least one); the monochrome
// mask bitmap, when given, is white where the image is transparent. Returns the first new index, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same, the pixels of the mask colour becoming transparent (and black in the stored image).
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Replaces image `index` with the icon at the list's image size, or adds it when index is -1. Returns the index.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon(list, -1, icon)
// Removes one image, or every image when index is -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
#define ImageList_RemoveAll(list) ImageList_Remove(list, -1)
// A new icon of the image and its mask; the caller destroys it.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
#define ImageList_ExtractIcon(instance, list, index) ImageList_GetIcon(list, index, 0)
// Makes image `image` overlay number `overlay` (1 to 15), drawn over others by INDEXTOOVERLAYMASK(overlay).
BOOL ImageList_SetOverlayImage(HIMAGELIST list, int image, int overlay);

// Draws with the list's background colour: ILD_NORMAL fills transparent parts with it unless it is CLR_NONE;
// ILD_TRANSPARENT never fills; ILD_BLEND25/ILD_BLEND50 mix the image a quarter/half with the highlight colour.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// The same with a given size (0: the image's; smaller draws the top-left part), background (CLR_DEFAULT: the
// list's) and blend colour (CLR_DEFAULT: the highlight colour).
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);

// A list made from a bitmap resource of images side by side (IMAGE_BITMAP only), the mask colour becoming
// transparent unless it is CLR_NONE.
HIMAGELIST ImageList_LoadImageA(HINSTANCE instance, LPCSTR name, int cx, int grow, COLORREF maskColor, UINT type,
                                UINT flags);
#define ImageList_LoadImage ImageList_LoadImageA
#define ImageList_LoadBitmap(instance, name, cx, grow, maskColor) \
  ImageList_LoadImageA(instance, name, cx, grow, maskColor, IMAGE_BITMAP, 0)
