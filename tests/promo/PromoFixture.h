/*
 * Answers catalogue and icon requests from a loopback server in the test process, and gives the
 * tests widgets wired to it. Handlers run on the server's thread while the test changes what is
 * served, so the served data and the counts share one mutex. A test publishes a catalogue, builds
 * a card or list that is still inactive, adjusts its fields, activates it and then pumps frames
 * until the routines have ended. After that it can read the data folder, the log and the widget
 * without racing a download.
 */
#pragma once
// A loopback catalogue server (descriptor and icons, with request counts), promotion widgets
// built the way a scene would, and a frame pump that waits on the real network.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/GameComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/serialization/EngineComponents.h"
#include "engine/serialization/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "promo/GameLink2Handler.h"
#include "promo/GameLink3Handler.h"
#include "promo/IconLinkHandler.h"
#include "promo/ItemLoader.h"
#include "promo/ItemView.h"
#include "promo/MoreAppsHandler.h"
#include "promo/MoreAppsScrollController.h"
#include "promo/NativeAdsHandler.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/Harness.h"
#include "tests/support/PngBytes.h"

// The fixture stores this as application_id, so a catalogue entry with this id stands for the
// running game.
inline constexpr const char* kOwnId = "com.tolvix.junction";

// The setters may be called while the server runs: a request sees either the old value or the new
// one, never half of each.
class CatalogueServer {
public:
    CatalogueServer() {
        server.server.Get("/catalogue.json", [this](const httplib::Request& req, httplib::Response& res) {
            // Count takes mutex_ itself, and std::mutex is not recursive, so it has to finish
            // before the guard below is made.
            Count(req.path);
            std::lock_guard<std::mutex> lock(mutex_);
            res.status = catalogueStatus_;
            res.set_content(catalogue_, "application/json");
        });
        server.server.Get(R"(/icons/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            // Called with the mutex free, so the callback may itself change the catalogue or the
            // icons without a deadlock.
            if (onIcon) onIcon();
            std::lock_guard<std::mutex> lock(mutex_);
            // Group 1 of the route pattern is the bare file name: /icons/com.a.png looks up
            // com.a.png.
            auto it = icons_.find(req.matches[1]);
            if (it == icons_.end()) {
                res.status = 404;
                res.set_content("no such icon", "text/plain");
            } else {
                res.set_content(it->second, "image/png");
            }
        });
        // The routes are registered before the server starts, so the first request already finds
        // them.
        server.Start();
    }
    void SetCatalogue(std::string text, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex_);
        catalogue_ = std::move(text);
        catalogueStatus_ = status;
    }
    void SetIcon(const std::string& file, std::string bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        icons_[file] = std::move(bytes);
    }
    void RemoveIcon(const std::string& file) {
        std::lock_guard<std::mutex> lock(mutex_);
        icons_.erase(file);
    }
    // A path that was never asked for gives 0; the lookup adds that entry to the map, which is why
    // the method is not const.
    int Requests(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return counts_[path];
    }
    // Sums the paths that begin with /icons/. Requests answered with 404 count too, since the
    // handler counts before it looks the icon up.
    int IconRequests() {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (auto& [path, count] : counts_)
            if (path.rfind("/icons/", 0) == 0) n += count;
        return n;
    }
    void ClearCounts() {
        std::lock_guard<std::mutex> lock(mutex_);
        counts_.clear();
    }
    std::string Url(const std::string& path) const { return server.Url(path); }

    // {"Version": v, "AppsList-Android": [one entry per id, icon at /icons/<id>.png]}
    std::string Catalogue(int version, const std::vector<std::string>& ids) const {
        // Equal arguments give equal text for as long as the server lives, so tests compare a
        // stored file with a second call. The ids go in unescaped and must not hold quotes or
        // backslashes.
        std::ostringstream s;
        s << R"({"Version": )" << version << R"(, "AppsList-Android": [)";
        for (size_t i = 0; i < ids.size(); ++i)
            s << (i ? ", " : "") << R"({"AppTitle": "Game )" << ids[i] << R"(", "IconUrl": ")"
              << Url("/icons/" + ids[i] + ".png") << R"(", "Id": ")" << ids[i] << "\"}";
        s << "]}";
        return s.str();
    }
    // Serves the catalogue and a small icon for every id.
    void Publish(int version, const std::vector<std::string>& ids) {
        // Icons of an earlier Publish stay served, as this only adds or overwrites. A test that
        // wants one to fail must remove or replace it after this call.
        SetCatalogue(Catalogue(version, ids));
        for (const auto& id : ids) SetIcon(id + ".png", PngBytes(8, 8));
    }

    // Runs on the server's thread as each icon is asked for (set before the widgets start).
    std::function<void()> onIcon;
    LoopbackServer server;
    // Stopped before the members its handlers read are gone.
    ~CatalogueServer() { server.Stop(); }

private:
    // Must not be called with mutex_ held.
    void Count(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++counts_[path];
    }
    // Guards the four members below, which the test thread and the server's thread both use.
    std::mutex mutex_;
    std::string catalogue_ = "{}";
    int catalogueStatus_ = 200;
    std::map<std::string, std::string> icons_;
    std::map<std::string, int> counts_;
};

// Plain pointers into the scene: copying a card or letting it go out of scope leaves its objects
// alive.
struct SingleCard {
    GameObject* root = nullptr;
    Image* image = nullptr;
    Button* play = nullptr;
    GameObject* close = nullptr;
    // MakeCard leaves both objects inactive, so this turns true only after something has switched
    // on the image and the close button.
    bool shown() const { return image->gameObject->activeSelf() && close->activeSelf(); }
};

