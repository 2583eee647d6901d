#pragma once
// Registers the menu and flow components (splash, main menu, showroom, modes and levels, UI
// animator, rating prompt, store screen) with the scene loader.
void RegisterMenuComponents();
