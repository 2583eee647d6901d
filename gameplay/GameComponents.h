#pragma once
// Every game component type, registered with the scene loader before the first scene loads.

void RegisterGameComponents();
