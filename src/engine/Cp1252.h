// Windows-1252, the code page of the texts in project files.
#pragma once

#include <optional>
#include <string>

// Every byte has a character: the five bytes that Windows-1252 leaves
// undefined map to the control characters of the same number, as Windows
// itself does, so any file text survives a load and a save unchanged.
std::string Cp1252ToUtf8(const std::string& bytes);

// Nothing when the text holds a character without a Windows-1252 form or is
// not valid UTF-8.
std::optional<std::string> Utf8ToCp1252(const std::string& utf8);
