#pragma once
// zorbyne::io::vrk::game::VrkGame: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
