#pragma once
// Registers the reporting components (and the reward hub) with the scene loader.
void RegisterAnalyticsComponents();
