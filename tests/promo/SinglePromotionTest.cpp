/*
 * Runs the single-card promotion widgets against the loopback server and checks what they store,
 * show, log and open. The usual path is publish, build the card, activate it, settle, then compare
 * the files in the data folder with what was served. A widget class keeps a static _updatesChecked
 * flag that allows one download per run; a test clears it while leaving the files in place to act
 * out the next start of the game. Log capture and request counts are cleared just before the run
 * under test, so the numbers belong to that run alone.
 */
#include <set>
#include <type_traits>

#include "engine/ui/Toast.h"
#include "tests/promo/PromoFixture.h"

namespace {
TEST_F(PromoTest, FirstRunDownloadsStoresIconsByIndexAndShowsAnotherGame) {
    // The running game sits in the middle, so a position among the candidates differs from a
    // position in the catalogue: com.b is candidate 1 but entry 2.
    server.Publish(4, {"com.a", kOwnId, "com.b"});
    SingleCard card = MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json"));
    // The hook gets the number of candidates and returns an index below it. Here n is 2, so it
    // returns 1, the last candidate.
    SinglePromoWidget::pick = [](uint32_t n) { return n - 1; };
    card.root->SetActive(true);
    ASSERT_TRUE(Settle());

    EXPECT_EQ(ReadFile(DataFile("Tolvix_SelfCrossPromo.json")), server.Catalogue(4, {"com.a", kOwnId, "com.b"}));
    // An icon is stored for each entry, the running game's included, because the number in the
    // file name is the catalogue index.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(HasFile("SelfCrossPromo_" + std::to_string(i) + ".png")) << i;
    EXPECT_EQ(server.Requests("/catalogue.json"), 1);
    EXPECT_TRUE(SelfCrossPromotionHandler::_updatesChecked);
    EXPECT_TRUE(Log::Contains("SelfCrossPromo: First time file load"));
    EXPECT_TRUE(Log::Contains("SelfCrossPromo: Descriptor downloaded"));
    EXPECT_TRUE(Log::Contains("SelfCrossPromo: data path: " + DataFile("Tolvix_SelfCrossPromo.json")));

    // The last of the two other games, never the running one.
    ASSERT_TRUE(card.shown());
    auto* w = card.root->GetComponent<SelfCrossPromotionHandler>();
    // The catalogue index, not the 1 that the hook returned; the sprite name below carries the
    // same 2.
    EXPECT_EQ(w->randomNumberofApps, 2);
    EXPECT_EQ(w->id, "com.b");
    EXPECT_EQ(card.image->sprite.name, "download:SelfCrossPromo_2");
    ASSERT_NE(SpriteRegistry::Find(card.image->sprite.name), nullptr);
    // Publish serves icons 8 pixels wide, so this shows that the registered sprite was decoded
    // from the download.
    EXPECT_EQ(SpriteRegistry::Find(card.image->sprite.name)->width, 8);

    card.play->Click();
    ASSERT_EQ(Application::openedURLs.size(), 1u);
    EXPECT_EQ(Application::openedURLs[0], "https://store.test/store/apps/details?id=com.b");
}

TEST_F(PromoTest, TheRunningGameIsNeverChosenAndEveryOtherEntryCanBe) {
    // The running game is listed twice, at 0 and 2, so both copies have to be left out; candidates
    // 0 and 1 are entries 1 and 3.
    server.Publish(1, {kOwnId, "com.a", kOwnId, "com.b"});
    std::set<std::string> seen;
    for (uint32_t k = 0; k < 2; ++k) {
        // Static, so the lambda can read it without a capture.
        static uint32_t choice;
        choice = k;
        SinglePromoWidget::pick = [](uint32_t n) {
            EXPECT_EQ(n, 2u) << "only the two other games are candidates";
            return choice;
        };
        NativeAdsHandler* w = nullptr;
        SingleCard card = MakeCard<NativeAdsHandler>(server.Url("/catalogue.json"), false, &w);
        card.root->SetActive(true);
        ASSERT_TRUE(Settle());
        // Both ids can only end up in the set if the two choices lead to different entries.
        seen.insert(w->id);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"com.a", "com.b"}));
}

