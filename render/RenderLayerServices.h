// The render layer's part of the program's wiring: the textures of render scenes and the texture previews and
// dialog of the texture buttons.
#pragma once

// The render layer's own services on (the scene's textures, the texture buttons' previews and dialog) or off again,
// for tests that install the layers below themselves.
void RegisterRenderServices(bool on);
// Installs the layers' services below (the report layer's and everything under it), then the render scene's
// texture services (model/3DScene.h) and the texture buttons' services (ui/TextureServices.h).
void InstallRenderLayerServices();
// Takes them down again, the render layer's first, those below last.
void RemoveRenderLayerServices();
