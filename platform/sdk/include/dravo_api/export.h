#pragma once

#if !defined(_WIN32)
#define DRAVO_SDK_API __attribute__((visibility("default")))
#elif defined(dravo_sdk_EXPORTS)
#define DRAVO_SDK_API __declspec(dllexport)
#else
#define DRAVO_SDK_API __declspec(dllimport)
#endif
