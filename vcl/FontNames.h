#pragma once

#include <QStringList>
#include <string>

// The families to ask for in place of a font name: the name itself first,
// then the fonts of this system that stand in for it where it is missing.
QStringList FontFamiliesFor(const std::string& name);