TEST_F(PromoTest, CatalogueWithoutAnotherGameLeavesTheCardAsTheSceneSetItUp) {
    // Covers an empty list and a list holding nothing but the running game; the sizes 0 and 2 tell
    // the rounds apart in a failure message.
    for (const std::vector<std::string>& ids : {std::vector<std::string>{}, std::vector<std::string>{kOwnId, kOwnId}}) {
        SCOPED_TRACE(ids.size());
        // The flag and the stored descriptor both have to go, or the second round would not be a
        // first run.
        IconLinkHandler::_updatesChecked = false;
        std::filesystem::remove(DataFile("icon_Ads.json"));
        server.Publish(1, ids);
        SingleCard card = MakeCard<IconLinkHandler>(server.Url("/catalogue.json"));
        card.root->SetActive(true);
        ASSERT_TRUE(Settle());
        // The catalogue is stored even though it offers nothing to show, so the download itself
        // did succeed.
        EXPECT_TRUE(HasFile("icon_Ads.json"));
        EXPECT_FALSE(card.shown());
        EXPECT_EQ(card.image->sprite.name, "");
        EXPECT_EQ(card.play->onClick.GetListenerCount(), 0u);
    }
}

TEST_F(PromoTest, CachedRunShowsAtOnceAndAServerThatIsDownChangesNothing) {
    server.Publish(2, {"com.a", "com.b"});
    {
        // The block limits the names only: the first card's objects stay in the scene during the
        // second run.
        SingleCard first = MakeCard<GameLink2Handler>(server.Url("/catalogue.json"));
        first.root->SetActive(true);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(first.shown());
    }
    const std::string cached = ReadFile(DataFile("GameLink2_NativeAds.json"));
    const std::string icon0 = ReadFile(DataFile("Gamelink2NativeAds_0.png"));
    // A new run of the game, the server gone.
    GameLink2Handler::_updatesChecked = false;
    // The address stays usable for building a URL below, but nothing listens there any more.
    server.server.Stop();
    Log::ClearCapture();
    SingleCard card = MakeCard<GameLink2Handler>(server.Url("/catalogue.json"));
    card.root->SetActive(true);
    // One frame and no waiting: Settle here would also accept a card that was filled later.
    h.Step();
    EXPECT_TRUE(card.shown()) << "filled from the cache in the first frame";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(card.shown());
    // Exactly one line means that the download was tried, failed and was not repeated.
    EXPECT_EQ(Log::Count("GameLink2Handler: WWW error: "), 1);
    EXPECT_EQ(ReadFile(DataFile("GameLink2_NativeAds.json")), cached);
    EXPECT_EQ(ReadFile(DataFile("Gamelink2NativeAds_0.png")), icon0);
}

TEST_F(PromoTest, ASecondActivationOfTheClassInOneRunFillsFromTheCacheWithoutARequest) {
    server.Publish(1, {"com.a"});
    SingleCard a = MakeCard<GameLink3Handler>(server.Url("/catalogue.json"));
    a.root->SetActive(true);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Requests("/catalogue.json"), 1);
    // First activation with the cache in place: fills, then one download for the run.
    GameLink3Handler::_updatesChecked = false;
    SingleCard b = MakeCard<GameLink3Handler>(server.Url("/catalogue.json"));
    b.root->SetActive(true);
    ASSERT_TRUE(Settle());
    // The second download brings version 1 again, which is not greater than the cached 1, so it
    // costs a request for the catalogue and none for the icon.
    EXPECT_EQ(server.Requests("/catalogue.json"), 2);
    SingleCard c = MakeCard<GameLink3Handler>(server.Url("/catalogue.json"));
    c.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(c.shown());
    // The flag was left set by the card before, so this one makes no request and the count stays
    // at 2.
    EXPECT_EQ(server.Requests("/catalogue.json"), 2);
    EXPECT_EQ(server.IconRequests(), 1) << "icons on disk are not fetched again";
}

// One downloaded document against a cache of version 5.
struct VersionCase {
    const char* name;
    // Raw JSON text, so quotes in it are part of the value; empty text leaves the whole field out.
    std::string versionText;  // what follows "Version": in the downloaded document
    bool adopted;
};

