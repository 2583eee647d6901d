#pragma once
// Registers the world's look and life with the scene loader: materials and textures (and the
// "materials" section that describes them), lights, skies, terrains, particle effects, animators,
// navigation meshes and agents, the look-at constraint and the explosion kit. Safe to call more
// than once.
void RegisterWorldComponents();
