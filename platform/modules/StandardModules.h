#pragma once
// The standard set of modules for an engine. The core knows none of its modules: whoever makes
// an engine for the game (the app, the tests' fixtures, the benches, the fuzz targets) calls
// this right after making it, so every engine runs the same frame:
//
//   mf::Engine engine(seed);
//   mf::InstallStandardModules(engine);
//
// Forgetting it is a fatal error at the first use of a module's subsystem (the pointer, the
// physics world, the animators, the tweens, the UI ray cast), naming what was asked for.
namespace mf {

class Engine;

// The UI ray cast, the animators, the physics world, the pointer and its router, the tween
// runner and the remote-configuration service, in this order: each after those it asks for. The
// systems of each frame phase run in the order they are added here.
void InstallStandardModules(Engine& pEngine);

}  // namespace mf
