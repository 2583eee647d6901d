#pragma once
// Registers the driving, level, screen and scenery components with the scene loader.
void RegisterGameplayComponents();
