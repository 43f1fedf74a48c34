#pragma once
// zorbyne::io::vrk::game::VrkCollisionGroup: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
