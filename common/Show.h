#pragma once
// Showing and hiding scene objects that a scene may leave unset: an unset reference is skipped.
class Component;
class GameObject;

void Show(GameObject* go, bool shown);
// The object a component (a label, an image) sits on.
void Show(Component* c, bool shown);
