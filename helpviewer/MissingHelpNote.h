#pragma once

#include <string_view>

// The help viewer's own note that a help file is missing.
namespace MissingHelpNote {

// Shows, without a parent and without holding up the program, a note that
// the help file called name was not found; one note at a time. Shows nothing
// when the program has no widget application.
void Show(std::string_view name);

}  // namespace MissingHelpNote
