/*
 * Runs the more-apps list against a loopback server and checks which rows end up on screen. A test
 * usually publishes a catalogue, builds an inactive widget with MakeList, activates its root to
 * start it and waits with Settle before reading the row names. Fixed entries show first;
 * downloaded or cached ones take their place once at least one has an icon. The running game is
 * left out of both sources, and the more-games button depends on some other game being left.
 */
#include "tests/promo/PromoFixture.h"

namespace {
// The id "com.f1" gives the sprite name "icon_com.f1" and the title "Fixed com.f1". Catalogue
// titles begin with "Game", so a row's text shows which source it came from.
std::vector<ItemElement> Fixed(std::initializer_list<const char*> ids) {
    std::vector<ItemElement> out;
    for (const char* id : ids)
        out.push_back({Sprite{std::string("icon_") + id, std::nullopt}, std::string("Fixed ") + id, id});
    return out;
}

TEST_F(PromoTest, FirstRunWithoutNetworkShowsTheFixedEntriesButNotTheRunningGame) {
    // The running game sits in the middle, so leaving it out must close the gap and keep the
    // order.
    ListWidget l = MakeList("", Fixed({"com.f1", kOwnId, "com.f2"}));
    l.root->SetActive(true);
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"Fixed com.f1", "Fixed com.f2"}));
    EXPECT_TRUE(l.moreButton->gameObject->activeSelf());
    h.StepSeconds(0.2f);
    EXPECT_EQ(l.root->GetComponent<ItemLoader>(), nullptr) << "the fixed entries' holder goes after 0.1 s";
    // The rows outlive the loader that supplied them.
    EXPECT_EQ(l.list->ItemCount(), 2);

    // A tap opens that game's page.
    Transform* row = l.content->transform->children()[0];
    row->gameObject->GetComponent<ItemView>()->btn->Click();
    ASSERT_EQ(Application::openedURLs.size(), 1u);
    EXPECT_EQ(Application::openedURLs[0], "https://store.test/store/apps/details?id=com.f1");
}

TEST_F(PromoTest, TheMoreGamesButtonStaysHiddenWithoutAnotherGame) {
    // With the loader, the one entry is the running game; without it there are no fixed entries at
    // all. Both end with an empty list.
    for (bool withLoader : {true, false}) {
        SCOPED_TRACE(withLoader);
        ListWidget l = MakeList("", Fixed({kOwnId}), withLoader);
        l.root->SetActive(true);
        EXPECT_FALSE(l.moreButton->gameObject->activeSelf());
        EXPECT_EQ(l.list->ItemCount(), 0);
        // Lets this pass's routines end before the next pass builds another widget.
        ASSERT_TRUE(Settle());
    }
}

TEST_F(PromoTest, DownloadedEntriesReplaceTheFixedOnesWithoutTheRunningGame) {
    server.Publish(1, {"com.a", kOwnId, "com.b"});
    ListWidget l = MakeList(server.Url("/catalogue.json"), Fixed({"com.f1"}));
    l.root->SetActive(true);
    ASSERT_TRUE(Settle());
    // Rows() skips rows being destroyed, but the child indices used below do not; this frame lets
    // the replaced fixed row go first.
    h.Step();
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"Game com.a", "Game com.b"}));
    EXPECT_EQ(l.list->ItemCount(), 2);
    EXPECT_TRUE(l.moreButton->gameObject->activeSelf());
    EXPECT_TRUE(HasFile("Tolvix_MoreApps.json"));
    EXPECT_TRUE(HasFile("MoreAppIcon_1.png")) << "the running game's icon is still kept under its index";
    auto* second = l.content->transform->children()[1]->gameObject->GetComponent<ItemView>();
    // The icon is named by catalogue index and not by row: com.b is entry 2 of the catalogue but
    // row 1 of the list.
    EXPECT_EQ(second->icon->sprite.name, "download:MoreAppIcon_2");
    second->btn->Click();
    EXPECT_EQ(Application::openedURLs.back(), "https://store.test/store/apps/details?id=com.b");
    // The rows are laid out one under the other and the content grows with them.
    auto* rt0 = l.content->transform->children()[0]->gameObject->GetComponent<RectTransform>();
    auto* rt1 = l.content->transform->children()[1]->gameObject->GetComponent<RectTransform>();
    // The y axis points up, so a lower row has the smaller value.
    EXPECT_LT(rt1->anchoredPosition.y, rt0->anchoredPosition.y);
    // The height counts spacing after the last row too: two rows take two row heights and two
    // spacings.
    EXPECT_FLOAT_EQ(l.content->GetComponent<RectTransform>()->sizeDelta.y, 2 * (l.list->rowHeight + l.list->spacing));
}

TEST_F(PromoTest, WhenEveryIconFailsTheFixedEntriesStay) {
    server.SetCatalogue(server.Catalogue(1, {"com.a", "com.b"}));  // no icons served
    ListWidget l = MakeList(server.Url("/catalogue.json"), Fixed({"com.f1"}));
    l.root->SetActive(true);
    ASSERT_TRUE(Settle());
    h.Step();
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"Fixed com.f1"}));
    EXPECT_TRUE(l.moreButton->gameObject->activeSelf());
    // One line for each of the two entries, so the first failure does not stop the second download
    // and neither is logged twice.
    EXPECT_EQ(Log::Count("MoreAppsPage: Failded to load image"), 2);
}

TEST_F(PromoTest, AnEntryWhoseIconFailsIsLeftOutOfTheList) {
    server.Publish(1, {"com.a", "com.b", "com.c"});
    // Publish has already served all three icons; removing one leaves its catalogue entry in place
    // but makes its download answer 404.
    server.RemoveIcon("com.b.png");
    ListWidget l = MakeList(server.Url("/catalogue.json"));
    l.root->SetActive(true);
    ASSERT_TRUE(Settle());
    h.Step();
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"Game com.a", "Game com.c"}));
}

TEST_F(PromoTest, ACachedListIsShownAgainWithTheServerStopped) {
    server.Publish(1, {"com.a", "com.b"});
    {
        ListWidget first = MakeList(server.Url("/catalogue.json"), Fixed({"com.f1"}));
        first.root->SetActive(true);
        ASSERT_TRUE(Settle());
    }
    server.server.Stop();
    // The flag is static and outlives the first widget; clearing it makes the second one behave as
    // after a new launch.
    MoreAppsHandler::_updatesChecked = false;
    ListWidget l = MakeList(server.Url("/catalogue.json"), Fixed({"com.f1"}));
    l.root->SetActive(true);
    ASSERT_TRUE(Settle());
    h.Step();
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"Game com.a", "Game com.b"}));
    // The error line shows that the download was tried and failed, so these rows come from the
    // files the first widget saved.
    EXPECT_EQ(Log::Count("MoreAppsPage: WWW error: "), 1);
}

TEST_F(PromoTest, AnUnreadableListCacheKeepsTheFixedEntriesUntilTheDownloadArrives) {
    WriteData("Tolvix_MoreApps.json", "{broken");
    ListWidget l = MakeList("", Fixed({"com.f1"}));
    l.root->SetActive(true);
    ASSERT_TRUE(Settle());
    // A damaged cache is reported and otherwise treated as having no entries, which leaves the
    // fixed ones on screen.
    EXPECT_TRUE(Log::Contains("MoreAppsPage: Json parse error"));
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"Fixed com.f1"}));
    EXPECT_EQ(ReadFile(DataFile("Tolvix_MoreApps.json")), "{broken") << "nothing better arrived";
}
}  // namespace
