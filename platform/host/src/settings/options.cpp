#include "kqhost/options.h"

#include <algorithm>

namespace KQR::Dravo {
namespace {

UString joined(const std::vector<UString>& items) {
    UString list;
    for (const UString& item : items) {
        if (&item != &items.front()) list += ",";
        list += item;
    }
    return list;
}

bool noneIsNull(const auto& functions) {
    return std::find(functions.begin(), functions.end(), nullptr) == functions.end();
}

}  // namespace

ConfigurationOptionsBase::ConfigurationOptionsBase(std::initializer_list<int> enabled) {
    for (const int option : enabled) SetValue(option, "true");
}

const char* ConfigurationOptionsBase::GetValue(int option) const {
    const auto found = values_.find(option);
    return found == values_.end() ? "false" : found->second.utf8_str();
}

bool ConfigurationOptionsBase::ValidateMessageHandlers() const { return noneIsNull(handlers_); }
bool ConfigurationOptionsBase::ValidateProgressReporters() const { return noneIsNull(reporters_); }

ConfigurationOptionsStep::ConfigurationOptionsStep()
    : ConfigurationOptionsBase{Curves, Surfaces, Bodies, UserDefinedAttributes} {}

ConfigurationOptionsIfc::ConfigurationOptionsIfc() {
    for (int domain = BuildingControls; domain <= ProductExtension; ++domain) SetValue(domain, "true");
}

UString ConfigurationOptionsIfc::GetExcludePRVsList() const { return joined(excludedEntities); }
UString ConfigurationOptionsIfc::GetCollapsePRVsList() const { return joined(collapsedEntities); }
UString ConfigurationOptionsIfc::GetImportFacetsAsConvergentGeometryList() const { return joined(convergentEntities); }
UString ConfigurationOptionsIfc::GetImportFacetsAsPreciseGeometryList() const { return joined(preciseEntities); }
UString ConfigurationOptionsIfc::GetExcludeElementClassifications() const { return joined(excludedClassifications); }

ConfigurationOptions3MF::ConfigurationOptions3MF() = default;

ConfigurationOptionsWavefrontObj::ConfigurationOptionsWavefrontObj() = default;

ConfigurationOptionsCatiav5::ConfigurationOptionsCatiav5() : ConfigurationOptionsBase{IndependentWireframe} {}

UString ConfigurationOptionsCatiav5::GetAssemblySearchDirs() const { return joined(searchDirectories); }
UString ConfigurationOptionsCatiav5::GetAssemblySearchCriteria() const { return joined(searchCriteria); }

ConfigurationOptionsPrc::ConfigurationOptionsPrc() = default;

}  // namespace KQR::Dravo
