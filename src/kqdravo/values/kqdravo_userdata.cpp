/*
 * Reads, writes and searches titled values in the user data attached to an attribute owner.
 * FindAllUserData walks the owner's attributes and is the base of FindUserData and HasUserValue;
 * inside one user data, FindStringUserValue does the search for ReadUserValue and WriteUserValue.
 * Those two deal with string values only, while HasMatchingUserValue and CollectUserValues take
 * any data type. The internal pair both go to the first user data of the library's own type, so
 * that a read finds what a write has stored.
 */
#include "values/kqdravo_userdata.h"

#include <algorithm>
#include <optional>

#include "dravo60/dravo60.h"
#include "support/checks.h"
#include "support/enum_codes.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

constexpr const char* internalUserDataType = "KQDRAVO_INTERNAL";

// The array holds pointers to the user data's own values, so a change through one of them, as in
// WriteUserValue, reaches the user data.
dravo_api::Array<dravo60::UserValue*> valuesOf(const dravo60::UserData& userData) {
    dravo_api::Array<dravo60::UserValue*> values;
    userData.GetUserValues(values);
    return values;
}

// The second check is skipped when the first fails, so null user data with an empty title reports
// only the null.
bool canAccess(const dravo60::UserData* userData, const UserValue& userValue) {
    return always(userData != nullptr, "pUserData != nullptr") &&
           always(!userValue.title.empty(), "userValue.HasTitle ( )");
}

// Must run before the new value is stored, because it reads the old one from `stored`.
void reportOverwrite(const dravo60::UserValue& stored, const UserValue& replacement) {
    ERROR_assertion_failed(
        "A UserValue with the title \"%s\" already exists with the value \"%s\".  "
        "The value will be overwritten to \"%s\"",
        printable(replacement.title.utf8_view()).c_str(), printable(stored.GetValue().View()).c_str(),
        printable(replacement.value.utf8_view()).c_str());
}

}  // namespace

UserValueTypeCode GetUserValueTypeCode(const dravo60::eUserValueDataType& type) {
    const EnumCode<dravo60::eUserValueDataType, std::optional<UserValueTypeCode>> codes[] = {
        {dravo60::eUserValueDataTypeBoolean, UserValueTypeCodeBoolean},
        {dravo60::eUserValueDataTypeBooleans, UserValueTypeCodeBooleans},
        {dravo60::eUserValueDataTypeDateTime, UserValueTypeCodeDateTime},
        {dravo60::eUserValueDataTypeEnum, UserValueTypeCodeEnum},
        {dravo60::eUserValueDataTypeInt, UserValueTypeCodeInt},
        {dravo60::eUserValueDataTypeInts, UserValueTypeCodeInts},
        {dravo60::eUserValueDataTypeList, UserValueTypeCodeList},
        {dravo60::eUserValueDataTypeReference, UserValueTypeCodeReference},
        {dravo60::eUserValueDataTypeReal, UserValueTypeCodeReal},
        {dravo60::eUserValueDataTypeReals, UserValueTypeCodeReals},
        {dravo60::eUserValueDataTypeString, UserValueTypeCodeString},
        {dravo60::eUserValueDataTypeUnset, UserValueTypeCodeUnset},
    };
    // The fallback is an empty optional, which no table entry has, so a miss cannot be mistaken
    // for a code. An unset type is in the table: it gives UserValueTypeCodeUnset without a report.
    if (const std::optional<UserValueTypeCode> code = codeOf(type, codes, {})) return *code;
    ERROR_assertion_failed("Unrecognized eUserValueDataType \"%s\" encountered; setting to STRING",
                           printable(type.ToString().View()).c_str());
    return UserValueTypeCodeString;
}

dravo60::UserValue* FindStringUserValue(const dravo60::UserData& userData, const dravo_api::String& title) {
    // A value with the right title but another data type is passed over, so an int "usage" does
    // not hide a string "usage" that comes later.
    for (dravo60::UserValue* value : valuesOf(userData)) {
        const bool hasTitle = value->HasTitle() && value->GetTitle() == title;
        if (hasTitle && value->GetType() == dravo60::eUserValueDataTypeString) return value;
    }
    return nullptr;
}

bool ReadUserValue(const dravo60::UserData* userData, UserValue& query) {
    if (!canAccess(userData, query)) return false;
    const dravo60::UserValue* stored = FindStringUserValue(*userData, dravo_from_ustring(query.title));
    if (!stored) return false;
    // Assigned before HasValue is asked, so `query.value` may have changed although the result is
    // false. It stays as it was when no string value has the title.
    query.value = dravo_to_ustring(stored->GetValue());
    return stored->HasValue();
}

