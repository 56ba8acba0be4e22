// Block-file previews: a block drawn into a packed bitmap zoomed to its objects wherever they lie, an empty block as
// a white picture, and files that are no block file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/ui/PreviewFixture.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PreviewBytes;

// Counts of non-white pixels of a 32-bit packed bitmap in its four quarters, and of white ones.
struct Coverage {
  int quarters[2][2] = {{0, 0}, {0, 0}};
  int white = 0;
};

Coverage Cover(HGLOBAL block) {
  Coverage c;
  const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
  BITMAPINFOHEADER header{};
  std::memcpy(&header, data, sizeof header);
  EXPECT_EQ(header.biBitCount, 32);
  for (int row = 0; row < header.biHeight; ++row)
    for (int x = 0; x < header.biWidth; ++x) {
      const uint8_t* p = data + sizeof header + (static_cast<size_t>(row) * header.biWidth + x) * 4;
      const bool white = p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF;
      if (white)
        ++c.white;
      else
        ++c.quarters[row * 2 / header.biHeight][x * 2 / header.biWidth];
    }
  GlobalUnlock(block);
  return c;
}

class BlockPreview : public orv::testing::PreviewTest {};

// A line whose ends join the nodes at their points after a load, made when there are none, as a drawn line's do.
class CNodedLine : public orv::testing::CTestObject {
 public:
  using CTestObject::CTestObject;
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind) {
    return new CNodedLine(window, stream, kind);
  }
  void ReconnectNodes() override {
    for (int32_t i = 0; i < m_pointCount; ++i)
      GetWindow()->FindOrCreateNode(m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]);
  }
};

TEST_F(BlockPreview, ABlockFarFromTheOriginStillFillsThePicture) {
  const std::string path = WriteBlock("uzak.blk", {{5000, 7000}, {5020, 7010}, {5000, 7010}, {5020, 7000}});
  HGLOBAL picture = nullptr;
  ASSERT_TRUE(RenderBlockFilePreview(path.c_str(), &picture, 80, 60));
  ASSERT_NE(picture, nullptr);
  const Coverage c = Cover(picture);
  for (auto& half : c.quarters)
    for (int count : half) EXPECT_GT(count, 5);
  EXPECT_GT(c.white, 80 * 60 / 2);
  GlobalFree(picture);
  EXPECT_EQ(GetOpenProject(), nullptr);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(BlockPreview, AnEmptyBlockGivesAWhitePicture) {
  const std::string path = WriteBlock("bos.blk", {});
  HGLOBAL picture = nullptr;
  ASSERT_TRUE(RenderBlockFilePreview(path.c_str(), &picture, 40, 30));
  // White but for the small square every drawing window marks its origin with.
  EXPECT_GE(Cover(picture).white, 40 * 30 - 16);
  GlobalFree(picture);
}

TEST_F(BlockPreview, AFileThatIsNoBlockFileGivesNoPicture) {
  const std::string good = WriteBlock("iyi.blk", {{0, 0}, {1, 1}});
  PreviewBytes whole = ReadFile(good);
  PreviewBytes cut(whole.begin(), whole.end() - 20);
  const std::string truncated = WriteFile("kesik.blk", cut);
  HGLOBAL picture = reinterpret_cast<HGLOBAL>(1);
  EXPECT_FALSE(RenderBlockFilePreview(truncated.c_str(), &picture, 40, 30));
  EXPECT_EQ(picture, nullptr);

  // Nor a foreign file, which is passed over quietly while the user browses.
  const std::string foreign = WriteFile("yabanci.blk", PreviewBytes{'G', 'P', 'D', '2', '\r', '\n'});
  EXPECT_FALSE(RenderBlockFilePreview(foreign.c_str(), &picture, 40, 30));
  EXPECT_EQ(picture, nullptr);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(BlockPreview, BrowsingABlockLeavesTheOpenProjectsCountersAlone) {
  const std::string path = WriteBlock("kolon.blk", {{0, 0}, {10, 0}, {10, 0}, {10, 10}});
  RegisterObjectReader(KIND_LINE, CNodedLine::Read);
  CProject project;
  project.InitNew("Açık");
  project.m_nextHandle = 500;
  project.m_nextNodeId = 700;
  SetOpenProject(&project);
  HGLOBAL picture = nullptr;
  ASSERT_TRUE(RenderBlockFilePreview(path.c_str(), &picture, 40, 30));
  GlobalFree(picture);
  EXPECT_EQ(GetOpenProject(), &project);
  EXPECT_EQ(project.m_nextHandle, 500);
  EXPECT_EQ(project.m_nextNodeId, 700);
  SetOpenProject(nullptr);
}

}  // namespace
