// The test frame's message map.
#include "ToolbarTest.h"

BEGIN_MESSAGE_MAP(CToolbarFrame, CFrameWnd)
ON_COMMAND_RANGE(ID_TB_OPEN, ID_TB_NOTIP, OnTestCommand)
ON_UPDATE_COMMAND_UI(ID_TB_LOCKED, OnUpdateLocked)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()
