#pragma once

#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "kqhost/log.h"

namespace kqtest {

/// Keeps what is sent to the host log while it lives.
class LogCapture {
public:
    using Texts = std::vector<std::string>;

    LogCapture()
        : previous_{KQR::System::SetLogSink(
              [this](Channel channel, std::string_view text) { texts_[channel].emplace_back(text); })} {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { KQR::System::SetLogSink(std::move(previous_)); }

    // One text for each call of the host.
    Texts assertions() const { return textsOf(Channel::Assertion); }
    Texts notes() const { return textsOf(Channel::Note); }
    Texts lines() const { return textsOf(Channel::Log); }
    Texts listing() const { return textsOf(Channel::Listing); }

    /// All that ERROR_lprintf wrote, as one text.
    std::string text() const {
        const Texts pieces = lines();
        return std::accumulate(pieces.begin(), pieces.end(), std::string{});
    }

    /// Whether no channel received anything.
    bool empty() const { return texts_.empty(); }
    void clear() { texts_.clear(); }

private:
    using Channel = KQR::System::LogChannel;

    Texts textsOf(Channel channel) const { return texts_.contains(channel) ? texts_.at(channel) : Texts{}; }

    std::map<Channel, Texts> texts_;
    KQR::System::LogSink previous_;
};

}  // namespace kqtest
