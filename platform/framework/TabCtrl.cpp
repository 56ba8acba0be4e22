// CTabCtrl's runtime class.
#include "platform/framework/TabCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
