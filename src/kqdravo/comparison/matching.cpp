#include "comparison/matching.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

#include "comparison/transforms.h"
#include "support/checks.h"
#include "support/text.h"

namespace KQR::Dravo::Comparison {
namespace {

using Nodes = std::vector<const Node*>;

/// A child under its name or its label.
struct Entry {
    std::string_view key;
    const Node* node;
};
using Index = std::vector<Entry>;
using Group = std::span<const Entry>;

/// How many leading bytes all keys share.
std::size_t sharedPrefixOf(const Index& index) {
    std::string_view shared = index.empty() ? std::string_view{} : index.front().key;
    for (const Entry& entry : index) {
        shared = shared.substr(0, std::ranges::mismatch(shared, entry.key).in1 - shared.begin());
    }
    return shared.size();
}

/// Eight bytes of `key` from `offset` on, padded with zeros, as a number that orders as the bytes do.
std::uint64_t leadingBytes(std::string_view key, std::size_t offset) {
    const std::string_view lead = key.substr(offset, sizeof(std::uint64_t));
    if (lead.empty()) return 0;
    std::uint64_t bytes = 0;
    for (const char c : lead) bytes = bytes << 8 | static_cast<unsigned char>(c);
    return bytes << 8 * (sizeof bytes - lead.size());
}

/// By key, and within a key in the order of the family's list.
///
/// Keys are mostly numbered labels or names of one pattern, which agree on a long prefix. Past that prefix their next
/// eight bytes nearly always decide, so those are compared as a number, and the texts only where they are the same.
void sort(Index& index) {
    struct Sortable {
        std::uint64_t lead;
        Entry entry;
    };
    const std::size_t shared = sharedPrefixOf(index);
    std::vector<Sortable> sortable;
    sortable.reserve(index.size());
    for (const Entry& entry : index) sortable.push_back({leadingBytes(entry.key, shared), entry});
    std::sort(sortable.begin(), sortable.end(), [](const Sortable& a, const Sortable& b) {
        if (a.lead != b.lead) return a.lead < b.lead;
        const int order = a.entry.key.compare(b.entry.key);
        return order != 0 ? order < 0 : a.entry.node < b.entry.node;
    });
    std::ranges::transform(sortable, index.begin(), &Sortable::entry);
}

/// Removes the entries of the first key from `rest`, and answers them.
Group takeGroup(Group& rest) {
    std::size_t size = 1;
    while (size < rest.size() && rest[size].key == rest.front().key) ++size;
    return std::exchange(rest, rest.subspan(size)).first(size);
}

/// Calls `visit` for each key of two sorted indexes, in order, with its group in each. One of the two may be empty.
template <class Visit>
void forEachKey(Group first, Group second, Visit visit) {
    while (!first.empty() || !second.empty()) {
        const int order = first.empty() ? 1 : second.empty() ? -1 : first.front().key.compare(second.front().key);
        visit(order <= 0 ? takeGroup(first) : Group{}, order >= 0 ? takeGroup(second) : Group{});
    }
}

/// False, after a line of the report, for a child that needs a label and has none.
bool indexLabels(const Family& family, Index& index, Report& report) {
    index.reserve(family.children.size());
    for (const Node& child : family.children) {
        if (child.label() && !child.label()->IsEmpty()) {
            index.push_back({child.label()->View(), &child});
        } else if (!child.isNameComparable()) {
            report.error(
                "Failed to find ApplicationRef for object (Doc%d/%s) and name comparison is not supported for it  \n",
                family.document, child.shownId().c_str());
            return false;
        }
    }
    sort(index);
    return true;
}

/// The leftovers for which `other` has no child of the same name that could stand in.
Nodes withoutStandIn(const Nodes& leftovers, const Family& other) {
    std::unordered_map<std::string_view, int> standIns;
    for (const Node& child : other.children) {
        if (child.name() && child.isNameComparable()) ++standIns[child.name()->View()];
    }
    Nodes unmatched;
    for (const Node* node : leftovers) {
        if (!node->name() || --standIns[node->name()->View()] < 0) unmatched.push_back(node);
    }
    return unmatched;
}

bool accountForLeftovers(const Nodes& leftovers, const Family& family, const Family& other, Report& report) {
    const Nodes unmatched = leftovers.empty() ? Nodes{} : withoutStandIn(leftovers, other);
    if (unmatched.empty()) return true;

    const std::string rule(85, '-');
    report.error("The following referenced objects for (Doc%d/%s) %s did not find a corresponding match: \n",
                 family.document, family.parent.shownId().c_str(), family.parent.description().c_str());
    report.plain("%s\n", rule.c_str());
    for (const Node* node : unmatched) {
        report.plain("\t (Doc%d/%s) %s Type: %s \n", family.document, node->shownId().c_str(),
                     node->description().c_str(), node->object().GetElementName().GetUTF8());
    }
    report.plain("%s\n", rule.c_str());
    return false;
}

Index indexNames(const Family& family) {
    Index index;
    index.reserve(family.children.size());
    for (const Node& child : family.children) {
        if (child.name()) index.push_back({child.name()->View(), &child});
    }
    sort(index);
    return index;
}

/// The children of one name on one side, while they are being paired.
class Namesakes {
public:
    explicit Namesakes(Group group) {
        for (const Entry& entry : group) {
            const auto& label = entry.node->label();
            if (label) {
                labels_.push_back({label->View(), entry.node});
            } else {
                rest_.push_back(entry.node);
            }
        }
        sort(labels_);
    }

