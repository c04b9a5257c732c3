// The JSON writer of form files.
#pragma once

#include <string>

#include "entrybox/forms/FormFile.h"

namespace entrybox::formfile::detail {

/// The text of a form's file (UTF-8 JSON, ending in a newline). Throws Failure at the
/// first rule of FormControl or limit of formfile that the form breaks.
std::string WriteForm(const FormModel& form);

}  // namespace entrybox::formfile::detail
