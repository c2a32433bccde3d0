#pragma once

// The battle's panel pictures come as frames of the sheet the battle preload
// adds; until it has been added (a panel built outside a battle, a test) the
// picture of the same name is loaded as a file.

#include <string>

namespace engine {
class Sprite;
}

namespace battleview {

// The cached frame of the name, else the file; an empty sprite when neither exists.
engine::Sprite* createFrameSprite(const std::string& name);

} // namespace battleview
