#pragma once

#if !defined(_WIN32)
#define KQDRAVO_API __attribute__((visibility("default")))
#elif defined(kqdravo_EXPORTS)
#define KQDRAVO_API __declspec(dllexport)
#else
#define KQDRAVO_API __declspec(dllimport)
#endif
