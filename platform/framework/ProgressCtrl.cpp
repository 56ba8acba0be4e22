// CProgressCtrl: its run-time class.
#include "platform/framework/ProgressCtrl.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
