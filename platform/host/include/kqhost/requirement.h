#pragma once

#include <string>
#include <string_view>

#include "kqhost/export.h"

constexpr int REQUIREMENT_error_load = 3263011;
constexpr int REQUIREMENT_error_unreadable = 3263012;
constexpr int REQUIREMENT_error_several_open_parameters = 3263013;
constexpr int REQUIREMENT_error_no_open_parameter = 3263014;

namespace KQR::DataManager {

/// Whether revisions of that sub-type are requirements: those whose name ends in "Requirement Revision".
KQHOST_API bool IsRequirementRevisionType(std::string_view subType);

}  // namespace KQR::DataManager

namespace KQR::DataManagement::Services {

class KQHOST_API ValidationService {
public:
    /// The number of the item that `uid` names, itself or by a revision. Empty when the data manager knows none.
    std::string AskItemNumber(std::string_view uid) const;
};

struct KQHOST_API ServiceFactory {
    static const ValidationService& GetValidationService();
};

}  // namespace KQR::DataManagement::Services
