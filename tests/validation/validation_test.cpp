#include "kqdravo/validation.h"

#include "testing/module.h"
#include "testing/validation_rules.h"

namespace {

using namespace KQR::Dravo;
using namespace kqtest;
using testing::ElementsAre;
using testing::StartsWith;

std::string show(const char* text) { return text ? "'" + std::string{text} + "'" : "-"; }

template <class Record>
std::string showValues(const Record& record) {
    std::string text = " type " + std::to_string(static_cast<int>(record.valueType));
    for (int i = 0; i < record.valueCount; ++i) text += " " + show(record.values[i]);
    return text;
}

std::string show(const ValidationEventRecord& event) {
    return show(event.eventClass) + show(event.applyTo) + show(event.application) + (event.exclude ? " excluded" : "") +
           showValues(event);
}

std::string show(const CheckerParameterRecord& parameter) {
    return show(parameter.name) + std::to_string(static_cast<int>(parameter.operatorCode)) + show(parameter.value);
}

std::string show(const ValidationRuleRecord& rule) {
    return show(rule.id) + show(rule.checker) + show(rule.checkerVersion) + (rule.mandated ? " mandated" : "") +
           (rule.target ? " on " + show(rule.target->targetType) + showValues(*rule.target) : "");
}

template <class Record>
std::vector<std::string> showAll(Record** records, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(records[i] ? show(*records[i]) : "null");
    return texts;
}

class ValidationRules : public ModuleTest {
protected:
    static int parse(const std::string& file, OwnedRules& context) {
        context.fileName = file.c_str();
        return DRAVO_parse_validation_rules(&context);
    }

    int parseContent(const std::string& content, OwnedRules& context) {
        const char* prefix = R"(xmlns:v="https://dravo.example/Schemas/DRAVOValidationRuleSchema")";
        return parse(folder.write("rules.any", documentText(content, prefix)), context);
    }
};

TEST_F(ValidationRules, RulesAndEventsAreReadInOrderWithNullForWhatIsOfAnotherClass) {
    OwnedRules context;
    ASSERT_EQ(parse(dataFile("validation_rules.dravo"), context), 0) << log.text();

    const char* release = "'Workflow''Geh\xC3\xA4use''CAD' excluded type 3 '1.5' '2' ''";
    EXPECT_THAT(showAll(context.events, context.eventCount), ElementsAre(release, "null", "--- type 6"));
    ASSERT_THAT(
        showAll(context.rules, context.ruleCount),
        ElementsAre("'wall''WallThickness''2.1' mandated on 'Part' type 8 'Solid' 'Sheet'", "null", "'plain'''-"));
    const ValidationRuleRecord& wall = *context.rules[0];
    EXPECT_THAT(showAll(wall.events, wall.eventCount), ElementsAre(release, "null", "--- type 6"));
    EXPECT_THAT(showAll(wall.parameters, wall.parameterCount), ElementsAre("'minimum'6'0.8'", "null", "-0-"));
    EXPECT_EQ(context.rules[2]->events, nullptr);
    EXPECT_EQ(context.rules[2]->parameters, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(ValidationRules, TypesAndOperatorsHaveTheHostsCodes) {
    const std::string types[] = {"int",    "ints",      "real", "reals", "boolean", "booleans",
                                 "string", "reference", "enum", "list",  "dateTime"};
    const std::string operators[] = {"equal",       "regularExpression",  "notEqual", "lessThan", "lessThanOrEqual",
                                     "greaterThan", "greaterThanOrEqual", "begins",   "contains"};
    std::string content;
    for (const auto& type : types) {
        content += "<v:ValidationEvent><v:ValueList type='" + type + "'/></v:ValidationEvent>";
    }
    for (const auto& name : operators) {
        content += "<v:ValidationRule parameterRefs='#" + name + "'/><CheckerParameter id='" + name + "' operator='" +
                   name + "'/>";
    }
    OwnedRules context;
    ASSERT_EQ(parseContent(content, context), 0);

    ASSERT_EQ(context.eventCount, 11);
    ASSERT_EQ(context.ruleCount, 9);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(static_cast<int>(context.events[i]->valueType), i);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(static_cast<int>(context.rules[i]->parameters[0]->operatorCode), i);
}

TEST_F(ValidationRules, ABadReferenceEndsTheRulesButNotTheEvents) {
    // A file of a format that nothing claims resolves to no object, without an error.
    const struct {
        std::string references;
        int code;
        std::string line;
    } cases[] = {
        {"eventRefs='#e #absent #e'", 5, "Fail to load the validation event object due to "},
        {"eventRefs='#e other.unclaimed #e'", 3085031, "Validation Event object is not found.\n"},
        {"parameterRefs='#p #absent #p'", 5, "Fail to load the validation parameter object due to "},
        {"parameterRefs='#p other.unclaimed #p'", 3085031, "Validation parameter object is not found.\n"},
    };
    for (const auto& [references, code, line] : cases) {
        SCOPED_TRACE(references);
        log.clear();
        OwnedRules context;
        EXPECT_EQ(parseContent("<v:ValidationRule id='r' " + references +
                                   "/><v:ValidationRule/><v:ValidationEvent id='e'/><CheckerParameter id='p'/>",
                               context),
                  code);
        EXPECT_THAT(log.text(), StartsWith("Validation Rule Load Error: " + line));
        EXPECT_THAT(showAll(context.events, context.eventCount), ElementsAre("--- type 6"));
        ASSERT_THAT(showAll(context.rules, context.ruleCount), ElementsAre("'r'''-", "null"));
        const ValidationRuleRecord& rule = *context.rules[0];
        EXPECT_THAT(rule.events ? showAll(rule.events, rule.eventCount) : showAll(rule.parameters, rule.parameterCount),
                    ElementsAre(testing::Ne("null"), "null", "null"));
    }
}

TEST_F(ValidationRules, AMissingFileFailsAndAnotherKindOfDocumentHasNone) {
    OwnedRules context;
    const std::string missing = folder.path("missing.xml");
    EXPECT_EQ(parse(missing, context), 517);
    EXPECT_EQ(log.text(), "Validation Rule Load Error: Fail to load the file " + missing + " due to File Not Found\n");
    EXPECT_EQ(context.rules, nullptr);

    EXPECT_EQ(parse(dataFile("gearbox.dravo"), context), 0);
    EXPECT_EQ(context.ruleCount + context.eventCount, 0);
}

}  // namespace
