#pragma once

// SQLite's JSON function json(), which the value-map rows are written
// through (data/ValueMapStore.h), is not part of Debian's SQLCipher build.
// This is a stand-in registered on every connection that Database opens.
//
// json(X) does what SQLite's json() does for the texts the program writes:
// - X NULL: NULL.
// - X text (or a number, taken as its text): when X is one well-formed JSON
//   value (RFC 8259 grammar, checked with RapidJSON; white space around it
//   allowed), the same value minified: the white space between tokens is
//   dropped, every token (string escapes, number spellings) is kept byte for
//   byte as written, as SQLite keeps them. Anything else is the SQL error
//   "malformed JSON", so the statement fails instead of storing the text.
// - X a blob: the SQL error "JSON cannot hold BLOB values", as SQLite 3.15's.
// Beyond SQLite's: a text with a NUL byte, one nested deeper than
// RapidJsonEx::kMaxDepth, or one with a number beyond the double range
// ("1e400", which RapidJSON refuses) is malformed too: RapidJsonEx::parseJson
// could not read it back, so storing it would lose the record at read time. Strings
// are not checked for valid UTF-8 (neither SQLite nor the program's reader
// does: a player's broken character keeps its bytes).

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace sqljson {

// The minified text of a well-formed JSON text, or nothing.
std::optional<std::string> minify(std::string_view text);

// Registers json() with one argument on the connection; false when SQLite
// refuses.
bool registerFunctions(sqlite3* db);

} // namespace sqljson
