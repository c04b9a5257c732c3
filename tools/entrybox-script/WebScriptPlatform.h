// The browser platform of the scenario runner, in the page (the runner compiled to
// WebAssembly): MakeWebPlatform puts every control in an <input> and a <button> of the
// page and sends it DOM keyboard, clipboard, focus and mouse events. The page's script
// runs a script with Module.runScript(path, text, check).
#pragma once

#include <memory>

#include "ScriptPlatform.h"

namespace entrybox::script {

/// Scripts on the browser platform, in the page that runs the module.
std::unique_ptr<ScriptPlatform> MakeWebPlatform();

}  // namespace entrybox::script
