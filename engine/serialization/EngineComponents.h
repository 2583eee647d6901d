#pragma once
// Registers the engine's own component types (physics, UI, audio, splines, cameras and shapes) and the
// scene-level "render" section with the scene loader. Safe to call more than once.
void RegisterEngineComponents();
