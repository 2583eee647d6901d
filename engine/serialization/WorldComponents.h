#pragma once
// The world's look and life, by engine folder: the render types of the world (textures, materials
// and the "materials" section that describes them, lights, skies, terrains; called from
// RegisterRenderComponents), particle effects, animators, navigation meshes and agents, and the
// kits of the world (look-at constraint, explosion, vehicle camera; called from
// RegisterKitComponents). Each is safe to call more than once.
void RegisterWorldRenderTypes();
void RegisterParticleComponents();  // ParticleSystem
void RegisterAnimComponents();      // Animator and its states, AnimationCurve
void RegisterNavComponents();       // NavMeshSurface, NavMeshAgent
void RegisterWorldKitComponents();
