// The input is a document file.

#include <string>

#include "fuzz/questions.h"
#include "fuzz/sandbox.h"
#include "kqdravo/kqdravo.h"
#include "kqhost/debug.h"
#include "kqhost/xml_node.h"
#include "testing/markups.h"
#include "testing/migrated_assembly.h"
#include "testing/validation_rules.h"

using namespace dravo60;
using namespace kqfuzz;
using dravo_api::Cast;

namespace {

void compare(DocumentBase& document) {
    const OpenDocument other = load(folder().path("gearbox.dravo"));
    for (const bool byLabel : {true, false}) {
        const DRAVO_compare_options_s options{.useApplicationRefs = byLabel};
        DRAVO_compare_product_structure(&document, &document, &options);
        DRAVO_compare_product_structure(&document, other.get(), &options);
    }
}

void applyAsDelta(DRAVODelta& delta) {
    OpenDocument target = load(folder().path("gearbox.dravo"));
    const std::string before = savedText(*target);
    const bool isApplied = DRAVO_delta_merge(&delta, target.get());
    const std::string after = savedText(*target);
    require(isApplied || after == before, "a delta that fails changes nothing");
    if (!isApplied) return;
    askEverything(*target);
    target.reset();
    requireRoundTrip(after);
}

void mergeAsReport(DocumentBase& report) {
    const std::string path = folder().path("merged.xml");
    const KQR::Dravo::MigrationReportAppInfo application;
    DRAVO_merge_mig_reports(&report, &report, nullptr, &application, path.c_str());
    const std::string merged = kqtest::readFile(path);
    CFI_delete_file(path);
    requireRoundTrip(merged);
}

void readMarkups(const std::string& path) {
    const KQR::UString file{path};
    kqtest::OwnedMarkups markups;
    const int status = DRAVO_parse_markup(&file, &markups);
    cleanUp();
    if (status != 0) return;
    const std::unique_ptr<Document> copy{DRAVO_document_create()};
    if (DRAVO_save_markup(copy.get(), &markups) == 0) requireRoundTrip(savedText(*copy));
}

void readRules(const std::string& path) {
    kqtest::OwnedRules rules;
    rules.fileName = path.c_str();
    DRAVO_parse_validation_rules(&rules);
    cleanUp();
}

int keepAttribute(const char* value, const char* name, XMLP_node_s* node) {
    XMLP_set_attribute(node, name, value);
    return 0;
}

void readRequirements(const std::string& path) {
    constexpr int formulaMode = -1;
    KQR::Dravo::RequirementRoot root{"spec-item", true};
    KQR::Dravo::RequirementRoot* roots[] = {&root};
    for (const int rootCount : {1, formulaMode}) {
        XMLP_node_s* parent = XMLP_create_node("Requirements");
        KQR::Dravo::RequirementParseContext context{path.c_str(), parent, nullptr, keepAttribute, rootCount, roots};
        DRAVO_parse_zw_requirements(&context);
        XMLP_free(parent);
        cleanUp();
    }
}

void exercise(const std::string& path) {
    OpenDocument document = load(path);
    if (!document) return cleanUp();
    const std::string saved = savedText(*document);
    askEverything(*document);
    compare(*document);
    if (auto* delta = Cast<DRAVODelta>(document.get())) applyAsDelta(*delta);
    if (DRAVO_object_is(document.get(), "MigrationReport")) mergeAsReport(*document);
    document.reset();
    requireRoundTrip(saved);
    for (const auto read : {readMarkups, readRules, readRequirements}) read(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = folder().write("input.dravo", textOf(data, size));
    const kqtest::MigratedAssembly host;
    KQR::Model::addUnit(host.pump, 0, 17, "m");
    KQR::Model::addItem("spec-item", "SPEC-1");
    // The length picks the host's modes, so that the input stays a plain document.
    KQR::Model::setDataManagerMode(size % 2 == 0);
    KQR::Model::setInteropMode(size % 3 == 0);
    for (const char* token : {"KQDRAVO_load", "KQDRAVO_attributes", "NGID"}) RDEBUG_set_flag(token, size % 5 == 0);
    exercise(path);
    return 0;
}
