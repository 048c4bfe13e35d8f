#pragma once

#include <string>

#include "kqhost/error.h"

namespace kqtest {

/// The host error that `call` raises; one with code 0 and no text when it returns.
template <class Call>
KQR::Error::Exception raisedBy(Call&& call) {
    try {
        call();
    } catch (const KQR::Error::Exception& error) {
        return error;
    }
    return {0, ""};
}

template <class Call>
int raisedCode(Call&& call) {
    return raisedBy(call).askCode();
}

template <class Call>
std::string raisedText(Call&& call) {
    return raisedBy(call).what();
}

}  // namespace kqtest
