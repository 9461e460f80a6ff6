// The user's separators on POSIX systems, from the C library's locale the environment names,
// with the locales the build made for the tests.
#include "common/separators.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets the environment's locale variables for one case and puts them back afterwards.
class LocaleEnvironment {
  public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value)
                                                       : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LOCPATH", RETORNO_TEST_LOCPATH, 1);
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(SystemRegionalSettings, FollowTheLocaleTheEnvironmentNames) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> environment;
        std::string decimal;
        std::string thousands;
    } cases[] = {
        {"brazilian", {{"LANG", "pt_BR.UTF-8"}}, ",", "."},
        {"english", {{"LANG", "en_US.UTF-8"}}, ".", ","},
        // The narrow no-break space French settings give has no byte of its own.
        {"french_space_becomes_no_break_space", {{"LANG", "fr_FR.UTF-8"}}, ",", "\xA0"},
        {"lc_numeric_over_lang", {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "pt_BR.UTF-8"}}, ",", "."},
        {"lc_all_over_lc_numeric",
         {{"LC_NUMERIC", "pt_BR.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}},
         ".",
         ","},
        {"empty_lc_all_is_not_set", {{"LC_ALL", ""}, {"LANG", "pt_BR.UTF-8"}}, ",", "."},
        // A locale that is not installed: the C locale's separators, as for other programs.
        {"missing_locale_is_the_c_locale", {{"LANG", "xx_XX.UTF-8"}}, ".", ""},
        {"nothing_set_is_the_c_locale", {}, ".", ""},
    };
    for (const auto& c : cases) {
        LocaleEnvironment environment;
        for (const auto& [name, value] : c.environment) {
            ::setenv(name, value, 1);
        }
        const returnfile::RegionalSettings settings = common::systemRegionalSettings();
        EXPECT_EQ(settings.decimalSeparator, c.decimal) << c.name;
        EXPECT_EQ(settings.thousandsSeparator, c.thousands) << c.name;
    }
}

} // namespace
