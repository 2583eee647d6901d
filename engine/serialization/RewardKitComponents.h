#pragma once
// Registers the reward and highlight kits (daily-rewards calendar, timed rewards, UI shine).
void RegisterRewardKitComponents();
