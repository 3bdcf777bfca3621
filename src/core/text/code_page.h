#pragma once
#include <array>
#include <optional>

// The characters of the 256 bytes of a single-byte code page.
using ByteChars = std::array<char16_t, 256>;

// The code page a dBase table names in its language-driver byte (offset 29),
// as a Windows code-page number (437, 850, 1252 ...); none for 0 and for
// bytes that name no single-byte code page known here.
std::optional<int> DbaseCodePage(unsigned char languageDriver);

// The characters of a code page's bytes: below 0x80 ASCII, above it the code
// page's letters. None when the system knows no such code page. A byte the
// code page leaves undefined reads as in Windows-1252.
std::optional<ByteChars> CodePageChars(int codePage);
