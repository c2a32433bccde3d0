#pragma once

#include "engine/Value.h"

#include <optional>
#include <string>
#include <string_view>

// XML property lists (the standard Apple XML form), read with tinyxml2.
//
// Reading: one <plist> holding one value, or a bare <dict> or <array>.
// <dict> gives a ValueMap (a later duplicate key wins), <array> a
// ValueVector, <string> and <date> their text, <data> its decoded Base64
// bytes, <true/> and <false/> a Bool, <real> a Double (inf and nan allowed),
// <integer> an Int when it fits in 32 bits, else the nearest Double. White
// space around numbers, comments and CDATA are accepted; an unknown entity
// reads as its literal text. Anything else (not XML, truncated, an unknown
// element, a key without a value, stray text, a bad number or Base64,
// nesting past kMaxDepth) makes the whole document malformed: the readers
// answer nothing and never crash.
//
// Writing: the standard header, then the value indented, maps in map order,
// IntKeyMap keys in decimal, reals in their shortest round-trip text. A
// String that XML cannot carry as it is becomes <data>, one of white space
// only goes in CDATA; null map entries are left out, null vector elements
// become empty strings. So every String, Int, Double, Bool and container
// reads back equal (a Byte as an Int, a Float as a Double, an IntKeyMap as a
// ValueMap with decimal keys).
//
// Threads: the functions keep no state; any thread may call them.
namespace engine::plist {

// The deepest nesting of containers that reads and writes (the root value
// is at depth 1); tinyxml2 itself refuses more than 100.
inline constexpr int kMaxDepth = 64;

// The root value of the document, of any kind; nullopt when malformed.
std::optional<Value> parse(std::string_view xml);
// The root dict, or an empty map when the document is malformed or its root
// is not a dict.
ValueMap parseMap(std::string_view xml);
// The root array, or an empty vector when the document is malformed or its
// root is not an array.
ValueVector parseVector(std::string_view xml);

// The whole document; nullopt when it would not read back (nesting past
// kMaxDepth, a key XML cannot carry) or the value is null.
std::optional<std::string> toXml(const Value& root);

// Base64 of the standard alphabet with padding, as <data> uses it.
std::string encodeBase64(std::string_view bytes);
// Ignores white space; accepts missing padding; nullopt on any other
// character or a bad length.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace engine::plist
