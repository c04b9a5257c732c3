// The reader of form files: the JSON tree checked against the format, member by member.
#pragma once

#include "entrybox/forms/FormFile.h"
#include "entrybox/forms/detail/FormTree.h"

namespace entrybox::formfile::detail {

/// The form the tree of a file holds. Throws Failure, with the JSON pointer of the place,
/// at the first member that breaks the format: a wrong "format" or newer "version",
/// unknown or missing members, values of the wrong type, an unknown kind, duplicate
/// names, too many controls or properties, texts too long.
FormModel ReadForm(const Node& root);

}  // namespace entrybox::formfile::detail
