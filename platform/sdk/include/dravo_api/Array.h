/*
 * Makes the SDK's array type another name for std::vector, nothing more.
 */
#pragma once

#include <vector>

namespace dravo_api {

template <class T>
using Array = std::vector<T>;

}  // namespace dravo_api
