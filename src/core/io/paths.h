#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr4::io {

// Joins a folder text and a file name: a separator goes between them unless the folder text, trimmed,
// already ends in "/" or "\". The folder text is kept as typed.
std::string joinPath(std::string_view folder, std::string_view name);

// Finds an existing file in a folder without regard to letter case ("equip97.eqp" finds "EQUIP97.EQP").
// Returns the path of the file as it is on disk, or nothing when there is no such regular file.
std::optional<std::string> findFileNoCase(std::string_view folder, std::string_view name);
bool fileExistsNoCase(std::string_view folder, std::string_view name);
// For readers: like findFileNoCase, but when no regular file matches, any other entry of that name (a
// folder, a pipe, a device) is returned, so that the reader can say what is wrong instead of "not found".
std::optional<std::string> findEntryNoCase(std::string_view folder, std::string_view name);

// The folder part of a path as a folder text (without trailing separator), "" when there is none.
std::string parentFolder(std::string_view path);

}  // namespace zr4::io
