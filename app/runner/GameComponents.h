#pragma once
// Every game component type, registered with the scene loader before the first scene loads: each
// game folder registers its own, lowest folder first.
void RegisterGameComponents();