bool WriteUserValue(dravo60::UserData* userData, const UserValue& userValue) {
    if (!canAccess(userData, userValue)) return false;
    const dravo_api::String title = dravo_from_ustring(userValue.title);
    dravo60::UserValue* stored = FindStringUserValue(*userData, title);
    if (stored) {
        reportOverwrite(*stored, userValue);
    } else {
        // Also reached when the title exists with another data type only: an int "usage" stays as
        // it is, and a string "usage" is added beside it.
        stored = userData->AddUserValue();
    }
    if (!always(stored != nullptr, "pUserValue != nullptr")) return false;
    // A new entry needs both the type and the title, since FindStringUserValue goes by them.
    // Without either, the next write would not find it and would add another.
    stored->SetType(dravo60::eUserValueDataTypeString);
    stored->SetTitle(title);
    stored->SetValue(dravo_from_ustring(userValue.value));
    return true;
}

bool HasMatchingUserValue(const dravo60::UserData* userData, const UserValue& query) {
    const auto matches = [&query](const dravo60::UserValue* value) {
        // HasTitle and HasValue are asked as well, so a missing title or value does not pass for
        // an empty one.
        return value->HasTitle() && value->GetTitle() == query.title.utf8_str() && value->HasValue() &&
               value->GetValue() == query.value.utf8_str();
    };
    return userData && std::ranges::any_of(valuesOf(*userData), matches);
}

void CollectUserValues(const dravo60::UserData& userData, std::vector<UserValue>& values) {
    const UString name = dravo_to_ustring(userData.GetName());
    for (const dravo60::UserValue* value : valuesOf(userData)) {
        if (!value->HasTitle() && !value->HasValue()) continue;
        values.push_back({dravo_to_ustring(value->GetTitle()), dravo_to_ustring(value->GetValue()), name,
                          GetUserValueTypeCode(value->GetType())});
    }
}

bool IsUserDataOfType(const dravo60::UserData& userData, const char* type) {
    // For null, HasType is not asked, so user data without a type fits too. For a given type it
    // does not, even if that type is "".
    return !type || (userData.HasType() && userData.GetType() == type);
}

std::vector<dravo60::UserData*> FindAllUserData(const dravo60::AttribOwner& owner, const char* type) {
    std::vector<dravo60::UserData*> found;
    // The indices run from 0 until GetAttribute gives null. An attribute that is no user data
    // comes out of the cast as null and is skipped, so the result holds no nulls.
    for (int index = 0; dravo60::Attribute* attribute = owner.GetAttribute(index); ++index) {
        auto* userData = dravo_api::Cast<dravo60::UserData>(attribute);
        if (userData && IsUserDataOfType(*userData, type)) found.push_back(userData);
    }
    return found;
}

dravo60::UserData* FindUserData(const dravo60::AttribOwner& owner, const char* type) {
    const std::vector<dravo60::UserData*> found = FindAllUserData(owner, type);
    return found.empty() ? nullptr : found.front();
}

bool HasUserValue(const dravo60::AttribOwner& owner, const char* type, const UserValue& query) {
    // Goes through each fitting user data, not just the first, so a match in the second one
    // counts.
    return std::ranges::any_of(FindAllUserData(owner, type), [&query](const dravo60::UserData* userData) {
        return HasMatchingUserValue(userData, query);
    });
}

bool GetInternalUserValue(const dravo60::AttribOwner* owner, UserValue& query) {
    if (!always(owner != nullptr, "pAttribOwner != nullptr")) return false;
    const dravo60::UserData* userData = FindUserData(*owner, internalUserDataType);
    // An owner without internal user data is an ordinary case and gives false with no report,
    // whereas a null owner is reported.
    return userData && ReadUserValue(userData, query);
}

bool SetInternalUserValue(dravo60::AttribOwner* owner, const UserValue& userValue) {
    if (!always(owner != nullptr, "pAttribOwner != nullptr")) return false;
    dravo60::UserData* userData = FindUserData(*owner, internalUserDataType);
    if (!userData) {
        userData = new dravo60::UserData{owner};
        // FindUserData goes by this type. Without it, the next call would not find the new object,
        // and the next write would make another.
        if (userData) userData->SetType(internalUserDataType);
    }
    return WriteUserValue(userData, userValue);
}

bool IsConstructionGeometry(const dravo60::AttribOwner& representation) {
    // The null type lets user data of any type count. Title and value are compared in full, so
    // "usage" with "construction line" is no match.
    return HasUserValue(representation, nullptr, {"usage", "construction"});
}

}  // namespace KQR::Dravo
