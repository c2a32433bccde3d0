#pragma once

#include "mid/sub/Sub.h"