TEST_F(PromoTest, ADownloadReplacesTheCacheOnlyWithAGreaterVersion) {
    // The string 9 and the fraction 6.5 would both beat 5 as numbers, yet are refused: only an
    // integer counts as a version.
    const VersionCase cases[] = {{"equal", "5", false},      {"smaller", "4", false},
                                 {"missing", "", false},     {"not an integer", "\"9\"", false},
                                 {"fraction", "6.5", false}, {"greater", "6", true}};
    for (const VersionCase& vc : cases) {
        SCOPED_TRACE(vc.name);
        // Each case starts from an empty folder, so a catalogue adopted by one case cannot serve
        // as the cache of another.
        std::filesystem::remove_all(h.dataDir);
        std::filesystem::create_directories(h.dataDir);
        SelfCrossPromotionHandler::_updatesChecked = false;
        // Cached: version 5 with five entries, icons on disk.
        server.Publish(5, {"com.a", "com.b", "com.c", "com.d", "com.e"});
        SingleCard warm = MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json"));
        warm.root->SetActive(true);
        ASSERT_TRUE(Settle());
        const std::string cached = ReadFile(DataFile("Tolvix_SelfCrossPromo.json"));

        // Next run: the server has three entries under the case's version.
        SelfCrossPromotionHandler::_updatesChecked = false;
        // The version 0 is a filler that the replacement below cuts out.
        std::string doc = server.Catalogue(0, {"com.x", "com.y", "com.z"});
        std::string field = vc.versionText.empty() ? "" : "\"Version\": " + vc.versionText + ", ";
        // Everything before the list's key is swapped, including the opening brace. With 6 the
        // text starts {"Version": 6, "AppsList-Android"; with no version it starts
        // {"AppsList-Android".
        doc.replace(0, doc.find("\"AppsList"), "{" + field);
        server.SetCatalogue(doc);
        for (const char* id : {"com.x", "com.y", "com.z"}) server.SetIcon(std::string(id) + ".png", PngBytes(4, 4));
        // The warm run above asked for the catalogue and five icons, which must not be counted
        // here.
        server.ClearCounts();
        Log::ClearCapture();
        SelfCrossPromotionHandler* w = nullptr;
        SingleCard card = MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json"), true, &w);
        card.root->SetActive(true);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(server.Requests("/catalogue.json"), 1);
        if (vc.adopted) {
            EXPECT_EQ(ReadFile(DataFile("Tolvix_SelfCrossPromo.json")), doc);
            // Indexes 0 to 2 already had icons on disk, but those belong to other games, so all
            // three are fetched anew.
            EXPECT_EQ(server.IconRequests(), 3) << "every icon again";
            EXPECT_TRUE(HasFile("SelfCrossPromo_2.png"));
            // The old catalogue had five entries. Icons 3 and 4 lie past the end of the new one
            // and have to go.
            EXPECT_FALSE(HasFile("SelfCrossPromo_3.png"));
            EXPECT_FALSE(HasFile("SelfCrossPromo_4.png"));
            EXPECT_EQ(w->_currentDesc->AppsCount, 3);
            // The card is filled from the cache and again after the download; a listener added
            // without removing the first would give 2, and one click would open two pages.
            EXPECT_EQ(card.play->onClick.GetListenerCount(), 1u) << "the refill replaced the play action";
        } else {
            EXPECT_TRUE(Log::Contains("SelfCrossPromo: Downloaded version is not new."));
            EXPECT_EQ(ReadFile(DataFile("Tolvix_SelfCrossPromo.json")), cached);
            EXPECT_EQ(server.IconRequests(), 0);
            // The fifth icon is still there, so a refused download does not trim the cache either.
            EXPECT_TRUE(HasFile("SelfCrossPromo_4.png"));
        }
    }
}

TEST_F(PromoTest, AMalformedDownloadLeavesCacheAndCardAsTheyWereWithOneLine) {
    server.Publish(1, {"com.a"});
    SingleCard warm = MakeCard<NativeAdsHandler>(server.Url("/catalogue.json"));
    warm.root->SetActive(true);
    ASSERT_TRUE(Settle());
    const std::string cached = ReadFile(DataFile("Tolvix_NativeAds.json"));
    // Well-formed JSON nested 5000 arrays deep. It has to be reported like the other bad
    // documents, not exhaust the stack.
    const std::string deep = "{\"Version\": 9, \"x\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    // Where a version can be read it is 9, above the cached 1, so a refusal cannot be put down to
    // the version. The rest covers a wrong type for the list or the whole document, plain text and
    // a cut-off document.
    for (const std::string& bad : {std::string("not json"), std::string(R"({"Version": 9, "AppsList-Android": {}})"),
                                   std::string(R"([1, 2])"), std::string(R"({"Version": 9, "AppsList-Android": "x"})"),
                                   deep, std::string("{\"Version\": 9, \"AppsList-Android\": [")}) {
        // The nested document is over 10,000 characters long, so only its start goes into the
        // trace.
        SCOPED_TRACE(bad.substr(0, 40));
        NativeAdsHandler::_updatesChecked = false;
        server.SetCatalogue(bad);
        Log::ClearCapture();
        SingleCard card = MakeCard<NativeAdsHandler>(server.Url("/catalogue.json"));
        card.root->SetActive(true);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(card.shown());
        EXPECT_EQ(Log::Count("NativeAds: Error parsing downloaded descriptor file"), 1);
        int errors = 0;
        // Counts error entries whatever their text, so a second complaint in other words would be
        // noticed as well.
        for (const LogEntry& e : Log::Captured()) errors += e.level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(ReadFile(DataFile("Tolvix_NativeAds.json")), cached);
    }
}

