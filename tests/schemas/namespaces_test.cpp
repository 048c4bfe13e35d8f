/*
 * Saves a document whose children redeclare the default namespace, then loads and saves the result
 * again. The two saved texts must be equal, so it is the writer's own output that serves as the
 * baseline, not the hand-written input.
 */
#include "dravo60/dravo60.h"
#include "testing/module.h"

namespace {

using Namespaces = kqtest::ModuleTest;

TEST_F(Namespaces, DeclarationsKeepTheirOrderFromOneSaveToTheNext) {
    const auto savedAgain = [&](const std::string& text) {
        DRAVO_document_save_with_config(loadText<dravo60::DocumentBase>(text), folder.path("out.xml").c_str(), nullptr);
        return folder.read("out.xml");
    };
    const std::string saved = savedAgain(R"(
        <MigrationReport xmlns="https://dravo.example/Schemas/ReportXMLSchema">
          <Colour xmlns="https://dravo.example/Schemas/DRAVOSchema"/>
          <Target xmlns="https://dravo.example/Schemas/DRAVOValidationRuleSchema"/>
        </MigrationReport>)");
    EXPECT_EQ(savedAgain(saved), saved);
}

}  // namespace
