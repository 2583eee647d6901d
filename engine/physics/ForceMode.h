#pragma once
// How Rigidbody::AddForce reads its vector: a force or acceleration acts over the fixed step, an
// impulse or velocity change acts at once. Mass matters for Force and Impulse only.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
