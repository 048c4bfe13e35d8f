/*
 * Writes the summary of a migration report: a status drawn from the Export and Import sides, and
 * an audit with time, application and host. Each side's status is reduced to an Outcome, which
 * indexes the verdicts table for severity and message. The worse of the two outcomes then sets the
 * overall status.
 */
#include "reports/summary.h"

#include <algorithm>

#include "kqhost/clock.h"
#include "kqhost/machine.h"
#include "support/children.h"
#include "support/text.h"

namespace KQR::Dravo {

using namespace dravo_report60;

namespace {

/// How one side ended, from best to worst. The summary takes the worse of the two.
enum Outcome { Complete, CompleteWithWarnings, Incomplete, IncompleteUserAbort };

// These texts end up in the report, one for each pairing of side and Outcome.
constexpr const char* ExportCompleteMessage = "Export of data from Bexa was complete";
constexpr const char* ExportCompleteWithWarningsMessage =
    "Export of data from Bexa was complete but some warnings were reported";
constexpr const char* ExportIncompleteMessage = "Export of data from Bexa was incomplete";
constexpr const char* ExportIncompleteUserAbortMessage = "Export of data from Bexa was incomplete due to an user abort";
constexpr const char* ImportCompleteMessage = "Import of data into VZ was complete";
constexpr const char* ImportCompleteWithWarningsMessage =
    "Import of data into VZ was complete but some warnings were reported";
constexpr const char* ImportIncompleteMessage = "Migration of data into VZ was incomplete";
constexpr const char* ImportIncompleteUserAbortMessage =
    "Migration of data into VZ was incomplete due to an user abort";

// What the summary says for one Outcome. The table of these is indexed by the Outcome's number, so
// its rows must keep the order of the enum: CompleteWithWarnings is 1 and picks the second row.
// The status members are references, bound to the constants and not copies of them.
struct Verdict {
    const eTransitionStatusType& transition;
    const eOperationStatusType& operation;
    const eSeverityType& severity;
    const char* exportMessage;
    const char* importMessage;
};

/// By Outcome.
const Verdict verdicts[] = {
    {eTransitionStatusTypeComplete, eOperationStatusTypeSuccess, eSeverityTypeInformation, ExportCompleteMessage,
     ImportCompleteMessage},
    {eTransitionStatusTypeComplete, eOperationStatusTypeWarnings, eSeverityTypeWarning,
     ExportCompleteWithWarningsMessage, ImportCompleteWithWarningsMessage},
    {eTransitionStatusTypeIncomplete, eOperationStatusTypeFailure, eSeverityTypeSevere, ExportIncompleteMessage,
     ImportIncompleteMessage},
    {eTransitionStatusTypeIncomplete, eOperationStatusTypeUserAbort, eSeverityTypeSevere,
     ExportIncompleteUserAbortMessage, ImportIncompleteUserAbortMessage},
};

// The transition status decides first and the operation status only refines it. An incomplete
// transition with warnings is therefore Incomplete, not CompleteWithWarnings.
Outcome outcomeOf(const MigrationStatus& status) {
    const eOperationStatusType operation = status.GetOperationStatus();
    if (status.GetTransitionStatus() == eTransitionStatusTypeIncomplete) {
        return operation == eOperationStatusTypeUserAbort ? IncompleteUserAbort : Incomplete;
    }
    return operation == eOperationStatusTypeWarnings ? CompleteWithWarnings : Complete;
}

// Adds one Information for a side and returns its outcome. A side that is absent or has no status
// adds nothing and counts as Complete, the lowest value, so it cannot worsen the overall status.
// The member pointer chooses between the export and import text of the same row.
Outcome writeSide(MigrationStatus& summaryStatus, const Translation* side, const char* Verdict::*message) {
    MigrationStatus* status = side ? side->GetStatus() : nullptr;
    if (!status) return Complete;

    const Outcome outcome = outcomeOf(*status);
    Information& information = made(summaryStatus.AddInformation());
    // Ties the message to the side's own status, where the details stand.
    information.AddInformationRef(status);
    information.SetSeverity(verdicts[outcome].severity);
    made(information.AddMessage()).SetContent(verdicts[outcome].*message);
    return outcome;
}

void writeStatus(MigrationStatus& status, const Migration& migration) {
    const Outcome exported = writeSide(status, migration.GetExport(), &Verdict::exportMessage);
    const Outcome imported = writeSide(status, migration.GetImport(), &Verdict::importMessage);
    // Works because the enum runs from best to worst. An export with warnings (1) and an
    // incomplete import (2) give 2, so the whole is incomplete with the operation status for
    // failure.
    const Verdict& verdict = verdicts[std::max(exported, imported)];
    status.SetTransitionStatus(verdict.transition);
    status.SetOperationStatus(verdict.operation);
}

// An empty text leaves the attribute unset instead of writing an empty value.
void setIfPresent(dravo_api::Object& element, const char* name, const UString& text) {
    if (!text.empty()) element.SetAttributeValue(name, dravo_from_ustring(text));
}

void writeAudit(MigrationAudit& audit, const MigrationReportAppInfo& appInfo) {
    // The clock is read once for both fields; two readings around midnight could pair the time of
    // one day with the date of the other.
    const std::tm now = CLOCK_local_decoded_time();
    audit.SetTime(CLOCK_format_date_time(now, ClockFormat::Time));
    audit.SetDate(CLOCK_format_date_time(now, ClockFormat::Date));
    setIfPresent(audit, "duration", appInfo.durationText);

    ApplicationDescription& application = made(audit.AddApplication());
    setIfPresent(application, "version", appInfo.applicationVersion);
    setIfPresent(application, "name", appInfo.applicationName);
    setIfPresent(application, "description", appInfo.applicationDescription);

    HostDescription& host = made(audit.AddHost());
    // The machine's texts are in the locale's encoding and need this conversion, whereas those in
    // appInfo are UString and go through setIfPresent.
    host.SetUser(DRAVO_from_locale(MACH_ask_username().c_str()));
    host.SetMachine(DRAVO_from_locale(MACH_ask_nodename().c_str()));
    host.SetPlatform(DRAVO_from_locale((MACH_ask_os_name() + " " + MACH_ask_os_version()).c_str()));
}

}  // namespace

void writeSummary(Summary& summary, const Migration& migration, const MigrationReportAppInfo& appInfo) {
    writeStatus(made(summary.AddStatus()), migration);
    writeAudit(made(summary.AddAudit()), appInfo);
}

}  // namespace KQR::Dravo
