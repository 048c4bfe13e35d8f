#include "kqhost/curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kqhost/error.h"
#include "model/objects.h"

using namespace KQR::Model;

struct EVC_evaluator_s {
    virtual ~EVC_evaluator_s() = default;

    /// The parameter at the curve's end. It is 0 at its start.
    virtual double extent() const = 0;
    virtual double closestParameter(const EVC_position_t& position) const = 0;
    virtual EVC_position_t positionAt(double normalisedParameter) const = 0;
};

namespace {

constexpr KQR::OM::ClassId pointClass{"point", TAG_dm_entities};
constexpr KQR::OM::ClassId scalarClass{"scalar", TAG_dm_entities};
constexpr KQR::OM::ClassId lineClass{"line", TAG_dm_entities};
constexpr KQR::OM::ClassId arcClass{"arc", TAG_dm_entities};

constexpr double fullTurn = 2 * std::numbers::pi;

EVC_position_t difference(const EVC_position_t& a, const EVC_position_t& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const EVC_position_t& a, const EVC_position_t& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct Point final : KQR::OM::TaggedObject {
    explicit Point(const EVC_position_t& at) : TaggedObject{pointClass}, position{at} {}

    int GetEntityType() const override { return RM_point_type; }

    EVC_position_t position;
};

struct Scalar final : KQR::OM::TaggedObject {
    explicit Scalar(double number) : TaggedObject{scalarClass}, value{number} {}

    double value;
};

struct LineCurve final : KQR::OM::TaggedObject, EVC_evaluator_s {
    explicit LineCurve(const Line& shape) : TaggedObject{lineClass}, line{shape} {}

    int GetEntityType() const override { return RM_line_type; }

    double extent() const override { return std::sqrt(dot(direction(), direction())); }

    double closestParameter(const EVC_position_t& position) const override {
        const double length = extent();
        return length == 0 ? 0 : std::clamp(dot(difference(position, line.start), direction()) / length, 0.0, length);
    }

    EVC_position_t positionAt(double parameter) const override {
        EVC_position_t position;
        for (std::size_t i = 0; i < position.size(); ++i) {
            position[i] = std::lerp(line.start[i], line.end[i], parameter);
        }
        return position;
    }

    EVC_position_t direction() const { return difference(line.end, line.start); }

    Line line;
};

struct ArcCurve final : KQR::OM::TaggedObject, EVC_evaluator_s {
    explicit ArcCurve(const Arc& shape) : TaggedObject{arcClass}, arc{shape} {}

    int GetEntityType() const override { return RM_circle_type; }

    double extent() const override { return arc.sweep; }

    double closestParameter(const EVC_position_t& position) const override {
        const EVC_position_t offset = difference(position, arc.centre);
        double angle = std::atan2(dot(offset, arc.yAxis), dot(offset, arc.xAxis));
        if (angle < 0) angle += fullTurn;
        if (angle <= arc.sweep) return angle;
        return angle - arc.sweep < fullTurn - angle ? arc.sweep : 0;
    }

    EVC_position_t positionAt(double parameter) const override {
        const double x = arc.radius * std::cos(parameter * arc.sweep);
        const double y = arc.radius * std::sin(parameter * arc.sweep);
        EVC_position_t position = arc.centre;
        for (std::size_t i = 0; i < position.size(); ++i) position[i] += x * arc.xAxis[i] + y * arc.yAxis[i];
        return position;
    }

    Arc arc;
};

tag_t addPointBeside(tag_t neighbour, const EVC_position_t& position) {
    return add<Point>(*entryOf(neighbour).part, position).GetTag();
}

}  // namespace

const EVC_evaluator_s* evcrvu(tag_t entity) { return KQR::OM::TagToTypedPointer<EVC_evaluator_s>(entity); }

double EVC_ask_closest_point(const EVC_evaluator_s* curve, const EVC_position_t& position) {
    return curve->closestParameter(position);
}

double EVC_normalize_parameter(const EVC_evaluator_s* curve, double parameter) {
    const double normalised = parameter / curve->extent();
    if (!std::isfinite(normalised)) ERROR_exception(EVC_error_invalid_parameter);
    return normalised;
}

tag_t ES_create_point_in_part(tag_t part, const EVC_position_t& position) {
    return add<Point>(get<Part>(part), position).GetTag();
}

tag_t SCALAR_create_double(tag_t neighbour, double value) {
    return add<Scalar>(*entryOf(neighbour).part, value).GetTag();
}

tag_t POINT_create_on_curve(tag_t curve, tag_t scalar) {
    const double parameter = get<Scalar>(scalar).value;
    if (!(parameter >= 0 && parameter <= 1)) ERROR_exception(EVC_error_invalid_parameter);
    return addPointBeside(curve, get<EVC_evaluator_s>(curve).positionAt(parameter));
}

tag_t POINT_create_center_of_conic(tag_t conic) { return addPointBeside(conic, get<ArcCurve>(conic).arc.centre); }

namespace KQR::Model {

tag_t addLine(tag_t part, const Line& line) { return add<LineCurve>(get<Part>(part), line).GetTag(); }

tag_t addArc(tag_t part, const Arc& arc) { return add<ArcCurve>(get<Part>(part), arc).GetTag(); }

EVC_position_t positionOf(tag_t point) { return get<Point>(point).position; }

}  // namespace KQR::Model
