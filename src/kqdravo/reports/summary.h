#pragma once

#include "dravo_report60/dravo_report60.h"
#include "kqdravo/report.h"

namespace KQR::Dravo {

/// Fills an empty summary: with the status that follows from the migration's Export and Import, and with an audit of
/// this moment.
void writeSummary(dravo_report60::Summary& summary, const dravo_report60::Migration& migration,
                  const MigrationReportAppInfo& appInfo);

}  // namespace KQR::Dravo
