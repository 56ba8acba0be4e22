// A texture picked as a person picks it: the column settings opened from the plan, the texture button clicked, a
// texture chosen in "Yüzey Dokuları" and the sheet closed with OK; the next column placed carries it into a render
// scene built from the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "render/RenderLayerServices.h"
#include "render/SceneBuilder.h"
#include "resources/render.h"
#include "resources/structure.h"
#include "tests/placement/PlacementFixture.h"
#include "tests/render/TestBitmaps.h"

namespace {

using orv::testing::EncodeBitmap;
using orv::testing::ScriptModalDialog;
using orv::testing::TestBitmap;
using orv::testing::WriteBitmapFile;

// The single case nests two modal dialogs: the command opens the settings sheet, an outer script
// drives it, and an inner script drives the texture dialog that the button opens. The chosen name
// lands in g_objectSettings, the column placed next takes it from there, and BuildFromModel turns
// that column into faces whose texture is checked. The order matters, since a column placed before
// the sheet closes would not carry the choice.
constexpr UINT kColumnSettingsCommand = 12890;  // "COLUMN SETTINGS"

// Stripes of two browns, four texels each, across an 8 x 8 bitmap.
TestBitmap StripedBitmap() {
  TestBitmap b;
  b.width = 8;
  b.height = 8;
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t c = 0; c < 8; ++c) {
      // Rows 0 to 3 are dark and 4 to 7 light. Rows are stored bottom-up, so the dark stripe is
      // the lower half of the picture.
      const bool dark = (r / 4) % 2 == 0;
      b.texels.insert(b.texels.end(), {static_cast<uint8_t>(dark ? 150 : 210), static_cast<uint8_t>(dark ? 70 : 140),
                                       static_cast<uint8_t>(dark ? 40 : 90)});
    }
  return b;
}

class TexturePicking : public orv::testing::PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    RegisterRenderServices(true);
    std::filesystem::create_directory(ProgramPath("TEXTURES"));
    WriteBitmapFile(ProgramPath("TEXTURES/tugla.bmp"), EncodeBitmap(StripedBitmap()));
    WriteBitmapFile(ProgramPath("TEXTURES/beton.bmp"), EncodeBitmap(orv::testing::PatternBitmap24(8, 8)));
    // The order of these two lines decides the cells: beton.bmp comes first, so tugla.bmp is in
    // the second cell, the one the script clicks.
    WritePrivateProfileStringA("orvMimar Texture Definitions", "beton.bmp", "Beton,1", ProgramPath("textures.ini").c_str());
    WritePrivateProfileStringA("orvMimar Texture Definitions", "tugla.bmp", "Tuğla,0.5",
                               ProgramPath("textures.ini").c_str());
    // Emptied so that the name found here at the end can only come from the pick.
    g_objectSettings->m_column.m_polygonSection[0] = '\0';
  }
  void TearDown() override {
    RegisterRenderServices(false);
    PlacementTest::TearDown();
  }
};

TEST_F(TexturePicking, AColumnTexturePickedInTheSettingsReachesTheRenderScene) {
  bool golden = false;
  std::string chosen;
  ScriptModalDialog([&](HWND sheet) {
    // The page with the texture is the sheet's last.
    ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
    // The page change is pumped through before the sheet is asked for its current page.
    orv::testing::PumpModalDialog(sheet);
    HWND page = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    // The button is a child of the page, not of the sheet, so it has to be looked up there.
    HWND button = ::GetDlgItem(page, IDC_COLUMN_TEXTURE);
    ASSERT_NE(button, nullptr);
    // The inner script is registered before the button is clicked, because the click opens the
    // texture dialog and nothing here runs again until that dialog has ended.
    ScriptModalDialog([&](HWND textures) {
      HWND cell = ::GetDlgItem(textures, IDC_TEXTURE_CELL_FIRST - 1);  // the second entry: tugla.bmp
      RECT rect;
      ::GetClientRect(cell, &rect);
      orv::testing::Click(cell, {rect.right / 2, rect.bottom / 2});
      orv::testing::PumpModalDialog(textures);
      char name[64] = {};
      ::GetDlgItemTextA(textures, IDC_TEXTURE_NAME, name, sizeof name);
      // Read before OK is sent, while the control still exists.
      chosen = name;
      ::SendMessageA(textures, WM_COMMAND, IDOK, 0);
    });
    orv::testing::Click(button, {10, 10});
    orv::testing::PumpModalDialog(sheet);
    ::UpdateWindow(button);
    // Compared after the texture dialog has closed and the button has been repainted, so the image
    // shows the new choice.
    golden = orv::testing::WindowMatchesGolden(button, "render/column-texture-button");
    ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  SendCommand(kColumnSettingsCommand);
  EXPECT_EQ(chosen, "tugla.bmp");
  EXPECT_TRUE(golden);
  EXPECT_STREQ(g_objectSettings->m_column.m_polygonSection, "tugla.bmp");

  PlaceColumn(2, 3, 0.4);
  C3DScene scene(0);
  BuildFromModel(scene, project_.get());
  // The two size checks guard the indexing below; one placed column gives one storey with one
  // group.
  ASSERT_EQ(scene.GetStoreys().size(), 1u);
  ASSERT_EQ(scene.GetStoreys()[0]->m_groups.size(), 1u);
  const auto& faces = scene.GetStoreys()[0]->m_groups[0]->m_faces;
  ASSERT_FALSE(faces.empty());
  for (const auto& face : faces) {
    EXPECT_EQ(face->m_textureName, "tugla.bmp");
    // The name alone would not prove that the bitmap was found; the pointer shows that a texture
    // was attached to the face.
    ASSERT_NE(face->m_texture, nullptr);
  }
}

}  // namespace
