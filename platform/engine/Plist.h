#pragma once

#include "engine/Value.h"

#include <optional>
#include <string>
#include <string_view>

// XML property lists (the standard Apple XML form), read with tinyxml2.
//
// Reading. The document is one <plist> element holding one value element, or
// (leniently) a bare <dict> or <array> as the document's only element.
// Value elements:
//   <dict>     a ValueMap: <key> elements each followed by one value element;
//              a later duplicate key replaces the earlier one
//   <array>    a ValueVector
//   <string>   a String (the text, empty for <string/>); CDATA counts as text
//   <key>      (inside <dict> only) the key text
//   <integer>  optional white space, an optional sign, decimal digits, optional
//              white space: an Int when it fits in 32 bits, else a Double of
//              the nearest value (so 2^40 reads as 1099511627776.0)
//   <real>     a Double: optional white space, an optional sign, a decimal
//              number (digits, a point, an exponent: "1.5", "-2e-3", "5") or
//              inf, infinity, nan; optional white space. Too large gives
//              ±infinity, too small ±0
//   <true/>, <false/>  a Bool
//   <date>     a String holding the date text as it is written
//   <data>     a String holding the decoded bytes of the Base64 text (white
//              space inside is ignored; padding may be left out)
// Comments and white space between elements are ignored. An unknown entity
// reference ("&bogus;") reads as its literal text, as tinyxml2 leaves it.
// Anything else makes
// the whole document malformed: not XML, truncated, more than one top-level
// element, an unknown element, a key without a value, a value without a key,
// stray text, an element inside a leaf, integer or real text that is not a
// number, bad Base64, or containers nested deeper than kMaxDepth. A malformed
// document reads as nothing: the readers answer an empty container (or
// nullopt) and never crash. tinyxml2 itself refuses elements nested deeper
// than 100, which kMaxDepth stays below.
//
// Writing. The standard header (XML declaration, the PropertyList-1.0
// DOCTYPE, <plist version="1.0">), then the value, indented:
//   Map -> <dict> with its keys in map order; IntKeyMap -> <dict> with the
//   keys in decimal; Vector -> <array>; Int and Byte -> <integer>;
//   Float and Double -> <real> with the shortest text that reads back to the
//   same value ("0.1", "1e+20", "nan", "inf", "-inf"); Bool -> <true/> or
//   <false/>; String -> <string>, escaped (& < > and quotes are safe), except
//   text that XML cannot carry as it is: a string holding a NUL or another
//   control character than tab and line feed (a carriage return included,
//   since XML turns it into a line feed), or bytes that are not UTF-8, is
//   written as <data> (Base64), which reads back as the same String; a string
//   of white space only is written in CDATA, since tinyxml2 drops white-space
//   text. Null map entries are left out (reading the key back then gives a
//   null value too); null vector elements are written as empty strings.
// So every String, Int, Double, Bool and container reads back equal; a Byte
// reads back as an Int, a Float as the Double of its shortest text, an
// IntKeyMap as a ValueMap with decimal keys.
// Writing fails (nullopt) when the containers are nested deeper than
// kMaxDepth, or when a key holds text XML cannot carry (see above): the
// result would not read back.
//
// Threads: the functions keep no state; any thread may call them.
namespace engine::plist {

// The deepest nesting of containers that reads and writes: a value at the
// root of the plist is at depth 1.
inline constexpr int kMaxDepth = 64;

// The root value of the document, of any kind; nullopt when malformed.
std::optional<Value> parse(std::string_view xml);
// The root dict, or an empty map when the document is malformed or its root
// is not a dict.
ValueMap parseMap(std::string_view xml);
// The root array, or an empty vector when the document is malformed or its
// root is not an array.
ValueVector parseVector(std::string_view xml);

// The whole document; nullopt when the value cannot be written (see above) or
// is null.
std::optional<std::string> toXml(const Value& root);

// Base64 of the standard alphabet with padding, as <data> uses it.
std::string encodeBase64(std::string_view bytes);
// Ignores white space; accepts missing padding; nullopt on any other
// character or a bad length.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace engine::plist
