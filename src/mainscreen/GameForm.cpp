#include "mainscreen/GameForm.h"
