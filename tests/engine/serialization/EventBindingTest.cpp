/*
 * Tests that event fields written in scene JSON become listeners that call methods of components.
 * A binding names a target, a method and, if wanted, a fixed argument; without one, the method
 * gets the value the event carries. The tests load a scene, fire the events directly or through a
 * button and a slider, and read the effects from the Target component.
 */
#include "tests/engine/serialization/SerializationFixture.h"

TEST_F(SerializationTest, BindingsCallRegisteredMethodsWithFixedOrEventArguments) {
    // A target may name the component, as in "#handler:Target", or just the object, as in
    // "#handler"; the method is then found on the object's component.
    ASSERT_TRUE(Load(R"([
      {"name": "handler", "components": [{"type": "Target"}]},
      {"name": "ui", "components": [{"type": "AllTypes", "fields": {
         "clicked": [{"target": "#handler:Target", "method": "Hit"},
                     {"target": "#handler:Target", "method": "SetLevel", "arg": 3},
                     {"target": "#handler", "method": "SetText", "arg": "go"},
                     {"target": "#handler", "method": "SetFlag", "arg": true}],
         "changed": [{"target": "#handler:Target", "method": "SetValue"},
                     {"target": "#handler:Target", "method": "SetLevel"},
                     {"target": "#handler:Target", "method": "Hit"}]}}]}])"))
        << h.lastError;
    auto* ui = Comp<AllTypes>("ui");
    auto* t = Comp<Target>("handler");
    ui->clicked.Invoke();
    EXPECT_EQ(t->hits, 1);
    EXPECT_EQ(t->level, 3);
    EXPECT_EQ(t->lastText, "go");
    EXPECT_TRUE(t->flag);
    ui->changed.Invoke(2.5f);
    EXPECT_FLOAT_EQ(t->lastValue, 2.5f);
    EXPECT_EQ(t->level, 2);  // the event's float, rounded half to even
    // Hit takes no argument, so the event's float is dropped. One call came from `clicked` and one
    // from `changed`.
    EXPECT_EQ(t->hits, 2);

    // A destroyed target drops out; the event goes on working.
    Destroy(t->gameObject);
    // Lets the destruction take effect before the events fire again.
    h.Step();
    ui->clicked.Invoke();
    ui->changed.Invoke(1.0f);
    EXPECT_EQ(ui->clicked.GetListenerCount(), 0u);
}

TEST_F(SerializationTest, SceneButtonsAndSlidersBindThroughTheEngineTypes) {
    ASSERT_TRUE(Load(R"([
      {"name": "handler", "components": [{"type": "Target"}]},
      {"name": "hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "brake", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {
            "onClick": [{"target": "#handler:Target", "method": "SetLevel", "arg": 4}]}}]},
        {"name": "throttle", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {
            "value": 40, "maxValue": 50, "onValueChanged": [{"target": "#handler:Target", "method": "SetValue"}]}}]}]}])"))
        << h.lastError;
    auto* brake = Comp<Button>("hud/brake");
    auto* slider = Comp<Slider>("hud/throttle");
    ASSERT_TRUE(brake && slider);
    EXPECT_FLOAT_EQ(slider->maxValue(), 50);
    EXPECT_FLOAT_EQ(slider->value(), 40);  // range first, so the value is not clamped to the default 1
    h.Step();
    brake->Click();
    EXPECT_EQ(Comp<Target>("handler")->level, 4);
    // Setting the value from code raises onValueChanged too, and with no "arg" written the 12 is
    // passed on.
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(Comp<Target>("handler")->lastValue, 12);
}
