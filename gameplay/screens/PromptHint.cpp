#include "gameplay/screens/PromptHint.h"

#include "engine/input/KeyBindings.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"

void PromptHint::Register() {
    ComponentRegistry::Register<PromptHint>("PromptHint")
        .Field("label", &PromptHint::label)
        .Field("keysText", &PromptHint::keysText)
        .Field("padText", &PromptHint::padText);
}

void PromptHint::Update() {
    if (!label) return;
    const std::string& want = KeyBindings::gamepadInUse && !padText.empty() ? padText : keysText;
    if (label->text != want) label->text = want;
}
