/*
 * Mirrors the state of AdStage into UI objects once per frame. Sync reads the stage, has Build
 * make the object tree when there is first something to show, then switches the parts on or off
 * and refreshes pictures and texts. The banner and the MREC go through Place, which tests spots
 * against the rectangles gathered by Taken and adds the chosen one to that list. Presses travel
 * the other way: the button listeners only tell AdStage, and a later Sync shows the outcome. The
 * references sit in one static View, which Forget empties.
 */
#include "engine/sdk/AdStageView.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
constexpr Vector2 kBannerSize{320, 36};
constexpr Vector2 kMrecSize{300, 250};

// Sync tests only root before it uses the other references, so Build has to fill them in the same
// go.
struct View {
    Ref<GameObject> root, banner, mrec, full;
    Ref<Image> bannerImage, mrecImage, creative;
    Ref<Text> title, countdown, closeLabel;
    Ref<GameObject> close, consent;
};

View& V() {
    static View v;
    return v;
}

// Both anchors get the same point, so the size is fixed and does not stretch with the parent.
// Within this namespace the function's name hides the engine's Rect type, which is why the type is
// written ::Rect below.
RectTransform* Rect(GameObject* go, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

GameObject* Child(const char* name, Transform* parent) { return GameObject::Create(name, parent); }

Text* Label(GameObject* go, int size, TextAnchor align, Color color = Color::white()) {
    auto* t = go->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->bold = true;
    // A caption lies over its button; as a raycast target it would stand between the pointer and
    // the button's own image.
    t->raycastTarget = false;
    return t;
}

// A small "AD" tag in a corner, as networks mark their ads.
void Tag(Transform* parent) {
    GameObject* tag = Child("Tag", parent);
    Rect(tag, {0, 1}, {0, 1}, {0, 0}, {34, 20});
    auto* bg = tag->AddComponent<Image>();
    bg->color = {1.0f, 0.8f, 0.1f, 1};
    bg->raycastTarget = false;
    GameObject* text = Child("Text", tag->transform);
    text->AddComponent<RectTransform>()->Stretch();
    Label(text, 14, TextAnchor::MiddleCenter, Color::black())->text = "AD";
}

Image* AdView(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Ref<GameObject>& out) {
    GameObject* go = Child(name, parent);
    Rect(go, anchor, anchor, {0, 0}, size);
    auto* img = go->AddComponent<Image>();
    // Ad views do not take the taps meant for the game's controls around them.
    img->raycastTarget = false;
    Tag(go->transform);
    // Starting hidden matters to Place: an inactive view skips the stay-where-it-is check and is
    // searched a spot from its preferred corner.
    go->SetActive(false);
    out = go;
    return img;
}

void Build() {
    View& v = V();
    GameObject* root = GameObject::Create("AdLayer");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;
    // Pointer only: the window drops keys while an ad covers the game, and a headless script's
    // keys go on to the screens as they would without ads.
    canvas->keyboardNavigation = false;
    // V() keeps its references across scene loads, so the objects have to outlive the scene as
    // well.
    DontDestroyOnLoad(root);
    v.root = root;
    v.bannerImage = AdView("Banner", root->transform, {0.5f, 1}, kBannerSize, v.banner);
    v.mrecImage = AdView("MRec", root->transform, {0, 0}, kMrecSize, v.mrec);
    v.banner->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    v.mrec->GetComponent<RectTransform>()->pivot = {0, 0};

    GameObject* full = Child("FullScreen", root->transform);
    full->AddComponent<RectTransform>()->Stretch();
    // This backdrop stays a raycast target, unlike the creative on top of it: it is what keeps
    // presses from the screens below.
    full->AddComponent<Image>()->color = {0.02f, 0.02f, 0.05f, 1};
    v.full = full;
    GameObject* creative = Child("Creative", full->transform);
    Rect(creative, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {1040, 585});
    v.creative = creative->AddComponent<Image>();
    v.creative->raycastTarget = false;
    Tag(creative->transform);
    GameObject* title = Child("Title", full->transform);
    Rect(title, {0.5f, 0}, {0.5f, 0}, {0, 8}, {1000, 40});
    v.title = Label(title, 24, TextAnchor::MiddleCenter);
    GameObject* count = Child("Countdown", full->transform);
    Rect(count, {0, 1}, {0, 1}, {20, -8}, {600, 40});
    v.countdown = Label(count, 26, TextAnchor::MiddleLeft, {1, 0.9f, 0.4f, 1});
    GameObject* close = Child("Close", full->transform);
    Rect(close, {1, 1}, {1, 1}, {-12, -8}, {150, 44});
    close->AddComponent<Image>()->color = {0.15f, 0.15f, 0.15f, 0.9f};
    // The listener hides nothing itself. The card goes away when Sync finds that
    // AdStage::Current() has become null.
    close->AddComponent<Button>()->onClick.AddListener([] { AdStage::Close(); });
    GameObject* closeText = Child("Label", close->transform);
    closeText->AddComponent<RectTransform>()->Stretch();
    v.closeLabel = Label(closeText, 22, TextAnchor::MiddleCenter);
    v.close = close;
    full->SetActive(false);

    GameObject* consent = Child("Consent", root->transform);
    consent->AddComponent<RectTransform>()->Stretch();
    consent->AddComponent<Image>()->color = {0, 0, 0, 0.75f};
    GameObject* card = Child("Card", consent->transform);
    Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 360});
    card->AddComponent<Image>()->color = {0.96f, 0.96f, 0.98f, 1};
    GameObject* text = Child("Text", card->transform);
    Rect(text, {0.5f, 1}, {0.5f, 1}, {0, -20}, {700, 200});
    Label(text, 24, TextAnchor::UpperCenter, {0.1f, 0.1f, 0.15f, 1})->text =
        "Junction Express and its ad partners would like to use data from this device to show you ads that fit "
        "your interests. You can change your mind in the settings at any time.";
    // The lambda may capture by reference because it runs only inside Build, but the click
    // listener outlives Build and so copies `yes`. x is the offset from the card's middle: at 170
    // and -170 with a width of 300, the buttons span 20 to 320 on either side, leaving a gap of 40
    // and a margin of 60 in the 760 wide card.
    auto choice = [&](const char* name, float x, const char* caption, Color color, bool yes) {
        GameObject* b = Child(name, card->transform);
        Rect(b, {0.5f, 0}, {0.5f, 0}, {x, 30}, {300, 70});
        b->AddComponent<Image>()->color = color;
        b->AddComponent<Button>()->onClick.AddListener([yes] { AdStage::AnswerConsent(yes); });
        GameObject* l = Child("Label", b->transform);
        l->AddComponent<RectTransform>()->Stretch();
        Label(l, 24, TextAnchor::MiddleCenter)->text = caption;
    };
    choice("Consent", 170, "CONSENT", {0.1f, 0.45f, 0.85f, 1}, true);
    choice("DoNotConsent", -170, "DO NOT CONSENT", {0.4f, 0.4f, 0.45f, 1}, false);
    consent->SetActive(false);
    v.consent = consent;
}

