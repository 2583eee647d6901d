/*
 * Expands action names in braces into the controls that trigger them and keeps a label up to date
 * with the result. A pad name is tried first when asked for, then the current binding, then the
 * default; a name unknown to all three is copied with its braces.
 */
#include "gameplay/screens/PromptHint.h"

#include <algorithm>

#include "engine/input/KeyBindings.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "progress/ControlBindings.h"

void PromptHint::Register() {
    ComponentRegistry::Register<PromptHint>("PromptHint")
        .Field("label", &PromptHint::label)
        .Field("keysText", &PromptHint::keysText)
        .Field("padText", &PromptHint::padText);
}

namespace {
// The keys of a cab action: as bound now, or its default before any binding was loaded.
bool KeysOf(const std::string& action, std::string& out) {
    if (KeyBindings::Has(action)) {
        out = KeyBindings::Describe(KeyBindings::Get(action));
        return true;
    }
    for (const auto& a : ControlBindings::Actions())
        if (action == a.name) {
            KeyBindings::Binding keys;
            KeyBindings::Parse(a.keys, keys);
            out = KeyBindings::Describe(keys);
            return true;
        }
    return false;
}
}  // namespace

std::string PromptHint::Words(const std::string& text, bool pad) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        // Without an opening brace, close becomes npos too, so one test ends the loop for both a
        // missing and an unclosed brace.
        size_t open = text.find('{', at), close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) break;
        // In "Hold {brake} to brake" open is 5 and close is 11: "Hold " is copied, brake is looked
        // up, and the scan resumes at 12.
        out += text.substr(at, open - at);
        std::string action = text.substr(open + 1, close - open - 1), words;
        if (std::string button = pad ? KeyBindings::PadName(action) : ""; !button.empty())
            out += button;
        else if (KeysOf(action, words))
            out += words;
        else
            out += text.substr(open, close - open + 1);
        at = close + 1;
    }
    // substr accepts a start equal to the size, so a text ending in a brace gets an empty tail.
    return out + text.substr(std::min(at, text.size()));
}

void PromptHint::Update() {
    if (!label) return;
    // A hint without a pad text keeps its keyboard words even while a pad is in use.
    bool pad = KeyBindings::gamepadInUse && !padText.empty();
    std::string want = Words(pad ? padText : keysText, pad);
    if (label->text != want) label->text = want;
}
