// Regional separators as bytes of the listing's code page.
#include "common/separators.h"

#include <gtest/gtest.h>

namespace {

TEST(SeparatorBytes, GivesTheCodePageBytes) {
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u",", ","},         {u".", "."},      {u"\u00A0", "\xA0"}, // no-break space
        {u"\u202F", "\xA0"},                   // narrow no-break space, which French settings give
        {u"\u2009", "\xA0"},                   // thin space
        {u"\u2019", "\x92"},                   // the apostrophe of Swiss settings
        {u"'", "'"},         {u"\u066C", "?"}, // Arabic thousands separator: no byte, not a space
        {u"", ""},
    };
    for (const auto& [separator, bytes] : cases) {
        EXPECT_EQ(common::separatorBytes(separator), bytes)
            << std::string(separator.begin(), separator.end());
    }
}

} // namespace
