/*
 * Lets tests build markup collections with the host's layout and releases the whole tree at the
 * end. `setRecords` fills a list, and `OwnedMarkups` later deletes both the array and its records,
 * so records must come from `new` and appear in one place only.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "kqdravo/markup_records.h"

namespace kqtest {

/// Makes `array` and `count` a list of `records`, as the host does.
template <class Record>
void setRecords(Record**& array, std::int32_t& count, const std::vector<Record*>& records) {
    // An empty `records` still gives an array, of length zero, which `delete[]` accepts.
    array = new Record*[records.size()];
    std::copy(records.begin(), records.end(), array);
    count = static_cast<std::int32_t>(records.size());
}

/// A collection that releases all that it points to, as the host does.
struct OwnedMarkups : KQR::DravoMarkup::MarkupCollection {
    OwnedMarkups() = default;
    OwnedMarkups(const OwnedMarkups&) = delete;
    OwnedMarkups& operator=(const OwnedMarkups&) = delete;
    ~OwnedMarkups() {
        release(groups, groupCount);
        SM_free(application);
        SM_free(label);
    }

private:
    static void release(KQR::DravoMarkup::MarkupGroup** list, std::int32_t count) {
        for (auto* group : std::span(list, count)) {
            // The contents go first, since they are reached through the group; a null entry is
            // skipped.
            if (group) release(*group);
            delete group;
        }
        delete[] list;
    }

    static void release(const KQR::DravoMarkup::MarkupGroup& group) {
        SM_free(group.name);
        for (auto* markup : std::span(group.markups, group.markupCount)) delete markup;
        delete[] group.markups;
        // Recurses into nested groups, so any depth is released.
        release(group.subGroups, group.subGroupCount);
        if (const auto* view = group.viewControl) {
            for (double* values : {view->perspective, view->orthographic, view->viewport}) delete[] values;
            delete view;
        }
    }
};

}  // namespace kqtest
