/*
 * Combines a graphic's own opacity with that of its enclosing groups.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

float Graphic::DrawAlpha() const { return Mathf::Clamp01(color.a) * CanvasGroup::AlphaAt(gameObject); }
