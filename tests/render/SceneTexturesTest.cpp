// How scenes find their textures: not at all where the renderer draws none, once per scene when ray tracing, shared
// through the application's cache between OpenGL scenes, and never when the bitmap cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/LinkedList.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "platform/system/Profile.h"
#include "render/SceneTextures.h"
#include "render/Texture.h"
#include "render/TextureTable.h"
#include "shell/OrvApp.h"
#include "tests/render/TestBitmaps.h"
#include "tests/shell/AppFixture.h"

namespace {

using orv::testing::EncodeBitmap;
using orv::testing::PatternBitmap24;
using orv::testing::PatternBitmap8;
using orv::testing::WriteBitmapFile;

// Gives the tests a "TEXTURES" folder with a 24-bit bitmap, an 8-bit one and a broken one, and an
// application whose cache they can inspect. Lookups go through textures_, which is registered as
// the scenes' texture service.
class SceneTextures : public orv::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::filesystem::create_directory(ProgramPath("TEXTURES"));
    WriteBitmapFile(ProgramPath("TEXTURES/tugla.bmp"), EncodeBitmap(PatternBitmap24(4, 4)));
    WriteBitmapFile(ProgramPath("TEXTURES/cam.bmp"), EncodeBitmap(PatternBitmap8(4, 4)));
    // The file opens with the bitmap signature "BM" but has no valid header after it, so it is
    // found and then fails to decode. The name "yok.bmp" in the tests covers the other failure, a
    // file that does not exist.
    WriteBitmapFile(ProgramPath("TEXTURES/bozuk.bmp"), "BM bozuk");
    // Only cam.bmp gets a line in the texture table; tugla.bmp stays without one, so the face test
    // has a texture of each sort.
    WritePrivateProfileStringA(TEXTURE_TABLE_SECTION, "cam.bmp", "Cam,10002",
                               TextureTablePath(ShellServices().ProgramFolder().c_str()).c_str());
    app_ = std::make_unique<COrvApp>();
    SetSceneTextureServices(&textures_);
  }
  void TearDown() override {
    // The service is taken away before the application, whose cache it uses, is deleted.
    SetSceneTextureServices(nullptr);
    app_.reset();
    AppTest::TearDown();
  }
  // An OpenGL scene that draws shaded with textures.
  static std::unique_ptr<C3DScene> OpenGLScene() {
    // Mode 2 is the OpenGL scene; 0 is ray traced and 1 the wire view. Both OpenGL modes are set
    // after construction, so the result does not hang on the render settings.
    auto scene = std::make_unique<C3DScene>(2);
    scene->m_openGLTextureMode = 2;
    scene->m_openGLDrawMode = 2;
    return scene;
  }

  CRenderSceneTextures textures_;
  std::unique_ptr<COrvApp> app_;
};

TEST_F(SceneTextures, NoTextureForAnEmptyNameTheWireViewOrAnUntexturedOpenGLView) {
  C3DScene traced(0), wire(1);
  EXPECT_EQ(FindTexture(traced, ""), nullptr);
  EXPECT_EQ(FindTexture(traced, nullptr), nullptr);
  // Shows that the file can be found, so the null from the wire scene below comes from its mode
  // and not from a missing bitmap.
  EXPECT_NE(FindTexture(traced, "tugla.bmp"), nullptr);
  EXPECT_EQ(FindTexture(wire, "tugla.bmp"), nullptr);
  struct Case {
    int32_t textureMode, drawMode;
    bool found;
  };
  // An OpenGL scene needs both a texture mode other than 0 and draw mode 2: {1, 2} finds the
  // texture, while {0, 2} and {2, 1} each fail on one of the two.
  for (const Case& c : {Case{0, 2, false}, Case{1, 2, true}, Case{2, 2, true}, Case{2, 1, false}, Case{2, 0, false}}) {
    C3DScene opengl(2);
    opengl.m_openGLTextureMode = c.textureMode;
    opengl.m_openGLDrawMode = c.drawMode;
    EXPECT_EQ(FindTexture(opengl, "tugla.bmp") != nullptr, c.found) << c.textureMode << " " << c.drawMode;
  }
}

TEST_F(SceneTextures, ARayTracedSceneLoadsEachTextureOnceAndKeepsItOutOfTheCache) {
  C3DScene scene(0);
  CTexture* first = FindTexture(scene, "tugla.bmp");
  ASSERT_NE(first, nullptr);
  // The same pointer comes back because the scene looks among its own textures first; a second
  // load would make the list below two long.
  EXPECT_EQ(FindTexture(scene, "tugla.bmp"), first);
  EXPECT_EQ(scene.Textures().size(), 1u);
  EXPECT_EQ(app_->bitmapCache->GetCount(), 0);
}

