#pragma once
// The promotion widgets and their list pieces, registered with the scene loader.

void RegisterPromoComponents();
