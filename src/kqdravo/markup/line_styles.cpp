/*
 * Translates line styles to and from markup codes through one table, so that both directions
 * agree.
 */
#include "markup/line_styles.h"

#include "support/enum_codes.h"

namespace KQR::Dravo {

using namespace DravoMarkup;
using namespace dravo60;

namespace {

// Both lookups search these rows, so a new style needs one row. If a code were listed twice,
// lineStyleToEnum would find just the first.
const EnumCode<eLineStyleEnum, MarkupLineStyle> lineStyles[] = {
    {eLineStyleEnumSolid, MarkupLineStyleSolid},     {eLineStyleEnumDashed, MarkupLineStyleDashed},
    {eLineStyleEnumPhantom, MarkupLineStylePhantom}, {eLineStyleEnumCentreline, MarkupLineStyleCentreline},
    {eLineStyleEnumDotted, MarkupLineStyleDotted},   {eLineStyleEnumLongDashed, MarkupLineStyleLongDashed},
    {eLineStyleEnumDotDash, MarkupLineStyleDotDash},
};

}  // namespace

MarkupLineStyle lineStyleFromEnum(const eLineStyleEnum& style) {
    return codeOf(style, lineStyles, MarkupLineStyleSolid);
}

const eLineStyleEnum& lineStyleToEnum(MarkupLineStyle code) {
    for (const auto& row : lineStyles) {
        // The caller gets a reference, so it must come from storage that outlives the call, as
        // this table does.
        if (row.code == code) return row.value;
    }
    return eLineStyleEnumUnset;
}

}  // namespace KQR::Dravo
