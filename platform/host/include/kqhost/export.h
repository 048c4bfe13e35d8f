#pragma once

#if !defined(_WIN32)
#define KQHOST_API __attribute__((visibility("default")))
#elif defined(kqhost_EXPORTS)
#define KQHOST_API __declspec(dllexport)
#else
#define KQHOST_API __declspec(dllimport)
#endif

/// Has the compiler check the arguments of a printf-like function against its format.
#if defined(__clang__)
#define KQ_PRINTF(formatIndex, firstIndex) __attribute__((format(printf, formatIndex, firstIndex)))
#elif defined(__GNUC__)
#define KQ_PRINTF(formatIndex, firstIndex) __attribute__((format(gnu_printf, formatIndex, firstIndex)))
#else
#define KQ_PRINTF(formatIndex, firstIndex)
#endif
