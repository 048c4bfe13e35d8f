#pragma once

namespace dravo_api::detail {

bool isInitialised();

/// Runs the registrations that libraries have queued since Initialise.
void runLateRegistrations();

}  // namespace dravo_api::detail
