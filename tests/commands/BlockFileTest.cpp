// Tests of the block files: "COPY FILE" and "PASTE FILE" through their file dialogs, and damaged files refused whole.
#include "commands/BlockFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/windowing/CommonDialogs.h"
#include "tests/commands/TransformFixture.h"
#include "ui/ProjectPreview.h"

namespace orv::testing {
namespace {

inline constexpr UINT kCopyFile = 12530;
inline constexpr UINT kPasteFile = 12550;

using Bytes = std::string;

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

Bytes Int32(int32_t value) {
  Bytes bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// The layer name as the file keeps it: present, its length with the NUL, the characters and the NUL.
Bytes Counted(const std::string& text) {
  return Bytes(1, '\0') + Int32(static_cast<int32_t>(text.size()) + 1) + text + Bytes(1, '\0');
}

class BlockFileTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    MakeApp();
    g_objectSettings->m_drafting.m_pasteTakesCoordinates = 1;
  }
  // Answers the next file dialog with the path (OK), or cancels it for an empty one; the title is noted.
  void ChooseFile(const std::string& path) {
    ScriptModalDialog([this, path](HWND dialog) {
      char text[64] = {};
      GetWindowTextA(dialog, text, sizeof text);
      title_ = text;
      if (path.empty()) {
        Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
        return;
      }
      SetDlgItemTextA(dialog, edt1, path.c_str());
      Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
  }
  // Two lines, one on a layer of its own, copied into a block file with the base point at (1, 1).
  std::string CopyTwoLinesToFile(const char* file) {
    CLine* plain = RealLine({1, 1}, {4, 1});
    CLine* own = RealLine({1, 3}, {4, 5});
    own->m_layer = plan_->GetLayerTable()->AddLayer("Özel Katman")->m_id;
    plain->Select();
    own->Select();
    const std::string path = ProgramPath(file);
    ChooseFile(path);
    Start(kCopyFile);
    ClickAt(1, 1);
    EXPECT_EQ(Current(), Base());
    EXPECT_EQ(title_, "Blok Kaydet");
    return path;
  }
  void PasteFile(const std::string& path) {
    ChooseFile(path);
    Start(kPasteFile);
  }

  std::string title_;
};

TEST_F(BlockFileTest, CopyFileThenPasteFileCarriesTheObjectsAndTheirLayerNamesByteForByte) {
  const std::string path = CopyTwoLinesToFile("iki.blk");
  const Bytes file = ReadAll(path);
  // The header with its NUL, the plan's byte, two objects: each a line's kind, its record and its layer's name.
  const Bytes header(ORV_BLOCK_FILE_HEADER, sizeof ORV_BLOCK_FILE_HEADER);
  ASSERT_GT(file.size(), header.size() + 5);
  EXPECT_EQ(file.substr(0, header.size()), header);
  EXPECT_EQ(file[header.size()], '\0');
  EXPECT_EQ(file.substr(header.size() + 1, 4), Int32(2));
  EXPECT_EQ(file.substr(header.size() + 5, 4), Int32(KIND_LINE));
  const size_t firstName = file.find(Counted(BufferedLayer(0)));
  ASSERT_NE(firstName, Bytes::npos);
  EXPECT_EQ(file.substr(firstName + Counted(BufferedLayer(0)).size(), 4), Int32(KIND_LINE));
  EXPECT_EQ(file.substr(file.size() - Counted("Özel Katman").size()), Counted("Özel Katman"));
  // The file dialog's preview draws it.
  HGLOBAL picture = nullptr;
  EXPECT_TRUE(RenderBlockFilePreview(path.c_str(), &picture, 40, 30));
  if (picture) GlobalFree(picture);

  // Read back (and the paste given up at its base point, which leaves the buffer as read), then written again.
  PasteFile(path);
  EXPECT_EQ(title_, "Blok Yükle");
  ASSERT_EQ(Buffered().size(), 2u);
  EXPECT_EQ(BufferedLayer(1), "Özel Katman");
  Char(27);
  const std::string again = ProgramPath("yine.blk");
  ChooseFile(again);
  SaveBlockFile(plan_);
  EXPECT_EQ(ReadAll(again), file);

  // Pasted into another storey, the objects take the layers of their names there, made where missing.
  CDrawingWnd* upper = AddStorey("1. KAT");
  ASSERT_EQ(upper->GetLayerTable()->FindByName("Özel Katman", false), nullptr);
  CDrawingWnd* kept = plan_;
  plan_ = upper;
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  UsePlainInput();
  RECT client;
  plan_->GetClientRect(&client);
  plan_->ZoomWindow({-10, -10, -10 + client.right / 20.0, -10 + client.bottom / 20.0});
  PumpUntilIdle();
  ChooseFile(path);
  Start(kPasteFile);
  ClickAt(0, 0);
  ClickAt(2, 2);
  EXPECT_EQ(Current(), Base());
  ASSERT_EQ(upper->GetObjectTable()->GetCount(), 2);
  CLayer* own = upper->GetLayerTable()->FindByName("Özel Katman", false);
  ASSERT_NE(own, nullptr);
  int32_t onOwn = 0;
  ForEach<CDrawObject>(upper->GetObjectTable(), [&](CDrawObject* object) {
    if (object->m_layer == own->m_id) {
      ++onOwn;
      ExpectPoint(object, 1, {5, 6});
    }
  });
  EXPECT_EQ(onOwn, 1);
  plan_ = kept;
}

TEST_F(BlockFileTest, PasteFileCancelledInTheDialogLeavesTheBufferEmpty) {
  CLine* line = RealLine({1, 1}, {4, 1});
  line->Select();
  Start(12490);
  ClickAt(0, 0);
  ASSERT_EQ(Buffered().size(), 1u);
  const int32_t count = ObjectCount();
  PasteFile("");
  EXPECT_EQ(Current(), Base());
  EXPECT_TRUE(Buffered().empty());
  EXPECT_EQ(ObjectCount(), count);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(BlockFileTest, DamagedFilesAreRefusedWholeAndLeaveTheBufferEmpty) {
  const std::string path = CopyTwoLinesToFile("iki.blk");
  const Bytes file = ReadAll(path);
  const size_t header = sizeof ORV_BLOCK_FILE_HEADER;
  std::vector<std::pair<std::string, Bytes>> cases;
  Bytes foreign = file;
  foreign[3] = 'X';
  cases.emplace_back("foreign header", foreign);
  for (size_t cut = 97; cut < file.size(); cut += 97)
    cases.emplace_back("cut at " + std::to_string(cut), file.substr(0, cut));
  cases.emplace_back("huge count", file.substr(0, header + 1) + Int32(0x7FFFFFF0) + file.substr(header + 5));
  Bytes unknown = file;
  unknown.replace(header + 5, 4, Int32(9999));
  cases.emplace_back("unknown kind", unknown);
  const std::string damaged = ProgramPath("bozuk.blk");
  // A file of no format, or a count beyond it, is told so; a record cut short, or of no kind, is named by its place
  // in the file.
  const std::string noFormat = "tanınamayan bir formatta";
  const std::regex record("Dosya .*\nbozuk: [0-9]+\\. nesnenin \\(.+\\) kaydı geçersiz, açılmadı\\.");
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WriteAll(damaged, bytes);
    ExpectMessageBox(IDOK, "");
    PasteFile(damaged);
    EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
    ASSERT_FALSE(MessageBoxes().empty());
    const std::string& said = MessageBoxes().back().text;
    if (name == "foreign header" || name == "huge count")
      EXPECT_NE(said.find(noFormat), std::string::npos) << said;
    else
      EXPECT_TRUE(std::regex_match(said, record)) << said;
    EXPECT_EQ(Current(), Base());
    EXPECT_TRUE(Buffered().empty());
  }
}

TEST_F(BlockFileTest, AFailedWriteLeavesTheOldFileWholeAndSaysSo) {
  const std::string path = CopyTwoLinesToFile("iki.blk");
  const Bytes old = ReadAll(path);
  CLine* more = RealLine({0, 0}, {9, 0});
  for (int i = 0; i < 40; ++i) RealLine({0, static_cast<double>(i)}, {9, static_cast<double>(i)})->Select();
  more->Select();
  ChooseFile(path);
  ExpectMessageBox(IDYES, "zaten var");
  ExpectMessageBox(IDOK, "yaz\xFDlamad\xFD");
  {
    FileSizeLimit limit(old.size() + 64);
    Start(kCopyFile);
    ClickAt(0, 0);
  }
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(ReadAll(path), old);
  // The buffer holds what was copied all the same.
  EXPECT_EQ(Buffered().size(), 41u);
}

}  // namespace
}  // namespace orv::testing
