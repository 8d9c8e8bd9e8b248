#pragma once

#include <QString>
#include <string_view>

// The text to draw for a byte string such as a file name: valid UTF-8 as
// UTF-8, else CP932 (Shift-JIS with the Windows extensions) where the whole
// string converts, else one character per byte (Latin-1), so a name never
// shows as empty. Each string is decoded on its own: nothing of one carries
// into the next. Only drawing uses this; the bytes themselves are kept and
// used as they are.
QString DisplayText(std::string_view bytes);

// The same into text, whose room is kept for the next string: for a caller
// that decodes many strings in turn.
void DisplayTextInto(std::string_view bytes, QString& text);
