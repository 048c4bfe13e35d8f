#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "kqhost/memory.h"

/// The content of a markup file, as it crosses between the host and the module.
///
/// Texts, arrays of texts and a polyline's points are host memory (SM_free), and any text may be null. Records are made
/// with `new`, and all other arrays with `new[]`.
namespace KQR::DravoMarkup {

enum MarkupType : std::int32_t {
    MarkupTypeText = 1,
    MarkupTypeCircle = 2,
    MarkupTypeEllipse = 3,
    MarkupTypePolyline = 4,
    MarkupTypeIcon = 5,
    MarkupTypePicture = 6,
};

/// Any other code is written as no style, and that is read as solid.
enum MarkupLineStyle : std::int32_t {
    MarkupLineStyleSolid = 1,
    MarkupLineStyleDashed = 2,
    MarkupLineStylePhantom = 3,
    MarkupLineStyleCentreline = 4,
    MarkupLineStyleDotted = 5,
    MarkupLineStyleLongDashed = 6,
    MarkupLineStyleDotDash = 7,
};

/// What a markup is anchored to, or what one of its leader lines ends at.
struct MarkupEntityRef {
    char* contextURI = nullptr;  ///< Unescaped.
    double cachedPosition[3] = {};
    double cachedOffsetVector[3] = {};
    double leaderLineLength = 0;
};

struct MarkupDisplay {
    std::uint8_t hide = 0;
    std::uint8_t pin = 0;
    std::int32_t layer = 0;
    double fill[4] = {};
    double lineColour[4] = {};
    MarkupLineStyle lineStyle = {};
    double lineWidth = 0;
};

/// Each array may be null. Deleting the record does not release them.
struct MarkupViewControl {
    double* perspective = nullptr;   ///< 9 values: the points viewed from and to, and the vertical.
    double* orthographic = nullptr;  ///< 6 values: the direction of view and the vertical.
    double* viewport = nullptr;      ///< 4 values: x and y of the low corner, and of the high one.
};

/// A markup of any kind. It owns all that it points to.
class MarkupBaseObject {
public:
    MarkupBaseObject(const MarkupBaseObject&) = delete;
    MarkupBaseObject& operator=(const MarkupBaseObject&) = delete;

    virtual ~MarkupBaseObject() {
        for (char* text : {hostText, author, date, time, name}) SM_free(text);
        release(anchor);
        for (std::int32_t i = 0; i < terminatingCount; ++i) release(terminatingObjects[i]);
        if (terminatingCount > 0) delete[] terminatingObjects;
        for (std::int32_t i = 0; i < associatedCount; ++i) SM_free(associatedURIs[i]);
        if (associatedCount > 0) SM_free(associatedURIs);
        SM_free(url);
        SM_free(description);
        delete display;
        release(viewControl);
    }

    virtual void Reserved() = 0;

    /// Tells which class the record is of.
    const MarkupType type;
    /// The module neither reads nor writes it.
    char* hostText = nullptr;
    char* author = nullptr;
    char* date = nullptr;
    char* time = nullptr;
    char* name = nullptr;
    MarkupEntityRef* anchor = nullptr;
    std::int32_t terminatingCount = 0;
    MarkupEntityRef** terminatingObjects = nullptr;
    std::int32_t associatedCount = 0;
    /// Unescaped. An associated object that is not given by a location is read as null.
    char** associatedURIs = nullptr;
    double position[3] = {};
    char* url = nullptr;
    char* description = nullptr;
    MarkupDisplay* display = nullptr;
    MarkupViewControl* viewControl = nullptr;

protected:
    explicit MarkupBaseObject(MarkupType code) : type{code} {}

private:
    static void release(MarkupEntityRef* entity) {
        if (entity) SM_free(entity->contextURI);
        delete entity;
    }

    static void release(MarkupViewControl* view) {
        if (!view) return;
        for (double* values : {view->perspective, view->orthographic, view->viewport}) delete[] values;
        delete view;
    }
};

class TextMarkup : public MarkupBaseObject {
public:
    TextMarkup() : MarkupBaseObject{MarkupTypeText} {}
    ~TextMarkup() override { SM_free(text); }
    void Reserved() override {}

    char* text = nullptr;
};

class CircleMarkup : public MarkupBaseObject {
public:
    CircleMarkup() : MarkupBaseObject{MarkupTypeCircle} {}
    void Reserved() override {}

    double radius = 0;
    double centre[3] = {};
};

class EllipseMarkup : public MarkupBaseObject {
public:
    EllipseMarkup() : MarkupBaseObject{MarkupTypeEllipse} {}
    void Reserved() override {}

    double origin[3] = {};
    double majorRadius = 0;
    double minorRadius = 0;
};

class PolylineMarkup : public MarkupBaseObject {
public:
    PolylineMarkup() : MarkupBaseObject{MarkupTypePolyline} {}
    ~PolylineMarkup() override {
        SM_free(polylineType);
        SM_free(points);
    }
    void Reserved() override {}

    char* polylineType = nullptr;
    std::int32_t pointCount = 0;
    /// x, y and z of each point in turn.
    double* points = nullptr;
};

class IconMarkup : public MarkupBaseObject {
public:
    IconMarkup() : MarkupBaseObject{MarkupTypeIcon} {}
    ~IconMarkup() override {
        SM_free(size);
        SM_free(icon);
    }
    void Reserved() override {}

    /// "unset", "extraSmall", "small", "oddSizes", "medium" or "large".
    char* size = nullptr;
    char* icon = nullptr;
};

class PictureMarkup : public MarkupBaseObject {
public:
    PictureMarkup() : MarkupBaseObject{MarkupTypePicture} {}
    void Reserved() override {}
};

/// Releases nothing by itself: whoever holds the collection releases all that its groups point to.
struct MarkupGroup {
    char* name = nullptr;
    std::uint8_t hide = 0;
    std::int32_t subGroupCount = 0;
    MarkupGroup** subGroups = nullptr;
    std::int32_t markupCount = 0;
    /// A member that is none of the six kinds of markup is read as null.
    MarkupBaseObject** markups = nullptr;
    MarkupViewControl* viewControl = nullptr;
};

/// Releases nothing by itself.
struct MarkupCollection {
    /// The module neither reads nor writes it.
    std::byte hostPart[32] = {};
    std::int32_t groupCount = 0;
    MarkupGroup** groups = nullptr;
    char* application = nullptr;
    char* label = nullptr;
};

}  // namespace KQR::DravoMarkup
