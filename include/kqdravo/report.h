#pragma once

#include "kqdravo/export.h"
#include "kqhost/text.h"

namespace dravo_api {
class Object;
}

namespace dravo_report60 {
class MigrationReport;
}

namespace KQR::Dravo {

/// What the audit of a merged report says of the application. An empty text is left out.
struct MigrationReportAppInfo {
    /// The module does not read it.
    void* hostData = nullptr;
    UString durationText;
    UString applicationName;
    UString applicationVersion;
    UString applicationDescription;
};

}  // namespace KQR::Dravo

extern "C" {

/// An empty report, which the caller deletes with DRAVO_object_delete. Null when memory has run out.
KQDRAVO_API dravo_report60::MigrationReport* DRAVO_migration_report_create();

/// Saves, at the path `outputFile`, a report of the Export of `exportReport`, the Import of `importReport` and a
/// summary of both. Either report may be null. Both stay the caller's, but lose those translations.
///
/// The file names `stylesheet`, unless that is null or empty; it is copied beside the file when none of its name is
/// there. A failed save raises nothing: it is logged, and the translations go back to their reports.
KQDRAVO_API void DRAVO_merge_mig_reports(dravo_api::Object* exportReport, dravo_api::Object* importReport,
                                         const char* stylesheet, const KQR::Dravo::MigrationReportAppInfo* appInfo,
                                         const char* outputFile);
}
