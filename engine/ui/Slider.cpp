/*
 * Funnels each new value through Set, which drops NaN, clamps, and only for a changed result
 * stores it, moves the visuals and then raises the event. New bounds or whole-number rounding send
 * the present value through Set again, while pointer positions arrive as a fraction of the rect.
 * UpdateVisuals turns the value back into a 0..1 fraction to place the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int Axis(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
// Returns a reference, so callers can assign the component that the axis picks.
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

void WarnNaN(const Slider* s, const char* what) {
    Debug::LogWarning(std::string("Slider: ignored a ") + what + " that is not a number on '" +
                      (s->gameObject ? s->gameObject->name : std::string("?")) + "'");
}
}  // namespace

float Slider::ClampValue(float v) const {
    // Bounds set the wrong way round still give a usable range.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) {
        // The whole limits are rounded inward: in 0.5..3.7 they are 1 and 3, so 3.7 rounds to 4
        // and comes back to 3. A range such as 0.2..0.8 holds no whole number (1 > 0), so the
        // plain bounds apply and 0.6 ends as 0.8.
        float wlo = std::ceil(lo), whi = std::floor(hi);
        v = Mathf::Round(v);
        v = wlo <= whi ? Mathf::Clamp(v, wlo, whi) : Mathf::Clamp(v, lo, hi);
    }
    return v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        WarnNaN(this, "value");
        return;
    }
    float nv = ClampValue(v);
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return WarnNaN(this, "minimum");
    if (v == min_) return;
    min_ = v;
    Set(value_, true);
    // Set skips the visuals when the value stands, yet a new bound still moves its fraction: 5 in
    // 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return WarnNaN(this, "maximum");
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (on == whole_) return;
    whole_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    // Reversed bounds work too, since both differences change sign: value 4 with minimum 10 and
    // maximum 0 gives -6 / -10 = 0.6.
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) return WarnNaN(this, "normalized value");
    SetValue(min_ + (max_ - min_) * Mathf::Clamp01(n));
}

bool Slider::SetValueFromPoint(Vector2 p) {
    if (!IsInteractable()) return false;
    auto* rt = gameObject->GetComponent<RectTransform>();
    if (!rt) return false;
    Rect r = rt->CanvasRect();
    int axis = Axis(direction);
    float extent = axis == 0 ? r.width : r.height;
    // Written as a negation so that a NaN extent is refused along with zero.
    if (!(extent > 0)) return false;
    float n = ((axis == 0 ? p.x - r.x : p.y - r.y)) / extent;
    // For RightToLeft on a rect from x 100, 200 wide, a point at 150 gives n = 0.25 and sets 0.75.
    // Points beyond the ends are clamped by SetNormalizedValue.
    SetNormalizedValue(Reversed(direction) ? 1.0f - n : n);
    return true;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Axis(direction);
    bool rev = Reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        Image* img = fill->gameObject->GetComponent<Image>();
        // A filled image keeps its rect and takes the fraction as its fill amount; otherwise the
        // anchors stretch the rect, from the far end when reversed (n = 0.3 spans 0.7 to 1).
        if (img && img->type == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else {
            Vector2 lo{0, 0}, hi{1, 1};
            if (rev) {
                Along(lo, axis) = 1.0f - n;
            } else {
                Along(hi, axis) = n;
            }
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point along the axis, so the handle's length there comes from
        // its own sizeDelta.
        Along(lo, axis) = Along(hi, axis) = rev ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}
