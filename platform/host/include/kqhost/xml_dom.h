#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "kqhost/export.h"

struct KQXML_node_t {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  ///< All character data directly inside the element.
    std::vector<KQXML_node_t> children;
};

/// Holds one parsed document.
struct KQXML_context_t;

inline constexpr int KQXML_error_no_memory = 660001;
inline constexpr int KQXML_error_ill_formed = 660002;

/// The host's XML DOM reader. It fetches no external entity, and refuses nesting beyond 1,000 elements.
struct KQXML_pvtbl_t {
    /// A context that reads a text in `encoding` unless the text names its own (null: as XML says). Null, with the
    /// reason in `status`, when none can be made.
    KQXML_context_t* (*createContext)(int* status, const char* encoding);

    /// Answers 0 or an error code.
    int (*parse)(KQXML_context_t* context, const char* text, std::size_t length);

    /// Why the last parse failed. It lives as long as the context.
    const char* (*askErrorMessage)(const KQXML_context_t* context);

    /// Null unless the last parse succeeded.
    const KQXML_node_t* (*askRoot)(const KQXML_context_t* context);

    void (*destroyContext)(KQXML_context_t* context);
};

KQHOST_API extern const KQXML_pvtbl_t* const pvtbl_kqxml;
