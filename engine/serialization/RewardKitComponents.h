#pragma once
// Registers the menu kits: daily-rewards calendar, timed rewards, UI shine, showroom turntable, persistent root.
void RegisterRewardKitComponents();
