#pragma once
// Registers the engine's own component types and field types with the component registry, one
// function per engine folder, and the scene-level "render" section with the scene loader. Each is
// safe to call more than once. A new engine folder with components adds its function here (or in
// WorldComponents.h) and to RegisterEngineComponents; a folder whose registrations fill a file of
// their own (RewardKitComponents.h, WorldComponents.h) has its function call that part.
void RegisterPhysicsComponents();  // Collider, BoxCollider, SphereCollider, Rigidbody
void RegisterUIComponents();       // RectTransform, Canvas, Image, Text, Button, Slider, ..., sprites by name
void RegisterAudioComponents();    // AudioSource, audio clips by name
void RegisterInputTypes();         // KeyCode names
void RegisterTweenTypes();         // Ease names
void RegisterSplineComponents();   // SplineTrack, SplineControlPoint, SplineConnection, SplineMover, SmoothFollow
void RegisterRenderComponents();   // Camera, ShapeRenderer, the "render" section, RegisterWorldRenderTypes
void RegisterKitComponents();      // VehicleUIButton, VehicleController, OrbitCamera, RotationTween, SceneLoaderKit,
                                   // RegisterWorldKitComponents, RegisterRewardKitComponents
// RegisterParticleComponents, RegisterAnimComponents and RegisterNavComponents are in WorldComponents.h.

// All of the above.
void RegisterEngineComponents();
