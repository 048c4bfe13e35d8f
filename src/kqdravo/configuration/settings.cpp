#include "configuration/settings.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <map>

namespace KQR::Dravo {
namespace {

using dravo_api::Array;
using dravo_api::Configuration;
using Options = ConfigurationOptionsBase;

template <class Function>
Setting callbackTable(const char* key, const Options& options, bool valid,
                      Function (Options::*get)(Options::Level) const) {
    // Never freed, like the configuration that points into it.
    static auto& tables = *new std::map<AuthorCode, Array<Function>>;

    Array<Function>& table = tables[options.GetAuthor()];
    table.clear();
    if (!valid) return {key, std::nullopt};
    for (const auto level : {Options::Debug, Options::Info, Options::Warning, Options::Error}) {
        table.push_back((options.*get)(level));
    }
    return {key, callbackFunctions, &table};
}

}  // namespace

void writeSetting(Configuration* node, const Setting& setting) {
    if (node && setting.value) node->Set(setting.key, *setting.value, const_cast<void*>(setting.payload));
}

void writeSettings(Configuration* node, std::span<const Setting> settings) {
    for (const Setting& setting : settings) writeSetting(node, setting);
}

Configuration* openSection(Configuration* parent, const char* key) { return parent ? parent->Set(key, "") : nullptr; }

dravo_api::String sixDecimals(double value) {
    constexpr int decimals = 6;
    char text[std::numeric_limits<double>::max_exponent10 + decimals + sizeof "-0."];
    const char* end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals).ptr;
    return std::string_view{text, end};
}

Setting messageHandlers(const char* key, const Options& options) {
    return callbackTable(key, options, options.ValidateMessageHandlers(), &Options::GetMessageHandler);
}

Setting progressReporters(const char* key, const Options& options) {
    return callbackTable(key, options, options.ValidateProgressReporters(), &Options::GetProgressReporter);
}

}  // namespace KQR::Dravo
