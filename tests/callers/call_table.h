#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kqhost/error.h"
#include "kqhost/memory.h"

namespace kqtest {

/// What a call did, as a text: "raises 68", "raises fatal 66", "throws", "answers false", "answers null",
/// "answers 2", "answers an object" or "returns".
using Outcome = std::string;

inline const Outcome raises = "raises " + std::to_string(errorUnexpectedNull);
inline const Outcome answersFalse = "answers false";
inline const Outcome answersTrue = "answers true";
inline const Outcome answersNull = "answers null";
inline const Outcome answersZero = "answers 0";
inline const Outcome answersObject = "answers an object";
inline const Outcome returns = "returns";

inline Outcome fatal(int code) { return "raises fatal " + std::to_string(code); }

template <class R>
Outcome describe(R answer) {
    if constexpr (std::is_same_v<R, bool>) {
        return answer ? answersTrue : answersFalse;
    } else if constexpr (std::is_pointer_v<R>) {
        if constexpr (std::is_same_v<R, char*>) SM_free(answer);
        return answer ? answersObject : answersNull;
    } else {
        return "answers " + std::to_string(static_cast<long long>(answer));
    }
}

template <class Call>
Outcome outcomeOf(Call&& call) {
    try {
        using R = decltype(call());
        if constexpr (std::is_void_v<R>) {
            call();
            return returns;
        } else {
            return describe(call());
        }
    } catch (const KQR::Error::Exception& error) {
        return (error.ShouldRethrow() ? "raises fatal " : "raises ") + std::to_string(error.askCode());
    } catch (const std::exception& exception) {
        return std::string{"throws "} + exception.what();
    }
}

/// Calls `function` once for each of its pointer parameters, with null there and `valid` in all others, and answers
/// the outcomes in the order of those parameters.
template <class R, class... P, class... A>
std::vector<Outcome> outcomesWithNull(R (*function)(P...), A&&... valid) {
    const std::tuple<P...> arguments{std::forward<A>(valid)...};
    std::vector<Outcome> outcomes;
    const auto nullAt = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
        using Parameter = std::tuple_element_t<I, std::tuple<P...>>;
        if constexpr (std::is_pointer_v<Parameter>) {
            auto withNull = arguments;
            std::get<I>(withNull) = nullptr;
            outcomes.push_back(outcomeOf([&] { return std::apply(function, withNull); }));
        }
    };
    [&]<std::size_t... I>(std::index_sequence<I...>) { (nullAt(std::integral_constant<std::size_t, I>{}), ...); }
    (std::index_sequence_for<P...>{});
    return outcomes;
}

}  // namespace kqtest
