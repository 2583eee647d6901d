/*
 * Copies slider values into static floats, one handler per slider, so readers need no reference to
 * this component. The handlers are registered by name next to the slider fields. The statics
 * belong to the class, so several instances would write to the same ten values, and the last call
 * wins.
 */
#include "menus/SliderHandler.h"

#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Slider.h"

namespace {
// An unset slider reads as 0, so its handler stores 0 instead of keeping the previous value.
float ValueOf(const Ref<Slider>& s) { return s ? s->value() : 0.0f; }
}  // namespace

void SliderHandler::Register() {
    ComponentRegistry::Register<SliderHandler>("SliderHandler")
        .Field("slider1", &SliderHandler::slider1)
        .Field("slider2", &SliderHandler::slider2)
        .Field("slider3", &SliderHandler::slider3)
        .Field("slider4", &SliderHandler::slider4)
        .Field("slider5", &SliderHandler::slider5)
        .Field("slider6", &SliderHandler::slider6)
        .Field("slider7", &SliderHandler::slider7)
        .Field("slider8", &SliderHandler::slider8)
        .Field("slider9", &SliderHandler::slider9)
        .Field("slider10", &SliderHandler::slider10)
        .Method("Slider1Value", &SliderHandler::Slider1Value)
        .Method("Slider2Value", &SliderHandler::Slider2Value)
        .Method("Slider3Value", &SliderHandler::Slider3Value)
        .Method("Slider4Value", &SliderHandler::Slider4Value)
        .Method("Slider5Value", &SliderHandler::Slider5Value)
        .Method("Slider6Value", &SliderHandler::Slider6Value)
        .Method("Slider7Value", &SliderHandler::Slider7Value)
        .Method("Slider8Value", &SliderHandler::Slider8Value)
        .Method("Slider9Value", &SliderHandler::Slider9Value)
        .Method("Slider10Value", &SliderHandler::Slider10Value);
}

// Nothing here polls the sliders: within this class the static changes only when its handler runs.
// A slider that starts at 0.5 therefore still reads as 0 through Slider1Val until the first call.
// The other nine handlers work the same way.
void SliderHandler::Slider1Value() { Slider1Val = ValueOf(slider1); }
void SliderHandler::Slider2Value() { Slider2Val = ValueOf(slider2); }
void SliderHandler::Slider3Value() { Slider3Val = ValueOf(slider3); }
void SliderHandler::Slider4Value() { Slider4Val = ValueOf(slider4); }
void SliderHandler::Slider5Value() { Slider5Val = ValueOf(slider5); }
void SliderHandler::Slider6Value() { Slider6Val = ValueOf(slider6); }
void SliderHandler::Slider7Value() { Slider7Val = ValueOf(slider7); }
void SliderHandler::Slider8Value() { Slider8Val = ValueOf(slider8); }
void SliderHandler::Slider9Value() { Slider9Val = ValueOf(slider9); }
void SliderHandler::Slider10Value() { Slider10Val = ValueOf(slider10); }
