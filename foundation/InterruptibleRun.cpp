// Long runs that the person can stop with Escape, and their question.
#include "foundation/InterruptibleRun.h"

#include "foundation/TextUtils.h"
#include "resources/shared.h"

CInterruptibleRun::CInterruptibleRun() {
  // The pressed-since-asked bit is read and dropped.
  if (s_depth++ == 0) ::GetAsyncKeyState(VK_ESCAPE);
}

CInterruptibleRun::~CInterruptibleRun() { --s_depth; }

bool CInterruptibleRun::AskedToStop(HWND owner) {
  if ((::GetAsyncKeyState(VK_ESCAPE) & 1) == 0) return false;
  const UINT type = MB_YESNO | MB_ICONQUESTION;
  const int answer =
      owner ? ShowMessageByIdFor(owner, IDS_ASK_CANCEL_OPERATION, type) : ShowMessageById(IDS_ASK_CANCEL_OPERATION, type);
  return answer == IDYES;
}
