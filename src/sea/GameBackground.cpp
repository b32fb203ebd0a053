#include "sea/GameBackground.h"