// The window rect of a UI object, in pixels.
::Rect OnScreen(const RectTransform* rt) {
    Canvas* canvas = rt->canvas();
    ::Rect r = rt->CanvasRect();
    // Without a canvas there is no conversion to pixels, so the canvas rectangle is returned as it
    // is.
    if (!canvas) return r;
    Vector2 a = canvas->CanvasToScreen(r.min()), b = canvas->CanvasToScreen(r.max());
    return ::Rect::MinMax(a.x, a.y, b.x, b.y);
}

// What an ad view must leave clear: every control and every text shown by the screens below.
std::vector<::Rect> Taken(const Canvas* own) {
    std::vector<::Rect> out;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        // The ad layer's own close button and "AD" tags must not count, or a view would be blocked
        // by itself.
        if (canvas == own) continue;
        for (Selectable* s : canvas->gameObject->GetComponentsInChildren<Selectable>())
            if (auto* rt = s->GetComponent<RectTransform>(); rt && s->enabled()) out.push_back(OnScreen(rt));
        // A text reserves its whole rectangle, not just the part its letters fill; an empty or
        // fully transparent one reserves nothing.
        for (Text* t : canvas->gameObject->GetComponentsInChildren<Text>())
            if (auto* rt = t->GetComponent<RectTransform>(); rt && t->enabled() && !t->text.empty() && t->color.a > 0)
                out.push_back(OnScreen(rt));
    }
    return out;
}

// Overlaps of up to half a pixel in either direction are let through, so rounding does not make
// neighbours that merely touch collide. A strip 300 wide and 0.4 high is still clear, one 0.6 high
// is not. An empty list is clear.
bool Clear(const ::Rect& r, const std::vector<::Rect>& taken) {
    for (const ::Rect& t : taken) {
        ::Rect both = ::Rect::Intersect(r, t);
        if (both.width > 0.5f && both.height > 0.5f) return false;
    }
    return true;
}

// Banner first at the top centre, the MREC at the bottom left, as the networks place them; where
// that would cover a control or a read-out of the screen below, the nearest free place along the
// window's edges (top and bottom, then the sides), at full size or a little smaller; with none
// free the view waits, hidden, until the screen changes.
std::vector<Vector2> Spots(Vector2 first) {
    std::vector<Vector2> out{first};
    auto row = [&](float y, float from) {
        for (int k = 0; k <= 16; ++k) {  // outward from `from`: from, from + 1/16, from - 1/16, ...
            // From 0.5 this gives 0.5, 0.5625, 0.4375 and so on, until k = 15 reaches 1 and k = 16
            // reaches 0. From 0 the negative half is dropped and the row ends at 8/16 = 0.5, so
            // the far corners come from column(1).
            float x = from + (k % 2 ? 1.0f : -1.0f) * static_cast<float>((k + 1) / 2) / 16.0f;
            if (x >= 0 && x <= 1) out.push_back({x, y});
        }
    };
    auto column = [&](float x) {
        for (int k = 0; k <= 8; ++k) out.push_back({x, static_cast<float>(k) / 8.0f});
    };
    row(first.y, first.x);
    row(1 - first.y, first.x);
    column(0);
    column(1);
    return out;
}

