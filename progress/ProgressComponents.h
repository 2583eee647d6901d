#pragma once
// Registers the stored progress and preference components with the scene loader.
void RegisterProgressComponents();
