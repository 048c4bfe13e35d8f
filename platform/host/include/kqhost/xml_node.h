#pragma once

#include <string>
#include <vector>

#include "kqhost/export.h"

/// A node of a tree that the host shows and stores as XML. It owns its children.
struct XMLP_node_s;

struct XMLP_load_status_t {
    bool failed = false;
};

inline void XMLP_init_load_status(XMLP_load_status_t* status) { *status = {}; }

/// The caller frees the node with XMLP_free, unless it appends it to another.
KQHOST_API XMLP_node_s* XMLP_create_node(const char* kind);

/// Frees a node that has no parent, with all below it. Accepts null.
KQHOST_API void XMLP_free(XMLP_node_s* node);

/// `child` must have no parent.
KQHOST_API void XMLP_append_child(XMLP_node_s* parent, XMLP_node_s* child);

/// Takes `node` from its parent and hands it to the caller.
KQHOST_API void XMLP_prune(XMLP_node_s* node);

/// A null `value` removes the attribute.
KQHOST_API void XMLP_set_attribute(XMLP_node_s* node, const char* name, const char* value);

/// Null when the node has no such attribute; else valid until that changes.
KQHOST_API const char* XMLP_ask_attribute(const XMLP_node_s* node, const char* name);

KQHOST_API const std::string& XMLP_ask_kind(const XMLP_node_s* node);
KQHOST_API std::vector<XMLP_node_s*> XMLP_ask_children(const XMLP_node_s* node);

/// A child of that kind whose attribute `name` is `value`, or null. It takes logarithmic time on average.
KQHOST_API XMLP_node_s* REQUIREMENT_find_node_in_direct_children(XMLP_node_s* parent, const char* kind,
                                                                 const char* name, const char* value);