    Group labels() const { return labels_; }

    /// Leaves the entries of one label to be paired by transform; all but the last when that one has been paired.
    void leave(Group sameLabel, bool lastIsPaired) {
        for (const Entry& entry : sameLabel) {
            debugCheck(&entry == &sameLabel.front(), "appRefLabelToObjectMap.count(label) == 0");
            if (!lastIsPaired || &entry != &sameLabel.back()) rest_.push_back(entry.node);
        }
    }

    const Nodes& sortedRest() {
        std::sort(rest_.begin(), rest_.end());
        sortByTransform(rest_);
        return rest_;
    }

private:
    Index labels_;
    Nodes rest_;
};

void pairNamesakes(Group group1, Group group2, Matching& matching) {
    if (group1.size() == 1) {
        matching.pairs.emplace_back(group1.front().node, group2.front().node);
        return;
    }
    Namesakes first{group1};
    Namesakes second{group2};
    forEachKey(first.labels(), second.labels(), [&](Group labelled1, Group labelled2) {
        const bool shared = !labelled1.empty() && !labelled2.empty();
        if (shared) matching.pairs.emplace_back(labelled1.back().node, labelled2.back().node);
        first.leave(labelled1, shared);
        second.leave(labelled2, shared);
    });
    const Nodes& rest1 = first.sortedRest();
    const Nodes& rest2 = second.sortedRest();
    for (std::size_t k = 0; k < rest1.size(); ++k) matching.pairs.emplace_back(rest1[k], rest2[k]);
}

std::string nameOf(Group group) { return printable(group.front().node->name()->View()); }

void reportMissingName(const Family& family, const Family& other, Group group, Report& report) {
    report.error("(Doc%d/%s) %s has a child with name: %s that did not find a corresponding map in Doc%d \n",
                 family.document, family.parent.shownId().c_str(), family.parent.description().c_str(),
                 nameOf(group).c_str(), other.document);
}

void reportGroupSizes(const Node& parent1, Group group1, const Node& parent2, Group group2, Report& report) {
    report.error("(Doc1/%s) %s has %d children with name %s where as (Doc2/%s) %s has %d children \n",
                 parent1.shownId().c_str(), parent1.description().c_str(), static_cast<int>(group1.size()),
                 nameOf(group1).c_str(), parent2.shownId().c_str(), parent2.description().c_str(),
                 static_cast<int>(group2.size()));
}

}  // namespace

Matching matchByLabel(const Family& first, const Family& second, Report& report) {
    Index labels1;
    Index labels2;
    if (!indexLabels(first, labels1, report) || !indexLabels(second, labels2, report)) return {{}, false};

    Matching matching;
    Nodes leftovers1;
    Nodes leftovers2;
    forEachKey(labels1, labels2, [&](Group group1, Group group2) {
        if (group2.empty()) {
            leftovers1.push_back(group1.back().node);
        } else if (group1.empty()) {
            leftovers2.push_back(group2.back().node);
        } else {
            matching.pairs.emplace_back(group1.back().node, group2.back().node);
        }
    });
    matching.succeeded = accountForLeftovers(leftovers1, first, second, report) &&
                         accountForLeftovers(leftovers2, second, first, report);
    return matching;
}

Matching matchByName(const Family& first, const Family& second, Report& report) {
    const Index names1 = indexNames(first);
    const Index names2 = indexNames(second);

    Matching matching;
    std::vector<Group> onlyInSecond;
    forEachKey(names1, names2, [&](Group group1, Group group2) {
        matching.succeeded &= group1.size() == group2.size();
        if (group1.size() == group2.size()) {
            pairNamesakes(group1, group2, matching);
        } else if (group1.empty()) {
            onlyInSecond.push_back(group2);
        } else if (group2.empty()) {
            reportMissingName(first, second, group1, report);
        } else {
            reportGroupSizes(first.parent, group1, second.parent, group2, report);
        }
    });
    for (const Group group : onlyInSecond) reportMissingName(second, first, group, report);
    return matching;
}

}  // namespace KQR::Dravo::Comparison
