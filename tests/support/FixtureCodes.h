#pragma once

#include "core/Variant.h"

namespace support {

// Fills the result-code record from the stand-in server's fixture
// (devserver/fixtures/define/code.json), as the constant download would;
// fails the test when the file does not read.
void loadFixtureCodes();
// The same for the general record (devserver/fixtures/define/general.json),
// with the overrides' values in place of the fixture's.
void loadFixtureGeneral(const VariantMap& overrides = {});
// The same for the path record (devserver/fixtures/define/path.json).
void loadFixturePaths();

} // namespace support
