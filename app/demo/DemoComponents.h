#pragma once
// The small components of the demo scene (Spinner, Shuttle, DemoNarrator).
void RegisterDemoComponents();
