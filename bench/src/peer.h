#pragma once

#include <libxml/parser.h>

namespace kqbench {

/// What loading is measured against: libxml2 reads its tree of the file, as leanly as it can, and frees it.
inline bool readWithLibxml2(const char* path) {
    auto* tree = xmlReadFile(path, nullptr, XML_PARSE_NOBLANKS | XML_PARSE_COMPACT | XML_PARSE_HUGE);
    const bool wasRead = tree != nullptr;
    xmlFreeDoc(tree);
    return wasRead;
}

}  // namespace kqbench
