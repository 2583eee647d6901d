// The promotion cache against a hostile or broken server: bounded in entries, bytes on disk and
// pictures in memory, trimmed at start, and never a catalogue beside the icons of another.
#include <unistd.h>

#include <atomic>

#include "promo/CrossPromoDescriptor.h"
#include "promo/PromoFileStore.h"
#include "tests/promo/PromoFixture.h"

namespace {
std::vector<std::string> Ids(int n) {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) ids.push_back("com.g" + std::to_string(i));
    return ids;
}

long long IconBytes(const std::string& folder, const std::string& prefix) {
    long long total = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().starts_with(prefix)) total += static_cast<long long>(e.file_size());
    return total;
}
}  // namespace

TEST_F(PromoTest, ACatalogueOfThousandsOfEntriesFetchesOnlyTheFirstFifty) {
    server.Publish(1, Ids(60));
    SingleCard card = MakeCard<NativeAdsHandler>(server.Url("/catalogue.json"));
    card.root->SetActive(true);
    ASSERT_TRUE(Settle(20000));
    EXPECT_EQ(server.IconRequests(), CrossPromoDescriptor::kMaxEntries);
    EXPECT_FALSE(HasFile("NativeAds_50.png"));
    EXPECT_EQ(Log::Count("NativeAds: the catalogue lists 60 entries; only the first 50 are used"), 1);
    EXPECT_TRUE(card.shown());
}

// Icons under the download limit that add up past the cache's cap: the ones beyond are not kept.
TEST_F(PromoTest, TheIconsOfOneCatalogueStayUnderTheCachesCap) {
    server.Publish(1, Ids(24));
    for (const std::string& id : Ids(24)) server.SetIcon(id + ".png", PngBytes(8, 8) + std::string(900 * 1024, 'x'));
    SingleCard card = MakeCard<IconLinkHandler>(server.Url("/catalogue.json"), false);
    card.root->SetActive(true);
    ASSERT_TRUE(Settle(20000));
    EXPECT_TRUE(HasFile("IconAds_0.png"));
    EXPECT_FALSE(HasFile("IconAds_23.png"));
    EXPECT_LE(IconBytes(h.dataDir, "IconAds_"), PromoFileStore::kMaxCacheBytes);
    // Refused as it arrives (no more is fetched than would fit) or before it is written.
    EXPECT_GE(
        Log::Count("IconLinkHandler: WWW error: response larger than") + Log::Count("the icon cache would grow past"),
        1);
    EXPECT_TRUE(card.shown());
}

// Large pictures that pack small: the list shows what fits in the pictures' memory and no more.
TEST_F(PromoTest, TheListHoldsNoMoreDecodedPicturesThanItsCap) {
    server.Publish(1, Ids(8));
    const std::string big = PngBytes(2048, 2048);
    ASSERT_LT(big.size(), 1024u * 1024);
    for (const std::string& id : Ids(8)) server.SetIcon(id + ".png", big);
    ListWidget l = MakeList(server.Url("/catalogue.json"));
    l.root->SetActive(true);
    ASSERT_TRUE(Settle(20000));
    size_t held = 0;
    for (Transform* t : l.content->transform->children())
        if (auto* v = t->gameObject->GetComponent<ItemView>())
            if (const SpritePicture* p = SpriteRegistry::Find(v->icon->sprite.name)) held += p->pixels.size();
    EXPECT_LE(held, PromoFileStore::kMaxHeldPixels);
    EXPECT_FALSE(l.Rows().empty());
    EXPECT_LT(l.Rows().size(), 8u);
    EXPECT_GE(Log::Count("too many downloaded pictures held at once"), 1);
}

// A cache poisoned by an earlier run (or an older build): icons past the catalogue and what
// interrupted writes left go at start, without the network.
TEST_F(PromoTest, APoisonedCacheIsTrimmedAtStart) {
    server.Publish(1, Ids(3));
    WriteData("Tolvix_NativeAds.json", server.Catalogue(1, Ids(3)));
    for (int i = 0; i < 3; ++i) WriteData("NativeAds_" + std::to_string(i) + ".png", PngBytes(8, 8));
    for (int i = 3; i < 100; ++i) WriteData("NativeAds_" + std::to_string(i) + ".png", PngBytes(8, 8));
    WriteData("NativeAds_1.png", PngBytes(8, 8) + std::string(20 * 1024 * 1024, 'x'));
    const std::string leftovers[] = {"Tolvix_NativeAds.json.tmp", "NativeAds_1.png.tmp",
                                     "NativeAds_7.png.tmp-2147483646-0", "Tolvix_NativeAds.json.tmp-2147483646-3"};
    for (const std::string& name : leftovers) WriteData(name, "half");
    SingleCard card = MakeCard<NativeAdsHandler>("");
    card.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HasFile("NativeAds_0.png"));
    EXPECT_FALSE(HasFile("NativeAds_3.png"));
    EXPECT_FALSE(HasFile("NativeAds_99.png"));
    EXPECT_LE(IconBytes(h.dataDir, "NativeAds_"), PromoFileStore::kMaxCacheBytes);
    for (const std::string& name : leftovers) EXPECT_FALSE(HasFile(name)) << name;
    EXPECT_TRUE(card.shown());
}

// The descriptor reaches the disk only once its icons have: on the first load and on a refill, no
// icon is fetched while the cache already names the catalogue it belongs to.
TEST_F(PromoTest, TheCatalogueIsStoredAfterItsIcons) {
    const std::string descriptor = DataFile("Tolvix_SelfCrossPromo.json");
    std::string expectedOnDisk;  // what the file holds while icons are fetched
    std::atomic<int> wrong{0};
    server.onIcon = [&] {
        if (ReadFile(descriptor) != expectedOnDisk) ++wrong;
    };
    server.Publish(1, Ids(3));
    SingleCard first = MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json"));
    first.root->SetActive(true);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.IconRequests(), 3);
    EXPECT_EQ(wrong, 0) << "the descriptor was on disk before its icons";
    expectedOnDisk = ReadFile(descriptor);

    SelfCrossPromotionHandler::_updatesChecked = false;
    server.Publish(2, Ids(3));
    SingleCard second = MakeCard<SelfCrossPromotionHandler>(server.Url("/catalogue.json"));
    second.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.IconRequests(), 6);
    EXPECT_EQ(wrong, 0) << "the new descriptor was on disk before its icons";
    EXPECT_EQ(ReadFile(descriptor), server.Catalogue(2, Ids(3)));
    server.onIcon = nullptr;
}

TEST_F(PromoTest, LinksPlantedAtTheCachesTemporaryNamesAreNotWrittenThrough) {
    const std::string victim = DataFile("victim.txt");
    WriteData("victim.txt", "precious");
    for (const char* name : {"Tolvix_MoreApps.json.tmp", "MoreAppIcon_0.png.tmp"})
        ASSERT_EQ(symlink(victim.c_str(), DataFile(name).c_str()), 0);
    server.Publish(1, Ids(2));
    ListWidget l = MakeList(server.Url("/catalogue.json"));
    l.root->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_EQ(l.Rows().size(), 2u);
    EXPECT_EQ(ReadFile(DataFile("Tolvix_MoreApps.json")), server.Catalogue(1, Ids(2)));
}
