#pragma once

#include <vector>

#include "dravo_api/String.h"
#include "kqdravo/user_value.h"

namespace dravo60 {
class AttribOwner;
class UserData;
class UserValue;
class eUserValueDataType;
}  // namespace dravo60

namespace KQR::Dravo {

/// A text outside the enumeration is reported, and counts as a string.
UserValueTypeCode GetUserValueTypeCode(const dravo60::eUserValueDataType& type);

/// The first value of that title whose data type is string, or null.
dravo60::UserValue* FindStringUserValue(const dravo60::UserData& userData, const dravo_api::String& title);

/// Gives `query` the value of the string user value of its title. False when there is none, or it has no value.
bool ReadUserValue(const dravo60::UserData* userData, UserValue& query);

/// Stores the title and the value as a string user value. Overwriting one is reported, and done.
bool WriteUserValue(dravo60::UserData* userData, const UserValue& userValue);

/// Whether a user value of any data type has the query's title and value. False for null.
bool HasMatchingUserValue(const dravo60::UserData* userData, const UserValue& query);

/// Appends those that have a title or a value.
void CollectUserValues(const dravo60::UserData& userData, std::vector<UserValue>& values);

/// A null `type` fits any user data.
bool IsUserDataOfType(const dravo60::UserData& userData, const char* type);

/// The owner's user data of that type (of any for null), in order.
std::vector<dravo60::UserData*> FindAllUserData(const dravo60::AttribOwner& owner, const char* type);

/// The first of them, or null.
dravo60::UserData* FindUserData(const dravo60::AttribOwner& owner, const char* type);

/// Whether one of them has a user value that matches the query.
bool HasUserValue(const dravo60::AttribOwner& owner, const char* type, const UserValue& query);

/// ReadUserValue and WriteUserValue on the user data that this library keeps for itself, made at the first write.
bool GetInternalUserValue(const dravo60::AttribOwner* owner, UserValue& query);
bool SetInternalUserValue(dravo60::AttribOwner* owner, const UserValue& userValue);

bool IsConstructionGeometry(const dravo60::AttribOwner& representation);

}  // namespace KQR::Dravo
