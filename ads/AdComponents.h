#pragma once
// Registers the advertising components with the scene loader.
void RegisterAdComponents();
