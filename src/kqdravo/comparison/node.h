#pragma once

#include <optional>
#include <string>

#include "dravo_api/Object.h"

namespace KQR::Dravo::Comparison {

inline constexpr char authoringApplication[] = "Korvane";
inline constexpr char managingApplication[] = "Datrova";

/// An object of a product structure, with the facts by which it is paired and named in the report.
class Node {
public:
    /// `application` is the one whose label counts, except for instances and in a data-manager session occurrences.
    Node(dravo_api::Object& object, const char* application);

    dravo_api::Object& object() const { return *object_; }
    const std::optional<dravo_api::String>& name() const { return name_; }
    /// That of the application reference that counts; none without such a reference.
    const std::optional<dravo_api::String>& label() const { return label_; }

    /// The id, and the name and label, as the report quotes them.
    std::string shownId() const;
    std::string description() const;
    bool isLoaded() const;
    /// Whether it may go without a label, and stand in for a labelled object of its name.
    bool isNameComparable() const;

private:
    dravo_api::Object* object_;
    std::optional<dravo_api::String> name_;
    std::optional<dravo_api::String> label_;
};

}  // namespace KQR::Dravo::Comparison
