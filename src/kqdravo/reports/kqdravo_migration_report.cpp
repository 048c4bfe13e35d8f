#include <memory>
#include <string>

#include "documents/sdk_report.h"
#include "dravo_api/Configuration.h"
#include "kqdravo/report.h"
#include "kqhost/files.h"
#include "reports/summary.h"
#include "support/children.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Object;
using dravo_report60::Migration;
using dravo_report60::MigrationReport;

/// Moves one translation of a report's first migration into another migration, and back again unless it is kept.
/// The SDK changes the ids that clash on either way.
class BorrowedTranslation {
public:
    BorrowedTranslation(const Object* report, const char* field, Migration& borrower)
        : field_{field},
          home_{report ? firstChildOf<Migration>(*report) : nullptr},
          translation_{home_ ? home_->GetElement(field, 0) : nullptr} {
        if (translation_) translation_->SetOwner(&borrower, field_);
    }
    BorrowedTranslation(const BorrowedTranslation&) = delete;
    BorrowedTranslation& operator=(const BorrowedTranslation&) = delete;
    ~BorrowedTranslation() {
        if (translation_) translation_->SetOwner(home_, field_);
    }

    void keep() { translation_ = nullptr; }

private:
    const char* field_;
    Migration* home_;
    Object* translation_;
};

void provideStylesheet(const char* stylesheet, const char* outputFile, dravo_api::Configuration& configuration) {
    const std::string name = CFI_split_filespec(stylesheet).name;
    if (name.empty()) return;
    const std::string target = CFI_merge_filespec(CFI_ask_directory(outputFile), name);
    if (CFI_is_file(stylesheet) && !CFI_is_file(target)) CFI_copy_file(stylesheet, target);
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
        logSDKError("DRAVO_merge_mig_reports", error.GetSeverity(), error.GetMessage());
    }
    return result.Ok();
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

MigrationReport* DRAVO_migration_report_create() { return new MigrationReport; }

void DRAVO_merge_mig_reports(Object* exportReport, Object* importReport, const char* stylesheet,
                             const MigrationReportAppInfo* appInfo, const char* outputFile) {
    const std::unique_ptr<MigrationReport> report{&made(DRAVO_migration_report_create())};
    Migration& migration = made(report->AddMigration());
    BorrowedTranslation exported{exportReport, "Export", migration};
    BorrowedTranslation imported{importReport, "Import", migration};
    writeSummary(made(report->AddSummary()), migration, *appInfo);
    if (!save(*report, stylesheet, outputFile)) return;
    exported.keep();
    imported.keep();
}
