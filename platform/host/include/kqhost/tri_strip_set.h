#pragma once

#include <array>
#include <optional>
#include <vector>

#include "kqhost/export.h"

/// A node of the visualisation data that a translator hands over in its handles, and owns.
class KQHOST_API QnkEntity {
public:
    virtual ~QnkEntity();
};

/// A shape made of strips, in each of which every three successive vertices are a triangle.
class KQHOST_API QnkTriStripSet final : public QnkEntity {
public:
    using Triple = std::array<float, 3>;

    struct Strip {
        std::vector<Triple> vertices;
        std::vector<Triple> normals;
    };

    enum class NormalBinding { None, PerVertex };

    ~QnkTriStripSet() override;

    std::vector<Strip> strips;
    NormalBinding normalBinding = NormalBinding::None;
    /// Red, green and blue of the shape's material.
    std::optional<Triple> color;
};
