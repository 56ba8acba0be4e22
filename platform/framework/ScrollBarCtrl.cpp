// CScrollBar: its run-time class.
#include "platform/framework/ScrollBarCtrl.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
