#pragma once

#include <QString>
#include <string>

namespace zr4::ui {

// Folder names are kept as the operating system's bytes. These convert them for a text box and back
// without loss: bytes the file-name encoding cannot read (Latin-1 "Spielst\xe4nde" on a UTF-8 system) are
// carried through the text as escape characters (U+DC80..U+DCFF) and come back as the same bytes.
// On Windows the bytes are UTF-8 (the wide-character names, as core hands them to the system).
QString folderText(const std::string& bytes);
std::string folderBytes(const QString& text);

}  // namespace zr4::ui
