/*
 * A headless UrlOpener adds each URL to a list and still returns true from open(); opened() gives
 * the list oldest first, and clear() empties it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/url_opener.hpp"

namespace {

TEST(UrlOpener, HeadlessRecordsInOrderWithoutOpening) {
    plat::UrlOpener urls(/*headless=*/true);
    EXPECT_TRUE(urls.open("mailto:support@example.com?subject=Plinkora%20feedback"));
    EXPECT_TRUE(urls.open("https://example.com/store/plinkora"));
    EXPECT_EQ(urls.opened(), (std::vector<std::string>{"mailto:support@example.com?subject=Plinkora%20feedback",
                                                       "https://example.com/store/plinkora"}));
    urls.clear();
    EXPECT_TRUE(urls.opened().empty());
}

}  // namespace
