/*
 * Marks its object in Awake to survive scene loads.
 */
#include "engine/kits/PersistentRoot.h"

#include "engine/core/GameObject.h"

void PersistentRoot::Awake() { DontDestroyOnLoad(gameObject); }
