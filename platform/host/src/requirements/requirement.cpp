#include "kqhost/requirement.h"

#include "model/objects.h"

void KQR::Model::addItem(std::string uid, std::string number) {
    state().itemNumbers[std::move(uid)] = std::move(number);
}

bool KQR::DataManager::IsRequirementRevisionType(std::string_view subType) {
    return subType.ends_with("Requirement Revision");
}

namespace KQR::DataManagement::Services {

std::string ValidationService::AskItemNumber(std::string_view uid) const {
    const auto& numbers = Model::state().itemNumbers;
    const auto found = numbers.find(uid);
    return found == numbers.end() ? std::string{} : found->second;
}

const ValidationService& ServiceFactory::GetValidationService() {
    static const ValidationService service;
    return service;
}

}  // namespace KQR::DataManagement::Services
