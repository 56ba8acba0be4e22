// The copy buffer on disk: block files ".blk" written by "COPY FILE" and read by "PASTE FILE".
#include "commands/BlockFile.h"

#include <string>

#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/GuardedSave.h"
#include "model/ObjectKinds.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "shell/PreviewFileDlg.h"
#include "ui/BaseDialog.h"
#include "ui/OrvFileDlg.h"

namespace {

std::string BlockFilter() {
  char filter[SHORT_STRING_SIZE];
  LoadStringTo(IDS_BLOCK_FILE_FILTER, filter);
  return filter;
}

std::string Title(UINT id) {
  char title[SHORT_STRING_SIZE];
  LoadStringTo(id, title);
  return title;
}

}  // namespace

void SaveBlockFile(CDrawingWnd* window) {
  if (!g_app || !g_app->copyBuffer) return;
  const std::string filter = BlockFilter();
  const std::string title = Title(IDS_BLOCK_SAVE_TITLE);
  COrvFileDlg dialog(FALSE, "BLK", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), window);
  dialog.m_ofn.lpstrTitle = title.c_str();
  if (DoModalRefocus(dialog) != IDOK) return;
  const std::string path(dialog.GetPathName());
  CLinkedList* buffer = g_app->copyBuffer;
  const BYTE freeWindow = g_app->copyFromFreeWindow;
  // A short write throws the partial file away: the old file stays and the user is told.
  RunGuardedSave(path.c_str(), true, [&] {
    CBinaryFile stream(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, true);
    if (stream.GetError()) return;
    stream.WriteByte(freeWindow);
    WriteObjectList(nullptr, buffer, stream, true);
    stream.Close();
  });
}

void LoadBlockFile(CDrawingWnd* window) {
  if (!g_app || !g_app->copyBuffer) return;
  FreeNamedObjects(g_app->copyBuffer);
  const std::string filter = BlockFilter();
  const std::string title = Title(IDS_BLOCK_LOAD_TITLE);
  CPreviewFileDlg dialog(TRUE, "BLK", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         filter.c_str(), window);
  dialog.m_ofn.lpstrTitle = title.c_str();
  if (DoModalRefocus(dialog) != IDOK) return;
  const std::string path(dialog.GetPathName());
  // A foreign header is reported by the stream itself.
  CBinaryFile stream(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, true);
  if (stream.GetError()) return;
  BYTE freeWindow = 0;
  CLinkedList* read = CLinkedList::Create();
  // The whole file is read before the buffer takes any of it, so a damaged one leaves the buffer empty.
  const bool whole =
      stream.ReadByte(&freeWindow) && ReadObjectList(nullptr, read, stream, window, true) && !stream.HasReadFailed();
  stream.Close();
  if (!whole) {
    FreeNamedObjects(read);
    read->Destroy();
    ShowDamagedRecord(path.c_str(), stream);
    return;
  }
  g_app->copyFromFreeWindow = freeWindow ? 1 : 0;
  while (read->GetCount() > 0) {
    auto* pair = static_cast<CNamedObject*>(read->RemoveHead());
    if (pair->object && pair->object->GetKind() == KIND_STAIR) {
      pair->object->RebuildGeometry();
      pair->object->UpdateFromLinks();
      pair->object->FinishGeometry();
      pair->object->RecomputeExtent();
    }
    g_app->copyBuffer->Append(pair);
  }
  read->Destroy();
}
