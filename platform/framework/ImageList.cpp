// CImageList: the image list wrapper and its handle map.
#include "platform/framework/ImageList.h"

#include "platform/framework/DC.h"
#include "platform/framework/GdiObject.h"
#include "platform/framework/HandleMap.h"
#include "platform/framework/WinApp.h"

// Ties an image list handle to its CImageList. Attach records a permanent map entry and Detach
// removes it; creation and destruction go through these two, so handle and entry change together.
// The image calls unwrap the CBitmap or CDC and pass plain handles to the ImageList_ functions.
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

CHandleMap<HIMAGELIST, CImageList>& Map() {
  // The first callback makes a temporary wrapper; the second clears its handle, so that the
  // wrapper's destructor finds no list to destroy.
  static CHandleMap<HIMAGELIST, CImageList> map(
      [](HIMAGELIST h) {
        auto* list = new CImageList;
        // Set directly, because Attach would record the temporary wrapper as a permanent one.
        list->m_hImageList = h;
        return list;
      },
      [](CImageList* list) { list->m_hImageList = nullptr; });
  return map;
}

HBITMAP BitmapOf(const CBitmap* bitmap) { return bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr; }

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
  return Attach(ImageList_LoadBitmap(AfxGetResourceHandle(), lpszBitmapID, cx, nGrow, crMask));
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  // Detach runs first, so the map entry is gone and the member is null before the handle becomes
  // invalid.
  return ImageList_Destroy(Detach());
}

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  // A failed ImageList_Create or ImageList_LoadBitmap arrives here as null and becomes the FALSE
  // that Create returns.
  if (!hImageList) return FALSE;
  m_hImageList = hImageList;
  Map().SetPermanent(hImageList, this);
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  if (h) Map().Remove(h, this);
  m_hImageList = nullptr;
  return h;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) { return Map().FromHandle(hImageList); }
CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList) { return Map().LookupPermanent(hImageList); }
void CImageList::DeleteTempMap() { Map().DeleteTemp(); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Add(m_hImageList, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return ImageList_AddMasked(m_hImageList, BitmapOf(pbmImage), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Replace(m_hImageList, nImage, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  return pDC && ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