TEST_F(SceneTextures, OpenGLScenesShareATextureThroughTheApplicationCacheUntilItIsCleared) {
  std::unique_ptr<C3DScene> first = OpenGLScene();
  std::unique_ptr<C3DScene> second = OpenGLScene();
  CTexture* texture = FindTexture(*first, "tugla.bmp");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(FindTexture(*second, "tugla.bmp"), texture);
  ASSERT_EQ(app_->bitmapCache->GetCount(), 1);
  // The cast gives null for an entry of another type, so the assertion after it guards the reading
  // of m_path.
  auto* entry = dynamic_cast<CTextureCacheEntry*>(static_cast<CObject*>(app_->bitmapCache->GetAt(0)));
  ASSERT_NE(entry, nullptr);
  // The cache knows a texture by its full path, although the scenes ask for it by its bare file
  // name.
  EXPECT_EQ(std::string(entry->m_path), ShellServices().ProgramFolder() + "\\TEXTURES\\tugla.bmp");
  // Clearing empties the cache only. Both scenes are still alive here and hold the texture, so the
  // pointer can be read afterwards.
  ClearBitmapCache();
  EXPECT_EQ(app_->bitmapCache->GetCount(), 0);
  // The scenes that use the texture keep it; a new scene loads it afresh.
  EXPECT_EQ(texture->m_failed, 0);
  // The cache is empty at this point, so its count going back to 1 shows that the bitmap was read
  // again.
  std::unique_ptr<C3DScene> third = OpenGLScene();
  EXPECT_NE(FindTexture(*third, "tugla.bmp"), nullptr);
  EXPECT_EQ(app_->bitmapCache->GetCount(), 1);
}

TEST_F(SceneTextures, ATextureThatCannotBeReadGivesNothingAndIsNotKept) {
  std::unique_ptr<C3DScene> opengl = OpenGLScene();
  C3DScene traced(0);
  // The two kinds of scene keep their textures differently, so both are tried: a failed load must
  // stay out of the scene's own list and out of the cache.
  for (C3DScene* scene : {opengl.get(), &traced}) {
    EXPECT_EQ(FindTexture(*scene, "bozuk.bmp"), nullptr);
    EXPECT_EQ(FindTexture(*scene, "yok.bmp"), nullptr);
    EXPECT_TRUE(scene->Textures().empty());
  }
  EXPECT_EQ(app_->bitmapCache->GetCount(), 0);
}

TEST_F(SceneTextures, FacesTakeTheirTextureAndASeeThroughOneLetsLightThrough) {
  C3DScene scene(0);
  // The group must be open before the quads are made, as they are added to the scene's current
  // group.
  scene.BeginGroup();
  C3DFace* brick = C3DFace::MakeQuad("tugla.bmp", {0, 0}, {1, 0}, 0, 1, &scene, 1);
  C3DFace* glass = C3DFace::MakeQuad("cam.bmp", {0, 0}, {1, 0}, 0, 1, &scene, 1);
  C3DFace* missing = C3DFace::MakeQuad("yok.bmp", {0, 0}, {1, 0}, 0, 1, &scene, 1);
  ASSERT_NE(brick->m_texture, nullptr);
  EXPECT_EQ(brick->m_transparent, 0);
  ASSERT_NE(glass->m_texture, nullptr);
  EXPECT_EQ(glass->m_texture->m_seeThrough, 1);
  EXPECT_DOUBLE_EQ(glass->m_texture->m_surfaceWidth, 2.0);
  // The face takes this from its texture: the brick, whose texture is not see-through, stays at 0.
  EXPECT_EQ(glass->m_transparent, 1);
  // A missing bitmap leaves the face in its colour with its name.
  EXPECT_EQ(missing->m_texture, nullptr);
  EXPECT_EQ(missing->m_textureName, "yok.bmp");
}

// The scene reads these settings in its constructor, so they must be filled in before it is made;
// a later change shows only in the next scene.
TEST_F(SceneTextures, ARayTracedSceneTakesItsGroundAndSkyFromTheRenderSettings) {
  CRenderSettings& settings = g_objectSettings->m_render;
  std::snprintf(settings.m_groundTexture, sizeof settings.m_groundTexture, "%s", "tugla.bmp");
  // The sky is given by its full path, while the ground is a bare name looked up in the "TEXTURES"
  // folder.
  const std::string sky = ShellServices().ProgramFolder() + "\\TEXTURES\\cam.bmp";
  std::snprintf(settings.m_skyBitmapPath, sizeof settings.m_skyBitmapPath, "%s", sky.c_str());
  settings.m_skyIsBitmap = 1;
  C3DScene traced(0);
  ASSERT_NE(traced.m_groundTexture, nullptr);
  EXPECT_EQ(traced.m_groundTexture->m_name, "tugla.bmp");
  ASSERT_NE(traced.m_skyTexture, nullptr);
  // As the sky, cam.bmp has a width of 1.0; the same file found by name for a face has 2.0.
  EXPECT_DOUBLE_EQ(traced.m_skyTexture->m_surfaceWidth, 1.0);
  // The path stays filled in, so the missing sky below is due to this switch alone.
  settings.m_skyIsBitmap = 0;
  C3DScene noSky(0);
  EXPECT_EQ(noSky.m_skyTexture, nullptr);
  // The ground texture is still named in the settings; a scene of this mode does not take it.
  C3DScene opengl(2);
  EXPECT_EQ(opengl.m_groundTexture, nullptr);
}

}  // namespace