TEST_F(PromoTest, IconsThatFailOrDoNotDecodeAreNotStoredAndAnotherGameIsShown) {
    server.Publish(1, {"com.missing", "com.garbage", "com.huge", "com.good"});
    // Has to follow Publish, which sets an icon for each id.
    server.RemoveIcon("com.missing.png");
    // Arrives with status 200 and an image content type, so only decoding can find it out.
    server.SetIcon("com.garbage.png", "<html>not an image</html>");
    // Unlike the one before, this is a PNG; it is 4096 pixels wide and is expected to be turned
    // down too.
    server.SetIcon("com.huge.png", PngBytes(4096, 1));
    SinglePromoWidget::pick = [](uint32_t n) {
        EXPECT_EQ(n, 1u) << "only the entry whose icon arrived";
        // Candidate 0 is entry 3 of the catalogue, the only one left.
        return 0u;
    };
    SelfCrossPromotionHandler* w = nullptr;
    SingleCard card = MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json"), false, &w);
    card.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(HasFile("SelfCrossPromo_0.png"));
    EXPECT_FALSE(HasFile("SelfCrossPromo_1.png"));
    EXPECT_FALSE(HasFile("SelfCrossPromo_2.png"));
    EXPECT_TRUE(HasFile("SelfCrossPromo_3.png"));
    EXPECT_TRUE(Log::Contains("SelfCrossPromo: WWW error: HTTP 404"));
    // One line per lost icon: the 404, the text that is no image and the wide one. The 404 is
    // logged as a transfer error besides.
    EXPECT_EQ(Log::Count("SelfCrossPromo: Failded to load image"), 3);
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(w->id, "com.good");
}

// An icon of the older catalogue may show another game than the new entry at its index: where the
// new one fails it goes, and the next run fetches it as a missing icon.
TEST_F(PromoTest, ARefillDropsTheEarlierIconWhereTheNewOneFails) {
    server.Publish(1, {"com.a"});
    SingleCard warm = MakeCard<NativeAdsHandler>(server.Url("/catalogue.json"));
    warm.root->SetActive(true);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(HasFile("NativeAds_0.png"));
    NativeAdsHandler::_updatesChecked = false;
    const std::string v2 = server.Catalogue(2, {"com.b"});
    // SetCatalogue instead of Publish, which would also serve a working icon for com.b.
    server.SetCatalogue(v2);
    server.SetIcon("com.b.png", "broken");
    SingleCard card = MakeCard<NativeAdsHandler>(server.Url("/catalogue.json"));
    card.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(HasFile("NativeAds_0.png"));
    // The new catalogue is kept although its only icon failed, which is what lets the next run
    // know that the icon is missing.
    EXPECT_EQ(ReadFile(DataFile("Tolvix_NativeAds.json")), v2);

    // The server still offers version 2, equal to the cache, so the icon request below comes from
    // the gap on disk and not from a refill.
    NativeAdsHandler::_updatesChecked = false;
    server.SetIcon("com.b.png", PngBytes(4, 4));
    server.ClearCounts();
    NativeAdsHandler* w = nullptr;
    SingleCard next = MakeCard<NativeAdsHandler>(server.Url("/catalogue.json"), true, &w);
    next.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Requests("/icons/com.b.png"), 1);
    EXPECT_TRUE(next.shown());
    EXPECT_EQ(w->id, "com.b");
}

