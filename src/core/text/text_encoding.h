#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Text files are Windows-1252 as long as every character fits; a text that
// holds a character outside it ("Łukasz"), or whose Windows-1252 bytes would
// read as UTF-8 ("Ã¼"), is written as UTF-8 with a byte-order mark, so no
// name is ever mangled.
bool FitsWindows1252(const QString& text);
QByteArray EncodeTextFile(const QString& text);

// Reads what EncodeTextFile wrote and what other programs write: UTF-8 or
// UTF-16 with a byte-order mark; UTF-8 without one when the bytes are valid
// UTF-8 holding a non-ASCII character; Windows-1252 otherwise (all 256 bytes
// decode). Strict: empty when a byte-order mark promises a Unicode form the
// bytes then break. Lenient: such bytes become replacement characters.
enum class TextDecoding { Strict, Lenient };
std::optional<QString> DecodeTextFile(const QByteArray& bytes, TextDecoding mode = TextDecoding::Strict);
