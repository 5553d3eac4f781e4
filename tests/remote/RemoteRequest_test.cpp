#include "remote/RemoteRequest.h"
#include "remote/RemoteHistory.h"
#include "remote/RemotePage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using namespace remote_request;

TEST(RemoteRequestTest, OnlyTheExactPathsAreRoutes) {
    struct Case {
        const char* path;
        Route route;
    } cases[] = {
        {"/", Route::Page},
        {"/api/v1/state", Route::State},
        {"/api/v1/history", Route::History},
        {"/api/v1/stream", Route::Stream},
        {"/metrics", Route::Metrics},
        {"/api/v1/stop", Route::Stop},
        {"/api/v1/state/", Route::NotFound},
        {"/API/v1/state", Route::NotFound},
        {"//", Route::NotFound},
        {"/../api/v1/state", Route::NotFound},
        {"", Route::NotFound},
        {"/metrics%00", Route::NotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteOf(c.path), c.route) << c.path;
}

TEST(RemoteRequestTest, HistoryQueriesAreCheckedFieldByField) {
    struct Case {
        const char* query;
        bool ok;
        double from, to;
        int points;
    } cases[] = {
        {"from=10&to=20&points=5", true, 10, 20, 5},
        {"", true, 0, kMaxSeconds, kDefaultPoints},
        {"from=3600", true, 3600, kMaxSeconds, kDefaultPoints},
        {"from=1.5&to=2.5", true, 1.5, 2.5, kDefaultPoints},
        {"from=20&to=10", false, 0, 0, 0},
        {"from=-1", false, 0, 0, 0},
        {"from=nan", false, 0, 0, 0},
        {"to=inf", false, 0, 0, 0},
        {"from=1e11", false, 0, 0, 0},
        {"points=0", false, 0, 0, 0},
        {"points=2001", false, 0, 0, 0},
        {"points=2.5", false, 0, 0, 0},
        {"points=99999999999999999999", false, 0, 0, 0},
        {"from=abc", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        QString error;
        const auto query = ParseHistoryQuery(c.query, error);
        ASSERT_EQ(query.has_value(), c.ok) << c.query;
        if (query) {
            EXPECT_EQ(query->from, c.from) << c.query;
            EXPECT_EQ(query->to, c.to) << c.query;
            EXPECT_EQ(query->points, c.points) << c.query;
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.query;
        }
    }
}

TEST(RemoteRequestTest, TokensAreTakenFromTheirHeadersOnly) {
    EXPECT_EQ(BearerToken("Bearer abc"), "abc");
    EXPECT_EQ(BearerToken("bearer  abc "), "abc");
    EXPECT_EQ(BearerToken("Basic abc"), "");
    EXPECT_EQ(BearerToken("Bearer"), "");
    EXPECT_EQ(CookieValue("a=1; korvel_token=xyz; b=2", "korvel_token"), "xyz");
    EXPECT_EQ(CookieValue("xkorvel_token=xyz", "korvel_token"), "");
    EXPECT_EQ(CookieValue("", "korvel_token"), "");
    EXPECT_EQ(FormValue("token=a%2Bb&x=1", "token"), "a+b");
}

RemoteState Sample(int time, double tank) {
    RemoteState state;
    state.sample = time + 1;
    state.hasSample = true;
    state.raw.Time = time;
    state.raw.TankTemp = static_cast<std::int16_t>(tank * 16);
    state.values = {
        {1, QStringLiteral("Тбак"), QStringLiteral("#000000"), tank, QStringLiteral("°C")}};
    return state;
}

TEST(RemoteHistoryTest, EachBucketHoldsItsFirstLastLowestAndHighestValue) {
    RemoteHistory history;
    // A saw: 0, 1, ..., 9, 0, 1, ... over 1000 seconds.
    for (int t = 0; t < 1000; ++t)
        history.Take(Sample(t, t % 10));
    history.Take(Sample(999, 5));  // the same sample again is not taken twice
    EXPECT_EQ(history.Size(), 1000u);

    const QJsonObject json = QJsonDocument::fromJson(history.Json({100, 299, 4})).object();
    const QJsonArray buckets =
        json[QStringLiteral("series")][0][QStringLiteral("buckets")].toArray();
    ASSERT_EQ(buckets.size(), 4);
    // 200 samples, 50 to a bucket: seconds 100..149 first.
    const QJsonArray first = buckets[0].toArray();
    EXPECT_EQ(first[0].toInt(), 100);
    EXPECT_EQ(first[1].toDouble(), 0);  // first value
    EXPECT_EQ(first[2].toDouble(), 9);  // last value (second 149)
    EXPECT_EQ(first[3].toDouble(), 0);
    EXPECT_EQ(first[4].toDouble(), 9);
    EXPECT_EQ(buckets[3].toArray()[0].toInt(), 250);

    // Fewer samples than points: one bucket each.
    const QJsonArray few = QJsonDocument::fromJson(history.Json({10, 12, 100}))
                               .object()[QStringLiteral("series")][0][QStringLiteral("buckets")]
                               .toArray();
    ASSERT_EQ(few.size(), 3);
    EXPECT_EQ(few[2].toArray()[3].toDouble(), 2);

    // A run that starts again starts the history again.
    history.Take(Sample(0, 1));
    EXPECT_EQ(history.Size(), 1u);
}

TEST(RemotePageLanguageTest, IsTheBrowsersChoiceOfRussianAndEnglish) {
    using remote_page::Language;
    struct Case {
        const char* header;
        Language language;
    } cases[] = {
        {"", Language::Russian},
        {"ru", Language::Russian},
        {"ru-RU,ru;q=0.9,en-US;q=0.8,en;q=0.7", Language::Russian},
        {"en-US,en;q=0.9,ru;q=0.8", Language::English},
        {"de-DE,ru;q=0.8,en;q=0.5", Language::Russian},
        {"de-DE, EN;q=0.8 , ru;q=0.7", Language::English},
        {"de-DE,de;q=0.9", Language::English},
        {"ru;q=0,en;q=0.1", Language::English},
        {"rus,en", Language::English},
        {"*", Language::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(remote_page::FromAcceptLanguage(c.header), c.language) << c.header;
}

}  // namespace
