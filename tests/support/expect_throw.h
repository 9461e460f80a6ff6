// EXPECT_THROW_MSG: a statement throws an exception of exactly the given type whose text is
// the given one, and throwsExactly, the check under it, for a type known only at run time.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace testing_support {

// The user-facing text of an exception: message() where it has one, since what() ends at the
// first NUL a damaged file's bytes may hold.
template <class E>
std::string exceptionText(const E& e) {
    if constexpr (requires { e.message(); }) {
        return std::string(e.message());
    } else {
        return e.what();
    }
}

// Success when `call` throws an exception caught as Base whose dynamic type is `type` and
// whose text is `text`; then `more` may check the exception further. An exception not
// derived from Base goes on to the test, which reports it.
template <class Base, class Call>
::testing::AssertionResult throwsExactly(Call&& call, const std::type_info& type,
                                         std::string_view text,
                                         const std::function<void(const Base&)>& more = {}) {
    try {
        call();
    } catch (const Base& e) {
        if (typeid(e) != type) {
            return ::testing::AssertionFailure() << "threw " << typeid(e).name() << " \""
                                                 << exceptionText(e) << "\", expected "
                                                 << type.name();
        }
        if (exceptionText(e) != text) {
            return ::testing::AssertionFailure() << "threw \"" << exceptionText(e)
                                                 << "\", expected \"" << text << "\"";
        }
        if (more) {
            more(e);
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "threw nothing, expected " << type.name() << " \""
                                         << text << "\"";
}

} // namespace testing_support

// The statement throws exactly Type with the text `text`; context may be streamed after it.
#define EXPECT_THROW_MSG(statement, Type, text)                                              \
    EXPECT_TRUE(::testing_support::throwsExactly<Type>([&] { statement; }, typeid(Type), text))