TEST_F(PromoTest, AServerThatNeverAnswersTimesOutAndLeavesTheCardAlone) {
    SilentListener silent;
    // Lower than the values from SetUp, so the attempt gives up early; it has to be set before the
    // widget starts its download.
    PromoWidget::descriptorOptions = HttpOptions{500, 400, 256 * 1024, 5};
    SingleCard card = MakeCard<SelfCrossPromotionHandler>(silent.Url("/catalogue.json"));
    card.root->SetActive(true);
    // Fails if the routine is still waiting when the limit of Settle is reached, so this is the
    // check that the silence ends.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(card.shown());
    EXPECT_EQ(Log::Count("SelfCrossPromo: WWW error: "), 1);
    EXPECT_FALSE(HasFile("Tolvix_SelfCrossPromo.json"));
}

TEST_F(PromoTest, AnUnreadableCacheIsReplacedByTheNextDownload) {
    // Valid JSON whose list is a number. Its version 7 is above the served 1, so the download is
    // only accepted if an unreadable cache counts as no version at all.
    WriteData("Tolvix_NativeAds.json", "{\"Version\": 7, \"AppsList-Android\": 3}");
    WriteData("NativeAds_0.png", PngBytes(2, 2, 0xff00ff00u));  // an icon of whatever came before
    server.Publish(1, {"com.a"});
    SingleCard card = MakeCard<NativeAdsHandler>(server.Url("/catalogue.json"));
    card.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Log::Contains("NativeAds: Json parse error"));
    EXPECT_EQ(ReadFile(DataFile("Tolvix_NativeAds.json")), server.Catalogue(1, {"com.a"}));
    EXPECT_EQ(server.IconRequests(), 1) << "the old icon is not trusted";
    EXPECT_TRUE(card.shown());
    // The planted icon is 2 pixels wide and the served one 8, so the width tells which of them is
    // on the card.
    EXPECT_EQ(SpriteRegistry::Find(card.image->sprite.name)->width, 8);
}

// Each class has its own cache files and its own log prefix, so two widgets' lines never mix.
TEST_F(PromoTest, EachWidgetClassKeepsItsOwnFilesAndLogPrefix) {
    server.Publish(1, {"com.a"});
    // The tag carries only the type and is never dereferenced, so a null pointer will do. A failed
    // ASSERT inside leaves just the lambda, and the remaining classes are still checked.
    auto check = [&](auto* tag, const char* descriptor, const char* icon, const char* prefix) {
        using T = std::remove_pointer_t<decltype(tag)>;
        SCOPED_TRACE(T::kName);
        // Drops the lines of the class before, so that each check sees its own output.
        Log::ClearCapture();
        SingleCard card = MakeCard<T>(server.Url("/catalogue.json"));
        card.root->SetActive(true);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(HasFile(descriptor));
        EXPECT_TRUE(HasFile(std::string(icon) + "0.png"));
        EXPECT_TRUE(Log::Contains(std::string(prefix) + "data path: " + DataFile(descriptor)));
    };
    check(static_cast<SelfCrossPromotionHandler*>(nullptr), "Tolvix_SelfCrossPromo.json", "SelfCrossPromo_",
          "SelfCrossPromo: ");
    check(static_cast<NativeAdsHandler*>(nullptr), "Tolvix_NativeAds.json", "NativeAds_", "NativeAds: ");
    check(static_cast<IconLinkHandler*>(nullptr), "icon_Ads.json", "IconAds_", "IconLinkHandler: ");
    // The icon prefix has a small l in Gamelink where the descriptor has a capital L; the check
    // expects each name exactly as spelled.
    check(static_cast<GameLink2Handler*>(nullptr), "GameLink2_NativeAds.json", "Gamelink2NativeAds_",
          "GameLink2Handler: ");
    check(static_cast<GameLink3Handler*>(nullptr), "GameLink3_NativeAds.json", "Gamelink3NativeAds_",
          "GameLink3Handler: ");
}

TEST_F(PromoTest, NoAddressSetMeansNoRequestAndOneClearLine) {
    SingleCard card = MakeCard<SelfCrossPromotionHandler>("");
    // Still in time, since the root is inactive until the next line.
    card.root->GetComponent<SelfCrossPromotionHandler>()->configFileUrlSetting = "promo.level_complete_url";
    card.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(
        Log::Contains("SelfCrossPromo: WWW error: no catalogue address set (setting promo.level_complete_url)"));
    EXPECT_FALSE(card.shown());

    // The widget's own setting wins over the shared one and the scene's address.
    Settings::Set("promo.catalogue_url", "http://127.0.0.1:1/shared.json");
    Settings::Set("promo.level_complete_url", server.Url("/catalogue.json"));
    // Asked directly, without another activation, so no request goes to either address. The
    // settings changed after the first run and still take effect.
    EXPECT_EQ(card.root->GetComponent<SelfCrossPromotionHandler>()->DescriptorUrl(), server.Url("/catalogue.json"));
}

