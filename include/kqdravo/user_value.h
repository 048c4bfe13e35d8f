#pragma once

#include "kqhost/text.h"

namespace KQR::Dravo {

/// How a document declares that the text of a user value is to be read.
enum UserValueTypeCode : int {
    UserValueTypeCodeBoolean = 0,
    UserValueTypeCodeBooleans = 1,
    UserValueTypeCodeDateTime = 2,
    UserValueTypeCodeEnum = 3,
    UserValueTypeCodeInt = 4,
    UserValueTypeCodeInts = 5,
    UserValueTypeCodeList = 6,
    UserValueTypeCodeReference = 7,
    UserValueTypeCodeReal = 8,
    UserValueTypeCodeReals = 9,
    UserValueTypeCodeString = 10,
    UserValueTypeCodeUnset = 11,
};

/// A free-form title and value of a document object. What the document leaves out is empty.
struct UserValue {
    UString title{};
    UString value{};
    /// The name of the UserData that holds it.
    UString userDataName{};
    UserValueTypeCode typeCode = UserValueTypeCodeUnset;

    friend bool operator==(const UserValue&, const UserValue&) = default;
};

}  // namespace KQR::Dravo
