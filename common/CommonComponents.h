#pragma once
// Registers the components every game folder shares (the sound player) with the scene loader.
void RegisterCommonComponents();