TEST_F(PromoTest, StoreLinksEncodeTheIdAndNeedAStoreHost) {
    server.Publish(1, {"com.a"});
    std::string doc = server.Catalogue(1, {"com.a"});
    // The last com.a in the text is the value of Id; the earlier ones are in the title and the
    // icon address, which has to keep working for the card to be shown.
    doc.replace(doc.rfind("com.a"), 5, "com.a&b=c d");
    server.SetCatalogue(doc);
    SingleCard card = MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json"));
    card.root->SetActive(true);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(card.shown());
    card.play->Click();
    ASSERT_EQ(Application::openedURLs.size(), 1u);
    // Unencoded, the & would end the id and begin another query parameter. It becomes %26, the =
    // becomes %3D and the space %20.
    EXPECT_EQ(Application::openedURLs[0], "https://store.test/store/apps/details?id=com.a%26b%3Dc%20d");

    // The card is already filled, so this shows that the host is read at the click and not when
    // the action was attached.
    Settings::Set("store_host", "");
    card.play->Click();
    // Still the one address from the first click: without a host nothing is opened.
    EXPECT_EQ(Application::openedURLs.size(), 1u);
    EXPECT_TRUE(Log::Contains("SelfCrossPromo: no store address set (setting store_host)"));
    EXPECT_EQ(Toast::text(), "No store page address is set in this build");  // GET IT says why
}

TEST_F(PromoTest, ConcurrentWidgetsOfDifferentClassesKeepTheirOwnFiles) {
    server.Publish(3, {"com.a", "com.b"});
    std::vector<SingleCard> cards = {MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json")),
                                     MakeCard<NativeAdsHandler>(server.Url("/catalogue.json")),
                                     MakeCard<IconLinkHandler>(server.Url("/catalogue.json")),
                                     MakeCard<GameLink2Handler>(server.Url("/catalogue.json")),
                                     MakeCard<GameLink3Handler>(server.Url("/catalogue.json"))};
    ListWidget list = MakeList(server.Url("/catalogue.json"));
    // The widgets are all built before the first is activated, so their routines run side by side
    // in the same frames.
    for (auto& c : cards) c.root->SetActive(true);
    list.root->SetActive(true);
    ASSERT_TRUE(Settle());
    // Five cards and one list, one request each: a flag shared between the classes would give
    // fewer.
    EXPECT_EQ(server.Requests("/catalogue.json"), 6);
    for (const char* f : {"Tolvix_SelfCrossPromo.json", "Tolvix_NativeAds.json", "icon_Ads.json",
                          "GameLink2_NativeAds.json", "GameLink3_NativeAds.json", "Tolvix_MoreApps.json"})
        EXPECT_TRUE(HasFile(f)) << f;
    // Index 1 is the last entry, so its icon shows that each widget got through its own list to
    // the end.
    for (const char* f : {"SelfCrossPromo_1.png", "NativeAds_1.png", "IconAds_1.png", "Gamelink2NativeAds_1.png",
                          "Gamelink3NativeAds_1.png", "MoreAppIcon_1.png"})
        EXPECT_TRUE(HasFile(f)) << f;
    for (auto& c : cards) EXPECT_TRUE(c.shown());
    EXPECT_EQ(list.Rows(), (std::vector<std::string>{"Game com.a", "Game com.b"}));
}

TEST_F(PromoTest, ADestroyedWidgetsDownloadEndsQuietly) {
    server.Publish(1, {"com.a"});
    // Plain logging is off, but transfer errors are logged even so, as the icon test above
    // expects. The count of 0 below therefore rules out error lines too.
    SingleCard card = MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json"), false);
    card.root->SetActive(true);
    // Destroyed before a single frame has been stepped, so the result has no widget left to go to.
    Destroy(card.root);
    // The routine still has to end; one left behind would keep the count above zero until the
    // limit.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(HasFile("Tolvix_SelfCrossPromo.json"));
    EXPECT_EQ(Log::Count("SelfCrossPromo: "), 0);
}
}  // namespace
