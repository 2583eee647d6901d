#pragma once
// Registers the advertising components (and the store screen) with the scene loader.
void RegisterAdComponents();
