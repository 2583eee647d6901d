#pragma once
// Kinds of objective; only Kill changes how the tracker behaves (it counts enemies).
enum class ObjectiveTypes { Secure = 0, Kill = 1, Rescue = 2 };
