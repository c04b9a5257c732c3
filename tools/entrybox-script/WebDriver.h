// The command line's side of the browser platform: `--platform web` hands the scripts to
// the runner's page in headless Chromium through a Node driver (web/script-driver.mjs).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace entrybox::script {

/// Runs script files in headless Chromium through the Node driver, as RunFile does on
/// another platform: the same output on `out` and `err`, and the highest status (kSkipped
/// when every script was skipped). The web build (scripts/web.sh build) must exist; its
/// folder is $ENTRYBOX_WEB_BUILD or build-web in the source tree. Status 2 with a message
/// on `err` when the driver cannot start or stops answering.
int RunWebFiles(const std::vector<std::string>& files, bool check, std::ostream& out,
                std::ostream& err);

}  // namespace entrybox::script
