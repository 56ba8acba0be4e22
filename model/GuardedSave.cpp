// Runs a save so that a failed write of the binary or the GPD stream is reported and never ends the program.
#include "model/GuardedSave.h"

#include <cstring>
#include <vector>

#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/GpdFile.h"
#include "resources/shared.h"

namespace {

bool ReportFailedSave(LPCSTR path, bool showMessage) {
  if (!showMessage) return false;
  const std::string shown = ShownPath(path);
  std::vector<char> text(RES_STRING_SIZE + shown.size(), '\0');  // the message's one %s is the path
  FormatResString(text.data(), text.size(), IDS_FILE_NOT_WRITTEN, shown.c_str());
  ShowMessageText(text.data(), MB_OK | MB_ICONINFORMATION);
  return false;
}

}  // namespace

bool RunGuardedSave(LPCSTR path, bool showMessage, const std::function<void()>& save) {
  // The stream that raised may already be gone with the scope it lived in, so only the caller's path is named.
  try {
    save();
    return true;
  } catch (const ORV_FILE&) {
    return ReportFailedSave(path, showMessage);
  } catch (const GPD_FILE&) {
    return ReportFailedSave(path, showMessage);
  }
}
