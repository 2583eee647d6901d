#pragma once
#include "engine/core/RunStatic.h"
// A small relay that publishes the values of up to ten on-screen sliders for gameplay code to read
// (the forklift's lift lever is the seventh). Each slider's change event is bound to its handler.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Slider;

class SliderHandler : public Component {
public:
    static void Register();

    Ref<Slider> slider1, slider2, slider3, slider4, slider5, slider6, slider7, slider8, slider9, slider10;
    static inline RunStatic<float> Slider1Val = 0.0f;
    static inline RunStatic<float> Slider2Val = 0.0f;
    static inline RunStatic<float> Slider3Val = 0.0f;
    static inline RunStatic<float> Slider4Val = 0.0f;
    static inline RunStatic<float> Slider5Val = 0.0f;
    static inline RunStatic<float> Slider6Val = 0.0f;
    static inline RunStatic<float> Slider7Val = 0.0f;
    static inline RunStatic<float> Slider8Val = 0.0f;
    static inline RunStatic<float> Slider9Val = 0.0f;
    static inline RunStatic<float> Slider10Val = 0.0f;

    void Slider1Value();
    void Slider2Value();
    void Slider3Value();
    void Slider4Value();
    void Slider5Value();
    void Slider6Value();
    void Slider7Value();
    void Slider8Value();
    void Slider9Value();
    void Slider10Value();
};