// On success the chosen rectangle joins `taken`, so a view placed later avoids this one. On
// failure the transform is left at the last spot tried, at the smaller scale; the caller must then
// hide the view.
bool Place(GameObject* go, Vector2 first, Vector2 size, std::vector<::Rect>& taken) {
    auto* rt = go->GetComponent<RectTransform>();
    // A view on screen stays where it is while that place is free: it does not hop about as the
    // texts below come and go.
    if (go->activeSelf()) {
        ::Rect here = OnScreen(rt);
        // This also keeps a view at the reduced size for as long as its place stays clear, even if
        // room for the full size opens up elsewhere.
        if (Clear(here, taken)) {
            taken.push_back(here);
            return true;
        }
    }
    // Scale is the outer loop, so every spot is tried at full size before any at three quarters,
    // where the banner is 240 by 27 and the MREC 225 by 187.5.
    for (float scale : {1.0f, 0.75f}) {
        rt->sizeDelta = size * scale;
        for (Vector2 spot : Spots(first)) {
            // Using the spot as both anchor and pivot keeps the view flush with the window's edge
            // without any offset: {1, 0.5} puts its right edge on the window's right edge, at half
            // height.
            rt->SetAnchors(spot, spot);
            rt->pivot = spot;
            rt->anchoredPosition = {0, 0};
            ::Rect r = OnScreen(rt);
            if (Clear(r, taken)) {
                taken.push_back(r);
                return true;
            }
        }
    }
    return false;
}

void ShowView(GameObject* go, Image* img, const AdCreative* c, bool placed) {
    if (!go) return;
    if (c && img) img->sprite.name = c->picture;
    bool on = c != nullptr && placed;
    // SetActive is called only on a change, as Sync comes through here every frame.
    if (go->activeSelf() != on) go->SetActive(on);
}

// Rounds up, so 2.1 seconds read as "3" and "0" appears only once no time is left.
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(s))); }
}  // namespace

void AdStageView::Sync() {
    View& v = V();
    bool anything = AdStage::Blocking() || AdStage::View(AdKind::Banner) || AdStage::View(AdKind::MRec);
    if (!v.root) {
        // A game that has had no ad to show yet pays for no objects. Once they exist, Sync carries
        // on even with nothing to show, because that is how they get hidden.
        if (!anything) return;
        Build();
    }
    const AdCreative* banner = AdStage::View(AdKind::Banner);
    const AdCreative* mrec = AdStage::View(AdKind::MRec);
    std::vector<::Rect> taken;
    // Gathering walks through the controls and texts of the other root canvases, so it is done
    // only when a view needs a place.
    if (banner || mrec) taken = Taken(v.root->GetComponent<Canvas>());
    // The banner must come before the MREC: its rectangle is then in `taken` when the MREC looks
    // for room. The && keeps Place from running for a view without a creative.
    ShowView(v.banner, v.bannerImage, banner, banner && Place(v.banner.get(), {0.5f, 1}, kBannerSize, taken));
    ShowView(v.mrec, v.mrecImage, mrec, mrec && Place(v.mrec.get(), {0, 0}, kMrecSize, taken));
    if (v.consent->activeSelf() != AdStage::ConsentShowing()) v.consent->SetActive(AdStage::ConsentShowing());
    const FullScreenAd* ad = AdStage::Current();
    if (v.full->activeSelf() != (ad != nullptr)) v.full->SetActive(ad != nullptr);
    if (!ad) return;
    v.creative->sprite.name = ad->creative.picture;
    v.title->text = ad->creative.title;
    bool rewarded = AdStage::Rewarded();
    // A rewarded ad counts down to its reward, any other to the moment it may be closed.
    if (rewarded)
        v.countdown->text =
            AdStage::RewardEarned() ? "Reward earned" : "Reward in " + Seconds(AdStage::Remaining()) + " s";
    else
        v.countdown->text = AdStage::Closable() ? "" : "Close in " + Seconds(AdStage::Remaining()) + " s";
    bool closable = AdStage::Closable();
    if (v.close->activeSelf() != closable) v.close->SetActive(closable);
    // Leaving a rewarded ad before the reward is earned is labelled a skip. Whether the button can
    // be seen at all depends on Closable alone.
    v.closeLabel->text = rewarded && !AdStage::RewardEarned() ? "SKIP" : "CLOSE X";
}

// Drops the references without destroying anything. If the old objects were still alive, the next
// Sync with something to show would build a second layer beside them.
void AdStageView::Forget() { V() = View{}; }
