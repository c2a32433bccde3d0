#pragma once

#include "mid/Root.h"
