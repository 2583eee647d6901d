#pragma once
// Registers the connectivity checks with the scene loader.
void RegisterNetComponents();
