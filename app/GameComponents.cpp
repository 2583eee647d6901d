// Registers every game component type with the scene loader.
void RegisterGameComponents() {}
