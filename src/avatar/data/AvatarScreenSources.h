#pragma once

// Installs the current avatar's numbers where the ground's widgets read
// them: the header counters (stones, money, recycle points, friend coins),
// the stone views and the thumbnails' avatar rank (without it they read 0),
// and the avatar info panel's touchable thumbnail.

class AvatarScreenSources final {
public:
    static void install();

private:
    AvatarScreenSources() = delete;
};
