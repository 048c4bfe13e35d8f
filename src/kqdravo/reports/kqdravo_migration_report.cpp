#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "documents/sdk_report.h"
#include "dravo_api/Configuration.h"
#include "kqdravo/report.h"
#include "kqhost/files.h"
#include "kqhost/log.h"
#include "reports/summary.h"
#include "support/checks.h"
#include "support/children.h"
#include "support/errors.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Object;
using dravo_api::String;
using dravo_report60::Migration;
using dravo_report60::MigrationReport;

/// The ids of an object and of all below it, as they stand now.
class IdRecord : public dravo_api::TraverseContext {
public:
    explicit IdRecord(Object* top) {
        if (top) top->Traverse(this);
    }

    /// Gives back the ids that have been changed since.
    void restore() const {
        for (const auto& [object, id] : ids_) {
            if (object->GetId() != id) object->SetAttributeValue("id", id);
        }
    }

private:
    dravo_api::dravoTraverseResult Visit(Object* object) override {
        if (String id = object->GetId(); !id.IsEmpty()) ids_.emplace_back(object, std::move(id));
        return dravo_api::dravoTraverseContinue;
    }

    std::vector<std::pair<Object*, String>> ids_;
};

/// The child of `owner` that follows `child`, or null.
Object* nextChild(const Object* owner, const Object* child) {
    if (!owner || !child) return nullptr;
    const std::vector<Object*> children = childrenOf(*owner);
    const auto found = std::ranges::find(children, child);
    return found == children.end() || found + 1 == children.end() ? nullptr : *(found + 1);
}

dravo_api::Array<Object*> childrenInField(const Object& owner, dravo_api::Key field) {
    dravo_api::Array<Object*> children;
    owner.GetElementsByField(field, children);
    return children;
}

Object* firstOfField(const Object& owner, const char* field) {
    const dravo_api::Array<Object*> children = childrenInField(owner, field);
    return children.empty() ? nullptr : children.front();
}

/// Moves one translation of a report's first migration into another migration, and back again unless it is kept.
/// The SDK changes the ids that clash on the way; what comes back has its own ids and its place again. It goes back
/// before the child that followed it, and deletes none: a file may leave two children in a field for one.
class BorrowedTranslation {
public:
    BorrowedTranslation(const Object* report, const char* field, Migration& borrower)
        : field_{field},
          home_{report ? firstChildOf<Migration>(*report) : nullptr},
          translation_{home_ ? firstOfField(*home_, field) : nullptr},
          ids_{translation_},
          next_{nextChild(home_, translation_)} {
        if (translation_) translation_->SetOwner(&borrower, field_);
    }
    BorrowedTranslation(const BorrowedTranslation&) = delete;
    BorrowedTranslation& operator=(const BorrowedTranslation&) = delete;
    ~BorrowedTranslation() {
        if (!translation_) return;
        home_->InsertElement(translation_, field_, next_);
        ids_.restore();
    }

    void keep() { translation_ = nullptr; }

private:
    const char* field_;
    Migration* home_;
    Object* translation_;
    IdRecord ids_;
    Object* next_;
};

/// A copy that fails leaves nothing behind, so the next merge tries again.
void copyStylesheet(const char* stylesheet, const std::string& target) {
    if (const int status = CFI_copy_file(stylesheet, target)) {
        ERROR_lprintf("DRAVO_merge_mig_reports - Cannot copy the stylesheet \"%s\" to \"%s\": %s \n",
                      printable(stylesheet).c_str(), printable(target).c_str(),
                      std::generic_category().message(-status).c_str());
    }
}

void provideStylesheet(const char* stylesheet, const char* outputFile, dravo_api::Configuration& configuration) {
    const std::string name = CFI_split_filespec(stylesheet).name;
    if (name.empty()) return;
    const std::string target = CFI_merge_filespec(CFI_ask_directory(outputFile), name);
    if (CFI_is_file(stylesheet) && !CFI_is_file(target)) copyStylesheet(stylesheet, target);
    configuration.Set("adapters/DRAVO/export/stylesheet", DRAVO_from_locale(name.c_str()));
}

bool save(const MigrationReport& report, const char* stylesheet, const char* outputFile) {
    dravo_api::Configuration configuration;
    configuration.Set("format", "DRAVO");
    configuration.Set("adapters/DRAVO/prolog", "true");
    configuration.Set("adapters/DRAVO/namespace_list", "dravo_report");
    if (stylesheet) provideStylesheet(stylesheet, outputFile, configuration);

    const dravo_api::Result result = report.Save(DRAVO_from_locale(outputFile), &configuration);
    for (const dravo_api::Error& error : result.GetErrors()) {
        logSDKError("DRAVO_merge_mig_reports", error.GetSeverity(), printable(error.GetMessage().View()).c_str());
    }
    return result.Ok();
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

MigrationReport* DRAVO_migration_report_create() try { return new MigrationReport; } catch (const std::bad_alloc&) {
    return nullptr;
}

void DRAVO_merge_mig_reports(Object* exportReport, Object* importReport, const char* stylesheet,
                             const MigrationReportAppInfo* appInfo, const char* outputFile) try {
    requireArgument(appInfo, "appInfo");
    requireArgument(outputFile, "outputFile");
    const std::unique_ptr<MigrationReport> report{&made(DRAVO_migration_report_create())};
    Migration& migration = made(report->AddMigration());
    // Given back in the reverse order, so that the child that followed each is in place again when one report is
    // given for both sides.
    BorrowedTranslation exported{exportReport, "Export", migration};
    BorrowedTranslation imported{importReport, "Import", migration};
    writeSummary(made(report->AddSummary()), migration, *appInfo);
    if (!save(*report, stylesheet, outputFile)) return;
    exported.keep();
    imported.keep();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