struct ListWidget {
    GameObject* root = nullptr;
    MoreAppsHandler* handler = nullptr;
    MoreAppsScrollController* list = nullptr;
    Button* moreButton = nullptr;
    GameObject* content = nullptr;

    // The names on the rows that are not being destroyed.
    std::vector<std::string> Rows() const {
        // Children without an ItemView are skipped, so the result holds row titles only, in child
        // order.
        std::vector<std::string> names;
        for (Transform* t : content->transform->children())
            if (!t->gameObject->isDestroying())
                if (auto* v = t->gameObject->GetComponent<ItemView>()) names.push_back(v->appName->text);
        return names;
    }
};

class PromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows are copies of a template, made through the component registry.
        RegisterEngineComponents();
        RegisterGameComponents();
        Settings::Reset();
        // Set before a widget is activated, so that the catalogue entry of the running game can be
        // told from the others.
        Settings::Set("application_id", kOwnId);
        Settings::Set("store_host", "https://store.test");
        SpriteRegistry::Clear();
        // These options are static and set anew for each test, so a test may change them without
        // putting them back.
        PromoWidget::descriptorOptions = HttpOptions{2000, 4000, 256 * 1024, 5};
        PromoWidget::iconOptions = HttpOptions{2000, 4000, 1024 * 1024, 5};
        MainThread::Clear();
    }
    void TearDown() override {
        Settings::Reset();
        SpriteRegistry::Clear();
        // The hook is static: left in place, one test's choice would carry over into the next.
        SinglePromoWidget::pick = nullptr;
    }

    // Steps frames until `done` (real time: the downloads run on worker threads).
    bool Pump(const std::function<bool()>& done, int limitMs = 6000) {
        // A steady clock keeps the limit right even if the system time is changed during the wait.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < end) {
            // The frame comes before the check, so with a positive limit at least one frame
            // normally runs even if the condition already holds.
            h.Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Looks once more after the deadline, for a condition that came true during the last
        // sleep.
        return done();
    }
    // Until every promotion routine has ended.
    bool Settle(int limitMs = 6000) {
        return Pump([] { return Routines::Count() == 0; }, limitMs);
    }

    template <class Widget>
    SingleCard MakeCard(const std::string& url, bool logOn = true, Widget** out = nullptr) {
        SingleCard c;
        c.root = GameObject::Create("promo");
        // Inactive before the widget is added, so the fields below are filled in by the time the
        // caller activates it. Tests also use this gap to set further fields.
        c.root->SetActive(false);
        GameObject* icon = GameObject::Create("icon", c.root->transform);
        icon->AddComponent<RectTransform>();
        c.image = icon->AddComponent<Image>();
        c.play = icon->AddComponent<Button>();
        icon->SetActive(false);
        c.close = GameObject::Create("close", c.root->transform);
        c.close->SetActive(false);
        auto* w = c.root->AddComponent<Widget>();
        w->configFileUrl = url;
        w->logOn = logOn;
        w->PromoImage = c.image;
        w->PlayBtn = c.play;
        w->closeButton = c.close;
        // Gives the test the typed widget, whose own fields the card does not carry.
        if (out) *out = w;
        return c;
    }

    ListWidget MakeList(const std::string& url, std::vector<ItemElement> fixed = {}, bool withLoader = true) {
        ListWidget l;
        GameObject* button = GameObject::Create("moreGames");
        button->AddComponent<RectTransform>();
        // The button is an object of its own outside the list's root, so it stays active while the
        // root is not.
        l.moreButton = button->AddComponent<Button>();
        l.root = GameObject::Create("moreApps");
        l.root->SetActive(false);
        GameObject* templ = GameObject::Create("row", l.root->transform);
        templ->AddComponent<RectTransform>();
        auto* view = templ->AddComponent<ItemView>();
        GameObject* icon = GameObject::Create("icon", templ->transform);
        icon->AddComponent<RectTransform>();
        view->icon = icon->AddComponent<Image>();
        GameObject* name = GameObject::Create("name", templ->transform);
        name->AddComponent<RectTransform>();
        view->appName = name->AddComponent<Text>();
        view->btn = templ->AddComponent<Button>();
        // Only the template is switched off here; Rows reads the children of content, so the
        // template is never counted as a row.
        templ->SetActive(false);
        l.content = GameObject::Create("content", l.root->transform);
        l.content->AddComponent<RectTransform>();
        l.list = l.root->AddComponent<MoreAppsScrollController>();
        l.list->_itemTemplate = templ;
        l.list->_content = l.content->transform;
        // Without a loader the fixed entries are dropped unused.
        if (withLoader) l.root->AddComponent<ItemLoader>()->AndroidApps = std::move(fixed);
        l.handler = l.root->AddComponent<MoreAppsHandler>();
        l.handler->configFileUrl = url;
        l.handler->logOn = true;
        l.handler->_moreAppsBtn = l.moreButton;
        return l;
    }

    // Reads in binary so comparisons are byte for byte. A missing file gives empty text rather
    // than a failure.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string DataFile(const std::string& name) const { return h.dataDir + "/" + name; }
    bool HasFile(const std::string& name) const { return std::filesystem::exists(DataFile(name)); }
    void WriteData(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the widget looks for them.
        std::ofstream(DataFile(name), std::ios::binary) << bytes;
    }

    // Declared before the server and so destroyed after it: the server has stopped by the time the
    // harness goes.
    Harness h;
    CatalogueServer server;
};
